// Emptying a database and filling it with the sample data, on a database made as the program
// makes them (CreateDatabase, then the inventory tables of the login upgrade).
#include "RestoreSupport.h"
#include "TestServer.h"

#include "catalogue/Disposition.h"
#include "db/KvDB.h"
#include "maintenance/SampleData.h"
#include "schema/CreateDatabase.h"
#include "schema/Restructur.h"
#include "util/Errors.h"

#include <QtTest>

using namespace TestSupport;

namespace {

// A new database as "Buat Database" leaves it, with the data module connected to it.
void MakeDatabase(TTestDatabase &test, TKvDB &db)
{
    const TServerAddress a = test.Address();
    // QVERIFY inside this void helper only returns from the helper on failure, so the calling test
    // keeps running on a connection that was never made; the failure is still recorded.
    QVERIFY(db.ConnectTo(a.host, a.user, a.port, test.Name(), a.password));
    // The schema comes first, then the upgrade that adds the inventory tables; the sample fill
    // expects both, as it checks the inventory tables before anything else.
    CreateDatabase(db, test.Name());
    RestructurDatabase(db);
}

// The five asset registers; the expected row counts further down are listed in this same order and
// matched by index.
const QStringList Registers{"inv_peralatanmesin", "inv_tanah", "inv_medisnonmedis", "inv_ruang",
                            "inv_konstruksipengerjaan"};
// Twenty-eight document tables, in the order of the expected counts in the test, which are matched
// by index.
const QStringList Documents{"adm_reg_1", "adm_reg_2", "adm_reg_3", "adm_reg_4", "adm_reg_5", "adm_reg_6",
                            "a_suratbiasa", "b_suratketerangan", "c_suratperintah", "h_suratundangan",
                            "j_memorandum", "k_pengumuman", "d_permohonancuti", "e_balasanpermohonancuti",
                            "f_permohonanijin", "g_suratkuasa", "i_suratpanggilan", "o_beritaacara", "q_rekomendasi",
                            "s_sertifikasipelatihan", "t_pernyataan", "surattugas", "suratperjalanandinas",
                            "m_suratpengantar", "n_lembardisposisi", "r_daftarhadir", "s1_notulen", "hasilpertemuan"};
// The lines of the letters with lines.
const QStringList LetterLines{"m_suratpengantar_dtl", "n_lembardisposisitujuan", "n_lembardisposisiinformasi",
                              "r_daftarhadirdetail", "s1_notulendetail", "hasilpertemuan_laporan",
                              "hasilpertemuan_tindaklanjut"};

// The count comes back as text, so every comparison below is against a string such as "52". The
// table name is pasted between backticks as it stands.
QString Count(TTestDatabase &test, const QString &table)
{
    return test.Scalar("SELECT COUNT(*) FROM `" + table + "`");
}

// Rows whose reference names no row of the referenced table.
QString Orphans(TTestDatabase &test, const QString &child, const QString &parent, const QString &on)
{
    // The column tested for NULL is taken from the first term of the join condition: "p.id =
    // c.id_header" gives "p.id " before '=', "id " after the first '.', so the check is p.id IS
    // NULL. Callers must therefore use p for the parent and c for the child, with a parent column
    // first.
    return test.Scalar("SELECT COUNT(*) FROM `" + child + "` c LEFT JOIN `" + parent + "` p ON " + on
                       + " WHERE p." + on.section('=', 0, 0).section('.', 1).trimmed() + " IS NULL");
}

} // namespace

