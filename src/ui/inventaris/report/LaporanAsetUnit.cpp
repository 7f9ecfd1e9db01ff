/*
 * Builds and runs the asset report dialog for three screens: the inventory book, depreciation and
 * maintenance cost. The constructor picks the screen's report choices and builds the form in
 * CreateLayout. UpdateChoices then sets which controls are enabled, and it runs again whenever the
 * report choice changes. Request packs the current control values into a TAssetReportRequest and
 * ChosenRegisters turns the register check boxes into register entries. OkClicked checks both
 * before handing them to a TAssetReportLauncher for preview. Which of spnTahun, edtPeriode,
 * cboRuangan, cboRegister and cboAset exist depends on the screen, so Request and UpdateChoices
 * test them for null before use.
 */
#include "LaporanAsetUnit.h"

#include "framework/DateEdit.h"

#include "report/launcher/AssetReportLauncher.h"
#include "report/launcher/ReportLauncher.h"
#include "report/widgets/KvReport.h"
#include "report/widgets/RunReport.h"

#include "auth/Rights.h"
#include "catalogue/AssetMaintenance.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/Errors.h"
#include "util/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <memory>

namespace {

// A caption shown in cboLaporan, paired with the report that is stored as the item's int data.
struct TChoice {
    const char *caption;
    NAssetReport report;
};
// The reports of the Book screen, in combo order; the first entry is the report selected when the
// dialog opens.
const TChoice BookChoices[] = {
    {"Buku Inventaris", NAssetReport::BukuInventaris},
    {"KIB A - Tanah", NAssetReport::KibA},
    {"KIB B - Peralatan dan Mesin", NAssetReport::KibB},
    {"KIB F - Konstruksi Dalam Pengerjaan", NAssetReport::KibF},
    {"KIR - Kartu Inventaris Ruangan", NAssetReport::Kir},
};
// The reports of the Depreciation screen; only JadwalPenyusutan switches the dialog to the
// register and asset combos.
const TChoice DepreciationChoices[] = {
    {"Penyusutan semua register", NAssetReport::Penyusutan},
    {"Jadwal penyusutan satu aset", NAssetReport::JadwalPenyusutan},
};
// The Maintenance screen has this single report, so its combo always holds one item.
const TChoice MaintenanceChoices[] = {
    {"Biaya Pemeliharaan", NAssetReport::BiayaPemeliharaan},
};

} // namespace

TfrmInv_LaporanAset::TfrmInv_LaporanAset(NAssetReportScreen screen, QWidget *parent)
    : TfrmDialog(parent), FScreen(screen)
{
    const bool depreciation = screen == NAssetReportScreen::Depreciation;
    const bool maintenance = screen == NAssetReportScreen::Maintenance;
    setObjectName(depreciation ? "frmInv_LapPenyusutan" : maintenance ? "frmInv_LapPemeliharaan" : "frmInv_BukuInventaris");
    setWindowTitle(depreciation ? "Penyusutan" : maintenance ? "Biaya Pemeliharaan" : "Buku Inventaris");
    // CreateLayout must run first, because UpdateChoices reads cboLaporan and the register check
    // boxes that it creates.
    CreateLayout();
    UpdateChoices();
}

