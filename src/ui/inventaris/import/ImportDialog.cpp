/*
 * Runs a four-page wizard over one TAssetImport: Next reads the file and fills the mapping table,
 * then hands the chosen columns to the import for a dry run whose results fill the result table,
 * then writes the accepted rows. The stacked widget's current index is the step, so the pages must
 * be added in NStep order. Back, Next and the end of an import all call UpdateButtons, which sets
 * the buttons from the step, FImporting and the accepted count. During the write, FImporting and
 * FCancel are shared between the progress callback and the Batal button, which still receives
 * clicks because the callback pumps events.
 */
#include "ImportDialog.h"

#include "framework/Guard.h"

#include "db/Connection.h"
#include "io/SheetData.h"
#include "util/Errors.h"
#include "util/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TfrmImportAset::TfrmImportAset(const TAssetRegister &desc, TConnection *connection, QWidget *parent)
    : QDialog(parent), FImport(std::make_unique<TAssetImport>(desc, connection))
{
    setObjectName("frmImportAset");
    setWindowTitle("Impor Data - " + desc.screenCaption);
    resize(760, 520);
    auto *layout = new QVBoxLayout(this);
    stkLangkah = new QStackedWidget(this);
    stkLangkah->setObjectName("stkLangkah");
    layout->addWidget(stkLangkah, 1);
    // The pages are created in NStep order (file, mapping, dry run, import). Step() reads the page
    // index as the step, so reordering these calls would shift every step.
    CreateFilePage();
    CreateMappingPage();
    CreateDryRunPage();
    CreateImportPage();

    auto *buttons = new QHBoxLayout;
    btnKembali = new QPushButton("< Kembali", this);
    btnKembali->setObjectName("btnKembali");
    btnLanjut = new QPushButton("Lanjut >", this);
    btnLanjut->setObjectName("btnLanjut");
    btnBatal = new QPushButton("Batal", this);
    btnBatal->setObjectName("btnBatal");
    buttons->addStretch(1);
    buttons->addWidget(btnKembali);
    buttons->addWidget(btnLanjut);
    buttons->addWidget(btnBatal);
    layout->addLayout(buttons);
    // Back and Next can throw to stop a step, so their slots go through Guarded.
    connect(btnKembali, &QPushButton::clicked, this, Guarded([this] { Back(); }));
    connect(btnLanjut, &QPushButton::clicked, this, Guarded([this] { Next(); }));
    // UpdateButtons never disables this button, so it stays usable during the write and can set
    // FCancel; the progress callback reads it on its next call.
    connect(btnBatal, &QPushButton::clicked, this, [this] {
        // While importing, the button asks the import to stop (it rolls back); else it closes.
        if (FImporting)
            FCancel = true;
        else
            reject();
    });
    UpdateButtons();
}

TfrmImportAset::~TfrmImportAset() = default;

// This holds only while stkLangkah has exactly the four pages in NStep order.
TfrmImportAset::NStep TfrmImportAset::Step() const { return NStep(stkLangkah->currentIndex()); }

void TfrmImportAset::CreateFilePage()
{
    auto *page = new QWidget(stkLangkah);
    auto *v = new QVBoxLayout(page);
    v->addWidget(new QLabel("File XLSX atau CSV (pemisah \";\" atau \",\"), baris pertama berisi judul kolom:", page));
    auto *row = new QHBoxLayout;
    edtFile = new QLineEdit(page);
    edtFile->setObjectName("edtFile");
    auto *browse = new QToolButton(page);
    browse->setObjectName("btnFile");
    browse->setText("...");
    row->addWidget(edtFile, 1);
    row->addWidget(browse);
    v->addLayout(row);
    v->addStretch(1);
    connect(browse, &QToolButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, "Pilih File", QString(),
                                                          "Lembar kerja (*.xlsx *.csv);;Semua file (*)");
        // An empty result means the file dialog was cancelled, so the path already in the field is
        // kept.
        if (!file.isEmpty())
            edtFile->setText(file);
    });
    stkLangkah->addWidget(page);
}

