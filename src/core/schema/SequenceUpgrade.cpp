/*
 * Widens every TINYINT column named no in the base tables of the current database to INT(11). Each
 * column definition is rebuilt so that its nullability, default and comment stay as they were.
 */
#include "SequenceUpgrade.h"

#include "CreateDatabase.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/KvFunctions.h"

#include <QStringList>

void WidenSequenceColumns(TKvDB &db)
{
    std::unique_ptr<TDataset> ds = db.OpenReadOnly(QStringLiteral(
        "select c.TABLE_NAME, c.IS_NULLABLE, c.COLUMN_DEFAULT, c.COLUMN_COMMENT from information_schema.COLUMNS c "
        "join information_schema.TABLES t on t.TABLE_SCHEMA = c.TABLE_SCHEMA and t.TABLE_NAME = c.TABLE_NAME "
        "where c.TABLE_SCHEMA = database() and t.TABLE_TYPE = 'BASE TABLE' and c.COLUMN_NAME = 'no' "
        "and c.DATA_TYPE = 'tinyint' order by c.TABLE_NAME"));
    QStringList statements;
    for (int row = 0; row < ds->RecordCount(); ++row) {
        const QString table = QString::fromUtf8(ds->RawValue(row, 0));
        // MODIFY replaces the whole column definition, so any attribute that is not added again
        // here would be lost.
        QString column = QStringLiteral("`no` INT(11)");
        if (ds->RawValue(row, 1) == "NO")
            column += QStringLiteral(" NOT NULL");
        // The server gives the default as SQL text ("NULL", "0", "'5'"); no default at all
        // stays without one.
        if (!ds->IsNullAt(row, 2))
            column += QStringLiteral(" DEFAULT ") + QString::fromUtf8(ds->RawValue(row, 2));
        // An empty comment adds nothing, since a column without a comment reads back as empty
        // text.
        const QString comment = QString::fromUtf8(ds->RawValue(row, 3));
        if (!comment.isEmpty())
            column += QStringLiteral(" COMMENT ") + QuoteSQL(comment);
        statements << "ALTER TABLE " + QuoteIdentifier(table) + " MODIFY " + column;
    }
    // Every statement is built before the result set is released and the first ALTER runs.
    ds.reset();
    for (const QString &sql : statements)
        db.ExecSQL(sql);
}
