#include "HistoryTriggers.h"

#include "CreateDatabase.h"
#include "KeyUpgrade.h"
#include "Restructur.h"
#include "catalogue/DocumentCatalogue.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/Errors.h"
#include "SqlResources.h"
#include "util/KvFunctions.h"

#include <QCryptographicHash>
#include <algorithm>
#include <QHash>
#include <QRegularExpression>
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
// "DEFINER=`user`@`host` " for an owner given as "user@host"; empty for none (the account
// that makes the object owns it).
QString DefinerClause(const QString &owner)
{
    if (owner.isEmpty())
        return QString();
    const qsizetype at = owner.lastIndexOf('@');
    return "DEFINER=" + QuoteIdentifier(owner.left(at)) + "@" + QuoteIdentifier(owner.mid(at + 1)) + " ";
}

// The server's refusals for lack of a right: table or column command denied, access denied
// (SUPER, SET USER, the database), routine command denied, the binary log's function rule.
bool IsPrivilegeError(const EDatabaseError &e)
{
    static const QSet<int> codes = {1044, 1142, 1143, 1227, 1370, 1419};
    return codes.contains(e.Code());
}

QString HistoryTextFunction(const QString &definer)
{
    return "CREATE " + definer + "FUNCTION `riwayat_teks`(x LONGBLOB) "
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
}

// The one way the program's account removes history: the rows older than the given number of
// months (at least MinKeptHistoryMonths), run with the rights of the history's owner. OUT: the
// number of rows removed.
QString HistoryRemovalProcedure(const QString &definer)
{
    return "CREATE " + definer + "PROCEDURE `" + QString::fromLatin1(HistoryRemovalRoutine) +
           "`(IN bulan INT, OUT dihapus BIGINT)\n"
           "  MODIFIES SQL DATA SQL SECURITY DEFINER\n"
           "BEGIN\n"
           "  IF bulan IS NULL OR bulan < " + QString::number(MinKeptHistoryMonths) + " THEN\n"
           "    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Riwayat " + QString::number(MinKeptHistoryMonths) +
           " bulan terakhir tidak dapat dihapus';\n"
           "  END IF;\n"
           "  DELETE FROM `riwayat` WHERE `waktu` < NOW() - INTERVAL bulan MONTH;\n"
           "  SET dihapus = ROW_COUNT();\n"
           "END";
}

// The history is written only by the triggers and removed only by the housekeeping: a row is
// never changed.
QString HistoryGuardTrigger(const QString &definer)
{
    return "CREATE " + definer + "TRIGGER `riwayat_tetap` BEFORE UPDATE ON `riwayat` FOR EACH ROW\n"
           "  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Riwayat perubahan tidak dapat diubah'";
}

QString Ref(const QString &row, const QString &column) { return row + "." + QuoteIdentifier(column); }

// The password columns of the user table: the history says that they changed, never what they
// hold (a copy of the hashes would outlive every password change).
const QSet<QString> SecretColumns = {"pwd", "pwhash"};
const char *const SecretType = "(rahasia)";
const char *const SecretText = "(disembunyikan)";

// The column's value as the text the history keeps.
QString ValueText(const QString &ref, const QString &type)
{
    if (TextTypes.contains(type))
        return ref;
    // A binary value beyond 64 KB (a scanned letter's part) is kept by its size and digest even
    // when its bytes happen to read as text: the history would otherwise hold a copy of every file.
    if (BinaryTypes.contains(type))
        return "IF(LENGTH(" + ref + ") > 65536, CONCAT('(', LENGTH(" + ref + "), ' byte, md5 ', MD5(" + ref +
               "), ')'), riwayat_teks(" + ref + "))";
    if (type == QLatin1String(SecretType))
        return "IF(" + ref + " IS NULL OR " + ref + " = '', " + ref + ", '" + QString::fromLatin1(SecretText) + "')";
    if (type == "bit")
        return "CAST(" + ref + " + 0 AS CHAR)";
    return "CAST(" + ref + " AS CHAR)";
}

