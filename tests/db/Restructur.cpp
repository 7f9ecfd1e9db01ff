// The schema upgrade at login: all eighteen tables and six seeds on a new database, nothing
// changed by a second run, seeds only into empty tables, the code tables' foreign keys, and a
// database of older versions in utf8 brought to utf8mb4 with its data and keys, and the
// documents' yearly sequences of older versions widened past 127, and the power of attorney's
// addresses of older versions widened to TEXT.
#include "TestServer.h"

#include "catalogue/DocumentCatalogue.h"
#include "db/KvDB.h"
#include "docs/DocumentStore.h"
#include "schema/CreateDatabase.h"
#include "schema/Restructur.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <QtTest>

using namespace TestSupport;

namespace {

// Connects a TKvDB to the shared test server and the named database; a failed connection is
// recorded as a test failure.
void Connect(TKvDB &kv, const QString &database)
{
    const TServerAddress a = ServerAddress();
    QVERIFY(kv.ConnectTo(a.host, a.user, a.port, database, a.password));
}

// The tables the upgrade creates. Snapshot covers all of them, and FirstRunCreatesAndSeeds expects
// exactly these plus three more, so a table added to the upgrade must also be added here.
const QStringList UpgradeTables = {
    "inv_skpd", "inv_golbarang", "inv_bidangbarang", "inv_kelompokbarang", "inv_subkelompokbarang",
    "inv_subsubkelompokbarang", "inv_bidangwilayah", "inv_bidangunit", "inv_tahunbarang", "inv_satuankerja",
    "inv_subsatuankerja", "inv_pemilikbarang", "lokasi", "inv_peralatanmesin", "inv_tanah", "inv_medisnonmedis",
    "inv_ruang", "inv_konstruksipengerjaan", "inv_stockopname", "inv_stockopnamedetail", "inv_penghapusan",
    "inv_mutasi", "inv_mutasidetail", "inv_kondisi", "inv_pemeliharaan", "template_kantor", "surat_masuk",
    "surat_masuk_berkas"};

// Definition and content of every upgrade table.
QStringList Snapshot(TTestDatabase &db)
{
    // Captures each table's CREATE statement, checksum and row count, so comparing two snapshots
    // catches any change to either a definition or the data.
    QStringList out;
    for (const QString &t : UpgradeTables) {
        out << db.Rows("show create table `" + t + "`");
        out << db.Rows("checksum table `" + t + "`");
        out << db.Scalar("select count(*) from `" + t + "`");
    }
    return out;
}

// The schema of a new database and its inventory tables as older versions created them: utf8,
// and inv_konstruksipengerjaan's primary key ending with sertifikatnomor.
void CreateOldUtf8Schema(TKvDB &kv)
{
    // The base schema script, with every utf8mb4 replaced by utf8. It runs with foreign key checks
    // off so the order in which tables reference each other does not matter.
    QString script = SchemaScript("`karyawan`");
    script.replace("utf8mb4", "utf8");
    kv.RunScript("SET FOREIGN_KEY_CHECKS=0;\n" + script + "\nSET FOREIGN_KEY_CHECKS=1;");
    // Only the upgrade's Create steps are replayed, again with utf8. Its later steps are left to
    // RestructurDatabase, so the test starts from a database that has not been upgraded.
    for (const TUpgradeStep &step : UpgradeSteps()) {
        if (step.kind != TUpgradeStep::Create)
            continue;
        QString sql = step.sql;
        sql.replace("utf8mb4", "utf8");
        if (step.table == "inv_konstruksipengerjaan") {
            const QString keyEnd = "`kodesubsatuankerja`),";
            const qsizetype at = sql.indexOf(keyEnd);
            // The marker must follow a PRIMARY KEY, so that appending sertifikatnomor changes the
            // primary key's column list and not some other index.
            QVERIFY(at > 0 && sql.lastIndexOf("PRIMARY KEY", at) > 0);
            sql.replace(at, keyEnd.size(), "`kodesubsatuankerja`,`sertifikatnomor`),");
        }
        kv.ExecSQL(sql);
    }
}

// One row per foreign key: its table, name, referenced table, update and delete rules, and the
// column pairs as "column>referenced" in key order. Comparing the rows before and after shows that
// every key came back exactly.
const char *const ForeignKeysSQL =
    "select table_name, constraint_name, referenced_table_name, update_rule, delete_rule, "
    "(select group_concat(column_name, '>', referenced_column_name order by ordinal_position) "
    " from information_schema.key_column_usage k where k.constraint_schema = r.constraint_schema "
    " and k.table_name = r.table_name and k.constraint_name = r.constraint_name) "
    "from information_schema.referential_constraints r where constraint_schema = database() "
    "order by table_name, constraint_name";

} // namespace

