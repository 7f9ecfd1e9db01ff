#pragma once
// The page model every output paints: pages of text, line, rectangle and image primitives
// measured in millimetres from the paper's top-left corner. Layout happens once, into this
// model; the preview, the printer and the PDF writer only paint it, so page breaks and line
// breaks are the same on every device.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;

enum class NReportItemKind { Text, Line, Rect, Image, Painted };

struct TReportItem {
    NReportItemKind Kind = NReportItemKind::Text;
    // Text: the box the lines are drawn in and clipped to; Rect and Image: the shape.
    QRectF Rect;
    QLineF Line;           // Line only
    QString Text;          // Text: lines already broken by layout, joined with '\n'
    QFont Font;            // Text: size in points
    Qt::Alignment Align = Qt::AlignLeft; // Text: horizontal alignment of each line in Rect
    double LineHeight = 0; // Text: mm from one line's top to the next
    QColor Color = Qt::black; // Text colour, stroke colour of Line and Rect
    QColor Fill;           // Rect: fill colour (invalid = no fill)
    double PenWidth = 0.2; // Line and Rect stroke in mm (0 = no stroke for Rect)
    QImage Image;          // Image only
    // Painted: draws the item itself into Rect given in the device's units (a QR label drawn
    // as shapes, so that it stays sharp on every printer).
    std::function<void(QPainter &painter, const QRectF &deviceRect)> Paint;
    // Text holding "{{Pages}}" that is resolved when the page count is known.
    bool UsesPageCount = false;

    QString ResolvedText(int pageCount) const;

    // A text item (marked to wait for the page count when the text holds "{{Pages}}") and a
    // rectangle item, for layouts that build bands of items before placing them on a page.
    static TReportItem TextItem(const QRectF &rect, const QString &text, const QFont &font, Qt::Alignment align,
                                double lineHeight, const QColor &color = Qt::black);
    static TReportItem RectItem(const QRectF &rect, const QColor &fill, double penWidth = 0.2,
                                const QColor &stroke = Qt::black);
};

struct TReportPage {
    QSizeF SizeMM;
    QList<TReportItem> Items;

    void AddText(const QRectF &rect, const QString &text, const QFont &font, Qt::Alignment align,
                 double lineHeight, const QColor &color = Qt::black);
    void AddLine(const QPointF &from, const QPointF &to, double width = 0.2, const QColor &color = Qt::black);
    void AddRect(const QRectF &rect, const QColor &fill, double penWidth = 0.2, const QColor &stroke = Qt::black);
    void AddImage(const QRectF &rect, const QImage &image);
    void AddPainted(const QRectF &rect, std::function<void(QPainter &, const QRectF &)> paint);
};

class TPageModel {
public:
    QList<TReportPage> Pages;
    QString Title; // document title for PDF metadata and print job names

    int PageCount() const { return Pages.size(); }
    bool IsEmpty() const { return Pages.isEmpty(); }
    // Text form of every primitive, one per line, for snapshot comparison in tests.
    QString Dump() const;
    // The texts of one page in drawing order, one per line (page count resolved).
    QString PageText(int index) const;
};
