#include "report/layout/DocumentLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QMap>

#include <functional>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>
#include <QGlyphRun>
#include <QRawFont>

namespace {
constexpr double HeaderGap = 3.0; // mm between page header / footer and the body
constexpr double ScreenDpi = 96.0;

QFont ResolvedFont(const QTextCharFormat &fmt, const QFont &base)
{
    // The document's default font with only what the fragment's format sets on top, the way
    // the text layout itself resolves it.
    QFont f = base;
    if (fmt.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = fmt.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().isEmpty())
            f.setFamilies(families);
    }
    if (fmt.hasProperty(QTextFormat::FontPointSize) && fmt.fontPointSize() > 0)
        f.setPointSizeF(fmt.fontPointSize());
    else if (fmt.hasProperty(QTextFormat::FontPixelSize) && fmt.intProperty(QTextFormat::FontPixelSize) > 0)
        f.setPointSizeF(fmt.intProperty(QTextFormat::FontPixelSize) * 72.0 / ScreenDpi);
    if (fmt.hasProperty(QTextFormat::FontSizeAdjustment)) {
        static const double factors[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4}; // -2 .. +4, as Qt scales them
        const int adjust = qBound(-2, fmt.intProperty(QTextFormat::FontSizeAdjustment), 4);
        if (!fmt.hasProperty(QTextFormat::FontPointSize))
            f.setPointSizeF(base.pointSizeF() * factors[adjust + 2]);
    }
    if (fmt.hasProperty(QTextFormat::FontWeight))
        f.setWeight(QFont::Weight(fmt.fontWeight()));
    if (fmt.hasProperty(QTextFormat::FontItalic))
        f.setItalic(fmt.fontItalic());
    if (fmt.hasProperty(QTextFormat::FontUnderline) || fmt.hasProperty(QTextFormat::TextUnderlineStyle))
        f.setUnderline(fmt.fontUnderline());
    if (fmt.hasProperty(QTextFormat::FontStrikeOut))
        f.setStrikeOut(fmt.fontStrikeOut());
    if (fmt.hasProperty(QTextFormat::FontCapitalization))
        f.setCapitalization(fmt.fontCapitalization());
    if (fmt.hasProperty(QTextFormat::FontLetterSpacing))
        f.setLetterSpacing(fmt.fontLetterSpacingType(), fmt.fontLetterSpacing());
    if (fmt.hasProperty(QTextFormat::FontWordSpacing))
        f.setWordSpacing(fmt.fontWordSpacing());
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The paragraph a table without a grid keeps on its page: the last paragraph with text before
// it in the body (over empty ones), when that is a short paragraph of its own and not the end
// of another table. Invalid when there is none.
QTextBlock LeadInBlock(QTextDocument &doc, QTextTable *table, double pageHeight)
{
    QTextBlock block = doc.findBlock(table->firstPosition() - 1);
    while (block.isValid() && block.text().trimmed().isEmpty() && !QTextCursor(block).currentTable())
        block = block.previous();
    if (!block.isValid() || QTextCursor(block).currentTable() || block.position() >= table->firstPosition())
        return QTextBlock();
    if (doc.documentLayout()->blockBoundingRect(block).height() > pageHeight / 4)
        return QTextBlock();
    if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        return QTextBlock();
    return block;
}

// A table without a grid (a signature block, an aligned label block, a letterhead) that fits on
// one page is never split between two pages, so that a signature never loses its name to the
// next page; and it never stands alone at the top of a page: the paragraph before it (the last
// lines of the letter) goes over with it. Gridded tables may run on over pages.
void KeepLayoutTablesTogether(QTextDocument &doc, double pageHeight)
{
    auto pageOf = [&](double y) { return int(y / pageHeight); };
    // Moving a table moves everything after it: measure again after each move.
    for (bool moved = true; moved;) {
        moved = false;
        for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
            auto *table = qobject_cast<QTextTable *>(frame);
            if (!table || table->format().border() > 0
                || (table->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                continue;
            const QRectF r = doc.documentLayout()->frameBoundingRect(table);
            if (r.height() >= pageHeight)
                continue;
            const bool split = pageOf(r.top()) != pageOf(r.bottom() - 1);
            QTextBlock leadIn = LeadInBlock(doc, table, pageHeight);
            const bool alone =
                leadIn.isValid() && pageOf(doc.documentLayout()->blockBoundingRect(leadIn).bottom() - 1) < pageOf(r.top());
            if (!split && !alone)
                continue;
            // The paragraph before goes to the next page with the table, when both fit there.
            if (leadIn.isValid() && r.bottom() - doc.documentLayout()->blockBoundingRect(leadIn).top() < pageHeight) {
                QTextCursor cursor(leadIn);
                QTextBlockFormat format = leadIn.blockFormat();
                format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
                cursor.setBlockFormat(format);
            } else if (split) {
                QTextTableFormat format = table->format();
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                table->setFormat(format);
            } else {
                continue;
            }
            moved = true;
            break;
        }
    }
}

// A row of a table that fits on one page but would be torn between two starts on the next page
// instead, so that a name is not parted from its second line nor a signature place from its
// row: its cells get nearly the rest of the page as extra top padding. Header rows stay as
// they are.
void KeepTableRowsWhole(QTextDocument &doc, double pageHeight)
{
    constexpr int MovedRow = QTextFormat::UserProperty + 1;
    // Cell padding is given in screen pixels and scaled to the layout's resolution.
    const double pxScale = TTextMeasure::ReferenceDpi / ScreenDpi;
    auto pageOf = [&](double y) { return int(y / pageHeight); };
    for (bool moved = true; moved;) {
        moved = false;
        QList<QTextFrame *> frames{doc.rootFrame()};
        while (!frames.isEmpty() && !moved) {
            QTextFrame *frame = frames.takeFirst();
            frames += frame->childFrames();
            auto *table = qobject_cast<QTextTable *>(frame);
            if (!table)
                continue;
            for (int r = qMax(0, table->format().headerRowCount()); r < table->rows() && !moved; ++r) {
                double top = 1e18, bottom = -1e18;
                QList<QTextTableCell> cells;
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    if (cell.row() != r || cell.column() != c || cell.rowSpan() > 1)
                        continue;
                    top = qMin(top, doc.documentLayout()->blockBoundingRect(cell.firstCursorPosition().block()).top());
                    bottom = qMax(bottom, doc.documentLayout()->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
                    cells.append(cell);
                }
                if (cells.isEmpty() || bottom - top >= pageHeight || pageOf(top) == pageOf(bottom - 1)
                    || cells.first().format().hasProperty(MovedRow))
                    continue;
                // Enough for the first lines to reach over the page's end: the text layout then
                // starts them on the next page, below the repeated header rows.
                const double shift = qMax(0.0, (pageOf(top) + 1) * pageHeight - top - 1) / pxScale;
                for (QTextTableCell &cell : cells) {
                    QTextTableCellFormat format = cell.format().toTableCellFormat();
                    const double padding = format.hasProperty(QTextFormat::TableCellTopPadding)
                                               ? format.topPadding()
                                               : table->format().cellPadding();
                    format.setTopPadding(padding + shift);
                    format.setProperty(MovedRow, true);
                    cell.setFormat(format);
                }
                moved = true;
            }
        }
    }
}
} // namespace

TDocumentLayout::TDocumentLayout(const TReportTemplate &report, const TReportSources &sources)
    : FTemplate(report), FSources(sources)
{
}

std::unique_ptr<QTextDocument> TDocumentLayout::MergedDocument(const TReportTemplate &report,
                                                               const TReportSources &sources, QPaintDevice *device)
{
    auto doc = std::make_unique<QTextDocument>();
    if (device)
        doc->documentLayout()->setPaintDevice(device);
    QFont base = report.Styles.Font(QStringLiteral("Default"));
    doc->setDefaultFont(base);
    doc->setDocumentMargin(0);
    TMergeContext merge(sources);
    QList<QPair<QString, QImage>> images;
    const QString html = merge.MergeDocument(report.Html, &images);
    for (const auto &image : images)
        doc->addResource(QTextDocument::ImageResource, QUrl(image.first), image.second);
    doc->setHtml(html);
    return doc;
}

double TDocumentLayout::TextLinesHeight(const QList<TReportTextLine> &lines, const QString &defaultStyle)
{
    double h = 0;
    for (const TReportTextLine &l : lines)
        h += FMeasure.LineHeight(FTemplate.Styles.Font(l.Style.isEmpty() ? defaultStyle : l.Style));
    return h;
}

void TDocumentLayout::AddTextLines(TReportPage &page, const QList<TReportTextLine> &lines,
                                   const QString &defaultStyle, double top, int pageNumber)
{
    TMergeContext merge(FSources);
    merge.Page = pageNumber;
    const double left = FTemplate.MarginsMM.left();
    const double width = page.SizeMM.width() - left - FTemplate.MarginsMM.right();
    double y = top;
    for (const TReportTextLine &l : lines) {
        const QString style = l.Style.isEmpty() ? defaultStyle : l.Style;
        const QFont font = FTemplate.Styles.Font(style);
        const double lh = FMeasure.LineHeight(font);
        const QString text = merge.Merge(l.Text);
        page.AddText(QRectF(left, y, width, lh), text, font, l.Align, lh, FTemplate.Styles.TextColor(style));
        y += lh;
    }
}

void TDocumentLayout::AddTextPiece(TReportPage &page, const QTextBlock &block, const QTextLine &line,
                                   const QTextCharFormat &fmt, int start, int end, const QString &piece, double blockLeft,
                                   double lineTop, double bodyTop)
{
    const double dpmm = TTextMeasure::DotsPerMM;
    const double x1 = blockLeft + line.cursorToX(start), x2 = blockLeft + line.cursorToX(end);
    QFont font = ResolvedFont(fmt, FDocument->defaultFont());
    // The size the text layout really used (size adjustments of headings included).
    const QList<QGlyphRun> runs = line.glyphRuns(start, end - start);
    if (!runs.isEmpty() && runs.first().rawFont().pixelSize() > 0)
        font.setPointSizeF(qRound(runs.first().rawFont().pixelSize() * 72.0 / TTextMeasure::ReferenceDpi * 10) / 10.0);
    QFontMetricsF fm(font, FMeasure.Device());
    const double top = lineTop + line.ascent() - fm.ascent();
    const QRectF rect(FTemplate.MarginsMM.left() + x1 / dpmm, bodyTop + top / dpmm, qMax(0.1, (x2 - x1) / dpmm),
                      fm.height() / dpmm);
    if (fmt.background().style() != Qt::NoBrush)
        page.AddRect(QRectF(rect.x(), bodyTop + lineTop / dpmm, rect.width(), line.height() / dpmm),
                     fmt.background().color(), 0);
    const QColor color = fmt.foreground().style() != Qt::NoBrush ? fmt.foreground().color() : QColor(Qt::black);
    // A page number is measured as its field's text; centred or right-aligned text keeps its
    // place when the number is filled in.
    Qt::Alignment align = Qt::AlignLeft;
    if (piece.contains(QLatin1String("{{Page")))
        align = block.blockFormat().alignment() & (Qt::AlignHCenter | Qt::AlignRight);
    page.AddText(rect, piece, font, align ? align : Qt::AlignLeft, rect.height(), color);
}

void TDocumentLayout::AddBlock(TPageModel &model, const QTextBlock &block, double bodyTop, double bodyHeightPx,
                               double shiftPx)
{
    QTextLayout *layout = block.layout();
    if (!layout || !block.isVisible())
        return;
    const double dpmm = TTextMeasure::DotsPerMM;
    const QRectF blockRect = FDocument->documentLayout()->blockBoundingRect(block).translated(0, shiftPx);
    const QString text = block.text();
    const double left = FTemplate.MarginsMM.left();
    auto pageOf = [&](double docY) {
        const int p = int((docY + 0.5) / bodyHeightPx);
        return qBound(0, p, model.PageCount() - 1);
    };
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const double lineTop = blockRect.top() + line.y();
        const int p = pageOf(lineTop);
        TReportPage &page = model.Pages[p];
        const double pageTopPx = p * bodyHeightPx;
        const int lineStart = line.textStart();
        const int lineEnd = lineStart + line.textLength();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            const int fs = frag.position() - block.position();
            const int s = qMax(fs, lineStart);
            const int e = qMin(fs + frag.length(), lineEnd);
            if (s >= e)
                continue;
            const QTextCharFormat fmt = frag.charFormat();
            if (fmt.isImageFormat()) {
                const double x1 = blockRect.left() + line.cursorToX(s);
                const QTextImageFormat imf = fmt.toImageFormat();
                const QImage image = FDocument->resource(QTextDocument::ImageResource, QUrl(imf.name())).value<QImage>();
                if (image.isNull() || image.width() <= 0)
                    continue;
                const double scale = TTextMeasure::ReferenceDpi / ScreenDpi;
                double w = imf.width() > 0 ? imf.width() : image.width();
                double h = imf.height() > 0 ? imf.height()
                                            : (imf.width() > 0 ? image.height() * imf.width() / image.width() : image.height());
                w *= scale;
                h *= scale;
                // The text layout puts a picture on the baseline, or for a vertically centred
                // one (a cell with valign="middle") half an x-height lower, with the font's
                // screen metrics, as Qt's own layout sizes inline objects.
                double rise = h;
                if (fmt.verticalAlignment() == QTextCharFormat::AlignMiddle)
                    rise = h / 2 + QFontMetricsF(fmt.font()).xHeight() / 4;
                const double top = lineTop + line.ascent() - rise - pageTopPx;
                page.AddImage(QRectF(left + x1 / dpmm, bodyTop + top / dpmm, w / dpmm, h / dpmm), image);
                continue;
            }
            QString fragmentText = text.mid(s, e - s);
            fragmentText.replace(QChar::LineSeparator, ' ').replace(QChar::ObjectReplacementCharacter, ' ');
            fragmentText.replace('\t', ' ');
            if (fragmentText.trimmed().isEmpty())
                continue;
            // Justified lines have wider spaces than the font's: each word is placed where the
            // layout put it. Other text goes as one piece per fragment and line.
            QList<QPair<int, int>> spans; // start and end within the block
            if (block.blockFormat().alignment() & Qt::AlignJustify) {
                for (int k = 0; k < fragmentText.size();) {
                    while (k < fragmentText.size() && fragmentText[k] == ' ')
                        ++k;
                    int j = k;
                    while (j < fragmentText.size() && fragmentText[j] != ' ')
                        ++j;
                    if (j > k)
                        spans.append({s + k, s + j});
                    k = j;
                }
            } else {
                spans.append({s, e});
            }
            for (const auto &[ws, we] : spans)
                AddTextPiece(page, block, line, fmt, ws, we, fragmentText.mid(ws - s, we - ws), blockRect.left(),
                             lineTop - pageTopPx, bodyTop);
        }
    }
    // A horizontal rule under the block (<hr/>).
    if (block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
        const double y = blockRect.center().y();
        const int p = pageOf(y);
        const double yy = bodyTop + (y - p * bodyHeightPx) / dpmm;
        model.Pages[p].AddLine(QPointF(left + blockRect.left() / dpmm, yy), QPointF(left + blockRect.right() / dpmm, yy),
                               0.3);
    }
}

