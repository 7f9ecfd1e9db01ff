// Spreadsheet import into the asset registers on a real database: a table of files (good rows,
// unknown codes, Indonesian and plain numbers, the date forms, blank rows, a header of labels in
// another order, Windows-1252 names) with what is added and why rows are refused; a table of the
// checks before anything is written (names for codes, an ambiguous name, four-digit years, assets
// repeated in the file or already in the register, numbers with more decimals or digits than their
// column); all or nothing when the server fails in the middle or the user cancels; the same file
// imported twice; the Indonesian texts of failures; and the "import" command of the program.
#include "TestServer.h"
#include "TypedValueCases.h"
#include "XlsxFixture.h"

#include "io/AssetImport.h"

#include "db/KvDB.h"
#include "io/SheetData.h"
#include "schema/Restructur.h"
#include "util/Decimal.h"
#include "util/Errors.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <memory>
#include <new>

using namespace TestSupport;

namespace {

// The fourteen code columns of an asset row, in the order the test files list them. Tanah() and
// every land header start with them, so `.mid(14)` on a Tanah() row drops exactly these cells.
// Checks also uses them to insert rows already in the register.
const QStringList CodeColumns = {"kodeskpd",         "kodegolongan",   "kodebidang",         "kodekelompok",
                                 "kodesubkelompok",  "kodesubsubkelompok", "kodepemilik",    "kodeprovinsi",
                                 "kodekabupaten",    "kodebidanglokasi", "kodeunitbidang",   "kodetahunpembelian",
                                 "kodesatuankerja",  "kodesubsatuankerja"};
// Codes that all exist, in the order of CodeColumns.
const QStringList GoodCodes = {"1", "01", "01", "01", "01", "001", "12", "33", "02", "01", "01", "T", "01", "01"};

// GoodCodes with at most one cell replaced. The default at = -1 changes nothing. For example,
// Codes(1, "99") gives golongan 99, which Files expects to be refused as "Kode Golongan tidak
// dikenal: 99".
QStringList Codes(int at = -1, const QString &value = QString())
{
    // Taken by value, so replacing a cell never touches the shared GoodCodes list.
    QStringList codes = GoodCodes;
    if (at >= 0)
        codes[at] = value;
    return codes;
}

// The twelve land columns that follow the codes. CodeColumns + TanahColumns is the 26-column land
// header, which matches the 26 empty cells of the blank row in Files_data.
const QStringList TanahColumns = {"nomorregister", "nama", "letakalamat", "luas", "harga", "penggunaan", "hak",
                                  "sertifikattanggal", "sertifikatnomor", "asalusul", "keterangan",
                                  "nilaipenyusutanpertahun"};

// A full land row of 26 cells: GoodCodes, then the twelve values, with a fixed address, use,
// right, origin and note. The certificate number is "S-" plus the register number. The rate
// defaults to "2,5", which is stored as 2.5000. Callers that need other codes prepend their own
// and keep only `.mid(14)` of this row.
QStringList Tanah(const QString &reg, const QString &nama, const QString &luas, const QString &harga,
                  const QString &date, const QString &rate = "2,5")
{
    return Codes() + QStringList{reg, nama, "Jl. Pemuda 1", luas, harga, "Rumah Sakit", "Hak Pakai", date, "S-" + reg,
                                 "Pembelian", "-", rate};
}

// Writes the rows as the format says: "csv;" / "csv," (UTF-8), "cp1252" (";" in Windows-1252) or
// "xlsx" (see WriteTestXlsx for its cells).
QString WriteFile(const QString &format, const QList<QStringList> &rows)
{
    // A static counter gives each call its own file name within the test process (import1.csv,
    // import2.xlsx, ...). Files written for earlier rows are therefore not overwritten while a
    // later case still reads its own.
    static int counter = 0;
    // Only the xlsx format gets an .xlsx name; "csv;", "csv," and "cp1252" are all written as
    // .csv.
    const QString path =
        QDir(TempFolder()).filePath(QString("import%1.%2").arg(++counter).arg(format == "xlsx" ? "xlsx" : "csv"));
    if (format == "xlsx") {
        // A workbook that cannot be written gives an empty path, and every caller checks for that
        // with QVERIFY before importing.
        if (!WriteTestXlsx(path, rows))
            return {};
        return path;
    }
    // The comma is used only for "csv,"; "csv;" and "cp1252" separate cells with ";".
    const QString separator = format == "csv," ? "," : ";";
    QString text;
    // Each row becomes one line ending in CRLF. A cell that holds the separator is put in double
    // quotes, so with "," a rate such as "2,5" is written as "2,5" in quotes, while with ";" it
    // stays bare.
    for (const QStringList &row : rows) {
        QStringList cells;
        for (const QString &c : row)
            cells << (c.contains(separator) ? "\"" + c + "\"" : c);
        text += cells.join(separator) + "\r\n";
    }
    // An unopenable file gives an empty path, like a failed workbook.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The cp1252 case writes each character as its Latin-1 byte. The test's names use only
    // characters from U+00A0 to U+00FF, whose Latin-1 and Windows-1252 bytes are the same.
    f.write(format == "cp1252" ? text.toLatin1() : text.toUtf8());
    return path;
}

} // namespace

// Each slot imports through one database created for the whole run. The three asset registers are
// emptied before every test function and every data row, while the code tables filled in
// initTestCase stay.
class TAssetImportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TTestDatabase> FDb;
    // The data module connected to the test database; each TAssetImport writes through its
    // MainConnection.
    std::unique_ptr<TKvDB> FKv;

