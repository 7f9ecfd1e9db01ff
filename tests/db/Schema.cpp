// Creation of a database: the schema, terbilang, the administrator (every right once his
// level's rights are seeded), the sibling database's names, refusal of an existing database,
// and the employee foreign keys with and without the sibling application's database.
#include "TestServer.h"

#include "auth/Login.h"
#include "auth/Rights.h"
#include "db/KvDB.h"
#include "schema/CreateDatabase.h"
#include "schema/SqlResources.h"
#include "util/Errors.h"

#include <QtTest>
#include <mysql.h>

using namespace TestSupport;

namespace {

// A database name of its own for a creation test, dropped again at the end.
class TCreatedDatabase {
public:
    // The process id and a counter shared by all instances keep names apart between parallel test
    // runs and between several objects in one run.
    TCreatedDatabase()
    {
        static int counter = 0;
        FName = QString("t_create_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        // Dropping first removes a database of the same name left by an earlier run.
        Drop();
    }
    ~TCreatedDatabase() { Drop(); }
    QString Name() const { return FName; }

private:
    // Uses a raw client connection so that the drop does not depend on TKvDB; its result is not
    // checked, and IF EXISTS makes a missing database no error.
    void Drop()
    {
        st_mysql *con = OpenServerConnection();
        const QByteArray q = ("DROP DATABASE IF EXISTS `" + FName + "`").toUtf8();
        mysql_real_query(con, q.constData(), q.size());
        mysql_close(con);
    }
    QString FName;
};

// Connects the data module as the settings dialog does before "Buat Database".
void ConnectToServer(TKvDB &kv, const QString &database = "mysql")
{
    // The default is the server's mysql database, since the target database does not exist before
    // creation.
    const TServerAddress a = ServerAddress();
    QVERIFY(kv.ConnectTo(a.host, a.user, a.port, database, a.password));
}

QString Scalar(TKvDB &kv, const QString &sql)
{
    return kv.GetValue(sql, ftString).toString();
}

// Returns the server error code of the EDatabaseError thrown by action, or 0 when it completes;
// other exceptions pass through.
int ErrorCode(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EDatabaseError &e) {
        return e.Code();
    }
    return 0;
}

} // namespace

class TSchemaTest : public QObject {
    Q_OBJECT
private slots:
    void CreatesOnEmptyServer()
    {
        TCreatedDatabase target;
        TKvDB kv;
        ConnectToServer(kv);
        QList<QPair<QString, bool>> lines;
        // Records each status text with its flag; the expected pair shows the success message
        // appended to the first line.
        CreateDatabase(kv, target.Name(), [&](const QString &text, bool append) { lines << qMakePair(text, append); });
        QCOMPARE(lines, (QList<QPair<QString, bool>>{{"Mencoba membuat database...", false},
                                                     {"Database berhasil dibuat", true}}));
        // The creation leaves the administrator's level without rights rows; "Buat Database" then
        // gives it every right.
        QCOMPARE(Scalar(kv, "select count(*) from user_hakakses"), QString("0"));
        // Seeds level 1 with every right, as "Buat Database" does after the creation.
        EnsureLevelRights(kv, 1);

        // The connection now works in the new database, also after a reconnect.
        QCOMPARE(Scalar(kv, "select database()"), target.Name());
        // The stored database name changes too, so a reconnect opens the new database rather than
        // mysql.
        QCOMPARE(kv.MainConnection()->Database(), target.Name());
        QCOMPARE(Scalar(kv, "select count(*) from information_schema.tables where table_schema = database()"),
                 QString("50"));
        // utf8mb4 throughout, so texts with emoji can be stored.
        QCOMPARE(Scalar(kv, "select default_character_set_name from information_schema.schemata "
                            "where schema_name = database()"),
                 QString("utf8mb4"));
        QCOMPARE(Scalar(kv, "select count(*) from information_schema.tables where table_schema = database() "
                            "and table_collation <> 'utf8mb4_general_ci'"),
                 QString("0"));
        // The trailing separator means an eighth row whose text is empty.
        QCOMPARE(Scalar(kv, "select group_concat(informasi order by idx separator '|') from informasitemp"),
                 QString("Laksanakan|Ajukan Usulan/ Pertimbangan|Siapkan Laporan|Edarkan/ Umumkan|"
                         "Gandakan/ Fotocopy|Buat Balasan|Biarkan|"));
        QCOMPARE(Scalar(kv, "select group_concat(concat(idcuti,'=',nama) order by idcuti) from cuti"),
                 QString("1=tahunan,2=bersalin,3=sakit,4=khusus,5=diluar tanggungan,6=keguguran kandungan"));

        // The reset script's administrator with every right on every module.
        QCOMPARE(Scalar(kv, "select concat_ws('|', iduser, uname, nama, ifnull(idkaryawan,'null'), pwd, idlevel, aktif) from user"),
                 QString("1|admin|Administrator|null|d41d8cd98f00b204e9800998ecf8427e|1|1"));
        QCOMPARE(Scalar(kv, "select concat(idlevel,'|',namalevel) from user_level"), QString("1|Administrator"));
        // Modules 1 to 57, each with all five flags, one row each.
        QCOMPARE(Scalar(kv, "select count(*) from user_hakakses where idlevel=1 and status=1 and tambah=1 "
                            "and ubah=1 and hapus=1 and cetak=1 and idmenu between 1 and 57"),
                 QString("57"));
        // Without a sibling database no settings are copied.
        QCOMPARE(Scalar(kv, "select count(*) from setting"), QString("0"));
        QCOMPARE(Scalar(kv, "select group_concat(concat_ws(',',idapp,appname,databasename) order by idapp separator '|') "
                            "from namadatabase"),
                 QString("1,klinova,tq_wrn_klinova|2,vintora,tq_vintora|3,farmelo,tq_farmelowrn"));
        // No sibling database on this server: the qualifier stays empty.
        QCOMPARE(kv.dbklinova, QString());
        QCOMPARE(Scalar(kv, "select terbilang(2024)"), QString("Dua Ribu Dua Puluh Empat"));

        // The administrator logs in with the empty password.
        const TUser admin = CheckLogin(kv, "admin", "");
        QCOMPARE(admin.iduser, 1);
        // Rights are indexed by module number, so each of the 57 modules must carry the full set.
        for (int module = 1; module <= 57; ++module)
            QCOMPARE(admin.hakakses[size_t(module)], THakSet::All());
    }

