/*
 * Implements the list screen declared in DataForm.h. The constructor builds the dataset, its grid
 * model, the background loader and the search timer first, then the actions, then the layout
 * (whose buttons take those actions), then the dataset connections. OpenList reads the first
 * screen of rows at once and leaves the rest to ldrDaftar. The grid's current row and the
 * dataset's RecNo follow each other through SyncGridRow and GridRowSelected, with FSyncing
 * stopping the echo between them. Typing filters the rows already held at once; a pause of 300 ms
 * saves any edited row and starts a fresh background read.
 */
#include "DataForm.h"

#include "DateEdit.h"
#include "FormRoutines.h"
#include "Glyphs.h"
#include "Guard.h"
#include "ListReportBridge.h"
#include "RowHistory.h"

#include "auth/Rights.h"
#include "company/Company.h"
#include "db/DatasetLoader.h"
#include "db/DatasetModel.h"
#include "db/DatasetRows.h"
#include "db/KvDB.h"
#include "schema/HistoryTriggers.h"
#include "util/Errors.h"
#include "util/Messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <utility>

// The first pass sets a format by data type on every field. The second pass pairs names with
// formats by index and stops at the shorter list. It skips names the dataset lacks and fields that
// are neither date/time nor numeric. Example: names {"nilai","kode"} with formats {",0.00"} only
// touches nilai, and only if nilai is numeric or a date.
void FormatFields(TDataset *dataset, const QStringList &fieldNames, const QStringList &formats)
{
    for (int i = 0; i < dataset->FieldCount(); ++i) {
        TField &f = dataset->Field(i);
        switch (f.DataType()) {
        case ftDate:
            f.SetDisplayFormat(TDateEdit::DatePattern);
            break;
        case ftTime:
            f.SetDisplayFormat("HH:nn");
            break;
        case ftDateTime:
            f.SetDisplayFormat(TDateEdit::DateTimePattern);
            break;
        case ftInteger:
        case ftWord:
        case ftLargeint:
            f.SetDisplayFormat(",0");
            f.SetEditFormat("0");
            break;
        case ftFloat:
        case ftCurrency:
            f.SetDisplayFormat(",0.");
            f.SetEditFormat("0.####");
            break;
        default:
            break;
        }
    }
    // Runs after the type pass, so an explicit format replaces the one chosen by type.
    for (int i = 0; i < fieldNames.size() && i < formats.size(); ++i) {
        TField *f = dataset->FindField(fieldNames[i]);
        if (f && (IsDateTimeType(f->DataType()) || IsNumericType(f->DataType())))
            f->SetDisplayFormat(formats[i]);
    }
}

// The most rows a list reads in the background. A register row takes about 400 bytes held
// (1,000,000 assets about 0.4 GB, twice that for a moment while a re-read replaces them); past
// this the footer says the list was cut.
static constexpr int MaxListRows = 2000000;

TfrmData::TfrmData(QWidget *parent) : TfrmBase(parent)
{
    // The minimum size is set after resize, so the starting height of 503 stays above the 500
    // floor.
    resize(800, 503);
    setMinimumSize(800, 500);
    // The dataset comes first because the model and the loader both take it when they are built.
    qryDaftar = new TDataset(KvDB()->MainConnection(), this);
    qryDaftar->setObjectName("qryDaftar");
    dsDaftar = new TDatasetModel(qryDaftar, this);
    ldrDaftar = new TDatasetLoader(qryDaftar, this);
    // Caps what the background read may hold; DoGetTotal reports when the list was cut at this
    // count.
    ldrDaftar->SetMaxRows(MaxListRows);
    tmrCari = new QTimer(this);
    // Single-shot: QTimer::start on a running timer restarts it, so each typed change pushes the
    // re-read back until the typing pauses for 300 ms.
    tmrCari->setSingleShot(true);
    tmrCari->setInterval(300);
    // Actions come before the layout because the tool buttons take them as default actions.
    // ConnectDataset runs after both because its handlers touch the footer, the keyword box and
    // the actions.
    CreateActions();
    CreateLayout();
    ConnectDataset();
    connect(tmrCari, &QTimer::timeout, this, Guarded([this] { SearchTimerFired(); }));
    // Sets the starting enabled states. Every right is false until SetModule, so add, edit, delete
    // and print start disabled.
    UpdateActions();
}