private slots:
    // Creates the test database, connects the data module to it, lets RestructurDatabase build the
    // tables, and then adds the code rows that GoodCodes and the name checks rely on.
    void initTestCase()
    {
        // The suffix "import" is passed to the test database; the name it ends with is read back
        // through Name() for the connection and the settings file.
        FDb = std::make_unique<TTestDatabase>("import");
        FKv = std::make_unique<TKvDB>();
        const TServerAddress a = ServerAddress();
        QVERIFY(FKv->ConnectTo(a.host, a.user, a.port, FDb->Name(), a.password));
        RestructurDatabase(*FKv);
        // SKPD code '1' named 'RSUD', which is the first of GoodCodes and the "RSUD"/"rsud" of the
        // names in Checks_data.
        FDb->Exec("INSERT INTO inv_skpd (kode, nama) VALUES ('1', 'RSUD')");
        FDb->Exec("INSERT INTO inv_pemilikbarang (kode, nama) VALUES ('12', 'Pemda')");
        FDb->Exec("INSERT INTO inv_bidangwilayah (kode, nama) VALUES ('01', 'Kesehatan')");
        FDb->Exec("INSERT INTO inv_bidangunit (kodebidang, kode, nama) VALUES ('01', '01', 'RSUD')");
        FDb->Exec("INSERT INTO inv_satuankerja (kode, nama) VALUES ('01', 'Dinkes')");
        FDb->Exec("INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('01', '01', 'Umum')");
        // Year code 'T' named '2020': GoodCodes writes the code, and Checks writes the year "2020"
        // as a name and still stores T.
        FDb->Exec("INSERT INTO inv_tahunbarang (kode, nama) VALUES ('T', '2020')");
        // A year coded by its last two digits, one whose name is no year, and two SKPD of the
        // same name.
        FDb->Exec("INSERT INTO inv_tahunbarang (kode, nama) VALUES ('26', '2026'), ('25', 'Anggaran Perubahan')");
        // Two SKPD whose names differ only in case and spaces. Checks_data expects "RSUD KOTA" to
        // be refused as ambiguous, listing "2 (RSUD Kota), 3 (rsud kota)". That shows names are
        // compared without regard to case and with their spaces trimmed and collapsed.
        FDb->Exec("INSERT INTO inv_skpd (kode, nama) VALUES ('2', 'RSUD Kota'), ('3', 'rsud  kota ')");
    }
    // Qt Test calls init before each data row, so every row of Files, Checks and the other tests
    // starts with all three registers empty.
    void init()
    {
        // Rows are deleted rather than the tables dropped, so the schema that RestructurDatabase
        // built is kept.
        for (const char *table : {"inv_tanah", "inv_ruang", "inv_medisnonmedis"})
            FDb->Exec(QString("DELETE FROM ") + table);
    }
    // The data module is released before the test database object, so its connection closes before
    // that object goes.
    void cleanupTestCase()
    {
        FKv.reset();
        FDb.reset();
    }

    // Each row names a register by its import name, a file format, the rows of the file, the
    // number of rows added, the refusals, and a query whose rows are compared with what the
    // register then holds.
    void Files_data()
    {
        QTest::addColumn<QString>("reg");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<int>("added");
        QTest::addColumn<QStringList>("refused"); // "line: reason"
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("stored");

        // Code columns first, then land columns, each written by its column name.
        const QStringList tanahHeader = CodeColumns + TanahColumns;
        // Ordered by register number, so rows "1", "2", "3" come back in that order whatever order
        // they were inserted in.
        const QString tanahQuery = "SELECT nomorregister, luas, harga, sertifikattanggal, nilaipenyusutanpertahun "
                                   "FROM inv_tanah ORDER BY nomorregister";
        QTest::newRow("Indonesian numbers, date forms, blank rows")
            << "tanah" << "csv;"
            << QList<QStringList>{{},
                                  tanahHeader,
                                  Tanah("1", "Tanah RS", "1.500", "Rp 1.234.567.000", "14/03/2024"),
                                  QStringList(26, QString()),
                                  Tanah("2", "Tanah Parkir", "250,75", "1.234.567,50", "2024-03-14", "5"),
                                  Tanah("3", "Tanah Gudang", "12", "2500000", "14 Maret 2024", "491934000.0000")}
            << 3 << QStringList{} << tanahQuery
            << QStringList{"1|1500.0000|1234567000.0000|2024-03-14|2.5000",
                           "2|250.7500|1234567.5000|2024-03-14|5.0000",
                           "3|12.0000|2500000.0000|2024-03-14|491934000.0000"};

        QTest::newRow("unknown codes, unreadable values, missing fields, a text too long")
            << "tanah" << "csv,"
            << QList<QStringList>{tanahHeader,
                                  Tanah("1", "Baik", "10", "1.000.000", "01/01/2020"),
                                  Codes(1, "99") + Tanah("2", "Gol", "10", "1", "").mid(14),
                                  Codes(4, "09") + Tanah("3", "Sub", "10", "1", "").mid(14),
                                  Codes(8, "99") + Tanah("4", "Kab", "10", "1", "").mid(14),
                                  Tanah("5", "Luas", "sepuluh", "1.23.4", "31/02/2024"),
                                  Tanah("6", "", "10", "0", "2024-03-14", "-1"),
                                  Tanah("7", QString(201, 'x'), "10", "1", "")}
            << 1
            << QStringList{"3: Kode Golongan tidak dikenal: 99", "4: Kode Sub Kelompok tidak dikenal: 09",
                           "5: Kode Kabupaten tidak dikenal: 99",
                           "6: Luas: \"sepuluh\" bukan angka: tanda \"s\" tidak dapat menjadi bagian dari angka; "
                           "Harga: \"1.23.4\" bukan angka yang dapat dibaca. Tulis angka seperti 1.234.567,50: titik "
                           "di antara ribuan, koma sebelum desimal; "
                           "Tgl Sertifikat: \"31/02/2024\" bukan tanggal: Februari 2024 hanya sampai tanggal 29",
                           "7: Nama harus diisi; Harga harus lebih dari 0; "
                           "Nilai Penyusutan per Tahun: \"-1\": angka ini tidak boleh negatif",
                           "8: Nama lebih dari 200 huruf"}
            << tanahQuery << QStringList{"1|10.0000|1000000.0000|2020-01-01|2.5000"};

        // Labels as headers in reverse order; codes, prices and dates as the cells of a
        // spreadsheet (codes that lost their leading zeros).
        const QStringList labels = {"Keterangan", "Nilai Penyusutan per Tahun (%)", "Kondisi", "Jumlah per Register",
                                    "Harga", "Bahan", "Ukuran", "No Seri Pabrik", "Model", "Merk", "Nama",
                                    "Nomor Register", "Sub Sub Unit Satuan Kerja", "Sub Unit Satuan Kerja",
                                    "Tahun Pembelian", "Unit Bidang", "Bidang Lokasi", "Kabupaten", "Provinsi",
                                    "Komponen Pemilik", "Sub Sub Kelompok", "Sub Kelompok", "Kelompok", "Bidang",
                                    "Golongan", "SKPD", "Ruangan"};
        // One room row in the reversed label order. "n:" marks a number cell of the workbook, so
        // codes written as n:1 or n:2 have lost their leading zeros, yet are stored as 01, 001 and
        // 02 after their columns' widths. "T" and "Poli Anak" are text cells, and the room name
        // goes to namaruang.
        auto room = [](const QString &reg, const QString &price, const QString &kondisi) {
            return QStringList{"-", "n:12.5", kondisi, "n:1", price, "Kayu", "Besar", "SN" + reg, "M1", "Olympic",
                               "Lemari " + reg, reg, "n:1", "n:1", "T", "n:1", "n:1", "n:2", "n:33", "n:12", "n:1",
                               "n:1", "n:1", "n:1", "n:1", "n:1", "Poli Anak"};
        };
        QTest::newRow("labels in another order, xlsx cells")
            << "ruangan" << "xlsx"
            << QList<QStringList>{labels, room("A1", "n:1500000.5", "baik"), room("A2", "1.500", "Rusak Berat"),
                                  room("A3", "n:0.1", "Rusak")}
            << 2 << QStringList{"4: Kondisi harus salah satu dari: Baik, Kurang Baik, Rusak Berat"}
            << "SELECT nomorregister, namaruang, harga, kondisi, kodegolongan, kodesubsubkelompok, kodekabupaten, "
               "nilaipenyusutanpertahun FROM inv_ruang ORDER BY nomorregister"
            << QStringList{"A1|Poli Anak|1500000.5000|Baik|01|001|02|12.5000",
                           "A2|Poli Anak|1500.0000|Rusak Berat|01|001|02|12.5000"};

        // A header that mixes labels ("Tahun", "Nama") with a column name ("nomorregister"),
        // followed by the codes by column name; each header cell can be either.
        const QStringList medisHeader =
            QStringList{"Tahun", "nomorregister", "Nama", "Merk", "Tipe", "Jenis", "Ukuran", "Bahan", "Jumlah", "Harga",
                        "Kondisi"} + CodeColumns;
        // The name with «, é and » is written in Windows-1252 bytes and must come back unchanged.
        // The year "24,5" is refused because this column takes only whole numbers. "Rp 750.000" is
        // stored as 750000.
        QTest::newRow("Windows-1252 names")
            << "medis" << "cp1252"
            << QList<QStringList>{medisHeader,
                                  QStringList{"2024", "M1", QString::fromUtf8("Kursi Roda \u00ABCaf\u00E9\u00BB"), "GEA",
                                              "FS", "Non Medis", "-", "Besi", "2", "Rp 750.000", "Baik"} + Codes(),
                                  QStringList{"24,5", "M2", "Tensimeter", "ABN", "T", "Medis", "-", "Raksa", "1", "1",
                                              "Baik"} + Codes()}
            << 1 << QStringList{"3: Tahun: \"24,5\": di sini hanya bilangan bulat, tanpa desimal"}
            << "SELECT tahun, nama, jenis, jumlah, harga FROM inv_medisnonmedis"
            << QStringList{QString::fromUtf8("2024|Kursi Roda \u00ABCaf\u00E9\u00BB|Non Medis|2|750000.0000")};
    }
    // Writes the file, reads it into a sheet, checks every row and then writes the accepted ones.
    // The refusals, the accepted count, the count Write returns and the stored rows must all match
    // the data row.
    void Files()
    {
        QFETCH(QString, reg);
        QFETCH(QString, format);
        QFETCH(QList<QStringList>, rows);
        QFETCH(int, added);
        QFETCH(QStringList, refused);
        QFETCH(QString, query);
        QFETCH(QStringList, stored);

        const QString path = WriteFile(format, rows);
        QVERIFY(!path.isEmpty());
        // The register is looked up by the import name of the data row ("tanah", "ruangan",
        // "medis"), the same name the import command takes.
        TAssetImport import(*RegisterOfImportName(reg), FKv->MainConnection());
        import.SetSheet(ReadSheetFile(path));
        // A -1 in the mapping means a header cell matched no column. All headers in these files
        // must match, and on failure the headers are printed.
        QVERIFY2(!import.Mapping().contains(-1), qPrintable(import.Headers().join('|')));
        import.Check();
        QStringList reasons;
        // Only refused rows are listed, as "line: reason", in the order of Results.
        for (const TAssetImport::TRowResult &r : import.Results())
            if (!r.Accepted())
                reasons << QString("%1: %2").arg(r.line).arg(r.reason);
        QCOMPARE(reasons, refused);
        QCOMPARE(import.AcceptedCount(), added);
        // Write returns the number of rows it inserted, which must equal the count Check accepted.
        QCOMPARE(import.Write(), added);
        QCOMPARE(FDb->Rows(query), stored);
    }

    // The shared table of typed numbers as the price of a land row, in a CSV file and as a text
    // cell of a workbook: read as the screens read them, or the row is refused with the reader's
    // message and nothing is written.
    void TypedNumbers_data() { AddNumberCases(); }
    // Each typed number is tried twice, once in a ";" CSV and once as a text cell of a workbook,
    // inside one data row. init runs only once per data row, so the register is emptied at the
    // start of each pass.
    void TypedNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, value);
        QFETCH(QString, message);
        for (const QString format : {"csv;", "xlsx"}) {
            FDb->Exec("DELETE FROM inv_tanah");
            const QString path = WriteFile(format, {CodeColumns + TanahColumns, Tanah("1", "Tanah", "10", typed, "14/03/2024")});
            QVERIFY(!path.isEmpty());
            TAssetImport import(TanahRegister(), FKv->MainConnection());
            import.SetSheet(ReadSheetFile(path));
            import.Check();
            QCOMPARE(import.Results().size(), 1);
            const TAssetImport::TRowResult &row = import.Results().first();
            if (message.isEmpty()) {
                QVERIFY2(row.Accepted(), qPrintable(format + ": " + row.reason));
                QCOMPARE(import.Write(), 1);
                // The stored price is parsed and reduced to the same plain form as the case's
                // expected value before the two are compared.
                QCOMPARE(TDecimal::Parse(FDb->Scalar("SELECT harga FROM inv_tanah")).Trimmed().ToPlain(), value);
            } else {
                QVERIFY(!row.Accepted());
                // A refusal must name the price field first and then carry the reader's message
                // for that text. Nothing may be written.
                QVERIFY2(row.reason.startsWith("Harga: ") && row.reason.contains(message), qPrintable(format + ": " + row.reason));
                QCOMPARE(FDb->Scalar("SELECT COUNT(*) FROM inv_tanah"), QString("0"));
            }
        }
    }

    // The shared table of typed dates as the certificate date of a land row, likewise.
    void TypedDates_data() { AddDateCases(); }
    // Like TypedNumbers, with the typed text as the certificate date and the register emptied
    // before each of the two formats.
    void TypedDates()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QString, message);
        for (const QString format : {"csv;", "xlsx"}) {
            FDb->Exec("DELETE FROM inv_tanah");
            const QString path = WriteFile(format, {CodeColumns + TanahColumns, Tanah("1", "Tanah", "10", "1000", typed)});
            QVERIFY(!path.isEmpty());
            TAssetImport import(TanahRegister(), FKv->MainConnection());
            import.SetSheet(ReadSheetFile(path));
            import.Check();
            QCOMPARE(import.Results().size(), 1);
            const TAssetImport::TRowResult &row = import.Results().first();
            if (message.isEmpty()) {
                QVERIFY2(row.Accepted(), qPrintable(format + ": " + row.reason));
                QCOMPARE(import.Write(), 1);
                // The stored date is compared in ISO form, for example 2024-03-14.
                QCOMPARE(FDb->Scalar("SELECT sertifikattanggal FROM inv_tanah"), date.toString(Qt::ISODate));
            } else {
                QVERIFY(!row.Accepted());
                QVERIFY2(row.reason.startsWith("Tgl Sertifikat: ") && row.reason.contains(message),
                         qPrintable(format + ": " + row.reason));
                QCOMPARE(FDb->Scalar("SELECT COUNT(*) FROM inv_tanah"), QString("0"));
            }
        }
    }

    // The checks of a land file before anything is written: the codes by the names the screens
    // show, an ambiguous name, four-digit years, assets repeated in the file or already in the
    // register (existing: register numbers stored before), numbers with more decimals or digits
    // than their column keeps, a text's length in characters. Refused rows are listed with the
    // reason (and the cell, in a workbook); the others are added.
    void Checks_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("refused"); // "line: reason"
        QTest::addColumn<QStringList>("stored");

        const QStringList header = CodeColumns + TanahColumns;
        // A land row with the given codes, the name "Tanah <reg>", an area of 10 and a price of
        // "1.000" (1000), unless other values are passed.
        auto row = [](const QStringList &codes, const QString &reg, const QString &luas = "10",
                      const QString &harga = "1.000") {
            return codes + Tanah(reg, "Tanah " + reg, luas, harga, "").mid(14);
        };
        // The fourteen codes written as the names the screens show, with case and spaces varied.
        // Each resolves to the matching GoodCodes entry: the first stored row of "names for codes"
        // equals GoodCodes, and "2020" gives year code T.
        const QStringList names = {"RSUD",           " tanah ",       "TANAH BANGUNAN",  "kelompok tanah persil",
                                   "Tanah Bangunan Perumahan/Gedung Tempat Tinggal",
                                   "Tanah Bangunan Rumah Negara Golongan I", "PEMDA", "jawa tengah",
                                   "Kabupaten Banyumas", "Kesehatan", "rsud",  "2020", "dinkes", "Umum"};
        // The names list with one cell replaced, the counterpart of Codes() for names.
        auto named = [&](int at, const QString &value) {
            QStringList codes = names;
            codes[at] = value;
            return codes;
        };
        // The name checks run for both formats. The workbook's refusals also name the cell: L is
        // the twelfth column, the year; A is the SKPD; B is the golongan.
        for (const QString format : {"csv;", "xlsx"}) {
            // A workbook's refusals name the cell too.
            auto at = [&format](const QString &cell) { return format == "xlsx" ? " (sel " + cell + ")" : QString(); };
            QTest::addRow("names for codes, %s", qPrintable(format))
                << format
                << QList<QStringList>{header, row(names, "1"), row(named(11, "2026"), "2"), row(named(11, "2025"), "3"),
                                      row(named(11, "2024"), "4"), row(named(0, "RSUD KOTA"), "5"),
                                      row(named(1, "Tanah Kas Desa"), "6"), row(named(5, "2"), "7")}
                << QStringList{}
                << QStringList{"5: Kode Tahun Pengadaan tidak dikenal: 2024" + at("L5"),
                               "6: SKPD: nama \"RSUD KOTA\" dipakai lebih dari satu kode: 2 (RSUD Kota), 3 (rsud kota); "
                               "tulis kodenya" + at("A6"),
                               "7: Kode Golongan tidak dikenal: Tanah Kas Desa" + at("B7")}
                << QStringList{"1|1|01|01|01|01|001|12|33|02|01|01|T|01|01", "2|1|01|01|01|01|001|12|33|02|01|01|26|01|01",
                               "3|1|01|01|01|01|001|12|33|02|01|01|25|01|01", "7|1|01|01|01|01|002|12|33|02|01|01|T|01|01"};
        }
        QTest::newRow("the same asset twice in the file")
            << "csv;"
            << QList<QStringList>{header, row(Codes(), "1"), row(Codes(), "A7"), row(Codes(1, "1"), "1"),
                                  row(Codes(5, "002"), "1"), row(named(0, "1"), "a7"), row(Codes(), "2", "x"),
                                  row(Codes(), "2")}
            << QStringList{}
            << QStringList{"4: Aset ini sama dengan baris 2 (kode barang, kode lokasi dan nomor register 1 sama)",
                           "6: Aset ini sama dengan baris 3 (kode barang, kode lokasi dan nomor register a7 sama)",
                           "7: Luas: \"x\" bukan angka: tanda \"x\" tidak dapat menjadi bagian dari angka",
                           "8: Aset ini sama dengan baris 7 (kode barang, kode lokasi dan nomor register 2 sama)"}
            << QStringList{"1|1|01|01|01|01|001|12|33|02|01|01|T|01|01", "1|1|01|01|01|01|002|12|33|02|01|01|T|01|01",
                           "A7|1|01|01|01|01|001|12|33|02|01|01|T|01|01"};
        QTest::newRow("assets already in the register")
            << "xlsx"
            << QList<QStringList>{header, row(Codes(), "x1"), row(Codes(), "X2"), row(Codes(11, "2020"), "n:3")}
            << QStringList{"X1", "3"}
            << QStringList{"2: Aset ini sudah ada di register (kode barang, kode lokasi dan nomor register x1 sama)",
                           "4: Aset ini sudah ada di register (kode barang, kode lokasi dan nomor register 3 sama)"}
            << QStringList{"3|1|01|01|01|01|001|12|33|02|01|01|T|01|01", "X1|1|01|01|01|01|001|12|33|02|01|01|T|01|01",
                           "X2|1|01|01|01|01|001|12|33|02|01|01|T|01|01"};
        // A character outside the basic plane is one character of the column, not two.
        const QString wide = QString::fromUcs4(U"\U0001D538");
        // The character lies outside the basic plane, so 200 of them take 400 UTF-16 units, yet
        // the name is still accepted. 201 of them are refused.
        QTest::newRow("text length in characters")
            << "csv;"
            << QList<QStringList>{header, Tanah("1", wide.repeated(200), "10", "1", ""),
                                  Tanah("2", wide.repeated(201), "10", "1", "")}
            << QStringList{} << QStringList{"3: Nama lebih dari 200 huruf"}
            << QStringList{"1|1|01|01|01|01|001|12|33|02|01|01|T|01|01"};
        // The area and price columns keep 4 decimals and 15 digits before the comma. "1,23456" and
        // "1.5E-7" have too many decimals. "1.000.000.000.000.000" has 19 digits. The last row,
        // "999.999.999.999.999,9999", is the largest value that fits.
        QTest::newRow("decimals and digits of the columns, csv")
            << "csv;"
            << QList<QStringList>{header, row(Codes(), "1", "0,00001"), row(Codes(), "2", "10", "1,23456"),
                                  row(Codes(), "3", "10", "1.5E-7"), row(Codes(), "4", "10", "1.000.000.000.000.000"),
                                  row(Codes(), "5", "1,2345", "999.999.999.999.999,9999")}
            << QStringList{}
            << QStringList{"2: Luas: \"0,00001\": paling banyak 4 angka di belakang koma",
                           "3: Harga: \"1,23456\": paling banyak 4 angka di belakang koma",
                           "4: Harga: \"1.5E-7\": paling banyak 4 angka di belakang koma",
                           "5: Harga: \"1.000.000.000.000.000\" terlalu besar: paling banyak 15 angka sebelum koma"}
            << QStringList{"5|1|01|01|01|01|001|12|33|02|01|01|T|01|01"};
        // Number cells are quoted in the refusal in their dot form ("0.00001"). Area is column R
        // and price is column S: fourteen codes, then register number, name and address. n:0.0001
        // fits exactly.
        QTest::newRow("decimals and digits of the columns, xlsx number cells")
            << "xlsx"
            << QList<QStringList>{header, row(Codes(), "1", "n:0.00001"), row(Codes(), "2", "10", "n:1.5E-7"),
                                  row(Codes(), "3", "10", "n:1E+20"), row(Codes(), "4", "n:0.0001", "n:0.0001")}
            << QStringList{}
            << QStringList{"2: Luas: \"0.00001\": paling banyak 4 angka di belakang koma (sel R2)",
                           "3: Harga: \"1.5E-7\": paling banyak 4 angka di belakang koma (sel S3)",
                           "4: Harga: \"1E+20\" terlalu besar: paling banyak 15 angka sebelum koma (sel S4)"}
            << QStringList{"4|1|01|01|01|01|001|12|33|02|01|01|T|01|01"};
    }
    // Stores the given register numbers with GoodCodes before the import, then reads the file
    // straight from its path with ReadFile.
    void Checks()
    {
        QFETCH(QString, format);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, existing);
        QFETCH(QStringList, refused);
        QFETCH(QStringList, stored);

        // Each existing row gets GoodCodes, the name 'Lama' and a price of 1, so a file row with
        // the same codes and register number counts as already in the register.
        for (const QString &reg : existing)
            FDb->Exec("INSERT INTO inv_tanah (" + CodeColumns.join(", ") + ", nomorregister, nama, harga) VALUES ('" +
                      GoodCodes.join("', '") + "', '" + reg + "', 'Lama', 1)");
        const QString path = WriteFile(format, rows);
        QVERIFY(!path.isEmpty());
        TAssetImport import(TanahRegister(), FKv->MainConnection());
        import.ReadFile(path);
        import.Check();
        QStringList reasons;
        for (const TAssetImport::TRowResult &r : import.Results())
            if (!r.Accepted())
                reasons << QString("%1: %2").arg(r.line).arg(r.reason);
        QCOMPARE(reasons, refused);
        QCOMPARE(import.RefusedCount(), refused.size());
        // Write counts only the rows it adds, so the rows stored beforehand are subtracted from
        // the expected register contents.
        QCOMPARE(import.Write(), stored.size() - existing.size());
        // Two "1" rows can differ only in subsubkelompok, so it is the second sort key that fixes
        // their order.
        QCOMPARE(FDb->Rows("SELECT nomorregister, " + CodeColumns.join(", ") + " FROM inv_tanah ORDER BY nomorregister, "
                           "kodesubsubkelompok"),
                 stored);
    }

    // The same file given twice to the command: the first run adds every row; the second one
    // refuses every row as already in the register, says so in its summary and writes nothing.
    void ImportTwice()
    {
        // The first run adds both rows (exit 0). The second run, with --dry-run and without,
        // refuses both rows as already in the register (exit 1). With any refusal, its summary
        // takes the "akan ditambahkan ... tidak ada data yang ditambahkan" form, and the register
        // still holds 2 rows.
        QVERIFY(!Settings().isEmpty());
        const QString file =
            WriteFile("csv;", {CodeColumns + TanahColumns, Tanah("1", "A", "1", "1", ""), Tanah("2", "B", "1", "1", "")});
        const auto first = RunProgram({"import", "tanah", file, "--settings", Settings()});
        QCOMPARE(first.first, 0);
        QVERIFY2(first.second.contains("2 baris ditambahkan ke inv_tanah, 0 baris ditolak"), qPrintable(first.second));
        for (const QStringList &extra : {QStringList{"--dry-run"}, QStringList{}}) {
            const auto second = RunProgram(QStringList{"import", "tanah", file, "--settings", Settings()} + extra);
            QCOMPARE(second.first, 1);
            QVERIFY2(second.second.contains("Baris 2 ditolak: Aset ini sudah ada di register (kode barang, kode lokasi "
                                            "dan nomor register 1 sama)"),
                     qPrintable(second.second));
            QVERIFY2(second.second.contains("0 baris akan ditambahkan ke inv_tanah, 2 baris ditolak; tidak ada data yang "
                                            "ditambahkan"),
                     qPrintable(second.second));
            QCOMPARE(FDb->Scalar("SELECT COUNT(*) FROM inv_tanah"), QString("2"));
        }
    }

    // A row the server refuses while writing (here the price column is narrowed after the rows
    // were checked, so that the price of register number 7 no longer fits) is named by its line
    // in the file and its field, in Indonesian, with the server's text behind; nothing is
    // written. The dry run of a file with only a header says there are no rows and exits 1.
    void ServerRefusesValue()
    {
        QVERIFY(!Settings().isEmpty());
        QList<QStringList> rows{CodeColumns + TanahColumns};
        for (int i = 1; i <= 9; ++i)
            rows << Tanah(QString::number(i), "Tanah", "10", i == 7 ? "123.456.789" : "1000", "");
        TAssetImport import(TanahRegister(), FKv->MainConnection());
        import.SetSheet(ReadSheetFile(WriteFile("csv;", rows)));
        import.Check();
        QCOMPARE(import.AcceptedCount(), 9);
        FDb->Exec("ALTER TABLE inv_tanah MODIFY harga DECIMAL(12,4) NOT NULL DEFAULT 0");
        QString message;
        try {
            import.Write();
        } catch (const EInvError &e) {
            message = e.Message();
        }
        // The column is widened back before the comparisons, so a failed QCOMPARE, which leaves
        // the function, does not leave later tests a narrow price column.
        FDb->Exec("ALTER TABLE inv_tanah MODIFY harga DECIMAL(19,4) NOT NULL DEFAULT 0");
        QCOMPARE(message, QString("Baris 8: server database menolak nilai Harga; tidak ada data yang ditambahkan.\n"
                                  "Pesan server: Out of range value for column 'harga' at row 7"));
        QCOMPARE(FDb->Scalar("SELECT COUNT(*) FROM inv_tanah"), QString("0"));

        // A file with only a header is refused on a dry run with exit code 1.
        const auto empty = RunProgram({"import", "tanah", WriteFile("csv;", {CodeColumns + TanahColumns}), "--dry-run",
                                       "--settings", Settings()});
        QCOMPARE(empty.first, 1);
        QVERIFY2(empty.second.contains("File tidak berisi baris data di bawah baris judul; tidak ada data yang ditambahkan"),
                 qPrintable(empty.second));
    }

    // Failures that are no fault of the file reach the user in Indonesian, with the server's own
    // text behind as detail.
    void FailureMessages_data()
    {
        // 0 makes the test pass std::bad_alloc; any other value becomes an EDatabaseError with
        // that code and the server's text.
        QTest::addColumn<int>("kind"); // 0: out of memory, else a server error of this code
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("message");
        QTest::newRow("out of memory") << 0 << QString()
                                       << "Memori komputer tidak cukup untuk file ini. Tidak ada data yang ditambahkan. "
                                          "Bagi file menjadi beberapa file yang lebih kecil lalu impor satu per satu.";
        QTest::newRow("cluster node not ready")
            << 1047 << "WSREP has not yet prepared node for application use"
            << "Server database belum siap menerima data (server kluster sedang menyelaraskan diri). Tidak ada data yang "
               "ditambahkan. Coba lagi beberapa saat lagi.\nPesan server: WSREP has not yet prepared node for application use";
        QTest::newRow("connection lost") << 2013 << "Lost connection to server during query"
                                         << "Koneksi ke server database terputus. Tidak ada data yang ditambahkan. Periksa "
                                            "jaringan lalu impor lagi.\nPesan server: Lost connection to server during query";
        // A code with no text of its own, such as 1205, gets the general refusal with the code in
        // it, and the server's text as detail.
        QTest::newRow("other") << 1205 << "Lock wait timeout exceeded; try restarting transaction"
                               << "Server database menolak impor (kode 1205). Tidak ada data yang ditambahkan.\nPesan "
                                  "server: Lock wait timeout exceeded; try restarting transaction";
    }
    void FailureMessages()
    {
        QFETCH(int, kind);
        QFETCH(QString, server);
        QFETCH(QString, message);
        if (kind == 0)
            QCOMPARE(ImportFailureMessage(std::bad_alloc()), message);
        else
            QCOMPARE(ImportFailureMessage(EDatabaseError(kind, server)), message);
    }

    // A failure of the server in the middle (a trigger refuses a row of the second block of rows)
    // or a cancel after the first block leaves the register as it was.
    void AllOrNothing_data()
    {
        // Both cases import 800 rows over a register that already holds row X; only X may remain
        // afterwards.
        QTest::addColumn<bool>("cancel");
        QTest::newRow("server refuses a row of the second block") << false;
        QTest::newRow("cancelled") << true;
    }
    void AllOrNothing()
    {
        QFETCH(bool, cancel);
        FDb->Exec("INSERT INTO inv_tanah (" + CodeColumns.join(", ") +
                  ", nomorregister, nama, harga) VALUES ('" + GoodCodes.join("', '") + "', 'X', 'Lama', 1)");
        QList<QStringList> rows{CodeColumns + TanahColumns};
        for (int i = 1; i <= 800; ++i)
            rows << Tanah(QString::number(i), "Tanah", "10", "1000", "");
        // The trigger refuses register number 700 with SQLSTATE 45000, so the server fails partway
        // through writing after earlier rows were inserted.
        if (!cancel)
            FDb->Exec("CREATE TRIGGER refuse_700 BEFORE INSERT ON inv_tanah FOR EACH ROW "
                      "IF NEW.nomorregister = '700' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'; END IF");
        TAssetImport import(TanahRegister(), FKv->MainConnection());
        import.SetSheet(ReadSheetFile(WriteFile("csv;", rows)));
        import.Check();
        QCOMPARE(import.AcceptedCount(), 800);
        int calls = 0;
        // Returning false cancels the write while rows remain; when written reaches total, it
        // always continues.
        auto progress = [&](int written, int total) {
            ++calls;
            return !(cancel && written < total);
        };
        // A cancel ends in EAbort and the trigger's refusal in EDatabaseError. Either way the rows
        // written before it are rolled back.
        if (cancel)
            QVERIFY_THROWS_EXCEPTION(EAbort, import.Write(progress));
        else
            QVERIFY_THROWS_EXCEPTION(EDatabaseError, import.Write(progress));
        // The trigger is dropped before the checks, so a failing QCOMPARE, which leaves the
        // function, does not carry it into later tests.
        FDb->Exec("DROP TRIGGER IF EXISTS refuse_700");
        // Progress is reported once in both cases, so Write stops at the first report when
        // cancelling, and fails before a second report when refused.
        QCOMPARE(calls, 1);
        QCOMPARE(FDb->Rows("SELECT nomorregister, nama FROM inv_tanah"), QStringList{"X|Lama"});
    }

    // The program's command: refused rows are printed and nothing is written (also on a dry run);
    // a dry run of a good file writes nothing; the import itself adds the rows.
    void Command()
    {
        // Runs the built program's import command through a settings file for the test database,
        // and checks its exit code, its output and the register.
        QVERIFY(!Settings().isEmpty());
        const QStringList header = CodeColumns + TanahColumns;
        const QString bad = WriteFile("csv;", {header, Tanah("1", "A", "1", "1", ""), Codes(1, "99") + Tanah("2", "B", "1", "1", "").mid(14)});
        const QString good = WriteFile("csv;", {header, Tanah("1", "A", "1", "1", ""), Tanah("2", "B", "1", "1", "")});
        for (const QStringList &extra : {QStringList{"--dry-run"}, QStringList{}}) {
            const auto refused = RunProgram(QStringList{"import", "tanah", bad, "--settings", Settings()} + extra);
            QCOMPARE(refused.first, 1);
            QVERIFY2(refused.second.contains("Baris 3 ditolak: Kode Golongan tidak dikenal: 99"), qPrintable(refused.second));
            QCOMPARE(FDb->Scalar("SELECT COUNT(*) FROM inv_tanah"), QString("0"));
        }
        const auto dry = RunProgram({"import", "tanah", good, "--dry-run", "--settings", Settings()});
        QCOMPARE(dry.first, 0);
        QVERIFY2(dry.second.contains("2 baris akan ditambahkan ke inv_tanah"), qPrintable(dry.second));
        QCOMPARE(FDb->Scalar("SELECT COUNT(*) FROM inv_tanah"), QString("0"));
        const auto done = RunProgram({"import", "tanah", good, "--settings", Settings()});
        QCOMPARE(done.first, 0);
        QVERIFY2(done.second.contains("2 baris ditambahkan ke inv_tanah"), qPrintable(done.second));
        QCOMPARE(FDb->Scalar("SELECT COUNT(*) FROM inv_tanah"), QString("2"));
        // "kebun" names no register the command knows, and the command exits with 2 rather than
        // the 1 of a refused file.
        QCOMPARE(RunProgram({"import", "kebun", good, "--settings", Settings()}).first, 2);
    }

    // Files the command cannot read exactly (a CSV of mixed encodings, a header with a quote
    // never closed, NUL bytes; a workbook whose sheet is missing, whose shared strings are cut
    // short or whose cell names a shared string that is not there): refused with the line or the
    // sheet and cell, exit code 1, nothing written, on a dry run and on the import alike.
    void UnreadableFiles_data()
    {
        // Each row is the path of a file that cannot be read exactly, and a text the program must
        // print for it.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        const QStringList header = CodeColumns + TanahColumns;
        const QByteArray good = (header.join(';') + "\r\n" + Tanah("1", "Kursi", "1", "1", "").join(';') + "\r\n").toUtf8();
        // Writes the bytes exactly as given, with no encoding, under a name of its own.
        auto csv = [](const QByteArray &bytes) {
            static int counter = 0;
            const QString path = QDir(TempFolder()).filePath(QString("unreadable%1.csv").arg(++counter));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return QString();
            f.write(bytes);
            return path;
        };
        // A workbook with the header and one row, in which the given parts replace what
        // WriteTestXlsx would write.
        auto xlsx = [&](const QHash<QString, QByteArray> &parts) {
            static int counter = 0;
            const QString path = QDir(TempFolder()).filePath(QString("unreadable%1.xlsx").arg(++counter));
            QList<QStringList> rows{header, Tanah("1", "Kursi", "n:1", "n:1", "")};
            return WriteTestXlsx(path, rows, parts) ? path : QString();
        };
        QTest::newRow("mixed encodings")
            << csv(good + Tanah("2", "Caf\u00e9", "1", "1", "").join(';').toUtf8() + "\r\n" +
                   Tanah("3", "Na\u00efve", "1", "1", "").join(';').toLatin1() + "\r\n")
            << "Baris 4 bukan teks UTF-8";
        QTest::newRow("stray quote in the header") << csv("\"" + good) << "Tanda kutip (\") di baris 1 tidak ditutup";
        QTest::newRow("nul bytes") << csv(QByteArray(64, '\0')) << "Baris 1 berisi byte NUL";
        QTest::newRow("header of no column") << csv("a;b;c\r\n1;2;3\r\n")
                                             << "Baris judul file tidak menyebut satu pun kolom inv_tanah";
        QTest::newRow("only blank lines") << csv("\r\n;;\r\n") << "File tidak berisi data";
        // The sheet's part is given as empty bytes, and the message names the sheet "Aset".
        QTest::newRow("sheet missing") << xlsx({{"xl/worksheets/sheet1.xml", QByteArray()}})
                                       << "Lembar kerja \"Aset\" tidak ada di dalam file XLSX";
        // The shared strings stop in the middle of the second entry; the failure is reported at
        // the first cell that uses them, A1.
        QTest::newRow("shared strings cut short")
            << xlsx({{"xl/sharedStrings.xml", "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/"
                                              "spreadsheetml/2006/main\"><si><t>kodeskpd</t></si><si><t>kodegol"}})
            << "Lembar \"Aset\", sel A1: daftar teks bersama (xl/sharedStrings.xml) rusak";
        // Only shared string 0 exists, so B1, which refers to string 1, is past the end.
        QTest::newRow("shared string past the end")
            << xlsx({{"xl/sharedStrings.xml", "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/"
                                              "spreadsheetml/2006/main\"><si><t>kodeskpd</t></si></sst>"}})
            << "Lembar \"Aset\", sel B1: nomor teks bersama 1 tidak ada";
    }
    // Each unreadable file is given to the command with --dry-run and without. Both must exit 1,
    // print the reason, print no summary of added rows and leave the register empty.
    void UnreadableFiles()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        QVERIFY(!path.isEmpty());
        QVERIFY(!Settings().isEmpty());
        for (const QStringList &extra : {QStringList{"--dry-run"}, QStringList{}}) {
            const auto refused = RunProgram(QStringList{"import", "tanah", path, "--settings", Settings()} + extra);
            QCOMPARE(refused.first, 1);
            QVERIFY2(refused.second.contains(message), qPrintable(refused.second));
            QVERIFY2(!refused.second.contains("ditambahkan ke"), qPrintable(refused.second));
            QCOMPARE(FDb->Scalar("SELECT COUNT(*) FROM inv_tanah"), QString("0"));
        }
    }

