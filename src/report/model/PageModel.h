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

enum class NReportItemKind { Text, Line, Rect, Image };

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
    // Text holding "{{Pages}}" that is resolved when the page count is known.
    bool UsesPageCount = false;

    QString ResolvedText(int pageCount) const;
};

struct TReportPage {
    QSizeF SizeMM;
    QList<TReportItem> Items;

    void AddText(const QRectF &rect, const QString &text, const QFont &font, Qt::Alignment align,
                 double lineHeight, const QColor &color = Qt::black);
    void AddLine(const QPointF &from, const QPointF &to, double width = 0.2, const QColor &color = Qt::black);
    void AddRect(const QRectF &rect, const QColor &fill, double penWidth = 0.2, const QColor &stroke = Qt::black);
    void AddImage(const QRectF &rect, const QImage &image);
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
