#pragma once
// Lays out a template with its data into the page model: list bodies page by page, document
// bodies in one go.

#include "report/layout/DocumentLayout.h"
#include "report/layout/ListLayout.h"

#include <memory>

class TReportLayout {
public:
    TReportLayout(const TReportTemplate &report, const TReportSources &sources);
    ~TReportLayout();

    // Appends the next page(s); false when everything is laid out.
    bool LayoutNextPage(TPageModel &model);
    void LayoutAll(TPageModel &model);
    bool Finished() const { return FFinished; }
    // The number a list's first page carries in its header and footer, for a part that follows
    // other pages (documents number their pages on from the model's count by themselves).
    void SetFirstPageNumber(int number);
    // A list body only (a document is laid out whole): count the pages without drawing the
    // rows (TListLayout::SetCountOnly), and start over at the first page.
    bool IsList() const { return FList != nullptr; }
    void SetCountOnly(bool countOnly);
    void Rewind();

private:
    const TReportTemplate &FTemplate;
    const TReportSources &FSources;
    std::unique_ptr<TListLayout> FList;
    bool FFinished = false;
};

// The whole report at once.
TPageModel BuildReport(const TReportTemplate &report, const TReportSources &sources);
