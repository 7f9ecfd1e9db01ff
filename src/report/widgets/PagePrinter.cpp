/*
 * Sends a laid-out page model to a printer. The dialog path and the default-printer path each
 * build a high-resolution QPrinter and end in PrintReportTo, which sets the printer up and hands
 * the pages to PaintReportPages.
 */
#include "report/widgets/PagePrinter.h"

#include "report/model/PagePainter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

bool PrintReportTo(const TPageModel &model, QPrinter &printer, QString *error)
{
    // Full-page mode puts the painter's origin at the paper corner rather than at the printable
    // area, so margins do not shift the page coordinates.
    printer.setFullPage(true);
    if (printer.docName().isEmpty())
        printer.setDocName(model.Title.isEmpty() ? QStringLiteral("Laporan") : model.Title);
    int from = 1, to = 0;
    // The printer's page numbers are read only when a range was chosen; otherwise the 1 and 0 set
    // above are passed on.
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    if (!PaintReportPages(printer, model, from, to)) {
        if (error)
            *error = QStringLiteral("Printer tidak bisa dipakai untuk mencetak");
        return false;
    }
    return true;
}

bool PrintReportToDefault(const TPageModel &model, QString *error)
{
    // Checked first so that a missing default printer gets its own message rather than a failed
    // paint.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        if (error)
            *error = QStringLiteral("Tidak ada printer default");
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    return PrintReportTo(model, printer, error);
}

bool PrintReportWithDialog(const TPageModel &model, QWidget *parent, QString *error)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    // The range is at least 1 to 1, so an empty model still gives the dialog a valid range. A
    // cancel returns false with error untouched.
    dialog.setMinMax(1, qMax(1, model.PageCount()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return PrintReportTo(model, printer, error);
}
