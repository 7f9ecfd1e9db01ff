/*
 * Prepares one asset report for the runner. The constructor settles the as-of date. Open runs the
 * report's statement and the company profile, builds the recap, and sets up the runner with the
 * data, the "Company" dataset, the variables, the template and, for some reports, the recap as the
 * following part. The anonymous-namespace helpers decide which reports have a recap, what it
 * groups by and which columns it sums. The runner keeps pointers into the launcher's data, so the
 * destructor resets it before the data goes.
 */
#include "AssetReportLauncher.h"

#include "report/data/DatasetReportData.h"
#include "report/launcher/ReportLauncher.h"
#include "report/template/TemplateFinder.h"

#include "auth/User.h"
#include "company/Company.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/Decimal.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <QMap>

namespace {

// Only these three reports get a recap; for the others BuildRecap leaves FRecap empty and Open
// sets no following part.
bool HasRecap(NAssetReport report)
{
    return report == NAssetReport::BukuInventaris || report == NAssetReport::Penyusutan ||
           report == NAssetReport::BiayaPemeliharaan;
}

// The recap's lines per golongan (code and name), or per room for the maintenance cost.
void RecapKey(NAssetReport report, QString *key, QString *name)
{
    // The maintenance cost groups by room with no name column; the other recaps group by golongan
    // code and carry the golongan name.
    const bool rooms = report == NAssetReport::BiayaPemeliharaan;
    *key = rooms ? QStringLiteral("ruangunit") : QStringLiteral("kodegolongan");
    *name = rooms ? QString() : QStringLiteral("golongan");
}

// The recap's summed columns per report.
QStringList RecapSums(NAssetReport report)
{
    // Depreciation sums its four money columns, maintenance sums entries and cost, and the
    // inventory book sums quantity and price.
    if (report == NAssetReport::Penyusutan)
        return {QStringLiteral("harga"), QStringLiteral("penyusutantahunini"), QStringLiteral("akumulasi"),
                QStringLiteral("nilaibuku")};
    if (report == NAssetReport::BiayaPemeliharaan)
        return {QStringLiteral("jumlah"), QStringLiteral("biaya")};
    return {QStringLiteral("jumlah"), QStringLiteral("harga")};
}

} // namespace

TAssetReportLauncher::TAssetReportLauncher(const TAssetReportRequest &request, QList<const TAssetRegister *> registers,
                                           TKvDB *db, std::unique_ptr<TReportJob> runner)
    : FRequest(request), FRegisters(std::move(registers)), FDb(db ? db : KvDB()),
      FReport(runner ? std::move(runner) : std::make_unique<TReportJob>())
{
    if (!FRequest.asOf.isValid())
        FRequest.asOf = FDb->ServerTime().date();
    // Yearly reports are moved to 31 December of the as-of year, so an as-of of 15 June 2024 gives
    // Periode "31 Desember 2024" and Tahun "2024".
    if (FRequest.report == NAssetReport::Penyusutan || FRequest.report == NAssetReport::JadwalPenyusutan ||
        FRequest.report == NAssetReport::BiayaPemeliharaan)
        FRequest.asOf = QDate(FRequest.asOf.year(), 12, 31);
}

TAssetReportLauncher::~TAssetReportLauncher()
{
    // The runner goes first: it refers to the data.
    FReport.reset();
}

