#pragma once
// The show routines of the inventory code screens and their main-window actions.

#include "shell/ActionRegistry.h"

#include <QString>

class QAction;
class QWidget;
class TfrmBase;
class TfrmInvCode;
struct TCodeDescription;

// A new screen of the description (the province and regency screens get their own class).
TfrmInvCode *CreateCodeForm(const TCodeDescription &screen, QWidget *parent = nullptr);

// The show routine of a code screen (class name or action name): the view-right check on its
// module, then the single instance as a maximised child window of the main window, its list
// opened on the first row at creation. The title takes the image of the screen's title action.
TfrmBase *ShowCodeScreen(const QString &classOrAction, QAction *action = nullptr);

// The main-window actions of the code screens with their show routines.
QList<TActionEntry> CodeScreenActions();
