/*
 * Provides the leave-type code list, plus the look-ups and the display that the leave letters use.
 * CutiDescription builds its description once, and both the child window (ShowJenisCuti) and the
 * pick dialog (PickCutiRow) are made from it. PickUnansweredRequestRow opens the leave requests'
 * list in choose-only mode on UnansweredRequestSQL. LeaveTypeField and RequestField wire the two
 * pickers into field descriptions. ShowLeaveRequest reads one request by id and fills the reply's
 * display controls, using the server time for dates the request lacks.
 */
#include "LeaveScreens.h"

#include "LetterScreens.h"

#include "framework/DataTransForm.h"
#include "framework/FormRoutines.h"
#include "framework/HintId.h"
#include "framework/TransaksiForm.h"
#include "inventaris/codes/CodeForm.h"
#include "inventaris/codes/CodeScreens.h"

#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/KvFunctions.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

namespace {

const QString CutiClass = QStringLiteral("TfrmAdm_CutiUnit");
const QString CutiNameSQL = QStringLiteral("select nama from cuti where idcuti = ");

const TCodeDescription &CutiDescription()
{
    // The lambda runs once, on the first call; later calls return the same description by
    // reference.
    static const TCodeDescription screen = [] {
        TCodeDescription s;
        s.className = CutiClass;
        s.action = s.titleAction = "_JenisCuti";
        s.caption = "Data Cuti Karyawan";
        s.module = 35;
        s.listSQL = "select * from cuti";
        s.columns = {{"nama", "Cuti"}};
        s.fields = {{"edtnamacuti", "nama", "Nama Cuti", fkText, "Nama Cuti"}};
        s.table = "cuti";
        s.keys = {"idcuti"};
        s.reportFile = "DataCuti.fr3";
        s.reportAlias = "Jenis Cuti";
        s.minWidth = 640;
        return s;
    }();
    return screen;
}

// The current row of a list, column name -> text.
TPickedRow CurrentRow(const TDataset &list)
{
    // When two columns share a name, the first one's value is kept; a null becomes an empty
    // string.
    TPickedRow row;
    for (int i = 0; i < list.FieldCount(); ++i)
        if (!row.contains(list.Field(i).FieldName()))
            row.insert(list.Field(i).FieldName(), list.Field(i).IsNull() ? QString() : list.Field(i).AsString());
    return row;
}

} // namespace

TfrmInvCode *CreateCutiForm() { return CreateCodeForm(CutiDescription()); }

TfrmBase *ShowJenisCuti(QAction *action)
{
    // The opening step casts to TfrmInvCode, which matches the factory beside it, as that factory
    // only returns forms from CreateCutiForm.
    return ShowChildForm(
        CutiDescription().module, CutiClass, action, []() -> TfrmBase * { return CreateCutiForm(); },
        [](TfrmBase *form) { static_cast<TfrmInvCode *>(form)->OpenList(); });
}

std::optional<TPickedRow> PickCutiRow(const QString &keyword)
{
    // The form is owned here and deleted when the look-up returns.
    std::unique_ptr<TfrmInvCode> form(CreateCutiForm());
    // Only the keyword "NewData" makes the third argument true; any other keyword passes false.
    if (!form->ExecPick(keyword, CutiDescription().titleAction, keyword == QLatin1String("NewData")))
        return std::nullopt;
    const TPickedRow row = CurrentRow(*form->qryDaftar);
    return TPickedRow{{"idcuti", row.value("idcuti")}, {"nama", row.value("nama")}};
}

// The clause is appended to the kind's list statement, so that statement must end where another
// "and" condition can follow.
QString UnansweredRequestSQL()
{
    // A reply stored without its request (a null idpermohonan) must not hide every request, as
    // "not in" over a null would.
    return DocumentListSQL(*DocumentKindOfTable("d_permohonancuti"), KvDB()->dbklinova) +
           " and pi.id not in (select idpermohonan from e_balasanpermohonancuti where idpermohonan is not null) ";
}

std::optional<TPickedRow> PickUnansweredRequestRow(const QString &)
{
    // The list is built from the request kind's own screen, so its columns are those of the
    // request list.
    std::unique_ptr<TfrmDataTrans> form(new TfrmDataTrans(*LetterScreen("d_permohonancuti")));
    // Every unanswered request of any date: no date range, no document buttons; the requests
    // are chosen from, never added, changed or deleted here.
    form->SetChooseOnly();
    form->SetOptionsShown(false);
    form->pnlOption->hide();
    // The statement is replaced before ExecPick, so the dialog reads only unanswered requests.
    form->SetListSQL(UnansweredRequestSQL());
    if (!form->ExecPick(QString(), form->Kind().action))
        return std::nullopt;
    // Every column of the chosen row is returned; RequestField copies id into idpermohonan and
    // keeps nomor for display.
    return CurrentRow(*form->qryDaftar);
}

