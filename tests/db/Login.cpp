// Login against the user table: the administrator of the reset script, both digest forms, the
// move of an MD5 account to the salted hash at its login,
// inactive accounts, hostile input, levels without rights, the rights statements of a level,
// and the sibling application's accounts.
#include "TestServer.h"

#include "auth/Login.h"
#include "auth/PasswordHash.h"
#include "auth/Rights.h"
#include "company/ProgramOptions.h"
#include "db/KvDB.h"
#include "schema/CreateDatabase.h"
#include "schema/SiblingDatabase.h"
#include "schema/SqlResources.h"
#include "util/Errors.h"

#include <QtTest>

using namespace TestSupport;

namespace {

void Connect(TKvDB &kv, const QString &database)
{
    const TServerAddress a = ServerAddress();
    QVERIFY(kv.ConnectTo(a.host, a.user, a.port, database, a.password));
}

// The schema with its own employee table, the reset script and the administrator's rights.
void PrepareDatabase(TKvDB &kv)
{
    kv.RunScript(SchemaScript("`karyawan`"), ";");
    kv.RunScript("SET FOREIGN_KEY_CHECKS=0;\n" + SqlResource("reset.sql") + "\nSET FOREIGN_KEY_CHECKS=1;", ";");
    EnsureLevelRights(kv, 1);
}

enum NOutcome { loggedIn, refused, otherError };

NOutcome TryLogin(TKvDB &kv, const QString &uname, const QString &password, TUser *user = nullptr)
{
    try {
        const TUser u = CheckLogin(kv, uname, password);
        if (user)
            *user = u;
        return loggedIn;
    } catch (const ELoginFailed &e) {
        return e.Message() == QLatin1String("Username atau password login salah") ? refused : otherError;
    } catch (...) {
        return otherError;
    }
}

} // namespace

class TLoginTest : public QObject {
    Q_OBJECT
    // One prepared database serves every row of the hostile-input table (they only read).
    std::unique_ptr<TTestDatabase> FHostileDb;
    std::unique_ptr<TKvDB> FHostileKv;

private slots:
    // As the program does at start: every connect looks the sibling database up.
    void initTestCase() { InstallSiblingLookUp(); }

    void AdministratorWithEmptyPassword()
    {
        TTestDatabase db("login_admin");
        TKvDB kv;
        Connect(kv, db.Name());
        PrepareDatabase(kv);

        CurrentUser().Clear();
        Login(kv, "admin", "");
        const TUser &u = CurrentUser();
        QCOMPARE(u.iduser, 1);
        QCOMPARE(u.idlevel, 1);
        QCOMPARE(u.idkaryawan, 0);
        QCOMPARE(u.uname, QString("admin"));
        QCOMPARE(u.nama, QString("Administrator"));
        QCOMPARE(u.pwd, QString(""));
        QVERIFY(!u.fullaccess);
        for (int module = 1; module <= 57; ++module)
            QCOMPARE(u.hakakses[size_t(module)], THakSet::All());
        QVERIFY(HasRight(52, {haStatus, haTambah, haUbah, haHapus, haCetak}));
        // The login brought in the inventory tables.
        QCOMPARE(db.Scalar("select count(*) from lokasi"), QString("466"));

        Logout();
        QCOMPARE(CurrentUser().iduser, 0);
        QVERIFY(!HasRight(52, haStatus));
        QCOMPARE(TryLogin(kv, "admin", "x"), refused);
        QCOMPARE(TryLogin(kv, "admin", " "), refused);
        // The name compares without regard to case, as the column's collation does.
        QCOMPARE(TryLogin(kv, "ADMIN", ""), loggedIn);
    }

    void RefusedLoginKeepsTheUser()
    {
        TTestDatabase db("login_keep");
        TKvDB kv;
        Connect(kv, db.Name());
        PrepareDatabase(kv);
        Login(kv, "admin", "");
        QVERIFY_THROWS_EXCEPTION(ELoginFailed, Login(kv, "admin", "salah"));
        QCOMPARE(CurrentUser().iduser, 1);
        Logout();
    }

