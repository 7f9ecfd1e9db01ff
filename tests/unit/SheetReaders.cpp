// The spreadsheet readers within their limits: a zip bomb (also one whose archive declares a
// small size), cell references past column XFD or unreadable, many cells or much text, entities
// of a document type declaration (billion laughs, an external one), XML in other encodings,
// far-right notes that carry no field and are not kept, CSV files past their size; and the
// compact row store behind TSheetRow.

#include "TestServer.h"
#include "XlsxFixture.h"

#include "io/CsvReader.h"
#include "io/SheetData.h"
#include "io/XlsxReader.h"
#include "util/Errors.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTest>

using namespace TestSupport;

namespace {

const QByteArray SheetHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
const QByteArray SheetTail = "</sheetData></worksheet>";

// A row of inline-string cells: reference, text, reference, text, ...
QByteArray InlineRow(int number, const QByteArrayList &cells)
{
    QByteArray row = "<row r=\"" + QByteArray::number(number) + "\">";
    for (qsizetype i = 0; i + 1 < cells.size(); i += 2)
        row += "<c r=\"" + cells.at(i) + "\" t=\"inlineStr\"><is><t>" + cells.at(i + 1) + "</t></is></c>";
    return row + "</row>";
}

// Sets the uncompressed size the archive records for a part (in its local and central headers)
// to size: an archive that lies about what its part unpacks to.
bool DeclareSize(const QString &path, const QByteArray &part, quint32 size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray zip = f.readAll();
    int patched = 0;
    const auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = char((size >> (8 * i)) & 0xFF);
        ++patched;
    };
    for (qsizetype at = 0; (at = zip.indexOf("PK\x03\x04", at)) >= 0; ++at)
        if (zip.mid(at + 30, part.size()) == part)
            put(at + 22);
    for (qsizetype at = 0; (at = zip.indexOf("PK\x01\x02", at)) >= 0; ++at)
        if (zip.mid(at + 46, part.size()) == part)
            put(at + 24);
    f.seek(0);
    return patched == 2 && f.write(zip) == zip.size();
}

