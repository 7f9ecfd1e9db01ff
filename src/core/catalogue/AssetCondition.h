#pragma once
// The condition of assets by date of assessment (Baik, Kurang Baik, Rusak Berat; the medical
// register keeps its own scale Baik, Rusak Ringan, Rusak Sedang, Rusak Berat), kept in
// inv_kondisi, one row per assessment with the condition before it. Registers with a condition
// column of their own (medical equipment, rooms) keep the latest condition there as well; the
// reports dated before an assessment read the earlier condition from the rows.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TKvDB;
struct TAssetRegister;

// The conditions an asset of the register can be assessed with: the choices of the register's
// own kondisi field (the medical register's "Baik", "Rusak Ringan", "Rusak Sedang", "Rusak
// Berat"), else the room register's "Baik", "Kurang Baik", "Rusak Berat".
const QStringList &AssetConditions(const TAssetRegister &reg);
const QStringList &AssetConditions(const QString &table);

// Records the condition of the assets of one register assessed on the date, in one transaction.
// Throws EInvError for a condition not of the register's scale, a missing date, an unknown or disposed asset (then
// nothing is recorded).
void AssessAssets(TKvDB &db, const QString &table, const QList<int> &assetIds, const QDate &date,
                  const QString &condition, const QString &note = QString());

// True when the register has a kondisi field of its own: its table keeps the latest condition
// there.
bool HasConditionColumn(const TAssetRegister &reg);

// The condition of the latest assessment of the asset of reg under alias (latest by date, then
// by entry), NULL when it was never assessed. One index look-up per asset, so it suits lists.
QString LatestConditionSQL(const TAssetRegister &reg, const QString &alias);

// The condition of the asset of reg under alias at the end of the day dateSQL (NULL when none is
// known): the condition before the first later assessment, else the latest one.
QString ConditionAsOfSQL(const TAssetRegister &reg, const QString &alias, const QString &dateSQL);
