#pragma once
// Prepares one asset report (see catalogue/AssetReports.h) for the report runner: opens its
// statement over the registers the user may see and the company profile, and sets up a
// report runner with the report's template from the report folder, the variables and, for the
// inventory book and the depreciation report, their recap per golongan (for the maintenance
// cost its recap per room) as the part that follows ("<name>_Rekap.tqr"). The runner then lays
// it out, previews, prints and exports it like every other report; a missing template is an
// error there.
//
// Variables the templates see besides the company profile: Periode ("31 Desember 2024"),
// Tahun ("2024"), Ruangan (the KIR's room; the maintenance cost's room or "Semua ruangan / unit"),
// Register (the registers listed) and Judul (the report's title).

#include "catalogue/AssetReports.h"
#include "report/ReportJob.h"
#include "report/data/ReportData.h"

#include <memory>

class TDataset;
class TKvDB;

class TAssetReportLauncher {
public:
    // registers: the registers to read (VisibleAssetRegisters for the logged-in user). runner:
    // the report runner to set up (a TKvReport for the screens); a plain TReportJob when null.
    TAssetReportLauncher(const TAssetReportRequest &request, QList<const TAssetRegister *> registers, TKvDB *db,
                         std::unique_ptr<TReportJob> runner = nullptr);
    ~TAssetReportLauncher();
    TAssetReportLauncher(const TAssetReportLauncher &) = delete;
    TAssetReportLauncher &operator=(const TAssetReportLauncher &) = delete;

    // Runs the statement and the company dataset and sets up the runner; database errors
    // propagate.
    void Open();
    bool IsEmpty() const;
    TDataset *Query() const { return FQuery.get(); }
    QString SQL() const { return FSQL; }
    // The recap per golongan (empty for the reports without one): kodegolongan, golongan, banyak,
    // jumlah, harga and, for the depreciation, penyusutantahunini, akumulasi, nilaibuku; for the
    // maintenance cost per room: ruangunit, banyak (assets), jumlah (entries), biaya.
    const TMemoryReportData &Recap() const { return FRecap; }
    // The runner: its Paper ("A4", "F4") may be set before or after Open.
    TReportJob *Report() const { return FReport.get(); }

private:
    TAssetReportRequest FRequest;
    QList<const TAssetRegister *> FRegisters;
    TKvDB *FDb;
    QString FSQL;
    std::unique_ptr<TDataset> FQuery;
    std::unique_ptr<TDataset> FCompany;
    std::unique_ptr<TReportData> FMain;
    std::unique_ptr<TReportData> FCompanyData;
    TMemoryReportData FRecap;
    std::unique_ptr<TReportJob> FReport;

    void BuildRecap();
};