// The column's name as a JSON key with its colon: "name":
QString JsonKey(const THistoryColumn &c)
{
    QString name = c.name;
    name.replace("\\", "\\\\").replace("\"", "\\\"");
    return "\"" + name + "\":";
}

// The value of the column in the row (OLD or NEW) as a JSON string; NULL for no value.
QString Quoted(const THistoryColumn &c, const QString &row)
{
    return "JSON_QUOTE(" + ValueText(Ref(row, c.name), c.dataType) + ")";
}

// "column": [old, new] of one changed column; no value is a JSON null.
QString ChangeEntry(const THistoryColumn &c)
{
    auto side = [&](const QString &row) {
        return c.nullable ? "IFNULL(" + Quoted(c, row) + ", 'null')" : Quoted(c, row);
    };
    return "CONCAT(" + QuoteSQL(JsonKey(c) + "[") + ", " + side("OLD") + ", ', ', " + side("NEW") + ", ']')";
}

// The entries of an inserted (row NEW: [null, value]) or deleted row (OLD: [value, null]),
// joined by commas, for every column that holds a value. The server prepares every part of the
// expression each time the trigger runs, so it is kept small: the columns that cannot be NULL
// follow each other in one CONCAT, and a column that may be NULL is a CONCAT of its own that
// is NULL, and so left out, when the value is.
QString RowEntries(const QList<THistoryColumn> &columns, const QString &row)
{
    const bool inserted = row == QLatin1String("NEW");
    const QString before = inserted ? QStringLiteral("[null, ") : QStringLiteral("[");
    const QString after = inserted ? QStringLiteral("]") : QStringLiteral(", null]");
    QStringList parts;
    QStringList run; // the pieces of the current CONCAT of columns that cannot be NULL
    QString text;    // constant text not yet written into run
    auto flush = [&] {
        if (run.isEmpty())
            return;
        parts << "CONCAT(" + run.join(", ") + ", " + QuoteSQL(text) + ")";
        run.clear();
        text.clear();
    };
    for (const THistoryColumn &c : columns) {
        if (c.nullable) {
            flush();
            parts << "CONCAT(" + QuoteSQL(JsonKey(c) + before) + ", " + Quoted(c, row) + ", " + QuoteSQL(after) + ")";
            continue;
        }
        text += (run.isEmpty() ? QString() : QStringLiteral(",")) + JsonKey(c) + before;
        run << QuoteSQL(text) << Quoted(c, row);
        text = after;
    }
    flush();
    return "CONCAT_WS(',',\n      " + parts.join(",\n      ") + ")";
}

// Whether the column's value differs between OLD and NEW (texts byte for byte: one binary side
// makes the comparison binary).
QString Differs(const THistoryColumn &c)
{
    if (TextTypes.contains(c.dataType))
        return "NOT (BINARY " + Ref("OLD", c.name) + " <=> " + Ref("NEW", c.name) + ")";
    return "NOT (" + Ref("OLD", c.name) + " <=> " + Ref("NEW", c.name) + ")";
}

// The statement that writes one history row with the given changes (a text expression).
QString HistoryInsert(const QString &table, const QString &action, const QString &row, const QStringList &keyColumns,
                      const QString &changes)
{
    QStringList key;
    for (const QString &k : keyColumns)
        key << Ref(row, k);
    return "  INSERT INTO `riwayat` (`waktu`, `iduser`, `uname`, `komputer`, `tabel`, `kunci`, `aksi`, `perubahan`,\n"
           "    `akun`, `host`, `koneksi`)\n"
           "  VALUES (SYSDATE(), @inv_iduser, LEFT(IFNULL(@inv_uname, ''), 100),\n"
           "    LEFT(IFNULL(@inv_komputer, SUBSTRING_INDEX(USER(), '@', -1)), 255), " + QuoteSQL(table) + ",\n"
           "    LEFT(CONCAT_WS('|', " + key.join(", ") + "), 255), '" + action + "',\n"
           "    " + changes + ",\n"
           // What the server knows of the connection: the account name it logged in with and
           // its host (USER(); CURRENT_USER() would name the trigger's owner here), and its id.
           "    LEFT(USER(), CHAR_LENGTH(USER()) - CHAR_LENGTH(SUBSTRING_INDEX(USER(), '@', -1)) - 1),\n"
           "    SUBSTRING_INDEX(USER(), '@', -1), CONNECTION_ID());\n";
}

