/*
 * Drives the maintenance log of one asset. The constructor reads the asset's heading, builds the
 * form, buttons and list, opens the log and starts a new entry. OpenLog reloads the log into the
 * table model, sums the costs and can reselect an entry by id. Choosing a row calls LoadEntry,
 * which copies that row into the form and sets FEntryId. SaveEntry and DeleteEntry write through
 * the catalogue functions and then reopen the log. FTyped is set by user edits and cleared on each
 * load or new entry, and it lets Baru, Tutup and the close button ask before typed data is
 * dropped.
 */
#include "MaintenanceDialog.h"

#include "AssetDialogGrid.h"
#include "framework/DateEdit.h"
#include "framework/FieldBinder.h"
#include "framework/Guard.h"
#include "framework/NumberEdit.h"

#include "auth/Rights.h"
#include "catalogue/AssetMaintenance.h"
#include "catalogue/AssetReports.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/Field.h"
#include "db/KvDB.h"
#include "util/Decimal.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The kinds offered in the list; any other may be typed.
const QStringList MaintenanceKinds = {"Servis berkala", "Perbaikan", "Penggantian suku cadang", "Kalibrasi",
                                      "Perawatan preventif"};

// A date may arrive as a date value or as text. When toDate gives no valid date, only the first
// ten characters are parsed as an ISO date, so text with a time after the date still yields its
// yyyy-MM-dd part; anything else gives an invalid date.
QDate DateOf(const QVariant &value)
{
    const QDate date = value.toDate();
    return date.isValid() ? date : QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace

TfrmInv_Pemeliharaan::TfrmInv_Pemeliharaan(const QString &table, int assetId, QWidget *parent)
    : TfrmDialog(parent), FRegister(&AssetRegisterOf(table)), FAssetId(assetId)
{
    setObjectName("frmInv_Pemeliharaan");
    setWindowTitle("Pemeliharaan Aset");
    resize(760, 560);
    // The heading is the dot-joined classification codes and register number, then " - " and the
    // asset name. CONCAT_WS skips NULL parts. The table name and the id are placed directly into
    // the SQL text.
    const QString heading =
        KvDB()
            ->GetValue(QStringLiteral("SELECT CONCAT_WS(' - ', CONCAT_WS('.', kodegolongan, kodebidang, kodekelompok,"
                                      " kodesubkelompok, kodesubsubkelompok, nomorregister), nama) FROM %1 WHERE idbarang = %2")
                           .arg(FRegister->table)
                           .arg(assetId),
                       ftString)
            .toString();
    // CreateLayout must run before OpenLog, which uses edtBiaya, FModel, the grid and lblTotal.
    CreateLayout(QStringLiteral("%1 (%2)").arg(heading, FRegister->caption));
    // Opening with id 0 selects no row, and NewEntry then fills the form with defaults for a new
    // entry.
    OpenLog(0);
    NewEntry();
}

TfrmInv_Pemeliharaan::~TfrmInv_Pemeliharaan() = default;

void TfrmInv_Pemeliharaan::CreateLayout(const QString &heading)
{
    auto *column = new QVBoxLayout(pnlData);
    column->setContentsMargins(0, 0, 0, 8);
    auto *formPanel = new QWidget(pnlData);
    TAssetDialogGrid form(formPanel, heading);
    edtTanggal = form.TodayEdit("edtTanggal");
    form.Add("Tanggal", edtTanggal);
    cboJenis = new QComboBox(formPanel);
    cboJenis->setObjectName("cboJenis");
    cboJenis->setEditable(true);
    cboJenis->addItems(MaintenanceKinds);
    form.Add("Jenis Pemeliharaan", cboJenis);
    edtPelaksana = new QLineEdit(formPanel);
    edtPelaksana->setObjectName("edtPelaksana");
    edtPelaksana->setMaxLength(200);
    form.Add("Pelaksana / Rekanan", edtPelaksana);
    edtBiaya = new TNumberEdit(formPanel);
    edtBiaya->setObjectName("edtBiaya");
    edtBiaya->SetMinDecimals(2);
    edtBiaya->SetNegativeAllowed(false);
    form.Add("Biaya (Rp)", edtBiaya);
    edtKeterangan = new QLineEdit(formPanel);
    edtKeterangan->setObjectName("edtKeterangan");
    edtKeterangan->setMaxLength(250);
    form.Add("Keterangan", edtKeterangan);
    column->addWidget(formPanel);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 0);
    btnBaru = new QPushButton("Baru", pnlData);
    btnBaru->setObjectName("btnBaru");
    btnSimpan = new QPushButton("Simpan", pnlData);
    btnSimpan->setObjectName("btnSimpan");
    btnHapusEntri = new QPushButton("Hapus", pnlData);
    btnHapusEntri->setObjectName("btnHapusEntri");
    for (QPushButton *b : {btnBaru, btnSimpan, btnHapusEntri})
        buttons->addWidget(b);
    buttons->addStretch(1);
    column->addLayout(buttons);
    // Enter from the last field lands on "Simpan", not on "Baru" (which would empty the form).
    setTabOrder(edtKeterangan, btnSimpan);
    setTabOrder(btnSimpan, btnBaru);
    btnSimpan->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    btnSimpan->setToolTip("Simpan (Ctrl+S)");
    // textEdited fires only on user edits. Loading by code can still fire dateChanged or
    // editTextChanged, which is why LoadEntry and NewEntry clear FTyped last.
    const auto typed = [this] { FTyped = true; };
    connect(edtTanggal, &QDateTimeEdit::dateChanged, this, typed);
    connect(cboJenis, &QComboBox::editTextChanged, this, typed);
    // edtBiaya is connected as a QLineEdit, so edits to the cost count as typing too.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(edtPelaksana), static_cast<QLineEdit *>(edtBiaya), edtKeterangan})
        connect(edit, &QLineEdit::textEdited, this, typed);
    // Declining the question throws EAbort, which ends the click before NewEntry can empty the
    // form.
    connect(btnBaru, &QPushButton::clicked, this, Guarded([this] {
                if (!MayDropTyped())
                    throw EAbort();
                NewEntry();
            }));
    connect(btnSimpan, &QPushButton::clicked, this, Guarded([this] { SaveEntry(); }));
    connect(btnHapusEntri, &QPushButton::clicked, this, Guarded([this] { DeleteEntry(); }));

    grdPemeliharaan = new QTableView(pnlData);
    grdPemeliharaan->setObjectName("grdPemeliharaan");
    grdPemeliharaan->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPemeliharaan->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPemeliharaan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPemeliharaan->verticalHeader()->hide();
    grdPemeliharaan->horizontalHeader()->setStretchLastSection(true);
    FModel = new TDatasetModel(nullptr, this);
    grdPemeliharaan->setModel(FModel);
    // This also fires when NewEntry clears the current index. The row is then -1, which LoadEntry
    // ignores. Choosing another row loads it without asking about typed data.
    connect(grdPemeliharaan->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { RunGuarded([this, current] { LoadEntry(current.row()); }); });
    auto *listBox = new QVBoxLayout;
    listBox->setContentsMargins(16, 0, 16, 0);
    listBox->addWidget(grdPemeliharaan, 1);
    lblTotal = new QLabel(pnlData);
    lblTotal->setObjectName("lblTotal");
    listBox->addWidget(lblTotal);
    column->addLayout(listBox, 1);

    // A log is looked at and closed, not confirmed.
    btnOK->setText("Tutup");
    // With Batal hidden, only Tutup or the window's close button end the dialog, and both go
    // through MayDropTyped.
    btnBatal->hide();
}

