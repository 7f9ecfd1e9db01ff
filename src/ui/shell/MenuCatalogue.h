#pragma once
// The actions of the main window and the ribbon that shows them: every page, group and button
// in order, with the captions the users know.

#include <QColor>
#include <QList>
#include <QString>

struct TMenuAction {
    const char *name;    // object name of the QAction ("_Barang")
    QString caption;     // caption of the action ("&&" shows one ampersand)
    int module;          // module number 1 to 57; 0 for actions that open no module
    const char *symbol;  // symbol of the icon theme drawn on the action's tile
    QRgb color;          // colour of the tile
};

struct TMenuButton {
    QString caption;     // caption on the button
    const char *action;
};

struct TMenuGroup {
    QString caption;
    QList<TMenuButton> buttons;
};

struct TMenuPage {
    QString caption;
    bool tabVisible;
    QList<TMenuGroup> groups;
};

const QList<TMenuAction> &MenuActions();
const QList<TMenuPage> &MenuPages();