void ShowLeaveRequest(TfrmTransaksi &form, const QString &id)
{
    TDataset request(KvDB()->MainConnection());
    // An empty id leaves the dataset closed, so every text below is empty and every date shows the
    // server time.
    if (!id.isEmpty()) {
        request.SetSQL("SELECT  * from d_permohonancuti where id=" + QuoteSQL(id));
        request.Open();
    }
    const bool found = request.Active() && !request.IsEmpty();
    auto text = [&](const char *column) {
        const TField *f = found ? request.FindField(column) : nullptr;
        return f && !f->IsNull() ? f->AsString() : QString();
    };
    auto edit = [&form](const char *control) { return qobject_cast<QLineEdit *>(form.Editor(control)); };
    const std::pair<const char *, const char *> texts[] = {
        {"edtNomorPermohonan", "nomor"}, {"edtInstansiPermohonan", "unit"}, {"edtkepada", "kepada"},
        {"edtbagian", "bagian"},         {"edtkeperluan", "jenisijin"},     {"edtnotelp", "telp"},
        {"edttelpijin", "telpcuti"}};
    // Each control gets its column by this table, e.g. edtkeperluan shows jenisijin.
    for (const auto &[control, column] : texts)
        edit(control)->setText(text(column));
    qobject_cast<QPlainTextEdit *>(form.Editor("mmoalamatijin"))->setPlainText(text("alamatcuti"));
    const std::pair<const char *, const char *> people[] = {{"edtKaryawanPermohonan", "idkaryawan"},
                                                            {"edtmenyetujui", "idatasan"},
                                                            {"edtmengetahui", "idmengetahui"},
                                                            {"edtperwakilan", "perwakilan"}};
    // These columns hold ids, and each one's text is handed to LoadHintId for that person's
    // editor.
    for (const auto &[control, column] : people)
        LoadHintId(edit(control), text(column));
    // CutiNameSQL ends at "idcuti = ", for the request's idcuti to complete.
    LoadHintIdFrom(edit("edtjeniscuti"), text("idcuti"), CutiNameSQL);
    const std::pair<const char *, const char *> dates[] = {{"dtpTanggalPermohonan", "tglterbit"},
                                                           {"dtpmulai", "tglmulai"},
                                                           {"dtpselesai", "tglselesai"},
                                                           {"dtpmasuk", "tglmasuk"}};
    // A missing or null date shows the server's current time instead of a blank.
    for (const auto &[control, column] : dates) {
        const TField *f = found ? request.FindField(column) : nullptr;
        qobject_cast<QDateTimeEdit *>(form.Editor(control))
            ->setDateTime(f && !f->IsNull() ? f->AsDateTime() : KvDB()->ServerTime());
    }
}

TFieldDesc LeaveTypeField()
{
    TFieldDesc desc{"edtjeniscuti", "idcuti", "Jenis Cuti", fkPick, "Jenis Cuti"};
    desc.button = "btnjeniscuti";
    desc.pick = PickCutiRow;
    // idcuti is copied into idcuti, while nama maps to no column.
    desc.copies = {{"idcuti", "idcuti"}, {"nama", QString()}};
    desc.nameSQL = CutiNameSQL;
    return desc;
}

TFieldDesc RequestField()
{
    TFieldDesc desc{"edtSuratPermohonan", "idpermohonan", "NO SURAT PERMOHONAN", fkPick};
    desc.button = "btnSuratPermohonan";
    desc.pick = PickUnansweredRequestRow;
    desc.copies = {{"id", "idpermohonan"}, {"nomor", QString()}};
    // The statement ends at "id = ", so the held request id completes it to fetch the number
    // shown.
    desc.nameSQL = "select nomor from d_permohonancuti where id = ";
    desc.emptyKeyword = true;
    return desc;
}

QList<TActionEntry> LeaveScreenActions()
{
    // Registers ShowJenisCuti under _JenisCuti; the form it returns is not used here.
    return {{CutiDescription().action, [](QAction *action) { ShowJenisCuti(action); }}};
}
