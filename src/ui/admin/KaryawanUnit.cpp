/*
 * Defines the employee data screen. KaryawanFields describes its editors, KaryawanTable gives the
 * update statements and history source, and the form lists employees joined with their position
 * name. ShowKaryawan opens it as a child form. PickKaryawan, PickKaryawanRow and EmployeeField use
 * the same form as a look-up and pass the picked row's values to other screens.
 */
#include "KaryawanUnit.h"
#include "framework/RowHistory.h"

#include "SiblingTable.h"

#include "framework/FieldBinder.h"
#include "framework/FormRoutines.h"
#include "report/template/TemplateFinder.h"

#include "db/DatasetModel.h"
#include "db/KvDB.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

namespace {

// Class name and module number passed to ShowChildForm; the module is also set on the form itself.
const char *const KaryawanClass = "TfrmDataKaryawan";
constexpr int KaryawanModule = 4;

// The list of the screen: every employee with the name of his position.
QString ListSQL()
{
    // Tables are qualified with the database name held in dbklinova.
    const QString q = KvDB()->dbklinova;
    // The trailing "where true" lets later conditions be added as plain " and ..." clauses.
    return "select k.*, j.nama jabatan  from " + q + ".karyawan k " + " left join " + q +
           ".jabatan j on j.id=k.idjabatan   " + " where true ";
}

} // namespace

// The list order is the order of the editors on the screen. NIK and Nama carry a fifth value, a
// text that marks them as required. Choice fields get their fixed items.
QList<TFieldDesc> KaryawanFields()
{
    TFieldDesc alamat{"mmoAlamat", "alamat", "Alamat", fkMemo};
    alamat.height = 60;
    TFieldDesc kelamin{"cbxJnsKelamin", "jnskelamin", "Jenis Kelamin", fkChoice};
    kelamin.items = {"Laki-laki", "Perempuan"};
    TFieldDesc darah{"cbxGolDarah", "goldarah", "Gol Darah", fkChoice};
    darah.items = {"A", "B", "AB", "O"};
    return {{"edtKode", "nik", "NIK", fkText, "Kode karyawan"},
            {"edtNama", "nama", "Nama", fkText, "Nama karyawan"},
            {"edtNoKTP", "noktp", "No KTP"},
            {"edtTptLahir", "tptlahir", "Tempat Lahir"},
            {"edtTglLahir", "tgllahir", "Tgl Lahir", fkDate},
            alamat,
            {"edtNoTelp", "notelp", "No Telpon"},
            kelamin,
            darah};
}

// The position is written back as it was read: the screen does not change it.
TTableDesc KaryawanTable()
{
    // idkaryawan is both the key and the first column written. The edited columns follow in field
    // order, and idjabatan comes last.
    return {SiblingTable("karyawan"), {"idkaryawan"},
            QStringList{"idkaryawan"} + EditedColumns(KaryawanFields()) + QStringList{"idjabatan"}};
}

TfrmDataKaryawan::TfrmDataKaryawan(QWidget *parent) : TfrmDataDtl(parent)
{
    setObjectName("frmDataKaryawan");
    setMinimumSize(800, 500);
    SetTitle("Data Karyawan");
    SetModule(KaryawanModule);
    SetSelectMode(false); // Refresh shows in the search bar, Pilih only in a look-up
    SetReport(ReportFolder() + "DataKaryawan.fr3", "Karyawan");
    CreateFields();
    SetListSQL(ListSQL());
    qryDaftar->SetKeyFields("idkaryawan");
    qryDaftar->SetUpdateObject(TableStatements(KaryawanTable()));
    SetHistorySource(HistorySourceOf(KaryawanTable()));
    // The list grid shows only NIK and name; every other column is reached through the detail
    // editors.
    dsDaftar->SetColumns({"nik", "nama"}, {"NIK", "Nama"});
}

// The condition is added as raw text after "where true", so it must be empty or start with "and".
// Rows come in id order.
QString TfrmDataKaryawan::PickSQL(const QString &condition)
{
    const QString q = KvDB()->dbklinova;
    return "select k.*, j.nama jabatan  from " + q + ".karyawan k " + " left join " + q +
           ".jabatan j on j.id=k.idjabatan " + " where true " + condition + " " + " order by k.idkaryawan ";
}

