// The asset reports: which assets each report lists (period end, the registers it reads, the
// user's view rights), the depreciation figures as of a year before, during and after an
// asset's life, one asset's schedule, the column set each register gives a KIB, the recap
// pages after the inventory book, and the "report" command writing a PDF and an XLSX file.
#include "SchemaFixture.h"

#include "catalogue/AssetReports.h"
#include "catalogue/ReportCatalogue.h"
#include "auth/User.h"
#include "company/Company.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "docs/OfficeTemplates.h"
#include "maintenance/SampleData.h"
#include "report/launcher/AssetReportLauncher.h"
#include "report/template/TemplateFinder.h"
#include "util/Errors.h"
#include "report/launcher/ReportLauncher.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace TestSupport;

namespace {

// One asset in a register, bought in the year named, with price and rate as SQL literals.
// Every descriptive column the register has is filled, so the KIB column sets can be read off.
QString AssetInsert(const QString &key, const QString &year, const QString &price, const QString &rate,
                    const QString &room = "Poli")
{
    // FindAssetRegister maps the register key to its register; only the register's table name is
    // used, in the final INSERT.
    const TAssetRegister *reg = FindAssetRegister(key);
    // These are the columns every register shares: the code parts, the register number, the name,
    // the SKPD, the price and the yearly depreciation rate. They are listed in the same order as
    // the values below, position by position.
    QString columns = "kodegolongan, kodebidang, kodekelompok, kodesubkelompok, kodesubsubkelompok, kodepemilik,"
                      " kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, kodetahunpembelian,"
                      " kodesatuankerja, kodesubsatuankerja, nomorregister, nama, kodeskpd, harga, nilaipenyusutanpertahun";
    // The purchase year is stored as 'T' plus the year, so "2020" becomes 'T2020' and matches a
    // row initTestCase puts in inv_tahunbarang. Price and rate go in unquoted. A rate of "NULL"
    // therefore stores SQL NULL, and "12.5" stores a decimal.
    QString values = "'02', '03', '01', '01', '001', '12', '33', '05', '01', '01', 'T" + year +
                     "', '01', '01', '1', 'Aset', '1', " + price + ", " + rate;
    // Each entry holds the register's own columns and their values in one string, split at '|'.
    // Both halves start with ", " so they append straight onto the common lists. The room register
    // takes the room argument as namaruang, the value KIR selects on.
    const QMap<QString, QString> extra = {
        {"alat", ", merek, tipe, ukuran, bahan, pabrik, rangka, mesin, polisi, bpkb, asalusul|"
                 ", 'Honda', 'Vario', '125 cc', 'Besi', 'P1', 'R1', 'M1', 'H 1 AB', 'B1', 'Pembelian'"},
        {"tanah", ", luas, letakalamat, hak, sertifikattanggal, sertifikatnomor, penggunaan, asalusul, keterangan|"
                  ", 1200, 'Jl. Pemuda 1', 'Hak Pakai', '2019-03-14', 'SHP 12', 'Rumah Sakit', 'Hibah', 'Kavling'"},
        {"medis", ", tahun, jenis, kondisi, merk, tipe, ukuran, bahan, jumlah|"
                  ", 2024, 'Medis', 'Baik', 'Omron', 'HEM-7120', 'Kecil', 'Plastik', 3"},
        {"ruang", ", kondisi, namaruang, merk, model, noseri, ukuran, bahan, jumlah, keterangan|"
                  ", 'Baik', '" + room + "', 'Olympic', 'Meja', 'S1', '120x60', 'Kayu', 2, 'Ada'"},
        {"konstruksi", ", bangunan, bertingkat, beton, luas, letakalamat, sertifikattanggal, sertifikatnomor,"
                       " tanggalmulai, statustanah, asalusul, keterangan|"
                       ", 'Permanen', 1, 1, 450, 'Jl. Pemuda 1', '2023-01-02', 'IMB 7', '2023-02-01', 'Milik',"
                       " 'APBD', 'Tahap 1'"},
    };
    // Field 0, before the bar, is the column list. A key absent from this const map reads as an
    // empty string, so nothing is appended.
    columns += extra[key].section('|', 0, 0);
    // section('|', 1) returns everything after the bar to the end of the string, which is the
    // value list.
    values += extra[key].section('|', 1);
    return QString("INSERT INTO %1 (%2) VALUES (%3)").arg(reg->table, columns, values);
}

// A user whose level holds the view and print rights of the registers named ("" for none).
TUser UserWithRegisters(const QStringList &keys)
{
    // A default TUser starts with no rights; only the loop below grants any.
    TUser user;
    user.iduser = 7;
    // Keys that name no register are skipped. An empty list leaves the user without any right,
    // which the "no right at all" row of Includes relies on.
    for (const QString &key : keys)
        if (const TAssetRegister *reg = FindAssetRegister(key))
            user.hakakses[size_t(reg->module)] = THakSet{haStatus, haCetak};
    return user;
}

// Returns the keys in the order AssetRegisters() gives them. KibsAddUpToTheBook pairs them with
// its price list by this position.
QStringList AllRegisterKeys()
{
    QStringList keys;
    for (const TAssetRegister &reg : AssetRegisters())
        keys << reg.key;
    return keys;
}

} // namespace

class TAssetReportsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;
    // Forwards to the fixture's database. It is valid only between initTestCase and
    // cleanupTestCase.
    TTestDatabase &Db() { return FFixture->Db(); }

    // Wraps the report's SQL, built for the registers VisibleAssetRegisters lets this user see, as
    // a derived table x and selects the given columns. Each row comes back with its columns joined
    // by '|', for example "Aset|2020". An asset in a register the user may not view yields no row.
    QStringList ReportRows(const TAssetReportRequest &request, const TUser &user, const QString &columns)
    {
        return Db().Rows("SELECT " + columns + " FROM (" +
                         AssetReportSQL(request, VisibleAssetRegisters(request.report, user)) + ") x");
    }

