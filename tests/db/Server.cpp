#include "TestServer.h"
#include <QtTest>
// The test server started by scripts/test answers, and a test database is a database of its own.
class TServerTest : public QObject {
    Q_OBJECT
private slots:
    void FreshDatabaseIsEmpty()
    {
        TestSupport::TTestDatabase db("server");
        QCOMPARE(db.Scalar("select count(*) from information_schema.tables where table_schema = database()"), QString("0"));
        QCOMPARE(db.Scalar("select @@character_set_database"), QString("utf8mb3"));
    }
};
QTEST_GUILESS_MAIN(TServerTest)
#include "Server.moc"