void TfrmDataKaryawan::CreateFields()
{
    pnlDetail->setFixedWidth(448);
    AddDescribedFields(KaryawanFields());
    // Each cast relies on the editor kind that AddDescribedFields creates for the kind set in
    // KaryawanFields: text and date become line edits, memo a plain text edit, and choice a combo
    // box. A kind changed there must be changed here too.
    edtKode = static_cast<QLineEdit *>(Editor("edtKode"));
    edtNama = static_cast<QLineEdit *>(Editor("edtNama"));
    edtNoKTP = static_cast<QLineEdit *>(Editor("edtNoKTP"));
    edtTptLahir = static_cast<QLineEdit *>(Editor("edtTptLahir"));
    edtTglLahir = static_cast<QLineEdit *>(Editor("edtTglLahir"));
    edtTglLahir->setPlaceholderText("dd/mm/yyyy");
    edtTglLahir->setToolTip("dd/mm/yyyy");
    mmoAlamat = static_cast<QPlainTextEdit *>(Editor("mmoAlamat"));
    mmoAlamat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtNoTelp = static_cast<QLineEdit *>(Editor("edtNoTelp"));
    cbxJnsKelamin = static_cast<QComboBox *>(Editor("cbxJnsKelamin"));
    cbxGolDarah = static_cast<QComboBox *>(Editor("cbxGolDarah"));
}

// Only the base checks run; the screen adds none of its own.
void TfrmDataKaryawan::BeforePost()
{
    // Null birth date from its picker, then NIK and name in screen order.
    TfrmDataDtl::BeforePost();
}

void TfrmDataKaryawan::FocusFirstField()
{
    // Focus goes to the NIK editor only when it can take it, that is, when it is visible in the
    // form and enabled.
    if (edtKode->isVisibleTo(this) && edtKode->isEnabled())
        edtKode->setFocus();
}

TfrmBase *ShowKaryawan(QAction *action)
{
    // The factory builds the form, and the second callback opens its list once the form exists.
    return ShowChildForm(
        KaryawanModule, KaryawanClass, action, []() -> TfrmBase * { return new TfrmDataKaryawan; },
        [](TfrmBase *form) { static_cast<TfrmDataKaryawan *>(form)->OpenList(); });
}

bool PickKaryawan(const QString &keyword, const QString &condition, TDataKaryawan &data)
{
    // The id is cleared first, so a cancelled or empty pick leaves it null.
    data.IdKaryawan = QVariant();
    std::unique_ptr<TfrmDataKaryawan> form(new TfrmDataKaryawan);
    // The keyword "NewData" keeps the default list query and asks ExecPick for a new row; any
    // other keyword loads PickSQL with the caller's condition.
    const bool newRow = keyword == QLatin1String("NewData");
    if (!newRow)
        form->qryDaftar->SetSQL(TfrmDataKaryawan::PickSQL(condition));
    if (!form->ExecPick(keyword, "_Karyawan", newRow))
        return false;
    TDataset *list = form->qryDaftar;
    const TField &id = list->FieldByName("idkaryawan");
    // A null id stays an invalid QVariant, which makes the final return false even when ExecPick
    // succeeded.
    data.IdKaryawan = id.IsNull() ? QVariant() : QVariant(id.AsInteger());
    const TField &jabatan = list->FieldByName("idjabatan");
    data.IdJabatan = jabatan.IsNull() ? QVariant() : QVariant(jabatan.AsInteger());
    data.Nik = list->AsString("nik");
    data.Nama = list->AsString("nama");
    data.Alamat = list->AsString("alamat");
    data.TptLahir = list->AsString("tptlahir");
    data.Jabatan = list->AsString("jabatan");
    data.NoKtp = list->AsString("noktp");
    return !data.IdKaryawan.isNull();
}

std::optional<TPickedRow> PickKaryawanRow(const QString &keyword)
{
    TDataKaryawan data;
    if (!PickKaryawan(keyword, QString(), data))
        return std::nullopt;
    // With no condition every employee can be picked; only the id, as text, and the name reach the
    // caller.
    return TPickedRow{{"idkaryawan", data.IdKaryawan.toString()}, {"nama", data.Nama}};
}

TFieldDesc EmployeeField(const QString &control, const QString &field, const QString &nameField, const QString &label,
                         const QString &button, const QString &required)
{
    // The fifth value is the required text, as in KaryawanFields. The picker is PickKaryawanRow,
    // and nameField names the field that receives the picked name.
    TFieldDesc f{control, field, label, fkEmployee, required};
    f.nameField = nameField;
    f.button = button;
    f.pick = PickKaryawanRow;
    return f;
}