private slots:
    // Creates the schema once for the whole class and seeds the lookup rows whose codes
    // AssetInsert writes. These are SKPD '1', owner '12', work unit '01' with sub-unit '01', and
    // purchase years 'T2018' to 'T2026'. Every purchase year the tests use lies in that range.
    void initTestCase()
    {
        FFixture = std::make_unique<TSchemaFixture>("asetlap", [](TTestDatabase &db) {
            db.Exec("INSERT INTO inv_skpd (kode, nama) VALUES ('1', 'RSUD')");
            db.Exec("INSERT INTO inv_pemilikbarang (kode, nama) VALUES ('12', 'Pemda')");
            db.Exec("INSERT INTO inv_satuankerja (kode, nama) VALUES ('01', 'Dinkes')");
            db.Exec("INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('01', '01', 'Umum')");
            for (int year = 2018; year <= 2026; ++year)
                db.Exec(QString("INSERT INTO inv_tahunbarang (kode, nama) VALUES ('T%1', '%1')").arg(year));
        });
    }
    // Runs before every test function and every data row. The tests count rows exactly and read
    // MAX(idbarang), so they depend on Begin giving each row a start without the previous row's
    // assets. A false return fails the row at once.
    void init() { QVERIFY(FFixture->Begin()); }
    // Destroying the fixture after the last test releases its database.
    void cleanupTestCase() { FFixture.reset(); }

    // Each row inserts one asset and asks whether one report lists it. The book and the
    // depreciation report compare by year: an asset bought in 2024 is listed at a period end of
    // 2024-01-31, but one bought in 2025 is not listed for any 2024 date. KIB A takes land; KIB B
    // takes equipment, medical and room assets; KIB F takes construction; KIR takes one room.
    // Every report drops registers the user may not view.
    void Includes_data()
    {
        QTest::addColumn<QString>("report");   // the report's command-line name
        QTest::addColumn<QString>("reg");      // the register the asset is in
        QTest::addColumn<QString>("bought");   // purchase year
        QTest::addColumn<QString>("asOf");     // period end
        QTest::addColumn<QString>("room");     // KIR: the room asked for (the asset is in "Poli")
        QTest::addColumn<QStringList>("rights"); // registers the user may view
        QTest::addColumn<bool>("listed");
        const QStringList all = AllRegisterKeys();
        QTest::newRow("book: bought before the period end") << "buku-inventaris" << "alat" << "2020" << "2024-12-31" << "" << all << true;
        QTest::newRow("book: bought in the period end's year") << "buku-inventaris" << "tanah" << "2024" << "2024-01-31" << "" << all << true;
        QTest::newRow("book: bought after the period end") << "buku-inventaris" << "medis" << "2025" << "2024-12-31" << "" << all << false;
        QTest::newRow("book: every register, construction") << "buku-inventaris" << "konstruksi" << "2023" << "2024-12-31" << "" << all << true;
        QTest::newRow("book: register not viewable") << "buku-inventaris" << "alat" << "2020" << "2024-12-31" << "" << QStringList{"tanah", "medis"} << false;
        QTest::newRow("book: no right at all") << "buku-inventaris" << "ruang" << "2020" << "2024-12-31" << "" << QStringList{} << false;
        QTest::newRow("KIB A: land") << "kib-a" << "tanah" << "2020" << "2024-12-31" << "" << all << true;
        QTest::newRow("KIB A: not equipment") << "kib-a" << "alat" << "2020" << "2024-12-31" << "" << all << false;
        QTest::newRow("KIB A: land bought after") << "kib-a" << "tanah" << "2025" << "2024-12-31" << "" << all << false;
        QTest::newRow("KIB B: equipment") << "kib-b" << "alat" << "2020" << "2024-12-31" << "" << all << true;
        QTest::newRow("KIB B: medical") << "kib-b" << "medis" << "2020" << "2024-12-31" << "" << all << true;
        QTest::newRow("KIB B: medical, only equipment viewable") << "kib-b" << "medis" << "2020" << "2024-12-31" << "" << QStringList{"alat"} << false;
        QTest::newRow("KIB B: the room register's equipment") << "kib-b" << "ruang" << "2020" << "2024-12-31" << "" << all << true;
        QTest::newRow("KIB B: not construction") << "kib-b" << "konstruksi" << "2020" << "2024-12-31" << "" << all << false;
        QTest::newRow("KIB F: construction") << "kib-f" << "konstruksi" << "2024" << "2024-12-31" << "" << all << true;
        QTest::newRow("KIB F: not land") << "kib-f" << "tanah" << "2020" << "2024-12-31" << "" << all << false;
        QTest::newRow("KIR: the room asked for") << "kir" << "ruang" << "2020" << "2024-12-31" << "Poli" << all << true;
        QTest::newRow("KIR: another room") << "kir" << "ruang" << "2020" << "2024-12-31" << "Lab" << all << false;
        QTest::newRow("KIR: bought after") << "kir" << "ruang" << "2026" << "2025-12-31" << "Poli" << all << false;
        QTest::newRow("KIR: rooms not viewable") << "kir" << "ruang" << "2020" << "2024-12-31" << "Poli" << QStringList{"alat"} << false;
        QTest::newRow("depreciation: bought before") << "penyusutan" << "medis" << "2020" << "2024-12-31" << "" << all << true;
        QTest::newRow("depreciation: bought after the year") << "penyusutan" << "alat" << "2025" << "2024-01-01" << "" << all << false;
        QTest::newRow("depreciation: register not viewable") << "penyusutan" << "konstruksi" << "2020" << "2024-12-31" << "" << QStringList{"alat"} << false;
    }
    void Includes()
    {
        QFETCH(QString, report);
        QFETCH(QString, reg);
        QFETCH(QString, bought);
        QFETCH(QString, asOf);
        QFETCH(QString, room);
        QFETCH(QStringList, rights);
        QFETCH(bool, listed);
        // Price 1000 and rate 10; the figures play no part here, only whether the asset is listed.
        Db().Exec(AssetInsert(reg, bought, "1000", "10"));
        TAssetReportRequest request;
        QVERIFY(AssetReportFromName(report, &request.report));
        // The ISO text "2024-12-31" parses to a date. The room stays "" for every report except
        // KIR.
        request.asOf = QDate::fromString(asOf, Qt::ISODate);
        request.room = room;
        // AssetInsert names every asset "Aset", so a listed asset reads back as "Aset|" plus its
        // purchase year. The expected result is exactly one such row or none.
        const QStringList rows = ReportRows(request, UserWithRegisters(rights), "nama, tahun");
        QCOMPARE(rows, listed ? QStringList{"Aset|" + bought} : QStringList{});
    }

    // Price 1000 bought in 2020; the figures of the depreciation report as of the end of a year.
    void BookValue_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("figures"); // years of use | this year's | accumulated | book value
        // The rate is a percent of the price per year, counted from the year after purchase. At
        // rate 10 in 2024, 4 years of use give 100 for the year, 400 accumulated and a book value
        // of 600. Once the accumulated amount reaches the price, the year's figure drops to 0 and
        // the book value stays at 0. At rate 30 the fourth year takes only the remaining 100
        // (300+300+300+100). At 12.5 in 2027, 7 × 125 = 875, which leaves 125.
        QTest::newRow("a year before: not yet acquired") << "10" << 2019 << false << "";
        QTest::newRow("purchase year counts 0") << "10" << 2020 << true << "0|0|0|1000";
        QTest::newRow("during its life") << "10" << 2024 << true << "4|100|400|600";
        QTest::newRow("last year of its life") << "10" << 2030 << true << "10|100|1000|0";
        QTest::newRow("after its life: kept at 0") << "10" << 2035 << true << "15|0|1000|0";
        QTest::newRow("rate 0") << "0" << 2035 << true << "15|0|0|1000";
        QTest::newRow("rate 100, purchase year") << "100" << 2020 << true << "0|0|0|1000";
        QTest::newRow("rate 100, next year") << "100" << 2021 << true << "1|1000|1000|0";
        QTest::newRow("rate 100, after") << "100" << 2022 << true << "2|0|1000|0";
        QTest::newRow("rate 12.5, last part year") << "12.5" << 2027 << true << "7|125|875|125";
        QTest::newRow("rate 30, rest of the price") << "30" << 2024 << true << "4|100|1000|0";
        // A NULL rate gives the same figures as rate 0: nothing depreciated, the book value stays
        // at the price.
        QTest::newRow("no rate: no depreciation") << "NULL" << 2024 << true << "4|0|0|1000";
    }
    void BookValue()
    {
        QFETCH(QString, rate);
        QFETCH(int, year);
        QFETCH(bool, listed);
        QFETCH(QString, figures);
        // One equipment asset bought in 2020 at price 1000. The rate text is pasted into the SQL
        // as it stands, so "NULL" stores no rate.
        Db().Exec(AssetInsert("alat", "2020", "1000", rate));
        TAssetReportRequest request;
        request.report = NAssetReport::Penyusutan;
        // The period end is 31 December of the year asked, so the whole of that year counts.
        request.asOf = QDate(year, 12, 31);
        const QStringList rows =
            ReportRows(request, UserWithRegisters(AllRegisterKeys()),
                       "masamanfaat, penyusutantahunini*1e0, akumulasi*1e0, nilaibuku*1e0");
        QCOMPARE(rows, listed ? QStringList{figures} : QStringList{});
    }

    // In the server's current year the report gives each register's depreciation list figures.
    void CurrentYearEqualsRegisterLists()
    {
        // One asset in every register, all bought in 2021 at price 1000 and rate 12.5.
        for (const QString &key : AllRegisterKeys())
            Db().Exec(AssetInsert(key, "2021", "1000", "12.5"));
        // Pins this session's server clock to 30 June 2024, so the register lists treat 2024 as
        // the current year. It is set back to DEFAULT before any comparison, so a failing QCOMPARE
        // cannot leave the clock pinned.
        Db().Exec("SET timestamp = UNIX_TIMESTAMP('2024-06-30 10:00:00')");
        TAssetReportRequest request;
        request.report = NAssetReport::Penyusutan;
        request.asOf = QDate(2024, 12, 31);
        const QStringList report = ReportRows(request, UserWithRegisters(AllRegisterKeys()),
                                              "register, masamanfaat, akumulasi*1e0, nilaibuku*1e0");
        QStringList lists;
        // Walks the consecutive kinds from rkPenyusutanKonstruksi to rkPenyusutanTanah. Each kind
        // is one register's depreciation list, read for 2024. The five rows checked below mean one
        // row from each list.
        for (int kind = rkPenyusutanKonstruksi; kind <= rkPenyusutanTanah; ++kind)
            lists << Db().Rows("SELECT masamanfaat, nilaipenyusutan*1e0, nilaibuku*1e0 FROM (" + ReportSQL(kind, 2024, "") + ") x");
        Db().Exec("SET timestamp = DEFAULT");
        // One report row per register, each starting with the register's name, which section('|',
        // 1) strips off before comparing.
        QCOMPARE(report.size(), 5);
        QCOMPARE(lists.size(), 5);
        // Construction in progress keeps its own list's depreciation but is carried at cost here.
        for (const QString &row : report)
            QCOMPARE(row.section('|', 1),
                     row.startsWith("Konstruksi Dalam Pengerjaan|") ? QString("3|0|1000") : lists.first());
        // The first list is construction's own. It gives 2024 − 2021 = 3 years at 125 a year, so
        // 375 depreciated and 625 left. In the report every other register shows exactly this
        // "3|375|625", where the list's nilaipenyusutan appears as the accumulated amount.
        // Construction shows "3|0|1000" instead.
        QCOMPARE(lists.first(), QString("3|375|625"));
    }

    // Construction in progress is never depreciated in the asset reports, whatever its rate:
    // no depreciation of the year, none accumulated, the book value is its price.
    void ConstructionNotDepreciated_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("year");
        // The rates and years repeat BookValue's cases, where equipment would be depreciated. A
        // construction asset must still show none.
        QTest::newRow("purchase year") << "10" << 2020;
        QTest::newRow("during what would be its life") << "10" << 2024;
        QTest::newRow("after it") << "10" << 2035;
        QTest::newRow("rate 100") << "100" << 2022;
        QTest::newRow("no rate") << "NULL" << 2024;
    }
    void ConstructionNotDepreciated()
    {
        QFETCH(QString, rate);
        QFETCH(int, year);
        // A construction asset bought in 2020 at price 1000, with the row's rate.
        Db().Exec(AssetInsert("konstruksi", "2020", "1000", rate));
        // The equipment asset always uses rate 10, whatever the row's rate, so its expected value
        // depends only on the year.
        Db().Exec(AssetInsert("alat", "2020", "1000", "10")); // depreciated as before beside it
        const TUser user = UserWithRegisters(AllRegisterKeys());
        TAssetReportRequest request;
        request.report = NAssetReport::Penyusutan;
        request.asOf = QDate(year, 12, 31);
        // The SQL is built once and queried twice, filtering on the register name.
        const QString sql = AssetReportSQL(request, VisibleAssetRegisters(request.report, user));
        // A tarif of 0 shows the rate itself is dropped for construction, not just its effect.
        QCOMPARE(Db().Rows("SELECT tarif*1e0, penyusutantahunini*1e0, akumulasi*1e0, nilaibuku*1e0 FROM (" + sql +
                           ") x WHERE register = 'Konstruksi Dalam Pengerjaan'"),
                 QStringList{"0|0|0|1000"});
        const QString equipment = Db().Scalar("SELECT nilaibuku*1e0 FROM (" + sql + ") x WHERE register = 'Peralatan dan Mesin'");
        // Equipment at rate 10 loses 100 a year after 2020, clamped to 0..1000. The purchase year
        // gives 1000, 2024 gives 600, and 2035 gives 1000 − 1500, clamped to 0.
        QCOMPARE(equipment, QString::number(qBound(0, 1000 - 100 * (year - 2020), 1000)));

        // The schedule lists it at its price from its purchase year to the year asked for.
        request.report = NAssetReport::JadwalPenyusutan;
        // The schedule selects one asset by register key and id. MAX(idbarang) is the construction
        // asset just inserted.
        request.assetRegister = "konstruksi";
        request.assetId = Db().Scalar("SELECT MAX(idbarang) FROM inv_konstruksipengerjaan").toInt();
        // asOf is still 31 December of the row's year, so the schedule ends at that year.
        const QStringList schedule =
            ReportRows(request, user, "tahun, nilaiawal*1e0, penyusutantahunini*1e0, akumulasi*1e0, nilaibuku*1e0");
        // One row per year from 2020 to the year asked. For example, 2024 gives five rows.
        QCOMPARE(schedule.size(), year - 2020 + 1);
        for (int i = 0; i < schedule.size(); ++i)
            QCOMPARE(schedule[i], QString("%1|1000|0|0|1000").arg(2020 + i));

        // KIB F shows the contract value and the value carried side by side.
        request.report = NAssetReport::KibF;
        // The same request is reused for KIB F: harga is the contract price and nilaitercatat the
        // carried value. Both are 1000, since construction is not depreciated.
        QCOMPARE(ReportRows(request, user, "harga*1e0, nilaitercatat*1e0"), QStringList{"1000|1000"});
    }

    void Schedule_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("years"); // first rows: year | book value at its start | this year's | book value
        QTest::addColumn<int>("count");
        // Rate 25 takes 250 a year and reaches 0 in 2024, which is five rows counting the purchase
        // year's 0. Rate 30 takes 300 three times and then the remaining 100. With rate 0 the
        // value never falls, and the count of 100 shows the schedule stops there. A price of 0
        // ends the schedule in its purchase year.
        QTest::newRow("rate 25") << "25" << "1000"
                                 << QStringList{"2020|1000|0|1000", "2021|1000|250|750", "2022|750|250|500",
                                                "2023|500|250|250", "2024|250|250|0"}
                                 << 5;
        QTest::newRow("rate 100") << "100" << "1000" << QStringList{"2020|1000|0|1000", "2021|1000|1000|0"} << 2;
        QTest::newRow("rate 30: last year takes the rest")
            << "30" << "1000"
            << QStringList{"2020|1000|0|1000", "2021|1000|300|700", "2022|700|300|400", "2023|400|300|100",
                           "2024|100|100|0"}
            << 5;
        QTest::newRow("rate 0: a hundred years at its price") << "0" << "1000" << QStringList{"2020|1000|0|1000"} << 100;
        QTest::newRow("price 0: its purchase year only") << "10" << "0" << QStringList{"2020|0|0|0"} << 1;
    }
    void Schedule()
    {
        QFETCH(QString, rate);
        QFETCH(QString, price);
        QFETCH(QStringList, years);
        QFETCH(int, count);
        // The row's price and rate on a medical asset bought in 2020.
        Db().Exec(AssetInsert("medis", "2020", price, rate));
        TAssetReportRequest request;
        // asOf is left unset here, so the lengths checked below follow from the asset's own
        // values.
        request.report = NAssetReport::JadwalPenyusutan;
        request.assetRegister = "medis";
        // The id of the medical asset just inserted.
        request.assetId = Db().Scalar("SELECT MAX(idbarang) FROM inv_medisnonmedis").toInt();
        const QStringList rows = ReportRows(request, UserWithRegisters(AllRegisterKeys()),
                                            "tahun, nilaiawal*1e0, penyusutantahunini*1e0, nilaibuku*1e0");
        // count checks the whole schedule's length, while years compares only as many leading rows
        // as it lists.
        QCOMPARE(rows.size(), count);
        QCOMPARE(rows.mid(0, years.size()), years);
        // Another register's asset of the same id is not scheduled without the right to view it.
        QVERIFY(ReportRows(request, UserWithRegisters({"alat"}), "tahun").isEmpty());
    }

    // The KIB columns each register fills (the rest stay empty).
    void KibColumnSets_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("reg");
        QTest::addColumn<QStringList>("filled");
        // Each list names the report's own columns that hold a value, in the order the report
        // gives its columns, because the test reads them back in that order.
        QTest::newRow("KIB A, land") << "kib-a" << "tanah"
                                     << QStringList{"luas", "letakalamat", "hak", "sertifikattanggal", "sertifikatnomor",
                                                    "penggunaan", "asalusul", "keterangan"};
        QTest::newRow("KIB B, equipment") << "kib-b" << "alat"
                                          << QStringList{"merktipe", "ukuran", "bahan", "pabrik", "rangka", "mesin",
                                                         "polisi", "bpkb", "asalusul", "jumlah"};
        QTest::newRow("KIB B, medical") << "kib-b" << "medis"
                                        << QStringList{"merktipe", "ukuran", "bahan", "jumlah", "keterangan"};
        QTest::newRow("KIB B, rooms") << "kib-b" << "ruang"
                                      << QStringList{"merktipe", "ukuran", "bahan", "pabrik", "jumlah", "keterangan"};
        QTest::newRow("KIB F, construction") << "kib-f" << "konstruksi"
                                             << QStringList{"bangunan", "bertingkat", "beton", "luas", "letakalamat",
                                                            "sertifikattanggal", "sertifikatnomor", "tanggalmulai",
                                                            "statustanah", "asalusul", "nilaitercatat", "keterangan"};
        QTest::newRow("KIR, rooms") << "kir" << "ruang"
                                    << QStringList{"merktipe", "noseri", "ukuran", "bahan", "jumlah", "baik",
                                                   "kurangbaik", "rusakberat", "keterangan"};
        QTest::newRow("book, equipment") << "buku-inventaris" << "alat"
                                         << QStringList{"merktipe", "ukuran", "bahan", "asalusul", "jumlah"};
        QTest::newRow("book, land") << "buku-inventaris" << "tanah" << QStringList{"asalusul", "jumlah", "keterangan"};
    }
    void KibColumnSets()
    {
        QFETCH(QString, report);
        QFETCH(QString, reg);
        QFETCH(QStringList, filled);
        // One asset of the row's register, bought in 2020 and placed in the room "Poli" by
        // AssetInsert's default.
        Db().Exec(AssetInsert(reg, "2020", "1000", "10"));
        TAssetReportRequest request;
        QVERIFY(AssetReportFromName(report, &request.report));
        request.asOf = QDate(2024, 12, 31);
        // The room matters only for the KIR row, where it selects the inserted asset.
        request.room = "Poli";
        // The first 11 report columns are shared by every register; only the columns after them
        // are checked.
        const QStringList own = AssetReportColumns(request.report).mid(11); // after the common columns
        QStringList tests;
        for (const QString &c : own)
            tests << QString("IF(`%1` IS NULL, '', '%1')").arg(c);
        // CONCAT_WS joins the results with spaces. Each empty string leaves a doubled space, which
        // SkipEmptyParts drops, so the split gives the filled names in column order.
        const QStringList rows = ReportRows(request, UserWithRegisters(AllRegisterKeys()), "CONCAT_WS(' ', " + tests.join(", ") + ")");
        // Exactly one asset was inserted, so the report must give exactly one row.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].split(' ', Qt::SkipEmptyParts), filled);
    }

    // KIB A, B and F together list what the inventory book lists: as many assets, as many items
    // and the same value, on a small fixture of every register and on the sample hospital.
    void KibsAddUpToTheBook_data()
    {
        QTest::addColumn<bool>("sample");
        QTest::newRow("fixture") << false;
        QTest::newRow("sample data") << true;
    }
    void KibsAddUpToTheBook()
    {
        QFETCH(bool, sample);
        if (sample) {
            // The sample hospital data fills the registers in place of the small fixture.
            FillSampleData(*KvDB(), true, false, {});
        } else {
            // One price per register key, matched by position, with decimal parts so the totals
            // must agree to the last decimal place.
            const QStringList prices{"1000.50", "250000", "1234567.25", "99", "7500000"};
            for (int i = 0; i < AllRegisterKeys().size(); ++i)
                Db().Exec(AssetInsert(AllRegisterKeys()[i], "2020", prices[i], "10"));
            // A second room asset, in "Lab" and bought in 2021, so one register holds two assets.
            Db().Exec(AssetInsert("ruang", "2021", "42", "10", "Lab"));
        }
        const TUser user = UserWithRegisters(AllRegisterKeys());
        // Assets | items | value of one report as of the end of 2026.
        auto totals = [&](NAssetReport report) {
            TAssetReportRequest request;
            request.report = report;
            request.asOf = QDate(2026, 12, 31);
            // Reports with a jumlah column count items by SUM(jumlah); the others count one item
            // per row.
            const QString items = AssetReportColumns(report).contains("jumlah") ? "SUM(jumlah)" : "COUNT(*)";
            // Each report gives a single row of assets, items and price total. The aliases let the
            // three KIB rows be summed by name below.
            return "SELECT COUNT(*) AS banyak, " + items + " AS jumlah, SUM(harga) AS harga FROM (" +
                   AssetReportSQL(request, VisibleAssetRegisters(report, user)) + ") x";
        };
        // value(0) is the book's only row, as a '|'-joined string.
        const QString book = Db().Rows(totals(NAssetReport::BukuInventaris)).value(0);
        // UNION ALL keeps all three KIB rows even when two of them are identical, which UNION
        // would merge. The rows are then summed column by column, so the compare needs the same
        // count, items and value.
        const QString kibs = Db().Rows("SELECT SUM(banyak), SUM(jumlah), SUM(harga) FROM (" + totals(NAssetReport::KibA) +
                                       " UNION ALL " + totals(NAssetReport::KibB) + " UNION ALL " +
                                       totals(NAssetReport::KibF) + ") t")
                                 .value(0);
        QCOMPARE(kibs, book);
        // Every register holds something here, the room register too.
        for (const TAssetRegister &reg : AssetRegisters())
            QVERIFY2(Db().Scalar("SELECT COUNT(*) FROM " + reg.table).toInt() > 0, qPrintable(reg.table));
        // The fixture book has 6 assets. Its 10 items fit 3 for the medical asset, 2 for each of
        // the two room assets and 1 for each of the other three. Its value is 1000.50 + 250000 +
        // 1234567.25 + 99 + 7500000 + 42 = 8985708.75.
        if (!sample)
            QCOMPARE(book, QString("6|10|8985708.7500"));
    }

    // The inventory book ends with its recap per golongan; the pages count on over both parts
    // and only the last page carries the signatures.
    void BookEndsWithRecap()
    {
        // 60 assets, alternating land (even i) and equipment (odd i). All cost 1000 and share
        // AssetInsert's golongan '02'.
        for (int i = 0; i < 60; ++i)
            Db().Exec(AssetInsert(i % 2 ? "alat" : "tanah", "2020", "1000", "10"));
        // The report templates come from the source tree, so INV_SOURCE_DIR must be set when the
        // test runs.
        SetReportFolder(qEnvironmentVariable("INV_SOURCE_DIR") + "/resources/report");
        // Sets the asset officer's NIP, which the last page must print in groups.
        SetCompany(cpNIPPengurusBarang, "197406042007111034");
        TAssetReportRequest request;
        // request.report is left at its default, which this test treats as the inventory book.
        request.asOf = QDate(2024, 12, 31);
        TAssetReportLauncher runner(request, AssetReportRegisters(request.report), KvDB());
        runner.Open();
        // One golongan gives one recap row. Column 2 of that row counts all 60 assets.
        QCOMPARE(runner.Recap().RowCount(), 1); // every asset here is of golongan 02
        QCOMPARE(runner.Recap().Value(0, 2).toInt(), 60);
        // Prepare lays out every page in memory, so page texts can be read by index.
        const QSharedPointer<TPageModel> pages = runner.Report()->Prepare();
        const int count = pages->PageCount();
        QVERIFY(count >= 2);
        const QString last = pages->PageText(count - 1);
        QVERIFY2(last.contains("REKAPITULASI BUKU INVENTARIS PER GOLONGAN"), qPrintable(last));
        QVERIFY2(last.contains(QString("Halaman %1 dari %1").arg(count)), qPrintable(last));
        // The total is 60 × 1000, printed with a dot between thousands and a comma before the
        // decimals.
        QVERIFY(last.contains("60.000,00"));
        QVERIFY(last.contains("Pengurus Barang"));
        // The 18 digits are grouped 8, 6, 1 and 3 as printed.
        QVERIFY2(last.contains("NIP. 19740604 200711 1 034"), qPrintable(last)); // grouped as it is printed
        // Clears the NIP again so later tests start without it.
        SetCompany(cpNIPPengurusBarang, QString());
        // Every page before the last carries its own number out of the same total, and none
        // carries the signature.
        for (int p = 0; p < count - 1; ++p) {
            QVERIFY(pages->PageText(p).contains(QString("Halaman %1 dari %2").arg(p + 1).arg(count)));
            QVERIFY(!pages->PageText(p).contains("Pengurus Barang"));
        }
    }

    // A long inventory book goes to PDF page by page: the writer holds one laid-out page at a
    // time, lays the pages out twice (counted, then written) and every page, the recap's
    // included, prints the right total; the file has the pages the held layout has.
    void BookStreamedToPdf()
    {
        // 400 assets. Every third (i % 3 == 0) goes in the room register and the rest are
        // equipment, priced 1000 to 1399.
        for (int i = 0; i < 400; ++i)
            Db().Exec(AssetInsert(i % 3 ? "alat" : "ruang", "2020", QString::number(1000 + i), "10"));
        SetReportFolder(qEnvironmentVariable("INV_SOURCE_DIR") + "/resources/report");
        TAssetReportRequest request;
        request.asOf = QDate(2024, 12, 31);
        TAssetReportLauncher runner(request, AssetReportRegisters(request.report), KvDB());
        runner.Open();
        // held is the page count of the full in-memory layout, the reference the streamed file
        // must match.
        const int held = runner.Report()->Prepare()->PageCount();
        // At least 10 pages, so holding only one page at a time is actually exercised.
        QVERIFY2(held >= 10, qPrintable(QString::number(held)));
        QTemporaryDir dir;
        const QString file = dir.filePath("buku.pdf");
        QString error;
        QVERIFY2(runner.Report()->ExportPdf(file, &error), qPrintable(error));
        // LastPdfRun reports the streaming export's counters: pages written, the most pages held
        // at once, and layout passes.
        const TReportJob::TPdfRun run = runner.Report()->LastPdfRun();
        QCOMPARE(run.Pages, held);
        QCOMPARE(run.MostPagesHeld, 1);
        QCOMPARE(run.Passes, 2);

        // Extracts one page's text with pdftotext, keeping its layout, and writes it to stdout via
        // "-". The tool must be on the PATH; if it fails or times out after 60 s, the text is
        // empty and the checks below fail.
        auto pdfText = [&](int page) {
            QProcess p;
            p.start("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), file, "-"});
            p.waitForFinished(60000);
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        // pdfinfo counts the file's pages on its own. Its "Pages:" line must equal held.
        QProcess info;
        info.start("pdfinfo", {file});
        QVERIFY(info.waitForFinished(60000));
        QVERIFY2(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(held))),
                 "pdfinfo does not count the pages laid out");
        // Checks the first, the middle and the last page. The middle is held / 2 in integer
        // division, so 21 pages check page 10.
        for (const int page : {1, held / 2, held}) {
            const QString text = pdfText(page);
            QVERIFY2(text.contains(QString("Halaman %1 dari %2").arg(page).arg(held)), qPrintable(text));
        }
        QVERIFY(pdfText(held).contains("REKAPITULASI BUKU INVENTARIS PER GOLONGAN"));
    }

    // The recap prints the office's copy of its template when there is one; a template found
    // neither there nor in the program's folder is refused by its name.
    void OfficeCopyFirstMissingRefused()
    {
        // One asset, so the book has a page and a recap.
        Db().Exec(AssetInsert("alat", "2020", "1000", "10"));
        const QString shippedFolder = qEnvironmentVariable("INV_SOURCE_DIR") + "/resources/report";
        TAssetReportRequest request;
        request.asOf = QDate(2024, 12, 31);
        TAssetReportLauncher runner(request, AssetReportRegisters(request.report), KvDB());
        runner.Open();

        // Reads the shipped recap template as bytes.
        QFile shipped(shippedFolder + "/BukuInventaris_Rekap.tqr");
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QByteArray office = shipped.readAll();
        // Only the title changes, so the office copy can be told apart by the last page's text.
        office.replace("REKAPITULASI BUKU INVENTARIS PER GOLONGAN", "REKAP VERSI KANTOR");
        // Stores the changed bytes as the office's template under the shipped file's name.
        WriteOfficeTemplate(*KvDB(), "BukuInventaris_Rekap.tqr", office, "Uji");
        SetReportFolder(shippedFolder);
        QSharedPointer<TPageModel> pages = runner.Report()->Prepare();
        QString last = pages->PageText(pages->PageCount() - 1);
        QVERIFY2(last.contains("REKAP VERSI KANTOR"), qPrintable(last));
        // After removing the office copy, the next Prepare falls back to the shipped template's
        // title.
        QVERIFY(RemoveOfficeTemplate(*KvDB(), "BukuInventaris_Rekap.tqr"));
        pages = runner.Report()->Prepare();
        last = pages->PageText(pages->PageCount() - 1);
        QVERIFY(last.contains("REKAPITULASI BUKU INVENTARIS PER GOLONGAN"));

        // A temporary folder with no templates in it, removed when the function ends.
        QTemporaryDir empty;
        SetReportFolder(empty.path());
        // Puts the shipped folder back when the function is left, even when a check fails partway.
        auto back = qScopeGuard([&] { SetReportFolder(shippedFolder); });
        runner.Open(); // the report is set up for the templates of the folder at the time
        QString message;
        try {
            // Prepare must throw EInvError. If it does not, message stays empty and the comparison
            // fails.
            runner.Report()->Prepare();
        } catch (const EInvError &e) {
            message = QString::fromUtf8(e.what());
        }
        // The refusal names the book's main template, BukuInventaris.tqr, not the recap.
        QCOMPARE(message, QString("Template laporan tidak ditemukan: BukuInventaris.tqr"));
    }

    // The director's and the asset officer's blocks close with "NIP. ..." under the name when
    // their NIPs are filled in the settings, and with no NIP line at all when they are empty.
    void SignaturesCarryNips_data()
    {
        QTest::addColumn<QString>("report");
        QTest::newRow("inventory book") << "buku-inventaris";
        QTest::newRow("KIB B") << "kib-b";
        QTest::newRow("depreciation") << "penyusutan";
    }
    void SignaturesCarryNips()
    {
        QFETCH(QString, report);
        Db().Exec(AssetInsert("alat", "2020", "1000", "10"));
        SetReportFolder(qEnvironmentVariable("INV_SOURCE_DIR") + "/resources/report");
        // CompanyProfile() is assignable. The copy taken here is written back by the guard when
        // the function ends, so the names and NIPs set below never reach other tests.
        const QStringList profile = CompanyProfile();
        const auto restore = qScopeGuard([&] { CompanyProfile() = profile; });
        SetCompany(cpDirektur, "dr. Bambang Setiawan");
        SetCompany(cpPengurusBarang, "Sri Wahyuni");
        // Naming the director as the asset signer puts the director's block on the last page
        // beside the asset officer's.
        SetCompany(cpPenandaTanganAset, "Direktur");
        TAssetReportRequest request;
        QVERIFY(AssetReportFromName(report, &request.report));
        request.asOf = QDate(2024, 12, 31);
        // The lines of the signature block holding the name, on the last page.
        auto block = [&](const QString &name) {
            TAssetReportLauncher runner(request, AssetReportRegisters(request.report), KvDB());
            runner.Open();
            const QSharedPointer<TPageModel> pages = runner.Report()->Prepare();
            for (const TReportItem &item : pages->Pages.last().Items)
                if (item.Kind == NReportItemKind::Text && item.Text.split('\n').contains(name))
                    return item.Text.split('\n');
            return QStringList();
        };

        SetCompany(cpIdDirektur, "197001011995032001");
        SetCompany(cpNIPPengurusBarang, "197406042007111034");
        QStringList director = block("dr. Bambang Setiawan");
        // mid from the name's line down requires the name followed by the grouped NIP and nothing
        // after it.
        QCOMPARE(director.mid(director.indexOf("dr. Bambang Setiawan")),
                 (QStringList{"dr. Bambang Setiawan", "NIP. 19700101 199503 2 001"}));
        QStringList officer = block("Sri Wahyuni");
        QCOMPARE(officer.mid(officer.indexOf("Sri Wahyuni")), (QStringList{"Sri Wahyuni", "NIP. 19740604 200711 1 034"}));

        SetCompany(cpIdDirektur, QString());
        // An empty NIP and one made of a single space both leave the block ending at the name.
        SetCompany(cpNIPPengurusBarang, " ");
        director = block("dr. Bambang Setiawan");
        QCOMPARE(director.mid(director.indexOf("dr. Bambang Setiawan")), QStringList{"dr. Bambang Setiawan"});
        officer = block("Sri Wahyuni");
        QCOMPARE(officer.mid(officer.indexOf("Sri Wahyuni")), QStringList{"Sri Wahyuni"});
    }

    // The asset data is signed beside the goods custodian by the head the program settings name:
    // the head of the SKPD unless the director is chosen, on every asset report alike.
    void SignerFollowsTheSetting_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("expected");
        // Each expected block is "Mengetahui,", the title, three empty lines left for signing, the
        // name, and the NIP grouped 8, 6, 1, 3.
        const QStringList head{"Mengetahui,", "Kepala SKPD", "", "", "", "Ir. Hartono", "NIP. 19650505 199003 1 002"};
        const QStringList director{"Mengetahui,", "Direktur", "", "", "", "dr. Bambang Setiawan", "NIP. 19700101 199503 2 001"};
        // Six reports with three settings each. Both "" and "KepalaSKPD" give the SKPD head;
        // "Direktur" gives the director.
        for (const QString report : {"buku-inventaris", "kib-b", "kib-f", "kir", "penyusutan", "pemeliharaan"}) {
            // Row names must be unique, so each joins the report to its case.
            QTest::newRow(qPrintable(report + " not set")) << report << "" << head;
            QTest::newRow(qPrintable(report + " head")) << report << "KepalaSKPD" << head;
            QTest::newRow(qPrintable(report + " director")) << report << "Direktur" << director;
        }
    }
    void SignerFollowsTheSetting()
    {
        QFETCH(QString, report);
        QFETCH(QString, setting);
        QFETCH(QStringList, expected);
        Db().Exec(AssetInsert("alat", "2020", "1000", "10"));
        SetReportFolder(qEnvironmentVariable("INV_SOURCE_DIR") + "/resources/report");
        const QStringList profile = CompanyProfile();
        const auto restore = qScopeGuard([&] { CompanyProfile() = profile; });
        SetCompany(cpDirektur, "dr. Bambang Setiawan");
        SetCompany(cpIdDirektur, "197001011995032001");
        SetCompany(cpKepalaSKPD, "Ir. Hartono");
        SetCompany(cpNIPSKPD, "196505051990031002");
        // The row's choice of signer. "" leaves the setting empty.
        SetCompany(cpPenandaTanganAset, setting);
        TAssetReportRequest request;
        QVERIFY(AssetReportFromName(report, &request.report));
        request.asOf = QDate(2024, 12, 31);
        TAssetReportLauncher runner(request, AssetReportRegisters(request.report), KvDB());
        runner.Open();
        const QSharedPointer<TPageModel> pages = runner.Report()->Prepare();
        QStringList blocks;
        // Collects every text item on the last page that starts with "Mengetahui,". Exactly one
        // must be found, equal to the expected lines joined by newlines.
        for (const TReportItem &item : pages->Pages.last().Items)
            if (item.Kind == NReportItemKind::Text && item.Text.startsWith("Mengetahui,"))
                blocks << item.Text;
        QCOMPARE(blocks, QStringList{expected.join('\n')});
    }

    void CommandWritesFiles_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("magic");
        // A PDF file begins with "%PDF" and an XLSX file, a ZIP archive, with "PK"; only these
        // leading bytes are checked.
        QTest::newRow("KIB B to PDF") << QStringList{"kib-b", "--as-of", "2024-12-31", "--pdf"} << QByteArray("%PDF");
        // No --as-of is given, so the command must settle the period end itself.
        QTest::newRow("KIR on A4 to PDF") << QStringList{"kir", "--room", "Poli", "--paper", "A4", "--pdf"} << QByteArray("%PDF");
        // --as-of may be a bare year.
        QTest::newRow("depreciation to PDF") << QStringList{"penyusutan", "--as-of", "2024", "--pdf"} << QByteArray("%PDF");
        QTest::newRow("book to XLSX") << QStringList{"buku-inventaris", "--xlsx"} << QByteArray("PK");
        QTest::newRow("maintenance of a year to PDF") << QStringList{"pemeliharaan", "--year", "2024", "--pdf"}
                                                      << QByteArray("%PDF");
        QTest::newRow("maintenance of a room to XLSX")
            << QStringList{"pemeliharaan", "--year", "2024", "--room", "Poli", "--xlsx"} << QByteArray("PK");
        QTest::newRow("disposed assets to PDF") << QStringList{"aset-dihapus", "--as-of", "2024-12-31", "--pdf"}
                                                << QByteArray("%PDF");
        QTest::newRow("KIR of a room to XLSX") << QStringList{"kir", "--room", "Poli", "--as-of", "2024-12-31", "--xlsx"}
                                               << QByteArray("PK");
    }
    void CommandWritesFiles()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, magic);
        // One asset in every register, bought in 2020.
        for (const QString &key : AllRegisterKeys())
            Db().Exec(AssetInsert(key, "2020", "1000", "10"));
        // The room asset was serviced and the land disposed of (no other report here reads land).
        Db().Exec("INSERT INTO inv_pemeliharaan (register, idbarang, tanggal, jenis, biaya)"
                  " SELECT 'inv_ruang', MAX(idbarang), '2024-05-01', 'Servis berkala', 150000 FROM inv_ruang");
        // The latest land asset is disposed of in 2024, which gives the disposed-assets report a
        // row.
        Db().Exec("INSERT INTO inv_penghapusan (register, idbarang, nomorsk, tanggal, cara)"
                  " SELECT 'inv_tanah', MAX(idbarang), 'SK 1/2024', '2024-06-01', 'Dihibahkan' FROM inv_tanah");
        // The child process reads its connection from a settings file that names this test's
        // server and database.
        const TServerAddress a = ServerAddress();
        const QString folder = TempFolder() + "/asetcmd";
        QDir().mkpath(folder);
        const QString settings = folder + "/setting.ini";
        // A separate TKvDB is used only to write that settings file.
        TKvDB db;
        db.SetSettingsFile(settings);
        db.MainConnection()->SetHostName(a.host);
        db.MainConnection()->SetPort(a.port);
        db.MainConnection()->SetUser(a.user);
        db.MainConnection()->SetPassword(a.password);
        db.MainConnection()->SetDatabase(Db().Name());
        db.WriteSettings(settings);
        // The file extension follows the expected magic bytes.
        const QString out = folder + "/out." + (magic == "PK" ? "xlsx" : "pdf");
        // Removes any file an earlier row left behind, so a stale file cannot pass the check.
        QFile::remove(out);

        QProcess process;
        // The program is found relative to the test binary's folder. The arguments are "report",
        // then the row's own arguments, then the output path, then --settings with the file.
        process.start(QCoreApplication::applicationDirPath() + "/../src/app/inventarisasi",
                      QStringList{"report"} + arguments + QStringList{out, "--settings", settings});
        QVERIFY(process.waitForFinished(120000));
        // On a nonzero exit, the program's stderr is shown as the failure message.
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(magic.size()) == magic);
        if (arguments.first() == "kir" && magic == "PK") {
            // The header block above the table names the report, the period end and the room.
            QProcess unzip;
            // unzip -p prints the first worksheet's XML to stdout, where the header texts are
            // searched for.
            unzip.start("unzip", {"-p", out, "xl/worksheets/sheet1.xml"});
            QVERIFY(unzip.waitForFinished(60000));
            const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
            for (const QString &text : {QString("KARTU INVENTARIS RUANGAN (KIR)"), QString("Ruangan: Poli"),
                                        QString("Keadaan per 31 Desember 2024"), QString("Nama Barang / Jenis Barang")})
                QVERIFY2(strings.contains(text), qPrintable(text + " in: " + strings));
        }
    }

    void CommandRefusesWrongArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Every row must be refused. The rows cover a KIR without a room, no output or two
        // outputs, a date that cannot exist, paper A3, a schedule without an asset, --year
        // together with --as-of, and a two-digit year.
        QTest::newRow("KIR without a room") << QStringList{"kir", "--pdf", "x.pdf"};
        QTest::newRow("no output") << QStringList{"kib-a"};
        QTest::newRow("both outputs") << QStringList{"kib-a", "--pdf", "x.pdf", "--xlsx", "x.xlsx"};
        QTest::newRow("date that is none") << QStringList{"kib-a", "--as-of", "31-31-2024", "--pdf", "x.pdf"};
        QTest::newRow("unknown paper") << QStringList{"kib-a", "--paper", "A3", "--pdf", "x.pdf"};
        QTest::newRow("schedule without an asset") << QStringList{"jadwal-penyusutan", "--pdf", "x.pdf"};
        QTest::newRow("year and date") << QStringList{"pemeliharaan", "--year", "2024", "--as-of", "2024-12-31", "--pdf", "x.pdf"};
        QTest::newRow("year that is none") << QStringList{"pemeliharaan", "--year", "24", "--pdf", "x.pdf"};
    }
    void CommandRefusesWrongArguments()
    {
        QFETCH(QStringList, arguments);
        QProcess process;
        // No settings file and no output path beyond the row's own are passed.
        process.start(QCoreApplication::applicationDirPath() + "/../src/app/inventarisasi", QStringList{"report"} + arguments);
        QVERIFY(process.waitForFinished(120000));
        // Each refusal ends with exit code 2.
        QCOMPARE(process.exitCode(), 2);
    }
};

// Generates main() for this test class. The .moc include below is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(TAssetReportsTest)
#include "AssetReports.moc"
