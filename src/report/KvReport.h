#pragma once
// TKvReport: the one component through which the program prints, documents, lists and asset
// reports alike. It loads the template named by FileName (the office's copy first, then the
// shipped file: report/template/TemplateFinder.h; a template in neither place is an error:
// "Template laporan tidak ditemukan: FILE"), puts it on the paper Paper names, lays it out over
// the main dataset (known to the template under Alias), the named extra datasets ("Company") and
// the variable table, and shows it according to ShowFor: a preview in its own window or inside a
// panel (PreviewIn), printing to the default printer without a dialog, or design mode. The same
// pages go to PDF and to a chosen printer; the data goes to XLSX, ODT and CSV.
//
// A report may be followed by a second part over data of its own (SetFollowing: the recap per
// golongan or per room of an asset report): its pages come after the first part's with the page
// numbers running on, and it takes the first part's signature block, so the signatures close the
// last page. The data exports hold the first part.
//
// Design mode opens the template designer (a window of its own, not modal) over a copy of the
// report's data; it saves into the office's copy of the template.

#include "report/ShowReport.h"
#include "report/layout/MergeFields.h"
#include "report/model/PageModel.h"
#include "report/template/ReportTemplate.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;
class TDataset;
class TKvDB;
class TReportPreview;
class TReportPreviewWindow;
class TReportDesigner;
struct TPreviewExport;


class TKvReport : public QObject {
    Q_OBJECT
public:
    explicit TKvReport(QObject *owner = nullptr);
    ~TKvReport() override;

    QString FileName;
    QString Alias;
    NShowReport ShowFor = srPreview;
    // "A4" or "F4" instead of the template's own paper (see TReportTemplate::SetPaper); empty:
    // the template's.
    QString Paper;
    bool ControlEnable = true; // false: the main dataset's controls are frozen while the report runs
    // The database of the office's templates (KvDB() when null).
    TKvDB *Db = nullptr;
    std::function<void(TKvReport *)> OnPrepare;
    std::function<void(TKvReport *)> OnAfterShow;
    std::function<void(TKvReport *)> OnPreview;
    // For a document: the caption of a field of the main data in the data exports (XLSX, CSV).
    // When set, a document exports the fields its text prints under these captions (fields
    // without a caption left out) instead of every field of its rows.
    std::function<QString(const QString &field)> FieldCaption;

    TDataset *Dataset() const { return FDataset; }
    void SetDataset(TDataset *dataset);
    // A main dataset that is not a TDataset (rows in memory); not owned.
    void SetReportData(const TReportData *data);

    QWidget *PreviewIn() const { return FPreviewIn; }
    void SetPreviewIn(QWidget *panel) { FPreviewIn = panel; }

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
    // Hands an owner of the report's data (and of the report) to the preview window Show
    // opened, so that the window's exports keep working after the caller is done; it is
    // released with the window. Nothing happens when no preview window is open.
    void KeepWithPreview(std::shared_ptr<void> owner);

    void Show();
    void Preview();
    void Design();
    bool IsShowing() const;
    void ClosePreview();
    void ResizePreview();
    void ScrollPreview(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool Busy() const { return FBusy; }

    // Runs the preparation (handler, template, style sheet, datasets) and lays out all pages
    // of both parts, whatever ShowFor says; for exports and tests.
    QSharedPointer<TPageModel> Prepare();
    const TReportTemplate &Template() const { return FTemplate; }
    const TReportSources &Sources() const { return FSources; }
    TReportPreview *PreviewWidget() const;
    // The designer window opened by the last Design (null when none is open). It keeps its own
    // copy of the data and stays open after the runner is gone.
    TReportDesigner *Designer() const;

    // Exports of the prepared report; false with a message in error on failure.
    bool ExportPdf(const QString &fileName, QString *error = nullptr);
    bool ExportCsv(const QString &fileName, QString *error = nullptr);
    bool ExportXlsx(const QString &fileName, QString *error = nullptr);
    bool ExportOdt(const QString &fileName, QString *error = nullptr);
    // Prints on a given printer (used for printing to a file and by tests).
    bool PrintTo(QPrinter &printer, QString *error = nullptr);

private:
    TDataset *FDataset = nullptr;
    const TReportData *FExternalData = nullptr;
    std::unique_ptr<TReportData> FMainAdapter;
    std::vector<std::unique_ptr<TReportData>> FAdapters;
    std::vector<TDataset *> FExtraDatasets;
    QWidget *FPreviewIn = nullptr;
    TReportSources FSources;
    TReportTemplate FTemplate;
    QString FFollowingFile;
    const TReportData *FFollowingData = nullptr;
    TReportTemplate FFollowing;
    TReportSources FFollowingSources;
    bool FBusy = false;
    QPointer<TReportPreview> FEmbedded;
    QPointer<TReportPreviewWindow> FWindow;
    QPointer<TReportDesigner> FDesigner;

    void PrepareSources();
    // The template (TemplateFinder.h) on the paper Paper names.
    TReportTemplate LoadTemplate(const QString &fileName) const;
    // The first part as it is laid out: without its signatures when a second part follows.
    TReportTemplate FirstPart() const;
    // Appends the second part's pages, numbered on from the pages there.
    void LayoutFollowing(TPageModel &model) const;
    // Both parts, all pages, from the prepared sources.
    QSharedPointer<TPageModel> LayoutPages() const;
    void OpenDesigner();
    QSharedPointer<TPageModel> LayoutForPreview();
    void OpenPreview(QSharedPointer<TPageModel> model, std::function<void()> *continueLayout);
    // The data exports the preview offers: XLSX, ODT and CSV of any report.
    QList<TPreviewExport> PreviewExports();
};
