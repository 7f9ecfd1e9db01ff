/*
 * Moves the current database and its tables from utf8/utf8mb3 to the program's character set and
 * collation while keeping its foreign keys. ConvertToUtf8mb4 lists the tables to convert and
 * gathers the foreign keys that tie a text column to one of them. It records their ADD statements
 * as a journal row in applog, drops them, shortens over-long primary keys, converts each table and
 * adds the keys back. A journal row whose aupdate is still null holds keys that a failed or killed
 * run left dropped; later calls add them back and stamp aupdate, so the upgrade can run at every
 * login.
 */
#include "CharsetUpgrade.h"

#include "CreateDatabase.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/KvFunctions.h"

#include <QMap>
#include <QStringList>

namespace {

// The aname of the journal rows in applog; only rows with this name are read and marked done here.
const char *const JournalName = "utf8mb4";

// Primary-key columns that no longer fit once their table is utf8mb4 (see the header).
struct TKeyTooLong {
    const char *table;
    const char *column;
};
// An entry is applied only when its table is among those being converted (see ShortenKeys).
const TKeyTooLong KeysTooLong[] = {{"inv_konstruksipengerjaan", "sertifikatnomor"}};

// A NULL cell becomes an empty QString; any other cell is decoded from its raw bytes as UTF-8.
QString Text(const TDataset &ds, int row, int field)
{
    return ds.IsNullAt(row, field) ? QString() : QString::fromUtf8(ds.RawValue(row, field));
}

// Comma-joined without spaces, for the column lists of FOREIGN KEY, REFERENCES and ADD PRIMARY
// KEY.
QString Identifiers(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << QuoteIdentifier(name);
    return quoted.join(',');
}

// A foreign key as the statement that adds it again.
struct TForeignKey {
    QString table;
    QString name;
    QString addStatement;
};

// Tables of the current database still in utf8/utf8mb3, with their row formats.
QMap<QString, QString> TablesToConvert(TKvDB &db)
{
    QMap<QString, QString> tables;
    // substring_index keeps the collation's part before the first underscore: "utf8mb3_general_ci"
    // gives "utf8mb3", while "utf8mb4_unicode_ci" gives "utf8mb4" and is left out. The QMap is
    // keyed by table name, so the conversion loop runs in name order.
    auto ds = db.OpenReadOnly("select table_name, row_format from information_schema.tables "
                              "where table_schema = database() and table_type = 'BASE TABLE' "
                              "and substring_index(table_collation, '_', 1) in ('utf8', 'utf8mb3')");
    for (int row = 0; row < ds->RecordCount(); ++row)
        tables.insert(Text(*ds, row, 0), Text(*ds, row, 1));
    return tables;
}

// The foreign keys of the current database with a text column on a table to convert (on either
// side), in the server's order.
QList<TForeignKey> ForeignKeysOnText(TKvDB &db, const QMap<QString, QString> &tables)
{
    // One row per column of each key; column 8 tells whether that column has a character set (a
    // text column) and column 9 is the current database. The order by keeps a key's columns
    // adjacent and in position order, which the grouping below relies on.
    auto ds = db.OpenReadOnly(
        "select k.table_name, k.constraint_name, k.column_name, k.referenced_table_schema, "
        "k.referenced_table_name, k.referenced_column_name, r.delete_rule, r.update_rule, "
        "c.character_set_name is not null, database() "
        "from information_schema.key_column_usage k "
        "join information_schema.referential_constraints r on r.constraint_schema = k.constraint_schema "
        "and r.constraint_name = k.constraint_name and r.table_name = k.table_name "
        "join information_schema.columns c on c.table_schema = k.table_schema and c.table_name = k.table_name "
        "and c.column_name = k.column_name "
        "where k.table_schema = database() and k.referenced_table_name is not null "
        "order by k.table_name, k.constraint_name, k.ordinal_position");
    struct TParts {
        QString table, name, refSchema, refTable, onDelete, onUpdate;
        QStringList columns, refColumns;
        bool text = false;
    };
    QList<TParts> keys;
    for (int row = 0; row < ds->RecordCount(); ++row) {
        const QString table = Text(*ds, row, 0), name = Text(*ds, row, 1);
        // Consecutive rows with the same table and constraint form one key: a two-column key
        // yields one TParts whose columns and refColumns each get two entries in matching order.
        if (keys.isEmpty() || keys.last().table != table || keys.last().name != name) {
            TParts key;
            key.table = table;
            key.name = name;
            const QString refSchema = Text(*ds, row, 3);
            // A reference into the current database keeps no schema, so the statement names the
            // table unqualified.
            key.refSchema = refSchema == Text(*ds, row, 9) ? QString() : refSchema;
            key.refTable = Text(*ds, row, 4);
            key.onDelete = Text(*ds, row, 6);
            key.onUpdate = Text(*ds, row, 7);
            keys << key;
        }
        keys.last().columns << Text(*ds, row, 2);
        keys.last().refColumns << Text(*ds, row, 5);
        // The key counts as textual when any of its columns is.
        keys.last().text = keys.last().text || Text(*ds, row, 8) == QLatin1String("1");
    }
    QList<TForeignKey> result;
    for (const TParts &key : keys) {
        // The referenced table counts only inside the current database, since the map lists only
        // that database's tables.
        const bool converted = tables.contains(key.table) || (key.refSchema.isEmpty() && tables.contains(key.refTable));
        if (!key.text || !converted)
            continue;
        const QString refTable =
            (key.refSchema.isEmpty() ? QString() : QuoteIdentifier(key.refSchema) + ".") + QuoteIdentifier(key.refTable);
        // For a key fk_x on t(kode) referencing m(kode) this gives ALTER TABLE t ADD CONSTRAINT
        // fk_x FOREIGN KEY (kode) REFERENCES m (kode) ON DELETE rule ON UPDATE rule, names quoted,
        // rules as the server reported them.
        result << TForeignKey{key.table, key.name,
                              "ALTER TABLE " + QuoteIdentifier(key.table) + " ADD CONSTRAINT " + QuoteIdentifier(key.name) +
                                  " FOREIGN KEY (" + Identifiers(key.columns) + ") REFERENCES " + refTable + " (" +
                                  Identifiers(key.refColumns) + ") ON DELETE " + key.onDelete + " ON UPDATE " + key.onUpdate};
    }
    return result;
}

bool TableExists(TKvDB &db, const QString &table)
{
    return db.GetValue("select count(*) from information_schema.tables where table_schema = database() "
                       "and table_name = " + QuoteSQL(table), ftInteger).toLongLong() > 0;
}

bool ForeignKeyExists(TKvDB &db, const QString &table, const QString &name)
{
    return db.GetValue("select count(*) from information_schema.referential_constraints "
                       "where constraint_schema = database() and table_name = " + QuoteSQL(table) +
                       " and constraint_name = " + QuoteSQL(name), ftInteger).toLongLong() > 0;
}

// The journal lines: one per foreign key, "table<TAB>name<TAB>statement".
QString JournalText(const QList<TForeignKey> &keys)
{
    QStringList lines;
    for (const TForeignKey &key : keys)
        lines << key.table + '\t' + key.name + '\t' + key.addStatement;
    return lines.join('\n');
}

QList<TForeignKey> ParseJournal(const QString &text)
{
    QList<TForeignKey> keys;
    // Lines that do not split into exactly three tab-separated parts are skipped.
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split('\t');
        if (parts.size() == 3)
            keys << TForeignKey{parts[0], parts[1], parts[2]};
    }
    return keys;
}

