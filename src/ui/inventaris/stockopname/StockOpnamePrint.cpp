#include "StockOpnamePrint.h"

#include "report/template/TemplateFinder.h"

#include "auth/User.h"
#include "company/Company.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/Errors.h"

namespace {

// Keeps the datasets of the report alive as long as the report.
class TStockOpnameReport : public TKvReport {
public:
    std::unique_ptr<TDataset> Lines;
    std::unique_ptr<TDataset> Head;
    std::unique_ptr<TDataset> Company;
};

} // namespace

std::unique_ptr<TKvReport> StockOpnameReport(TKvDB &db, qint64 id)
{
    auto report = std::make_unique<TStockOpnameReport>();
    report->Head = db.OpenReadOnly(QString("SELECT * FROM inv_stockopname WHERE idstockopname = %1").arg(id));
    if (report->Head->IsEmpty())
        throw EInvError("Stock opname tidak ditemukan");
    // A code breaks only after its slashes (location / goods code / register), never inside a
    // number: a zero-width space after each slash is the only place a line may end.
    report->Lines = db.OpenReadOnly(QString("SELECT urut, status, REPLACE(kode, '/', '/%2') AS kode, nama, ruangasal "
                                            "FROM inv_stockopnamedetail WHERE idstockopname = %1 ORDER BY urut")
                                        .arg(id)
                                        .arg(QChar(0x200B)));
    // The examiner's NIP, when exactly one employee bears the examiner's name.
    const auto examiner = db.OpenReadOnly(
        QString("SELECT k.nik FROM inv_stockopname s JOIN karyawan k ON k.nama = s.petugas WHERE s.idstockopname = %1")
            .arg(id));
    const QString examinerNip = examiner->RecordCount() == 1 ? examiner->AsString("nik") : QString();
    report->Company = db.OpenReadOnly(CompanyDatasetSQL());
    report->FileName = ReportFolder() + "StockOpname.tqr";
    report->Db = &db;
    report->Alias = "Opname";
    report->SetDataset(report->Lines.get());
    report->AddDataset(report->Company.get(), "Company");
    QStringList names = CompanyVariableNames();
    QVariantList values = CompanyVariableValues(CurrentUser().nama);
    const TDataset &h = *report->Head;
    names << "ruang" << "tanggal" << "petugas" << "ditemukan" << "hilang" << "ruanganlain" << "tidakdikenal"
          << "jumlahaset" << "nippetugas";
    values << h.AsString("namaruang") << h.AsDateTime("tanggal") << h.AsString("petugas") << h.AsInteger("ditemukan")
           << h.AsInteger("hilang") << h.AsInteger("ruanganlain") << h.AsInteger("tidakdikenal")
           << h.AsInteger("ditemukan") + h.AsInteger("hilang") << examinerNip;
    report->SetVariables(names, values);
    return report;
}

bool ExportStockOpnamePdf(TKvDB &db, qint64 id, const QString &fileName, QString *error)
{
    auto report = StockOpnameReport(db, id);
    return report->ExportPdf(fileName, error);
}
