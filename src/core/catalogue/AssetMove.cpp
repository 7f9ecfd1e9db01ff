/*
 * Records moves of assets between work units, sub units and rooms, and builds SQL that reads where
 * assets are and where they were. MoveAssets validates the move header, inserts the move row, and
 * then handles each asset in turn. For each asset it checks the register, duplicates in the list
 * and disposal, writes a detail line copying the old codes from the asset's row, and only then
 * updates that row; this order lets the line capture the codes before they are overwritten.
 * CurrentRoomSQL and RoomAsOfSQL read rooms either from a register's own column or from the detail
 * lines, StartPlaceOfMove reads the current place of the first asset found, and MoveLinesSQL lists
 * a move's lines across all registers.
 */
#include "AssetMove.h"

#include "catalogue/AssetDisposal.h"
#include "catalogue/AssetReports.h"

#include "db/Dataset.h"
#include "db/Field.h"
#include "db/KvDB.h"
#include "db/Transaction.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <QHash>
#include <QSet>
#include <QVariant>

namespace {

// Unlike the trimming version in the maintenance code, this one keeps whitespace-only text as it
// is.
QString TextOrNull(const QString &text) { return text.isEmpty() ? QStringLiteral("NULL") : QuoteSQL(text); }
// An id of zero or below means no employee and is stored as NULL.
QString IdOrNull(int id) { return id > 0 ? QString::number(id) : QStringLiteral("NULL"); }

} // namespace

int MoveAssets(TKvDB &db, const TAssetMove &move, const QList<TMovedAsset> &assets)
{
    if (move.number.trimmed().isEmpty())
        throw EInvError(QStringLiteral("Nomor berita acara harus diisi."));
    if (!move.date.isValid())
        throw EInvError(QStringLiteral("Tanggal mutasi harus diisi."));
    if (move.workUnit.isEmpty() || move.subUnit.isEmpty())
        throw EInvError(QStringLiteral("Satuan kerja dan sub satuan kerja tujuan harus diisi."));
    if (assets.isEmpty())
        throw EInvError(QStringLiteral("Tidak ada aset yang dimutasi."));
    // The target pair must exist as a sub work unit; this check and the ones above run before any
    // transaction opens.
    if (db.GetValue(QStringLiteral("SELECT COUNT(*) FROM inv_subsatuankerja WHERE kodesatuankerja = %1 AND kode = %2")
                        .arg(QuoteSQL(move.workUnit), QuoteSQL(move.subUnit)),
                    ftInteger)
            .toInt() == 0)
        throw EInvError(QStringLiteral("Sub satuan kerja tujuan tidak dikenal."));

    TTransaction transaction(db.MainConnection());
    db.ExecSQL(QStringLiteral("INSERT INTO inv_mutasi (nomor, tanggal, kodesatuankerja, kodesubsatuankerja, namaruang,"
                              " idpenyerah, idpenerima, keterangan) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                   .arg(QuoteSQL(move.number.trimmed()), QuoteSQL(move.date.toString(Qt::ISODate)),
                        QuoteSQL(move.workUnit), QuoteSQL(move.subUnit), TextOrNull(move.room),
                        IdOrNull(move.handingOver), IdOrNull(move.receiving), TextOrNull(move.note)));
    const int moveId = db.GetValue(QStringLiteral("SELECT LAST_INSERT_ID()"), ftInteger).toInt();

    // The key uses the resolved table name, so a register's key and its table name given for the
    // same idbarang count as the same asset.
    QSet<QString> seen;
    int line = 0;
    for (const TMovedAsset &asset : assets) {
        const TAssetRegister *reg = FindAssetRegister(asset.table);
        if (!reg)
            throw EInvError(QStringLiteral("Register tidak dikenal: %1").arg(asset.table));
        const QString key = reg->table + '|' + QString::number(asset.assetId);
        if (seen.contains(key))
            throw EInvError(QStringLiteral("Aset yang sama dipilih dua kali."));
        seen.insert(key);
        CheckAssetNotDisposed(db, reg->table, asset.assetId);
        // True only for registers whose own table has a namaruang column.
        const bool rooms = RegisterOwnField(*reg, QStringLiteral("namaruang")) != nullptr;
        // Evaluated inside the INSERT…SELECT on alias a, so the old room is read from the row
        // before the UPDATE below.
        const QString room = CurrentRoomSQL(*reg, QStringLiteral("a"));
        // When the move names no room, or the register's assets stand in no room, the new room
        // repeats the old room expression, so ruangbaru carries the old room forward.
        const QString newRoom = reg->inRooms && !move.room.isEmpty() ? QuoteSQL(move.room) : room;
        // The line copies the asset's codes before they change; no row copied: no such asset.
        db.ExecSQL(QStringLiteral("INSERT INTO inv_mutasidetail (idmutasi, urut, register, idbarang, kodesatuankerjalama,"
                                  " kodesubsatuankerjalama, ruanglama, kodesatuankerjabaru, kodesubsatuankerjabaru,"
                                  " ruangbaru) SELECT %1, %2, %3, a.idbarang, a.kodesatuankerja, a.kodesubsatuankerja,"
                                  " %4, %5, %6, %7 FROM %8 a WHERE a.idbarang = %9")
                       .arg(QString::number(moveId), QString::number(++line), QuoteSQL(reg->table), room,
                            QuoteSQL(move.workUnit), QuoteSQL(move.subUnit), newRoom, reg->table,
                            QString::number(asset.assetId)));
        // The line counter has already been incremented; if the INSERT…SELECT copied no row
        // because the asset id does not exist, no line with this number is found and the asset is
        // refused.
        if (db.GetValue(QStringLiteral("SELECT COUNT(*) FROM inv_mutasidetail WHERE idmutasi = %1 AND urut = %2")
                            .arg(moveId)
                            .arg(line),
                        ftInteger)
                .toInt() == 0)
            throw EInvError(QStringLiteral("Aset tidak ditemukan."));
        QString set = QStringLiteral("kodesatuankerja = %1, kodesubsatuankerja = %2")
                          .arg(QuoteSQL(move.workUnit), QuoteSQL(move.subUnit));
        // Only registers with their own namaruang column change their room here; for the others
        // the room lives only in the detail lines, which CurrentRoomSQL reads.
        if (rooms && !move.room.isEmpty())
            set += QStringLiteral(", namaruang = ") + QuoteSQL(move.room);
        db.ExecSQL(QStringLiteral("UPDATE %1 SET %2 WHERE idbarang = %3").arg(reg->table, set).arg(asset.assetId));
    }
    transaction.CommitChecked(); // not stored twice when the COMMIT's answer is lost
    return moveId;
}

