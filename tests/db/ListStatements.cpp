// The register lists and the depreciation statements against the statements they replace: the
// same rows with the same values, on the sample data and on assets whose codes are missing from
// the code tables, empty, zero-padded differently, written in other letter case, with trailing
// spaces or accents, or name a regency number that only another province has. The register
// lists are read as the list dataset reads them, with the names and composed codes added on the
// client.
#include "PreviousListSQL.h"
#include "TestServer.h"

#include "catalogue/AssetRegister.h"

#include "catalogue/ReportCatalogue.h"
#include "db/ClientColumns.h"
#include "db/KvDB.h"
#include "maintenance/SampleData.h"
#include "schema/CreateDatabase.h"
#include "schema/Restructur.h"

#include <QtTest>

#include <memory>

using namespace TestSupport;

namespace {

// The depreciation statement as it was written before: the region codes compared as texts with
// the region numbers.
QString PreviousDepreciationSQL(int kind)
{
    const QString previousRegions =
        " LEFT JOIN lokasi prop ON a.kodeprovinsi = prop.`lokasi_propinsi` AND prop.lokasi_kabupatenkota = \"00\"\n"
        " LEFT JOIN lokasi kab ON a.kodekabupaten = kab.`lokasi_kabupatenkota` AND kab.`lokasi_propinsi` = a.kodeprovinsi "
        " AND kab.lokasi_kabupatenkota <> \"00\"\n";
    QString sql = ReportSQL(kind, QVariant(), QString());
    const QString from = " LEFT JOIN inv_pemilikbarang g ON g.`kode` = a.`kodepemilik`\n";
    const qsizetype start = sql.indexOf(from);
    const qsizetype end = sql.indexOf(" LEFT JOIN inv_bidangwilayah i");
    if (start < 0 || end < start)
        return QString();
    return sql.left(start + from.size()) + previousRegions + sql.mid(end);
}

// The same rows in any order; a difference is shown as the first differing row's columns.
void CompareRows(QStringList actual, QStringList expected)
{
    actual.sort();
    expected.sort();
    for (qsizetype i = 0; i < qMin(actual.size(), expected.size()); ++i)
        if (actual[i] != expected[i]) {
            const QStringList a = actual[i].split('|'), e = expected[i].split('|');
            for (qsizetype c = 0; c < qMin(a.size(), e.size()); ++c)
                QVERIFY2(a[c] == e[c], qPrintable(QString("row %1, column %2: \"%3\" instead of \"%4\" in %5")
                                                      .arg(i).arg(c).arg(a[c], e[c], expected[i])));
            QCOMPARE(a.size(), e.size());
        }
    QCOMPARE(actual.size(), expected.size());
}

// Copies of the register's first asset with the codes changed (column, value pairs).
void AddEdgeAssets(TTestDatabase &db, const QString &table)
{
    const QList<QList<QPair<QString, QString>>> edits = {
        // Codes without a row in their code tables.
        {{"kodebidang", "99"}, {"kodesubsubkelompok", "999"}, {"kodepemilik", "99"}, {"kodeskpd", "9"},
         {"kodetahunpembelian", "99"}, {"kodesubsatuankerja", "99"}, {"kodeunitbidang", "99"}},
        // Empty codes.
        {{"kodeprovinsi", ""}, {"kodekabupaten", ""}, {"kodebidanglokasi", ""}, {"kodeunitbidang", ""},
         {"kodegolongan", ""}, {"kodesatuankerja", ""}},
        // A regency number that only another province has.
        {{"kodeprovinsi", "99"}, {"kodekabupaten", "07"}},
        // The same regency in its own province, written with other zeros.
        {{"kodeprovinsi", "098"}, {"kodekabupaten", "7"}},
        // A province without the regency, and texts that are no numbers.
        {{"kodeprovinsi", "33"}, {"kodekabupaten", "0"}},
        {{"kodeprovinsi", "x"}, {"kodekabupaten", "y"}},
        // Codes the server finds in their code tables although written otherwise: letter case,
        // trailing spaces and accents do not count in the tables' collation (the code rows
        // are added by the test's set-up), leading spaces do.
        {{"kodesatuankerja", "AB "}, {"kodesubsatuankerja", "cd"}, {"kodeskpd", "\u00c9"}},
        {{"kodesatuankerja", " ab"}, {"kodeskpd", "e  "}},
        // Region codes the server reads as numbers although written otherwise: blanks or a line
        // break before, a sign, a decimal point, text after the number; and a hexadecimal text
        // and a blank province that match no region.
        {{"kodeprovinsi", " +33"}, {"kodekabupaten", "\t7.0"}},
        {{"kodeprovinsi", "\n33"}, {"kodekabupaten", "07 x"}},
        {{"kodeprovinsi", "33"}, {"kodekabupaten", "0x7"}},
        {{"kodeprovinsi", "  "}, {"kodekabupaten", "-7"}},
    };
    db.Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const auto &edit : edits) {
        db.Exec("DROP TEMPORARY TABLE IF EXISTS edge");
        db.Exec("CREATE TEMPORARY TABLE edge SELECT * FROM " + table + " ORDER BY idbarang LIMIT 1");
        QStringList set{"idbarang = (SELECT MAX(idbarang) + 1 FROM " + table + ")"};
        for (const auto &[column, value] : edit)
            set << column + " = '" + value + "'";
        db.Exec("UPDATE edge SET " + set.join(", "));
        db.Exec("INSERT INTO " + table + " SELECT * FROM edge");
    }
    db.Exec("SET FOREIGN_KEY_CHECKS = 1");
}

} // namespace

class TListStatementsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TTestDatabase> FDb;

private slots:
    // One database made and upgraded as the program does, with the sample data, two extra
    // regions (a regency 7 of province 98 only, and a province 99 without regencies), and the
    // edge assets in every register.
    void initTestCase()
    {
        FDb = std::make_unique<TTestDatabase>("liststmt");
        TKvDB kv;
        const TServerAddress a = ServerAddress();
        QVERIFY(kv.ConnectTo(a.host, a.user, a.port, FDb->Name(), a.password));
        CreateDatabase(kv, FDb->Name());
        RestructurDatabase(kv);
        FillSampleData(kv, true, false);
        FDb->Exec("INSERT INTO lokasi (idlokasi, lokasi_kode, lokasi_nama, lokasi_propinsi, lokasi_kabupatenkota,"
                  " operasional) VALUES (9001, '98.00.00.0000', 'Provinsi Uji', 98, 0, 1),"
                  " (9002, '98.07.00.0000', 'Kabupaten Uji', 98, 7, 1),"
                  " (9003, '99.00.00.0000', 'Provinsi Tanpa Kabupaten', 99, 0, 1)");
        FDb->Exec("INSERT INTO inv_satuankerja (kode, nama) VALUES ('ab', 'Satuan Huruf')");
        FDb->Exec("INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('Ab', 'CD', 'Sub Satuan Huruf')");
        FDb->Exec("INSERT INTO inv_skpd (kode, nama) VALUES ('e', 'SKPD E')");
    }

    void cleanupTestCase() { FDb.reset(); }

    // The indexes the lists need, from the upgrade at login.
    void IndexesExist_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("columns");
        QTest::newRow("regions") << "lokasi" << "lokasi_propinsi_kabupatenkota"
                                 << "lokasi_propinsi,lokasi_kabupatenkota";
        QTest::newRow("room counts") << "inv_ruang" << "inv_ruang_kode_kondisi"
                                     << "kodesubsubkelompok,kodesubkelompok,kodekelompok,kodebidang,kodegolongan,"
                                        "kodetahunpembelian,kodekabupaten,kodesubsatuankerja,kodesatuankerja,kondisi";
        QTest::newRow("latest condition") << "inv_kondisi" << "inv_kondisi_terakhir"
                                          << "register,idbarang,tanggal,idkondisi,kondisi";
        QTest::newRow("cover letter lines") << "m_suratpengantar_dtl" << "m_suratpengantar_dtl_surat" << "id,idx";
    }

    void IndexesExist()
    {
        QFETCH(QString, table);
        QFETCH(QString, index);
        QFETCH(QString, columns);
        QCOMPARE(FDb->Scalar("SELECT GROUP_CONCAT(column_name ORDER BY seq_in_index) FROM information_schema.statistics"
                             " WHERE table_schema = DATABASE() AND table_name = '" + table + "'"
                             " AND index_name = '" + index + "'"),
                 columns);
    }

    void SameRows_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("added"); // rows the edge assets add (-1: not counted)
        QTest::addColumn<bool>("list");  // read as the register list reads it
        for (const TAssetRegister &desc : AssetRegisters())
            QTest::newRow(qPrintable("list " + desc.table))
                << RegisterListSQL(desc) << PreviousRegisterListSQL(desc) << desc.table << 12 << true;
        const QStringList tables{"inv_konstruksipengerjaan", "inv_peralatanmesin", "inv_medisnonmedis", "inv_ruang",
                                 "inv_tanah"};
        for (int kind = rkPenyusutanKonstruksi; kind <= rkPenyusutanTanah; ++kind)
            QTest::newRow(qPrintable("depreciation " + tables[kind - rkPenyusutanKonstruksi]))
                << ReportSQL(kind, QVariant(), QString()) << PreviousDepreciationSQL(kind)
                << tables[kind - rkPenyusutanKonstruksi] << -1 << false;
    }

    // First on the sample data, then with the edge assets added.
    void SameRows()
    {
        QFETCH(QString, current);
        QFETCH(QString, previous);
        QFETCH(QString, table);
        QFETCH(int, added);
        QFETCH(bool, list);
        QVERIFY(!previous.isEmpty());
        QVERIFY(current != previous);
        // Every column of the previous statement, unchanged; the lists' later columns are
        // checked on their own.
        const TAssetRegister *desc = nullptr;
        for (const TAssetRegister &d : AssetRegisters())
            if (list && d.table == table)
                desc = &d;
        QVERIFY(desc || !list);
        const auto rows = [&] {
            return desc ? ListRowsOnPreviousColumns(*FDb, current, *RegisterListColumns(*desc), previous)
                        : FDb->Rows(OnPreviousColumns(*FDb, current, previous));
        };
        const QStringList sample = FDb->Rows(previous);
        QVERIFY(!sample.isEmpty());
        CompareRows(rows(), sample);
        if (QTest::currentTestFailed())
            return;

        // The list is read over a connection of its own, which sees only committed rows: the
        // edge assets are committed and deleted again afterwards.
        const QString last = FDb->Scalar("SELECT MAX(idbarang) FROM " + table);
        AddEdgeAssets(*FDb, table);
        const QStringList edge = FDb->Rows(previous);
        const QStringList now = rows();
        FDb->Exec("DELETE FROM " + table + " WHERE idbarang > " + last);
        if (added >= 0)
            QCOMPARE(edge.size(), sample.size() + added);
        CompareRows(now, edge);
    }

    // The region codes are read as numbers on the client as the server reads a text compared
    // with a number.
    void RegionCodeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        for (const char *text : {"33", "07", " +33", "\t7.0", "\n\r33", "3.3e1", "33.5", "0x7", "-7", "  ", "", "1e",
                                 "1e+", "1e5x", ".5", "5.", "+-3", "- 3", "00033", "3 3", "x", "-0", "1e400", "-1e400", "1e-400"})
            QTest::newRow(qPrintable(QString::fromLatin1(text).toLatin1().toPercentEncoding())) << QString::fromLatin1(text);
    }

    void RegionCodeNumbers()
    {
        QFETCH(QString, text);
        const QString quoted = "'" + QString(text).replace("'", "''") + "'";
        const double server = FDb->Scalar("SELECT CAST(" + quoted + " AS DOUBLE)").toDouble();
        const double client = ServerTextNumber(text.toUtf8());
        QCOMPARE(client, server);
    }

    // The condition column of the registers without one of their own: the latest assessment
    // by date, then by entry, whatever its date (as the other registers keep theirs); NULL when
    // the asset was never assessed. An assessment of the same number in another register is
    // not the asset's. The keyed statement that reads a saved row again gives the same.
    void ConditionColumn_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("assessments"); // "date|condition" in the order entered
        QTest::addColumn<QString>("kondisi");
        for (const char *table : {"inv_peralatanmesin", "inv_tanah", "inv_konstruksipengerjaan"}) {
            const QString t = QString::fromLatin1(table);
            QTest::newRow(qPrintable(t + ": never assessed")) << t << QStringList() << "NULL";
            QTest::newRow(qPrintable(t + ": the later date entered first"))
                << t << QStringList{"2024-05-02|Rusak Berat", "2023-01-10|Kurang Baik"} << "Rusak Berat";
            QTest::newRow(qPrintable(t + ": twice on one day"))
                << t << QStringList{"2024-05-02|Rusak Berat", "2024-05-02|Baik"} << "Baik";
            QTest::newRow(qPrintable(t + ": dated after today"))
                << t << QStringList{"2023-01-10|Baik", "2099-01-01|Kurang Baik"} << "Kurang Baik";
        }
    }

    void ConditionColumn()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, assessments);
        QFETCH(QString, kondisi);
        const TAssetRegister *desc = nullptr;
        for (const TAssetRegister &d : AssetRegisters())
            if (d.table == table)
                desc = &d;
        QVERIFY(desc);
        const QString id = FDb->Scalar("SELECT MIN(idbarang) FROM " + table);
        QVERIFY(!id.isEmpty());
        FDb->Exec("START TRANSACTION");
        FDb->Exec("DELETE FROM inv_kondisi WHERE idbarang = " + id); // the sample's own assessments
        FDb->Exec("INSERT INTO inv_kondisi (register, idbarang, tanggal, kondisi) VALUES ('inv_ruang', " + id +
                  ", '2025-01-01', 'Rusak Berat')");
        for (const QString &a : assessments)
            FDb->Exec(QString("INSERT INTO inv_kondisi (register, idbarang, tanggal, kondisi) VALUES ('%1', %2, '%3', '%4')")
                          .arg(table, id, a.section('|', 0, 0), a.section('|', 1)));
        const QString listed = FDb->Scalar("SELECT x.kondisi FROM (" + RegisterListSQL(*desc) + ") x WHERE x.idbarang = " + id);
        const QString reread = FDb->Scalar("SELECT x.kondisi FROM (" + RegisterListSQL(*desc, " AND a.idbarang = " + id) + ") x");
        FDb->Exec("ROLLBACK");
        QCOMPARE(listed, kondisi);
        QCOMPARE(reread, kondisi);
    }
};

QTEST_GUILESS_MAIN(TListStatementsTest)
#include "ListStatements.moc"
