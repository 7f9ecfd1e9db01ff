// The region rows of lokasi and the inventory upgrade steps as the program carries them.
#include "schema/RegionSeed.h"
#include "schema/Restructur.h"
#include "util/Errors.h"

#include <QRegularExpression>
#include <QtTest>

// Reads the region rows once, then checks their count, ids, codes and names. It also checks the
// insert statement built from them, the parser's refusals and the order of the upgrade steps.
class TRegionSeedTest : public QObject {
    Q_OBJECT
    QList<TRegionRow> FRows;
    // Rows keyed by idlokasi. A duplicate id would collapse into one entry, which the size check
    // in CountAndIds catches.
    QMap<int, TRegionRow> FById;

private slots:
    // Runs once before the tests, so all of them read the same rows.
    void initTestCase()
    {
        FRows = RegionSeedRows();
        for (const TRegionRow &r : FRows)
            FById.insert(r.idlokasi, r);
    }

    void CountAndIds()
    {
        QCOMPARE(FRows.size(), 466);
        QCOMPARE(FById.size(), 466); // ids unique
        QSet<int> expected;
        // Ids 1 to 469 with three gaps give the 466 rows.
        for (int id = 1; id <= 469; ++id)
            if (id != 459 && id != 460 && id != 464)
                expected.insert(id);
        QCOMPARE(QSet<int>(FById.keyBegin(), FById.keyEnd()), expected);
    }

    void Provinces()
    {
        static const QRegularExpression code("^(\\d\\d)\\.00\\.00\\.0000$");
        // Ids 1 to 32 are provinces: the code's first pair equals propinsi, the other parts are
        // zero, and kabupatenkota is 0. On this non-const map, operator[] inserts a default row
        // for a missing id, so a gap shows up as a failed match.
        for (int id = 1; id <= 32; ++id) {
            const TRegionRow &r = FById[id];
            const QRegularExpressionMatch m = code.match(r.kode);
            QVERIFY2(m.hasMatch(), qPrintable(r.kode));
            QCOMPARE(m.captured(1).toInt(), r.propinsi);
            QCOMPARE(r.kabupatenkota, 0);
        }
        QCOMPARE(FById[1].kode, QString("11.00.00.0000"));
        QCOMPARE(FById[1].nama, QString("Nanggroe Aceh Darussalaam"));
        QCOMPARE(FById[2].nama, QString("Sumatra Utara"));
        QCOMPARE(FById[3].nama, QString("Sumatra Barat"));
        QCOMPARE(FById[3].propinsi, 13);
        QCOMPARE(FById[32].kode, QString("92.00.00.0000"));
        QCOMPARE(FById[32].nama, QString("Irian Jaya Barat"));
        QCOMPARE(FById[32].propinsi, 92);
    }

    void NineOperationalProvinces()
    {
        QStringList operational;
        // Operational rows hold 1 and are all provinces; they are collected in row order.
        for (const TRegionRow &r : FRows)
            if (r.operasional != 0) {
                QCOMPARE(r.operasional, 1);
                QVERIFY(r.idlokasi <= 32);
                operational << r.nama;
            }
        QCOMPARE(operational, QStringList({"Sumatra Selatan", "Lampung", "DKI Jakarta", "Jawa Barat", "Jawa Tengah",
                                           "DI Yogyakarta", "Jawa Timur", "Banten", "Bali"}));
    }

    void RegenciesFollowTheRules()
    {
        QSet<int> provinces;
        for (int id = 1; id <= 32; ++id)
            provinces.insert(FById[id].propinsi);
        QSet<QString> codes;
        // Ids 33 to 457 are regencies of a known province, with upper-case names starting with
        // KABUPATEN or KOTA.
        for (int id = 33; id <= 457; ++id) {
            const TRegionRow &r = FById[id];
            QVERIFY2(provinces.contains(r.propinsi), qPrintable(r.nama));
            QVERIFY(r.kabupatenkota >= 1 && r.kabupatenkota <= 99);
            QCOMPARE(r.nama, r.nama.toUpper());
            QVERIFY2(r.nama.startsWith("KABUPATEN ") || r.nama.startsWith("KOTA "), qPrintable(r.nama));
            if (id != 443) {
                // Both numbers are zero-padded to two digits, so propinsi 91 and kabupatenkota 14
                // give 91.14.00.0000. Id 443 is exempt here; its code is pinned in NamedRows.
                QCOMPARE(r.kode, QString("%1.%2.00.0000").arg(r.propinsi, 2, 10, QChar('0')).arg(r.kabupatenkota, 2, 10, QChar('0')));
            }
            QVERIFY2(!codes.contains(r.kode), qPrintable(r.kode));
            codes.insert(r.kode);
        }
        // 425 distinct codes, one for each of the 425 ids from 33 to 457.
        QCOMPARE(codes.size(), 425);
    }

