/*
 * Turns raw field values into the printed text of a report. FormatReportValue reads the kind
 * before the first ':' and hands the value to one helper per kind. Number kinds go through
 * NumberDecimals and the exact decimal type, and dates through ReportDateTimeValue and
 * FormatIndonesianDate. Whole-number kinds go through CountingNumber and then LetterOf,
 * IndonesianNumberWords or ToRoman. Most kinds fall back to the data source's display text when
 * the value does not fit them. No state is kept between calls beyond static word tables and
 * regular expressions.
 */
#include "report/util/ReportFormat.h"

#include "util/Decimal.h"
#include "util/KvFunctions.h"

#include <QRegularExpression>
#include <QStringList>


QString FormatIndonesianDate(const QString &pattern, const QDateTime &value)
{
    // An invalid date prints as empty text; FormatDate is only reached with a valid one.
    return value.isValid() ? FormatDate(pattern, value) : QString();
}

QDateTime ReportDateTimeValue(const QVariant &value)
{
    // Only dates, date-times and their text forms are accepted; numbers and other types give an
    // invalid QDateTime, which FormatReportValue treats as not a date.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString s = value.toString().trimmed();
        // The full timestamp is tried on the first 19 characters, so anything after the seconds is
        // ignored: "2024-03-14 10:30:00.123" reads as 10:30:00.
        if (s.size() >= 19) {
            QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (dt.isValid())
                return dt;
        }
        // A text too short for a timestamp, or whose time part does not parse, still yields its
        // date at midnight from its first 10 characters.
        if (s.size() >= 10) {
            const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
            if (d.isValid())
                return QDateTime(d, QTime(0, 0));
        }
        return {};
    }
    default:
        return {};
    }
}

QString IndonesianNumberWords(qint64 number)
{
    static const char *const ones[] = {"nol", "satu", "dua", "tiga", "empat", "lima",
                                       "enam", "tujuh", "delapan", "sembilan", "sepuluh", "sebelas"};
    // A negative number is spelled as its absolute value after "minus".
    if (number < 0)
        return QStringLiteral("minus ") + IndonesianNumberWords(-number);
    if (number < 12)
        return QLatin1String(ones[number]);
    // 12 to 19 are the unit word plus "belas": 15 gives words(5) "lima", then "lima belas"; 10 and
    // 11 come from the table above.
    if (number < 20)
        return IndonesianNumberWords(number - 10) + QStringLiteral(" belas");
    // Each step: the size of the unit, its word, and the word for exactly one of it.
    struct TStep {
        qint64 Size;
        const char *Word;
        const char *One;
    };
    static const TStep steps[] = {{1000000000000LL, "triliun", "satu triliun"}, {1000000000LL, "miliar", "satu miliar"},
                                  {1000000LL, "juta", "satu juta"},              {1000LL, "ribu", "seribu"},
                                  {100LL, "ratus", "seratus"},                   {10LL, "puluh", "sepuluh"}};
    // Steps are tried from the largest unit down. The first unit not larger than the number splits
    // it into a count and a rest, and each is spelled by recursion. A count of exactly one uses
    // the fused form: 110 gives "seratus" plus words(10) "sepuluh", and 1500 gives "seribu lima
    // ratus".
    for (const TStep &step : steps) {
        if (number < step.Size)
            continue;
        const qint64 count = number / step.Size;
        const qint64 rest = number % step.Size;
        QString head = count == 1 ? QLatin1String(step.One)
                                  : IndonesianNumberWords(count) + QLatin1Char(' ') + QLatin1String(step.Word);
        return rest == 0 ? head : head + QLatin1Char(' ') + IndonesianNumberWords(rest);
    }
    // Every number from 20 up meets at least the puluh step, so this empty result is only a
    // fallback.
    return QString();
}

