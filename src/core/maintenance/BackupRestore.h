#pragma once
// Backup and restore of a database with the MySQL command-line tools.

#include "MaintenanceStatus.h"
#include "MysqlTools.h"

#include <QDateTime>
#include <QString>

#include <functional>

// The backup's file name: folder + "/" + server_port_database_yyyymmdd_HHnn + ".sql". The packed
// backup is written to this name followed by ".tqb".
QString BackupFileName(const QString &folder, const QString &host, int port, const QString &database,
                       const QDateTime &time);

// Dumps the database with mysqldump (routines and triggers, one consistent snapshot), so the
// change history (table riwayat) and the triggers that write it are part of every backup. The backup written is
// readable by its owner only (it holds password hashes). With pack set the dump
// is packed into the archive fileName + ".tqb" (one entry "backupdatabase.sql") and the dump
// itself lives only in a private work folder; without it the dump is written to fileName.
// Returns the file written. Raises EInvError with the tool's message when the dump or the
// packing fails; no partly written file is left behind then.
QString BackupDatabase(const QString &fileName, const TMysqlLogin &login, bool pack,
                       const TMaintenanceStatus &status = {});

// Replaces the database's content with the backup in fileName (".sql" or ".tqb", any case).
// Any other file name: returns false and does nothing. The whole backup is read once before the
// server is touched: an archive must be complete, and the dump must start like a SQL script and
// stay in its database (a dump of mysqldump --databases, with USE or CREATE DATABASE, is
// refused). The dump is then streamed (in constant memory) into a new helper database; only
// when it loaded completely and holds tables, a safety dump of the current database is taken
// and the new tables, views, triggers and routines take the place of the old ones in one short
// script. A failed, refused or interrupted load leaves the database as it was; when the swap
// fails the safety dump is loaded back, and when even that fails it is kept beside the backup
// (or in the home folder) and the message says where. Raises EInvError with the tool's message
// on failure. Returns true when the backup was loaded.
// The dump is read by a tokenizer first (DumpScript.h): only the statements mysqldump writes for
// one database are run, by a client that obeys no client command; anything else refuses the
// backup with its line before the server is touched.
// After the swap, what stopped restores of the same database left behind is removed
// (RemoveRestoreLeftovers).
// The change history comes back as it was in the backup: the dump creates each table's triggers
// after its rows, so loading records nothing, and the triggers are made again in the database.
// A backup of an older version without history gets its triggers at the next login.
bool RestoreDatabase(const QString &fileName, const TMysqlLogin &login,
                     const TMaintenanceStatus &status = {});

// True when the bytes look like the start of a SQL script (text that begins with a comment or a
// statement such as SET, CREATE, DROP, INSERT); a dump of mysqldump always does.
bool LooksLikeSqlScript(const QByteArray &start);

// Called with the name of each step of the swap ("siapkan", "picu", "tukar", "objek",
// "bersih") before it runs; an exception from it stops the restore there as if the program had
// been killed (tests). An empty function removes it.
using TRestoreStepHook = std::function<void(const QString &step)>;
void SetRestoreStepHook(const TRestoreStepHook &hook);

// Removes what restores of the database that stopped half-way (killed, or the machine went
// down) left behind: the helper databases <database>_restore_* and <database>_lama_* (a copy of
// the tables each) and the private work folders of tool runs that ended without removing them
// (TMysqlTools::StaleWorkFolders; they hold safety dumps). A status line names them first;
// when removing fails the line says "gagal" and the rest is left for the next time.
void RemoveRestoreLeftovers(const TMysqlTools &tools, const QString &database, const TMaintenanceStatus &status);
