// Import speed and memory: 100,000 assets of the equipment register written as an XLSX file
// (libxlsxwriter when it is installed, else the tests' workbook writer) and as a CSV file,
// imported by the program's own command (`inventarisasi import alat FILE`: read, every code
// looked up, numbers and dates checked, written in one transaction), against the mariadb
// command-line client loading the same CSV with LOAD DATA LOCAL INFILE. Prints rows per second,
// the ratio to the client and the peak memory (VmHWM, through GNU time) of the importing
// process, whole and per row above a one-row import. --phases adds where the memory goes inside one process (the
// rows read, the header matched, the rows checked).
//
//   bench_import [--rows N] [--runs N] [--phases]      (--runs 0: the phases only)
//
// Uses the server of the test environment (INV_TEST_DB_*; scripts/bench starts one when they
// are not set) and a database of its own that is dropped afterwards.

#include "BenchTools.h"
#include "ProgramRun.h"
#include "TestServer.h"
#include "XlsxFixture.h"

#include "io/AssetImport.h"

#include "db/KvDB.h"
#include "io/SheetData.h"
#include "schema/Restructur.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <QProcess>

#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <vector>

#ifdef BENCH_HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

using namespace TestSupport;

namespace {

const QStringList Columns = {"kodeskpd", "kodegolongan", "kodebidang", "kodekelompok", "kodesubkelompok",
                             "kodesubsubkelompok", "kodepemilik", "kodeprovinsi", "kodekabupaten",
                             "kodebidanglokasi", "kodeunitbidang", "kodetahunpembelian", "kodesatuankerja",
                             "kodesubsatuankerja", "nomorregister", "nama", "merek", "tipe", "ukuran", "harga",
                             "bahan", "pabrik", "rangka", "mesin", "polisi", "bpkb", "asalusul",
                             "nilaipenyusutanpertahun"};
// The columns written as number cells in the workbook.
const QList<int> NumberColumns = {19, 27};

void FillCodes(TTestDatabase &t)
{
    t.Exec("INSERT INTO inv_skpd (kode, nama) VALUES ('1', 'RSUD Sehat')");
    t.Exec("INSERT INTO inv_pemilikbarang (kode, nama) VALUES ('12', 'Pemerintah Kabupaten')");
    t.Exec("INSERT INTO inv_bidangwilayah (kode, nama) VALUES ('01', 'Kesehatan')");
    t.Exec("INSERT INTO inv_bidangunit (kodebidang, kode, nama) VALUES ('01', '01', 'Rumah Sakit')");
    t.Exec("INSERT INTO inv_tahunbarang (kode, nama) SELECT LPAD(seq, 2, '0'), 2000 + seq FROM seq_0_to_24");
    t.Exec("INSERT INTO inv_satuankerja (kode, nama) VALUES ('01', 'Pelayanan Medis')");
    t.Exec("INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('01', '01', 'Rawat Inap')");
}

// One asset: the codes, the register number, texts, a whole price and a rate (whole numbers, so
// that the client's LOAD DATA and the import read the CSV alike).
QStringList Asset(int i)
{
    const QString year = QString("%1").arg(i % 25, 2, 10, QChar('0'));
    return {"1", "02", "03", "01", "01", QString("%1").arg(1 + i % 11, 3, 10, QChar('0')), "12", "33",
            QString("%1").arg(1 + i % 29, 2, 10, QChar('0')), "01", "01", year, "01", "01", QString::number(i),
            QString("Tempat Tidur Pasien %1").arg(i % 97), "Merek", QString("T-%1").arg(i % 50), "120x60",
            QString::number(1000000 + (qint64(i) * 7919) % 90000000), "Besi", "P" + QString::number(i),
            "R" + QString::number(i), "M" + QString::number(i), "-", "-", "Pembelian", "12"};
}

bool WriteXlsx(const QString &path, int rows)
{
#ifdef BENCH_HAVE_XLSXWRITER
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    lxw_workbook *book = workbook_new_opt(path.toUtf8().constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    for (int c = 0; c < Columns.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), Columns.at(c).toUtf8().constData(), nullptr);
    for (int i = 1; i <= rows; ++i) {
        const QStringList asset = Asset(i);
        for (int c = 0; c < asset.size(); ++c) {
            if (NumberColumns.contains(c))
                worksheet_write_number(sheet, lxw_row_t(i), lxw_col_t(c), asset.at(c).toDouble(), nullptr);
            else
                worksheet_write_string(sheet, lxw_row_t(i), lxw_col_t(c), asset.at(c).toUtf8().constData(), nullptr);
        }
    }
    return workbook_close(book) == LXW_NO_ERROR;
#else
    QList<QStringList> sheet{Columns};
    for (int i = 1; i <= rows; ++i) {
        QStringList asset = Asset(i);
        for (int c : NumberColumns)
            asset[c] = "n:" + asset[c];
        sheet << asset;
    }
    return WriteTestXlsx(path, sheet);
#endif
}

bool WriteCsv(const QString &path, int rows)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(Columns.join(';').toUtf8() + '\n');
    for (int i = 1; i <= rows; ++i)
        f.write(Asset(i).join(';').toUtf8() + '\n');
    return f.error() == QFile::NoError;
}

