/*
 * Holds the executable's folder, always ending in one slash, and derives the image paths from it;
 * the first query fills it from the running program when start-up did not.
 */
#include "AppFolders.h"

#include "report/template/TemplateFinder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString gAppFolder;

QString WithSlash(const QString &folder) { return folder.endsWith('/') ? folder : folder + '/'; }
} // namespace

void SetAppFolders(const QString &applicationFolder)
{
    // cleanPath drops any trailing slash, so "/opt/app/" and "/opt/app" both become "/opt/app/".
    gAppFolder = WithSlash(QDir::cleanPath(applicationFolder));
    SetReportFolder(gAppFolder + "report/");
}

QString AppFolder()
{
    if (gAppFolder.isEmpty())
        SetAppFolders(QCoreApplication::applicationDirPath());
    return gAppFolder;
}

QString ImageFolder() { return AppFolder() + "images/"; }
QString DefaultBackgroundFile() { return ImageFolder() + "bg.jpg"; }
QString ChosenBackgroundFile() { return ImageFolder() + "bg-pengguna.jpg"; }

QString BackgroundFile()
{
    const QString chosen = ChosenBackgroundFile();
    // The chosen picture wins only while its file exists.
    return QFileInfo::exists(chosen) ? chosen : DefaultBackgroundFile();
}
