/*
 * Implements the .tqb archive described in Archive.h. PackFiles writes the entry count, then for
 * each file its header, with DeflateFile compressing the content straight into a QSaveFile.
 * TArchiveInput reads entries back through one buffered TArchiveReader and one TInflater that is
 * reset for each entry, and checks every count, length and size against what the rest of the file
 * could hold. UnpackFiles drives TArchiveInput and writes each entry to a hidden owner-only
 * temporary file that TPendingFiles tracks. Only after the last entry has been checked does it
 * hand all files to MoveFilesIntoPlace, which renames them and undoes every step if one fails or a
 * stop signal arrives.
 */
#include "Archive.h"

#include "core/util/Errors.h"
#include "core/util/Interrupt.h"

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
#include <memory>
#include <vector>

#include <zlib.h>

namespace {

// One size serves the deflate input and output buffers, the reader's buffer and the unpack copy
// buffer.
constexpr qsizetype BufferSize = 64 * 1024;
// Smallest possible entry: length, one name byte, size, and an 8-byte zlib stream.
constexpr qint64 MinEntrySize = 4 + 1 + 4 + 8;
// Longest name accepted when reading (file systems allow 255 bytes).
constexpr qint32 MaxNameLength = 1024;
// Deflate cannot expand more than about 1032 : 1.
constexpr qint64 MaxInflateRatio = 1032;

// Being [[noreturn]], it can end a branch where a value would otherwise have to be returned.
[[noreturn]] void Fail(const QString &message) { throw EArchiveError(message); }

[[noreturn]] void Damaged(const QString &detail) { Fail(QStringLiteral("Arsip rusak: ") + detail); }

void WriteAll(QIODevice &out, const char *data, qint64 size)
{
    // A short write counts as a failure as well as an error, so the archive never silently loses
    // bytes.
    if (out.write(data, size) != size)
        Fail(QStringLiteral("Arsip tidak dapat ditulis: %1").arg(out.errorString()));
}

void WriteInt32(QIODevice &out, qint32 value)
{
    char bytes[4];
    // The byte order is fixed to little-endian whatever the host, matching qFromLittleEndian in
    // the reader.
    qToLittleEndian<qint32>(value, bytes);
    WriteAll(out, bytes, 4);
}

// deflateEnd / inflateEnd on every way out.
struct TDeflater {
    z_stream z{};
    TDeflater()
    {
        // If initialisation fails the constructor throws, so the destructor, and with it
        // deflateEnd, does not run for a stream that never started.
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
    // Reads exactly size bytes in chunks of up to 64 KB. For size 100000, the first chunk of 65536
    // bytes goes in with Z_NO_FLUSH and the second of 34464 with Z_FINISH. For size 0, the first
    // pass already finishes and writes an empty zlib stream.
    std::vector<char> inBuf(BufferSize), outBuf(BufferSize);
    TDeflater deflater;
    z_stream &z = deflater.z;
    qint64 remaining = size;
    int flush = Z_NO_FLUSH;
    do {
        const qint64 wanted = std::min<qint64>(BufferSize, remaining);
        qint64 got = 0;
        // A chunk is filled completely before deflating; a read that returns 0 before then means
        // the file became shorter than the size taken when it was opened.
        while (got < wanted) {
            const qint64 n = in.read(inBuf.data() + got, wanted - got);
            if (n < 0)
                Fail(QStringLiteral("Berkas tidak dapat dibaca: %1: %2").arg(fileName, in.errorString()));
            if (n == 0)
                Fail(QStringLiteral("Berkas berubah selama dikemas: %1").arg(fileName));
            got += n;
        }
        remaining -= got;
        // Z_FINISH goes only with the last chunk, so the entry is exactly one zlib stream ending
        // in its trailer.
        flush = remaining == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef *>(inBuf.data());
        z.avail_in = uInt(got);
        // A completely filled output buffer means deflate may have more to give, so it is called
        // again with the same flush. Under Z_FINISH this continues until the whole end of the
        // stream fits.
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
    // A byte beyond the size means the file grew while it was being packed.
    if (in.read(&extra, 1) != 0)
        Fail(QStringLiteral("Berkas berubah selama dikemas: %1").arg(fileName));
}

// Reads the archive through one 64 KB buffer; bytes of the buffer beyond the end of an entry's
// stream are simply the start of the next entry's header.
class TArchiveReader {
public:
    // The file size is taken once, so Remaining() counts down from it as bytes are consumed.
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
        // New bytes are read only when the buffer is used up, so bytes left over from an earlier
        // inflate call are kept for the next header.
        if (FPos < FLen)
            return true;
        const qint64 n = FFile.read(FBuffer.data(), qint64(FBuffer.size()));
        if (n < 0)
            Fail(QStringLiteral("Arsip tidak dapat dibaca: %1").arg(FFile.errorString()));
        FPos = 0;
        FLen = qsizetype(n);
        // A read of 0 bytes is the end of the file, and the caller decides whether that is damage.
        return n > 0;
    }

    void ReadExact(char *target, qint64 count, const QString &what)
    {
        while (count > 0) {
            if (!Fill())
                Damaged(QStringLiteral("data terpotong pada %1").arg(what));
            // Copies no more than what is buffered, refilling on the next pass; a missing byte is
            // reported with the caller's label.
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

// Creates a new file, readable by its owner only, with a unique hidden name in the folder (never
// an existing file).
void CreateTemporary(QFile &file, const QString &folder, const QString &suffix)
{
    // NewOnly makes open refuse a name that already exists, so a collision simply draws another
    // random name, up to 100 times.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral("%1/.tqb-%2%3")
                                 .arg(folder)
                                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))
                                 .arg(suffix);
        file.setFileName(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return;
        // The open failed although the name is free, so the cause is not a collision and another
        // name would not help.
        if (!QFileInfo::exists(name))
            break;
    }
    Fail(QStringLiteral("Berkas sementara tidak dapat dibuat di %1: %2").arg(folder, file.errorString()));
}

// A unique hidden name in the folder that no file has yet.
QString UnusedName(const QString &folder)
{
    for (;;) {
        const QString name = QStringLiteral("%1/.tqb-%2.old")
                                 .arg(folder)
                                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        // exists() follows symbolic links, so a dangling link would look free; the isSymLink()
        // test keeps it from being chosen.
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return name;
    }
}

bool Rename(const QString &from, const QString &to, QString *error = nullptr)
{
    // std::filesystem::rename replaces an existing target; the message is filled in only when the
    // caller asks for it.
    std::error_code code;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), code);
    if (code && error)
        *error = QString::fromLocal8Bit(code.message());
    return !code;
}

void CheckInterrupt()
{
    // Turns a pending stop signal into an EArchiveError, so the same clean-up that handles a
    // damaged archive also handles a stop.
    if (TInterruptGuard::Interrupted())
        Fail(QStringLiteral("Dibatalkan"));
}

// Temporary files of an unpack that have not got their final name yet; removed on every way out.
struct TPendingFiles {
    std::vector<TFileMove> moves;
    QString current; // being written

