// inventarisasi sample-data [--master | --process] [--settings FILE]
// Fills the database named in the settings with the sample data of a small hospital, as the
// buttons "Isi data contoh Master" (--master, the default) and "Isi data contoh proses"
// (--process: master and process data) of the database settings do. The data is reset first.

#include "MaintenanceConsole.h"

#include "db/KvDB.h"
#include "maintenance/SampleData.h"
#include "util/Errors.h"

static int RunSampleData(const QStringList &arguments)
{
    QStringList args = arguments;
    TKvDB db;
    if (!LoadCommandSettings(args, db))
        return 2;
    bool process = false;
    for (const QString &a : args) {
        if (a == "--process")
            process = true;
        else if (a != "--master") {
            PrintError("Penggunaan: inventarisasi sample-data [--master | --process] [--settings FILE]");
            return 2;
        }
    }
    TConsoleStatus console;
    try {
        console.Status().Line("Mencoba terkoneksi dengan database....");
        db.Connect();
        console.Status().Append("Database terhubung.");
        FillSampleData(db, true, process, console.Status());
        console.Status().Append("Selesai");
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
            "sample-data [--master | --process] [--settings FILE]   isi data contoh rumah sakit", false)
