#include "ImportValues.h"

#include <QRegularExpression>

TDecimal ParseIndonesianNumber(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    t.remove(QChar(0x00A0)).remove(QLatin1Char('\t'));
    if (t.startsWith(QLatin1String("rp"), Qt::CaseInsensitive)) {
        t = t.mid(2).trimmed();
        if (t.startsWith(QLatin1Char('.')))
            t = t.mid(1);
    }
    // "Rp 1.500.000,-": the dash stands for no cents.
    if (t.endsWith(QLatin1String(",-")))
        t.chop(2);
    return TDecimal::ParseIndonesian(t, ok);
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
