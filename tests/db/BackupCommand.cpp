// The commands "inventarisasi backup" and "inventarisasi restore" of the built program, with a
// settings file written the way the program writes it.
#include "TestServer.h"

#include "db/KvDB.h"
#include "schema/CreateDatabase.h"
#include "schema/Restructur.h"

#include <QProcess>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#endif

using namespace TestSupport;

namespace {

// Outcome of one run of the program. exitCode stays -1 unless Run fills it from the finished
// process. out and err hold standard output and standard error, decoded with the local 8-bit
// codec.
struct TResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Path of the built program, found relative to the folder of this test executable. initTestCase
// checks that it exists and is executable before any test runs it.
QString Program()
{
    return QCoreApplication::applicationDirPath() + "/../src/app/inventarisasi";
}

// Starts the program and blocks for up to 120000 ms, two minutes. A run that outlasts that aborts
// the whole test executable through qFatal instead of failing one test. Both output streams are
// read only after the process has ended.
TResult Run(const QStringList &arguments)
{
    QProcess process;
    process.start(Program(), arguments);
    if (!process.waitForFinished(120000))
        qFatal("the program did not end");
    return TResult{process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
                   QString::fromLocal8Bit(process.readAllStandardError())};
}

// setting.ini for the database (password in the program's complemented form) and a backup folder.
QString WriteSettings(const QString &folder, const QString &database, const QString &password, const QString &backupFolder)
{
    // The host, port and user come from the test server, while the password and database come from
    // the caller, so a test can write a wrong password on purpose. The connection settings are
    // written to the file first and the backup folder is set afterwards. The returned path is what
    // the tests pass with --settings.
    const TServerAddress a = ServerAddress();
    const QString file = folder + "/setting.ini";
    TKvDB db;
    db.SetSettingsFile(file);
    TConnection *con = db.MainConnection();
    con->SetHostName(a.host);
    con->SetPort(a.port);
    con->SetUser(a.user);
    con->SetPassword(password);
    con->SetDatabase(database);
    db.WriteSettings(file);
    db.SetBackupDirectory(backupFolder);
    return file;
}

} // namespace

// Each test builds its own database, settings file and folders, then runs the program as a
// separate process. The program is judged only by its exit code, standard output, standard error,
// the files it leaves and the rows on the server.
class TBackupCommandTest : public QObject {
    Q_OBJECT
    int FCounter = 0;
    // Gives a fresh folder under the test's temporary folder, named cmd1, cmd2 and so on from
    // FCounter, so no two calls in one run share a folder.
    QString NewFolder()
    {
        const QString folder = TempFolder() + "/cmd" + QString::number(++FCounter);
        QDir().mkpath(folder);
        return folder;
    }

private slots:
    void initTestCase() { QVERIFY2(QFileInfo(Program()).isExecutable(), qPrintable(Program())); }