// An insert or delete: one statement with every column that holds a value.
QString RowBody(const QString &table, const QString &action, const QString &row, const QStringList &keyColumns,
                const QString &entries)
{
    return HistoryInsert(table, action, row, keyColumns, "CONCAT('{', " + entries + ", '}')");
}

// An update. The server prepares every expression of a statement each time it runs it, also the
// parts it then skips, so one statement holding the entries of all columns costs in proportion
// to the width of the table however few columns changed. Here each column is one small test,
// and only a changed column's entry is prepared and appended; the row is written when a column
// other than the stamps changed.
QString UpdateBody(const QString &table, const QStringList &keyColumns, const QStringList &tests,
                   const QStringList &entries, const QList<bool> &counts)
{
    QString body = "  DECLARE changes LONGTEXT CHARSET utf8mb4 COLLATE utf8mb4_bin DEFAULT NULL;\n"
                   "  DECLARE changed BOOL DEFAULT FALSE;\n";
    for (int i = 0; i < tests.size(); ++i)
        body += "  IF " + tests[i] + " THEN SET changes = CONCAT_WS(',', changes, " + entries[i] + ")" +
                (counts[i] ? ", changed = TRUE" : "") + "; END IF;\n";
    return body + "  IF changed THEN\n" +
           HistoryInsert(table, "U", "NEW", keyColumns, "CONCAT('{', changes, '}')") + "  END IF;\n";
}

QString Trigger(const QString &table, const QString &name, const QString &event, const QString &body,
                const QString &definer)
{
    // The label names the digest of the trigger's own text; information_schema keeps it, so the
    // upgrade can tell a current trigger from one made for other columns.
    const QString text = "AFTER " + event + " ON " + QuoteIdentifier(table) + " FOR EACH ROW\nBEGIN\n" + body + "END";
    const QString label = "r" + QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
    QString labelled = text;
    labelled.replace("FOR EACH ROW\nBEGIN", "FOR EACH ROW\n" + label + ": BEGIN");
    return "CREATE " + definer + "TRIGGER " + QuoteIdentifier(name) + " " + labelled + " " + label;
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
        "  `akun` VARCHAR(128) NOT NULL DEFAULT '',\n"
        "  `host` VARCHAR(255) NOT NULL DEFAULT '',\n"
        "  `koneksi` BIGINT UNSIGNED NULL,\n"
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
    for (const TDocumentKind *kind : DocumentKinds()) {
        add(kind->table, QString());
        for (const TDetailDesc &detail : kind->details)
            add(detail.table, detail.headerKey);
    }
    return tables;
}

QStringList HistoryTriggerNames(const QString &table)
{
    return {table + "_riwayat_i", table + "_riwayat_u", table + "_riwayat_d"};
}

QStringList HistoryTriggerStatements(const QString &table, const QList<THistoryColumn> &columns,
                                     const QStringList &keyColumns, const QString &definer)
{
    QList<THistoryColumn> recorded; // as their values are recorded
    QStringList tests, changed;
    QList<bool> counts;
    for (const THistoryColumn &c : columns) {
        THistoryColumn shown = c;
        if (table == QLatin1String("user") && SecretColumns.contains(c.name.toLower()))
            shown.dataType = QString::fromLatin1(SecretType);
        recorded << shown;
        tests << Differs(c);
        changed << ChangeEntry(shown);
        // The stamps are recorded beside a real change, never alone.
        counts << (!StampColumns.contains(c.name, Qt::CaseInsensitive) || keyColumns.contains(c.name, Qt::CaseInsensitive));
    }
    const QStringList names = HistoryTriggerNames(table);
    const QString clause = DefinerClause(definer);
    return {Trigger(table, names[0], "INSERT", RowBody(table, "I", "NEW", keyColumns, RowEntries(recorded, "NEW")), clause),
            Trigger(table, names[1], "UPDATE", UpdateBody(table, keyColumns, tests, changed, counts), clause),
            Trigger(table, names[2], "DELETE", RowBody(table, "D", "OLD", keyColumns, RowEntries(recorded, "OLD")), clause)};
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
        "select TABLE_NAME, COLUMN_NAME, lower(DATA_TYPE), EXTRA like '%auto_increment%', IS_NULLABLE = 'YES' "
        "from information_schema.COLUMNS "
        "where TABLE_SCHEMA = database() and EXTRA not like '%GENERATED%' and EXTRA not like '%INVISIBLE%'" + only +
        " order by TABLE_NAME, ORDINAL_POSITION");
    for (int r = 0; r < rows->RecordCount(); ++r)
        columns[rows->ValueAt(r, 0).toString()] << THistoryColumn{rows->ValueAt(r, 1).toString(),
                                                                  rows->ValueAt(r, 2).toString(),
                                                                  rows->ValueAt(r, 3).toInt() != 0,
                                                                  rows->ValueAt(r, 4).toInt() != 0};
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

