#pragma once
// Paginator of list bodies: lays the main dataset out row by row into pages of the page model,
// with the report header on the first page, column headers repeated on every page, group
// headers and footers with group totals (a group running on to a new page shows its header
// again, marked "(lanjutan)"), a grand total, summary lines and signature blocks,
// and page header and footer on every page ("Halaman X dari Y").
//
// Pages are produced one at a time (LayoutNextPage) so a preview can show the first page while
// the rest is still being laid out; the page count in footers is resolved by the page model.

#include "report/layout/MergeFields.h"
#include "report/layout/TextMeasure.h"
#include "report/model/PageModel.h"
#include "report/template/ReportTemplate.h"
#include "util/Decimal.h"

#include <QList>

class TListLayout {
public:
    TListLayout(const TReportTemplate &report, const TReportSources &sources);

    // Lays out the next page and appends it to the model; false when there was nothing left.
    bool LayoutNextPage(TPageModel &model);
    void LayoutAll(TPageModel &model);
    bool Finished() const { return FStage == NStage::Done && FQueue.isEmpty(); }
    // The number the page header and footer give the first page (a list that continues a
    // report printed before it); 1 unless set.
    void SetFirstPageNumber(int number) { FFirstPageNumber = number; }
    // Count only: the pages come out with the same breaks but without the rows' items.
    void SetCountOnly(bool countOnly) { FCountOnly = countOnly; }
    // Back to the first page, keeping the column widths found for the data.
    void Rewind();

private:
    struct TBand {
        QList<TReportItem> Items; // positions relative to the band's top
        double Height = 0;
        bool NeedsColumnHeader = false; // part of the table: column header above it on the page
        bool KeepWithNext = false;      // never the last band on a page (group headers)
        bool NewPageBefore = false;
        int Row = -1; // a data row or a group footer: the row whose groups it belongs to
    };
    struct TTotals {
        QList<TDecimal> Sums;
        QList<int> Counts;
        int Rows = 0;
    };
    enum class NStage { ReportHeader, Rows, Closing, Done };

    const TReportTemplate &FTemplate;
    const TReportSources &FSources;
    TMergeContext FMerge;
    TTextMeasure FMeasure;

    QSizeF FPageSize;
    double FLeft = 0, FTop = 0, FWidth = 0, FBottom = 0;
    QList<double> FColX, FColW; // column positions and widths in mm
    QList<int> FColField;       // field index per column (-1 none, -2 row number)
    // Per column with a number format: its least and most decimals (-1: no number format), read
    // once instead of per cell.
    QList<int> FColLeast, FColMost;
    // Columns whose every cell is known to be one line (numbers, dates: see FitColumnsToPaper);
    // counting pages passes over them.
    QList<bool> FOneLine;
    QList<int> FGroupField;
    TBand FColumnHeader;
    double FMaxRowHeight = 0;
    double FFontScale = 1; // table fonts made smaller so the columns fit the paper

    NStage FStage = NStage::ReportHeader;
    int FRow = 0;
    QStringList FGroupKeys;
    QList<TTotals> FGroupTotals;
    TTotals FGrandTotals;
    QList<TBand> FQueue;
    int FPageIndex = 0;
    int FFirstPageNumber = 1;
    bool FCountOnly = false;

    void Prepare();
    // Column widths (and, when needed, smaller table fonts) so no cell splits a number, a date
    // or a word, within the width between the margins.
    void FitColumnsToPaper();
    bool KeepsCellWhole(int column) const;
    QFont TableFont(const QString &style) const;
    QString TotalText(int column, const TTotals &totals) const;
    void Fill();
    void AddRowBands(int row);
    void AddClosingBands();
    TBand TextLinesBand(const QList<TReportTextLine> &lines, const QString &defaultStyle, int row, int page);
    TBand ReportHeaderBand();
    TBand RowBand(int row);
    TBand GroupHeaderBand(int level, int row, bool continued = false);
    TBand TotalsBand(const QString &caption, const TTotals &totals, const QString &style);
    TBand SignatureBand();
    TBand MakeColumnHeader();
    void Accumulate(const QList<TTotals *> &totals, int row);
    TTotals EmptyTotals() const;
    QString CellText(int column, int row);
    void PlaceBand(TReportPage &page, const TBand &band, double y);
};