    ~TPendingFiles()
    {
        // A partly written entry whose file never reached the moves list.
        if (!current.isEmpty())
            QFile::remove(current);
        for (const TFileMove &m : moves)
            QFile::remove(m.from);
    }
};

} // namespace

// A separator, ':' (a drive) and control characters below 0x20 are refused, so a stored name can
// only point into the target folder itself.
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
    // Returns before QSaveFile is created, so an existing archive of that name stays as it is.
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
    // A backup holds password hashes: readable by its owner only.
    if (!out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        Fail(QStringLiteral("Hak akses arsip tidak dapat diatur: %1: %2").arg(archiveName, out.errorString()));
    // The count is written first; every name has already been checked, so the file loop writes
    // exactly this many entries unless it throws.
    WriteInt32(out, qint32(fileNames.size()));

    for (const QString &fileName : fileNames) {
        QFile in(fileName);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            Fail(QStringLiteral("Berkas tidak dapat dibuka: %1: %2").arg(fileName, in.errorString()));
        // The size is fixed here; DeflateFile then insists the file holds exactly this many bytes,
        // so the stored size always matches the stream.
        const qint64 size = in.size();
        if (size > std::numeric_limits<qint32>::max())
            Fail(QStringLiteral("Berkas terlalu besar untuk arsip (lebih dari 2 GB): %1").arg(fileName));
        // Only the bare name is stored, in the local 8-bit encoding that Next decodes with
        // fromLocal8Bit.
        const QByteArray name = QFileInfo(fileName).fileName().toLocal8Bit();
        WriteInt32(out, qint32(name.size()));
        WriteAll(out, name.constData(), name.size());
        WriteInt32(out, qint32(size));
        DeflateFile(in, size, out, fileName);
    }

    // Only the commit renames the temporary file to the archive name; before it, every Fail leaves
    // the old file untouched.
    if (!out.commit())
        Fail(QStringLiteral("Arsip tidak dapat disimpan: %1: %2").arg(archiveName, out.errorString()));
}

