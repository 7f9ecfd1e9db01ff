#include "SiblingDatabase.h"

#include "db/KvDB.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

bool DatabaseExists(TKvDB &db, const QString &name, TConnection *con)
{
    if (name.isEmpty())
        return false;
    const QVariant found = db.GetValue(
        "select count(*) from information_schema.schemata where schema_name = " + QuoteSQL(name), ftInteger, con);
    return found.toLongLong() > 0;
}

void RefreshSiblingDatabase(TKvDB &db, TConnection *con)
{
    QString name;
    try {
        name = db.GetValue(SiblingLookUpSQL, ftString, con).toString();
    } catch (const EDatabaseError &) {
        return; // no namadatabase table in this database: keep the qualifier as it was
    }
    db.dbklinova = DatabaseExists(db, name, con) ? name : QString();
}

void ValidateSiblingDatabase(TKvDB &db, TConnection *con)
{
    if (!db.dbklinova.isEmpty() && !DatabaseExists(db, db.dbklinova, con))
        db.dbklinova.clear();
}

void InstallSiblingLookUp()
{
    TKvDB::AddAfterConnectStep(QStringLiteral("sibling database"), [](TKvDB &db, TConnection *con) {
        // The sibling application's database counts only when it exists on this server;
        // otherwise the qualifier stays empty and qualified names address the current database.
        try {
            RefreshSiblingDatabase(db, con);
        } catch (const std::exception &) {
            // The check itself failed: the qualifier stays as it was.
        }
    });
}