// Each case creates its own database under its own name, so no case sees another's tables or rows.
class TRestructurTest : public QObject {
    Q_OBJECT
private slots:
    void FirstRunCreatesAndSeeds()
    {
        TTestDatabase db("restructur_first");
        TKvDB kv;
        Connect(kv, db.Name());
        RestructurDatabase(kv);
        QStringList tables = db.Rows("select table_name from information_schema.tables where table_schema = database()");
        tables.sort();
        // The inventory tables, the change history the upgrade keeps with its triggers, the
        // documents' numbering table and the commit marks.
        QStringList expected = UpgradeTables + QStringList{"riwayat", "nomor_urut", "tanda_simpan"};
        // Both lists are sorted because information_schema returns tables in no fixed order.
        expected.sort();
        QCOMPARE(tables, expected);

        QCOMPARE(db.Scalar("select count(*) from inv_golbarang"), QString("7"));
        QCOMPARE(db.Scalar("select nama from inv_golbarang where kode = '04'"), QString("Jalan, Irigasi dan Jaringan"));
        QCOMPARE(db.Scalar("select count(*) from inv_bidangbarang"), QString("21"));
        QCOMPARE(db.Scalar("select nama from inv_bidangbarang where kode = '21'"), QString("Aset Kondisi Rusak Berat"));
        QCOMPARE(db.Scalar("select count(*) from inv_kelompokbarang"), QString("3"));
        QCOMPARE(db.Scalar("select count(*) from inv_subkelompokbarang where kodekelompok = '01'"), QString("6"));
        // The brackets expose the seeded spaces, the doubled one inside and the trailing one,
        // which must be kept as they are.
        QCOMPARE(db.Scalar("select concat('[', nama, ']') from inv_subkelompokbarang where kode = '01'"),
                 QString("[Tanah  Bangunan Perumahan/Gedung Tempat Tinggal ]"));
        QCOMPARE(db.Scalar("select count(*) from inv_subsubkelompokbarang where kodekelompok = '01' and kodesubkelompok = '01'"),
                 QString("11"));
        QCOMPARE(db.Scalar("select nama from inv_subsubkelompokbarang where kode = '011'"),
                 QString("Tanah Bangunan Fasilitas Tempat Tinggal Lainnya"));
        // Every seeded row gets a tgledit value.
        QCOMPARE(db.Scalar("select count(*) from inv_golbarang where tgledit is null"), QString("0"));
        for (const char *t : {"inv_skpd", "inv_bidangwilayah", "inv_bidangunit", "inv_tahunbarang", "inv_satuankerja",
                                 "inv_subsatuankerja", "inv_pemilikbarang", "inv_peralatanmesin", "inv_tanah",
                                 "inv_medisnonmedis", "inv_ruang", "inv_konstruksipengerjaan"})
            QCOMPARE(db.Scalar(QString("select count(*) from `%1`").arg(t)), QString("0"));

        QCOMPARE(db.Scalar("select count(*) from lokasi"), QString("466"));
        QCOMPARE(db.Scalar("select count(*) from lokasi where lokasi_kabupatenkota = 0"), QString("33"));
        QCOMPARE(db.Scalar("select group_concat(lokasi_nama order by idlokasi) from lokasi where operasional = 1"),
                 QString("Sumatra Selatan,Lampung,DKI Jakarta,Jawa Barat,Jawa Tengah,DI Yogyakarta,Jawa Timur,Banten,Bali"));
        // These rows are compared exactly as seeded, including "33 20" with a space and a
        // three-digit regency code.
        QCOMPARE(db.Rows("select idlokasi, lokasi_kode, lokasi_nama, lokasi_propinsi, lokasi_kabupatenkota, operasional "
                         "from lokasi where idlokasi in (1, 33, 443, 469) order by idlokasi"),
                 QStringList({"1|11.00.00.0000|Nanggroe Aceh Darussalaam|11|00|0", "33|91.14.00.0000|KABUPATEN  KEEROM|91|14|0",
                              "443|33 20.00.0000|KABUPATEN JEPARA|33|20|0", "469|33.555.00.0000|Surakarta|33|555|0"}));
        // auto_increment is one past the highest id, 469, while the table holds 466 rows, so the
        // seeded ids are not contiguous.
        QCOMPARE(db.Scalar("select auto_increment from information_schema.tables where table_schema = database() "
                           "and table_name = 'lokasi'"),
                 QString("470"));
    }

