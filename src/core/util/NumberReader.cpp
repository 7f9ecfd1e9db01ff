/*
 * Reads number texts in one order: normalize blanks and digits, take the sign, the "Rp" prefix and
 * a closing ",-", then read either the exponent form or a whole part and a fraction split at the
 * comma. In the whole part, dots or blanks are judged to be thousands groups or a decimal point.
 * The result goes through TDecimal::Parse and must come back exact. CheckNumber then applies the
 * column rules, which ColumnNumberRules derives from the server's type and Narrowed combines.
 */
#include "NumberReader.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// Longest text read: far beyond any amount, short of texts that would claim much memory.
constexpr int MaxTextLength = 100;

// Appended to every Malformed message, so each refusal of a badly formed text shows the expected
// form.
const QString Example = QStringLiteral("Tulis angka seperti 1.234.567,50: titik di antara ribuan, koma sebelum desimal.");

TNumberReading Refused(const QString &message)
{
    TNumberReading r;
    r.message = message;
    return r;
}

// The message quotes shown, the trimmed input as typed, not the normalized text.
TNumberReading Malformed(const QString &text)
{
    return Refused(QStringLiteral("\"%1\" bukan angka yang dapat dibaca. %2").arg(text, Example));
}

// Besides space and tab: no-break space U+00A0, narrow no-break space U+202F and thin space
// U+2009, which spreadsheets and typed amounts use between thousands.
bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x00A0) || c == QChar(0x202F)
           || c == QChar(0x2009);
}

bool AllAsciiDigits(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// Groups of thousands: a first group of one to three digits, then groups of exactly three.
bool IsGrouping(const QStringList &groups)
{
    // For example "1.234.567" splits into "1","234","567" and passes; "1.23.456" fails on "23",
    // ".500" fails on its empty first group, and a single group never counts.
    if (groups.size() < 2 || groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3)
            return false;
    return std::all_of(groups.begin(), groups.end(), AllAsciiDigits);
}

bool IsZero(const QString &digits)
{
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == QLatin1Char('0'); });
}

} // namespace

TNumberRules TNumberRules::Narrowed(const TNumberRules &other) const
{
    TNumberRules r;
    // A zero limit on one side means none there, so the other side's limit wins: 9 and 0 give 9, 9
    // and 4 give 4. maxDecimals does the same with -1.
    r.maxDigits = maxDigits == 0 ? other.maxDigits : other.maxDigits == 0 ? maxDigits : std::min(maxDigits, other.maxDigits);
    r.maxDecimals = maxDecimals < 0   ? other.maxDecimals
                    : other.maxDecimals < 0 ? maxDecimals
                                            : std::min(maxDecimals, other.maxDecimals);
    r.negative = negative && other.negative;
    return r;
}

TNumberRules ColumnNumberRules(const QString &dataType, int precision, int scale)
{
    const QString type = dataType.toLower();
    TNumberRules r;
    if (type == QLatin1String("decimal") || type == QLatin1String("numeric")) {
        // Precision counts all digits, so DECIMAL(10,2) gives 8 digits before and 2 after;
        // DECIMAL(2,2) still allows 1 digit before.
        r.maxDecimals = std::max(scale, 0);
        r.maxDigits = std::max(precision - r.maxDecimals, 1);
    } else if (type == QLatin1String("tinyint")) {
        r = {2, 0, true}; // every value of these digits fits the type
    } else if (type == QLatin1String("smallint") || type == QLatin1String("year")) {
        r = {4, 0, true};
    } else if (type == QLatin1String("mediumint")) {
        r = {6, 0, true};
    } else if (type == QLatin1String("int") || type == QLatin1String("integer")) {
        r = {9, 0, true};
    } else if (type == QLatin1String("bigint")) {
        r = {18, 0, true};
    }
    // Any other type, floating or unknown, keeps the defaults: no digit or decimal limit and a
    // minus allowed.
    return r;
}

