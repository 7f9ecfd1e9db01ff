// inventarisasi create-database [--settings FILE]
// Creates the database named in the settings file on its server, as the settings dialog's
// "Buat Database" does (connecting to the database "mysql" first), and brings in the inventory
// tables as the first login would, so the database is complete before anyone logs in.
// Prints the status lines; on failure prints the server's message and exits with 1. A database
// of that name that already holds tables is left alone: the command says so and exits with 3.

#include "Command.h"

#include "auth/Rights.h"
#include "db/KvDB.h"
#include "schema/CreateDatabase.h"
#include "schema/Restructur.h"
#include "schema/SiblingDatabase.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <QFileInfo>

namespace {

// Status lines on standard output: a line is printed once the next one starts.
class TConsoleLines {
public:
    ~TConsoleLines() { Flush(); }
    void Add(const QString &text, bool appendToLine)
    {
        if (appendToLine && !FPending.isNull()) {
            FPending += " " + text;
            return;
        }
        Flush();
        FPending = text;
    }
    void Flush()
    {
        if (!FPending.isNull())
            PrintLine(FPending);
        FPending = QString();
    }

private:
    QString FPending;
};

// Tables in the database name (0 when there is no such database).
qint64 TableCount(TKvDB &db, const QString &name)
{
    if (!DatabaseExists(db, name))
        return 0;
    return db.GetValue("select count(*) from information_schema.tables where table_schema = " + QuoteSQL(name),
                       ftLargeint)
        .toLongLong();
}

int RunCreateDatabase(const QStringList &arguments)
{
    QStringList args = arguments;
    TKvDB db;
    const qsizetype at = args.indexOf("--settings");
    if (at >= 0) {
        if (at + 1 >= args.size()) {
            PrintError("--settings memerlukan nama file");
            return 2;
        }
        const QString file = args.at(at + 1);
        args.remove(at, 2);
        if (!QFileInfo(file).isFile()) {
            PrintError("File setting tidak ditemukan: " + file);
            return 2;
        }
        db.SetSettingsFile(QFileInfo(file).absoluteFilePath());
    }
    if (!args.isEmpty()) {
        PrintError("Penggunaan: inventarisasi create-database [--settings FILE]");
        return 2;
    }
    if (!db.ReadSettings()) {
        PrintError("Nama database tidak ditemukan di " + db.SettingsFile());
        return 2;
    }

    const TConnection *con = db.FDBCon();
    const QString name = con->Database();
    TConsoleLines lines;
    auto status = [&lines](const QString &text, bool append) { lines.Add(text, append); };
    try {
        status("Mencoba terkoneksi dengan database....", false);
        db.ConnectTo(con->HostName(), con->User(), con->Port(), "mysql", con->Password());
        status("Database terhubung.", true);
        if (const qint64 tables = TableCount(db, name); tables > 0) {
            lines.Flush();
            PrintError("Database " + name + " sudah ada di server " + con->HostName() + ":" +
                       QString::number(con->Port()) + " dan berisi " + QString::number(tables) +
                       " tabel.\nDatabase itu tidak diubah. Untuk mengosongkan atau mengisi ulang, "
                       "gunakan Setting Database di program.");
            return 3;
        }
        CreateDatabase(db, name, status);
        EnsureLevelRights(db, 1);
        status("Membuat tabel inventaris...", false);
        RestructurDatabase(db);
        status("Selesai", true);
        return 0;
    } catch (const EDatabaseError &e) {
        lines.Flush();
        PrintError("Database gagal dibuat.\n" + DBErrorMessage(e.Code(), e.Message()));
    } catch (const EInvError &e) {
        lines.Flush();
        PrintError("Pesan kesalahan : " + e.Message());
    } catch (const std::exception &e) {
        lines.Flush();
        PrintError("Pesan kesalahan : " + QString::fromLocal8Bit(e.what()));
    }
    return 1;
}

} // namespace

INV_COMMAND("create-database", RunCreateDatabase,
            "create-database [--settings FILE]   buat database baru sesuai setting", false)
