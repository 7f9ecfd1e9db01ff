#include "DataTransForm.h"

#include "DateEdit.h"
#include "FormRoutines.h"
#include "Glyphs.h"
#include "Guard.h"
#include "TransaksiForm.h"

#include "auth/User.h"
#include "catalogue/ReportCatalogue.h"
#include "company/Company.h"
#include "db/DatasetLoader.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"
#include "docs/DocumentStore.h"
#include "report/widgets/RunReport.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>

namespace {

const QString OptionCaption = QStringLiteral("Klik untuk menyembunyikan/menampilkan pilihan >>>");
constexpr int OptionWidth = 265;
constexpr int OptionRolledIn = 22;

// The caption of the option panel: across the panel when it is rolled out, written upwards along
// its narrow strip when it is rolled in. A click rolls the panel in or out.
class TOptionCaption : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;
    QSize sizeHint() const override { return {OptionRolledIn, fontMetrics().height() + 8}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), FormColors::TitleBack);
        p.setPen(FormColors::TitleText);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        if (width() > 2 * OptionRolledIn) {
            p.drawText(rect().adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       QFontMetrics(f).elidedText(text(), Qt::ElideRight, width() - 6));
        } else {
            p.translate(0, height());
            p.rotate(-90);
            p.drawText(QRect(4, 0, height() - 8, width()), Qt::AlignVCenter | Qt::AlignLeft, text());
        }
    }
};

QDate DateOf(const QDateTimeEdit *picker) { return picker->date(); }

// A range date still being typed is read before the range is used; a refused one stops with its
// message (the toolbar's buttons do not take the focus, so the field is not left first).
void CommitRange(std::initializer_list<QDateTimeEdit *> pickers)
{
    for (QDateTimeEdit *picker : pickers)
        if (auto *typed = qobject_cast<TDateEdit *>(picker))
            typed->CommitOrAbort();
}

// A document list of many columns (a letter's number, subject, body, copies ...) would cut every
// column short when they share the width equally: each column takes the width of its texts, at
// most MaxColumnWidth, the last one the room left, and the list scrolls sideways when needed.
constexpr int MaxColumnWidth = 260;
void FitColumns(QTableView *grid)
{
    QHeaderView *header = grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    grid->resizeColumnsToContents();
    for (int c = 0; c < header->count(); ++c)
        grid->setColumnWidth(c, qMin(grid->columnWidth(c), MaxColumnWidth));
}

} // namespace

TfrmDataTrans::TfrmDataTrans(const TDocumentScreen &screen, QWidget *parent) : TfrmData(parent), FScreen(screen)
{
    setProperty("formClass", screen.listClass);
    setWindowTitle(Kind().listCaption);
    SetTitle(Kind().listCaption);
    // The option panel carries the document buttons.
    pnlButton->hide();
    CreateDocumentActions();
    CreateOptionPanel();
    CreateDetailGrid();
    SetModule(Kind().module);
    SetListSQL(DocumentListSQL(Kind(), KvDB()->dbklinova));
    // A document's history holds the changes of its lines too.
    QStringList lineTables;
    for (const TDetailDesc &detail : Kind().details)
        if (!lineTables.contains(detail.table))
            lineTables << detail.table;
    SetHistorySource({Kind().table, {"id"}, lineTables});
    QStringList fields, titles;
    for (const TDocumentColumn &c : Kind().listColumns) {
        fields << c.field;
        titles << c.caption;
    }
    dsDaftar->SetColumns(fields, titles);
    OnLihat = [this] { ShowView(FScreen, CurrentId()); };
    // The list opens on the whole year of the server date.
    const QDate today = KvDB()->ServerTime().date();
    dtp1->setDate(FirstDayOfYear(today.isValid() ? today : QDate::currentDate()));
    dtp2->setDate(LastDayOfYear(today.isValid() ? today : QDate::currentDate()));
    if (FScreen.onList)
        FScreen.onList(*this);
    UpdateActions();
}

