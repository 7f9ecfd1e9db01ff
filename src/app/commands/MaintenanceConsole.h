#pragma once
// Shared by the backup and restore commands: reading the connection settings and printing the
// maintenance status lines on standard output.

#include "Command.h"
#include "maintenance/MaintenanceStatus.h"
#include "maintenance/MysqlTools.h"

class TKvDB;

// Removes "--settings FILE" from the arguments and points the data module at that file
// (otherwise setting.ini beside the program). Reads the "database" section into the
// connection; false with a message printed when a named settings file does not exist or
// names no database.
bool LoadCommandSettings(QStringList &args, TKvDB &db);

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