void TfrmImportAset::CreateMappingPage()
{
    auto *page = new QWidget(stkLangkah);
    auto *v = new QVBoxLayout(page);
    v->addWidget(new QLabel("Pasangan kolom file dengan isian register:", page));
    // The table starts with no rows; ReadFile gives it one row per file column.
    tblMapping = new QTableWidget(0, 2, page);
    tblMapping->setObjectName("tblMapping");
    tblMapping->setHorizontalHeaderLabels({"Kolom File", "Isian Register"});
    tblMapping->horizontalHeader()->setStretchLastSection(true);
    tblMapping->setColumnWidth(0, 260);
    v->addWidget(tblMapping);
    stkLangkah->addWidget(page);
}

void TfrmImportAset::CreateDryRunPage()
{
    auto *page = new QWidget(stkLangkah);
    auto *v = new QVBoxLayout(page);
    lblHasil = new QLabel(page);
    lblHasil->setObjectName("lblHasil");
    lblHasil->setWordWrap(true);
    v->addWidget(lblHasil);
    // The reasons wrap in their column; the pane below shows the whole reason of the selected row
    // whatever the window's width.
    tblHasil = new QTableWidget(0, 3, page);
    tblHasil->setObjectName("tblHasil");
    tblHasil->setHorizontalHeaderLabels({"Baris", "Hasil", "Keterangan"});
    tblHasil->horizontalHeader()->setStretchLastSection(true);
    tblHasil->setColumnWidth(0, 60);
    tblHasil->setColumnWidth(1, 90);
    tblHasil->setWordWrap(true);
    tblHasil->setTextElideMode(Qt::ElideNone);
    tblHasil->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblHasil->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblHasil->setSelectionMode(QAbstractItemView::SingleSelection);
    tblHasil->verticalHeader()->hide();
    // The reasons' column follows the window's width; the rows follow its wrapping.
    // (After the header has laid out all its sections: once per change of width.)
    connect(tblHasil->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column != 2 || FFitPending)
            return;
        // The flag is set before queuing, so further resizes of the same column are ignored until
        // the queued fit runs; the timer clears it, so the next change of width queues a new fit.
        FFitPending = true;
        QTimer::singleShot(0, this, [this] {
            FFitPending = false;
            FitRows();
        });
    });
    v->addWidget(tblHasil, 1);
    v->addWidget(new QLabel("Keterangan baris terpilih:", page));
    txtKeterangan = new QPlainTextEdit(page);
    txtKeterangan->setObjectName("txtKeterangan");
    txtKeterangan->setReadOnly(true);
    txtKeterangan->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtKeterangan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is four lines of text plus room for the frame. For example, a 16-pixel line
    // spacing gives 76 pixels.
    txtKeterangan->setFixedHeight(fontMetrics().lineSpacing() * 4 + 12);
    v->addWidget(txtKeterangan);
    // The signal's first argument is the new row, which is -1 when the table has no current cell;
    // ShowReason then clears the pane.
    connect(tblHasil, &QTableWidget::currentCellChanged, this, [this](int row) { ShowReason(row); });
    stkLangkah->addWidget(page);
}

void TfrmImportAset::CreateImportPage()
{
    auto *page = new QWidget(stkLangkah);
    auto *v = new QVBoxLayout(page);
    v->addWidget(new QLabel("Menyimpan data ...", page));
    pbImpor = new QProgressBar(page);
    pbImpor->setObjectName("pbImpor");
    v->addWidget(pbImpor);
    v->addStretch(1);
    stkLangkah->addWidget(page);
}

QComboBox *TfrmImportAset::MappingCombo(int row) const
{
    // This returns nullptr for a row without a combo. CheckRows uses the result without checking
    // it, so every mapping row needs one, and ReadFile gives one to each row.
    return qobject_cast<QComboBox *>(tblMapping->cellWidget(row, 1));
}

