#include "Archive.h"

#include "core/util/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include <zlib.h>

namespace {

constexpr qsizetype BufferSize = 64 * 1024;
// Smallest possible entry: length, one name byte, size, and an 8-byte zlib stream.
constexpr qint64 MinEntrySize = 4 + 1 + 4 + 8;
// Longest name accepted when reading (file systems allow 255 bytes).
constexpr qint32 MaxNameLength = 1024;
// Deflate cannot expand more than about 1032 : 1.
constexpr qint64 MaxInflateRatio = 1032;

[[noreturn]] void Fail(const QString &message) { throw EArchiveError(message); }

[[noreturn]] void Damaged(const QString &detail) { Fail(QStringLiteral("Arsip rusak: ") + detail); }

void WriteAll(QIODevice &out, const char *data, qint64 size)
{
    if (out.write(data, size) != size)
        Fail(QStringLiteral("Arsip tidak dapat ditulis: %1").arg(out.errorString()));
}

void WriteInt32(QIODevice &out, qint32 value)
{
    char bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    WriteAll(out, bytes, 4);
}

// deflateEnd / inflateEnd on every way out.
struct TDeflater {
    z_stream z{};
    TDeflater()
    {
        if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK)
            Fail(QStringLiteral("Pemampat zlib tidak dapat disiapkan"));
    }
    ~TDeflater() { deflateEnd(&z); }
};

struct TInflater {
    z_stream z{};
    TInflater()
    {
        if (inflateInit(&z) != Z_OK)
            Fail(QStringLiteral("Pengurai zlib tidak dapat disiapkan"));
    }
    ~TInflater() { inflateEnd(&z); }
};

// Compresses exactly size bytes of in into out as one zlib stream.
void DeflateFile(QFile &in, qint64 size, QIODevice &out, const QString &fileName)
{
    std::vector<char> inBuf(BufferSize), outBuf(BufferSize);
    TDeflater deflater;
    z_stream &z = deflater.z;
    qint64 remaining = size;
    int flush = Z_NO_FLUSH;
    do {
        const qint64 wanted = std::min<qint64>(BufferSize, remaining);
        qint64 got = 0;
        while (got < wanted) {
            const qint64 n = in.read(inBuf.data() + got, wanted - got);
            if (n < 0)
                Fail(QStringLiteral("Berkas tidak dapat dibaca: %1: %2").arg(fileName, in.errorString()));
            if (n == 0)
                Fail(QStringLiteral("Berkas berubah selama dikemas: %1").arg(fileName));
            got += n;
        }
        remaining -= got;
        flush = remaining == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef *>(inBuf.data());
        z.avail_in = uInt(got);
        do {
            z.next_out = reinterpret_cast<Bytef *>(outBuf.data());
            z.avail_out = uInt(outBuf.size());
            const int ret = deflate(&z, flush);
            if (ret == Z_STREAM_ERROR)
                Fail(QStringLiteral("Pemampatan gagal: %1").arg(fileName));
            WriteAll(out, outBuf.data(), qint64(outBuf.size()) - z.avail_out);
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);

    // The whole file went in: one more read must find its end.
    char extra;
    if (in.read(&extra, 1) != 0)
        Fail(QStringLiteral("Berkas berubah selama dikemas: %1").arg(fileName));
}

// Reads the archive through one 64 KB buffer; bytes of the buffer beyond the end of an entry's
// stream are simply the start of the next entry's header.
class TArchiveReader {
public:
    explicit TArchiveReader(QFile &file) : FFile(file), FBuffer(BufferSize), FSize(file.size()) {}

    // Bytes of the archive not yet consumed.
    qint64 Remaining() const { return FSize - FConsumed; }
    const char *Data() const { return FBuffer.data() + FPos; }
    qsizetype Available() const { return FLen - FPos; }
    void Consume(qsizetype n)
    {
        FPos += n;
        FConsumed += n;
    }

    // Makes sure some bytes are buffered; false at the end of the file.
    bool Fill()
    {
        if (FPos < FLen)
            return true;
        const qint64 n = FFile.read(FBuffer.data(), qint64(FBuffer.size()));
        if (n < 0)
            Fail(QStringLiteral("Arsip tidak dapat dibaca: %1").arg(FFile.errorString()));
        FPos = 0;
        FLen = qsizetype(n);
        return n > 0;
    }

    void ReadExact(char *target, qint64 count, const QString &what)
    {
        while (count > 0) {
            if (!Fill())
                Damaged(QStringLiteral("data terpotong pada %1").arg(what));
            const qsizetype n = qsizetype(std::min<qint64>(count, Available()));
            std::memcpy(target, Data(), size_t(n));
            Consume(n);
            target += n;
            count -= n;
        }
    }

    qint32 ReadInt32(const QString &what)
    {
        char bytes[4];
        ReadExact(bytes, 4, what);
        return qFromLittleEndian<qint32>(bytes);
    }

private:
    QFile &FFile;
    std::vector<char> FBuffer;
    qsizetype FPos = 0;
    qsizetype FLen = 0;
    qint64 FConsumed = 0;
    qint64 FSize;
};

// Temporary files of an unpack that have not got their final name yet; removed on every way out.
struct TPendingFiles {
    struct TEntry {
        QString temporary;
        QString final;
    };
    std::vector<TEntry> entries;
    QString current; // being written

    ~TPendingFiles()
    {
        if (!current.isEmpty())
            QFile::remove(current);
        for (const TEntry &e : entries)
            QFile::remove(e.temporary);
    }
};

// Creates a new file with a unique hidden name in the folder (never an existing file).
void CreateTemporary(QFile &file, const QString &folder)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral("%1/.tqb-%2.part")
                                 .arg(folder)
                                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        file.setFileName(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return;
        if (!QFileInfo::exists(name))
            break;
    }
    Fail(QStringLiteral("Berkas sementara tidak dapat dibuat di %1: %2").arg(folder, file.errorString()));
}

