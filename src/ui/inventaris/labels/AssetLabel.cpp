#include "AssetLabel.h"

#include "db/Dataset.h"
#include "report/output/PageOutput.h"
#include "report/template/ReportTemplate.h"

#include <QImage>
#include <QPainter>
#include <qrencode.h>

namespace {

QString Text(const TDataset &list, int row, const QString &field)
{
    const int at = list.FieldIndex(field);
    return at < 0 || list.IsNullAt(row, at) ? QString() : list.ValueAt(row, at).toString().trimmed();
}

// Paints the QR code of the text as black squares filling the square (with no quiet zone of
// its own: the caller leaves the margin).
void PaintQr(QPainter &p, const QRectF &square, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QRcode *code = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M);
    if (!code)
        return;
    const int n = code->width;
    const double module = square.width() / n;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (code->data[y * n + x] & 1)
                p.drawRect(QRectF(square.left() + x * module, square.top() + y * module, module, module));
    p.restore();
    QRcode_free(code);
}

// Lays the text into the rectangle with the font shrunk until it fits.
// A code has no blanks: it may break anywhere.
void PaintFitted(QPainter &p, const QRectF &rect, const QString &text, double pointSize, bool bold,
                 bool anywhere = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(bold);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (anywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap);
    for (double size = pointSize; size >= 3; size -= 0.5) {
        font.setPointSizeF(size);
        p.setFont(font);
        if (rect.contains(p.boundingRect(rect, flags, text)))
            break;
    }
    p.drawText(rect, flags, text);
}

constexpr double LabelWidthMm = 50;
constexpr double LabelHeightMm = 25;

} // namespace

TAssetLabel AssetLabelOfRow(const TAssetRegister &reg, const TDataset &list, int row, const QString &company)
{
    return {AssetLabelCode(list, row), Text(list, row, "nama"), Text(list, row, "namaruang"),
            Text(list, row, reg.yearAlias), company};
}

void PaintAssetLabel(QPainter &p, const QRectF &rect, const TAssetLabel &label)
{
    // The label keeps its proportions (2:1), centred in the rectangle.
    // Drawn at its natural size on the device (k device units per millimetre) and scaled as a
    // whole into the rectangle, so that the fonts grow and shrink with the label.
    const double k = p.device()->logicalDpiY() / 25.4;
    const double scale = qMin(rect.width() / LabelWidthMm, rect.height() / LabelHeightMm) / k;
    p.save();
    p.translate(rect.center().x() - LabelWidthMm * k * scale / 2, rect.center().y() - LabelHeightMm * k * scale / 2);
    p.scale(scale, scale);
    auto mm = [k](double x, double y, double w, double h) { return QRectF(x * k, y * k, w * k, h * k); };

    p.setPen(QPen(Qt::black, 0.2 * k));
    p.setBrush(Qt::NoBrush);
    p.drawRect(mm(0.3, 0.3, LabelWidthMm - 0.6, LabelHeightMm - 0.6));
    // The QR code with two millimetres of quiet zone around it.
    PaintQr(p, mm(2, 2, 21, 21), label.code);
    p.setPen(Qt::black);
    PaintFitted(p, mm(24.5, 1.8, 24, 4), label.company, 6, true);
    PaintFitted(p, mm(24.5, 6.0, 24, 7.4), label.name, 7, true);
    QStringList lines;
    if (!label.room.isEmpty())
        lines << "Ruang: " + label.room;
    if (!label.year.isEmpty())
        lines << "Tahun: " + label.year;
    PaintFitted(p, mm(24.5, 13.6, 24, 5), lines.join('\n'), 5.5, false);
    PaintFitted(p, mm(24.5, 18.8, 24, 4.6), label.code, 4, false, true);
    p.restore();
}

QImage RenderAssetLabel(const TAssetLabel &label, int dpi)
{
    const double dpmm = dpi / 25.4;
    QImage image(qRound(LabelWidthMm * dpmm), qRound(LabelHeightMm * dpmm), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpmm * 1000));
    image.setDotsPerMeterY(qRound(dpmm * 1000));
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    PaintAssetLabel(p, QRectF(0, 0, image.width(), image.height()), label);
    return image;
}

TPageModel AssetLabelPages(const QList<TAssetLabel> &labels, NLabelLayout layout)
{
    const bool sheet = layout == llSheetA4;
    const QSizeF paper = sheet ? NamedPaperSizeMM(QStringLiteral("A4")) : QSizeF(LabelWidthMm, LabelHeightMm);
    const int perPage = sheet ? 24 : 1;
    TPageModel model;
    model.Title = QStringLiteral("Label Aset");
    for (int i = 0; i < labels.size(); ++i) {
        if (i % perPage == 0) {
            TReportPage page;
            page.SizeMM = paper;
            model.Pages.append(page);
        }
        QRectF cell(0, 0, LabelWidthMm, LabelHeightMm);
        if (sheet) {
            const int at = i % perPage;
            // 3 x 70 mm = 210 mm wide, 8 x 37.125 mm = 297 mm high; each label inset by 2 mm.
            cell = QRectF((at % 3) * 70.0 + 2, (at / 3) * 37.125 + 2, 66, 33.125);
        }
        const TAssetLabel label = labels.at(i);
        model.Pages.last().AddPainted(cell, [label](QPainter &p, const QRectF &rect) { PaintAssetLabel(p, rect, label); });
    }
    return model;
}

bool ExportAssetLabelsPdf(const QString &fileName, const QList<TAssetLabel> &labels, NLabelLayout layout,
                          QString *error)
{
    return ExportPdf(AssetLabelPages(labels, layout), fileName, error);
}
