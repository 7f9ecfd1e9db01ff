#pragma once
// The PDF file of the page model. The printers paint the same laid-out pages
// (report/widgets/PagePrinter.h: the print support comes with the widget library).

#include "report/model/PageModel.h"

#include <QString>

#include <memory>

class QPdfWriter;
class TPagedPainter;

// A PDF file written page by page: each page is painted as it comes and may be dropped once
// written, so a long report never needs all its pages at once.
class TPdfPageWriter {
public:
    TPdfPageWriter(const QString &fileName, const QString &title);
    ~TPdfPageWriter();
    TPdfPageWriter(const TPdfPageWriter &) = delete;
    TPdfPageWriter &operator=(const TPdfPageWriter &) = delete;

    // Checks that the file can be written; false (with the reason) when it cannot.
    bool Open(QString *error = nullptr);
    // The next page, its "{{Pages}}" printed as pageCount.
    bool Write(const TReportPage &page, int pageCount, QString *error = nullptr);
    // Finishes the file. A report without pages still gives a valid file: one blank A4 page.
    void Close();
    int PagesWritten() const;

private:
    QString FFileName;
    QString FTitle;
    std::unique_ptr<QPdfWriter> FWriter;
    std::unique_ptr<TPagedPainter> FPainter;
    int FPages = 0;
};

// Writes the pages to a PDF file. Returns false (with the reason) when the file cannot be written.
bool ExportPdf(const TPageModel &model, const QString &fileName, QString *error = nullptr);