namespace {
// One cell of a table: the rows and columns it covers, its blocks and its own side borders.
struct TCellBox {
    int Row = 0, LastRow = 0, Column = 0, LastColumn = 0;
    QList<QTextBlock> Blocks;
    QTextTableCellFormat Format;
};

// The width in mm of one side border a cell sets itself ("border-top: 2px solid"), 0 for none.
double CellSideBorder(const QTextTableCellFormat &f, QTextFormat::Property width, QTextFormat::Property style)
{
    if (!f.hasProperty(width) || f.doubleProperty(width) <= 0)
        return 0;
    if (f.hasProperty(style) && f.intProperty(style) == QTextFrameFormat::BorderStyle_None)
        return 0;
    return f.doubleProperty(width) * 25.4 / ScreenDpi;
}

// Closes the gaps between neighbours: each boundary goes to the middle of the gap (the room for
// border and spacing). lo[i] and hi[i] are where part i begins and ends.
void CloseGaps(QList<double> &lo, QList<double> &hi, const std::function<bool(int)> &joined)
{
    for (int i = 0; i + 1 < lo.size(); ++i) {
        if (!joined(i))
            continue;
        const double mid = (hi[i] + lo[i + 1]) / 2;
        hi[i] = mid;
        lo[i + 1] = mid;
    }
}
} // namespace

