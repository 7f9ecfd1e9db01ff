/*
 * Gathers shared helpers: SQL quoting, a date formatter driven by patterns of letter runs, date
 * arithmetic, reading typed dates, Roman numerals, hashing, byte inversion, environment look-ups
 * and running external programs. FormatDate hands a pattern to Append, which walks it token by
 * token and expands composite tokens one level deep. ReadDate accepts three shapes of date text,
 * then checks the month, the year range and the day in turn. RunProgram either starts a detached
 * process or waits for it while the event loop keeps running.
 */
#include "KvFunctions.h"

#include "Errors.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSysInfo>

#include <iterator>

// The one set of day and month names of every date text the program formats; each short name
// abbreviates the long name beside it (Sunday is "Ahad", shortened "Ahd").
const QStringList IndonesianDayNames = {"Ahad", "Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu"};
// Index 0 is Sunday: Append picks the day name with dayOfWeek() % 7, which maps Qt's Sunday 7 to 0
// and Monday 1 to 1.
const QStringList IndonesianShortDayNames = {"Ahd", "Sen", "Sel", "Rab", "Kam", "Jum", "Sab"};
const QStringList IndonesianMonthNames = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                                          "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
const QStringList IndonesianShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                               "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};

QString QuoteSQL(const QString &text)
{
    // Built in one buffer: an import quotes millions of texts, most of them without a quote.
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += QLatin1Char('\'');
    qsizetype from = 0;
    // Each single quote is doubled: the slice up to and including the quote is copied, then one
    // more quote follows, so O'Neil becomes 'O''Neil'.
    for (qsizetype at; (at = text.indexOf(QLatin1Char('\''), from)) >= 0; from = at + 1)
        quoted.append(QStringView(text).sliced(from, at + 1 - from)).append(QLatin1Char('\''));
    quoted.append(QStringView(text).sliced(from)).append(QLatin1Char('\''));
    return quoted;
}

// ---------------------------------------------------------------------------------------------
// Date formatting

