#pragma once
// The one reader of numbers typed by a user or found in a spreadsheet's text cell. Every number
// editor, the field binder, the dialogs and the import read through it, so a text means the same
// number everywhere or is refused everywhere with the same message.
//
// Read: "1.234.567,50" (dots between thousands, a comma before the decimals), "1.500" (one
// thousand five hundred), "1,5" (one and a half), "1234567.50" and "12.5" (a single dot that
// cannot group thousands is a decimal point), "0.500" (one half), "1 234 567" (blanks between
// thousands), "Rp 1.500.000,-" and "Rp. 1.500" (the currency and a closing ",-" for no cents),
// "+5", "-5", "1.5E+7" (a spreadsheet's exponent form, the dot a decimal point there), digits
// of any script ("١٢٣").
//
// Refused with an Indonesian message, never shortened and never guessed: a character that no
// number has ("1e3x", "Rp. 1.000 kira-kira"), a second sign or a sign behind ("--5", "5-"), dots
// or commas that group nothing ("1.5.0", "1.23.456", "50..5"), two commas or a comma before a dot
// ("1,234,567", "1,234.56"), blanks and dots mixed as separators ("1.000 000", "1 000.000"), and a
// dot after a leading zero that could group thousands or be a decimal point ("01.234").
// The rules of the target column come last: its decimals, its digits before the decimals and
// whether a minus is allowed.

#include "Decimal.h"

#include <QString>

// What a column can hold.
struct TNumberRules {
    int maxDigits = 0;    // digits before the decimals; 0: no limit
    int maxDecimals = -1; // digits after the decimals (0: whole numbers only); -1: no limit
    bool negative = true; // false: an amount that cannot be below zero (a price, a cost, an area)

    // The stricter of both in each point.
    TNumberRules Narrowed(const TNumberRules &other) const;
};

// The rules of a column as the server describes it: a DECIMAL(precision, scale), an integer type
// by its name ("int", "smallint", ...), or a floating type (no limits).
TNumberRules ColumnNumberRules(const QString &dataType, int precision, int scale);

struct TNumberReading {
    bool ok = false;
    bool empty = false; // the text was empty or blank: no value (ok is true)
    TDecimal value;     // the number as written (trailing zero decimals kept)
    QString message;    // why the text was refused (Indonesian), empty when ok
};

// Reads a typed or imported text under the column's rules.
TNumberReading ReadNumber(const QString &text, const TNumberRules &rules = {});
// The column's rules for a number read elsewhere (a spreadsheet's number cell); shown is the
// text the message names.
TNumberReading CheckNumber(const TDecimal &value, const TNumberRules &rules, const QString &shown);
