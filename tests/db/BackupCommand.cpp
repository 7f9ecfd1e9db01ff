// The commands "inventarisasi backup" and "inventarisasi restore" of the built program, with a
// settings file written the way the program writes it.
#include "TestServer.h"

#include "db/KvDB.h"

#include <QProcess>
#include <QtTest>

using namespace TestSupport;

namespace {

struct TResult {
    int exitCode = -1;
    QString out;
    QString err;
};

QString Program()
{
    return QCoreApplication::applicationDirPath() + "/../src/app/inventarisasi";
}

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
    const TServerAddress a = ServerAddress();
    const QString file = folder + "/setting.ini";
    TKvDB db;
    db.SetSettingsFile(file);
    TConnection *con = db.FDBCon();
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

class TBackupCommandTest : public QObject {
    Q_OBJECT
    int FCounter = 0;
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
        const QString settings = WriteSettings(settingsFolder, db.Name(), ServerAddress().password,
                                               folderArgument ? work : backups);
        QStringList args{"backup"};
        if (folderArgument)
            args << backups;
        args << "--settings" << settings;
        const TResult backup = Run(args);
        QVERIFY2(backup.exitCode == 0, qPrintable(backup.err));
        const QStringList files = QDir(backups).entryList({"*.sql.tqb"}, QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().startsWith(ServerAddress().host + "_" + QString::number(ServerAddress().port) + "_" + db.Name() + "_"));
        QVERIFY(backup.out.startsWith("Mencoba terkoneksi dengan database.... Database terhubung.\n"
                                      "Mencoba proses backup database....\n"));
        QVERIFY(backup.out.contains("\nSelesai\nBackup tersimpan: "));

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
        QVERIFY(restored.out.endsWith("Memuat isi file backup... OK\nSelesai\n"));
        QCOMPARE(db.Rows("SELECT * FROM `" + db.Name() + "`.barang ORDER BY id"), (QStringList{"1|Ambulance", "2|Kursi roda"}));
    }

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
            QFile f(folder + "/b.sql");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("DROP TABLE IF EXISTS barang;\n");
            QFile t(folder + "/x.txt");
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write("DROP TABLE IF EXISTS barang;\n");
        }
        const QString settings = WriteSettings(NewFolder(), db.Name(), wrongPassword ? "salah" : ServerAddress().password, folder);
        for (QString &a : args)
            a.replace("%S", settings).replace("%F", folder);
        const TResult result = Run(args);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(!result.out.contains("Selesai"));
        QCOMPARE(QDir(folder).entryList({"*.tqb"}, QDir::Files), QStringList());
        QCOMPARE(db.Scalar("SELECT COUNT(*) FROM `" + db.Name() + "`.barang"), QString("1"));
    }
};

QTEST_GUILESS_MAIN(TBackupCommandTest)
#include "BackupCommand.moc"
