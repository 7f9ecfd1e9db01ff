#pragma once
// The PDF file of the page model. The printers paint the same laid-out pages
// (report/widgets/PagePrinter.h: the print support comes with the widget library).

#include "report/model/PageModel.h"

#include <QString>

// Writes the pages to a PDF file. Returns false (with the reason) when the file cannot be written.
bool ExportPdf(const TPageModel &model, const QString &fileName, QString *error = nullptr);