    void BothDigestFormsAndInactiveAccounts_data()
    {
        QTest::addColumn<QString>("storedPwd"); // SQL expression
        QTest::addColumn<int>("aktif");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("upper-case digest") << "upper(md5('Rahasia9'))" << 1 << "Rahasia9" << true;
        QTest::newRow("lower-case digest") << "md5('Rahasia9')" << 1 << "Rahasia9" << true;
        QTest::newRow("password is case-sensitive") << "md5('Rahasia9')" << 1 << "rahasia9" << false;
        QTest::newRow("inactive account") << "md5('Rahasia9')" << 0 << "Rahasia9" << false;
        QTest::newRow("non-Latin password") << "md5('кириллица 漢字')" << 1 << "кириллица 漢字" << true;
    }
    void BothDigestFormsAndInactiveAccounts()
    {
        QFETCH(QString, storedPwd);
        QFETCH(int, aktif);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        TTestDatabase db("login_digest");
        TKvDB kv;
        Connect(kv, db.Name());
        PrepareDatabase(kv);
        db.Exec("insert into user_level values (2, 'Staf')");
        db.Exec("insert into user_hakakses (idlevel, idmenu, status, cetak) values (2, 40, 1, 1)");
        db.Exec("insert into karyawan (idkaryawan, nik, nama) values (7, 'K7', 'Sari')");
        db.Exec("insert into user (iduser, uname, nama, idkaryawan, pwd, idlevel, aktif) values (5, 'sari', 'Sari W', 7, " +
                storedPwd + ", 2, " + QString::number(aktif) + ")");
        TUser u;
        QCOMPARE(TryLogin(kv, "sari", typed, &u), accepted ? loggedIn : refused);
        if (accepted) {
            QCOMPARE(u.iduser, 5);
            QCOMPARE(u.idlevel, 2);
            QCOMPARE(u.idkaryawan, 7);
            QCOMPARE(u.nama, QString("Sari W"));
            QCOMPARE(u.pwd, typed);
            QVERIFY(HasRight(u, 40, haStatus));
            QVERIFY(HasRight(u, 40, haCetak));
            QVERIFY(!HasRight(u, 40, haTambah));
            QVERIFY(!HasRight(u, 41, haStatus));
        }
    }

