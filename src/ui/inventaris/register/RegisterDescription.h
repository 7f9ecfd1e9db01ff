#pragma once
// The five asset registers (equipment and machinery, land, medical and non-medical equipment,
// room inventory, construction in progress) share one screen; each is described here by its
// table, its descriptive fields, the extra columns of its list, its grid, its checks before a
// save and its numbers. The thirteen code look-ups and the SKPD look-up are common to all.

#include <QList>
#include <QString>
#include <QStringList>

// How a descriptive field is edited.
enum NRegisterFieldKind {
    rfText,    // one line of text
    rfMemo,    // several lines
    rfNumber,  // an amount (Indonesian separators, exact decimals)
    rfInteger, // a whole number (quantity)
    rfYear,    // a whole number of at most four digits, shown without separators
    rfDate,    // a date with a drop-down calendar while editing
    rfChoice,  // a fixed drop-down list whose chosen text is stored
    rfYesNo,   // two radio buttons "Tidak" (0) and "Ya" (1)
};

// What makes a field fail its check before a save.
enum NRegisterCheck {
    rcNone,
    rcBlank,       // empty text
    rcNotPositive, // a number of 0 or less (an empty number counts as 0)
    rcNegative,    // a number below 0 (an empty number counts as 0)
};

struct TRegisterField {
    QString control; // editor name ("edtkode")
    QString field;   // column of the register row
    QString label;
    NRegisterFieldKind kind = rfText;
    QStringList items; // the drop-down entries of rfChoice
};

// A check before the save, in the order listed: the caption shown with " harus diisi".
struct TRegisterCheckRule {
    QString control;
    QString caption;
    NRegisterCheck check = rcBlank;
};

struct TRegisterColumn {
    QString field;
    QString title;
    int width = 90;
};

struct TRegisterDescription {
    QString className;     // the screen's class ("TfrmInv_Barang")
    QString caption;       // window caption
    QString table;         // register table
    int module = 0;        // module number for the rights
    QString action;        // main-window action that opens it
    QString iconAction;    // action whose icon titles the window
    QString reportFile;    // list report template (base name)
    QString reportAlias;   // its dataset alias
    int depreciationKind = 0; // report kind of the depreciation list
    QString yearLabel;     // label of the purchase-year look-up
    QString yearAlias;     // list column of the purchase year's name ("tahun" or "tahunbeli")
    // Fields shown before the SKPD look-up, and the SKPD's place: before the thirteen codes, or
    // after them (construction).
    QList<TRegisterField> leadingFields;
    bool skpdAfterCodes = false;
    QList<TRegisterField> fields; // after the look-ups, in tab order
    QList<TRegisterCheckRule> checks; // after the twelve look-up checks
    QString extraColumns;  // list columns besides a.*, the names and the composed codes
    QString orderBy;       // "" or "ORDER BY ..."
    QList<TRegisterColumn> grid;
    QStringList writeColumns; // columns written besides idbarang and the thirteen codes
    QString registerField = "nomorregister"; // the register number's column (edtkode)
};

// The five registers.
const TRegisterDescription &BarangRegister();
const TRegisterDescription &TanahRegister();
const TRegisterDescription &MedisNonMedisRegister();
const TRegisterDescription &RuanganRegister();
const TRegisterDescription &KonstruksiRegister();
QList<const TRegisterDescription *> AllRegisters();

// The thirteen code columns in the order of the composed codes' parts and of the table.
const QStringList &RegisterCodeColumns();

// The register's list query: a.*, the joined names, the composed kodelokasi and the three-line
// kodebarang, the register's own columns, FROM the table with its code joins, WHERE TRUE.
// condition is appended to WHERE TRUE (for a single row: " AND a.idbarang = :idbarang").
QString RegisterListSQL(const TRegisterDescription &desc, const QString &condition = QString());
// The insert, update and delete statements keyed by idbarang.
QString RegisterInsertSQL(const TRegisterDescription &desc);
QString RegisterModifySQL(const TRegisterDescription &desc);
QString RegisterDeleteSQL(const TRegisterDescription &desc);
// The text shown between the location code and the goods code in the list's kodebarang cell.
QString KodeBarangRule();
