// inventarisasi backup [FOLDER] [--settings FILE]
// Dumps the database named in the settings and packs it into
// FOLDER/server_port_database_yyyymmdd_HHnn.sql.tqb (FOLDER: the backup folder of the settings).
// For scheduled backups: the exit code is 0 only when the archive was written.

#include "MaintenanceConsole.h"

#include "db/KvDB.h"
#include "maintenance/BackupRestore.h"
#include "util/Errors.h"

#include <QDateTime>
#include <QDir>

static int RunBackup(const QStringList &arguments)
{
    const std::optional<TCommandArgs> args =
        ParseCommandArgs(arguments, "Penggunaan: inventarisasi backup [FOLDER] [--settings FILE]", {"--settings"}, {}, 0, 1);
    if (!args)
        return 2;
    TKvDB db;
    if (const int refused = ReadCommandSettings(db, args->Value("--settings")))
        return refused;
    const QString folder = args->positional.isEmpty() ? db.BackupDirectory() : args->positional.first();
    if (!QDir(folder).exists()) {
        PrintError("Folder backup tidak ditemukan: " + folder);
        return 1;
    }
    const TMysqlLogin login = CommandLogin(db);
    TConsoleStatus console;
    try {
        // As in the settings dialog: a backup needs a working connection first.
        console.Status().Line("Mencoba terkoneksi dengan database....");
        db.Connect();
        console.Status().Append("Database terhubung.");
        const QString name = BackupFileName(folder, login.host, login.port, login.database,
                                            QDateTime::currentDateTime());
        const QString written = BackupDatabase(name, login, true, console.Status());
        console.Flush();
        PrintLine("Backup tersimpan: " + QDir::toNativeSeparators(written));
        return 0;
    } catch (const EDatabaseError &e) {
        console.Flush();
        PrintError(DBErrorMessage(e.Code(), e.Message()));
    } catch (const EInvError &e) {
        console.Flush();
        PrintError("Backup gagal: " + e.Message());
    } catch (const std::exception &e) {
        console.Flush();
        PrintError("Backup gagal: " + QString::fromLocal8Bit(e.what()));
    }
    return 1;
}

INV_COMMAND("backup", RunBackup, "backup [FOLDER] [--settings FILE]   backup database ke FOLDER (.sql.tqb)", false)
