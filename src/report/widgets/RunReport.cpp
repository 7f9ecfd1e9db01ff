#include "report/widgets/RunReport.h"

#include "report/widgets/KvReport.h"
#include "util/Errors.h"
#include "util/Messages.h"

NLaunchResult RunReport(int kind, const QVariant &id, NShowReport show)
{
    // A preview stays open after this returns; it keeps the launcher (its datasets), so that its
    // exports still have the rows the preview shows.
    auto runner = std::make_unique<TKvReport>();
    TKvReport *report = runner.get();
    auto launcher = std::make_shared<TReportLauncher>(kind, id, show, nullptr, std::move(runner));
    const NLaunchResult result = launcher->Prepare();
    switch (result) {
    case NLaunchResult::Ready:
        report->Show();
        report->KeepWithPreview(launcher);
        break;
    case NLaunchResult::NotAvailable:
    case NLaunchResult::NoData:
        ShowWarning(TReportLauncher::ResultText(result));
        break;
    case NLaunchResult::Nothing:
        break;
    }
    return result;
}

void PrintReport(int kind, const QVariant &id, NShowReport show)
{
    try {
        RunReport(kind, id, show);
    } catch (const EAbort &) {
        // stopped after its own message
    } catch (const std::exception &e) {
        ShowWarning(ReportFailureText(QString::fromUtf8(e.what())));
    }
}
