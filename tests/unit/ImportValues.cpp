// Numbers, dates and spreadsheet files as the asset import reads them: Indonesian and plain
// numbers never read 100 or 1000 times off, the date forms, CSV separators and encodings, and
// the cells of an XLSX workbook.
#include "TestServer.h"
#include "XlsxFixture.h"

#include "io/CsvReader.h"
#include "io/ImportValues.h"
#include "io/XlsxReader.h"
#include "util/Errors.h"

#include <QDir>
#include <QtTest>

using namespace TestSupport;

class TImportValuesTest : public QObject {
    Q_OBJECT

private slots:
    void Number_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("value"); // plain text of the number read
        QTest::newRow("grouped with fraction") << "1.234.567,50" << true << "1234567.50";
        QTest::newRow("rupiah") << "Rp 1.234.567" << true << "1234567";
        QTest::newRow("rupiah with dot and dash") << "Rp. 1.500.000,-" << true << "1500000";
        QTest::newRow("one dot of thousands") << "1.500" << true << "1500";
        QTest::newRow("decimal comma") << "1,5" << true << "1.5";
        QTest::newRow("decimal comma, three digits") << "1,500" << true << "1.500";
        QTest::newRow("plain number of a program") << "491934000.0000" << true << "491934000.0000";
        QTest::newRow("single dot that groups nothing") << "12.5" << true << "12.5";
        QTest::newRow("a leading zero is no thousands group") << "0.500" << true << "0.500";
        QTest::newRow("english grouping") << "1,234,567.50" << false << "0";
        QTest::newRow("comma before dot") << "1,234.5" << false << "0";
        QTest::newRow("negative") << "-2.500,75" << true << "-2500.75";
        QTest::newRow("plain") << "12500" << true << "12500";
        QTest::newRow("blanks inside") << " 1 234 " << true << "1234";
        QTest::newRow("bad grouping") << "1.23.4" << false << "0";
        QTest::newRow("marks mixed up") << "1.2,3.4" << false << "0";
        QTest::newRow("two commas") << "1,23,45" << false << "0";
        QTest::newRow("letters") << "seribu" << false << "0";
        QTest::newRow("only rupiah") << "Rp" << false << "0";
    }
    void Number()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, value);
        bool read = !ok;
        const TDecimal number = ParseIndonesianNumber(text, &read);
        QCOMPARE(read, ok);
        QCOMPARE(number.ToPlain(), value);
    }

    void Date_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("day/month/year") << "14/03/2024" << QDate(2024, 3, 14);
        QTest::newRow("day-month-year") << "1-3-2024" << QDate(2024, 3, 1);
        QTest::newRow("iso") << "2024-03-14" << QDate(2024, 3, 14);
        QTest::newRow("month name") << "14 Maret 2024" << QDate(2024, 3, 14);
        QTest::newRow("short month, any case") << "5 AGT 2023" << QDate(2023, 8, 5);
        QTest::newRow("december") << "31 Desember 1999" << QDate(1999, 12, 31);
        QTest::newRow("no such day") << "31/02/2024" << QDate();
        QTest::newRow("english month") << "14 March 2024" << QDate();
        QTest::newRow("month first is not read") << "03/14/2024" << QDate();
        QTest::newRow("text") << "kemarin" << QDate();
    }
    void Date()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(ParseImportDate(text), date);
    }

    void SerialDates()
    {
        QCOMPARE(SerialDate(45365), QDate(2024, 3, 14));
        QCOMPARE(SerialDate(45365.75), QDate(2024, 3, 14));
        QCOMPARE(SerialDate(0), QDate());
    }

    void Csv_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows"); // cells joined by "|"
        QTest::newRow("semicolons") << QByteArray("a;b,c;d\r\n1;2;3\r\n") << QStringList{"a|b,c|d", "1|2|3"};
        QTest::newRow("empty line above the header") << QByteArray("\r\na;b,c\r\n") << QStringList{"", "a|b,c"};
        QTest::newRow("commas and quotes") << QByteArray("a,\"b;c\",\"say \"\"hi\"\"\"\n1,\"2\n3\",4")
                                           << QStringList{"a|b;c|say \"hi\"", "1|2\n3|4"};
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBFnama;harga\nKursi \xE2\x80\x98Jati\xE2\x80\x99;1")
                                         << QStringList{"nama|harga", QString::fromUtf8("Kursi \u2018Jati\u2019|1")};
        QTest::newRow("windows-1252") << QByteArray("nama;harga\nKursi \x91Jati\x92 Caf\xE9;1")
                                      << QStringList{"nama|harga", QString::fromUtf8("Kursi \u2018Jati\u2019 Caf\u00E9|1")};
    }
    void Csv()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        QStringList read;
        for (const TSheetRow &row : ParseCsv(bytes)) {
            QStringList cells;
            for (const TSheetCell &c : row.cells)
                cells << c.text;
            read << cells.join('|');
        }
        QCOMPARE(read, rows);
    }

    void Xlsx()
    {
        const QString path = QDir(TempFolder()).filePath("cells.xlsx");
        QVERIFY(WriteTestXlsx(path, {{"Nama", "Harga", "Tanggal", "Kode"},
                                     {},
                                     {"Meja & Kursi <baru>", "n:1234567.5", "d:45365", "n:2"},
                                     {"", "1.500", "14 Maret 2024"}}));
        const TSheet sheet = ReadXlsx(path);
        QCOMPARE(sheet.size(), 4);
        QCOMPARE(sheet.at(1).line, 2);
        QVERIFY(sheet.at(1).IsBlank());
        const TSheetRow &row = sheet.at(2);
        QCOMPARE(row.line, 3);
        QCOMPARE(row.Cell(0).kind, TSheetCell::Text);
        QCOMPARE(row.Cell(0).text, QString("Meja & Kursi <baru>"));
        QCOMPARE(row.Cell(1).kind, TSheetCell::Number);
        bool ok = false;
        QCOMPARE(CellNumber(row.Cell(1), &ok).ToPlain(), QString("1234567.5"));
        QVERIFY(ok);
        QCOMPARE(row.Cell(2).kind, TSheetCell::Date);
        QCOMPARE(CellDate(row.Cell(2)), QDate(2024, 3, 14));
        QCOMPARE(CellText(row.Cell(3)), QString("2"));
        // A missing cell is empty; texts are read in the Indonesian way.
        QVERIFY(sheet.at(3).Cell(0).IsBlank());
        QCOMPARE(CellNumber(sheet.at(3).Cell(1), &ok).ToPlain(), QString("1500"));
        QCOMPARE(CellDate(sheet.at(3).Cell(2)), QDate(2024, 3, 14));
    }

    void NoWorkbook()
    {
        const QString path = QDir(TempFolder()).filePath("not.xlsx");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("nama;harga\n");
        f.close();
        QVERIFY_THROWS_EXCEPTION(EInvError, ReadXlsx(path));
    }
};

QTEST_GUILESS_MAIN(TImportValuesTest)
#include "ImportValues.moc"
