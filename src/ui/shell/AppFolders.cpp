#include "AppFolders.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString gAppFolder;

QString WithSlash(const QString &folder) { return folder.endsWith('/') ? folder : folder + '/'; }
} // namespace

void SetAppFolders(const QString &applicationFolder) { gAppFolder = WithSlash(QDir::cleanPath(applicationFolder)); }

QString AppFolder()
{
    if (gAppFolder.isEmpty())
        SetAppFolders(QCoreApplication::applicationDirPath());
    return gAppFolder;
}

QString ReportFolder() { return AppFolder() + "report/"; }
QString ImageFolder() { return AppFolder() + "images/"; }
