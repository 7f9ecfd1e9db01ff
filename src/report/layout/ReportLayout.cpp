/*
 * Chooses a layout by the template's body: a list body gets a TListLayout that yields pages one
 * call at a time, any other body is laid out whole by a TDocumentLayout on the first call.
 * FFinished blocks further calls once the last page is out, and Rewind clears it for list bodies
 * only. BuildReport runs LayoutAll on a fresh model.
 */
#include "report/layout/ReportLayout.h"

TReportLayout::TReportLayout(const TReportTemplate &report, const TReportSources &sources)
    : FTemplate(report), FSources(sources)
{
    if (report.Body == NReportBody::List)
        FList = std::make_unique<TListLayout>(report, sources);
}

TReportLayout::~TReportLayout() = default;

void TReportLayout::SetFirstPageNumber(int number)
{
    if (FList)
        FList->SetFirstPageNumber(number);
}

void TReportLayout::SetCountOnly(bool countOnly)
{
    if (FList)
        FList->SetCountOnly(countOnly);
}

void TReportLayout::Rewind()
{
    if (!FList)
        return;
    FList->Rewind();
    FFinished = false;
}

bool TReportLayout::LayoutNextPage(TPageModel &model)
{
    if (FFinished)
        return false;
    // An existing model title is kept, so a model that collects several reports carries the first
    // one's title.
    if (model.Title.isEmpty())
        model.Title = FTemplate.Title;
    if (FList) {
        if (!FList->LayoutNextPage(model)) {
            FFinished = true;
            return false;
        }
        // Setting the flag here lets the next call return false without asking the list again.
        if (FList->Finished())
            FFinished = true;
        return true;
    }
    TDocumentLayout document(FTemplate, FSources);
    document.LayoutAll(model);
    FFinished = true;
    return true;
}

void TReportLayout::LayoutAll(TPageModel &model)
{
    while (LayoutNextPage(model)) {
    }
}

TPageModel BuildReport(const TReportTemplate &report, const TReportSources &sources)
{
    TPageModel model;
    TReportLayout layout(report, sources);
    layout.LayoutAll(model);
    return model;
}
