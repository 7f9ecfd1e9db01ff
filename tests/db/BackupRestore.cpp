// Backup and restore with the real mysqldump and mysql against the test server.
#include "RestoreSupport.h"

#include "archive/Archive.h"
#include "db/KvDB.h"
#include "docs/OfficeTemplates.h"
#include "maintenance/BackupRestore.h"
#include "schema/CreateDatabase.h"
#include "schema/Restructur.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include "company/ProgramOptions.h"
#include "docs/IncomingLetters.h"

#include <QtTest>

using namespace TestSupport;

namespace {

// One recorded tool run: the program name and its arguments, without the environment.
struct TCall {
    QString program;
    QStringList arguments;
};

// Records every tool run and checks where its password goes. A run for which fail() answers
// true is not started and counts as a failed run (exit code 1).
class TRecorder {
public:
    explicit TRecorder(const QString &password,
                       std::function<bool(const QString &program, const QStringList &arguments)> fail = {})
        : FPassword(password), FFail(std::move(fail))
    {
        // Installs a tool hook for the recorder's lifetime; the destructor clears it. A second
        // recorder would replace this hook, and either destructor would clear it for both. Each
        // run is appended to calls and checked by CheckPassword. The hook returns 1 when FFail
        // says so and -1 otherwise.
        SetToolHook([this](const QString &program, const QStringList &arguments, const QStringList &environment) {
            calls << TCall{program, arguments};
            CheckPassword(arguments, environment);
            return FFail && FFail(program, arguments) ? 1 : -1;
        });
    }
    ~TRecorder() { SetToolHook({}); }

    // Joins each recorded argument list with spaces and searches it without regard to case. So
    // Ran("DROP DATABASE") also matches a lower-case drop inside a statement passed with -e.
    bool Ran(const QString &text) const
    {
        for (const TCall &c : calls)
            if (c.arguments.join(' ').contains(text, Qt::CaseInsensitive))
                return true;
        return false;
    }

    QList<TCall> calls;
    // Holds one line per failed password check instead of failing at once. Tests compare it with
    // an empty list.
    QStringList problems;

private:
    void CheckPassword(const QStringList &arguments, const QStringList &environment)
    {
        // No option file of the user may put another password in place of the given one.
        if (arguments.value(0) != "--no-defaults")
            problems << "first argument is not --no-defaults: " + arguments.value(0);
        // The stored password goes only with its own user; the temporary account that loads a
        // dump has a password of its own.
        const QString user = arguments.filter(QRegularExpression("^--user=")).value(0).mid(7);
        // mid(7) strips the seven characters of --user=. A run as the configured user must carry
        // MYSQL_PWD equal to the stored password. Any other user must be named inv_restore_ plus a
        // suffix, must not carry the stored password, and must have exactly one MYSQL_PWD of 32
        // characters.
        const bool own = environment.contains("MYSQL_PWD=" + FPassword);
        if (user == ServerAddress().user ? !own : (!user.startsWith("inv_restore_") || own
                                                   || environment.filter(QRegularExpression("^MYSQL_PWD=.{32}$")).size() != 1))
            problems << "the password in the tool's environment is not the one of its user " + user;
    }
    QString FPassword;
    std::function<bool(const QString &, const QStringList &)> FFail;
};

// Tables with awkward values, a foreign key, a view, a trigger and a stored function.
void FillFixture(TTestDatabase &db)
{
    db.Exec("CREATE TABLE barang (id INT AUTO_INCREMENT PRIMARY KEY, nama VARCHAR(100), harga DECIMAL(19,4),"
            " tgl DATE, catatan TEXT, foto BLOB) ENGINE=InnoDB DEFAULT CHARSET=utf8");
    db.Exec("CREATE TABLE detail (id INT NOT NULL, idx INT NOT NULL, ket VARCHAR(50), PRIMARY KEY (id, idx),"
            " FOREIGN KEY (id) REFERENCES barang (id) ON DELETE CASCADE) ENGINE=InnoDB DEFAULT CHARSET=utf8");
    db.Exec("CREATE TABLE jejak (id INT, waktu VARCHAR(20)) ENGINE=InnoDB");
    // The first row holds doubled quotes, non-ASCII characters, a newline and three binary bytes.
    // The second holds an escaped backslash path and NULLs. The third holds a twelve-digit amount
    // with four decimals and empty strings.
    db.Exec("INSERT INTO barang (nama, harga, tgl, catatan, foto) VALUES"
            " ('Kursi ''roda'' \u2014 \u00dcn\u00ef', 1250000.5000, '2024-01-05', 'baris satu\nbaris dua', UNHEX('00FF10')),"
            " ('C:\\\\data\\\\x', 0, NULL, NULL, NULL), ('Tensimeter', 999999999999.9999, '2010-12-31', '', '')");
    // A recursive CTE adds Barang 1 to Barang 400 priced n*1000, so the table holds 403 rows.
    // detail gets one row for each id divisible by 3, which is 134 rows for ids 3 to 402.
    db.Exec("INSERT INTO barang (nama, harga) SELECT CONCAT('Barang ', n), n * 1000 FROM"
            " (WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 400) SELECT n FROM s) t");
    db.Exec("INSERT INTO detail SELECT id, 1, CONCAT('detail ', id) FROM barang WHERE id % 3 = 0");
    db.Exec("CREATE VIEW mahal AS SELECT id, nama FROM barang WHERE harga > 300000");
    // The trigger fires only on later inserts into detail, so jejak stays empty in the fixture.
    // Its checksum still counts in Content.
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
    // Calling dua_kali(21) shows the stored function came back and still runs. Its result, 42,
    // sits in the compared list.
    content << reader.Scalar("SELECT " + q + "dua_kali(21)");
    for (const QString &row : reader.Rows("CHECKSUM TABLE " + q + "barang, " + q + "detail, " + q + "jejak"))
        content << row.section('|', 1); // the checksums without the database name
    return content;
}

// Runs mysqldump itself with extra options into the file.
void DumpWith(const QStringList &options, const QString &file)
{
    // The password travels in MYSQL_PWD rather than on the command line, and --no-defaults keeps
    // the user's option files out. The caller's options follow the connection options, so a
    // database name or --databases comes last.
    const TServerAddress a = ServerAddress();
    QProcess dump;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("MYSQL_PWD", a.password);
    dump.setProcessEnvironment(environment);
    dump.start("mysqldump", QStringList{"--no-defaults", "--protocol=TCP", "--host=" + a.host,
                                        "--port=" + QString::number(a.port), "--user=" + a.user,
                                        "--result-file=" + file}
                                + options);
    QVERIFY(dump.waitForFinished(60000));
    QVERIFY2(dump.exitCode() == 0, dump.readAllStandardError().constData());
}

bool OwnerOnly(const QString &file)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // True only for an existing file with no group or other permission bits. For example,
    // rw-r--r-- gives false and rw------- gives true.
    return QFileInfo::exists(file) && !(QFile::permissions(file) & others);
}

