// Dataset speed: a list of 100,000 rows x 30 columns (integers, texts, decimals, dates) opened
// into a TDataset against the mariadb command-line client fetching the same query to /dev/null,
// then one keystroke of the keyword filter and a column sort over those rows.
//
//   bench_dataset [--rows N] [--runs N]
//
// Uses the server of the test environment (INV_TEST_DB_*; scripts/bench starts one when they
// are not set) and a database of its own that is dropped afterwards.

#include "BenchTools.h"
#include "TestServer.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DatasetRows.h"
#include "db/KvDB.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace TestSupport;

namespace {

void CreateTable(TTestDatabase &t, int rows)
{
    QStringList cols{"id int primary key"};
    QStringList values{"seq"};
    for (int i = 1; i <= 8; ++i) {
        cols << QString("n%1 int").arg(i);
        values << QString("(seq * %1) mod %2").arg(7919 * i).arg(1000 * i + 7);
    }
    static const char *const words[] = {"Meja", "Kursi", "Lemari", "Komputer", "Printer", "Tempat Tidur",
                                        "Monitor", "Infus", "Stetoskop", "Kulkas", "Genset", "Ambulans"};
    QStringList elt;
    for (const char *w : words)
        elt << QString("'%1'").arg(w);
    for (int i = 1; i <= 8; ++i) {
        cols << QString("s%1 varchar(50)").arg(i);
        values << QString("concat(elt(1 + (seq * %1) mod 12, %2), ' ', (seq * %3) mod 997, ' Ruang %4')")
                      .arg(31 * i).arg(elt.join(',')).arg(13 * i).arg(i);
    }
    for (int i = 1; i <= 7; ++i) {
        cols << QString("d%1 decimal(19,4)").arg(i);
        values << QString("((seq * %1) mod 1000003) * 1.2345").arg(104729 * i);
    }
    for (int i = 1; i <= 6; ++i) {
        cols << QString("t%1 date").arg(i);
        values << QString("date '1990-01-01' + interval ((seq * %1) mod 12000) day").arg(37 * i);
    }
    t.Exec("create table big (" + cols.join(", ") + ") engine=InnoDB");
    t.Exec(QString("insert into big select %1 from seq_1_to_%2").arg(values.join(", ")).arg(rows));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rows = 100000;
    int runs = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--rows")
            rows = args[i + 1].toInt();
        else if (args[i] == "--runs")
            runs = qMax(1, args[i + 1].toInt());
    }

    TTestDatabase t("bench_dataset");
    std::printf("creating %d rows x 30 columns ...\n", rows);
    std::fflush(stdout);
    CreateTable(t, rows);

    TKvDB db;
    const TServerAddress a = t.Address();
    db.ConnectTo(a.host, a.user, a.port, t.Name(), a.password);
    const QString sql = "select * from big order by id";

    // Warm the server's buffer pool first so both sides read from memory.
    Bench::ClientMs(t, sql);
    std::vector<double> client, open;
    TDataset ds(db.MainConnection());
    ds.SetSQL(sql);
    for (int r = 0; r < runs; ++r) {
        client.push_back(Bench::ClientMs(t, sql));
        ds.Close();
        open.push_back(Bench::TimeMs([&] { ds.Open(); }));
    }
    const double clientMs = Bench::Median(client);
    const double openMs = Bench::Median(open);
    // What the server sends for the statement (its session's Bytes_sent) against what is held.
    const auto sent = [&] { return db.GetValue("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = 'BYTES_SENT'").toLongLong(); };
    const qint64 before = sent();
    const int read = FetchDatasetRows(*db.MainConnection(), sql).store.Count();
    const double wirePerRow = double(sent() - before) / std::max(1, read);
    const double heldPerRow = double(ds.MemoryBytes()) / std::max(1, ds.RecordCount());
    std::printf("open %d rows:        TDataset %8.1f ms   mariadb client %8.1f ms   ratio %.2f (target <= 1.5)\n",
                ds.RecordCount(), openMs, clientMs, openMs / clientMs);

    // Keyword filter: the rows are searched where they lie, the first key as the following ones.
    ds.SetFiltered(true);
    const double first = Bench::TimeMs([&] { ds.SetFilterText("k"); });
    const int firstCount = ds.RecordCount();
    std::vector<double> keys;
    const QStringList typed{"ku", "kur", "kurs", "kursi", "kursi ", "kursi 1"};
    for (const QString &text : typed)
        keys.push_back(Bench::TimeMs([&] { ds.SetFilterText(text); }));
    const int lastCount = ds.RecordCount();
    const double clear = Bench::TimeMs([&] { ds.SetFilterText(""); });
    // A text typed over another one (or pasted) searches every row again.
    std::vector<double> full;
    for (const QString &text : {QString("ruang 3"), QString("lemari 5"), QString("1995-0"), QString("zzz")}) {
        ds.SetFilterText("");
        full.push_back(Bench::TimeMs([&] { ds.SetFilterText(text); }));
    }
    ds.SetFilterText("");
    std::printf("filter first key:    %8.1f ms (%d rows match)\n", first, firstCount);
    std::printf("filter typing on:    %8.1f ms median, %.1f ms max (target < 50), %d rows match \"kursi 1\"\n",
                Bench::Median(keys), *std::max_element(keys.begin(), keys.end()), lastCount);
    std::printf("filter cleared:      %8.1f ms\n", clear);
    std::printf("filter full scan:    %8.1f ms median, %.1f ms max (target < 50; every row searched)\n",
                Bench::Median(full), *std::max_element(full.begin(), full.end()));
    ds.SetFiltered(false);

    const QString n = QLocale(QLocale::English).toString(ds.RecordCount());
    Bench::PrintGoal("dataset: open " + n + " x 30 rows vs the mariadb client",
                     QString::asprintf("%.2fx (%.0f ms vs %.0f ms)", openMs / clientMs, openMs, clientMs), "within 1.5x",
                     openMs <= 1.5 * clientMs);
    Bench::PrintGoal("dataset: memory of " + n + " x 30 rows",
                     QString::asprintf("%.0f B a row held, %.1fx the %.0f B a row the server sends", heldPerRow,
                                       heldPerRow / wirePerRow, wirePerRow),
                     "at most 3x the wire bytes", heldPerRow <= 3 * wirePerRow);
    const double worstKey = std::max(*std::max_element(keys.begin(), keys.end()), *std::max_element(full.begin(), full.end()));
    Bench::PrintGoal("dataset: one keystroke of the keyword filter",
                     QString::asprintf("%.1f ms median typing on, %.1f ms median searching every row, %.1f ms at most",
                                       Bench::Median(keys), Bench::Median(full), worstKey),
                     "under 50 ms", worstKey < 50);

    // Column sorts over all rows, ascending and descending.
    const QList<QPair<QString, QString>> sorts{{"s3", "varchar"}, {"d2", "decimal"}, {"t4", "date"}, {"n5", "int"}};
    for (const auto &[field, kind] : sorts) {
        std::vector<double> times;
        for (int r = 0; r < runs; ++r) {
            times.push_back(Bench::TimeMs([&] { ds.Sort(field, true); }));
            times.push_back(Bench::TimeMs([&] { ds.Sort(field, false); }));
        }
        Bench::PrintGoal(QString("dataset: sort %1 rows by a %2 column").arg(n, kind),
                         QString::asprintf("%.1f ms median", Bench::Median(times)), "under 300 ms", Bench::Median(times) < 300);
    }
    return 0;
}