namespace {

const QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
const QString LongDateFormat = QStringLiteral("dddd, dd mmmm yyyy");
const QString ShortTimeFormat = QStringLiteral("hh:nn");
const QString LongTimeFormat = QStringLiteral("hh:nn:ss");

// Zero-padded to at least width digits, never cut: Number(5, 2) is "05", and Number(2024, 2) stays
// "2024".
QString Number(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

bool StartsWithNoCase(const QString &text, qsizetype at, QLatin1String word)
{
    return QStringView(text).mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Whether an am/pm marker follows (outside quoted literals): the hour is then on a 12-hour clock.
bool AmPmFollows(const QString &pattern, qsizetype from)
{
    // A quote opens a literal that runs to the same quote character, and any marker inside it is
    // ignored.
    QChar quote;
    for (qsizetype i = from; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (StartsWithNoCase(pattern, i, QLatin1String("am/pm")) ||
                   StartsWithNoCase(pattern, i, QLatin1String("a/p")) ||
                   StartsWithNoCase(pattern, i, QLatin1String("ampm"))) {
            return true;
        }
    }
    return false;
}

void Append(QString &out, const QString &pattern, const QDate &date, const QTime &time, int depth)
{
    // It starts as a non-letter, so an m at the very start of a pattern means the month.
    QChar lastToken = QLatin1Char(' ');
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    while (i < n) {
        const QChar starter = pattern.at(i);
        QChar token = starter.toUpper();
        // Only ASCII letters are tokens; any other character, including a letter outside ASCII, is
        // copied or handled as a literal below.
        const bool letter = starter.isLetter() && starter.unicode() < 128;
        if (letter) {
            // lastToken keeps the last letter even across ':' and other non-letters, so in "hh:mm"
            // the m run follows H and is read as minutes.
            if (token == QLatin1Char('M') && lastToken == QLatin1Char('H'))
                token = QLatin1Char('N');
            lastToken = token;
        }
        // Run length of the same character (case-sensitive, as Delphi counts).
        qsizetype count = 1;
        if (letter)
            while (i + count < n && pattern.at(i + count) == starter)
                ++count;

        switch (letter ? token.unicode() : 0) {
        case 'Y':
            // One or two y give the year's last two digits; three or more give all four, so 2024
            // prints as "24" or "2024".
            out += count <= 2 ? Number(date.year() % 100, 2) : Number(date.year(), 4);
            i += count;
            continue;
        case 'M':
            // Runs of one or two give the month number unpadded or padded, three give the short
            // name, and four or more give the long one.
            if (count <= 2)
                out += Number(date.month(), int(count));
            else
                out += (count == 3 ? IndonesianShortMonthNames : IndonesianMonthNames).at(date.month() - 1);
            i += count;
            continue;
        // One or two d give the day number, and three and four give the short and long day name.
        // Five give the short date and six or more the long date. These expansions run only at
        // depth 0, so a pattern never recurses more than one level.
        case 'D':
            if (count <= 2)
                out += Number(date.day(), int(count));
            else if (count == 3)
                out += IndonesianShortDayNames.at(date.dayOfWeek() % 7);
            else if (count == 4)
                out += IndonesianDayNames.at(date.dayOfWeek() % 7);
            else if (depth == 0)
                Append(out, count == 5 ? ShortDateFormat : LongDateFormat, date, time, depth + 1);
            i += count;
            continue;
        case 'H': {
            int hour = time.hour();
            // A following am/pm marker puts the hour on the 12-hour clock: 0 becomes 12 and 13
            // becomes 1.
            if (AmPmFollows(pattern, i + count)) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += Number(hour, count == 1 ? 1 : 2);
            i += count;
            continue;
        }
        case 'N':
            out += Number(time.minute(), count == 1 ? 1 : 2);
            i += count;
            continue;
        case 'S':
            out += Number(time.second(), count == 1 ? 1 : 2);
            i += count;
            continue;
        case 'Z':
            out += Number(time.msec(), count == 1 ? 1 : 3);
            i += count;
            continue;
        case 'T':
            if (depth == 0)
                Append(out, count == 1 ? ShortTimeFormat : LongTimeFormat, date, time, depth + 1);
            i += count;
            continue;
        case 'C':
            // c gives the short date, followed by the time only when it is not midnight, so a
            // date-only value prints as dd/mm/yyyy.
            if (depth == 0) {
                Append(out, ShortDateFormat, date, time, depth + 1);
                if (time != QTime(0, 0)) {
                    out += QLatin1Char(' ');
                    Append(out, LongTimeFormat, date, time, depth + 1);
                }
            }
            i += count;
            continue;
        case 'A': {
            const bool pm = time.hour() >= 12;
            if (StartsWithNoCase(pattern, i, QLatin1String("am/pm"))) {
                // The marker's own letters are copied, so the pattern's case carries over: "am/pm"
                // after noon gives "pm", and "AM/PM" gives "PM".
                out += pattern.mid(pm ? i + 3 : i, 2); // keeps the pattern's case
                i += 5;
                continue;
            }
            if (StartsWithNoCase(pattern, i, QLatin1String("a/p"))) {
                out += pattern.mid(pm ? i + 2 : i, 1);
                i += 3;
                continue;
            }
            if (StartsWithNoCase(pattern, i, QLatin1String("ampm"))) {
                out += pm ? QLatin1String("PM") : QLatin1String("AM");
                i += 4;
                continue;
            }
            out += starter;
            ++i;
            continue;
        }
        default:
            break;
        }

        // Text between quotes is copied without its quotes; an unclosed quote runs to the end of
        // the pattern.
        if (starter == QLatin1Char('\'') || starter == QLatin1Char('"')) {
            qsizetype end = pattern.indexOf(starter, i + 1);
            if (end < 0)
                end = n;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        out += starter;
        ++i;
    }
}

} // namespace

QString FormatDate(const QString &pattern, const QDateTime &value)
{
    if (!value.isValid() || !value.date().isValid())
        return QString();
    QString out;
    const QTime time = value.time().isValid() ? value.time() : QTime(0, 0);
    Append(out, pattern, value.date(), time, 0);
    return out;
}

QString FormatDateOnly(const QString &pattern, const QDateTime &value)
{
    if (!value.date().isValid())
        return QString();
    return FormatDate(pattern, QDateTime(value.date(), QTime(0, 0)));
}

QString QuoteDate(const QString &pattern, const QDateTime &value)
{
    return QuoteSQL(FormatDateOnly(pattern, value));
}

QString QuoteDateTime(const QDateTime &value)
{
    // The result is year first, with a 24-hour time and seconds. An invalid value gives the empty
    // SQL string ''.
    return QuoteSQL(FormatDate(QStringLiteral("yyyy-mm-dd hh:nn:ss"), value));
}

// ---------------------------------------------------------------------------------------------
// Date helpers

QDateTime IncSeconds(int count, const QDateTime &value) { return value.addSecs(count); }

int YearOf(const QDate &date) { return date.year(); }

QDateTime FirstDayOfMonth(const QDateTime &value)
{
    // Moves back day-1 days and keeps the time of day.
    return value.addDays(1 - value.date().day());
}

QDateTime LastDayOfMonth(const QDateTime &value)
{
    // Goes from the first of the month one month forward and one day back, so February of a leap
    // year ends on the 29th.
    return FirstDayOfMonth(value).addMonths(1).addDays(-1);
}

QDate FirstDayOfYear(const QDate &date) { return QDate(date.year(), 1, 1); }

QDate LastDayOfYear(const QDate &date) { return QDate(date.year(), 12, 31); }

// ---------------------------------------------------------------------------------------------

QString ToRoman(int number)
{
    // The pairs include the subtractive forms, so the greedy pass from the largest value down
    // writes 1994 as M CM XC IV. Zero or a negative number gives an empty text.
    static const int values[] = {1, 4, 5, 9, 10, 40, 50, 90, 100, 400, 500, 900, 1000};
    static const char *const numerals[] = {"I", "IV", "V", "IX", "X", "XL", "L", "XC", "C", "CD", "D", "CM", "M"};
    QString out;
    int i = int(std::size(values)) - 1;
    while (number > 0) {
        while (values[i] > number)
            --i;
        out += QLatin1String(numerals[i]);
        number -= values[i];
    }
    return out;
}

QByteArray FlipBits(const QByteArray &bytes)
{
    QByteArray out(bytes);
    // Every bit is inverted, so applying FlipBits twice gives the bytes back.
    for (char &c : out)
        c = char(~static_cast<unsigned char>(c));
    return out;
}

QString MD5Hex(const QString &text)
{
    // Returns the hash of the UTF-8 bytes as 32 upper-case hex digits.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

QString GetEnv(const QString &name) { return qEnvironmentVariable(name.toLocal8Bit().constData()); }

QString ComputerName()
{
    // COMPUTERNAME is preferred when set; otherwise the host name the system reports is used.
    const QString name = GetEnv(QStringLiteral("COMPUTERNAME"));
    return name.isEmpty() ? QSysInfo::machineHostName() : name;
}

// ---------------------------------------------------------------------------------------------

int RunProgram(const QString &program, const QStringList &arguments, bool wait, QByteArray *standardOutput,
               QByteArray *standardError, const QByteArray &stdinData, const QStringList &extraEnvironment)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!extraEnvironment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &entry : extraEnvironment) {
            // Entries have the form NAME=VALUE. One without '=' or with an empty name is skipped,
            // and a name already present gets the new value.
            const qsizetype eq = entry.indexOf(QLatin1Char('='));
            if (eq > 0)
                environment.insert(entry.left(eq), entry.mid(eq + 1));
        }
        process.setProcessEnvironment(environment);
    }
    const auto failed = [&program](const QString &reason) {
        return EInvError(QStringLiteral("Program %1 tidak dapat dijalankan: %2").arg(program, reason));
    };

    if (!wait) {
        // The detached program gets no input, its output pointers are not touched, and the result
        // is 0.
        process.setStandardInputFile(QProcess::nullDevice());
        if (!process.startDetached())
            throw failed(process.errorString());
        return 0;
    }

    // Only a stream whose buffer the caller passes is captured. The other goes to this program's
    // own output, and with no buffer both do.
    if (!standardOutput)
        process.setProcessChannelMode(standardError ? QProcess::ForwardedOutputChannel : QProcess::ForwardedChannels);
    else if (!standardError)
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    process.start();
    if (!process.waitForStarted(-1))
        throw failed(process.errorString());
    if (!stdinData.isEmpty())
        process.write(stdinData);
    // No more input: a program that reads its standard input sees its end.
    process.closeWriteChannel();

    // With an application object, a local event loop waits for finished, or for an error that
    // leaves the process not running.
    if (QCoreApplication::instance()) {
        // Keep the event loop running (the window stays responsive) until the program ends.
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop, &process](QProcess::ProcessError) {
            if (process.state() == QProcess::NotRunning)
                loop.quit();
        });
        // The process may already have ended before the connections were made; exec would then
        // wait with nothing left to quit it.
        if (process.state() != QProcess::NotRunning)
            loop.exec();
    } else {
        process.waitForFinished(-1);
    }

    if (standardOutput)
        *standardOutput = process.readAllStandardOutput();
    if (standardError)
        *standardError = process.readAllStandardError();
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// Spellings of months seen in typed and imported dates beside the program's own names: the old
// "Pebruari" and "Nopember" and the usual shortenings of August and September.
const QStringList OtherMonthSpellings[12] = {{},         {"Pebruari", "Peb"}, {}, {}, {}, {}, {},
                                             {"Agt", "Agus", "Agust"}, {"Sept"}, {}, {"Nopember", "Nop"}, {}};