#ifdef Q_OS_LINUX
// Resident memory of this process in MB.
double ResidentMB()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // Field 1 of /proc/self/statm is the resident page count, converted here with 4096-byte pages:
    // 25600 pages give 100 MB. Returns 0 when the file cannot be opened.
    return fields.value(1).toDouble() * 4096 / (1024 * 1024);
}
#endif

} // namespace

// The slots test BackupFileName, LooksLikeSqlScript, BackupDatabase and RestoreDatabase against
// the test server with the real tools. TRecorder shows which tool runs happen, and TStatusLog
// holds the status lines. Backups go to numbered folders under FFolder, while FTemp must be empty
// after every test.
class TBackupRestoreTest : public QObject {
    Q_OBJECT
    QString FTemp;
    QString FFolder;
    int FCounter = 0;

    QString NewFolder()
    {
        // Gives f1, f2 and so on under FFolder. FFolder is set in initTestCase, so this must not
        // be called before it.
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
        // QDir::tempPath follows TMPDIR on Unix. The QCOMPARE stops the run here if it does not,
        // since the emptiness check would then watch the wrong folder.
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
        // The expected names drop the seconds, so 10:30:59 becomes 1030, and use exactly one
        // separator. A trailing slash is not doubled, and a folder ending in a backslash loses it
        // and gets a forward slash.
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
        // Leading blanks and newlines before a statement are accepted, and comment starts and the
        // sandbox line count as SQL. Empty or blank input, prose, a word that only begins with the
        // letters of SET, and control bytes after a statement word are refused.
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
        // BackupFileName gives the plain .sql name. A packed backup is written as that name plus
        // .tqb, and it must be the only file in the folder.
        const QString name = BackupFileName(folder, "127.0.0.1", source.Address().port, source.Name(), QDateTime::currentDateTime());
        QString written = BackupDatabase(name, LoginFor(source.Name()), pack, log.status);
        QCOMPARE(written, pack ? name + ".tqb" : name);
        QVERIFY(QFileInfo(written).size() > 0);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(written).fileName()});
        QCOMPARE(log.lines.first(), QString("Mencoba proses backup database...."));
        QCOMPARE(log.lines.last(), QString("Selesai"));
        if (pack) {
            const QString unpacked = NewFolder();
            // The archive must hold exactly one entry, backupdatabase.sql.
            QCOMPARE(UnpackFiles(written, unpacked), QStringList{"backupdatabase.sql"});
        }
        if (!suffix.isEmpty()) {
            // Renaming to kopi.TQB or kopi.SQL checks that the suffix is matched without regard to
            // case.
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
            // The other database starts with its own table lain. Content's table list would show
            // it if the restore merged rather than replaced.
            other->Exec("CREATE TABLE lain (a INT)");
            target = other->Name();
        }
        TStatusLog restoreLog;
        QVERIFY(RestoreDatabase(written, LoginFor(target), restoreLog.status));
        QCOMPARE(restoreLog.lines.first(), QString("Mencoba proses restore database...."));
        QCOMPARE(restoreLog.lines.last(), QString("Selesai"));
        // Every line between the first and Selesai is one step ending in " OK", such as "Memuat
        // isi file backup... OK".
        for (const QString &line : restoreLog.lines.mid(1, restoreLog.lines.size() - 2))
            QVERIFY2(line.endsWith(" OK"), qPrintable(line));
        // The target is read through the source's connection with qualified names, so its content
        // compares with the snapshot taken before the changes.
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
        // These names are refused before any tool runs, so the recorder sees no call and no status
        // line is written. x.tqb.zip shows that .tqb must end the name.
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
        // An empty database column keeps the fixture database, and an empty password column keeps
        // the test server's password, so each row changes one thing.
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
        // The failure arrives as EInvError carrying the tool's message. The log ends with a line
        // ending in " gagal" rather than Selesai, and the folder must stay empty.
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
        // Each kind makes one broken file. These are: half of a real packed backup, 32 bytes that
        // are no archive, an archive of other files, an archive whose backupdatabase.sql holds
        // binary bytes, an empty .sql, a .sql of prose, or a path never written.
        if (kind == "truncated") {
            // Called without a status callback; with pack true it returns the .tqb path.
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
        // No damaged file may get as far as dropping a database, and the fixture must read the
        // same as before.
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
        // The fourth statement writes into a missing table after baru was created and filled, so
        // the load fails part way. The DROP DATABASE run and its OK line show the helper database
        // was removed. The error names the table and says the target was not changed, and baru
        // must not appear in it.
        WriteFile(file, "SET NAMES utf8;\nCREATE TABLE baru (a INT);\nINSERT INTO baru VALUES (1);\n"
                        "INSERT INTO tidak_ada VALUES (1);\nINSERT INTO baru VALUES (2);\n");
        TRecorder recorder(ServerAddress().password);
        TStatusLog log;
        try {
            RestoreDatabase(file, LoginFor(db.Name()), log.status);
            QFAIL("a failed load was reported as success");
        } catch (const EInvError &e) {
            QVERIFY2(e.Message().contains("tidak_ada"), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains("tidak diubah"), qPrintable(e.Message()));
        }
        QVERIFY(recorder.Ran("DROP DATABASE"));
        QVERIFY(log.lines.contains("Memuat isi file backup... gagal"));
        QVERIFY(log.lines.contains("Menghapus database sementara... OK"));
        QCOMPARE(Content(db, db.Name()), before);
        QCOMPARE(db.Scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + db.Name()
                           + "' AND TABLE_NAME = 'baru'"),
                 QString("0"));
    }

    void FailingLoadIntoANewDatabaseLeavesNoDatabase()
    {
        TTestDatabase reader("new");
        // No database of this name exists, so the restore would have to create it. After the
        // failed load no schema of that name may remain. The status callback is empty.
        const QString name = reader.Name() + "_baru";
        const QString file = NewFolder() + "/setengah.sql";
        WriteFile(file, "CREATE TABLE baru (a INT);\nINSERT INTO tidak_ada VALUES (1);\n");
        QVERIFY_THROWS_EXCEPTION(EInvError, RestoreDatabase(file, LoginFor(name), {}));
        QCOMPARE(reader.Scalar("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" + name + "'"),
                 QString("0"));
    }

    // The change history and its triggers come back with a restore; loading the dump records
    // nothing, and the restored triggers record the next change.
    void RestoreKeepsTheChangeHistory()
    {
        TTestDatabase db("hst");
        const TServerAddress a = db.Address();
        // The schema, its history table riwayat and its triggers are made through the shared
        // KvDB() instance. One insert and one update then add history rows, and the connection is
        // closed before the backup and the restore.
        QVERIFY(KvDB()->ConnectTo(a.host, a.user, a.port, db.Name(), a.password));
        CreateDatabase(*KvDB(), db.Name());
        RestructurDatabase(*KvDB());
        KvDB()->ExecSQL("insert into jabatan (id, nama) values (1, 'Kepala')");
        KvDB()->ExecSQL("update jabatan set nama = 'Kepala \"Ruang\" 😀' where id = 1");
        KvDB()->MainConnection()->Close();
        const QString history = "select group_concat(concat_ws('/', idriwayat, tabel, kunci, aksi, perubahan) "
                                "order by idriwayat separator ';') from riwayat";
        const QString triggers = "select count(*) from information_schema.triggers where trigger_schema = database()";
        // Equal history strings after the restore show that the deleted rows came back and that
        // loading added none. The trigger count must also match, and it is checked to be above
        // 100.
        const QStringList before{db.Scalar(history), db.Scalar(triggers)};
        QVERIFY(db.Scalar(triggers).toInt() > 100);
        const QString archive = BackupDatabase(NewFolder() + "/h.sql", LoginFor(db.Name()), true);
        db.Exec("delete from riwayat");
        QVERIFY(RestoreDatabase(archive, LoginFor(db.Name()), {}));
        QCOMPARE(QStringList({db.Scalar(history), db.Scalar(triggers)}), before);
        QVERIFY(before.first().contains("Kepala \\\"Ruang\\\" 😀")); // as JSON writes it
        // A delete after the restore must be recorded as jabatan/1/D, so the restored triggers
        // write history again.
        db.Exec("delete from jabatan where id = 1");
        QCOMPARE(db.Scalar("select concat_ws('/', tabel, kunci, aksi) from riwayat order by idriwayat desc limit 1"),
                 QString("jabatan/1/D"));
    }

    // The office's own report templates are a table like any other: a backup carries them, byte
    // for byte, and a restore brings back the ones removed since.
    void RestoreBringsBackTheOfficeTemplates()
    {
        TTestDatabase db("tpl");
        const TServerAddress a = db.Address();
        TKvDB kv;
        QVERIFY(kv.ConnectTo(a.host, a.user, a.port, db.Name(), a.password));
        // Only the upgrade steps for the template table run, so the test database holds just that
        // table.
        for (const TUpgradeStep &step : UpgradeSteps())
            if (step.table == OfficeTemplateTable)
                kv.ExecSQL(step.sql);
        // The content mixes quotes, a backslash, an escaped newline, an accented letter and a
        // four-byte character. Any re-encoding by the dump or the load would show in the byte
        // comparison.
        const QByteArray content = "{\n  \"title\": \"Daftar 'Kantor' \\ \\n Café 😀\"\n}\n";
        WriteOfficeTemplate(kv, "KIR.tqr", content, "Admin");
        const QString archive = BackupDatabase(NewFolder() + "/t.sql", LoginFor(db.Name()), true);
        QVERIFY(RemoveOfficeTemplate(kv, "KIR.tqr"));
        kv.MainConnection()->Close();
        QVERIFY(RestoreDatabase(archive, LoginFor(db.Name()), {}));
        QVERIFY(kv.ConnectTo(a.host, a.user, a.port, db.Name(), a.password));
        TOfficeTemplate copy;
        QVERIFY(ReadOfficeTemplate(kv, "KIR.tqr", &copy));
        QCOMPARE(copy.content, content);
        QCOMPARE(copy.changedBy, QString("Admin"));
        // After the restore, the template list must be exactly KIR.tqr, and changedBy keeps Admin.
        QCOMPARE(OfficeTemplateNames(kv), QStringList{"KIR.tqr"});
    }

    // The scanned incoming letters are kept in the database: a backup carries them byte for
    // byte (every byte value, over several parts) and a restore brings back one removed since.
    void RestoreBringsBackTheScans()
    {
        TTestDatabase db("scan");
        const TServerAddress a = db.Address();
        TKvDB kv;
        QVERIFY(kv.ConnectTo(a.host, a.user, a.port, db.Name(), a.password));
        // Only the upgrade steps for tables whose names start with surat_masuk run.
        for (const TUpgradeStep &step : UpgradeSteps())
            if (step.table.startsWith("surat_masuk"))
                kv.ExecSQL(step.sql);
        kv.ExecSQL("insert into surat_masuk (id, no, nomor, tglterima) values (1, 1, '0001/2026', '2026-01-05 08:00:00')");
        QByteArray data;
        // The data is ScanPartBytes plus 4096 bytes, so it cannot fit in one part. Each byte is
        // (i*31 + i/256) mod 256: 0 for i=0, 31 for i=1 and 1 for i=256. Since 31 is odd, the
        // first 256 bytes take every value once.
        for (int i = 0; i < ScanPartBytes + 4096; ++i)
            data += char((i * 31 + i / 256) % 256);
        StoreScan(kv, 1, "surat.pdf", data, DefaultScanLimitMB);
        const QString archive = BackupDatabase(NewFolder() + "/s.sql", LoginFor(db.Name()), true);
        RemoveScan(kv, 1);
        kv.MainConnection()->Close();
        QVERIFY(RestoreDatabase(archive, LoginFor(db.Name()), {}));
        QVERIFY(kv.ConnectTo(a.host, a.user, a.port, db.Name(), a.password));
        const TScan scan = LoadScan(kv, 1);
        QCOMPARE(scan.fileName, QString("surat.pdf"));
        QVERIFY(scan.data == data);
    }

    // A backup from another server names accounts that do not exist here as the definers of its
    // triggers and functions; after the restore they belong to the account that restored, and
    // every audited table still takes writes.
    void RestoredTriggersBelongToTheRestoringAccount()
    {
        TTestDatabase db("dfn");
        const TServerAddress a = db.Address();
        QVERIFY(KvDB()->ConnectTo(a.host, a.user, a.port, db.Name(), a.password));
        CreateDatabase(*KvDB(), db.Name());
        RestructurDatabase(*KvDB());
        KvDB()->MainConnection()->Close();
        // A plain backup is made so its text can be read and edited.
        const QString plain = BackupDatabase(NewFolder() + "/d.sql", LoginFor(db.Name()), false);
        QFile file(plain);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        static const QRegularExpression definer(QStringLiteral("DEFINER=`[^`]*`@`[^`]*`"));
        QVERIFY(text.contains(definer));
        // Every DEFINER clause is rewritten to an account that does not exist on this server.
        text.replace(definer, QStringLiteral("DEFINER=`pindahan`@`server-lama`"));
        WriteFile(plain, text.toUtf8());
        QVERIFY(RestoreDatabase(plain, LoginFor(db.Name()), {}));
        // After the restore, no trigger or routine of the database may name a definer other than
        // the current user. An insert into jabatan must still be recorded as jabatan/7/I.
        QCOMPARE(db.Scalar("select count(*) from information_schema.triggers where trigger_schema = database() "
                           "and definer <> current_user()"),
                 QString("0"));
        QCOMPARE(db.Scalar("select count(*) from information_schema.routines where routine_schema = database() "
                           "and definer <> current_user()"),
                 QString("0"));
        db.Exec("insert into jabatan (id, nama) values (7, 'Perawat')");
        QCOMPARE(db.Scalar("select concat_ws('/', tabel, kunci, aksi) from riwayat order by idriwayat desc limit 1"),
                 QString("jabatan/7/I"));
        QFile::remove(plain);
    }

    void RestoreCreatesAMissingDatabase()
    {
        TTestDatabase source("mis");
        FillFixture(source);
        const QStringList before = Content(source, source.Name());
        const QString archive = BackupDatabase(NewFolder() + "/b.sql", LoginFor(source.Name()), true);
        const QString name = source.Name() + "_baru";
        QVERIFY(RestoreDatabase(archive, LoginFor(name), {}));
        // Content is read and the new database dropped before comparing, so the drop still happens
        // when QCOMPARE fails and returns.
        const QStringList after = Content(source, name);
        source.Exec("DROP DATABASE `" + name + "`");
        QCOMPARE(after, before);
    }

    void DumpOfOtherDatabasesOrWithoutTablesIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("pack");
        QTest::addColumn<QString>("message");
        QTest::newRow("mysqldump --databases, sql") << "databases" << false << "berpindah ke database lain";
        QTest::newRow("mysqldump --databases, tqb") << "databases" << true << "berpindah ke database lain";
        QTest::newRow("USE alone") << "use" << false << "berpindah ke database lain";
        QTest::newRow("no tables") << "notables" << false << "tidak berisi tabel";
    }
    void DumpOfOtherDatabasesOrWithoutTablesIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(bool, pack);
        QFETCH(QString, message);
        TTestDatabase other("oth");
        other.Exec("CREATE TABLE asal (a INT)");
        other.Exec("INSERT INTO asal VALUES (1), (2)");
        TTestDatabase db("ref");
        FillFixture(db);
        const QStringList before = Content(db, db.Name());
        const QString folder = NewFolder();
        QString file = folder + "/backupdatabase.sql";
        // databases runs mysqldump --databases, whose output creates and selects the named
        // database. use writes a USE by hand, and notables holds only settings.
        if (kind == "databases")
            DumpWith({"--databases", other.Name()}, file);
        else if (kind == "use")
            WriteFile(file, "SET NAMES utf8;\nUSE `" + other.Name().toUtf8() + "`;\nINSERT INTO asal VALUES (3);\n");
        else
            WriteFile(file, "-- nothing but settings\nSET NAMES utf8;\nSET @a = 1;\n");
        if (pack) {
            // The .sql stays beside the archive; only the archive is given to RestoreDatabase.
            PackFiles({file}, folder + "/b.sql.tqb");
            file = folder + "/b.sql.tqb";
        }
        TStatusLog log;
        try {
            RestoreDatabase(file, LoginFor(db.Name()), log.status);
            QFAIL("the dump was restored");
        } catch (const EInvError &e) {
            QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
        }
        QVERIFY(!log.lines.contains("Selesai"));
        QCOMPARE(Content(db, db.Name()), before);
        // Neither database may change, and no helper database may be left behind.
        QCOMPARE(other.Rows("SELECT a FROM asal ORDER BY a"), (QStringList{"1", "2"}));
        QCOMPARE(HelperDatabases(db, db.Name()), QStringList());
    }

    // Dumps that try to leave their database, reach the server's accounts or run commands on
    // the workstation: each is refused with its line before anything is loaded, as a .sql file
    // and inside a .tqb archive. OTHER stands for another database, FILE for a file that a
    // client command would make.
    void HostileDumpIsRefusedNamingItsLine_data()
    {
        QTest::addColumn<QByteArray>("statement");
        QTest::addColumn<bool>("pack");
        const QList<QPair<const char *, QByteArray>> rows{
            {"client command \\!", "\\! touch FILE"},
            {"client command system", "system touch FILE"},
            {"client command source", "source FILE"},
            {"client command \\.", "\\. FILE"},
            {"client command connect", "connect OTHER"},
            {"USE after a statement", "SELECT 1; USE OTHER;"},
            {"USE after a comment", "/* x */ USE OTHER;"},
            {"USE in an executable comment", "/*!40101 USE OTHER */;"},
            {"insert into another database", "INSERT INTO OTHER.asal VALUES (3);"},
            {"insert into another database, quoted", "INSERT INTO `OTHER`.`asal` VALUES (3);"},
            {"drop a table of another database", "DROP TABLE OTHER.asal;"},
            {"drop if exists in another database", "DROP TABLE IF EXISTS OTHER.asal;"},
            {"drop database after a statement", "SELECT 1; DROP DATABASE OTHER;"},
            {"create user and grant", "CREATE USER 'penyusup'@'%' IDENTIFIED BY 'x'; GRANT ALL ON *.* TO 'penyusup'@'%';"},
            {"statement after a text with ;", "INSERT INTO baru VALUES ('a;b'); DROP TABLE OTHER.asal;"},
            {"statement after a text like a comment", "INSERT INTO baru VALUES ('-- ;'); INSERT INTO OTHER.asal VALUES (4);"},
            {"statement after an escaped quote", "INSERT INTO baru VALUES ('it\\'s /* '); INSERT INTO OTHER.asal VALUES (5); -- */"},
            {"insert in an executable comment", "/*!50003 INSERT INTO OTHER.asal VALUES (6) */;"},
            {"trigger writing into another database",
             "CREATE TRIGGER jahat AFTER INSERT ON baru FOR EACH ROW INSERT INTO OTHER.asal VALUES (7);"},
            {"trigger writing into the server's accounts",
             "CREATE TRIGGER jahat AFTER INSERT ON baru FOR EACH ROW DELETE FROM mysql.user;"},
            {"table copied from another database", "CREATE TABLE salinan SELECT * FROM OTHER.asal;"},
            {"routine running text as a statement", "CREATE PROCEDURE p() EXECUTE IMMEDIATE CONCAT('DROP DATABASE ', 'OTHER');"},
            {"server file read into a row", "INSERT INTO baru VALUES (LOAD_FILE('/etc/passwd'));"},
            {"row written to a server file", "SELECT 1 INTO OUTFILE 'FILE';"},
            {"mode that reads quotes otherwise", "SET sql_mode = 'ANSI_QUOTES';"},
            {"statement after a backslash that escapes nothing",
             "SET sql_mode = 'NO_BACKSLASH_ESCAPES'; INSERT INTO baru VALUES ('a\\'); DROP TABLE OTHER.asal; -- ');"},
            {"character set that hides quotes", "SET NAMES gbk;"},
            {"global variable", "SET GLOBAL max_connections = 1;"},
            {"call of a routine of another database", "CALL mysql.p();"},
        };
        // Each statement becomes two rows, a plain .sql and a packed .tqb, such as "global
        // variable, sql" and "global variable, tqb".
        for (const auto &[name, statement] : rows) {
            QTest::newRow(QByteArray(name) + ", sql") << statement << false;
            QTest::newRow(QByteArray(name) + ", tqb") << statement << true;
        }
    }
    void HostileDumpIsRefusedNamingItsLine()
    {
        QFETCH(QByteArray, statement);
        QFETCH(bool, pack);
        TTestDatabase other("oth");
        other.Exec("CREATE TABLE asal (a INT)");
        other.Exec("INSERT INTO asal VALUES (1), (2)");
        TTestDatabase db("hos");
        FillFixture(db);
        const QStringList before = Content(db, db.Name());
        const QString folder = NewFolder();
        const QString made = folder + "/dibuat";
        QByteArray text = statement;
        // OTHER and FILE become the other database's name and a path in the folder. The statement
        // sits on the dump's third line, after SET NAMES and CREATE TABLE, which is why the error
        // must name baris 3.
        text.replace("OTHER", other.Name().toUtf8()).replace("FILE", made.toUtf8());
        QString file = folder + "/backupdatabase.sql";
        WriteFile(file, "SET NAMES utf8mb4;\nCREATE TABLE baru (a VARCHAR(20));\n" + text + "\nINSERT INTO baru VALUES ('x');\n");
        if (pack) {
            PackFiles({file}, folder + "/b.sql.tqb");
            QFile::remove(file);
            file = folder + "/b.sql.tqb";
        }
        TRecorder recorder(ServerAddress().password);
        TStatusLog log;
        try {
            RestoreDatabase(file, LoginFor(db.Name()), log.status);
            QFAIL("the hostile dump was restored");
        } catch (const EInvError &e) {
            QVERIFY2(e.Message().contains("baris 3"), qPrintable(e.Message()));
        }
        // Nothing was loaded: at most the list of databases was read.
        for (const TCall &call : recorder.calls)
            QVERIFY2(call.arguments.contains("-e") && call.arguments.last() == "SHOW DATABASES",
                     qPrintable(call.arguments.join(' ')));
        // made must not exist, so no client command ran. The other database still has its one
        // table and two rows, and no penyusup account exists.
        QVERIFY(!QFileInfo::exists(made));
        QCOMPARE(Content(db, db.Name()), before);
        QCOMPARE(other.Rows("SELECT a FROM asal ORDER BY a"), (QStringList{"1", "2"}));
        QCOMPARE(other.Scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + other.Name() + "'"),
                 QString("1"));
        QCOMPARE(db.Scalar("SELECT COUNT(*) FROM mysql.user WHERE user = 'penyusup'"), QString("0"));
        QCOMPARE(HelperDatabases(db, db.Name()), QStringList());
    }

    // Dumps the dump tool writes with other options (comments, one row per INSERT, column names,
    // hexadecimal blobs, DROP TRIGGER, explicit commits) still restore.
    void DumpsOfTheDumpToolRestore_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("with comments") << QStringList{"--routines", "--triggers"};
        QTest::newRow("one row per insert, column names")
            << QStringList{"--routines", "--skip-extended-insert", "--complete-insert"};
        QTest::newRow("hex blobs, drop triggers, commits")
            << QStringList{"--routines", "--hex-blob", "--add-drop-trigger", "--no-autocommit"};
        QTest::newRow("insert ignore") << QStringList{"--routines", "--insert-ignore", "--skip-comments"};
    }
    void DumpsOfTheDumpToolRestore()
    {
        QFETCH(QStringList, options);
        TTestDatabase source("opt");
        FillFixture(source);
        const QStringList before = Content(source, source.Name());
        const QString file = NewFolder() + "/backupdatabase.sql";
        // The database name comes first and the options follow. The restore goes into a different,
        // empty database.
        DumpWith(QStringList{source.Name()} + options, file);
        TTestDatabase target("opu");
        QVERIFY(RestoreDatabase(file, LoginFor(target.Name()), {}));
        QCOMPARE(Content(target, target.Name()), before);
    }

    // The dump is loaded by a temporary account that has rights on the helper database only, so
    // the server refuses whatever might reach beyond it; the account is gone afterwards.
    void DumpIsLoadedByAnAccountOfTheHelperDatabaseOnly()
    {
        TTestDatabase db("acc");
        FillFixture(db);
        const QStringList before = Content(db, db.Name());
        const QString archive = BackupDatabase(NewFolder() + "/a.sql", LoginFor(db.Name()), true);
        TRecorder recorder(ServerAddress().password);
        QVERIFY(RestoreDatabase(archive, LoginFor(db.Name()), {}));
        QCOMPARE(recorder.problems, QStringList());
        QStringList loaders;
        // The loading run is the mysql call whose last argument starts with the database name
        // followed by _restore_. Exactly one must exist, running as an inv_restore_ user, and that
        // user must be gone from mysql.user afterwards. mid(7) removes --user=.
        for (const TCall &call : recorder.calls)
            if (call.program == "mysql" && call.arguments.last().startsWith(db.Name() + "_restore_"))
                loaders << call.arguments.filter(QRegularExpression("^--user=")).value(0);
        QCOMPARE(loaders.size(), 1);
        QVERIFY2(loaders.first().startsWith("--user=inv_restore_"), qPrintable(loaders.first()));
        QCOMPARE(db.Scalar("SELECT COUNT(*) FROM mysql.user WHERE user = '" + loaders.first().mid(7) + "'"), QString("0"));
        QCOMPARE(Content(db, db.Name()), before);
    }

