#pragma once
// The yearly straight-line depreciation rule, as SQL expressions over one asset row: the asset
// table under alias "a" (columns harga and nilaipenyusutanpertahun) and its purchase-year row
// of inv_tahunbarang under alias "k". Every statement that computes depreciation builds its
// figures from these few functions, so the register depreciation lists and the asset reports
// always agree.
//
// The rule: years of use = the year asked for minus the purchase year (the purchase year itself
// counts 0, whatever the date within it); accumulated depreciation = rate per year x years of
// use x price / 100; book value = price - accumulated depreciation. The server computes in
// decimal arithmetic. The purchase year is the name of the purchase-year row read as a number
// (a name that does not begin with digits reads as 0).

#include <QString>

// "k.`nama`*1": the purchase year as a number.
QString PurchaseYearSQL();
// "<year> - k.`nama`*1": whole years of use in the given year (an SQL expression or a number).
QString YearsOfUseSQL(const QString &year);
// "`nilaipenyusutanpertahun`*(<years of use>)*harga/100": accumulated depreciation, unbounded
// (it passes the price after the asset's life and is negative before its purchase year).
QString AccumulatedDepreciationSQL(const QString &year);
// "a.harga-(<accumulated>)": book value, unbounded.
QString BookValueSQL(const QString &year);

// The same figures held within the asset's life, for reports that keep listing an asset after
// it is written off: the accumulated depreciation never below 0 nor above the price, so the
// book value stays between the price and 0. A missing rate counts as 0 (no depreciation).
QString BoundedAccumulatedSQL(const QString &year);
// Price less the bounded accumulated depreciation.
QString BoundedBookValueSQL(const QString &year);
// Depreciation of the year itself: bounded accumulated of the year less that of the year before.
QString YearDepreciationSQL(const QString &year);
