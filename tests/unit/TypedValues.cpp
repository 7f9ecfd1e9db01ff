// The program's one reader of typed and imported numbers and its one reader of dates, over the
// shared table of typed texts: what each text means, or that it is refused and why. The same
// table goes through the number and date fields of the screens (tests/gui) and the import
// (tests/db/AssetImport).
#include "TypedValueCases.h"

#include "io/ImportValues.h"
#include "util/KvFunctions.h"
#include "util/NumberReader.h"

#include <QtTest>

using namespace TestSupport;

namespace {

// An amount column: DECIMAL(19,4) that cannot be negative.
TNumberRules AmountRules()
{
    TNumberRules rules = ColumnNumberRules("decimal", 19, 4);
    rules.negative = false;
    return rules;
}

} // namespace

class TTypedValuesTest : public QObject {
    Q_OBJECT

private slots:
    void Numbers_data() { AddNumberCases(); }
    void Numbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, value);
        QFETCH(QString, message);
        const TNumberReading read = ReadNumber(typed, AmountRules());
        QCOMPARE(read.ok, message.isEmpty());
        QCOMPARE(read.ok ? read.value.Trimmed().ToPlain() : QString(), value);
        QVERIFY2(read.message.contains(message), qPrintable(read.message));
        if (!read.ok)
            QVERIFY2(read.message.contains(typed.trimmed()) || typed.size() > 100, qPrintable(read.message));
        // A text cell of a spreadsheet is read the same way.
        const TNumberReading cell = CellNumber(TSheetCell::OfText(typed), AmountRules());
        QCOMPARE(cell.ok, read.ok);
        QCOMPARE(cell.message, read.message);
        QCOMPARE(cell.value.ToPlain(), read.value.ToPlain());
    }

    // The column's rules alone: a minus where it is allowed, whole numbers, a year's four digits.
    void Rules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("value"); // empty: refused
        QTest::newRow("minus allowed") << "-1.500,5" << "decimal" << 19 << 4 << "-1500.5";
        QTest::newRow("whole number") << "1.500" << "int" << 10 << 0 << "1500";
        QTest::newRow("decimals in a whole number") << "1,5" << "int" << 10 << 0 << "";
        QTest::newRow("zero decimals in a whole number") << "15,00" << "int" << 10 << 0 << "15";
        QTest::newRow("ten digits in an int") << "1234567890" << "int" << 10 << 0 << "";
        QTest::newRow("two decimals") << "1,25" << "decimal" << 5 << 2 << "1.25";
        QTest::newRow("three decimals in two") << "1,255" << "decimal" << 5 << 2 << "";
        QTest::newRow("four digits in three") << "1.000" << "decimal" << 5 << 2 << "";
        QTest::newRow("a double takes any") << "1,23456789" << "double" << 22 << 0 << "1.23456789";
    }
    void Rules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, type);
        QFETCH(int, precision);
        QFETCH(int, scale);
        QFETCH(QString, value);
        const TNumberReading read = ReadNumber(typed, ColumnNumberRules(type, precision, scale));
        QCOMPARE(read.ok, !value.isEmpty());
        QCOMPARE(read.ok ? read.value.Trimmed().ToPlain() : QString(), value);
        QCOMPARE(read.message.isEmpty(), read.ok);
    }

    // A number cell of a workbook holds a plain number: its point is a decimal point, whatever
    // the digits around it; the column's rules apply.
    void NumberCells_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("value"); // empty: refused
        QTest::newRow("three decimals") << "123.456" << "123.456";
        QTest::newRow("exponent") << "1.5E-3" << "0.0015";
        QTest::newRow("large") << "1234567.5" << "1234567.5";
        QTest::newRow("negative") << "-5" << "";
        QTest::newRow("too many decimals") << "0.30000000000000004" << "";
    }
    void NumberCells()
    {
        QFETCH(QString, stored);
        QFETCH(QString, value);
        const TNumberReading read = CellNumber(TSheetCell{TSheetCell::Number, stored, {}}, AmountRules());
        QCOMPARE(read.ok, !value.isEmpty());
        QCOMPARE(read.ok ? read.value.Trimmed().ToPlain() : QString(), value);
    }

    void Dates_data() { AddDateCases(); }
    void Dates()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QString, message);
        QString why;
        QCOMPARE(ReadDate(typed, &why), date);
        QVERIFY2(why.contains(message), qPrintable(why));
        QCOMPARE(why.isEmpty(), date.isValid());
        // The import reads a text cell the same way.
        QString cellWhy;
        QCOMPARE(CellDate(TSheetCell::OfText(typed), &cellWhy), date);
        QCOMPARE(cellWhy, why);
        QCOMPARE(ParseDate(typed), date);
    }

    // The same rule for two-digit years in every form.
    void TwoDigitYears()
    {
        QCOMPARE(FullYear(49, 2), 2049);
        QCOMPARE(FullYear(50, 2), 1950);
        QCOMPARE(FullYear(0, 2), 2000);
        QCOMPARE(FullYear(26, 4), 26);
        QCOMPARE(ReadDate("14 Agt 99"), QDate(1999, 8, 14));
        QCOMPARE(ReadDate("14-08-49"), QDate(2049, 8, 14));
    }

    // Serial day numbers of a workbook outside the range are refused like typed ones.
    void SerialDatesInRange()
    {
        // Day 1 of a workbook is 1 January 1900 (the workbooks' own count, leap day 60 included).
        QCOMPARE(SerialDate(0), QDate()); // before 1 January 1900
        QCOMPARE(SerialDate(1), QDate(1900, 1, 1));
        QCOMPARE(SerialDate(2), QDate(1900, 1, 2));
        QCOMPARE(SerialDate(73050), QDate(2099, 12, 31));
        QCOMPARE(SerialDate(73051), QDate()); // 2100-01-01
        QString why;
        QCOMPARE(CellDate(TSheetCell{TSheetCell::Number, "80000", {}}, &why), QDate());
        QVERIFY2(why.contains("1 Januari 1900 sampai 31 Desember 2099"), qPrintable(why));
    }
};

QTEST_GUILESS_MAIN(TTypedValuesTest)
#include "TypedValues.moc"
