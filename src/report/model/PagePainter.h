#pragma once
// Paints pages of the page model on any paint device: preview images, printers, PDF writers.
// The painter's origin must be the paper's top-left corner and it must carry no scaling: fonts
// are given in points and the device's own resolution turns them into dots, so text has the
// same physical size everywhere.

#include "report/model/PageModel.h"

class QPainter;
class QPagedPaintDevice;

// dpiX/dpiY: dots per inch of the painter's device.
void PaintReportPage(QPainter &painter, const TReportPage &page, int pageCount, double dpiX, double dpiY);

// Paints every page on a paged device (printer or PDF writer), one device page per model page,
// each with the model page's own size. Returns false when the device cannot be painted on.
bool PaintReportPages(QPagedPaintDevice &device, const TPageModel &model, int fromPage = 1, int toPage = 0);
