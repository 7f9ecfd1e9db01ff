#pragma once
// Handlers of the main window's actions. The program's screens are registered once, by explicit
// calls (RegisterProgramScreens in ProgramScreens.h) before the main window is made; the main
// window connects every action to its handler. An action without a handler stays disabled.
// Registering a name again replaces its handler (tests put stand-in screens in place this way).

#include <QList>
#include <QString>
#include <functional>

class QAction;

using TActionHandler = std::function<void(QAction *action)>;

// An action's name ("_Barang") and the show routine it runs.
struct TActionEntry {
    QString action;
    TActionHandler handler;
};

void RegisterActionHandler(const QString &actionName, TActionHandler handler);
void RegisterActionHandlers(const QList<TActionEntry> &entries);
// The registered handler, or an empty function.
TActionHandler FindActionHandler(const QString &actionName);
