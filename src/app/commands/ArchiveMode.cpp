#include "Command.h"

int RunArchiveMode(const QString &archivePath)
{
    PrintError("Arsip belum dapat dibuka: " + archivePath);
    return 1;
}
