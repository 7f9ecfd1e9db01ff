#include "ImportValues.h"

#include <QRegularExpression>

namespace {

bool AllDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "1.234.567" with the separator given: a lead of one to three digits, then groups of three.
bool GroupsByThree(QStringView s, QChar separator)
{
    const QList<QStringView> parts = s.split(separator);
    if (parts.size() < 2 || parts.first().size() > 3 || !AllDigits(parts.first()))
        return false;
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (parts.at(i).size() != 3 || !AllDigits(parts.at(i)))
            return false;
    return true;
}

QString WithoutSeparator(QStringView s, QChar separator)
{
    QString out = s.toString();
    out.remove(separator);
    return out;
}

} // namespace

TDecimal ParseIndonesianNumber(const QString &text, bool *ok)
{
    *ok = false;
    QString t = text;
    t.remove(QChar(0x00A0)).remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    if (t.startsWith(QLatin1String("rp"), Qt::CaseInsensitive)) {
        t = t.mid(2);
        if (t.startsWith(QLatin1Char('.')))
            t = t.mid(1);
    }
    if (t.endsWith(QLatin1String(",-")))
        t.chop(2);
    QString sign;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        sign = t.left(1);
        t = t.mid(1);
    }
    if (t.isEmpty())
        return {};

    const qsizetype lastDot = t.lastIndexOf(QLatin1Char('.'));
    const qsizetype lastComma = t.lastIndexOf(QLatin1Char(','));
    QString whole, fraction;
    if (lastDot < 0 && lastComma < 0) {
        whole = t;
    } else if (lastComma < 0) {
        // Dots only: thousands when they group by three, else one decimal point.
        if (GroupsByThree(t, QLatin1Char('.'))) {
            whole = WithoutSeparator(t, QLatin1Char('.'));
        } else if (t.count(QLatin1Char('.')) == 1) {
            whole = t.left(lastDot);
            fraction = t.mid(lastDot + 1);
            if (whole.isEmpty())
                whole = QStringLiteral("0");
        } else {
            return {};
        }
    } else if (lastDot < 0) {
        // Commas only: one is the decimal comma; several must group thousands.
        if (t.count(QLatin1Char(',')) == 1) {
            whole = t.left(lastComma);
            fraction = t.mid(lastComma + 1);
            if (whole.isEmpty())
                whole = QStringLiteral("0");
        } else if (GroupsByThree(t, QLatin1Char(','))) {
            whole = WithoutSeparator(t, QLatin1Char(','));
        } else {
            return {};
        }
    } else {
        // Both: the last mark starts the fraction, the other groups the whole part.
        const QChar decimal = lastComma > lastDot ? QLatin1Char(',') : QLatin1Char('.');
        const QChar group = lastComma > lastDot ? QLatin1Char('.') : QLatin1Char(',');
        const qsizetype at = qMax(lastComma, lastDot);
        const QString head = t.left(at);
        fraction = t.mid(at + 1);
        if (head.contains(decimal) || !(AllDigits(head) || GroupsByThree(head, group)))
            return {};
        whole = WithoutSeparator(head, group);
    }
    if (!AllDigits(whole) || (!fraction.isEmpty() && !AllDigits(fraction)))
        return {};
    return TDecimal::Parse(sign + whole + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction), ok);
}

TDecimal CellNumber(const TSheetCell &cell, bool *ok)
{
    if (cell.kind == TSheetCell::Number)
        return TDecimal::Parse(cell.text, ok);
    if (cell.kind == TSheetCell::Text)
        return ParseIndonesianNumber(cell.text, ok);
    *ok = false;
    return {};
}

QDate SerialDate(double serial)
{
    if (!(serial >= 1 && serial < 2958466)) // 1900-01-01 .. 9999-12-31
        return {};
    return QDate(1899, 12, 30).addDays(qint64(serial));
}

namespace {

int MonthOfName(const QString &name)
{
    static const char *const full[] = {"januari", "februari", "maret",   "april",    "mei",      "juni",
                                       "juli",    "agustus",  "september", "oktober", "november", "desember"};
    static const char *const other[] = {"jan", "feb", "mar", "apr", "mei", "jun", "jul", "agu|agt|agus", "sep|sept",
                                        "okt", "nov", "des"};
    const QString n = name.toLower();
    for (int m = 0; m < 12; ++m) {
        if (n == QLatin1String(full[m]))
            return m + 1;
        for (const QString &alt : QString::fromLatin1(other[m]).split(QLatin1Char('|')))
            if (n == alt)
                return m + 1;
    }
    return 0;
}

} // namespace

QDate ParseImportDate(const QString &text)
{
    const QString t = text.trimmed();
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    static const QRegularExpression ymd(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression named(QStringLiteral("^(\\d{1,2})[ -]+([A-Za-z]+)\\.?[ -]+(\\d{4})$"));
    if (const auto m = dmy.match(t); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (const auto m = ymd.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (const auto m = named.match(t); m.hasMatch()) {
        const int month = MonthOfName(m.captured(2));
        if (month > 0)
            return QDate(m.captured(3).toInt(), month, m.captured(1).toInt());
    }
    return {};
}

QDate CellDate(const TSheetCell &cell)
{
    switch (cell.kind) {
    case TSheetCell::Date:
        return cell.date;
    case TSheetCell::Number: {
        bool ok = false;
        const double serial = cell.text.toDouble(&ok);
        return ok ? SerialDate(serial) : QDate();
    }
    case TSheetCell::Text:
        return ParseImportDate(cell.text);
    case TSheetCell::Empty:
        break;
    }
    return {};
}

QString CellText(const TSheetCell &cell)
{
    switch (cell.kind) {
    case TSheetCell::Number: {
        bool ok = false;
        const TDecimal d = TDecimal::Parse(cell.text, &ok);
        return ok ? d.Trimmed().ToPlain() : cell.text.trimmed();
    }
    case TSheetCell::Date:
        return cell.date.toString(Qt::ISODate);
    case TSheetCell::Text:
        return cell.text.trimmed();
    case TSheetCell::Empty:
        break;
    }
    return {};
}
