/*
 * Prints the depreciation list of the server's current year. It uses the launcher set through
 * SetDepreciationLauncher when there is one; otherwise it runs RunReport in design or preview
 * mode. EAbort passes through, and other errors become a warning.
 */
#include "DepreciationPrint.h"

#include "report/widgets/RunReport.h"

#include "db/KvDB.h"
#include "util/Errors.h"
#include "util/Messages.h"

namespace {

TDepreciationLauncher &Launcher()
{
    // A function-local static, created on first use and replaced by SetDepreciationLauncher.
    static TDepreciationLauncher launcher;
    return launcher;
}

} // namespace

void SetDepreciationLauncher(TDepreciationLauncher launcher) { Launcher() = std::move(launcher); }

void PrintDepreciationList(int kind, bool design)
{
    const int year = KvDB()->ServerTime().date().year();
    try {
        if (Launcher())
            Launcher()(kind, year, design);
        else
            RunReport(kind, year, design ? srDesign : srPreview);
    } catch (const EAbort &) {
        // A cancel is passed on to the caller unchanged instead of being reported as a failure.
        throw;
    } catch (const EInvError &e) {
        ShowWarning(ReportFailureText(e.Message()), true);
    } catch (const std::exception &e) {
        ShowWarning(ReportFailureText(QString::fromUtf8(e.what())), true);
    }
}
