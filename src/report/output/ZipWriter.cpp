/*
 * Builds a ZIP archive in memory. AddFile records each entry's CRC-32 and plain size, and keeps
 * the deflated or raw data, whichever is smaller. ToByteArray lays out every local header with its
 * data, then the central directory pointing back at them, then the end record. Save writes that
 * buffer through QSaveFile, so an existing file is replaced only on a successful commit.
 */
#include "report/output/ZipWriter.h"

#include <QSaveFile>
#include <QtEndian>

#include <zlib.h>

namespace {
// ZIP stores every header integer little-endian.
void Put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void Put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Raw deflate stream (no zlib header), as ZIP entries store it.
QByteArray Deflate(const QByteArray &data, bool *ok)
{
    z_stream zs{};
    *ok = false;
    // Negative window bits select raw deflate, and memory level 8 is zlib's default.
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out;
    // The buffer is sized to deflateBound plus some slack, so a single Z_FINISH call can finish
    // the stream. Any result other than Z_STREAM_END gives an empty array with ok false.
    out.resize(int(deflateBound(&zs, uLong(data.size()))) + 16);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const qsizetype written = qsizetype(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return {};
    out.resize(written);
    *ok = true;
    return out;
}
} // namespace

void TZipWriter::AddFile(const QString &name, const QByteArray &data, bool compress)
{
    TEntry e;
    e.Name = name.toUtf8();
    // The CRC and size are those of the uncompressed data, whichever form ends up stored.
    e.Crc = quint32(crc32(0L, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
    e.Size = quint32(data.size());
    bool ok = false;
    if (compress) {
        QByteArray packed = Deflate(data, &ok);
        // Deflate can make small inputs larger, such as a few bytes of text. Those entries, and
        // any that fail to deflate, are stored with method 0 instead.
        if (ok && packed.size() < data.size()) {
            e.Data = packed;
            e.Deflated = true;
        }
    }
    if (!e.Deflated)
        e.Data = data;
    FEntries.append(e);
}

QByteArray TZipWriter::ToByteArray() const
{
    QByteArray out, central;
    // Fixed timestamp (1 January 2024, 00:00) keeps the output reproducible.
    const quint16 dosTime = 0;
    // A DOS date holds year minus 1980 in bits 9-15, month in bits 5-8 and day in bits 0-4: (44 <<
    // 9) | (1 << 5) | 1 = 22561.
    const quint16 dosDate = quint16(((2024 - 1980) << 9) | (1 << 5) | 1);
    for (const TEntry &e : FEntries) {
        // The offset is taken before the local header is written, so the central directory entry
        // can point at it.
        const quint32 offset = quint32(out.size());
        const quint16 method = e.Deflated ? 8 : 0;
        const quint16 flags = 0x0800; // names are UTF-8
        Put32(out, 0x04034b50);
        Put16(out, 20);
        Put16(out, flags);
        Put16(out, method);
        Put16(out, dosTime);
        Put16(out, dosDate);
        Put32(out, e.Crc);
        Put32(out, quint32(e.Data.size()));
        Put32(out, e.Size);
        Put16(out, quint16(e.Name.size()));
        Put16(out, 0);
        out += e.Name;
        out += e.Data;

        Put32(central, 0x02014b50);
        Put16(central, 20);
        Put16(central, 20);
        Put16(central, flags);
        Put16(central, method);
        Put16(central, dosTime);
        Put16(central, dosDate);
        Put32(central, e.Crc);
        Put32(central, quint32(e.Data.size()));
        Put32(central, e.Size);
        Put16(central, quint16(e.Name.size()));
        Put16(central, 0); // extra
        Put16(central, 0); // comment
        Put16(central, 0); // disk
        Put16(central, 0); // internal attributes
        Put32(central, 0); // external attributes
        Put32(central, offset);
        central += e.Name;
    }
    const quint32 centralOffset = quint32(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, quint16(FEntries.size()));
    Put16(out, quint16(FEntries.size()));
    Put32(out, quint32(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

bool TZipWriter::Save(const QString &fileName, QString *error) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(ToByteArray()) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("File tidak bisa ditulis: %1").arg(file.errorString());
        return false;
    }
    return true;
}
