// The five depreciation datasets of the report catalogue on a server clock set to 2024: straight
// line over whole calendar years, an asset listed only while its price exceeds the accumulated
// depreciation, and the edge cases of the purchase year and the rate.
#include "TestServer.h"

#include "catalogue/ReportCatalogue.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "schema/Restructur.h"

#include <QtTest>

#include <memory>

using namespace TestSupport;

namespace {

// The order must match the report kinds from rkPenyusutanKonstruksi to rkPenyusutanTanah, because
// AssetInsert indexes this array by kind minus rkPenyusutanKonstruksi.
const char *const Tables[] = {"inv_konstruksipengerjaan", "inv_peralatanmesin", "inv_medisnonmedis", "inv_ruang",
                              "inv_tanah"};

// One asset of the kind's register with the purchase-year code, price and rate (SQL literals).
QString AssetInsert(int kind, const QString &yearCode, const QString &price, const QString &rate)
{
    // Columns and values are matched by position. The tests below rewrite the statement by
    // searching for the exact substrings "'33', '05'", "'1', 'Aset'" and "2024, 'Medis'", so
    // changing this text breaks them.
    QString columns = "kodegolongan, kodebidang, kodekelompok, kodesubkelompok, kodesubsubkelompok, kodepemilik,"
                      " kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, kodetahunpembelian,"
                      " kodesatuankerja, kodesubsatuankerja, nomorregister, nama, kodeskpd, harga, nilaipenyusutanpertahun";
    QString values = "'02', '03', '01', '01', '001', '12', '33', '05', '01', '01', '" + yearCode +
                     "', '01', '01', '1', 'Aset', '1', " + price + ", " + rate;
    // The room and medical registers have extra columns, which are filled with fixed values:
    // condition and room for rooms, year and kind for medical items.
    if (kind == rkPenyusutanRuangan) {
        columns += ", kondisi, namaruang";
        values += ", 'Baik', 'Poli'";
    }
    if (kind == rkPenyusutanMedisNonMedis) {
        columns += ", tahun, jenis";
        values += ", 2024, 'Medis'";
    }
    return QString("INSERT INTO %1 (%2) VALUES (%3)").arg(Tables[kind - rkPenyusutanKonstruksi], columns, values);
}

} // namespace

// All tests share the one database FDb. init empties the five asset tables before each test, while
// the code rows from initTestCase and the purchase-year row 'T' stay. Each test sets that row's
// name to the year it needs.
class TDepreciationTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TTestDatabase> FDb;

