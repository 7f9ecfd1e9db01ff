// The backup archive: exact layout, round trips, any standard zlib stream when reading, and
// hostile or damaged archives that must raise a clear error and leave no file behind.
#include "core/archive/Archive.h"
#include "core/util/Errors.h"

#include <QtTest>
#include <QTemporaryDir>
#include <QtEndian>

#include <thread>
#include <zlib.h>

namespace {

// Encodes a 32-bit integer as four little-endian bytes, the layout of every count, length and size
// in the archive: 18 becomes 12 00 00 00.
QByteArray Int32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

// Compresses data into one complete zlib stream with the given level and window size. The output
// buffer is sized by deflateBound, so a single deflate call with Z_FINISH ends the stream; any
// other result aborts the test program. The defaults, level 9 and a 15-bit window, give the bytes
// the packer is expected to write.
QByteArray ZlibStream(const QByteArray &data, int level = 9, int windowBits = 15)
{
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        qFatal("deflateInit2");
    QByteArray out(int(deflateBound(&z, uLong(data.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        qFatal("deflate");
    out.resize(int(z.total_out));
    deflateEnd(&z);
    return out;
}

// Builds one entry as laid out on disk: name length, name bytes, recorded uncompressed size, then
// the compressed stream. Because the size is taken separately, tests can record a size that does
// not match the stream.
QByteArray Entry(const QByteArray &name, qint32 size, const QByteArray &stream)
{
    return Int32(qint32(name.size())) + name + Int32(size) + stream;
}

// An entry with the true length as its recorded size and the default level-9 stream, as PackFiles
// is expected to produce it.
QByteArray Entry(const QByteArray &name, const QByteArray &content)
{
    return Entry(name, qint32(content.size()), ZlibStream(content));
}

// A missing file reads as the marker "<missing>", so a comparison fails with a visible value
// instead of matching empty content.
QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

void WriteFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(data), qint64(data.size()));
}

// Text that looks like a dump and compresses well but not trivially.
QByteArray DumpText(int lines)
{
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "INSERT INTO `inv_barang` VALUES (" + QByteArray::number(i) + ",'02.06.01.0" +
                QByteArray::number(i % 97) + "','Meja kerja " + QByteArray::number(i * 7919 % 1000) +
                "','2024-01-" + QByteArray::number(10 + i % 19) + "',1500000.0000);\n";
    return text;
}

// Lists every entry of a folder, hidden and system ones included so leftover temporary files show
// up. The list is sorted by name so it can be compared with a sorted list.
QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class TArchiveTest : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    // Numbers the case folders, so each NewFolder call gets a folder of its own under the one
    // temporary directory.
    int FCounter = 0;

    // A fresh empty folder for one case.
    QString NewFolder()
    {
        const QString path = FDir.filePath(QString("case%1").arg(++FCounter));
        QDir().mkpath(path);
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(FDir.isValid()); }

    void LeadingBytes()
    {
        const QString src = NewFolder();
        const QString file = src + "/backupdatabase.sql";
        WriteFile(file, "0123456789");
        const QString archive = src + "/x.sql.tqb";
        PackFiles({file}, archive);
        const QByteArray bytes = ReadFile(archive);
        // Count 1, name length 18, the name, recorded size 10, then the first two bytes of the
        // stream. The check below starts two bytes back for that reason.
        const QByteArray expectedStart = QByteArray::fromHex("01000000" "12000000") + "backupdatabase.sql" +
                                         QByteArray::fromHex("0A000000" "78DA");
        QCOMPARE(bytes.left(expectedStart.size()), expectedStart);
        // The rest is exactly one level-9 zlib stream of the content.
        QCOMPARE(bytes.mid(expectedStart.size() - 2), ZlibStream("0123456789"));

        const QString target = NewFolder();
        // Both the returned list and the folder listing must hold just the one name.
        QCOMPARE(UnpackFiles(archive, target), QStringList({"backupdatabase.sql"}));
        QCOMPARE(ReadFile(target + "/backupdatabase.sql"), QByteArray("0123456789"));
        QCOMPARE(Entries(target), QStringList({"backupdatabase.sql"}));
    }

    void TwoEntriesBackToBack()
    {
        const QString src = NewFolder();
        const QByteArray a = DumpText(2000), b = "second file\r\nwith two lines";
        WriteFile(src + "/a.sql", a);
        WriteFile(src + "/b.txt", b);
        const QString archive = src + "/two.tqb";
        PackFiles({src + "/a.sql", src + "/b.txt"}, archive);
        // The second header starts right after the first stream's Adler-32 trailer.
        QCOMPARE(ReadFile(archive), Int32(2) + Entry("a.sql", a) + Entry("b.txt", b));

        const QString target = NewFolder();
        QCOMPARE(UnpackFiles(archive, target), QStringList({"a.sql", "b.txt"}));
        QCOMPARE(ReadFile(target + "/a.sql"), a);
        QCOMPARE(ReadFile(target + "/b.txt"), b);
        QCOMPARE(Entries(target), QStringList({"a.sql", "b.txt"}));
    }

    void EmptyFile()
    {
        const QString src = NewFolder();
        WriteFile(src + "/empty.sql", QByteArray());
        PackFiles({src + "/empty.sql"}, src + "/e.tqb");
        // An empty file still gets a full entry: recorded size 0 followed by a complete stream of
        // no data. Unpacking recreates it as a zero-length file.
        QCOMPARE(ReadFile(src + "/e.tqb"), Int32(1) + Entry("empty.sql", 0, QByteArray::fromHex("78DA030000000001")));
        const QString target = NewFolder();
        UnpackFiles(src + "/e.tqb", target);
        QVERIFY(QFileInfo::exists(target + "/empty.sql"));
        QCOMPARE(QFileInfo(target + "/empty.sql").size(), 0);
    }

    // An empty list writes nothing. No new archive is created, and an existing archive at the
    // target keeps its bytes with no temporary file left beside it.
    void EmptyListCreatesNothing()
    {
        const QString src = NewFolder();
        PackFiles({}, src + "/none.tqb");
        QVERIFY(!QFileInfo::exists(src + "/none.tqb"));
        WriteFile(src + "/old.tqb", "old");
        PackFiles({}, src + "/old.tqb");
        QCOMPARE(ReadFile(src + "/old.tqb"), QByteArray("old"));
        QCOMPARE(Entries(src), QStringList({"old.tqb"}));
    }

    void LargeEntriesCrossBuffers()
    {
        // Several 64 KB buffers per entry, incompressible and compressible data mixed, and a
        // small entry between them, so entry boundaries fall inside a buffer.
        const QString src = NewFolder();
        // 300 KB of pseudo-random bytes from a linear congruential generator, taking the top byte
        // of each state.
        QByteArray noise(300 * 1024, '\0');
        quint32 x = 12345;
        for (char &c : noise) {
            x = x * 1103515245 + 12345;
            c = char(x >> 24);
        }
        const QByteArray text = DumpText(20000);
        WriteFile(src + "/noise.bin", noise);
        WriteFile(src + "/small.txt", "s");
        WriteFile(src + "/dump.sql", text);
        PackFiles({src + "/noise.bin", src + "/small.txt", src + "/dump.sql"}, src + "/big.tqb");
        const QString target = NewFolder();
        UnpackFiles(src + "/big.tqb", target);
        QCOMPARE(ReadFile(target + "/noise.bin"), noise);
        QCOMPARE(ReadFile(target + "/small.txt"), QByteArray("s"));
        QCOMPARE(ReadFile(target + "/dump.sql"), text);
    }

    void ReplacesExistingFiles()
    {
        const QString src = NewFolder();
        WriteFile(src + "/f.sql", "new content");
        // The old archive is longer than the new one. The exact comparison below therefore also
        // shows the file was replaced whole, and the listing shows no temporary file was left.
        WriteFile(src + "/f.tqb", "an older archive, longer than the new one will be ........................");
        PackFiles({src + "/f.sql"}, src + "/f.tqb");
        QCOMPARE(ReadFile(src + "/f.tqb"), Int32(1) + Entry("f.sql", "new content"));
        QCOMPARE(Entries(src), QStringList({"f.sql", "f.tqb"}));
        const QString target = NewFolder();
        // The same check on the unpack side: a longer existing file must end up holding only the
        // new content.
        WriteFile(target + "/f.sql", "old content that is longer");
        UnpackFiles(src + "/f.tqb", target);
        QCOMPARE(ReadFile(target + "/f.sql"), QByteArray("new content"));
    }

    // Streams the packer does not write itself, such as stored blocks, lower levels and a 9-bit
    // window, which the reader must still accept.
    void AnyStandardZlibStream_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("windowBits");
        QTest::newRow("level 0 (stored)") << 0 << 15;
        QTest::newRow("level 1") << 1 << 15;
        QTest::newRow("level 6") << 6 << 15;
        QTest::newRow("level 9, 512-byte window") << 9 << 9;
    }

    void AnyStandardZlibStream()
    {
        QFETCH(int, level);
        QFETCH(int, windowBits);
        const QByteArray content = DumpText(3000);
        const QString folder = NewFolder();
        WriteFile(folder + "/a.tqb",
                  Int32(2) + Entry("x.sql", qint32(content.size()), ZlibStream(content, level, windowBits)) +
                      Entry("y.sql", 3, ZlibStream("abc", level, windowBits)));
        const QString target = NewFolder();
        UnpackFiles(folder + "/a.tqb", target);
        QCOMPARE(ReadFile(target + "/x.sql"), content);
        QCOMPARE(ReadFile(target + "/y.sql"), QByteArray("abc"));
    }

    void HostileArchives_data()
    {
        // message is matched with contains, so most rows give only a fragment; rows with the full
        // text also pin the wording.
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("message");
        const QByteArray ok = Entry("ok.sql", "fine");
        const QByteArray content = DumpText(500);
        const QByteArray stream = ZlibStream(content);

        QTest::newRow("parent traversal") << Int32(1) + Entry("../evil.sql", "x") << "Nama berkas dalam arsip tidak aman: ../evil.sql";
        QTest::newRow("deep traversal") << Int32(1) + Entry("../../evil.sql", "x") << "tidak aman";
        QTest::newRow("dot dot") << Int32(1) + Entry("..", "x") << "tidak aman";
        QTest::newRow("dot") << Int32(1) + Entry(".", "x") << "tidak aman";
        QTest::newRow("sub folder") << Int32(1) + Entry("sub/evil.sql", "x") << "tidak aman";
        QTest::newRow("backslash") << Int32(1) + Entry("..\\evil.sql", "x") << "tidak aman";
        // An absolute path into this test's own temporary folder, so the checks afterwards can
        // look for evil.sql there.
        QTest::newRow("absolute") << Int32(1) + Entry(QFile::encodeName(FDir.path() + "/evil.sql"), "x") << "tidak aman";
        QTest::newRow("drive") << Int32(1) + Entry("C:evil.sql", "x") << "tidak aman";
        QTest::newRow("drive absolute") << Int32(1) + Entry("C:\\evil.sql", "x") << "tidak aman";
        // The explicit length 10 keeps the embedded NUL and the bytes after it in the name.
        QTest::newRow("nul in name") << Int32(1) + Entry(QByteArray("evil.sql\0x", 10), "x") << "tidak aman";
        QTest::newRow("second entry unsafe") << Int32(2) + ok + Entry("../evil.sql", "x") << "tidak aman";
        // A count far above what one entry could back; the negative count goes through the same
        // check.
        QTest::newRow("huge count") << Int32(0x7fffffff) + ok << "Arsip rusak: jumlah entri tidak masuk akal";
        QTest::newRow("negative count") << Int32(-1) + ok << "jumlah entri tidak masuk akal";
        // The count promises a second entry that the file does not have.
        QTest::newRow("count above entries") << Int32(2) + ok << "Arsip rusak";
        // Two bytes are fewer than the four of the entry count.
        QTest::newRow("too short") << QByteArray("\x01\x00", 2) << "Arsip rusak: data terpotong";
        QTest::newRow("empty file") << QByteArray() << "Arsip rusak: data terpotong";
        // Name length rows: zero, negative, and 5000 where only a few bytes follow.
        QTest::newRow("zero name length") << Int32(1) + Int32(0) + Int32(1) + ZlibStream("x") << "panjang nama";
        QTest::newRow("negative name length") << Int32(1) + Int32(-5) + "abc" + Int32(1) + ZlibStream("x") << "panjang nama";
        QTest::newRow("name length beyond file") << Int32(1) + Int32(5000) + "abc" + Int32(1) + ZlibStream("x") << "panjang nama";
        QTest::newRow("negative size") << Int32(1) + Entry("a.sql", -1, ZlibStream("x")) << "ukuran berkas a.sql tidak masuk akal";
        QTest::newRow("absurd size") << Int32(1) + Entry("a.sql", 2000000000, ZlibStream("x")) << "ukuran berkas a.sql tidak masuk akal";
        // A recorded size one below the real content makes the stream yield more than recorded.
        // One above makes it end short. The two rows expect different messages.
        QTest::newRow("size too small") << Int32(1) + Entry("a.sql", qint32(content.size() - 1), stream) << "lebih besar dari ukuran yang tercatat";
        QTest::newRow("size too large") << Int32(1) + Entry("a.sql", qint32(content.size() + 1), stream) << "ukuran isi berkas a.sql tidak sesuai";
        // Half the stream, then the whole stream without the last two bytes of its trailer.
        QTest::newRow("truncated stream") << Int32(1) + Entry("a.sql", qint32(content.size()), stream.left(stream.size() / 2)) << "terpotong";
        QTest::newRow("truncated trailer") << Int32(1) + Entry("a.sql", qint32(content.size()), stream.chopped(2)) << "terpotong";
        QTest::newRow("truncated header") << Int32(1) + Int32(5) + "a.s" << "Arsip rusak";
        // A recorded size of 10 followed by text that is not a zlib stream.
        QTest::newRow("not zlib") << Int32(1) + Entry("a.sql", 10, QByteArray("plain text, no zlib")) << "rusak";
        // Four bytes of "junk" follow the last entry, and the message reports that count.
        QTest::newRow("trailing garbage") << Int32(1) + ok + "junk" << "Arsip rusak: ada 4 byte sisa setelah entri terakhir";
        QTest::newRow("trailing zero byte") << Int32(1) + ok + QByteArray(1, '\0') << "sisa setelah entri terakhir";
        QTest::newRow("good then damaged") << Int32(2) + ok + Entry("a.sql", qint32(content.size()), stream.left(40)) << "Arsip rusak";
        // One byte flipped per row, from near the start to the last byte. XOR with 0x55 changes
        // any byte it touches, and each row name gives the position.
        for (qsizetype position : {qsizetype(2), qsizetype(10), stream.size() / 2, stream.size() - 6, stream.size() - 1}) {
            QByteArray flipped = stream;
            flipped[position] = char(flipped[position] ^ 0x55);
            QTest::addRow("flipped byte at %d", int(position))
                << Int32(1) + Entry("a.sql", qint32(content.size()), flipped) << "Arsip rusak";
        }
    }

    void HostileArchives()
    {
        QFETCH(QByteArray, archive);
        QFETCH(QString, message);
        const QString outer = NewFolder();
        const QString target = outer + "/target";
        QDir().mkpath(target);
        // The archive lies in a separate case folder, so outer should hold nothing but target
        // afterwards.
        const QString archiveFile = NewFolder() + "/hostile.tqb";
        WriteFile(archiveFile, archive);
        // An existing file under an entry's name keeps its content when the archive is refused.
        WriteFile(target + "/ok.sql", "previous");
        // Taken after both folders exist, so any change to the top level of the temporary
        // directory during the unpack shows up.
        const QStringList before = Entries(FDir.path());

        // Stays empty when no EArchiveError is thrown. Since every row's message is non-empty, an
        // archive that unpacks fails the check below.
        QString error;
        try {
            UnpackFiles(archiveFile, target);
        } catch (const EArchiveError &e) {
            error = e.Message();
        }
        QVERIFY2(error.contains(message), qPrintable("message: " + error));
        QCOMPARE(Entries(target), QStringList({"ok.sql"}));
        QCOMPARE(ReadFile(target + "/ok.sql"), QByteArray("previous"));
        QCOMPARE(Entries(outer), QStringList({"target"}));
        QCOMPARE(Entries(FDir.path()), before);
        // No traversal may have written outside the target, neither into this temporary directory
        // nor into the system temporary folder.
        QVERIFY(!QFileInfo::exists(FDir.path() + "/evil.sql"));
        QVERIFY(!QFileInfo::exists(QDir::tempPath() + "/evil.sql"));
    }

    void RandomDamage()
    {
        // Damaged copies of a valid two-entry archive (bytes changed, cut off, inserted): each
        // either unpacks completely or raises EArchiveError and leaves the target folder empty.
        const QByteArray good = Int32(2) + Entry("a.sql", DumpText(300)) + Entry("b.sql", "bbb");
        // A fixed seed makes every run damage the archive the same way.
        quint32 seed = 20240105;
        const auto next = [&seed] {
            // One linear congruential step; the top 24 bits of the state are returned.
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        const QString folder = NewFolder();
        int refused = 0;
        for (int round = 0; round < 400; ++round) {
            QByteArray bad = good;
            const int position = int(next() % quint32(bad.size()));
            // Rounds cycle through flipping a byte, cutting the file at position, and inserting
            // one byte there.
            switch (round % 3) {
            case 0:
                // The mask runs from 1 to 255, so the byte always changes.
                bad[position] = char(bad[position] ^ char(1 + next() % 255));
                break;
            case 1:
                bad.truncate(position);
                break;
            default:
                bad.insert(position, char(next()));
                break;
            }
            // Each round unpacks into a fresh folder, so an earlier round's files cannot hide a
            // leftover.
            const QString target = folder + QString("/t%1").arg(round);
            QDir().mkpath(target);
            WriteFile(folder + "/bad.tqb", bad);
            try {
                QStringList names = UnpackFiles(folder + "/bad.tqb", target);
                // Sorted and deduplicated, the returned names must match the folder exactly; a
                // name repeated in a damaged archive counts once.
                names.sort();
                names.removeDuplicates();
                QCOMPARE(Entries(target), names);
            } catch (const EArchiveError &) {
                ++refused;
                QVERIFY2(Entries(target).isEmpty(), qPrintable(QString("round %1").arg(round)));
            }
        }
        // At least 301 of the 400 damaged copies must be refused.
        QVERIFY(refused > 300);
    }

    void ZeroEntries()
    {
        const QString folder = NewFolder();
        // A count of 0 with nothing after it is a valid, empty archive.
        WriteFile(folder + "/zero.tqb", Int32(0));
        const QString target = NewFolder();
        QCOMPARE(UnpackFiles(folder + "/zero.tqb", target), QStringList());
        QVERIFY(Entries(target).isEmpty());
    }

    void MissingArchiveOrTarget()
    {
        const QString folder = NewFolder();
        // A missing archive and a missing target folder are both refused, and the target folder is
        // not created on the way.
        QVERIFY_THROWS_EXCEPTION(EArchiveError, UnpackFiles(folder + "/missing.tqb", folder));
        WriteFile(folder + "/a.tqb", Int32(1) + Entry("a.sql", "a"));
        QVERIFY_THROWS_EXCEPTION(EArchiveError, UnpackFiles(folder + "/a.tqb", folder + "/no/such/folder"));
        QVERIFY(!QFileInfo::exists(folder + "/no"));
    }

    void PackFailureLeavesNoArchive()
    {
        const QString src = NewFolder();
        WriteFile(src + "/a.sql", DumpText(100));
        // A missing second file: no archive, no temporary file.
        QString error;
        try {
            PackFiles({src + "/a.sql", src + "/missing.sql"}, src + "/out.tqb");
        } catch (const EArchiveError &e) {
            error = e.Message();
        }
        // Only the start of the message is checked; the rest is not.
        QVERIFY2(error.startsWith("Berkas tidak dapat dibuka: "), qPrintable(error));
        // Neither the archive nor any temporary file remains beside the source.
        QCOMPARE(Entries(src), QStringList({"a.sql"}));
        // An existing archive under that name stays as it was.
        WriteFile(src + "/out.tqb", "previous archive");
        QVERIFY_THROWS_EXCEPTION(EArchiveError, PackFiles({src + "/a.sql", src + "/missing.sql"}, src + "/out.tqb"));
        QCOMPARE(ReadFile(src + "/out.tqb"), QByteArray("previous archive"));
        QCOMPARE(Entries(src), QStringList({"a.sql", "out.tqb"}));
        // An archive in a folder that does not exist.
        QVERIFY_THROWS_EXCEPTION(EArchiveError, PackFiles({src + "/a.sql"}, src + "/no/such/out.tqb"));
    }

    void PackRefusesNamesThatCannotBeUnpacked()
    {
        const QString src = NewFolder();
        WriteFile(src + "/a:b.sql", "x");
        // A colon makes the name one that IsSafeArchiveEntryName rejects (the "drive" row of
        // SafeNames), so packing refuses it and no archive appears.
        QVERIFY_THROWS_EXCEPTION(EArchiveError, PackFiles({src + "/a:b.sql"}, src + "/out.tqb"));
        QVERIFY(!QFileInfo::exists(src + "/out.tqb"));
    }

    void ConcurrentPacks()
    {
        // Two packs at the same time, into the same folder, each get their own temporary file.
        const QString src = NewFolder();
        const QByteArray a = DumpText(40000), b = DumpText(30000) + "b";
        WriteFile(src + "/a.sql", a);
        WriteFile(src + "/b.sql", b);
        // The lambdas capture by reference; both threads are joined before those values are used
        // again.
        std::thread first([&] { PackFiles({src + "/a.sql"}, src + "/a.tqb"); });
        std::thread second([&] { PackFiles({src + "/b.sql"}, src + "/b.tqb"); });
        first.join();
        second.join();
        QCOMPARE(ReadFile(src + "/a.tqb"), Int32(1) + Entry("a.sql", a));
        QCOMPARE(ReadFile(src + "/b.tqb"), Int32(1) + Entry("b.sql", b));
        // Exact contents and a listing with no extra file show that neither pack wrote into the
        // other's temporary file.
        QCOMPARE(Entries(src), QStringList({"a.sql", "a.tqb", "b.sql", "b.tqb"}));
    }

    void SafeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "backupdatabase.sql" << true;
        QTest::newRow("hidden") << ".hidden" << true;
        QTest::newRow("dots inside") << "a..b" << true;
        QTest::newRow("spaces") << "srv 9393 db.sql" << true;
        QTest::newRow("unicode") << QString::fromUtf8("cadangan_é.sql") << true;
        // The rows pin the name rule. Dots inside a name or leading it are allowed. Empty, "." and
        // "..", slashes, backslashes, colons and control characters are not.
        QTest::newRow("empty") << "" << false;
        QTest::newRow(".") << "." << false;
        QTest::newRow("..") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("leading slash") << "/etc" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("drive") << "C:" << false;
        QTest::newRow("control") << "a\nb" << false;
    }

    void SafeNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(IsSafeArchiveEntryName(name), safe);
    }
};

// QTEST_GUILESS_MAIN creates no GUI application. The moc include is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TArchiveTest)
#include "Archive.moc"
