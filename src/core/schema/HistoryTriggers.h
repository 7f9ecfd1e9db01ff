#pragma once
// The change history kept by the server: the table riwayat and, on every audited table, three
// triggers (after insert, update and delete) that write into it. The program never writes the
// history itself; only the triggers do, so a change made with any tool is recorded as well.
//
// One history row per written row: the server's clock, the user id and name and the
// workstation the program put into the session variables @inv_iduser, @inv_uname and
// @inv_komputer (history/ChangeHistory.h; a session without them records an empty user and the
// client's host as the server sees it), the table, the row's key (the key columns joined by
// "|"), the kind of change ("I", "U", "D") and the changed columns as one JSON object
// {"column": [old, new], ...}. An insert gives every column that is not NULL with a null old
// value, a delete every column that was not NULL with a null new value, an update only the
// columns whose value changed (texts compared byte for byte, so a change of case or of trailing
// blanks counts). An update that changes nothing, or only the stamp columns tgledit and iduser,
// leaves no row. Binary columns are recorded as text when they hold valid UTF-8 and otherwise as
// their size and MD5 digest (the logo). Numbers and dates are recorded as the server prints them.
//
// The triggers are generated from the table's columns in information_schema. Each trigger's body
// carries a label made from a digest of its own text, so a table whose columns changed (or a
// program with another generator) gets its triggers made again at the next upgrade, and one
// whose triggers are current is left alone.
//
// MariaDB does not run triggers for the rows a foreign key's ON DELETE / ON UPDATE CASCADE
// changes; the program deletes document lines itself before their header, so those are recorded.

#include <QList>
#include <QString>
#include <QStringList>

class TKvDB;

inline const char *const HistoryTableName = "riwayat";

// The CREATE TABLE IF NOT EXISTS statement of the history table (utf8mb4 like every table, so
// every text is kept exactly; keys compare as in the tables they come from). Its index on (tabel, kunci, idriwayat) makes one row's history a
// short index range at any size of the table; waktu has an index of its own for the date filter.
QString HistoryTableSQL();

// A table whose changes are recorded. A line table names the column of its document's id first
// (keyPrefix), so the lines' keys begin with the document's key and a "|".
struct TAuditedTable {
    QString table;
    QString keyPrefix;
};

// Every audited table the program knows: the asset registers and code tables (with the region
// table), the header and line tables of every document and letter kind, users, user levels and
// their rights, positions, employees and the company profile (setting).
QList<TAuditedTable> AuditedTables();

// A column of an audited table as information_schema gives it.
struct THistoryColumn {
    QString name;
    QString dataType; // DATA_TYPE, lower case ("varchar", "decimal", "blob")
    bool autoIncrement = false;
};

// The columns whose values, joined by "|", are a row's key in the history: a line table's
// document id column first, then the primary key, or only its auto-increment column when it has
// one; a table without a primary key is keyed by its id column, or else by its first column.
QStringList HistoryKeyColumns(const QString &keyPrefix, const QList<THistoryColumn> &columns, const QStringList &primary);
// The same for a table of the connected database (empty when it is not there).
QStringList HistoryKeyColumns(TKvDB &db, const QString &table);

// The three CREATE TRIGGER statements for a table with these columns and key columns (in key
// order); each one complete, for a connection that sends it as one statement.
QStringList HistoryTriggerStatements(const QString &table, const QList<THistoryColumn> &columns,
                                     const QStringList &keyColumns);

// Names of the three triggers of a table.
QStringList HistoryTriggerNames(const QString &table);

// Creates the history table, its guard against changes and the helper function when missing,
// then (re)creates the triggers of every audited table present in the database whose triggers
// are missing or differ from what its columns give now. Triggers that are current are not
// touched. Errors propagate.
void RefreshHistoryTriggers(TKvDB &db);

// Drops the three history triggers of every table of the database (a test or a benchmark that
// measures the writes without them; the next upgrade makes them again).
void DropHistoryTriggers(TKvDB &db);
