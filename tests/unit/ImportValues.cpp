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

// Tests the import's value readers; each X_data slot fills the rows for the slot X.
class TImportValuesTest : public QObject {
    Q_OBJECT

private slots:
    void Number_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("value"); // plain text of the number read
        // Dots group thousands and a comma marks the fraction, so "1.234.567,50" reads as
        // 1234567.50 with its trailing zero kept.
        QTest::newRow("grouped with fraction") << "1.234.567,50" << true << "1234567.50";
        QTest::newRow("rupiah") << "Rp 1.234.567" << true << "1234567";
        // A "Rp" or "Rp." prefix and a ",-" suffix are dropped before the digits are read.
        QTest::newRow("rupiah with dot and dash") << "Rp. 1.500.000,-" << true << "1500000";
        // A single dot followed by exactly three digits is read as grouping, so 1.500 is fifteen
        // hundred. "12.5" and "0.500" keep the dot as a decimal point, the latter because a group
        // cannot follow a leading zero.
        QTest::newRow("one dot of thousands") << "1.500" << true << "1500";
        QTest::newRow("decimal comma") << "1,5" << true << "1.5";
        // A single comma is always a decimal mark, even when three digits follow it.
        QTest::newRow("decimal comma, three digits") << "1,500" << true << "1.500";
        QTest::newRow("plain number of a program") << "491934000.0000" << true << "491934000.0000";
        QTest::newRow("single dot that groups nothing") << "12.5" << true << "12.5";
        QTest::newRow("a leading zero is no thousands group") << "0.500" << true << "0.500";
        // Text in neither form is refused with ok false and value 0 rather than guessed.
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
        // Starting read at the opposite of the expected value makes the test fail unless the
        // parser sets it.
        bool read = !ok;
        const TDecimal number = ParseIndonesianNumber(text, &read);
        QCOMPARE(read, ok);
        // ToPlain keeps the digits as given, so 1234567.50 and 0.500 keep their trailing zeros.
        QCOMPARE(number.ToPlain(), value);
    }

    void Date_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // The day comes before the month in every accepted form except the ISO year-month-day
        // form.
        QTest::newRow("day/month/year") << "14/03/2024" << QDate(2024, 3, 14);
        QTest::newRow("day-month-year") << "1-3-2024" << QDate(2024, 3, 1);
        QTest::newRow("iso") << "2024-03-14" << QDate(2024, 3, 14);
        QTest::newRow("month name") << "14 Maret 2024" << QDate(2024, 3, 14);
        // Month names are Indonesian, full or short, in any case: AGT is August.
        QTest::newRow("short month, any case") << "5 AGT 2023" << QDate(2023, 8, 5);
        QTest::newRow("december") << "31 Desember 1999" << QDate(1999, 12, 31);
        // A date that cannot be read, or that is not a real day, gives a null QDate.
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

    // Day numbers as spreadsheets count them: day 60 is their 29 February 1900, which never was,
    // so the days before it are one day later than a plain count from 1899-12-30.
    void SerialDates_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<QDate>("date");
        // Serial 45365 is 14 March 2024; any fraction, the time of day, is dropped.
        QTest::newRow("2024") << 45365.0 << QDate(2024, 3, 14);
        QTest::newRow("time of day dropped") << 45365.75 << QDate(2024, 3, 14);
        QTest::newRow("day 0") << 0.0 << QDate();
        QTest::newRow("day 1") << 1.0 << QDate(1900, 1, 1);
        QTest::newRow("day 31") << 31.0 << QDate(1900, 1, 31);
        QTest::newRow("day 59") << 59.0 << QDate(1900, 2, 28);
        // Day 60 has no real date, so it gives a null date, and CellDate also explains why in its
        // message.
        QTest::newRow("day 60, 29 February 1900") << 60.0 << QDate();
        QTest::newRow("day 61") << 61.0 << QDate(1900, 3, 1);
        QTest::newRow("day 366") << 366.0 << QDate(1900, 12, 31);
    }
    void SerialDates()
    {
        QFETCH(double, serial);
        QFETCH(QDate, date);
        QCOMPARE(SerialDate(serial), date);
        // A number cell holding the same serial must give the same date through CellDate as
        // through SerialDate.
        TSheetCell cell;
        cell.kind = TSheetCell::Number;
        cell.text = QString::number(serial);
        QString message;
        QCOMPARE(CellDate(cell, &message), date);
        if (serial == 60)
            QVERIFY2(message.contains("29 Februari 1900"), qPrintable(message));
    }

    void Csv_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows"); // cells joined by "|"
        // The separator is chosen per file, here semicolons, so the comma in "b,c" stays inside
        // its cell.
        QTest::newRow("semicolons") << QByteArray("a;b,c;d\r\n1;2;3\r\n") << QStringList{"a|b,c|d", "1|2|3"};
        // The blank first line is kept as an empty row, and the separator still comes from the
        // header below it.
        QTest::newRow("empty line above the header") << QByteArray("\r\na;b,c\r\n") << QStringList{"", "a|b,c"};
        // A quoted cell may hold the separator, a doubled quote and a line break; the last line
        // needs no line ending.
        QTest::newRow("commas and quotes") << QByteArray("a,\"b;c\",\"say \"\"hi\"\"\"\n1,\"2\n3\",4")
                                           << QStringList{"a|b;c|say \"hi\"", "1|2\n3|4"};
        // The UTF-8 byte-order mark is removed from the first cell.
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBFnama;harga\nKursi \xE2\x80\x98Jati\xE2\x80\x99;1")
                                         << QStringList{"nama|harga", QString::fromUtf8("Kursi \u2018Jati\u2019|1")};
        // Read as Windows-1252, the bytes 0x91, 0x92 and 0xE9 become the curly quotes and é.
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
            // Rows are compared as their cell texts joined by "|", with an empty row giving an
            // empty string.
            read << cells.join('|');
        }
        QCOMPARE(read, rows);
    }

    // A CSV file that is not UTF-8 is read as Windows-1252 only when it holds no UTF-8 character
    // at all; a mixture is refused at its first line that is not UTF-8, never re-read in parts.
    void CsvEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");  // the name read from line 2; empty when refused
        QTest::addColumn<QString>("refusal"); // the start of the message when refused
        QTest::newRow("utf-8") << QByteArray("nama;harga\nCaf\xC3\xA9;1\n") << QString::fromUtf8("Caf\u00E9")
                               << QString();
        QTest::newRow("windows-1252 only") << QByteArray("nama;harga\nCaf\xE9 \x80;1\n")
                                           << QString::fromUtf8("Caf\u00E9 \u20AC") << QString();
        QTest::newRow("one windows byte in a utf-8 file")
            << QByteArray("nama;harga\nCaf\xC3\xA9;1\nNa\xEFve;2\n") << QString() << "Baris 3 bukan teks UTF-8";
        QTest::newRow("windows byte above a utf-8 name")
            << QByteArray("nama;harga\r\n\x93Jati\x94;1\r\nCaf\xC3\xA9;2\r\n") << QString() << "Baris 2 bukan teks UTF-8";
        // A byte-order mark does not let Windows-1252 bytes through.
        QTest::newRow("byte-order mark and a windows byte")
            << QByteArray("\xEF\xBB\xBFnama;harga\nCaf\xE9;1\n") << QString() << "Baris 2 bukan teks UTF-8";
        QTest::newRow("a utf-8 sequence cut short")
            << QByteArray("nama;harga\nCaf\xC3\xA9;1\nKursi \xE2\x80;2\n") << QString() << "Baris 3 bukan teks UTF-8";
    }
    void CsvEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        // Either the sheet is read when no refusal was expected, or EInvError is caught and its
        // message must start with the expected refusal.
        try {
            const TSheet sheet = ParseCsv(bytes);
            QVERIFY2(refusal.isEmpty(), "read without a refusal");
            // Row 1 is the second line of the file, the first line below the header.
            QCOMPARE(sheet.at(1).Cell(0).text, name);
        } catch (const EInvError &e) {
            QVERIFY2(!refusal.isEmpty() && e.Message().startsWith(refusal), qPrintable(e.Message()));
        }
    }

    void Xlsx()
    {
        const QString path = QDir(TempFolder()).filePath("cells.xlsx");
        QVERIFY(WriteTestXlsx(path, {{"Nama", "Harga", "Tanggal", "Kode"},
                                     {},
                                     {"Meja & Kursi <baru>", "n:1234567.5", "d:45365", "n:2"},
                                     {"", "1.500", "14 Maret 2024"}}));
        const TSheet sheet = ReadXlsx(path);
        // The blank row is kept, so the sheet has four rows and each row's line matches its place
        // in the workbook.
        QCOMPARE(sheet.size(), 4);
        QCOMPARE(sheet.at(1).line, 2);
        QVERIFY(sheet.at(1).IsBlank());
        const TSheetRow &row = sheet.at(2);
        QCOMPARE(row.line, 3);
        QCOMPARE(row.Cell(0).kind, TSheetCell::Text);
        QCOMPARE(row.Cell(0).text, QString("Meja & Kursi <baru>"));
        QCOMPARE(row.Cell(1).kind, TSheetCell::Number);
        bool ok = false;
        // CellNumber of a number cell returns the stored value as it is.
        QCOMPARE(CellNumber(row.Cell(1), &ok).ToPlain(), QString("1234567.5"));
        QVERIFY(ok);
        QCOMPARE(row.Cell(2).kind, TSheetCell::Date);
        QCOMPARE(CellDate(row.Cell(2)), QDate(2024, 3, 14));
        // CellText of the number cell 2 gives "2" with no decimal part.
        QCOMPARE(CellText(row.Cell(3)), QString("2"));
        // A missing cell is empty; texts are read in the Indonesian way.
        QVERIFY(sheet.at(3).Cell(0).IsBlank());
        // Text cells go through the Indonesian readers, so "1.500" becomes 1500 and "14 Maret
        // 2024" becomes a date.
        QCOMPARE(CellNumber(sheet.at(3).Cell(1), &ok).ToPlain(), QString("1500"));
        QCOMPARE(CellDate(sheet.at(3).Cell(2)), QDate(2024, 3, 14));
    }

    // A workbook that cannot be read exactly is refused whole, naming the sheet and the cell (or
    // the missing sheet): damaged or cut-short shared strings, shared-string indexes that are not
    // one of the strings, a first sheet that is not there or not readable.
    void XlsxDamaged_data()
    {
        QTest::addColumn<QByteArrayList>("parts"); // part name, its bytes ("-" leaves it out), ...
        QTest::addColumn<QString>("refusal");      // the start of the message
        const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
        // Builds a first sheet whose cell A2 holds the given shared-string index; A1 and B1 use
        // indexes 0 and 1, which the shared strings below provide.
        auto sheetWithIndex = [&](const QByteArray &index) {
            return QByteArrayList{"xl/worksheets/sheet1.xml",
                                  head + "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\">"
                                         "<v>1</v></c></row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>" + index +
                                      "</v></c><c r=\"B2\"><v>1</v></c></row></sheetData></worksheet>"};
        };
        // There are two shared strings, so only indexes 0 and 1 exist.
        const QByteArray sst = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                               "<si><t>nama</t></si><si><t>jumlah</t></si>";
        QTest::newRow("shared strings cut short")
            << QByteArrayList{"xl/sharedStrings.xml", sst + "<si><t>Kur"} << "Lembar \"Aset\", sel A1: daftar teks bersama";
        QTest::newRow("shared strings not xml")
            << QByteArrayList{"xl/sharedStrings.xml", "\x00\x01PK garbage"} << "Lembar \"Aset\", sel A1: daftar teks bersama";
        // 2147483648 is one past the largest 32-bit signed value.
        QTest::newRow("index past 32 bits") << sheetWithIndex("2147483648") << "Lembar \"Aset\", sel A2: nomor teks bersama";
        QTest::newRow("index letters") << sheetWithIndex("abc") << "Lembar \"Aset\", sel A2: nomor teks bersama";
        QTest::newRow("index with decimals") << sheetWithIndex("1.5") << "Lembar \"Aset\", sel A2: nomor teks bersama";
        QTest::newRow("index empty") << sheetWithIndex("") << "Lembar \"Aset\", sel A2: nomor teks bersama";
        QTest::newRow("index negative") << sheetWithIndex("-1") << "Lembar \"Aset\", sel A2: nomor teks bersama";
        // Index 3 is a well-formed number but names no string, and the message says so.
        QTest::newRow("index past the end") << sheetWithIndex("3") << "Lembar \"Aset\", sel A2: nomor teks bersama 3 tidak ada";
        // Without the shared-strings part, even index 0 in A1 cannot be resolved.
        QTest::newRow("no shared strings part")
            << QByteArrayList{"xl/sharedStrings.xml", "-"} << "Lembar \"Aset\", sel A1: nomor teks bersama 0 tidak ada";
        // A sheet cut off after A1 is refused as damaged after the last cell read.
        QTest::newRow("sheet cut short")
            << QByteArrayList{"xl/worksheets/sheet1.xml", head + "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v>"}
            << "Lembar \"Aset\" rusak setelah sel A1";
        QTest::newRow("sheet part empty") << QByteArrayList{"xl/worksheets/sheet1.xml", ""} << "Lembar \"Aset\" rusak";
        QTest::newRow("sheet without cells") << QByteArrayList{"xl/worksheets/sheet1.xml", head + "</worksheet>"}
                                             << "Lembar \"Aset\" tidak berisi tabel sel";
        QTest::newRow("sheet part missing")
            << QByteArrayList{"xl/worksheets/sheet1.xml", "-"} << "Lembar kerja \"Aset\" tidak ada di dalam file XLSX";
        QTest::newRow("workbook names no sheet")
            << QByteArrayList{"xl/workbook.xml", "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/"
                                                 "spreadsheetml/2006/main\"><sheets/></workbook>"}
            << "File XLSX tidak menyebut satu lembar kerja pun";
    }
    void XlsxDamaged()
    {
        QFETCH(QByteArrayList, parts);
        QFETCH(QString, refusal);
        QHash<QString, QByteArray> replaced;
        // Parts come in name and content pairs; a content of "-" becomes an empty QByteArray,
        // which leaves the part out of the file.
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
            replaced.insert(QString::fromUtf8(parts.at(i)), parts.at(i + 1) == "-" ? QByteArray() : parts.at(i + 1));
        const QString path = QDir(TempFolder()).filePath("damaged.xlsx");
        // Every row starts from the same small workbook, with only the listed parts replaced; the
        // messages name its sheet "Aset".
        QVERIFY(WriteTestXlsx(path, {{"nama", "jumlah"}, {"Kursi", "n:1"}}, replaced));
        try {
            const TSheet sheet = ReadXlsx(path);
            // Reading must not succeed; QFAIL stops the test if it does.
            QFAIL(qPrintable("read without a refusal: " + QString::number(sheet.size()) + " rows"));
        } catch (const EInvError &e) {
            QVERIFY2(e.Message().startsWith(refusal), qPrintable(e.Message()));
        }
    }

    void NoWorkbook()
    {
        const QString path = QDir(TempFolder()).filePath("not.xlsx");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("nama;harga\n");
        f.close();
        // A plain text file under an .xlsx name is not a workbook and is refused with EInvError.
        QVERIFY_THROWS_EXCEPTION(EInvError, ReadXlsx(path));
    }

    // The letters of a workbook's columns, as the import names a refused cell.
    void Columns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("letters");
        QTest::newRow("first") << 0 << "A";
        QTest::newRow("last of one letter") << 25 << "Z";
        // Columns are numbered from 0, and the letters count without a zero digit, so 26 is AA,
        // 701 is ZZ (26 + 26 × 26 − 1) and 16383 is XFD.
        QTest::newRow("first of two letters") << 26 << "AA";
        QTest::newRow("AZ") << 51 << "AZ";
        QTest::newRow("ZZ") << 701 << "ZZ";
        QTest::newRow("first of three letters") << 702 << "AAA";
        QTest::newRow("last column of a workbook") << 16383 << "XFD";
    }
    void Columns()
    {
        QFETCH(int, column);
        QFETCH(QString, letters);
        QCOMPARE(ColumnLetters(column), letters);
    }
};

// Builds a main without a GUI application that runs every slot of the class.
QTEST_GUILESS_MAIN(TImportValuesTest)
#include "ImportValues.moc"
