#include "report/layout/DocumentLayout.h"

#include <QAbstractTextDocumentLayout>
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

// A table without a grid (a signature block, an aligned label block, a letterhead) that fits on
// one page but would be split between two starts on the next page instead, so that a signature
// never loses its name to the next page. Gridded tables may run on over pages.
void KeepLayoutTablesTogether(QTextDocument &doc, double pageHeight)
{
    // Moving a table moves everything after it: measure again after each move.
    for (bool moved = true; moved;) {
        moved = false;
        for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
            auto *table = qobject_cast<QTextTable *>(frame);
            if (!table || table->format().border() > 0
                || (table->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                continue;
            const QRectF r = doc.documentLayout()->frameBoundingRect(table);
            if (r.height() >= pageHeight || int(r.top() / pageHeight) == int((r.bottom() - 1) / pageHeight))
                continue;
            QTextTableFormat format = table->format();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            table->setFormat(format);
            moved = true;
            break;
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
        page.Items.last().UsesPageCount = text.contains(QLatin1String("{{Pages}}"));
        y += lh;
    }
}

void TDocumentLayout::AddBlock(TPageModel &model, const QTextBlock &block, double bodyTop, double bodyHeightPx)
{
    QTextLayout *layout = block.layout();
    if (!layout || !block.isVisible())
        return;
    const double dpmm = TTextMeasure::DotsPerMM;
    const QRectF blockRect = FDocument->documentLayout()->blockBoundingRect(block);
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
            page.AddText(rect, piece, font, Qt::AlignLeft, rect.height(), color);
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

void TDocumentLayout::AddTableBorders(TPageModel &model, double bodyTop, double bodyHeightPx)
{
    const double dpmm = TTextMeasure::DotsPerMM;
    const double left = FTemplate.MarginsMM.left();
    // Table padding and border widths are screen pixels; the layout scaled them to its device.
    const double pxScale = TTextMeasure::ReferenceDpi / ScreenDpi;
    QList<QTextFrame *> frames{FDocument->rootFrame()};
    while (!frames.isEmpty()) {
        QTextFrame *frame = frames.takeFirst();
        frames += frame->childFrames();
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table || table->format().border() <= 0)
            continue;
        const double pad = table->format().cellPadding() * pxScale;
        const double border = table->format().border();
        struct TCellBox {
            double Left, Right;
        };
        struct TRowBox {
            double Top = 1e18, Bottom = -1e18;
            QList<TCellBox> Cells;
        };
        QList<TRowBox> rows;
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
                    if (b == cell.lastCursorPosition().block())
                        break;
                }
                row.Cells.append({l - pad, rr + pad});
            }
            row.Top -= pad;
            row.Bottom += pad;
            rows.append(row);
        }
        // Neighbouring cells share their edges: the gaps for border and spacing are closed.
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c + 1 < rows[r].Cells.size(); ++c)
                rows[r].Cells[c].Right = (rows[r].Cells[c].Right + rows[r].Cells[c + 1].Left) / 2;
            for (int c = 1; c < rows[r].Cells.size(); ++c)
                rows[r].Cells[c].Left = rows[r].Cells[c - 1].Right;
            if (r + 1 < rows.size()) {
                const int p1 = int((rows[r].Top + pad) / bodyHeightPx);
                const int p2 = int((rows[r + 1].Top + pad) / bodyHeightPx);
                if (p1 == p2) {
                    const double mid = (rows[r].Bottom + rows[r + 1].Top) / 2;
                    rows[r].Bottom = mid;
                    rows[r + 1].Top = mid;
                }
            }
        }
        for (const TRowBox &row : rows) {
            if (row.Cells.isEmpty() || row.Top > row.Bottom)
                continue;
            const int p = qBound(0, int((row.Top + pad + 0.5) / bodyHeightPx), model.PageCount() - 1);
            const double off = p * bodyHeightPx;
            for (const TCellBox &cell : row.Cells)
                model.Pages[p].AddRect(QRectF(left + cell.Left / dpmm, bodyTop + (row.Top - off) / dpmm,
                                              (cell.Right - cell.Left) / dpmm, (row.Bottom - row.Top) / dpmm),
                                       QColor(), qMax(0.1, border * 25.4 / ScreenDpi));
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
    AddTableBorders(local, bodyTop, bodyHeightMM * dpmm);
    // A page break before the very first paragraph leaves an empty first page: drop it.
    while (local.Pages.size() > 1 && local.Pages.first().Items.isEmpty())
        local.Pages.removeFirst();
    for (int p = 0; p < local.Pages.size(); ++p) {
        AddTextLines(local.Pages[p], FTemplate.PageHeader, QStringLiteral("PageHeader"), m.top(), first + p + 1);
        AddTextLines(local.Pages[p], FTemplate.PageFooter, QStringLiteral("PageFooter"),
                     pageSize.height() - m.bottom() - footerH, first + p + 1);
        model.Pages.append(std::move(local.Pages[p]));
    }
}
