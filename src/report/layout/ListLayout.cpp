/*
 * Lays out a tabular list report as pages of text, rectangle and image primitives. The pages hold
 * a report header with an optional logo, a column header, one band per data row with group headers
 * and group footers carrying totals, a grand total, a summary and signature blocks, all between
 * page header and footer lines. Prepare fixes the page geometry and column widths once. Fill then
 * turns the data lazily into a queue of bands through the stages report header, rows, closing and
 * done, and LayoutNextPage takes bands off the front of that queue until a page is full. Band
 * items are kept relative to the band's top and shifted to their page position only when placed,
 * while keep-with-next and new-page flags on the bands decide where pages break.
 */
#include "report/layout/ListLayout.h"

#include "report/layout/ColumnFit.h"
#include "report/util/ReportFormat.h"

namespace {
constexpr double VerticalPad = 0.6; // mm above and below the text of a cell
constexpr double BandGap = 2.0;     // mm between the report header, the table and the summary

// The widest piece of text that must not be split (a whole line, or a word), over many cells.
// A piece whose rough width (TTextMeasure::RoughDots, never less than the shaped width) is no
// wider than the widest so far is passed over; the others are measured exactly, as the wrapping
// measures them.
class TWidestPiece {
public:
    // The measure is held by reference, so a TWidestPiece must not outlive it; the font is kept by
    // value.
    TWidestPiece(TTextMeasure &measure, const QFont &font) : FMeasure(measure), FFont(font) {}

    // The larger of widest (mm) and the text's widest line (whole) or word.
    double Widest(const QString &text, bool whole, double widest)
    {
        const QStringView all(text);
        // Comparisons run in dots; the result is converted back to mm on return.
        double widestDots = widest * TTextMeasure::DotsPerMM;
        qsizetype start = 0;
        // The loop runs one past the end and reads a newline there, so the last piece is closed
        // like the others. Pieces end at line breaks and, unless whole is set, at spaces: "Jl.
        // Merdeka 10" gives "Jl.", "Merdeka" and "10" with whole false, and one piece with whole
        // true.
        for (qsizetype i = 0; i <= all.size(); ++i) {
            const QChar ch = i < all.size() ? all[i] : QChar('\n');
            if (ch != '\n' && ch != '\r' && (whole || ch != ' '))
                continue;
            const QStringView piece = all.mid(start, i - start).trimmed();
            start = i + 1;
            // Empty pieces, such as the one between \r and \n, are skipped. A piece whose rough
            // width does not exceed the widest so far cannot be wider when measured exactly, so
            // the exact measure is spared.
            if (piece.isEmpty() || FMeasure.RoughDots(FFont, piece) <= widestDots)
                continue;
            widestDots = qMax(widestDots, FMeasure.ExactDots(FFont, piece));
        }
        return widestDots / TTextMeasure::DotsPerMM;
    }

private:
    TTextMeasure &FMeasure;
    QFont FFont;
};
} // namespace

// All preparation happens on construction; the template and sources are held by reference and must
// outlive the layout.
TListLayout::TListLayout(const TReportTemplate &report, const TReportSources &sources)
    : FTemplate(report), FSources(sources), FMerge(sources)
{
    Prepare();
}

