/*
 * Adds, changes, deletes and reports maintenance entries, with each change guarded by the user's
 * right on the asset's register. AddMaintenance and ChangeMaintenance both run CheckRight and then
 * CheckedCost, which validates the entry and returns the cost as plain decimal text for the SQL.
 * DeleteMaintenance first reads which register the entry belongs to, so it can check the delete
 * right of that register. MaintenanceCostSQL builds one grouped SELECT per register through
 * SelectOfRegister, which places each entry with RoomAtSQL, then unions the branches and filters
 * them by room name. MaintenanceRoomsSQL supplies the names that this filter compares against.
 */
#include "AssetMaintenance.h"

#include "catalogue/AssetDisposal.h"
#include "catalogue/AssetMove.h"
#include "catalogue/AssetReports.h"

#include "auth/Rights.h"
#include "db/Field.h"
#include "db/KvDB.h"
#include "db/Transaction.h"
#include "util/Decimal.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <QVariant>

namespace {

// Throws the shared no-access message when the user lacks this action on the register's module.
void CheckRight(const TUser &user, const TAssetRegister &reg, NHakAction action)
{
    if (!HasRight(user, reg.module, {action}))
        throw EInvError(QString::fromUtf8(NoAccessMessage));
}

// Blank or whitespace-only text becomes NULL, and any other text is trimmed before it is quoted.
QString TextOrNull(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("NULL") : QuoteSQL(trimmed);
}

// The checks an entry passes before it is written; gives the cost as plain text.
QString CheckedCost(TKvDB &db, const TAssetRegister &reg, const TMaintenance &entry)
{
    if (!entry.date.isValid())
        throw EInvError(QStringLiteral("Tanggal pemeliharaan harus diisi."));
    if (entry.kind.trimmed().isEmpty())
        throw EInvError(QStringLiteral("Jenis pemeliharaan harus diisi."));
    bool number = true;
    // A blank cost skips parsing, so number stays true; only text that Parse cannot read makes it
    // false.
    const TDecimal cost = entry.cost.trimmed().isEmpty() ? TDecimal() : TDecimal::Parse(entry.cost, &number);
    if (!number)
        throw EInvError(QStringLiteral("Biaya pemeliharaan bukan angka."));
    // Zero is accepted; only a negative cost is refused.
    if (cost.IsNegative())
        throw EInvError(QStringLiteral("Biaya pemeliharaan tidak boleh kurang dari 0."));
    if (db.GetValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idbarang = %2").arg(reg.table).arg(entry.assetId),
                    ftInteger)
            .toInt() == 0)
        throw EInvError(QStringLiteral("Aset tidak ditemukan."));
    // The asset is gone from its disposal date on: no work is done on it from that day.
    const QString disposal =
        QStringLiteral("FROM %1 WHERE register = %2 AND idbarang = %3 AND tanggal <= %4")
            .arg(QLatin1String(DisposalTableName), QuoteSQL(reg.table), QString::number(entry.assetId),
                 QuoteSQL(entry.date.toString(Qt::ISODate)));
    // The decree is read first to detect the disposal; the date is read by a second query only to
    // build the message; a disposal dated after the entry's day does not block it.
    const QString decree = db.GetValue(QStringLiteral("SELECT nomorsk ") + disposal, ftString).toString();
    if (!decree.isEmpty()) {
        const QDate gone = db.GetValue(QStringLiteral("SELECT tanggal ") + disposal, ftDate).toDate();
        throw EInvError(QStringLiteral("Aset ini sudah dihapus dengan SK %1 tanggal %2. Pemeliharaan pada atau sesudah "
                                       "tanggal penghapusan tidak dapat dicatat.")
                            .arg(decree, gone.toString(QStringLiteral("dd-MM-yyyy"))));
    }
    // The plain text form is what gets quoted into the biaya column.
    return cost.ToPlain();
}

