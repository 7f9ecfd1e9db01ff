#pragma once
// Handlers of the main window's actions, registered by the units that own the screens. A module
// screen's unit registers its show routine under the action's name ("_Barang"); the main window
// connects every action to its registered handler. An action without a handler stays disabled.
//
//   INV_ACTION("_Barang", ShowInvBarang)   // void ShowInvBarang(QAction *action)

#include <QString>
#include <functional>

class QAction;

using TActionHandler = std::function<void(QAction *action)>;

bool RegisterActionHandler(const QString &actionName, TActionHandler handler);
// The registered handler, or an empty function.
TActionHandler FindActionHandler(const QString &actionName);

#define INV_ACTION_JOIN2(a, b) a##b
#define INV_ACTION_JOIN(a, b) INV_ACTION_JOIN2(a, b)
#define INV_ACTION(name, function) \
    static const bool INV_ACTION_JOIN(inv_action_, __COUNTER__) = RegisterActionHandler(QStringLiteral(name), function);
