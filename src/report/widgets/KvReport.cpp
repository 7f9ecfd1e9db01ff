#include "report/widgets/KvReport.h"

#include "db/Dataset.h"
#include "report/designer/ReportDesigner.h"
#include "report/layout/ReportLayout.h"
#include "report/output/DataExport.h"
#include "report/widgets/PagePrinter.h"
#include "report/widgets/ReportPreview.h"
#include "report/widgets/ReportPreviewWindow.h"
#include "util/Errors.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QWidget>

namespace {
// Pages laid out between two chances for the preview to paint what is there.
constexpr int PagesPerPaint = 25;
} // namespace

TKvReport::TKvReport(QObject *owner) : TReportJob(owner) {}

TKvReport::~TKvReport()
{
    // An embedded preview belongs to the runner's form; a preview window keeps its own pages
    // and stays open after a launcher's runner is gone (it deletes itself when closed).
    delete FEmbedded.data();
}

void TKvReport::BeforePrepare()
{
    if (OnPrepare)
        OnPrepare(this);
}

void TKvReport::KeepWithPreview(std::shared_ptr<void> owner)
{
    if (FWindow)
        FWindow->KeepAlive(std::move(owner));
}

TReportPreview *TKvReport::PreviewWidget() const
{
    if (FEmbedded)
        return FEmbedded;
    return FWindow ? FWindow->Preview() : nullptr;
}

bool TKvReport::IsShowing() const
{
    return FEmbedded || FWindow;
}

void TKvReport::ClosePreview()
{
    // Closed from the preview's own Esc key too, so it is deleted once that event is done.
    if (FEmbedded) {
        FEmbedded->hide();
        FEmbedded->deleteLater();
        FEmbedded = nullptr;
    }
    if (FWindow) {
        FWindow->hide();
        delete FWindow.data();
    }
}

void TKvReport::ResizePreview()
{
    if (FEmbedded && FPreviewIn)
        FEmbedded->setGeometry(0, 0, FPreviewIn->width(), FPreviewIn->height());
}

void TKvReport::ScrollPreview(int delta, Qt::KeyboardModifiers modifiers)
{
    if (FEmbedded)
        FEmbedded->ScrollBy(delta, modifiers);
}

void TKvReport::OpenPreview(QSharedPointer<TPageModel> model, std::function<void()> *)
{
    if (FPreviewIn) {
        auto *preview = new TReportPreview(FPreviewIn);
        preview->setObjectName(QStringLiteral("frxPreview"));
        preview->SetModel(model);
        FEmbedded = preview;
        connect(preview, &TReportPreview::closeRequested, this, &TKvReport::ClosePreview);
        ResizePreview();
        preview->show();
        preview->raise();
        preview->setFocus();
    } else {
        auto *window = new TReportPreviewWindow(model, FTemplate.Title);
        window->setWindowModality(Qt::ApplicationModal);
        FWindow = window;
        window->show();
    }
    if (TReportPreview *preview = PreviewWidget())
        preview->SetExports(PreviewExports());
    if (OnPreview)
        OnPreview(this);
}

QList<TPreviewExport> TKvReport::PreviewExports()
{
    // The exports write the data the preview was made from, as prepared, without preparing
    // again. A preview left open after the runner is gone reports that instead of reading freed
    // data.
    using TWrite = bool (*)(const TReportTemplate &, const TReportSources &, const QString &, QString *);
    QPointer<TKvReport> self(this);
    auto writer = [self](TWrite write) {
        return [self, write](const QString &fileName, QString *error) {
            if (!self) {
                if (error)
                    *error = QStringLiteral("Data laporan sudah tidak tersedia.");
                return false;
            }
            return write(self->FTemplate, self->FSources, fileName, error);
        };
    };
    // Every report leaves as a spreadsheet and as CSV: a list with its columns, a document with
    // the fields of its rows.
    QList<TPreviewExport> exports;
    exports.append({QStringLiteral("actXlsx"), QStringLiteral("Spreadsheet Excel (XLSX)"),
                    QStringLiteral("Spreadsheet Excel (*.xlsx)"), QStringLiteral("xlsx"), writer(&::ExportXlsx)});
    exports.append({QStringLiteral("actOdt"), QStringLiteral("Dokumen OpenDocument (ODT)"),
                    QStringLiteral("Dokumen OpenDocument (*.odt)"), QStringLiteral("odt"), writer(&::ExportOdt)});
    exports.append({QStringLiteral("actCsv"), QStringLiteral("CSV (dipisah titik koma)"), QStringLiteral("CSV (*.csv)"),
                    QStringLiteral("csv"), writer(&::ExportCsv)});
    return exports;
}

QSharedPointer<TPageModel> TKvReport::LayoutForPreview()
{
    // The first page is shown as soon as it is laid out; the rest follows while the preview
    // repaints now and then (user input waits until the layout is done).
    auto model = QSharedPointer<TPageModel>::create();
    const TReportTemplate first = FirstPart();
    TReportLayout layout(first, FSources);
    layout.LayoutNextPage(*model);
    OpenPreview(model, nullptr);
    QPointer<TReportPreview> preview = PreviewWidget();
    int pages = 0;
    while (layout.LayoutNextPage(*model)) {
        if (++pages % PagesPerPaint == 0 && preview) {
            preview->PagesChanged();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    LayoutFollowing(*model);
    if (preview)
        preview->PagesChanged();
    return model;
}

void TKvReport::Show()
{
    if (IsShowing())
        ClosePreview();
    FBusy = true;
    const bool freeze = !ControlEnable && Dataset();
    if (freeze)
        Dataset()->DisableControls();
    // Whatever happens: busy off, the dataset back on its first row, its controls thawed.
    struct TFinally {
        TKvReport *Report;
        bool Frozen;
        ~TFinally()
        {
            Report->FBusy = false;
            TDataset *dataset = Report->Dataset();
            if (dataset && dataset->Active() && !dataset->IsEmpty())
                dataset->First();
            if (Frozen)
                dataset->EnableControls();
            if (Report->OnAfterShow)
                Report->OnAfterShow(Report);
        }
    } finally{this, freeze};

    PrepareSources();
    const int rows = FSources.Main ? FSources.Main->RowCount() : 0;
    if (rows <= 0)
        return; // nothing is shown, printed or designed for an empty main dataset
    switch (ShowFor) {
    case srPreview:
        LayoutForPreview();
        break;
    case srPrint: {
        const QSharedPointer<TPageModel> model = LayoutPages();
        QString error;
        if (!PrintReportToDefault(*model, &error))
            throw EInvError(error);
        break;
    }
    case srDesign:
        OpenDesigner();
        break;
    }
}

TReportDesigner *TKvReport::Designer() const { return FDesigner.data(); }

void TKvReport::OpenDesigner()
{
    // One designer per runner: a second Design brings the open one to the front.
    if (FDesigner) {
        FDesigner->raise();
        FDesigner->activateWindow();
        return;
    }
    auto *designer = new TReportDesigner(FileName, FSources, Db);
    FDesigner = designer;
    designer->show();
}

void TKvReport::Preview()
{
    ShowFor = srPreview;
    Show();
}

void TKvReport::Design()
{
    ShowFor = srDesign;
    Show();
}

bool TKvReport::PrintTo(QPrinter &printer, QString *error)
{
    const QSharedPointer<TPageModel> model = Prepare();
    return PrintReportTo(*model, printer, error);
}