QToolButton *TfrmDataTrans::AddDocumentButton(const char *name, QAction *action)
{
    auto *grid = static_cast<QGridLayout *>(pnlOptButton->layout());
    // Six document buttons in three rows, then the layout button: the kind's buttons go beside it
    // and on into the rows below, two a row.
    const int index = grid->count() - 6;
    auto *b = new QToolButton(pnlOptButton);
    b->setObjectName(name);
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setFixedSize(QSize(113, 25));
    b->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(b, 3 + index / 2, index % 2);
    return b;
}

TfrmDataTrans::~TfrmDataTrans()
{
    // A read still running is stopped while the lines it fills still exist.
    qDeleteAll(FLineLoaders);
    FLineLoaders.clear();
}

void TfrmDataTrans::CreateDocumentActions()
{
    auto make = [this](const char *name, const QString &text, const QString &hint, int glyph) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        a->setToolTip(hint.isEmpty() ? text : hint);
        a->setIcon(ButtonGlyph(glyph));
        addAction(a);
        return a;
    };
    act_ThisMonth = make("_ThisMonth", "Bulan ini", "Bulan ini", glToday);
    act_PrevMonth = make("_PrevMonth", "", "Bulan sebelumnya", glPrevious);
    act_NextMonth = make("_NextMonth", "", "Bulan berikutnya", glNext);
    act_Today = make("_Today", "Hari ini", "Hari ini", glToday);
    act_PrevDay = make("_PrevDay", "", "Hari sebelumnya", glPrevious);
    act_NextDay = make("_NextDay", "", "Hari berikutnya", glNext);
    act_Filter = make("_Filter", "Filter", "Filter data", glFilter);
    act_Reprint = make("_Reprint", "Cetak Nota", "Cetak Nota", glPrint);
    act_LayoutNota = make("_LayoutNota", "Layout", "Atur Layout Laporan", glLayout);
    act_LayoutNota->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F11));
    act_LayoutNota->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    for (QAction *a : {act_ThisMonth, act_PrevMonth, act_NextMonth, act_Today, act_PrevDay, act_NextDay})
        connect(a, &QAction::triggered, this, Guarded([this, a] {
                    CommitRange({dtp1});
                    MoveRange(a);
                }));
    connect(act_Filter, &QAction::triggered, this, Guarded([this] {
                CommitRange({dtp1, dtp2});
                Filter();
            }));
    connect(act_Reprint, &QAction::triggered, this, Guarded([this] { Reprint(); }));
    connect(act_LayoutNota, &QAction::triggered, this, Guarded([this] { LayoutNota(); }));
    pmDaftar->insertAction(pmDaftar->actions().value(1), act_Lihat);
}

