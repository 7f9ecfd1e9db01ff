// The archive mode of the real program: "inventarisasi FOLDER/NAME.sql.tqb" unpacks the backup
// into FOLDER, names the dump NAME.sql, opens no window and reports failures on standard error.
#include "core/archive/Archive.h"

#include <QtTest>
#include <QtEndian>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#endif

#include <zlib.h>

namespace {

// Result of one program run. exitCode stays -1, with no output, when the program did not finish
// within the wait or did not exit normally.
struct TRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program without any display: a window (or even a GUI application object) would fail.
TRun Run(const QStringList &arguments, const QString &workingFolder = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both the X11 and the Wayland display variables go, and QT_QPA_PLATFORM names no existing
    // platform plugin.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "inv-no-such-platform");
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    // INV_PROGRAM is the path of the program under test; initTestCase checks that it is
    // executable.
    process.start(INV_PROGRAM, arguments);
    TRun run;
    // Waits up to a minute; a timeout or crash returns the default run.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

void WriteFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(data), qint64(data.size()));
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    // A missing file reads as "<missing>", so comparisons show it.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QByteArray Int32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

// Builds an entry with compress2 at level 9, a zlib stream like the packer writes. compressBound
// sizes the buffer so the whole stream fits in one call.
QByteArray Entry(const QByteArray &name, const QByteArray &content)
{
    uLongf length = compressBound(uLong(content.size()));
    QByteArray stream(int(length), '\0');
    compress2(reinterpret_cast<Bytef *>(stream.data()), &length,
              reinterpret_cast<const Bytef *>(content.constData()), uLong(content.size()), 9);
    stream.resize(int(length));
    return Int32(qint32(name.size())) + name + Int32(qint32(content.size())) + stream;
}

// An archive of one entry of size zero bytes, written in pieces (the entry may be far larger
// than memory should hold).
void WriteZeroArchive(const QString &path, qint64 size)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QByteArray name = "backupdatabase.sql";
    // The recorded size is stored in 32 bits: the 1800 MiB used below is 1887436800 bytes, which
    // still fits.
    f.write(Int32(1) + Int32(qint32(name.size())) + name + Int32(qint32(size)));
    z_stream z{};
    // Level 1 keeps producing the large stream quick.
    QCOMPARE(deflateInit(&z, 1), Z_OK);
    const QByteArray zeros(1 << 20, '\0');
    QByteArray out(1 << 20, '\0');
    for (qint64 left = size; ;) {
        // Each step feeds up to 1 MiB of zeros, the same buffer each time. The step that brings
        // left to 0 uses Z_FINISH.
        const qint64 n = std::min<qint64>(left, zeros.size());
        left -= n;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        z.avail_in = uInt(n);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled output buffer means deflate may have more to give, so it is called
        // again until some room is left over.
        do {
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = uInt(out.size());
            deflate(&z, flush);
            f.write(out.constData(), out.size() - z.avail_out);
        } while (z.avail_out == 0);
        // A size of 0 finishes on the first step with a stream of no data.
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&z);
}

// The dump every backup in this file holds, compared byte for byte after unpacking.
const QByteArray Dump = "-- MariaDB dump\nINSERT INTO `setting` VALUES ('nama','RSU Sehat');\n";

} // namespace

