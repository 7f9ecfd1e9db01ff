// Register speed: the equipment register opened over 100,000 assets (every code with its name,
// the composed codes) until its first rows are shown and until all rows have arrived, then a keyword
// typed into its search box and the re-read after the pause (the longest time the screen's thread
// was held up while it ran); against the mariadb command-line client fetching the same list query
// to /dev/null. The list statement (the code names and composed codes are added on the client)
// is also timed against the statement it replaced, twice: on today's tables without the region
// index it did not have, and on a copy of its tables as databases held them before the login
// upgrade converted them to utf8mb4 (utf8 tables, no region index). The list as the program
// reads it (statement and client columns) and the previous statement are checked to give the
// same rows in the previous statement's columns (a checksum over all rows). The list statement
// is also timed against itself without its condition column (the latest assessment of each
// asset, two assets in three assessed). The program's memory is shown after each opening.
//
//   bench_register [--rows N] [--runs N] [--screenshot file.png] [--explain] [--no-previous]
//
// Uses the server of the test environment (INV_TEST_DB_*; scripts/bench starts one when they
// are not set) and a database of its own that is dropped afterwards. With --screenshot the
// opened screen is also saved as a picture.

#include "BenchTools.h"
#include "PreviousListSQL.h"
#include "TestServer.h"

#include "inventaris/register/RegisterScreens.h"

#include "catalogue/AssetCondition.h"
#include "catalogue/AssetReports.h"

#include "auth/User.h"
#include "catalogue/AssetRegister.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DatasetRows.h"
#include "db/DatasetLoader.h"
#include "db/KvDB.h"
#include "schema/Restructur.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QElapsedTimer>
#include <QLocale>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace TestSupport;

namespace {

void Fill(TTestDatabase &t, int rows)
{
    // Every code of the assets has its row (the classification's first rows come with the
    // database), with names as long as the usual classification's.
    t.Exec("INSERT IGNORE INTO inv_golbarang (kode, nama) VALUES ('02', 'Peralatan dan Mesin')");
    t.Exec("INSERT IGNORE INTO inv_bidangbarang (kode, nama) SELECT LPAD(seq, 2, '0'), CONCAT('Bidang Alat ', seq)"
           " FROM seq_1_to_21");
    t.Exec("INSERT IGNORE INTO inv_kelompokbarang (kode, nama) VALUES ('01', 'Alat Besar Darat dan Apung')");
    t.Exec("INSERT IGNORE INTO inv_subkelompokbarang (kodekelompok, kode, nama)"
           " VALUES ('01', '01', 'Alat-Alat Besar Darat dan Peralatan Pendukungnya')");
    t.Exec("INSERT IGNORE INTO inv_subsubkelompokbarang (kodekelompok, kodesubkelompok, kode, nama) SELECT '01', '01',"
           " LPAD(seq, 3, '0'), CONCAT('Jenis Peralatan Kesehatan Nomor ', seq) FROM seq_1_to_11");
    t.Exec("INSERT INTO inv_skpd (kode, nama) VALUES ('1', 'RSUD Sehat'), ('2', 'Dinas Kesehatan')");
    t.Exec("INSERT INTO inv_pemilikbarang (kode, nama) VALUES ('11', 'Pemerintah Provinsi'), ('12', 'Pemerintah Kabupaten')");
    t.Exec("INSERT INTO inv_bidangwilayah (kode, nama) VALUES ('01', 'Kesehatan'), ('02', 'Pendidikan')");
    t.Exec("INSERT INTO inv_bidangunit (kodebidang, kode, nama) VALUES ('01', '01', 'Rumah Sakit'), ('01', '02', 'Puskesmas'),"
           " ('02', '01', 'Sekolah')");
    t.Exec("INSERT INTO inv_tahunbarang (kode, nama) SELECT LPAD(seq, 2, '0'), 2000 + seq FROM seq_0_to_24");
    t.Exec("INSERT INTO inv_satuankerja (kode, nama) VALUES ('01', 'Pelayanan Medis'), ('02', 'Penunjang')");
    t.Exec("INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('01', '01', 'Rawat Inap'),"
           " ('01', '02', 'Rawat Jalan'), ('02', '01', 'Laboratorium')");
    t.Exec(QString(
               "INSERT INTO inv_peralatanmesin (kodegolongan, kodebidang, kodekelompok, kodesubkelompok,"
               " kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang,"
               " kodetahunpembelian, kodesatuankerja, kodesubsatuankerja, nomorregister, nama, merek, tipe, ukuran,"
               " bahan, pabrik, rangka, mesin, polisi, bpkb, asalusul, nilaipenyusutanpertahun, kodeskpd, harga)"
               " SELECT '02', LPAD(1 + seq MOD 21, 2, '0'), '01', '01', LPAD(1 + seq MOD 11, 3, '0'),"
               " IF(seq MOD 2, '11', '12'), '33', LPAD(1 + seq MOD 29, 2, '0'), '01', IF(seq MOD 3, '01', '02'),"
               " LPAD(seq MOD 25, 2, '0'), '01', IF(seq MOD 2, '01', '02'), seq,"
               " CONCAT(ELT(1 + seq MOD 8, 'Ambulans', 'Tempat Tidur', 'Monitor', 'Infus Pump', 'Kursi Roda',"
               " 'Genset', 'Komputer', 'Printer'), ' ', seq MOD 97), 'Merek', CONCAT('T-', seq MOD 50), '120x60',"
               " 'Besi', CONCAT('P', seq), CONCAT('R', seq), CONCAT('M', seq), '-', '-', 'Pembelian',"
               " 10 + seq MOD 3, IF(seq MOD 5, '1', '2'), 1000000 + (seq * 7919) MOD 90000000"
               " FROM seq_1_to_%1")
               .arg(rows));
    // Two assets in three assessed, one in five of them twice (the list shows the latest), and
    // as many assessments of the same numbers in another register.
    t.Exec("INSERT INTO inv_kondisi (register, idbarang, tanggal, kondisi) SELECT 'inv_peralatanmesin', idbarang,"
           " '2023-01-01' + INTERVAL idbarang MOD 365 DAY, ELT(1 + idbarang MOD 3, 'Baik', 'Kurang Baik', 'Rusak Berat')"
           " FROM inv_peralatanmesin WHERE idbarang MOD 3 <> 0");
    t.Exec("INSERT INTO inv_kondisi (register, idbarang, tanggal, kondisi) SELECT 'inv_peralatanmesin', idbarang,"
           " '2024-06-01', 'Rusak Berat' FROM inv_peralatanmesin WHERE idbarang MOD 15 = 1");
    t.Exec("INSERT INTO inv_kondisi (register, idbarang, tanggal, kondisi) SELECT 'inv_ruang', idbarang, '2024-01-01',"
           " 'Baik' FROM inv_peralatanmesin");
}

// A checksum over the rows, in any order.
QByteArray Checksum(QStringList rows)
{
    rows.sort();
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const QString &row : rows)
        hash.addData(row.toUtf8() + '\n');
    return hash.result().toHex().left(12) + " (" + QByteArray::number(rows.size()) + " rows)";
}