// Order matters here. FColField and the number digits must exist before FitColumnsToPaper reads
// cells, the widths and font scale before MakeColumnHeader wraps captions, FGroupField before
// Rewind sizes the group lists on it, and the column header before FMaxRowHeight subtracts its
// height.
void TListLayout::Prepare()
{
    FPageSize = FTemplate.PageSizeMM();
    const QMarginsF m = FTemplate.MarginsMM;
    FLeft = m.left();
    FTop = m.top();
    // The body width never drops below 10 mm; a 210 mm page with 20 mm left and right margins
    // gives 170.
    FWidth = qMax(10.0, FPageSize.width() - m.left() - m.right());
    FBottom = FPageSize.height() - m.bottom();

    const TReportData *data = FSources.Main;
    for (const TListColumn &c : FTemplate.Columns) {
        // "#" marks a running row number column (-2). A field the main data lacks, or no main data
        // at all, gives -1 and empty cells.
        if (c.Field == QLatin1String("#"))
            FColField.append(-2);
        else
            FColField.append(data ? data->FieldIndex(c.Field) : -1);
        int least = -1, most = -1;
        // Columns without a number format keep -1 in both lists, which CellText reads as "not a
        // number column".
        if (!IsNumberFormat(c.Format, &most, &least))
            least = most = -1;
        FColLeast.append(least);
        FColMost.append(most);
    }
    FitColumnsToPaper();
    for (const TListGroup &g : FTemplate.Groups)
        FGroupField.append(data ? data->FieldIndex(g.Field) : -1);
    Rewind();
    FColumnHeader = MakeColumnHeader();

    // The tallest a row may get: a full page below the header and column header, so a row of
    // endless text is cut instead of pushing the layout into an endless run of pages.
    double footer = 0;
    for (const TReportTextLine &l : FTemplate.PageFooter)
        footer += FMeasure.LineHeight(FTemplate.Styles.Font(l.Style.isEmpty() ? QStringLiteral("PageFooter") : l.Style));
    double header = 0;
    for (const TReportTextLine &l : FTemplate.PageHeader)
        header += FMeasure.LineHeight(FTemplate.Styles.Font(l.Style.isEmpty() ? QStringLiteral("PageHeader") : l.Style));
    // The footer's lines, unwrapped, are taken off the usable height once with a gap, so bands
    // stop above the footer LayoutNextPage draws at the bottom margin.
    FBottom -= footer > 0 ? footer + BandGap : 0;
    // E.g. a 277 mm bottom less one 4 mm footer line and the gap (FBottom 271), top 20, one 4 mm
    // header line and a 9.6 mm column header give 271 − 20 − 4 − 2 − 9.6 = 235.4 mm; it is never
    // below 5.
    FMaxRowHeight = qMax(5.0, FBottom - FTop - header - (header > 0 ? BandGap : 0) - FColumnHeader.Height);
}

// Returns the band generator to its start: stage, row, page count, queue, and one empty key and
// one empty totals per group.
void TListLayout::Rewind()
{
    FStage = NStage::ReportHeader;
    FRow = 0;
    FPageIndex = 0;
    FQueue.clear();
    FGroupKeys = QStringList(FGroupField.size(), QString());
    FGroupTotals = QList<TTotals>(FGroupField.size(), EmptyTotals());
    FGrandTotals = EmptyTotals();
}

QFont TListLayout::TableFont(const QString &style) const
{
    // Only shrinks: a fit scale below 1 reduces table fonts, while a scale of 1 or more leaves
    // them as the style gives them.
    QFont font = FTemplate.Styles.Font(style);
    if (FFontScale < 1)
        font.setPointSizeF(font.pointSizeF() * FFontScale);
    return font;
}

bool TListLayout::KeepsCellWhole(int column) const
{
    // Numbers, dates and row numbers read wrongly when split over lines.
    const QString &format = FTemplate.Columns[column].Format;
    return FColField[column] == -2 || IsNumberFormat(format) || format.startsWith(QLatin1String("date"));
}

// Measures every cell of the main data once, summing a grand total into a local TTotals so its
// text can be measured too. It then lets FitColumns share FWidth among the columns; the result
// fills FColX, FColW, FFontScale and FOneLine, which every later band reads.
void TListLayout::FitColumnsToPaper()
{
    // What each column needs so no number, date or word is split: its caption's longest word,
    // the widest cell over all rows and the grand total.
    const int n = FTemplate.Columns.size();
    TWidestPiece header(FMeasure, FTemplate.Styles.Font(QStringLiteral("ColumnHeader")));
    TWidestPiece cells(FMeasure, FTemplate.Styles.Font(QStringLiteral("Data")));
    const QFont totalFont = FTemplate.Styles.Font(QStringLiteral("Total"));
    const QFont footerFont = FTemplate.Styles.Font(QStringLiteral("GroupFooter"));
    QList<TColumnNeeds> needs(n);
    QList<bool> whole(n), broken(n, false);
    for (int c = 0; c < n; ++c) {
        needs[c].Wanted = FTemplate.Columns[c].Width;
        // Captions may break between words, so only their longest word counts.
        needs[c].TextMin = header.Widest(FTemplate.Columns[c].Caption, false, 0);
        whole[c] = KeepsCellWhole(c);
    }
    const int rows = FSources.Main ? FSources.Main->RowCount() : 0;
    TTotals totals = EmptyTotals();
    for (int row = 0; row < rows; ++row) {
        Accumulate({&totals}, row);
        for (int c = 0; c < n; ++c) {
            const QString text = CellText(c, row);
            // A kept-whole column whose text holds a line break can never be one line, so it loses
            // the single-line shortcut RowBand uses.
            if (whole[c] && !broken[c])
                broken[c] = text.contains('\n') || text.contains('\r');
            needs[c].TextMin = cells.Widest(text, whole[c], needs[c].TextMin);
        }
    }
    for (int c = 0; c < n; ++c) {
        const QString text = TotalText(c, totals);
        if (!text.isEmpty())
            needs[c].TextMin = qMax(needs[c].TextMin, qMax(FMeasure.Width(totalFont, text), FMeasure.Width(footerFont, text)));
        // A hair more than the text so measuring again at the cell never comes out wider.
        needs[c].TextMin += 0.05;
    }
    // Padding is counted on both sides of a cell.
    const TColumnFitResult fit = FitColumns(needs, FWidth, 2 * FTemplate.CellPaddingMM, FTemplate.FitWidth);
    FFontScale = fit.FontScale;
    double x = FLeft;
    for (int c = 0; c < n; ++c) {
        const double w = fit.Widths[c];
        FColX.append(x);
        FColW.append(w);
        x += w;
        // Every cell of such a column is one line, as measured here, when the column got the
        // width its widest cell needs at the table's own font size.
        FOneLine.append(whole[c] && !broken[c] && FFontScale == 1 && w - 2 * FTemplate.CellPaddingMM >= needs[c].TextMin);
    }
}