class TSampleDataTest : public QObject {
    Q_OBJECT
private slots:
    // Each row runs the test once: false fills only the master data, true adds the process
    // documents.
    void FillSampleDataGivesTheExpectedRows_data()
    {
        QTest::addColumn<bool>("process");
        QTest::newRow("Isi data contoh Master") << false;
        QTest::newRow("Isi data contoh proses") << true;
    }
    void FillSampleDataGivesTheExpectedRows()
    {
        QFETCH(bool, process);
        // A throwaway database for this test; its connection is used for the checks, separate from
        // the data module's.
        TTestDatabase test("sample");
        TKvDB db;
        MakeDatabase(test, db);
        // A row planted before the fill, so the test can show below that existing employees are
        // removed rather than kept.
        test.Exec("INSERT INTO karyawan (nik, nama) VALUES ('X1', 'Lama')");

        TStatusLog log;
        // The status callback collects each reported line in log.lines for the comparison below.
        FillSampleData(db, true, process, log.status);
        QStringList expectedLines{"Memeriksa tabel inventaris... OK", "Mengosongkan data....",
                                  "Mengisi contoh data master..."};
        if (process)
            expectedLines << "Mengisi contoh data proses...";
        // Only the last step is marked done: with process false that is the master line, with true
        // the process line.
        expectedLines.last() += " Selesai";
        QCOMPARE(log.lines, expectedLines);

        // Twice gives the same: the sample replaces itself, with the records of the assets' life
        // (which name the assets by id, and the ids start again at 1).
        test.Exec("INSERT INTO inv_penghapusan (register, idbarang, nomorsk, tanggal, cara)"
                  " VALUES ('inv_ruang', 1, 'SK lama', '2020-01-01', 'Hilang')");
        test.Exec("INSERT INTO inv_kondisi (register, idbarang, tanggal, kondisi) VALUES ('inv_ruang', 1, '2020-01-01', 'Baik')");
        test.Exec("INSERT INTO inv_mutasi (nomor, tanggal, kodesatuankerja, kodesubsatuankerja) VALUES ('BAST lama',"
                  " '2020-01-01', '01', '01')");
        test.Exec("INSERT INTO inv_mutasidetail (idmutasi, urut, register, idbarang, kodesatuankerjalama,"
                  " kodesubsatuankerjalama, kodesatuankerjabaru, kodesubsatuankerjabaru) SELECT MAX(idmutasi), 1,"
                  " 'inv_ruang', 1, '01', '01', '01', '02' FROM inv_mutasi");
        // A second fill without a status callback must leave exactly the sample again, despite the
        // asset-life rows planted just above.
        FillSampleData(db, true, process, {});
        for (const char *life : {"inv_penghapusan", "inv_mutasi", "inv_mutasidetail"})
            QCOMPARE(Count(test, life), QString("0"));
        // The sample's own assessments only: the one planted above is gone.
        QCOMPARE(Count(test, "inv_kondisi"), QString("52"));
        // No sample assessment is for inv_ruang, so a nonzero count here could only be the planted
        // row surviving.
        QCOMPARE(test.Scalar("SELECT COUNT(*) FROM inv_kondisi WHERE register = 'inv_ruang'"), QString("0"));
        // Some maintenance of the sample's assets, every entry of an asset that is there.
        QCOMPARE(Count(test, "inv_pemeliharaan"), QString("70"));
        // One count per register is appended as text; five registers with no dangling entries give
        // "00000".
        QString orphans;
        for (const QString &reg : Registers)
            orphans += test.Scalar("SELECT COUNT(*) FROM inv_pemeliharaan p LEFT JOIN " + reg +
                                   " a ON a.idbarang = p.idbarang WHERE p.register = '" + reg + "' AND a.idbarang IS NULL");
        // The expected string is as many '0' characters as there are registers.
        QCOMPARE(orphans, QString(Registers.size(), '0'));

        QCOMPARE(Count(test, "jabatan"), QString("31"));
        QCOMPARE(Count(test, "karyawan"), QString("40"));
        // The employee planted before the first fill is gone, so the fill empties the table before
        // filling it.
        QCOMPARE(test.Scalar("SELECT COUNT(*) FROM karyawan WHERE nama = 'Lama'"), QString("0"));
        // The comparison pwd = MD5('') yields 1, so the single user has the empty password; Rows
        // joins the columns with '|'.
        QCOMPARE(test.Rows("SELECT iduser, uname, pwd = MD5(''), idlevel FROM `user`"), QStringList{"1|admin|1|1"});
        QCOMPARE(test.Scalar("SELECT COUNT(*) FROM user_hakakses WHERE idlevel = 1 AND status = 1"), QString("58"));

        // Counts for the registers in list order, e.g. 112 rows for inv_peralatanmesin and 8 for
        // inv_tanah.
        const QStringList counts{"112", "8", "146", "108", "8"};
        for (int i = 0; i < Registers.size(); ++i)
            QCOMPARE(Count(test, Registers[i]), counts[i]);
        QCOMPARE(Count(test, "inv_skpd"), QString("4"));
        QCOMPARE(Count(test, "inv_pemilikbarang"), QString("5"));
        QCOMPARE(Count(test, "inv_bidangwilayah"), QString("5"));
        QCOMPARE(Count(test, "inv_bidangunit"), QString("24"));
        QCOMPARE(Count(test, "inv_satuankerja"), QString("6"));
        QCOMPARE(Count(test, "inv_subsatuankerja"), QString("14"));
        // Purchase years 2010 up to this year.
        QCOMPARE(test.Scalar("SELECT COUNT(*) = GREATEST(2026, YEAR(CURDATE())) - 2009 AND MIN(nama) = '2010'"
                             " AND MAX(nama) = CAST(GREATEST(2026, YEAR(CURDATE())) AS CHAR) FROM inv_tahunbarang"),
                 QString("1"));
        // The seeds of the login upgrade stay; the equipment codes come on top.
        QCOMPARE(Count(test, "inv_golbarang"), QString("7"));
        QCOMPARE(Count(test, "inv_bidangbarang"), QString("21"));
        QCOMPARE(Count(test, "inv_kelompokbarang"), QString("16"));
        // One code from the equipment tables, checked by its full three-part code.
        QCOMPARE(test.Scalar("SELECT nama FROM inv_subsubkelompokbarang WHERE kodekelompok = '01' AND kodesubkelompok = '01'"
                             " AND kode = '001'"),
                 QString("Tanah Bangunan Rumah Negara Golongan I"));
        QCOMPARE(Count(test, "lokasi"), QString("466"));

        // With process false every document table must stay empty, whatever its expected count.
        const QStringList documentCounts{"4", "4", "2", "3", "4", "3", "6", "4", "3", "4", "3", "3",
                                         "4", "3", "3", "2", "2", "3", "2", "2", "2", "3", "2",
                                         "2", "2", "4", "2", "2"};
        for (int i = 0; i < Documents.size(); ++i)
            QCOMPARE(Count(test, Documents[i]), process ? documentCounts[i] : QString("0"));
        // Counts for the letter lines, in the order of LetterLines.
        const QStringList lineCounts{"5", "4", "16", "18", "9", "5", "3"};
        for (int i = 0; i < LetterLines.size(); ++i)
            QCOMPARE(Count(test, LetterLines[i]), process ? lineCounts[i] : QString("0"));
        if (process) {
            QCOMPARE(Count(test, "adm_reg_1_dtl"), QString("32"));
            // A fixed expected number, so the stored format of the sample numbering is checked
            // exactly.
            QCOMPARE(test.Scalar("SELECT nomor FROM adm_reg_1 WHERE id = 3"), QString("003/Per.Dir/RSUD/III/2026"));
            // Each detail line of the first register belongs to a header that exists.
            QCOMPARE(Orphans(test, "adm_reg_1_dtl", "adm_reg_1", "p.id = c.id_header"), QString("0"));
            // The creators, described persons and recipients of these letters are all employees of
            // the sample.
            QCOMPARE(Orphans(test, "a_suratbiasa", "karyawan", "p.idkaryawan = c.idpembuat"), QString("0"));
            QCOMPARE(Orphans(test, "b_suratketerangan", "karyawan", "p.idkaryawan = c.idditerangkan"), QString("0"));
            QCOMPARE(Orphans(test, "j_memorandum", "karyawan", "p.idkaryawan = c.idkepada"), QString("0"));
            // The letters are numbered as the program numbers them; one leave request awaits its reply.
            QCOMPARE(test.Rows("SELECT nomor FROM e_balasanpermohonancuti UNION ALL SELECT nomor FROM g_suratkuasa "
                               "WHERE id = 2 UNION ALL SELECT nomor FROM s_sertifikasipelatihan WHERE id = 1"),
                     (QStringList{"001/RSUD/BALASAN/III/2026", "002/RSUD/BALASAN/IV/2026", "003/RSUD/BALASAN/VI/2026",
                                  "002/S.KUASA//VII/2026", "001/MEMO-DIR/SERTIFIKAT/IV/2026"}));
            // Several single numbers are fetched in one query; the expected list follows the order
            // of the UNION ALL parts.
            QCOMPARE(test.Rows("SELECT nomor FROM m_suratpengantar WHERE id = 2 UNION ALL SELECT nomor FROM "
                               "n_lembardisposisi WHERE id = 2 UNION ALL SELECT nomor FROM r_daftarhadir WHERE id = 4 "
                               "UNION ALL SELECT nomor FROM s1_notulen WHERE id = 1 UNION ALL SELECT nomor FROM "
                               "hasilpertemuan WHERE id = 2"),
                     (QStringList{"002/RSUD/S.PTAR/IX/2026", "002/LDISPOSISI/RSUD/X/2026", "004/HADIR/RSUD/VIII/2026",
                                  "001/NOTULEN/RSUD/V/2026", "002/RAPAT/RSUD/IX/2026"}));
            // Each attendance list has the lines of its kind, numbered from 1; one minutes has no second chair.
            QCOMPARE(test.Rows("SELECT h.jenis, COUNT(*), MIN(d.idx), MAX(d.idx), COUNT(d.idkaryawan), COUNT(d.bagian), "
                               "COUNT(d.instansiluar), COUNT(d.alamat) FROM r_daftarhadir h JOIN r_daftarhadirdetail d "
                               "ON d.id = h.id GROUP BY h.id ORDER BY h.id"),
                     (QStringList{"Rapat Direksi|6|1|6|6|0|0|0", "Rapat Karyawan|6|1|6|6|6|0|0",
                                  "Tamu Dari Luar Instansi|3|1|3|0|3|3|0",
                                  "Pertemuan dengan Masyarakat Umum|3|1|3|0|3|0|3"}));
            // Exactly one minutes record leaves its second chair empty.
            QCOMPARE(test.Scalar("SELECT COUNT(*) FROM s1_notulen WHERE idpimpinan2 IS NULL"), QString("1"));
            // A new disposition sheet's instructions, in order.
            QCOMPARE(test.Scalar("SELECT GROUP_CONCAT(informasi ORDER BY idx SEPARATOR ';') FROM "
                                 "n_lembardisposisiinformasi WHERE id = 2"),
                     DefaultInstructions().join(';'));
            // Exactly one leave request has no reply referring to it.
            QCOMPARE(test.Scalar("SELECT COUNT(*) FROM d_permohonancuti WHERE id NOT IN "
                                 "(SELECT idpermohonan FROM e_balasanpermohonancuti)"),
                     QString("1"));
        }
        // The hospital's profile and logo come with it, so printed documents carry a letterhead.
        QCOMPARE(test.Scalar("SELECT COUNT(*) FROM setting WHERE nama = 'logo' AND HEX(LEFT(nilai, 2)) = 'FFD8'"),
                 QString("1"));
        // The profile is stored as name, a 0x7f separator and the value, each entry ending in
        // CRLF.
        QVERIFY(test.Scalar("SELECT nilai FROM setting WHERE nama = 'company'")
                    .contains(QString("Nama") + QChar(0x7f) + "Rumah Sakit Umum Daerah Kota Semarang\r\n"));
        // The sample documents come with the ribbon pages that show them.
        QCOMPARE(test.Scalar("SELECT COUNT(*) FROM setting WHERE nama = 'menudokumen' AND nilai = '1'"),
                 process ? QString("1") : QString("0"));
    }