// Inflates one zlib stream from the reader into out; it must give exactly size bytes.
void InflateEntry(TArchiveReader &reader, QFile &out, qint64 size, const QString &name)
{
    std::vector<char> outBuf(BufferSize);
    TInflater inflater;
    z_stream &z = inflater.z;
    qint64 written = 0;
    for (;;) {
        if (!reader.Fill())
            Damaged(QStringLiteral("data termampatkan berkas %1 terpotong").arg(name));
        const qsizetype available = reader.Available();
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(reader.Data()));
        z.avail_in = uInt(available);
        z.next_out = reinterpret_cast<Bytef *>(outBuf.data());
        z.avail_out = uInt(outBuf.size());
        const int ret = inflate(&z, Z_NO_FLUSH);
        reader.Consume(available - qsizetype(z.avail_in));
        if (ret == Z_NEED_DICT || ret == Z_DATA_ERROR || ret == Z_MEM_ERROR || ret == Z_STREAM_ERROR)
            Damaged(QStringLiteral("data termampatkan berkas %1 rusak (%2)")
                        .arg(name, z.msg ? QString::fromLatin1(z.msg) : QStringLiteral("kode zlib %1").arg(ret)));
        const qint64 have = qint64(outBuf.size()) - z.avail_out;
        if (written + have > size)
            Damaged(QStringLiteral("isi berkas %1 lebih besar dari ukuran yang tercatat (%2 byte)").arg(name).arg(size));
        if (have > 0 && out.write(outBuf.data(), have) != have)
            Fail(QStringLiteral("Berkas tidak dapat ditulis: %1: %2").arg(out.fileName(), out.errorString()));
        written += have;
        if (ret == Z_STREAM_END)
            break;
    }
    if (written != size)
        Damaged(QStringLiteral("ukuran isi berkas %1 tidak sesuai (tercatat %2 byte, hasil %3 byte)")
                    .arg(name)
                    .arg(size)
                    .arg(written));
}

} // namespace

bool IsSafeArchiveEntryName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return true;
}