    // An account with only the old MD5 digest gets the salted hash at its next login; the digest
    // is emptied unless the program setting keeps it for older workstations. A wrong password
    // fails before and after, the next login goes by the hash, and the history says that the
    // password columns changed but not what they hold.
    void Md5AccountIsRehashedAtLogin_data()
    {
        QTest::addColumn<bool>("keepMd5");
        QTest::newRow("digest emptied") << false;
        QTest::newRow("digest kept by the setting") << true;
    }
    void Md5AccountIsRehashedAtLogin()
    {
        QFETCH(bool, keepMd5);
        TTestDatabase db("login_rehash");
        TKvDB kv;
        Connect(kv, db.Name());
        PrepareDatabase(kv);
        SetKeepMd5Passwords(keepMd5, &kv);
        db.Exec("insert into user_level values (2, 'Staf')");
        db.Exec("insert into user (iduser, uname, nama, pwd, idlevel, aktif) values "
                "(5, 'sari', 'Sari W', upper(md5('Rahasia9')), 2, 1), (6, 'budi', 'Budi', md5('Rahasia9'), 2, 1)");
        QCOMPARE(TryLogin(kv, "sari", "rahasia9"), refused);

        Login(kv, "sari", "Rahasia9");
        Logout();
        const QString md5 = db.Scalar("select upper(md5('Rahasia9'))");
        const QString hash = db.Scalar("select pwhash from user where iduser = 5");
        QVERIFY2(hash.startsWith("pbkdf2-sha256$600000$"), qPrintable(hash));
        QVERIFY(VerifyPasswordHash("Rahasia9", hash));
        QCOMPARE(db.Scalar("select pwd from user where iduser = 5"), keepMd5 ? md5 : QString(""));
        // Nobody else's row was touched.
        QCOMPARE(db.Scalar("select concat(pwd = md5('Rahasia9'), '/', isnull(pwhash)) from user where iduser = 6"), QString("1/1"));

        QCOMPARE(TryLogin(kv, "sari", "Rahasia9"), loggedIn);
        QCOMPARE(TryLogin(kv, "sari", "rahasia9"), refused);
        QCOMPARE(TryLogin(kv, "sari", ""), refused);
        QCOMPARE(TryLogin(kv, "sari", md5), refused);
        QCOMPARE(TryLogin(kv, "budi", "Rahasia"), refused);
        // Another login leaves the row as it is.
        Login(kv, "sari", "Rahasia9");
        Logout();
        QCOMPARE(db.Scalar("select concat(pwhash, '/', pwd) from user where iduser = 5"), hash + "/" + (keepMd5 ? md5 : ""));

        // An older workstation changes the password in the digest alone: while the setting keeps
        // the digests that counts (and the hash follows); otherwise the digest opens nothing.
        db.Exec("update user set pwd = upper(md5('Baru1')) where iduser = 5");
        QCOMPARE(TryLogin(kv, "sari", "Baru1"), keepMd5 ? loggedIn : refused);
        QCOMPARE(TryLogin(kv, "sari", "Rahasia9"), loggedIn);
        if (keepMd5) {
            Login(kv, "sari", "Baru1");
            Logout();
            QVERIFY(VerifyPasswordHash("Baru1", db.Scalar("select pwhash from user where iduser = 5")));
            QCOMPARE(TryLogin(kv, "sari", "Rahasia9"), refused);
        }

        // The rehash of budi (the history triggers are there since the first login).
        db.Exec("delete from riwayat");
        Login(kv, "budi", "Rahasia9");
        Logout();
        const QString budi = db.Scalar("select pwhash from user where iduser = 6");
        QVERIFY(VerifyPasswordHash("Rahasia9", budi));
        const QString recorded = db.Scalar("select group_concat(perubahan) from riwayat where tabel = 'user' and kunci = '6'");
        QCOMPARE(db.Scalar("select concat_ws('/', json_unquote(json_extract(perubahan, '$.pwhash[0]')), "
                           "json_unquote(json_extract(perubahan, '$.pwhash[1]')), json_unquote(json_extract(perubahan, '$.pwd[0]')), "
                           "json_unquote(json_extract(perubahan, '$.pwd[1]'))) from riwayat where tabel = 'user' and kunci = '6'"),
                 // Kept, budi's lower-case digest is written again in upper case.
                 QString(keepMd5 ? "null/(disembunyikan)/(disembunyikan)/(disembunyikan)" : "null/(disembunyikan)/(disembunyikan)/"));
        QVERIFY(!recorded.contains(budi.section('$', 3, 3)));
        QVERIFY(!recorded.contains(budi.section('$', 2, 2)));
    }