void TfrmDataTrans::CreateOptionPanel()
{
    pnlOption = new QFrame(pnlList);
    pnlOption->setObjectName("pnlOption");
    pnlOption->setFixedWidth(OptionWidth);
    pnlOption->setAutoFillBackground(true);
    QPalette pal = pnlOption->palette();
    pal.setColor(QPalette::Window, QColor(47, 136, 167));
    pal.setColor(QPalette::WindowText, Qt::white);
    pnlOption->setPalette(pal);
    auto *panel = new QVBoxLayout(pnlOption);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(4);
    btnOption = new TOptionCaption(pnlOption);

    btnOption->setObjectName("btnOption");
    btnOption->setText(OptionCaption);
    btnOption->setToolTip(OptionCaption);
    btnOption->setFocusPolicy(Qt::NoFocus);
    connect(btnOption, &QAbstractButton::clicked, this, [this] { SetOptionsShown(!FOptionsShown); });
    panel->addWidget(btnOption);

    auto tool = [](QWidget *parent, const char *name, QAction *action, Qt::ToolButtonStyle style, QSize size) {
        auto *b = new QToolButton(parent);
        b->setObjectName(name);
        b->setDefaultAction(action);
        b->setToolButtonStyle(style);
        b->setFixedSize(size);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };

    pnlOptTanggal = new QWidget(pnlOption);
    pnlOptTanggal->setObjectName("pnlOptTanggal");
    auto *dates = new QGridLayout(pnlOptTanggal);
    dates->setContentsMargins(6, 2, 6, 2);
    dates->setHorizontalSpacing(4);
    dates->setVerticalSpacing(3);
    lblDari = new QLabel("Dari", pnlOptTanggal);
    lblSampai = new QLabel("Sampai", pnlOptTanggal);
    dtp1 = new TDateEdit(false, pnlOptTanggal);
    dtp1->setObjectName("dtp1");
    dtp2 = new TDateEdit(false, pnlOptTanggal);
    dtp2->setObjectName("dtp2");
    dates->addWidget(lblDari, 0, 0);
    dates->addWidget(dtp1, 0, 1);
    dates->addWidget(lblSampai, 1, 0);
    dates->addWidget(dtp2, 1, 1);
    auto *filter = tool(pnlOptTanggal, "btnFilter", act_Filter, Qt::ToolButtonTextUnderIcon, QSize(49, 45));
    dates->addWidget(filter, 0, 2, 2, 1);
    auto *ranges = new QGridLayout;
    ranges->setSpacing(2);
    const QList<QPair<const char *, QAction *>> rangeButtons = {
        {"btnPrevMonth", act_PrevMonth}, {"btnThisMonth", act_ThisMonth}, {"btnNextMonth", act_NextMonth},
        {"btnPrevDay", act_PrevDay},     {"btnToday", act_Today},         {"btnNextDay", act_NextDay}};
    for (int i = 0; i < rangeButtons.size(); ++i) {
        const bool middle = i % 3 == 1;
        auto *b = tool(pnlOptTanggal, rangeButtons[i].first, rangeButtons[i].second,
                       middle ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly,
                       QSize(middle ? 113 : 56, 25));
        ranges->addWidget(b, i / 3, i % 3);
    }
    dates->addLayout(ranges, 2, 0, 1, 3);
    if (!FScreen.dateSwitch.isEmpty()) {
        chkTanggal = new QCheckBox(FScreen.dateSwitch, pnlOptTanggal);
        chkTanggal->setObjectName("chkTanggal");
        chkTanggal->setStyleSheet("color: white;");
        chkTanggal->setChecked(false);
        dates->addWidget(chkTanggal, 3, 0, 1, 3);
    }
    CreateListChoice(dates, 4);
    panel->addWidget(pnlOptTanggal);

    pnlOptButton = new QWidget(pnlOption);
    pnlOptButton->setObjectName("pnlOptButton");
    auto *docs = new QGridLayout(pnlOptButton);
    docs->setContentsMargins(6, 6, 6, 6);
    docs->setSpacing(4);
    const QList<QPair<const char *, QAction *>> docButtons = {
        {"btnOptTambah", act_Insert}, {"btnOptLihat", act_Lihat}, {"btnOptUbah", act_Edit},
        {"btnOptHapus", act_Delete},  {"btnOptCetak", act_Cetak}, {"btnOptReprint", act_Reprint}};
    for (int i = 0; i < docButtons.size(); ++i)
        docs->addWidget(tool(pnlOptButton, docButtons[i].first, docButtons[i].second, Qt::ToolButtonTextBesideIcon,
                             QSize(113, 25)),
                        i / 2, i % 2);
    // The document lists print a document with Cetak Nota; Cetak shows only with a list report.
    pnlOptButton->findChild<QToolButton *>("btnOptCetak")->setVisible(act_Cetak->isVisible());
    auto *layout = tool(pnlOptButton, "btnOptLayout", act_LayoutNota, Qt::ToolButtonTextBesideIcon, QSize(113, 25));
    docs->addWidget(layout, 3, 0);
    panel->addWidget(pnlOptButton);
    panel->addStretch(1);
    BodyLayout()->insertWidget(0, pnlOption);
}

