// The program as a user starts it: "inventarisasi --settings FILE" on a real X server, the
// settings file written by the program's own write-settings, the database made by its own
// create-database. The Login window must appear on the database of that file, and the user's
// keys (user name, Enter, password, Enter) must log in, as the server sees.
#include "ProgramRun.h"
#include "TestServer.h"
#include "XDisplay.h"

#include <QtTest>
#include <memory>

using namespace TestSupport;

namespace {

const int StartTimeout = 120000;

} // namespace

class TProgramWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TXDisplay> FDisplay;
    std::unique_ptr<TTestDatabase> FDatabase;
    QString FSettings;

private slots:
    void initTestCase()
    {
        FDisplay = std::make_unique<TXDisplay>();
        FDatabase = std::make_unique<TTestDatabase>("e2e_window");
        FSettings = TempFolder() + "/setting.ini";
        WriteSettingsFile(FSettings, FDatabase->Address(), FDatabase->Name());
        const TProcessResult created = RunProcess(ProgramPath(), {"create-database", "--settings", FSettings},
                                                  QProcessEnvironment::systemEnvironment(), StartTimeout);
        QVERIFY2(created.exitCode == 0, qPrintable(created.out + created.err));
        QVERIFY(created.out.contains("Selesai"));
    }

    void cleanupTestCase()
    {
        FDatabase.reset();
        FDisplay.reset();
    }

    // A right password logs in and the Login window goes; a wrong one is refused with a message
    // and the Login window stays for another try.
    void LoginByKeyboard_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("admin, empty password") << QString() << true;
        QTest::newRow("wrong password") << QString("salah") << false;
    }

    void LoginByKeyboard()
    {
        QFETCH(QString, password);
        QFETCH(bool, accepted);

        const TServerAddress server = FDatabase->Address();
        TSqlClient root(server.host, server.port, server.user, server.password);
        QVERIFY2(root.Connected(), qPrintable(root.Error()));
        TGeneralLog log(root);

        QProcess program;
        program.setProcessEnvironment(FDisplay->Environment());
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        StartInOwnGroup(program, ProgramPath(), {"--settings", FSettings});
        QVERIFY(program.waitForStarted(10000));
        const auto stop = qScopeGuard([&program] { StopProgram(program); });

        const QString login = FDisplay->WaitForWindow("^Login$", StartTimeout, &program);
        QVERIFY2(!login.isEmpty(), "no Login window appeared");
        // Connected to the database of the settings file, not waiting for settings.
        const QStringList sessions = log.Sessions(FDatabase->Name());
        QVERIFY2(!sessions.isEmpty(), "the program has no session on its database");
        QVERIFY(FDisplay->Windows("^Setting").isEmpty());

        TypeLogin(*FDisplay, login, "admin", password);
        if (accepted) {
            QVERIFY2(log.LoggedInAs(sessions, "admin", 30000), "the server saw no login of admin");
            QVERIFY2(FDisplay->WaitUntilGone(login, 30000), "the Login window stayed open");
        } else {
            const QString message = FDisplay->WaitForWindow("^Inventarisasi$", 30000, &program);
            QVERIFY2(!message.isEmpty(), "no message about the wrong password");
            QVERIFY(!log.LoggedInAs(sessions, "admin", 0));
            FDisplay->Focus(message);
            FDisplay->Key("Return");
            QVERIFY(FDisplay->WaitUntilGone(message, 30000));
            QVERIFY2(FDisplay->Windows("^Login$").contains(login), "the Login window did not stay");
        }
        QCOMPARE(program.state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(TProgramWindowTest)
#include "ProgramWindow.moc"
