/*
 * Turns model pages into painter calls. PaintReportPage scales each item's millimetres by dpi /
 * 25.4 and draws the items in list order, skipping font and pen-colour changes between text items
 * when nothing changed. TPagedPainter drives a paged device: each page first sets the device's
 * page layout from its size. The first call begins the painter and reads the device's dpi, and
 * later calls start a new device page. PaintReportPages clamps the page range and paints it
 * through one TPagedPainter.
 */
#include "report/model/PagePainter.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace {
constexpr double MMPerInch = 25.4;
}

void PaintReportPage(QPainter &painter, const TReportPage &page, int pageCount, double dpiX, double dpiY)
{
    // At 300 dpi one mm is 300 / 25.4 ≈ 11.81 dots, so a 0.2 mm pen is about 2.4 dots.
    const double sx = dpiX / MMPerInch;
    const double sy = dpiY / MMPerInch;
    auto toDevice = [&](const QRectF &r) { return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy); };
    bool fontSet = false;
    QFont currentFont;
    for (const TReportItem &item : page.Items) {
        switch (item.Kind) {
        case NReportItemKind::Rect: {
            const QRectF r = toDevice(item.Rect);
            if (item.Fill.isValid())
                painter.fillRect(r, item.Fill);
            if (item.PenWidth > 0) {
                painter.setPen(QPen(item.Color, item.PenWidth * sx, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                // Without NoBrush, drawRect would also fill with whatever brush an earlier item
                // left on the painter.
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r);
            }
            break;
        }
        case NReportItemKind::Line:
            painter.setPen(QPen(item.Color, item.PenWidth * sx, Qt::SolidLine, Qt::SquareCap));
            painter.drawLine(QLineF(item.Line.x1() * sx, item.Line.y1() * sy, item.Line.x2() * sx, item.Line.y2() * sy));
            break;
        case NReportItemKind::Image:
            if (!item.Image.isNull())
                painter.drawImage(toDevice(item.Rect), item.Image);
            break;
        case NReportItemKind::Painted:
            if (item.Paint) {
                painter.save();
                item.Paint(painter, toDevice(item.Rect));
                painter.restore();
                fontSet = false; // the item may have left another font on the painter
            }
            break;
        case NReportItemKind::Text: {
            // The font is set only when it differs from the last one set, so a run of cells in one
            // font costs one setFont.
            if (!fontSet || !(item.Font == currentFont)) {
                painter.setFont(item.Font);
                currentFont = item.Font;
                fontSet = true;
            }
            // Text is filled in the pen's colour; the grid's pen of the same colour serves as
            // well, and keeping it spares the writer a change of pen before and after every cell.
            if (painter.pen().color() != item.Color)
                painter.setPen(item.Color);
            const QString text = item.ResolvedText(pageCount);
            const QRectF r = toDevice(item.Rect);
            // Without a line height the whole box is one line slot, and the text is centred
            // vertically in it.
            const double lh = item.LineHeight > 0 ? item.LineHeight * sy : r.height();
            // Each line is drawn as a single line, centred in its own slot and not clipped,
            // because layout already broke the lines.
            const int flags = int(item.Align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine
                              | Qt::TextDontClip;
            if (!text.contains('\n')) {
                painter.drawText(QRectF(r.x(), r.y(), r.width(), lh), flags, text);
            } else {
                const QStringList lines = text.split('\n');
                for (int i = 0; i < lines.size(); ++i)
                    painter.drawText(QRectF(r.x(), r.y() + i * lh, r.width(), lh), flags, lines[i]);
            }
            break;
        }
        }
    }
}

namespace {
QPageLayout ReportPageLayout(const TReportPage &page)
{
    // Page sizes are described in portrait; a wide page is the same size turned to landscape.
    const QSizeF s = page.SizeMM;
    // 297×210 mm counts as landscape and is described as 210×297 turned to landscape; a square
    // page counts as portrait.
    const bool landscape = s.width() > s.height();
    // ExactMatch keeps the size exactly as given instead of matching it to a nearby standard size.
    const QPageSize size(landscape ? s.transposed() : s, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}
} // namespace

bool TPagedPainter::Paint(const TReportPage &page, int pageCount)
{
    // The layout is set before begin or newPage, so the device page is created at this page's
    // size.
    FDevice.setPageLayout(ReportPageLayout(page));
    if (FPainted == 0) {
        if (!FPainter.begin(&FDevice))
            return false;
        FPainter.setRenderHint(QPainter::Antialiasing, true);
        FPainter.setRenderHint(QPainter::TextAntialiasing, true);
        // The resolution is read once, after begin, and used for every later page.
        FDpiX = FDevice.logicalDpiX();
        FDpiY = FDevice.logicalDpiY();
    } else {
        FDevice.newPage();
    }
    ++FPainted;
    PaintReportPage(FPainter, page, pageCount, FDpiX, FDpiY);
    return true;
}

void TPagedPainter::End()
{
    if (FPainter.isActive())
        FPainter.end();
}

bool PaintReportPages(QPagedPaintDevice &device, const TPageModel &model, int fromPage, int toPage)
{
    // An empty model paints nothing and reports success without beginning the device.
    if (model.IsEmpty())
        return true;
    // A toPage of 0 (the default) or beyond the end means the last page; fromPage is then clamped
    // into 1..toPage, so fromPage 9 with 4 pages paints page 4 only.
    if (toPage <= 0 || toPage > model.PageCount())
        toPage = model.PageCount();
    fromPage = qBound(1, fromPage, toPage);
    TPagedPainter painter(device);
    for (int p = fromPage; p <= toPage; ++p)
        if (!painter.Paint(model.Pages[p - 1], model.PageCount()))
            return false;
    // The destructor calls End too, so a failed Paint above still finishes the painter on return.
    painter.End();
    return true;
}
