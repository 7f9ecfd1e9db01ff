/*
 * Keeps named text styles whose fields may each be unset: empty family, size 0 or less, bold or
 * italic -1, or an invalid colour. Over fills a style's unset fields from a base. Set merges into
 * the entry under the lowercased name and remembers the last spelling for output. Style resolves
 * any name over "Default". INI-like style sheets and JSON objects are fed in through Set and
 * SetLines, and ToStyleSheet and ToJson write back only the fields that are set.
 */
#include "report/template/ReportStyle.h"

#include <QFile>
#include <QJsonValue>
#include <QTextStream>

namespace {
// Gives a three-way answer: 1, 0, or -1 for anything else. -1 leaves the field unset, so
// "Bold=maybe" keeps the base's weight.
int ParseBool(const QString &v)
{
    const QString s = v.trimmed().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("yes"))
        return 1;
    if (s == QLatin1String("false") || s == QLatin1String("0") || s == QLatin1String("no"))
        return 0;
    return -1;
}
} // namespace

TTextStyle TTextStyle::Over(const TTextStyle &base) const
{
    // Example: a base of Arial 9 not bold, under a style with Size 12 and Bold 1 and everything
    // else unset, gives Arial 12 bold with the base's colour.
    TTextStyle r = base;
    if (!Family.isEmpty())
        r.Family = Family;
    if (Size > 0)
        r.Size = Size;
    if (Bold >= 0)
        r.Bold = Bold;
    if (Italic >= 0)
        r.Italic = Italic;
    if (Color.isValid())
        r.Color = Color;
    if (Fill.isValid())
        r.Fill = Fill;
    return r;
}

TReportStyle::TReportStyle()
{
    TTextStyle def;
    def.Family = QStringLiteral("Arial");
    def.Size = 9;
    def.Bold = 0;
    def.Italic = 0;
    def.Color = Qt::black;
    Set(QStringLiteral("Default"), def);
    // Size 0 and bold -1 leave those fields to Default. So "Data" resolves to Arial 9 not bold and
    // "Title" to Arial 12 bold.
    auto make = [](double size, int bold, QColor fill = QColor()) {
        TTextStyle s;
        s.Size = size;
        s.Bold = bold;
        s.Fill = fill;
        return s;
    };
    Set(QStringLiteral("Title"), make(12, 1));
    Set(QStringLiteral("Company"), make(10, 1));
    Set(QStringLiteral("PageHeader"), make(8, 0));
    Set(QStringLiteral("PageFooter"), make(8, 0));
    Set(QStringLiteral("ColumnHeader"), make(0, 1, QColor(0xd9, 0xd9, 0xd9)));
    Set(QStringLiteral("Data"), make(0, -1));
    Set(QStringLiteral("GroupHeader"), make(0, 1, QColor(0xf0, 0xf0, 0xf0)));
    Set(QStringLiteral("GroupFooter"), make(0, 1));
    Set(QStringLiteral("Total"), make(0, 1, QColor(0xe8, 0xe8, 0xe8)));
    Set(QStringLiteral("Summary"), make(0, -1));
    Set(QStringLiteral("Signature"), make(0, -1));
}

void TReportStyle::Set(const QString &name, const TTextStyle &style)
{
    const QString key = name.toLower();
    FNames[key] = name;
    // Merges over any earlier entry. After the constructor, Set("title", size 14) gives size 14
    // and still bold, and the sheet and JSON output then name the section "title".
    FStyles[key] = style.Over(FStyles.value(key));
}

void TReportStyle::SetLines(const QColor &color, double width)
{
    // An invalid colour or a negative width leaves that setting unchanged, so a caller can change
    // just one of the two.
    if (color.isValid())
        FLineColor = color;
    if (width >= 0)
        FLineWidth = width;
}

TTextStyle TReportStyle::Style(const QString &name) const
{
    // An unknown name gives an all-unset style, so the result is Default itself. Styles resolve
    // only over Default, never over each other.
    const TTextStyle def = FStyles.value(QStringLiteral("default"));
    return FStyles.value(name.toLower()).Over(def);
}

