#pragma once
// Numbers and dates as people write them in Indonesian spreadsheets.
//
// Numbers: read as the program's number fields read typed amounts (TDecimal::ParseIndonesian:
// "1.234.567,50", "1.500" is one thousand five hundred, "1,5" one and a half, "0.500" one half,
// "1234.5" and "491934000.0000" as plain numbers), with an "Rp" or "Rp." in front, blanks and a
// closing ",-" allowed ("Rp 1.500.000,-"). Anything else ("1.23.4", "1,234.5", letters) is
// refused rather than guessed, so a value is never read 100 or 1000 times off.
//
// Dates: "14/03/2024" (also with "-" or "."), "2024-03-14", "14 Maret 2024" (Indonesian month
// names, full or the usual three-letter forms, any case), and spreadsheet serial day numbers
// (days since 1899-12-30, as XLSX stores dates).

#include "SheetData.h"
#include "util/Decimal.h"

#include <QDate>
#include <QString>

// The number of a text; ok false when the text is no number in the forms above.
TDecimal ParseIndonesianNumber(const QString &text, bool *ok);
// The number of a cell: a number cell by its stored text, a text cell by ParseIndonesianNumber.
TDecimal CellNumber(const TSheetCell &cell, bool *ok);
// The date of a text in the forms above; an invalid date when it is none.
QDate ParseImportDate(const QString &text);
// The date of a cell: a date cell, a number cell as serial day number, a text cell parsed.
QDate CellDate(const TSheetCell &cell);
// The date of a spreadsheet serial day number (the whole part; the time of day is dropped).
QDate SerialDate(double serial);
// The cell as text to store: numbers without a trailing ".0" ("2" for a code typed as 02 in a
// spreadsheet that made a number of it), dates as "yyyy-MM-dd", text trimmed.
QString CellText(const TSheetCell &cell);
