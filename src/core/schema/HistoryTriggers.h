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
// Each row also keeps what the server itself knows of the connection that made the change and
// no client can set: the account name it logged in with, its host (both from USER(), since
// inside a trigger CURRENT_USER() names the trigger's owner) and the connection's id (akun,
// host, koneksi; added to older history tables at the next upgrade).
//
// Ownership. An account that may create accounts and name other owners (root, or the
// administrator's account of scripts/server-setup) gives the history to a locked account of
// its own, inv_riwayat@localhost (HistoryOwner): it owns (is the DEFINER of) every history
// trigger, the helper function, the guard and the housekeeping procedure riwayat_hapus_lama,
// and it alone may insert into and delete from riwayat. The workstations' account of
// server-setup (RestrictProgramAccount) may read riwayat, call the procedure, and write every
// other table of the program, but neither write the history itself nor make or drop
// triggers. An account that cannot make triggers leaves them as they are at the upgrade.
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
// The locked account that owns the history (see above), and the procedure that removes old
// rows: CALL riwayat_hapus_lama(MONTHS, @removed) removes the rows older than MONTHS months,
// which must be at least MinKeptHistoryMonths.
inline const char *const HistoryOwnerUser = "inv_riwayat";
inline const char *const HistoryOwnerHost = "localhost";
inline const char *const HistoryRemovalRoutine = "riwayat_hapus_lama";
inline constexpr int MinKeptHistoryMonths = 12;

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
    bool nullable = true; // IS_NULLABLE: a column that cannot be NULL needs no test for it
};

// The columns whose values, joined by "|", are a row's key in the history: a line table's
// document id column first, then the primary key, or only its auto-increment column when it has
// one; a table without a primary key is keyed by its id column, or else by its first column.
QStringList HistoryKeyColumns(const QString &keyPrefix, const QList<THistoryColumn> &columns, const QStringList &primary);
// The same for a table of the connected database (empty when it is not there).
QStringList HistoryKeyColumns(TKvDB &db, const QString &table);

// The three CREATE TRIGGER statements for a table with these columns and key columns (in key
// order); each one complete, for a connection that sends it as one statement. owner ("user@host")
// becomes their DEFINER; empty, the account that runs them owns them. The password columns of
// the user table (pwd, pwhash) are recorded as "(disembunyikan)", never with their values.
QStringList HistoryTriggerStatements(const QString &table, const QList<THistoryColumn> &columns,
                                     const QStringList &keyColumns, const QString &owner = QString());

// Names of the three triggers of a table.
QStringList HistoryTriggerNames(const QString &table);

// Creates the history table (adding the columns older ones lack), and when the account may,
// the owner with its rights on this database (EnsureHistoryOwner); then the guard against
// changes, the helper function and the housekeeping procedure when missing or (for an account
// that may name the owner) owned by another account; then (re)creates the triggers of every
// audited table present in the database whose triggers are missing, differ from what its
// columns give now, or have another owner. Triggers that are current are not touched. Every
// routine and trigger function lives here, so a check after a restore calls this one.
// Refusals for lack of a right stop the routines and triggers part quietly (an account that
// may not make triggers); other errors propagate.
void RefreshHistoryTriggers(TKvDB &db);

// "inv_riwayat@localhost", as information_schema names a DEFINER.
QString HistoryOwner();
// Whether the connected account may create accounts and make objects owned by another
// account (CREATE USER with GRANT OPTION, and SUPER or SET USER).
bool MayCreateAccounts(TKvDB &db);
// Creates the owner (locked, so nobody logs in with it) when missing and grants it, on the
// connected database, SELECT, TRIGGER and EXECUTE, and INSERT and DELETE on riwayat. Returns
// HistoryOwner(), or empty (doing nothing) when the account may not create accounts.
QString EnsureHistoryOwner(TKvDB &db);

// The program's tables of the connected database that the workstations' account writes: every
// base table there but riwayat, and the tables the schema scripts name, so a table made later
// by the login upgrade is already granted.
QStringList ProgramTables(TKvDB &db);
// The GRANT statements of the workstations' account (account: 'user'@'host' quoted): on the
// database SELECT, CREATE, CREATE TEMPORARY TABLES, LOCK TABLES, EXECUTE, CREATE VIEW, SHOW
// VIEW, CREATE ROUTINE and ALTER ROUTINE; on each listed table but riwayat SELECT, INSERT,
// UPDATE, DELETE, CREATE, DROP, ALTER, INDEX and REFERENCES. No TRIGGER anywhere, and no
// right on riwayat beyond reading it.
QStringList ProgramAccountGrants(const QString &database, const QStringList &tables, const QString &account);
// Takes the account's rights on the connected database (as given earlier, the whole database)
// away and gives the rights above. Never for root (EInvError).
void RestrictProgramAccount(TKvDB &db, const QString &user, const QString &host);
// What scripts/server-setup runs through the program (inventarisasi secure-history) with an
// administrator's account: RefreshHistoryTriggers with the owner, then RestrictProgramAccount
// for the workstations' account when one is named. EInvError when the account may not create
// accounts.
void SecureHistory(TKvDB &db, const QString &user, const QString &host);

// Drops the three history triggers of every table of the database (a test or a benchmark that
// measures the writes without them; the next upgrade makes them again).
void DropHistoryTriggers(TKvDB &db);
