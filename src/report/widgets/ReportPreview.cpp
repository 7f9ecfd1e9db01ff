/*
 * Shows a report's laid-out pages on screen, with a toolbar for paging, zoom, printing, PDF and
 * data exports. TReportPreview owns a scroll area whose canvas, TReportPageView, calls back into
 * PageRects and PageImage on every paint. Pages are stacked vertically at one scale from
 * PixelsPerMM and drawn into images kept in a small cache. Anything that changes the scale or the
 * pages must clear the cache and call UpdateLayout, since cached images and the canvas size hold
 * the old scale. The save dialogs of all previews share one remembered folder.
 */
#include "report/widgets/ReportPreview.h"

#include "report/model/PagePainter.h"
#include "report/output/PageOutput.h"
#include "report/widgets/PagePrinter.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include "util/Messages.h"
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int PageGap = 12;  // pixels between pages and around them
constexpr int CacheSize = 8; // pages kept rendered

// The folder the save dialogs of every preview start in: the one the user last saved into,
// at first the user's documents folder (never the program's own folder, where a clerk would
// not look for the file and may not write).
QString &ExportFolder()
{
    static QString folder = [] {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QDir(documents).exists() ? documents : QDir::homePath();
    }();
    return folder;
}

// Asks for the file to save to, starting in the last folder with the suggested name; remembers
// the chosen folder. Empty when the user cancels.
QString AskSaveFile(QWidget *parent, const QString &caption, const QString &name, const QString &filter)
{
    // The suggested name is joined to the remembered folder so the dialog opens there; only a
    // confirmed choice moves the folder.
    const QString chosen = QFileDialog::getSaveFileName(parent, caption, QDir(ExportFolder()).filePath(name), filter);
    if (!chosen.isEmpty())
        ExportFolder() = QFileInfo(chosen).absolutePath();
    return chosen;
}
} // namespace

// The canvas inside the scroll area: paints the pages that are visible.
class TReportPageView : public QWidget {
public:
    // Created without a parent; QScrollArea::setWidget reparents it into the preview's scroll
    // area, so the preview it points to outlives it.
    explicit TReportPageView(TReportPreview *preview) : QWidget(nullptr), FPreview(preview)
    {
        // Opaque because paintEvent fills every exposed pixel itself, so the background need not
        // be cleared first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
        const QList<QRect> rects = FPreview->PageRects();
        for (int i = 0; i < rects.size(); ++i) {
            // Only pages crossing the exposed rectangle are drawn, so PageImage renders and caches
            // just the visible pages.
            if (!rects[i].intersects(event->rect()))
                continue;
            // The darker rectangle, offset by 3 pixels, is painted before the page and shows as a
            // shadow at its right and bottom.
            painter.fillRect(rects[i].translated(3, 3), QColor(0x50, 0x50, 0x50));
            painter.drawImage(rects[i].topLeft(), FPreview->PageImage(i));
        }
    }

private:
    TReportPreview *FPreview;
};

