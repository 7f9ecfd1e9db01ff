/*
 * Drives a room stock-take screen over a TStockOpname object that holds the stock-take's state.
 * Choosing a room fills the list of earlier stock-takes of that room, and Mulai starts a new one.
 * Codes typed or scanned into edtKode and ended with Enter go through PreviewKey to ScanCode,
 * Simpan saves, and Buka loads a saved stock-take. After each change ShowLines redraws the table
 * and counts. UpdateButtons enables controls from FStarted, the stock-take's ReadOnly state and
 * the user's rights on the room register's module. The button and room signals run their handlers
 * wrapped by Guarded.
 */
#include "StockOpnameUnit.h"

#include "StockOpnamePrint.h"

#include "framework/FormRoutines.h"
#include "framework/Guard.h"
#include "catalogue/AssetRegister.h"

#include "auth/Rights.h"
#include "auth/User.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/Messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// Rights for the stock-take are checked against the module of the room register.
int StockOpnameModule() { return RuanganRegister().module; }

TfrmInv_StockOpname::TfrmInv_StockOpname(QWidget *parent)
    : TfrmBase(parent), FOpname(std::make_unique<TStockOpname>(KvDB()->MainConnection()))
{
    setObjectName("frmInv_StockOpname");
    SetModuleNo(StockOpnameModule());
    SetTitle("Stock Opname Ruangan");
    resize(900, 600);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel("Ruangan:", this));
    cbxRuang = new QComboBox(this);
    cbxRuang->setObjectName("cbxRuang");
    cbxRuang->setMinimumWidth(220);
    top->addWidget(cbxRuang);
    btnMulai = new QPushButton("Mulai", this);
    btnMulai->setObjectName("btnMulai");
    top->addWidget(btnMulai);
    top->addSpacing(24);
    top->addWidget(new QLabel("Stock opname sebelumnya:", this));
    cbxRiwayat = new QComboBox(this);
    cbxRiwayat->setObjectName("cbxRiwayat");
    cbxRiwayat->setMinimumWidth(200);
    top->addWidget(cbxRiwayat);
    btnBuka = new QPushButton("Buka", this);
    btnBuka->setObjectName("btnBuka");
    top->addWidget(btnBuka);
    top->addStretch(1);
    ClientLayout()->addLayout(top);

    auto *scan = new QHBoxLayout;
    scan->addWidget(new QLabel("Kode barang (pindai label atau ketik, lalu Enter):", this));
    edtKode = new QLineEdit(this);
    edtKode->setObjectName("edtKode");
    scan->addWidget(edtKode, 1);
    ClientLayout()->addLayout(scan);
    lblPesan = new QLabel(this);
    lblPesan->setObjectName("lblPesan");
    QFont bold = lblPesan->font();
    bold.setBold(true);
    lblPesan->setFont(bold);
    ClientLayout()->addWidget(lblPesan);

    // The five columns match the five cells that ShowLines writes for each line.
    tblBarang = new QTableWidget(0, 5, this);
    tblBarang->setObjectName("tblBarang");
    tblBarang->setHorizontalHeaderLabels({"No", "Status", "Kode Barang", "Nama Barang", "Ruangan"});
    tblBarang->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblBarang->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblBarang->verticalHeader()->hide();
    tblBarang->setColumnWidth(0, 40);
    tblBarang->setColumnWidth(1, 110);
    tblBarang->setColumnWidth(2, 330);
    tblBarang->setColumnWidth(3, 250);
    tblBarang->horizontalHeader()->setStretchLastSection(true);
    ClientLayout()->addWidget(tblBarang, 1);

    QHBoxLayout *buttons = nullptr;
    // NewButtonStrip hands back the strip's row layout through buttons; inserting at index 0 puts
    // the counts before any button.
    QFrame *strip = NewButtonStrip(this, buttons, 6);
    lblJumlah = new QLabel(strip);
    lblJumlah->setObjectName("lblJumlah");
    buttons->insertWidget(0, lblJumlah);
    btnSimpan = new QPushButton("Simpan", strip);
    btnSimpan->setObjectName("btnSimpan");
    btnCetak = new QPushButton("Berita Acara", strip);
    btnCetak->setObjectName("btnCetak");
    buttons->addWidget(btnSimpan);
    buttons->addWidget(btnCetak);
    ClientLayout()->addWidget(strip);

    connect(btnMulai, &QPushButton::clicked, this, Guarded([this] { StartRoom(); }));
    connect(btnBuka, &QPushButton::clicked, this, Guarded([this] { OpenEarlier(); }));
    connect(btnSimpan, &QPushButton::clicked, this, Guarded([this] { SaveStockOpname(); }));
    connect(btnCetak, &QPushButton::clicked, this, Guarded([this] { PrintReport(); }));
    // This also fires while OpenRooms clears and refills the room list, and OpenRooms calls
    // FillEarlier once more after that.
    connect(cbxRuang, &QComboBox::currentTextChanged, this, Guarded([this] { FillEarlier(); }));
    // Before any start, FStarted is false, so saving and code entry start disabled.
    UpdateButtons();
}

