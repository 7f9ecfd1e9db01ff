/*
 * Keeps the office's copies of report templates in one database table, one row per file name.
 * Reading asks the server for the content's length and returns the content only when it is within
 * MaxTemplateBytes. It treats server error 1146, a missing table, as "no copy". Writing refuses
 * oversize content before an insert-or-update stamped with the server's time. Removing first goes
 * through the read, and listing returns the names sorted by the server.
 */
#include "OfficeTemplates.h"

#include "db/Dataset.h"
#include "db/KvDB.h"
#include "db/Transaction.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

namespace {

// The server's "table doesn't exist".
constexpr int NoSuchTableCode = 1146;

QString Table() { return QStringLiteral("`%1`").arg(QLatin1String(OfficeTemplateTable)); }

QString TooLargeText(const QString &name)
{
    // The limit in whole MB by shifting: 8388608 >> 20 gives 8.
    return QStringLiteral("Template kantor %1 terlalu besar (lebih dari %2 MB)").arg(name).arg(MaxTemplateBytes >> 20);
}

} // namespace

bool ReadOfficeTemplate(TKvDB &db, const QString &name, TOfficeTemplate *found)
{
    // The size first, in the same row: a copy too large never reaches this workstation's memory.
    std::unique_ptr<TDataset> row;
    try {
        // IF() returns NULL instead of the content when it is over the limit, so only the size
        // column decides the refusal below.
        row = db.OpenReadOnly(QStringLiteral("SELECT OCTET_LENGTH(isi) AS ukuran, IF(OCTET_LENGTH(isi) <= %1, isi, NULL)"
                                             " AS isi, diubaholeh, diubahpada FROM %2 WHERE nama = %3")
                                  .arg(MaxTemplateBytes)
                                  .arg(Table(), QuoteSQL(name)));
    } catch (const EDatabaseError &e) {
        if (e.Code() == NoSuchTableCode)
            return false;
        throw;
    }
    if (row->IsEmpty())
        return false;
    if (row->FieldByName(QStringLiteral("ukuran")).AsString().toLongLong() > MaxTemplateBytes)
        throw EInvError(TooLargeText(name));
    // With found null the call only tells whether a copy exists, as RemoveOfficeTemplate uses it.
    // The size refusal still applies in that case.
    if (found) {
        found->name = name;
        found->content = row->FieldByName(QStringLiteral("isi")).AsBytes();
        found->changedBy = row->AsString(QStringLiteral("diubaholeh"));
        found->changedAt = row->AsDateTime(QStringLiteral("diubahpada"));
    }
    return true;
}

void WriteOfficeTemplate(TKvDB &db, const QString &name, const QByteArray &content, const QString &changedBy)
{
    if (content.size() > MaxTemplateBytes)
        throw EInvError(TooLargeText(name));
    // The content goes as UTF-8 text in a quoted literal. The duplicate-key update makes the one
    // statement work both for a new name and for an existing one, so a retry can run it again
    // unchanged.
    const QString sql = QStringLiteral("INSERT INTO %1 (nama, isi, diubaholeh, diubahpada) VALUES (%2, %3, %4, NOW())"
                                       " ON DUPLICATE KEY UPDATE isi = VALUES(isi), diubaholeh = VALUES(diubaholeh),"
                                       " diubahpada = NOW()")
                            .arg(Table(), QuoteSQL(name), QuoteSQL(QString::fromUtf8(content)), QuoteSQL(changedBy));
    RetryOnConflict(db.MainConnection(), [&] { db.ExecSQL(sql); });
}

bool RemoveOfficeTemplate(TKvDB &db, const QString &name)
{
    // Going through the read returns false for a missing table or row without sending a delete. A
    // copy over the limit throws there instead.
    if (!ReadOfficeTemplate(db, name, nullptr))
        return false;
    RetryOnConflict(db.MainConnection(), [&] { db.ExecSQL(QStringLiteral("DELETE FROM %1 WHERE nama = %2").arg(Table(), QuoteSQL(name))); });
    return true;
}

QStringList OfficeTemplateNames(TKvDB &db)
{
    QStringList names;
    std::unique_ptr<TDataset> rows;
    try {
        rows = db.OpenReadOnly(QStringLiteral("SELECT nama FROM %1 ORDER BY nama").arg(Table()));
    } catch (const EDatabaseError &e) {
        if (e.Code() == NoSuchTableCode)
            return names;
        throw;
    }
    for (rows->First(); !rows->Eof(); rows->Next())
        names << rows->AsString(QStringLiteral("nama"));
    return names;
}