void PackFiles(const QStringList &fileNames, const QString &archiveName)
{
    if (fileNames.isEmpty())
        return;

    // Check every file's name first, so that a refused one leaves no trace at all.
    for (const QString &fileName : fileNames) {
        const QString bareName = QFileInfo(fileName).fileName();
        if (!IsSafeArchiveEntryName(bareName))
            Fail(QStringLiteral("Nama berkas tidak dapat disimpan dalam arsip: %1").arg(fileName));
    }

    // QSaveFile writes to a unique temporary file beside the archive and renames it on commit; if
    // anything fails it is removed when this object goes away.
    QSaveFile out(archiveName);
    if (!out.open(QIODevice::WriteOnly))
        Fail(QStringLiteral("Arsip tidak dapat dibuat: %1: %2").arg(archiveName, out.errorString()));
    WriteInt32(out, qint32(fileNames.size()));

    for (const QString &fileName : fileNames) {
        QFile in(fileName);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            Fail(QStringLiteral("Berkas tidak dapat dibuka: %1: %2").arg(fileName, in.errorString()));
        const qint64 size = in.size();
        if (size > std::numeric_limits<qint32>::max())
            Fail(QStringLiteral("Berkas terlalu besar untuk arsip (lebih dari 2 GB): %1").arg(fileName));
        const QByteArray name = QFileInfo(fileName).fileName().toLocal8Bit();
        WriteInt32(out, qint32(name.size()));
        WriteAll(out, name.constData(), name.size());
        WriteInt32(out, qint32(size));
        DeflateFile(in, size, out, fileName);
    }

    if (!out.commit())
        Fail(QStringLiteral("Arsip tidak dapat disimpan: %1: %2").arg(archiveName, out.errorString()));
}

QStringList UnpackFiles(const QString &archiveName, const QString &targetFolder)
{
    const QFileInfo targetInfo(targetFolder);
    if (!targetInfo.isDir())
        Fail(QStringLiteral("Folder tujuan tidak ditemukan: %1").arg(targetFolder));
    const QString target = targetInfo.absoluteFilePath();

    QFile file(archiveName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        Fail(QStringLiteral("Arsip tidak dapat dibuka: %1: %2").arg(archiveName, file.errorString()));
    TArchiveReader reader(file);

    const qint32 count = reader.ReadInt32(QStringLiteral("jumlah entri"));
    if (count < 0 || count > reader.Remaining() / MinEntrySize)
        Damaged(QStringLiteral("jumlah entri tidak masuk akal (%1)").arg(count));

    QStringList names;
    TPendingFiles pending;
    for (qint32 i = 1; i <= count; ++i) {
        const QString where = QStringLiteral("entri ke-%1").arg(i);
        const qint32 length = reader.ReadInt32(where);
        if (length < 1 || length > MaxNameLength || length > reader.Remaining() - 4 - 8)
            Damaged(QStringLiteral("panjang nama %1 tidak masuk akal (%2)").arg(where).arg(length));
        QByteArray nameBytes(length, Qt::Uninitialized);
        reader.ReadExact(nameBytes.data(), length, where);
        const QString name = QString::fromLocal8Bit(nameBytes);
        if (nameBytes.contains('\0') || !IsSafeArchiveEntryName(name))
            Fail(QStringLiteral("Nama berkas dalam arsip tidak aman: %1").arg(name));
        const qint32 size = reader.ReadInt32(where);
        if (size < 0 || qint64(size) > reader.Remaining() * MaxInflateRatio + 1024)
            Damaged(QStringLiteral("ukuran berkas %1 tidak masuk akal (%2)").arg(name).arg(size));

        QFile out;
        CreateTemporary(out, target);
        pending.current = out.fileName();
        InflateEntry(reader, out, size, name);
        if (!out.flush())
            Fail(QStringLiteral("Berkas tidak dapat ditulis: %1: %2").arg(out.fileName(), out.errorString()));
        out.close();
        pending.entries.push_back({pending.current, target + QLatin1Char('/') + name});
        pending.current.clear();
        names << name;
    }

    if (reader.Remaining() > 0)
        Damaged(QStringLiteral("ada %1 byte sisa setelah entri terakhir").arg(reader.Remaining()));
    file.close();

    // Everything checked: give the entries their names (replacing existing files).
    while (!pending.entries.empty()) {
        const TPendingFiles::TEntry entry = pending.entries.front();
        std::error_code error;
        std::filesystem::rename(std::filesystem::path(QFile::encodeName(entry.temporary).toStdString()),
                                std::filesystem::path(QFile::encodeName(entry.final).toStdString()), error);
        if (error)
            Fail(QStringLiteral("Berkas tidak dapat disimpan: %1: %2")
                     .arg(entry.final, QString::fromLocal8Bit(error.message())));
        pending.entries.erase(pending.entries.begin());
    }
    return names;
}
