// Asset report speed: the inventory book and the depreciation report over 100,000 assets, each
// as its statement (against the mariadb client running the same statement), as PDF (against a
// plain QPdfWriter loop writing the same cells of the same rows) and as XLSX (against a plain
// libxlsxwriter loop writing the same cells, where the library is installed). The PDF is the one
// the program writes (pages counted, then laid out and written one at a time); its memory is the
// peak (VmHWM) of "inventarisasi report ... --pdf" as a process of its own, beside the most
// laid-out pages the writer held at once. The PDF and its plain loop are compared by the CPU time
// they take (both run in this process), the time on the clock printed beside it.
//
//   bench_asset_reports [--rows N] [--runs N] [--keep FOLDER]
//
// Uses the server of the test environment (INV_TEST_DB_*; scripts/bench starts one when they
// are not set) and a database of its own that is dropped afterwards.

#include "BenchTools.h"
#include "ProgramRun.h"
#include "TestServer.h"

#include "report/data/DatasetReportData.h"
#include "report/launcher/AssetReportLauncher.h"
#include "report/launcher/ReportLauncher.h"
#include "report/template/TemplateFinder.h"

#include "auth/User.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "schema/CreateDatabase.h"
#include "schema/Restructur.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#ifdef BENCH_HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

#include <cstdio>

using namespace TestSupport;