// One sum and one count per column, parallel to FTemplate.Columns.
TListLayout::TTotals TListLayout::EmptyTotals() const
{
    TTotals t;
    for (int i = 0; i < FTemplate.Columns.size(); ++i) {
        t.Sums.append(TDecimal());
        t.Counts.append(0);
    }
    return t;
}

void TListLayout::Accumulate(const QList<TTotals *> &totals, int row)
{
    // Each value is read once and added to every total it counts in (the groups' and the grand).
    for (TTotals *t : totals)
        ++t->Rows;
    // Only columns with a total kind and a real field are read.
    for (int c = 0; c < FTemplate.Columns.size(); ++c) {
        if (FTemplate.Columns[c].Total == NTotalKind::None || FColField[c] < 0)
            continue;
        const QVariant v = FSources.Main->Value(row, FColField[c]);
        // Null values are not counted. A non-null value TDecimal cannot read is still counted but
        // adds nothing to the sum.
        if (v.isNull())
            continue;
        bool ok = false;
        const TDecimal d = TDecimal::FromVariant(v, &ok);
        for (TTotals *t : totals) {
            ++t->Counts[c];
            if (ok)
                t->Sums[c] += d;
        }
    }
}

QString TListLayout::CellText(int column, int row)
{
    const int f = FColField[column];
    // Row numbers start at 1.
    if (f == -2)
        return QString::number(row + 1);
    if (f < 0)
        return QString();
    const TListColumn &c = FTemplate.Columns[column];
    const TReportData *data = FSources.Main;
    if (c.Format.isEmpty())
        return data->DisplayText(row, f);
    // FColMost is at least 0 only for number formats; a value that cannot be formatted as a number
    // falls back to the data's own display text.
    if (FColMost[column] >= 0) {
        bool ok = false;
        const QString text = FormatReportNumber(data->Value(row, f), FColLeast[column], FColMost[column], &ok);
        return ok ? text : data->DisplayText(row, f);
    }
    return FormatReportValue(c.Format, data->Value(row, f), data->DisplayText(row, f));
}

TListLayout::TBand TListLayout::MakeColumnHeader()
{
    TBand band;
    const QFont font = TableFont(QStringLiteral("ColumnHeader"));
    const QColor color = FTemplate.Styles.TextColor(QStringLiteral("ColumnHeader"));
    const QColor fill = FTemplate.Styles.Fill(QStringLiteral("ColumnHeader"));
    const double lh = FMeasure.LineHeight(font);
    const double pad = FTemplate.CellPaddingMM;
    QList<QStringList> lines;
    int maxLines = 1;
    for (int c = 0; c < FTemplate.Columns.size(); ++c) {
        lines.append(FMeasure.Wrap(font, FTemplate.Columns[c].Caption, FColW[c] - 2 * pad));
        maxLines = qMax(maxLines, int(lines.last().size()));
    }
    band.Height = maxLines * lh + 2 * VerticalPad;
    for (int c = 0; c < FTemplate.Columns.size(); ++c) {
        // Band coordinates start at y 0; PlaceBand moves them down to the page position.
        const QRectF cell(FColX[c], 0, FColW[c], band.Height);
        band.Items.append(TReportItem::RectItem(cell, fill, FTemplate.Styles.LineWidth(), FTemplate.Styles.LineColor()));
        // Captions are centred vertically in the header row.
        const double textH = lines[c].size() * lh;
        band.Items.append(TReportItem::TextItem(QRectF(cell.x() + pad, (band.Height - textH) / 2, cell.width() - 2 * pad, textH),
                                   lines[c].join('\n'), font, Qt::AlignHCenter, lh, color));
    }
    return band;
}