void TDocumentLayout::AddTables(TPageModel &model, double bodyTop, double bodyHeightPx)
{
    const double dpmm = TTextMeasure::DotsPerMM;
    const double left = FTemplate.MarginsMM.left();
    // Table padding and border widths are screen pixels; the layout scaled them to its device.
    const double pxScale = TTextMeasure::ReferenceDpi / ScreenDpi;
    auto pageOf = [&](double docY) { return qBound(0, int((docY + 0.5) / bodyHeightPx), model.PageCount() - 1); };
    QList<QTextFrame *> frames{FDocument->rootFrame()};
    while (!frames.isEmpty()) {
        QTextFrame *frame = frames.takeFirst();
        frames += frame->childFrames();
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table || table->rows() == 0 || table->columns() == 0)
            continue;
        const double pad = table->format().cellPadding() * pxScale;
        const double border = table->format().border();
        const bool grid = border > 0;
        const int headerRows = qBound(0, table->format().headerRowCount(), table->rows() - 1);
        const int rowCount = table->rows(), columnCount = table->columns();
        // Row and column edges from the cells' text: a row begins where the text of a cell that
        // starts in it begins and ends where the text of a cell that ends in it ends (padding
        // added); columns likewise.
        QList<double> top(rowCount, 1e18), bottom(rowCount, -1e18), colLeft(columnCount, 1e18),
            colRight(columnCount, -1e18);
        // The top of the first line of the table's body rows on each page: where a page's part
        // of the table begins when it continues from the page before.
        QMap<int, double> firstLineTop;
        QList<TCellBox> cells;
        bool sideBorders = false;
        for (int r = 0; r < rowCount; ++r) {
            for (int c = 0; c < columnCount; ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.column() != c || cell.row() != r)
                    continue; // covered by a spanning cell
                TCellBox box;
                box.Row = r;
                box.LastRow = qMin(rowCount, r + cell.rowSpan()) - 1;
                box.Column = c;
                box.LastColumn = qMin(columnCount, c + cell.columnSpan()) - 1;
                box.Format = cell.format().toTableCellFormat();
                for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid(); b = b.next()) {
                    const QRectF br = FDocument->documentLayout()->blockBoundingRect(b);
                    top[r] = qMin(top[r], br.top() - pad);
                    bottom[box.LastRow] = qMax(bottom[box.LastRow], br.bottom() + pad);
                    colLeft[c] = qMin(colLeft[c], br.left() - pad);
                    colRight[box.LastColumn] = qMax(colRight[box.LastColumn], br.right() + pad);
                    box.Blocks.append(b);
                    if (r >= headerRows && b.layout()) {
                        for (int i = 0; i < b.layout()->lineCount(); ++i) {
                            const double y = br.top() + b.layout()->lineAt(i).y();
                            const int p = pageOf(y);
                            firstLineTop[p] = firstLineTop.contains(p) ? qMin(firstLineTop[p], y) : y;
                        }
                    }
                    if (b == cell.lastCursorPosition().block())
                        break;
                }
                for (auto w : {QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder,
                               QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder})
                    sideBorders = sideBorders || (box.Format.hasProperty(w) && box.Format.doubleProperty(w) > 0);
                cells.append(box);
            }
        }
        if (!grid && !sideBorders)
            continue;
        // A row or column that no cell begins or ends in takes its neighbour's edge.
        for (int r = 0; r < rowCount; ++r) {
            if (top[r] > 1e17)
                top[r] = r > 0 ? bottom[r - 1] : 0;
            if (bottom[r] < top[r])
                bottom[r] = top[r];
        }
        for (int c = 0; c < columnCount; ++c) {
            if (colLeft[c] > 1e17)
                colLeft[c] = c > 0 ? colRight[c - 1] : 0;
            if (colRight[c] < colLeft[c])
                colRight[c] = colLeft[c];
        }
        const QList<double> headerTop = top, headerBottom = bottom;
        CloseGaps(colLeft, colRight, [](int) { return true; });
        CloseGaps(top, bottom, [&](int r) { return pageOf(bottom[r] - pad) == pageOf(top[r + 1] + pad); });

        // Draws a cell between y1 and y2 (document coordinates on page p); the top and bottom
        // side borders only where the cell really begins and ends.
        auto drawCell = [&](const TCellBox &cell, int p, double y1doc, double y2doc, bool begins, bool ends) {
            if (y1doc >= y2doc)
                return;
            TReportPage &page = model.Pages[p];
            const double off = p * bodyHeightPx;
            const double y1 = bodyTop + (y1doc - off) / dpmm, y2 = bodyTop + (y2doc - off) / dpmm;
            const double x1 = left + colLeft[cell.Column] / dpmm, x2 = left + colRight[cell.LastColumn] / dpmm;
            if (grid)
                page.AddRect(QRectF(x1, y1, x2 - x1, y2 - y1), QColor(), qMax(0.1, border * 25.4 / ScreenDpi));
            const QTextTableCellFormat &f = cell.Format;
            if (const double w = CellSideBorder(f, QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle);
                w > 0 && begins)
                page.AddLine(QPointF(x1, y1 + w / 2), QPointF(x2, y1 + w / 2), w);
            if (const double w =
                    CellSideBorder(f, QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle);
                w > 0 && ends)
                page.AddLine(QPointF(x1, y2 - w / 2), QPointF(x2, y2 - w / 2), w);
            if (const double w = CellSideBorder(f, QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle);
                w > 0)
                page.AddLine(QPointF(x1 + w / 2, y1), QPointF(x1 + w / 2, y2), w);
            if (const double w =
                    CellSideBorder(f, QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle);
                w > 0)
                page.AddLine(QPointF(x2 - w / 2, y1), QPointF(x2 - w / 2, y2), w);
        };
        // A cell that runs over a page break is drawn on every page it covers: down to the end
        // of the body on one page, from where the table continues on the next.
        for (const TCellBox &cell : cells) {
            const double y1 = top[cell.Row], y2 = bottom[cell.LastRow];
            const int p1 = pageOf(y1 + pad), p2 = qMax(p1, pageOf(y2 - pad));
            for (int p = p1; p <= p2; ++p)
                drawCell(cell, p, p == p1 ? y1 : firstLineTop.value(p, p * bodyHeightPx + pad) - pad,
                         p == p2 ? y2 : (p + 1) * bodyHeightPx, p == p1, p == p2);
        }
        // Header rows (<thead>) are repeated at the top of every further page of the table, in
        // the room the text layout keeps free for them above the page's first row.
        if (headerRows == 0)
            continue;
        // They come first in the page's drawing order, as on the table's first page.
        const int headerPage = pageOf(headerTop[0] + pad);
        for (auto it = firstLineTop.cbegin(); it != firstLineTop.cend(); ++it) {
            if (it.key() <= headerPage)
                continue;
            const double shift = it.value() - pad - headerBottom[headerRows - 1];
            TPageModel copy;
            copy.Pages = QList<TReportPage>(model.PageCount());
            for (const TCellBox &cell : cells) {
                if (cell.Row >= headerRows)
                    continue;
                for (const QTextBlock &b : cell.Blocks)
                    AddBlock(copy, b, bodyTop, bodyHeightPx, shift);
            }
            std::swap(model.Pages[it.key()].Items, copy.Pages[it.key()].Items);
            for (const TCellBox &cell : cells) {
                if (cell.Row >= headerRows)
                    continue;
                const double y1 = (cell.Row == 0 ? headerTop[0] : top[cell.Row]) + shift;
                const double y2 =
                    (cell.LastRow == headerRows - 1 ? headerBottom[cell.LastRow] : bottom[cell.LastRow]) + shift;
                drawCell(cell, it.key(), y1, y2, true, true);
            }
            model.Pages[it.key()].Items += copy.Pages[it.key()].Items;
        }
    }
}

