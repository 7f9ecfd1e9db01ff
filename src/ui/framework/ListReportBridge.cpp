#include "ListReportBridge.h"

#include "report/widgets/KvReport.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Fits the embedded preview to its host whenever the host changes size.
class TResizeWatcher : public QObject {
public:
    explicit TResizeWatcher(TKvReport *report) : FReport(report) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            FReport->ResizePreview();
        return QObject::eventFilter(watched, event);
    }

private:
    TKvReport *FReport;
};

} // namespace

TListReportBridge::TListReportBridge(const QString &fileName, const QString &alias, TDataset *dataset,
                                     std::function<void(IListReport *)> prepare)
    : FReport(std::make_unique<TKvReport>()), FPrepare(std::move(prepare))
{
    FReport->FileName = fileName;
    FReport->Alias = alias;
    FReport->SetDataset(dataset);
    FReport->OnPrepare = [this](TKvReport *report) {
        if (FPrepare)
            FPrepare(this);
        report->SetVariables(FNames, FValues);
    };
    FResizeWatcher = new TResizeWatcher(FReport.get());
    FResizeWatcher->setParent(FReport.get());
}

TListReportBridge::~TListReportBridge() = default;

QString TListReportBridge::FileName() const { return FReport->FileName; }

TDataset *TListReportBridge::Dataset() const { return FReport->Dataset(); }

void TListReportBridge::Preview(QWidget *host)
{
    QWidget *previous = FReport->PreviewIn();
    if (previous && previous != host)
        previous->removeEventFilter(FResizeWatcher);
    FReport->SetPreviewIn(host);
    if (host && previous != host)
        host->installEventFilter(FResizeWatcher);
    FReport->Preview();
}

bool TListReportBridge::PreviewShowing() const { return FReport->IsShowing(); }

void TListReportBridge::ClosePreview() { FReport->ClosePreview(); }

void TListReportBridge::Design() { FReport->Design(); }

void TListReportBridge::SetVariable(const QString &name, const QVariant &value)
{
    // Names are compared without regard to case: a second value replaces the first.
    for (int i = 0; i < FNames.size(); ++i) {
        if (FNames.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            FValues[i] = value;
            return;
        }
    }
    FNames.append(name);
    FValues.append(value);
}

void TListReportBridge::AddDataset(const QString &name, TDataset *dataset)
{
    // The runner keeps its extra datasets for its whole life: a form that adds its company
    // dataset again before a later show would otherwise list it twice.
    if (!dataset || FDatasetNames.contains(name, Qt::CaseInsensitive))
        return;
    FDatasetNames.append(name);
    FReport->AddDataset(dataset, name);
}