    void NamedRows_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<int>("propinsi");
        QTest::addColumn<int>("kabupatenkota");
        // Rows that fall outside the rules above are pinned exactly as the program carries them,
        // spacing included.
        QTest::newRow("33") << 33 << "91.14.00.0000" << "KABUPATEN  KEEROM" << 91 << 14;
        QTest::newRow("443") << 443 << "33 20.00.0000" << "KABUPATEN JEPARA" << 33 << 20;
        QTest::newRow("458") << 458 << "20.00.00.0000" << "Propinsi Baru..." << 20 << 0;
        QTest::newRow("469") << 469 << "33.555.00.0000" << "Surakarta" << 33 << 555;
    }
    void NamedRows()
    {
        QFETCH(int, id);
        QFETCH(QString, kode);
        QFETCH(QString, nama);
        QFETCH(int, propinsi);
        QFETCH(int, kabupatenkota);
        const TRegionRow &r = FById[id];
        QCOMPARE(r.kode, kode);
        QCOMPARE(r.nama, nama);
        QCOMPARE(r.propinsi, propinsi);
        QCOMPARE(r.kabupatenkota, kabupatenkota);
        // None of these rows is operational.
        QCOMPARE(r.operasional, 0);
    }

    void InsertStatement()
    {
        const QString sql = RegionSeedSQL(FRows);
        // Names are in backticks and text in double quotes. Kabupatenkota is zero-padded to two
        // digits, so 0 is written 00 and 7 as 07, while 555 stays as it is.
        QVERIFY(sql.startsWith("INSERT INTO `lokasi` (`idlokasi`,`lokasi_kode`,`lokasi_nama`,`lokasi_propinsi`,"
                               "`lokasi_kabupatenkota`,`operasional`) VALUES (1,\"11.00.00.0000\","
                               "\"Nanggroe Aceh Darussalaam\",11,00,0)"));
        QVERIFY(sql.contains("(33,\"91.14.00.0000\",\"KABUPATEN  KEEROM\",91,14,0)"));
        QVERIFY(sql.endsWith("(469,\"33.555.00.0000\",\"Surakarta\",33,555,0)"));
        // Rows are separated by line breaks: 466 rows give 465 breaks.
        QCOMPARE(sql.count("\n") + 1, 466);
        // An embedded double quote is doubled.
        QCOMPARE(RegionSeedSQL({{1, "a\"b", "x", 1, 7, 0}}).section("VALUES ", 1), QString("(1,\"a\"\"b\",\"x\",1,07,0)"));
    }

    void MalformedDataIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("too few cells") << "1\t11.00.00.0000\tAceh\t11\t00\n";
        QTest::newRow("not a number") << "x\t11.00.00.0000\tAceh\t11\t00\t0\n";
    }
    void MalformedDataIsRefused()
    {
        QFETCH(QString, text);
        // Cells are tab-separated and six are needed, the first a number; otherwise parsing throws
        // EInvError.
        QVERIFY_THROWS_EXCEPTION(EInvError, ParseRegionRows(text));
        // Comment lines starting with # and blank lines are skipped, and a CRLF ending is
        // accepted, leaving one row.
        QCOMPARE(ParseRegionRows("# comment\n\n2\tk\tn\t3\t04\t1\r\n").size(), 1);
    }

    void UpgradeStepsInOrder()
    {
        const QList<TUpgradeStep> steps = UpgradeSteps();
        QStringList created, seeded;
        // Create steps use IF NOT EXISTS in either letter case. Each seed step inserts into a
        // table created by an earlier step, and no statement ends with a semicolon.
        for (const TUpgradeStep &s : steps) {
            if (s.kind == TUpgradeStep::Create) {
                created << s.table;
                QVERIFY2(s.sql.startsWith("CREATE TABLE if not exists `" + s.table + "`") ||
                             s.sql.startsWith("CREATE TABLE IF NOT EXISTS `" + s.table + "`"),
                         qPrintable(s.sql.left(80)));
            } else {
                seeded << s.table;
                QVERIFY(s.sql.startsWith("INSERT INTO `" + s.table + "`"));
                QVERIFY(created.contains(s.table));
            }
            QVERIFY(!s.sql.endsWith(';'));
        }
        // The exact order of creation; lokasi is created before its seed step.
        QCOMPARE(created, QStringList({"inv_skpd", "inv_golbarang", "inv_bidangbarang", "inv_kelompokbarang",
                                       "inv_subkelompokbarang", "inv_subsubkelompokbarang", "inv_bidangwilayah",
                                       "inv_bidangunit", "inv_tahunbarang", "inv_satuankerja", "inv_subsatuankerja",
                                       "inv_pemilikbarang", "lokasi", "inv_peralatanmesin", "inv_tanah",
                                       "inv_medisnonmedis", "inv_ruang", "inv_konstruksipengerjaan",
                                       "inv_stockopname", "inv_stockopnamedetail", "inv_penghapusan", "inv_mutasi",
                                       "inv_mutasidetail", "inv_kondisi", "inv_pemeliharaan", "template_kantor",
                                       "surat_masuk", "surat_masuk_berkas"}));
        QCOMPARE(seeded, QStringList({"inv_golbarang", "inv_bidangbarang", "inv_kelompokbarang",
                                      "inv_subkelompokbarang", "inv_subsubkelompokbarang", "lokasi"}));
        // The last step creates surat_masuk_berkas.
        QVERIFY(steps.last().sql.startsWith("CREATE TABLE IF NOT EXISTS `surat_masuk_berkas`"));
    }
};

QTEST_GUILESS_MAIN(TRegionSeedTest)
#include "RegionSeed.moc"
