// DatasetAction and MoveRow on real tables.
#include "TestServer.h"
#include "db/Dataset.h"
#include "db/DatasetTools.h"
#include "db/KvDB.h"
#include "db/Transaction.h"
#include "util/Errors.h"

#include <QtTest>

using namespace TestSupport;

// Each test builds its own database through TTestDatabase and reaches it over a separate TKvDB
// made by Connect. The checks through t (Rows, Scalar) read what the table holds, while the
// dataset's state and record count show what the tools left in memory.
class TDatasetToolsTest : public QObject {
    Q_OBJECT

    static std::unique_ptr<TKvDB> Connect(const TTestDatabase &t)
    {
        // ConnectTo's result is not checked here. A failed connection shows up only later, when
        // OpenQuery is used.
        auto db = std::make_unique<TKvDB>();
        const TServerAddress a = t.Address();
        db->ConnectTo(a.host, a.user, a.port, t.Name(), a.password);
        return db;
    }

private slots:
    // On an empty table, append and insert open a new record, so the state is insert and there is
    // one record. Edit and delete have no row to act on and leave browse with zero rows. An
    // unknown kind such as 9 is ignored the same way.
    void DatasetActionOnEmptyDataset_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("rows");
        QTest::newRow("append") << int(daAppend) << int(dsInsert) << 1;
        QTest::newRow("insert") << int(daInsert) << int(dsInsert) << 1;
        QTest::newRow("edit does nothing") << int(daEdit) << int(dsBrowse) << 0;
        QTest::newRow("delete does nothing") << int(daDelete) << int(dsBrowse) << 0;
        QTest::newRow("unknown kind") << 9 << int(dsBrowse) << 0;
    }
    void DatasetActionOnEmptyDataset()
    {
        QFETCH(int, kind);
        TTestDatabase t("tools_empty");
        t.Exec("create table x (id int auto_increment primary key, s varchar(10))");
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from x");
        DatasetAction(kind, ds.get());
        QTEST(int(ds->State()), "state");
        QTEST(ds->RecordCount(), "rows");
    }

    // Every kind must first post the pending edit of row 'a', so the table stores 'posted'. Delete
    // then removes that posted current row and leaves only 'b'. Append and insert add a third,
    // unsaved record. Edit reopens the current row, so it stays in edit with two records.
    void DatasetActionPostsFirst_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("rows");
        QTest::newRow("append") << int(daAppend) << QStringList{"posted", "b"} << int(dsInsert) << 3;
        QTest::newRow("insert") << int(daInsert) << QStringList{"posted", "b"} << int(dsInsert) << 3;
        QTest::newRow("edit") << int(daEdit) << QStringList{"posted", "b"} << int(dsEdit) << 2;
        QTest::newRow("delete") << int(daDelete) << QStringList{"b"} << int(dsBrowse) << 1;
    }
    void DatasetActionPostsFirst()
    {
        QFETCH(int, kind);
        TTestDatabase t("tools_post");
        t.Exec("create table x (id int auto_increment primary key, s varchar(10))");
        t.Exec("insert into x (s) values ('a'), ('b')");
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from x order by id");
        ds->Edit();
        ds->SetValue("s", "posted");
        DatasetAction(kind, ds.get());
        QTEST(t.Rows("select s from x order by id"), "stored");
        QTEST(int(ds->State()), "state");
        QTEST(ds->RecordCount(), "rows");
    }

    // The appended row reuses primary key 1, so the post inside DatasetAction fails with
    // EDatabaseError. The action must stop there. The dataset stays in insert with its two records
    // (one stored, one pending) and does not start a second append.
    void DatasetActionStopsWhenThePostFails()
    {
        TTestDatabase t("tools_fail");
        t.Exec("create table x (id int primary key, s varchar(10) not null)");
        t.Exec("insert into x values (1, 'a')");
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from x order by id");
        ds->Append();
        ds->SetValue("id", 1);
        ds->SetValue("s", "dup");
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DatasetAction(daAppend, ds.get()));
        QCOMPARE(ds->State(), dsInsert);
        QCOMPARE(ds->RecordCount(), 2);
    }

    // MoveRow exchanges the idx values of the current row and its neighbour: direction 1 moves
    // down and 0 moves up. With 'b' at idx 2 moving down, its neighbour 'c' has idx 5, so the
    // result is 2|c and 5|b. The gap from 2 to 5 shows that the values are swapped rather than
    // counted up by one. Rows are written as idx|s.
    void MoveRow_data()
    {
        QTest::addColumn<QString>("start"); // value of s of the current row
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("current");
        // Rows: a idx 1, b idx 2, c idx 5.
        QTest::newRow("down from 2 swaps with 5") << "b" << 1 << QStringList{"1|a", "2|c", "5|b"} << "b";
        QTest::newRow("up from 5 swaps with 2") << "c" << 0 << QStringList{"1|a", "2|c", "5|b"} << "c";
        QTest::newRow("up on first does nothing") << "a" << 0 << QStringList{"1|a", "2|b", "5|c"} << "a";
        QTest::newRow("down on last does nothing") << "c" << 1 << QStringList{"1|a", "2|b", "5|c"} << "c";
        QTest::newRow("up from 2 swaps with 1") << "b" << 0 << QStringList{"1|b", "2|a", "5|c"} << "b";
    }
    void MoveRow()
    {
        QFETCH(QString, start);
        QFETCH(int, direction);
        TTestDatabase t("tools_move");
        t.Exec("create table detail (id int auto_increment primary key, idx int, s varchar(10))");
        t.Exec("insert into detail (idx, s) values (1, 'a'), (2, 'b'), (5, 'c')");
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from detail order by idx");
        // Locate makes the row whose s equals start the current row, and it must succeed for the
        // move to mean anything.
        QVERIFY(ds->Locate("s", {start}));
        ::MoveRow(ds.get(), "detail", direction);
        QTEST(t.Rows("select idx, s from detail order by idx"), "order");
        // After the move, the current row is still the moved one, the dataset is back in browse,
        // and no transaction is left open on the main connection.
        QTEST(ds->AsString("s"), "current");
        QCOMPARE(ds->State(), dsBrowse);
        QVERIFY(!db->MainConnection()->InTransaction());
    }

    // MoveRow must change nothing while the dataset is being edited, or when the dataset has one
    // row and so no neighbour.
    void MoveRowRefusesWhileEditingOrWithOneRow()
    {
        TTestDatabase t("tools_move2");
        t.Exec("create table detail (id int auto_increment primary key, idx int, s varchar(10))");
        t.Exec("insert into detail (idx, s) values (1, 'a'), (2, 'b')");
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from detail order by idx");
        ds->Edit();
        ::MoveRow(ds.get(), "detail", 1);
        QCOMPARE(t.Rows("select s from detail order by idx"), (QStringList{"a", "b"}));
        // Cancel ends the edit before the one-row dataset is tried, so the second refusal comes
        // from the row count alone.
        ds->Cancel();
        auto one = db->OpenQuery("select * from detail where idx = 1");
        ::MoveRow(one.get(), "detail", 1);
        QCOMPARE(t.Rows("select s from detail order by idx"), (QStringList{"a", "b"}));
    }

    // A TTransaction destroyed without Commit rolls back. An inner TTransaction joins the outer
    // one, so its Commit leaves the transaction open. Only the outer Commit stores both 2 and 3.
    void TransactionRollsBackUnlessCommitted()
    {
        TTestDatabase t("tools_tx");
        // InnoDB is needed so that the insert can be rolled back, since MyISAM tables ignore
        // transactions.
        t.Exec("create table x (id int primary key) engine=InnoDB");
        auto db = Connect(t);
        TConnection *con = db->MainConnection();
        {
            TTransaction tx(con);
            con->Exec("insert into x values (1)");
            QVERIFY(con->InTransaction());
        }
        QVERIFY(!con->InTransaction());
        QCOMPARE(t.Scalar("select count(*) from x"), QString("0"));
        {
            TTransaction tx(con);
            con->Exec("insert into x values (2)");
            {
                TTransaction inner(con); // joins the outer one
                con->Exec("insert into x values (3)");
                inner.Commit();
            }
            QVERIFY(con->InTransaction());
            tx.Commit();
        }
        QCOMPARE(t.Rows("select id from x order by id"), (QStringList{"2", "3"}));
    }
};

QTEST_GUILESS_MAIN(TDatasetToolsTest)
#include "DatasetTools.moc"
