// Backup archive speed against gzip: generates a dump-like SQL file (extended INSERT lines with
// varied codes, names, dates and amounts), then times PackFiles against "gzip -9 -k" on the same
// file and UnpackFiles against "gzip -d", and checks that both round trips give the file back.
//
// It also reads the archive's dump as a stream (TArchiveInput, the way a restore feeds mysql)
// and reports the peak resident memory of the whole run, which must stay small whatever the
// dump's size (try --size 2000 for a dump near the format's 2 GB limit per entry). Last, it
// packs and unpacks an archive of many small entries (--entries N, default 50,000).
//
//   bench_archive [--size MB] [--runs N] [--dir FOLDER] [--entries N]
//
// Defaults: 200 MB, one run of each, a temporary folder under $INV_BENCH_TMP or the system's
// temporary folder (about four times the size is needed on disk).

#include "core/archive/Archive.h"
#include "core/util/Errors.h"
#include "core/util/KvFunctions.h"

#include "BenchTools.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include <sys/resource.h>

namespace {

// A small deterministic generator, so every run compresses the same text.
struct TRandom {
    // Fixed seed, so the same --size always yields the same dump and runs compress identical text.
    quint64 state = 0x9E3779B97F4A7C15ull;
    // One xorshift step with shifts 13, 7 and 17 on the 64-bit state; it returns bits 16 to 47 of
    // the new state.
    quint32 Next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return quint32(state >> 16);
    }
    // Maps a draw to 0..n-1 by remainder; n must be above zero.
    int Below(int n) { return int(Next() % quint32(n)); }
};

// Item words and room names for the rows, picked by index through Below(std::size(...)), so adding
// a word needs no other change.
const char *const Words[] = {"Meja",     "Kursi",   "Lemari",  "Komputer", "Printer",  "Tempat",  "Tidur",
                             "Pasien",   "Kayu",    "Besi",    "Stainless", "Monitor", "Infus",   "Stetoskop",
                             "Tensimeter", "Kulkas", "Vaksin", "AC",       "Split",    "Genset",  "Ambulans",
                             "Rak",      "Arsip",   "Lampu",   "Operasi",  "Sterilisator", "Timbangan", "Bayi",
                             "Dewasa",   "Ruang",   "Rawat",   "Inap",     "Jalan",    "Poli",    "Gigi",
                             "Laboratorium", "Radiologi", "Farmasi", "Gudang", "Dapur"};
const char *const Rooms[] = {"IGD", "ICU", "Poli Umum", "Poli Anak", "Rawat Inap Melati", "Rawat Inap Mawar",
                             "Laboratorium", "Radiologi", "Farmasi", "Tata Usaha", "Keuangan", "Gudang"};

// One parenthesised VALUES tuple in the order of the twelve inv_barang columns the header creates,
// for example (7,'02.05.11.03.042','Meja
// Kursi','ICU',2003,'2003-04-17',2,1234050000.0000,'Baik',NULL,12,'2024-03-14 05:37:00'), with the
// SQL quotes written in.
QByteArray Row(TRandom &random, int id)
{
    QByteArray name;
    // Two to five words per name.
    const int words = 2 + random.Below(4);
    for (int w = 0; w < words; ++w) {
        if (w)
            name += ' ';
        name += Words[random.Below(int(std::size(Words)))];
    }
    // The purchase year 1995..2024 is used for both the tahun column and the date; the day stays
    // 1..28, so every month gives a valid date.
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

// Writes a mysqldump-like file that is at least targetBytes long, plus at most one line and the
// trailer; false when the file cannot be opened or a write is short.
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
    // Counts bytes already flushed plus the pending chunk, so the loop stops once the target is
    // reached.
    while (written + chunk.size() < targetBytes) {
        // mysqldump's extended inserts: one statement of many rows per line, about 16 KB long.
        QByteArray line = "INSERT INTO `inv_barang` VALUES ";
        // The prefix is 32 bytes, so the comma check below skips only the first row; rows are
        // added until the line reaches 16,000 bytes.
        while (line.size() < 16000) {
            if (line.size() > 40)
                line += ',';
            line += Row(random, ++id);
        }
        line += ";\n";
        chunk += line;
        // Flushing in about 1 MB pieces keeps this process's memory flat whatever the target size.
        if (chunk.size() > 1024 * 1024) {
            if (file.write(chunk) != chunk.size())
                return false;
            written += chunk.size();
            chunk.clear();
        }
    }
    // The trailer is added even when nothing was flushed, for example with --size 0, which writes
    // only the header and trailer.
    chunk += "UNLOCK TABLES;\n-- Dump completed on 2024-01-05 10:30:00\n";
    return file.write(chunk) == chunk.size();
}

