#pragma once
// TReportJob: one report made ready for output without a window, the part of the report runner
// that needs no widget library. It loads the template named by FileName (the office's copy first,
// then the shipped file: report/template/TemplateFinder.h; a template in neither place is an
// error: "Template laporan tidak ditemukan: FILE"), puts it on the paper Paper names, and lays it
// out over the main dataset (known to the template under Alias), the named extra datasets
// ("Company") and the variable table into pages, which go to PDF; the data goes to XLSX, ODT and
// CSV. The "report" command and the database tests use it as it is; the program's screens use
// TKvReport (widgets/KvReport.h), which adds the preview, the printer and the designer.
//
// A report may be followed by a second part over data of its own (SetFollowing: the recap per
// golongan or per room of an asset report): its pages come after the first part's with the page
// numbers running on, and it takes the first part's signature block, so the signatures close the
// last page. The data exports hold the first part.
//
// ExportPdf writes a list page by page and drops each page once written, so a report of
// thousands of pages needs the memory of one: the pages are counted first (the rows measured,
// not drawn) so that "Halaman X dari Y" is known on the first page. A document is laid out
// whole (documents are a few pages).

#include "report/ShowReport.h"
#include "report/layout/MergeFields.h"
#include "report/model/PageModel.h"
#include "report/template/ReportTemplate.h"

#include <QObject>
#include <QSharedPointer>
#include <functional>
#include <memory>
#include <vector>

class TDataset;
class TKvDB;
class TReportLayout;

class TReportJob : public QObject {
    Q_OBJECT
public:
    explicit TReportJob(QObject *owner = nullptr);
    ~TReportJob() override;

    QString FileName;
    QString Alias;
    // How the screens show the report (TKvReport::Show); the job itself only keeps it.
    NShowReport ShowFor = srPreview;
    // "A4" or "F4" instead of the template's own paper (see TReportTemplate::SetPaper); empty:
    // the template's.
    QString Paper;
    // The database of the office's templates (KvDB() when null).
    TKvDB *Db = nullptr;
    // For a document: the caption of a field of the main data in the data exports (XLSX, CSV).
    // When set, a document exports the fields its text prints under these captions (fields
    // without a caption left out) instead of every field of its rows.
    std::function<QString(const QString &field)> FieldCaption;

    TDataset *Dataset() const { return FDataset; }
    void SetDataset(TDataset *dataset);
    // A main dataset that is not a TDataset (rows in memory); not owned.
    void SetReportData(const TReportData *data);

    // Replaces the variables when both lists have the same length; otherwise keeps them.
    void SetVariables(const QStringList &names, const QVariantList &values);
    QStringList VariableNames() const { return FSources.VariableNames; }
    QVariantList VariableValues() const { return FSources.VariableValues; }
    // Adds an extra dataset under a name; the list is kept for the life of the runner.
    void AddDataset(TDataset *dataset, const QString &name);
    void AddDataset(const TReportData *data, const QString &name);
    // The part laid out after the report: its template file and its main data (not owned; the
    // extra datasets and variables are the report's). An empty file name: no second part.
    void SetFollowing(const QString &fileName, const TReportData *data);

    // Runs the preparation (template, style sheet, datasets) and lays out all pages of both
    // parts; for exports and tests.
    QSharedPointer<TPageModel> Prepare();
    const TReportTemplate &Template() const { return FTemplate; }
    const TReportSources &Sources() const { return FSources; }

    // Exports of the prepared report; false with a message in error on failure.
    bool ExportPdf(const QString &fileName, QString *error = nullptr);
    // What the last ExportPdf did: the pages written, the most laid-out pages held at once and
    // how many times the pages were laid out (counting included).
    struct TPdfRun {
        int Pages = 0;
        int MostPagesHeld = 0;
        int Passes = 0;
    };
    const TPdfRun &LastPdfRun() const { return FLastPdfRun; }
    bool ExportCsv(const QString &fileName, QString *error = nullptr);
    bool ExportXlsx(const QString &fileName, QString *error = nullptr);
    bool ExportOdt(const QString &fileName, QString *error = nullptr);

protected:
    TReportSources FSources;
    TReportTemplate FTemplate;

    // Called first thing by every preparation (TKvReport runs its OnPrepare handler here).
    virtual void BeforePrepare() {}
    // The handler, the template and the following part's, the datasets opened.
    void PrepareSources();
    // The first part as it is laid out: without its signatures when a second part follows.
    TReportTemplate FirstPart() const;
    // Appends the second part's pages, numbered on from the pages there.
    void LayoutFollowing(TPageModel &model) const;
    // Both parts, all pages, from the prepared sources.
    QSharedPointer<TPageModel> LayoutPages() const;

private:
    TDataset *FDataset = nullptr;
    const TReportData *FExternalData = nullptr;
    std::unique_ptr<TReportData> FMainAdapter;
    std::vector<std::unique_ptr<TReportData>> FAdapters;
    std::vector<TDataset *> FExtraDatasets;
    QString FFollowingFile;
    const TReportData *FFollowingData = nullptr;
    TReportTemplate FFollowing;
    TReportSources FFollowingSources;
    TPdfRun FLastPdfRun;

    // Lays out the report (and the part after it) from its first page, handing each page to
    // page and dropping it; the number of pages, or -1 when page refused one.
    int StreamPages(TReportLayout &report, TReportLayout *following,
                    const std::function<bool(const TReportPage &page)> &page);

    // The template (TemplateFinder.h) on the paper Paper names.
    TReportTemplate LoadTemplate(const QString &fileName) const;
};
