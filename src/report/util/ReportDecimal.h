#pragma once
// Exact decimal numbers for report totals and number formatting. Prices arrive as the server's
// DECIMAL text ("10000000.0000"); summing them as doubles would drift, so values are kept as a
// 128-bit integer scaled by 10^6.

#include <QString>
#include <QVariant>

class TReportDecimal {
public:
    static constexpr int Scale = 6;

    TReportDecimal() = default;
    // Parses "-1234.5678", "1e3" style texts are not accepted. Leading/trailing blanks allowed.
    static TReportDecimal Parse(const QString &text, bool *ok = nullptr);
    // Numbers, numeric texts and booleans; anything else (null, dates, bytes) is not a number.
    static TReportDecimal FromVariant(const QVariant &value, bool *ok = nullptr);
    static TReportDecimal FromInt(qint64 value);

    TReportDecimal &operator+=(const TReportDecimal &other)
    {
        FValue += other.FValue;
        return *this;
    }
    bool IsZero() const { return FValue == 0; }
    bool IsNegative() const { return FValue < 0; }
    double ToDouble() const;

    // Plain text with '.' as decimal point and exactly `decimals` digits (rounded half away from
    // zero); used by the spreadsheet and CSV exports.
    QString ToPlain(int decimals) const;
    // Indonesian form: "." between thousands, "," before the decimals: 1.234.567,50
    QString ToIndonesian(int decimals) const;

private:
    __int128 FValue = 0; // value * 10^Scale
    // Absolute value rounded to `decimals` digits, as integer part and fraction digits.
    void Split(int decimals, QString &intPart, QString &fraction) const;
};