// For registers in rooms without their own column, the room is the ruangbaru of the latest move by
// date and then by move id; a move that named no room still copied the old room into ruangbaru.
QString CurrentRoomSQL(const TAssetRegister &reg, const QString &alias)
{
    if (RegisterOwnField(reg, QStringLiteral("namaruang")))
        return alias + QStringLiteral(".namaruang");
    if (!reg.inRooms)
        return QStringLiteral("NULL");
    return QStringLiteral("(SELECT md.ruangbaru FROM inv_mutasidetail md JOIN inv_mutasi mm ON mm.idmutasi = md.idmutasi"
                          " WHERE md.register = %1 AND md.idbarang = %2.idbarang"
                          " ORDER BY mm.tanggal DESC, mm.idmutasi DESC LIMIT 1)")
        .arg(QuoteSQL(reg.table), alias);
}

TAssetPlace StartPlaceOfMove(TKvDB &db, const QString &table, const QList<int> &assetIds)
{
    const TAssetRegister &reg = AssetRegisterOf(table);
    // An empty list returns an empty place without any query.
    if (assetIds.isEmpty())
        return {};
    QStringList ids;
    for (int id : assetIds)
        ids << QString::number(id);
    // One query fetches all the ids, but its rows come back in no set order; they are hashed, then
    // assetIds is walked in the given order, so for ids 7 and 3 with 7 missing the place of 3 is
    // returned.
    std::unique_ptr<TDataset> rows = db.OpenReadOnly(
        QStringLiteral("SELECT a.idbarang, a.kodesatuankerja, a.kodesubsatuankerja, %1 AS ruang FROM %2 a"
                       " WHERE a.idbarang IN (%3)")
            .arg(CurrentRoomSQL(reg, QStringLiteral("a")), reg.table, ids.join(',')));
    QHash<int, TAssetPlace> places;
    for (int r = 0; r < rows->RecordCount(); ++r)
        places.insert(rows->ValueAt(r, 0).toInt(), {rows->ValueAt(r, 1).toString(), rows->ValueAt(r, 2).toString(),
                                                    rows->ValueAt(r, 3).toString()});
    for (int id : assetIds)
        if (places.contains(id))
            return places.value(id);
    return {};
}

// Only inv_ruang lines are read; because the test is strictly later, a move on the day itself
// counts as made, and with no later move COALESCE returns the current namaruang.
QString RoomAsOfSQL(const QString &alias, const QString &dateSQL)
{
    return QStringLiteral("COALESCE((SELECT md.ruanglama FROM inv_mutasidetail md JOIN inv_mutasi mm ON mm.idmutasi = md.idmutasi"
                          " WHERE md.register = 'inv_ruang' AND md.idbarang = %1.idbarang AND mm.tanggal > %2"
                          " ORDER BY mm.tanggal, mm.idmutasi LIMIT 1), %1.namaruang)")
        .arg(alias, dateSQL);
}

// A line names its register but not a join target, so every register contributes a branch joined
// to its own table; registers with no lines in the move add no rows.
QString MoveLinesSQL(int moveId)
{
    QStringList parts;
    for (const TAssetRegister &reg : AssetRegisters())
        parts << QStringLiteral("SELECT d.urut, %1 AS register, CONCAT_WS('.', a.kodegolongan, a.kodebidang,"
                                " a.kodekelompok, a.kodesubkelompok, a.kodesubsubkelompok) AS kodebarang,"
                                " a.nomorregister, a.nama, d.kodesatuankerjalama, d.kodesubsatuankerjalama, d.ruanglama,"
                                " d.kodesatuankerjabaru, d.kodesubsatuankerjabaru, d.ruangbaru,"
                                " (SELECT s.nama FROM inv_subsatuankerja s WHERE s.kodesatuankerja = d.kodesatuankerjalama"
                                " AND s.kode = d.kodesubsatuankerjalama) AS unitlama,"
                                " (SELECT s.nama FROM inv_subsatuankerja s WHERE s.kodesatuankerja = d.kodesatuankerjabaru"
                                " AND s.kode = d.kodesubsatuankerjabaru) AS unitbaru\n"
                                "FROM inv_mutasidetail d JOIN %2 a ON a.idbarang = d.idbarang"
                                " WHERE d.idmutasi = %3 AND d.register = %4")
                     .arg(QuoteSQL(reg.caption), reg.table, QString::number(moveId), QuoteSQL(reg.table));
    // urut was numbered from 1 in the order MoveAssets handled the assets, so this reproduces that
    // order.
    return parts.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral("\nORDER BY urut");
}