    void BackupThenRestore_data()
    {
        QTest::addColumn<bool>("folderArgument");
        QTest::newRow("folder on the command line") << true;
        QTest::newRow("backup folder of the settings") << false;
    }
    void BackupThenRestore()
    {
        QFETCH(bool, folderArgument);
        TTestDatabase db("cmd");
        db.Exec("CREATE TABLE barang (id INT PRIMARY KEY, nama VARCHAR(50))");
        db.Exec("INSERT INTO barang VALUES (1, 'Ambulance'), (2, 'Kursi roda')");
        const QString work = NewFolder();
        const QString settingsFolder = NewFolder();
        const QString backups = NewFolder();
        // With folderArgument true, the settings name the work folder and the command line names
        // backups, so finding the archive in backups shows that the command-line folder wins. With
        // false, only the settings name backups.
        const QString settings = WriteSettings(settingsFolder, db.Name(), ServerAddress().password,
                                               folderArgument ? work : backups);
        QStringList args{"backup"};
        if (folderArgument)
            args << backups;
        args << "--settings" << settings;
        const TResult backup = Run(args);
        QVERIFY2(backup.exitCode == 0, qPrintable(backup.err));
        // Exactly one archive ending in .sql.tqb must appear. Its name begins with host, port and
        // database name joined by underscores: for host h, port 3306 and database d it starts with
        // h_3306_d_.
        const QStringList files = QDir(backups).entryList({"*.sql.tqb"}, QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().startsWith(ServerAddress().host + "_" + QString::number(ServerAddress().port) + "_" + db.Name() + "_"));
        QVERIFY(backup.out.startsWith("Mencoba terkoneksi dengan database.... Database terhubung.\n"
                                      "Mencoba proses backup database....\n"));
        QVERIFY(backup.out.contains("\nSelesai\nBackup tersimpan: "));

        // Emptying the table after the backup makes the restore visible. The count stays 0 after
        // the refused restore, and the two rows return only after the run given --yes. The refusal
        // exits with 2, names --yes on standard error and prints nothing on standard output.
        db.Exec("DELETE FROM barang");
        const QString archive = backups + "/" + files.first();
        // Without --yes nothing happens.
        const TResult refused = Run({"restore", archive, "--settings", settings});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains("--yes"), qPrintable(refused.err));
        QVERIFY(refused.out.isEmpty());
        QCOMPARE(db.Scalar("SELECT COUNT(*) FROM `" + db.Name() + "`.barang"), QString("0"));

