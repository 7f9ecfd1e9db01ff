#pragma once
// The descriptions of the inventory code screens: the goods classification (golongan, bidang,
// kelompok, sub kelompok, sub sub kelompok), the regions (province, regency), the region fields
// and their units, the purchase years, the work units and sub work units, the owner components
// and the SKPD. One generic screen (TfrmInvCode) reads a description and builds itself from it.

#include <QList>
#include <QString>
#include <QStringList>

// A row of a parent look-up result written into the row being edited: the look-up's column
// (from) into the row's field (to).
struct TCodeCopy {
    QString from;
    QString to;
};

// The parent look-up of a child screen: the screen whose list serves as the look-up, what the
// chosen row writes, and the fields emptied when the chosen parent differs from the current one.
struct TCodeParent {
    QString screen;          // class name of the look-up's screen ("TfrmInv_KelompokBarang")
    QString button;          // object name of the look-up button ("btncarikelompok")
    QList<TCodeCopy> copies; // chosen row's column -> row field; the first one is the code
    QStringList clears;      // row fields emptied when the code changes (a dependent parent)
    bool emptyKeyword = false; // the look-up starts unfiltered instead of with the shown name
};

enum NCodeFieldKind {
    cfText,   // an editor of its own row
    cfParent, // the parent's name beside its look-up button
    cfHidden, // bound but not shown (a parent's code, a composed code)
};

struct TCodeField {
    QString control;   // object name of the editor ("edtkode")
    QString field;     // field of the list row
    QString label;     // label in the detail panel
    QString required;  // caption of the required-field check; empty: not required
    NCodeFieldKind kind = cfText;
    int parent = -1;   // cfParent: index into TCodeScreen::parents
    int maxLength = 0; // 0: the column's width
    bool disabled = false; // shown but never editable (filled by the look-up only)
};

struct TCodeColumn {
    QString field;
    QString title;
};

struct TCodeScreen {
    QString className;   // the screen's class name ("TfrmInv_GolonganBarang")
    QString action;      // main-window action that opens it ("_KodeGolongan")
    QString titleAction; // main-window action whose image makes the title
    QString caption;     // window caption
    int module = 0;
    QString listSQL;
    QList<TCodeColumn> columns;
    QList<TCodeField> fields;
    QList<TCodeParent> parents;
    // Writing: the table, the key columns (matched by their OLD_ values) and the written columns.
    QString table;
    QStringList keys;
    QStringList written;
    QString keyFields;   // fields that find a row again after a refresh (";"-separated)
    QString sortField;   // client-side order of the list; empty: the server's
    QString report;      // list template file name in the report folder
    QString alias;       // alias of the list dataset in the template
    int minWidth = 800;
    int detailWidth = 344;
};

// The fourteen screens in the order of the main window's buttons.
const QList<TCodeScreen> &CodeScreens();
// The screen of a class name or of an action name; nullptr when unknown.
const TCodeScreen *FindCodeScreen(const QString &classOrAction);

// The insert, update and delete statements of a screen: :field values, the update and the
// delete keyed by the OLD_ values of the key columns.
QString CodeInsertSQL(const TCodeScreen &screen);
QString CodeModifySQL(const TCodeScreen &screen);
QString CodeDeleteSQL(const TCodeScreen &screen);
