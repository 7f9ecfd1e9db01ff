#pragma once
// The disposal of assets by a decree (penghapusan), kept in inv_penghapusan: one row per disposed
// asset, naming its register table and idbarang, the decree's number and date, the way it left
// (sold, granted, destroyed, lost) and the proceeds where it was sold.
//
// A disposed asset leaves the register lists and every asset report dated on or after the
// disposal date; a report dated before it still lists the asset. The disposed assets of all
// registers are listed together ("Aset Dihapus"). A disposed asset is not changed or moved
// until its disposal is undone.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TKvDB;
struct TAssetRegister;

inline const char *const DisposalTableName = "inv_penghapusan";

// The ways an asset leaves the register, as stored: "Dijual", "Dihibahkan", "Dimusnahkan", "Hilang".
const QStringList &DisposalWays();

struct TDisposal {
    QString table;     // register table ("inv_peralatanmesin") or key ("alat")
    int assetId = 0;   // idbarang
    QString decree;    // number of the decree
    QDate date;        // date of the decree: the asset is gone from this day on
    QString way;       // one of DisposalWays()
    QString proceeds;  // decimal text; only for a sale (else empty)
    QString note;
};

// An SQL condition that is true while the asset of reg under alias is not disposed on or before
// the day dateSQL (an SQL date expression).
QString NotDisposedSQL(const TAssetRegister &reg, const QString &alias, const QString &dateSQL);

// The "Aset Dihapus" list: every disposed asset of the registers given, with its register table
// and caption, goods code, register number, name, price and the disposal's columns, newest
// disposal first (no registers: the same columns, no row).
QString DisposedAssetsSQL(const QList<const TAssetRegister *> &registers);

// Records the disposal. Throws EInvError when the register is unknown, the asset does not exist,
// it is already disposed, the decree number or date is missing, the way is not one of
// DisposalWays() or proceeds are given for a way other than a sale.
void DisposeAsset(TKvDB &db, const TDisposal &disposal);
// Disposes the assets of one register by one decree (disposal gives all but the asset) in one
// transaction: when one is refused, none is disposed.
void DisposeAssets(TKvDB &db, const TDisposal &disposal, const QList<int> &assetIds);
// Undoes the disposal of the asset (nothing when it is not disposed).
void UndoDisposal(TKvDB &db, const QString &table, int assetId);
// Whether the asset has a disposal.
bool IsAssetDisposed(TKvDB &db, const QString &table, int assetId);
// Throws EInvError naming the decree when the asset is disposed: the guard of every change.
void CheckAssetNotDisposed(TKvDB &db, const QString &table, int assetId);
