// "inventarisasi write-settings" of the real program: the settings file it writes is the one the
// program's own writer writes, an existing file keeps what the command does not set, and wrong
// arguments write nothing.
#include "db/IniFile.h"
#include "db/KvDB.h"

#include <QtTest>
#include <QTemporaryDir>

namespace {

// Holds what one run of the command left behind; exitCode stays -1 when the process timed out or
// did not exit normally, so any later exit-code check fails.
struct TRun {
    int exitCode = -1;
    QString err;
};

// Starts the program with "write-settings" ahead of the given arguments, feeds input on standard
// input and waits for it to end.
TRun Run(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "inv-no-such-platform"); // the command needs no display
    process.setProcessEnvironment(environment);
    process.start(INV_PROGRAM, QStringList{"write-settings"} + arguments);
    // The input is written and the channel closed before waiting, so a command reading the
    // password from standard input sees its line and then the end of input.
    process.write(input);
    process.closeWriteChannel();
    TRun run;
    // Up to 60 seconds; a crash or timeout returns the run unfilled, with err empty.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as a marker text, so it never compares equal to an empty
    // file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// The one temporary directory is shared by every test of the object, so each test uses its own
// file names in it.
class TSettingsCommandTest : public QObject {
    Q_OBJECT
    QTemporaryDir FDir;

private slots:
    void NewFileAsTheProgramWritesIt()
    {
        const QString file = FDir.filePath("new/setting.ini");
        QVERIFY(QDir().mkpath(FDir.filePath("new")));
        const TRun run = Run({"--settings", file, "--server", "127.0.0.1", "--port", "9393", "--database", "inventarisasi",
                              "--user", "root", "--password-stdin", "--backup", "/data/backup"},
                             "plum417\n");
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);

        // The program's own writer with the same values.
        const QString expected = FDir.filePath("expected.ini");
        TKvDB writer;
        writer.SetSettingsFile(expected);
        TConnection *con = writer.MainConnection();
        con->SetHostName("127.0.0.1");
        con->SetPort(9393);
        con->SetDatabase("inventarisasi");
        con->SetUser("root");
        con->SetPassword("plum417");
        // The comparison below needs the backup directory, set after WriteSettings, to reach the
        // expected file as well.
        writer.WriteSettings();
        writer.SetBackupDirectory("/data/backup");
        // Byte for byte, so line ends, key order and the password's stored form must all match.
        QCOMPARE(ReadFile(file), ReadFile(expected));

        // The stored form: CRLF lines, the password with every byte complemented.
        QByteArray flipped;
        // Each byte is complemented, e.g. '1' (0x31) is stored as 0xCE.
        for (char c : QByteArray("plum417"))
            flipped += char(~c);
        // The CRLF on both sides makes the password a whole line, not just part of one.
        QVERIFY(ReadFile(file).contains("\r\npassword=" + flipped + "\r\n"));
        TKvDB reader;
        reader.SetSettingsFile(file);
        QVERIFY(reader.ReadSettings());
        // The reader undoes the complement and gives back the plain password.
        QCOMPARE(reader.MainConnection()->Password(), QString("plum417"));
        QCOMPARE(reader.BackupDirectory(), QString("/data/backup"));
    }

    void ExistingFileKeepsWhatIsNotGiven()
    {
        const QString file = FDir.filePath("existing.ini");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file has CRLF lines, a comment line and a second section, none of which the
            // command is given.
            f.write("[database]\r\nserver=db.rs.local\r\nusername=kasir\r\nport=3306\r\n; dari workstation lain\r\n"
                    "[other]\r\nkey=x\r\n");
        }
        const TRun run = Run({"--settings", file, "--database", "baru"});
        QCOMPARE(run.exitCode, 0);
        TKvDB reader;
        reader.SetSettingsFile(file);
        QVERIFY(reader.ReadSettings());
        const TConnection *con = reader.MainConnection();
        // Only the database is given; host, user and port must come from the existing file.
        QCOMPARE(QStringList({con->HostName(), con->User(), QString::number(con->Port()), con->Database()}),
                 QStringList({"db.rs.local", "kasir", "3306", "baru"}));
        const QByteArray text = ReadFile(file);
        QVERIFY(text.contains("; dari workstation lain\r\n"));
        QVERIFY(text.contains("[other]\r\nkey=x\r\n"));
    }

    void WrongArgumentsWriteNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("unknown option") << QStringList{"--host", "x"} << QByteArray();
        QTest::newRow("option without value") << QStringList{"--database"} << QByteArray();
        QTest::newRow("port not a number") << QStringList{"--port", "93a"} << QByteArray();
        // 70000 is above 65535, the largest port number.
        QTest::newRow("port out of range") << QStringList{"--port", "70000"} << QByteArray();
        // Cyrillic letters have no Windows-1252 byte, so the password cannot be stored.
        QTest::newRow("password outside Windows-1252") << QStringList{"--password-stdin"} << QByteArray("пароль\n");
    }

    void WrongArgumentsWriteNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        const QString file = FDir.filePath("refused.ini");
        const TRun run = Run(QStringList{"--settings", file} + arguments, input);
        // Refused arguments end with exit code 2, apart from success (0) and Run's -1.
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!run.err.isEmpty());
        // No row may create the file, since every row checks the same path.
        QVERIFY(!QFile::exists(file));
    }
};

// A core application without a GUI is enough for QProcess and the temporary directory.
QTEST_GUILESS_MAIN(TSettingsCommandTest)
#include "SettingsCommand.moc"
