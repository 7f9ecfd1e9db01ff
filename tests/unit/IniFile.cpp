// setting.ini: the Windows INI byte format and the connection settings read and written by the
// data module (no server needed).
#include "db/Connection.h"
#include "db/IniFile.h"
#include "db/KvDB.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Each slot makes its own QTemporaryDir, so every test reads and writes a private settings file
// that is removed when the slot returns.
class TIniFileTest : public QObject {
    Q_OBJECT

    static QByteArray ReadAll(const QString &file)
    {
        QFile f(file);
        // The open result is not checked, so a missing file reads as an empty array, which is what
        // the byte comparisons then report.
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Writes the bytes exactly as given, so rows can set up CRLF or LF endings, a byte order mark
    // or raw encoded bytes before the code under test reads them.
    static void WriteAll(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    // The settings path points into an empty directory, so no file exists and every value compared
    // below is TConnection's own default, left untouched by the failed read.
    void NoFileKeepsBuiltInDefaults()
    {
        QTemporaryDir dir;
        TKvDB db;
        db.SetSettingsFile(dir.filePath("setting.ini"));
        TConnection con;
        QCOMPARE(db.ReadSettings("database", &con), false);
        QCOMPARE(con.HostName(), QString("localhost"));
        QCOMPARE(con.Port(), 9393);
        QCOMPARE(con.Database(), QString("tq_wrn_admin_wrn"));
        QCOMPARE(con.User(), QString("root"));
        QCOMPARE(con.Password(), QString("plum417"));
    }

    // Across the rows, the result is true only when databasename is present. Once a file exists,
    // string fields missing from it end up empty, not at TConnection's defaults, while a missing
    // port stays 9393.
    void ReadSettings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        // The stored password is FlipBits output, not plain text. The explicit length 7 keeps the
        // whole run of high bytes.
        const QByteArray pw = "password=" + QByteArray("\x8f\x93\x8a\x92\xcb\xce\xc8", 7); // plum417 flipped
        QTest::newRow("crlf") << ("[database]\r\nserver=srv1\r\nusername=admin\r\n" + pw + "\r\ndatabasename=inv\r\nport=3306\r\n")
                              << true << "srv1" << 3306 << "inv" << "admin";
        // LF-only lines read like CRLF. Here there is no username key, so the user becomes empty
        // rather than the default seen in NoFileKeepsBuiltInDefaults.
        QTest::newRow("lf only, no port") << ("[database]\nserver=srv2\n" + pw + "\ndatabasename=inv2\n")
                                          << true << "srv2" << 9393 << "inv2" << "";
        // Without databasename the read returns false, yet server and username are still copied
        // into the connection.
        QTest::newRow("no databasename") << QByteArray("[database]\r\nserver=srv3\r\nusername=u\r\n")
                                         << false << "srv3" << 9393 << "" << "u";
        // There is no [database] section at all, yet the host still becomes empty, so a present
        // file replaces the built-in host even when the read fails.
        QTest::newRow("other section only") << QByteArray("[backup]\r\ndirectory=C:\\bak\r\n")
                                            << false << "" << 9393 << "" << "";
        // A leading UTF-8 byte order mark is skipped, so the first line is still taken as a
        // section header.
        QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF[database]\r\nserver=srv5\r\ndatabasename=y\r\n")
                                    << true << "srv5" << 9393 << "y" << "";
        // Section and key names match case-insensitively, and blanks around keys and values are
        // trimmed.
        QTest::newRow("case and blanks") << QByteArray("[DATABASE]\r\n Server = srv4 \r\nDatabaseName=x\r\n")
                                         << true << "srv4" << 9393 << "x" << "";
    }
    void ReadSettings()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString file = dir.filePath("setting.ini");
        WriteAll(file, content);
        TKvDB db;
        db.SetSettingsFile(file);
        TConnection con;
        // QTEST compares against the column of the same name in the current data row.
        QTEST(db.ReadSettings("database", &con), "result");
        QTEST(con.HostName(), "host");
        QTEST(con.Port(), "port");
        QTEST(con.Database(), "database");
        QTEST(con.User(), "user");
    }

