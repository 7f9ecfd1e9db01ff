#pragma once
// TKvReport: the report runner of the program's screens, documents, lists and asset reports
// alike. It is a TReportJob (report/ReportJob.h: template, data, pages, PDF and data exports)
// that also shows the report according to ShowFor: a preview in its own window or inside a
// panel (PreviewIn), printing to the default printer without a dialog, or design mode. The same
// pages go to a chosen printer (PrintTo).
//
// Design mode opens the template designer (a window of its own, not modal) over a copy of the
// report's data; it saves into the office's copy of the template.

#include "report/ReportJob.h"

#include <QPointer>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class TReportPreview;
class TReportPreviewWindow;
class TReportDesigner;
struct TPreviewExport;

class TKvReport : public TReportJob {
    Q_OBJECT
public:
    explicit TKvReport(QObject *owner = nullptr);
    ~TKvReport() override;

    bool ControlEnable = true; // false: the main dataset's controls are frozen while the report runs
    std::function<void(TKvReport *)> OnPrepare;
    std::function<void(TKvReport *)> OnAfterShow;
    std::function<void(TKvReport *)> OnPreview;

    QWidget *PreviewIn() const { return FPreviewIn; }
    void SetPreviewIn(QWidget *panel) { FPreviewIn = panel; }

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

    TReportPreview *PreviewWidget() const;
    // The designer window opened by the last Design (null when none is open). It keeps its own
    // copy of the data and stays open after the runner is gone.
    TReportDesigner *Designer() const;

    // Prints on a given printer (used for printing to a file and by tests).
    bool PrintTo(QPrinter &printer, QString *error = nullptr);

protected:
    void BeforePrepare() override;

private:
    QWidget *FPreviewIn = nullptr;
    bool FBusy = false;
    QPointer<TReportPreview> FEmbedded;
    QPointer<TReportPreviewWindow> FWindow;
    QPointer<TReportDesigner> FDesigner;

    void OpenDesigner();
    QSharedPointer<TPageModel> LayoutForPreview();
    void OpenPreview(QSharedPointer<TPageModel> model, std::function<void()> *continueLayout);
    // The data exports the preview offers: XLSX, ODT and CSV of any report.
    QList<TPreviewExport> PreviewExports();
};