QFont TReportStyle::Font(const QString &name) const
{
    const TTextStyle s = Style(name);
    QFont f(s.Family);
    // Falls back to 9 points when neither the style nor Default sets a size. Bold and italic apply
    // only when exactly 1, so -1 reads as off.
    f.setPointSizeF(s.Size > 0 ? s.Size : 9);
    f.setBold(s.Bold == 1);
    f.setItalic(s.Italic == 1);
    // Unhinted outlines keep advances proportional to the size, so text measured at the layout
    // resolution fits the same boxes at preview, printer and PDF resolutions.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QColor TReportStyle::TextColor(const QString &name) const
{
    const QColor c = Style(name).Color;
    return c.isValid() ? c : QColor(Qt::black);
}

QColor TReportStyle::Fill(const QString &name) const
{
    // This is not resolved over Default: a style without its own fill, such as "Data", returns an
    // invalid colour.
    return FStyles.value(name.toLower()).Fill;
}

bool TReportStyle::LoadStyleSheet(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    QString section;
    TTextStyle current;
    bool lines = false;
    // Runs at each new section header and at the end. It applies the collected fields to the
    // previous section, except for [Lines], whose keys are applied as they are read, and then
    // starts afresh.
    auto flush = [&]() {
        if (!section.isEmpty() && !lines)
            Set(section, current);
        current = TTextStyle();
    };
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            flush();
            // "[Title]" gives "Title". A repeated section merges into the same style through Set.
            section = line.mid(1, line.size() - 2).trimmed();
            lines = section.compare(QLatin1String("Lines"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const int eq = line.indexOf('=');
        // Skips lines with no key before "=", and lines that come before any section header.
        if (eq <= 0 || section.isEmpty())
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (lines) {
            if (key == QLatin1String("color"))
                SetLines(QColor(value), -1);
            else if (key == QLatin1String("width")) {
                bool ok = false;
                const double w = value.toDouble(&ok);
                if (ok)
                    SetLines(QColor(), w);
            }
            continue;
        }
        // A size that is not a number reads as 0, which leaves the size unset. An unknown colour
        // name likewise gives an invalid, unset colour.
        if (key == QLatin1String("font"))
            current.Family = value;
        else if (key == QLatin1String("size"))
            current.Size = value.toDouble();
        else if (key == QLatin1String("bold"))
            current.Bold = ParseBool(value);
        else if (key == QLatin1String("italic"))
            current.Italic = ParseBool(value);
        else if (key == QLatin1String("color"))
            current.Color = QColor(value);
        else if (key == QLatin1String("fill"))
            current.Fill = QColor(value);
    }
    flush();
    // Returns false only when the file cannot be opened; unknown keys and bad values are passed
    // over.
    return true;
}

QString TReportStyle::ToStyleSheet() const
{
    QString out;
    QTextStream s(&out);
    for (auto it = FStyles.constBegin(); it != FStyles.constEnd(); ++it) {
        const TTextStyle &st = it.value();
        s << "[" << FNames.value(it.key()) << "]\n";
        if (!st.Family.isEmpty())
            s << "Font=" << st.Family << "\n";
        if (st.Size > 0)
            s << "Size=" << st.Size << "\n";
        if (st.Bold >= 0)
            s << "Bold=" << (st.Bold ? "true" : "false") << "\n";
        if (st.Italic >= 0)
            s << "Italic=" << (st.Italic ? "true" : "false") << "\n";
        if (st.Color.isValid())
            s << "Color=" << st.Color.name() << "\n";
        if (st.Fill.isValid())
            s << "Fill=" << st.Fill.name() << "\n";
        s << "\n";
    }
    s << "[Lines]\nColor=" << FLineColor.name() << "\nWidth=" << FLineWidth << "\n";
    return out;
}

QJsonObject TReportStyle::ToJson() const
{
    QJsonObject root;
    for (auto it = FStyles.constBegin(); it != FStyles.constEnd(); ++it) {
        const TTextStyle &st = it.value();
        QJsonObject o;
        if (!st.Family.isEmpty())
            o["font"] = st.Family;
        if (st.Size > 0)
            o["size"] = st.Size;
        if (st.Bold >= 0)
            o["bold"] = bool(st.Bold);
        if (st.Italic >= 0)
            o["italic"] = bool(st.Italic);
        if (st.Color.isValid())
            o["color"] = st.Color.name();
        if (st.Fill.isValid())
            o["fill"] = st.Fill.name();
        root[FNames.value(it.key())] = o;
    }
    root["Lines"] = QJsonObject{{"color", FLineColor.name()}, {"width", FLineWidth}};
    return root;
}

void TReportStyle::MergeJson(const QJsonObject &json)
{
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        const QJsonObject o = it.value().toObject();
        // The "Lines" key matches in any case. A missing color or width becomes an invalid colour
        // or -1, so SetLines keeps that setting.
        if (it.key().compare(QLatin1String("Lines"), Qt::CaseInsensitive) == 0) {
            SetLines(o.contains("color") ? QColor(o["color"].toString()) : QColor(),
                     o.contains("width") ? o["width"].toDouble() : -1);
            continue;
        }
        TTextStyle st;
        // A missing font reads as "" and a missing size as 0, and both stay unset. A value that is
        // not an object reads as empty, so the name is still added with no fields set.
        st.Family = o["font"].toString();
        st.Size = o["size"].toDouble();
        if (o.contains("bold"))
            st.Bold = o["bold"].toBool() ? 1 : 0;
        if (o.contains("italic"))
            st.Italic = o["italic"].toBool() ? 1 : 0;
        if (o.contains("color"))
            st.Color = QColor(o["color"].toString());
        if (o.contains("fill"))
            st.Fill = QColor(o["fill"].toString());
        Set(it.key(), st);
    }
}