    void RefusesAnExistingDatabase()
    {
        TCreatedDatabase target;
        TKvDB kv;
        ConnectToServer(kv);
        // The first connection creates the database and then plants rows the refused creation must
        // not touch.
        CreateDatabase(kv, target.Name());
        kv.ExecSQL("insert into applog (aname, aver) values ('kept', '1')");
        kv.ExecSQL("insert into user_level (idlevel, namalevel) values (9, 'Tetap')");

        TKvDB second;
        ConnectToServer(second);
        QStringList lines;
        try {
            CreateDatabase(second, target.Name(), [&](const QString &text, bool) { lines << text; });
            QFAIL("an existing database was accepted");
        } catch (const EDatabaseError &e) {
            // 1050 is the server's "table already exists"; the message names applog, the table
            // creation stopped at.
            QCOMPARE(e.Code(), 1050);
            QVERIFY(e.Message().contains("applog"));
        }
        // Only the start message is reported; no success line follows the refusal.
        QCOMPARE(lines, QStringList({"Mencoba membuat database..."}));
        QCOMPARE(Scalar(kv, "select group_concat(aname) from applog"), QString("kept"));
        // The seeded administrator level plus the planted level 9.
        QCOMPARE(Scalar(kv, "select count(*) from user_level"), QString("2"));
        // Still the one administrator; the refused run added no second one.
        QCOMPARE(Scalar(kv, "select count(*) from user"), QString("1"));
    }

