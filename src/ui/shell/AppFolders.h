#pragma once
// The process-wide folders, set once at start-up: the folder of the executable (with a trailing
// "/") and its "images" folder (background picture). Setting the folder also points the report
// engine's folder of shipped templates (ReportFolder, report/template/TemplateFinder.h) at its
// "report" folder.

#include <QString>

void SetAppFolders(const QString &applicationFolder);
QString AppFolder();
QString ImageFolder();

// The main window's background picture: the image folder's "bg-pengguna.jpg" (the picture chosen
// in the program settings) when it exists, otherwise the shipped "bg.jpg".
QString BackgroundFile();
// The shipped background picture, the image folder's "bg.jpg".
QString DefaultBackgroundFile();
// Where the program settings store the chosen background picture (as JPEG).
QString ChosenBackgroundFile();