void TfrmInv_LaporanAset::CreateLayout()
{
    // The add lambda puts the caption in column 0 and the widget in column 1 of the current row,
    // then advances row, so row ends as the number of rows used.
    auto *grid = new QGridLayout(pnlData);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setVerticalSpacing(8);
    int row = 0;
    auto add = [&](const QString &caption, QWidget *widget) {
        grid->addWidget(new QLabel(caption, pnlData), row, 0, Qt::AlignTop);
        grid->addWidget(widget, row++, 1);
    };

    cboLaporan = new QComboBox(pnlData);
    cboLaporan->setObjectName("cboLaporan");
    // A generic lambda so the choice arrays of different lengths can all be passed by reference;
    // the enum is stored as int so the QVariant data converts back in UpdateChoices and Request.
    auto addChoices = [this](const auto &choices) {
        for (const TChoice &c : choices)
            cboLaporan->addItem(c.caption, int(c.report));
    };
    if (FScreen == NAssetReportScreen::Depreciation)
        addChoices(DepreciationChoices);
    else if (FScreen == NAssetReportScreen::Maintenance)
        addChoices(MaintenanceChoices);
    else
        addChoices(BookChoices);
    add("Laporan", cboLaporan);

    // The default year or date comes from the server's clock, not the local one.
    const QDate today = KvDB()->ServerTime().date();
    if (FScreen != NAssetReportScreen::Book) {
        // Screens other than Book pick a year; Request turns it into 31 December of that year.
        spnTahun = new QSpinBox(pnlData);
        spnTahun->setObjectName("spnTahun");
        spnTahun->setRange(1900, 9999);
        spnTahun->setValue(today.year());
        add("Tahun", spnTahun);
    } else {
        edtPeriode = new TDateEdit(false, pnlData);
        edtPeriode->setObjectName("edtPeriode");
        edtPeriode->setDate(today);
        add("Keadaan per", edtPeriode);
    }

    auto *registers = new QWidget(pnlData);
    auto *column = new QVBoxLayout(registers);
    column->setContentsMargins(0, 0, 0, 0);
    // Only registers on which the user holds the haStatus right get a box. Each box starts checked
    // and keeps the register key in its "register" property, which UpdateChoices and
    // ChosenRegisters match against.
    for (const TAssetRegister &reg : AssetRegisters()) {
        if (!HasRight(reg.module, {haStatus}))
            continue;
        auto *check = new QCheckBox(reg.caption, registers);
        check->setObjectName("chk_" + reg.key);
        check->setProperty("register", reg.key);
        check->setChecked(true);
        column->addWidget(check);
        chkRegisters << check;
    }
    add("Register", registers);

    if (FScreen == NAssetReportScreen::Depreciation) {
        // The register combo lists the same registers as the check boxes, with the key as item
        // data. Changing it reloads the assets, and the first LoadAssets call fills them for the
        // initially selected register.
        cboRegister = new QComboBox(pnlData);
        cboRegister->setObjectName("cboRegister");
        for (QCheckBox *check : std::as_const(chkRegisters))
            cboRegister->addItem(check->text(), check->property("register"));
        add("Register aset", cboRegister);
        cboAset = new QComboBox(pnlData);
        cboAset->setObjectName("cboAset");
        cboAset->setMinimumWidth(360);
        add("Aset", cboAset);
        connect(cboRegister, &QComboBox::currentIndexChanged, this, [this] { LoadAssets(); });
        LoadAssets();
    } else if (FScreen == NAssetReportScreen::Maintenance) {
        // All rooms and units, or one of them.
        cboRuangan = new QComboBox(pnlData);
        cboRuangan->setObjectName("cboRuangan");
        // The first item has an empty string as data, and Request passes that on as the room for
        // all rooms and units.
        cboRuangan->addItem("(Semua ruangan / unit)", QString());
        // The room query text depends on whether the user holds haStatus on module 55.
        const auto rooms = KvDB()->OpenReadOnly(MaintenanceRoomsSQL(HasRight(55, {haStatus})));
        for (rooms->First(); !rooms->Eof(); rooms->Next())
            cboRuangan->addItem(rooms->AsString("ruangunit"), rooms->AsString("ruangunit"));
        add("Ruangan / Unit", cboRuangan);
    } else {
        cboRuangan = new QComboBox(pnlData);
        cboRuangan->setObjectName("cboRuangan");
        // Without that right the combo stays empty, so a KIR request gets an empty room and is
        // stopped in OkClicked. Items here carry no data, so Request reads the visible text.
        if (HasRight(55, {haStatus})) {
            const auto rooms = KvDB()->OpenReadOnly(AssetRoomsSQL());
            for (rooms->First(); !rooms->Eof(); rooms->Next())
                cboRuangan->addItem(rooms->AsString("namaruang"));
        }
        add("Ruangan", cboRuangan);
    }

    cboKertas = new QComboBox(pnlData);
    cboKertas->setObjectName("cboKertas");
    cboKertas->addItems({"F4", "A4"});
    add("Kertas", cboKertas);
    grid->setColumnStretch(1, 1);
    // The stretch on the row after the last field keeps all fields packed at the top.
    grid->setRowStretch(row, 1);
    connect(cboLaporan, &QComboBox::currentIndexChanged, this, [this] { UpdateChoices(); });
}

// Refills cboAset from the table of the register selected in cboRegister; an unknown key leaves it
// empty. Each item shows "register number - name", where CONCAT_WS skips a NULL part, and carries
// idbarang as data. Items are sorted by name, then id.
void TfrmInv_LaporanAset::LoadAssets()
{
    cboAset->clear();
    const TAssetRegister *reg = FindAssetRegister(cboRegister->currentData().toString());
    if (!reg)
        return;
    const auto assets = KvDB()->OpenReadOnly(
        QStringLiteral("SELECT idbarang, CONCAT_WS(' - ', nomorregister, nama) AS teks FROM %1 ORDER BY nama, idbarang")
            .arg(reg->table));
    for (assets->First(); !assets->Eof(); assets->Next())
        cboAset->addItem(assets->AsString("teks"), assets->AsInteger("idbarang"));
}

