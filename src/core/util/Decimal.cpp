/*
 * Holds a number as a sign and two ASCII digit strings: the whole part without leading zeros, and
 * the fraction as read. Parse and the From functions build values from text, binary numbers and
 * variants, and FromDigits normalizes each result. Addition pads both operands to equal lengths
 * and works digit by digit. Rounded and Trimmed return new values, and printing writes the digits
 * as held.
 */
#include "Decimal.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Longest exponent accepted in a number text: far beyond any stored amount, short of texts
// that would spell out millions of zeros.
constexpr int MaxExponent = 400;

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Magnitudes as digit strings of equal length (the same number of fraction digits, padded on
// the left): a + b and a - b (a >= b).
QByteArray AddDigits(const QByteArray &a, const QByteArray &b)
{
    // One digit more than the inputs holds the final carry: "95" + "07" gives "102".
    QByteArray out(a.size() + 1, '0');
    int carry = 0;
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        const int s = (a[i] - '0') + (b[i] - '0') + carry;
        out[i + 1] = char('0' + s % 10);
        carry = s / 10;
    }
    out[0] = char('0' + carry);
    return out;
}

// The caller guarantees a >= b, so no borrow is left after the first digit. "102" - "095" gives
// "007", whose leading zeros FromDigits removes.
QByteArray SubtractDigits(const QByteArray &a, const QByteArray &b)
{
    QByteArray out(a.size(), '0');
    int borrow = 0;
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        int d = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = d < 0 ? 1 : 0;
        out[i] = char('0' + (d + 10 * borrow));
    }
    return out;
}

} // namespace

TDecimal TDecimal::FromDigits(bool negative, QByteArray whole, QByteArray fraction)
{
    // Leading zeros go but one digit always stays: "007" becomes "7" and "000" becomes "0". The
    // fraction is kept digit for digit.
    qsizetype lead = 0;
    while (lead < whole.size() - 1 && whole[lead] == '0')
        ++lead;
    whole.remove(0, lead);
    TDecimal d;
    d.FWhole = whole.isEmpty() ? QByteArrayLiteral("0") : whole;
    d.FFraction = fraction;
    // A result that is zero never carries a sign, so -0.00 prints as 0.00.
    d.FNegative = negative && !d.IsZero();
    return d;
}

TDecimal TDecimal::Parse(QStringView text, bool *ok)
{
    if (ok)
        *ok = false;
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    QByteArray whole, fraction;
    // Only ASCII digits count, and at most one '.' is read, so a second point is left over and the
    // text fails below.
    for (; i < t.size() && IsDigit(t[i]); ++i)
        whole += char(t[i].unicode());
    if (i < t.size() && t[i] == QLatin1Char('.'))
        for (++i; i < t.size() && IsDigit(t[i]); ++i)
            fraction += char(t[i].unicode());
    // A text without a single digit, such as "-", "." or "e5", is refused.
    if (whole.isEmpty() && fraction.isEmpty())
        return {};
    int exponent = 0;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        bool minus = false;
        if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
            minus = t[i] == QLatin1Char('-');
            ++i;
        }
        const qsizetype start = i;
        for (; i < t.size() && IsDigit(t[i]); ++i) {
            exponent = exponent * 10 + t[i].digitValue();
            if (exponent > MaxExponent)
                return {};
        }
        if (i == start)
            return {};
        if (minus)
            exponent = -exponent;
    }
    // Anything left over, as in "12abc" or "1.2.3", makes the whole text invalid.
    if (i != t.size())
        return {};
    // Move the decimal point by the exponent.
    if (exponent > 0) {
        // With a positive exponent, digits move from the fraction into the whole, padded with
        // zeros: "1.5e3" gives whole "1500" and no fraction.
        if (fraction.size() < exponent)
            fraction += QByteArray(exponent - fraction.size(), '0');
        whole += fraction.left(exponent);
        fraction.remove(0, exponent);
    } else if (exponent < 0) {
        // With a negative exponent, "1.5e-7" pads the whole "1" to "0000001" and moves all seven
        // digits into the fraction "00000015". The empty whole left behind becomes "0" in
        // FromDigits.
        if (whole.size() < -exponent)
            whole.prepend(QByteArray(-exponent - whole.size(), '0'));
        fraction.prepend(whole.right(-exponent));
        whole.chop(-exponent);
    }
    if (ok)
        *ok = true;
    return FromDigits(negative, whole, fraction);
}

namespace {

// Fixed notation in the shortest form that reads back as the same binary number; a double has
// at most 309 integer digits or 324 fraction digits.
template <typename Binary> TDecimal ShortestText(Binary value, bool *ok)
{
    char buffer[400];
    // Fixed format without a precision asks to_chars for the shortest text that reads back as the
    // same value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // Infinity, not-a-number and a text too long for the buffer fail here.
    if (!std::isfinite(value) || result.ec != std::errc()) {
        if (ok)
            *ok = false;
        return {};
    }
    return TDecimal::Parse(QString::fromLatin1(buffer, result.ptr - buffer), ok);
}

} // namespace

