#pragma once
// Shared by the backup, restore and sample-data commands: the connection as a login for the
// tools and the maintenance status lines on standard output.

#include "Command.h"
#include "maintenance/MaintenanceStatus.h"
#include "maintenance/MysqlTools.h"

class TKvDB;

// The connection's values as a login for the tools.
TMysqlLogin CommandLogin(const TKvDB &db);

// Status lines on standard output: a line is printed when the next one starts, with the
// results appended to it.
class TConsoleStatus {
public:
    TConsoleStatus();
    TConsoleStatus(const TConsoleStatus &) = delete;
    TConsoleStatus &operator=(const TConsoleStatus &) = delete;
    ~TConsoleStatus();
    const TMaintenanceStatus &Status() const { return FStatus; }
    void Flush();

private:
    TMaintenanceStatus FStatus;
    QString FPending;
};
