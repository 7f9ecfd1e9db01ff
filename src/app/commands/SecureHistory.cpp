// inventarisasi secure-history [--settings FILE] [--program-user NAME --program-host HOST]
// Run by scripts/server-setup with a temporary administrator's account in the settings file:
// brings the database named there up to date as a login would, gives its change history to the
// locked owner account (triggers, guard and housekeeping procedure owned by it) and, with
// --program-user, limits the workstations' account so it can read the history but neither
// write nor remove it other than through the housekeeping procedure.
// Prints "Selesai"; on failure prints the server's message and exits with 1.

#include "Command.h"

#include "db/KvDB.h"
#include "schema/HistoryTriggers.h"
#include "schema/Restructur.h"
#include "util/Errors.h"

namespace {

int RunSecureHistory(const QStringList &arguments)
{
    const std::optional<TCommandArgs> args = ParseCommandArgs(
        arguments, "Penggunaan: inventarisasi secure-history [--settings FILE] [--program-user NAMA --program-host HOST]",
        {"--settings", "--program-user", "--program-host"}, {}, 0, 0);
    if (!args)
        return 2;
    const QString user = args->Value("--program-user");
    const QString host = args->Has("--program-host") ? args->Value("--program-host") : QStringLiteral("%");
    TKvDB db;
    if (const int status = ReadCommandSettings(db, args->Value("--settings")))
        return status;
    try {
        const TConnection *con = db.MainConnection();
        db.ConnectTo(con->HostName(), con->User(), con->Port(), con->Database(), con->Password());
        RestructurDatabase(db);
        SecureHistory(db, user, host);
        PrintLine(QStringLiteral("Selesai"));
        return 0;
    } catch (const EDatabaseError &e) {
        PrintError("Pesan kesalahan : " + e.Message() + (e.Statement().isEmpty() ? QString() : "\n" + e.Statement().left(2000)) +
                   "\nKode : " + QString::number(e.Code()));
    } catch (const EInvError &e) {
        PrintError("Pesan kesalahan : " + e.Message());
    } catch (const std::exception &e) {
        PrintError("Pesan kesalahan : " + QString::fromLocal8Bit(e.what()));
    }
    return 1;
}

} // namespace

INV_COMMAND("secure-history", RunSecureHistory,
            "secure-history [--settings FILE] [--program-user NAMA --program-host HOST]   riwayat hanya dapat ditambah", false)