    void SampleRowsMeetTheServersRules()
    {
        TTestDatabase test("rules");
        TKvDB db;
        MakeDatabase(test, db);
        // Fill with both master and process data, so every table checked below has rows.
        FillSampleData(db, true, true, {});
        // The scripts run with the foreign-key checks off: put every register row in again with
        // the checks on, so that a code without its code-table row fails here.
        for (const QString &table : Registers + LetterLines + QStringList{"d_permohonancuti", "o_beritaacara", "surattugas"}) {
            // Copy, empty and refill the table on the test connection, where the foreign-key
            // checks are on, so any row that breaks a key makes one of these statements fail.
            test.Exec("CREATE TEMPORARY TABLE kopi AS SELECT * FROM `" + table + "`");
            test.Exec("DELETE FROM `" + table + "`");
            test.Exec("INSERT INTO `" + table + "` SELECT * FROM kopi");
            // The temporary table must be dropped each time, since creating kopi again in the next
            // pass would fail while it exists.
            test.Exec("DROP TEMPORARY TABLE kopi");
        }
        // Code tables: every child code has its parent row; for two-part codes both parts must
        // match.
        QCOMPARE(Orphans(test, "inv_subkelompokbarang", "inv_kelompokbarang", "p.kode = c.kodekelompok"), QString("0"));
        QCOMPARE(Orphans(test, "inv_subsubkelompokbarang", "inv_subkelompokbarang",
                         "p.kodekelompok = c.kodekelompok AND p.kode = c.kodesubkelompok"),
                 QString("0"));
        QCOMPARE(Orphans(test, "inv_bidangunit", "inv_bidangwilayah", "p.kode = c.kodebidang"), QString("0"));
        QCOMPARE(Orphans(test, "inv_subsatuankerja", "inv_satuankerja", "p.kode = c.kodesatuankerja"), QString("0"));
        // Every employee's position exists.
        QCOMPARE(Orphans(test, "karyawan", "jabatan", "p.id = c.idjabatan"), QString("0"));
        for (const QString &table : Registers) {
            // Codes the server does not enforce: SKPD, region and unit, province and regency.
            QCOMPARE(Orphans(test, table, "inv_skpd", "p.kode = c.kodeskpd"), QString("0"));
            // The region and unit are matched as a pair, since a unit code alone is not unique
            // across regions.
            QCOMPARE(Orphans(test, table, "inv_bidangunit", "p.kodebidang = c.kodebidanglokasi AND p.kode = c.kodeunitbidang"),
                     QString("0"));
            // Province and regency must name one row of lokasi together.
            QCOMPARE(test.Scalar("SELECT COUNT(*) FROM `" + table + "` a LEFT JOIN lokasi k ON k.lokasi_propinsi = a.kodeprovinsi"
                                 " AND k.lokasi_kabupatenkota = a.kodekabupaten WHERE k.idlokasi IS NULL"),
                     QString("0"));
            // Prices and yearly depreciation in percent that make sense.
            QCOMPARE(test.Scalar("SELECT COUNT(*) FROM `" + table + "` WHERE harga <= 0 OR nilaipenyusutanpertahun IS NULL"
                                 " OR nilaipenyusutanpertahun < 0 OR nilaipenyusutanpertahun > 50"),
                     QString("0"));
        }
        // The room register spreads its assets over twelve rooms.
        QCOMPARE(test.Scalar("SELECT COUNT(DISTINCT namaruang) FROM inv_ruang"), QString("12"));
        QCOMPARE(test.Scalar("SELECT COUNT(*) FROM inv_medisnonmedis WHERE kondisi IS NULL OR jenis IS NULL"), QString("0"));
        // Land is never depreciated in the sample.
        QCOMPARE(test.Scalar("SELECT COUNT(*) FROM inv_tanah WHERE nilaipenyusutanpertahun <> 0"), QString("0"));
        // Line breaks in sample texts are real ones: the program's sessions keep a backslash as
        // a plain character, so an escaped "\n" in the scripts would print as it stands.
        const QStringList textColumns =
            test.Rows("SELECT CONCAT('`', table_name, '`.`', column_name, '`') FROM information_schema.columns WHERE "
                      "table_schema = DATABASE() AND data_type IN ('varchar', 'char', 'text', 'mediumtext', 'longtext') "
                      "AND table_name <> 'riwayat'"); // the change history keeps its values as JSON
        // Guards the loop below, which would pass on an empty list without checking anything.
        QVERIFY(!textColumns.isEmpty());
        for (const QString &column : textColumns) {
            // The table part of "`t`.`c`", backticks included, for the FROM clause.
            const QString table = column.section('.', 0, 0);
            // CHAR(92) is a backslash, built this way so the query text needs no escaping. The
            // column name is appended to both sides, so a failure reads e.g. "1
            // `a_suratbiasa`.`isi`" against "0 `a_suratbiasa`.`isi`" and names the column.
            QCOMPARE(test.Scalar("SELECT COUNT(*) FROM " + table + " WHERE INSTR(" + column + ", CONCAT(CHAR(92), 'n')) > 0")
                         + ' ' + column,
                     "0 " + column);
        }
    }