namespace {
// The whole number a value stands for; false when it is not one or is below 1.
bool CountingNumber(const QVariant &value, const QString &displayText, qint64 *number)
{
    bool ok = false;
    // A non-null value is read through its text, otherwise the display text is. Either way it must
    // parse as a whole integer, so "2.5" is refused. Zero and negatives are refused too, which
    // leaves them as display text for every whole-number kind.
    const qint64 n = (value.isValid() && !value.isNull() ? value.toString() : displayText).trimmed().toLongLong(&ok);
    if (!ok || n < 1)
        return false;
    *number = n;
    return true;
}

QString LetterOf(qint64 n)
{
    // Like spreadsheet columns: a .. z, aa .. az, ba ...
    QString s;
    // Bijective base 26: decrementing before each digit maps 1 to a and 26 to z with no zero
    // digit. For 27: 26 gives 'a' and leaves 1, then 0 gives another 'a', so "aa".
    while (n > 0) {
        --n;
        s.prepend(QChar('a' + int(n % 26)));
        n /= 26;
    }
    return s;
}
} // namespace

namespace {
// The decimals of "number:D" (D, D) or of "number:MIN-MAX" (MIN, MAX); 0 when not given.
void NumberDecimals(const QString &format, int *least, int *most)
{
    // number:0-4 has arg "0-4" with the dash at 1, giving most 4 and least 0. number:2 has no
    // dash, so least equals most, 2. A bare "number" fails the parse and both are 0. MIN above MAX
    // is lowered to it: number:5-2 gives 2 and 2.
    const QString arg = format.section(':', 1).trimmed();
    const int dash = arg.indexOf('-');
    bool ok = false;
    const int high = (dash < 0 ? arg : arg.mid(dash + 1)).trimmed().toInt(&ok);
    *most = ok ? qBound(0, high, MaxNumberDecimals) : 0;
    const int low = dash < 0 ? *most : arg.left(dash).trimmed().toInt(&ok);
    *least = ok ? qBound(0, low, *most) : 0;
}
} // namespace

QString FormatNip(const QString &number)
{
    const QString digits = number.trimmed();
    static const QRegularExpression eighteen(QStringLiteral("^[0-9]{18}$"));
    // Only exactly 18 digits are grouped, as 8, 6, 1 and 3; a NIP already typed with spaces fails
    // the match and comes back trimmed as written.
    if (!eighteen.match(digits).hasMatch())
        return number.trimmed();
    return digits.left(8) + QLatin1Char(' ') + digits.mid(8, 6) + QLatin1Char(' ') + digits.mid(14, 1) +
           QLatin1Char(' ') + digits.mid(15);
}

bool IsNumberFormat(const QString &format, int *decimals, int *leastDecimals)
{
    // Only the kind before the first ':' decides, without regard to case, so "Number:2" counts
    // too.
    const QString kind = format.section(':', 0, 0).trimmed().toLower();
    if (kind != QLatin1String("number"))
        return false;
    int least = 0, most = 0;
    NumberDecimals(format, &least, &most);
    if (decimals)
        *decimals = most;
    if (leastDecimals)
        *leastDecimals = least;
    return true;
}

QString FormatReportNumber(const QVariant &value, int leastDecimals, int decimals, bool *ok)
{
    const TDecimal d = TDecimal::FromVariant(value, ok);
    return *ok ? d.Rounded(decimals).Trimmed(leastDecimals).ToIndonesian() : QString();
}