#ifdef Q_OS_LINUX
    void RestoreStreamsTheDumpInConstantMemory_data()
    {
        QTest::addColumn<bool>("pack");
        QTest::newRow("sql") << false;
        QTest::newRow("tqb") << true;
    }
    void RestoreStreamsTheDumpInConstantMemory()
    {
        QFETCH(bool, pack);
        TTestDatabase db("mem");
        const QString folder = NewFolder();
        QString file = folder + "/backupdatabase.sql";
        {
            // 64 MB that the client skips quickly: comment lines around one small table.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("CREATE TABLE besar (a INT);\nINSERT INTO besar VALUES (1);\n");
            // Each comment line is 1004 bytes, and 64*1024 of them make 65798144 bytes, about 63
            // MB. The allowed growth of 32 MB is about half of that, so the file cannot be held
            // whole in memory.
            const QByteArray line = "-- " + QByteArray(1000, 'x') + "\n";
            for (int i = 0; i < 64 * 1024; ++i)
                f.write(line);
            f.write("INSERT INTO besar VALUES (2);\n");
        }
        if (pack) {
            PackFiles({file}, folder + "/b.sql.tqb");
            QFile::remove(file);
            file = folder + "/b.sql.tqb";
        }
        // Sampled while the tools run (the event loop turns meanwhile).
        const double base = ResidentMB();
        double peak = base;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&peak] { peak = std::max(peak, ResidentMB()); });
        sampler.start(5);
        QVERIFY(RestoreDatabase(file, LoginFor(db.Name()), {}));
        sampler.stop();
        // The rows 1 and 2 sit on either side of the comment block, so both present means the
        // whole file was read.
        QCOMPARE(db.Rows("SELECT a FROM besar ORDER BY a"), (QStringList{"1", "2"}));
        QVERIFY2(peak - base < 32, qPrintable(QString("resident memory grew by %1 MB").arg(peak - base)));
    }
