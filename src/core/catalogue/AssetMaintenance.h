#pragma once
// The maintenance log of assets (pemeliharaan), kept in inv_pemeliharaan: one row per piece of
// maintenance, naming its register table and idbarang, the date, the kind of work, the vendor
// who did it, its cost and a description.
//
// Entries are added with the add right of the asset's register, changed with its change right
// and deleted with its delete right. A disposed asset takes no entry dated on or after its
// disposal; entries from before the disposal stay.
//
// The yearly cost report counts an entry in the room the asset was in at the end of the entry's
// day: the room as of that day for the room register (a move on the same day counts as made),
// the sub work unit as of that day for the registers without rooms. An asset maintained in two
// rooms within the year gives a row for each.

#include <QDate>
#include <QList>
#include <QString>

class TKvDB;
struct TAssetRegister;
struct TAssetReportRequest;
struct TUser;

inline const char *const MaintenanceTableName = "inv_pemeliharaan";

struct TMaintenance {
    int id = 0;          // idpemeliharaan (0: a new entry)
    QString table;       // register table ("inv_peralatanmesin") or key ("alat")
    int assetId = 0;     // idbarang
    QDate date;
    QString kind;        // jenis: "Servis berkala", "Perbaikan", ...
    QString vendor;      // pelaksana / rekanan (may be empty)
    QString cost;        // plain decimal text ("1500000.00"); empty is 0
    QString note;        // keterangan
};

// Records a new entry and returns its id. Throws EInvError when the user lacks the add right of
// the register, the register or asset is unknown, the date or kind is missing, the cost is no
// number or below 0, or the asset is disposed on or before the entry's date.
int AddMaintenance(TKvDB &db, const TUser &user, const TMaintenance &entry);
// Changes the entry entry.id (the change right; the same checks as the add).
void ChangeMaintenance(TKvDB &db, const TUser &user, const TMaintenance &entry);
// Deletes the entry (the delete right of its register; an unknown id: nothing).
void DeleteMaintenance(TKvDB &db, const TUser &user, int entryId);

// The log of one asset, oldest first: idpemeliharaan, tanggal, jenis, pelaksana, biaya,
// keterangan.
QString MaintenanceLogSQL(const TAssetRegister &reg, int assetId);

// The report "Biaya Pemeliharaan" of the year of request.asOf over the registers given: one row
// per asset and room with register, idbarang, kodegolongan, kodebarang, nomorregister, nama,
// ruangunit, jumlah (entries) and biaya (their total), ordered by room and goods code. With
// request.room only that room's rows.
QString MaintenanceCostSQL(const TAssetReportRequest &request, const QList<const TAssetRegister *> &registers);

// The names a maintenance cost can count in, for the room choice: the rooms of the room register
// (when withRooms) and the sub work units, as ruangunit, sorted.
QString MaintenanceRoomsSQL(bool withRooms);