    // The amounts are pasted into the SQL as literals, so decimals stay exact. Fraction digits are
    // read one by one with trailing zeros dropped: "7.1010" gives "Satu Nol Satu", and a zero
    // integer part is left out, as in "0.05".
    void Terbilang_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("15") << "15" << "Lima Belas";
        QTest::newRow("1000") << "1000" << "Seribu";
        QTest::newRow("2024") << "2024" << "Dua Ribu Dua Puluh Empat";
        QTest::newRow("101") << "101" << "Seratus Satu";
        QTest::newRow("1000001") << "1000001" << "Satu Juta Satu";
        QTest::newRow("2.5") << "2.5" << "Dua Koma Lima";
        QTest::newRow("0.05") << "0.05" << "Koma Nol Lima";
        QTest::newRow("11000") << "11000" << "Sebelas Ribu";
        QTest::newRow("1000000") << "1000000" << "Satu Juta";
        QTest::newRow("12.3400") << "12.3400" << "Dua Belas Koma Tiga Empat";
        QTest::newRow("0") << "0" << "";
        QTest::newRow("1") << "1" << "Satu";
        QTest::newRow("10") << "10" << "Sepuluh";
        QTest::newRow("11") << "11" << "Sebelas";
        QTest::newRow("12") << "12" << "Dua Belas";
        QTest::newRow("19") << "19" << "Sembilan Belas";
        QTest::newRow("20") << "20" << "Dua Puluh";
        QTest::newRow("99") << "99" << "Sembilan Puluh Sembilan";
        QTest::newRow("100") << "100" << "Seratus";
        QTest::newRow("111") << "111" << "Seratus Sebelas";
        QTest::newRow("115") << "115" << "Seratus Lima Belas";
        QTest::newRow("999") << "999" << "Sembilan Ratus Sembilan Puluh Sembilan";
        QTest::newRow("1001") << "1001" << "Seribu Satu";
        QTest::newRow("2000") << "2000" << "Dua Ribu";
        QTest::newRow("21500") << "21500" << "Dua Puluh Satu Ribu Lima Ratus";
        QTest::newRow("100000") << "100000" << "Seratus Ribu";
        QTest::newRow("1100000") << "1100000" << "Satu Juta Seratus Ribu";
        QTest::newRow("2500000") << "2500000" << "Dua Juta Lima Ratus Ribu";
        QTest::newRow("1000000000") << "1000000000" << "Satu Milyar";
        QTest::newRow("3000000001") << "3000000001" << "Tiga Milyar Satu";
        QTest::newRow("1000000000000") << "1000000000000" << "Satu Trilyun";
        QTest::newRow("0.0001") << "0.0001" << "Koma Nol Nol Nol Satu";
        QTest::newRow("1.2345") << "1.2345" << "Satu Koma Dua Tiga Empat Lima";
        QTest::newRow("7.1010") << "7.1010" << "Tujuh Koma Satu Nol Satu";
        QTest::newRow("negative") << "-5" << "Minus Lima";
        const QString largest = "Sembilan Ratus Sembilan Puluh Sembilan Trilyun Sembilan Ratus Sembilan Puluh "
                                "Sembilan Milyar Sembilan Ratus Sembilan Puluh Sembilan Juta Sembilan Ratus "
                                "Sembilan Puluh Sembilan Ribu Sembilan Ratus Sembilan Puluh Sembilan Koma "
                                "Sembilan Sembilan Sembilan Sembilan";
        // Fifteen integer digits and four decimals, the widest amount in these rows; the negative
        // row adds only "Minus ".
        QTest::newRow("largest") << "999999999999999.9999" << largest;
        QTest::newRow("longest words") << "-999999999999999.9999" << "Minus " + largest;
    }
    void Terbilang()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        TTestDatabase db("terbilang");
        TKvDB kv;
        ConnectToServer(kv, db.Name());
        // The function is installed alone in a fresh database; "$$" is the delimiter, since its
        // body contains semicolons.
        kv.RunScript(SqlResource("terbilang.sql"), "$$");
        QCOMPARE(Scalar(kv, "select terbilang(" + amount + ")"), words);
    }

    // Without the sibling application's database the letters reference the employees of the
    // database itself, so documents can be saved; the keys are still enforced.
    void StandaloneLettersUseOwnEmployees()
    {
        TCreatedDatabase target;
        TKvDB kv;
        ConnectToServer(kv);
        CreateDatabase(kv, target.Name());
        // All foreign keys to karyawan point into one schema, and the next check shows it is this
        // database.
        QCOMPARE(Scalar(kv, "select count(distinct referenced_table_schema) from information_schema.key_column_usage "
                            "where table_schema = database() and referenced_table_name = 'karyawan'"),
                 QString("1"));
        QCOMPARE(Scalar(kv, "select max(referenced_table_schema) from information_schema.key_column_usage "
                            "where table_schema = database() and referenced_table_name = 'karyawan'"),
                 target.Name());
        // Three employees, so the letters inserted below can reference valid ids.
        kv.ExecSQL("insert into karyawan (idkaryawan, nik, nama) values (1,'K1','Ani'),(2,'K2','Budi'),(3,'K3','Citra')");
        kv.ExecSQL("insert into d_permohonancuti (id, no, unit, tglterbit, nomor, idkaryawan, idatasan, idmengetahui, "
                   "idcuti, perwakilan) values (1, 1, 'RSU', '2024-03-01', '001/CUTI/RSU/III/2024', 1, 2, 3, 1, 2)");
        kv.ExecSQL("insert into n_lembardisposisi (id, no) values (1, 1)");
        kv.ExecSQL("insert into n_lembardisposisitujuan (id, idx, idkaryawan) values (1, 1, 3)");
        kv.ExecSQL("insert into s1_notulen (id, judul, idpimpinan, idpimpinan2, idnotulis) values (1, 'Rapat', 1, 2, 3)");
        kv.ExecSQL("insert into s1_notulendetail (id, idx, idanggota) values (1, 1, 2)");
        QCOMPARE(Scalar(kv, "select count(*) from d_permohonancuti"), QString("1"));
        // 1452 is the server's error for a child row whose key has no parent; employee 99 does not
        // exist.
        QCOMPARE(ErrorCode([&] {
                     kv.ExecSQL("insert into d_permohonancuti (idkaryawan, idatasan, idmengetahui, idcuti) values (99, 1, 1, 1)");
                 }),
                 1452);
        // A minutes detail naming a member who is not an employee is refused as well.
        QCOMPARE(ErrorCode([&] { kv.ExecSQL("insert into s1_notulendetail (id, idx, idanggota) values (1, 2, 77)"); }), 1452);
        // A leave type in use cannot be deleted.
        QCOMPARE(ErrorCode([&] { kv.ExecSQL("delete from cuti where idcuti = 1"); }), 1451);
    }

    // With the sibling application's database on the server everything goes there: the
    // employee keys, the qualifier and the company profile.
    void SiblingDatabaseIsUsedWhenPresent()
    {
        TTestDatabase sibling("sibling");
        // The sibling holds only the two tables the creation reads from it: employees and the
        // profile settings.
        sibling.Exec("create table karyawan (idkaryawan int(11) not null auto_increment primary key, nik varchar(20), "
                     "nama varchar(40)) engine=InnoDB default charset=utf8");
        sibling.Exec("insert into karyawan values (10,'S10','Dokter A'),(11,'S11','Perawat B'),(12,'S12','Bidan C')");
        sibling.Exec("create table setting (nama varchar(20) not null primary key, nilai blob) engine=InnoDB default charset=utf8");
        sibling.Exec("insert into setting values ('nama','RSU Sehat'),('alamat','Jl. Mawar 1')");

        TCreatedDatabase target;
        TKvDB kv;
        ConnectToServer(kv);
        // No status callback; the sibling's name is given explicitly.
        CreateDatabase(kv, target.Name(), {}, sibling.Name());
        QCOMPARE(kv.dbklinova, sibling.Name());
        QCOMPARE(Scalar(kv, "select databasename from namadatabase where appname = 'klinova'"), sibling.Name());
        // The profile settings are copied over from the sibling's setting table.
        QCOMPARE(Scalar(kv, "select group_concat(concat(nama,'=',nilai) order by nama) from setting"),
                 QString("alamat=Jl. Mawar 1,nama=RSU Sehat"));
        QCOMPARE(Scalar(kv, "select max(referenced_table_schema) from information_schema.key_column_usage "
                            "where table_schema = database() and referenced_table_name = 'karyawan'"),
                 sibling.Name());

        // Employee 1 exists only locally; ids 10 to 12 exist only in the sibling.
        kv.ExecSQL("insert into karyawan (idkaryawan, nik, nama) values (1,'L1','Lokal')");
        kv.ExecSQL("insert into d_permohonancuti (idkaryawan, idatasan, idmengetahui, idcuti) values (10, 11, 12, 2)");
        // The local employee is refused, so the keys point to the sibling's karyawan and not to
        // the local one.
        QCOMPARE(ErrorCode([&] {
                     kv.ExecSQL("insert into d_permohonancuti (idkaryawan, idatasan, idmengetahui, idcuti) values (1, 11, 12, 2)");
                 }),
                 1452);
    }
};

// Runs every private slot without a GUI; the moc include is needed for the Q_OBJECT class in this
// file.
QTEST_GUILESS_MAIN(TSchemaTest)
#include "Schema.moc"