void TfrmInv_Pemeliharaan::OpenLog(int currentId)
{
    FLog = KvDB()->OpenReadOnly(MaintenanceLogSQL(*FRegister, FAssetId));
    // The cost edit takes its number rules from the biaya column, so the form accepts what the
    // column can hold. Without that column, neither the format nor the rules are set.
    if (TField *cost = FLog->FindField("biaya")) {
        cost->SetDisplayFormat(",0.00");
        edtBiaya->SetColumnRules(NumberRulesOf(*cost));
    }
    if (TField *date = FLog->FindField("tanggal"))
        date->SetDisplayFormat(TDateEdit::DatePattern);
    FModel->SetDataset(FLog.get());
    FModel->SetColumns({"tanggal", "jenis", "pelaksana", "biaya", "keterangan"},
                       {"Tanggal", "Jenis Pemeliharaan", "Pelaksana / Rekanan", "Biaya (Rp)", "Keterangan"});
    grdPemeliharaan->setColumnWidth(0, 90);
    grdPemeliharaan->setColumnWidth(1, 160);
    grdPemeliharaan->setColumnWidth(2, 180);
    grdPemeliharaan->setColumnWidth(3, 110);
    // Sums every row's cost as a decimal. For example, costs 150000 and 25000.50 give the label "2
    // pemeliharaan", with the total 175000.50 formatted to two decimals.
    TDecimal total;
    const int cost = FLog->FieldIndex("biaya");
    for (int row = 0; row < FLog->RecordCount(); ++row)
        total += TDecimal::FromVariant(FLog->ValueAt(row, cost));
    lblTotal->setText(QStringLiteral("%1 pemeliharaan, jumlah biaya Rp %2")
                          .arg(FLog->RecordCount())
                          .arg(TNumberEdit::Format(total.ToPlain(), true, 2)));
    // Locate moves the dataset cursor to the entry, and RecNo gives its row. Selecting that row
    // makes it current, which loads it through LoadEntry. An id of 0 or an id not found leaves no
    // row selected.
    if (currentId > 0 && FLog->Locate("idpemeliharaan", {currentId}))
        grdPemeliharaan->selectRow(FLog->RecNo());
}

