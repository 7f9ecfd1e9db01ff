#pragma once
// Numbers and dates as people write them in Indonesian spreadsheets.
//
// Numbers: read by the program's one number reader (ReadNumber, util/NumberReader.h), as the
// number fields read typed amounts: "1.234.567,50", "Rp 1.500.000,-", "1.500" is one thousand
// five hundred, "1,5" one and a half; anything malformed or ambiguous is refused with the
// reader's message, never guessed. A number cell of an XLSX file is read by its stored text.
//
// Dates: read by the program's one date reader (ReadDate, util/KvFunctions.h), as the date
// fields read a typed date ("14/03/2024", "2024-03-14", "14 Maret 2024", "14 Agt 24"), and
// spreadsheet serial day numbers (as XLSX stores dates: 1 is 1900-01-01, with the spreadsheets'
// 29 February 1900 as day 60).

#include "SheetData.h"
#include "util/NumberReader.h"

#include <QDate>
#include <QString>

// The number of a text; ok false when ReadNumber refuses it.
TDecimal ParseIndonesianNumber(const QString &text, bool *ok);
// The number of a cell under the column's rules: a number cell by its stored text, a text cell
// by ReadNumber.
TNumberReading CellNumber(const TSheetCell &cell, const TNumberRules &rules);
// The same without rules; ok false when the cell holds no number.
TDecimal CellNumber(const TSheetCell &cell, bool *ok);
// The date of a text (ReadDate); an invalid date when it is none.
QDate ParseImportDate(const QString &text);
// The date of a cell: a date cell, a number cell as serial day number, a text cell read by
// ReadDate; an invalid date and, in message, why when it is none.
QDate CellDate(const TSheetCell &cell, QString *message = nullptr);
// The date of a spreadsheet serial day number (the whole part; the time of day is dropped);
// invalid outside EarliestDate and LatestDate and for day 60, the 29 February 1900 that
// spreadsheets count but that never was.
QDate SerialDate(double serial);
// The cell as text to store: numbers without a trailing ".0" ("2" for a code typed as 02 in a
// spreadsheet that made a number of it), dates as "yyyy-MM-dd", text trimmed.
QString CellText(const TSheetCell &cell);
