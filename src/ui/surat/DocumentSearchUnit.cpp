/*
 * Runs one search across every document kind the user may view and opens a found document in its
 * kind's list. AddDocumentSearchBox adds a line edit to ribbon pages that hold a document action;
 * pressing Enter there opens TfrmDocumentSearch modally with the text. The dialog owns the result
 * dataset FRows and shows it through FModel, replacing both on each Search. OpenCurrent reads the
 * row's kind index, id and date and passes them to OpenDocumentInList. That function triggers the
 * kind's main-window action, finds the list form it opened, filters it on the whole year and
 * locates the id.
 */
#include "DocumentSearchUnit.h"

#include "framework/DataTransForm.h"
#include "framework/Guard.h"

#include "auth/Rights.h"
#include "catalogue/DocumentCatalogue.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"
#include "docs/DocumentSearch.h"
#include "util/Messages.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// A kind counts only with the status right on its module, in the order of DocumentKinds().
QList<const TDocumentKind *> SearchableKinds()
{
    QList<const TDocumentKind *> kinds;
    for (const TDocumentKind *k : DocumentKinds())
        if (HasRight(k->module, {haStatus}))
            kinds << k;
    return kinds;
}

void AddDocumentSearchBox(QBoxLayout *row, QWidget *page, const QStringList &pageActions)
{
    bool documents = false;
    // A page gets the box as soon as any one of its actions maps to a document kind; a page with
    // no actions gets none.
    for (const QString &action : pageActions)
        documents = documents || DocumentKindOfAction(action);
    if (!documents)
        return;
    auto *box = new QLineEdit(page);
    box->setObjectName("edtCariDokumen");
    box->setPlaceholderText("Cari dokumen...");
    box->setToolTip("Cari nomor, perihal, tujuan, pengirim atau nama di semua dokumen (Enter)");
    box->setFixedWidth(200);
    // The box is both sender and context, so the connection ends with the box. A blank or
    // all-space text opens nothing.
    QObject::connect(box, &QLineEdit::returnPressed, box, Guarded([box] {
                         if (box->text().trimmed().isEmpty())
                             return;
                         // Closing must not delete a form the unique_ptr will delete, hence
                         // WA_DeleteOnClose off.
                         std::unique_ptr<TfrmDocumentSearch> form(new TfrmDocumentSearch(box->text()));
                         form->setAttribute(Qt::WA_DeleteOnClose, false);
                         form->exec();
                     }));
    row->addWidget(box, 0, Qt::AlignVCenter);
}

TfrmDocumentSearch::TfrmDocumentSearch(const QString &text, QWidget *parent) : TfrmDialog(parent)
{
    setObjectName("frmCariDokumen");
    setWindowTitle("Hasil Pencarian Dokumen");
    auto *layout = new QVBoxLayout(pnlData);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel("Cari", pnlData));
    edtCari = new QLineEdit(text, pnlData);
    edtCari->setObjectName("edtCari");
    top->addWidget(edtCari, 1);
    btnCari = new QPushButton("Cari", pnlData);
    btnCari->setObjectName("btnCari");
    // An auto-default button would become the default when focused and take Enter away from
    // OkClicked.
    btnCari->setAutoDefault(false);
    top->addWidget(btnCari);
    layout->addLayout(top);
    dbgHasil = new QTableView(pnlData);
    dbgHasil->setObjectName("dbgHasil");
    dbgHasil->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgHasil->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgHasil->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgHasil->horizontalHeader()->setStretchLastSection(true);
    dbgHasil->verticalHeader()->hide();
    layout->addWidget(dbgHasil, 1);
    // The model starts without a dataset; Search attaches FRows to it.
    FModel = new TDatasetModel(nullptr, this);
    dbgHasil->setModel(FModel);
    btnOK->setText("Buka");
    resize(860, 480);
    connect(btnCari, &QPushButton::clicked, this, Guarded([this] { Search(); }));
    connect(dbgHasil, &QTableView::doubleClicked, this, Guarded([this] { OpenCurrent(); }));
    // The grid is filled at once with the text the box carried in.
    Search();
}

