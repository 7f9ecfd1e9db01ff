// inventarisasi restore FILE [--yes] [--settings FILE]
// Replaces the content of the database named in the settings with the backup FILE (".sql" or
// ".tqb"). It asks nothing: without --yes it refuses, so that a script never replaces a
// database by accident.

#include "MaintenanceConsole.h"

#include "db/KvDB.h"
#include "maintenance/BackupRestore.h"
#include "util/Errors.h"

static int RunRestore(const QStringList &arguments)
{
    QStringList args = arguments;
    TKvDB db;
    if (!LoadCommandSettings(args, db))
        return 2;
    const bool yes = args.removeAll("--yes") > 0;
    if (args.size() != 1 || args.first().startsWith("--")) {
        PrintError("Penggunaan: inventarisasi restore FILE [--yes] [--settings FILE]");
        return 2;
    }
    const QString file = args.first();
    const TMysqlLogin login = CommandLogin(db);
    if (!yes) {
        PrintError("Proses ini akan mengganti isi database " + login.database + " dengan isi file backup.\n"
                   "Data yang sudah ditimpa tidak dapat dikembalikan.\n"
                   "Jalankan lagi dengan --yes untuk melanjutkan.");
        return 2;
    }
    TConsoleStatus console;
    try {
        if (!RestoreDatabase(file, login, console.Status())) {
            console.Flush();
            PrintError("File backup harus berakhiran .sql atau .tqb: " + file);
            return 2;
        }
        return 0;
    } catch (const EInvError &e) {
        console.Flush();
        PrintError(e.Message());
    } catch (const std::exception &e) {
        console.Flush();
        PrintError(QString::fromLocal8Bit(e.what()));
    }
    return 1;
}

INV_COMMAND("restore", RunRestore, "restore FILE [--yes] [--settings FILE]   ganti isi database dengan file backup", false)
