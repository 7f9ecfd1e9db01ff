/*
 * Finds the base tables of the current database that have neither a primary key nor an
 * auto-increment column, then gives each one the invisible auto-increment key column, with one
 * ALTER TABLE per table.
 */
#include "KeyUpgrade.h"

#include "CreateDatabase.h"
#include "db/Dataset.h"
#include "db/KvDB.h"

#include <QStringList>

void AddMissingPrimaryKeys(TKvDB &db)
{
    // A table with an auto-increment column is skipped even when it has no primary key, because a
    // table may hold only one auto-increment column.
    std::unique_ptr<TDataset> ds = db.OpenReadOnly(QStringLiteral(
        "select t.TABLE_NAME from information_schema.TABLES t where t.TABLE_SCHEMA = database() "
        "and t.TABLE_TYPE = 'BASE TABLE' "
        "and not exists (select 1 from information_schema.TABLE_CONSTRAINTS k where k.TABLE_SCHEMA = t.TABLE_SCHEMA "
        "  and k.TABLE_NAME = t.TABLE_NAME and k.CONSTRAINT_TYPE = 'PRIMARY KEY') "
        "and not exists (select 1 from information_schema.COLUMNS c where c.TABLE_SCHEMA = t.TABLE_SCHEMA "
        "  and c.TABLE_NAME = t.TABLE_NAME and c.EXTRA like '%auto_increment%') "
        "order by t.TABLE_NAME"));
    QStringList tables;
    for (int row = 0; row < ds->RecordCount(); ++row)
        tables << QString::fromUtf8(ds->RawValue(row, 0));
    // All the names are copied out and the result set is released before the first ALTER runs.
    ds.reset();
    for (const QString &table : tables)
        db.ExecSQL("ALTER TABLE " + QuoteIdentifier(table) + " ADD COLUMN " + QuoteIdentifier(RowKeyColumn) +
                   " BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (" +
                   QuoteIdentifier(RowKeyColumn) + ")");
}
