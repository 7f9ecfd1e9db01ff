#include "HistoryTriggers.h"

#include "CreateDatabase.h"
#include "KeyUpgrade.h"
#include "Restructur.h"
#include "catalogue/DocumentCatalogue.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/KvFunctions.h"

#include <QCryptographicHash>
#include <algorithm>
#include <QHash>
#include <QSet>

namespace {

// The columns that every save stamps (last editor and time): a change of only these is no
// change of the row's content.
const QStringList StampColumns = {"tgledit", "iduser"};

const QSet<QString> TextTypes = {"char", "varchar", "tinytext", "text", "mediumtext", "longtext", "enum", "set", "json"};
const QSet<QString> BinaryTypes = {"binary", "varbinary", "tinyblob", "blob", "mediumblob", "longblob"};

// Turns a binary value into text when it is valid UTF-8, otherwise into its size and digest.
// The conversion of bytes that are no UTF-8 raises an error in a strict session; the handler
// catches it, so the write that fired the trigger never fails because of its history.
const char *const HistoryTextFunction =
    "CREATE FUNCTION IF NOT EXISTS `riwayat_teks`(x LONGBLOB) "
    "RETURNS LONGTEXT CHARSET utf8mb4 COLLATE utf8mb4_bin DETERMINISTIC NO SQL\n"
    "BEGIN\n"
    "  DECLARE r LONGTEXT CHARSET utf8mb4 COLLATE utf8mb4_bin DEFAULT NULL;\n"
    "  BEGIN\n"
    "    DECLARE EXIT HANDLER FOR SQLEXCEPTION, SQLWARNING\n"
    "      SET r = CONCAT('(', LENGTH(x), ' byte, md5 ', MD5(x), ')');\n"
    "    SET r = CONVERT(x USING utf8mb4);\n"
    "  END;\n"
    "  RETURN r;\n"
    "END";

// The history is written only by the triggers and removed only by the housekeeping: a row is
// never changed.
const char *const HistoryGuardTrigger =
    "CREATE TRIGGER IF NOT EXISTS `riwayat_tetap` BEFORE UPDATE ON `riwayat` FOR EACH ROW\n"
    "  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Riwayat perubahan tidak dapat diubah'";

QString Ref(const QString &row, const QString &column) { return row + "." + QuoteIdentifier(column); }

// The column's value as the text the history keeps.
QString ValueText(const QString &ref, const QString &type)
{
    if (TextTypes.contains(type))
        return ref;
    if (BinaryTypes.contains(type))
        return "riwayat_teks(" + ref + ")";
    if (type == "bit")
        return "CAST(" + ref + " + 0 AS CHAR)";
    return "CAST(" + ref + " AS CHAR)";
}

// "column": [old, new] of one column; an empty side is a JSON null.
QString Entry(const THistoryColumn &c, const QString &oldRow, const QString &newRow)
{
    QString name = c.name;
    name.replace("\\", "\\\\").replace("\"", "\\\"");
    const QString oldValue = oldRow.isEmpty() ? QStringLiteral("NULL") : ValueText(Ref(oldRow, c.name), c.dataType);
    const QString newValue = newRow.isEmpty() ? QStringLiteral("NULL") : ValueText(Ref(newRow, c.name), c.dataType);
    return "CONCAT(" + QuoteSQL("\"" + name + "\":") + ", JSON_ARRAY(" + oldValue + ", " + newValue + "))";
}

// Whether the column's value differs between OLD and NEW (texts byte for byte).
QString Differs(const THistoryColumn &c)
{
    if (TextTypes.contains(c.dataType))
        return "NOT (BINARY " + Ref("OLD", c.name) + " <=> BINARY " + Ref("NEW", c.name) + ")";
    return "NOT (" + Ref("OLD", c.name) + " <=> " + Ref("NEW", c.name) + ")";
}

// The one statement of a trigger: writes the history row with the changes, for an update only
// when condition holds. No local variable and no IF: a trigger of one statement costs least.
QString Body(const QString &table, const QString &action, const QString &row, const QStringList &keyColumns,
             const QStringList &entries, const QString &condition = QString())
{
    QStringList key;
    for (const QString &k : keyColumns)
        key << Ref(row, k);
    const QString values = "SYSDATE(), @inv_iduser, LEFT(IFNULL(@inv_uname, ''), 100),\n"
                           "    LEFT(IFNULL(@inv_komputer, SUBSTRING_INDEX(USER(), '@', -1)), 255), " + QuoteSQL(table) + ",\n"
                           "    LEFT(CONCAT_WS('|', " + key.join(", ") + "), 255), '" + action + "',\n"
                           "    CONCAT('{', CONCAT_WS(',',\n      " + entries.join(",\n      ") + "), '}')";
    const QString insert = "  INSERT INTO `riwayat` (`waktu`, `iduser`, `uname`, `komputer`, `tabel`, `kunci`, `aksi`, `perubahan`)\n";
    if (condition.isEmpty())
        return insert + "  VALUES (" + values + ");\n";
    return insert + "  SELECT " + values + "\n  FROM DUAL WHERE " + condition + ";\n";
}

QString Trigger(const QString &table, const QString &name, const QString &event, const QString &body)
{
    // The label names the digest of the trigger's own text; information_schema keeps it, so the
    // upgrade can tell a current trigger from one made for other columns.
    const QString text = "AFTER " + event + " ON " + QuoteIdentifier(table) + " FOR EACH ROW\nBEGIN\n" + body + "END";
    const QString label = "r" + QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
    QString labelled = text;
    labelled.replace("FOR EACH ROW\nBEGIN", "FOR EACH ROW\n" + label + ": BEGIN");
    return "CREATE TRIGGER " + QuoteIdentifier(name) + " " + labelled + " " + label;
}

QString Label(const QString &createStatement)
{
    const qsizetype at = createStatement.indexOf(": BEGIN");
    return createStatement.mid(createStatement.lastIndexOf('\n', at) + 1, at - createStatement.lastIndexOf('\n', at) - 1);
}

} // namespace