// The name of the room (room register) or sub work unit (the other registers) the asset under
// alias a was in at the end of the day dateSQL: the old one of the first later move, else its
// own now.
QString RoomAtSQL(const TAssetRegister &reg, const QString &dateSQL)
{
    // The room register keeps namaruang itself, so its room history comes from RoomAsOfSQL, fixed
    // to alias a.
    if (RegisterOwnField(reg, QStringLiteral("namaruang")))
        return RoomAsOfSQL(QStringLiteral("a"), dateSQL);
    // Only moves strictly after the day are taken, and the earliest of those holds the old place;
    // with moves on the days after D and three days after D, the first move's old codes give the
    // place at the end of day D.
    const QString firstLaterMove =
        QStringLiteral("(SELECT md.%1 FROM inv_mutasidetail md JOIN inv_mutasi mm ON mm.idmutasi = md.idmutasi"
                       " WHERE md.register = %2 AND md.idbarang = a.idbarang AND mm.tanggal > %3"
                       " ORDER BY mm.tanggal, mm.idmutasi LIMIT 1)");
    // Unit and sub unit come from two subqueries with the same order, so both read the same move
    // line; COALESCE falls back to the asset's current codes when no later move exists.
    const QString unit = firstLaterMove.arg(QStringLiteral("kodesatuankerjalama"), QuoteSQL(reg.table), dateSQL);
    const QString sub = firstLaterMove.arg(QStringLiteral("kodesubsatuankerjalama"), QuoteSQL(reg.table), dateSQL);
    // Turns the code pair into the sub work unit's name; a pair that matches no sub unit yields
    // NULL.
    return QStringLiteral("(SELECT s.nama FROM inv_subsatuankerja s WHERE s.kodesatuankerja = COALESCE(%1, a.kodesatuankerja)"
                          " AND s.kode = COALESCE(%2, a.kodesubsatuankerja))")
        .arg(unit, sub);
}

// One register's entries in the calendar year, grouped by asset and by room at the entry's date,
// so an asset maintained in two places gives two rows; jumlah counts the entries and biaya sums
// their costs.
QString SelectOfRegister(const TAssetRegister &reg, int year)
{
    // RoomAtSQL is given p.tanggal, so the place is evaluated separately for each entry's own
    // date.
    return QStringLiteral("SELECT %1 AS register, a.idbarang, a.kodegolongan,"
                          " CONCAT_WS('.', a.kodegolongan, a.kodebidang, a.kodekelompok, a.kodesubkelompok,"
                          " a.kodesubsubkelompok) AS kodebarang, a.nomorregister, a.nama, %2 AS ruangunit,"
                          " COUNT(*) AS jumlah, SUM(p.biaya) AS biaya\n"
                          "FROM %3 p JOIN %4 a ON a.idbarang = p.idbarang\n"
                          "WHERE p.register = %5 AND p.tanggal BETWEEN '%6-01-01' AND '%6-12-31'\n"
                          "GROUP BY a.idbarang, a.kodegolongan, kodebarang, a.nomorregister, a.nama, ruangunit")
        .arg(QuoteSQL(reg.caption), RoomAtSQL(reg, QStringLiteral("p.tanggal")), QLatin1String(MaintenanceTableName),
             reg.table, QuoteSQL(reg.table), QString::number(year));
}

} // namespace

// Rights and validation run before the transaction opens; LAST_INSERT_ID is read before the
// commit, right after this INSERT.
int AddMaintenance(TKvDB &db, const TUser &user, const TMaintenance &entry)
{
    const TAssetRegister &reg = AssetRegisterOf(entry.table);
    CheckRight(user, reg, haTambah);
    const QString cost = CheckedCost(db, reg, entry);
    // In a transaction of its own, so that an entry whose COMMIT lost its answer is not added twice.
    TTransaction transaction(db.MainConnection());
    db.ExecSQL(QStringLiteral("INSERT INTO %1 (register, idbarang, tanggal, jenis, pelaksana, biaya, keterangan)"
                              " VALUES (%2, %3, %4, %5, %6, %7, %8)")
                   .arg(QLatin1String(MaintenanceTableName), QuoteSQL(reg.table), QString::number(entry.assetId),
                        QuoteSQL(entry.date.toString(Qt::ISODate)), QuoteSQL(entry.kind.trimmed()),
                        TextOrNull(entry.vendor), QuoteSQL(cost), TextOrNull(entry.note)));
    const int id = db.GetValue(QStringLiteral("SELECT LAST_INSERT_ID()"), ftInteger).toInt();
    transaction.CommitChecked();
    return id;
}

