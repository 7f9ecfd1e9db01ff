#pragma once
// The preview in a window of its own (when the report is not shown inside a panel). The
// window keeps its own reference to the pages, so it outlives the runner that made them.

#include "report/widgets/ReportPreview.h"

#include <QDialog>

class TReportPreviewWindow : public QDialog {
    Q_OBJECT
public:
    TReportPreviewWindow(QSharedPointer<TPageModel> model, const QString &title, QWidget *parent = nullptr);
    TReportPreview *Preview() const { return FPreview; }

private:
    TReportPreview *FPreview;
};