void TfrmDataTrans::CreateListChoice(QGridLayout *dates, int row)
{
    const TListChoice &choice = FScreen.listChoice;
    if (choice.caption.isEmpty())
        return;
    chkChoice = new QCheckBox(choice.caption, pnlOptTanggal);
    chkChoice->setObjectName(choice.checkControl);
    chkChoice->setStyleSheet("color: white;");
    cbbChoice = new QComboBox(pnlOptTanggal);
    cbbChoice->setObjectName(choice.choiceControl);
    cbbChoice->addItems(choice.values);
    cbbChoice->setCurrentIndex(0);
    cbbChoice->setEnabled(false);
    dates->addWidget(chkChoice, row, 0, 1, 3);
    dates->addWidget(cbbChoice, row + 1, 0, 1, 3);
    connect(chkChoice, &QCheckBox::toggled, this, Guarded([this] {
                cbbChoice->setEnabled(chkChoice->isChecked());
                Filter();
            }));
    connect(cbbChoice, &QComboBox::currentIndexChanged, this, Guarded([this] { Filter(); }));
}

void TfrmDataTrans::CreateDetailGrid()
{
    if (!Kind().HasLines())
        return;
    // The lines sit under the list of documents (the tables of a kind with several side by
    // side); the splitters let the user share the room.
    auto *lines = new QSplitter(Qt::Horizontal, pnlGrid);
    lines->setObjectName("splLines");
    for (qsizetype i = 0; i < Kind().details.size(); ++i) {
        const TDetailDesc &detail = Kind().details[i];
        auto *dataset = new TDataset(KvDB()->MainConnection(), this);
        dataset->setObjectName(i == 0 ? QStringLiteral("qryDtl") : QStringLiteral("qryDtl%1").arg(i + 1));
        dataset->SetReadOnly(true);
        auto *model = new TDatasetModel(dataset, this);
        QStringList fields, titles;
        for (const TDocumentColumn &c : detail.listColumns) {
            fields << c.field;
            titles << c.caption;
        }
        model->SetColumns(fields, titles);
        // Each grid with its line count under it.
        auto *page = new QWidget(lines);
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->setSpacing(2);
        auto *grid = new QTableView(page);
        grid->setObjectName(i == 0 ? QStringLiteral("dbgDetailDaftar") : QStringLiteral("dbgDetailDaftar%1").arg(i + 1));
        QLabel *footer = NewLineCountFooter(
            page, i == 0 ? QStringLiteral("ftrDetailDaftar") : QStringLiteral("ftrDetailDaftar%1").arg(i + 1), model);
        pageLayout->addWidget(grid, 1);
        pageLayout->addWidget(footer);
        DtlFooters << footer;
        grid->setModel(model);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setFocusPolicy(Qt::ClickFocus);
        grid->setAlternatingRowColors(true);
        grid->setWordWrap(true);
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->setColumnWidth(0, 170);
        lines->addWidget(page);
        DtlSets << dataset;
        DtlGrids << grid;
        // The lines follow the current document: one small statement per document shown, read
        // off the screen's thread so that moving through the list never waits for the server.
        auto *loader = new TDatasetLoader(dataset, this);
        // Moving through the list supersedes these reads often; they are short, so a superseded
        // one is left to end on the server rather than killed (see SetKillOnCancel).
        loader->SetKillOnCancel(false);
        connect(loader, &TDatasetLoader::failed, this, [dataset](int code, const QString &message) {
            KvDB()->ShowDBError(dataset, EDatabaseError(code, message));
        });
        FLineLoaders << loader;
        if (i == 0) {
            qryDtl = dataset;
            dsDtl = model;
            dbgDetail = grid;
        }
    }
    connect(qryDaftar, &TDataset::currentRowChanged, this, [this] { FollowCurrentDocument(false); });
    auto *grid = static_cast<QVBoxLayout *>(pnlGrid->layout());
    auto *split = new QSplitter(Qt::Vertical, pnlGrid);
    split->setObjectName("splDetail");
    grid->removeWidget(dbgDaftar);
    split->addWidget(dbgDaftar);
    split->addWidget(lines);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setChildrenCollapsible(false);
    grid->insertWidget(0, split, 1);
}

