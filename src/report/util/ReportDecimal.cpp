/*
 * Holds report numbers as fixed-point 128-bit integers scaled by 10^Scale and formats them without
 * floating point. Parse and FromVariant build values, and an extra fraction digit rounds them half
 * away from zero. Split rounds a magnitude to the wanted decimals. ToPlain and ToIndonesian add
 * separators and the sign on top of Split's result.
 */
#include "report/util/ReportDecimal.h"

#include <QDate>
#include <QDateTime>

namespace {
__int128 Pow10(int n)
{
    __int128 result = 1;
    for (int i = 0; i < n; ++i)
        result *= 10;
    return result;
}

// Callers pass magnitudes only, because a negative value would leave the loop at once and give an
// empty string.
QString ToDigits(__int128 value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString digits;
    while (value > 0) {
        digits.prepend(QChar('0' + int(value % 10)));
        value /= 10;
    }
    return digits;
}
} // namespace

TReportDecimal TReportDecimal::Parse(const QString &text, bool *ok)
{
    TReportDecimal result;
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        negative = t[i] == '-';
        ++i;
    }
    __int128 intPart = 0;
    __int128 frac = 0;
    int fracDigits = 0;
    bool anyDigit = false;
    bool roundUp = false;
    // QChar::isDigit also accepts non-ASCII decimal digits, which digitValue reads correctly.
    for (; i < t.size() && t[i].isDigit(); ++i) {
        anyDigit = true;
        if (intPart < Pow10(30))
            intPart = intPart * 10 + t[i].digitValue();
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        for (; i < t.size() && t[i].isDigit(); ++i) {
            anyDigit = true;
            // Digits past Scale are not stored: the first of them rounds the kept part up by one
            // unit when it is 5 or more, and because the sign is applied afterwards this is half
            // away from zero.
            if (fracDigits < Scale) {
                frac = frac * 10 + t[i].digitValue();
                ++fracDigits;
            } else if (fracDigits == Scale) {
                roundUp = t[i].digitValue() >= 5;
                ++fracDigits;
            }
        }
    }
    // A valid text needs at least one digit on either side of the point and nothing left over:
    // "5.", ".5" and "-.5" pass, while "", ".", "1e3" and "1,5" fail and return the value as
    // constructed.
    const bool valid = anyDigit && i == t.size();
    if (ok)
        *ok = valid;
    if (!valid)
        return result;
    // Pads the fraction to Scale places: "1.5" has one fraction digit, so 5 becomes 5 ×
    // 10^(Scale−1).
    frac *= Pow10(Scale - qMin(fracDigits, Scale));
    result.FValue = intPart * Pow10(Scale) + frac + (roundUp ? 1 : 0);
    if (negative)
        result.FValue = -result.FValue;
    return result;
}

TReportDecimal TReportDecimal::FromInt(qint64 value)
{
    TReportDecimal result;
    result.FValue = __int128(value) * Pow10(Scale);
    return result;
}

TReportDecimal TReportDecimal::FromVariant(const QVariant &value, bool *ok)
{
    if (ok)
        *ok = false;
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
        if (ok)
            *ok = true;
        return FromInt(value.toLongLong());
    // Unsigned types go through toULongLong, so values above the qint64 range keep their
    // magnitude.
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong: {
        if (ok)
            *ok = true;
        TReportDecimal r;
        r.FValue = __int128(value.toULongLong()) * Pow10(Scale);
        return r;
    }
    case QMetaType::Bool:
        if (ok)
            *ok = true;
        return FromInt(value.toBool() ? 1 : 0);
    case QMetaType::Double:
    case QMetaType::Float:
        // Shortest round-trip text of the double, then exact parsing of that text.
        return Parse(QString::number(value.toDouble(), 'f', Scale), ok);
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return Parse(value.toString(), ok);
    // Any other type, dates included, gives a default value with ok false.
    default:
        return {};
    }
}

double TReportDecimal::ToDouble() const
{
    return double(FValue) / double(Pow10(Scale));
}

void TReportDecimal::Split(int decimals, QString &intPart, QString &fraction) const
{
    decimals = qBound(0, decimals, Scale);
    // Rounds the magnitude half away from zero: 2.345 to two decimals is 234.5 units of 0.01, and
    // half a unit more gives 235, so the parts are "2" and "35"; the sign is left to the caller.
    __int128 a = FValue < 0 ? -FValue : FValue;
    const __int128 unit = Pow10(Scale - decimals);
    a = (a + unit / 2) / unit; // half away from zero
    const __int128 p = Pow10(decimals);
    intPart = ToDigits(a / p);
    // Zero-pads the fraction: 0.05 to two decimals gives 5 units and the fraction "05".
    fraction = decimals > 0 ? ToDigits(a % p).rightJustified(decimals, '0') : QString();
}

QString TReportDecimal::ToPlain(int decimals) const
{
    QString intPart, fraction;
    Split(decimals, intPart, fraction);
    QString s = intPart;
    if (!fraction.isEmpty())
        s += '.' + fraction;
    // A result that rounds to all zeros gets no minus sign: −0.004 to two decimals prints "0.00".
    const bool zero = s.count('0') + s.count('.') == s.size();
    return (FValue < 0 && !zero ? QStringLiteral("-") : QString()) + s;
}

QString TReportDecimal::ToIndonesian(int decimals) const
{
    QString intPart, fraction;
    Split(decimals, intPart, fraction);
    QString grouped;
    const int n = intPart.size();
    for (int i = 0; i < n; ++i) {
        // A dot goes before each group of three digits counted from the right, and a comma before
        // the fraction: 1234567.5 to two decimals gives "1.234.567,50".
        if (i > 0 && (n - i) % 3 == 0)
            grouped += '.';
        grouped += intPart[i];
    }
    if (!fraction.isEmpty())
        grouped += ',' + fraction;
    const bool zero = intPart == QLatin1String("0") && fraction.count('0') == fraction.size();
    return (FValue < 0 && !zero ? QStringLiteral("-") : QString()) + grouped;
}
