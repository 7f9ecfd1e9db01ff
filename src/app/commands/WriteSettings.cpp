// inventarisasi write-settings [--settings FILE] [--server SERVER] [--port N] [--database NAME]
//                              [--user NAME] [--password-stdin] [--backup FOLDER]
//                              [--ssl 0|1] [--ssl-ca FILE]
// Writes the connection into the settings file (setting.ini beside the program unless
// --settings names another) with the program's own writer, as the database settings dialog
// does: the values given replace the file's, everything else in the file stays, and a missing
// file is created. --password-stdin reads the password from the first line of standard input,
// so it never shows in the process list. Exits with 2 (nothing written) for a wrong argument.

#include "Command.h"

#include "db/IniFile.h"
#include "db/KvDB.h"
#include "util/Errors.h"

#include <QFileInfo>
#include <QHash>
#include <QTextStream>

namespace {

const char *const Usage = "Penggunaan: inventarisasi write-settings [--settings FILE] [--server SERVER] [--port N] "
                          "[--database NAMA] [--user NAMA] [--password-stdin] [--backup FOLDER] [--ssl 0|1] [--ssl-ca FILE]";

int RunWriteSettings(const QStringList &arguments)
{
    const std::optional<TCommandArgs> args = ParseCommandArgs(
        arguments, Usage, {"--settings", "--server", "--port", "--database", "--user", "--backup", "--ssl", "--ssl-ca"},
        {"--password-stdin"}, 0, 0);
    if (!args)
        return 2;
    const QHash<QString, QString> &values = args->values;
    const bool passwordFromInput = args->Has("--password-stdin");
    bool portOk = true;
    const int port = values.contains("--port") ? values.value("--port").toInt(&portOk) : 0;
    if (!portOk || (values.contains("--port") && (port < 1 || port > 65535))) {
        PrintError("Port tidak valid: " + values.value("--port"));
        return 2;
    }

    if (values.contains("--ssl") && values.value("--ssl") != "0" && values.value("--ssl") != "1")
        return UsageError(Usage);

    TKvDB db;
    if (values.contains("--settings"))
        db.SetSettingsFile(QFileInfo(values.value("--settings")).absoluteFilePath());
    TConnection *con = db.MainConnection();
    db.ReadSettings(); // the file's values first (port 9393 for a new file)
    if (values.contains("--server"))
        con->SetHostName(values.value("--server"));
    if (values.contains("--port"))
        con->SetPort(port);
    if (values.contains("--database"))
        con->SetDatabase(values.value("--database"));
    if (values.contains("--user"))
        con->SetUser(values.value("--user"));
    if (values.contains("--ssl"))
        con->SetSsl(values.value("--ssl") == "1");
    if (values.contains("--ssl-ca"))
        con->SetSslCa(values.value("--ssl-ca"));
    if (passwordFromInput)
        con->SetPassword(QTextStream(stdin).readLine());
    // The file keeps its texts as Windows-1252 bytes: anything else would come back as "?".
    for (const QString &text : {con->HostName(), con->Database(), con->User(), con->Password(), con->SslCa(),
                               values.value("--backup")}) {
        if (FromWindows1252(ToWindows1252(text)) != text) {
            PrintError("Setting hanya boleh memakai huruf Windows-1252");
            return 2;
        }
    }
    try {
        db.WriteSettings();
        if (values.contains("--backup"))
            db.SetBackupDirectory(values.value("--backup"));
    } catch (const EInvError &e) {
        PrintError(e.Message());
        return 1;
    }
    return 0;
}

} // namespace

INV_COMMAND("write-settings", RunWriteSettings,
            "write-settings [--settings FILE] [--server SERVER] [--port N] [--database NAMA] [--user NAMA] "
            "[--password-stdin] [--backup FOLDER] [--ssl 0|1] [--ssl-ca FILE]   tulis setting koneksi",
            false)
