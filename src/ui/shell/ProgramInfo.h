#pragma once
// The program's identity (name, version, icon) and the Indonesian texts of the toolkit's own
// widgets: standard buttons of message boxes ("Ya", "Tidak", "Batal"), file dialogs and the
// edit context menus.

#include <QIcon>
#include <QString>

class QApplication;

// "Inventarisasi".
QString ProgramName();
// The version the program was built as ("0.1").
QString ProgramVersion();
// The program's icon, drawn in code (a tile with the program's initial).
QIcon ProgramIcon();

// Sets name, version and icon on the application and installs the Indonesian texts. The
// application gets no display name, so window titles are shown as the program writes them.
void InitProgram(QApplication &app);

// Installs the Indonesian texts of the toolkit's widgets once (also used by GUI tests).
void InstallIndonesianTexts();
