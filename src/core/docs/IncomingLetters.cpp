/*
 * Keeps the scanned file of an incoming letter in the database. StoreScan checks the letter id,
 * refuses an empty or oversize file, then in one retried transaction updates the letter's name,
 * type and size columns and rewrites the file's parts in surat_masuk_berkas. LoadScan reads the
 * stored size, fetches the parts one at a time by their number, and refuses a result whose length
 * differs from that size. RemoveScan clears both the row's columns and the parts.
 */
#include "docs/IncomingLetters.h"

#include "db/Dataset.h"
#include "db/KvDB.h"
#include "db/Transaction.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

namespace {

// Turns any id into its canonical decimal text: " 42 " gives "42", while "0", "-3", "abc" or an
// empty value throw EInvError. The result is pasted into statements unquoted, so only a positive
// whole number can reach them.
QString LetterIdText(const QVariant &id)
{
    bool ok = false;
    const qlonglong value = id.toString().trimmed().toLongLong(&ok);
    if (!ok || value <= 0)
        throw EInvError(QStringLiteral("Surat masuk tidak valid: ") + id.toString());
    return QString::number(value);
}

QString Megabytes(double bytes)
{
    // Bytes as megabytes of 1024×1024 with one decimal, in Indonesian notation: 15728640 bytes
    // gives "15,0".
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(bytes / (1024.0 * 1024.0), 'f', 1);
}

} // namespace

QString ScanTooLargeMessage(qint64 size, int limitMB)
{
    return QStringLiteral("Berkas pindaian terlalu besar (%1 MB). Paling besar %2 MB; batasnya diatur di Setting "
                          "Program.")
        .arg(Megabytes(double(size)))
        .arg(limitMB);
}

void StoreScan(TKvDB &db, const QVariant &letterId, const QString &fileName, const QByteArray &data, int limitMB)
{
    const QString id = LetterIdText(letterId);
    if (data.isEmpty())
        throw EInvError(QStringLiteral("Berkas pindaian kosong"));
    // The limit is widened to 64 bits before multiplying: 10 MB allows 10485760 bytes, and one
    // byte more is refused.
    if (data.size() > qint64(limitMB) * 1024 * 1024)
        throw EInvError(ScanTooLargeMessage(data.size(), limitMB));
    const QString name = QFileInfo(fileName).fileName().left(255);
    const QString type = QMimeDatabase().mimeTypeForFileNameAndData(name, data).name().left(100);
    RetryOnConflict(db.MainConnection(), [&] {
        TTransaction transaction(db.MainConnection());
        // The letter's row first: it is locked for the rest of the transaction, so two
        // workstations attaching a scan at once write their parts one after the other.
        const quint64 found = db.MainConnection()->Exec(
            "update surat_masuk set berkas_nama = " + QuoteSQL(name) + ", berkas_jenis = " + QuoteSQL(type) +
            ", berkas_ukuran = " + QString::number(data.size()) + " where id = " + id);
        // A zero from the update is confirmed by counting the row, because a MySQL update that
        // changes nothing can also report zero rows.
        if (found == 0 && db.GetValue("select count(*) from surat_masuk where id = " + id, ftInteger).toInt() == 0)
            throw EInvError(QStringLiteral("Surat masuk tidak ditemukan, mungkin sudah dihapus"));
        // The old parts are deleted first, so a shorter new file leaves none of the old file's
        // later parts behind.
        db.ExecSQL("delete from surat_masuk_berkas where id = " + id);
        // Parts are numbered from 1 in ScanPartBytes slices and sent as hex literals: a
        // 1258291-byte file becomes parts 1 and 2 of 524288 bytes and part 3 of 209715.
        for (qsizetype at = 0, part = 1; at < data.size(); at += ScanPartBytes, ++part)
            db.ExecSQL("insert into surat_masuk_berkas (id, bagian, isi) values (" + id + ", " + QString::number(part) +
                       ", 0x" + QString::fromLatin1(data.mid(at, ScanPartBytes).toHex()) + ")");
        transaction.CommitChecked();
    });
}

TScan LoadScan(TKvDB &db, const QVariant &letterId)
{
    const QString id = LetterIdText(letterId);
    TScan scan;
    std::unique_ptr<TDataset> row =
        db.OpenReadOnly("select berkas_nama, berkas_jenis, berkas_ukuran from surat_masuk where id = " + id);
    if (row->IsEmpty())
        throw EInvError(QStringLiteral("Surat masuk tidak ditemukan, mungkin sudah dihapus"));
    const qint64 size = row->ValueAt(0, 2).toLongLong();
    scan.fileName = row->ValueAt(0, 0).toString();
    scan.mimeType = row->ValueAt(0, 1).toString();
    row.reset();
    // A size of zero or less means no scan: the name and type come back with empty data, as
    // RemoveScan leaves them.
    if (size <= 0)
        return scan;
    // Part by part, so no row read back is larger than a part.
    const int parts = db.GetValue("select count(*) from surat_masuk_berkas where id = " + id, ftInteger).toInt();
    for (int part = 1; part <= parts; ++part) {
        std::unique_ptr<TDataset> piece = db.OpenReadOnly("select isi from surat_masuk_berkas where id = " + id +
                                                          " and bagian = " + QString::number(part));
        // Reading stops at a missing part or at a part that would pass the stored size, and the
        // check below refuses the result. For example, size 1000 with two parts of 600 stops after
        // the first part, and 600 ≠ 1000 is refused.
        if (piece->IsEmpty() || scan.data.size() + piece->RawValue(0, 0).size() > size)
            break;
        scan.data += piece->RawValue(0, 0);
    }
    if (scan.data.size() != size)
        throw EInvError(QStringLiteral("Berkas pindaian surat ini tidak utuh (%1 dari %2 byte tersimpan)")
                            .arg(scan.data.size())
                            .arg(size));
    return scan;
}

void RemoveScan(TKvDB &db, const QVariant &letterId)
{
    const QString id = LetterIdText(letterId);
    TTransaction transaction(db.MainConnection());
    db.ExecSQL("update surat_masuk set berkas_nama = NULL, berkas_jenis = NULL, berkas_ukuran = 0 where id = " + id);
    db.ExecSQL("delete from surat_masuk_berkas where id = " + id);
    transaction.CommitChecked();
}