TfrmData::~TfrmData()
{
    // A read still running is stopped while the dataset it fills still exists.
    delete ldrDaftar;
    ldrDaftar = nullptr;
    // The embedded preview is closed while the report bridge still exists, and only then is the
    // bridge released.
    if (FReport && FReport->PreviewShowing())
        FReport->ClosePreview();
    FReport.reset();
}

void TfrmData::CreateActions()
{
    // Builds one action: a tooltip only for a non-empty hint, an icon only for a glyph of 0 or
    // more, and a shortcut only for a non-empty key. WidgetWithChildrenShortcut makes the key work
    // only while focus is inside this form. addAction keeps the shortcut live even when no button
    // shows the action.
    auto make = [this](const char *name, const QString &text, const QString &hint, int glyph,
                       const QKeySequence &key, void (TfrmData::*handler)()) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        if (!hint.isEmpty())
            a->setToolTip(hint);
        if (glyph >= 0)
            a->setIcon(ButtonGlyph(glyph));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        addAction(a);
        // A null handler leaves the action unconnected; _Lihat is wired by hand just below.
        if (handler)
            connect(a, &QAction::triggered, this, Guarded([this, handler] { (this->*handler)(); }));
        return a;
    };
    act_Refresh = make("_Refresh", "Refresh", "", glRefresh, QKeySequence(Qt::Key_F5), &TfrmData::DoRefresh);
    act_Insert = make("_Insert", "&Tambah", "", glAdd, QKeySequence(Qt::Key_Insert), &TfrmData::DoInsert);
    act_Edit = make("_Edit", "&Ubah", "Ubah", glEdit, QKeySequence(Qt::Key_F2), &TfrmData::DoEdit);
    act_Delete = make("_Delete", "&Hapus", "Hapus", glDelete, QKeySequence(Qt::SHIFT | Qt::Key_Delete),
                      &TfrmData::DoDelete);
    act_Cetak = make("_Cetak", "Cetak", "Cetak Laporan", glPrint, QKeySequence(Qt::CTRL | Qt::Key_P), &TfrmData::DoCetak);
    // Hidden until SetReport attaches a report.
    act_Cetak->setVisible(false);
    // Has no handler member; it calls OnLihat when a screen has set it, and UpdateActions keeps it
    // disabled otherwise.
    act_Lihat = make("_Lihat", "Lihat Detail", "Lihat Detail", glDetail, QKeySequence(), nullptr);
    connect(act_Lihat, &QAction::triggered, this, Guarded([this] {
                if (OnLihat)
                    OnLihat();
            }));
    act_Layout = make("_Layout", "Layout", "Atur Layout Laporan", glLayout,
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12), &TfrmData::DoLayout);
    act_Pilih = make("_Pilih", "&Pilih", "", glOK, QKeySequence(Qt::CTRL | Qt::Key_Return), &TfrmData::DoPilih);
    // Hidden until SetSelectMode turns the list into a look-up.
    act_Pilih->setVisible(false);
    act_Riwayat = make("_Riwayat", "Riwayat", "Riwayat perubahan data", glDetail, QKeySequence(Qt::CTRL | Qt::Key_H),
                       &TfrmData::DoRiwayat);

    // The popup menu shares the same action objects, so its items follow the enabled and visible
    // states set by UpdateActions.
    pmDaftar = new QMenu(this);
    pmDaftar->addAction(act_Refresh);
    pmDaftar->addSeparator();
    pmDaftar->addAction(act_Insert);
    pmDaftar->addAction(act_Edit);
    pmDaftar->addAction(act_Delete);
    pmDaftar->addSeparator();
    pmDaftar->addAction(act_Cetak);
    pmDaftar->addAction(act_Riwayat);
}

