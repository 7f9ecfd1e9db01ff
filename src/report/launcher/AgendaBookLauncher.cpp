/*
 * Prepares an agenda book for the report runner. Open runs the book's statement for the date range
 * and kinds, and the company profile statement, and wraps both as report data. It then builds an
 * in-memory table of irregular numbers and hands the data, the variables and both template paths
 * to the runner. The launcher owns the datasets, the report data and the runner. The runner keeps
 * pointers into that data, so it is destroyed first. Query and IsEmpty only reflect a statement
 * after Open has run.
 */
#include "AgendaBookLauncher.h"

#include "report/data/DatasetReportData.h"
#include "report/launcher/ReportLauncher.h"
#include "report/template/TemplateFinder.h"

#include "auth/User.h"
#include "company/Company.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/KvFunctions.h"

// A null db falls back to KvDB() and a null runner to a plain TReportJob, so FDb and FReport are
// set from construction on.
TAgendaBookLauncher::TAgendaBookLauncher(NAgendaBook book, const QDate &from, const QDate &to, TKvDB *db,
                                         std::unique_ptr<TReportJob> runner, QList<const TDocumentKind *> kinds)
    : FBook(book), FFrom(from), FTo(to), FDb(db ? db : KvDB()), FKinds(std::move(kinds)),
      FReport(runner ? std::move(runner) : std::make_unique<TReportJob>())
{
}

TAgendaBookLauncher::~TAgendaBookLauncher()
{
    // The runner goes first: it refers to the data.
    FReport.reset();
}

void TAgendaBookLauncher::Open()
{
    FQuery = FDb->OpenReadOnly(AgendaBookSQL(FBook, FFrom, FTo, FKinds));
    FCompany = FDb->OpenReadOnly(CompanyDatasetSQL());
    FMain = std::make_unique<TDatasetReportData>(FQuery.get());
    FCompanyData = std::make_unique<TDatasetReportData>(FCompany.get());

    // Clearing first means a second Open replaces the previous irregular rows instead of appending
    // to them.
    FIrregular.Clear();
    FIrregular.SetFieldNames({QStringLiteral("jenis"), QStringLiteral("tahun"), QStringLiteral("keterangan")});
    const QList<TNumberIrregularity> irregular = NumberIrregularities(*FDb, FBook, FFrom, FTo, FKinds);
    for (const TNumberIrregularity &i : irregular)
        FIrregular.AddRow({i.kind, i.year, i.Text()});
    // With no irregularities, the following part still gets one row: the message in jenis, with
    // tahun and keterangan empty.
    if (irregular.isEmpty())
        FIrregular.AddRow({QStringLiteral("Tidak ada nomor yang terlewati atau dipakai dua kali"), QVariant(), QString()});

    QStringList names = CompanyVariableNames();
    QVariantList values = CompanyVariableValues(CurrentUser().nama);
    names << QStringLiteral("Periode") << QStringLiteral("Judul");
    // The two dates are joined with " s.d. ", as in the header's example "1 Januari 2026 s.d. 31
    // Maret 2026".
    values << FormatDateOnly(QStringLiteral("d mmmm yyyy"), FFrom.startOfDay()) + QStringLiteral(" s.d. ") +
                  FormatDateOnly(QStringLiteral("d mmmm yyyy"), FTo.startOfDay())
           << AgendaBookTitle(FBook);
    FReport->Alias = QStringLiteral("Agenda");
    FReport->SetReportData(FMain.get());
    FReport->AddDataset(FCompanyData.get(), QStringLiteral("Company"));
    FReport->SetVariables(names, values);
    const QString file = ReportFolder() + AgendaBookTemplate(FBook);
    FReport->FileName = file;
    FReport->Db = FDb;
    // The following template takes the main file's name with "_Selisih" inserted before the last
    // dot, so "X.tqr" becomes "X_Selisih.tqr".
    QString following = file;
    following.insert(following.lastIndexOf(QLatin1Char('.')), QStringLiteral("_Selisih"));
    FReport->SetFollowing(following, &FIrregular);
}

// True before Open, when there is no query yet, and when the statement returned no records.
bool TAgendaBookLauncher::IsEmpty() const { return !FQuery || FQuery->RecordCount() == 0; }
