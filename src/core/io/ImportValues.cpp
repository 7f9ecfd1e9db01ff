/*
 * Turns sheet cells and typed texts into numbers, dates and stored text for the import. Numbers go
 * through ReadNumber or CheckNumber, and dates through ReadDate or the spreadsheet serial-day
 * conversion. A value that cannot be read gives an invalid date, an empty result with ok false, or
 * a TNumberReading carrying an Indonesian message.
 */
#include "ImportValues.h"

#include "util/KvFunctions.h"

TDecimal ParseIndonesianNumber(const QString &text, bool *ok)
{
    const TNumberReading r = ReadNumber(text);
    *ok = r.ok && !r.empty;
    return *ok ? r.value : TDecimal();
}

TNumberReading CellNumber(const TSheetCell &cell, const TNumberRules &rules)
{
    if (cell.kind == TSheetCell::Number) {
        // A number cell holds a plain number ("1234.5", "1.5E-3"): the reader's exponent form
        // or a plain decimal with a point.
        TNumberReading r;
        bool ok = false;
        const TDecimal value = TDecimal::Parse(cell.text, &ok);
        if (!ok) {
            r.message = QStringLiteral("\"%1\" bukan angka yang dapat dibaca.").arg(cell.text.trimmed());
            return r;
        }
        return CheckNumber(value, rules, cell.text.trimmed());
    }
    if (cell.kind == TSheetCell::Text)
        return ReadNumber(cell.text, rules);
    TNumberReading r;
    r.message = QStringLiteral("Sel ini bukan angka.");
    return r;
}

TDecimal CellNumber(const TSheetCell &cell, bool *ok)
{
    const TNumberReading r = CellNumber(cell, TNumberRules());
    *ok = r.ok && !r.empty;
    return *ok ? r.value : TDecimal();
}

QDate SerialDate(double serial)
{
    // The negated comparison also refuses NaN, which fails every comparison.
    if (!(serial >= 1 && serial < 2958466)) // 1900-01-01 .. 9999-12-31
        return {};
    // Spreadsheets count 29 February 1900, a day that never was, as day 60 (an old bug kept for
    // compatibility): days 1 to 59 are 1900-01-01 to 1900-02-28, day 61 is 1900-03-01.
    const qint64 day = qint64(serial);
    if (day == 60)
        return {};
    // Days below 60 count from 1899-12-31 (59 gives 1900-02-28), and later days from 1899-12-30 to
    // skip the phantom day (61 gives 1900-03-01).
    const QDate date = day < 60 ? QDate(1899, 12, 31).addDays(day) : QDate(1899, 12, 30).addDays(day);
    return date >= EarliestDate && date <= LatestDate ? date : QDate();
}

QDate ParseImportDate(const QString &text)
{
    return ReadDate(text);
}

QDate CellDate(const TSheetCell &cell, QString *message)
{
    QDate date;
    switch (cell.kind) {
    case TSheetCell::Date:
    case TSheetCell::Number: {
        // A date cell holds its date, or the day number it could not be read from.
        if (cell.kind == TSheetCell::Date && cell.date.isValid()) {
            date = cell.date;
            break;
        }
        bool ok = false;
        const double serial = cell.text.toDouble(&ok);
        // Day 60 is caught before SerialDate so that the message names the phantom 29 February and
        // not the general range.
        if (ok && qint64(serial) == 60) {
            if (message)
                *message = QStringLiteral("Hari ke-60 spreadsheet adalah 29 Februari 1900, tanggal yang tidak pernah ada.");
            return QDate();
        }
        date = ok ? SerialDate(serial) : QDate();
        break;
    }
    case TSheetCell::Text:
        return ReadDate(cell.text, message);
    case TSheetCell::Empty:
        break;
    }
    // A Text cell has already returned with ReadDate's own message, so only date and number cells
    // reach this range check.
    if (date.isValid() && date >= EarliestDate && date <= LatestDate)
        return date;
    if (message)
        *message = QStringLiteral("Tanggal di luar %1 sampai %2.")
                       .arg(FormatDateOnly("d mmmm yyyy", EarliestDate.startOfDay()),
                            FormatDateOnly("d mmmm yyyy", LatestDate.startOfDay()));
    return QDate();
}

QString CellText(const TSheetCell &cell)
{
    switch (cell.kind) {
    case TSheetCell::Number: {
        bool ok = false;
        const TDecimal d = TDecimal::Parse(cell.text, &ok);
        // A number text that TDecimal cannot parse is kept as written, trimmed, rather than
        // dropped.
        return ok ? d.Trimmed().ToPlain() : cell.text.trimmed();
    }
    case TSheetCell::Date:
        return cell.date.toString(Qt::ISODate);
    case TSheetCell::Text:
        return cell.text.trimmed();
    case TSheetCell::Empty:
        break;
    }
    return {};
}

