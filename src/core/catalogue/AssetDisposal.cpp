/*
 * Records, checks, lists and undoes disposals in the disposal table, where one row stands for one
 * disposed asset, keyed by its register table name and idbarang. DisposeAsset validates the
 * decree, date, way and proceeds, confirms the asset exists and calls CheckAssetNotDisposed before
 * it inserts anything. DisposeAssets repeats DisposeAsset inside one transaction that is committed
 * only after every asset has passed. IsAssetDisposed, CheckAssetNotDisposed and UndoDisposal all
 * find the asset's rows through the same AssetCondition clause. NotDisposedSQL and
 * DisposedAssetsSQL only build SQL text for reports and for the disposed list.
 */
#include "AssetDisposal.h"

#include "catalogue/AssetReports.h"

#include "db/Field.h"
#include "db/KvDB.h"
#include "db/Transaction.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <QVariant>

namespace {

// WHERE clause for one asset's disposal rows; matching on the register as well as idbarang keeps
// equal ids of different registers apart.
QString AssetCondition(const TAssetRegister &reg, int assetId)
{
    return QStringLiteral("register = %1 AND idbarang = %2").arg(QuoteSQL(reg.table)).arg(assetId);
}

} // namespace

const QStringList &DisposalWays()
{
    static const QStringList ways = {"Dijual", "Dihibahkan", "Dimusnahkan", "Hilang"};
    return ways;
}

// Correlated NOT EXISTS on the asset alias; because the test is <=, a disposal dated on the
// report's own day already hides the asset; dateSQL is inserted raw, so it must be a complete SQL
// date expression.
QString NotDisposedSQL(const TAssetRegister &reg, const QString &alias, const QString &dateSQL)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 hp WHERE hp.register = %2 AND hp.idbarang = %3.idbarang"
                          " AND hp.tanggal <= %4)")
        .arg(QLatin1String(DisposalTableName), QuoteSQL(reg.table), alias, dateSQL);
}

// Each register's disposals are joined to that register's own table for its name, code and price,
// so there is one SELECT branch per register.
QString DisposedAssetsSQL(const QList<const TAssetRegister *> &registers)
{
    QStringList parts;
    // The caption is quoted as a literal column value, while reg->table is used both bare, as the
    // table to join, and quoted, as the value to match in hp.register.
    for (const TAssetRegister *reg : registers)
        parts << QStringLiteral("SELECT hp.idpenghapusan, hp.register AS tabel, %1 AS register, a.idbarang,"
                                " CONCAT_WS('.', a.kodegolongan, a.kodebidang, a.kodekelompok, a.kodesubkelompok,"
                                " a.kodesubsubkelompok) AS kodebarang, a.nomorregister, a.nama, a.harga,"
                                " hp.nomorsk, hp.tanggal, hp.cara, hp.hasil, hp.keterangan\n"
                                "FROM %2 hp JOIN %3 a ON a.idbarang = hp.idbarang WHERE hp.register = %4")
                     .arg(QuoteSQL(reg->caption), QLatin1String(DisposalTableName), reg->table, QuoteSQL(reg->table));
    // With no registers, the function calls itself once with a one-element list to get the same
    // columns, then wraps that in WHERE FALSE, so the result has the right shape and no rows.
    if (parts.isEmpty())
        return QStringLiteral("SELECT * FROM (") + DisposedAssetsSQL({&AssetRegisters().first()}) +
               QStringLiteral(") x WHERE FALSE");
    // The trailing ORDER BY sorts the whole UNION ALL, newest decree date first, and idpenghapusan
    // breaks ties between disposals on the same day.
    return parts.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral("\nORDER BY tanggal DESC, idpenghapusan DESC");
}

bool IsAssetDisposed(TKvDB &db, const QString &table, int assetId)
{
    const TAssetRegister &reg = AssetRegisterOf(table);
    return db.GetValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                           .arg(QLatin1String(DisposalTableName), AssetCondition(reg, assetId)),
                       ftInteger)
               .toInt() > 0;
}

