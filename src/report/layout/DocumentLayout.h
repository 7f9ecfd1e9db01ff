#pragma once
// Layout of document bodies (letters, regulations): the template's rich text is merged with the
// data (fields, repeat and group blocks, pictures), laid out by QTextDocument at the reference
// resolution with the page body as its page size, and turned into text, line, rectangle and
// image primitives of the page model, page by page, with the page header and footer lines.
// Tables keep their header rows (<thead>) at the top of every page they run over; {{Page}} and
// {{Pages}} in the body become the page's number and the page count.

#include "report/layout/MergeFields.h"
#include "report/layout/TextMeasure.h"
#include "report/model/PageModel.h"
#include "report/template/ReportTemplate.h"

#include <QTextDocument>

#include <memory>

class QTextBlock;
class QTextCharFormat;
class QTextLine;
class QPaintDevice;

class TDocumentLayout {
public:
    TDocumentLayout(const TReportTemplate &report, const TReportSources &sources);

    void LayoutAll(TPageModel &model);
    // The merged document (valid after LayoutAll), e.g. for the OpenDocument export.
    QTextDocument *Document() const { return FDocument.get(); }

    // Merges the template's HTML into a fresh document without laying it out in pages.
    // With a device the document measures its text at that device's resolution.
    static std::unique_ptr<QTextDocument> MergedDocument(const TReportTemplate &report, const TReportSources &sources,
                                                         QPaintDevice *device = nullptr);

private:
    const TReportTemplate &FTemplate;
    const TReportSources &FSources;
    TTextMeasure FMeasure;
    std::unique_ptr<QTextDocument> FDocument;

    double TextLinesHeight(const QList<TReportTextLine> &lines, const QString &defaultStyle);
    void AddTextLines(TReportPage &page, const QList<TReportTextLine> &lines, const QString &defaultStyle, double top,
                      int pageNumber);
    // The block's lines as text and image primitives on their pages; shiftPx moves the block
    // down in the document (a table's header rows repeated on a later page).
    void AddBlock(TPageModel &model, const QTextBlock &block, double bodyTop, double bodyHeightPx, double shiftPx = 0);
    // One piece of text of a line (characters start to end of the block) at the place the layout
    // gave it; lineTop is relative to the page's body.
    void AddTextPiece(TReportPage &page, const QTextBlock &block, const QTextLine &line, const QTextCharFormat &fmt,
                      int start, int end, const QString &piece, double blockLeft, double lineTop, double bodyTop);
    // Table borders (the table's grid and the cells' own side borders), split where rows run
    // over a page break, and the header rows repeated on each further page of a table.
    void AddTables(TPageModel &model, double bodyTop, double bodyHeightPx);
};