void TAssetReportLauncher::Open()
{
    FSQL = AssetReportSQL(FRequest, FRegisters);
    FQuery = FDb->OpenReadOnly(FSQL);
    FCompany = FDb->OpenReadOnly(CompanyDatasetSQL());
    FMain = std::make_unique<TDatasetReportData>(FQuery.get());
    FCompanyData = std::make_unique<TDatasetReportData>(FCompany.get());
    // BuildRecap reads FMain, so it must come after the main report data is created.
    BuildRecap();

    // The registers read; a schedule reads the one register of its asset (its header names it).
    QStringList registers;
    // A depreciation schedule names only the register whose key matches the request's
    // assetRegister; every other report lists the captions of all registers passed in.
    for (const TAssetRegister *reg : FRegisters)
        if (FRequest.report != NAssetReport::JadwalPenyusutan || reg->key == FRequest.assetRegister)
            registers << reg->caption;
    QStringList names = CompanyVariableNames();
    QVariantList values = CompanyVariableValues(CurrentUser().nama);
    names << QStringLiteral("Periode") << QStringLiteral("Tahun") << QStringLiteral("Ruangan")
          << QStringLiteral("Register") << QStringLiteral("Judul");
    // A maintenance cost over every room says so where the room card names its room.
    const QString room = FRequest.room.isEmpty() && FRequest.report == NAssetReport::BiayaPemeliharaan
                             ? QStringLiteral("Semua ruangan / unit")
                             : FRequest.room;
    // These values are appended in the same order as the names above, since SetVariables pairs the
    // two lists by position.
    values << FormatDateOnly(QStringLiteral("d mmmm yyyy"), FRequest.asOf.startOfDay())
           << QString::number(FRequest.asOf.year()) << room << registers.join(QStringLiteral(", "))
           << AssetReportTitle(FRequest.report);

    FReport->Alias = QStringLiteral("Aset");
    FReport->SetReportData(FMain.get());
    FReport->AddDataset(FCompanyData.get(), QStringLiteral("Company"));
    FReport->SetVariables(names, values);
    const QString file = ReportFolder() + AssetReportTemplate(FRequest.report);
    FReport->FileName = file;
    FReport->Db = FDb;
    if (HasRecap(FRequest.report)) {
        QString recap = file;
        // The recap template takes the main file's name with "_Rekap" inserted before the last
        // dot, so "X.tqr" becomes "X_Rekap.tqr".
        recap.insert(recap.lastIndexOf(QLatin1Char('.')), QStringLiteral("_Rekap"));
        FReport->SetFollowing(recap, &FRecap);
    }
}

bool TAssetReportLauncher::IsEmpty() const { return !FQuery || FQuery->RecordCount() == 0; }

// Groups the main data's rows by the recap key and gives each key one row: key, optional name,
// banyak (row count), then one sum per summed column.
void TAssetReportLauncher::BuildRecap()
{
    FRecap.Clear();
    if (!HasRecap(FRequest.report))
        return;
    const QStringList sums = RecapSums(FRequest.report);
    QString keyField, nameField;
    RecapKey(FRequest.report, &keyField, &nameField);
    QStringList fieldNames{keyField};
    if (!nameField.isEmpty())
        fieldNames << nameField;
    FRecap.SetFieldNames(fieldNames + QStringList{QStringLiteral("banyak")} + sums);
    struct TLine {
        QString name;
        int count = 0;
        QList<TDecimal> sums;
    };
    // QMap orders by the key's text, so recap lines come out sorted by golongan code or room, not
    // in the order they first appear.
    QMap<QString, TLine> lines; // by key (golongan code, room), in its order
    const TReportData &data = *FMain;
    const int code = data.FieldIndex(keyField);
    const int name = nameField.isEmpty() ? -1 : data.FieldIndex(nameField);
    QList<int> fields;
    for (const QString &s : sums)
        fields << data.FieldIndex(s);
    for (int row = 0; row < data.RowCount(); ++row) {
        TLine &line = lines[data.Value(row, code).toString()];
        // An empty sums list marks the first row of a key: the name is taken from that row and the
        // sums are sized to the summed columns.
        if (line.sums.isEmpty()) {
            line.name = name < 0 ? QString() : data.Value(row, name).toString();
            line.sums.resize(fields.size());
        }
        // Example: two rows with golongan "1.3" and harga 100 and 250 give one line with banyak 2
        // and harga 350.
        ++line.count;
        for (int i = 0; i < fields.size(); ++i)
            line.sums[i] += TDecimal::FromVariant(data.Value(row, fields[i]));
    }
    // Each row's values follow the field order set by SetFieldNames: key, name when there is one,
    // banyak, then the sums.
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        QVariantList values = {it.key()};
        if (!nameField.isEmpty())
            values << it->name;
        values << it->count;
        // Each sum goes in as ToPlain's value, not as a TDecimal.
        for (const TDecimal &d : it->sums)
            values << d.ToPlain();
        FRecap.AddRow(values);
    }
}
