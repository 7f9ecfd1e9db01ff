#pragma once
// Runs one asset report (see catalogue/AssetReports.h): opens its statement over the registers
// the user may see, lays it out from its template (the office's copy or the shipped file,
// report/template/TemplateFinder.h) and writes it to PDF, XLSX or CSV. The inventory book and
// the depreciation report are followed by their recap per golongan, the maintenance cost by its
// recap per room (a second template, "<name>_Rekap.tqr"), with page numbers running on over
// both; the signature block closes the last part.
//
// Variables the templates see besides the company profile: Periode ("31 Desember 2024"),
// Tahun ("2024"), Ruangan (the KIR's room; the maintenance cost's room or "Semua ruangan / unit") and
// Register (the registers listed).

#include "catalogue/AssetReports.h"
#include "report/data/ReportData.h"
#include "report/layout/MergeFields.h"
#include "report/model/PageModel.h"
#include "report/template/ReportTemplate.h"

#include <QSharedPointer>
#include <memory>

class TDataset;
class TKvDB;

class TAssetReportRunner {
public:
    // registers: the registers to read (VisibleAssetRegisters for the logged-in user).
    TAssetReportRunner(const TAssetReportRequest &request, QList<const TAssetRegister *> registers, TKvDB *db);
    ~TAssetReportRunner();
    TAssetReportRunner(const TAssetReportRunner &) = delete;
    TAssetReportRunner &operator=(const TAssetReportRunner &) = delete;

    // "A4" or "F4" (the templates' own paper unless set).
    void SetPaper(const QString &paper) { FPaper = paper; }
    // Runs the statement and the company dataset; database errors propagate.
    void Open();
    bool IsEmpty() const;
    TDataset *Query() const { return FQuery.get(); }
    QString SQL() const { return FSQL; }
    // The recap per golongan (empty for the reports without one): kodegolongan, golongan, banyak,
    // jumlah, harga and, for the depreciation, penyusutantahunini, akumulasi, nilaibuku; for the
    // maintenance cost per room: ruangunit, banyak (assets), jumlah (entries), biaya.
    const TMemoryReportData &Recap() const { return FRecap; }

    // All pages; template errors propagate as EInvError.
    QSharedPointer<TPageModel> Layout();
    // The listed rows as a spreadsheet (the main template's columns); false with a message.
    bool ExportXlsx(const QString &fileName, QString *error = nullptr);
    bool ExportCsv(const QString &fileName, QString *error = nullptr);

private:
    TAssetReportRequest FRequest;
    QList<const TAssetRegister *> FRegisters;
    TKvDB *FDb;
    QString FPaper;
    QString FSQL;
    std::unique_ptr<TDataset> FQuery;
    std::unique_ptr<TDataset> FCompany;
    std::unique_ptr<TReportData> FMain;
    std::unique_ptr<TReportData> FCompanyData;
    TMemoryReportData FRecap;

    TReportTemplate LoadTemplate(const QString &name) const;
    void BuildRecap();
    TReportSources FMainSources;
    TReportSources FRecapSources;
};
