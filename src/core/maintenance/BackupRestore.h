#pragma once
// Backup and restore of a database with the MySQL command-line tools.

#include "MaintenanceStatus.h"
#include "MysqlTools.h"

#include <QDateTime>
#include <QString>

// The backup's file name: folder + "/" + server_port_database_yyyymmdd_HHnn + ".sql". The packed
// backup is written to this name followed by ".tqb".
QString BackupFileName(const QString &folder, const QString &host, int port, const QString &database,
                       const QDateTime &time);

// Dumps the database with mysqldump (routines, one consistent snapshot). With pack set the dump
// is packed into the archive fileName + ".tqb" (one entry "backupdatabase.sql") and the dump
// itself lives only in a private work folder; without it the dump is written to fileName.
// Returns the file written. Raises EInvError with the tool's message when the dump or the
// packing fails; no partly written file is left behind then.
QString BackupDatabase(const QString &fileName, const TMysqlLogin &login, bool pack,
                       const TMaintenanceStatus &status = {});

// Replaces the database's content with the backup in fileName (".sql" or ".tqb", any case).
// Any other file name: returns false and does nothing. Before anything is dropped the archive is
// unpacked and the dump checked, and a safety dump of the current database is taken; when
// loading the backup fails the previous content is loaded back and EInvError is raised with the
// tool's message. Returns true when the backup was loaded.
bool RestoreDatabase(const QString &fileName, const TMysqlLogin &login,
                     const TMaintenanceStatus &status = {});

// True when the bytes look like the start of a SQL script (text that begins with a comment or a
// statement such as SET, CREATE, DROP, INSERT); a dump of mysqldump always does.
bool LooksLikeSqlScript(const QByteArray &start);