void TfrmData::CreateLayout()
{
    // Page order matters: pnlList is added first (index 0) and pnlPreview second. DoCetak and
    // CloseButtonClicked switch between them by widget.
    pnlData = new QStackedWidget(this);
    pnlData->setObjectName("pnlData");
    ClientLayout()->addWidget(pnlData, 1);

    pnlList = new QWidget;
    auto *listLayout = new QVBoxLayout(pnlList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    pnlData->addWidget(pnlList);
    pnlPreview = new QWidget;
    pnlPreview->setObjectName("pnlPreview");
    new QVBoxLayout(pnlPreview);
    pnlPreview->layout()->setContentsMargins(0, 0, 0, 0);
    pnlData->addWidget(pnlPreview);

    // Search bar and button bar.
    pnlBottom = new QFrame(pnlList);
    pnlBottom->setObjectName("pnlBottom");
    pnlBottom->setFixedHeight(45);
    auto *bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(4, 4, 4, 4);
    pnlCari = new QFrame(pnlBottom);
    pnlCari->setObjectName("pnlCari");
    auto *cari = new QHBoxLayout(pnlCari);
    cari->setContentsMargins(0, 0, 0, 0);
    lblKeyword = new QLabel("Pencarian", pnlCari);
    lblKeyword->setObjectName("lblKeyword");
    QFont lf = lblKeyword->font();
    lf.setBold(true);
    lblKeyword->setFont(lf);
    lblKeyword->setStyleSheet("color: #800000;");
    edtKeyword = new QLineEdit(pnlCari);
    edtKeyword->setObjectName("edtKeyword");
    QFont kf("Arial");
    kf.setPixelSize(15);
    edtKeyword->setFont(kf);
    edtKeyword->setClearButtonEnabled(true);
    // The filter lets eventFilter send the Down arrow from the search box to the grid.
    edtKeyword->installEventFilter(this);
    btnRefresh = new QToolButton(pnlCari);
    btnRefresh->setObjectName("btnRefresh");
    btnRefresh->setDefaultAction(act_Refresh);
    btnRefresh->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnPilih = new QToolButton(pnlCari);
    btnPilih->setObjectName("btnPilih");
    btnPilih->setDefaultAction(act_Pilih);
    btnPilih->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Kept out of the Tab order until select mode gives it StrongFocus.
    btnPilih->setFocusPolicy(Qt::NoFocus);
    btnPilih->hide(); // only a look-up (select mode) shows it
    cari->addWidget(lblKeyword);
    cari->addWidget(edtKeyword, 1);
    cari->addWidget(btnRefresh);
    cari->addWidget(btnPilih);
    pnlButton = new QFrame(pnlBottom);
    pnlButton->setObjectName("pnlButton");
    pnlButton->setMinimumWidth(330);
    auto *buttons = new QHBoxLayout(pnlButton);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    // Tiles take no focus, so Tab skips them. Their text, icon, enabled and visible state all come
    // from the action.
    auto tile = [this, buttons](const char *name, QAction *action) {
        auto *b = new QToolButton(pnlButton);
        b->setObjectName(name);
        b->setDefaultAction(action);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(75);
        buttons->addWidget(b);
        return b;
    };
    btnTambah = tile("btnTambah", act_Insert);
    btnUbah = tile("btnUbah", act_Edit);
    btnHapus = tile("btnHapus", act_Delete);
    btnCetak = tile("btnCetak", act_Cetak);
    bottom->addWidget(pnlCari, 1);
    bottom->addWidget(pnlButton);
    listLayout->addWidget(pnlBottom);

    // Grid and footer; derived forms put their detail panel beside pnlGrid.
    auto *body = FBody = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    pnlGrid = new QWidget(pnlList);
    pnlGrid->setObjectName("pnlGrid");
    auto *grid = new QVBoxLayout(pnlGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    dbgDaftar = new QTableView(pnlGrid);
    dbgDaftar->setObjectName("dbgDaftar");
    dbgDaftar->setModel(dsDaftar);
    // The grid never edits cells itself; it selects one whole row at a time.
    dbgDaftar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgDaftar->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgDaftar->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgDaftar->setTabKeyNavigation(false);
    dbgDaftar->setAlternatingRowColors(true);
    dbgDaftar->setContextMenuPolicy(Qt::CustomContextMenu);
    dbgDaftar->verticalHeader()->hide();
    dbgDaftar->verticalHeader()->setDefaultSectionSize(19);
    dbgDaftar->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    dbgDaftar->horizontalHeader()->setSortIndicatorShown(true);
    // Section -1 shows no sort arrow until a header is clicked.
    dbgDaftar->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    dbgDaftar->horizontalHeader()->setHighlightSections(false);
    QFont hf = dbgDaftar->horizontalHeader()->font();
    hf.setBold(true);
    dbgDaftar->horizontalHeader()->setFont(hf);
    // The grid is watched as well; here eventFilter handles only the keyword box and passes the
    // grid on to the base filter.
    dbgDaftar->installEventFilter(this);
    ftrDaftar = NewGridFooter(pnlGrid, "ftrDaftar");
    grid->addWidget(dbgDaftar, 1);
    grid->addWidget(ftrDaftar);
    body->addWidget(pnlGrid, 1);
    listLayout->addLayout(body, 1);

    connect(dbgDaftar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmDaftar->popup(dbgDaftar->viewport()->mapToGlobal(pos)); });
    // A double-click picks the row when Pilih is visible and enabled (select mode); otherwise it
    // edits the row if editing is allowed.
    connect(dbgDaftar, &QTableView::doubleClicked, this, Guarded([this] {
                if (!RunIfEnabled(act_Pilih))
                    RunIfEnabled(act_Edit);
            }));
    // The model sorts the dataset. The arrow is then read back from the dataset's SortAscending,
    // so a second click on the same column shows the order that actually resulted.
    connect(dbgDaftar->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        RunGuarded([&] {
            dsDaftar->SortByColumn(column);
            dbgDaftar->horizontalHeader()->setSortIndicator(
                column, qryDaftar->SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
        });
    });
    // Grid to dataset: a row the user picks in the grid becomes the dataset's current row.
    connect(dbgDaftar->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { RunGuarded([this] { GridRowSelected(); }); });
    // Dataset to grid: a new current row, or a reset model, moves the grid's highlight back onto
    // RecNo.
    connect(dsDaftar, &TDatasetModel::currentRowChanged, this, [this](int row) { SyncGridRow(row); });
    connect(dsDaftar, &QAbstractItemModel::modelReset, this, [this] { SyncGridRow(qryDaftar->RecNo()); });
    // Only a change the user makes to the search text starts the search timer: a key that merely
    // lands in the box (Enter or Tab leaving the last field of a detail panel) changes nothing.
    // textEdited comes just before textChanged. Applying the filter saves a row being edited;
    // when that save is refused (and says why), the timer is not started to try it again.
    connect(edtKeyword, &QLineEdit::textEdited, this, [this] { FKeywordTyped = true; });
    // std::exchange reads the flag and clears it, so a later change made by code does not count as
    // typed. Pilih is disabled until the timer fires, so a pick cannot take a row from a list that
    // is about to be read again.
    connect(edtKeyword, &QLineEdit::textChanged, this, [this](const QString &text) {
        const bool typed = std::exchange(FKeywordTyped, false);
        if (RunGuarded([&] { KeywordChanged(text); }) && typed) {
            act_Pilih->setEnabled(false);
            tmrCari->start();
        }
    });
}

void TfrmData::ConnectDataset()
{
    // The background read may change whether rows exist, so the actions are recomputed when it
    // finishes.
    connect(ldrDaftar, &TDatasetLoader::loaded, this, [this] { UpdateActions(); });
    // A failed background read is reported through the database's error display for this dataset.
    connect(ldrDaftar, &TDatasetLoader::failed, this, [this](int code, const QString &message) {
        KvDB()->ShowDBError(qryDaftar, EDatabaseError(code, message));
    });
    // Display formats are applied on every open, because an open creates the fields again.
    connect(qryDaftar, &TDataset::afterOpen, this, [this] {
        FormatFields(qryDaftar);
        DoGetTotal();
    });
    connect(qryDaftar, &TDataset::afterRefresh, this, [this] { DoGetTotal(); });
    connect(qryDaftar, &TDataset::afterDelete, this, [this] { DoGetTotal(); });
    connect(qryDaftar, &TDataset::dataReset, this, [this] {
        DoGetTotal();
        UpdateActions();
    });
    connect(qryDaftar, &TDataset::rowInserted, this, [this] {
        DoGetTotal();
        UpdateActions();
    });
    connect(qryDaftar, &TDataset::rowRemoved, this, [this] {
        DoGetTotal();
        UpdateActions();
    });
    connect(qryDaftar, &TDataset::afterCancel, this, [this] { DoGetTotal(); });
    connect(qryDaftar, &TDataset::currentRowChanged, this, [this] { UpdateActions(); });
    connect(qryDaftar, &TDataset::stateChanged, this, [this] { DatasetStateChanged(); });
    connect(qryDaftar, &TDataset::afterPost, this, [this] { DatasetAfterPost(); });
    // Runs before the post writes the row, so the refresh statement PrepareRowRefresh builds is in
    // place for that same post.
    connect(qryDaftar, &TDataset::beforePost, this, [this] { PrepareRowRefresh(); });
}

void TfrmData::SetModule(int module)
{
    // The index order 0 view, 1 add, 2 edit, 3 delete, 4 print matches the Right* getters in the
    // header.
    SetModuleNo(module);
    FRights[0] = HasRight(module, {haStatus});
    FRights[1] = HasRight(module, {haTambah});
    FRights[2] = HasRight(module, {haUbah});
    FRights[3] = HasRight(module, {haHapus});
    FRights[4] = HasRight(module, {haCetak});
    UpdateActions();
}

void TfrmData::SetListSQL(const QString &sql)
{
    // Only the first statement set is kept as BaseSQL; later calls change only the query.
    if (FBaseSQL.isEmpty())
        FBaseSQL = sql;
    qryDaftar->SetSQL(sql);
}

void TfrmData::OpenList()
{
    // The first screen of rows at once; the rest of a long list is read in the background and
    // swapped in when it has arrived.
    const bool complete = KvDB()->OpenFirstRows(qryDaftar, FirstScreenRows);
    // The model is pointed at the dataset after it opens, so it sees the fields the open created.
    dsDaftar->SetDataset(qryDaftar);
    SyncGridRow(qryDaftar->RecNo());
    UpdateActions();
    // The loader starts only when the first read did not get every row.
    if (!complete)
        ldrDaftar->Start();
}

void TfrmData::ReloadList()
{
    // A closed list cannot be re-read in the background, so it opens the normal way.
    if (!qryDaftar->Active()) {
        OpenList();
        return;
    }
    ldrDaftar->Start();
    UpdateActions();
}

void TfrmData::SetSelectMode(bool on)
{
    FSelectMode = on;
    act_Pilih->setVisible(on);
    btnPilih->setVisible(on);
    // Pilih takes focus only in select mode; PreviewKey moves focus to it when Enter is pressed in
    // the search box.
    btnPilih->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    btnRefresh->setVisible(!on);
}

bool TfrmData::ExecPick(const QString &keyword, const QString &titleAction, bool newRow)
{
    // Cleared so the caller can still read the chosen row after exec returns. The caller then owns
    // the form.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setModal(true);
    if (QAction *action = ProgramAction(titleAction))
        SetTitleAction(action);
    // The add, edit, delete and print bar shows only with the view right, and never for a
    // choose-only list.
    pnlButton->setVisible(RightView() && !FChooseOnly);
    SetSelectMode(true);
    // For a new row the keyword is cleared before the open, so the list opens unfiltered. The
    // insert happens only with the add right, and focus goes to the first editor a derived form
    // supplies.
    if (newRow) {
        edtKeyword->clear();
        OpenList();
        if (RightAdd())
            qryDaftar->Insert();
        FocusFirstField();
    } else {
        edtKeyword->setText(keyword);
        OpenList();
        edtKeyword->setFocus();
    }
    CenterOnProgramWindow(this);
    if (exec() != QDialog::Accepted)
        return false;
    // Accepting is not enough: the list must also be open and have a current row (RecNo of 0 or
    // more).
    return qryDaftar->Active() && qryDaftar->RecNo() >= 0;
}

void TfrmData::SetChooseOnly()
{
    FChooseOnly = true;
    UpdateActions();
}

void TfrmData::SetReport(const QString &fileName, const QString &alias, TDataset *dataset)
{
    // An empty template name attaches nothing and leaves Cetak hidden.
    if (fileName.isEmpty())
        return;
    // Only the first report is kept; a later call only shows Cetak again. A null dataset means the
    // list itself.
    if (!FReport)
        FReport = std::make_unique<TListReportBridge>(fileName, alias, dataset ? dataset : qryDaftar,
                                                      [this](IListReport *report) { DoPrepareReport(report); });
    act_Cetak->setVisible(true);
    UpdateActions();
}

void TfrmData::SetFilterText(const QString &text)
{
    qryDaftar->SetFilterText(text);
    DoGetTotal();
}

void TfrmData::PostEdit()
{
    // Does nothing while browsing, so callers may call it unconditionally before any re-read.
    if (qryDaftar->Editing())
        qryDaftar->Post();
}

void TfrmData::DoRefresh()
{
    // The pending search timer and the running background read are stopped first, so neither can
    // start another read or replace the rows after this refresh.
    tmrCari->stop();
    ldrDaftar->Cancel();
    PostEdit();
    KvDB()->RefreshDataset(qryDaftar, 0);
}

void TfrmData::DoInsert()
{
    // The base handler only checks the right; derived forms do the insert itself.
    if (!RightAdd())
        ShowError(AccessRefused, true);
}

void TfrmData::DoEdit()
{
    if (qryDaftar->Active() && !qryDaftar->IsEmpty() && !RightEdit())
        ShowError(AccessRefused, true);
}

void TfrmData::DoDelete()
{
    // EAbort stops a delete on an empty or closed list, and again when the user declines the
    // question.
    if (!qryDaftar->Active() || qryDaftar->IsEmpty())
        throw EAbort();
    if (!RightDelete())
        ShowError(AccessRefused, true);
    if (!Confirm("Yakin ingin menghapus data?"))
        throw EAbort();
}

void TfrmData::DoPilih()
{
    // With nothing to pick, focus returns to the search box instead of closing the dialog.
    if (!qryDaftar->Active() || qryDaftar->IsEmpty()) {
        edtKeyword->setFocus();
        return;
    }
    accept();
}

void TfrmData::DoCetak()
{
    if (!FReport)
        return;
    // When the report has its own dataset, the list is refreshed first, and an empty report
    // dataset ends the print without a preview.
    if (FReport->Dataset()) {
        DoRefresh();
        if (FReport->Dataset()->IsEmpty())
            return;
    }
    if (!RightPrint())
        ShowError(AccessRefused, true);
    // Switches to page 1; CloseButtonClicked closes the preview and returns to the list.
    pnlData->setCurrentWidget(pnlPreview);
    FReport->Preview(pnlPreview);
}

void TfrmData::DoLayout()
{
    if (!FReport)
        return;
    // The designer previews, prints and exports the list and saves the template every
    // workstation prints with: the print right of the list's module.
    if (!RightPrint())
        ShowError(AccessRefused, true);
    FReport->Design();
}

void TfrmData::SetHistorySource(const THistorySource &source)
{
    FHistory = source;
    UpdateActions();
}

void TfrmData::DoRiwayat()
{
    // Quietly does nothing without a history source or without rows, matching the disabled action.
    if (FHistory.IsEmpty() || !qryDaftar->Active() || qryDaftar->IsEmpty())
        return;
    if (!RightView())
        ShowError(AccessRefused, true);
    // The key the server's triggers record the table's rows under; the list's own key fields
    // when the list does not carry those columns.
    QStringList fields = HistoryKeyColumns(*KvDB(), FHistory.table);
    // Falls back to the configured key fields when the triggers report no key columns, or when any
    // one of them is missing from the list.
    if (fields.isEmpty() || !std::all_of(fields.begin(), fields.end(),
                                         [this](const QString &field) { return qryDaftar->FindField(field); }))
        fields = FHistory.keyFields;
    QStringList key;
    // Key values are read from the current row in the same order as the fields.
    for (const QString &field : fields)
        key << qryDaftar->AsString(field);
    ShowRowHistory(FHistory, HistoryKey(key), windowTitle(), this);
}

void TfrmData::DoGetTotal()
{
    // Example: a read cut at the cap shows "2000000 data (daftar dibatasi 2000000 baris pertama)".
    // QString::number adds no digit grouping.
    if (qryDaftar->Active() && ldrDaftar->Truncated())
        ftrDaftar->setText(QString::number(qryDaftar->RecordCount()) + " data (daftar dibatasi " +
                           QString::number(ldrDaftar->MaxRows()) + " baris pertama)");
    else if (qryDaftar->Active())
        ftrDaftar->setText(QString::number(qryDaftar->RecordCount()) + " data");
    else
        ftrDaftar->clear();
}

void TfrmData::DoPrepareReport(IListReport *report)
{
    // Names and values are paired by their index.
    const QStringList names = CompanyVariableNames();
    const QVariantList values = CompanyVariableValues(CurrentUser().nama);
    for (int i = 0; i < names.size(); ++i)
        report->SetVariable(names.at(i), values.at(i));
    report->SetVariable("Judul", windowTitle());
    // The company dataset is built once with the values of that moment and refreshed later.
    if (!FCompany) {
        FCompany = KvDB()->OpenReadOnly(CompanyDatasetSQL(QStringLiteral("NIPSKPD")));
        report->AddDataset(QStringLiteral("Company"), FCompany.get());
    } else {
        KvDB()->RefreshDataset(FCompany.get(), 3);
    }
}

void TfrmData::UpdateActions()
{
    // Edit, delete, print, Lihat and history all need an open list with at least one row.
    const bool hasRows = qryDaftar->Active() && !qryDaftar->IsEmpty();
    act_Insert->setEnabled(RightAdd());
    act_Lihat->setEnabled(RightView() && hasRows && OnLihat != nullptr);
    act_Edit->setEnabled(RightEdit() && hasRows);
    act_Delete->setEnabled(RightDelete() && hasRows);
    // Cetak also needs an attached report with a non-empty template file name.
    act_Cetak->setEnabled(RightPrint() && FReport && !FReport->FileName().isEmpty() && hasRows);
    act_Layout->setEnabled(RightPrint());
    // Pilih is refused while a row is being edited and while a search re-read is still pending.
    act_Pilih->setEnabled(!qryDaftar->Editing() && !tmrCari->isActive());
    act_Riwayat->setEnabled(RightView() && hasRows && !FHistory.IsEmpty() && !qryDaftar->Editing());
}

void TfrmData::DatasetStateChanged() { UpdateActions(); }

void TfrmData::DatasetAfterPost()
{
    // The saved row is current at once, with the values it was written with (and those its
    // refresh statement read back). The whole list is read again without holding up the screen
    // and swapped in around it, the saved row staying current; a later save supersedes the read.
    if (qryDaftar->HasUpdateObject())
        ReloadList();
    // The keyword is cleared with signals blocked, so textChanged neither applies a filter nor
    // starts the timer. The filter is then switched off directly and the total updated, so the
    // whole list shows again.
    if (!edtKeyword->text().trimmed().isEmpty()) {
        const QSignalBlocker block(edtKeyword);
        edtKeyword->clear();
        qryDaftar->SetFiltered(false);
        SetFilterText(QString());
    }
}

void TfrmData::closeEvent(QCloseEvent *event)
{
    // Only an unsaved row asks the question; otherwise the window closes as usual.
    if (qryDaftar->Editing()) {
        RunGuarded([&] {
            if (Confirm("Data yang sedang diisi belum disimpan. Simpan sekarang?"))
                qryDaftar->Post();
            else
                qryDaftar->Cancel();
        });
        // A refused save leaves the typed row on screen, and the window open.
        if (qryDaftar->Editing()) {
            event->ignore();
            return;
        }
    }
    TfrmBase::closeEvent(event);
}

void TfrmData::CloseButtonClicked()
{
    // Each click undoes one thing, in this order: a running edit is cancelled, then an open
    // preview is closed, and only then does the form close.
    if (qryDaftar->Editing()) {
        qryDaftar->Cancel();
        return;
    }
    if (FReport && FReport->PreviewShowing()) {
        FReport->ClosePreview();
        pnlData->setCurrentWidget(pnlList);
        return;
    }
    CloseForm();
}

void TfrmData::GridEnter(QAbstractItemView *grid)
{
    // In select mode, Enter on the grid picks the row instead of the base grid handling.
    if (grid == dbgDaftar && RunIfEnabled(act_Pilih))
        return;
    TfrmBase::GridEnter(grid);
}

bool TfrmData::RunIfEnabled(QAction *action)
{
    // A hidden action counts as unavailable even when enabled, so select-mode actions never fire
    // outside select mode.
    if (!action->isVisible() || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

bool TfrmData::PreviewKey(QWidget *focused, QKeyEvent *event)
{
    // Enter in the search box is always consumed. It moves focus to Pilih when a pick is possible,
    // and otherwise does nothing.
    if (focused == edtKeyword && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (act_Pilih->isVisible() && act_Pilih->isEnabled())
            btnPilih->setFocus();
        return true;
    }
    // Only a plain Tab on the grid picks; Shift+Tab and the other keys go to the base handling.
    if (focused == dbgDaftar && event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier) {
        if (RunIfEnabled(act_Pilih))
            return true;
    }
    return TfrmBase::PreviewKey(focused, event);
}

bool TfrmData::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtKeyword && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        dbgDaftar->setFocus();
        return true;
    }
    return TfrmBase::eventFilter(watched, event);
}

void TfrmData::showEvent(QShowEvent *event)
{
    // The bottom bar is hidden when both the search part and the button part are hidden.
    pnlBottom->setVisible(!pnlButton->isHidden() || !pnlCari->isHidden());
    TfrmBase::showEvent(event);
    UpdateActions();
}

void TfrmData::PrepareRowRefresh()
{
    // A list written back through its own statements but without a statement that reads one row
    // again gets its list statement narrowed to the posted row's key: the saved row shows its
    // joined and computed columns at once, and the whole list is only read in the background.
    if (!qryDaftar->HasUpdateObject())
        return;
    // A reference, so assigning to it writes straight into the update object's refresh statement.
    QString &refresh = qryDaftar->UpdateObject().RefreshSQL;
    if (!refresh.isEmpty() && refresh != FDerivedRefreshSQL)
        return; // the form's own refresh statement
    const QStringList keys = qryDaftar->KeyFieldNames();
    QStringList names = qryDaftar->FieldNames();
    for (QString &name : names)
        name = name.toLower();
    names.removeDuplicates();
    // A derived table refuses columns of the same name; the background read refreshes such a list.
    const bool distinct = names.size() == qryDaftar->FieldCount();
    // Remembered in FDerivedRefreshSQL, so the check above knows the statement as the form's own
    // and rebuilds it on the next post.
    refresh = FDerivedRefreshSQL = distinct ? KeyedRowStatement(qryDaftar->SQL(), keys) : QString();
}

void TfrmData::KeywordChanged(const QString &text)
{
    // The filter is on only for non-empty text, and SetFiltered is called only when that state
    // must change.
    const bool wanted = !text.isEmpty();
    qryDaftar->SetFilterText(text);
    if (qryDaftar->Filtered() != wanted)
        qryDaftar->SetFiltered(wanted);
    DoGetTotal();
}

void TfrmData::SearchTimerFired()
{
    // Stopped again in case this is reached while the timer is still running.
    tmrCari->stop();
    UpdateActions();
    // An edited row is saved before the read. A refused save raises, so the read does not start
    // and the row stays in editing.
    PostEdit();
    // The filter already applies to the rows held; the fresh rows are read without holding up
    // the screen and replace them when they arrive (the current row is kept). A later pause
    // starts a new read that supersedes this one.
    ldrDaftar->Start();
    UpdateActions();
}

void TfrmData::SyncGridRow(int row)
{
    // Setting the grid's current index raises currentRowChanged, which calls GridRowSelected. The
    // flag makes that echo return at once.
    if (FSyncing)
        return;
    FSyncing = true;
    // A grid already on the row keeps its selection: setting the current cell again would
    // replace the rows the user added with Ctrl+click or Shift+click by this one.
    if (row >= 0 && row < dsDaftar->rowCount() && dbgDaftar->currentIndex().row() != row) {
        const QModelIndex current = dbgDaftar->currentIndex();
        // The grid keeps the column it was on; with no current cell it uses column 0.
        const int column = current.isValid() ? current.column() : 0;
        dbgDaftar->setCurrentIndex(dsDaftar->index(row, column));
        dbgDaftar->scrollTo(dsDaftar->index(row, column));
    }
    FSyncing = false;
}

void TfrmData::GridRowSelected()
{
    if (FSyncing)
        return;
    const int row = dbgDaftar->currentIndex().row();
    // An invalid row, or the row already current, needs no move.
    if (row < 0 || row == qryDaftar->RecNo())
        return;
    if (qryDaftar->Editing()) {
        // The row being edited stays current until it is posted or cancelled.
        SyncGridRow(qryDaftar->RecNo());
        return;
    }
    // Moving RecNo makes the model raise currentRowChanged. SyncGridRow then finds the grid
    // already on that row and leaves its selection alone.
    qryDaftar->SetRecNo(row);
}
