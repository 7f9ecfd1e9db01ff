#pragma once
// Formatting of field values for printing, in the Indonesian way: "." between thousands, ","
// before decimals, dates with Indonesian month and day names ("14 Maret 2024").
//
// A format is written as "kind" or "kind:argument":
//   number[:decimals]     1.234.567 / 1.234.567,50 (default 0 decimals); rounded once, half away
//                         from zero, from the value's exact digits
//   date[:pattern]        date pattern, default "d MMMM yyyy"; see FormatIndonesianDate
//   datetime[:pattern]    default "d MMMM yyyy HH:nn"
//   upper, lower          letter case of the display text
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

// Most decimals a number format prints.
constexpr int MaxNumberDecimals = 30;

// Whether the format is a number format, and its decimals (0 to MaxNumberDecimals).
bool IsNumberFormat(const QString &format, int *decimals = nullptr);
