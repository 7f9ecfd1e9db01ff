#pragma once
// Formatting of field values for printing, in the Indonesian way: "." between thousands, ","
// before decimals, dates with Indonesian month and day names ("14 Maret 2024").
//
// A format is written as "kind" or "kind:argument":
//   number[:decimals]     1.234.567 / 1.234.567,50 (default 0 decimals); rounded once, half away
//                         from zero, from the value's exact digits
//   number:MIN-MAX        at most MAX decimals, trailing zeros dropped down to MIN:
//                         number:0-4 prints 1.250 and 2,5 (quantities that may be fractions)
//   date[:pattern]        date pattern, default "d MMMM yyyy"; see FormatIndonesianDate
//   datetime[:pattern]    default "d MMMM yyyy HH:nn"
//   upper, lower          letter case of the display text
//   letter                a whole number as a lower-case letter: 1 a, 2 b, ... 26 z, 27 aa
//                         (the lettered points of a regulation)
//   ordinal               a whole number as an Indonesian ordinal word in capitals: 1 KESATU,
//                         2 KEDUA, 11 KESEBELAS, 21 KEDUA PULUH SATU (the dictums of a decision)
//   words                 a whole number in Indonesian words: 12 "dua belas"
//   roman                 a whole number as a Roman numeral: 4 IV
//   mod:N                 the remainder of a whole number divided by N: with mod:2, 1 for odd
//                         rows and 0 for even ones (rows that alternate left and right)
//   closed                "ya" when the text ends with a letter's closing sentence (see
//                         EndsWithClosing), empty otherwise: a template prints its own closing
//                         sentence inside {{#if !isi | closed}} ... {{/if}}, so a body the clerk
//                         closed already does not print a second one
//   text or empty         the display text as the data source gives it

#include <QDateTime>
#include <QString>
#include <QVariant>

// Pattern letters: d dd ddd dddd (day, day name short/long), M MM MMM MMMM or m mm mmm mmmm
// (month; m after h/hh means minutes), yy yyyy, h hh H HH, n nn (minutes), s ss; text in
// single or double quotes is copied; other characters are copied as they are.
QString FormatIndonesianDate(const QString &pattern, const QDateTime &value);

// Dates as values or as the server's text ("2024-03-14", "2024-03-14 10:30:00").
QDateTime ReportDateTimeValue(const QVariant &value);

// Applies the format to a value. displayText is what the data source shows for the value and
// is used when the format does not apply (for example a number format on a non-number).
QString FormatReportValue(const QString &format, const QVariant &value, const QString &displayText);
// A value as the "number" formats print it, with least to most decimals (leastDecimals and
// decimals of IsNumberFormat); an empty text and false in ok when the value is no number. For
// callers that print many values in one format and read the format once.
QString FormatReportNumber(const QVariant &value, int leastDecimals, int decimals, bool *ok);

// Indonesian words of a whole number from 0: 0 "nol", 11 "sebelas", 2024 "dua ribu dua puluh empat".
QString IndonesianNumberWords(qint64 number);

// A civil servant's number (NIP, 18 digits) grouped as it is printed under a signature:
// birth date, appointment month, sex, serial ("19700101 199503 2 001"). Other texts are
// returned trimmed, unchanged.
QString FormatNip(const QString &number);

// The lines of a text numbered "1. ", "2. ", ... (the copies list of a letter), empty lines left
// out and a number typed before a line replaced; a single line is returned trimmed, unnumbered.
QString NumberedLines(const QString &text);

// Whether a letter's body ends with a closing sentence: its last sentence begins with "Demikian"
// or "Atas perhatian", or thanks ("terima kasih", "terimakasih"); letter case and the white
// space and empty lines after it do not matter.
bool EndsWithClosing(const QString &text);

// Most decimals a number format prints.
constexpr int MaxNumberDecimals = 30;

// Whether the format is a number format, and its (most) decimals (0 to MaxNumberDecimals);
// leastDecimals receives the decimals always shown (MIN of number:MIN-MAX, else the same).
bool IsNumberFormat(const QString &format, int *decimals = nullptr, int *leastDecimals = nullptr);