namespace {

// 100,000 assets: two thirds equipment, the rest medical and room items, bought 2000 to 2024.
void Fill(TTestDatabase &t, int rows)
{
    t.Exec("INSERT INTO inv_skpd (kode, nama) VALUES ('1', 'RSUD Sehat')");
    t.Exec("INSERT INTO inv_pemilikbarang (kode, nama) VALUES ('12', 'Pemerintah Kabupaten')");
    t.Exec("INSERT INTO inv_tahunbarang (kode, nama) SELECT LPAD(seq, 2, '0'), 2000 + seq FROM seq_0_to_24");
    t.Exec("INSERT INTO inv_satuankerja (kode, nama) VALUES ('01', 'Pelayanan Medis')");
    t.Exec("INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('01', '01', 'Rawat Inap')");
    const QString codes = "kodegolongan, kodebidang, kodekelompok, kodesubkelompok, kodesubsubkelompok, kodepemilik,"
                          " kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, kodetahunpembelian,"
                          " kodesatuankerja, kodesubsatuankerja, nomorregister, nama, nilaipenyusutanpertahun, kodeskpd,"
                          " harga";
    const QString values = "'02', LPAD(1 + seq MOD 21, 2, '0'), '01', '01', LPAD(1 + seq MOD 11, 3, '0'), '12', '33',"
                           " '05', '01', '01', LPAD(seq MOD 25, 2, '0'), '01', '01', seq,"
                           " CONCAT(ELT(1 + seq MOD 8, 'Ambulans', 'Tempat Tidur', 'Monitor', 'Infus Pump',"
                           " 'Kursi Roda', 'Genset', 'Komputer', 'Printer'), ' ', seq MOD 97), 5 + seq MOD 20, '1',"
                           " 1000000 + (seq * 7919) MOD 90000000";
    const int equipment = rows * 2 / 3;
    const int medical = (rows - equipment) / 2;
    t.Exec(QString("INSERT INTO inv_peralatanmesin (%1, merek, tipe, ukuran, bahan, asalusul) SELECT %2, 'Merek',"
                   " CONCAT('T-', seq MOD 50), '120x60', 'Besi', 'Pembelian' FROM seq_1_to_%3")
               .arg(codes, values)
               .arg(equipment));
    t.Exec(QString("INSERT INTO inv_medisnonmedis (%1, tahun, jenis, kondisi, merk, tipe, jumlah) SELECT %2, 2024,"
                   " IF(seq MOD 2, 'Medis', 'Non Medis'), 'Baik', 'Omron', 'HEM', 1 + seq MOD 3 FROM seq_1_to_%3")
               .arg(codes, values)
               .arg(medical));
    t.Exec(QString("INSERT INTO inv_ruang (%1, kondisi, namaruang, merk, model, jumlah) SELECT %2, 'Baik',"
                   " CONCAT('Ruang ', seq MOD 40), 'Olympic', 'Meja', 1 FROM seq_1_to_%3")
               .arg(codes, values)
               .arg(rows - equipment - medical));
}

// The plain loop: the report's cells (its columns' fields) of every row, each text at its
// column's place, 40 rows to a landscape F4 page; no grid, wrapping, groups or totals.
void PlainPdf(const TReportData &data, const QStringList &columns, const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setPageSize(QPageSize(QSizeF(330, 215), QPageSize::Millimeter));
    writer.setResolution(300);
    QPainter painter(&writer);
    painter.setFont(QFont("Arial", 7));
    QList<int> fields;
    for (const QString &c : columns)
        fields << data.FieldIndex(c);
    const double step = 3600.0 / qMax(1, int(fields.size()));
    for (int row = 0; row < data.RowCount(); ++row) {
        if (row && row % 40 == 0)
            writer.newPage();
        const double y = 300 + (row % 40) * 55;
        for (int i = 0; i < fields.size(); ++i)
            painter.drawText(QPointF(100 + i * step, y), fields[i] < 0 ? QString::number(row + 1) : data.DisplayText(row, fields[i]));
    }
}

// The peak resident memory (VmHWM, MiB) of the program writing the report to PDF as a process of
// its own, as GNU time reports it for its child (a child started from here directly would count
// this process's memory, which it inherits until it starts the program); 0 when it failed.
double ProgramPeakMiB(const QStringList &arguments)
{
    const QString peakFile = QDir(TempFolder()).filePath("bench_asset_reports.peak");
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start("/usr/bin/time", QStringList{"-f", "%M", "-o", peakFile, ProgramPath()} + arguments);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return 0;
    QFile f(peakFile);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().trimmed().split('\n').last().toDouble() / 1024;
}

#ifdef BENCH_HAVE_XLSXWRITER
// The plain loop: the same cells with libxlsxwriter, numbers as numbers, the rest as text.
void PlainXlsx(const TReportData &data, const QString &fileName)
{
    lxw_workbook *book = workbook_new(fileName.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    const int fields = data.FieldNames().size();
    for (int f = 0; f < fields; ++f)
        worksheet_write_string(sheet, 0, lxw_col_t(f), data.FieldNames()[f].toUtf8().constData(), nullptr);
    for (int row = 0; row < data.RowCount(); ++row)
        for (int f = 0; f < fields; ++f) {
            const QVariant v = data.Value(row, f);
            bool number = false;
            const double d = v.toString().toDouble(&number);
            if (number)
                worksheet_write_number(sheet, lxw_row_t(row + 1), lxw_col_t(f), d, nullptr);
            else
                worksheet_write_string(sheet, lxw_row_t(row + 1), lxw_col_t(f), data.DisplayText(row, f).toUtf8().constData(),
                                       nullptr);
        }
    workbook_close(book);
}
#endif

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int rows = 100000;
    int runs = 3;
    QString folder = QDir::tempPath() + "/bench_asset_reports";
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--rows")
            rows = args[i + 1].toInt();
        else if (args[i] == "--runs")
            runs = qMax(1, args[i + 1].toInt());
        else if (args[i] == "--keep")
            folder = args[i + 1];
    }
    QDir().mkpath(folder);
    if (ProgramPath().isEmpty())
        qputenv("INV_PROGRAM", INV_PROGRAM);
    SetReportFolder(QStringLiteral(INV_SOURCE_DIR) + "/resources/report");

    TTestDatabase t("bench_asetlap");
    const TServerAddress a = t.Address();
    KvDB()->ConnectTo(a.host, a.user, a.port, t.Name(), a.password);
    CreateDatabase(*KvDB(), t.Name());
    RestructurDatabase(*KvDB());
    std::printf("creating %d assets ...\n", rows);
    std::fflush(stdout);
    Fill(t, rows);
    CurrentUser().iduser = 1;
    CurrentUser().fullaccess = true;
    const QString settings = QDir(TempFolder()).filePath("bench_asset_reports.ini");
    WriteSettingsFile(settings, a, t.Name());