// A register box is enabled only when its register belongs to the selected report, and never for
// the single-asset schedule, which uses cboRegister instead. The room combo is enabled only for
// KIR and maintenance cost, and the register and asset combos only for the schedule.
void TfrmInv_LaporanAset::UpdateChoices()
{
    const auto report = NAssetReport(cboLaporan->currentData().toInt());
    const QList<const TAssetRegister *> inReport = AssetReportRegisters(report);
    for (QCheckBox *check : std::as_const(chkRegisters))
        check->setEnabled(inReport.contains(FindAssetRegister(check->property("register").toString())) &&
                          report != NAssetReport::JadwalPenyusutan);
    if (cboRuangan)
        cboRuangan->setEnabled(report == NAssetReport::Kir || report == NAssetReport::BiayaPemeliharaan);
    if (cboAset) {
        cboRegister->setEnabled(report == NAssetReport::JadwalPenyusutan);
        cboAset->setEnabled(report == NAssetReport::JadwalPenyusutan);
    }
}

TAssetReportRequest TfrmInv_LaporanAset::Request() const
{
    TAssetReportRequest request;
    request.report = NAssetReport(cboLaporan->currentData().toInt());
    // On year screens the date is the year's end, for example 2024 becomes 2024-12-31; otherwise
    // it is the date in edtPeriode.
    request.asOf = spnTahun ? QDate(spnTahun->value(), 12, 31) : edtPeriode->date();
    if (cboRuangan)
        request.room = FScreen == NAssetReportScreen::Maintenance ? cboRuangan->currentData().toString()
                                                                  : cboRuangan->currentText();
    if (cboAset) {
        request.assetRegister = cboRegister->currentData().toString();
        request.assetId = cboAset->currentData().toInt();
    }
    return request;
}

// For the schedule, the result is only the asset's register, and only when the user holds its
// status right; otherwise it is empty. For other reports the registers are taken in the order of
// VisibleAssetRegisters, keeping each one whose box with the same key is checked.
QList<const TAssetRegister *> TfrmInv_LaporanAset::ChosenRegisters() const
{
    const TAssetReportRequest request = Request();
    if (request.report == NAssetReport::JadwalPenyusutan) {
        const TAssetRegister *reg = FindAssetRegister(request.assetRegister);
        return reg && HasRight(reg->module, {haStatus}) ? QList<const TAssetRegister *>{reg}
                                                        : QList<const TAssetRegister *>{};
    }
    QList<const TAssetRegister *> chosen;
    for (const TAssetRegister *reg : VisibleAssetRegisters(request.report, CurrentUser()))
        for (QCheckBox *check : chkRegisters)
            if (check->isChecked() && check->property("register").toString() == reg->key)
                chosen << reg;
    return chosen;
}

void TfrmInv_LaporanAset::OkClicked()
{
    if (edtPeriode)
        edtPeriode->CommitOrAbort(); // a date still being typed is read first
    const TAssetReportRequest request = Request();
    if (request.report == NAssetReport::Kir && request.room.isEmpty()) {
        cboRuangan->setFocus();
        ShowWarning("Ruangan harus diisi", true);
    }
    // An empty cboAset gives an invalid QVariant whose toInt() is 0, so "no asset" falls under the
    // <= 0 test.
    if (request.report == NAssetReport::JadwalPenyusutan && request.assetId <= 0) {
        cboAset->setFocus();
        ShowWarning("Aset harus diisi", true);
    }
    const QList<const TAssetRegister *> registers = ChosenRegisters();
    if (registers.isEmpty())
        ShowWarning("Register harus diisi", true);

    // The launcher takes ownership of the runner. The raw pointer is taken before the move so that
    // the paper size can still be set on it.
    auto runner = std::make_unique<TKvReport>();
    TKvReport *report = runner.get();
    auto launcher = std::make_shared<TAssetReportLauncher>(request, registers, KvDB(), std::move(runner));
    report->Paper = cboKertas->currentText();
    // The preview stands on its own (it deletes itself when closed); the dialog closes.
    PreviewLaunched(launcher, *report);
    accept();
}

namespace {

// Checks the print right, then shows the dialog modally. WA_DeleteOnClose is turned off so that
// closing the dialog does not delete an object that the unique_ptr still owns and frees on return.
void ShowLaporanAset(NAssetReportScreen screen)
{
    if (!MayPrintAssetReports(CurrentUser()))
        ShowError(NoAccessMessage, true);
    std::unique_ptr<TfrmInv_LaporanAset> form(new TfrmInv_LaporanAset(screen));
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->exec();
}

} // namespace

void ShowBukuInventaris(QAction *) { ShowLaporanAset(NAssetReportScreen::Book); }
void ShowLapPenyusutan(QAction *) { ShowLaporanAset(NAssetReportScreen::Depreciation); }
void ShowLapPemeliharaan(QAction *) { ShowLaporanAset(NAssetReportScreen::Maintenance); }

// Maps each main-window action name to the show routine of its screen.
QList<TActionEntry> AssetReportActions()
{
    return {{"_BukuInventaris", ShowBukuInventaris},
            {"_LapPenyusutan", ShowLapPenyusutan},
            {"_LapPemeliharaan", ShowLapPemeliharaan}};
}