QString WriteCsv(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(TempFolder()).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace

class TSheetReadersTest : public QObject {
    Q_OBJECT

private slots:
    // Workbooks past a limit, or with a reference no sheet can have, are refused whole with a
    // message naming the sheet (and the cell where there is one).
    void XlsxRefused_data()
    {
        QTest::addColumn<QByteArray>("sheet");      // the sheet part
        QTest::addColumn<QByteArray>("strings");    // the shared strings part (null: the fixture's)
        QTest::addColumn<qint64>("partBytes");      // limits (0: the default)
        QTest::addColumn<qint64>("cells");
        QTest::addColumn<qint64>("cellBytes");
        QTest::addColumn<qint64>("stringBytes");
        QTest::addColumn<qint64>("lyingSize");      // declared size of the sheet part (0: the true one)
        QTest::addColumn<QString>("refusal");       // the start of the message
        QTest::addColumn<QString>("inside");        // a part of the message

        const QByteArray header = InlineRow(1, {"A1", "nama", "B1", "jumlah"});
        // A bomb: 2 MiB of XML comments after a good header, packed to a few KiB.
        QByteArray bomb = SheetHead + header;
        while (bomb.size() < (2 << 20))
            bomb += "<!-- sel kosong, sel kosong, sel kosong -->";
        bomb += SheetTail;
        QTest::newRow("zip bomb, size declared") << bomb << QByteArray() << qint64(1 << 20) << qint64(0) << qint64(0)
                                                  << qint64(0) << qint64(0) << "Lembar \"Aset\": bagian xl/worksheets/sheet1.xml berukuran 2"
                                                  << "lebih dari batas 1 MiB";
        QTest::newRow("zip bomb, size lied") << bomb << QByteArray() << qint64(1 << 20) << qint64(0) << qint64(0) << qint64(0)
                                             << qint64(4000) << "Lembar \"Aset\": setelah sel B1, bagian xl/worksheets/sheet1.xml"
                                             << "lebih besar dari batas 1 MiB";
        // One text of 5 MiB: no cell holds so much, and the XML reader would hold it whole.
        QTest::newRow("a cell of 5 MiB") << SheetHead + header + InlineRow(2, {"A2", QByteArray(5 << 20, 'x')}) + SheetTail
                                         << QByteArray() << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0)
                                         << "Lembar \"Aset\": setelah sel A2, bagian xl/worksheets/sheet1.xml berisi teks"
                                         << "lebih panjang dari 4 MiB";

        const auto ref = [&](const QByteArray &r, const QString &refusal) {
            QTest::newRow(r.isEmpty() ? "empty reference" : r.constData())
                << SheetHead + header + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Kursi</t></is></c><c r=\"" + r +
                       "\"><v>1</v></c></row>" + SheetTail
                << QByteArray() << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << refusal << QString();
        };
        ref("ZZZZZZ2", "Lembar \"Aset\", sel ZZZZZZ2: kolomnya di luar kolom terakhir XFD (kolom ke-16.384)");
        QTest::newRow("ZZZZZZ1, alone in the sheet")
            << SheetHead + InlineRow(1, {"ZZZZZZ1", "catatan"}) + SheetTail << QByteArray() << qint64(0) << qint64(0)
            << qint64(0) << qint64(0) << qint64(0)
            << "Lembar \"Aset\", sel ZZZZZZ1: kolomnya di luar kolom terakhir XFD (kolom ke-16.384)" << QString();
        ref("XFE2", "Lembar \"Aset\", sel XFE2: kolomnya di luar kolom terakhir XFD");
        ref("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA2", "Lembar \"Aset\", sel AAAAAAAAAAAAAAAAAAAA…: kolomnya di luar");
        ref("2B", "Lembar \"Aset\", baris 2: alamat sel \"2B\" tidak dapat dibaca");
        ref("B", "Lembar \"Aset\", baris 2: alamat sel \"B\" tidak dapat dibaca");
        ref("B2C", "Lembar \"Aset\", baris 2: alamat sel \"B2C\" tidak dapat dibaca");
        ref("B0", "Lembar \"Aset\", baris 2: alamat sel \"B0\" tidak dapat dibaca");
        ref("B 2", "Lembar \"Aset\", baris 2: alamat sel \"B 2\" tidak dapat dibaca");
        ref("B3", "Lembar \"Aset\", baris 2: alamat sel \"B3\" tidak dapat dibaca");
        ref("", "Lembar \"Aset\", baris 2: alamat sel \"\" tidak dapat dibaca");
        QTest::newRow("row past the last") << SheetHead + header + InlineRow(1048577, {"A1048577", "Kursi"}) + SheetTail
                                           << QByteArray() << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0)
                                           << "Lembar \"Aset\": baris 1048577 di luar baris terakhir" << QString();

        QByteArray many = SheetHead + header;
        for (int r = 2; r <= 10; ++r)
            many += InlineRow(r, {"A" + QByteArray::number(r), "Kursi", "B" + QByteArray::number(r), "1"});
        many += SheetTail;
        QTest::newRow("too many cells") << many << QByteArray() << qint64(0) << qint64(10) << qint64(0) << qint64(0) << qint64(0)
                                        << "Lembar \"Aset\", sel A6: file berisi lebih dari 10 sel terisi" << QString();
        QTest::newRow("too much text") << many << QByteArray() << qint64(0) << qint64(0) << qint64(40) << qint64(0) << qint64(0)
                                       << "Lembar \"Aset\", sel A7: teks sel-selnya melebihi 40 byte" << QString();
        // One long shared string used by every cell: its copies count, not the one string.
        QByteArray shared = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>nama</t></si>"
                            "<si><t>" + QByteArray(100000, 'k') + "</t></si></sst>";
        QByteArray repeated = SheetHead + "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
        for (int r = 2; r <= 100; ++r)
            repeated += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\" t=\"s\"><v>1</v></c></row>";
        repeated += SheetTail;
        QTest::newRow("one long shared string in many cells")
            << repeated << shared << qint64(0) << qint64(0) << qint64(1 << 20) << qint64(0) << qint64(0)
            << "Lembar \"Aset\", sel A12: teks sel-selnya melebihi 1 MiB" << QString();
        // Texts of many small pieces count while they grow.
        QByteArray pieces;
        for (int i = 0; i < 2000; ++i)
            pieces += "<r><t>abcdefghij</t></r>";
        QTest::newRow("inline text of many pieces")
            << SheetHead + header + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is>" + pieces + "</is></c></row>" + SheetTail
            << QByteArray() << qint64(0) << qint64(0) << qint64(10000) << qint64(0) << qint64(0)
            << "Lembar \"Aset\", sel A2: teks sel-selnya melebihi 9,8 KiB" << QString();
        QTest::newRow("shared string of many pieces")
            << repeated
            << "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si>" + pieces + "</si></sst>"
            << qint64(0) << qint64(0) << qint64(0) << qint64(10000) << qint64(0)
            << "Lembar \"Aset\": teks bersama (xl/sharedStrings.xml) melebihi 9,8 KiB" << QString();
        // A document type declaration is refused before anything in it is expanded: entities
        // that grow to gigabytes (billion laughs), an external entity naming a file.
        QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [<!ENTITY lol \"lol\">";
        QByteArray previous = "lol";
        for (int i = 1; i <= 9; ++i) {
            laughs += "<!ENTITY lol" + QByteArray::number(i) + " \"" + QByteArray("&" + previous + ";").repeated(10) + "\">";
            previous = "lol" + QByteArray::number(i);
        }
        laughs += "]>";
        const QByteArray laughing = "<t>&" + previous + ";</t>";
        QTest::newRow("billion laughs in the sheet")
            << laughs + SheetHead.mid(SheetHead.indexOf('\n') + 1) + header +
                   "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is>" + laughing + "</is></c></row>" + SheetTail
            << QByteArray() << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0)
            << "Lembar \"Aset\" rusak: bagian xl/worksheets/sheet1.xml memuat deklarasi DOCTYPE" << QString();
        QTest::newRow("billion laughs in the shared strings")
            << repeated
            << laughs + "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si>" + laughing + "</si></sst>"
            << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0)
            << "Lembar \"Aset\", sel A1: daftar teks bersama (xl/sharedStrings.xml) rusak: bagian xl/sharedStrings.xml "
               "memuat deklarasi DOCTYPE" << QString();
        QTest::newRow("external entity")
            << "<?xml version=\"1.0\"?>\n<!DOCTYPE worksheet [<!ENTITY passwd SYSTEM \"file:///etc/passwd\">]>" +
                   SheetHead.mid(SheetHead.indexOf('\n') + 1) + header +
                   "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>&passwd;</t></is></c></row>" + SheetTail
            << QByteArray() << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0)
            << "Lembar \"Aset\" rusak: bagian xl/worksheets/sheet1.xml memuat deklarasi DOCTYPE" << QString();
        QTest::newRow("entity never declared")
            << SheetHead + header + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>&lol9;</t></is></c></row>" + SheetTail
            << QByteArray() << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0)
            << "Lembar \"Aset\" rusak setelah sel A2: XML tidak lengkap atau tidak sah di baris 2" << QString();
        QTest::newRow("nested too deep")
            << SheetHead + header + QByteArray("<x>").repeated(70) + QByteArray("</x>").repeated(70) + SheetTail
            << QByteArray() << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0)
            << "Lembar \"Aset\": setelah sel B1, bagian xl/worksheets/sheet1.xml bertingkat lebih dari 64 lapis" << QString();
        QTest::newRow("encoding unknown")
            << "<?xml version=\"1.0\" encoding=\"x-no-such-encoding\"?>\n" + SheetHead.mid(SheetHead.indexOf('\n') + 1) +
                   header + SheetTail
            << QByteArray() << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0)
            << "Lembar \"Aset\" rusak: XML tidak lengkap atau tidak sah di baris 1" << QString();
        QTest::newRow("not UTF-8")
            << SheetHead + header + InlineRow(2, {"A2", "Caf\xE9"}) + SheetTail
            << QByteArray() << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0)
            << "Lembar \"Aset\" rusak setelah sel A2: XML tidak lengkap atau tidak sah di baris 2" << QString();
        QTest::newRow("too much shared text") << repeated << shared << qint64(0) << qint64(0) << qint64(0) << qint64(50000)
                                              << qint64(0) << "Lembar \"Aset\": teks bersama (xl/sharedStrings.xml) melebihi 48,8 KiB"
                                              << QString();
    }
    void XlsxRefused()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QByteArray, strings);
        QFETCH(qint64, partBytes);
        QFETCH(qint64, cells);
        QFETCH(qint64, cellBytes);
        QFETCH(qint64, stringBytes);
        QFETCH(qint64, lyingSize);
        QFETCH(QString, refusal);
        QFETCH(QString, inside);
        QHash<QString, QByteArray> parts{{"xl/worksheets/sheet1.xml", sheet}};
        if (!strings.isNull())
            parts.insert("xl/sharedStrings.xml", strings);
        const QString path = QDir(TempFolder()).filePath("refused.xlsx");
        QVERIFY(WriteTestXlsx(path, {}, parts));
        if (lyingSize)
            QVERIFY(DeclareSize(path, "xl/worksheets/sheet1.xml", quint32(lyingSize)));
        TSheetLimits limits;
        limits.partBytes = partBytes ? partBytes : limits.partBytes;
        limits.cells = cells ? cells : limits.cells;
        limits.cellBytes = cellBytes ? cellBytes : limits.cellBytes;
        limits.stringBytes = stringBytes ? stringBytes : limits.stringBytes;
        try {
            const TSheet read = ReadXlsx(path, limits);
            QFAIL(qPrintable("read without a refusal: " + QString::number(read.size()) + " rows"));
        } catch (const EInvError &e) {
            QVERIFY2(e.Message().startsWith(refusal), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(inside), qPrintable(e.Message()));
            QVERIFY2(e.Message().endsWith("File tidak diimpor."), qPrintable(e.Message()));
        }
    }

    // A sheet in any encoding its XML declaration names that has one byte a character (or in
    // UTF-16), with character and entity references and CDATA, reads as the same text; so does
    // one whose names carry a namespace prefix.
    void XlsxEncodings_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QString>("text"); // of cell A2
        const auto inEncoding = [](const QByteArray &encoding, const QByteArray &text) {
            return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n" + SheetHead.mid(SheetHead.indexOf('\n') + 1) +
                   InlineRow(1, {"A1", "nama"}) + InlineRow(2, {"A2", text}) + SheetTail;
        };
        const QString cafe = QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x99");
        QTest::newRow("UTF-8, references and CDATA")
            << inEncoding("UTF-8", "Caf&#233; &#x20AC; <![CDATA[\xE2\x80\x99]]>") << cafe;
        QTest::newRow("windows-1252") << inEncoding("windows-1252", "Caf\xE9 \x80 \x92") << cafe;
        QTest::newRow("ISO-8859-1") << inEncoding("ISO-8859-1", "Caf\xE9 &lt;&amp;&gt;") << QString::fromUtf8("Caf\xC3\xA9 <&>");
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QByteArray sixteen = utf16.encode(QString::fromUtf8(inEncoding("UTF-16", cafe.toUtf8())));
        QTest::newRow("UTF-16") << sixteen << cafe;
        // Names with a namespace prefix are read by their local names; a namespace declared on a
        // cell is no attribute of it.
        QTest::newRow("prefixed names")
            << QByteArray("<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
                          "<x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>nama</x:t></x:is></x:c></x:row>"
                          "<x:row r=\"2\"><x:c xmlns:r=\"urn:r\" xmlns=\"urn:d\" r=\"A2\" t=\"inlineStr\"><x:is><x:t "
                          "xml:space=\"preserve\">Caf\xC3\xA9</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>")
            << QString::fromUtf8("Caf\xC3\xA9");
    }
    void XlsxEncodings()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QString, text);
        const QString path = QDir(TempFolder()).filePath("encoding.xlsx");
        QVERIFY(WriteTestXlsx(path, {}, {{"xl/worksheets/sheet1.xml", sheet}}));
        const TSheet read = ReadXlsx(path);
        QCOMPARE(read.size(), 2);
        QCOMPARE(read.at(0).Cell(0).text, QString("nama"));
        QCOMPARE(read.at(1).Cell(0).text, text);
    }

    // A note far right of the header (column XFD) on many rows is read, and not kept: each row
    // keeps only the cells under a title. The last column, XFD, is a readable reference.
    void FarRightNotesNotKept()
    {
        QByteArray sheet = SheetHead + InlineRow(1, {"A1", "nama", "C1", "jumlah", "D1", " "});
        for (int r = 2; r <= 20001; ++r) {
            const QByteArray n = QByteArray::number(r);
            sheet += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>Kursi " + n +
                     "</t></is></c><c r=\"C" + n + "\"><v>" + n + "</v></c><c r=\"XFD" + n +
                     "\" t=\"inlineStr\"><is><t>catatan di kolom terakhir</t></is></c></row>";
        }
        sheet += SheetTail;
        const QString path = QDir(TempFolder()).filePath("notes.xlsx");
        QVERIFY(WriteTestXlsx(path, {}, {{"xl/worksheets/sheet1.xml", sheet}}));
        const TSheet read = ReadXlsx(path);
        QCOMPARE(read.size(), 20001);
        // The header ends at its last title (a blank title right of it is no title).
        QCOMPARE(read.at(0).cells.size(), 3);
        QCOMPARE(read.at(0).Cell(2).text, QString("jumlah"));
        qint64 kept = 0;
        for (const TSheetRow &row : read) {
            QVERIFY(row.cells.size() <= 3);
            kept += row.cells.StoredCount();
        }
        QCOMPARE(kept, qint64(3 - 1 + 20000 * 2));
        const TSheetRow &last = read.last();
        QCOMPARE(last.line, 20001);
        QCOMPARE(last.Cell(0).text, QString("Kursi 20001"));
        QCOMPARE(last.Cell(2).kind, TSheetCell::Number);
        QCOMPARE(last.Cell(2).text, QString("20001"));
        QCOMPARE(last.Cell(16383).kind, TSheetCell::Empty);
    }

    // A cell far right is kept while the header is not found and in the header itself (its last
    // title decides how far later rows are kept); blank rows are kept with their line numbers.
    void XlsxHeaderFound()
    {
        const QByteArray sheet = SheetHead + InlineRow(2, {"B2", " "}) + InlineRow(3, {"A3", "nama", "XFD3", "catatan"}) +
                                 "<row r=\"4\"/>" + InlineRow(5, {"XFD5", "kept"}) + SheetTail;
        const QString path = QDir(TempFolder()).filePath("header.xlsx");
        QVERIFY(WriteTestXlsx(path, {}, {{"xl/worksheets/sheet1.xml", sheet}}));
        const TSheet read = ReadXlsx(path);
        QCOMPARE(read.size(), 4);
        QVERIFY(read.at(0).IsBlank());
        QCOMPARE(read.at(1).line, 3);
        QCOMPARE(read.at(1).cells.size(), 16384);
        QCOMPARE(read.at(1).cells.StoredCount(), 2);
        QVERIFY(read.at(2).IsBlank());
        QCOMPARE(read.at(3).Cell(16383).text, QString("kept"));
    }

    // CSV: a file past its size is refused with its size, fields right of the header are not
    // kept, too many cells are refused naming the line.
    void Csv_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("csvBytes");
        QTest::addColumn<qint64>("cells");
        QTest::addColumn<QString>("refusal"); // empty: read
        QTest::addColumn<QList<int>>("widths"); // read: the cells kept per row
        QTest::newRow("file past the limit") << QByteArray(3000, 'x') << qint64(2048) << qint64(0)
                                             << "File CSV berukuran 2,9 KiB, lebih dari batas 2 KiB" << QList<int>();
        QTest::newRow("file at the limit") << QByteArray("nama;jumlah\n") + QByteArray(2036, 'x') << qint64(2048) << qint64(0)
                                           << QString() << QList<int>{2, 1};
        QTest::newRow("fields right of the header") << QByteArray("nama;jumlah;;\r\nKursi;1;;;;;;;;;;;catatan\r\n;;;;x\r\n")
                                                    << qint64(0) << qint64(0) << QString() << QList<int>{2, 2, 2};
        QTest::newRow("blank lines above the header") << QByteArray("\n;;\nnama\nKursi;x\n") << qint64(0) << qint64(0)
                                                      << QString() << QList<int>{1, 3, 1, 1};
        QTest::newRow("too many cells") << QByteArray("nama;jumlah\nA;1\nB;2\nC;3\n") << qint64(0) << qint64(5)
                                        << "Baris 3: file berisi lebih dari 5 sel terisi" << QList<int>();
    }
    void Csv()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, csvBytes);
        QFETCH(qint64, cells);
        QFETCH(QString, refusal);
        QFETCH(QList<int>, widths);
        TSheetLimits limits;
        limits.csvBytes = csvBytes ? csvBytes : limits.csvBytes;
        limits.cells = cells ? cells : limits.cells;
        const QString path = WriteCsv("limits.csv", bytes);
        try {
            const TSheet read = ReadCsv(path, limits);
            QVERIFY2(refusal.isEmpty(), "read without a refusal");
            QList<int> kept;
            for (const TSheetRow &row : read)
                kept << row.cells.StoredCount();
            QCOMPARE(kept, widths);
        } catch (const EInvError &e) {
            QVERIFY2(!refusal.isEmpty() && e.Message().startsWith(refusal), qPrintable(e.Message()));
        }
    }

    // Rows count too (a file of line ends has one cell a row): past the limit, refused.
    void RowsLimit()
    {
        TSheetLimits limits;
        limits.rows = 4;
        QCOMPARE(ParseCsv("nama\n\n\n\n", limits).size(), 4);
        QVERIFY_THROWS_EXCEPTION(EInvError, ParseCsv("nama\n\n\n\n\n", limits));
        try {
            ParseCsv("nama\n\n\n\n\n", limits);
        } catch (const EInvError &e) {
            QCOMPARE(e.Message(), QString("Baris 5: file berisi lebih dari 4 baris, batas yang dapat diimpor sekaligus. "
                                          "File tidak diimpor."));
        }
        QByteArray sheet = SheetHead;
        for (int r = 1; r <= 5; ++r)
            sheet += "<row r=\"3\"/>";
        const QString path = QDir(TempFolder()).filePath("rows.xlsx");
        QVERIFY(WriteTestXlsx(path, {}, {{"xl/worksheets/sheet1.xml", sheet + SheetTail}}));
        try {
            ReadXlsx(path, limits);
            QFAIL("read without a refusal");
        } catch (const EInvError &e) {
            QCOMPARE(e.Message(), QString("Lembar \"Aset\", baris 3: file berisi lebih dari 4 baris, batas yang dapat "
                                          "diimpor sekaligus. File tidak diimpor."));
        }
    }

    // The row store: cells set in any order, replaced and cleared; empty cells cost nothing;
    // long and non-ASCII texts; iteration gives every column up to the last.
    void CompactCells()
    {
        TSheetCells cells;
        cells.Set(5, TSheetCell{TSheetCell::Number, "12.5", {}});
        cells.Set(1, TSheetCell::OfText("Kursi Café"));
        cells.Set(3, TSheetCell{TSheetCell::Date, "2024-03-14", QDate(2024, 3, 14)});
        cells.Set(4, TSheetCell{TSheetCell::Date, "80000", {}});
        const QString longText(70000, QChar(0x00E9));
        cells.Set(2, TSheetCell::OfText(longText));
        cells.Set(1, TSheetCell::OfText("Meja"));
        cells.Set(7, TSheetCell());
        QCOMPARE(cells.size(), 8);
        QCOMPARE(cells.StoredCount(), 5);
        QCOMPARE(cells.at(0).kind, TSheetCell::Empty);
        QCOMPARE(cells.at(1).text, QString("Meja"));
        QCOMPARE(cells.at(2).text, longText);
        QCOMPARE(cells.at(3).kind, TSheetCell::Date);
        QCOMPARE(cells.at(3).date, QDate(2024, 3, 14));
        QCOMPARE(cells.at(4).kind, TSheetCell::Date);
        QVERIFY(!cells.at(4).date.isValid());
        QCOMPARE(cells.at(4).text, QString("80000"));
        QCOMPARE(cells.at(5).kind, TSheetCell::Number);
        QCOMPARE(cells.at(5).text, QString("12.5"));
        QCOMPARE(cells.at(6).kind, TSheetCell::Empty);
        QCOMPARE(cells.at(99).kind, TSheetCell::Empty);
        QStringList seen;
        for (const TSheetCell &c : cells)
            seen << QString::number(c.kind) + ":" + c.text.left(4);
        QCOMPARE(seen, QStringList({"0:", "1:Meja", "1:" + longText.left(4), "3:2024", "3:8000", "2:12.5", "0:", "0:"}));
        cells.Set(1, TSheetCell());
        QCOMPARE(cells.StoredCount(), 4);
        QCOMPARE(cells.at(1).kind, TSheetCell::Empty);
        // Blank: empty cells and texts of blanks (a no-break space too); a number never.
        TSheetRow row;
        QVERIFY(row.IsBlank());
        row.cells.Set(3, TSheetCell::OfText(" \t\r\n"));
        row.cells.Set(6, TSheetCell::OfText(QString(QChar(0x00A0)) + " "));
        QVERIFY(row.IsBlank());
        row.cells.Set(7, TSheetCell::OfText(QString(QChar(0x00E9))));
        QVERIFY(!row.IsBlank());
        row.cells.Set(7, TSheetCell{TSheetCell::Number, "", {}});
        QVERIFY(!row.IsBlank());
        // An empty cell costs nothing; a short one its text and four bytes.
        TSheetCells sparse;
        sparse.Set(16383, TSheetCell::OfText("x"));
        QCOMPARE(sparse.StoredBytes(), 5);
        QCOMPARE(sparse.size(), 16384);
    }
};

QTEST_GUILESS_MAIN(TSheetReadersTest)
#include "SheetReaders.moc"