    void HostileInputOnlyFails_data()
    {
        QTest::addColumn<QString>("uname");
        QTest::addColumn<QString>("password");
        const QString q = "'";
        QTest::newRow("quote in name") << "o'brien" << "";
        QTest::newRow("or-true in name") << "admin' or '1'='1" << "";
        QTest::newRow("comment after name") << "admin' -- " << "x";
        QTest::newRow("hash comment") << "admin'#" << "x";
        QTest::newRow("block comment") << "admin'/*" << "*/ or 1=1 or '";
        QTest::newRow("backslash quote in name") << "admin\\' or 1=1 -- " << "x";
        QTest::newRow("trailing backslash") << "admin\\" << ") or (1=1";
        QTest::newRow("or-true in password") << "admin" << "') or ('1'='1";
        QTest::newRow("backslash in password") << "admin" << "\\') or 1=1 -- ";
        QTest::newRow("stacked statement") << "admin'; drop table user; --" << "";
        QTest::newRow("double quotes") << "\"admin\"" << "\"\"";
        QTest::newRow("union") << "x' union select 1,2,3,4,5,6,7,8,9,10,11,12,13,14 -- " << "";
        QTest::newRow("very long name") << QString(100000, 'a') << "";
        QTest::newRow("very long password") << "admin" << QString(200000, 'p');
        QTest::newRow("many quotes") << QString(5000, '\'') << QString(5000, '\\');
        QTest::newRow("non-Latin name") << "管理者" << "пароль";
        QTest::newRow("emoji") << "admin😀" << "😀";
        QTest::newRow("control characters") << QString("adm") + QChar(0) + "in" << QString("\r\n\t") + QChar(0);
        QTest::newRow("empty name") << "" << "";
        QTest::newRow("percent wildcard") << "%" << "%";
        QTest::newRow("underscore wildcard") << "_dmin" << "";
    }
    void HostileInputOnlyFails()
    {
        QFETCH(QString, uname);
        QFETCH(QString, password);
        if (!FHostileDb) {
            FHostileDb = std::make_unique<TTestDatabase>("login_hostile");
            FHostileKv = std::make_unique<TKvDB>();
            Connect(*FHostileKv, FHostileDb->Name());
            PrepareDatabase(*FHostileKv);
        }
        TTestDatabase &db = *FHostileDb;
        TKvDB &kv = *FHostileKv;
        QCOMPARE(TryLogin(kv, uname, password), refused);
        // Nothing was changed and the administrator still logs in.
        QCOMPARE(db.Scalar("select count(*) from user"), QString("1"));
        QCOMPARE(TryLogin(kv, "admin", ""), loggedIn);
    }

    void cleanupTestCase()
    {
        FHostileKv.reset();
        FHostileDb.reset();
    }

    void LevelWithoutRightsLogsInWithNothing()
    {
        TTestDatabase db("login_norights");
        TKvDB kv;
        Connect(kv, db.Name());
        PrepareDatabase(kv);
        db.Exec("insert into user_level values (3, 'Tamu')");
        db.Exec("insert into user (iduser, uname, nama, pwd, idlevel) values (8, 'tamu', 'Tamu', md5('t'), 3)");
        TUser u;
        QCOMPARE(TryLogin(kv, "tamu", "t", &u), loggedIn);
        QCOMPARE(u.iduser, 8);
        QCOMPARE(u.idkaryawan, 0);
        for (int module = 1; module <= 57; ++module) {
            QVERIFY(u.hakakses[size_t(module)].IsEmpty());
            QVERIFY(!HasRight(u, module, haStatus));
            QVERIFY(HasRight(u, module, THakSet()));
        }
    }

    void OutOfRangeRightsRowsAreSkipped()
    {
        TTestDatabase db("login_range");
        TKvDB kv;
        Connect(kv, db.Name());
        PrepareDatabase(kv);
        db.Exec("insert into user_level values (4, 'Gudang')");
        db.Exec("insert into user_hakakses (idlevel, idmenu, status, tambah, ubah, hapus, cetak) values "
                "(4, 0, 1, 1, 1, 1, 1), (4, 58, 1, 1, 1, 1, 1), (4, 99, 1, 1, 1, 1, 1), "
                "(4, 52, 1, 1, 0, 0, 0), (4, 57, 1, 0, 0, 0, 1)");
        db.Exec("insert into user (iduser, uname, nama, pwd, idlevel) values (9, 'gudang', 'Gudang', md5('g'), 4)");
        TUser u;
        QCOMPARE(TryLogin(kv, "gudang", "g", &u), loggedIn);
        QCOMPARE(u.hakakses[52], THakSet({haStatus, haTambah}));
        QCOMPARE(u.hakakses[57], THakSet({haStatus, haCetak}));
        int granted = 0;
        for (int module = 1; module <= 57; ++module)
            granted += u.hakakses[size_t(module)].IsEmpty() ? 0 : 1;
        QCOMPARE(granted, 2);
    }