    // Checks the read side of the password form: stored bytes go through FlipBits before they
    // reach TConnection.
    void PasswordIsReadThroughFlipBits()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("setting.ini");
        WriteAll(file, "[database]\r\npassword=" + QByteArray("\x8f\x93\x8a\x92\xcb\xce\xc8") + "\r\ndatabasename=d\r\n");
        TKvDB db;
        db.SetSettingsFile(file);
        TConnection con;
        QVERIFY(db.ReadSettings("database", &con));
        QCOMPARE(con.Password(), QString("plum417"));
    }

    // The password holds '=', '@' and a non-ASCII letter, so the round trip covers key/value
    // splitting and text encoding. Port 3307 differs from the default, so the port must really be
    // read back.
    void WriteThenReadRoundTrip()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("setting.ini");
        TKvDB db;
        db.SetSettingsFile(file);
        TConnection out;
        out.SetHostName("db.rs.local");
        out.SetUser("kasir");
        out.SetPassword(QString::fromUtf8("r4h=si@ä"));
        out.SetDatabase("tq_inv");
        out.SetPort(3307);
        // An empty file name makes WriteSettings use the file set by SetSettingsFile. WrittenBytes
        // passes the path here instead.
        db.WriteSettings(QString(), "database", &out);
        TConnection in;
        QVERIFY(db.ReadSettings("database", &in));
        QCOMPARE(in.HostName(), out.HostName());
        QCOMPARE(in.User(), out.User());
        QCOMPARE(in.Password(), out.Password());
        QCOMPARE(in.Database(), out.Database());
        QCOMPARE(in.Port(), 3307);
    }

    void WrittenBytes()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("setting.ini");
        TKvDB db;
        TConnection con;
        con.SetHostName("srv");
        con.SetUser("root");
        con.SetPassword("ab");
        con.SetDatabase("inv");
        con.SetPort(9393);
        db.WriteSettings(file, "database", &con);
        // Keys are written in the fixed order server, username, password, databasename, port, each
        // line ended by CRLF. Each password byte is 255 minus the original byte.
        QCOMPARE(ReadAll(file), QByteArray("[database]\r\nserver=srv\r\nusername=root\r\npassword=\x9e\x9d\r\n"
                                           "databasename=inv\r\nport=9393\r\n"));
    }

    // Existing comments, other sections, blank lines and unknown keys such as timeout survive a
    // write. server is replaced where it stood, and keys not yet present are added after the
    // section's existing ones.
    void UnknownSectionsAndKeysAreKept()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("setting.ini");
        WriteAll(file, "; written by another workstation\n[backup]\ndirectory=D:\\Backup\n\n[database]\nserver=old\n"
                       "timeout=30\n\n[report]\nprinter=Epson\n");
        TKvDB db;
        db.SetSettingsFile(file);
        TConnection con;
        con.SetHostName("new");
        con.SetUser("u");
        con.SetPassword("");
        con.SetDatabase("d");
        con.SetPort(1);
        db.WriteSettings(QString(), "database", &con);
        // Every line is rewritten with CRLF, even though the input used LF only.
        QCOMPARE(ReadAll(file), QByteArray("; written by another workstation\r\n[backup]\r\ndirectory=D:\\Backup\r\n\r\n"
                                           "[database]\r\nserver=new\r\ntimeout=30\r\nusername=u\r\npassword=\r\n"
                                           "databasename=d\r\nport=1\r\n\r\n[report]\r\nprinter=Epson\r\n"));
        // BackupDirectory reads the directory key of the [backup] section from the same settings
        // file.
        QCOMPARE(db.BackupDirectory(), QString("D:\\Backup"));
    }

    // With no [backup] entry, the directory falls back to the application folder.
    // SetBackupDirectory writes at once, creating a file that holds only that section.
    void BackupDirectoryDefaultsToApplicationFolder()
    {
        QTemporaryDir dir;
        TKvDB db;
        db.SetSettingsFile(dir.filePath("setting.ini"));
        QCOMPARE(db.BackupDirectory(), QCoreApplication::applicationDirPath());
        db.SetBackupDirectory("/srv/backup");
        QCOMPARE(db.BackupDirectory(), QString("/srv/backup"));
        QCOMPARE(ReadAll(dir.filePath("setting.ini")), QByteArray("[backup]\r\ndirectory=/srv/backup\r\n"));
    }

    // Uses TIniFile directly: WriteString changes only memory until Save, and text is stored as
    // Windows-1252, so é becomes 0xE9 and € becomes 0x80.
    void Windows1252Texts()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("x.ini");
        TIniFile ini(file);
        ini.WriteString("s", "k", QString::fromUtf8("Café €5"));
        ini.Save();
        // The literal is split after \x80 because a following 5 would otherwise be read as part of
        // the hex escape.
        QCOMPARE(ReadAll(file), QByteArray("[s]\r\nk=Caf\xe9 \x80" "5\r\n"));
        TIniFile again(file);
        // An upper-case section and key find the lower-case entry written above.
        QCOMPARE(again.ReadString("S", "K"), QString::fromUtf8("Café €5"));
        QCOMPARE(again.ReadInteger("s", "missing", 7), 7);
        QCOMPARE(again.Keys("s"), QStringList{"k"});
    }

    // The rows show what SessionSqlMode does: it drops ANSI_QUOTES and ANSI, keeps the other
    // server modes in order, and appends NO_BACKSLASH_ESCAPES and STRICT_ALL_TABLES only where
    // missing. For example, "ANSI_QUOTES,STRICT_ALL_TABLES" gains only NO_BACKSLASH_ESCAPES.
    void SessionSqlModeKeepsServerModes_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("session");
        QTest::newRow("default") << "STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION"
                                 << "STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION,"
                                    "NO_BACKSLASH_ESCAPES,STRICT_ALL_TABLES";
        // An empty server mode yields just the two appended modes, with no leading comma.
        QTest::newRow("empty") << "" << "NO_BACKSLASH_ESCAPES,STRICT_ALL_TABLES";
        QTest::newRow("not strict") << "NO_ENGINE_SUBSTITUTION" << "NO_ENGINE_SUBSTITUTION,NO_BACKSLASH_ESCAPES,STRICT_ALL_TABLES";
        QTest::newRow("ansi quotes") << "ANSI_QUOTES,STRICT_ALL_TABLES" << "STRICT_ALL_TABLES,NO_BACKSLASH_ESCAPES";
        QTest::newRow("ansi combined") << "REAL_AS_FLOAT,PIPES_AS_CONCAT,ANSI_QUOTES,IGNORE_SPACE,ANSI"
                                       << "REAL_AS_FLOAT,PIPES_AS_CONCAT,IGNORE_SPACE,NO_BACKSLASH_ESCAPES,STRICT_ALL_TABLES";
        QTest::newRow("already") << "NO_BACKSLASH_ESCAPES,STRICT_ALL_TABLES" << "NO_BACKSLASH_ESCAPES,STRICT_ALL_TABLES";
    }
    void SessionSqlModeKeepsServerModes()
    {
        QFETCH(QString, server);
        QTEST(SessionSqlMode(server), "session");
    }
};

// Creates a QCoreApplication without a GUI, which applicationDirPath in
// BackupDirectoryDefaultsToApplicationFolder needs.
QTEST_GUILESS_MAIN(TIniFileTest)
#include "IniFile.moc"