// Hex MD5 of the whole file; an empty result when it cannot be opened, so a missing output fails
// the comparison with the dump's hash.
QByteArray FileMD5(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    return hash.result().toHex();
}

// CPU seconds (user + system) used so far by this process and by its waited-for children.
double CpuSeconds()
{
    // Children count only once waited for, so the gzip runs are included only as far as RunProgram
    // waits for them.
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        total += usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                 usage.ru_stime.tv_usec / 1e6;
    }
    return total;
}

struct TTiming {
    // Starts high so the first run always replaces it; each field keeps the fastest run
    // separately, so wall and cpu may come from different runs.
    double wall = 1e9; // best wall-clock seconds of the runs
    double cpu = 1e9;  // best CPU seconds of the runs (not disturbed by other load on the machine)
};

// Best of runs, not the median. The CPU part also includes child processes, which makes the gzip
// timings comparable with the in-process PackFiles.
TTiming Time(int runs, const std::function<void()> &work)
{
    TTiming best;
    for (int i = 0; i < runs; ++i) {
        const double cpuStart = CpuSeconds();
        QElapsedTimer timer;
        timer.start();
        work();
        best.wall = std::min(best.wall, timer.nsecsElapsed() / 1e9);
        best.cpu = std::min(best.cpu, CpuSeconds() - cpuStart);
    }
    return best;
}

// Ends the whole program with exit status 1; the temporary folder is not cleaned up on this path.
void Check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "bench_archive: %s\n", what);
        std::exit(1);
    }
}

// Binary megabytes, 1,048,576 bytes.
double MB(qint64 bytes) { return bytes / (1024.0 * 1024.0); }

