/*
 * Composes the rule's SQL by pasting text. Each function wraps the one before it, and the year
 * goes in verbatim, so an expression year needs brackets where precedence matters, as in
 * "(year)-1".
 */
#include "DepreciationRule.h"

QString PurchaseYearSQL() { return QStringLiteral("k.`nama`*1"); }

QString YearsOfUseSQL(const QString &year) { return year + QStringLiteral(" - ") + PurchaseYearSQL(); }

QString AccumulatedDepreciationSQL(const QString &year)
{
    return QStringLiteral("`nilaipenyusutanpertahun`*(") + YearsOfUseSQL(year) + QStringLiteral(")*harga/100");
}

QString BookValueSQL(const QString &year) { return QStringLiteral("a.harga-(") + AccumulatedDepreciationSQL(year) + ')'; }

QString BoundedAccumulatedSQL(const QString &year)
{
    // Within [0, price]; IFNULL: an asset without a rate keeps its price.
    return QStringLiteral("LEAST(a.harga, GREATEST(0, IFNULL(") + AccumulatedDepreciationSQL(year) +
           QStringLiteral(", 0)))");
}

QString BoundedBookValueSQL(const QString &year)
{
    return QStringLiteral("a.harga-") + BoundedAccumulatedSQL(year);
}

QString YearDepreciationSQL(const QString &year)
{
    // Example: bought in 2020, price 1000, rate 10. Year 2024 gives 400 less 300, so 100. Once the
    // price is reached, both bounded figures equal it and the year's depreciation is 0.
    return BoundedAccumulatedSQL(year) + '-' + BoundedAccumulatedSQL(QStringLiteral("(") + year + QStringLiteral(")-1"));
}
