#pragma once
// TDecimal: an exact decimal number of any length, kept as its digits. Amounts reach the program
// as the server's DECIMAL text ("10000000.0000"); they are summed, rounded and printed from these
// digits and never pass through a binary double, so what is printed is what is stored. The one
// home of number rounding and of the Indonesian number text ("1.234.567,50").

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVariant>

class TDecimal {
public:
    TDecimal() = default; // zero

    // Reads a plain number text: blanks around, an optional sign, digits with at most one '.'
    // ("-1234.5678", "+5", ".5", "5.") and an optional exponent ("1.5e-7", as the server writes
    // some DOUBLE values). Anything else gives zero with ok false.
    static TDecimal Parse(QStringView text, bool *ok = nullptr);
    // Numbers typed by a user or found in a spreadsheet's text are read by ReadNumber
    // (NumberReader.h).
    // The shortest text that reads back as the same double (0.1 is "0.1", 339866864350.435 is
    // "339866864350.435"); not a number or infinite gives zero with ok false.
    static TDecimal FromDouble(double value, bool *ok = nullptr);
    static TDecimal FromFloat(float value, bool *ok = nullptr);
    static TDecimal FromInt(qint64 value);
    // Integers, doubles (FromDouble), numeric texts (Parse) and booleans; anything else (null,
    // dates, texts that are no number) gives zero with ok false.
    static TDecimal FromVariant(const QVariant &value, bool *ok = nullptr);

    TDecimal &operator+=(const TDecimal &other);

    bool IsZero() const;
    bool IsNegative() const { return FNegative && !IsZero(); }
    double ToDouble() const; // the nearest double

    // Rounded once to exactly `decimals` fraction digits, half away from zero (0.125 -> 0.13,
    // -0.125 -> -0.13); fewer digits are padded with zeros.
    TDecimal Rounded(int decimals) const;
    // Trailing zero fraction digits dropped, keeping at least minDecimals fraction digits.
    TDecimal Trimmed(int minDecimals = 0) const;
    int Decimals() const { return int(FFraction.size()); }

    // The digits as held, with '.' before the fraction: "-1234.50"; a zero has no sign.
    QString ToPlain() const;
    // Indonesian: "." between thousands (when grouping), "," before the fraction: "1.234.567,50".
    QString ToIndonesian(bool grouping = true) const;

private:
    bool FNegative = false;
    QByteArray FWhole = QByteArrayLiteral("0"); // integer digits, no leading zeros
    QByteArray FFraction;                       // fraction digits as held (trailing zeros kept)

    static TDecimal FromDigits(bool negative, QByteArray whole, QByteArray fraction);
};