TfrmDocumentSearch::~TfrmDocumentSearch()
{
    // FModel is a child of the dialog and outlives the FRows member during destruction, so it is
    // detached first and never reads a freed dataset.
    FModel->SetDataset(nullptr);
}

void TfrmDocumentSearch::Search()
{
    // Detaching before FRows is replaced keeps the model from pointing at the old dataset while
    // the unique_ptr frees it.
    FModel->SetDataset(nullptr);
    FRows = KvDB()->OpenReadOnly(DocumentSearchSQL(edtCari->text(), SearchableKinds(), KvDB()->dbklinova));
    FModel->SetDataset(FRows.get());
    // Only these four columns are shown, under their own titles. The urutan and id columns that
    // OpenCurrent reads stay in FRows unseen.
    FModel->SetColumns({"jenis", "nomor", "tanggal", "ringkas"}, {"Jenis", "Nomor", "Tanggal", "Tujuan / Perihal"});
    // The document's day as the lists write it; the time of entry says nothing here.
    FModel->SetDisplayHook([](const TDataset &list, int row, const TField &field) {
        if (field.FieldName() != QLatin1String("tanggal"))
            return QString();
        const QDate day = list.ValueAt(row, list.FieldIndex("tanggal")).toDate();
        return day.isValid() ? day.toString("dd-MM-yyyy") : QString();
    });
    dbgHasil->setColumnWidth(0, 170);
    dbgHasil->setColumnWidth(1, 210);
    dbgHasil->setColumnWidth(2, 90);
    // With at least one row, the first row becomes current and the grid takes focus, so Enter goes
    // to OpenCurrent. With no rows, focus stays in the search box.
    if (FRows->RecordCount() > 0) {
        dbgHasil->setCurrentIndex(FModel->index(0, 0));
        dbgHasil->setFocus();
    }
}

void TfrmDocumentSearch::OpenCurrent()
{
    const int row = dbgHasil->currentIndex().row();
    // No open result, no current row (-1) or a row past the end does nothing.
    if (!FRows || row < 0 || row >= FRows->RecordCount())
        return;
    // urutan is the kind's position in DocumentKinds(); a value out of that range leaves the
    // window open.
    const int index = FRows->ValueAt(row, FRows->FieldIndex("urutan")).toInt();
    const QVariant id = FRows->ValueAt(row, FRows->FieldIndex("id"));
    const QDate date = FRows->ValueAt(row, FRows->FieldIndex("tanggal")).toDate();
    if (index < 0 || index >= DocumentKinds().size())
        return;
    // The window closes only when the list could be opened; otherwise it stays with its results.
    if (OpenDocumentInList(*DocumentKinds().at(index), id, date))
        accept();
}

void TfrmDocumentSearch::OkClicked()
{
    // Enter in the search box searches; anywhere else it opens the row.
    if (edtCari->hasFocus())
        Search();
    else
        OpenCurrent();
}

bool OpenDocumentInList(const TDocumentKind &kind, const QVariant &id, const QDate &date)
{
    QAction *action = nullptr;
    // The first top-level widget with a direct child action of that name wins; later iterations
    // change nothing once it is found.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!action)
            action = w->findChild<QAction *>(kind.action, Qt::FindDirectChildrenOnly);
    // A missing or disabled action means the list cannot be opened this way, and false keeps the
    // search window open.
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    TfrmDataTrans *list = nullptr;
    // After the trigger, every widget is scanned for a TfrmDataTrans on the kind's table; if there
    // are several, the last one met is used.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *l = qobject_cast<TfrmDataTrans *>(w); l && l->Kind().table == kind.table)
            list = l;
    if (!list)
        return false;
    // An invalid date falls back to today's local date. Any day of a year gives January 1 to
    // December 31 of that year.
    const QDate day = date.isValid() ? date : QDate::currentDate();
    list->dtp1->setDate(QDate(day.year(), 1, 1));
    list->dtp2->setDate(QDate(day.year(), 12, 31));
    // Filter runs after both dates are set, so the list is read once for the whole year before
    // Locate makes the document's row current.
    list->Filter();
    list->qryDaftar->Locate("id", {id});
    list->dbgDaftar->setFocus();
    return true;
}