    for (const NAssetReport report : {NAssetReport::BukuInventaris, NAssetReport::Penyusutan}) {
        TAssetReportRequest request;
        request.report = report;
        request.asOf = QDate(2024, 12, 31);
        const auto registers = AssetReportRegisters(report);
        const QString name = AssetReportName(report);
        Bench::ClientMs(t, AssetReportSQL(request, registers)); // warm the buffer pool
        std::vector<double> client, statement, pdf, plainPdf, pdfCpu, plainPdfCpu, xlsx, plainXlsx;
        int listed = 0;
        TReportJob::TPdfRun run;
        for (int r = 0; r < runs; ++r) {
            client.push_back(Bench::ClientMs(t, AssetReportSQL(request, registers)));
            TAssetReportLauncher runner(request, registers, KvDB());
            statement.push_back(Bench::TimeMs([&] { runner.Open(); }));
            listed = runner.Query()->RecordCount();
            pdf.push_back(Bench::TimeMs([&] {
                pdfCpu.push_back(Bench::CpuTimeMs([&] { runner.Report()->ExportPdf(folder + "/" + name + ".pdf"); }));
            }));
            run = runner.Report()->LastPdfRun();
            const TDatasetReportData data(runner.Query());
            QStringList columns;
            TReportTemplate main;
            main.Load(ReportFolder() + AssetReportTemplate(report));
            for (const TListColumn &c : main.Columns)
                columns << c.Field;
            plainPdf.push_back(Bench::TimeMs([&] {
                plainPdfCpu.push_back(Bench::CpuTimeMs([&] { PlainPdf(data, columns, folder + "/" + name + "-plain.pdf"); }));
            }));
            xlsx.push_back(Bench::TimeMs([&] { runner.Report()->ExportXlsx(folder + "/" + name + ".xlsx"); }));
#ifdef BENCH_HAVE_XLSXWRITER
            plainXlsx.push_back(Bench::TimeMs([&] { PlainXlsx(data, folder + "/" + name + "-plain.xlsx"); }));
#endif
        }
        const QStringList command{"report", name, "--as-of", "31-12-2024", "--pdf", folder + "/" + name + "-program.pdf",
                                  "--settings", settings};
        const double peakAll = ProgramPeakMiB(command);
        std::printf("%s: %d rows, %d pages (laid out %d times, at most %d page held)\n", qPrintable(name), listed,
                    run.Pages, run.Passes, run.MostPagesHeld);
        std::printf("  statement %8.1f ms   mariadb client %8.1f ms   ratio %.2f (target <= 1.2)\n",
                    Bench::Median(statement), Bench::Median(client), Bench::Median(statement) / Bench::Median(client));
        const double ratio = Bench::Median(pdfCpu) / Bench::Median(plainPdfCpu);
        Bench::PrintGoal(QString("asset_reports: %1 of %2 assets to PDF (%3 pages) vs a plain QPdfWriter loop, CPU time")
                             .arg(name)
                             .arg(listed)
                             .arg(run.Pages),
                         QString("%1x (%2 s vs %3 s; on the clock %4 s vs %5 s)")
                             .arg(ratio, 0, 'f', 2)
                             .arg(Bench::Median(pdfCpu) / 1000, 0, 'f', 1)
                             .arg(Bench::Median(plainPdfCpu) / 1000, 0, 'f', 1)
                             .arg(Bench::Median(pdf) / 1000, 0, 'f', 1)
                             .arg(Bench::Median(plainPdf) / 1000, 0, 'f', 1),
                         "at most 2x", ratio <= 2);
        Bench::PrintGoal(QString("asset_reports: %1 to PDF, peak memory of inventarisasi report --pdf").arg(name),
                         QString("%1 MiB, at most %2 laid-out page held at once").arg(peakAll, 0, 'f', 0).arg(run.MostPagesHeld),
                         "at most 150 MiB, flat in the pages", peakAll > 0 && peakAll <= 150 && run.MostPagesHeld <= 1);
        if (plainXlsx.empty())
            std::printf("  XLSX      %8.1f ms   (libxlsxwriter not installed: no plain loop)\n", Bench::Median(xlsx));
        else
            std::printf("  XLSX      %8.1f ms   plain libxlsxwriter loop %8.1f ms   ratio %.2f (target <= 2)\n",
                        Bench::Median(xlsx), Bench::Median(plainXlsx), Bench::Median(xlsx) / Bench::Median(plainXlsx));
        std::fflush(stdout);
    }
    return 0;
}