namespace {
// The statement of the lines of the current document, limited like the list when its statement
// reads the document's date (%1 in it names the sibling database).
QString DetailStatement(const TDetailDesc &detail, const QString &condition)
{
    QString order = QStringLiteral(" order by ");
    if (!detail.groupColumn.isEmpty())
        order += detail.groupColumn + QStringLiteral(", ");
    QString sql = detail.listSQL;
    sql.replace(QStringLiteral("%1"), KvDB()->dbklinova);
    const QString key = detail.listKey.isEmpty() ? detail.headerKey : detail.listKey;
    return sql + (detail.listByDate ? condition : QString()) + QStringLiteral(" and ") + key +
           QStringLiteral(" = :idheader") + order + QStringLiteral("idx");
}
} // namespace

void TfrmDataTrans::SetOptionsShown(bool shown)
{
    FOptionsShown = shown;
    pnlOptTanggal->setVisible(shown);
    pnlOptButton->setVisible(shown);
    pnlOption->setFixedWidth(shown ? OptionWidth : OptionRolledIn);
    btnOption->setMinimumHeight(shown ? 0 : 300);
}

QVariant TfrmDataTrans::CurrentId() const
{
    if (!qryDaftar->Active() || qryDaftar->IsEmpty() || qryDaftar->RecNo() < 0)
        return QVariant();
    return qryDaftar->FieldByName("id").Value();
}

void TfrmDataTrans::Filter()
{
    QString condition;
    if (chkChoice && chkChoice->isChecked())
        condition = " and upper(" + FScreen.listChoice.column + ") = " + QuoteSQL(cbbChoice->currentText().toUpper()) +
                    " ";
    if (!chkTanggal || chkTanggal->isChecked())
        condition += " and date(" + Kind().listDateColumn + ") between " +
                    QuoteDate("yyyy-mm-dd", QDateTime(DateOf(dtp1), QTime(0, 0))) + " and " +
                    QuoteDate("yyyy-mm-dd", QDateTime(DateOf(dtp2), QTime(0, 0)));
    if (condition != FCondition || qryDaftar->SQL().isEmpty()) {
        FCondition = condition;
        qryDaftar->Close();
        SetListSQL(BaseSQL() + condition);
        for (qsizetype i = 0; i < DtlSets.size(); ++i)
            DtlSets[i]->SetSQL(DetailStatement(Kind().details[i], condition));
    }
    // Another range opens on its first screen of documents at once; the same range keeps the
    // documents shown (and the current one) until the fresh ones have arrived.
    ReloadList();
    FollowCurrentDocument(true);
    // Once, on the first rows: later the user's own widths stay.
    if (!FColumnsFitted && !qryDaftar->IsEmpty()) {
        FitColumns(dbgDaftar);
        FColumnsFitted = true;
    }
    UpdateActions();
}

void TfrmDataTrans::FollowCurrentDocument(bool reread)
{
    const QVariant id = CurrentId();
    for (qsizetype i = 0; i < DtlSets.size(); ++i) {
        TDataset *lines = DtlSets[i];
        const QVariant shown = lines->Param(QStringLiteral("idheader"));
        const bool same = shown.isNull() == id.isNull() && shown.toString() == id.toString();
        // A read of this document's lines under way is fresh enough.
        if (same && (FLineLoaders[i]->Busy() || (lines->Active() && !reread)))
            continue;
        // Another document's lines go at once rather than stand under this one until its own
        // have arrived; the same document keeps them until the fresh ones replace them.
        if (!same)
            lines->Close();
        lines->SetParam(QStringLiteral("idheader"), id);
        if (!id.isNull())
            FLineLoaders[i]->Start();
    }
    // Lines kept for one value of a header column (the attendance list's members of one meeting
    // kind) show only under a document of that value: the other grids would stay empty.
    for (qsizetype i = 0; i < DtlGrids.size(); ++i) {
        const TDetailDesc &detail = Kind().details[i];
        if (detail.whenColumn.isEmpty())
            continue;
        const TField *chosen = id.isNull() ? nullptr : qryDaftar->FindField(detail.whenColumn);
        DtlGrids[i]->parentWidget()->setVisible(chosen &&
                                                chosen->AsString().compare(detail.whenValue, Qt::CaseInsensitive) == 0);
    }
}