QString FormatReportValue(const QString &format, const QVariant &value, const QString &displayText)
{
    if (format.isEmpty())
        return displayText;
    const QString kind = format.section(':', 0, 0).trimmed().toLower();
    // arg keeps everything after the first ':', so a date pattern may itself contain ':' as in
    // "HH:nn".
    const QString arg = format.section(':', 1);
    if (kind == QLatin1String("number")) {
        int least = 0, most = 0;
        NumberDecimals(format, &least, &most);
        bool ok = false;
        const QString text = FormatReportNumber(value, least, most, &ok);
        return ok ? text : displayText;
    }
    if (kind == QLatin1String("date") || kind == QLatin1String("datetime")) {
        const QDateTime dt = ReportDateTimeValue(value);
        if (!dt.isValid())
            return displayText;
        QString pattern = arg;
        if (pattern.isEmpty())
            pattern = kind == QLatin1String("date") ? QStringLiteral("d MMMM yyyy") : QStringLiteral("d MMMM yyyy HH:nn");
        return FormatIndonesianDate(pattern, dt);
    }
    if (kind == QLatin1String("upper"))
        return displayText.toUpper();
    // The whole-number kinds share one check: a value that is not a whole number of at least 1
    // leaves the display text.
    if (kind == QLatin1String("letter") || kind == QLatin1String("ordinal") || kind == QLatin1String("words") ||
        kind == QLatin1String("roman") || kind == QLatin1String("mod")) {
        qint64 n = 0;
        if (!CountingNumber(value, displayText, &n))
            return displayText;
        if (kind == QLatin1String("mod")) {
            bool ok = false;
            const qint64 divisor = arg.trimmed().toLongLong(&ok);
            // A missing, non-numeric or non-positive divisor returns the display text instead of
            // dividing. mod:3 on 7 gives "1".
            return ok && divisor > 0 ? QString::number(n % divisor) : displayText;
        }
        if (kind == QLatin1String("letter"))
            return LetterOf(n);
        if (kind == QLatin1String("words"))
            return IndonesianNumberWords(n);
        // Only 1 to 3999 become Roman numerals; larger numbers keep the display text.
        if (kind == QLatin1String("roman"))
            return n < 4000 ? ToRoman(int(n)) : displayText;
        // "ke" is prefixed to the words and the whole is upper-cased: 3 gives "ketiga", printed
        // "KETIGA".
        return (QStringLiteral("ke") + IndonesianNumberWords(n)).toUpper();
    }
    if (kind == QLatin1String("lower"))
        return displayText.toLower();
    if (kind == QLatin1String("nip"))
        return FormatNip(displayText);
    if (kind == QLatin1String("numbered"))
        return NumberedLines(displayText);
    if (kind == QLatin1String("closed"))
        return EndsWithClosing(displayText) ? QStringLiteral("ya") : QString();
    // "year" prints the value as it is (2015, no separator); exports write it as a number.
    return displayText;
}

QString NumberedLines(const QString &text)
{
    // A number or dash typed before a line ("1. ", "2) ", "- ") is replaced, so numbers never
    // double.
    static const QRegularExpression typed(QStringLiteral("^(\\d+\\s*[.)]|[-*\\x{2022}])\\s*"));
    QStringList lines;
    // Lines split on CRLF, CR or LF, and blank lines are dropped before counting.
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
        const QString bare = line.trimmed();
        if (!bare.isEmpty())
            lines << bare;
    }
    // With fewer than two non-blank lines the original text is returned trimmed, with any number
    // typed before it kept.
    if (lines.size() < 2)
        return text.trimmed();
    for (int i = 0; i < lines.size(); ++i)
        lines[i] = QString::number(i + 1) + QStringLiteral(". ") + QString(lines[i]).remove(typed);
    return lines.join(QLatin1Char('\n'));
}

bool EndsWithClosing(const QString &text)
{
    // The last sentence: what follows the last sentence end (". ", "! ", "? " or a line break)
    // before the text's own final punctuation.
    QString rest = text.trimmed();
    // Trailing sentence marks are chopped first; otherwise the text's own final "." would be the
    // last match and leave nothing after it.
    while (!rest.isEmpty() && QStringLiteral(".!?").contains(rest.back()))
        rest.chop(1);
    static const QRegularExpression end(QStringLiteral("[.!?](\\s|$)|[\\r\\n]"));
    qsizetype from = 0;
    // The last sentence starts where the last match ends. "Isi surat. Demikian kami sampaikan." is
    // chopped to end at "sampaikan", the ". " after "surat" is the last match, and "demikian kami
    // sampaikan" passes.
    for (auto it = end.globalMatch(rest); it.hasNext();)
        from = it.next().capturedEnd();
    const QString last = rest.mid(from).simplified().toLower();
    // Text made only of punctuation has no last sentence and counts as not closed.
    if (last.isEmpty())
        return false;
    return last.startsWith(QStringLiteral("demikian")) || last.startsWith(QStringLiteral("atas perhatian")) ||
           last.contains(QStringLiteral("terima kasih")) || last.contains(QStringLiteral("terimakasih"));
}