        const TResult restored = Run({"restore", archive, "--yes", "--settings", settings});
        QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
        QVERIFY(restored.out.startsWith("Mencoba proses restore database....\n"));
        QVERIFY(restored.out.contains("\nMemuat isi file backup... OK\n"));
        QVERIFY(restored.out.endsWith("Memasang isi baru ke database " + db.Name() + "... OK\nSelesai\n"));
        // Rows come back as id and name joined by | and ordered by id, and must match the two rows
        // inserted before the backup.
        QCOMPARE(db.Rows("SELECT * FROM `" + db.Name() + "`.barang ORDER BY id"), (QStringList{"1|Ambulance", "2|Kursi roda"}));
    }

    // Each row gives the arguments with %S and %F placeholders, whether the settings carry a wrong
    // password, the expected exit code and a piece of the error text. Exit code 2 marks refusals
    // of the command line itself (missing settings, bad file name, no file). Exit code 1 marks
    // failures met while working (wrong password, missing folder).
    void FailuresAreReportedWithTheirExitCode_data()
    {
        QTest::addColumn<QStringList>("args"); // %S: settings file, %F: a folder
        QTest::addColumn<bool>("wrongPassword");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("backup, wrong password") << QStringList{"backup", "%F", "--settings", "%S"} << true << 1 << "Access denied";
        QTest::newRow("backup, missing folder") << QStringList{"backup", "%F/tidakada", "--settings", "%S"} << false << 1
                                                << "Folder backup tidak ditemukan";
        QTest::newRow("backup, missing settings file") << QStringList{"backup", "--settings", "%F/tidakada.ini"} << false << 2
                                                       << "File setting tidak ditemukan";
        QTest::newRow("restore, not a backup file name") << QStringList{"restore", "%F/x.txt", "--yes", "--settings", "%S"}
                                                         << false << 2 << "harus berakhiran .sql atau .tqb";
        QTest::newRow("restore, wrong password") << QStringList{"restore", "%F/b.sql", "--yes", "--settings", "%S"} << true << 1
                                                 << "Access denied";
        QTest::newRow("restore without a file") << QStringList{"restore", "--yes", "--settings", "%S"} << false << 2
                                                << "Penggunaan: inventarisasi restore";
    }
    // Both b.sql and x.txt would drop the only table if run. So a final count of 1, no .tqb file
    // and no Selesai line together show that a failing case neither changed the database nor left
    // an archive.
    void FailuresAreReportedWithTheirExitCode()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, wrongPassword);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        TTestDatabase db("cmdfail");
        db.Exec("CREATE TABLE barang (id INT PRIMARY KEY)");
        db.Exec("INSERT INTO barang VALUES (7)");
        const QString folder = NewFolder();
        {
            // The files are opened in an inner scope so that they are closed, and their contents
            // written, before the program reads them.
            QFile f(folder + "/b.sql");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("DROP TABLE IF EXISTS barang;\n");
            QFile t(folder + "/x.txt");
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write("DROP TABLE IF EXISTS barang;\n");
        }
        const QString settings = WriteSettings(NewFolder(), db.Name(), wrongPassword ? "salah" : ServerAddress().password, folder);
        // Placeholders are replaced in place: %F/tidakada becomes the new folder followed by
        // /tidakada, and %S becomes the settings path.
        for (QString &a : args)
            a.replace("%S", settings).replace("%F", folder);
        const TResult result = Run(args);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(!result.out.contains("Selesai"));
        QCOMPARE(QDir(folder).entryList({"*.tqb"}, QDir::Files), QStringList());
        QCOMPARE(db.Scalar("SELECT COUNT(*) FROM `" + db.Name() + "`.barang"), QString("1"));
    }

    // With an empty backup folder in the settings and none on the command line, the archive lands
    // in the folder that holds setting.ini. The printed path uses the platform's native
    // separators.
    void EmptyBackupFolderMeansTheSettingsFolder()
    {
        TTestDatabase db("cmdempty");
        db.Exec("CREATE TABLE barang (id INT PRIMARY KEY)");
        const QString settingsFolder = NewFolder();
        const QString settings = WriteSettings(settingsFolder, db.Name(), ServerAddress().password, QString());
        const TResult backup = Run({"backup", "--settings", settings});
        QVERIFY2(backup.exitCode == 0, qPrintable(backup.err));
        const QStringList files = QDir(settingsFolder).entryList({"*.sql.tqb"}, QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY2(backup.out.contains("Backup tersimpan: " + QDir::toNativeSeparators(settingsFolder + "/" + files.first())),
                 qPrintable(backup.out));
    }

    void SampleDataAsksForYes()
    {
        TTestDatabase test("cmdsample");
        {
            // The schema is built by CreateDatabase and RestructurDatabase through a connection
            // whose object ends with the inner scope. The user penguji is then added as a marker.
            // It survives the refused run and is gone after sample-data --yes.
            TKvDB kv;
            const TServerAddress a = test.Address();
            QVERIFY(kv.ConnectTo(a.host, a.user, a.port, test.Name(), a.password));
            CreateDatabase(kv, test.Name());
            RestructurDatabase(kv);
        }
        test.Exec("INSERT INTO `user` (uname, nama, idlevel) VALUES ('penguji', 'Penguji', 1)");
        const QString settings = WriteSettings(NewFolder(), test.Name(), ServerAddress().password, QString());

        const TResult refused = Run({"sample-data", "--settings", settings});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains("--yes"), qPrintable(refused.err));
        QVERIFY(refused.out.isEmpty());
        QCOMPARE(test.Scalar("SELECT COUNT(*) FROM `user` WHERE uname = 'penguji'"), QString("1"));

        const TResult filled = Run({"sample-data", "--yes", "--settings", settings});
        QVERIFY2(filled.exitCode == 0, qPrintable(filled.err));
        // Selesai must be printed exactly once for the whole sample-data run.
        QCOMPARE(filled.out.count("Selesai"), 1);
        QCOMPARE(test.Scalar("SELECT COUNT(*) FROM `user` WHERE uname = 'penguji'"), QString("0"));
    }

