#pragma once
// The printers of the page model: without a dialog, on the default printer, or the one chosen in
// the print dialog. They paint the same laid-out pages as the PDF file (report/output/PageOutput.h).

#include "report/model/PageModel.h"

#include <QString>

class QPrinter;
class QWidget;

// Paints the pages on a configured printer (page range from the printer's settings).
bool PrintReportTo(const TPageModel &model, QPrinter &printer, QString *error = nullptr);

// Prints to the system's default printer without asking.
bool PrintReportToDefault(const TPageModel &model, QString *error = nullptr);

// Shows the print dialog and prints when the user confirms. False when cancelled or failed.
bool PrintReportWithDialog(const TPageModel &model, QWidget *parent, QString *error = nullptr);