// The program's memory: resident now and at most, in MB.
QString Memory()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QString rss, hwm;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            rss = QString::number(line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024);
        else if (line.startsWith("VmHWM:"))
            hwm = QString::number(line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024);
    }
    return rss + " MB resident, " + hwm + " MB at most";
}

// Runs the event loop until the list's background read has ended; returns the longest time in
// ms the loop was held up meanwhile (measured by a timer that ticks every millisecond).
double WaitForRows(TfrmInvRegister *form)
{
    QElapsedTimer gap;
    gap.start();
    double longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, double(gap.nsecsElapsed()) / 1e6);
        gap.restart();
    });
    tick.start();
    while (form->ldrDaftar->Busy())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    tick.stop();
    return std::max(longest, double(gap.nsecsElapsed()) / 1e6);
}

// A database beside t's holding copies of the tables the statement sql reads, in the utf8
// character set older databases had and without the region index the login upgrade adds.
QString OlderTablesCopy(TTestDatabase &t, const QString &sql)
{
    const QString older = t.Name() + "_utf8";
    t.Exec("DROP DATABASE IF EXISTS `" + older + "`");
    t.Exec("CREATE DATABASE `" + older + "` CHARACTER SET utf8 COLLATE utf8_general_ci");
    QStringList tables;
    QRegularExpressionMatchIterator it = QRegularExpression("(?:FROM|JOIN) (\\w+) ").globalMatch(sql);
    while (it.hasNext()) {
        const QString table = it.next().captured(1);
        if (tables.contains(table))
            continue;
        tables << table;
        const QString copy = "`" + older + "`.`" + table + "`";
        t.Exec("CREATE TABLE " + copy + " LIKE `" + table + "`");
        t.Exec("ALTER TABLE " + copy + " CONVERT TO CHARACTER SET utf8 COLLATE utf8_general_ci");
        t.Exec("INSERT INTO " + copy + " SELECT * FROM `" + table + "`");
    }
    t.Exec("DROP INDEX IF EXISTS lokasi_propinsi_kabupatenkota ON `" + older + "`.lokasi");
    return older;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rows = 100000;
    int runs = 3;
    QString screenshot;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--rows")
            rows = args[i + 1].toInt();
        else if (args[i] == "--runs")
            runs = qMax(1, args[i + 1].toInt());
        else if (args[i] == "--screenshot")
            screenshot = args[i + 1];
    }

    TTestDatabase t("bench_register");
    const TServerAddress a = t.Address();
    KvDB()->ConnectTo(a.host, a.user, a.port, t.Name(), a.password);
    RestructurDatabase(*KvDB());
    std::printf("creating %d assets ...\n", rows);
    std::fflush(stdout);
    Fill(t, rows);
    CurrentUser().iduser = 1;
    CurrentUser().fullaccess = true;

    const QString sql = RegisterListSQL(BarangRegister());
    const QString previous = PreviousRegisterListSQL(BarangRegister());
    const QString withoutCondition =
        QString(sql).remove(", " + LatestConditionSQL(*FindAssetRegister("alat"), "a") + " AS kondisi");
    if (withoutCondition == sql)
        std::printf("the list statement has no condition column to leave out\n");
    const bool withPrevious = !args.contains("--no-previous");
    if (args.contains("--explain"))
        for (const QString &row : t.Rows("EXPLAIN " + sql))
            std::printf("explain: %s\n", qPrintable(row));
    Bench::ClientMs(t, sql); // warm the buffer pool
    if (withPrevious) {
        const QByteArray now = Checksum(ListRowsOnPreviousColumns(t, sql, *RegisterListColumns(BarangRegister()), previous));
        const QByteArray before = Checksum(t.Rows(previous));
        std::printf("checksum: list (statement and client columns) %s, previous statement %s: %s\n", now.constData(), before.constData(),
                    now == before ? "same" : "DIFFERENT");
    }
    const QString older = withPrevious ? OlderTablesCopy(t, previous) : QString();
    if (withPrevious) {
        t.Exec("USE `" + older + "`");
        const QByteArray before = Checksum(t.Rows(previous));
        t.Exec("USE `" + t.Name() + "`");
        std::printf("checksum: previous statement on the older utf8 tables %s\n", before.constData());
    }
    // The bytes the server sends for the list (its session's Bytes_sent over one read of the
    // statement with the list's client columns), against what the program holds for it.
    double wirePerRow = 0;
    {
        TConnection *con = KvDB()->MainConnection();
        const auto sent = [&] { return KvDB()->GetValue("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = 'BYTES_SENT'", ftUnknown, con).toLongLong(); };
        const qint64 before = sent();
        const TDatasetRows read = FetchDatasetRows(*con, sql, nullptr, 0, {}, RegisterListColumns(BarangRegister()).get());
        wirePerRow = double(sent() - before) / std::max(1, read.store.Count());
        std::printf("wire: %.0f bytes a row (%d rows)\n", wirePerRow, read.store.Count());
    }
    double heldPerRow = 0;
    std::vector<double> client, clientPrevious, clientOlder, clientNoCondition, open, all, refresh, stall, typing;
    int shown = 0;
    int total = 0;
    for (int r = 0; r < runs; ++r) {
        client.push_back(Bench::ClientMs(t, sql));
        clientNoCondition.push_back(Bench::ClientMs(t, withoutCondition));
        if (withPrevious) {
            // The previous statement as it ran before: without the region index it did not have.
            t.Exec("DROP INDEX lokasi_propinsi_kabupatenkota ON lokasi");
            clientPrevious.push_back(Bench::ClientMs(t, previous));
            t.Exec("CREATE INDEX lokasi_propinsi_kabupatenkota ON lokasi (lokasi_propinsi, lokasi_kabupatenkota)");
            clientOlder.push_back(Bench::ClientMs(t, previous, QString(), QStringList(), older));
        }
        TfrmInvRegister *form = nullptr;
        QElapsedTimer opening;
        opening.start();
        open.push_back(Bench::TimeMs([&] {
            form = CreateRegisterForm(BarangRegister());
            form->resize(1280, 760);
            form->OpenRegister();
            form->show();
            form->dbgDaftar->repaint(); // the first rows painted
        }));
        shown = form->qryDaftar->RecordCount();
        const double openStall = WaitForRows(form);
        all.push_back(double(opening.nsecsElapsed()) / 1e6);
        total = form->qryDaftar->RecordCount();
        heldPerRow = double(form->qryDaftar->MemoryBytes()) / std::max(1, total);
        std::printf("run %d: %s after opening; the list holds %.0f bytes a row; screen held up at most %.1f ms while the rest arrived\n", r + 1,
                    qPrintable(Memory()), heldPerRow, openStall);

        // A keyword: the rows narrow at once; after the pause the list is read again.
        std::vector<double> keys;
        for (const QString &text : {QString("a"), QString("am"), QString("amb"), QString("ambu")})
            keys.push_back(Bench::TimeMs([&] {
                form->edtKeyword->setText(text);
                form->dbgDaftar->repaint();
            }));
        // The same keys on the dataset alone: the filter without the screen's share.
        std::vector<double> filterOnly;
        form->qryDaftar->SetFilterText(QString());
        for (const QString &text : {QString("a"), QString("am"), QString("amb"), QString("ambu")})
            filterOnly.push_back(Bench::TimeMs([&] { form->qryDaftar->SetFilterText(text); }));
        std::printf("run %d: the filter alone %.1f ms median per key (%.1f / %.1f / %.1f / %.1f)\n", r + 1,
                    Bench::Median(filterOnly), filterOnly[0], filterOnly[1], filterOnly[2], filterOnly[3]);
        double held = 0;
        refresh.push_back(Bench::TimeMs([&] {
            form->edtKeyword->setText("ambul");
            // The pause after the last key has passed: the search timer reads the list again.
            form->tmrCari->setInterval(0);
            form->tmrCari->start();
            while (form->tmrCari->isActive())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            held = WaitForRows(form);
            form->dbgDaftar->repaint();
        }));
        stall.push_back(held);
        typing.push_back(Bench::Median(keys));
        std::printf("run %d: typing %.1f ms median per key, %d rows match \"%s\"\n", r + 1, Bench::Median(keys),
                    form->qryDaftar->RecordCount(), qPrintable(form->edtKeyword->text()));
        if (!screenshot.isEmpty() && r == 0) {
            form->edtKeyword->clear();
            form->qryDaftar->First();
            QApplication::processEvents();
            form->grab().save(screenshot);
            std::printf("screenshot: %s\n", qPrintable(screenshot));
        }
        delete form;
    }
    const double clientMs = Bench::Median(client);
    const double openMs = Bench::Median(open);
    if (withPrevious) {
        std::printf("list statement in the client: %8.1f ms   previous statement on today's tables %8.1f ms   ratio %.2f\n",
                    clientMs, Bench::Median(clientPrevious), clientMs / Bench::Median(clientPrevious));
        std::printf("list statement in the client: %8.1f ms   previous statement on the older utf8 tables %8.1f ms"
                    "   ratio %.2f (target <= 0.25)\n",
                    clientMs, Bench::Median(clientOlder), clientMs / Bench::Median(clientOlder));
        t.Exec("DROP DATABASE `" + older + "`");
    }
    std::printf("list statement in the client: %8.1f ms   without the condition column %8.1f ms   ratio %.2f\n",
                clientMs, Bench::Median(clientNoCondition), clientMs / Bench::Median(clientNoCondition));
    std::printf("open register, first %d rows shown: %8.1f ms (target <= 300)\n", shown, openMs);
    std::printf("open register, all %d rows:      %8.1f ms   mariadb client %8.1f ms   ratio %.2f\n", total,
                Bench::Median(all), clientMs, Bench::Median(all) / clientMs);
    if (withPrevious)
        std::printf("open register, all rows (statement and client columns) against the previous statement on the"
                    " older tables: ratio %.2f\n",
                    Bench::Median(all) / Bench::Median(clientOlder));
    std::printf("keyword with list re-read:   %8.1f ms until the fresh rows, ratio to client %.2f;"
                " screen held up at most %.1f ms (target <= 50)\n",
                Bench::Median(refresh), Bench::Median(refresh) / clientMs, *std::max_element(stall.begin(), stall.end()));
    std::printf("memory at the end: %s\n", qPrintable(Memory()));
    const QString n = QLocale(QLocale::English).toString(total);
    const double allRatio = Bench::Median(all) / clientMs;
    Bench::PrintGoal("register: list memory, " + n + " assets", QString::asprintf("%.0f B a row held, %.1fx the %.0f B a row the server sends", heldPerRow, heldPerRow / wirePerRow, wirePerRow),
                     "at most 3x the wire bytes", heldPerRow <= 3 * wirePerRow);
    Bench::PrintGoal("register: all " + n + " rows vs the mariadb client", QString::asprintf("%.2fx (%.2f s vs %.2f s)", allRatio, Bench::Median(all) / 1000, clientMs / 1000),
                     "at most 1.0x", allRatio <= 1.0);
    const double key = *std::max_element(typing.begin(), typing.end());
    Bench::PrintGoal("register: one keystroke over " + n + " assets", QString::asprintf("%.1f ms (median of a run's keys, worst run)", key),
                     "under 50 ms", key < 50);
    Bench::PrintGoal("register: first rows shown", QString::asprintf("%.0f ms", openMs), "under 300 ms", openMs < 300);
    const double held = *std::max_element(stall.begin(), stall.end());
    Bench::PrintGoal("register: screen held up while rows arrive", QString::asprintf("%.1f ms at most", held), "under 50 ms", held < 50);
    return 0;
}
