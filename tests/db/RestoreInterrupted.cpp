// A restore stopped half-way through its swap (the program killed, the machine gone down): the
// next login finds a database with all its history triggers and routines, and the next restore
// says what the stopped ones left behind and removes it.
#include "RestoreSupport.h"

#include "db/KvDB.h"
#include "schema/CreateDatabase.h"
#include "schema/Restructur.h"

#include <QLockFile>
#include <QtTest>

using namespace TestSupport;

namespace {

// What the test hook throws to stop a restore as if the program had been killed there.
struct TKilled {};

// The text of a lock file left by a process that has ended (a killed program's).
QByteArray DeadLockFile()
{
    QProcess ended;
    ended.start("true");
    ended.waitForStarted();
    const qint64 pid = ended.processId();
    ended.waitForFinished();
    QTemporaryDir folder;
    QLockFile lock(folder.path() + "/x.lock");
    lock.lock();
    QFile file(folder.path() + "/x.lock");
    file.open(QIODevice::ReadOnly);
    const QByteArray text = file.readAll();
    lock.unlock();
    return QByteArray::number(pid) + text.mid(text.indexOf('\n'));
}

const char *const TriggerCount = "select count(*) from information_schema.triggers where trigger_schema = database()";
const char *const RoutineNames = "select group_concat(routine_name order by routine_name) from information_schema.routines"
                                 " where routine_schema = database()";

} // namespace

class TRestoreInterruptedTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TTestDatabase> FDb;
    QString FArchive;
    QStringList FObjects; // trigger count and routine names of the program's database
    QString FLeft;        // the work folder a killed restore left