    void EmptyDataLeavesOnlyTheAdministrator()
    {
        TTestDatabase test("empty");
        TKvDB db;
        MakeDatabase(test, db);
        // Fill the master data, then plant a setting, a second level and a user at that level,
        // which EmptyData must all remove.
        FillSampleData(db, true, false, {});
        test.Exec("INSERT INTO setting (nama, nilai) VALUES ('cpNama', 'RS')");
        test.Exec("INSERT INTO user_level (idlevel, namalevel) VALUES (2, 'Staf')");
        test.Exec("INSERT INTO `user` (uname, nama, pwd, idlevel) VALUES ('budi', 'Budi', MD5('x'), 2)");
        TStatusLog log;
        EmptyData(db, log.status);
        // One line for the whole run: the start message with its result appended.
        QCOMPARE(log.lines, QStringList{"Mengosongkan data.... Berhasil dikosongkan"});
        // The administrator is put back as user 1 with the empty password, level 1 and active.
        QCOMPARE(test.Rows("SELECT iduser, uname, pwd = MD5(''), idlevel, aktif FROM `user`"), QStringList{"1|admin|1|1|1"});
        QCOMPARE(test.Rows("SELECT * FROM user_level"), QStringList{"1|Administrator"});
        // Every rights row of level 1 has all five flags set.
        QCOMPARE(test.Scalar("SELECT COUNT(*) FROM user_hakakses WHERE idlevel = 1 AND status AND tambah AND ubah"
                             " AND hapus AND cetak"),
                 QString("58"));
        QCOMPARE(Count(test, "karyawan"), QString("0"));
        // Settings go too, so the profile and logo of the sample fill do not survive.
        QCOMPARE(Count(test, "setting"), QString("0"));
    }

