#pragma once
// Reading and keeping the change history that the server's triggers write
// (schema/HistoryTriggers.h): who the session works for, the statements of the history lists,
// the administrator's housekeeping and the emptying together with the data.

#include <QDate>
#include <QString>
#include <QStringList>

class TConnection;
class TKvDB;
struct TUser;

// The workstation's name as the history records it.
QString HistoryWorkstation();

// Tells the server who works on the connection (nullptr: the main one): @inv_iduser,
// @inv_uname and @inv_komputer, which the triggers copy into every history row. A user who is
// not logged in sets them to NULL, so the writes are recorded with an empty user.
void SetHistorySession(TKvDB &db, const TUser &user, TConnection *con = nullptr);
// Adds the after-connect step that sets them again from the logged-in user after every connect
// and reconnect (the variables live in the server's session and are lost with it). Adding it
// again replaces it.
void InstallHistorySession();

// What a list shows the history of: the table its rows are stored in and the list fields that
// hold the key columns (in key order), and the line tables whose keys begin with the row's key.
struct THistorySource {
    QString table;
    QStringList keyFields;
    QStringList lineTables;
    bool IsEmpty() const { return table.isEmpty(); }
};

// The key of a row as the history records it: the key values joined by "|".
QString HistoryKey(const QStringList &values);

// Both lists give one row per changed column, newest change first and the columns in the
// table's order: idriwayat, waktu, uname, komputer, tabel, kunci, aksi ("Tambah", "Ubah",
// "Hapus"), kolom, lama, baru (NULL where the column had or has no value).
// The history of one row (and of its lines).
QString RowHistorySQL(const THistorySource &source, const QString &key);

// The filters of the administrators' history screen; an empty text, user or table, or an
// invalid date, does not filter.
struct THistoryFilter {
    QDate from;
    QDate to;
    QString user;
    QString table;
    QString text; // found in the key or in any old or new value, without regard to case
};
QString HistoryListSQL(const THistoryFilter &filter);

// Removes the history older than the number of years (at least 1) before the server's time,
// through the history owner's procedure riwayat_hapus_lama (schema/HistoryTriggers.h), the only
// way the workstations' account has; returns the number of rows removed. Only an administrator
// may: anyone else gets EInvError with NotAdministratorMessage and nothing is removed.
qint64 RemoveHistoryOlderThan(TKvDB &db, const TUser &user, int years);

// Empties the history (with the data of "Kosongkan data"); nothing when the table is missing
// or the account may not (the workstations' account of scripts/server-setup).
void EmptyHistory(TKvDB &db);
