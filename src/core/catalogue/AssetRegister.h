#pragma once
// The five asset registers (equipment and machinery, land, medical and non-medical equipment,
// room inventory, construction in progress), one record each. A record carries everything the
// program knows of its register: key and table, module for the rights, captions, the fields of
// its screen and of its import, its list statement and grid columns, its list report and its
// depreciation list. The register screen, the import (io/AssetImport.h), the asset reports
// (catalogue/AssetReports.h), the stock-take and the life events (move, condition, disposal,
// maintenance) all read these records; the screen's widgets are built from them in src/ui.
// The thirteen code look-ups and the SKPD look-up are common to all registers.

#include "catalogue/FieldDesc.h"

#include "db/UpdateSQL.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TClientColumns;
class TDataset;

// A column of a register's grid.
struct TRegisterColumn {
    QString field;
    QString title;
    int width = 90;
};

struct TAssetRegister {
    QString key;           // "alat", "tanah", "medis", "ruang", "konstruksi"
    QString importName;    // its name on the import command line ("ruangan" for the rooms)
    QString table;         // "inv_peralatanmesin"
    int module = 0;        // module number of its screen (rights)
    QString caption;       // in the asset reports and lists of several registers ("Peralatan dan Mesin")
    // Construction in progress is not depreciated in the asset reports: it is carried at its
    // cost (the register's price) until the works are finished and the asset moves to its own
    // register. The register's own depreciation list still applies its rate.
    bool depreciated = true;
    // Its assets stand in a room (equipment, medical equipment, room inventory; not land or
    // works): a move may take them into a room. The room register keeps the room in its own
    // column (namaruang); the others keep it with their moves (MoveAssets).
    bool inRooms = false;

    QString className;     // the screen's class ("TfrmInv_Barang")
    QString screenCaption; // the screen's window caption ("Peralatan dan Mesin Inventaris")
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

// The five registers in the order of the main menu.
const QList<TAssetRegister> &AssetRegisters();
// By key or table name; nullptr when unknown.
const TAssetRegister *FindAssetRegister(const QString &name);
// The same; throws EInvError ("Register tidak dikenal: ...") when unknown.
const TAssetRegister &AssetRegisterOf(const QString &name);
// By the import command line's name (in any case): "alat", "tanah", "medis", "ruangan",
// "konstruksi"; nullptr for any other.
const TAssetRegister *RegisterOfImportName(const QString &name);

// The five registers by name.
const TAssetRegister &BarangRegister();
const TAssetRegister &TanahRegister();
const TAssetRegister &MedisNonMedisRegister();
const TAssetRegister &RuanganRegister();
const TAssetRegister &KonstruksiRegister();

// The thirteen code columns in the order of the composed codes' parts and of the table.
const QStringList &RegisterCodeColumns();
// The fourteen look-ups of a register in Tab order: SKPD first (after the purchase year for the
// construction register), then the thirteen codes, the dependent ones after their parents. Their
// lists of the dependent codes have no statement: the screen filters them for the row's parents.
QList<TFieldDesc> RegisterLookups(const TAssetRegister &reg);
// The register's own described field of a column (leading fields and fields); nullptr when the
// register has no such column of its own. The room register keeps each asset's room
// ("namaruang"); the medical and the room registers keep a condition ("kondisi", its choices
// being the conditions an assessment may give).
const TFieldDesc *RegisterOwnField(const TAssetRegister &reg, const QString &column);
// Every described field of a register in Tab order: leading fields, look-ups, fields.
QList<TFieldDesc> RegisterFields(const TAssetRegister &reg);
// The order of all checks before a save: the look-ups', then the fields' (checkOrder).
QStringList RegisterCheckOrder(const TAssetRegister &reg);
// The table written, keyed by idbarang: idbarang, the thirteen codes, the register's own fields
// and kodeskpd.
TTableDesc RegisterTable(const TAssetRegister &reg);

// The register's list query: a.*, the register's own columns, then (for a register without a
// kondisi column of its own) the latest assessed condition as kondisi, FROM the table (with its
// region joins when its own columns show region names), WHERE TRUE and the asset not disposed
// by today.
// condition is appended to WHERE TRUE (for a single row: " AND a.idbarang = :idbarang").
QString RegisterListSQL(const TAssetRegister &reg, const QString &condition = QString());
// The columns the register's list adds to the query's on the client (see db/ClientColumns.h):
// the names of the twelve codes (golongan ... skpd and the year under the register's year
// alias), the province and regency numbers (lokasi_propinsi, lokasi_kabupatenkota) and the
// composed kodelokasi and three-line kodebarang. The list dataset sets them.
std::shared_ptr<const TClientColumns> RegisterListColumns(const TAssetRegister &reg);
// The composed location code of a register row under the alias "a" (an SQL expression): the
// eight location parts joined by ".".
QString LocationCodeSQL();
// The text shown between the location code and the goods code in the list's kodebarang cell.
QString KodeBarangRule();

// The code an asset's label carries (its QR code; a scanner types it for the stock-take): the
// location code, the goods code and the register number of a list row separated by "/"
// ("12.33.74.05.04.25.05.01/02.03.04.03.001/0001"). The list is RegisterListSQL's with the
// client columns of RegisterListColumns (kodelokasi).
QString AssetLabelCode(const TDataset &list, int row);
