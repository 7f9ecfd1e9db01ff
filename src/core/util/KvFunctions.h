#pragma once
// Free helper routines shared by every screen: SQL quoting of texts and dates, date formatting
// with Indonesian names, date helpers, Roman numerals, the password form of setting.ini, MD5,
// environment values and starting external programs. They keep no state of their own.
// The message routines and CheckRequired live in Messages.h; the dataset row tools
// (DatasetAction, MoveRow) in db/DatasetTools.h; the archive entry points in archive/Archive.h.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Indonesian day names, Sunday first, and month names: the one set every date format uses.
extern const QStringList IndonesianDayNames;   // "Ahad" .. "Sabtu"
extern const QStringList IndonesianMonthNames; // "Januari" .. "Desember"
// Short forms for the "ddd" and "mmm" patterns, each an abbreviation of its long name: "Ahd"
// "Sen" "Sel" "Rab" "Kam" "Jum" "Sab" and "Jan" .. "Mei" .. "Agu" "Sep" "Okt" "Nov" "Des".
extern const QStringList IndonesianShortDayNames;
extern const QStringList IndonesianShortMonthNames;

// Encloses the text in single quotes and doubles every single quote inside. Nothing else is
// escaped: the session runs with NO_BACKSLASH_ESCAPES, so a backslash reaches the server as is.
QString QuoteSQL(const QString &text);

// Formats with a Delphi-style pattern and the Indonesian names: d dd ddd dddd m mm mmm mmmm
// yy yyyy h hh n nn s ss z zzz am/pm, "quoted" and 'quoted' literals; m/mm after h or hh means
// minutes. The upper-case forms the program uses ("HH:nn", "dd MMM yyyy") mean the same.
// Also: ddddd = "dd/mm/yyyy", dddddd = "dddd, dd mmmm yyyy", t = "hh:nn", tt = "hh:nn:ss",
// c = ddddd and tt, a/p and ampm; "/" and ":" stand for themselves; any other character is
// copied. An invalid date-time gives an empty text.
QString FormatDate(const QString &pattern, const QDateTime &value);
// The same for the date part only (the time of day cut off first).
QString FormatDateOnly(const QString &pattern, const QDateTime &value);
// QuoteSQL of FormatDateOnly; callers use the pattern "yyyy-mm-dd".
QString QuoteDate(const QString &pattern, const QDateTime &value);
// QuoteSQL of the date-time formatted "yyyy-mm-dd hh:nn:ss".
QString QuoteDateTime(const QDateTime &value);

// The month of an Indonesian month name, long or short, any case, also the spellings "Pebruari",
// "Nopember", "Agt", "Agus", "Sept"; 0 when it is none.
int MonthOfName(const QString &name);
// The dates the program takes from a user or a file: 1 Januari 1900 to 31 Desember 2099.
extern const QDate EarliestDate;
extern const QDate LatestDate;
// The year of a year written with this many digits: a two-digit year means 2000-2049 for 00-49
// and 1950-1999 for 50-99; any other is taken as written.
int FullYear(int year, qsizetype digits);
// The one reader of dates typed by hand or found in a spreadsheet's text: day, month and year
// with the same separator "/", "-", "." or blank twice ("14/03/2024", "14-3-24"), the month by
// its name (MonthOfName) between blanks or dashes ("14 Maret 2024", "14-Agt-24", "14 Agt. 2024"),
// or the stored form "2024-03-14". A year has four digits or two (FullYear). A text that is no
// date, a day the month does not have ("29/02/2023") and a date outside EarliestDate and
// LatestDate give an invalid date and, in message, why (Indonesian).
QDate ReadDate(const QString &text, QString *message = nullptr);
// ReadDate without the message.
QDate ParseDate(const QString &text);

QDateTime IncSeconds(int count, const QDateTime &value);
int YearOf(const QDate &date);
// The same time of day on the first day of the month.
QDateTime FirstDayOfMonth(const QDateTime &value);
// FirstDayOfMonth, one month later, minus one day (time of day kept).
QDateTime LastDayOfMonth(const QDateTime &value);
QDate FirstDayOfYear(const QDate &date);
QDate LastDayOfYear(const QDate &date);

// Roman numeral; empty for 0 (and for negative numbers).
QString ToRoman(int number);

// Every byte replaced by its bitwise complement; applying it twice gives the bytes back.
// setting.ini keeps the password in this form, as raw 8-bit bytes.
QByteArray FlipBits(const QByteArray &bytes);

// MD5 digest (RFC 1321) of the text's UTF-8 bytes as 32 upper-case hexadecimal digits.
QString MD5Hex(const QString &text);

// Value of an environment variable, empty when it is not set.
QString GetEnv(const QString &name);
// COMPUTERNAME, or else the host name.
QString ComputerName();

// Starts the program by name (searched in PATH) with the arguments, without a shell. With wait
// set, waits until it ends while the event loop keeps running and returns its exit code (-1 when
// it crashed); without wait returns 0 once started. A program that cannot start raises
// EInvError with the system's text. stdinData is written to its standard input when given;
// standard output and error are returned through the out parameters when given (when not given
// they go to this process's own standard output and error). extraEnvironment holds "NAME=value"
// entries added to the inherited environment (replacing a variable of the same name). Without
// wait, stdinData and the out parameters are not used.
int RunProgram(const QString &program, const QStringList &arguments, bool wait,
               QByteArray *standardOutput = nullptr, QByteArray *standardError = nullptr,
               const QByteArray &stdinData = QByteArray(),
               const QStringList &extraEnvironment = QStringList());
