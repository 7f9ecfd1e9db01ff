// The README's first command as a new user runs it: "scripts/run --sample" on a fresh data
// folder installs what is missing, builds, starts the program's own server, creates the
// database, fills the sample hospital and opens the program connected to it, where admin with
// an empty password logs in. Run again on the same folder it opens the same database: nothing
// created or filled a second time. The server is then stopped with scripts/mariadb-local.
// The data folder (XDG_DATA_HOME) and the port (INV_PORT) are the test's own, so the user's
// own server and data are never touched.
#include "ProgramRun.h"
#include "TestServer.h"
#include "XDisplay.h"

#include <QtTest>
#include <memory>

using namespace TestSupport;

namespace {

// A first run initialises the server's data folder and fills the sample: a few minutes at most
// on a busy two-core machine.
const int FirstRunTimeout = 600000;
const char *const Password = "plum417";
const char *const Database = "inventarisasi";

} // namespace

class TRunScriptTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TXDisplay> FDisplay;
    QString FData;
    int FPort = 0;

    QString ServerFolder() const { return FData + "/inventarisasi/mariadb"; }
    QString SettingsFile() const { return FData + "/inventarisasi/setting.ini"; }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = FDisplay->Environment();
        environment.insert("XDG_DATA_HOME", FData);
        environment.insert("INV_PORT", QString::number(FPort));
        environment.insert("INV_BUILD_DIR", BuildFolder());
        return environment;
    }

    // scripts/run --sample until its Login window; the program keeps running.
    QString StartRun(QProcess &run)
    {
        run.setProcessEnvironment(Environment());
        run.setWorkingDirectory(SourceFolder());
        run.setProcessChannelMode(QProcess::MergedChannels);
        StartInOwnGroup(run, "bash", {SourceFolder() + "/scripts/run", "--sample"});
        if (!run.waitForStarted(10000))
            return QString();
        const QString login = FDisplay->WaitForWindow("^Login$", FirstRunTimeout, &run);
        if (login.isEmpty())
            qWarning("scripts/run printed:\n%s", run.readAll().constData());
        return login;
    }

    QString Counts(TSqlClient &server)
    {
        return server.Rows(QString("SELECT (SELECT count(*) FROM `%1`.inv_peralatanmesin),"
                                   " (SELECT count(*) FROM `%1`.a_suratbiasa), (SELECT count(*) FROM `%1`.karyawan)")
                               .arg(Database))
            .join(';');
    }

private slots:
    void initTestCase()
    {
        FDisplay = std::make_unique<TXDisplay>();
        FData = TempFolder() + "/xdg";
        FPort = FreeLoopbackPort();
        QVERIFY(!QFileInfo::exists(ServerFolder()));
    }

    void cleanupTestCase()
    {
        // Whatever happened, the server of the test's data folder does not outlive the test.
        RunProcess("bash",
                   {SourceFolder() + "/scripts/mariadb-local", "stop", "--datadir", ServerFolder(), "--port",
                    QString::number(FPort)},
                   QProcessEnvironment::systemEnvironment(), 60000);
        FDisplay.reset();
    }

    void SampleHospitalOnceThenTheSameDatabase()
    {
        // First run: a new server, a new database with the sample hospital, a connected program.
        QString counts;
        {
            QProcess run;
            const QString login = StartRun(run);
            const auto stop = qScopeGuard([&run] { StopProgram(run); });
            QVERIFY2(!login.isEmpty(), "scripts/run --sample opened no Login window");
            QVERIFY(QFileInfo(SettingsFile()).isFile());

            TSqlClient server("127.0.0.1", FPort, "root", Password);
            QVERIFY2(server.Connected(), qPrintable(server.Error()));
            counts = Counts(server);
            const QStringList numbers = counts.split('|');
            QCOMPARE(numbers.size(), 3);
            for (const QString &n : numbers)
                QVERIFY2(n.toInt() > 0, qPrintable("sample tables not filled: " + counts));
            QVERIFY(server.Scalar(QString("SELECT instr(nilai, 'Rumah Sakit') > 0 FROM `%1`.setting"
                                          " WHERE nama = 'company'")
                                      .arg(Database)) == "1");

            TGeneralLog log(server);
            const QStringList sessions = log.Sessions(Database);
            QVERIFY2(!sessions.isEmpty(), "the program has no session on its database");
            TypeLogin(*FDisplay, login, "admin", QString());
            QVERIFY2(log.LoggedInAs(sessions, "admin", 30000), "the server saw no login of admin");
            QVERIFY(FDisplay->WaitUntilGone(login, 30000));
        }

        // Second run on the same folder: the same database, not created or filled again.
        const QByteArray settingsBefore = [this] {
            QFile f(SettingsFile());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        {
            TSqlClient server("127.0.0.1", FPort, "root", Password);
            QVERIFY2(server.Connected(), qPrintable(server.Error()));
            // A row of the user's own: a refill would take it away.
            server.Exec(QString("INSERT INTO `%1`.karyawan (nik, nama) VALUES ('E2E-1', 'Pegawai Uji Ulang')").arg(Database));
            counts = Counts(server);
            const QStringList databasesBefore = server.Rows("SHOW DATABASES");

            QProcess run;
            const QString login = StartRun(run);
            const auto stop = qScopeGuard([&run] { StopProgram(run); });
            QVERIFY2(!login.isEmpty(), "the second scripts/run opened no Login window");
            const QString printed = QString::fromUtf8(run.readAll());
            QVERIFY2(!printed.contains("creating the database"), qPrintable(printed));
            QCOMPARE(Counts(server), counts);
            QCOMPARE(server.Rows("SHOW DATABASES"), databasesBefore);
            QCOMPARE(server.Scalar(QString("SELECT count(*) FROM `%1`.karyawan WHERE nama = 'Pegawai Uji Ulang'")
                                       .arg(Database)),
                     QString("1"));
            QFile f(SettingsFile());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), settingsBefore);

            TGeneralLog log(server);
            const QStringList sessions = log.Sessions(Database);
            TypeLogin(*FDisplay, login, "admin", QString());
            QVERIFY2(log.LoggedInAs(sessions, "admin", 30000), "the server saw no login of admin");
        }

        // The program is gone; its server stops cleanly with the script that started it.
        const TProcessResult stopped =
            RunProcess("bash",
                       {SourceFolder() + "/scripts/mariadb-local", "stop", "--datadir", ServerFolder(), "--port",
                        QString::number(FPort)},
                       QProcessEnvironment::systemEnvironment(), 60000);
        QVERIFY2(stopped.exitCode == 0 && stopped.out.contains("stopped"), qPrintable(stopped.out + stopped.err));
        TSqlClient gone("127.0.0.1", FPort, "root", Password);
        QVERIFY(!gone.Connected());
    }
};

QTEST_GUILESS_MAIN(TRunScriptTest)
#include "RunScript.moc"