#ifdef Q_OS_UNIX
    void KilledRestoreLeavesTheDatabaseWholeAndNoPassword()
    {
        // Filling barang with 400000 rows from the seq_1_to_400000 sequence table makes the
        // restore take long enough to be killed part way. The database is then changed after the
        // backup, so the old and restored states can be told apart. The test is built only where
        // SIGKILL exists.
        TTestDatabase db("cmdkill");
        db.Exec("CREATE TABLE barang (id INT PRIMARY KEY, nama VARCHAR(50))");
        db.Exec("INSERT INTO barang SELECT seq, CONCAT('Barang nomor ', seq) FROM seq_1_to_400000");
        const QString folder = NewFolder();
        const QString tmp = NewFolder();
        const QString password = ServerAddress().password;
        const QString settings = WriteSettings(NewFolder(), db.Name(), password, folder);
        const TResult backup = Run({"backup", "--settings", settings});
        QVERIFY2(backup.exitCode == 0, qPrintable(backup.err));
        const QString archive = folder + "/" + QDir(folder).entryList({"*.sql.tqb"}, QDir::Files).value(0);
        // The database now differs from the backup: after the kill it must be one or the other.
        db.Exec("DELETE FROM barang WHERE id > 10");
        db.Exec("CREATE TABLE tambahan (a INT)");
        // The state lists each table with whether TABLE_ROWS is above zero, plus the number of
        // schemas named after the database followed by an underscore. The \\_ makes the underscore
        // literal in LIKE. Any helper schema created, or any table emptied or filled, makes it
        // differ from before.
        const auto state = [&db] {
            return db.Rows("SELECT TABLE_NAME, TABLE_ROWS > 0 FROM information_schema.TABLES WHERE TABLE_SCHEMA = '"
                           + db.Name() + "' ORDER BY TABLE_NAME")
                   + db.Rows("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE '" + db.Name()
                             + "\\_%'");
        };
        const QStringList before = state();
        const QString count = "SELECT COUNT(*) FROM `" + db.Name() + "`.barang";

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // TMPDIR points the program's temporary files into tmp, which is searched for the password
        // afterwards.
        environment.insert("TMPDIR", tmp);
        process.setProcessEnvironment(environment);
        process.start(Program(), {"restore", archive, "--yes", "--settings", settings});
        QVERIFY(process.waitForStarted());
        // Kill it as soon as the restore changes anything on the server.
        while (process.state() == QProcess::Running && state() == before)
            QThread::msleep(2);
        ::kill(pid_t(process.processId()), SIGKILL);
        // The loop above polls every 2 ms and stops early if the process ends by itself. SIGKILL
        // cannot be caught, so the program gets no chance to clean up, and the server holds
        // whatever an abrupt end leaves.
        QVERIFY(process.waitForFinished(60000));

        const QStringList tables = db.Rows("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '"
                                           + db.Name() + "' ORDER BY TABLE_NAME");
        // The database must be wholly one of the two states. Either both tables remain with the 10
        // rows left by the delete, or only barang remains with all 400000 rows of the backup.
        if (tables == QStringList{"barang", "tambahan"}) {
            QCOMPARE(db.Scalar(count), QString("10")); // the old content, whole
        } else {
            QCOMPARE(tables, QStringList{"barang"}); // or the backup's, whole
            QCOMPARE(db.Scalar(count), QString("400000"));
        }
        // Nothing that holds the password is left behind.
        QDirIterator it(tmp, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        // Every file under tmp, hidden ones and those in subfolders included, is read whole and
        // must not contain the password's UTF-8 bytes.
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains(password.toUtf8()), qPrintable(it.filePath()));
        }
        // Helper schemas that the killed run may have left are dropped so they do not stay on the
        // test server.
        for (const QString &helper : db.Rows("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE '"
                                             + db.Name() + "\\_%'"))
            db.Exec("DROP DATABASE IF EXISTS `" + helper + "`");
    }
#endif
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application object. The .moc include supplies
// the meta-object code for the class declared in this file.
QTEST_GUILESS_MAIN(TBackupCommandTest)
#include "BackupCommand.moc"
