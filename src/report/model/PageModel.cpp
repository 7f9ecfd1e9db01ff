/*
 * Builds the page model's items and writes the model out as text. The TReportItem factories and
 * TReportPage's Add methods set the kind and only the fields that kind uses, appending items in
 * drawing order. Text holding {{Pages}} is flagged when created and resolved only when read,
 * through ResolvedText. Dump and PageText both pass the model's current page count to it.
 */
#include "report/model/PageModel.h"

#include <QTextStream>

namespace {
// One fixed decimal: 12.345 gives "12.3", so dumps ignore differences past the first decimal.
QString Num(double v)
{
    return QString::number(v, 'f', 1);
}

QString AlignName(Qt::Alignment a)
{
    // Right is tested before centre; an alignment with neither flag, such as AlignJustify, dumps
    // as left.
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

QString Escaped(const QString &text)
{
    QString s = text;
    // The backslash is doubled first, so the backslashes added for line breaks and quotes are not
    // doubled again. A line break becomes the two characters \n.
    s.replace('\\', QLatin1String("\\\\")).replace('\n', QLatin1String("\\n")).replace('"', QLatin1String("\\\""));
    return s;
}
} // namespace

QString TReportItem::ResolvedText(int pageCount) const
{
    // The flag is set only in TextItem, so changing Text on an item afterwards does not update it.
    if (!UsesPageCount)
        return Text;
    QString s = Text;
    // The copy is needed because the method is const; every occurrence is replaced, e.g. "Page 2
    // of {{Pages}}" with 5 pages gives "Page 2 of 5".
    return s.replace(QLatin1String("{{Pages}}"), QString::number(pageCount));
}

TReportItem TReportItem::TextItem(const QRectF &rect, const QString &text, const QFont &font, Qt::Alignment align,
                                  double lineHeight, const QColor &color)
{
    TReportItem item;
    item.Kind = NReportItemKind::Text;
    item.Rect = rect;
    item.Text = text;
    item.Font = font;
    item.Align = align;
    item.LineHeight = lineHeight;
    item.Color = color;
    item.UsesPageCount = text.contains(QLatin1String("{{Pages}}"));
    return item;
}

// PenWidth 0 gives a fill with no outline; an invalid fill colour gives an outline only.
TReportItem TReportItem::RectItem(const QRectF &rect, const QColor &fill, double penWidth, const QColor &stroke)
{
    TReportItem item;
    item.Kind = NReportItemKind::Rect;
    item.Rect = rect;
    item.Fill = fill;
    item.PenWidth = penWidth;
    item.Color = stroke;
    return item;
}

void TReportPage::AddText(const QRectF &rect, const QString &text, const QFont &font, Qt::Alignment align,
                          double lineHeight, const QColor &color)
{
    Items.append(TReportItem::TextItem(rect, text, font, align, lineHeight, color));
}

// A line leaves Rect empty; its geometry lives only in Line.
void TReportPage::AddLine(const QPointF &from, const QPointF &to, double width, const QColor &color)
{
    TReportItem item;
    item.Kind = NReportItemKind::Line;
    item.Line = QLineF(from, to);
    item.PenWidth = width;
    item.Color = color;
    Items.append(std::move(item));
}

void TReportPage::AddRect(const QRectF &rect, const QColor &fill, double penWidth, const QColor &stroke)
{
    Items.append(TReportItem::RectItem(rect, fill, penWidth, stroke));
}

void TReportPage::AddImage(const QRectF &rect, const QImage &image)
{
    TReportItem item;
    item.Kind = NReportItemKind::Image;
    item.Rect = rect;
    item.Image = image;
    Items.append(std::move(item));
}

// The function is stored and called each time the page is painted, so whatever it captures must
// outlive every painting of the model.
void TReportPage::AddPainted(const QRectF &rect, std::function<void(QPainter &, const QRectF &)> paint)
{
    TReportItem item;
    item.Kind = NReportItemKind::Painted;
    item.Rect = rect;
    item.Paint = std::move(paint);
    Items.append(std::move(item));
}

QString TPageModel::Dump() const
{
    QString out;
    QTextStream s(&out);
    for (int p = 0; p < Pages.size(); ++p) {
        const TReportPage &page = Pages[p];
        // Pages are numbered from 1, with the size in mm, e.g. "page 1 210.0x297.0".
        s << "page " << p + 1 << " " << Num(page.SizeMM.width()) << "x" << Num(page.SizeMM.height()) << "\n";
        for (const TReportItem &item : page.Items) {
            switch (item.Kind) {
            case NReportItemKind::Text:
                // The point size uses the stream's default number format, followed by "b" and/or
                // "i" for bold and italic.
                s << "  text " << Num(item.Rect.x()) << "," << Num(item.Rect.y()) << " " << Num(item.Rect.width())
                  << "x" << Num(item.Rect.height()) << " " << item.Font.pointSizeF()
                  << (item.Font.bold() ? "b" : "") << (item.Font.italic() ? "i" : "") << " "
                  << AlignName(item.Align) << " \"" << Escaped(item.ResolvedText(PageCount())) << "\"\n";
                break;
            case NReportItemKind::Line:
                s << "  line " << Num(item.Line.x1()) << "," << Num(item.Line.y1()) << " " << Num(item.Line.x2()) << ","
                  << Num(item.Line.y2()) << "\n";
                break;
            case NReportItemKind::Rect:
                s << "  rect " << Num(item.Rect.x()) << "," << Num(item.Rect.y()) << " " << Num(item.Rect.width())
                  << "x" << Num(item.Rect.height()) << (item.Fill.isValid() ? " fill " + item.Fill.name() : QString())
                  << "\n";
                break;
            case NReportItemKind::Image:
                s << "  image " << Num(item.Rect.x()) << "," << Num(item.Rect.y()) << " " << Num(item.Rect.width())
                  << "x" << Num(item.Rect.height()) << " " << item.Image.width() << "x" << item.Image.height()
                  << "px\n";
                break;
            case NReportItemKind::Painted:
                s << "  painted " << Num(item.Rect.x()) << "," << Num(item.Rect.y()) << " " << Num(item.Rect.width())
                  << "x" << Num(item.Rect.height()) << "\n";
                break;
            }
        }
    }
    return out;
}

QString TPageModel::PageText(int index) const
{
    QString out;
    // An out-of-range index yields an empty string.
    if (index < 0 || index >= Pages.size())
        return out;
    for (const TReportItem &item : Pages[index].Items)
        if (item.Kind == NReportItemKind::Text)
            out += item.ResolvedText(PageCount()) + '\n';
    return out;
}
