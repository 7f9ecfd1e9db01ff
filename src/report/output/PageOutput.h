#pragma once
// Device outputs of the page model: PDF file, printer without dialog, printer chosen in the
// print dialog. All of them paint the same laid-out pages.

#include "report/model/PageModel.h"

#include <QString>

class QPrinter;
class QWidget;

// Writes the pages to a PDF file. Returns false (with the reason) when the file cannot be written.
bool ExportPdf(const TPageModel &model, const QString &fileName, QString *error = nullptr);

// Paints the pages on a configured printer (page range from the printer's settings).
bool PrintReportTo(const TPageModel &model, QPrinter &printer, QString *error = nullptr);

// Prints to the system's default printer without asking.
bool PrintReportToDefault(const TPageModel &model, QString *error = nullptr);

// Shows the print dialog and prints when the user confirms. False when cancelled or failed.
bool PrintReportWithDialog(const TPageModel &model, QWidget *parent, QString *error = nullptr);
