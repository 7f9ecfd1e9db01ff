/*
 * Builds one test database through the data module (schema, level-1 rights, restructuring, then
 * the caller's prepare rows) and copies every base table into a second snapshot database, also
 * keeping each table's auto-increment counter and a per-table signature of checksum and counter.
 * Reset compares the current signature with that clean one and rewrites only the tables that
 * differ from the snapshot, drops tables a test added and recreates tables it dropped. The data
 * module's connection is closed after construction, so a test must call Connect, or Begin, before
 * it uses the module.
 */
#include "SchemaFixture.h"

#include "auth/Rights.h"
#include "db/KvDB.h"
#include "schema/CreateDatabase.h"
#include "schema/Restructur.h"
#include <QCoreApplication>
#include <QLocale>

namespace {
// The program's Indonesian locale, as its start-up sets it, for every test that uses the fixture.
void UseIndonesianLocale()
{
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
}
} // namespace
// Qt calls the function when the QCoreApplication is constructed, so the locale is set before any
// test runs.
Q_COREAPP_STARTUP_FUNCTION(UseIndonesianLocale)

namespace TestSupport {

TSchemaFixture::TSchemaFixture(const QString &tag, const std::function<void(TTestDatabase &)> &prepare)
    : FDb(std::make_unique<TTestDatabase>(tag)), FSnapshot(std::make_unique<TTestDatabase>(tag + "_snap"))
{
    // The schema calls below all work through KvDB(), so the data module must already point at the
    // new database.
    if (!Connect())
        qFatal("Cannot connect the data module to the test database %s", qPrintable(FDb->Name()));
    // As "Buat Database" does: the schema, then the administrator level's rights.
    CreateDatabase(*KvDB(), FDb->Name());
    EnsureLevelRights(*KvDB(), 1);
    RestructurDatabase(*KvDB());
    if (prepare)
        prepare(*FDb);
    // The schema is built, so the module's connection is dropped; Begin opens it again before each
    // test.
    KvDB()->MainConnection()->Close();

    // Views are left out: only base tables hold rows to copy, and the list is sorted by name.
    FTables = FDb->Rows("select table_name from information_schema.tables where table_schema = database() "
                        "and table_type = 'BASE TABLE' order by table_name");
    QStringList copy;
    for (const QString &table : FTables) {
        const QString from = QuoteIdentifier(FDb->Name()) + "." + QuoteIdentifier(table);
        const QString to = QuoteIdentifier(FSnapshot->Name()) + "." + QuoteIdentifier(table);
        // "create table ... like" copies columns and indexes; the insert then copies the rows, so
        // each table adds two statements to the batch.
        copy << QString("create table %1 like %2").arg(to, from) << QString("insert into %1 select * from %2").arg(to, from);
    }
    // An empty database has no tables to copy, and an empty batch is never sent.
    if (!copy.isEmpty())
        FSnapshot->Exec(copy.join(";\n"));
    // A table without an auto-increment column reports NULL, and ifnull turns that into the text
    // "NULL", which ResetOnce uses to skip the counter.
    for (const QString &row : FDb->Rows("select table_name, ifnull(auto_increment, 'NULL') from information_schema.tables "
                                        "where table_schema = database() and table_type = 'BASE TABLE'"))
        FCounters.insert(row.section('|', 0, 0), row.section('|', 1));
    // Taken after the prepare rows are written, so every Reset returns to the prepared state, not
    // to the empty schema.
    FClean = Signature();
}

TSchemaFixture::~TSchemaFixture()
{
    // The body runs before the members are destroyed, so the data module lets go of the database
    // before both databases are dropped.
    KvDB()->MainConnection()->Close();
}

// Every base table's checksum of its rows and its auto-increment counter.
QHash<QString, QString> TSchemaFixture::Signature()
{
    QHash<QString, QString> result;
    const QStringList counters =
        FDb->Rows("select table_name, ifnull(auto_increment, 'NULL') from information_schema.tables "
                  "where table_schema = database() and table_type = 'BASE TABLE'");
    // With no tables there is nothing to pass to "checksum table", which needs at least one name.
    if (counters.isEmpty())
        return result;
    QStringList names;
    for (const QString &row : counters)
        names << QuoteIdentifier(row.section('|', 0, 0));
    // Rows "database.table|checksum".
    QHash<QString, QString> sums;
    for (const QString &row : FDb->Rows("checksum table " + names.join(", ")))
        sums.insert(row.section('|', 0, 0).section('.', 1), row.section('|', 1));
    for (const QString &row : counters) {
        const QString table = row.section('|', 0, 0);
        // For example, checksum 123456 and counter 42 give "123456|42"; a table without a counter
        // gives "123456|NULL".
        result.insert(table, sums.value(table) + "|" + row.section('|', 1));
    }
    return result;
}

void TSchemaFixture::Reset()
{
    // The history triggers record the restoring writes themselves: a second round puts the
    // history table back after them.
    for (int round = 0; round < 2; ++round)
        ResetOnce();
}

void TSchemaFixture::ResetOnce()
{
    const QHash<QString, QString> now = Signature();
    // An untouched database costs only one signature query.
    if (now == FClean)
        return;
    // A test may have fixed the clock of the direct connection.
    QStringList work{"set timestamp = default", "set foreign_key_checks = 0"};
    for (auto it = now.begin(); it != now.end(); ++it)
        if (!FClean.contains(it.key()))
            work << "drop table " + QuoteIdentifier(it.key());
    for (const QString &table : FTables) {
        // A dropped table has no entry, so its empty value differs from the clean one and the
        // table is rebuilt.
        if (now.value(table) == FClean.value(table))
            continue;
        const QString target = QuoteIdentifier(table);
        const QString source = QuoteIdentifier(FSnapshot->Name()) + "." + target;
        if (now.contains(table))
            work << "delete from " + target;
        else
            work << QString("create table %1 like %2").arg(target, source);
        work << QString("insert into %1 select * from %2").arg(target, source);
        const QString counter = FCounters.value(table);
        // Deleting the rows keeps the counter the test advanced, so the remembered counter is set
        // again.
        if (counter != "NULL")
            work << QString("alter table %1 auto_increment = %2").arg(target, counter);
    }
    work << "set foreign_key_checks = 1";
    // The whole batch goes out as one multi-statement text, which the client's connection allows;
    // any failure aborts the test program.
    FDb->Exec(work.join(";\n"));
}

bool TSchemaFixture::Connect()
{
    TKvDB *db = KvDB();
    // The module's current connection is closed first, so ConnectTo always starts from a closed
    // connection.
    db->MainConnection()->Close();
    const TServerAddress a = FDb->Address();
    return db->ConnectTo(a.host, a.user, a.port, FDb->Name(), a.password);
}

} // namespace TestSupport
