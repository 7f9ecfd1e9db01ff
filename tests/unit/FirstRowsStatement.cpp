// The statement a list reads its first screen of rows with: the list statement limited on the
// server, or nothing when a LIMIT cannot simply be added. And the statement that reads one saved
// row of a list again: the list statement narrowed to the row's key.
#include "db/DatasetRows.h"

#include <QtTest>

// The two functions under test turn a list statement into another statement, and return an empty
// text when they cannot.
class TFirstRowsStatementTest : public QObject {
    Q_OBJECT
private slots:
    void Limits_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("limited");
        // The limit goes on a new line, so a trailing "--" comment, as in the third row, cannot
        // swallow it.
        QTest::newRow("plain") << "select * from t" << "select * from t\nLIMIT 11";
        // Blanks around the statement and any trailing semicolons are dropped before the limit is
        // added.
        QTest::newRow("ordered, spaces and semicolons") << "  SELECT a FROM t ORDER BY a ; ; "
                                                        << "SELECT a FROM t ORDER BY a\nLIMIT 11";
        QTest::newRow("comment at the end") << "select a from t -- all" << "select a from t -- all\nLIMIT 11";
        QTest::newRow("in brackets") << "(select a from t) union (select b from u)"
                                     << "(select a from t) union (select b from u)\nLIMIT 11";
        // An empty expected text means no limited statement is made. This covers a statement with
        // its own LIMIT in any form, a locking or INTO clause, a CALL or a SHOW.
        QTest::newRow("own limit") << "select a from t limit 5" << "";
        QTest::newRow("own limit and offset") << "select a from t LIMIT 5 OFFSET 10" << "";
        QTest::newRow("own limit pair") << "select a from t limit 10, 5" << "";
        QTest::newRow("locking") << "select a from t for update" << "";
        QTest::newRow("share lock") << "select a from t lock in share mode" << "";
        QTest::newRow("into a variable") << "select a from t into @x" << "";
        QTest::newRow("procedure") << "call daftar()" << "";
        QTest::newRow("show") << "show tables" << "";
        // A LIMIT inside a quoted text does not count as the statement's own.
        QTest::newRow("limit inside a text") << "select a from t where b = 'limit 5'"
                                             << "select a from t where b = 'limit 5'\nLIMIT 11";
    }

    void Limits()
    {
        QFETCH(QString, sql);
        QFETCH(QString, limited);
        QCOMPARE(FirstRowsStatement(sql, 11), limited);
    }

    void KeyedRow_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("keyed");
        // The statement is wrapped on lines of its own as a derived table named list_row, so the
        // trailing comment ends before the closing bracket; the semicolon after the comment is
        // still removed. Each key becomes a backquoted column compared with a placeholder of the
        // same name.
        QTest::newRow("one key, semicolon and comment")
            << "select k.*, j.nama jabatan from karyawan k left join jabatan j on j.id = k.idjabatan -- all;"
            << QStringList{"idkaryawan"}
            << "SELECT list_row.* FROM (\nselect k.*, j.nama jabatan from karyawan k left join jabatan j on "
               "j.id = k.idjabatan -- all\n) AS list_row WHERE list_row.`idkaryawan` = :idkaryawan";
        QTest::newRow("two keys, ordered")
            << "SELECT * FROM t ORDER BY a" << QStringList{"a", "b"}
            << "SELECT list_row.* FROM (\nSELECT * FROM t ORDER BY a\n) AS list_row WHERE list_row.`a` = :a AND "
               "list_row.`b` = :b";
        // The result is empty when there is no key, and for the statements FirstRowsStatement also
        // refuses.
        QTest::newRow("no key") << "select * from t" << QStringList{} << "";
        QTest::newRow("own limit") << "select a from t limit 5" << QStringList{"a"} << "";
        QTest::newRow("procedure") << "call daftar()" << QStringList{"a"} << "";
    }

    void KeyedRow()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, keys);
        QFETCH(QString, keyed);
        QCOMPARE(KeyedRowStatement(sql, keys), keyed);
    }
};

QTEST_GUILESS_MAIN(TFirstRowsStatementTest)
#include "FirstRowsStatement.moc"