struct TArchiveInput::TState {
    QFile file;
    std::unique_ptr<TArchiveReader> reader;
    TInflater inflater;
    // Stored entry count, checked in the constructor against the bytes available.
    qint32 count = 0;
    qint32 index = 0;      // 1-based number of the current entry, 0 before the first
    bool inEntry = false;  // the current entry's stream is not read to its end yet
    QString name;
    qint64 size = 0;
    // Bytes inflated so far from the current entry, compared with size in Read.
    qint64 produced = 0;
};

TArchiveInput::TArchiveInput(const QString &archiveName) : d(std::make_unique<TState>())
{
    d->file.setFileName(archiveName);
    if (!d->file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        Fail(QStringLiteral("Arsip tidak dapat dibuka: %1: %2").arg(archiveName, d->file.errorString()));
    d->reader = std::make_unique<TArchiveReader>(d->file);
    d->count = d->reader->ReadInt32(QStringLiteral("jumlah entri"));
    // A negative count, or more entries than the remaining bytes could hold at 17 bytes each, is
    // refused before any entry is read.
    if (d->count < 0 || d->count > d->reader->Remaining() / MinEntrySize)
        Damaged(QStringLiteral("jumlah entri tidak masuk akal (%1)").arg(d->count));
}

TArchiveInput::~TArchiveInput() = default;

int TArchiveInput::Count() const
{
    return d->count;
}

QString TArchiveInput::Name() const
{
    return d->name;
}

qint64 TArchiveInput::Size() const
{
    return d->size;
}

bool TArchiveInput::Next()
{
    TArchiveReader &reader = *d->reader;
    if (d->inEntry) {
        // Draining the rest of the current entry runs all of Read's checks on it and leaves the
        // reader at the next header.
        std::vector<char> scratch(BufferSize);
        while (Read(scratch.data(), qint64(scratch.size())) > 0) {
        }
    }
    if (d->index >= d->count) {
        // After the last entry the file must end exactly, so trailing bytes count as damage.
        if (reader.Remaining() > 0)
            Damaged(QStringLiteral("ada %1 byte sisa setelah entri terakhir").arg(reader.Remaining()));
        return false;
    }
    ++d->index;
    const QString where = QStringLiteral("entri ke-%1").arg(d->index);
    const qint32 length = reader.ReadInt32(where);
    // Room must remain for the 4-byte size and the smallest 8-byte stream: with 20 bytes
    // remaining, at most 8 name bytes are accepted.
    if (length < 1 || length > MaxNameLength || length > reader.Remaining() - 4 - 8)
        Damaged(QStringLiteral("panjang nama %1 tidak masuk akal (%2)").arg(where).arg(length));
    QByteArray nameBytes(length, Qt::Uninitialized);
    reader.ReadExact(nameBytes.data(), length, where);
    const QString name = QString::fromLocal8Bit(nameBytes);
    // The NUL test runs on the raw bytes, before conversion to a QString could hide a terminator.
    if (nameBytes.contains('\0') || !IsSafeArchiveEntryName(name))
        Fail(QStringLiteral("Nama berkas dalam arsip tidak aman: %1").arg(name));
    const qint32 size = reader.ReadInt32(where);
    // The stored size cannot exceed what the remaining bytes could inflate to: with 10 bytes left,
    // at most 10 * 1032 + 1024 = 11344 bytes.
    if (size < 0 || qint64(size) > reader.Remaining() * MaxInflateRatio + 1024)
        Damaged(QStringLiteral("ukuran berkas %1 tidak masuk akal (%2)").arg(name).arg(size));
    // One inflater serves every entry; it is reset here so each stream starts fresh.
    if (inflateReset(&d->inflater.z) != Z_OK)
        Fail(QStringLiteral("Pengurai zlib tidak dapat disiapkan"));
    d->name = name;
    d->size = size;
    d->produced = 0;
    d->inEntry = true;
    return true;
}

qint64 TArchiveInput::Read(char *data, qint64 maxSize)
{
    if (!d->inEntry || maxSize <= 0)
        return 0;
    TArchiveReader &reader = *d->reader;
    z_stream &z = d->inflater.z;
    // z_stream counts in uInt, so larger requests are clamped and the caller gets fewer bytes.
    const uInt room = uInt(std::min<qint64>(maxSize, std::numeric_limits<uInt>::max()));
    z.next_out = reinterpret_cast<Bytef *>(data);
    z.avail_out = room;
    bool ended = false;
    // Until some bytes came out or the stream ended (the first bytes are only its header).
    while (z.avail_out == room && !ended) {
        if (!reader.Fill())
            Damaged(QStringLiteral("data termampatkan berkas %1 terpotong").arg(d->name));
        const qsizetype available = reader.Available();
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(reader.Data()));
        z.avail_in = uInt(available);
        const int ret = inflate(&z, Z_NO_FLUSH);
        // Only the bytes inflate took are consumed, so bytes past the stream's trailer stay
        // buffered as the next entry's header.
        reader.Consume(available - qsizetype(z.avail_in));
        if (ret == Z_NEED_DICT || ret == Z_DATA_ERROR || ret == Z_MEM_ERROR || ret == Z_STREAM_ERROR)
            Damaged(QStringLiteral("data termampatkan berkas %1 rusak (%2)")
                        .arg(d->name, z.msg ? QString::fromLatin1(z.msg) : QStringLiteral("kode zlib %1").arg(ret)));
        ended = ret == Z_STREAM_END;
    }
    const qint64 have = qint64(room - z.avail_out);
    // Checked before counting, so an over-long stream is refused as soon as it passes the stored
    // size.
    if (d->produced + have > d->size)
        Damaged(QStringLiteral("isi berkas %1 lebih besar dari ukuran yang tercatat (%2 byte)").arg(d->name).arg(d->size));
    d->produced += have;
    // Read returns 0 only after this point or outside an entry, so reaching 0 implies the size
    // matched.
    if (ended) {
        d->inEntry = false;
        if (d->produced != d->size)
            Damaged(QStringLiteral("ukuran isi berkas %1 tidak sesuai (tercatat %2 byte, hasil %3 byte)")
                        .arg(d->name)
                        .arg(d->size)
                        .arg(d->produced));
    }
    return have;
}

