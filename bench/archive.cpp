// Backup archive speed against gzip: generates a dump-like SQL file (extended INSERT lines with
// varied codes, names, dates and amounts), then times PackFiles against "gzip -9 -k" on the same
// file and UnpackFiles against "gzip -d", and checks that both round trips give the file back.
//
//   bench_archive [--size MB] [--runs N] [--dir FOLDER]
//
// Defaults: 200 MB, one run of each, a temporary folder under $INV_BENCH_TMP or the system's
// temporary folder (about four times the size is needed on disk).

#include "core/archive/Archive.h"
#include "core/util/Errors.h"
#include "core/util/KvFunctions.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// A small deterministic generator, so every run compresses the same text.
struct TRandom {
    quint64 state = 0x9E3779B97F4A7C15ull;
    quint32 Next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return quint32(state >> 16);
    }
    int Below(int n) { return int(Next() % quint32(n)); }
};

const char *const Words[] = {"Meja",     "Kursi",   "Lemari",  "Komputer", "Printer",  "Tempat",  "Tidur",
                             "Pasien",   "Kayu",    "Besi",    "Stainless", "Monitor", "Infus",   "Stetoskop",
                             "Tensimeter", "Kulkas", "Vaksin", "AC",       "Split",    "Genset",  "Ambulans",
                             "Rak",      "Arsip",   "Lampu",   "Operasi",  "Sterilisator", "Timbangan", "Bayi",
                             "Dewasa",   "Ruang",   "Rawat",   "Inap",     "Jalan",    "Poli",    "Gigi",
                             "Laboratorium", "Radiologi", "Farmasi", "Gudang", "Dapur"};
const char *const Rooms[] = {"IGD", "ICU", "Poli Umum", "Poli Anak", "Rawat Inap Melati", "Rawat Inap Mawar",
                             "Laboratorium", "Radiologi", "Farmasi", "Tata Usaha", "Keuangan", "Gudang"};

QByteArray Row(TRandom &random, int id)
{
    QByteArray name;
    const int words = 2 + random.Below(4);
    for (int w = 0; w < words; ++w) {
        if (w)
            name += ' ';
        name += Words[random.Below(int(std::size(Words)))];
    }
    const int year = 1995 + random.Below(30);
    QByteArray row = "(" + QByteArray::number(id) + ",'02." + QByteArray::number(3 + random.Below(7)).rightJustified(2, '0') +
                     "." + QByteArray::number(1 + random.Below(12)).rightJustified(2, '0') + "." +
                     QByteArray::number(1 + random.Below(20)).rightJustified(2, '0') + "." +
                     QByteArray::number(1 + random.Below(99)).rightJustified(3, '0') + "','" + name + "','" +
                     Rooms[random.Below(int(std::size(Rooms)))] + "'," + QByteArray::number(year) + ",'" +
                     QByteArray::number(year) + "-" + QByteArray::number(1 + random.Below(12)).rightJustified(2, '0') +
                     "-" + QByteArray::number(1 + random.Below(28)).rightJustified(2, '0') + "'," +
                     QByteArray::number(1 + random.Below(5)) + "," + QByteArray::number(random.Below(90000) * 1000 + 50000) +
                     ".0000,'" + (random.Below(4) ? "Baik" : "Kurang Baik") + "'," +
                     (random.Below(3) ? QByteArray("NULL") : "'SN" + QByteArray::number(random.Next(), 16).toUpper() + "'") +
                     "," + QByteArray::number(1 + random.Below(40)) + ",'2024-0" + QByteArray::number(1 + random.Below(9)) +
                     "-1" + QByteArray::number(random.Below(10)) + " 0" + QByteArray::number(random.Below(10)) + ":" +
                     QByteArray::number(10 + random.Below(50)) + ":00')";
    return row;
}