void TfrmImportAset::ReadFile()
{
    const QString file = edtFile->text().trimmed();
    // With true, the warning stops the step, so an empty name never reaches FImport.
    if (file.isEmpty())
        ShowWarning("File harus diisi", true);
    FImport->ReadFile(file);
    if (FImport->Headers().isEmpty())
        ShowWarning("File tidak berisi data", true);
    const QList<TFieldDesc> &fields = FImport->Fields();
    // There is one row per file column. Column 0 holds the read-only header, and column 1 holds a
    // combo whose starting choice is the field index that FImport proposed for that column.
    tblMapping->setRowCount(int(FImport->Headers().size()));
    for (int r = 0; r < FImport->Headers().size(); ++r) {
        auto *header = new QTableWidgetItem(FImport->Headers().at(r));
        header->setFlags(header->flags() & ~Qt::ItemIsEditable);
        tblMapping->setItem(r, 0, header);
        auto *combo = new QComboBox(tblMapping);
        // The data -1 leaves the column out. Each field item carries its index in Fields() and
        // shows the field's label, or its name when the label is empty.
        combo->addItem("(tidak diimpor)", -1);
        for (int f = 0; f < fields.size(); ++f)
            combo->addItem(fields.at(f).label.isEmpty() ? fields.at(f).field : fields.at(f).label, f);
        combo->setCurrentIndex(combo->findData(FImport->Mapping().at(r)));
        tblMapping->setCellWidget(r, 1, combo);
    }
}

void TfrmImportAset::CheckRows()
{
    // The list is rebuilt from the combos in header order, so mapping[r] is the field index for
    // file column r, or -1.
    QList<int> mapping;
    for (int r = 0; r < tblMapping->rowCount(); ++r)
        mapping << MappingCombo(r)->currentData().toInt();
    FImport->SetMapping(mapping);
    FImport->Check();
    const auto &results = FImport->Results();
    // The old items are dropped before the new row count is set, so no result from an earlier
    // check stays in the table.
    tblHasil->clearContents();
    tblHasil->setRowCount(int(results.size()));
    for (int i = 0; i < results.size(); ++i) {
        const TAssetImport::TRowResult &r = results.at(i);
        tblHasil->setItem(i, 0, new QTableWidgetItem(QString::number(r.line)));
        tblHasil->setItem(i, 1, new QTableWidgetItem(r.Accepted() ? "Ditambahkan" : "Ditolak"));
        tblHasil->setItem(i, 2, new QTableWidgetItem(r.reason));
        if (!r.Accepted())
            for (int c = 0; c < 3; ++c)
                tblHasil->item(i, c)->setForeground(Qt::red);
    }
    QString summary = QString("%1 baris akan ditambahkan, %2 baris ditolak.")
                          .arg(FImport->AcceptedCount())
                          .arg(FImport->RefusedCount());
    if (FImport->AcceptedCount() == 0)
        summary += " Tidak ada baris yang dapat diimpor: perbaiki file, lalu periksa lagi.";
    lblHasil->setText(summary);
    // The first refused row is selected, its reason shown whole below.
    int first = 0;
    for (int i = 0; i < results.size(); ++i)
        if (!results.at(i).Accepted()) {
            first = i;
            break;
        }
    // An empty table has no cell to select. Otherwise setCurrentCell fires currentCellChanged, but
    // only if the cell changes, so ShowReason is called once more below to cover the case where it
    // was already current.
    if (results.isEmpty())
        ShowReason(-1);
    else
        tblHasil->setCurrentCell(first, 0);
    ShowReason(tblHasil->currentRow());
}

// Next calls this after switching to the dry-run page, because isVisible is false until that page
// is shown. Above 2000 rows, the per-row resize is skipped.
void TfrmImportAset::FitRows()
{
    // Rows as high as their wrapped reason; a very long list keeps one line per row (the pane
    // below shows the selected row's reason whole).
    if (tblHasil->rowCount() <= 2000 && tblHasil->isVisible())
        tblHasil->resizeRowsToContents();
}

void TfrmImportAset::ShowReason(int row)
{
    const auto &results = FImport->Results();
    // A row of -1 comes from an empty table or from no current cell.
    if (row < 0 || row >= results.size()) {
        txtKeterangan->clear();
        return;
    }
    const TAssetImport::TRowResult &r = results.at(row);
    txtKeterangan->setPlainText(r.Accepted() ? QString("Baris %1 akan ditambahkan.").arg(r.line)
                                             : QString("Baris %1 ditolak: %2").arg(r.line).arg(r.reason));
}

