// The data module against the test server: connect and session settings, GetValue, scripts,
// error messages by code, quoting of hostile texts, and the silent reconnect.
#include "TestServer.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "schema/SiblingDatabase.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QScopeGuard>
#include <QtTest>

using namespace TestSupport;

namespace {

// Stands in for the program's message output: every text passed to Show is kept in order and
// nothing is displayed, so a test can assert exactly which messages the data module produced and
// how many.
class TRecordingMessages : public IMessages {
public:
    // Cleared in init before each test function and data row, so it only ever holds the messages
    // of the current run.
    QStringList texts;
    bool Show(NMessageKind, const QString &text) override
    {
        texts << text;
        return true;
    }
};

} // namespace

// Each test builds its own TTestDatabase with a distinct name and its own TKvDB, so no test
// depends on tables or sessions left by another.
class TKvDBTest : public QObject {
    Q_OBJECT

    TRecordingMessages FMessages;

    // A data module connected to the test database.
    static void ConnectTo(TKvDB &db, const TTestDatabase &t)
    {
        // QVERIFY only returns from this helper when it fails, not from the calling test, so a
        // failed connect shows up first here and then again in the caller's later checks.
        const TServerAddress a = t.Address();
        QVERIFY(db.ConnectTo(a.host, a.user, a.port, t.Name(), a.password));
    }

private slots:
    void init()
    {
        FMessages.texts.clear();
        // Errors reach the user through the global message sink, so the recorder is installed
        // before each test; cleanup resets it to null so nothing writes into FMessages once the
        // test object is torn down.
        SetMessages(&FMessages);
    }
    void cleanup() { SetMessages(nullptr); }

    void ConnectPreparesTheSession()
    {
        TTestDatabase t("kv_session");
        // Read through the test database's own connection before TKvDB connects, so the later
        // check can show that only TKvDB's session value changed and the global one did not.
        const QString globalBefore = t.Scalar("select @@GLOBAL.group_concat_max_len");
        TKvDB db;
        ConnectTo(db, t);
        QVERIFY(db.Connected());
        // The session must treat a backslash as an ordinary character and must keep double quotes
        // as string delimiters, which the concat check at the end of this test relies on.
        const QString mode = db.GetValue("select @@SESSION.sql_mode", ftString).toString();
        QVERIFY2(mode.contains("NO_BACKSLASH_ESCAPES"), qPrintable(mode));
        QVERIFY2(!mode.contains("ANSI_QUOTES"), qPrintable(mode));
        QCOMPARE(db.GetValue("select @@SESSION.tx_isolation", ftString).toString(), QString("READ-COMMITTED"));
        // The limit is raised for this session only and never lowered.
        const qint64 session = db.GetValue("select @@SESSION.group_concat_max_len", ftLargeint).toLongLong();
        // Worked cases: a global value of 512 gives a session value of 1024, while a global value
        // of 4096 gives 4096, so the session limit is never below either.
        QCOMPARE(session, qMax<qint64>(globalBefore.toLongLong(), 1024));
        QCOMPARE(t.Scalar("select @@GLOBAL.group_concat_max_len"), globalBefore);
        // Confirms that the database name passed to ConnectTo became the session's default schema.
        QCOMPARE(db.GetValue("select database()", ftString).toString(), t.Name());
        // A "double quoted" text stays a string.
        QCOMPARE(db.GetValue("select concat(\"a\", \".\", \"b\")", ftString).toString(), QString("a.b"));
    }

    void LocalhostUsesTcpOnTheGivenPort()
    {
        TTestDatabase t("kv_tcp");
        const TServerAddress a = t.Address();
        TKvDB db;
        // The test server has no socket at the default place: only TCP can reach it.
        QVERIFY(db.ConnectTo("localhost", a.user, a.port, t.Name(), a.password));
        QCOMPARE(db.GetValue("select 1", ftInteger).toInt(), 1);
    }