    void SecondRunChangesNothing()
    {
        TTestDatabase db("restructur_twice");
        TKvDB kv;
        Connect(kv, db.Name());
        RestructurDatabase(kv);
        // A user row added between the two runs puts data into the snapshot that the second run
        // must keep.
        db.Exec("insert into inv_skpd (kode, nama) values ('1.02.01', 'RSUD')");
        const QStringList before = Snapshot(db);
        RestructurDatabase(kv);
        QCOMPARE(Snapshot(db), before);
    }

    void EmptiedTableIsSeededAgain()
    {
        TTestDatabase db("restructur_reseed");
        TKvDB kv;
        Connect(kv, db.Name());
        RestructurDatabase(kv);
        // Seeding happens per empty table, so emptying inv_golbarang brings back all seven codes
        // at the next run.
        db.Exec("delete from inv_golbarang");
        RestructurDatabase(kv);
        QCOMPARE(db.Scalar("select group_concat(kode order by kode) from inv_golbarang"), QString("01,02,03,04,05,06,07"));
    }

    void UserRowIsLeftAlone()
    {
        TTestDatabase db("restructur_userrow");
        TKvDB kv;
        Connect(kv, db.Name());
        // A database where the administrator replaced the goods fields by one of their own.
        db.Exec("create table if not exists `inv_bidangbarang` (`kode` varchar(20), `nama` varchar(50) DEFAULT NULL, "
                "`tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP, PRIMARY KEY (`kode`))");
        // The administrator's own table already exists and holds a row, so the upgrade neither
        // replaces nor seeds it; inv_golbarang is still seeded, so seeding is decided table by
        // table.
        db.Exec("insert into inv_bidangbarang (kode, nama) values ('99', 'Bidang Buatan Pengguna')");
        RestructurDatabase(kv);
        QCOMPARE(db.Rows("select kode, nama from inv_bidangbarang"), QStringList({"99|Bidang Buatan Pengguna"}));
        QCOMPARE(db.Scalar("select count(*) from inv_golbarang"), QString("7"));
    }