// Sets the merge row and page before merging, so fields and page numbers in the lines resolve
// against them. Each line is wrapped to the full body width and stacked under the previous one.
TListLayout::TBand TListLayout::TextLinesBand(const QList<TReportTextLine> &lines, const QString &defaultStyle, int row,
                                              int page)
{
    TBand band;
    FMerge.Row = row;
    FMerge.Page = page;
    double y = 0;
    for (const TReportTextLine &l : lines) {
        const QString style = l.Style.isEmpty() ? defaultStyle : l.Style;
        const QFont font = FTemplate.Styles.Font(style);
        const double lh = FMeasure.LineHeight(font);
        const QStringList wrapped = FMeasure.Wrap(font, FMerge.Merge(l.Text), FWidth);
        const double h = wrapped.size() * lh;
        band.Items.append(TReportItem::TextItem(QRectF(FLeft, y, FWidth, h), wrapped.join('\n'), font, l.Align, lh,
                                   FTemplate.Styles.TextColor(style)));
        y += h;
    }
    band.Height = y;
    return band;
}

TListLayout::TBand TListLayout::ReportHeaderBand()
{
    // The header merges as page 1 against row 0.
    TBand band = TextLinesBand(FTemplate.ReportHeader, QStringLiteral("Company"), 0, 1);
    if (!FTemplate.LogoField.isEmpty()) {
        FMerge.Row = 0;
        QImage logo;
        const QVariant raw = FMerge.RawValue(FTemplate.LogoField);
        // Only a byte-array value that loads as an image of non-zero width becomes a logo;
        // anything else leaves a text-only header.
        if (raw.typeId() == QMetaType::QByteArray && logo.loadFromData(raw.toByteArray()) && logo.width() > 0) {
            const double w = FTemplate.LogoWidthMM;
            // The aspect ratio is kept: a 400 × 200 image at 30 mm wide is 15 mm high.
            const double h = w * logo.height() / logo.width();
            TReportItem item;
            item.Kind = NReportItemKind::Image;
            item.Rect = QRectF(FLeft, 0, w, h);
            item.Image = logo;
            // The logo goes first among the items, at the left top over the same area as the text;
            // the band is as tall as the taller of the two.
            band.Items.prepend(item);
            band.Height = qMax(band.Height, h);
        }
    }
    // The gap is added only when there is a header, so an empty one takes no room.
    if (band.Height > 0)
        band.Height += BandGap;
    return band;
}