void TDocumentLayout::LayoutAll(TPageModel &model)
{
    FDocument = MergedDocument(FTemplate, FSources, FMeasure.Device());

    const QSizeF pageSize = FTemplate.PageSizeMM();
    const QMarginsF m = FTemplate.MarginsMM;
    const double headerH = TextLinesHeight(FTemplate.PageHeader, QStringLiteral("PageHeader"));
    const double footerH = TextLinesHeight(FTemplate.PageFooter, QStringLiteral("PageFooter"));
    const double bodyTop = m.top() + (headerH > 0 ? headerH + HeaderGap : 0);
    const double bodyBottom = pageSize.height() - m.bottom() - (footerH > 0 ? footerH + HeaderGap : 0);
    const double widthMM = qMax(10.0, pageSize.width() - m.left() - m.right());
    const double bodyHeightMM = qMax(10.0, bodyBottom - bodyTop);
    const double dpmm = TTextMeasure::DotsPerMM;
    FDocument->setPageSize(QSizeF(widthMM * dpmm, bodyHeightMM * dpmm));
    KeepLayoutTablesTogether(*FDocument, bodyHeightMM * dpmm);
    KeepTableRowsWhole(*FDocument, bodyHeightMM * dpmm);
    const int pages = qMax(1, FDocument->pageCount());

    const int first = model.PageCount();
    TPageModel local;
    for (int p = 0; p < pages; ++p) {
        TReportPage page;
        page.SizeMM = pageSize;
        local.Pages.append(page);
    }
    for (QTextBlock b = FDocument->begin(); b.isValid(); b = b.next())
        AddBlock(local, b, bodyTop, bodyHeightMM * dpmm);
    AddTables(local, bodyTop, bodyHeightMM * dpmm);
    // A page break before the very first paragraph leaves an empty first page: drop it.
    while (local.Pages.size() > 1 && local.Pages.first().Items.isEmpty())
        local.Pages.removeFirst();
    for (int p = 0; p < local.Pages.size(); ++p) {
        // Page numbers in the body are filled in now that the page is known.
        for (TReportItem &item : local.Pages[p].Items)
            if (item.Kind == NReportItemKind::Text)
                item.Text.replace(QLatin1String("{{Page}}"), QString::number(first + p + 1));
        AddTextLines(local.Pages[p], FTemplate.PageHeader, QStringLiteral("PageHeader"), m.top(), first + p + 1);
        AddTextLines(local.Pages[p], FTemplate.PageFooter, QStringLiteral("PageFooter"),
                     pageSize.height() - m.bottom() - footerH, first + p + 1);
        model.Pages.append(std::move(local.Pages[p]));
    }
}
