// inventarisasi sample-data [--master | --process] [--yes] [--settings FILE]
// Fills the database named in the settings with the sample data of a small hospital, as the
// buttons "Isi data contoh Master" (--master, the default) and "Isi data contoh proses"
// (--process: master and process data) of the database settings do. The data is reset first,
// which deletes every register, code, letter and regulation: without --yes it refuses.

#include "MaintenanceConsole.h"

#include "db/KvDB.h"
#include "maintenance/SampleData.h"
#include "util/Errors.h"

static int RunSampleData(const QStringList &arguments)
{
    const std::optional<TCommandArgs> args =
        ParseCommandArgs(arguments, "Penggunaan: inventarisasi sample-data [--master | --process] [--yes] [--settings FILE]",
                         {"--settings"}, {"--master", "--process", "--yes"}, 0, 0);
    if (!args)
        return 2;
    TKvDB db;
    if (const int refused = ReadCommandSettings(db, args->Value("--settings")))
        return refused;
    const bool process = args->Has("--process");
    const bool yes = args->Has("--yes");
    if (!yes) {
        PrintError("Proses ini akan mengosongkan data database " + db.MainConnection()->Database()
                   + " (inventaris, kode, surat dan regulasi) lalu mengisinya dengan data contoh.\n"
                     "Data yang sudah dihapus tidak dapat dikembalikan.\n"
                     "Jalankan lagi dengan --yes untuk melanjutkan.");
        return 2;
    }
    TConsoleStatus console;
    try {
        console.Status().Line("Mencoba terkoneksi dengan database....");
        db.Connect();
        console.Status().Append("Database terhubung.");
        FillSampleData(db, true, process, console.Status()); // ends its last line with "Selesai"
        console.Flush();
        return 0;
    } catch (const EDatabaseError &e) {
        console.Flush();
        PrintError(DBErrorMessage(e.Code(), e.Message()));
    } catch (const std::exception &e) {
        console.Flush();
        PrintError("Pengisian data contoh gagal: " + QString::fromLocal8Bit(e.what()));
    }
    return 1;
}

INV_COMMAND("sample-data", RunSampleData,
            "sample-data [--master | --process] [--yes] [--settings FILE]   isi data contoh rumah sakit", false)
