// inventarisasi import REGISTER FILE [--dry-run] [--settings FILE]
// Adds the rows of a spreadsheet (XLSX, or CSV with ";" or "," between fields) to an asset
// register (alat, tanah, medis, ruangan, konstruksi) with the checks of the import dialog. The
// header names the register table's columns or the screen's labels. Prints every refused row with
// its reason, then how many rows would be (or were) added and how many are refused. When a row is
// refused nothing is written and the exit code is 1 (with --dry-run too); a file that cannot be
// read exactly (see io/SheetData.h), one without data rows or whose header names no column of the
// register, and other errors (in Indonesian, see ImportFailureMessage) also exit with 1; wrong
// arguments with 2.

#include "Command.h"

#include "catalogue/AssetRegister.h"
#include "db/KvDB.h"
#include "io/AssetImport.h"
#include "io/SheetData.h"

#include <QFileInfo>

#include <algorithm>

namespace {

int RunImportCommand(const QStringList &arguments)
{
    const QString usage =
        QStringLiteral("Penggunaan: inventarisasi import alat|tanah|medis|ruangan|konstruksi FILE [--dry-run] [--settings FILE]");
    const std::optional<TCommandArgs> parsed = ParseCommandArgs(arguments, usage, {"--settings"}, {"--dry-run"}, 2, 2);
    if (!parsed)
        return 2;
    const bool dryRun = parsed->Has("--dry-run");
    const QString settings = parsed->Value("--settings");
    const TAssetRegister *reg = RegisterOfImportName(parsed->positional.at(0));
    if (!reg)
        return UsageError(usage);
    const QString file = parsed->positional.at(1);
    if (!QFileInfo(file).isFile()) {
        PrintError("File tidak ditemukan: " + file);
        return 2;
    }

    TKvDB db;
    if (const int refused = ReadCommandSettings(db, settings))
        return refused;
    try {
        db.Connect();
        TAssetImport import(*reg, db.MainConnection());
        import.ReadFile(file);
        // A file that gives no header, or a header naming none of the register's fields, was not
        // read as a table of assets (a damaged or wrong file): refused, not "0 rows added".
        if (import.Headers().isEmpty()) {
            PrintError(QStringLiteral("File tidak berisi data; tidak ada data yang ditambahkan: %1").arg(file));
            return 1;
        }
        if (!std::any_of(import.Mapping().cbegin(), import.Mapping().cend(), [](int field) { return field >= 0; })) {
            PrintError(QStringLiteral("Baris judul file tidak menyebut satu pun kolom %1; tidak ada data yang ditambahkan")
                           .arg(reg->table));
            return 1;
        }
        for (int i = 0; i < import.Headers().size(); ++i)
            if (import.Mapping().at(i) < 0 && !import.Headers().at(i).isEmpty())
                PrintLine(QStringLiteral("Kolom tidak diimpor: %1").arg(import.Headers().at(i)));
        import.Check();
        if (import.Results().isEmpty()) {
            PrintError(QStringLiteral("File tidak berisi baris data di bawah baris judul; tidak ada data yang ditambahkan: %1")
                           .arg(file));
            return 1;
        }
        for (const TAssetImport::TRowResult &r : import.Results())
            if (!r.Accepted())
                PrintLine(QStringLiteral("Baris %1 ditolak: %2").arg(r.line).arg(r.reason));
        const QString summary = QStringLiteral("%1 baris akan ditambahkan ke %2, %3 baris ditolak")
                                    .arg(import.AcceptedCount())
                                    .arg(reg->table)
                                    .arg(import.RefusedCount());
        if (import.RefusedCount() > 0) {
            PrintError(summary + QStringLiteral("; tidak ada data yang ditambahkan: perbaiki baris yang ditolak lalu "
                                                "impor lagi"));
            return 1;
        }
        if (dryRun) {
            PrintLine(summary);
            return 0;
        }
        const int added = import.Write();
        PrintLine(QStringLiteral("%1 baris ditambahkan ke %2, 0 baris ditolak").arg(added).arg(reg->table));
    } catch (const std::exception &e) {
        PrintError(ImportFailureMessage(e));
        return 1;
    }
    return 0;
}

} // namespace

INV_COMMAND("import", RunImportCommand,
            "import alat|tanah|medis|ruangan|konstruksi FILE [--dry-run] [--settings FILE]   impor aset dari XLSX/CSV",
            false)
