/*
 * Turns the loaded connection into a tool login (an empty host becomes "localhost") and collects
 * maintenance status lines, holding each until the next one starts or Flush runs.
 */
#include "MaintenanceConsole.h"

#include "db/KvDB.h"

TMysqlLogin CommandLogin(const TKvDB &db)
{
    const TConnection *con = db.MainConnection();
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
    // Appending while nothing is pending starts the line without a leading space.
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