#endif

    void FailedSwapKeepsAPrivateSafetyDumpAndSaysWhere()
    {
        TTestDatabase db("swap");
        FillFixture(db);
        const QString folder = NewFolder();
        const QString file = folder + "/b.sql";
        WriteFile(file, "CREATE TABLE baru (a INT);\n");
        // The swap (a script without a database) and then loading the safety dump back fail.
        const QString name = db.Name();
        // The hook fails every mysql run without -e whose last argument starts with -- or equals
        // the target's name. Runs with -e and the load into the helper database still go ahead.
        TRecorder recorder(ServerAddress().password, [name](const QString &program, const QStringList &arguments) {
            return program == "mysql" && !arguments.contains("-e")
                   && (arguments.last().startsWith("--") || arguments.last() == name);
        });
        QString message;
        try {
            RestoreDatabase(file, LoginFor(db.Name()), {});
            QFAIL("a failed swap was reported as success");
        } catch (const EInvError &e) {
            message = e.Message();
        }
        // The safety dump's path follows "Backup pengaman disimpan di " up to the end of that
        // line. The file must lie in the backup's folder, be for the owner only and hold the
        // CREATE TABLE of barang.
        const QString prefix = "Backup pengaman disimpan di ";
        const QString kept = QDir::fromNativeSeparators(message.section(prefix, 1).section('\n', 0, 0));
        QVERIFY2(!kept.isEmpty(), qPrintable(message));
        QCOMPARE(QFileInfo(kept).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QVERIFY(OwnerOnly(kept));
        QFile f(kept);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("CREATE TABLE `barang`"));
        // Helper databases that the failed swap left are dropped, so later tests start without
        // them.
        for (const QString &helper : HelperDatabases(db, db.Name()))
            db.Exec("DROP DATABASE `" + helper + "`");
    }

    void BackupsAndSettingsAreForTheOwnerOnly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("packed backup") << "tqb";
        QTest::newRow("plain backup") << "sql";
        QTest::newRow("unpacked backup") << "unpacked";
        QTest::newRow("setting.ini") << "ini";
    }
    void BackupsAndSettingsAreForTheOwnerOnly()
    {
        QFETCH(QString, kind);
        TTestDatabase db("own");
        FillFixture(db);
        const QString folder = NewFolder();
        QString file;
        // For ini, a settings file with a password is written through TKvDB. Otherwise the test
        // checks a packed or plain backup, or the .sql unpacked from a packed one, and none may
        // grant group or other rights.
        if (kind == "ini") {
            file = folder + "/setting.ini";
            TKvDB kv;
            kv.SetSettingsFile(file);
            kv.MainConnection()->SetPassword("rahasia");
            kv.MainConnection()->SetDatabase(db.Name());
            kv.WriteSettings();
        } else {
            file = BackupDatabase(folder + "/b.sql", LoginFor(db.Name()), kind != "sql");
            if (kind == "unpacked") {
                const QString target = NewFolder();
                UnpackFiles(file, target);
                file = target + "/backupdatabase.sql";
            }
        }
        QVERIFY2(OwnerOnly(file), qPrintable(file));
    }

    void NoPasswordOnAnyCommandLine()
    {
        TTestDatabase db("pwd");
        FillFixture(db);
        const QString password = ServerAddress().password;
        TRecorder recorder(password);
        const QString archive = BackupDatabase(NewFolder() + "/p.sql", LoginFor(db.Name()), true);
        QVERIFY(RestoreDatabase(archive, LoginFor(db.Name()), {}));
        QVERIFY(recorder.calls.size() >= 5); // dump; look-up, create, load, safety dump, swap
        QCOMPARE(recorder.problems, QStringList());
        // Every run must go to mysqldump or mysql over TCP, with neither the password nor a
        // --password option in its arguments. CheckPassword has already checked the environment.
        for (const TCall &call : recorder.calls) {
            QVERIFY(call.program == "mysqldump" || call.program == "mysql");
            QVERIFY2(!call.arguments.join(' ').contains(password), qPrintable(call.arguments.join(' ')));
            QVERIFY(!call.arguments.join(' ').contains("--password"));
            QVERIFY(call.arguments.contains("--protocol=TCP"));
        }
        // The dump runs with the options of a consistent backup.
        const QStringList dump = recorder.calls.first().arguments;
        for (const char *option : {"--routines", "--quick", "--single-transaction", "--skip-comments"})
            QVERIFY(dump.contains(QString::fromLatin1(option)));
    }
};

QTEST_GUILESS_MAIN(TBackupRestoreTest)
#include "BackupRestore.moc"