// Adds the keys that are missing, without checking the stored rows. With bestEffort a key that
// cannot be added (its columns still differ) is skipped; otherwise its error propagates.
void AddForeignKeys(TKvDB &db, const QList<TForeignKey> &keys, bool bestEffort)
{
    // Returns without touching FOREIGN_KEY_CHECKS when there is nothing to add.
    if (keys.isEmpty())
        return;
    db.ExecSQL("SET FOREIGN_KEY_CHECKS=0");
    try {
        for (const TForeignKey &key : keys) {
            // Skipping existing keys makes the call repeatable: finishing the journal after a
            // successful run finds that run's keys already present.
            if (ForeignKeyExists(db, key.table, key.name))
                continue;
            try {
                db.ExecSQL(key.addStatement);
            } catch (const std::exception &) {
                if (!bestEffort)
                    throw;
            }
        }
    } catch (...) {
        // The checks are a session setting, switched back on before any error leaves.
        try {
            db.ExecSQL("SET FOREIGN_KEY_CHECKS=1");
        } catch (const std::exception &) {
            // The connection itself is gone; the original error says more.
        }
        throw;
    }
    db.ExecSQL("SET FOREIGN_KEY_CHECKS=1");
}

// Puts back the foreign keys of conversions that did not finish and marks them done.
void FinishPendingConversions(TKvDB &db, bool hasJournal)
{
    if (!hasJournal)
        return;
    // Unfinished journal rows, oldest first.
    auto pending = db.OpenReadOnly("select aid, alog from applog where aname = " + QuoteSQL(JournalName) +
                                   " and aupdate is null order by aid");
    for (int row = 0; row < pending->RecordCount(); ++row) {
        // Strict: a key that still cannot be added raises, and its row stays unmarked for the next
        // login.
        AddForeignKeys(db, ParseJournal(Text(*pending, row, 1)), false);
        db.ExecSQL("update applog set aupdate = current_timestamp where aid = " + Text(*pending, row, 0));
    }
}

