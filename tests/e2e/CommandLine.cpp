// The program's command-line uses as processes, with a display there as on a user's desktop:
// the help, a backup archive opened with the program (a double-click unpacks it beside itself
// and opens no window), and create-database over a database that already exists, which must
// say so in Indonesian, change nothing and fail.
#include "ProgramRun.h"
#include "TestServer.h"
#include "XDisplay.h"

#include <QtTest>
#include <memory>

using namespace TestSupport;

// The three tests share one display, one database and one settings file, all made in initTestCase;
// the archive and create-database tests rely on the schema that its create-database run builds.
class TCommandLineTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TXDisplay> FDisplay;
    std::unique_ptr<TTestDatabase> FDatabase;
    QString FSettings;

    // Every run gets the display's environment, so any window the program opens shows up in
    // FDisplay->Windows and the tests can check that none appeared.
    TProcessResult Run(const QStringList &arguments, const QString &workingFolder = QString())
    {
        return RunProcess(ProgramPath(), arguments, FDisplay->Environment(), 300000, QByteArray(), workingFolder);
    }

private slots:
    void initTestCase()
    {
        FDisplay = std::make_unique<TXDisplay>();
        FDatabase = std::make_unique<TTestDatabase>("e2e_commands");
        FSettings = TempFolder() + "/setting.ini";
        WriteSettingsFile(FSettings, FDatabase->Address(), FDatabase->Name());
        // This first create-database builds the tables that the later tests back up, count and
        // write into; if it fails, those tests have nothing to work on.
        const TProcessResult created = Run({"create-database", "--settings", FSettings});
        QVERIFY2(created.exitCode == 0, qPrintable(created.out + created.err));
    }

    void cleanupTestCase()
    {
        // Torn down in reverse order of creation: the database first, then the display.
        FDatabase.reset();
        FDisplay.reset();
    }

    void Help()
    {
        const TProcessResult help = Run({"--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.startsWith("Penggunaan: inventarisasi"));
        for (const char *command : {"create-database", "write-settings", "sample-data", "backup", "restore", "report"})
            QVERIFY2(help.out.contains(QString("  ") + command), command);
        // No window of any title (".+") means the help went to standard output only.
        QVERIFY(FDisplay->Windows(".+").isEmpty());
    }

    void ArchiveOpenedWithTheProgram()
    {
        const QString folder = TempFolder() + "/backup";
        QVERIFY(QDir().mkpath(folder));
        const TProcessResult backup = Run({"backup", folder, "--settings", FSettings});
        QVERIFY2(backup.exitCode == 0, qPrintable(backup.out + backup.err));
        const QStringList archives = QDir(folder).entryList({"*.sql.tqb"}, QDir::Files);
        QCOMPARE(archives.size(), 1);

        // Opened from another folder, as a file manager starts it.
        const TProcessResult opened = Run({folder + "/" + archives.first()}, QDir::tempPath());
        QVERIFY2(opened.exitCode == 0, qPrintable(opened.out + opened.err));
        QString dumpName = archives.first();
        // Dropping the last four characters removes ".tqb", e.g. "x.sql.tqb" becomes "x.sql", the
        // name of the unpacked dump.
        dumpName.chop(4);
        QFile dump(folder + "/" + dumpName);
        QVERIFY2(dump.open(QIODevice::ReadOnly), qPrintable(dump.fileName()));
        QVERIFY(dump.readAll().contains("CREATE TABLE `karyawan`"));
        QVERIFY(FDisplay->Windows(".+").isEmpty());
    }

    void CreateDatabaseOverAnExistingOne()
    {
        // Counted before the second run and compared after it to show no table was created or
        // dropped.
        const QString tables = FDatabase->Scalar("SELECT count(*) FROM information_schema.tables WHERE table_schema = '" +
                                                 FDatabase->Name() + "'");
        QVERIFY(tables.toInt() > 10);
        // A row that must survive the second run, showing the existing data was left alone.
        FDatabase->Exec("INSERT INTO karyawan (nik, nama) VALUES ('E2E-2', 'Tetap Ada')");

        const TProcessResult again = Run({"create-database", "--settings", FSettings});
        QCOMPARE(again.exitCode, 3);
        QVERIFY2(again.err.contains("Database " + FDatabase->Name() + " sudah ada"), qPrintable(again.err));
        // Only the program's own message may reach the user: neither the server's English error
        // nor the SQL statement.
        QVERIFY2(!again.err.contains("already exists") && !again.err.contains("CREATE"), qPrintable(again.err));
        QCOMPARE(FDatabase->Scalar("SELECT count(*) FROM information_schema.tables WHERE table_schema = '" +
                                   FDatabase->Name() + "'"),
                 tables);
        QCOMPARE(FDatabase->Scalar("SELECT nama FROM karyawan WHERE nik = 'E2E-2'"), QString("Tetap Ada"));
    }
};

QTEST_GUILESS_MAIN(TCommandLineTest)
#include "CommandLine.moc"
