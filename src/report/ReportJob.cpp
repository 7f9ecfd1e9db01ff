/*
 * Turns one report's settings into laid-out pages and files. Every output path starts with
 * PrepareSources, which runs BeforePrepare, reloads the templates, builds the second part's
 * sources as a copy of the first with their own main data, and opens the TDatasets. Each export
 * therefore sees the settings as they are at its call. Prepare, and ExportPdf for documents, lay
 * out all pages into one model, first part then second. ExportPdf streams list reports through
 * StreamPages, first in a counting pass and then in a writing pass. The data exports read only the
 * first template and its sources.
 */
#include "report/ReportJob.h"

#include "db/Dataset.h"
#include "report/data/DatasetReportData.h"
#include "report/layout/ReportLayout.h"
#include "report/output/DataExport.h"
#include "report/output/PageOutput.h"
#include "report/template/TemplateFinder.h"

TReportJob::TReportJob(QObject *owner) : QObject(owner) {}

TReportJob::~TReportJob() = default;

void TReportJob::SetDataset(TDataset *dataset)
{
    FDataset = dataset;
    FExternalData = nullptr;
    // A new adapter replaces any earlier one. SetReportData below clears it, so whichever of the
    // two is called last supplies the main data.
    FMainAdapter = dataset ? std::make_unique<TDatasetReportData>(dataset) : nullptr;
}

void TReportJob::SetReportData(const TReportData *data)
{
    FDataset = nullptr;
    FMainAdapter.reset();
    FExternalData = data;
}

void TReportJob::SetVariables(const QStringList &names, const QVariantList &values)
{
    if (names.size() != values.size())
        return;
    FSources.VariableNames = names;
    FSources.VariableValues = values;
}

void TReportJob::AddDataset(TDataset *dataset, const QString &name)
{
    if (!dataset)
        return;
    // Each adapter sits in its own unique_ptr, so the raw pointer stored in the sources stays
    // valid when the vector grows.
    FAdapters.push_back(std::make_unique<TDatasetReportData>(dataset));
    FExtraDatasets.push_back(dataset);
    FSources.Datasets.append({name, FAdapters.back().get()});
}

void TReportJob::AddDataset(const TReportData *data, const QString &name)
{
    // Null data is ignored; this data is neither owned nor opened here.
    if (data)
        FSources.Datasets.append({name, data});
}

void TReportJob::SetFollowing(const QString &fileName, const TReportData *data)
{
    FFollowingFile = fileName;
    FFollowingData = data;
}

TReportTemplate TReportJob::LoadTemplate(const QString &fileName) const
{
    TReportTemplate report = LoadReportTemplate(fileName, Db);
    report.SetPaper(Paper);
    return report;
}

void TReportJob::PrepareSources()
{
    // Runs before any setting is read, so the handler can still change FileName, Alias, Paper or
    // the datasets.
    BeforePrepare();
    FSources.Alias = Alias;
    FSources.Main = FMainAdapter ? FMainAdapter.get() : FExternalData;
    FTemplate = LoadTemplate(FileName);
    if (!FFollowingFile.isEmpty()) {
        FFollowing = LoadTemplate(FFollowingFile);
        FFollowing.Signatures = FTemplate.Signatures;
        // The copy shares the extra datasets and variables as they stand now; only Main differs.
        FFollowingSources = FSources;
        FFollowingSources.Main = FFollowingData;
    }
    // Extra TDatasets are opened after the templates load; datasets already active are left as
    // they are.
    for (TDataset *d : FExtraDatasets)
        if (!d->Active())
            d->Open();
    if (FDataset && !FDataset->Active())
        FDataset->Open();
    // Computed after the main dataset is opened, and only for a first part whose body is a
    // document.
    if (FieldCaption && FTemplate.Body == NReportBody::Document)
        FTemplate.Columns = PrintedFieldColumns(FTemplate, FSources.Main, FieldCaption);
}

TReportTemplate TReportJob::FirstPart() const
{
    TReportTemplate first = FTemplate;
    // Works on a copy, so FTemplate keeps the signatures that the second part took over.
    if (!FFollowingFile.isEmpty())
        first.Signatures.clear();
    return first;
}

void TReportJob::LayoutFollowing(TPageModel &model) const
{
    if (FFollowingFile.isEmpty())
        return;
    TReportLayout layout(FFollowing, FFollowingSources);
    // Example: a first part of 3 pages makes the second part start at page 4.
    layout.SetFirstPageNumber(model.PageCount() + 1);
    layout.LayoutAll(model);
}