TfrmInv_StockOpname::~TfrmInv_StockOpname() = default;

bool TfrmInv_StockOpname::PreviewKey(QWidget *focused, QKeyEvent *event)
{
    // A scanner ends every code with Enter: it scans here instead of moving to the next field.
    if (focused == edtKode && event->type() == QEvent::KeyPress &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // The key handler is not a connected slot, so it wraps ScanCode with RunGuarded itself;
        // returning true consumes the Enter.
        RunGuarded([this] { ScanCode(); }, this);
        return true;
    }
    return TfrmBase::PreviewKey(focused, event);
}

void TfrmInv_StockOpname::OpenRooms()
{
    cbxRuang->clear();
    cbxRuang->addItems(FOpname->Rooms());
    FillEarlier();
}

// Each entry from Earlier is split on '|': part 0 becomes the id kept as item data, and parts 1
// and 2 are shown separated by two spaces. value() gives an empty string for a missing part.
void TfrmInv_StockOpname::FillEarlier()
{
    cbxRiwayat->clear();
    for (const QString &entry : FOpname->Earlier(cbxRuang->currentText())) {
        const QStringList parts = entry.split('|');
        cbxRiwayat->addItem(parts.value(1) + "  " + parts.value(2), parts.value(0).toLongLong());
    }
    UpdateButtons();
}

void TfrmInv_StockOpname::StartRoom()
{
    if (cbxRuang->currentText().isEmpty())
        ShowWarning("Ruangan harus dipilih", true);
    FOpname->Start(cbxRuang->currentText());
    // FStarted is set only after Start returns.
    FStarted = true;
    lblPesan->setText(QString("Stock opname ruangan %1: %2 barang menurut kartu inventaris ruangan.")
                          .arg(FOpname->Room())
                          .arg(FOpname->Lines().size()));
    ShowLines();
    edtKode->setFocus();
}

void TfrmInv_StockOpname::ScanCode()
{
    // The box is cleared before anything else, so the next scan starts empty even when this one is
    // rejected.
    const QString code = edtKode->text().trimmed();
    edtKode->clear();
    if (!FStarted || FOpname->ReadOnly()) {
        lblPesan->setText("Pilih ruangan lalu tekan Mulai sebelum memindai.");
        return;
    }
    switch (FOpname->Scan(code)) {
    case TStockOpname::scFound:
        lblPesan->setText("Ditemukan: " + code);
        break;
    case TStockOpname::scAgain:
        lblPesan->setText("Sudah dipindai: " + code);
        break;
    case TStockOpname::scForeign:
        lblPesan->setText("Barang ruangan lain: " + code);
        break;
    case TStockOpname::scUnknown:
        lblPesan->setText("Kode tidak dikenal: " + code);
        break;
    // An empty code leaves both the message and the table unchanged.
    case TStockOpname::scEmpty:
        return;
    }
    ShowLines();
}

void TfrmInv_StockOpname::SaveStockOpname()
{
    // The rights are checked here as well as in UpdateButtons, because the method is public and
    // can be called directly.
    if (!HasRight(StockOpnameModule(), THakSet{haTambah}))
        ShowError(AccessRefused, true);
    if (!FStarted || FOpname->ReadOnly())
        ShowWarning("Tidak ada stock opname yang dapat disimpan", true);
    // The examiner is the logged-in user's employee (the minutes print the NIP under the name);
    // an account without an employee gives its own name.
    QString officer = CurrentUser().nama.isEmpty() ? CurrentUser().uname : CurrentUser().nama;
    if (CurrentUser().idkaryawan > 0) {
        const auto employee =
            KvDB()->OpenReadOnly(QString("SELECT nama FROM karyawan WHERE idkaryawan = %1").arg(CurrentUser().idkaryawan));
        if (!employee->IsEmpty() && !employee->AsString("nama").trimmed().isEmpty())
            officer = employee->AsString("nama");
    }
    // The saved time is the server's time when valid, otherwise the local clock.
    FOpname->Save(KvDB()->ServerTime().isValid() ? KvDB()->ServerTime() : QDateTime::currentDateTime(), officer);
    const qint64 id = FOpname->Id();
    // After the refill, the new stock-take is selected by id; findData returns -1 when the id is
    // missing, which clears the selection.
    FillEarlier();
    cbxRiwayat->setCurrentIndex(cbxRiwayat->findData(id));
    ShowInfo(WithCounts("Stock opname disimpan: %1 ditemukan, %2 hilang, %3 ruangan lain, %4 tidak dikenal"));
    ShowLines();
}