TReportPreview::TReportPreview(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FToolBar = new QToolBar(this);
    FToolBar->setObjectName(QStringLiteral("tbPreview"));
    // Each toolbar action gets an object name, an optional shortcut and a slot; an empty
    // QKeySequence means no shortcut.
    auto addAction = [this](const QString &name, const QString &text, QKeySequence key, auto slot) {
        QAction *a = FToolBar->addAction(text);
        a->setObjectName(name);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    addAction(QStringLiteral("actFirst"), QStringLiteral("|<"), QKeySequence(Qt::CTRL | Qt::Key_Home),
              [this] { GoToPage(1); });
    addAction(QStringLiteral("actPrior"), QStringLiteral("<"), QKeySequence(Qt::Key_PageUp),
              [this] { GoToPage(CurrentPage() - 1); });
    FPageLabel = new QLabel(this);
    FPageLabel->setObjectName(QStringLiteral("lblHalaman"));
    FPageLabel->setContentsMargins(6, 0, 6, 0);
    FToolBar->addWidget(FPageLabel);
    addAction(QStringLiteral("actNext"), QStringLiteral(">"), QKeySequence(Qt::Key_PageDown),
              [this] { GoToPage(CurrentPage() + 1); });
    addAction(QStringLiteral("actLast"), QStringLiteral(">|"), QKeySequence(Qt::CTRL | Qt::Key_End),
              [this] { GoToPage(PageCount()); });
    FToolBar->addSeparator();
    FZoomBox = new QComboBox(this);
    FZoomBox->setObjectName(QStringLiteral("cbZoom"));
    // Item data is the zoom factor; 0.0 marks page-width fitting, which SetZoom reads from any
    // factor not above zero.
    FZoomBox->addItem(QStringLiteral("Lebar halaman"), 0.0);
    for (int z : {50, 75, 100, 125, 150, 200})
        FZoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    FToolBar->addWidget(FZoomBox);
    connect(FZoomBox, &QComboBox::activated, this, &TReportPreview::OnZoomChosen);
    FToolBar->addSeparator();
    addAction(QStringLiteral("actPrint"), QStringLiteral("Cetak"), QKeySequence(Qt::CTRL | Qt::Key_P),
              [this] { PrintWithDialog(); });
    addAction(QStringLiteral("actPdf"), QStringLiteral("Simpan PDF"), QKeySequence(), [this] { SaveAsPdf(); });
    auto *exportButton = new QToolButton(this);
    exportButton->setObjectName(QStringLiteral("tbEkspor"));
    exportButton->setText(QStringLiteral("Ekspor"));
    exportButton->setPopupMode(QToolButton::InstantPopup);
    exportButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FExportMenu = new QMenu(exportButton);
    exportButton->setMenu(FExportMenu);
    FExportAction = FToolBar->addWidget(exportButton);
    // Hidden until SetExports supplies at least one export.
    FExportAction->setVisible(false);
    addAction(QStringLiteral("actClose"), QStringLiteral("Tutup"), QKeySequence(), [this] { emit closeRequested(); });
    layout->addWidget(FToolBar);

    FScroll = new QScrollArea(this);
    FScroll->setObjectName(QStringLiteral("saHalaman"));
    FScroll->setWidgetResizable(false);
    FScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FView = new TReportPageView(this);
    FScroll->setWidget(FView);
    layout->addWidget(FScroll, 1);
    // Fitting the page width follows the viewport, which the scroll area sizes after this
    // widget's own resize (and again when scroll bars come and go).
    FScroll->viewport()->installEventFilter(this);
    // The page label follows scrolling as well as the paging buttons.
    connect(FScroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { UpdatePageLabel(); });
    // Sizes the canvas and the label before any model is set: an empty 10 by 10 canvas and
    // "Halaman 0 dari 0".
    UpdateLayout();
}

TReportPreview::~TReportPreview() = default;

void TReportPreview::SetModel(QSharedPointer<TPageModel> model)
{
    FModel = std::move(model);
    ClearCache();
    UpdateLayout();
    // A new model starts at the top. PagesChanged leaves the scroll position alone, so the page
    // being read stays put while more pages arrive.
    FScroll->verticalScrollBar()->setValue(0);
}

void TReportPreview::PagesChanged()
{
    ClearCache();
    UpdateLayout();
}

int TReportPreview::PageCount() const
{
    return FModel ? FModel->PageCount() : 0;
}

double TReportPreview::PixelsPerMM() const
{
    // Millimetres to screen pixels: zoom 1 at 96 dpi gives about 3.78 pixels per millimetre.
    return EffectiveZoom() * logicalDpiX() / 25.4;
}

double TReportPreview::EffectiveZoom() const
{
    // Fitting needs pages; otherwise the last fixed zoom is used.
    if (!FFitWidth || !FModel || FModel->IsEmpty())
        return FZoom;
    double widest = 0;
    for (const TReportPage &p : FModel->Pages)
        widest = qMax(widest, p.SizeMM.width());
    // Example: a widest page of 210 mm at 96 dpi is about 794 pixels at zoom 1, and a viewport 820
    // wide leaves 796, so the zoom is about 1.003. If 50 pixels or fewer remain, FZoom is used,
    // and the result is held to 0.1 to 8.
    const int available = FScroll->viewport()->width() - 2 * PageGap;
    if (widest <= 0 || available <= 50)
        return FZoom;
    return qBound(0.1, available / (widest * logicalDpiX() / 25.4), 8.0);
}

QList<QRect> TReportPreview::PageRects() const
{
    QList<QRect> rects;
    if (!FModel)
        return rects;
    const double ppm = PixelsPerMM();
    int width = 0;
    // Pages are centred on the widest one: with widths 1188 and 840 pixels the narrower starts at
    // 12 + 174 = 186.
    for (const TReportPage &p : FModel->Pages)
        width = qMax(width, qRound(p.SizeMM.width() * ppm));
    // Pages run top to bottom with PageGap above the first and between each pair.
    int y = PageGap;
    for (const TReportPage &p : FModel->Pages) {
        const int w = qRound(p.SizeMM.width() * ppm);
        const int h = qRound(p.SizeMM.height() * ppm);
        rects.append(QRect(PageGap + (width - w) / 2, y, w, h));
        y += h + PageGap;
    }
    return rects;
}

void TReportPreview::UpdateLayout()
{
    const QList<QRect> rects = PageRects();
    int w = 0, h = PageGap;
    for (const QRect &r : rects) {
        // The canvas reaches PageGap past the rects; the last rect is the lowest, since y only
        // grows.
        w = qMax(w, r.right() + 1 + PageGap);
        h = r.bottom() + 1 + PageGap;
    }
    // At least 10 by 10, so an empty model still gives the scroll area a canvas.
    FView->resize(qMax(w, 10), qMax(h, 10));
    FView->update();
    UpdatePageLabel();
}

void TReportPreview::UpdatePageLabel()
{
    FPageLabel->setText(QStringLiteral("Halaman %1 dari %2").arg(CurrentPage()).arg(PageCount()));
}

int TReportPreview::CurrentPage() const
{
    const QList<QRect> rects = PageRects();
    if (rects.isEmpty())
        return 0;
    // The reference line sits one third down the viewport, and the current page is the first whose
    // bottom plus the gap is at or below it. Scrolled to 0 with a 600 pixel viewport, the line is
    // at 200, so page 1 counts while its bottom is at 188 or more.
    const int top = FScroll->verticalScrollBar()->value() + FScroll->viewport()->height() / 3;
    for (int i = 0; i < rects.size(); ++i)
        if (top <= rects[i].bottom() + PageGap)
            return i + 1;
    // Scrolled past every page, the last one is current.
    return int(rects.size());
}

void TReportPreview::GoToPage(int page)
{
    const QList<QRect> rects = PageRects();
    if (rects.isEmpty())
        return;
    // Out-of-range pages are clamped, so Prior on the first page and Next on the last stay where
    // they are.
    page = qBound(1, page, int(rects.size()));
    // Scrolls so the gap above the page sits at the top of the viewport.
    FScroll->verticalScrollBar()->setValue(rects[page - 1].top() - PageGap);
    UpdatePageLabel();
}

void TReportPreview::SetZoom(double zoom)
{
    // The page is read at the old scale so the same page can be scrolled back to at the new one.
    const int page = CurrentPage();
    // A factor of 0 or less switches to fitting and keeps FZoom as the fallback EffectiveZoom
    // uses.
    FFitWidth = zoom <= 0;
    if (zoom > 0)
        FZoom = qBound(0.1, zoom, 8.0);
    ClearCache();
    UpdateLayout();
    if (page > 0)
        GoToPage(page);
}

void TReportPreview::OnZoomChosen(int index)
{
    SetZoom(FZoomBox->itemData(index).toDouble());
}

void TReportPreview::ScrollBy(int delta, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier) {
        // Ctrl zooms by 10 percent from the scale in use, which also leaves fitting, since the
        // result is above zero.
        SetZoom(EffectiveZoom() * (delta > 0 ? 1.1 : 1 / 1.1));
        return;
    }
    // Shift scrolls sideways; a positive delta moves up or left.
    QScrollBar *bar = (modifiers & Qt::ShiftModifier) ? FScroll->horizontalScrollBar() : FScroll->verticalScrollBar();
    bar->setValue(bar->value() - delta);
}

