/*
 * Sets up the report runner for one document of the catalogue. Prepare turns the id into the
 * kind's statement, fills any server-side print data, opens the main and company datasets
 * read-only and hands them, the kind's template file and the company variables to the runner. Its
 * result tells the caller whether to show the report, warn, or do nothing.
 */
#include "report/launcher/ReportLauncher.h"

#include "auth/User.h"
#include "catalogue/ReportCatalogue.h"
#include "company/Company.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "docs/DocumentStore.h"
#include "report/template/TemplateFinder.h"
#include "util/Errors.h"

const QString ReportNotAvailableText = QStringLiteral("Setting nota belum tersedia");
const QString ReportNoDataText = QStringLiteral("Data tidak ditemukan");

QString ReportFailureText(const QString &message)
{
    return QStringLiteral("Tidak bisa mencetak Data\r\nPesan kesalahan : ") + message;
}

void PrepareDocumentReport(TKvDB &db, int kind, const QVariant &id)
{
    if (kind == rkSPO)
        PrepareSopPrint(db, id);
}

TReportLauncher::TReportLauncher(int kind, const QVariant &id, NShowReport show, TKvDB *db,
                                 std::unique_ptr<TReportJob> runner)
    : FKind(kind), FId(id), FShow(show), FDb(db ? db : KvDB()), FReport(std::move(runner))
{
}

TReportLauncher::~TReportLauncher()
{
    // The runner goes first: it refers to both datasets.
    FReport.reset();
    FCompany.reset();
    FQuery.reset();
}

QString TReportLauncher::ResultText(NLaunchResult result)
{
    switch (result) {
    case NLaunchResult::NotAvailable:
        return ReportNotAvailableText;
    case NLaunchResult::NoData:
        return ReportNoDataText;
    // Ready and Nothing land here and give an empty text, so the caller shows no message.
    default:
        return QString();
    }
}

namespace {
std::function<TFieldCaptions(int kind)> &LetterFieldCaptions()
{
    // A function-local static exists on first use, whatever order static initialisation runs in;
    // it stays empty until SetLetterFieldCaptions installs a provider.
    static std::function<TFieldCaptions(int kind)> captions;
    return captions;
}
} // namespace

void SetLetterFieldCaptions(std::function<TFieldCaptions(int kind)> captions)
{
    LetterFieldCaptions() = std::move(captions);
}

NLaunchResult TReportLauncher::Prepare()
{
    const bool design = FShow == srDesign;
    if (FId.isNull() || !FId.isValid()) {
        if (!design)
            return NLaunchResult::Nothing;
        // In design mode a missing id becomes 0, so the template can still be opened and edited
        // over a dataset with no rows.
        FId = 0;
    }
    FSQL = ReportSQL(FKind, FId, FDb->dbklinova);
    // Kind 1 (nota) has no table in this program and is refused like an unknown kind.
    if (FSQL.isEmpty() || FKind == 1)
        return NLaunchResult::NotAvailable;

    // Runs before the statement is opened and on the same connection, so the procedure's print
    // table is already filled when the query reads it.
    PrepareDocumentReport(*FDb, FKind, FId);
    FQuery = FDb->OpenReadOnly(FSQL);
    FCompany = FDb->OpenReadOnly(CompanyDatasetSQL());

    if (!FReport)
        FReport = std::make_unique<TReportJob>();
    FReport->Alias = QStringLiteral("Nota");
    FReport->SetDataset(FQuery.get());
    FReport->FileName = ReportFolder() + ReportTemplateName(FKind);
    FReport->Db = FDb;
    FReport->SetVariables(CompanyVariableNames(), CompanyVariableValues(CurrentUser().nama));
    FReport->AddDataset(FCompany.get(), QStringLiteral("Company"));
    FReport->ShowFor = FShow;
    // Without an installed provider FieldCaption keeps whatever the runner already had.
    if (LetterFieldCaptions())
        FReport->FieldCaption = LetterFieldCaptions()(FKind);

    FQuery->First();
    // Design mode goes on even without rows, since the template is edited rather than printed.
    if (FQuery->IsEmpty() && !design)
        return NLaunchResult::NoData;
    return NLaunchResult::Ready;
}