namespace {

// The database name as a db-level grant names it: "_" and "%" would match any character there.
QString GrantDatabase(const QString &database)
{
    QString escaped = database;
    escaped.replace("\\", "\\\\").replace("_", "\\_").replace("%", "\\%");
    return QuoteIdentifier(escaped);
}

// The columns that older history tables lack, added when missing.
void AddHistoryColumns(TKvDB &db)
{
    const int present = db.GetValue("select count(*) from information_schema.COLUMNS where TABLE_SCHEMA = database() "
                                    "and TABLE_NAME = 'riwayat' and COLUMN_NAME in ('akun', 'host', 'koneksi')",
                                    ftInteger)
                            .toInt();
    if (present < 3)
        db.ExecSQL("ALTER TABLE `riwayat` ADD COLUMN IF NOT EXISTS `akun` VARCHAR(128) NOT NULL DEFAULT '', "
                   "ADD COLUMN IF NOT EXISTS `host` VARCHAR(255) NOT NULL DEFAULT '', "
                   "ADD COLUMN IF NOT EXISTS `koneksi` BIGINT UNSIGNED NULL");
}

// A REVOKE of rights the account does not have is no error (1141, 1147).
void ExecIgnoringMissingGrant(TKvDB &db, const QString &sql)
{
    try {
        db.ExecSQL(sql);
    } catch (const EDatabaseError &e) {
        if (e.Code() != 1141 && e.Code() != 1147)
            throw;
    }
}

} // namespace

QString HistoryOwner()
{
    return QString::fromLatin1(HistoryOwnerUser) + "@" + QString::fromLatin1(HistoryOwnerHost);
}

bool MayCreateAccounts(TKvDB &db)
{
    return db.GetValue("select ifnull(sum(PRIVILEGE_TYPE = 'CREATE USER' and IS_GRANTABLE = 'YES') > 0 "
                       "and sum(PRIVILEGE_TYPE in ('SUPER', 'SET USER')) > 0, 0) "
                       "from information_schema.USER_PRIVILEGES where GRANTEE = concat('''', "
                       "substring_index(current_user(), '@', 1), '''@''', substring_index(current_user(), '@', -1), '''')",
                       ftInteger)
               .toInt() != 0;
}

QString EnsureHistoryOwner(TKvDB &db)
{
    if (!MayCreateAccounts(db))
        return QString();
    const QString owner = QuoteSQL(QString::fromLatin1(HistoryOwnerUser)) + "@" + QuoteSQL(QString::fromLatin1(HistoryOwnerHost));
    const QString database = db.GetValue("select database()", ftString).toString();
    // Locked: nobody logs in as the owner; it only lends its rights to the triggers and the
    // housekeeping routine.
    db.ExecSQL("CREATE USER IF NOT EXISTS " + owner + " ACCOUNT LOCK");
    db.ExecSQL("ALTER USER " + owner + " ACCOUNT LOCK");
    db.ExecSQL("GRANT SELECT, TRIGGER, EXECUTE ON " + GrantDatabase(database) + ".* TO " + owner);
    db.ExecSQL("GRANT INSERT, DELETE ON " + QuoteIdentifier(database) + ".`riwayat` TO " + owner);
    return HistoryOwner();
}

