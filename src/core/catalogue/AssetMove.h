#pragma once
// The move of assets to another work unit, sub unit or room (mutasi), kept in inv_mutasi (the
// move: its hand-over number, date, the new work unit, sub unit and room, the handing-over and
// the receiving employee) and inv_mutasidetail (one line per moved asset with its old and new
// codes). The asset's own codes change with the move; the reports dated before a move read the
// old ones from the lines.

#include <QDate>
#include <QList>
#include <QString>

class TKvDB;
struct TAssetRegister;

struct TAssetMove {
    QString number;           // number of the hand-over report
    QDate date;
    QString workUnit;         // kodesatuankerja
    QString subUnit;          // kodesubsatuankerja
    QString room;             // the room (registers whose assets stand in rooms; empty: rooms stay)
    int handingOver = 0;      // idkaryawan of the employee who hands over (0: none)
    int receiving = 0;        // idkaryawan of the employee who receives (0: none)
    QString note;
};

struct TMovedAsset {
    QString table;            // register table or key
    int assetId = 0;          // idbarang
};

// Records the move and changes the assets' codes, all in one transaction: when one asset is
// refused (unknown, disposed, moved twice in the list) nothing is changed. Throws EInvError
// when the number, date or work unit is missing, the sub unit is not one of the work unit, or
// an asset is refused. Returns idmutasi.
int MoveAssets(TKvDB &db, const TAssetMove &move, const QList<TMovedAsset> &assets);

// Where assets stand now: work unit, sub unit and room (empty for a register whose assets stand
// in no room).
struct TAssetPlace {
    QString workUnit;
    QString subUnit;
    QString room;
};

// The room an asset of the register under alias stands in now, an SQL expression: the room
// register's own column; for the other registers whose assets stand in rooms the room of the
// asset's latest move (NULL before its first move into a room); NULL for the other registers.
QString CurrentRoomSQL(const TAssetRegister &reg, const QString &alias);

// The place a move of the assets starts from: the first asset's (in the order given), which is
// the place of them all when they share one. Empty when none of them is found.
TAssetPlace StartPlaceOfMove(TKvDB &db, const QString &table, const QList<int> &assetIds);

// The room of a room-register asset under alias as of the end of the day dateSQL: the old room
// of the first move after that day, else its room now.
QString RoomAsOfSQL(const QString &alias, const QString &dateSQL);

// The hand-over report's lines of a move: register caption, goods code, register number, name,
// old and new work unit, sub unit and room, in the order moved.
QString MoveLinesSQL(int moveId);
