// Import speed: 50,000 assets of the equipment register read from an XLSX file, checked (every
// code looked up, numbers and dates read) and written in one transaction; against the mariadb
// command-line client loading the same rows from a CSV file with LOAD DATA LOCAL INFILE.
//
//   bench_import [--rows N] [--runs N]
//
// Uses the server of the test environment (INV_TEST_DB_*; scripts/bench starts one when they
// are not set) and a database of its own that is dropped afterwards.

#include "BenchTools.h"
#include "TestServer.h"
#include "XlsxFixture.h"

#include "io/AssetImport.h"

#include "db/KvDB.h"
#include "io/SheetData.h"
#include "schema/Restructur.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <vector>

using namespace TestSupport;

namespace {

const QStringList Columns = {"kodeskpd", "kodegolongan", "kodebidang", "kodekelompok", "kodesubkelompok",
                             "kodesubsubkelompok", "kodepemilik", "kodeprovinsi", "kodekabupaten",
                             "kodebidanglokasi", "kodeunitbidang", "kodetahunpembelian", "kodesatuankerja",
                             "kodesubsatuankerja", "nomorregister", "nama", "merek", "tipe", "ukuran", "harga",
                             "bahan", "pabrik", "rangka", "mesin", "polisi", "bpkb", "asalusul",
                             "nilaipenyusutanpertahun"};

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

// One asset: the codes, the register number, texts, a price and a rate.
QStringList Asset(int i)
{
    const QString year = QString("%1").arg(i % 25, 2, 10, QChar('0'));
    return {"1", "02", "03", "01", "01", QString("%1").arg(1 + i % 11, 3, 10, QChar('0')), "12", "33",
            QString("%1").arg(1 + i % 29, 2, 10, QChar('0')), "01", "01", year, "01", "01", QString::number(i),
            QString("Tempat Tidur Pasien %1").arg(i % 97), "Merek", QString("T-%1").arg(i % 50), "120x60",
            QString::number(1000000 + (qint64(i) * 7919) % 90000000) + ".5", "Besi", "P" + QString::number(i),
            "R" + QString::number(i), "M" + QString::number(i), "-", "-", "Pembelian", "12.5"};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = Bench::IntOption(app.arguments(), "--rows", 50000);
    const int runs = qMax(1, Bench::IntOption(app.arguments(), "--runs", 3));

    TTestDatabase t("bench_import");
    const TServerAddress a = t.Address();
    KvDB()->ConnectTo(a.host, a.user, a.port, t.Name(), a.password);
    RestructurDatabase(*KvDB());
    FillCodes(t);

    // The same rows as XLSX (numbers as number cells) and as CSV for the client.
    const QString xlsx = QDir(TempFolder()).filePath("assets.xlsx");
    const QString csv = QDir(TempFolder()).filePath("assets.csv");
    QList<QStringList> sheet{Columns};
    QByteArray csvText;
    for (int i = 1; i <= rows; ++i) {
        QStringList asset = Asset(i);
        csvText += asset.join(';').toUtf8() + '\n';
        asset[19] = "n:" + asset[19];
        asset[27] = "n:" + asset[27];
        sheet << asset;
    }
    if (!WriteTestXlsx(xlsx, sheet)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(xlsx));
        return 1;
    }
    QFile f(csv);
    if (!f.open(QIODevice::WriteOnly) || f.write(csvText) != csvText.size())
        return 1;
    f.close();
    std::printf("%d assets, XLSX %lld bytes, CSV %lld bytes\n", rows, QFileInfo(xlsx).size(), QFileInfo(csv).size());
    std::fflush(stdout);

    const QString load = QString("LOAD DATA LOCAL INFILE '%1' INTO TABLE inv_peralatanmesin CHARACTER SET utf8mb4 "
                                 "FIELDS TERMINATED BY ';' LINES TERMINATED BY '\\n' (%2)")
                             .arg(csv, Columns.join(", "));
    std::vector<double> client, ours;
    for (int r = 0; r < runs; ++r) {
        t.Exec("DELETE FROM inv_peralatanmesin");
        client.push_back(Bench::ClientMs(t, load, QString(), {"--local-infile=1"}));
        const QString loaded = t.Scalar("SELECT COUNT(*) FROM inv_peralatanmesin");
        t.Exec("DELETE FROM inv_peralatanmesin");
        int added = 0;
        int refused = 0;
        ours.push_back(Bench::TimeMs([&] {
            TAssetImport import(BarangRegister(), KvDB()->MainConnection());
            import.SetSheet(ReadSheetFile(xlsx));
            import.Check();
            refused = import.RefusedCount();
            added = import.Write();
        }));
        std::printf("run %d: client %.0f ms (%s rows), import %.0f ms (%d added, %d refused)\n", r + 1, client.back(),
                    qPrintable(loaded), ours.back(), added, refused);
        std::fflush(stdout);
    }
    const double c = Bench::Median(client);
    const double o = Bench::Median(ours);
    std::printf("median: LOAD DATA by the client %.0f ms, import from XLSX %.0f ms, ratio %.2f (target <= 3)\n", c, o,
                o / c);
    return 0;
}
