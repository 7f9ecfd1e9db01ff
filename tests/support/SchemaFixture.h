#pragma once
// One database per test program, made once as "Buat Database" and the login upgrade leave it
// and put back to that state before each test: building the schema is the slow part, restoring
// the few tables a test changed is quick.

#include "TestServer.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

namespace TestSupport {

class TSchemaFixture {
public:
    // Creates the database, connects the data module to it, creates the schema, runs the
    // upgrade of the login and then prepare (rows every test of the program starts from); the
    // rows of every table and its auto-increment counter are then remembered in a second
    // database. Failures abort the test program.
    explicit TSchemaFixture(const QString &tag, const std::function<void(TTestDatabase &)> &prepare = {});
    ~TSchemaFixture();
    TSchemaFixture(const TSchemaFixture &) = delete;
    TSchemaFixture &operator=(const TSchemaFixture &) = delete;

    TTestDatabase &Db() { return *FDb; }

    // Puts every table whose rows or counter differ from the remembered state back to it, makes
    // tables a test dropped again and drops tables a test added. The structure of a remaining
    // table is not compared: a test that alters a table uses a database of its own.
    void Reset();

    // Closes the data module's connection and opens it again on this database; false when it
    // cannot connect.
    bool Connect();

    // Before a test: Reset, then Connect.
    bool Begin()
    {
        Reset();
        return Connect();
    }

private:
    QHash<QString, QString> Signature();
    void ResetOnce();

    std::unique_ptr<TTestDatabase> FDb;
    std::unique_ptr<TTestDatabase> FSnapshot;
    QStringList FTables;               // base tables of the remembered state
    QHash<QString, QString> FClean;    // table -> "checksum|auto-increment" of that state
    QHash<QString, QString> FCounters; // table -> auto-increment counter ("NULL": none)
};

} // namespace TestSupport
