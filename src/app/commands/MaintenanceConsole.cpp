#include "MaintenanceConsole.h"

#include "db/KvDB.h"

#include <QFileInfo>

bool LoadCommandSettings(QStringList &args, TKvDB &db)
{
    const qsizetype at = args.indexOf("--settings");
    if (at >= 0) {
        if (at + 1 >= args.size()) {
            PrintError("--settings memerlukan nama file");
            return false;
        }
        const QString file = args.at(at + 1);
        args.remove(at, 2);
        if (!QFileInfo(file).isFile()) {
            PrintError("File setting tidak ditemukan: " + file);
            return false;
        }
        db.SetSettingsFile(QFileInfo(file).absoluteFilePath());
    }
    if (!db.ReadSettings()) {
        PrintError("Nama database tidak ditemukan di " + db.SettingsFile());
        return false;
    }
    return true;
}

TMysqlLogin CommandLogin(const TKvDB &db)
{
    const TConnection *con = db.FDBCon();
    TMysqlLogin login;
    login.host = con->HostName().isEmpty() ? QStringLiteral("localhost") : con->HostName();
    login.port = con->Port();
    login.database = con->Database();
    login.user = con->User();
    login.password = con->Password();
    login.ssl = con->Ssl();
    login.sslCa = con->SslCa();
    return login;
}

TConsoleStatus::TConsoleStatus()
{
    FStatus.addLine = [this](const QString &text) {
        Flush();
        FPending = text;
    };
    FStatus.appendToLine = [this](const QString &text) { FPending += (FPending.isEmpty() ? "" : " ") + text; };
}

TConsoleStatus::~TConsoleStatus()
{
    Flush();
}

void TConsoleStatus::Flush()
{
    if (!FPending.isNull())
        PrintLine(FPending);
    FPending = QString();
}