QString HistoryTableSQL()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS `riwayat` (\n"
        "  `idriwayat` BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,\n"
        "  `waktu` DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
        "  `iduser` INT NULL,\n"
        "  `uname` VARCHAR(100) NOT NULL DEFAULT '',\n"
        "  `komputer` VARCHAR(255) NOT NULL DEFAULT '',\n"
        "  `tabel` VARCHAR(64) NOT NULL,\n"
        "  `kunci` VARCHAR(255) NOT NULL,\n"
        "  `aksi` CHAR(1) NOT NULL,\n"
        "  `perubahan` LONGTEXT NOT NULL,\n"
        "  PRIMARY KEY (`idriwayat`),\n"
        "  KEY `riwayat_baris` (`tabel`, `kunci`, `idriwayat`),\n"
        "  KEY `riwayat_waktu` (`waktu`)\n"
        ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci");
}

QList<TAuditedTable> AuditedTables()
{
    QList<TAuditedTable> tables;
    QSet<QString> seen;
    auto add = [&](const QString &table, const QString &keyPrefix) {
        if (!table.isEmpty() && !seen.contains(table)) {
            seen.insert(table);
            tables << TAuditedTable{table, keyPrefix};
        }
    };
    for (const char *table : {"user", "user_level", "karyawan", "jabatan", "setting"})
        add(table, QString());
    add("user_hakakses", "idlevel");
    for (const TUpgradeStep &step : UpgradeSteps())
        if (step.kind == TUpgradeStep::Create)
            add(step.table, QString());
    for (const QList<TDocumentKind> *kinds : {&RegulationKinds(), &LetterKinds()})
        for (const TDocumentKind &kind : *kinds) {
            add(kind.table, QString());
            for (const TDetailDesc &detail : kind.details)
                add(detail.table, detail.headerKey);
        }
    return tables;
}

QStringList HistoryTriggerNames(const QString &table)
{
    return {table + "_riwayat_i", table + "_riwayat_u", table + "_riwayat_d"};
}

QStringList HistoryTriggerStatements(const QString &table, const QList<THistoryColumn> &columns,
                                     const QStringList &keyColumns)
{
    QStringList inserted, deleted, changed, differs;
    for (const THistoryColumn &c : columns) {
        inserted << "IF(" + Ref("NEW", c.name) + " IS NULL, NULL, " + Entry(c, QString(), "NEW") + ")";
        deleted << "IF(" + Ref("OLD", c.name) + " IS NULL, NULL, " + Entry(c, "OLD", QString()) + ")";
        changed << "IF(" + Differs(c) + ", " + Entry(c, "OLD", "NEW") + ", NULL)";
        // The stamps are recorded beside a real change, never alone.
        if (!StampColumns.contains(c.name, Qt::CaseInsensitive) || keyColumns.contains(c.name, Qt::CaseInsensitive))
            differs << Differs(c);
    }
    const QStringList names = HistoryTriggerNames(table);
    return {Trigger(table, names[0], "INSERT", Body(table, "I", "NEW", keyColumns, inserted)),
            Trigger(table, names[1], "UPDATE",
                    Body(table, "U", "NEW", keyColumns, changed, differs.isEmpty() ? "FALSE" : differs.join("\n    OR "))),
            Trigger(table, names[2], "DELETE", Body(table, "D", "OLD", keyColumns, deleted))};
}

QStringList HistoryKeyColumns(const QString &keyPrefix, const QList<THistoryColumn> &columns, const QStringList &primary)
{
    QStringList key;
    if (!keyPrefix.isEmpty())
        key << keyPrefix;
    // An auto-increment column finds the row by itself (a register's idbarang, whatever codes
    // its primary key also holds), so a change of the other key columns keeps the row's key.
    QStringList own = primary;
    for (const THistoryColumn &c : columns)
        if (c.autoIncrement && primary.contains(c.name, Qt::CaseInsensitive))
            own = QStringList{c.name};
    for (const QString &k : own)
        if (!key.contains(k, Qt::CaseInsensitive))
            key << k;
    if (key.isEmpty() && !columns.isEmpty()) {
        const bool hasId = std::any_of(columns.begin(), columns.end(),
                                       [](const THistoryColumn &c) { return c.name.compare("id", Qt::CaseInsensitive) == 0; });
        key << (hasId ? QStringLiteral("id") : columns.first().name);
    }
    return key;
}