void TfrmInv_StockOpname::OpenEarlier()
{
    // An index below 0 means the room has no earlier stock-takes listed.
    if (cbxRiwayat->currentIndex() < 0)
        ShowWarning("Belum ada stock opname ruangan ini", true);
    if (!FOpname->Open(cbxRiwayat->currentData().toLongLong()))
        ShowWarning("Stock opname tidak ditemukan", true);
    FStarted = true;
    lblPesan->setText(QString("Stock opname ruangan %1 tanggal %2 oleh %3")
                          .arg(FOpname->Room(), FOpname->Date().toString("dd-MM-yyyy HH:mm"), FOpname->Officer()));
    ShowLines();
}

void TfrmInv_StockOpname::PrintReport()
{
    if (!HasRight(StockOpnameModule(), THakSet{haCetak}))
        ShowError(AccessRefused, true);
    // The report reads the stock-take from the database by Id, so only a read-only, saved or
    // opened one can be printed.
    if (!FOpname->ReadOnly())
        ShowWarning("Simpan stock opname lebih dahulu", true);
    // FReport keeps the report alive while its preview is shown; the next print replaces it and
    // destroys the previous report.
    FReport = StockOpnameReport(*KvDB(), FOpname->Id());
    FReport->Show();
}

// Rebuilds every row on each call. Found lines are green, missing lines keep the default colour,
// and lines of any other status are red.
void TfrmInv_StockOpname::ShowLines()
{
    const auto &lines = FOpname->Lines();
    tblBarang->setRowCount(int(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        const TStockOpname::TLine &l = lines.at(i);
        const QStringList cells = {QString::number(i + 1), TStockOpname::StatusText(l.status), l.code, l.name, l.room};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            if (l.status == TStockOpname::soFound)
                item->setForeground(QColor(0, 120, 0));
            else if (l.status != TStockOpname::soMissing)
                item->setForeground(Qt::red);
            tblBarang->setItem(i, c, item);
        }
    }
    lblJumlah->setText(WithCounts("Ditemukan: %1   Hilang: %2   Ruangan Lain: %3   Tidak Dikenal: %4"));
    UpdateButtons();
}

// Fills %1 to %4 in the fixed order found, missing, foreign, unknown; for example, with 5 found,
// "Ditemukan: %1" becomes "Ditemukan: 5".
QString TfrmInv_StockOpname::WithCounts(const QString &pattern) const
{
    return pattern.arg(FOpname->Count(TStockOpname::soFound))
        .arg(FOpname->Count(TStockOpname::soMissing))
        .arg(FOpname->Count(TStockOpname::soForeign))
        .arg(FOpname->Count(TStockOpname::soUnknown));
}

void TfrmInv_StockOpname::UpdateButtons()
{
    const int module = StockOpnameModule();
    btnSimpan->setEnabled(FStarted && !FOpname->ReadOnly() && HasRight(module, THakSet{haTambah}));
    // Printing needs a read-only stock-take, that is, one that has been saved or opened.
    btnCetak->setEnabled(FOpname->ReadOnly() && HasRight(module, THakSet{haCetak}));
    btnBuka->setEnabled(cbxRiwayat->count() > 0);
    edtKode->setEnabled(FStarted && !FOpname->ReadOnly());
}

void ShowInvStockOpname(QAction *action)
{
    // Passes the module, the class name, a factory for a new form and a callback that fills the
    // rooms of the form.
    ShowChildForm(
        StockOpnameModule(), "TfrmInv_StockOpname", action, []() -> TfrmBase * { return new TfrmInv_StockOpname; },
        [](TfrmBase *form) { static_cast<TfrmInv_StockOpname *>(form)->OpenRooms(); });
}
