#pragma once
// Paints pages of the page model on any paint device: preview images, printers, PDF writers.
// The painter's origin must be the paper's top-left corner and it must carry no scaling: fonts
// are given in points and the device's own resolution turns them into dots, so text has the
// same physical size everywhere.

#include "report/model/PageModel.h"

#include <QPainter>

class QPagedPaintDevice;

// dpiX/dpiY: dots per inch of the painter's device.
void PaintReportPage(QPainter &painter, const TReportPage &page, int pageCount, double dpiX, double dpiY);

// Paints pages one after another on a paged device (printer or PDF writer), one device page per
// page, each with the page's own size. A page is done once painted: the caller may drop it.
class TPagedPainter {
public:
    explicit TPagedPainter(QPagedPaintDevice &device) : FDevice(device) {}
    ~TPagedPainter() { End(); }
    TPagedPainter(const TPagedPainter &) = delete;
    TPagedPainter &operator=(const TPagedPainter &) = delete;

    // The next page; pageCount is the number its "{{Pages}}" prints. False when the device
    // cannot be painted on.
    bool Paint(const TReportPage &page, int pageCount);
    // Finishes the device (the last page is written).
    void End();
    int PagesPainted() const { return FPainted; }

private:
    QPagedPaintDevice &FDevice;
    QPainter FPainter;
    int FPainted = 0;
    double FDpiX = 0, FDpiY = 0;
};

// Paints every page on a paged device (printer or PDF writer), one device page per model page,
// each with the model page's own size. Returns false when the device cannot be painted on.
bool PaintReportPages(QPagedPaintDevice &device, const TPageModel &model, int fromPage = 1, int toPage = 0);