QSharedPointer<TPageModel> TReportJob::LayoutPages() const
{
    auto model = QSharedPointer<TPageModel>::create();
    const TReportTemplate first = FirstPart();
    TReportLayout(first, FSources).LayoutAll(*model);
    LayoutFollowing(*model);
    return model;
}

QSharedPointer<TPageModel> TReportJob::Prepare()
{
    PrepareSources();
    return LayoutPages();
}

int TReportJob::StreamPages(TReportLayout &report, TReportLayout *following,
                            const std::function<bool(const TReportPage &page)> &page)
{
    TPageModel model;
    int pages = 0;
    // The one model is emptied after each step, so it never holds more than one LayoutNextPage
    // call's pages. Rewind lets the same layout run once for counting and again for writing.
    auto run = [&](TReportLayout &layout) {
        layout.Rewind();
        while (layout.LayoutNextPage(model)) {
            FLastPdfRun.MostPagesHeld = qMax(FLastPdfRun.MostPagesHeld, int(model.Pages.size()));
            for (const TReportPage &p : std::as_const(model.Pages))
                if (!page(p))
                    return false;
            // Pages are counted only once every page of the step has been accepted. A refusal
            // returns false, and the whole call then gives -1.
            pages += model.Pages.size();
            model.Pages.clear();
        }
        return true;
    };
    // Each call counts as one pass, the counting pass included.
    ++FLastPdfRun.Passes;
    if (!run(report))
        return -1;
    if (following) {
        following->SetFirstPageNumber(pages + 1);
        if (!run(*following))
            return -1;
    }
    return pages;
}

bool TReportJob::ExportPdf(const QString &fileName, QString *error)
{
    PrepareSources();
    // Reset after PrepareSources, so LastPdfRun describes this export alone.
    FLastPdfRun = TPdfRun();
    const TReportTemplate first = FirstPart();
    TReportLayout report(first, FSources);
    std::unique_ptr<TReportLayout> following;
    if (!FFollowingFile.isEmpty())
        following = std::make_unique<TReportLayout>(FFollowing, FFollowingSources);
    // Streaming is used only when the first part and any second part are both lists.
    if (!report.IsList() || (following && !following->IsList())) {
        // A document is laid out whole; its pages are written from the model.
        const QSharedPointer<TPageModel> model = LayoutPages();
        // Pages and MostPagesHeld are equal here because every page is held at once; this is a
        // single pass.
        FLastPdfRun = {model->PageCount(), model->PageCount(), 1};
        return ::ExportPdf(*model, fileName, error);
    }
    auto countOnly = [&](bool on) {
        report.SetCountOnly(on);
        if (following)
            following->SetCountOnly(on);
    };
    // Counting pass: the callback accepts every page, and nothing is written.
    countOnly(true);
    int pageCount = StreamPages(report, following.get(), [](const TReportPage &) { return true; });
    countOnly(false);
    // The count measures a row's lines the quick way; should a page break still come out
    // elsewhere, the file is written again with the count the pages really have.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Example: a count of 10 that comes out as 11 pages writes the file again with 11 as the
        // total. There are at most two writes, after which the last written count is kept in Pages
        // and true is returned.
        TPdfPageWriter writer(fileName, first.Title);
        if (!writer.Open(error))
            return false;
        const int written = StreamPages(report, following.get(), [&](const TReportPage &page) {
            return writer.Write(page, pageCount, error);
        });
        if (written < 0)
            return false;
        writer.Close();
        FLastPdfRun.Pages = written;
        // Passes ends at 2 when the count held and at 3 when the file was written twice.
        if (written == pageCount)
            break;
        pageCount = written;
    }
    return true;
}

bool TReportJob::ExportCsv(const QString &fileName, QString *error)
{
    PrepareSources();
    // The data exports take FTemplate, not FirstPart, so its signatures are kept and only the
    // first part's data is read.
    return ::ExportCsv(FTemplate, FSources, fileName, error);
}

bool TReportJob::ExportXlsx(const QString &fileName, QString *error)
{
    PrepareSources();
    return ::ExportXlsx(FTemplate, FSources, fileName, error);
}

bool TReportJob::ExportOdt(const QString &fileName, QString *error)
{
    PrepareSources();
    return ::ExportOdt(FTemplate, FSources, fileName, error);
}
