#pragma once
// Prepares one agenda book (docs/AgendaBooks.h) for the report runner, as the asset reports'
// launcher does: opens the book's statement for the date range and the company profile, and
// sets up the runner with the book's template from the report folder and, as the part that
// follows, the numbers skipped or used twice ("<name>_Selisih.tqr"; one line "Tidak ada" when
// there are none). The runner lays it out, previews, prints and exports it (PDF, XLSX).
//
// Variables the templates see besides the company profile: Periode ("1 Januari 2026 s.d.
// 31 Maret 2026") and Judul (the book's title).

#include "docs/AgendaBooks.h"
#include "report/ReportJob.h"
#include "report/data/ReportData.h"

#include <memory>

class TDataset;
class TKvDB;

class TAgendaBookLauncher {
public:
    // kinds: the kinds listed (empty: all the book's kinds).
    TAgendaBookLauncher(NAgendaBook book, const QDate &from, const QDate &to, TKvDB *db,
                        std::unique_ptr<TReportJob> runner = nullptr, QList<const TDocumentKind *> kinds = {});
    ~TAgendaBookLauncher();
    TAgendaBookLauncher(const TAgendaBookLauncher &) = delete;
    TAgendaBookLauncher &operator=(const TAgendaBookLauncher &) = delete;

    // Runs the statements and sets up the runner; database errors propagate.
    void Open();
    bool IsEmpty() const;
    TDataset *Query() const { return FQuery.get(); }
    // The irregular numbers: jenis, tahun, nomor (the text of the run), keterangan.
    const TMemoryReportData &Irregular() const { return FIrregular; }
    TReportJob *Report() const { return FReport.get(); }

private:
    NAgendaBook FBook;
    QDate FFrom;
    QDate FTo;
    TKvDB *FDb;
    QList<const TDocumentKind *> FKinds;
    std::unique_ptr<TDataset> FQuery;
    std::unique_ptr<TDataset> FCompany;
    std::unique_ptr<TReportData> FMain;
    std::unique_ptr<TReportData> FCompanyData;
    TMemoryReportData FIrregular;
    std::unique_ptr<TReportJob> FReport;
};