    // A database of an older version holds utf8 tables: the upgrade converts every table to
    // utf8mb4, keeps the stored texts and every foreign key, and from then on texts with emoji
    // are stored and read back exactly.
    void OldUtf8DatabaseIsConvertedToUtf8mb4()
    {
        TTestDatabase db("restructur_utf8");
        TKvDB kv;
        Connect(kv, db.Name());
        CreateOldUtf8Schema(kv);
        // Rows as a restore loads them: without checking the keys.
        db.Exec("set foreign_key_checks = 0");
        db.Exec("insert into inv_golbarang (kode, nama) values ('02', 'Peralatan dan Mesin')");
        db.Exec("insert into inv_pemilikbarang (kode, nama) values ('12', 'Pemkot Café')");
        db.Exec("insert into inv_konstruksipengerjaan (kodegolongan, kodebidang, kodekelompok, kodesubkelompok, "
                "kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, "
                "kodetahunpembelian, kodesatuankerja, kodesubsatuankerja, nama, sertifikatnomor, kodeskpd) values "
                "('06', '11', '01', '01', '001', '12', '33', '74', '01', '01', '24', '05', '03', 'Gedung Ñandú', "
                "'SHM 12/2024', '1.02.01')");
        // a_suratbiasa comes from the base schema, not the upgrade's tables, so the conversion is
        // checked outside the upgrade list too.
        db.Exec("insert into a_suratbiasa (id, no, nomor, idpembuat, perihal) values (1, 1, '001/UM/2024', 1, "
                "'Undangan rapat – ruang 2')");
        // On the old schema the server reports these utf8 tables with a utf8mb3 collation. The
        // count is that of every table in it.
        QCOMPARE(db.Scalar("select count(*) from information_schema.tables where table_schema = database() "
                           "and table_collation like 'utf8mb3%'"),
                 QString("78"));
        // The keys before the conversion; more than 40 shows a real set is being compared.
        const QStringList foreignKeys = db.Rows(ForeignKeysSQL);
        QVERIFY(foreignKeys.size() > 40);

        RestructurDatabase(kv);

        // The database default, every table and every text column must end as utf8mb4_general_ci.
        QCOMPARE(db.Scalar("select default_character_set_name from information_schema.schemata where schema_name = database()"),
                 QString("utf8mb4"));
        QCOMPARE(db.Rows("select table_name from information_schema.tables where table_schema = database() "
                         "and table_collation <> 'utf8mb4_general_ci'"),
                 QStringList());
        QCOMPARE(db.Rows("select table_name, column_name from information_schema.columns where table_schema = database() "
                         "and character_set_name is not null and collation_name <> 'utf8mb4_general_ci'"),
                 QStringList());
        // The conversion drops and re-adds keys (see the interrupted case below); this shows each
        // one came back with the same name, columns and rules.
        QCOMPARE(db.Rows(ForeignKeysSQL), foreignKeys);
        // The old key ending in sertifikatnomor has been replaced by the current one, and the row
        // stays unique under it.
        QCOMPARE(db.Scalar("select group_concat(column_name order by seq_in_index) from information_schema.statistics "
                           "where table_schema = database() and table_name = 'inv_konstruksipengerjaan' "
                           "and index_name = 'PRIMARY'"),
                 QString("idbarang,kodegolongan,kodebidang,kodekelompok,kodesubkelompok,kodesubsubkelompok,kodepemilik,"
                         "kodeprovinsi,kodekabupaten,kodebidanglokasi,kodeunitbidang,kodetahunpembelian,kodesatuankerja,"
                         "kodesubsatuankerja"));
        QCOMPARE(db.Rows("select nama, sertifikatnomor from inv_konstruksipengerjaan"),
                 QStringList{"Gedung Ñandú|SHM 12/2024"});
        QCOMPARE(db.Scalar("select perihal from a_suratbiasa"), QString("Undangan rapat – ruang 2"));
        // A finished conversion leaves exactly one applog row named utf8mb4, with its aupdate set.
        QCOMPARE(db.Scalar("select count(*) from applog where aname = 'utf8mb4' and aupdate is not null"), QString("1"));
        // The seeds went into the converted tables as before.
        QCOMPARE(db.Scalar("select count(*) from inv_golbarang"), QString("1"));
        QCOMPARE(db.Scalar("select count(*) from lokasi"), QString("466"));

        // Emoji round trip through the program's connection, in code tables, registers and letters.
        const QString emoji = QString::fromUtf8("Kursi \xF0\x9F\xAA\x91 rusak \xF0\x9F\x98\x80 \xE2\x9C\x93");
        // Written through the program's connection with QuoteSQL, then read back below through the
        // same connection.
        kv.ExecSQL("update inv_pemilikbarang set nama = " + QuoteSQL(emoji));
        kv.ExecSQL("update inv_konstruksipengerjaan set keterangan = " + QuoteSQL(emoji));
        kv.ExecSQL("update a_suratbiasa set perihal = " + QuoteSQL(emoji));
        kv.ExecSQL("insert into setting (nama, nilai) values ('nama', " + QuoteSQL(emoji) + ")");
        for (const char *sql : {"select nama from inv_pemilikbarang", "select keterangan from inv_konstruksipengerjaan",
                                "select perihal from a_suratbiasa", "select nilai from setting"})
            QCOMPARE(kv.GetValue(sql, ftString).toString(), emoji);
        // The keys still hold.
        try {
            // The konstruksi row uses owner code '12', so deleting it must fail with 1451, the
            // server's code for a delete blocked by a referencing key. The key is enforced even
            // though the rows were loaded unchecked.
            kv.ExecSQL("delete from inv_pemilikbarang where kode = '12'");
            QFAIL("a code in use was deleted");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Code(), 1451);
        }