// One run of the program: milliseconds, its peak resident memory in KiB (VmHWM) and whether it
// exited with 0. The peak is the one GNU time reports for its child: a child this process
// started itself would count this process's own memory, which it inherits until it starts the
// program.
struct TRun {
    double ms = 0;
    long peakKiB = 0;
    bool ok = false;
};
TRun RunProgram(const QStringList &arguments)
{
    const QString peakFile = QDir(TempFolder()).filePath("bench_import.peak");
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    TRun run;
    QElapsedTimer timer;
    timer.start();
    p.start("/usr/bin/time", QStringList{"-f", "%M", "-o", peakFile, ProgramPath()} + arguments);
    if (!p.waitForFinished(-1))
        return run;
    run.ms = double(timer.nsecsElapsed()) / 1e6;
    run.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    QFile f(peakFile);
    if (f.open(QIODevice::ReadOnly))
        run.peakKiB = f.readAll().trimmed().split('\n').last().toLong();
    return run;
}

// The bytes this process has allocated now (malloc's count: memory given back to the system or
// not, it is what the data holds).
double AllocatedBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

// The CPU time this process has used, ms (less noisy than the wall time on a shared machine).
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Where the memory of an import goes, in this process: the rows read, then held by the import,
// then checked (the results with their values); with the time of each step.
void Phases(const QString &file, int rows)
{
    const double start = AllocatedBytes();
    TAssetImport import(BarangRegister(), KvDB()->MainConnection());
    double read = 0, held = 0, readMs = 0, checkMs = 0;
    const double cpuStart = CpuMs();
    double readCpu = 0;
    {
        TSheet sheet;
        readMs = Bench::TimeMs([&] { sheet = ReadSheetFile(file); });
        readCpu = CpuMs() - cpuStart;
        read = AllocatedBytes();
        import.SetSheet(sheet);
    }
    held = AllocatedBytes();
    const double cpuChecking = CpuMs();
    checkMs = Bench::TimeMs([&] { import.Check(); });
    const double checkCpu = CpuMs() - cpuChecking;
    const double checked = AllocatedBytes();
    const auto perRow = [&](double bytes) { return bytes / rows; };
    std::printf("  %s in one process: read %.0f ms (CPU %.0f ms), %.0f B a row; held by the import %.0f B a row; checked %.0f ms (CPU %.0f ms), "
                "then %.0f B a row (the results with their values %.0f B a row); %d accepted\n",
                qPrintable(QFileInfo(file).suffix()), readMs, readCpu, perRow(read - start), perRow(held - start), checkMs, checkCpu,
                perRow(checked - start), perRow(checked - held), import.AcceptedCount());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = Bench::IntOption(app.arguments(), "--rows", 100000);
    // --runs 0 with --phases: only the look inside one process.
    const int runs = qMax(0, Bench::IntOption(app.arguments(), "--runs", 1));
    if (ProgramPath().isEmpty())
        qputenv("INV_PROGRAM", INV_PROGRAM);

    TTestDatabase t("bench_import");
    const TServerAddress a = t.Address();
    KvDB()->ConnectTo(a.host, a.user, a.port, t.Name(), a.password);
    RestructurDatabase(*KvDB());
    FillCodes(t);
    const QString settings = QDir(TempFolder()).filePath("bench_import.ini");
    WriteSettingsFile(settings, a, t.Name());

    const QString xlsx = QDir(TempFolder()).filePath("assets.xlsx");
    const QString csv = QDir(TempFolder()).filePath("assets.csv");
    const QString oneXlsx = QDir(TempFolder()).filePath("one.xlsx");
    const QString oneCsv = QDir(TempFolder()).filePath("one.csv");
    if (!WriteXlsx(xlsx, rows) || !WriteCsv(csv, rows) || !WriteXlsx(oneXlsx, 1) || !WriteCsv(oneCsv, 1)) {
        std::fprintf(stderr, "cannot write the files\n");
        return 1;
    }
    std::printf("%d assets, XLSX %lld bytes, CSV %lld bytes\n", rows, QFileInfo(xlsx).size(), QFileInfo(csv).size());
    std::fflush(stdout);

    const QString load = QString("LOAD DATA LOCAL INFILE '%1' INTO TABLE inv_peralatanmesin CHARACTER SET utf8mb4 "
                                 "FIELDS TERMINATED BY ';' LINES TERMINATED BY '\\n' IGNORE 1 LINES (%2)")
                             .arg(csv, Columns.join(", "));
    const auto import = [&](const QString &file) {
        t.Exec("DELETE FROM inv_peralatanmesin");
        const TRun run = RunProgram({"import", "alat", file, "--settings", settings});
        const QString added = t.Scalar("SELECT COUNT(*) FROM inv_peralatanmesin");
        if (!run.ok)
            std::printf("  import of %s failed (%s rows in the table)\n", qPrintable(file), qPrintable(added));
        return run;
    };
    if (app.arguments().contains("--phases")) {
        Phases(xlsx, rows);
        Phases(csv, rows);
    }
    if (runs == 0)
        return 0;
    // The program's own memory with a one-row file: what the rows add is measured above it.
    const TRun baseXlsx = import(oneXlsx);
    const TRun baseCsv = import(oneCsv);
    std::vector<double> client, xlsxMs, csvMs;
    std::vector<double> xlsxPeak, csvPeak;
    for (int r = 0; r < runs; ++r) {
        t.Exec("DELETE FROM inv_peralatanmesin");
        client.push_back(Bench::ClientMs(t, load, QString(), {"--local-infile=1"}));
        const QString loaded = t.Scalar("SELECT COUNT(*) FROM inv_peralatanmesin");
        const TRun x = import(xlsx);
        const TRun c = import(csv);
        xlsxMs.push_back(x.ms);
        csvMs.push_back(c.ms);
        xlsxPeak.push_back(double(x.peakKiB));
        csvPeak.push_back(double(c.peakKiB));
        std::printf("run %d: LOAD DATA %.0f ms (%s rows); import XLSX %.0f ms, peak %.0f MiB; import CSV %.0f ms, peak %.0f MiB\n",
                    r + 1, client.back(), qPrintable(loaded), x.ms, double(x.peakKiB) / 1024, c.ms,
                    double(c.peakKiB) / 1024);
        std::fflush(stdout);
    }
    const double load_ = Bench::Median(client);
    const auto line = [&](const char *what, double ms, double peakKiB, long baseKiB) {
        std::printf("%s: %.0f ms, %.0f rows/s, ratio %.2f to LOAD DATA (goal <= 1.5); peak %.0f MiB, %.2f KB a row "
                    "(goal <= 2), %.2f KB a row above a one-row import (%.0f MiB)\n",
                    what, ms, rows / (ms / 1000), ms / load_, peakKiB / 1024, peakKiB * 1.024 / rows,
                    (peakKiB - double(baseKiB)) * 1.024 / rows, double(baseKiB) / 1024);
    };
    std::printf("median of %d: LOAD DATA by the client %.0f ms, %.0f rows/s\n", runs, load_, rows / (load_ / 1000));
    line("import XLSX", Bench::Median(xlsxMs), Bench::Median(xlsxPeak), baseXlsx.peakKiB);
    line("import CSV ", Bench::Median(csvMs), Bench::Median(csvPeak), baseCsv.peakKiB);
    // The rows of the README's table, each with its goal.
    const QString assets = QLocale(QLocale::English).toString(rows);
    const auto timeGoal = [&](const char *format, double ms) {
        const double ratio = ms / load_;
        Bench::PrintGoal(QString("import: %1 assets, %2 vs LOAD DATA LOCAL by the client").arg(assets, format),
                         QString("%1x (%2 s vs %3 s)").arg(ratio, 0, 'f', 2).arg(ms / 1000, 0, 'f', 1).arg(load_ / 1000, 0, 'f', 1),
                         "at most 1.5x", ratio <= 1.5);
    };
    const auto memoryGoal = [&](const char *format, double peakKiB) {
        const double perRow = peakKiB * 1.024 / rows;
        Bench::PrintGoal(QString("import: %1 assets, %2, peak memory").arg(assets, format),
                         QString("%1 KB a row (%2 MiB)").arg(perRow, 0, 'f', 2).arg(peakKiB / 1024, 0, 'f', 0),
                         "at most 2 KB a row", perRow <= 2);
    };
    timeGoal("XLSX", Bench::Median(xlsxMs));
    timeGoal("CSV", Bench::Median(csvMs));
    memoryGoal("XLSX", Bench::Median(xlsxPeak));
    memoryGoal("CSV", Bench::Median(csvPeak));
    std::fflush(stdout);
    return 0;
}
