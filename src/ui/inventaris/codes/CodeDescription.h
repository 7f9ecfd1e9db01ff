#pragma once
// The descriptions of the inventory code screens: the goods classification (golongan, bidang,
// kelompok, sub kelompok, sub sub kelompok), the regions (province, regency), the region fields
// and their units, the purchase years, the work units and sub work units, the owner components
// and the SKPD. One generic screen (TfrmInvCode) reads a description and builds itself from it.

#include "catalogue/FieldDesc.h"

#include "db/UpdateSQL.h"

struct TCodeColumn {
    QString field;
    QString title;
};

struct TCodeDescription {
    QString className;   // the screen's class name ("TfrmInv_GolonganBarang")
    QString action;      // main-window action that opens it ("_KodeGolongan")
    QString titleAction; // main-window action whose image makes the title
    QString caption;     // window caption
    int module = 0;
    QString listSQL;
    QList<TCodeColumn> columns;
    // The detail fields in Tab order: a parent is picked from its screen's list (fkPick) and
    // keeps its code in a hidden field.
    QList<TFieldDesc> fields;
    // Writing: the table and the key columns, which also find a row again after a refresh.
    QString table;
    QStringList keys;
    QString sortField;   // client-side order of the list; empty: the server's
    QString reportFile;  // list template file name in the report folder
    QString reportAlias; // alias of the list dataset in the template
    int minWidth = 800;
    int detailWidth = 344;
};

// The fourteen screens in the order of the main window's buttons.
const QList<TCodeDescription> &CodeDescriptions();
// The screen of a class name or of an action name; nullptr when unknown.
const TCodeDescription *FindCodeDescription(const QString &classOrAction);

// The table a screen writes: its keys and every column its fields edit (a picked parent's name
// is shown, not written).
TTableDesc CodeTable(const TCodeDescription &screen);