// Wraps each cell to its column width less padding and makes the row as tall as its tallest cell;
// every cell gets a bordered, filled rectangle of that height.
TListLayout::TBand TListLayout::RowBand(int row)
{
    TBand band;
    band.NeedsColumnHeader = true;
    const QFont font = TableFont(QStringLiteral("Data"));
    const QColor color = FTemplate.Styles.TextColor(QStringLiteral("Data"));
    const QColor fill = FTemplate.Styles.Fill(QStringLiteral("Data"));
    const double lh = FMeasure.LineHeight(font);
    const double pad = FTemplate.CellPaddingMM;
    // The most lines that fit FMaxRowHeight: 235.4 mm less 1.2 mm padding over 4.2 mm lines gives
    // 55. The count is never below 1.
    const int maxLines = qMax(1, int((FMaxRowHeight - 2 * VerticalPad) / lh));
    const int n = FTemplate.Columns.size();
    int rowLines = 1;
    // With FCountOnly set, only the height is worked out, and FOneLine columns count as one line
    // without being measured.
    if (FCountOnly) {
        // Only the row's height: the same number of lines as below, without the texts.
        for (int c = 0; c < n; ++c)
            if (!FOneLine[c])
                rowLines = qMax(rowLines, qMin(maxLines, FMeasure.LineCount(font, CellText(c, row), FColW[c] - 2 * pad)));
        band.Height = rowLines * lh + 2 * VerticalPad;
        return band;
    }
    QList<QStringList> lines(n);
    for (int c = 0; c < n; ++c) {
        lines[c] = FMeasure.Wrap(font, CellText(c, row), FColW[c] - 2 * pad);
        // Longer cells are cut at maxLines so the row fits on one page.
        if (lines[c].size() > maxLines)
            lines[c] = lines[c].mid(0, maxLines);
        rowLines = qMax(rowLines, int(lines[c].size()));
    }
    band.Height = rowLines * lh + 2 * VerticalPad;
    band.Items.reserve(2 * n);
    for (int c = 0; c < n; ++c) {
        const QRectF cell(FColX[c], 0, FColW[c], band.Height);
        band.Items.append(TReportItem::RectItem(cell, fill, FTemplate.Styles.LineWidth(), FTemplate.Styles.LineColor()));
        const QString text = lines[c].join('\n');
        // An empty cell still gets its rectangle, but no text item.
        if (!text.isEmpty())
            band.Items.append(TReportItem::TextItem(QRectF(cell.x() + pad, VerticalPad, cell.width() - 2 * pad, lines[c].size() * lh),
                                       text, font, FTemplate.Columns[c].Align, lh, color));
    }
    return band;
}

// One band across the table's width, kept with the band after it so a header never ends a page
// alone.
TListLayout::TBand TListLayout::GroupHeaderBand(int level, int row, bool continued)
{
    TBand band;
    band.NeedsColumnHeader = true;
    band.KeepWithNext = true;
    const QFont font = TableFont(QStringLiteral("GroupHeader"));
    const double lh = FMeasure.LineHeight(font);
    const double pad = FTemplate.CellPaddingMM;
    // The table may be narrower than the body when FitColumns left room; with no columns it spans
    // the body.
    const double tableW = FColX.isEmpty() ? FWidth : FColX.last() + FColW.last() - FLeft;
    FMerge.Row = row;
    QString text = FMerge.Merge(FTemplate.Groups[level].Header);
    // The suffix tells a header repeated on a later page apart from the group's start.
    if (continued)
        text += QStringLiteral(" (lanjutan)");
    const QStringList lines = FMeasure.Wrap(font, text, tableW - 2 * pad);
    band.Height = lines.size() * lh + 2 * VerticalPad;
    band.Items.append(TReportItem::RectItem(QRectF(FLeft, 0, tableW, band.Height), FTemplate.Styles.Fill(QStringLiteral("GroupHeader")),
                               FTemplate.Styles.LineWidth(), FTemplate.Styles.LineColor()));
    // Each nesting level indents the text by a further 3 mm.
    band.Items.append(TReportItem::TextItem(QRectF(FLeft + pad + level * 3.0, VerticalPad, tableW - 2 * pad - level * 3.0,
                                      lines.size() * lh),
                               lines.join('\n'), font, Qt::AlignLeft, lh,
                               FTemplate.Styles.TextColor(QStringLiteral("GroupHeader"))));
    return band;
}

// Count shows how many non-null values were seen and Sum the rounded sum; any other kind gives an
// empty text.
QString TListLayout::TotalText(int column, const TTotals &totals) const
{
    const TListColumn &col = FTemplate.Columns[column];
    if (col.Total == NTotalKind::Count)
        return TDecimal::FromInt(totals.Counts[column]).ToIndonesian();
    if (col.Total == NTotalKind::Sum) {
        // Sums are rounded to the digit count IsNumberFormat gives in its first out-value for the
        // column's format, the same value Prepare keeps in FColMost. The count starts at 0.
        int decimals = 0;
        IsNumberFormat(col.Format, &decimals);
        return totals.Sums[column].Rounded(decimals).ToIndonesian();
    }
    return QString();
}