TNumberReading ReadNumber(const QString &input, const TNumberRules &rules)
{
    // Checked on the raw input, before any normalizing work is done.
    if (input.size() > MaxTextLength)
        return Refused(QStringLiteral("Angka yang ditulis terlalu panjang (lebih dari %1 tanda).").arg(MaxTextLength));
    // Blanks of any kind count as spaces; digits of any script as their value.
    QString t;
    t.reserve(input.size());
    for (QChar c : input) {
        if (IsBlank(c))
            t += QLatin1Char(' ');
        else if (c.isDigit() && c.digitValue() >= 0)
            t += QChar(QLatin1Char('0' + c.digitValue()));
        else
            t += c;
    }
    t = t.trimmed();
    const QString shown = input.trimmed();
    // An empty reading is ok with no value, and the column rules are not applied to it.
    if (t.isEmpty()) {
        TNumberReading r;
        r.ok = true;
        r.empty = true;
        return r;
    }

    // A sign in front, the currency, or a sign after the currency: one sign at most.
    bool negative = false;
    int signs = 0;
    // Removes one leading sign. It runs again after "Rp" only when no sign came before, so "-Rp 5"
    // and "Rp -5" are both negative, while "-Rp -5" keeps its second sign for the character loop
    // to refuse.
    auto takeSign = [&] {
        if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
            negative = t.startsWith(QLatin1Char('-'));
            ++signs;
            t.remove(0, 1);
        }
    };
    takeSign();
    // Any case, with an optional dot, and the blanks after it are trimmed: "Rp. 1.500" leaves
    // "1.500".
    if (t.startsWith(QLatin1String("rp"), Qt::CaseInsensitive)) {
        t.remove(0, 2);
        if (t.startsWith(QLatin1Char('.')))
            t.remove(0, 1);
        t = t.trimmed();
        if (signs == 0)
            takeSign();
    }
    // "1.500.000,-": the dash stands for no cents.
    if (t.endsWith(QLatin1String(",-")))
        t.chop(2);
    // A text that was only a sign, "Rp" or ",-" ends here.
    if (t.isEmpty())
        return Malformed(shown);

    // A spreadsheet's exponent form: "1.5E+7".
    static const QRegularExpression exponent(QStringLiteral("^[0-9]+(\\.[0-9]*)?[eE][-+]?[0-9]{1,3}$"));
    QString whole, fraction;
    bool exact = false;
    TDecimal value;
    if (exponent.match(t).hasMatch()) {
        value = TDecimal::Parse(QString(negative ? "-" : "") + t, &exact);
        if (!exact)
            return Malformed(shown);
    } else {
        // Any sign still left is a second sign or one behind the number ("--5", "5-"). Only ASCII
        // digits, dot, comma and space may remain.
        for (QChar c : t) {
            if (c == QLatin1Char('-') || c == QLatin1Char('+'))
                return Refused(QStringLiteral("\"%1\" bukan angka yang dapat dibaca: tanda minus atau plus hanya satu, di "
                                              "depan angka.")
                                   .arg(shown));
            if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('.') && c != QLatin1Char(',')
                && c != QLatin1Char(' '))
                return Refused(QStringLiteral("\"%1\" bukan angka: tanda \"%2\" tidak dapat menjadi bagian dari angka.")
                                   .arg(shown, QString(c)));
        }
        if (t.count(QLatin1Char(',')) > 1)
            return Malformed(shown);
        const qsizetype comma = t.indexOf(QLatin1Char(','));
        const bool hasComma = comma >= 0;
        whole = hasComma ? t.left(comma) : t;
        fraction = hasComma ? t.mid(comma + 1) : QString();
        // A dot or blank after the comma makes the fraction non-digits, so "1,234.56" is refused
        // here.
        if (!AllAsciiDigits(fraction))
            return Malformed(shown);
        const bool dots = whole.contains(QLatin1Char('.'));
        const bool blanks = whole.contains(QLatin1Char(' '));
        if (dots && blanks)
            return Malformed(shown); // "1.000 000", "1 000.000": which of them groups?
        if (dots || blanks) {
            const QStringList groups = whole.split(dots ? QLatin1Char('.') : QLatin1Char(' '));
            // "1.234.567" becomes "1234567" and "1 234" becomes "1234"; a grouping whose first
            // group starts with zero falls through to the cases below.
            if (IsGrouping(groups) && !groups.first().startsWith(QLatin1Char('0'))) {
                whole = groups.join(QString()); // thousands
            } else if (IsGrouping(groups) && dots && !hasComma && groups.size() == 2 && IsZero(groups.first())) {
                fraction = groups.at(1); // "0.500": a zero is no group of thousands
                whole = groups.first();
            } else if (IsGrouping(groups) && dots && !hasComma && groups.size() == 2) {
                return Refused(QStringLiteral("\"%1\" tidak jelas: sesudah nol di depan, titik itu bisa pemisah ribuan atau "
                                              "tanda desimal. Tulis tanpa nol di depan, atau pakai koma untuk desimal.")
                                   .arg(shown));
            } else if (dots && !hasComma && groups.size() == 2 && AllAsciiDigits(groups.at(0))
                       && AllAsciiDigits(groups.at(1))) {
                whole = groups.at(0); // "12.5", "1234.567": a dot that groups nothing is a decimal point
                fraction = groups.at(1);
            } else {
                return Malformed(shown);
            }
        }
        if (whole.isEmpty() && fraction.isEmpty())
            return Malformed(shown);
        // Assembled as sign, whole digits, a dot and fraction digits, e.g. "-1234567.50", or "5."
        // when there is no fraction.
        value = TDecimal::Parse(QString(negative ? "-" : "") + whole + QLatin1Char('.') + fraction, &exact);
        if (!exact)
            return Malformed(shown);
    }

    if (negative && !rules.negative) // "-0" too: no minus where none belongs
        return Refused(QStringLiteral("\"%1\": angka ini tidak boleh negatif.").arg(shown));
    return CheckNumber(value, rules, shown);
}

TNumberReading CheckNumber(const TDecimal &value, const TNumberRules &rules, const QString &shown)
{
    if (value.IsNegative() && !rules.negative)
        return Refused(QStringLiteral("\"%1\": angka ini tidak boleh negatif.").arg(shown));
    // Limits are tested on the trimmed value, while the reading returns value as it was given.
    const TDecimal trimmed = value.Trimmed();
    // A maxDecimals of -1 skips both decimal checks; 0 gets its own message about whole numbers.
    if (rules.maxDecimals == 0 && trimmed.Decimals() > 0)
        return Refused(QStringLiteral("\"%1\": di sini hanya bilangan bulat, tanpa desimal.").arg(shown));
    if (rules.maxDecimals > 0 && trimmed.Decimals() > rules.maxDecimals)
        return Refused(QStringLiteral("\"%1\": paling banyak %2 angka di belakang koma.").arg(shown).arg(rules.maxDecimals));
    // Strips the minus and keeps what comes before the dot, so only the digits before the decimals
    // are counted against maxDigits.
    const QString digits = trimmed.ToPlain().remove(QLatin1Char('-')).section(QLatin1Char('.'), 0, 0);
    if (rules.maxDigits > 0 && digits != QLatin1String("0") && digits.size() > rules.maxDigits)
        return Refused(QStringLiteral("\"%1\" terlalu besar: paling banyak %2 angka sebelum koma.").arg(shown).arg(rules.maxDigits));
    TNumberReading r;
    r.ok = true;
    r.value = value;
    return r;
}