TDecimal TDecimal::FromDouble(double value, bool *ok) { return ShortestText(value, ok); }

TDecimal TDecimal::FromFloat(float value, bool *ok) { return ShortestText(value, ok); }

TDecimal TDecimal::FromInt(qint64 value)
{
    return Parse(QString::number(value));
}

TDecimal TDecimal::FromVariant(const QVariant &value, bool *ok)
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
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
        // Unsigned values pass as text, so those above the qint64 range stay exact.
        return Parse(QString::number(value.toULongLong()), ok);
    case QMetaType::Bool:
        if (ok)
            *ok = true;
        return FromInt(value.toBool() ? 1 : 0);
    case QMetaType::Double:
        return FromDouble(value.toDouble(), ok);
    case QMetaType::Float:
        return FromFloat(value.toFloat(), ok);
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return Parse(value.toString(), ok);
    default:
        return {};
    }
}

TDecimal &TDecimal::operator+=(const TDecimal &other)
{
    // Both numbers are padded to the same whole and fraction lengths. For 12.5 + -3.75 this gives
    // "1250" and "0375". The signs differ and "1250" is larger, so the result is "0875", that is
    // 8.75 with the sign of this.
    const qsizetype decimals = std::max(FFraction.size(), other.FFraction.size());
    const qsizetype wholeSize = std::max(FWhole.size(), other.FWhole.size());
    const auto digits = [&](const TDecimal &d) {
        return QByteArray(wholeSize - d.FWhole.size(), '0') + d.FWhole + d.FFraction +
               QByteArray(decimals - d.FFraction.size(), '0');
    };
    const QByteArray a = digits(*this);
    const QByteArray b = digits(other);
    QByteArray sum;
    bool negative = FNegative;
    if (FNegative == other.FNegative) {
        sum = AddDigits(a, b);
    } else if (a >= b) { // equal lengths: comparing the texts compares the magnitudes
        sum = SubtractDigits(a, b);
    } else {
        // The other magnitude is larger, so the result takes its sign. Equal magnitudes of
        // opposite sign give zero, which FromDigits leaves unsigned.
        sum = SubtractDigits(b, a);
        negative = other.FNegative;
    }
    *this = FromDigits(negative, sum.left(sum.size() - decimals), sum.right(decimals));
    return *this;
}

bool TDecimal::IsZero() const
{
    return FWhole == "0" && std::all_of(FFraction.begin(), FFraction.end(), [](char c) { return c == '0'; });
}

double TDecimal::ToDouble() const
{
    return ToPlain().toDouble();
}

TDecimal TDecimal::Rounded(int decimals) const
{
    decimals = std::max(decimals, 0);
    if (FFraction.size() <= decimals)
        return FromDigits(FNegative, FWhole, FFraction + QByteArray(decimals - FFraction.size(), '0'));
    QByteArray digits = FWhole + FFraction.left(decimals);
    // Only the first dropped digit decides. The carry runs over the magnitude before the sign is
    // put back, so rounding goes away from zero: 9.995 to 2 decimals gives "999" + 1 = "1000",
    // that is 10.00.
    if (FFraction[decimals] >= '5') {
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (i >= 0)
            digits[i] = char(digits[i] + 1);
        else
            digits.prepend('1');
    }
    return FromDigits(FNegative, digits.left(digits.size() - decimals), digits.right(decimals));
}

TDecimal TDecimal::Trimmed(int minDecimals) const
{
    QByteArray fraction = FFraction;
    // Zeros are chopped from the end but never below minDecimals: "1.2300" with 1 gives "1.23",
    // and "1.000" with 1 gives "1.0".
    while (fraction.size() > std::max(minDecimals, 0) && fraction.endsWith('0'))
        fraction.chop(1);
    if (fraction.size() < minDecimals)
        fraction += QByteArray(minDecimals - fraction.size(), '0');
    return FromDigits(FNegative, FWhole, fraction);
}

QString TDecimal::ToPlain() const
{
    QString out = QString::fromLatin1(FWhole);
    if (!FFraction.isEmpty())
        out += QLatin1Char('.') + QString::fromLatin1(FFraction);
    return IsNegative() ? QLatin1Char('-') + out : out;
}

QString TDecimal::ToIndonesian(bool grouping) const
{
    QString out;
    const qsizetype n = FWhole.size();
    out.reserve(n + n / 3 + FFraction.size() + 2);
    if (IsNegative())
        out += QLatin1Char('-');
    for (qsizetype i = 0; i < n; ++i) {
        // A dot goes before each digit that starts a group of three counted from the right. For
        // "1234567" (n 7) that is before i 1 and i 4, giving 1.234.567.
        if (grouping && i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += QLatin1Char(FWhole[i]);
    }
    if (!FFraction.isEmpty())
        out += QLatin1Char(',') + QString::fromLatin1(FFraction);
    return out;
}