void TfrmDataTrans::MoveRange(QAction *action)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime start = dtp1->dateTime();
    QDateTime from, to;
    if (action == act_ThisMonth) {
        from = FirstDayOfMonth(now);
        to = LastDayOfMonth(now);
    } else if (action == act_NextMonth || action == act_PrevMonth) {
        from = FirstDayOfMonth(start).addMonths(action == act_NextMonth ? 1 : -1);
        to = LastDayOfMonth(from);
    } else if (action == act_Today) {
        from = to = now;
    } else {
        from = to = start.addDays(action == act_NextDay ? 1 : -1);
    }
    dtp1->setDateTime(from);
    dtp2->setDateTime(to);
    Filter();
}

void TfrmDataTrans::DoInsert()
{
    TfrmData::DoInsert();
    ShowEntry(FScreen, QVariant());
    // A new document shows at once: the list opens again on its first screen of documents.
    qryDaftar->Close();
    Filter();
}

void TfrmDataTrans::DoEdit()
{
    TfrmData::DoEdit();
    const QVariant id = CurrentId();
    if (id.isNull())
        return;
    ShowEntry(FScreen, id);
    Filter();
}

void TfrmDataTrans::DoDelete()
{
    TfrmData::DoDelete();
    // A document that another table still refers to stays, without a message.
    DeleteDocument(*KvDB(), Kind(), CurrentId());
    // The deleted document must not stay on the screen: the list opens again on its first
    // screen of documents (the rest follows in the background).
    qryDaftar->Close();
    Filter();
}

void TfrmDataTrans::Reprint()
{
    if (!RightPrint())
        ShowError(AccessRefused, true);
    PrintCurrent(srPreview);
}

void TfrmDataTrans::LayoutNota()
{
    // The designer prints and saves the template every workstation prints with: the print right.
    if (!RightPrint())
        ShowError(AccessRefused, true);
    // The layout opens over a document of the list: with none there is nothing to show.
    PrintCurrent(srDesign);
}

void TfrmDataTrans::PrintCurrent(NShowReport show)
{
    const QVariant id = CurrentId();
    const int kind = CurrentReportKind();
    if (id.isNull() || kind == 0)
        return;
    if (FScreen.beforePrint)
        FScreen.beforePrint(id);
    PrintReport(kind, id, show);
}

int TfrmDataTrans::CurrentReportKind() const
{
    if (Kind().reports.size() <= 1)
        return Kind().ReportKind();
    const TField *jenis = qryDaftar->Active() ? qryDaftar->FindField(QStringLiteral("jenis")) : nullptr;
    return jenis && !qryDaftar->IsEmpty() ? AttendanceReportKind(jenis->AsString()) : 0;
}

void TfrmDataTrans::UpdateActions()
{
    TfrmData::UpdateActions();
    if (act_Reprint)
        act_Reprint->setEnabled(RightPrint() && qryDaftar->Active() && !qryDaftar->IsEmpty());
    if (act_LayoutNota)
        act_LayoutNota->setEnabled(RightPrint());
}

TfrmDataTrans *ShowDocumentList(const TDocumentScreen &screen, QAction *action)
{
    QAction *title = ProgramAction(screen.kind->action);
    TfrmBase *form = ShowChildForm(screen.kind->module, screen.listClass, title ? title : action,
                                   [&screen]() -> TfrmBase * { return new TfrmDataTrans(screen); });
    auto *list = static_cast<TfrmDataTrans *>(form);
    list->SetOptionsShown(true);
    list->Filter();
    return list;
}