private:
    // Runs the program without a display; its exit code and what it printed.
    QPair<int, QString> RunProgram(const QStringList &args, const QByteArray &input = {})
    {
        // Removes DISPLAY and names a platform plugin that does not exist, so the command must run
        // without any display.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.insert("QT_QPA_PLATFORM", "inv-no-such-platform"); // the command needs no display
        p.setProcessEnvironment(env);
        p.start(INV_PROGRAM, args);
        // Whatever input is given is written to standard input, which is then closed, so a reader
        // of stdin such as --password-stdin sees the end after it.
        p.write(input);
        p.closeWriteChannel();
        // After two minutes without finishing, the result is -1 with no output.
        if (!p.waitForFinished(120000))
            return qMakePair(-1, QString());
        // Standard output and then standard error, decoded in the local 8-bit encoding, in one
        // text for the contains() checks.
        return qMakePair(p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError()));
    }
    // A settings file for the test database, written once by the program's write-settings
    // command; empty when that fails.
    QString Settings()
    {
        // The file sits in the temporary folder and is written only once; later calls return the
        // existing path.
        const QString settings = QDir(TempFolder()).filePath("setting.ini");
        if (!QFile::exists(settings)) {
            const TServerAddress a = ServerAddress();
            // The password goes through standard input with a closing newline instead of the
            // argument list.
            const auto written =
                RunProgram({"write-settings", "--settings", settings, "--server", a.host, "--port", QString::number(a.port),
                            "--database", FDb->Name(), "--user", a.user, "--password-stdin"},
                           a.password.toUtf8() + "\n");
            // A failed write-settings is reported with the program's output and yields an empty
            // path, which each caller rejects with QVERIFY.
            if (written.first != 0) {
                qWarning("write-settings: %s", qPrintable(written.second));
                return {};
            }
        }
        return settings;
    }
};

// Builds main on a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TAssetImportTest)
#include "AssetImport.moc"
