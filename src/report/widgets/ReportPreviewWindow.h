#pragma once
// The preview in a window of its own (when the report is not shown inside a panel). The
// window keeps its own reference to the pages, so it outlives the runner that made them.

#include "report/widgets/ReportPreview.h"

#include <QDialog>
#include <memory>

class TReportPreviewWindow : public QDialog {
    Q_OBJECT
public:
    TReportPreviewWindow(QSharedPointer<TPageModel> model, const QString &title, QWidget *parent = nullptr);
    TReportPreview *Preview() const { return FPreview; }
    // Holds what the exports read (the report and its data) until the window is gone.
    void KeepAlive(std::shared_ptr<void> owner) { FKept = std::move(owner); }

private:
    TReportPreview *FPreview;
    std::shared_ptr<void> FKept;
};