    void LevelRightsRows()
    {
        TTestDatabase db("login_levels");
        TKvDB kv;
        Connect(kv, db.Name());
        PrepareDatabase(kv);
        // Level 1 always gets every right back.
        db.Exec("update user_hakakses set status = 0, cetak = 0 where idlevel = 1 and idmenu in (3, 40)");
        db.Exec("delete from user_hakakses where idlevel = 1 and idmenu = 57");
        EnsureLevelRights(kv, 1);
        QCOMPARE(db.Scalar("select count(*) from user_hakakses where idlevel = 1 and status + tambah + ubah + hapus + cetak = 5"),
                 QString("58"));
        // Another level keeps its rows and gets the missing ones with nothing granted.
        db.Exec("insert into user_level values (5, 'Keuangan')");
        for (int module = 1; module <= 10; ++module)
            db.Exec(QString("insert into user_hakakses (idlevel, idmenu, status, cetak) values (5, %1, 1, 1)").arg(module));
        EnsureLevelRights(kv, 5);
        QCOMPARE(db.Scalar("select count(*) from user_hakakses where idlevel = 5"), QString("58"));
        QCOMPARE(db.Scalar("select count(*) from user_hakakses where idlevel = 5 and idmenu <= 10 and status = 1 and cetak = 1 "
                           "and tambah = 0"),
                 QString("10"));
        QCOMPARE(db.Scalar("select count(*) from user_hakakses where idlevel = 5 and idmenu > 10 "
                           "and status + tambah + ubah + hapus + cetak = 0"),
                 QString("48"));
        // Deleting a level removes its rights rows.
        db.Exec("delete from user_level where idlevel = 5");
        QCOMPARE(db.Scalar("select count(*) from user_hakakses where idlevel = 5"), QString("0"));
    }

    // The sibling application's accounts are used when its database exists; a name of a
    // database that does not exist is ignored and the local accounts are used.
    void SiblingAccounts()
    {
        TTestDatabase sibling("login_sibling");
        sibling.Exec("create table user (iduser int primary key, uname varchar(20), nama varchar(40), idkaryawan int, "
                     "pwd varchar(50), idlevel int not null, aktif tinyint default 1) default charset=utf8");
        sibling.Exec("create table user_hakakses (idlevel int, idmenu int, status tinyint(1), tambah tinyint(1), "
                     "ubah tinyint(1), hapus tinyint(1), cetak tinyint(1), primary key (idlevel, idmenu)) default charset=utf8");
        sibling.Exec("insert into user values (21, 'dokter', 'Dr. Sinta', 4, md5('obat'), 7, 1)");
        sibling.Exec("insert into user_hakakses values (7, 5, 1, 1, 1, 0, 0)");

        TTestDatabase db("login_local");
        TKvDB kv;
        Connect(kv, db.Name());
        PrepareDatabase(kv);
        db.Exec("insert into namadatabase values (1, 'klinova', '" + sibling.Name() + "')");
        RefreshSiblingDatabase(kv);
        QCOMPARE(kv.dbklinova, sibling.Name());
        TUser u;
        QCOMPARE(TryLogin(kv, "dokter", "obat", &u), loggedIn);
        QCOMPARE(u.iduser, 21);
        QCOMPARE(u.idlevel, 7);
        QCOMPARE(u.idkaryawan, 4);
        QCOMPARE(u.hakakses[5], THakSet({haStatus, haTambah, haUbah}));
        QCOMPARE(TryLogin(kv, "admin", ""), refused); // a local account only

        db.Exec("update namadatabase set databasename = 'tq_wrn_klinova_absent' where idapp = 1");
        RefreshSiblingDatabase(kv);
        QCOMPARE(kv.dbklinova, QString());
        QCOMPARE(TryLogin(kv, "admin", ""), loggedIn);

        // A stale qualifier naming a missing database does not break the login either.
        kv.dbklinova = "tq_wrn_klinova_absent";
        QCOMPARE(TryLogin(kv, "admin", ""), loggedIn);
        QCOMPARE(kv.dbklinova, QString());
        // Nor does a reconnect, which looks the name up again.
        QVERIFY(kv.Connect());
        QCOMPARE(kv.dbklinova, QString());
        db.Exec("update namadatabase set databasename = '" + sibling.Name() + "' where idapp = 1");
        QVERIFY(kv.Connect());
        QCOMPARE(kv.dbklinova, sibling.Name());
    }
};

QTEST_GUILESS_MAIN(TLoginTest)
#include "Login.moc"