// The WHERE also matches the register and the asset, so an id that belongs to another asset
// updates no row and raises no error; the disposal check uses the new date.
void ChangeMaintenance(TKvDB &db, const TUser &user, const TMaintenance &entry)
{
    const TAssetRegister &reg = AssetRegisterOf(entry.table);
    CheckRight(user, reg, haUbah);
    const QString cost = CheckedCost(db, reg, entry);
    db.ExecSQL(QStringLiteral("UPDATE %1 SET tanggal = %2, jenis = %3, pelaksana = %4, biaya = %5, keterangan = %6"
                              " WHERE idpemeliharaan = %7 AND register = %8 AND idbarang = %9")
                   .arg(QLatin1String(MaintenanceTableName), QuoteSQL(entry.date.toString(Qt::ISODate)),
                        QuoteSQL(entry.kind.trimmed()), TextOrNull(entry.vendor), QuoteSQL(cost), TextOrNull(entry.note),
                        QString::number(entry.id), QuoteSQL(reg.table), QString::number(entry.assetId)));
}

// An unknown id gives an empty register, and the function returns before any rights check;
// otherwise the delete right is checked on the entry's stored register.
void DeleteMaintenance(TKvDB &db, const TUser &user, int entryId)
{
    const QString table = db.GetValue(QStringLiteral("SELECT register FROM %1 WHERE idpemeliharaan = %2")
                                          .arg(QLatin1String(MaintenanceTableName))
                                          .arg(entryId),
                                      ftString)
                              .toString();
    if (table.isEmpty())
        return;
    CheckRight(user, AssetRegisterOf(table), haHapus);
    db.ExecSQL(QStringLiteral("DELETE FROM %1 WHERE idpemeliharaan = %2").arg(QLatin1String(MaintenanceTableName)).arg(entryId));
}

// Within a day, the entries are listed in the order they were added.
QString MaintenanceLogSQL(const TAssetRegister &reg, int assetId)
{
    return QStringLiteral("SELECT idpemeliharaan, tanggal, jenis, pelaksana, biaya, keterangan FROM %1"
                          " WHERE register = %2 AND idbarang = %3 ORDER BY tanggal, idpemeliharaan")
        .arg(QLatin1String(MaintenanceTableName), QuoteSQL(reg.table))
        .arg(assetId);
}

// An invalid asOf falls back to the current year.
QString MaintenanceCostSQL(const TAssetReportRequest &request, const QList<const TAssetRegister *> &registers)
{
    const int year = request.asOf.isValid() ? request.asOf.year() : QDate::currentDate().year();
    QStringList parts;
    for (const TAssetRegister *reg : registers)
        parts << SelectOfRegister(*reg, year);
    QString where = QStringLiteral("TRUE");
    // The first register only supplies the column shape, and FALSE drops all its rows; the room
    // filter is not applied in this case.
    if (parts.isEmpty()) {
        // No register to read: the same columns, no row.
        parts << SelectOfRegister(AssetRegisters().first(), year);
        where = QStringLiteral("FALSE");
    } else if (!request.room.isEmpty()) {
        where = QStringLiteral("x.ruangunit = ") + QuoteSQL(request.room);
    }
    // The outer SELECT wraps the union so that the WHERE and ORDER BY apply to the combined rows.
    return QStringLiteral("SELECT * FROM (\n") + parts.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral("\n) x WHERE ") +
           where + QStringLiteral("\nORDER BY ruangunit, kodegolongan, kodebarang, nomorregister, register, idbarang");
}

// Sub unit names and room names share one column; UNION and DISTINCT make a room and a unit with
// the same name appear once.
QString MaintenanceRoomsSQL(bool withRooms)
{
    QString sql = QStringLiteral("SELECT nama AS ruangunit FROM inv_subsatuankerja");
    if (withRooms)
        sql += QStringLiteral(" UNION SELECT namaruang FROM inv_ruang");
    return QStringLiteral("SELECT DISTINCT ruangunit FROM (") + sql + QStringLiteral(") x ORDER BY ruangunit");
}
