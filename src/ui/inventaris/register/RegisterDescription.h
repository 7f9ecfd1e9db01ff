#pragma once
// The five asset registers (equipment and machinery, land, medical and non-medical equipment,
// room inventory, construction in progress) share one screen; each is described here by its
// table, its descriptive fields, the extra columns of its list, its grid, its checks before a
// save and its numbers. The thirteen code look-ups and the SKPD look-up are common to all.

#include "framework/FieldDesc.h"

#include "db/UpdateSQL.h"

#include <memory>

class TClientColumns;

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
    QString titleAction;   // action whose icon titles the window
    QString reportFile;    // list report template (base name)
    QString reportAlias;   // its dataset alias
    int depreciationKind = 0; // report kind of the depreciation list
    QString yearLabel;     // label of the purchase-year look-up
    QString yearAlias;     // list column of the purchase year's name ("tahun" or "tahunbeli")
    // Fields shown before the SKPD look-up, and the SKPD's place: before the thirteen codes, or
    // after them (construction).
    QList<TFieldDesc> leadingFields;
    bool skpdAfterCodes = false;
    QList<TFieldDesc> fields; // after the look-ups, in Tab order
    // The order of the fields' checks before a save (after the look-ups' checks) where it is not
    // their Tab order.
    QStringList checkOrder;
    QString extraColumns;  // list columns besides a.*, the names and the composed codes
    QString orderBy;       // "" or "ORDER BY ..."
    QList<TRegisterColumn> columns; // the grid's columns
    QString registerField = "nomorregister"; // the register number's column (edtkode)
};

// The five registers.
const TRegisterDescription &BarangRegister();
const TRegisterDescription &TanahRegister();
const TRegisterDescription &MedisNonMedisRegister();
const TRegisterDescription &RuanganRegister();
const TRegisterDescription &KonstruksiRegister();
QList<const TRegisterDescription *> RegisterDescriptions();

// The thirteen code columns in the order of the composed codes' parts and of the table.
const QStringList &RegisterCodeColumns();
// The fourteen look-ups of a register in Tab order: SKPD first (after the purchase year for the
// construction register), then the thirteen codes, the dependent ones after their parents. Their
// lists of the dependent codes have no statement: the screen filters them for the row's parents.
QList<TFieldDesc> RegisterLookups(const TRegisterDescription &desc);
// Every described field of a register in Tab order: leading fields, look-ups, fields.
QList<TFieldDesc> RegisterFields(const TRegisterDescription &desc);
// The order of all checks before a save: the look-ups', then the fields' (checkOrder).
QStringList RegisterCheckOrder(const TRegisterDescription &desc);
// The table written, keyed by idbarang: idbarang, the thirteen codes, the register's own fields
// and kodeskpd.
TTableDesc RegisterTable(const TRegisterDescription &desc);

// The register's list query: a.*, the register's own columns, then (for a register without a
// kondisi column of its own) the latest assessed condition as kondisi, FROM the table (with its
// region joins when its own columns show region names), WHERE TRUE and the asset not disposed
// by today.
// condition is appended to WHERE TRUE (for a single row: " AND a.idbarang = :idbarang").
QString RegisterListSQL(const TRegisterDescription &desc, const QString &condition = QString());
// The columns the register's list adds to the query's on the client (see db/ClientColumns.h):
// the names of the twelve codes (golongan ... skpd and the year under the register's year
// alias), the province and regency numbers (lokasi_propinsi, lokasi_kabupatenkota) and the
// composed kodelokasi and three-line kodebarang. The list dataset sets them.
std::shared_ptr<const TClientColumns> RegisterListColumns(const TRegisterDescription &desc);
// The composed location code of a register row under the alias "a" (an SQL expression): the
// eight location parts joined by ".".
QString LocationCodeSQL();
// The text shown between the location code and the goods code in the list's kodebarang cell.
QString KodeBarangRule();
