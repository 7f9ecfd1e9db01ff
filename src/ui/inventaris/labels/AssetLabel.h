#pragma once
// The asset label: a QR code and the texts beside it, printed on A4 sheets of 3 x 8 labels or
// one label of 50 x 25 mm per page for a label printer.
//
// The QR code holds the asset's code as one line: the location code, the goods code and the
// register number separated by "/" ("12.33.74.05.04.25.05.01/02.03.04.03.001/0001"). A USB
// scanner types that line and Enter; the stock-take finds the asset by it.
//
// The labels are laid out as pages of the report page model and leave through the same output
// as every report (PDF file, printer chosen in the print dialog).

#include "report/model/PageModel.h"

#include "catalogue/AssetRegister.h"

#include <QList>
#include <QString>

class QImage;
class QPainter;
class QRectF;
class TDataset;

struct TAssetLabel {
    QString code;    // what the QR code holds
    QString name;    // the asset's name
    QString room;    // the room (room register) or empty
    QString year;    // the purchase year's name
    QString company; // the company's name
};

// The label code of a list row: AssetLabelCode (catalogue/AssetRegister.h).
// The label of a list row; company is the company's name.
TAssetLabel AssetLabelOfRow(const TAssetRegister &reg, const TDataset &list, int row, const QString &company);

enum NLabelLayout {
    llSheetA4, // A4 paper, 3 columns x 8 rows of 70 x 37 mm
    llSingle,  // a 50 x 25 mm page per label
};

// Paints a label into the rectangle (in the painter's units; the label keeps its proportions).
void PaintAssetLabel(QPainter &painter, const QRectF &rect, const TAssetLabel &label);
// A 50 x 25 mm label as an image of the resolution (white background).
QImage RenderAssetLabel(const TAssetLabel &label, int dpi);
// The labels as pages in the layout (A4 sheets or 50 x 25 mm pages), titled "Label Aset".
TPageModel AssetLabelPages(const QList<TAssetLabel> &labels, NLabelLayout layout);
// The labels as a PDF file; false with the reason when it cannot be written.
bool ExportAssetLabelsPdf(const QString &fileName, const QList<TAssetLabel> &labels, NLabelLayout layout,
                          QString *error = nullptr);