// Reads the decree number instead of a count so that the refusal message can name the decree.
void CheckAssetNotDisposed(TKvDB &db, const QString &table, int assetId)
{
    const TAssetRegister &reg = AssetRegisterOf(table);
    const QVariant decree = db.GetValue(QStringLiteral("SELECT nomorsk FROM %1 WHERE %2")
                                            .arg(QLatin1String(DisposalTableName), AssetCondition(reg, assetId)),
                                        ftString);
    // The decree number is never empty (DisposeAsset), so "" means no disposal.
    if (!decree.toString().isEmpty())
        throw EInvError(QStringLiteral("Aset ini sudah dihapus dengan SK %1. Batalkan penghapusannya lebih dulu.")
                            .arg(decree.toString()));
}

// Every check runs before the INSERT, so a refused disposal writes nothing.
void DisposeAsset(TKvDB &db, const TDisposal &disposal)
{
    const TAssetRegister &reg = AssetRegisterOf(disposal.table);
    if (disposal.decree.trimmed().isEmpty())
        throw EInvError(QStringLiteral("Nomor SK penghapusan harus diisi."));
    if (!disposal.date.isValid())
        throw EInvError(QStringLiteral("Tanggal SK penghapusan harus diisi."));
    if (!DisposalWays().contains(disposal.way))
        throw EInvError(QStringLiteral("Cara penghapusan harus salah satu dari: %1.")
                            .arg(DisposalWays().join(QStringLiteral(", "))));
    // A sale is recognised by position: the first entry of DisposalWays ("Dijual"), so reordering
    // that list changes which way counts as a sale.
    const bool sold = disposal.way == DisposalWays().first();
    // Proceeds are refused for every way except a sale; a sale with blank proceeds is accepted and
    // stored as NULL.
    if (!sold && !disposal.proceeds.trimmed().isEmpty())
        throw EInvError(QStringLiteral("Hasil penjualan hanya diisi untuk aset yang dijual."));
    if (db.GetValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idbarang = %2").arg(reg.table).arg(disposal.assetId),
                    ftInteger)
            .toInt() == 0)
        throw EInvError(QStringLiteral("Aset tidak ditemukan."));
    // This check is what stops a second disposal row for the same asset.
    CheckAssetNotDisposed(db, reg.table, disposal.assetId);
    // Proceeds are stored as trimmed text without being parsed as a number here.
    const QString proceeds = disposal.proceeds.trimmed().isEmpty() ? QStringLiteral("NULL") : QuoteSQL(disposal.proceeds.trimmed());
    db.ExecSQL(QStringLiteral("INSERT INTO %1 (register, idbarang, nomorsk, tanggal, cara, hasil, keterangan)"
                              " VALUES (%2, %3, %4, %5, %6, %7, %8)")
                   .arg(QLatin1String(DisposalTableName), QuoteSQL(reg.table), QString::number(disposal.assetId),
                        QuoteSQL(disposal.decree.trimmed()), QuoteSQL(disposal.date.toString(Qt::ISODate)),
                        QuoteSQL(disposal.way), proceeds,
                        disposal.note.isEmpty() ? QStringLiteral("NULL") : QuoteSQL(disposal.note)));
}

// Each id gets its own copy of the shared disposal, and the first refusal throws out before
// CommitChecked is reached.
void DisposeAssets(TKvDB &db, const TDisposal &disposal, const QList<int> &assetIds)
{
    TTransaction transaction(db.MainConnection());
    for (int id : assetIds) {
        TDisposal one = disposal;
        one.assetId = id;
        DisposeAsset(db, one);
    }
    transaction.CommitChecked(); // not stored twice when the COMMIT's answer is lost
}

// Deletes every disposal row of the asset; when none exists the DELETE matches nothing, and no
// rights are checked here.
void UndoDisposal(TKvDB &db, const QString &table, int assetId)
{
    const TAssetRegister &reg = AssetRegisterOf(table);
    db.ExecSQL(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(DisposalTableName), AssetCondition(reg, assetId)));
}
