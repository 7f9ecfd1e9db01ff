/*
 * Runs one room's stock-take in memory and stores it. Start loads every asset registered under the
 * room as a missing line, Scan then turns lines found or appends lines for codes of other rooms
 * and unknown codes, and Save writes the head row with the four counts and all lines in one
 * transaction. Save also sets the id, and from then on ReadOnly blocks further scans and saves.
 * Open rebuilds the same state from a saved head and its lines. Every statement goes through the
 * one connection given at construction.
 */
#include "catalogue/StockOpname.h"

#include "catalogue/AssetRegister.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "db/SqlLiteral.h"
#include "db/Transaction.h"
#include "util/Errors.h"

namespace {

// Room names and scanned codes come from the user, so they enter the statements only as literals
// made by VariantLiteral.
QString Quoted(const QString &text) { return VariantLiteral(QVariant(text)); }

// Reads a stored status text back into its status. A text that matches none of the four wordings
// reads as soUnknown.
TStockOpname::NStatus StatusOfText(const QString &text)
{
    for (auto s : {TStockOpname::soFound, TStockOpname::soMissing, TStockOpname::soForeign, TStockOpname::soUnknown})
        if (TStockOpname::StatusText(s) == text)
            return s;
    return TStockOpname::soUnknown;
}

} // namespace

QString TStockOpname::StatusText(NStatus status)
{
    switch (status) {
    case soFound:
        return QStringLiteral("Ditemukan");
    case soMissing:
        return QStringLiteral("Hilang");
    case soForeign:
        return QStringLiteral("Ruangan Lain");
    case soUnknown:
        break;
    }
    // Reached for soUnknown and for any value outside the enumeration.
    return QStringLiteral("Tidak Dikenal");
}

TStockOpname::TStockOpname(TConnection *connection) : FConnection(connection) {}

QStringList TStockOpname::Rooms() const
{
    QStringList rooms;
    // inv_ruang carries the room name on each asset row, so DISTINCT collapses the repeats. Names
    // that are empty or all blanks are left out.
    auto list = KvDB()->OpenReadOnly(
        "SELECT DISTINCT namaruang FROM inv_ruang WHERE TRIM(namaruang) <> '' ORDER BY namaruang", FConnection);
    for (int row = 0; row < list->RecordCount(); ++row)
        rooms << list->ValueAt(row, 0).toString();
    return rooms;
}

QList<TStockOpname::TAsset> TStockOpname::ReadAssets(const QString &condition) const
{
    // The columns AssetLabelCode composes the label code of.
    auto list = KvDB()->OpenReadOnly(
        "SELECT a.idbarang, " + LocationCodeSQL() +
            " AS kodelokasi, a.kodegolongan, a.kodebidang, a.kodekelompok, a.kodesubkelompok, a.kodesubsubkelompok, "
            "a.nomorregister, a.nama, a.namaruang FROM inv_ruang a WHERE " + condition + " ORDER BY a.idbarang",
        FConnection);
    // The field positions are looked up once rather than by name on every row.
    const int id = list->FieldIndex("idbarang");
    const int name = list->FieldIndex("nama");
    const int room = list->FieldIndex("namaruang");
    QList<TAsset> assets;
    for (int row = 0; row < list->RecordCount(); ++row)
        assets << TAsset{list->ValueAt(row, id).toLongLong(), AssetLabelCode(*list, row),
                         list->ValueAt(row, name).toString(), list->ValueAt(row, room).toString()};
    return assets;
}

void TStockOpname::Start(const QString &room)
{
    FRoom = room;
    // A zero id makes the new stock-take editable again, even after a saved one was open.
    FId = 0;
    FDate = QDateTime();
    FOfficer.clear();
    FLines.clear();
    // Every asset of the room starts as missing, in idbarang order. Only a scan turns it found.
    for (const TAsset &a : ReadAssets("a.namaruang = " + Quoted(room)))
        FLines << TLine{soMissing, a.id, a.code, a.name, a.room};
}

bool TStockOpname::Open(qint64 id)
{
    auto head = KvDB()->OpenReadOnly(
        QString("SELECT namaruang, tanggal, petugas FROM inv_stockopname WHERE idstockopname = %1").arg(id),
        FConnection);
    // A missing head leaves the current stock-take untouched.
    if (head->IsEmpty())
        return false;
    // The non-zero id makes the opened stock-take read only.
    FId = id;
    FRoom = head->AsString("namaruang");
    FDate = head->AsDateTime("tanggal");
    FOfficer = head->AsString("petugas");
    FLines.clear();
    auto lines = KvDB()->OpenReadOnly(
        QString("SELECT status, idbarang, kode, nama, ruangasal FROM inv_stockopnamedetail WHERE idstockopname = %1 "
                "ORDER BY urut")
            .arg(id),
        FConnection);
    // The lines come back in the order of urut, which is the 1-based position that Save wrote.
    for (int row = 0; row < lines->RecordCount(); ++row)
        FLines << TLine{StatusOfText(lines->ValueAt(row, 0).toString()), lines->ValueAt(row, 1).toLongLong(),
                        lines->ValueAt(row, 2).toString(), lines->ValueAt(row, 3).toString(),
                        lines->ValueAt(row, 4).toString()};
    return true;
}

