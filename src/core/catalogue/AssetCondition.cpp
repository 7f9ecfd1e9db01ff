/*
 * Records condition assessments of assets in inv_kondisi and builds the SQL that reads an asset's
 * condition now or at a date. Each assessment row keeps the condition found and the one before it
 * (kondisilama). AssessAssets therefore links a new row between its neighbours in date order.
 * Where the register has its own kondisi column, it is kept equal to the latest row.
 * LatestConditionSQL and ConditionAsOfSQL read that chain back, and AssetConditions gives the
 * allowed values.
 */
#include "AssetCondition.h"

#include "catalogue/AssetDisposal.h"
#include "catalogue/AssetReports.h"

#include "db/Field.h"
#include "db/KvDB.h"
#include "db/Transaction.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <QVariant>

bool HasConditionColumn(const TAssetRegister &reg)
{
    return RegisterOwnField(reg, QStringLiteral("kondisi")) != nullptr;
}

QString LatestConditionSQL(const TAssetRegister &reg, const QString &alias)
{
    // The latest row by date wins, the higher idkondisi breaking ties on one day; an asset without
    // rows gives NULL.
    return QStringLiteral("(SELECT k.kondisi FROM inv_kondisi k WHERE k.register = %1 AND k.idbarang = %2.idbarang"
                          " ORDER BY k.tanggal DESC, k.idkondisi DESC LIMIT 1)")
        .arg(QuoteSQL(reg.table), alias);
}

const QStringList &AssetConditions(const TAssetRegister &reg)
{
    // A register with a condition column of its own offers its choices; the others are assessed
    // on the room register's scale.
    if (const TFieldDesc *own = RegisterOwnField(reg, QStringLiteral("kondisi")))
        return own->items;
    return RegisterOwnField(RuanganRegister(), QStringLiteral("kondisi"))->items;
}

const QStringList &AssetConditions(const QString &table)
{
    const TAssetRegister *reg = FindAssetRegister(table);
    if (!reg)
        throw EInvError(QStringLiteral("Register tidak dikenal: %1").arg(table));
    return AssetConditions(*reg);
}

void AssessAssets(TKvDB &db, const QString &table, const QList<int> &assetIds, const QDate &date,
                  const QString &condition, const QString &note)
{
    const TAssetRegister *reg = FindAssetRegister(table);
    if (!reg)
        throw EInvError(QStringLiteral("Register tidak dikenal: %1").arg(table));
    const QStringList &conditions = AssetConditions(*reg);
    // An unknown condition fails before any asset is touched, and the message lists the allowed
    // values.
    if (!conditions.contains(condition))
        throw EInvError(QStringLiteral("Kondisi harus salah satu dari: %1.").arg(conditions.join(QStringLiteral(", "))));
    if (!date.isValid())
        throw EInvError(QStringLiteral("Tanggal penilaian kondisi harus diisi."));
    // Everything is committed once, after the last asset, so an exception for any asset means the
    // commit is never reached.
    TTransaction transaction(db.MainConnection());
    for (int id : assetIds) {
        CheckAssetNotDisposed(db, reg->table, id);
        // An id missing from the register stops the whole list with an error.
        if (db.GetValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idbarang = %2").arg(reg->table).arg(id), ftInteger)
                .toInt() == 0)
            throw EInvError(QStringLiteral("Aset tidak ditemukan."));
        // The condition before this assessment: the one of the latest assessment up to its date,
        // else the one before the first later assessment (one entered late), else the register's
        // own column.
        const QString match = QStringLiteral("k.register = %1 AND k.idbarang = %2").arg(QuoteSQL(reg->table)).arg(id);
        // Dates are compared as ISO text (yyyy-MM-dd), which orders the same way as the dates.
        const QString day = QuoteSQL(date.toString(Qt::ISODate));
        const QString before =
            QStringLiteral("(SELECT k.kondisi FROM inv_kondisi k WHERE %1 AND k.tanggal <= %2"
                           " ORDER BY k.tanggal DESC, k.idkondisi DESC LIMIT 1)")
                .arg(match, day);
        // Only a strictly later date counts, so another assessment on the same day is not treated
        // as following this one.
        const QString nextSQL = QStringLiteral("SELECT k.idkondisi FROM inv_kondisi k WHERE %1 AND k.tanggal > %2"
                                               " ORDER BY k.tanggal, k.idkondisi LIMIT 1")
                                    .arg(match, day);
        const int next = db.GetValue(nextSQL, ftInteger).toInt();
        const QString beforeNext =
            QStringLiteral("(SELECT k.kondisilama FROM inv_kondisi k WHERE k.idkondisi = %1)").arg(next);
        // The register's own column, or NULL, serves as the earlier condition only when no
        // assessment exists on or before the date.
        const QString own = HasConditionColumn(*reg)
                                ? QStringLiteral("(SELECT a.kondisi FROM %1 a WHERE a.idbarang = %2)").arg(reg->table).arg(id)
                                : QStringLiteral("NULL");
        // Example: rows 1 Mar Good and 10 Mar Damaged (kondisilama Good); assessing Fair on 5 Mar
        // gives before = Good and next = the 10 Mar row. The new row stores kondisilama Good, and
        // the update below sets the 10 Mar row's kondisilama to Fair.
        db.ExecSQL(QStringLiteral("INSERT INTO inv_kondisi (register, idbarang, tanggal, kondisi, kondisilama, keterangan)"
                                  " SELECT %1, %2, %3, %4, %5, %6")
                       .arg(QuoteSQL(reg->table), QString::number(id), day, QuoteSQL(condition),
                            next > 0 ? QStringLiteral("COALESCE(%1, %2)").arg(before, beforeNext)
                                     : QStringLiteral("COALESCE(%1, %2)").arg(before, own),
                            note.isEmpty() ? QStringLiteral("NULL") : QuoteSQL(note)));
        // The next later assessment now follows this one.
        if (next > 0)
            db.ExecSQL(QStringLiteral("UPDATE inv_kondisi SET kondisilama = %1 WHERE idkondisi = %2")
                           .arg(QuoteSQL(condition))
                           .arg(next));
        // The register's column holds the latest assessment's condition.
        if (HasConditionColumn(*reg))
            db.ExecSQL(QStringLiteral("UPDATE %1 a SET a.kondisi = %2 WHERE a.idbarang = %3")
                           .arg(reg->table, LatestConditionSQL(*reg, QStringLiteral("a")))
                           .arg(id));
    }
    transaction.CommitChecked(); // not stored twice when the COMMIT's answer is lost
}

QString ConditionAsOfSQL(const TAssetRegister &reg, const QString &alias, const QString &dateSQL)
{
    const QString match =
        QStringLiteral("k.register = %1 AND k.idbarang = %2.idbarang").arg(QuoteSQL(reg.table), alias);
    // Without a column of its own, the current condition is the latest assessment's.
    const QString current = HasConditionColumn(reg) ? alias + QStringLiteral(".kondisi") : LatestConditionSQL(reg, alias);
    // When an assessment is later than the date, the first such row's kondisilama is the condition
    // as of that date; otherwise the current one is used. With the rows above, 5 Mar gives Good
    // (the 10 Mar row's kondisilama) and 12 Mar gives the current Damaged.
    return QStringLiteral("(CASE WHEN EXISTS (SELECT 1 FROM inv_kondisi k WHERE %1 AND k.tanggal > %2)"
                          " THEN (SELECT k.kondisilama FROM inv_kondisi k WHERE %1 AND k.tanggal > %2"
                          " ORDER BY k.tanggal, k.idkondisi LIMIT 1) ELSE %3 END)")
        .arg(match, dateSQL, current);
}