QStringList ProgramTables(TKvDB &db)
{
    QSet<QString> seen;
    QStringList tables;
    auto add = [&](const QString &table) {
        if (!table.isEmpty() && table != QLatin1String(HistoryTableName) && !seen.contains(table.toLower())) {
            seen.insert(table.toLower());
            tables << table;
        }
    };
    std::unique_ptr<TDataset> rows = db.OpenReadOnly(
        "select TABLE_NAME from information_schema.TABLES where TABLE_SCHEMA = database() and TABLE_TYPE = 'BASE TABLE' "
        "order by TABLE_NAME");
    for (int r = 0; r < rows->RecordCount(); ++r)
        add(rows->ValueAt(r, 0).toString());
    rows.reset();
    // The tables the schema scripts and the login make, also before they exist.
    static const QRegularExpression created(QStringLiteral("CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?`?(\\w+)`?"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const char *script : {"create_database.sql", "upgrade.sql"}) {
        QRegularExpressionMatchIterator it = created.globalMatch(SqlResource(QString::fromLatin1(script)));
        while (it.hasNext())
            add(it.next().captured(1));
    }
    for (const TAuditedTable &audited : AuditedTables())
        add(audited.table);
    return tables;
}

QStringList ProgramAccountGrants(const QString &database, const QStringList &tables, const QString &account)
{
    QStringList statements{"GRANT SELECT, CREATE, CREATE TEMPORARY TABLES, LOCK TABLES, EXECUTE, CREATE VIEW, SHOW VIEW, "
                           "CREATE ROUTINE, ALTER ROUTINE ON " + GrantDatabase(database) + ".* TO " + account};
    for (const QString &table : tables)
        if (table != QLatin1String(HistoryTableName))
            statements << "GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, DROP, ALTER, INDEX, REFERENCES ON " +
                              QuoteIdentifier(database) + "." + QuoteIdentifier(table) + " TO " + account;
    return statements;
}

void RestrictProgramAccount(TKvDB &db, const QString &user, const QString &host)
{
    if (user.isEmpty() || user.compare("root", Qt::CaseInsensitive) == 0)
        throw EInvError(QStringLiteral("Akun program tidak boleh root"));
    const QString account = QuoteSQL(user) + "@" + QuoteSQL(host);
    const QString database = db.GetValue("select database()", ftString).toString();
    // The rights on the whole database (given by name or by pattern) and any on the history go.
    ExecIgnoringMissingGrant(db, "REVOKE ALL PRIVILEGES ON " + QuoteIdentifier(database) + ".* FROM " + account);
    ExecIgnoringMissingGrant(db, "REVOKE ALL PRIVILEGES ON " + GrantDatabase(database) + ".* FROM " + account);
    ExecIgnoringMissingGrant(db, "REVOKE ALL PRIVILEGES ON " + QuoteIdentifier(database) + ".`riwayat` FROM " + account);
    for (const QString &statement : ProgramAccountGrants(database, ProgramTables(db), account))
        db.ExecSQL(statement);
}

void SecureHistory(TKvDB &db, const QString &user, const QString &host)
{
    if (!MayCreateAccounts(db))
        throw EInvError(QStringLiteral("Akun ini tidak dapat membuat akun pemilik riwayat (perlu CREATE USER dan SET USER)"));
    RefreshHistoryTriggers(db);
    // The words function made by another account (server-setup's temporary one, dropped
    // afterwards) would stop working with it: it goes to the owner as well.
    if (db.GetValue("select count(*) from information_schema.ROUTINES where ROUTINE_SCHEMA = database() "
                    "and ROUTINE_NAME = 'terbilang' and DEFINER <> " + QuoteSQL(HistoryOwner()), ftInteger).toInt() > 0) {
        QString script = SqlResource("terbilang.sql");
        script.replace("CREATE FUNCTION", "CREATE " + DefinerClause(HistoryOwner()) + "FUNCTION");
        db.RunScript(script, "$$");
    }
    if (!user.isEmpty())
        RestrictProgramAccount(db, user, host);
}

void RefreshHistoryTriggers(TKvDB &db)
{
    db.ExecSQL(HistoryTableSQL());
    AddHistoryColumns(db);
    const QString owner = EnsureHistoryOwner(db);
    const QString definer = DefinerClause(owner);
    try {
        // The routines and triggers there are, with their owners ("user@host").
        QHash<QString, QString> routineOwners;
        std::unique_ptr<TDataset> rows = db.OpenReadOnly(
            "select ROUTINE_NAME, DEFINER from information_schema.ROUTINES where ROUTINE_SCHEMA = database()");
        for (int r = 0; r < rows->RecordCount(); ++r)
            routineOwners.insert(rows->ValueAt(r, 0).toString(), rows->ValueAt(r, 1).toString());
        QHash<QString, QString> existing; // trigger name -> its body
        QHash<QString, QString> triggerOwners;
        rows = db.OpenReadOnly("select TRIGGER_NAME, ACTION_STATEMENT, DEFINER from information_schema.TRIGGERS "
                               "where TRIGGER_SCHEMA = database()");
        for (int r = 0; r < rows->RecordCount(); ++r) {
            existing.insert(rows->ValueAt(r, 0).toString(), rows->IsNullAt(r, 1) ? QString() : rows->ValueAt(r, 1).toString());
            triggerOwners.insert(rows->ValueAt(r, 0).toString(), rows->ValueAt(r, 2).toString());
        }
        rows.reset();
        // A routine or trigger is made again when it is missing or (for an account that can name
        // the owner) belongs to someone else.
        auto stale = [&](const QHash<QString, QString> &owners, const QString &name) {
            const auto found = owners.constFind(name);
            return found == owners.constEnd() || (!owner.isEmpty() && *found != owner);
        };
        auto replace = [&](const QHash<QString, QString> &owners, const QString &name, const QString &drop,
                           const QString &create) {
            if (!stale(owners, name))
                return;
            if (owners.contains(name))
                db.ExecSQL(drop);
            db.ExecSQL(create);
        };
        replace(routineOwners, "riwayat_teks", "DROP FUNCTION IF EXISTS `riwayat_teks`", HistoryTextFunction(definer));
        replace(routineOwners, QString::fromLatin1(HistoryRemovalRoutine),
                "DROP PROCEDURE IF EXISTS `" + QString::fromLatin1(HistoryRemovalRoutine) + "`",
                HistoryRemovalProcedure(definer));
        replace(triggerOwners, "riwayat_tetap", "DROP TRIGGER IF EXISTS `riwayat_tetap`", HistoryGuardTrigger(definer));

        // The columns and primary keys of every table of the database.
        QHash<QString, QList<THistoryColumn>> columns;
        QHash<QString, QStringList> primary;
        ReadTables(db, QString(), columns, primary);
        for (const TAuditedTable &audited : AuditedTables()) {
            const QList<THistoryColumn> tableColumns = columns.value(audited.table);
            if (tableColumns.isEmpty())
                continue; // not in this database
            const QStringList key = HistoryKeyColumns(audited.keyPrefix, tableColumns, primary.value(audited.table));
            const QStringList statements = HistoryTriggerStatements(audited.table, tableColumns, key, owner);
            const QStringList names = HistoryTriggerNames(audited.table);
            for (int i = 0; i < names.size(); ++i) {
                const auto found = existing.constFind(names[i]);
                // An account without the TRIGGER right sees a trigger but not its body: it
                // cannot tell, and leaves it to the administrator's setup.
                if (found != existing.constEnd() && (found->isNull() || found->startsWith(Label(statements[i]) + ":")) &&
                    !stale(triggerOwners, names[i]))
                    continue;
                if (found != existing.constEnd())
                    db.ExecSQL("DROP TRIGGER IF EXISTS " + QuoteIdentifier(names[i]));
                db.ExecSQL(statements[i]);
            }
        }
    } catch (const EDatabaseError &e) {
        // An account without the right to make triggers (the workstations' account of a server
        // set up with scripts/server-setup) leaves them to the administrator's setup.
        if (!IsPrivilegeError(e))
            throw;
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
