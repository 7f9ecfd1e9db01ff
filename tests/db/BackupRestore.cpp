// Backup and restore with the real mysqldump and mysql against the test server.
#include "TestServer.h"

#include "archive/Archive.h"
#include "maintenance/BackupRestore.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <QtTest>

using namespace TestSupport;

namespace {

struct TCall {
    QString program;
    QStringList arguments;
};

// Records every tool run, checks the private option file while the tool runs, and passes the
// run on to RunProgram.
class TRecorder {
public:
    explicit TRecorder(const QString &password) : FPassword(password)
    {
        SetProgramRunner([this](const QString &program, const QStringList &arguments, QByteArray *out,
                                QByteArray *err, const QByteArray &in) {
            calls << TCall{program, arguments};
            CheckOptionFile(arguments);
            return RunProgram(program, arguments, true, out, err, in);
        });
    }
    ~TRecorder() { SetProgramRunner({}); }

    bool Ran(const QString &text) const
    {
        for (const TCall &c : calls)
            if (c.arguments.join(' ').contains(text, Qt::CaseInsensitive))
                return true;
        return false;
    }

    QList<TCall> calls;
    QStringList optionFiles;
    QStringList problems;

private:
    void CheckOptionFile(const QStringList &arguments)
    {
        const QString prefix = "--defaults-extra-file=";
        if (arguments.isEmpty() || !arguments.first().startsWith(prefix)) {
            problems << "first argument is not the option file: " + arguments.value(0);
            return;
        }
        const QString file = arguments.first().mid(prefix.size());
        optionFiles << file;
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        if (QFile::permissions(file) & others)
            problems << "option file readable by others";
        if (QFile::permissions(QFileInfo(file).absolutePath()) & others)
            problems << "work folder open to others";
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly) || !f.readAll().contains(FPassword.toUtf8()))
            problems << "option file does not hold the password";
    }
    QString FPassword;
};

TMysqlLogin LoginFor(const QString &database)
{
    const TServerAddress a = ServerAddress();
    return TMysqlLogin{a.host, a.port, database, a.user, a.password};
}

// Tables with awkward values, a foreign key, a view, a trigger and a stored function.
void FillFixture(TTestDatabase &db)
{
    db.Exec("CREATE TABLE barang (id INT AUTO_INCREMENT PRIMARY KEY, nama VARCHAR(100), harga DECIMAL(19,4),"
            " tgl DATE, catatan TEXT, foto BLOB) ENGINE=InnoDB DEFAULT CHARSET=utf8");
    db.Exec("CREATE TABLE detail (id INT NOT NULL, idx INT NOT NULL, ket VARCHAR(50), PRIMARY KEY (id, idx),"
            " FOREIGN KEY (id) REFERENCES barang (id) ON DELETE CASCADE) ENGINE=InnoDB DEFAULT CHARSET=utf8");
    db.Exec("CREATE TABLE jejak (id INT, waktu VARCHAR(20)) ENGINE=InnoDB");
    db.Exec("INSERT INTO barang (nama, harga, tgl, catatan, foto) VALUES"
            " ('Kursi ''roda'' \u2014 \u00dcn\u00ef', 1250000.5000, '2024-01-05', 'baris satu\nbaris dua', UNHEX('00FF10')),"
            " ('C:\\\\data\\\\x', 0, NULL, NULL, NULL), ('Tensimeter', 999999999999.9999, '2010-12-31', '', '')");
    db.Exec("INSERT INTO barang (nama, harga) SELECT CONCAT('Barang ', n), n * 1000 FROM"
            " (WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 400) SELECT n FROM s) t");
    db.Exec("INSERT INTO detail SELECT id, 1, CONCAT('detail ', id) FROM barang WHERE id % 3 = 0");
    db.Exec("CREATE VIEW mahal AS SELECT id, nama FROM barang WHERE harga > 300000");
    db.Exec("CREATE TRIGGER catat AFTER INSERT ON detail FOR EACH ROW INSERT INTO jejak VALUES (NEW.id, 'x')");
    db.Exec("CREATE FUNCTION dua_kali(x INT) RETURNS INT DETERMINISTIC RETURN x * 2");
}

