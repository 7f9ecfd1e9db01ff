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
    const std::optional<TCommandArgs> args =
        ParseCommandArgs(arguments, "Penggunaan: inventarisasi create-database [--settings FILE]", {"--settings"}, {}, 0, 0);
    if (!args)
        return 2;
    TKvDB db;
    if (const int refused = ReadCommandSettings(db, args->Value("--settings")))
        return refused;

    const TConnection *con = db.MainConnection();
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