void TfrmImportAset::Import()
{
    // UpdateButtons already disables Impor in this case; the check also covers a direct call.
    if (FImport->AcceptedCount() == 0)
        ShowWarning("Tidak ada baris yang dapat ditambahkan", true);
    // Answering no throws EAbort before anything changes: the page and FImporting are still as
    // they were.
    if (FImport->RefusedCount() > 0 &&
        !Confirm(QString("%1 baris ditolak dan tidak akan ditambahkan. Lanjutkan?").arg(FImport->RefusedCount())))
        throw EAbort();
    stkLangkah->setCurrentIndex(stImport);
    FCancel = false;
    // FImporting is set before UpdateButtons, so Kembali and Lanjut become disabled while the
    // write runs.
    FImporting = true;
    UpdateButtons();
    // The bar runs from 0 to the accepted count. For example, with 120 accepted rows it reaches
    // 120 when the callback reports 120 written.
    pbImpor->setRange(0, FImport->AcceptedCount());
    pbImpor->setValue(0);
    // TDone's destructor runs on every way out (normal return, EAbort, any other exception), so
    // FImporting is cleared and the buttons are restored even when Write throws.
    struct TDone {
        TfrmImportAset *form;
        ~TDone()
        {
            form->FImporting = false;
            form->UpdateButtons();
        }
    } done{this};
    try {
        // The callback shows the written count and processes pending events, so a Batal click can
        // set FCancel; it returns false once that has happened. The second argument is unused.
        FAdded = FImport->Write([this](int written, int) {
            pbImpor->setValue(written);
            QApplication::processEvents();
            return !FCancel;
        });
    } catch (const EAbort &) {
        // The dialog goes back to the dry-run page, so the user can retry or step back. The
        // exception is rethrown for Next.
        stkLangkah->setCurrentIndex(stDryRun);
        ShowInfo("Impor dibatalkan, tidak ada data yang ditambahkan");
        throw;
    } catch (...) {
        // Any other failure also returns to the dry-run page before Next reports it.
        stkLangkah->setCurrentIndex(stDryRun);
        throw;
    }
    ShowInfo(QString("%1 baris ditambahkan").arg(FAdded));
    // The dialog closes as accepted; Added() keeps the count for the caller.
    accept();
}

void TfrmImportAset::Next()
{
    try {
        // After each case, UpdateButtons at the end gives Lanjut the caption and state of the new
        // page.
        switch (Step()) {
        case stFile:
            ReadFile();
            stkLangkah->setCurrentIndex(stMapping);
            break;
        case stMapping:
            CheckRows();
            stkLangkah->setCurrentIndex(stDryRun);
            FitRows();
            break;
        case stDryRun:
            Import();
            break;
        case stImport:
            break;
        }
    } catch (const EAbort &) {
        // Each handler updates the buttons first, because what follows it throws and the
        // UpdateButtons at the end is then skipped. This also matters because Import may have
        // moved back to the dry-run page.
        UpdateButtons();
        throw;
    } catch (const EDatabaseError &e) {
        UpdateButtons();
        // A lost connection goes to the program's guard, which opens it again.
        if (IsConnectionLostCode(e.Code()))
            throw;
        ShowWarning(ImportFailureMessage(e), true);
    } catch (const std::exception &e) {
        // Not enough memory, a file that cannot be read: said in Indonesian, nothing written.
        UpdateButtons();
        // Any other standard exception is reported with the same failure message and stops the
        // step.
        ShowWarning(ImportFailureMessage(e), true);
    }
    UpdateButtons();
}

void TfrmImportAset::Back()
{
    // Back only works on the mapping and dry-run pages: the file page has nothing before it, and
    // the import page cannot be left.
    if (Step() > stFile && Step() < stImport)
        stkLangkah->setCurrentIndex(stkLangkah->currentIndex() - 1);
    UpdateButtons();
}

void TfrmImportAset::UpdateButtons()
{
    // Kembali is enabled only on the mapping and dry-run pages, and never while writing.
    btnKembali->setEnabled(!FImporting && Step() > stFile && Step() < stImport);
    // "Impor" only when the dry run accepted a row.
    btnLanjut->setEnabled(!FImporting && Step() < stImport && (Step() != stDryRun || FImport->AcceptedCount() > 0));
    // On the mapping page, Lanjut reads "Periksa" and runs the dry run; on the dry-run page it
    // reads "Impor" and writes.
    btnLanjut->setText(Step() == stDryRun ? "Impor" : Step() == stMapping ? "Periksa" : "Lanjut >");
}
