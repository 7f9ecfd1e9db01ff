#pragma once
// The actions of the main window and the ribbon that shows them: every page, group and button
// in order, with the captions the users know. Kept without widgets, so that the program's
// commands and the database tests read the same rows the main window shows. The document kinds' actions and buttons come
// from the kinds (their TKindMenu, DocumentCatalogue.h).

#include <QByteArray>
#include <QList>
#include <QString>

struct TMenuAction {
    QByteArray name;     // object name of the QAction ("_Barang")
    QString caption;     // caption of the action ("&&" shows one ampersand)
    int module;          // module number 1 to 57; 0 for actions that open no module
    const char *symbol;  // symbol of the icon theme drawn on the action's tile
    quint32 color;       // colour of the tile (0xRRGGBB)
};

struct TMenuButton {
    QString caption;     // caption on the button
    QByteArray action;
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