// One row with a right-aligned caption in a merged cell, then one cell per remaining column
// showing its total; it serves both group footers and the grand total.
TListLayout::TBand TListLayout::TotalsBand(const QString &caption, const TTotals &totals, const QString &style)
{
    TBand band;
    band.NeedsColumnHeader = true;
    const QFont font = TableFont(style);
    const QColor color = FTemplate.Styles.TextColor(style);
    const QColor fill = FTemplate.Styles.Fill(style);
    const double lh = FMeasure.LineHeight(font);
    const double pad = FTemplate.CellPaddingMM;
    const int n = FTemplate.Columns.size();
    // The caption spans the columns before the first column with a total.
    int firstTotal = n;
    for (int c = 0; c < n; ++c)
        if (FTemplate.Columns[c].Total != NTotalKind::None) {
            firstTotal = c;
            break;
        }
    // With five columns and the first total in column 3, the caption spans columns 0 to 2 and
    // cells are drawn for 3 and 4. If column 0 has a total, the caption takes column 0's width and
    // cells start at 1; with no total at all, the caption spans every column.
    const double captionW = firstTotal > 0 ? FColX[firstTotal - 1] + FColW[firstTotal - 1] - FLeft
                                           : (n > 0 ? FColW[0] : FWidth);
    const int spanEnd = qMax(1, firstTotal);
    // lines[n] holds the caption and lines[0..n-1] the totals.
    QList<QStringList> lines(n + 1);
    lines[n] = FMeasure.Wrap(font, caption, captionW - 2 * pad);
    int rowLines = lines[n].size();
    for (int c = spanEnd; c < n; ++c) {
        lines[c] = FMeasure.Wrap(font, TotalText(c, totals), FColW[c] - 2 * pad);
        rowLines = qMax(rowLines, int(lines[c].size()));
    }
    band.Height = rowLines * lh + 2 * VerticalPad;
    const QRectF capCell(FLeft, 0, captionW, band.Height);
    band.Items.append(TReportItem::RectItem(capCell, fill, FTemplate.Styles.LineWidth(), FTemplate.Styles.LineColor()));
    band.Items.append(TReportItem::TextItem(QRectF(capCell.x() + pad, VerticalPad, capCell.width() - 2 * pad, lines[n].size() * lh),
                               lines[n].join('\n'), font, Qt::AlignRight, lh, color));
    for (int c = spanEnd; c < n; ++c) {
        const QRectF cell(FColX[c], 0, FColW[c], band.Height);
        band.Items.append(TReportItem::RectItem(cell, fill, FTemplate.Styles.LineWidth(), FTemplate.Styles.LineColor()));
        // Every column after the caption gets a cell, with text only where its total is non-empty.
        if (!lines[c].join(QString()).isEmpty())
            band.Items.append(TReportItem::TextItem(QRectF(cell.x() + pad, VerticalPad, cell.width() - 2 * pad, lines[c].size() * lh),
                                       lines[c].join('\n'), font, FTemplate.Columns[c].Align, lh, color));
    }
    return band;
}

// Shares the body width equally among the blocks side by side, each inset 2 mm on both sides and
// placed 4 mm below the band top. The band is as tall as the tallest block plus that space.
TListLayout::TBand TListLayout::SignatureBand()
{
    TBand band;
    const int n = FTemplate.Signatures.size();
    if (n == 0)
        return band;
    const QFont font = FTemplate.Styles.Font(QStringLiteral("Signature"));
    const QColor color = FTemplate.Styles.TextColor(QStringLiteral("Signature"));
    const double lh = FMeasure.LineHeight(font);
    const double w = FWidth / n;
    // Signature fields merge against the first row.
    FMerge.Row = 0;
    double height = 0;
    for (int i = 0; i < n; ++i) {
        const TSignatureBlock &block = FTemplate.Signatures[i];
        QStringList lines;
        QString merged;
        for (const QString &l : block.Lines)
            if (FMerge.MergeLine(l, &merged)) // a NIP line without a NIP is left out
                lines += FMeasure.Wrap(font, merged, w - 4);
        const double h = lines.size() * lh;
        band.Items.append(TReportItem::TextItem(QRectF(FLeft + i * w + 2, BandGap * 2, w - 4, h), lines.join('\n'), font, block.Align,
                                   lh, color));
        height = qMax(height, h);
    }
    band.Height = height + BandGap * 2;
    return band;
}