    void FailingScriptReportsTheStatementAndKeepsTheChecksOn()
    {
        TTestDatabase test("fk");
        TKvDB db;
        // Connected straight to the empty test database; no schema is created for this test.
        const TServerAddress a = test.Address();
        QVERIFY(db.ConnectTo(a.host, a.user, a.port, test.Name(), a.password));
        TStatusLog log;
        try {
            // The second statement names a table that does not exist, so the third must never run.
            RunWrappedScript(db, "CREATE TABLE a (b INT);\nINSERT INTO tidak_ada VALUES (1);\nINSERT INTO a VALUES (1);", log.status);
            QFAIL("the failing statement was not reported");
        } catch (const EDatabaseError &e) {
            // 1146 is the server's error for a table that does not exist.
            QCOMPARE(e.Code(), 1146);
        }
        QCOMPARE(log.lines.size(), 1);
        QVERIFY2(log.lines.first().startsWith("Pesan kesalahan : "), qPrintable(log.lines.first()));
        // The message is followed by a line break and the failing statement, without its
        // semicolon.
        QVERIFY(log.lines.first().endsWith("\nINSERT INTO tidak_ada VALUES (1)"));
        // Read on the data module's own session: the checks the script turned off must be on again
        // after the failure.
        QCOMPARE(db.GetValue("SELECT @@FOREIGN_KEY_CHECKS", ftInteger).toInt(), 1);
        // The table from the first statement exists but is empty, so execution stopped at the
        // failing statement.
        QCOMPARE(Count(test, "a"), QString("0"));
    }
};

// Creates a QCoreApplication and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TSampleDataTest)
#include "SampleData.moc"
