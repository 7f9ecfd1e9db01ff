#pragma once
// What the benchmarks share: the median of repeated timings, the time of a piece of work, and
// the time the mariadb command-line client needs for the same statements (the reference every
// database benchmark is measured against).

#include "TestServer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace Bench {

// The whole number after "--name" in the arguments, or the fallback.
inline int IntOption(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
}

// One row of the README's benchmark table as the benchmark measured it, with its goal beside
// it and whether the goal is met, in one form every benchmark shares so the rows can be
// gathered from a run ("grep '^goal'"):
//   goal | register: all 100,000 rows vs the client | 0.85x (0.42 s vs 0.49 s) | at most 1.0x | met
inline void PrintGoal(const QString &path, const QString &measured, const QString &goal, bool met)
{
    std::printf("goal | %s | %s | %s | %s\n", qPrintable(path), qPrintable(measured), qPrintable(goal),
                met ? "met" : "NOT MET");
    std::fflush(stdout);
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double TimeMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The CPU time this process spends on a piece of work, ms: on a machine shared with others it
// varies far less than the time on the clock, for work done in this process alone.
inline double CpuTimeMs(const std::function<void()> &work)
{
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

// Milliseconds the mariadb client needs, in one session on the test database, for the statement
// given with -e (sql) or for the script fed on its input (script); its output is discarded.
// extra: further client options (for instance --local-infile=1); database: another database of
// the same server to work in instead.
inline double ClientMs(const TestSupport::TTestDatabase &t, const QString &sql, const QString &script = QString(),
                       const QStringList &extra = QStringList(), const QString &database = QString())
{
    const TestSupport::TServerAddress a = t.Address();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QStringList arguments{"--no-defaults", "--protocol=TCP", "-h", a.host, "-P", QString::number(a.port), "-u", a.user,
                          "-p" + a.password, "--default-character-set=utf8mb4"};
    arguments << extra << (database.isEmpty() ? t.Name() : database);
    if (!sql.isEmpty())
        arguments << "-e" << sql;
    QElapsedTimer timer;
    timer.start();
    p.start("mariadb", arguments);
    if (sql.isEmpty())
        p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (p.exitCode() != 0)
        std::fprintf(stderr, "mariadb client failed: %s\n", p.readAllStandardError().constData());
    return ms;
}

} // namespace Bench