namespace {

// The columns (with their auto-increment flag) and primary keys of the database's tables, one
// table or all of them. The invisible key column the upgrade gives tables without a key of their
// own (KeyUpgrade.h) is left out: the history of such a table is kept as it was without it.
void ReadTables(TKvDB &db, const QString &table, QHash<QString, QList<THistoryColumn>> &columns,
                QHash<QString, QStringList> &primary)
{
    const QString only = table.isEmpty() ? QString() : " and TABLE_NAME = " + QuoteSQL(table);
    std::unique_ptr<TDataset> rows = db.OpenReadOnly(
        "select TABLE_NAME, COLUMN_NAME, lower(DATA_TYPE), EXTRA like '%auto_increment%' from information_schema.COLUMNS "
        "where TABLE_SCHEMA = database() and EXTRA not like '%GENERATED%' and EXTRA not like '%INVISIBLE%'" + only +
        " order by TABLE_NAME, ORDINAL_POSITION");
    for (int r = 0; r < rows->RecordCount(); ++r)
        columns[rows->ValueAt(r, 0).toString()] << THistoryColumn{rows->ValueAt(r, 1).toString(),
                                                                  rows->ValueAt(r, 2).toString(),
                                                                  rows->ValueAt(r, 3).toInt() != 0};
    rows = db.OpenReadOnly("select TABLE_NAME, COLUMN_NAME from information_schema.STATISTICS "
                           "where TABLE_SCHEMA = database() and INDEX_NAME = 'PRIMARY' and COLUMN_NAME <> " +
                           QuoteSQL(RowKeyColumn) + only + " order by TABLE_NAME, SEQ_IN_INDEX");
    for (int r = 0; r < rows->RecordCount(); ++r)
        primary[rows->ValueAt(r, 0).toString()] << rows->ValueAt(r, 1).toString();
}

} // namespace

QStringList HistoryKeyColumns(TKvDB &db, const QString &table)
{
    QString keyPrefix;
    for (const TAuditedTable &audited : AuditedTables())
        if (audited.table == table)
            keyPrefix = audited.keyPrefix;
    QHash<QString, QList<THistoryColumn>> columns;
    QHash<QString, QStringList> primary;
    ReadTables(db, table, columns, primary);
    return HistoryKeyColumns(keyPrefix, columns.value(table), primary.value(table));
}

void RefreshHistoryTriggers(TKvDB &db)
{
    db.ExecSQL(HistoryTableSQL());
    db.ExecSQL(QString::fromLatin1(HistoryTextFunction));
    db.ExecSQL(QString::fromLatin1(HistoryGuardTrigger));

    // The columns and primary keys of every table of the database, and the triggers there are.
    QHash<QString, QList<THistoryColumn>> columns;
    QHash<QString, QStringList> primary;
    ReadTables(db, QString(), columns, primary);
    std::unique_ptr<TDataset> rows;
    QHash<QString, QString> existing; // trigger name -> its body
    rows = db.OpenReadOnly("select TRIGGER_NAME, ACTION_STATEMENT from information_schema.TRIGGERS "
                           "where TRIGGER_SCHEMA = database()");
    for (int r = 0; r < rows->RecordCount(); ++r)
        existing.insert(rows->ValueAt(r, 0).toString(), rows->ValueAt(r, 1).toString());
    rows.reset();

    for (const TAuditedTable &audited : AuditedTables()) {
        const QList<THistoryColumn> tableColumns = columns.value(audited.table);
        if (tableColumns.isEmpty())
            continue; // not in this database
        const QStringList key = HistoryKeyColumns(audited.keyPrefix, tableColumns, primary.value(audited.table));
        const QStringList statements = HistoryTriggerStatements(audited.table, tableColumns, key);
        const QStringList names = HistoryTriggerNames(audited.table);
        for (int i = 0; i < names.size(); ++i) {
            const auto found = existing.constFind(names[i]);
            if (found != existing.constEnd() && found->startsWith(Label(statements[i]) + ":"))
                continue;
            if (found != existing.constEnd())
                db.ExecSQL("DROP TRIGGER IF EXISTS " + QuoteIdentifier(names[i]));
            db.ExecSQL(statements[i]);
        }
    }
}

void DropHistoryTriggers(TKvDB &db)
{
    std::unique_ptr<TDataset> rows = db.OpenReadOnly(
        "select TRIGGER_NAME from information_schema.TRIGGERS where TRIGGER_SCHEMA = database() "
        "and TRIGGER_NAME regexp '_riwayat_[iud]$'");
    QStringList names;
    for (int r = 0; r < rows->RecordCount(); ++r)
        names << rows->ValueAt(r, 0).toString();
    rows.reset();
    for (const QString &name : names)
        db.ExecSQL("DROP TRIGGER IF EXISTS " + QuoteIdentifier(name));
}