// Peak resident memory of this process so far, in MB.
double PeakMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MB.
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qint64 sizeMB = 200;
    int runs = 1;
    int entries = 50000;
    QString base = qEnvironmentVariable("INV_BENCH_TMP", QDir::tempPath());
    const QStringList args = app.arguments();
    // Options are read as name-value pairs at odd positions; an unknown name also consumes the
    // word after it.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--size")
            sizeMB = args[i + 1].toLongLong();
        else if (args[i] == "--runs")
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--dir")
            base = args[i + 1];
        else if (args[i] == "--entries")
            entries = std::max(1, args[i + 1].toInt());
    }

    // The six X are replaced to make a unique folder, which is removed with its contents when dir
    // goes out of scope.
    QTemporaryDir dir(base + "/inv-bench-archive-XXXXXX");
    Check(dir.isValid(), "no temporary folder");
    // gzip -d in gz/ writes a file named backupdatabase.sql, which must not overwrite the original
    // dump; out/ takes UnpackFiles' copy.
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
        const TTiming pack = Time(runs, [&] { PackFiles({dump}, archive); });
        const TTiming gzip = Time(runs, [&] {
            // -k keeps the dump for the later steps and runs; -f replaces a .gz left by an earlier
            // run.
            Check(RunProgram("gzip", {"-9", "-k", "-f", dump}, true) == 0, "gzip -9 failed");
            // rename fails when the target exists, as on the second run, so the old file is
            // removed and the rename tried again.
            Check(QFile::rename(dump + ".gz", gz) || (QFile::remove(gz) && QFile::rename(dump + ".gz", gz)),
                  "could not move the gzip file");
        });
        // Runs after the gzip step, so the archive from the pack step is the input.
        const TTiming unpack = Time(runs, [&] { UnpackFiles(archive, dir.filePath("out")); });
        const TTiming gunzip = Time(runs, [&] {
            // Removes the previous output so each run decompresses from scratch.
            QFile::remove(dir.filePath("gz/backupdatabase.sql"));
            Check(RunProgram("gzip", {"-d", "-k", "-f", gz}, true) == 0, "gzip -d failed");
        });
        qint64 streamed = 0;
        // Reads every entry through one 64 KB buffer and only counts bytes, so memory stays that
        // of the reader, not of the dump. Read returning 0 ends an entry, and Next moves on.
        const TTiming stream = Time(runs, [&] {
            TArchiveInput input(archive);
            std::vector<char> buffer(64 * 1024);
            streamed = 0;
            while (input.Next())
                while (const qint64 n = input.Read(buffer.data(), qint64(buffer.size())))
                    streamed += n;
        });
        // The archive holds the dump alone, so the streamed bytes must equal its size.
        Check(streamed == dumpSize, "TArchiveInput did not give the whole dump");
        Check(FileMD5(dir.filePath("out/backupdatabase.sql")) == dumpMD5, "UnpackFiles did not give the dump back");
        Check(FileMD5(dir.filePath("gz/backupdatabase.sql")) == dumpMD5, "gzip -d did not give the dump back");

        const qint64 archiveSize = QFileInfo(archive).size(), gzSize = QFileInfo(gz).size();
        std::printf("dump %.1f MB; best of %d run(s); wall-clock seconds, CPU seconds in brackets\n", MB(dumpSize), runs);
        // A ratio above 1 means PackFiles was slower than gzip; for example, 12 s against 10 s
        // prints 1.20.
        std::printf("pack    PackFiles   %7.2f s (%6.2f)  %6.1f MB (%.1f%%)   gzip -9 -k %7.2f s (%6.2f)  %6.1f MB (%.1f%%)"
                    "   ratio %.2f (CPU %.2f)\n",
                    pack.wall, pack.cpu, MB(archiveSize), 100.0 * archiveSize / dumpSize, gzip.wall, gzip.cpu, MB(gzSize),
                    100.0 * gzSize / dumpSize, pack.wall / gzip.wall, pack.cpu / gzip.cpu);
        std::printf("unpack  UnpackFiles %7.2f s (%6.2f)                        gzip -d    %7.2f s (%6.2f)"
                    "                        ratio %.2f (CPU %.2f)\n",
                    unpack.wall, unpack.cpu, gunzip.wall, gunzip.cpu, unpack.wall / gunzip.wall, unpack.cpu / gunzip.cpu);
        std::printf("stream  TArchiveInput %5.2f s (%6.2f)   the dump read as a stream, as a restore feeds mysql\n",
                    stream.wall, stream.cpu);
        // Met when pack CPU is at most 1.1 times gzip's; for example, 10.5 s vs 10.0 s gives
        // 1.05x, which is met.
        Bench::PrintGoal(QString::asprintf("archive: pack a %.0f MB dump vs gzip -9 (CPU time)", MB(dumpSize)),
                         QString::asprintf("%.2fx (%.1f s vs %.1f s); unpack vs gzip -d %.2fx", pack.cpu / gzip.cpu, pack.cpu,
                                           gzip.cpu, unpack.cpu / gunzip.cpu),
                         "within 1.1x", pack.cpu / gzip.cpu <= 1.1);
        // The peak covers the whole run so far, including dump generation and hashing.
        std::printf("peak resident memory of the run: %.1f MB (dump %.1f MB)\n", PeakMB(), MB(dumpSize));
        std::fflush(stdout);

        // Many small entries: the unpack must stay linear in their count.
        QFile::remove(dump);
        // The large files are deleted first to free disk space for the many small ones.
        QFile::remove(archive);
        const QString small = dir.filePath("small");
        const QString smallOut = dir.filePath("small-out");
        QDir().mkpath(small);
        QDir().mkpath(smallOut);
        QStringList files;
        // Each file holds one short statement, for example "INSERT INTO kecil VALUES (7);\n"; f is
        // closed when each iteration ends, so the file is complete before packing.
        for (int i = 0; i < entries; ++i) {
            const QString name = small + QStringLiteral("/f%1.txt").arg(i);
            QFile f(name);
            Check(f.open(QIODevice::WriteOnly), "could not write a small file");
            f.write(QByteArray("INSERT INTO kecil VALUES (") + QByteArray::number(i) + ");\n");
            files << name;
        }
        const QString smallArchive = dir.filePath("small.tqb");
        // Only one run here, since a second pack over the same output adds nothing to the scaling
        // check.
        const TTiming packSmall = Time(1, [&] { PackFiles(files, smallArchive); });
        const TTiming unpackSmall = Time(1, [&] {
            // The count of unpacked entries must equal entries, or the program exits.
            Check(UnpackFiles(smallArchive, smallOut).size() == entries, "UnpackFiles lost small entries");
        });
        std::printf("%d small entries: PackFiles %.2f s (%.2f), UnpackFiles %.2f s (%.2f)\n", entries, packSmall.wall,
                    packSmall.cpu, unpackSmall.wall, unpackSmall.cpu);
    } catch (const EInvError &e) {
        // An EInvError from the archive code anywhere in the try ends the program through Check
        // with its message and status 1.
        Check(false, qPrintable(e.Message()));
    }
    // Reached only when every check passed.
    return 0;
}