QStringList TStockOpname::Earlier(const QString &room) const
{
    QStringList out;
    // Stock-takes saved in the same minute keep a stable order through the id.
    auto list = KvDB()->OpenReadOnly("SELECT idstockopname, DATE_FORMAT(tanggal, '%Y-%m-%d %H:%i'), petugas "
                                     "FROM inv_stockopname WHERE namaruang = " + Quoted(room) +
                                         " ORDER BY tanggal DESC, idstockopname DESC",
                                     FConnection);
    for (int row = 0; row < list->RecordCount(); ++row)
        out << list->ValueAt(row, 0).toString() + "|" + list->ValueAt(row, 1).toString() + "|" +
                   list->ValueAt(row, 2).toString();
    return out;
}

int TStockOpname::Count(NStatus status) const
{
    int n = 0;
    for (const TLine &l : FLines)
        n += l.status == status ? 1 : 0;
    return n;
}

TStockOpname::NScan TStockOpname::Scan(const QString &text)
{
    const QString code = text.trimmed();
    // An empty code or a saved stock-take changes nothing.
    if (code.isEmpty() || ReadOnly())
        return scEmpty;
    bool seen = false;
    // A found line with the code sets seen and the search goes on. For two missing lines sharing
    // one code, the first scan finds the first line and the second scan skips it and finds the
    // second. Lines already added as foreign or unknown are reported again and nothing is
    // appended.
    for (TLine &l : FLines) {
        if (l.code != code)
            continue;
        if (l.status == soMissing) {
            l.status = soFound;
            return scFound;
        }
        seen = true;
        if (l.status == soForeign)
            return scForeign;
        if (l.status == soUnknown)
            return scUnknown;
    }
    // scAgain is reached only when every line with the code is already found.
    if (seen)
        return scAgain;
    // Rows are narrowed by the part of the code after its second '/' (for "X/Y/Z" that is "Z").
    // The full composed code is then compared, because that part alone can match assets with other
    // codes.
    const QList<TAsset> elsewhere = ReadAssets("a.namaruang <> " + Quoted(FRoom) + " AND a.nomorregister = " +
                                               Quoted(code.section('/', 2, -1)));
    for (const TAsset &a : elsewhere) {
        if (a.code == code) {
            FLines << TLine{soForeign, a.id, a.code, a.name, a.room};
            return scForeign;
        }
    }
    // A code found nowhere gets an unknown line with id 0 and no name or room. Save stores NULL
    // for its idbarang.
    FLines << TLine{soUnknown, 0, code, QString(), QString()};
    return scUnknown;
}

qint64 TStockOpname::Save(const QDateTime &date, const QString &officer)
{
    // A saved stock-take is never written twice.
    if (ReadOnly())
        throw EInvError("Stock opname ini sudah disimpan");
    // FId, the date and the officer are set only after the commit. A statement that throws leaves
    // the stock-take unsaved and still editable.
    TTransaction transaction(FConnection);
    FConnection->Exec(QString("INSERT INTO inv_stockopname (tanggal, namaruang, petugas, ditemukan, hilang, "
                              "ruanganlain, tidakdikenal) VALUES (%1, %2, %3, %4, %5, %6, %7)")
                          .arg(Quoted(date.toString("yyyy-MM-dd HH:mm:ss")), Quoted(FRoom), Quoted(officer))
                          .arg(Count(soFound))
                          .arg(Count(soMissing))
                          .arg(Count(soForeign))
                          .arg(Count(soUnknown)));
    // The new head's key links all the detail rows written below.
    const qint64 id = qint64(FConnection->LastInsertId());
    QStringList rows;
    for (int i = 0; i < FLines.size(); ++i) {
        const TLine &l = FLines.at(i);
        // urut is i + 1, so Open reads the lines back in this same order.
        rows << QString("(%1, %2, %3, %4, %5, %6, %7)")
                    .arg(id)
                    .arg(i + 1)
                    .arg(Quoted(StatusText(l.status)), l.idbarang ? QString::number(l.idbarang) : QString("NULL"),
                         Quoted(l.code), Quoted(l.name), Quoted(l.room));
    }
    // An empty VALUES list would be invalid SQL, so a stock-take without lines stores only its
    // head.
    if (!rows.isEmpty())
        FConnection->Exec("INSERT INTO inv_stockopnamedetail (idstockopname, urut, status, idbarang, kode, nama, "
                          "ruangasal) VALUES " + rows.join(", "));
    transaction.Commit();
    FId = id;
    FDate = date;
    FOfficer = officer;
    return id;
}