// Queues, in order, the footers of groups this row closes, the headers of groups it opens and the
// row itself. The row is added to the grand total and to every group's totals in between.
void TListLayout::AddRowBands(int row)
{
    const TReportData *data = FSources.Main;
    // The outermost group whose value changes closes every group inside it as well.
    int changed = FGroupField.size();
    // Row 0 opens every group. With groups Region and City, a new City under the same Region gives
    // changed = 1 (City footer, City header), while a new Region gives 0 (City footer, Region
    // footer, Region header, City header). With no change, no group band is queued.
    for (int g = 0; g < FGroupField.size(); ++g) {
        // A group whose field the data lacks has an empty key, so it changes only at row 0.
        const QString key = FGroupField[g] >= 0 ? data->DisplayText(row, FGroupField[g]) : QString();
        if (row == 0 || key != FGroupKeys[g]) {
            changed = g;
            break;
        }
    }
    if (row > 0) {
        // Footers close innermost first and merge against the previous row, the closing group's
        // last, using totals not yet reset below.
        for (int g = FGroupField.size() - 1; g >= changed; --g) {
            if (!FTemplate.Groups[g].Footer.isEmpty()) {
                FMerge.Row = row - 1;
                TBand footer = TotalsBand(FMerge.Merge(FTemplate.Groups[g].Footer), FGroupTotals[g],
                                          QStringLiteral("GroupFooter"));
                footer.Row = row - 1;
                FQueue.append(footer);
            }
        }
    }
    for (int g = changed; g < FGroupField.size(); ++g) {
        FGroupKeys[g] = FGroupField[g] >= 0 ? data->DisplayText(row, FGroupField[g]) : QString();
        FGroupTotals[g] = EmptyTotals();
        if (!FTemplate.Groups[g].Header.isEmpty()) {
            TBand header = GroupHeaderBand(g, row);
            // A group asking for a new page starts one, except before the first row.
            header.NewPageBefore = FTemplate.Groups[g].NewPage && row > 0;
            FQueue.append(header);
        }
    }
    QList<TTotals *> totals{&FGrandTotals};
    for (TTotals &t : FGroupTotals)
        totals.append(&t);
    Accumulate(totals, row);
    TBand band = RowBand(row);
    band.Row = row;
    // The last row goes with the closing lines and the signatures (see AddClosingBands).
    band.KeepWithNext = !FTemplate.Signatures.isEmpty() && row == data->RowCount() - 1;
    FQueue.append(band);
}

// Runs once after the last row and queues the group footers innermost first, then the grand total,
// the summary and the signatures.
void TListLayout::AddClosingBands()
{
    const int rows = FSources.Main ? FSources.Main->RowCount() : 0;
    const qsizetype closingStart = FQueue.size();
    // With no rows no group was opened, so no footers are queued.
    if (rows > 0) {
        for (int g = FGroupField.size() - 1; g >= 0; --g) {
            if (!FTemplate.Groups[g].Footer.isEmpty()) {
                FMerge.Row = rows - 1;
                FQueue.append(TotalsBand(FMerge.Merge(FTemplate.Groups[g].Footer), FGroupTotals[g],
                                         QStringLiteral("GroupFooter")));
            }
        }
    }
    if (!FTemplate.TotalCaption.isEmpty() && !FTemplate.Columns.isEmpty()) {
        FMerge.Row = 0;
        FQueue.append(TotalsBand(FMerge.Merge(FTemplate.TotalCaption), FGrandTotals, QStringLiteral("Total")));
    }
    if (!FTemplate.Summary.isEmpty()) {
        TBand summary = TextLinesBand(FTemplate.Summary, QStringLiteral("Summary"), 0, 0);
        for (TReportItem &item : summary.Items)
            item.Rect.translate(0, BandGap);
        summary.Height += BandGap;
        FQueue.append(summary);
    }
    if (!FTemplate.Signatures.isEmpty()) {
        // A signature block never stands alone on a page: the totals and summary before it and
        // the last row of the list go over to its page with it.
        for (qsizetype i = closingStart; i < FQueue.size(); ++i)
            FQueue[i].KeepWithNext = true;
        FQueue.append(SignatureBand());
    }
}

void TListLayout::Fill()
{
    // Bands are made a few rows ahead so a group header can look at the row after it, and so
    // a band kept with the next one always has that one queued behind it.
    const int rows = FSources.Main ? FSources.Main->RowCount() : 0;
    // Stops once at least two bands are queued and the last is not kept with its successor, or
    // once every stage is done.
    while ((FQueue.size() < 2 || FQueue.last().KeepWithNext) && FStage != NStage::Done) {
        switch (FStage) {
        case NStage::ReportHeader: {
            TBand header = ReportHeaderBand();
            if (header.Height > 0)
                FQueue.append(header);
            FStage = NStage::Rows;
            break;
        }
        case NStage::Rows:
            if (FRow < rows)
                AddRowBands(FRow++);
            else
                FStage = NStage::Closing;
            break;
        case NStage::Closing:
            AddClosingBands();
            FStage = NStage::Done;
            break;
        case NStage::Done:
            break;
        }
    }
}