// Everything a backup must bring back, read with qualified names so that it works whatever
// database the reading connection is in.
QStringList Content(TTestDatabase &reader, const QString &database)
{
    const QString q = "`" + database + "`.";
    QStringList content;
    content << reader.Rows("SELECT TABLE_NAME, TABLE_TYPE FROM information_schema.TABLES WHERE TABLE_SCHEMA = '"
                           + database + "' ORDER BY TABLE_NAME");
    content << reader.Rows("SELECT id, nama, harga, tgl, catatan, HEX(foto) FROM " + q + "barang ORDER BY id");
    content << reader.Rows("SELECT * FROM " + q + "detail ORDER BY id, idx");
    content << reader.Rows("SELECT * FROM " + q + "mahal ORDER BY id");
    content << reader.Rows("SELECT ROUTINE_NAME, ROUTINE_TYPE FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = '"
                           + database + "'");
    content << reader.Rows("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = '" + database + "'");
    content << reader.Scalar("SELECT " + q + "dua_kali(21)");
    for (const QString &row : reader.Rows("CHECKSUM TABLE " + q + "barang, " + q + "detail, " + q + "jejak"))
        content << row.section('|', 1); // the checksums without the database name
    return content;
}

class TStatusLog {
public:
    TStatusLog()
    {
        status.addLine = [this](const QString &t) { lines << t; };
        status.appendToLine = [this](const QString &t) { lines.last() += " " + t; };
    }
    TStatusLog(const TStatusLog &) = delete;
    TMaintenanceStatus status;
    QStringList lines;
};

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class TBackupRestoreTest : public QObject {
    Q_OBJECT
    QString FTemp;
    QString FFolder;
    int FCounter = 0;

    QString NewFolder()
    {
        const QString folder = FFolder + "/f" + QString::number(++FCounter);
        QDir().mkpath(folder);
        return folder;
    }

private slots:
    void initTestCase()
    {
        // A temporary folder of our own, so that any file left behind is seen.
        FTemp = TempFolder() + "/tmp";
        FFolder = TempFolder() + "/backups";
        QDir().mkpath(FTemp);
        QDir().mkpath(FFolder);
        qputenv("TMPDIR", FTemp.toLocal8Bit());
        QCOMPARE(QDir::tempPath(), QDir(FTemp).absolutePath());
    }

    void cleanup()
    {
        // No work folder, option file or dump outlives a run.
        QCOMPARE(QDir(FTemp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void BackupFileNameJoinsServerPortDatabaseAndTime_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "/srv/bak" << "/srv/bak/srv_9393_inv_20240105_1030.sql";
        QTest::newRow("trailing slash") << "/srv/bak/" << "/srv/bak/srv_9393_inv_20240105_1030.sql";
        QTest::newRow("windows folder") << "D:\\bak\\" << "D:\\bak/srv_9393_inv_20240105_1030.sql";
    }
    void BackupFileNameJoinsServerPortDatabaseAndTime()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(BackupFileName(folder, "srv", 9393, "inv", QDateTime(QDate(2024, 1, 5), QTime(10, 30, 59))), expected);
    }

    void LooksLikeSqlScript_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<bool>("sql");
        QTest::newRow("mariadb dump") << QByteArray("/*M!999999\\- enable the sandbox mode */ \n/*!40101 SET") << true;
        QTest::newRow("comment") << QByteArray("-- MySQL dump 10.13\n") << true;
        QTest::newRow("statement") << QByteArray("\n\n  create table a (b int);") << true;
        QTest::newRow("bom set") << QByteArray("\xEF\xBB\xBFSET NAMES utf8;") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("blanks") << QByteArray(" \n\t ") << false;
        QTest::newRow("prose") << QByteArray("Ini bukan file backup") << false;
        QTest::newRow("word that starts like a statement") << QByteArray("Settlement report") << false;
        QTest::newRow("binary") << QByteArray("SET \0\x01\x02", 7) << false;
        QTest::newRow("zip") << QByteArray("PK\x03\x04") << false;
    }
    void LooksLikeSqlScript()
    {
        QFETCH(QByteArray, start);
        QFETCH(bool, sql);
        QCOMPARE(::LooksLikeSqlScript(start), sql);
    }

    void BackupThenRestoreGivesTheSameContent_data()
    {
        QTest::addColumn<bool>("pack");
        QTest::addColumn<bool>("otherDatabase");
        QTest::addColumn<QString>("suffix"); // renames the backup before the restore when set
        QTest::newRow("tqb into the same database") << true << false << QString();
        QTest::newRow("tqb into another database") << true << true << QString();
        QTest::newRow("sql into the same database") << false << false << QString();
        QTest::newRow("sql into another database") << false << true << QString();
        QTest::newRow("upper-case TQB") << true << true << QString(".TQB");
        QTest::newRow("upper-case SQL") << false << false << QString(".SQL");
    }
    void BackupThenRestoreGivesTheSameContent()
    {
        QFETCH(bool, pack);
        QFETCH(bool, otherDatabase);
        QFETCH(QString, suffix);
        TTestDatabase source("bak");
        FillFixture(source);
        const QStringList before = Content(source, source.Name());

        const QString folder = NewFolder();
        TStatusLog log;
        const QString name = BackupFileName(folder, "127.0.0.1", source.Address().port, source.Name(), QDateTime::currentDateTime());
        QString written = BackupDatabase(name, LoginFor(source.Name()), pack, log.status);
        QCOMPARE(written, pack ? name + ".tqb" : name);
        QVERIFY(QFileInfo(written).size() > 0);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(written).fileName()});
        QCOMPARE(log.lines.first(), QString("Mencoba proses backup database...."));
        QCOMPARE(log.lines.last(), QString("Selesai"));
        if (pack) {
            const QString unpacked = NewFolder();
            QCOMPARE(UnpackFiles(written, unpacked), QStringList{"backupdatabase.sql"});
        }
        if (!suffix.isEmpty()) {
            const QString renamed = QFileInfo(written).absolutePath() + "/kopi" + suffix;
            QVERIFY(QFile::rename(written, renamed));
            written = renamed;
        }

        // Change the source afterwards: the restore must bring the backed-up state back.
        source.Exec("DELETE FROM barang WHERE id > 100");
        source.Exec("CREATE TABLE tambahan (a INT)");
        std::unique_ptr<TTestDatabase> other;
        QString target = source.Name();
        if (otherDatabase) {
            other = std::make_unique<TTestDatabase>("rst");
            other->Exec("CREATE TABLE lain (a INT)");
            target = other->Name();
        }
        TStatusLog restoreLog;
        QVERIFY(RestoreDatabase(written, LoginFor(target), restoreLog.status));
        QCOMPARE(restoreLog.lines.first(), QString("Mencoba proses restore database...."));
        QCOMPARE(restoreLog.lines.last(), QString("Selesai"));
        for (const QString &line : restoreLog.lines.mid(1, restoreLog.lines.size() - 2))
            QVERIFY2(line.endsWith(" OK"), qPrintable(line));
        QCOMPARE(Content(source, target), before);
        QVERIFY(QFileInfo::exists(written)); // the backup itself stays
    }

    void RestoreRefusesOtherFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("txt") << "x.txt";
        QTest::newRow("sql.bak") << "x.sql.bak";
        QTest::newRow("no suffix") << "backup";
        QTest::newRow("tqb inside the name") << "x.tqb.zip";
    }
    void RestoreRefusesOtherFileNames()
    {
        QFETCH(QString, name);
        TTestDatabase db("txt");
        FillFixture(db);
        const QStringList before = Content(db, db.Name());
        const QString path = NewFolder() + "/" + name;
        WriteFile(path, "CREATE TABLE baru (a INT);\n");
        TRecorder recorder(ServerAddress().password);
        TStatusLog log;
        QVERIFY(!RestoreDatabase(path, LoginFor(db.Name()), log.status));
        QVERIFY(recorder.calls.isEmpty());
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(Content(db, db.Name()), before);
    }

    void DumpFailureIsReported_data()
    {
        QTest::addColumn<bool>("pack");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password, packed") << true << "salah" << QString() << "Access denied";
        QTest::newRow("wrong password, plain") << false << "salah" << QString() << "Access denied";
        QTest::newRow("missing database") << true << QString() << "t_tidak_ada_sama_sekali" << "Unknown database";
    }
    void DumpFailureIsReported()
    {
        QFETCH(bool, pack);
        QFETCH(QString, password);
        QFETCH(QString, database);
        QFETCH(QString, message);
        TTestDatabase db("fail");
        FillFixture(db);
        TMysqlLogin login = LoginFor(database.isEmpty() ? db.Name() : database);
        if (!password.isEmpty())
            login.password = password;
        const QString folder = NewFolder();
        TStatusLog log;
        try {
            BackupDatabase(folder + "/gagal.sql", login, pack, log.status);
            QFAIL("a failed dump was reported as success");
        } catch (const EInvError &e) {
            QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
        }
        QVERIFY(!log.lines.contains("Selesai"));
        QVERIFY(log.lines.last().endsWith(" gagal"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList()); // no empty or partial file
    }

    void DamagedBackupLeavesTheDatabaseAsItWas_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("truncated archive") << "truncated" << "Arsip backup rusak";
        QTest::newRow("garbage archive") << "garbage" << "Arsip backup rusak";
        QTest::newRow("archive of another file") << "otherentries" << "tidak berisi";
        QTest::newRow("archive of binary data") << "binary" << "bukan dump";
        QTest::newRow("empty sql file") << "empty" << "kosong";
        QTest::newRow("sql file of prose") << "prose" << "bukan dump";
        QTest::newRow("missing file") << "missing" << "tidak ditemukan";
    }
    void DamagedBackupLeavesTheDatabaseAsItWas()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        TTestDatabase db("dmg");
        FillFixture(db);
        const QStringList before = Content(db, db.Name());
        const QString folder = NewFolder();
        QString file;
        if (kind == "truncated") {
            const QString good = BackupDatabase(folder + "/baik.sql", LoginFor(db.Name()), true);
            QFile f(good);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            file = folder + "/potong.tqb";
            WriteFile(file, bytes.left(bytes.size() / 2));
        } else if (kind == "garbage") {
            file = folder + "/acak.tqb";
            WriteFile(file, QByteArray("\x01\x00\x00\x00 this is no archive at all", 32));
        } else if (kind == "otherentries" || kind == "binary") {
            const QString a = folder + (kind == "binary" ? "/backupdatabase.sql" : "/catatan.txt");
            WriteFile(a, kind == "binary" ? QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) : QByteArray("CREATE TABLE x (a INT);"));
            QStringList files{a};
            if (kind == "otherentries") {
                WriteFile(folder + "/lain.txt", "SET a = 1;");
                files << folder + "/lain.txt";
            }
            file = folder + "/arsip.tqb";
            PackFiles(files, file);
        } else if (kind == "empty") {
            file = folder + "/kosong.sql";
            WriteFile(file, QByteArray());
        } else if (kind == "prose") {
            file = folder + "/surat.sql";
            WriteFile(file, "Ini bukan file backup.\n");
        } else {
            file = folder + "/tidakada.sql";
        }

        TRecorder recorder(ServerAddress().password);
        TStatusLog log;
        try {
            RestoreDatabase(file, LoginFor(db.Name()), log.status);
            QFAIL("a damaged backup was restored");
        } catch (const EInvError &e) {
            QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
        }
        QVERIFY(!recorder.Ran("DROP DATABASE"));
        QVERIFY(!log.lines.contains("Selesai"));
        QCOMPARE(Content(db, db.Name()), before);
    }

    void FailingLoadBringsThePreviousContentBack()
    {
        TTestDatabase db("half");
        FillFixture(db);
        const QStringList before = Content(db, db.Name());
        const QString file = NewFolder() + "/setengah.sql";
        WriteFile(file, "SET NAMES utf8;\nCREATE TABLE baru (a INT);\nINSERT INTO baru VALUES (1);\n"
                        "INSERT INTO tidak_ada VALUES (1);\nINSERT INTO baru VALUES (2);\n");
        TRecorder recorder(ServerAddress().password);
        TStatusLog log;
        try {
            RestoreDatabase(file, LoginFor(db.Name()), log.status);
            QFAIL("a failed load was reported as success");
        } catch (const EInvError &e) {
            QVERIFY2(e.Message().contains("tidak_ada"), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains("sudah dikembalikan"), qPrintable(e.Message()));
        }
        QVERIFY(recorder.Ran("DROP DATABASE"));
        QVERIFY(log.lines.contains("Memuat isi file backup... gagal"));
        QVERIFY(log.lines.contains("Mengembalikan isi database sebelumnya... OK"));
        QCOMPARE(Content(db, db.Name()), before);
        QCOMPARE(db.Scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + db.Name()
                           + "' AND TABLE_NAME = 'baru'"),
                 QString("0"));
    }

    void FailingLoadIntoANewDatabaseLeavesNoDatabase()
    {
        TTestDatabase reader("new");
        const QString name = reader.Name() + "_baru";
        const QString file = NewFolder() + "/setengah.sql";
        WriteFile(file, "CREATE TABLE baru (a INT);\nINSERT INTO tidak_ada VALUES (1);\n");
        QVERIFY_THROWS_EXCEPTION(EInvError, RestoreDatabase(file, LoginFor(name), {}));
        QCOMPARE(reader.Scalar("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" + name + "'"),
                 QString("0"));
    }

    void RestoreCreatesAMissingDatabase()
    {
        TTestDatabase source("mis");
        FillFixture(source);
        const QStringList before = Content(source, source.Name());
        const QString archive = BackupDatabase(NewFolder() + "/b.sql", LoginFor(source.Name()), true);
        const QString name = source.Name() + "_baru";
        QVERIFY(RestoreDatabase(archive, LoginFor(name), {}));
        const QStringList after = Content(source, name);
        source.Exec("DROP DATABASE `" + name + "`");
        QCOMPARE(after, before);
    }

    void NoPasswordOnAnyCommandLine()
    {
        TTestDatabase db("pwd");
        FillFixture(db);
        const QString password = ServerAddress().password;
        TRecorder recorder(password);
        const QString archive = BackupDatabase(NewFolder() + "/p.sql", LoginFor(db.Name()), true);
        QVERIFY(RestoreDatabase(archive, LoginFor(db.Name()), {}));
        QVERIFY(recorder.calls.size() >= 5); // dump; look-up, safety dump, drop, create, load
        QCOMPARE(recorder.problems, QStringList());
        for (const TCall &call : recorder.calls) {
            QVERIFY(call.program == "mysqldump" || call.program == "mysql");
            QVERIFY2(!call.arguments.join(' ').contains(password), qPrintable(call.arguments.join(' ')));
            QVERIFY(!call.arguments.join(' ').contains("--password"));
            QVERIFY(call.arguments.contains("--protocol=TCP"));
        }
        for (const QString &file : recorder.optionFiles) {
            QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
            QVERIFY(!QFileInfo::exists(QFileInfo(file).absolutePath()));
        }
        // The dump runs with the options of a consistent backup.
        const QStringList dump = recorder.calls.first().arguments;
        for (const char *option : {"--routines", "--quick", "--single-transaction", "--skip-comments"})
            QVERIFY(dump.contains(QString::fromLatin1(option)));
    }
};

QTEST_GUILESS_MAIN(TBackupRestoreTest)
#include "BackupRestore.moc"