private slots:
    // One database upgraded as at login, with the codes the assets refer to.
    void initTestCase()
    {
        FDb = std::make_unique<TTestDatabase>("depr");
        TKvDB kv;
        const TServerAddress a = ServerAddress();
        QVERIFY(kv.ConnectTo(a.host, a.user, a.port, FDb->Name(), a.password));
        // RestructurDatabase brings the new database to the login-time schema. The code rows that
        // follow give the asset's owner, unit and year codes rows to refer to.
        RestructurDatabase(kv);
        FDb->Exec("INSERT INTO inv_skpd (kode, nama) VALUES ('1', 'RSUD')");
        FDb->Exec("INSERT INTO inv_pemilikbarang (kode, nama) VALUES ('12', 'Pemda')");
        FDb->Exec("INSERT INTO inv_satuankerja (kode, nama) VALUES ('01', 'Dinkes')");
        FDb->Exec("INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('01', '01', 'Umum')");
        FDb->Exec("INSERT INTO inv_tahunbarang (kode, nama) VALUES ('T', '2020')");
    }
    void init()
    {
        // Qt runs init before every test function and before every data row, so each case starts
        // with empty registers.
        for (const char *table : Tables)
            FDb->Exec(QString("DELETE FROM ") + table);
    }
    void cleanupTestCase() { FDb.reset(); }

    // The expected values follow straight-line depreciation at the rate in percent per whole year
    // up to 2024. For example, bought 2020 gives 4 years and 10,000,000 × 10% × 4 = 4,000,000. A
    // price of 1000 at 12.5% over 3 years keeps the fraction: 375. A row is listed only while its
    // price exceeds the depreciation, so 2014 at 10% (exactly the full price), a price of 0 and a
    // NULL rate are left out. A rate of 0 is listed, and so is a future year with negative values.
    // The non-numeric year 'lama' counts as 2024 years.
    void Dataset_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("yearName"); // the purchase year's name; "-" for no year row
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<double>("years");
        QTest::addColumn<double>("depreciation");
        struct TCase {
            const char *name;
            const char *year;
            const char *price;
            const char *rate;
            bool listed;
            double years;
            double depreciation;
        };
        const TCase cases[] = {
            {"bought 2020", "2020", "10000000", "10", true, 4, 4000000},
            {"bought this year", "2024", "5000000", "10", true, 0, 0},
            {"fully depreciated", "2014", "10000000", "10", false, 0, 0},
            {"over depreciated", "2000", "10000000", "10", false, 0, 0},
            {"rate 0", "2000", "1000", "0", true, 24, 0},
            {"empty rate", "2020", "10000000", "NULL", false, 0, 0},
            {"price 0", "2024", "0", "10", false, 0, 0},
            {"missing year row", "-", "10000000", "10", false, 0, 0},
            {"non-numeric year, rate 0", "lama", "1000", "0", true, 2024, 0},
            {"non-numeric year, rate 10", "lama", "1000", "10", false, 0, 0},
            {"year in the future", "2030", "10000000", "10", true, -6, -6000000},
            {"fraction kept", "2021", "1000", "12.5", true, 3, 375},
        };
        // Every case runs for each of the five kinds, and the row name starts with the kind
        // number.
        for (int kind = rkPenyusutanKonstruksi; kind <= rkPenyusutanTanah; ++kind)
            for (const TCase &c : cases)
                QTest::addRow("%d %s", kind, c.name)
                    << kind << QString(c.year) << QString(c.price) << QString(c.rate) << c.listed << c.years
                    << c.depreciation;
    }
    void Dataset()
    {
        QFETCH(int, kind);
        QFETCH(QString, yearName);
        QFETCH(QString, price);
        QFETCH(QString, rate);
        QFETCH(bool, listed);
        QFETCH(double, years);
        QFETCH(double, depreciation);

        TTestDatabase &db = *FDb;
        db.Exec("UPDATE inv_tahunbarang SET nama = '" + yearName + "' WHERE kode = 'T'");
        if (yearName == "-") {
            // A purchase-year code that names no row (written past the foreign key check).
            db.Exec("SET foreign_key_checks = 0");
            db.Exec(AssetInsert(kind, "X", price, rate));
            db.Exec("SET foreign_key_checks = 1");
        } else {
            db.Exec(AssetInsert(kind, "T", price, rate));
        }

        // SET timestamp fixes the session's clock at the end of 2024, so the report's current year
        // is 2024 whatever the real date. It is reset right after the read.
        db.Exec("SET timestamp = UNIX_TIMESTAMP('2024-12-31 23:00:00')");
        const QStringList rows =
            db.Rows("SELECT masamanfaat, nilaipenyusutan, kodebarang FROM (" + ReportSQL(kind, 2024, "") + ") x");
        db.Exec("SET timestamp = DEFAULT");
        QCOMPARE(rows.size(), listed ? 1 : 0);
        if (listed) {
            QCOMPARE(rows[0].section('|', 0, 0).toDouble(), years);
            QCOMPARE(rows[0].section('|', 1, 1).toDouble(), depreciation);
            // The asset code must contain the catalogue codes from AssetInsert ('02' to '001')
            // followed by the owner unit '1'.
            QVERIFY(rows[0].section('|', 2).contains("02.03.01.01.001.1"));
        }
    }

    // Every list prints its rows by location code and then asset code, whatever order they were
    // entered in and whichever index the server reads them by.
    void ListIsOrderedByCodes_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind = rkPenyusutanKonstruksi; kind <= rkPenyusutanTanah; ++kind)
            QTest::addRow("%d", kind) << kind;
    }
    void ListIsOrderedByCodes()
    {
        QFETCH(int, kind);
        TTestDatabase &db = *FDb;
        db.Exec("UPDATE inv_tahunbarang SET nama = '2022' WHERE kode = 'T'");
        // Register numbers 3, 1, 2 in one regency, then an asset of a regency whose code sorts first.
        const QList<QPair<QString, QString>> assets = {{"05", "3"}, {"05", "1"}, {"05", "2"}, {"04", "9"}};
        // The asset rows are written past the foreign key checks because the changed regency code
        // may name no row.
        db.Exec("SET foreign_key_checks = 0");
        for (const auto &a : assets) {
            QString sql = AssetInsert(kind, "T", "1000", "10");
            // The first replace changes the regency that follows province '33', and the second
            // changes the register number that comes before 'Aset'.
            sql.replace("'33', '05'", "'33', '" + a.first + "'").replace("'1', 'Aset'", "'" + a.second + "', 'Aset'");
            db.Exec(sql);
        }
        db.Exec("SET foreign_key_checks = 1");
        TKvDB kv;
        const TServerAddress a = ServerAddress();
        QVERIFY(kv.ConnectTo(a.host, a.user, a.port, db.Name(), a.password));
        // The report statement is opened on its own, not wrapped, so its own ORDER BY decides the
        // order that is read back.
        auto list = kv.OpenReadOnly(ReportSQL(kind, 2024, ""));
        QStringList order;
        for (int row = 0; row < list->RecordCount(); ++row) {
            list->SetRecNo(row);
            order << list->AsString("kodekabupaten") + "/" + list->AsString("nomorregister");
        }
        QCOMPARE(order, (QStringList{"04/9", "05/1", "05/2", "05/3"}));
    }

    void MedicalListIsOrderedByYearThenKind()
    {
        TTestDatabase &db = *FDb;
        db.Exec("UPDATE inv_tahunbarang SET nama = '2022' WHERE kode = 'T'");
        // The year and kind pairs are entered in descending order. The list must return them by
        // year and then by kind.
        const QList<QPair<int, QString>> rows = {{2024, "Non Medis"}, {2023, "Non Medis"}, {2024, "Medis"},
                                                 {2023, "Medis"}};
        for (const auto &r : rows) {
            QString sql = AssetInsert(rkPenyusutanMedisNonMedis, "T", "1000", "10");
            sql.replace("2024, 'Medis'", QString("%1, '%2'").arg(r.first).arg(r.second));
            db.Exec(sql);
        }
        // Only the 2023 medical row is marked as badly damaged. The expected keys show that the rb
        // column is 1 for it and empty for the others.
        db.Exec("UPDATE inv_medisnonmedis SET kondisi = 'Rusak Berat' WHERE tahun = 2023 AND jenis = 'Medis'");
        // Read as the report reads it (an ORDER BY inside a derived table would not count).
        TKvDB kv;
        const TServerAddress a = ServerAddress();
        QVERIFY(kv.ConnectTo(a.host, a.user, a.port, db.Name(), a.password));
        auto list = kv.OpenReadOnly(ReportSQL(rkPenyusutanMedisNonMedis, 2024, ""));
        QStringList keys;
        for (int row = 0; row < list->RecordCount(); ++row) {
            list->SetRecNo(row);
            keys << list->AsString("kunci") + "|" + list->AsString("rb");
        }
        QCOMPARE(keys, (QStringList{"2023Medis|1", "2023Non Medis|", "2024Medis|", "2024Non Medis|"}));
    }
};

QTEST_GUILESS_MAIN(TDepreciationTest)
#include "Depreciation.moc"
