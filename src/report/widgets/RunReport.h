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

// Runs the launcher: a warning for NotAvailable and NoData, Show for Ready. Returns the result.
NLaunchResult RunReport(int kind, const QVariant &id, NShowReport show);
// RunReport inside the callers' guard: any failure becomes the "Tidak bisa mencetak Data" warning.
void PrintReport(int kind, const QVariant &id, NShowReport show);