    void ConnectFailureRaisesWithCode()
    {
        TTestDatabase t("kv_fail");
        const TServerAddress a = t.Address();
        TKvDB db;
        try {
            // A wrong password must surface as an EDatabaseError carrying the server's error code
            // rather than as a false return.
            db.ConnectTo(a.host, a.user, a.port, t.Name(), "wrong-password");
            QFAIL("connect succeeded");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Code(), 1045);
        }
        // A failed connect must leave the module reporting itself as not connected.
        QVERIFY(!db.Connected());
    }

    void ServerTimeAndSiblingDatabase()
    {
        TTestDatabase t("kv_after");
        // Without the installed look-up, opening the main connection would not fill dbklinova, and
        // every sibling check below would be meaningless.
        InstallSiblingLookUp(); // as the program does at start
        TKvDB db;
        // The clock is set far in the past before connecting, so a year after 2000 proves that the
        // connect replaced it with the server's time.
        db.SetServerTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        ConnectTo(db, t);
        QVERIFY(db.ServerTime().date().year() > 2000);
        QCOMPARE(db.dbklinova, QString()); // no table namadatabase: stays empty
        t.Exec("create table namadatabase (appname varchar(50), databasename varchar(50))");
        // A looked-up name counts only when that database exists on the server.
        t.Exec("insert into namadatabase values ('klinova', 'db_klinova_absent'), ('other', 'x')");
        // Reopening the main connection reruns the look-up, so each change to namadatabase is
        // picked up without creating a new TKvDB.
        db.MainConnection()->Open();
        QCOMPARE(db.dbklinova, QString());
        TTestDatabase sibling("kv_sibling");
        t.Exec("update namadatabase set databasename = '" + sibling.Name() + "' where appname = 'klinova'");
        db.MainConnection()->Open();
        QCOMPARE(db.dbklinova, sibling.Name());
        // With the table dropped the look-up query fails, and the check below shows that a failed
        // look-up keeps the earlier name instead of clearing it.
        t.Exec("drop table namadatabase");
        db.MainConnection()->Open();
        QCOMPARE(db.dbklinova, sibling.Name()); // an error leaves it as it was
        // The clock advances by itself, one second per tick.
        const QDateTime before = db.ServerTime();
        // The macro polls for up to 5000 ms while processing events, which leaves room for several
        // one-second advances of the clock.
        QTRY_VERIFY_WITH_TIMEOUT(db.ServerTime() >= before.addSecs(1), 5000);
    }

    // Each row gives a query, an NFieldType stored as int, and the expected QVariant; the no-row
    // cases fix the default each type yields: 0, "", false, 0.0, an invalid QVariant, or an
    // invalid QDateTime.
    void GetValue_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("expected");
        // The always-false condition yields a result with no rows at all, unlike a query that
        // returns a single NULL.
        const QString none = "select 1 from dual where false";
        QTest::newRow("no row integer") << none << int(ftInteger) << QVariant(qlonglong(0));
        QTest::newRow("no row string") << none << int(ftString) << QVariant(QString(""));
        QTest::newRow("no row boolean") << none << int(ftBoolean) << QVariant(false);
        QTest::newRow("no row float") << none << int(ftFloat) << QVariant(0.0);
        QTest::newRow("no row untyped") << none << int(ftUnknown) << QVariant();
        QTest::newRow("no row date") << none << int(ftDateTime) << QVariant(QDateTime());
        QTest::newRow("integer") << "select 42" << int(ftInteger) << QVariant(qlonglong(42));
        QTest::newRow("text as integer") << "select '17'" << int(ftInteger) << QVariant(qlonglong(17));
        // A NULL gets the same typed defaults as an empty result, but when untyped it stays an
        // invalid QVariant.
        QTest::newRow("null integer") << "select null" << int(ftInteger) << QVariant(qlonglong(0));
        QTest::newRow("null string") << "select null" << int(ftString) << QVariant(QString(""));
        QTest::newRow("null untyped") << "select null" << int(ftUnknown) << QVariant();
        // Untyped, a decimal comes back as the server's text with all four places of decimal(19,4)
        // kept, not as a double.
        QTest::newRow("decimal untyped keeps text") << "select cast(1234.5 as decimal(19,4))" << int(ftUnknown)
                                                    << QVariant(QString("1234.5000"));
        QTest::newRow("decimal as float") << "select cast(2.25 as decimal(19,4))" << int(ftFloat) << QVariant(2.25);
        QTest::newRow("boolean") << "select 5 > 3" << int(ftBoolean) << QVariant(true);
        QTest::newRow("date") << "select date '2024-03-15'" << int(ftDateTime)
                              << QVariant(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
        QTest::newRow("datetime") << "select timestamp '2024-03-15 10:30:05'" << int(ftDateTime)
                                  << QVariant(QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5)));
        // With more than one column the result is a QVariantList in which each column is converted
        // by the same type, so "select 1, null" read as integers gives {1, 0}.
        QTest::newRow("two columns as strings") << "select 1, 'a'" << int(ftString)
                                                << QVariant(QVariantList{QString("1"), QString("a")});
        QTest::newRow("two columns as integers") << "select 1, null" << int(ftInteger)
                                                 << QVariant(QVariantList{qlonglong(1), qlonglong(0)});
        // Only the first row counts: the union yields 7 and then 8, and the result is 7.
        QTest::newRow("first row only") << "select 7 union all select 8" << int(ftInteger) << QVariant(qlonglong(7));
    }
    void GetValue()
    {
        QFETCH(QString, sql);
        QFETCH(int, type);
        QFETCH(QVariant, expected);
        TTestDatabase t("kv_getvalue");
        TKvDB db;
        ConnectTo(db, t);
        const QVariant v = db.GetValue(sql, NFieldType(type));
        QCOMPARE(v, expected);
        // Pre-filling out with a string proves that the overload overwrites it in every case,
        // including the no-row ones, and the QVERIFY shows that it returns true even when there is
        // no row.
        QVariant out = "unchanged";
        QVERIFY(db.GetValue(sql, NFieldType(type), out));
        QCOMPARE(out, expected);
    }

    void RunScriptWithDollarDelimiter()
    {
        TTestDatabase t("kv_script");
        TKvDB db;
        ConnectTo(db, t);
        // The script puts the $$ delimiter inside line, block and hash comments, inside single,
        // double and backtick quotes, and next to the inner semicolons of a function body; none of
        // these may split a statement.
        const QString script =
            "-- a comment with the delimiter $$ and a quote '\n"
            "create table t (id int primary key, s varchar(50))$$\n"
            "insert into t values (1, 'a$$b'), (2, \"c;d\"), (3, 'it''s')$$\n"
            "/* block $$ comment ' */ insert into t values (4, 'x')$$\n"
            "# hash comment $$\n"
            "create function twice(x int) returns int deterministic\n"
            "begin\n"
            "  declare y int;\n"
            "  set y = x * 2; -- inner ; delimiter of the body\n"
            "  return y;\n"
            "end$$\n"
            "create table `odd$$name` (id int)$$";
        QVERIFY(db.RunScript(script, "$$"));
        // Each quoted $$ and ; stays inside its value, and the doubled quote arrives as a single
        // quote, so every insert ran as one whole statement.
        QCOMPARE(t.Rows("select s from t order by id"), (QStringList{"a$$b", "c;d", "it's", "x"}));
        QCOMPARE(db.GetValue("select twice(21)", ftInteger).toInt(), 42);
        // The backtick-quoted name that contains $$ must produce exactly one table.
        QCOMPARE(t.Scalar("select count(*) from information_schema.tables where table_schema = database() and table_name = 'odd$$name'"),
                 QString("1"));
    }

    void SplitScript_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QStringList>("statements");
        // Statements come back trimmed: "b ;c" gives "b" and "c".
        QTest::newRow("plain") << "a; b ;c" << ";" << QStringList{"a", "b", "c"};
        QTest::newRow("quotes") << "x 'a;b' y; `c;d`; \"e;f\"" << ";" << QStringList{"x 'a;b' y", "`c;d`", "\"e;f\""};
        QTest::newRow("doubled quote") << "'it''s;'; z" << ";" << QStringList{"'it''s;'", "z"};
        // The -- comment hides the ; that follows it up to the newline, the next ; then ends the
        // first statement, and the # comment stays attached to b with its own ; hidden.
        QTest::newRow("line comments") << "a -- x; y\n; # z;\nb" << ";" << QStringList{"a -- x; y", "# z;\nb"};
        QTest::newRow("block comment") << "a /* ; */ b; c" << ";" << QStringList{"a /* ; */ b", "c"};
        // A piece that holds only a comment and whitespace is dropped, not returned as an empty
        // statement.
        QTest::newRow("trailing comment only") << "a;\n-- end\n" << ";" << QStringList{"a"};
        QTest::newRow("dollar") << "a; b$$c$$" << "$$" << QStringList{"a; b", "c"};
        // "--" counts as a comment only when a blank follows it, so "1--1" stays an expression and
        // the ; after it still splits.
        QTest::newRow("minus minus without blank") << "select 1--1; select 2" << ";" << QStringList{"select 1--1", "select 2"};
    }
    void SplitScript()
    {
        QFETCH(QString, script);
        QFETCH(QString, delimiter);
        QTEST(::SplitScript(script, delimiter), "statements");
    }

    void FailingScriptStatementIsReported()
    {
        TTestDatabase t("kv_scriptfail");
        TKvDB db;
        ConnectTo(db, t);
        try {
            // The second of three statements refers to a missing table, so RunScript must stop
            // there and throw.
            db.RunScript("create table a (id int);\ninsert into nowhere values (1);\ncreate table b (id int);", ";");
            QFAIL("script succeeded");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Code(), 1146);
            // The error names the failing statement trimmed and without its delimiter, so the user
            // can see which part of a long script failed.
            QCOMPARE(e.Statement(), QString("insert into nowhere values (1)"));
            QVERIFY(e.Message().contains("nowhere"));
        }
        // Only table a exists: the statement before the failure took effect and the one after it
        // never ran.
        QCOMPARE(t.Scalar("select count(*) from information_schema.tables where table_schema = database()"), QString("1"));
    }

    // The rows fix the mapping: the four connection codes share one text without the server's
    // text; 1048, 1062 and 2026 add "\nPesan : " plus the server's text; 1451 and 2006 give their
    // text alone; any other code, 0 included, gives the generic text, the server's text and
    // "\nKode : " plus the code.
    void DBErrorMessage_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("18") << 18 << "Tidak dapat terkonesi dengan database";
        QTest::newRow("2002 no local socket") << 2002 << "Tidak dapat terkonesi dengan database";
        QTest::newRow("2003") << 2003 << "Tidak dapat terkonesi dengan database";
        QTest::newRow("2005 unknown host") << 2005 << "Tidak dapat terkonesi dengan database";
        QTest::newRow("1048") << 1048 << "Data masih kosong\nPesan : server text";
        QTest::newRow("1062") << 1062 << "Terjadi duplikasi data\nPesan : server text";
        QTest::newRow("1451") << 1451 << "Data tidak dapat dihapus karena sudah digunakan dalam proses";
        QTest::newRow("2006") << 2006 << "Database terputus, sedang mencoba koneksi ulang";
        QTest::newRow("2026 TLS") << 2026
                                  << "Koneksi aman (TLS) ke server database gagal: server tidak memakai TLS atau "
                                     "sertifikatnya tidak dapat dipercaya\nPesan : server text";
        QTest::newRow("1146") << 1146 << "Terjadi kesalahan \nPesan : server text\nKode : 1146";
        QTest::newRow("0") << 0 << "Terjadi kesalahan \nPesan : server text\nKode : 0";
    }
    void DBErrorMessage()
    {
        QFETCH(int, code);
        QTEST(::DBErrorMessage(code, "server text"), "expected");
    }

    // Only a prefix is compared, because the server's own wording continues after it.
    void ServerErrorsShowTheirMessage_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("duplicate") << "insert into child values (1, 1)" << 1062 << "Terjadi duplikasi data\nPesan : Duplicate entry '1'";
        QTest::newRow("referenced") << "delete from parent where id = 1" << 1451
                                    << "Data tidak dapat dihapus karena sudah digunakan dalam proses";
        QTest::newRow("missing required") << "insert into child values (2, null)" << 1048 << "Data masih kosong\nPesan : Column 'parent'";
        QTest::newRow("other") << "select nothing from child" << 1054 << "Terjadi kesalahan \nPesan : Unknown column 'nothing'";
    }
    void ServerErrorsShowTheirMessage()
    {
        QFETCH(QString, sql);
        QFETCH(int, code);
        QFETCH(QString, prefix);
        TTestDatabase t("kv_errors");
        // InnoDB is named so that the foreign key is actually enforced and the delete of a
        // referenced parent fails.
        t.Exec("create table parent (id int primary key) engine=InnoDB");
        t.Exec("create table child (id int primary key, parent int not null, foreign key (parent) references parent(id)) engine=InnoDB");
        t.Exec("insert into parent values (1); insert into child values (1, 1)");
        TKvDB db;
        ConnectTo(db, t);
        try {
            db.ExecSQL(sql);
            QFAIL("statement succeeded");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Code(), code);
            // HandleError with no dataset must turn the caught error into exactly one shown
            // message.
            db.HandleError(nullptr, e);
        }
        QCOMPARE(FMessages.texts.size(), 1);
        QVERIFY2(FMessages.texts.first().startsWith(prefix), qPrintable(FMessages.texts.first()));
    }

    // On a server whose global sql_mode is not strict the program's session still is, at the
    // first connect and at a reconnect: a value that does not fit its column is refused with
    // the server's message and the stored row stays as it was.
    void NonStrictServerRefusesValuesThatDoNotFit_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("code");
        QTest::newRow("too long insert") << "insert into t (id, s) values (2, 'abcdefghijk')" << 1406;
        QTest::newRow("too long update") << "update t set s = 'abcdefghijk' where id = 1" << 1406;
        // The emoji takes four bytes in UTF-8, which the three-byte utf8 column set below cannot
        // hold.
        QTest::newRow("character the column cannot hold") << QString::fromUtf8("update t set s = 'a\U0001F600b' where id = 1")
                                                          << 1366;
        QTest::newRow("text in a number") << "update t set n = '12abc' where id = 1" << 1265;
    }
    void NonStrictServerRefusesValuesThatDoNotFit()
    {
        QFETCH(QString, sql);
        QFETCH(int, code);
        TTestDatabase t("kv_strict");
        // charset=utf8 is chosen so that the four-byte character in one data row cannot be stored.
        t.Exec("create table t (id int primary key, s varchar(10), n int) engine=InnoDB default charset=utf8");
        t.Exec("insert into t values (1, 'awal', 5)");
        TKvDB connected;
        TKvDB reconnected;
        {
            // The server's default for new sessions is not strict while the program connects.
            const QString globalMode = t.Scalar("select @@GLOBAL.sql_mode");
            // The scope guard restores the server's original default when this block is left by
            // any path, so later tests and sessions never inherit the relaxed mode.
            t.Exec("set GLOBAL sql_mode = 'NO_ENGINE_SUBSTITUTION'");
            const auto restore = qScopeGuard([&] { t.Exec("set GLOBAL sql_mode = '" + globalMode + "'"); });
            ConnectTo(connected, t);
            ConnectTo(reconnected, t);
            // The reconnect opens a new session while the global mode is still relaxed, so the
            // strict session settings must be applied again by the reconnect itself.
            reconnected.MainConnection()->Reconnect();
        }
        // Both modules must refuse the same statement, which proves that the reconnect prepares
        // its session the same way as the first connect.
        for (TKvDB *db : {&connected, &reconnected}) {
            FMessages.texts.clear();
            try {
                db->ExecSQL(sql);
                QFAIL("a value that does not fit was stored");
            } catch (const EDatabaseError &e) {
                QCOMPARE(e.Code(), code);
                db->HandleError(nullptr, e);
            }
            // Rows joins columns with "|", and the unchanged "1|awal|5" shows that the value was
            // refused rather than truncated or coerced.
            QCOMPARE(t.Rows("select * from t"), QStringList{"1|awal|5"});
            QCOMPARE(FMessages.texts.size(), 1);
            // These codes have no message of their own, so they fall into the generic text, which
            // begins with the server's message and ends with the code.
            QVERIFY2(FMessages.texts.first().startsWith("Terjadi kesalahan \nPesan : "), qPrintable(FMessages.texts.first()));
            QVERIFY2(FMessages.texts.first().endsWith("Kode : " + QString::number(code)), qPrintable(FMessages.texts.first()));
        }
    }

    void HandleErrorOfOtherErrors()
    {
        TKvDB db;
        // An EAbort must show nothing, while an EInvError must show its own text unchanged.
        db.HandleError(nullptr, std::make_exception_ptr(EAbort()));
        QCOMPARE(FMessages.texts, QStringList());
        db.HandleError(nullptr, std::make_exception_ptr(EInvError("Pesan sendiri")));
        QCOMPARE(FMessages.texts, QStringList{"Pesan sendiri"});
        // ShowDBError returns false for an exception that is not a database error.
        QVERIFY(!db.ShowDBError(nullptr, std::runtime_error("x")));
    }

    // Each text must survive QuoteSQL unchanged in an insert, in an equality test and in a
    // length() call.
    void HostileTextsRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("backslash quote") << "\\' OR 1=1 -- ";
        QTest::newRow("o'brien") << "O'Brien";
        QTest::newRow("trailing backslash") << "abc\\";
        QTest::newRow("lone backslash") << "\\";
        QTest::newRow("drop") << "'); DROP TABLE t; --";
        QTest::newRow("double quote") << "say \"hi\"";
        QTest::newRow("backtick") << "`id`";
        QTest::newRow("backslash n") << "a\\nb\\0c\\Z";
        QTest::newRow("newline") << "line1\nline2\r\n";
        QTest::newRow("unicode") << QString::fromUtf8("Ñandú ✓ 😀");
        QTest::newRow("percent") << "100% _x_";
        QTest::newRow("empty") << "";
    }
    void HostileTextsRoundTrip()
    {
        QFETCH(QString, text);
        TTestDatabase t("kv_quote");
        t.Exec("create table t (id int auto_increment primary key, x varchar(100)) character set utf8mb4");
        // The decoy row makes the two counts below meaningful: exactly one row added, and the
        // comparison matches only the new row.
        t.Exec("insert into t (x) values ('decoy')");
        TKvDB db;
        ConnectTo(db, t);
        db.ExecSQL("insert into t (x) values (" + QuoteSQL(text) + ")");
        QCOMPARE(db.GetValue("select count(*) from t", ftInteger).toInt(), 2);
        QCOMPARE(db.GetValue("select count(*) from t where x = " + QuoteSQL(text), ftInteger).toInt(), 1);
        QCOMPARE(db.GetValue("select x from t where id = 2", ftString).toString(), text);
        // length() counts bytes, so the server must receive exactly the UTF-8 bytes of the text;
        // "O'Brien" must give 7, with no escape character counted.
        QCOMPARE(db.GetValue("select length(" + QuoteSQL(text) + ")", ftInteger).toInt(), int(text.toUtf8().size()));
    }

    void RefreshDatasetReconnectsSilently()
    {
        TTestDatabase t("kv_reconnect");
        t.Exec("create table t (id int primary key, s varchar(10))");
        t.Exec("insert into t values (1, 'a'), (2, 'b'), (3, 'c')");
        TKvDB db;
        ConnectTo(db, t);
        auto ds = db.OpenQuery("select * from t order by id");
        // SetRecNo(1) puts the cursor on the second row, 'b', which must still be current after
        // the refresh.
        ds->SetRecNo(1);
        const quint64 oldId = db.MainConnection()->ThreadId();
        // The clock is reset to the past so that the check after the refresh proves the reconnect
        // fetched the server's time again.
        db.SetServerTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        // KILL on the test connection ends TKvDB's session on the server by its thread id, without
        // TKvDB knowing.
        t.Exec(QString("KILL %1").arg(oldId));
        // The added row proves that the refresh really reran the query on a new session: four rows
        // instead of three.
        t.Exec("insert into t values (4, 'd')");
        db.RefreshDataset(ds.get(), 0);
        // A lost connection found during a refresh is handled without showing anything.
        QCOMPARE(FMessages.texts, QStringList());
        QVERIFY(db.Connected());
        QVERIFY(db.MainConnection()->ThreadId() != oldId);
        QCOMPARE(ds->RecordCount(), 4);
        QCOMPARE(ds->AsString("s"), QString("b"));
        QVERIFY(db.ServerTime().date().year() > 2000);
        // The new session is prepared like the first one.
        QVERIFY(db.GetValue("select @@SESSION.sql_mode", ftString).toString().contains("NO_BACKSLASH_ESCAPES"));
    }

    // Unlike a refresh, an ExecSQL on a killed session throws a connection-lost code, and the
    // statement is not retried by itself.
    void LostConnectionOutsideARefreshIsReported()
    {
        TTestDatabase t("kv_lost");
        t.Exec("create table t (id int primary key)");
        TKvDB db;
        ConnectTo(db, t);
        const quint64 oldId = db.MainConnection()->ThreadId();
        t.Exec(QString("KILL %1").arg(oldId));
        try {
            db.ExecSQL("insert into t values (1)");
            QFAIL("statement succeeded");
        } catch (const EDatabaseError &e) {
            QVERIFY2(IsConnectionLostCode(e.Code()), qPrintable(QString::number(e.Code())));
            db.HandleError(nullptr, e);
        }
        // The insert did not happen: the user is told, and the connection is open again.
        QCOMPARE(FMessages.texts, QStringList{"Database terputus, sedang mencoba koneksi ulang"});
        QVERIFY(db.MainConnection()->ThreadId() != oldId);
        // After HandleError reconnected, the same insert succeeds, and ExecSQL returns true.
        QVERIFY(db.ExecSQL("insert into t values (1)"));
        QCOMPARE(t.Scalar("select count(*) from t"), QString("1"));
    }

    // A Post that fails because the connection was lost must leave the dataset in insert state
    // with the typed values, so that a second Post can store the row.
    void PostAfterLostConnectionKeepsTheRow()
    {
        TTestDatabase t("kv_lostpost");
        t.Exec("create table t (id int primary key, s varchar(10))");
        TKvDB db;
        ConnectTo(db, t);
        auto ds = db.OpenQuery("select * from t");
        ds->Append();
        ds->SetValue("id", 7);
        ds->SetValue("s", "typed");
        t.Exec(QString("KILL %1").arg(db.MainConnection()->ThreadId()));
        try {
            ds->Post();
            QFAIL("post succeeded");
        } catch (const EDatabaseError &e) {
            // The dataset is passed so that HandleError can deal with its pending insert and not
            // only with the connection.
            db.HandleError(ds.get(), e);
        }
        QCOMPARE(FMessages.texts, QStringList{"Database terputus, sedang mencoba koneksi ulang"});
        QCOMPARE(ds->State(), dsInsert);
        QCOMPARE(ds->AsString("s"), QString("typed"));
        ds->Post();
        QCOMPARE(t.Rows("select * from t"), QStringList{"7|typed"});
    }

    // A refresh error that is not a lost connection is shown with the generic text and the
    // server's message.
    void RefreshDatasetReportsOtherErrors()
    {
        TTestDatabase t("kv_refresherr");
        t.Exec("create table t (id int primary key)");
        TKvDB db;
        ConnectTo(db, t);
        auto ds = db.OpenQuery("select * from t");
        t.Exec("drop table t");
        db.RefreshDataset(ds.get(), 0); // never throws
        QCOMPARE(FMessages.texts.size(), 1);
        QVERIFY(FMessages.texts.first().startsWith("Terjadi kesalahan \nPesan : Table"));
    }

    void RefreshDatasetModes()
    {
        TTestDatabase t("kv_modes");
        t.Exec("create table t (id int primary key)");
        t.Exec("insert into t values (1), (2), (3)");
        TKvDB db;
        ConnectTo(db, t);
        auto ds = db.OpenQuery("select * from t order by id");
        // SetRecNo(2) is the third row, id 3, since mode 2 below gives RecNo 0 for the first row;
        // mode 0 keeps the cursor there.
        ds->SetRecNo(2);
        db.RefreshDataset(ds.get(), 0);
        QCOMPARE(ds->AsInteger("id"), 3);
        db.RefreshDataset(ds.get(), 2);
        QCOMPARE(ds->RecNo(), 0);
        // Built directly on the main connection and never opened, so mode 3 has to open it.
        auto closed = std::make_unique<TDataset>(db.MainConnection());
        closed->SetSQL("select * from t");
        db.RefreshDataset(closed.get(), 3); // opens a closed dataset
        QVERIFY(closed->Active());
        QCOMPARE(closed->RecordCount(), 3);
    }

    void ToggleSort()
    {
        TTestDatabase t("kv_sort");
        t.Exec("create table t (id int primary key, n int, s varchar(10))");
        t.Exec("insert into t values (1, 10, 'b'), (2, 2, 'c'), (3, 33, 'a')");
        TKvDB db;
        ConnectTo(db, t);
        auto ds = db.OpenReadOnly("select * from t order by id");
        // Reads column 0 of each row by index, so it shows the order in which the dataset holds
        // its rows after each sort.
        auto ids = [&] {
            QStringList out;
            for (int r = 0; r < ds->RecordCount(); ++r)
                out << ds->RawValue(r, 0);
            return out.join(',');
        };
        // n is 10, 2 and 33 for ids 1, 2 and 3: ascending gives "2,1,3", and a second toggle on n
        // gives "3,1,2".
        db.ToggleSort(ds.get(), "n");
        QCOMPARE(ids(), QString("2,1,3"));
        db.ToggleSort(ds.get(), "n");
        QCOMPARE(ids(), QString("3,1,2"));
        // s is b, c and a: ascending gives "3,1,2", and SortAscending confirms that a new field
        // starts ascending even though n was last descending.
        db.ToggleSort(ds.get(), "s");
        QCOMPARE(ids(), QString("3,1,2"));
        QVERIFY(ds->SortAscending());
        db.ToggleSort(ds.get(), "s");
        QCOMPARE(ids(), QString("2,1,3"));
    }

    void OpenReadOnlyRefusesEdits()
    {
        TTestDatabase t("kv_ro");
        t.Exec("create table t (id int primary key)");
        t.Exec("insert into t values (1)");
        TKvDB db;
        ConnectTo(db, t);
        auto ds = db.OpenReadOnly("select * from t");
        // Edit on a read-only dataset must throw an EDatabaseError.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->Edit());
        // An empty query gives back a dataset that is not active instead of throwing.
        auto empty = db.OpenQuery("");
        QVERIFY(!empty->Active());
    }
};

// Builds a QCoreApplication without widgets and runs every private slot, with init and cleanup
// around each one.
QTEST_GUILESS_MAIN(TKvDBTest)
#include "KvDB.moc"
