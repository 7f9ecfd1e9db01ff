/*
 * Describes the entry screens of the document kinds as TDocumentScreen values, which the
 * framework's list and entry forms read. Each value names the form classes, the field groups, the
 * required controls and the hook functions. MakeScreens builds one screen per entry of
 * RegulationKinds by looking up its action in a builder map. RegulationScreens keeps the result in
 * a function-local static built on first use, and RegulationScreen and RegulationScreenActions
 * hand out pointers and references into that static list. The hooks onCreate, onClear, onLoad,
 * onSave and beforePrint receive the entry form and reach its editors by control name.
 */
#include "RegulasiScreens.h"

#include "framework/DataTransForm.h"
#include "framework/DocumentFields.h"
#include "framework/FieldBinder.h"
#include "framework/TransaksiForm.h"

#include "db/Dataset.h"
#include "db/KvDB.h"
#include "docs/DocumentStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>

using namespace DocumentFields;

namespace {

// Number, date, unit and title: the header every document begins with. The unit of the first
// four kinds is a short abbreviation (its column holds 20 characters).
QList<TFieldDesc> NumberHeader(const TDocumentKind &kind, const QString &titleLabel, int unitLength = 0)
{
    // Regulation and Circular pass 20 as the unit length; Sop and Agreement keep the default of 0.
    TFieldDesc unit{"edtInstansi", kind.unitColumn, "Instansi (Singkat)", fkText, "Instansi"};
    unit.maxLength = unitLength;
    TFieldDesc title{"edtJudul", "judul", titleLabel, fkText, titleLabel};
    title.maxLength = 200;
    // Date, unit and title are wrapped with Watched; the number is not.
    return {{"edtNomor", "nomor", "Nomor", fkText, "Nomor"},
            Watched({"dtpTanggal", kind.dateColumn, "Tanggal", fkDate}),
            Watched(unit),
            Watched(title)};
}

// Peraturan, Keputusan and Instruksi: the header and the lines; the class names carry the
// number of the kind's table (adm_reg_1 ... adm_reg_3).
TDocumentScreen Regulation(const TDocumentKind &kind)
{
    // Takes the part after the last underscore, so "adm_reg_2" gives "2", which yields
    // TfrmAdm_DataTransReg2 and TfrmAdm_TransReg2.
    const QString n = kind.table.section(QLatin1Char('_'), -1);
    TDocumentScreen screen;
    screen.kind = &kind;
    screen.listClass = "TfrmAdm_DataTransReg" + n;
    screen.entryClass = "TfrmAdm_TransReg" + n;
    screen.groups = {{"grpHeader", kind.headerCaption, NumberHeader(kind, "Judul", 20)},
                     {.control = "grpDtl1", .caption = "Keterangan", .lines = true}};
    return screen;
}

TDocumentScreen Circular(const TDocumentKind &kind)
{
    TDocumentScreen screen;
    screen.kind = &kind;
    screen.listClass = "TfrmAdm_DataTransReg4";
    screen.entryClass = "TfrmAdm_TransReg4";
    screen.groups = {{"grpHeader", kind.headerCaption, NumberHeader(kind, "Tentang", 20)},
                     {"grpDtl1", "Isi", {Memo("mmoIsi", "isi", QString(), QString(), 0)}}};
    // After the form is built, the content memo gets a fixed-width Courier New font at 13 pixels.
    screen.onCreate = [](TfrmTransaksi &form) {
        QFont font("Courier New");
        font.setPixelSize(13);
        form.Editor("mmoIsi")->setFont(font);
    };
    return screen;
}

// "Revisi Dari": the look-up of the revised SOP is usable only while the box is checked.
void FollowRevisionBox(TfrmTransaksi &form)
{
    // The look-up is enabled only while the box is checked and the form is editable. It is called
    // from the toggle, clear and load hooks so that all three paths agree.
    auto *box = qobject_cast<QCheckBox *>(form.Editor("chkDari"));
    form.Editor("cbx1")->setEnabled(box->isChecked() && !form.ReadOnly());
}

TDocumentScreen Sop(const TDocumentKind &kind)
{
    TDocumentScreen screen;
    screen.kind = &kind;
    screen.listClass = "TfrmAdm_DataTransReg5";
    screen.entryClass = "TfrmAdm_TransReg5";
    screen.entrySize = QSize(900, 640);
    TFieldDesc revision{"chkDari", QString(), QString(), fkYesNo};
    revision.checkText = "Revisi Dari";
    TFieldDesc revised{"cbx1", "revisi_sblm", QString(), fkLookup};
    // The look-up lists the active rows of adm_reg_5, showing nomor and storing id.
    revised.list = {"qryRevisi", "select * from adm_reg_5 where aktif = 1", "id", "nomor"};
    QList<TFieldDesc> header = NumberHeader(kind, "Tentang");
    header << revision << revised;
    // Passed as the last argument of each of the six SOP memos.
    constexpr int Lines = 2000;
    screen.groups = {{"grpHeader", kind.headerCaption, header},
                     {.control = "grpIsi",
                      .caption = " Isi ",
                      .fields = {Memo("mmoPengertian", "pengertian", "PENGERTIAN", "Pengertian", Lines),
                                 Memo("mmoTujuan", "tujuan", "TUJUAN", "Tujuan", Lines),
                                 Memo("mmoKebijakan", "kebijakan", "KEBIJAKAN / REFERENSI", "Kebijakan/ Referensi", Lines),
                                 Memo("mmoProsedur", "prosedur", "PROSEDUR", "Prosedur", Lines),
                                 Memo("mmodokumenterkait", "dokumen_lain", "DOKUMEN TERKAIT", QString(), Lines),
                                 Memo("mmoinstansiterkait", "unit_lain", "UNIT TERKAIT", QString(), Lines)},
                      .columns = 2}};
    // Control names of the SOP's required fields.
    screen.checks = {"edtNomor",     "edtInstansi", "edtJudul",   "mmoPengertian",
                     "mmoTujuan",    "mmoKebijakan", "mmoProsedur"};
    screen.dateSwitch = "Berdasarkan Tanggal Terbit SOP";
    screen.onCreate = [](TfrmTransaksi &form) {
        auto *box = qobject_cast<QCheckBox *>(form.Editor("chkDari"));
        // The form is the connection's context object, so the connection ends with the form, and
        // capturing it by reference stays valid.
        QObject::connect(box, &QCheckBox::toggled, &form, [&form] { FollowRevisionBox(form); });
    };
    screen.onClear = [](TfrmTransaksi &form) {
        // The list of SOPs to revise includes the ones saved since the form opened.
        if (TDataset *list = form.findChild<TDataset *>("qryRevisi"))
            KvDB()->RefreshDataset(list, 3);
        qobject_cast<QCheckBox *>(form.Editor("chkDari"))->setChecked(false);
        FollowRevisionBox(form);
    };
    screen.onLoad = [](TfrmTransaksi &form) {
        const QString revised = form.FieldText("revisi_sblm");
        // An empty value or "0" means the SOP revises nothing; for example, "17" checks the box.
        qobject_cast<QCheckBox *>(form.Editor("chkDari"))->setChecked(!revised.isEmpty() && revised != "0");
        FollowRevisionBox(form);
    };
    screen.onSave = [](TfrmTransaksi &form, QMap<QString, QString> &values) {
        const QString revised = form.FieldText("revisi_sblm");
        const bool chosen = qobject_cast<QCheckBox *>(form.Editor("chkDari"))->isChecked() && !revised.isEmpty();
        // The value is rewritten through toLongLong, so "17" stays "17" and non-numeric text
        // becomes "0". An unchecked box or empty look-up stores "0".
        values["revisi_sblm"] = chosen ? QString::number(revised.toLongLong()) : QStringLiteral("0");
    };
    screen.beforePrint = [](const QVariant &id) { PrepareSopPrint(*KvDB(), id); };
    return screen;
}

// The fields of one party of an agreement (n: "1" or "2", roman: "I" or "II").
QList<TFieldDesc> Party(const QString &n, const QString &roman)
{
    // For n "1" this gives column names such as pihak1nama and control names such as
    // edtpihak1nama.
    const QString p = "pihak" + n;
    TFieldDesc nationality{"cbb" + p + "wn", p + "wn", "Warga Negara", fkChoice, "Warga Negara Pihak " + roman};
    nationality.editable = true;
    return {{"edt" + p + "nama", p + "nama", "Nama", fkText, "Nama Pihak " + roman},
            {"edt" + p + "ktp", p + "ktp", "NIK/ KTP", fkText, "NIK/ KTP Pihak " + roman},
            nationality,
            {"edt" + p + "pekerjaan", p + "pekerjaan", "Pekerjaan", fkText, "Pekerjaan Pihak " + roman},
            Memo("mmo" + p + "alamat", p + "alamat", "Alamat", "Alamat Pihak " + roman, 0)};
}

// The nationalities used before, upper-cased, as the choices of both parties.
void RefillNationalities(TfrmTransaksi &form)
{
    // Both nationality combos are filled from the values stored in adm_reg_6. GROUP BY can return
    // values that differ only in case, such as "wni" and "WNI", so after upper-casing, duplicates
    // and blank values are dropped.
    for (const QString &column : {QStringLiteral("pihak1wn"), QStringLiteral("pihak2wn")}) {
        auto *combo = qobject_cast<QComboBox *>(form.Editor("cbb" + column));
        const std::unique_ptr<TDataset> used =
            KvDB()->OpenReadOnly("select " + column + " from adm_reg_6 group by " + column);
        QStringList items;
        for (int row = 0; row < used->RecordCount(); ++row) {
            const QString value = used->DisplayTextAt(row, 0).toUpper();
            if (!value.trimmed().isEmpty() && !items.contains(value))
                items << value;
        }
        // The blocker keeps the refill from emitting change signals. The index is set to -1 and
        // then the edit text restores the field's current value.
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(items);
        combo->setCurrentIndex(-1);
        combo->setEditText(form.FieldText(column));
    }
}

TDocumentScreen Agreement(const TDocumentKind &kind)
{
    TDocumentScreen screen;
    screen.kind = &kind;
    screen.listClass = "TfrmAdm_DataTransPerjanjian";
    screen.entryClass = "TfrmAdm_TransPerjanjian";
    // Two parties, the agreement's text and the witnesses: a little more room than a regulation
    // needs, still within a 1024 x 768 screen.
    screen.entrySize = QSize(860, 690);
    TFieldDesc type{"rbjenis", "jenis", QString(), fkRadio};
    type.items = {"PERJANJIAN INTERNAL", "PERJANJIAN EKSTERNAL"};
    type.itemValues = {"INTERNAL", "EKSTERNAL"};
    type.itemControls = {"rbinternal", "rbeksternal"};
    QList<TFieldDesc> header = NumberHeader(kind, "Tentang");
    // The place field and the radio choice of internal or external agreement follow the common
    // header.
    header << TFieldDesc{"edttempat", "tempat", "Tempat", fkText, "Tempat"} << Watched(type);
    screen.groups = {{"grpHeader", kind.headerCaption, header},
                     {"grpPihak1", "PIHAK I", Party("1", "I")},
                     {.control = "grpPihak2", .caption = "PIHAK II", .fields = Party("2", "II"), .beside = true},
                     {"grpIsi",
                      "ISI PERJANJIAN",
                      {Memo("mmoisi", "isi", QString(), "Isi Perjanjian", 500),
                       {"edtsaksi1", "saksi1nama", "Saksi I", fkText, "Saksi I"},
                       {"edtsaksi2", "saksi2nama", "Saksi II", fkText, "Saksi II"}}}};
    screen.checks = {"edtNomor",        "edtInstansi",        "edtJudul",        "edtpihak1nama",    "edtpihak1ktp",
                     "edtpihak1pekerjaan", "cbbpihak1wn",     "mmopihak1alamat", "edtpihak2nama",    "edtpihak2ktp",
                     "edtpihak2pekerjaan", "cbbpihak2wn",     "mmopihak2alamat", "mmoisi",           "edtsaksi1",
                     "edtsaksi2",       "edttempat"};
    // Both clearing and loading refill the choices, so values saved in the meantime appear.
    screen.onClear = RefillNationalities;
    screen.onLoad = RefillNationalities;
    return screen;
}

// The builders of the six kinds' screens, by their actions.
QList<TDocumentScreen> MakeScreens()
{
    // Maps each kind's action name to the builder of its screen; the three director regulations
    // share one builder.
    const QMap<QString, TScreenBuilder> builders = {
        {"_PeraturanDirektur", Regulation},   {"_KeputusanDirektur", Regulation}, {"_InstruksiDirektur", Regulation},
        {"_SuratEdaranDirektur", Circular},   {"_StandarProsedurOperasional", Sop}, {"_Perjanjian", Agreement},
    };
    QList<TDocumentScreen> screens;
    for (const TDocumentKind &kind : RegulationKinds())
        screens << builders.value(kind.action)(kind);
    return screens;
}

} // namespace

const QList<TDocumentScreen> &RegulationScreens()
{
    // Built once on the first call; C++ makes this initialisation thread-safe. The list lives to
    // the program's end, so pointers into it stay valid.
    static const QList<TDocumentScreen> screens = MakeScreens();
    return screens;
}

// Linear search by the kind's table name; returns nullptr when no screen matches.
const TDocumentScreen *RegulationScreen(const QString &table)
{
    for (const TDocumentScreen &screen : RegulationScreens())
        if (screen.kind->table == table)
            return &screen;
    return nullptr;
}

QList<TActionEntry> RegulationScreenActions()
{
    QList<TActionEntry> entries;
    for (const TDocumentScreen &screen : RegulationScreens())
        entries.append({screen.kind->action, [&screen](QAction *action) { ShowDocumentList(screen, action); }});
    return entries;
}