QImage TReportPreview::PageImage(int index)
{
    if (!FModel || index < 0 || index >= FModel->PageCount())
        return {};
    // Cached images hold the scale they were drawn at, so every scale or page change has to clear
    // the cache.
    auto it = FCache.constFind(index);
    if (it != FCache.constEnd())
        return it.value();
    const TReportPage &page = FModel->Pages[index];
    const double ppm = PixelsPerMM();
    // At least 1 by 1 pixel, so a zero-sized page still yields a paintable image.
    QImage image(qMax(1, qRound(page.SizeMM.width() * ppm)), qMax(1, qRound(page.SizeMM.height() * ppm)),
                 QImage::Format_ARGB32_Premultiplied);
    // The same dpi goes to the image's metadata and to PaintReportPage; 3.78 pixels per millimetre
    // is about 96 dpi, or about 3780 dots per metre.
    const double dpi = ppm * 25.4;
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    {
        // The painter is scoped so it ends before the image is cached and returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        PaintReportPage(painter, page, FModel->PageCount(), dpi, dpi);
    }
    FCache.insert(index, image);
    FCacheOrder.append(index);
    // Eviction follows insertion order and a cache hit does not refresh a page, so the ninth page
    // rendered drops the first one rendered.
    while (FCacheOrder.size() > CacheSize)
        FCache.remove(FCacheOrder.takeFirst());
    return image;
}