void MoveFilesIntoPlace(const std::vector<TFileMove> &moves)
{
    // One completed rename, kept so it can be undone in reverse order.
    struct TDone {
        QString to;
        QString aside; // the file that had the name before, set aside; empty when there was none
    };
    std::vector<TDone> done;
    done.reserve(moves.size());
    try {
        for (const TFileMove &m : moves) {
            CheckInterrupt();
            TDone step{m.to, QString()};
            QString error;
            const QFileInfo existing(m.to);
            // An existing folder under the name is refused; a symbolic link to a folder is set
            // aside like a file.
            if (existing.isDir() && !existing.isSymLink())
                Fail(QStringLiteral("Berkas tidak dapat disimpan: %1: sudah ada folder dengan nama itu").arg(m.to));
            // A dangling link is also set aside, since exists() reports false for it.
            if (existing.exists() || existing.isSymLink()) {
                step.aside = UnusedName(existing.absolutePath());
                if (!Rename(m.to, step.aside, &error))
                    Fail(QStringLiteral("Berkas tidak dapat disimpan: %1: %2").arg(m.to, error));
            }
            if (!Rename(m.from, m.to, &error)) {
                if (!step.aside.isEmpty())
                    Rename(step.aside, m.to);
                Fail(QStringLiteral("Berkas tidak dapat disimpan: %1: %2").arg(m.to, error));
            }
            done.push_back(step);
        }
    } catch (...) {
        // Take every new file out again and give the earlier files their names back, latest first.
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            QFile::remove(it->to);
            if (!it->aside.isEmpty())
                Rename(it->aside, it->to);
        }
        throw;
    }
    // Replaced files are deleted only once every move has succeeded, so until then each rollback
    // can restore them.
    for (const TDone &step : done)
        if (!step.aside.isEmpty())
            QFile::remove(step.aside);
}