// Shifts a band's items from band coordinates to page position y, both Rect and Line. With
// FCountOnly set nothing is added, so pages are counted without items.
void TListLayout::PlaceBand(TReportPage &page, const TBand &band, double y)
{
    if (FCountOnly)
        return;
    for (const TReportItem &item : band.Items) {
        TReportItem placed = item;
        placed.Rect.translate(0, y);
        placed.Line.translate(0, y);
        page.Items.append(std::move(placed));
    }
}

// Lays out one page and returns false once every band is placed. The first call always makes a
// page, so an empty report still has one.
bool TListLayout::LayoutNextPage(TPageModel &model)
{
    Fill();
    if (FQueue.isEmpty() && FStage == NStage::Done && FPageIndex > 0)
        return false;
    ++FPageIndex;
    TReportPage page;
    page.SizeMM = FPageSize;
    double y = FTop;
    if (!FTemplate.PageHeader.isEmpty()) {
        // Numbering starts at FFirstPageNumber: with 5, the first page is 5 and the third is 7.
        const TBand header = TextLinesBand(FTemplate.PageHeader, QStringLiteral("PageHeader"), 0, FPageIndex + FFirstPageNumber - 1);
        PlaceBand(page, header, y);
        y += header.Height + BandGap;
    }
    if (!FTemplate.PageFooter.isEmpty()) {
        const TBand footer = TextLinesBand(FTemplate.PageFooter, QStringLiteral("PageFooter"), 0, FPageIndex + FFirstPageNumber - 1);
        // The footer is placed upward from the bottom margin; Prepare already reserved its height
        // in FBottom.
        PlaceBand(page, footer, FPageSize.height() - FTemplate.MarginsMM.bottom() - footer.Height);
    }
    bool columnHeaderPlaced = false;
    bool anyBand = false;
    while (true) {
        Fill();
        if (FQueue.isEmpty())
            break;
        TBand &band = FQueue.first();
        // The page breaks before such a band unless it would be the page's first band anyway. The
        // flag is cleared, so the band starts the next page.
        if (band.NewPageBefore && anyBand) {
            band.NewPageBefore = false;
            break;
        }
        const bool needHeader = band.NeedsColumnHeader && !columnHeaderPlaced && !FTemplate.Columns.isEmpty();
        // A band kept with the next one needs room for the whole chain of such bands.
        double needed = band.Height + (needHeader ? FColumnHeader.Height : 0);
        // A 6 mm group header kept with a 5 mm row needs 11 mm, plus the column header if it is
        // still due.
        for (qsizetype i = 0; i + 1 < FQueue.size() && FQueue[i].KeepWithNext; ++i)
            needed += FQueue[i + 1].Height;
        // A page's first band is placed even when it overflows, so each page takes at least one
        // band and the layout always advances; 1e-6 absorbs rounding.
        if (anyBand && y + needed > FBottom + 1e-6)
            break;
        if (needHeader) {
            PlaceBand(page, FColumnHeader, y);
            y += FColumnHeader.Height;
            columnHeaderPlaced = true;
            // A group that goes on from the page before shows its header again, marked as
            // continued, so every page says which group its rows belong to.
            if (band.Row >= 0 && FPageIndex > 1) {
                for (int g = 0; g < FTemplate.Groups.size(); ++g) {
                    if (FTemplate.Groups[g].Header.isEmpty())
                        continue;
                    const TBand again = GroupHeaderBand(g, band.Row, true);
                    // Repeats stop at the first header that would leave no room for the band
                    // itself.
                    if (y + again.Height + band.Height > FBottom + 1e-6)
                        break;
                    PlaceBand(page, again, y);
                    y += again.Height;
                }
            }
        }
        PlaceBand(page, band, y);
        y += band.Height;
        anyBand = true;
        FQueue.removeFirst();
    }
    model.Pages.append(std::move(page));
    return true;
}

// Takes bands from wherever the state stands; only Rewind resets the generator.
void TListLayout::LayoutAll(TPageModel &model)
{
    while (LayoutNextPage(model)) {
    }
}