void TReportPreview::ClearCache()
{
    FCache.clear();
    FCacheOrder.clear();
}

void TReportPreview::keyPressEvent(QKeyEvent *event)
{
    // Esc only asks to close; whoever owns the preview handles the signal.
    if (event->key() == Qt::Key_Escape) {
        emit closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TReportPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only fitting depends on the width; a fixed zoom keeps its cached images.
    if (FFitWidth) {
        ClearCache();
        UpdateLayout();
    }
}

bool TReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport resizes after this widget, and again when scroll bars appear or vanish, each
    // time changing the width that fitting uses. The event is passed on, not consumed.
    if (watched == FScroll->viewport() && event->type() == QEvent::Resize && FFitWidth) {
        ClearCache();
        UpdateLayout();
    }
    return QWidget::eventFilter(watched, event);
}

void TReportPreview::PrintWithDialog()
{
    if (!FModel)
        return;
    QString error;
    // A cancelled dialog leaves error empty, so only failures show a warning.
    if (!PrintReportWithDialog(*FModel, this, &error) && !error.isEmpty())
        ShowWarning(error);
}

void TReportPreview::SetExports(const QList<TPreviewExport> &exports)
{
    FExports = exports;
    // The menu is rebuilt on each call, so a second SetExports replaces its entries instead of
    // adding to them.
    FExportMenu->clear();
    for (const TPreviewExport &exp : FExports) {
        QAction *a = FExportMenu->addAction(exp.Caption);
        a->setObjectName(exp.Name);
        const QString name = exp.Name;
        // The handler captures only the name and searches FExports when triggered, running every
        // entry of the current list with that name.
        connect(a, &QAction::triggered, this, [this, name] {
            for (const TPreviewExport &e : FExports)
                if (e.Name == name)
                    AskAndExport(e);
        });
    }
    FExportAction->setVisible(!FExports.isEmpty());
}

bool TReportPreview::SaveExport(const QString &name, const QString &fileName, QString *error)
{
    // The first export with that name and a writer runs; an unknown name or a missing writer
    // reports the export as unavailable.
    for (const TPreviewExport &exp : FExports)
        if (exp.Name == name && exp.Write)
            return exp.Write(fileName, error);
    if (error)
        *error = QStringLiteral("Ekspor ini tidak tersedia.");
    return false;
}

void TReportPreview::AskAndExport(const TPreviewExport &exp)
{
    // The suggested file name is the report title, or "laporan", plus the export's suffix;
    // cancelling the dialog writes nothing.
    const QString base = FModel && !FModel->Title.isEmpty() ? FModel->Title : QStringLiteral("laporan");
    const QString name = AskSaveFile(this, exp.Caption, base + '.' + exp.Suffix, exp.Filter);
    if (name.isEmpty())
        return;
    QString error;
    if (!SaveExport(exp.Name, name, &error))
        ShowWarning(error);
}

void TReportPreview::SaveAsPdf()
{
    if (!FModel)
        return;
    const QString name = AskSaveFile(this, QStringLiteral("Simpan PDF"),
                                     FModel->Title.isEmpty() ? QStringLiteral("laporan.pdf") : FModel->Title + QStringLiteral(".pdf"),
                                     QStringLiteral("PDF (*.pdf)"));
    if (name.isEmpty())
        return;
    QString error;
    // Failures show as a warning; a cancelled dialog has already returned above.
    if (!ExportPdf(*FModel, name, &error))
        ShowWarning(error);
}
