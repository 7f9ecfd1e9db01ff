#pragma once
// The process-wide folders, set once at start-up: the folder of the executable (with a trailing
// "/"), its "report" folder (report templates) and its "images" folder (background picture).

#include <QString>

void SetAppFolders(const QString &applicationFolder);
QString AppFolder();
QString ReportFolder();
QString ImageFolder();
