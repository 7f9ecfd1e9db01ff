// The schema upgrade at login: all eighteen tables and six seeds on a new database, nothing
// changed by a second run, seeds only into empty tables, and the code tables' foreign keys.
#include "TestServer.h"

#include "db/KvDB.h"
#include "schema/Restructur.h"
#include "util/Errors.h"

#include <QtTest>

using namespace TestSupport;

namespace {

void Connect(TKvDB &kv, const QString &database)
{
    const TServerAddress a = ServerAddress();
    QVERIFY(kv.ConnectTo(a.host, a.user, a.port, database, a.password));
}

const QStringList UpgradeTables = {
    "inv_skpd", "inv_golbarang", "inv_bidangbarang", "inv_kelompokbarang", "inv_subkelompokbarang",
    "inv_subsubkelompokbarang", "inv_bidangwilayah", "inv_bidangunit", "inv_tahunbarang", "inv_satuankerja",
    "inv_subsatuankerja", "inv_pemilikbarang", "lokasi", "inv_peralatanmesin", "inv_tanah", "inv_medisnonmedis",
    "inv_ruang", "inv_konstruksipengerjaan"};

// Definition and content of every upgrade table.
QStringList Snapshot(TTestDatabase &db)
{
    QStringList out;
    for (const QString &t : UpgradeTables) {
        out << db.Rows("show create table `" + t + "`");
        out << db.Rows("checksum table `" + t + "`");
        out << db.Scalar("select count(*) from `" + t + "`");
    }
    return out;
}

} // namespace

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
        QStringList expected = UpgradeTables;
        expected.sort();
        QCOMPARE(tables, expected);

        QCOMPARE(db.Scalar("select count(*) from inv_golbarang"), QString("7"));
        QCOMPARE(db.Scalar("select nama from inv_golbarang where kode = '04'"), QString("Jalan, Irigasi dan Jaringan"));
        QCOMPARE(db.Scalar("select count(*) from inv_bidangbarang"), QString("21"));
        QCOMPARE(db.Scalar("select nama from inv_bidangbarang where kode = '21'"), QString("Aset Kondisi Rusak Berat"));
        QCOMPARE(db.Scalar("select count(*) from inv_kelompokbarang"), QString("3"));
        QCOMPARE(db.Scalar("select count(*) from inv_subkelompokbarang where kodekelompok = '01'"), QString("6"));
        QCOMPARE(db.Scalar("select concat('[', nama, ']') from inv_subkelompokbarang where kode = '01'"),
                 QString("[Tanah  Bangunan Perumahan/Gedung Tempat Tinggal ]"));
        QCOMPARE(db.Scalar("select count(*) from inv_subsubkelompokbarang where kodekelompok = '01' and kodesubkelompok = '01'"),
                 QString("11"));
        QCOMPARE(db.Scalar("select nama from inv_subsubkelompokbarang where kode = '011'"),
                 QString("Tanah Bangunan Fasilitas Tempat Tinggal Lainnya"));
        QCOMPARE(db.Scalar("select count(*) from inv_golbarang where tgledit is null"), QString("0"));
        for (const char *t : {"inv_skpd", "inv_bidangwilayah", "inv_bidangunit", "inv_tahunbarang", "inv_satuankerja",
                                 "inv_subsatuankerja", "inv_pemilikbarang", "inv_peralatanmesin", "inv_tanah",
                                 "inv_medisnonmedis", "inv_ruang", "inv_konstruksipengerjaan"})
            QCOMPARE(db.Scalar(QString("select count(*) from `%1`").arg(t)), QString("0"));

        QCOMPARE(db.Scalar("select count(*) from lokasi"), QString("466"));
        QCOMPARE(db.Scalar("select count(*) from lokasi where lokasi_kabupatenkota = 0"), QString("33"));
        QCOMPARE(db.Scalar("select group_concat(lokasi_nama order by idlokasi) from lokasi where operasional = 1"),
                 QString("Sumatra Selatan,Lampung,DKI Jakarta,Jawa Barat,Jawa Tengah,DI Yogyakarta,Jawa Timur,Banten,Bali"));
        QCOMPARE(db.Rows("select idlokasi, lokasi_kode, lokasi_nama, lokasi_propinsi, lokasi_kabupatenkota, operasional "
                         "from lokasi where idlokasi in (1, 33, 443, 469) order by idlokasi"),
                 QStringList({"1|11.00.00.0000|Nanggroe Aceh Darussalaam|11|00|0", "33|91.14.00.0000|KABUPATEN  KEEROM|91|14|0",
                              "443|33 20.00.0000|KABUPATEN JEPARA|33|20|0", "469|33.555.00.0000|Surakarta|33|555|0"}));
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
        db.Exec("insert into inv_bidangbarang (kode, nama) values ('99', 'Bidang Buatan Pengguna')");
        RestructurDatabase(kv);
        QCOMPARE(db.Rows("select kode, nama from inv_bidangbarang"), QStringList({"99|Bidang Buatan Pengguna"}));
        QCOMPARE(db.Scalar("select count(*) from inv_golbarang"), QString("7"));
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
        QCOMPARE(db.Scalar("select harga from inv_peralatanmesin"), QString("1250000.5000"));
        try {
            kv.ExecSQL("delete from inv_golbarang where kode = '02'");
            QFAIL("a code in use was deleted");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Code(), 1451);
        }
        try {
            kv.ExecSQL("insert into inv_tanah (kodegolongan, kodebidang, kodekelompok, kodesubkelompok, "
                       "kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, "
                       "kodetahunpembelian, kodesatuankerja, kodesubsatuankerja, nomorregister, kodeskpd) values "
                       "('99', '01', '01', '01', '001', '12', '33', '74', '01', '01', '24', '05', '03', '1', 'x')");
            QFAIL("an unknown code was accepted");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Code(), 1452);
        }
    }
};

QTEST_GUILESS_MAIN(TRestructurTest)
#include "Restructur.moc"