private slots:
    void initTestCase()
    {
        const QString temp = TempFolder() + "/tmp";
        QDir().mkpath(temp);
        qputenv("TMPDIR", temp.toLocal8Bit());
        QCOMPARE(QDir::tempPath(), QDir(temp).absolutePath());

        // One database made by the program, and its backup.
        FDb = std::make_unique<TTestDatabase>("kil");
        const TServerAddress a = FDb->Address();
        QVERIFY(KvDB()->ConnectTo(a.host, a.user, a.port, FDb->Name(), a.password));
        CreateDatabase(*KvDB(), FDb->Name());
        RestructurDatabase(*KvDB());
        KvDB()->ExecSQL("insert into jabatan (id, nama) values (1, 'Kepala')");
        KvDB()->MainConnection()->Close();
        FObjects = QStringList{FDb->Scalar(TriggerCount), FDb->Scalar(RoutineNames)};
        QVERIFY(FObjects.first().toInt() > 100);
        // The history routines (the words function, the old-history housekeeping) and terbilang.
        QCOMPARE(FObjects.last(), QString("riwayat_hapus_lama,riwayat_teks,terbilang"));
        const QString folder = TempFolder() + "/backups";
        QDir().mkpath(folder);
        FArchive = BackupDatabase(folder + "/k.sql", LoginFor(FDb->Name()), true);
    }

    // Killed before each step of the swap: after the next login's upgrade the database has its
    // old or its new rows, every history trigger and both routines, and records the next change.
    void NextLoginFindsACompleteDatabase_data()
    {
        QTest::addColumn<QString>("step");
        for (const char *step : {"siapkan", "picu", "tukar", "objek", "bersih"})
            QTest::newRow(step) << QString(step);
    }
    void NextLoginFindsACompleteDatabase()
    {
        QFETCH(QString, step);
        TTestDatabase &db = *FDb;
        db.Exec("replace into jabatan (id, nama) values (2, 'Perawat')");
        SetRestoreStepHook([step](const QString &name) {
            if (name == step)
                throw TKilled();
        });
        bool killed = false;
        try {
            RestoreDatabase(FArchive, LoginFor(db.Name()), {});
        } catch (const TKilled &) {
            killed = true;
        }
        SetRestoreStepHook({});
        QVERIFY(killed);
        QVERIFY(!HelperDatabases(db, db.Name()).isEmpty());

        // The next login.
        const TServerAddress a = db.Address();
        QVERIFY(KvDB()->ConnectTo(a.host, a.user, a.port, db.Name(), a.password));
        RestructurDatabase(*KvDB());
        KvDB()->MainConnection()->Close();
        QCOMPARE(QStringList({db.Scalar(TriggerCount), db.Scalar(RoutineNames)}), FObjects);
        const QString rows = db.Scalar("select group_concat(nama order by id) from jabatan");
        QVERIFY2(rows == "Kepala" || rows == "Kepala,Perawat", qPrintable(rows));
        db.Exec("insert into jabatan (id, nama) values (3, 'Bidan')");
        QCOMPARE(db.Scalar("select concat_ws('/', tabel, kunci, aksi) from riwayat order by idriwayat desc limit 1"),
                 QString("jabatan/3/I"));
        db.Exec("delete from jabatan where id = 3");
    }

    // The next restore names the helper databases and the work folder (with its safety dump)
    // that the killed ones left, removes them, and leaves a work folder of a living run alone.
    void NextRestoreRemovesTheLeftovers()
    {
        TTestDatabase &db = *FDb;
        FLeft = QDir::tempPath() + "/inv-maint-mati01";
        QVERIFY(QDir().mkpath(FLeft));
        WriteFile(FLeft + "/safety.sql", "CREATE TABLE x (a INT);\n");
        WriteFile(FLeft + "/aktif.lock", DeadLockFile());
        QStringList helpers = HelperDatabases(db, db.Name());
        QVERIFY(helpers.size() >= 5);
        // A restore killed while loading leaves its load account beside its helper database.
        const QString loading = helpers.filter("_restore_").value(0);
        QVERIFY(!loading.isEmpty());
        const QString account = "'inv_restore_" + loading.section('_', -1) + "'@'localhost'";
        db.Exec("CREATE USER " + account + " IDENTIFIED BY 'x'");
        helpers << account;
        TMysqlTools running(LoginFor(db.Name())); // another restore still at work

        TStatusLog log;
        QVERIFY(RestoreDatabase(FArchive, LoginFor(db.Name()), log.status));
        const QStringList removal = log.lines.filter("Menghapus sisa restore yang terhenti");
        QCOMPARE(removal.size(), 1);
        QVERIFY2(removal.first().endsWith(" OK"), qPrintable(removal.first()));
        for (const QString &helper : helpers)
            QVERIFY2(removal.first().contains(helper), qPrintable(removal.first()));
        QVERIFY2(removal.first().contains(QDir::toNativeSeparators(FLeft)), qPrintable(removal.first()));
        QVERIFY(!removal.first().contains(running.WorkFolder()));
        QCOMPARE(log.lines.last(), QString("Selesai"));
        QCOMPARE(HelperDatabases(db, db.Name()), QStringList());
        QCOMPARE(db.Scalar("SELECT COUNT(*) FROM mysql.user WHERE CONCAT(QUOTE(user), '@', QUOTE(host)) = '"
                           + QString(account).replace("'", "''") + "'"),
                 QString("0"));
        QVERIFY(!QFileInfo::exists(FLeft));
        QVERIFY(QFileInfo::exists(running.WorkFolder()));
        QCOMPARE(QStringList({db.Scalar(TriggerCount), db.Scalar(RoutineNames)}), FObjects);
        QCOMPARE(db.Scalar("select group_concat(nama order by id) from jabatan"), QString("Kepala"));

        // Nothing left: the next restore has nothing to remove.
        TStatusLog again;
        QVERIFY(RestoreDatabase(FArchive, LoginFor(db.Name()), again.status));
        QCOMPARE(again.lines.filter("Menghapus sisa restore").size(), 0);
    }

    void cleanupTestCase()
    {
        FDb.reset();
        // No work folder outlives a run.
        QCOMPARE(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(TRestoreInterruptedTest)
#include "RestoreInterrupted.moc"