void TfrmInv_Pemeliharaan::LoadEntry(int row)
{
    if (!FLog || row < 0 || row >= FLog->RecordCount())
        return;
    auto value = [this, row](const char *field) { return FLog->ValueAt(row, FLog->FieldIndex(field)); };
    FEntryId = value("idpemeliharaan").toInt();
    edtTanggal->setDate(DateOf(value("tanggal")));
    cboJenis->setCurrentText(value("jenis").toString());
    edtPelaksana->setText(value("pelaksana").toString());
    edtBiaya->SetValueText(value("biaya").toString());
    edtKeterangan->setText(value("keterangan").toString());
    // Cleared after the fields are set, since setting them can fire the handlers that mark the
    // form as typed.
    FTyped = false;
    UpdateButtons();
}

void TfrmInv_Pemeliharaan::NewEntry()
{
    FEntryId = 0;
    // Clearing the current index keeps a later click on the same row able to fire
    // currentRowChanged again.
    grdPemeliharaan->setCurrentIndex(QModelIndex());
    grdPemeliharaan->clearSelection();
    edtTanggal->setDate(KvDB()->ServerTime().date());
    cboJenis->setCurrentText(MaintenanceKinds.first());
    edtPelaksana->clear();
    edtBiaya->SetValueText(QString());
    edtKeterangan->clear();
    FTyped = false;
    UpdateButtons();
    edtTanggal->setFocus();
}

bool TfrmInv_Pemeliharaan::MayDropTyped()
{
    // With nothing typed there is no question. Otherwise the user's answer decides whether to
    // continue.
    return !FTyped || Confirm("Data pemeliharaan yang diketik belum disimpan.\nLanjutkan tanpa menyimpan?");
}

void TfrmInv_Pemeliharaan::OkClicked()
{
    if (MayDropTyped())
        accept();
}

void TfrmInv_Pemeliharaan::CloseButtonClicked()
{
    if (MayDropTyped())
        reject();
}

void TfrmInv_Pemeliharaan::SaveEntry()
{
    // A date or cost still being typed is read now; a refused one stops the save.
    edtTanggal->CommitOrAbort();
    edtBiaya->CommitOrAbort();
    TMaintenance entry;
    entry.id = FEntryId;
    entry.table = FRegister->table;
    entry.assetId = FAssetId;
    entry.date = edtTanggal->date();
    entry.kind = cboJenis->currentText();
    entry.vendor = edtPelaksana->text();
    entry.cost = edtBiaya->ValueText();
    entry.note = edtKeterangan->text();
    // A positive FEntryId means the form holds a listed entry to change. Otherwise AddMaintenance
    // stores a new one and returns its id, so the reload can select it.
    if (FEntryId > 0) {
        ChangeMaintenance(*KvDB(), CurrentUser(), entry);
    } else {
        entry.id = AddMaintenance(*KvDB(), CurrentUser(), entry);
    }
    OpenLog(entry.id);
    // Reloads the saved entry from the fresh log into the form, which also clears FTyped and
    // updates the buttons.
    LoadEntry(FLog->RecNo());
}

void TfrmInv_Pemeliharaan::DeleteEntry()
{
    // With no chosen entry, Hapus ends quietly.
    if (FEntryId <= 0)
        throw EAbort();
    if (!Confirm("Hapus data pemeliharaan ini?"))
        throw EAbort();
    DeleteMaintenance(*KvDB(), CurrentUser(), FEntryId);
    // The deleted entry is gone from the list, so the log reopens with nothing selected and the
    // form starts a new entry.
    OpenLog(0);
    NewEntry();
}

void TfrmInv_Pemeliharaan::UpdateButtons()
{
    const bool mayAdd = HasRight(FRegister->module, {haTambah});
    btnBaru->setEnabled(mayAdd);
    // Simpan needs the change right for a listed entry and the add right for a new one. Hapus
    // needs a listed entry and the delete right.
    btnSimpan->setEnabled(FEntryId > 0 ? HasRight(FRegister->module, {haUbah}) : mayAdd);
    btnHapusEntri->setEnabled(FEntryId > 0 && HasRight(FRegister->module, {haHapus}));
}