int MonthOfName(const QString &name)
{
    // For each month the long name, the short name and then the other spellings are tried without
    // regard to case; no match gives 0.
    for (int i = 0; i < 12; ++i) {
        if (name.compare(IndonesianMonthNames.at(i), Qt::CaseInsensitive) == 0
            || name.compare(IndonesianShortMonthNames.at(i), Qt::CaseInsensitive) == 0)
            return i + 1;
        for (const QString &other : OtherMonthSpellings[i])
            if (name.compare(other, Qt::CaseInsensitive) == 0)
                return i + 1;
    }
    return 0;
}

const QDate EarliestDate(1900, 1, 1);
const QDate LatestDate(2099, 12, 31);

int FullYear(int year, qsizetype digits)
{
    if (digits != 2)
        return year;
    // Two-digit years split at 50: 24 gives 2024 and 99 gives 1999. Four-digit years stay as
    // written.
    return year < 50 ? 2000 + year : 1900 + year;
}

namespace {

QDate RefusedDate(QString *message, const QString &text)
{
    if (message)
        *message = QStringLiteral("\"%1\" bukan tanggal. Tulis tanggal seperti 14/03/2024, 14-03-2024, 14 Maret 2024 "
                                  "atau 2024-03-14.")
                       .arg(text);
    return QDate();
}

} // namespace