class TArchiveModeTest : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    int FCounter = 0;

    QString NewFolder()
    {
        const QString path = FDir.filePath(QString("case%1").arg(++FCounter));
        QDir().mkpath(path);
        return path;
    }

    // A backup archive as the backup writes it: the dump packed under the entry name.
    void MakeBackup(const QString &archive, const QByteArray &dump = Dump)
    {
        // The dump is written in its own folder, so the archive's folder holds only the archive.
        const QString source = NewFolder();
        WriteFile(source + "/backupdatabase.sql", dump);
        PackFiles({source + "/backupdatabase.sql"}, archive);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        QVERIFY2(QFileInfo(INV_PROGRAM).isExecutable(), INV_PROGRAM);
    }

    void UnpacksAndRenames_data()
    {
        QTest::addColumn<QString>("archiveName");
        QTest::addColumn<QString>("dumpName");
        // The expected dump name is the archive name with every ".tqb" removed, in any letter
        // case. "a.TQB.b.sql.TQB" loses both and becomes "a.b.sql".
        QTest::newRow("backup name, upper case") << "srv_9393_db_20240105_1030.sql.TQB" << "srv_9393_db_20240105_1030.sql";
        QTest::newRow("lower case") << "localhost_9393_inv_20241231_2359.sql.tqb" << "localhost_9393_inv_20241231_2359.sql";
        QTest::newRow("mixed case") << "x.sql.TqB" << "x.sql";
        QTest::newRow("every occurrence") << "a.TQB.b.sql.TQB" << "a.b.sql";
        QTest::newRow("spaces") << "cadangan data.sql.tqb" << "cadangan data.sql";
    }

    void UnpacksAndRenames()
    {
        QFETCH(QString, archiveName);
        QFETCH(QString, dumpName);
        const QString folder = NewFolder();
        MakeBackup(folder + "/" + archiveName);
        const TRun run = Run({folder + "/" + archiveName});
        QCOMPARE(run.exitCode, 0);
        // Success prints nothing on either output stream.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, QString());
        QCOMPARE(ReadFile(folder + "/" + dumpName), Dump);
        QStringList expected{archiveName, dumpName};
        expected.sort();
        // Only the archive and the renamed dump are present; the entry's own name,
        // backupdatabase.sql, does not appear.
        QCOMPARE(Entries(folder), expected);
    }

    void RelativeArgument()
    {
        const QString folder = NewFolder();
        QDir().mkpath(folder + "/bak");
        MakeBackup(folder + "/bak/srv_9393_db_20240105_1030.sql.TQB");
        // The relative path is resolved against the working folder. The dump lands beside the
        // archive in bak, not in the working folder.
        const TRun run = Run({"bak/srv_9393_db_20240105_1030.sql.TQB"}, folder);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(ReadFile(folder + "/bak/srv_9393_db_20240105_1030.sql"), Dump);
        QCOMPARE(Entries(folder), QStringList({"bak"}));
    }

    void ExistingFiles()
    {
        // An older unpacked dump of the same name is replaced; an unrelated backupdatabase.sql
        // lying in the folder is left alone.
        const QString folder = NewFolder();
        MakeBackup(folder + "/x.sql.tqb");
        // Longer than the new dump, so the exact comparison also shows the old file was replaced
        // whole.
        WriteFile(folder + "/x.sql", "old dump, longer than the new one .................................");
        WriteFile(folder + "/backupdatabase.sql", "someone else's file");
        QCOMPARE(Run({folder + "/x.sql.tqb"}).exitCode, 0);
        QCOMPARE(ReadFile(folder + "/x.sql"), Dump);
        QCOMPARE(ReadFile(folder + "/backupdatabase.sql"), QByteArray("someone else's file"));
        QCOMPARE(Entries(folder), QStringList({"backupdatabase.sql", "x.sql", "x.sql.tqb"}));
    }

    void OtherEntriesKeepTheirNames()
    {
        const QString folder = NewFolder();
        // Only the backupdatabase.sql entry takes the archive's name; the other entry is written
        // under its own name.
        WriteFile(folder + "/two.sql.tqb", Int32(2) + Entry("backupdatabase.sql", Dump) + Entry("catatan.txt", "note"));
        QCOMPARE(Run({folder + "/two.sql.tqb"}).exitCode, 0);
        QCOMPARE(ReadFile(folder + "/two.sql"), Dump);
        QCOMPARE(ReadFile(folder + "/catatan.txt"), QByteArray("note"));
        QCOMPARE(Entries(folder), QStringList({"catatan.txt", "two.sql", "two.sql.tqb"}));
    }

    void Failures_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("message");
        const QByteArray good = Int32(1) + Entry("backupdatabase.sql", Dump);
        // Cut three bytes short, then two extra bytes, then text that is no archive, then an empty
        // file.
        QTest::newRow("damaged") << good.left(good.size() - 3) << "Arsip rusak";
        QTest::newRow("trailing garbage") << good + "xx" << "Arsip rusak";
        QTest::newRow("not an archive") << QByteArray("-- MariaDB dump\nCREATE TABLE x (a int);\n") << "Arsip rusak";
        QTest::newRow("empty") << QByteArray() << "Arsip rusak";
        QTest::newRow("traversal") << Int32(1) + Entry("../evil.sql", Dump) << "Nama berkas dalam arsip tidak aman: ../evil.sql";
        // An archive whose only entry is not backupdatabase.sql is refused, even though the entry
        // itself is sound.
        QTest::newRow("no dump entry") << Int32(1) + Entry("other.sql", Dump) << "tidak berisi backupdatabase.sql";
    }

    void Failures()
    {
        QFETCH(QByteArray, archive);
        QFETCH(QString, message);
        const QString outer = NewFolder();
        const QString folder = outer + "/bak";
        QDir().mkpath(folder);
        WriteFile(folder + "/bad.sql.tqb", archive);
        const TRun run = Run({folder + "/bad.sql.tqb"});
        QVERIFY(run.exitCode > 0);
        // Every failure carries the general phrase plus the specific reason checked next.
        QVERIFY2(run.err.contains("tidak dapat dibuka"), qPrintable(run.err));
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Nothing is added to the archive's folder, nor beside it.
        QCOMPARE(Entries(folder), QStringList({"bad.sql.tqb"}));
        QCOMPARE(Entries(outer), QStringList({"bak"}));
    }

    void EntryThatCannotBeSavedLeavesNothing()
    {
        // The second entry's name is taken by a folder: the dump, saved first, goes again and
        // the older dump of the same name keeps its content.
        const QString folder = NewFolder();
        WriteFile(folder + "/two.sql.tqb", Int32(2) + Entry("backupdatabase.sql", Dump) + Entry("catatan.txt", "note"));
        WriteFile(folder + "/two.sql", "old dump");
        // A non-empty folder takes the second entry's name, so that entry cannot be written as a
        // file.
        QDir().mkpath(folder + "/catatan.txt/isi");
        const TRun run = Run({folder + "/two.sql.tqb"});
        QVERIFY(run.exitCode > 0);
        QVERIFY2(run.err.contains("catatan.txt"), qPrintable(run.err));
        QCOMPARE(ReadFile(folder + "/two.sql"), QByteArray("old dump"));
        QCOMPARE(Entries(folder), QStringList({"catatan.txt", "two.sql", "two.sql.tqb"}));
        // The blocking folder and its content are left as they were.
        QCOMPARE(Entries(folder + "/catatan.txt"), QStringList({"isi"}));
    }

