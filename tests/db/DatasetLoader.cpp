// TDatasetLoader against the test server: stopping a superseded read must leave the table it
// read fully usable. The server reads a table's triggers when it opens the table; a KILL QUERY
// that lands in that moment leaves the triggers marked broken in the table cache, and every
// later write to the table fails with "Trigger ... has an error in its body" until the cached
// table goes.
#include "TestServer.h"
#include "db/Dataset.h"
#include "db/DatasetLoader.h"
#include "db/KvDB.h"
#include "util/Errors.h"

#include <QThread>
#include <QtTest>

using namespace TestSupport;

class TDatasetLoaderTest : public QObject {
    Q_OBJECT

    static constexpr int Columns = 100;

    // A wide table with history-like triggers whose long bodies take the server a while to read,
    // so that a stop at a moment near the start of the read often falls into the opening of the
    // table.
    static void WideTableWithTriggers(TTestDatabase &t)
    {
        QString columns;
        for (int c = 0; c < Columns; ++c)
            columns += QString(", k%1 varchar(20)").arg(c);
        t.Exec("create table jejak (id int auto_increment primary key, kunci varchar(20), isi longtext)");
        t.Exec("create table barang (id int auto_increment primary key" + columns + ")");
        for (const QString event : {"insert", "update", "delete"}) {
            const QString row = event == "delete" ? "OLD" : "NEW";
            QString body;
            for (int c = 0; c < Columns; ++c)
                body += QString("IF NOT (%1.k%2 <=> NULL) THEN SET j = CONCAT(j, JSON_OBJECT('k%2', %1.k%2)); END IF; ")
                            .arg(row)
                            .arg(c);
            t.Exec(QString("create trigger barang_%1 after %1 on barang for each row begin "
                           "declare j longtext default ''; %2"
                           "insert into jejak (kunci, isi) values (CAST(%3.id AS CHAR), j); end")
                       .arg(event, body, row));
        }
        t.Exec("insert into barang (k0, k1, k2) select concat('b', seq), seq, seq from seq_1_to_200");
    }

private slots:
    void StoppedReadLeavesTheTableWritable()
    {
        TTestDatabase t("loaderkill");
        WideTableWithTriggers(t);
        TKvDB db;
        const TServerAddress a = t.Address();
        db.ConnectTo(a.host, a.user, a.port, t.Name(), a.password);
        TDataset ds(db.MainConnection());
        ds.SetSQL("select * from barang");

        // Each round the table leaves the cache, a read starts and is stopped a little later
        // each time: from before the worker's connection is up to after its rows came. Then a
        // row is written on the program's own connection.
        int failures = 0;
        QString firstFailure;
        const int rounds = 400;
        for (int round = 0; round < rounds; ++round) {
            t.Exec("flush tables barang");
            {
                TDatasetLoader loader(&ds);
                loader.Start();
                QThread::usleep(round * 15);
                loader.Cancel();
            }
            try {
                db.MainConnection()->Exec("insert into barang (k0) values ('baru')");
            } catch (const EDatabaseError &e) {
                if (failures++ == 0)
                    firstFailure = QString("round %1: %2").arg(round).arg(e.Message());
            }
        }
        QVERIFY2(failures == 0, qPrintable(QString("%1 of %2 writes failed; %3").arg(failures).arg(rounds).arg(firstFailure)));
        QCOMPARE(t.Scalar("select count(*) from jejak"), QString::number(200 + rounds));
    }

    // A read stopped while it waits for a table is not killed at once, but it must not be left
    // running either: once the table is free and its result has begun, it is killed.
    void ReadStoppedBeforeItsResultIsKilledLater()
    {
        TTestDatabase t("loaderlate");
        t.Exec("create table barang (id int primary key, nama varchar(20))");
        t.Exec("insert into barang values (1, 'meja')");
        TKvDB db;
        const TServerAddress a = t.Address();
        db.ConnectTo(a.host, a.user, a.port, t.Name(), a.password);
        TDataset ds(db.MainConnection());
        // The first hundred rows fill the server's network buffer, so the result begins; the next
        // row would take ten minutes.
        ds.SetSQL("select s.seq, repeat('x', 2000) as isi, sleep(if(s.seq > 100, 600, 0)) as tidur "
                  "from barang b join seq_1_to_1000 s");
        const QString running = QString("select count(*) from information_schema.processlist where db = '%1' "
                                        "and info like 'select s.seq%%'")
                                    .arg(t.Name());
        const QString waiting = running + " and state like 'Waiting for table metadata lock%'";

        TDatasetLoader loader(&ds);
        t.Exec("lock tables barang write");
        loader.Start();
        QTRY_COMPARE_WITH_TIMEOUT(t.Scalar(waiting), QString("1"), 20000);
        loader.Cancel();
        t.Exec("unlock tables");
        QTRY_COMPARE_WITH_TIMEOUT(t.Scalar(running), QString("0"), 20000);
    }
};

QTEST_GUILESS_MAIN(TDatasetLoaderTest)
#include "DatasetLoader.moc"
