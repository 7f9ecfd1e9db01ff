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
    const std::optional<TCommandArgs> args = ParseCommandArgs(
        arguments, "Penggunaan: inventarisasi restore FILE [--yes] [--settings FILE]", {"--settings"}, {"--yes"}, 1, 1);
    if (!args)
        return 2;
    TKvDB db;
    if (const int refused = ReadCommandSettings(db, args->Value("--settings")))
        return refused;
    const bool yes = args->Has("--yes");
    const QString file = args->positional.first();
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