QStringList UnpackFiles(const QString &archiveName, const QString &targetFolder)
{
    TInterruptGuard interruptGuard; // declared first: it raises a stop signal only after every clean-up below
    const QFileInfo targetInfo(targetFolder);
    // The folder must already exist; it is not created.
    if (!targetInfo.isDir())
        Fail(QStringLiteral("Folder tujuan tidak ditemukan: %1").arg(targetFolder));
    const QString target = targetInfo.absoluteFilePath();

    QStringList names;
    TPendingFiles pending;
    {
        // The scope closes the archive before the moves start.
        TArchiveInput input(archiveName);
        std::vector<char> buffer(BufferSize);
        while (input.Next()) {
            QFile out;
            // The temporary file lies in the target folder itself, so the later rename stays on
            // one file system, as MoveFilesIntoPlace requires.
            CreateTemporary(out, target, QStringLiteral(".part"));
            // Recorded before writing, so a failure or stop in the copy loop removes the part
            // file.
            pending.current = out.fileName();
            for (;;) {
                // Checked for each buffer, so a stop during a large entry takes effect within 64
                // KB of output.
                CheckInterrupt();
                const qint64 n = input.Read(buffer.data(), qint64(buffer.size()));
                if (n == 0)
                    break;
                if (out.write(buffer.data(), n) != n)
                    Fail(QStringLiteral("Berkas tidak dapat ditulis: %1: %2").arg(out.fileName(), out.errorString()));
            }
            if (!out.flush())
                Fail(QStringLiteral("Berkas tidak dapat ditulis: %1: %2").arg(out.fileName(), out.errorString()));
            out.close();
            // The final path joins the folder with the name that Next has already checked as a
            // bare file name.
            pending.moves.push_back({pending.current, target + QLatin1Char('/') + input.Name()});
            pending.current.clear();
            names << input.Name();
        }
    }

    // Everything checked: give the entries their names (replacing existing files) as one step.
    MoveFilesIntoPlace(pending.moves);
    // The temporary names no longer exist after the moves, so the clean-up in TPendingFiles is
    // left with nothing to remove.
    pending.moves.clear();
    return names;
}