// Drops the columns of KeysTooLong from their table's primary key.
void ShortenKeys(TKvDB &db, const QMap<QString, QString> &tables)
{
    for (const TKeyTooLong &tooLong : KeysTooLong) {
        const QString table = QString::fromLatin1(tooLong.table);
        if (!tables.contains(table))
            continue;
        // The primary key's columns in key order.
        auto ds = db.OpenReadOnly("select column_name from information_schema.statistics where table_schema = database() "
                                  "and table_name = " + QuoteSQL(table) + " and index_name = 'PRIMARY' order by seq_in_index");
        QStringList columns;
        for (int row = 0; row < ds->RecordCount(); ++row)
            columns << Text(*ds, row, 0);
        // Skips when the column is no longer in the key or is its only column. Example: key (id,
        // sertifikatnomor) becomes (id).
        if (!columns.removeAll(QString::fromLatin1(tooLong.column)) || columns.isEmpty())
            continue;
        db.ExecSQL("ALTER TABLE " + QuoteIdentifier(table) + " DROP PRIMARY KEY, ADD PRIMARY KEY (" + Identifiers(columns) + ")");
    }
}

} // namespace

void ConvertToUtf8mb4(TKvDB &db)
{
    const QString charset = QString::fromLatin1(ProgramCharset);
    const QString collation = QString::fromLatin1(ProgramCollation);
    // The database default only affects tables created later; existing tables are converted below.
    if (db.GetValue("select default_character_set_name from information_schema.schemata where schema_name = database()",
                    ftString).toString() != charset)
        db.ExecSQL("ALTER DATABASE CHARACTER SET " + charset + " COLLATE " + collation);

    // Without applog no journal is kept: keys are still dropped and added back, but a killed run
    // leaves no record of them.
    const bool hasJournal = TableExists(db, "applog");
    const QMap<QString, QString> tables = TablesToConvert(db);
    // Nothing left to convert: only journals left by earlier runs are finished.
    if (tables.isEmpty()) {
        FinishPendingConversions(db, hasJournal);
        return;
    }

    const QList<TForeignKey> keys = ForeignKeysOnText(db, tables);
    // Written before any key is dropped, so a run killed between the drops and the re-adds leaves
    // the statements needed to restore them.
    if (hasJournal && !keys.isEmpty())
        db.ExecSQL("insert into applog (aname, aver, alog) values (" + QuoteSQL(JournalName) + ", '1', " +
                   QuoteSQL(JournalText(keys)) + ")");
    try {
        // Tables are converted one at a time, and a key can only be added between columns that
        // match, so every affected key goes first.
        for (const TForeignKey &key : keys)
            db.ExecSQL("ALTER TABLE " + QuoteIdentifier(key.table) + " DROP FOREIGN KEY " + QuoteIdentifier(key.name));
        // Before the conversion, since the listed key would no longer fit once its column is
        // utf8mb4.
        ShortenKeys(db, tables);
        for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
            const QString rowFormat = it.value().toLower();
            // COMPACT and REDUNDANT tables are rewritten as DYNAMIC in the same statement, which
            // allows the longer index keys that utf8mb4 columns need.
            const bool oldFormat = rowFormat == QLatin1String("compact") || rowFormat == QLatin1String("redundant");
            db.ExecSQL("ALTER TABLE " + QuoteIdentifier(it.key()) + (oldFormat ? " ROW_FORMAT=DYNAMIC," : "") +
                       " CONVERT TO CHARACTER SET " + charset + " COLLATE " + collation);
        }
    } catch (...) {
        // Whatever was converted or not, the keys whose columns still match go back at once;
        // the journal keeps the rest for the next login.
        try {
            // Errors of this best-effort pass are swallowed so that the conversion's own error
            // propagates.
            AddForeignKeys(db, keys, true);
        } catch (const std::exception &) {
        }
        throw;
    }
    // Strict: every key must be back, or the error propagates and the journal row stays unmarked.
    AddForeignKeys(db, keys, false);
    // Marks this run's journal row done, together with any left by earlier runs.
    FinishPendingConversions(db, hasJournal);
}