#ifdef Q_OS_UNIX
    void StopSignalDuringTheUnpackLeavesNothing_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
    }
    void StopSignalDuringTheUnpackLeavesNothing()
    {
        QFETCH(int, signal);
        const QString folder = NewFolder();
        // 1800 MiB of zeros compress to a small file but take long enough to unpack that the
        // signal arrives mid-write.
        WriteZeroArchive(folder + "/besar.sql.tqb", 1800LL * 1024 * 1024);
        QProcess process;
        process.start(INV_PROGRAM, {folder + "/besar.sql.tqb"});
        QVERIFY(process.waitForStarted());
        // Signal as soon as the unpack has begun writing.
        QElapsedTimer waited;
        waited.start();
        bool writing = false;
        // Polls the folder, subfolders and hidden files included, for a non-empty file ending in
        // ".part". It stops early if the program exits, and after at most a minute.
        while (!writing && process.state() == QProcess::Running && waited.elapsed() < 60000) {
            QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                if (it.next().endsWith(".part") && it.fileInfo().size() > 0)
                    writing = true;
        }
        QVERIFY2(writing, "the unpack was not seen writing");
        ::kill(pid_t(process.processId()), signal);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit); // ended by the signal
        // Afterwards only the archive remains; no partial file is left behind.
        QCOMPARE(Entries(folder), QStringList({"besar.sql.tqb"}));
    }
#endif

    void MissingArchive()
    {
        const QString folder = NewFolder();
        const TRun run = Run({folder + "/missing.sql.tqb"});
        QVERIFY(run.exitCode > 0);
        // The program reports the missing archive and creates nothing in its folder.
        QVERIFY2(run.err.contains("Arsip tidak ditemukan"), qPrintable(run.err));
        QVERIFY(Entries(folder).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TArchiveModeTest)
#include "ArchiveMode.moc"
