/*
 * Builds the hand-over report of one move. It reads the move head with each employee's name, NIP
 * and position and the destination sub unit name, and throws when no move has that id. It then
 * opens the moved lines and the company data, points the report at its template and sets the
 * variables. TMoveReport owns the three datasets, so they live as long as the report that reads
 * them. ExportMovePdf builds the same report and writes it as a PDF.
 */
#include "MovePrint.h"

#include "report/template/TemplateFinder.h"

#include "auth/User.h"
#include "catalogue/AssetMove.h"
#include "company/Company.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/Errors.h"

namespace {

// Keeps the datasets of the report alive as long as the report.
class TMoveReport : public TKvReport {
public:
    std::unique_ptr<TDataset> Lines;
    std::unique_ptr<TDataset> Head;
    std::unique_ptr<TDataset> Company;
};

// Name, NIP and position of the employee whose id is in column idColumn of the move.
QString EmployeeColumns(const QString &idColumn, const QString &role)
{
    // Three subqueries per employee. For role "penyerah" they give columns penyerah, nippenyerah
    // and jabatanpenyerah, the names the variable loop below reads back.
    return QString("(SELECT k.nama FROM karyawan k WHERE k.idkaryawan = m.%1) AS %2, "
                   "(SELECT k.nik FROM karyawan k WHERE k.idkaryawan = m.%1) AS nip%2, "
                   "(SELECT j.nama FROM karyawan k JOIN jabatan j ON j.id = k.idjabatan WHERE k.idkaryawan = m.%1) AS jabatan%2")
        .arg(idColumn, role);
}

} // namespace

std::unique_ptr<TKvReport> MoveReport(TKvDB &db, int moveId)
{
    auto report = std::make_unique<TMoveReport>();
    report->Head = db.OpenReadOnly(
        QString("SELECT m.nomor, m.tanggal, m.namaruang, m.keterangan, %1, %2, "
                "(SELECT s.nama FROM inv_subsatuankerja s WHERE s.kodesatuankerja = m.kodesatuankerja"
                " AND s.kode = m.kodesubsatuankerja) AS unittujuan FROM inv_mutasi m WHERE m.idmutasi = %3")
            .arg(EmployeeColumns("idpenyerah", "penyerah"), EmployeeColumns("idpenerima", "penerima"))
            .arg(moveId));
    if (report->Head->IsEmpty())
        throw EInvError("Mutasi tidak ditemukan");
    report->Lines = db.OpenReadOnly(MoveLinesSQL(moveId));
    report->Company = db.OpenReadOnly(CompanyDatasetSQL());
    report->FileName = ReportFolder() + "SerahTerimaBarang.tqr";
    report->Db = &db;
    report->Alias = "Mutasi";
    // The moved lines are the report's main dataset, and the company data is added under the name
    // "Company".
    report->SetDataset(report->Lines.get());
    report->AddDataset(report->Company.get(), "Company");
    QStringList names = CompanyVariableNames();
    QVariantList values = CompanyVariableValues(CurrentUser().nama);
    const TDataset &h = *report->Head;
    names << "nomor" << "tanggal" << "ruangtujuan" << "unittujuan" << "keterangan";
    // Values are appended in the same order as the names, so each variable pairs with the value at
    // its position.
    values << h.AsString("nomor") << h.AsDateTime("tanggal") << h.AsString("namaruang") << h.AsString("unittujuan")
           << h.AsString("keterangan");
    for (const char *role : {"penyerah", "penerima"})
        for (const QString &prefix : {QString(), QString("nip"), QString("jabatan")}) {
            // Builds six names, from penyerah, nippenyerah and jabatanpenyerah through to
            // jabatanpenerima, each read from the head column of the same name.
            names << prefix + role;
            values << h.AsString(prefix + role);
        }
    report->SetVariables(names, values);
    return report;
}

bool ExportMovePdf(TKvDB &db, int moveId, const QString &fileName, QString *error)
{
    // The report exists only inside this call and is released after the export.
    auto report = MoveReport(db, moveId);
    return report->ExportPdf(fileName, error);
}
