#include "report/layout/DocumentLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QMap>
#include <QTextBlock>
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
        page.Items.last().UsesPageCount = text.contains(QLatin1String("{{Pages}}"));
        y += lh;
    }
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
    const QFont base = FDocument->defaultFont();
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
            const double x1 = blockRect.left() + line.cursorToX(s);
            const double x2 = blockRect.left() + line.cursorToX(e);
            if (fmt.isImageFormat()) {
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
                const double top = lineTop + line.ascent() - h - pageTopPx;
                page.AddImage(QRectF(left + x1 / dpmm, bodyTop + top / dpmm, w / dpmm, h / dpmm), image);
                continue;
            }
            QString piece = text.mid(s, e - s);
            piece.replace(QChar::LineSeparator, ' ').replace(QChar::ObjectReplacementCharacter, ' ');
            piece.replace('\t', ' ');
            if (piece.trimmed().isEmpty())
                continue;
            QFont font = ResolvedFont(fmt, base);
            // The size the text layout really used (size adjustments of headings included).
            const QList<QGlyphRun> runs = line.glyphRuns(s, e - s);
            if (!runs.isEmpty() && runs.first().rawFont().pixelSize() > 0)
                font.setPointSizeF(qRound(runs.first().rawFont().pixelSize() * 72.0 / TTextMeasure::ReferenceDpi * 10) / 10.0);
            QFontMetricsF fm(font, FMeasure.Device());
            const double top = lineTop + line.ascent() - fm.ascent() - pageTopPx;
            const QRectF rect(left + x1 / dpmm, bodyTop + top / dpmm, qMax(0.1, (x2 - x1) / dpmm), fm.height() / dpmm);
            if (fmt.background().style() != Qt::NoBrush)
                page.AddRect(QRectF(rect.x(), bodyTop + (lineTop - pageTopPx) / dpmm, rect.width(), line.height() / dpmm),
                             fmt.background().color(), 0);
            const QColor color = fmt.foreground().style() != Qt::NoBrush ? fmt.foreground().color() : QColor(Qt::black);
            // A page number is measured as its field's text; centred or right-aligned text keeps
            // its place when the number is filled in.
            Qt::Alignment align = Qt::AlignLeft;
            if (piece.contains(QLatin1String("{{Page")))
                align = block.blockFormat().alignment() & (Qt::AlignHCenter | Qt::AlignRight);
            page.AddText(rect, piece, font, align ? align : Qt::AlignLeft, rect.height(), color);
            page.Items.last().UsesPageCount = piece.contains(QLatin1String("{{Pages}}"));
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
// One row of a table in document coordinates (layout pixels): its extent, the cells' left and
// right edges and their own side borders.
struct TCellBox {
    double Left = 0, Right = 0;
    QTextTableCellFormat Format;
};
struct TRowBox {
    double Top = 1e18, Bottom = -1e18;
    QList<TCellBox> Cells;
    QList<QTextBlock> Blocks;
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
        if (!table)
            continue;
        const double pad = table->format().cellPadding() * pxScale;
        const double border = table->format().border();
        const bool grid = border > 0;
        const int headerRows = qBound(0, table->format().headerRowCount(), table->rows() - 1);
        bool sideBorders = false;
        QList<TRowBox> rows;
        // The top of the first line of the table's body rows on each page: where a page's part
        // of the table begins when it continues from the page before.
        QMap<int, double> firstLineTop;
        for (int r = 0; r < table->rows(); ++r) {
            TRowBox row;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.column() != c || cell.row() != r)
                    continue; // covered by a spanning cell
                double l = 1e18, rr = -1e18;
                for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid(); b = b.next()) {
                    const QRectF br = FDocument->documentLayout()->blockBoundingRect(b);
                    row.Top = qMin(row.Top, br.top());
                    row.Bottom = qMax(row.Bottom, br.bottom());
                    l = qMin(l, br.left());
                    rr = qMax(rr, br.right());
                    row.Blocks.append(b);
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
                const QTextTableCellFormat f = cell.format().toTableCellFormat();
                for (auto w : {QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder,
                               QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder})
                    sideBorders = sideBorders || (f.hasProperty(w) && f.doubleProperty(w) > 0);
                row.Cells.append({l - pad, rr + pad, f});
            }
            row.Top -= pad;
            row.Bottom += pad;
            rows.append(row);
        }
        if (!grid && !sideBorders)
            continue;
        // Neighbouring cells share their edges: the gaps for border and spacing are closed.
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c + 1 < rows[r].Cells.size(); ++c)
                rows[r].Cells[c].Right = (rows[r].Cells[c].Right + rows[r].Cells[c + 1].Left) / 2;
            for (int c = 1; c < rows[r].Cells.size(); ++c)
                rows[r].Cells[c].Left = rows[r].Cells[c - 1].Right;
        }
        const QList<TRowBox> unmerged = rows;
        for (int r = 0; r + 1 < rows.size(); ++r) {
            if (pageOf(rows[r].Bottom - pad) == pageOf(rows[r + 1].Top + pad)) {
                const double mid = (rows[r].Bottom + rows[r + 1].Top) / 2;
                rows[r].Bottom = mid;
                rows[r + 1].Top = mid;
            }
        }

        // Draws a row's cells between top and bottom (document coordinates on page p); the top
        // and bottom side borders only where the row really begins and ends.
        auto drawRow = [&](const TRowBox &row, int p, double top, double bottom, bool begins, bool ends) {
            if (row.Cells.isEmpty() || top >= bottom)
                return;
            TReportPage &page = model.Pages[p];
            const double off = p * bodyHeightPx;
            const double y1 = bodyTop + (top - off) / dpmm, y2 = bodyTop + (bottom - off) / dpmm;
            for (const TCellBox &cell : row.Cells) {
                const double x1 = left + cell.Left / dpmm, x2 = left + cell.Right / dpmm;
                if (grid)
                    page.AddRect(QRectF(x1, y1, x2 - x1, y2 - y1), QColor(), qMax(0.1, border * 25.4 / ScreenDpi));
                const QTextTableCellFormat &f = cell.Format;
                if (const double w = CellSideBorder(f, QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle);
                    w > 0 && begins)
                    page.AddLine(QPointF(x1, y1 + w / 2), QPointF(x2, y1 + w / 2), w);
                if (const double w = CellSideBorder(f, QTextFormat::TableCellBottomBorder,
                                                    QTextFormat::TableCellBottomBorderStyle);
                    w > 0 && ends)
                    page.AddLine(QPointF(x1, y2 - w / 2), QPointF(x2, y2 - w / 2), w);
                if (const double w = CellSideBorder(f, QTextFormat::TableCellLeftBorder,
                                                    QTextFormat::TableCellLeftBorderStyle);
                    w > 0)
                    page.AddLine(QPointF(x1 + w / 2, y1), QPointF(x1 + w / 2, y2), w);
                if (const double w = CellSideBorder(f, QTextFormat::TableCellRightBorder,
                                                    QTextFormat::TableCellRightBorderStyle);
                    w > 0)
                    page.AddLine(QPointF(x2 - w / 2, y1), QPointF(x2 - w / 2, y2), w);
            }
        };
        // A row that runs over a page break is drawn on every page it covers: down to the end
        // of the body on one page, from where the table continues on the next.
        for (const TRowBox &row : rows) {
            if (row.Cells.isEmpty() || row.Top > row.Bottom)
                continue;
            const int p1 = pageOf(row.Top + pad), p2 = qMax(p1, pageOf(row.Bottom - pad));
            for (int p = p1; p <= p2; ++p) {
                const double top = p == p1 ? row.Top : firstLineTop.value(p, p * bodyHeightPx + pad) - pad;
                const double bottom = p == p2 ? row.Bottom : (p + 1) * bodyHeightPx;
                drawRow(row, p, top, bottom, p == p1, p == p2);
            }
        }
        // Header rows (<thead>) are repeated at the top of every further page of the table, in
        // the room the text layout keeps free for them above the page's first row.
        if (headerRows == 0)
            continue;
        const int headerPage = pageOf(unmerged[0].Top + pad);
        const double headerBottom = unmerged[headerRows - 1].Bottom;
        for (auto it = firstLineTop.cbegin(); it != firstLineTop.cend(); ++it) {
            if (it.key() <= headerPage)
                continue;
            const double shift = it.value() - pad - headerBottom;
            for (int r = 0; r < headerRows; ++r) {
                for (const QTextBlock &b : unmerged[r].Blocks)
                    AddBlock(model, b, bodyTop, bodyHeightPx, shift);
                TRowBox copy = rows[r];
                copy.Top = (r == 0 ? unmerged[r].Top : rows[r].Top) + shift;
                copy.Bottom = (r == headerRows - 1 ? unmerged[r].Bottom : rows[r].Bottom) + shift;
                drawRow(copy, it.key(), copy.Top, copy.Bottom, true, true);
            }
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