bool GenerateDump(const QString &path, qint64 targetBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    TRandom random;
    QByteArray chunk =
        "-- MariaDB dump 10.19  Distrib 10.11.6-MariaDB, for debian-linux-gnu (x86_64)\n--\n"
        "-- Host: 127.0.0.1    Database: inventarisasi\n"
        "-- ------------------------------------------------------\n\n"
        "/*!40101 SET NAMES utf8mb4 */;\n\nDROP TABLE IF EXISTS `inv_barang`;\n"
        "CREATE TABLE `inv_barang` (\n  `id` int(11) NOT NULL AUTO_INCREMENT,\n  `kodebarang` varchar(30),\n"
        "  `nama` varchar(100),\n  `ruang` varchar(60),\n  `tahun` int(11),\n  `tglperolehan` date,\n"
        "  `jumlah` int(11),\n  `harga` decimal(19,4),\n  `kondisi` varchar(20),\n  `noseri` varchar(30),\n"
        "  `iduser` int(11),\n  `tglinput` datetime,\n  PRIMARY KEY (`id`)\n) ENGINE=InnoDB;\n\n"
        "LOCK TABLES `inv_barang` WRITE;\n";
    qint64 written = 0;
    int id = 0;
    while (written + chunk.size() < targetBytes) {
        // mysqldump's extended inserts: one statement of many rows per line, about 16 KB long.
        QByteArray line = "INSERT INTO `inv_barang` VALUES ";
        while (line.size() < 16000) {
            if (line.size() > 40)
                line += ',';
            line += Row(random, ++id);
        }
        line += ";\n";
        chunk += line;
        if (chunk.size() > 1024 * 1024) {
            if (file.write(chunk) != chunk.size())
                return false;
            written += chunk.size();
            chunk.clear();
        }
    }
    chunk += "UNLOCK TABLES;\n-- Dump completed on 2024-01-05 10:30:00\n";
    return file.write(chunk) == chunk.size();
}

QByteArray FileMD5(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    return hash.result().toHex();
}

// Best wall-clock time of the runs, in seconds.
double Time(int runs, const std::function<void()> &work)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

void Check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "bench_archive: %s\n", what);
        std::exit(1);
    }
}

double MB(qint64 bytes) { return bytes / (1024.0 * 1024.0); }

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qint64 sizeMB = 200;
    int runs = 1;
    QString base = qEnvironmentVariable("INV_BENCH_TMP", QDir::tempPath());
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--size")
            sizeMB = args[i + 1].toLongLong();
        else if (args[i] == "--runs")
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--dir")
            base = args[i + 1];
    }

    QTemporaryDir dir(base + "/inv-bench-archive-XXXXXX");
    Check(dir.isValid(), "no temporary folder");
    QDir().mkpath(dir.filePath("gz"));
    QDir().mkpath(dir.filePath("out"));
    const QString dump = dir.filePath("backupdatabase.sql");
    const QString archive = dir.filePath("bench.sql.tqb");
    const QString gz = dir.filePath("gz/backupdatabase.sql.gz");

    std::printf("bench_archive: generating %lld MB of dump-like SQL in %s\n", sizeMB, qPrintable(dir.path()));
    std::fflush(stdout);
    Check(GenerateDump(dump, sizeMB * 1024 * 1024), "could not write the dump");
    const qint64 dumpSize = QFileInfo(dump).size();
    const QByteArray dumpMD5 = FileMD5(dump);

    try {
        const double pack = Time(runs, [&] { PackFiles({dump}, archive); });
        const double gzip = Time(runs, [&] {
            Check(RunProgram("gzip", {"-9", "-k", "-f", dump}, true) == 0, "gzip -9 failed");
            Check(QFile::rename(dump + ".gz", gz) || (QFile::remove(gz) && QFile::rename(dump + ".gz", gz)),
                  "could not move the gzip file");
        });
        const double unpack = Time(runs, [&] { UnpackFiles(archive, dir.filePath("out")); });
        const double gunzip = Time(runs, [&] {
            QFile::remove(dir.filePath("gz/backupdatabase.sql"));
            Check(RunProgram("gzip", {"-d", "-k", "-f", gz}, true) == 0, "gzip -d failed");
        });
        Check(FileMD5(dir.filePath("out/backupdatabase.sql")) == dumpMD5, "UnpackFiles did not give the dump back");
        Check(FileMD5(dir.filePath("gz/backupdatabase.sql")) == dumpMD5, "gzip -d did not give the dump back");

        const qint64 archiveSize = QFileInfo(archive).size(), gzSize = QFileInfo(gz).size();
        std::printf("dump            %8.1f MB\n", MB(dumpSize));
        std::printf("pack    PackFiles   %7.2f s  %7.1f MB (%.1f%%)   gzip -9 -k %7.2f s  %7.1f MB (%.1f%%)   time ratio %.2f\n",
                    pack, MB(archiveSize), 100.0 * archiveSize / dumpSize, gzip, MB(gzSize), 100.0 * gzSize / dumpSize,
                    pack / gzip);
        std::printf("unpack  UnpackFiles %7.2f s                        gzip -d    %7.2f s                        time ratio %.2f\n",
                    unpack, gunzip, unpack / gunzip);
        std::printf("target: pack within 1.1x of gzip -9: %s\n", pack / gzip <= 1.1 ? "met" : "NOT met");
    } catch (const EInvError &e) {
        Check(false, qPrintable(e.Message()));
    }
    return 0;
}