QDate ReadDate(const QString &input, QString *message)
{
    if (message)
        message->clear();
    // simplified trims the text and turns each run of blanks into one space, so extra spaces
    // between the parts still match.
    const QString text = input.simplified();
    // A longer text is refused, and the message quotes only its first 40 characters.
    if (text.size() > 40)
        return RefusedDate(message, text.left(40));
    // Day, month and year with one separator used twice; or the stored form, year first.
    static const QRegularExpression numeric(QStringLiteral("^(\\d{1,2})([/.\\- ])(\\d{1,2})\\2(\\d{2}|\\d{4})$"));
    // The numeric form's \2 makes both separators the same, so 14/03-2024 is refused. Year-first
    // text matches only this stored form, with hyphens.
    static const QRegularExpression stored(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    // A month name may end with a dot, as in 14 Agu. 2024. A name MonthOfName does not know leaves
    // the text refused.
    static const QRegularExpression named(
        QStringLiteral("^(\\d{1,2})([ -])([A-Za-z]+)\\.?\\2(\\d{2}|\\d{4})$"));
    int day = 0, month = 0, year = 0;
    if (const auto m = numeric.match(text); m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(3).toInt();
        year = FullYear(m.captured(4).toInt(), m.captured(4).size());
    } else if (const auto m = stored.match(text); m.hasMatch()) {
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
    } else if (const auto m = named.match(text); m.hasMatch() && MonthOfName(m.captured(3)) > 0) {
        day = m.captured(1).toInt();
        month = MonthOfName(m.captured(3));
        year = FullYear(m.captured(4).toInt(), m.captured(4).size());
    } else {
        return RefusedDate(message, text);
    }
    // The checks run in this order: month, year range, day 0, then the day against the month's
    // length.
    if (month < 1 || month > 12) {
        if (message)
            *message = QStringLiteral("\"%1\" bukan tanggal: bulan %2 tidak ada.").arg(text).arg(month);
        return QDate();
    }
    // The range is of whole years, so the year tells before the day is looked at.
    if (year < EarliestDate.year() || year > LatestDate.year()) {
        if (message)
            *message = QStringLiteral("\"%1\" di luar tanggal yang dapat disimpan: %2 sampai %3.")
                           .arg(text, FormatDateOnly("d mmmm yyyy", EarliestDate.startOfDay()),
                                FormatDateOnly("d mmmm yyyy", LatestDate.startOfDay()));
        return QDate();
    }
    if (day < 1) {
        if (message)
            *message = QStringLiteral("\"%1\" bukan tanggal: tanggal 0 tidak ada.").arg(text);
        return QDate();
    }
    // The year is already in range, so the first of the month is a valid date. For 31/02/2024,
    // February 2024 has 29 days and the day is refused.
    const int days = QDate(year, month, 1).daysInMonth();
    if (day > days) {
        if (message)
            *message = QStringLiteral("\"%1\" bukan tanggal: %2 %3 hanya sampai tanggal %4.")
                           .arg(text, IndonesianMonthNames.at(month - 1))
                           .arg(year)
                           .arg(days);
        return QDate();
    }
    return QDate(year, month, day);
}

QDate ParseDate(const QString &text)
{
    return ReadDate(text);
}
