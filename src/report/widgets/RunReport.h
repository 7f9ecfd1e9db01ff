#pragma once
// Shows one document or depreciation list of the report catalogue from a screen: the report
// launcher (report/launcher/ReportLauncher.h) sets up a TKvReport, which previews, prints or
// opens the designer as NShowReport says.
//
//   RunReport(kind, id, show)       what the document lists and the registers call; shows the
//                                   launcher's own warnings, lets failures reach the caller
//   PrintReport(kind, id, show)     the same, catching every failure and showing it as
//                                   "Tidak bisa mencetak Data" + CRLF + "Pesan kesalahan : " + message

#include "report/launcher/ReportLauncher.h"
#include "report/widgets/KvReport.h"
#include "util/Errors.h"
#include "util/Messages.h"

#include <memory>

// Runs the launcher: a warning for NotAvailable and NoData, Show for Ready. Returns the result.
NLaunchResult RunReport(int kind, const QVariant &id, NShowReport show);
// RunReport inside the callers' guard: any failure becomes the "Tidak bisa mencetak Data" warning.
void PrintReport(int kind, const QVariant &id, NShowReport show);

// Opens a launcher set up with report as its runner (an asset report's, an agenda book's) and
// shows the report's preview, which keeps the launcher, and with it the data its exports read,
// until it is closed. No rows give the "Data tidak ditemukan" warning and a failure the report
// failure warning; both stop the caller (EAbort), so a dialog closes only on a shown preview.
template <class TLauncher>
void PreviewLaunched(const std::shared_ptr<TLauncher> &launcher, TKvReport &report)
{
    try {
        launcher->Open();
        if (launcher->IsEmpty())
            ShowWarning(ReportNoDataText, true);
        report.Preview();
        report.KeepWithPreview(launcher);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        ShowWarning(ReportFailureText(QString::fromUtf8(e.what())), true);
    }
}