        // A conversion interrupted after it dropped a key puts the key back at the next login.
        db.Exec("alter table inv_tanah drop foreign key inv_barang_ibfk_21");
        // Simulates the half-done state: an applog row with aupdate NULL holds the table, the key
        // name and its ADD CONSTRAINT statement, separated by tabs. The next login runs the
        // statement and marks the row done.
        db.Exec("insert into applog (aname, aver, alog) values ('utf8mb4', '1', concat('inv_tanah', char(9), "
                "'inv_barang_ibfk_21', char(9), 'ALTER TABLE `inv_tanah` ADD CONSTRAINT `inv_barang_ibfk_21` "
                "FOREIGN KEY (`kodepemilik`) REFERENCES `inv_pemilikbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION'))");
        RestructurDatabase(kv);
        QCOMPARE(db.Rows(ForeignKeysSQL), foreignKeys);
        QCOMPARE(db.Scalar("select count(*) from applog where aname = 'utf8mb4' and aupdate is null"), QString("0"));
    }

    // A database of older versions has the function whose result was cut at 250 characters;
    // the upgrade replaces it, and a second login leaves the current one alone.
    void OldTerbilangIsReplaced()
    {
        TTestDatabase db("restructur_terbilang");
        TKvDB kv;
        Connect(kv, db.Name());
        CreateOldUtf8Schema(kv);
        // The old function, as older versions had it, returns varchar(250).
        db.Exec("drop function if exists terbilang");
        db.Exec("create function terbilang(nominal decimal(19,4)) returns varchar(250) charset utf8 "
                "no sql deterministic return 'lama'");
        RestructurDatabase(kv);
        // The most negative value decimal(19,4) holds gives the longest words, which must come
        // back whole, from "Minus" through to the four decimal digits.
        const QString words = db.Scalar("select terbilang(-999999999999999.9999)");
        QVERIFY2(words.startsWith("Minus Sembilan Ratus") && words.endsWith("Koma Sembilan Sembilan Sembilan Sembilan"),
                 qPrintable(words));
        const QString type = "select lower(DTD_IDENTIFIER) from information_schema.ROUTINES "
                             "where ROUTINE_SCHEMA = database() and ROUTINE_NAME = 'terbilang'";
        QCOMPARE(db.Scalar(type), QString("varchar(300)"));
        // A function that already has the current return type is kept by the second run, even with
        // a different body.
        db.Exec("drop function terbilang");
        db.Exec("create function terbilang(nominal decimal(19,4)) returns varchar(300) charset utf8mb4 "
                "no sql deterministic return 'tetap'");
        RestructurDatabase(kv);
        QCOMPARE(db.Scalar("select terbilang(1)"), QString("tetap"));
    }

    // Older databases keep the documents' sequence in a TINYINT: the upgrade widens it with its
    // values, NULL-ability, default and comment, once; the 128th regulation of a year then saves.
    void SequencesAreWidened_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("oldColumn");
        // Expected after the upgrade, as type|nullable|default|comment.
        QTest::addColumn<QString>("widened"); // type|nullable|default|comment
        QTest::newRow("regulation") << "adm_reg_1" << "TINYINT(3) DEFAULT NULL" << "int(11)|YES|NULL|";
        QTest::newRow("SOP") << "adm_reg_5" << "TINYINT(6) DEFAULT NULL" << "int(11)|YES|NULL|";
        QTest::newRow("letter with comment") << "a_suratbiasa" << "TINYINT(6) DEFAULT NULL COMMENT 'no urut'"
                                             << "int(11)|YES|NULL|no urut";
        // NOT NULL, the default 3 and a comment with quotes must all survive; UNSIGNED does not,
        // and the column becomes int(11).
        QTest::newRow("not null with default") << "s1_notulen"
                                               << "TINYINT(6) UNSIGNED NOT NULL DEFAULT 3 COMMENT 'no ''urut'''"
                                               << "int(11)|NO|3|no 'urut'";
    }
    void SequencesAreWidened()
    {
        QFETCH(QString, table);
        QFETCH(QString, oldColumn);
        QFETCH(QString, widened);
        TTestDatabase db("restructur_no");
        TKvDB kv;
        Connect(kv, db.Name());
        kv.RunScript("SET FOREIGN_KEY_CHECKS=0;\n" + SchemaScript("`karyawan`") + "\nSET FOREIGN_KEY_CHECKS=1;");
        const QStringList headers = {"adm_reg_1", "adm_reg_2", "adm_reg_3", "adm_reg_4", "adm_reg_5", "adm_reg_6"};
        for (const QString &t : headers)
            if (t != table)
                db.Exec("alter table " + t + " modify `no` TINYINT(3) DEFAULT NULL");
        db.Exec("alter table " + table + " modify `no` " + oldColumn);
        // A bare row: the other columns of a letter take their implicit defaults, its employee
        // keys name nobody.
        db.Exec("set foreign_key_checks = 0");
        // 127 is the highest value a signed TINYINT holds. insert ignore lets the other required
        // columns take their implicit defaults.
        db.Exec("insert ignore into " + table + " (`no`) values (127)");
        db.Exec("set foreign_key_checks = 1");
        const QString columnSQL = "select column_type, is_nullable, ifnull(column_default, 'NULL'), column_comment "
                                  "from information_schema.columns where table_schema = database() "
                                  "and table_name = '" + table + "' and column_name = 'no'";

        RestructurDatabase(kv);
        QCOMPARE(db.Rows(columnSQL).value(0), widened);
        QCOMPARE(db.Scalar("select group_concat(`no`) from " + table), QString("127"));
        // No column named no anywhere in the database may stay non-int, the other narrowed headers
        // included.
        const QString remaining = "select count(*) from information_schema.columns where table_schema = database() "
                                  "and column_name = 'no' and data_type <> 'int'";
        QCOMPARE(db.Scalar(remaining), QString("0"));
        const QString definition = db.Rows("show create table " + table).join('\n');
        RestructurDatabase(kv);
        QCOMPARE(db.Rows("show create table " + table).join('\n'), definition);

        // The 128th regulation of 2024.
        const TDocumentKind &kind = RegulationKinds().at(0);
        // seq_1_to_127 is MariaDB's sequence table; it fills numbers 1 to 127 for 2024, so the
        // next number must be 128, one past the old TINYINT limit.
        db.Exec("insert into adm_reg_1 (`no`, tgldibuat) select seq, '2024-02-01' from seq_1_to_127");
        const QDate date(2024, 3, 14);
        const int next = NextSequence(kv, kind, date.year());
        QCOMPARE(next, 128);
        // The number is sequence/code/office/Roman month/year: 128 on 14 March gives
        // 128/Per.Dir/RSU/III/2024.
        QCOMPARE(DocumentNumber(kind, next, "RSU", date), QString("128/Per.Dir/RSU/III/2024"));
        // A temporary table for this kind, holding one line, is prepared before the document is
        // saved.
        CreateTempTable(kv, kind);
        kv.ExecSQL("insert into " + TempTableName(kind) + " (jenis, keterangan) values ('menimbang', 'bahwa')");
        const QVariant id = SaveDocument(kv, kind, QVariant(),
                                         {{"no", "128"}, {"nomor", QuoteSQL("128/Per.Dir/RSU/III/2024")},
                                          {"instansi", "'RSU'"}, {"tgldibuat", "'2024-03-14 08:00:00'"},
                                          {"judul", "'Peraturan'"}, {"iduser", "1"}});
        // 128 stored exactly shows the widened column now takes it.
        QCOMPARE(db.Scalar("select `no` from adm_reg_1 where id = " + id.toString()), QString("128"));
        QCOMPARE(NextSequence(kv, kind, 2024), 129);
    }

    // Every table gets a primary key (a cluster needs one to replicate row changes): the tables
    // without one get an invisible key column, their rows and what "select *" and inserts
    // without a column list see stay as they were; a second run changes nothing.
    void TablesWithoutKeyGetAnInvisibleKey()
    {
        TTestDatabase db("restructur_keys");
        TKvDB kv;
        Connect(kv, db.Name());
        kv.RunScript("SET FOREIGN_KEY_CHECKS=0;\n" + SchemaScript("`karyawan`") + "\nSET FOREIGN_KEY_CHECKS=1;");
        const QString keyless = "select group_concat(t.table_name order by t.table_name) from information_schema.tables t "
                                "where t.table_schema = database() and t.table_type = 'BASE TABLE' and not exists "
                                "(select 1 from information_schema.table_constraints k where k.table_schema = "
                                "t.table_schema and k.table_name = t.table_name and k.constraint_type = 'PRIMARY KEY')";
        QVERIFY(db.Scalar(keyless).contains("sop"));
        // Two identical rows: no existing column can serve as a key, so a generated key column is
        // needed.
        db.Exec("insert into sop (jenis, isi) values ('TUJUAN', 'satu'), ('TUJUAN', 'satu')");
        const QStringList before = db.Rows("select * from sop");
        RestructurDatabase(kv);
        // With no keyless table left, group_concat over no rows gives NULL, which Scalar shows as
        // the text "NULL".
        QCOMPARE(db.Scalar(keyless), QString("NULL"));
        // select * still returns the old columns only, because the added key is invisible.
        QCOMPARE(db.Rows("select * from sop"), before);
        // Named explicitly, idbaris shows the existing rows numbered 1 and 2.
        QCOMPARE(db.Rows("select idbaris from sop order by idbaris"), (QStringList{"1", "2"}));
        const QString definition = db.Rows("show create table sop").join('\n');
        QVERIFY2(definition.contains("INVISIBLE"), qPrintable(definition));
        RestructurDatabase(kv);
        // A second run must find the key already there and leave the definition as it is.
        QCOMPARE(db.Rows("show create table sop").join('\n'), definition);
    }

    // Older databases keep the power of attorney's addresses in a VARCHAR(100): the upgrade makes
    // both TEXT with their stored addresses, once, so an address of any length is stored whole.
    void AttorneyAddressesAreWidened_data()
    {
        QTest::addColumn<QStringList>("narrow");
        QTest::newRow("both narrow") << QStringList{"pihak1alamat", "pihak2alamat"};
        QTest::newRow("second only") << QStringList{"pihak2alamat"};
        QTest::newRow("already text") << QStringList{};
    }
    void AttorneyAddressesAreWidened()
    {
        QFETCH(QStringList, narrow);
        TTestDatabase db("restructur_address");
        TKvDB kv;
        Connect(kv, db.Name());
        kv.RunScript("SET FOREIGN_KEY_CHECKS=0;\n" + SchemaScript("`karyawan`") + "\nSET FOREIGN_KEY_CHECKS=1;");
        // Only the listed columns are narrowed; "already text" leaves both as the base schema
        // makes them.
        for (const QString &column : narrow)
            db.Exec("alter table g_suratkuasa modify `" + column + "` VARCHAR(100) DEFAULT NULL");
        db.Exec("insert into g_suratkuasa (id, pihak1alamat, pihak2alamat) values (1, 'Jl. Mawar 1', 'Jl. Melati 2')");

        RestructurDatabase(kv);
        const QString types = "select group_concat(column_name, ':', data_type order by column_name) from "
                              "information_schema.columns where table_schema = database() and table_name = "
                              "'g_suratkuasa' and column_name like 'pihak_alamat'";
        // Both columns end as text, whichever way they started.
        QCOMPARE(db.Scalar(types), QString("pihak1alamat:text,pihak2alamat:text"));
        QCOMPARE(db.Rows("select pihak1alamat, pihak2alamat from g_suratkuasa"), QStringList{"Jl. Mawar 1|Jl. Melati 2"});
        const QString definition = db.Rows("show create table g_suratkuasa").join('\n');
        RestructurDatabase(kv);
        QCOMPARE(db.Rows("show create table g_suratkuasa").join('\n'), definition);

        // 39 characters repeated 8 times make 312, more than the old VARCHAR(100) could hold.
        const QString longAddress = QString("Jl. Panjang Sekali No. 7, RT 01/RW 02, ").repeated(8);
        db.Exec("update g_suratkuasa set pihak1alamat = '" + longAddress + "', pihak2alamat = '" + longAddress + "'");
        QCOMPARE(db.Scalar("select pihak1alamat from g_suratkuasa"), longAddress);
        QCOMPARE(db.Scalar("select pihak2alamat from g_suratkuasa"), longAddress);
    }

    // The cover letter's line numbers come from the table's auto-increment and every save takes
    // new ones: an older SMALLINT column is widened, its numbers kept, so saving never runs out.
    void CoverLetterLineNumbersAreWidened()
    {
        TTestDatabase db("restructur_lineno");
        TKvDB kv;
        Connect(kv, db.Name());
        kv.RunScript("SET FOREIGN_KEY_CHECKS=0;\n" + SchemaScript("`karyawan`") + "\nSET FOREIGN_KEY_CHECKS=1;");
        // SMALLINT tops out at 32767.
        db.Exec("alter table m_suratpengantar_dtl modify `idx` SMALLINT(6) NOT NULL AUTO_INCREMENT");
        // This row already sits at the top of that range.
        db.Exec("insert into m_suratpengantar_dtl (id, idx, jenis) values (1, 32767, 'Map')");

        RestructurDatabase(kv);
        const QString type = "select data_type from information_schema.columns where table_schema = database() "
                             "and table_name = 'm_suratpengantar_dtl' and column_name = 'idx'";
        QCOMPARE(db.Scalar(type), QString("int"));
        QCOMPARE(db.Rows("select id, idx, jenis from m_suratpengantar_dtl"), QStringList{"1|32767|Map"});
        // The next auto-increment value, 32768, fits only because the column was widened.
        db.Exec("insert into m_suratpengantar_dtl (id, jenis) values (1, 'Buku')");
        QCOMPARE(db.Scalar("select max(idx) from m_suratpengantar_dtl"), QString("32768"));
        const QString definition = db.Rows("show create table m_suratpengantar_dtl").join('\n');
        RestructurDatabase(kv);
        QCOMPARE(db.Rows("show create table m_suratpengantar_dtl").join('\n'), definition);
    }

    // The first version of the condition history took only three conditions, so the medical
    // register's own scale could not be recorded: the upgrade widens it and keeps the rows.
    void ConditionHistoryTakesEveryScale()
    {
        TTestDatabase db("restructur_kondisi");
        TKvDB kv;
        Connect(kv, db.Name());
        RestructurDatabase(kv);
        // Narrowed back to the first version's three conditions, to start from an old database.
        db.Exec("alter table inv_kondisi modify `kondisi` ENUM('Baik','Kurang Baik','Rusak Berat') NOT NULL");
        db.Exec("insert into inv_kondisi (register, idbarang, tanggal, kondisi) values ('inv_ruang', 1, '2024-01-02', "
                "'Kurang Baik')");

        RestructurDatabase(kv);
        QCOMPARE(db.Scalar("select column_type from information_schema.columns where table_schema = database() and "
                           "table_name = 'inv_kondisi' and column_name = 'kondisi'"),
                 QString("enum('Baik','Kurang Baik','Rusak Ringan','Rusak Sedang','Rusak Berat')"));
        QCOMPARE(db.Rows("select register, idbarang, kondisi from inv_kondisi"), QStringList{"inv_ruang|1|Kurang Baik"});
        // 'Rusak Sedang' is accepted only after the enum has been widened.
        db.Exec("insert into inv_kondisi (register, idbarang, tanggal, kondisi) values ('inv_medisnonmedis', 2, "
                "'2024-01-03', 'Rusak Sedang')");
        const QString definition = db.Rows("show create table inv_kondisi").join('\n');
        RestructurDatabase(kv);
        // A second run leaves the widened enum untouched.
        QCOMPARE(db.Rows("show create table inv_kondisi").join('\n'), definition);
    }

    void CodesInUseCannotBeDeleted()
    {
        TTestDatabase db("restructur_fk");
        TKvDB kv;
        Connect(kv, db.Name());
        RestructurDatabase(kv);
        db.Exec("insert into inv_pemilikbarang (kode, nama) values ('12', 'Pemerintah Kota')");
        db.Exec("insert into inv_tahunbarang (kode, nama) values ('24', '2024')");
        db.Exec("insert into inv_satuankerja (kode, nama) values ('05', 'Dinas Kesehatan')");
        db.Exec("insert into inv_subsatuankerja (kodesatuankerja, kode, nama) values ('05', '03', 'RSUD')");
        db.Exec("insert into inv_peralatanmesin (kodegolongan, kodebidang, kodekelompok, kodesubkelompok, "
                "kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, "
                "kodetahunpembelian, kodesatuankerja, kodesubsatuankerja, nomorregister, nama, kodeskpd, harga) values "
                "('02', '08', '01', '01', '001', '12', '33', '74', '01', '01', '24', '05', '03', '0001', 'Tensimeter', "
                "'1.02.01', '1250000.5000')");
        // The price keeps all four decimal places exactly.
        QCOMPARE(db.Scalar("select harga from inv_peralatanmesin"), QString("1250000.5000"));
        try {
            kv.ExecSQL("delete from inv_golbarang where kode = '02'");
            QFAIL("a code in use was deleted");
        } catch (const EDatabaseError &e) {
            // The golongan code '02' is used by the equipment row, so the delete is refused.
            QCOMPARE(e.Code(), 1451);
        }
        try {
            // Golongan '99' is not one of the seeded codes.
            kv.ExecSQL("insert into inv_tanah (kodegolongan, kodebidang, kodekelompok, kodesubkelompok, "
                       "kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, "
                       "kodetahunpembelian, kodesatuankerja, kodesubsatuankerja, nomorregister, kodeskpd) values "
                       "('99', '01', '01', '01', '001', '12', '33', '74', '01', '01', '24', '05', '03', '1', 'x')");
            QFAIL("an unknown code was accepted");
        } catch (const EDatabaseError &e) {
            // 1452 is the server's code for a row whose referenced parent is missing.
            QCOMPARE(e.Code(), 1452);
        }
    }
};

QTEST_GUILESS_MAIN(TRestructurTest)
#include "Restructur.moc"
