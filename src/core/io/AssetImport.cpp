#include "io/AssetImport.h"

#include "db/Connection.h"
#include "db/Transaction.h"
#include "io/ImportValues.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <QRegularExpression>

#include <mysql.h>
#include <new>

namespace {

// A reader's message as one reason among others of a row (joined by "; "): without its full stop.
QString Reason(const QString &message)
{
    return message.endsWith(QLatin1Char('.')) ? message.chopped(1) : message;
}

// Where each code is looked up: a statement giving the parent key (or ''), the code and the name
// the screen shows for it, and the columns of the row that make the parent key.
struct TCodeLookup {
    const char *column;
    const char *sql;
    QStringList parents;
};

const QList<TCodeLookup> &CodeLookups()
{
    static const QList<TCodeLookup> lookups = {
        {"kodeskpd", "SELECT '', kode, nama FROM inv_skpd", {}},
        {"kodegolongan", "SELECT '', kode, nama FROM inv_golbarang", {}},
        {"kodebidang", "SELECT '', kode, nama FROM inv_bidangbarang", {}},
        {"kodekelompok", "SELECT '', kode, nama FROM inv_kelompokbarang", {}},
        {"kodesubkelompok", "SELECT kodekelompok, kode, nama FROM inv_subkelompokbarang", {"kodekelompok"}},
        {"kodesubsubkelompok",
         "SELECT CONCAT(kodekelompok, '|', kodesubkelompok), kode, nama FROM inv_subsubkelompokbarang",
         {"kodekelompok", "kodesubkelompok"}},
        {"kodepemilik", "SELECT '', kode, nama FROM inv_pemilikbarang", {}},
        {"kodeprovinsi",
         "SELECT '', LPAD(lokasi_propinsi, 2, '0'), lokasi_nama FROM lokasi WHERE lokasi_kabupatenkota = 0", {}},
        {"kodekabupaten",
         "SELECT LPAD(lokasi_propinsi, 2, '0'), LPAD(lokasi_kabupatenkota, 2, '0'), lokasi_nama FROM lokasi "
         "WHERE lokasi_kabupatenkota <> 0",
         {"kodeprovinsi"}},
        {"kodebidanglokasi", "SELECT '', kode, nama FROM inv_bidangwilayah", {}},
        {"kodeunitbidang", "SELECT kodebidang, kode, nama FROM inv_bidangunit", {"kodebidanglokasi"}},
        {"kodetahunpembelian", "SELECT '', kode, nama FROM inv_tahunbarang", {}},
        {"kodesatuankerja", "SELECT '', kode, nama FROM inv_satuankerja", {}},
        {"kodesubsatuankerja", "SELECT kodesatuankerja, kode, nama FROM inv_subsatuankerja", {"kodesatuankerja"}},
    };
    return lookups;
}

const TCodeLookup *CodeLookupOf(const QString &column)
{
    for (const TCodeLookup &l : CodeLookups())
        if (column == QLatin1String(l.column))
            return &l;
    return nullptr;
}

// A header or a name reduced to its letters and digits, lower case.
QString Normalized(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c.isLetterOrNumber())
            out += c.toLower();
    return out;
}

bool AllDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

QString Quoted(const QString &text) { return QuoteSQL(text); }

// The caption of a field in a refusal: its label without a unit in brackets.
QString Caption(const TFieldDesc &f)
{
    QString label = f.label.isEmpty() ? f.field : f.label;
    if (const qsizetype at = label.indexOf(QLatin1String(" [")); at > 0)
        label.truncate(at);
    if (const qsizetype at = label.indexOf(QLatin1String(" (")); at > 0)
        label.truncate(at);
    return label;
}

// A name compared with a look-up's name: blanks around it and repeated inside it, and case,
// ignored.
QString NameKey(const QString &text) { return text.simplified().toCaseFolded(); }

// The columns that tell one asset of a register from another, as its QR label does: the thirteen
// codes and the register number.
QStringList IdentityColumns(const TAssetRegister &reg) { return RegisterCodeColumns() + QStringList{reg.registerField}; }

// The values of the identity columns as one key, compared as the server compares them (case and
// blanks around them ignored).
QString IdentityKey(const QStringList &parts)
{
    QStringList key;
    for (const QString &p : parts)
        key << p.trimmed().toCaseFolded();
    return key.join(QChar(0x1f));
}

// Characters a text takes in a column (a character outside the basic plane is one, not two).
qint64 CharacterCount(const QString &text)
{
    qint64 n = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text.at(i).isLowSurrogate())
            ++n;
    return n;
}

// Rows written by one INSERT statement.
constexpr int BlockRows = 500;

} // namespace

TAssetImport::TAssetImport(const TAssetRegister &reg, TConnection *connection)
    : FRegister(reg), FConnection(connection), FFields(RegisterFields(reg))
{
}

int TAssetImport::FieldOfHeader(const QString &header) const
{
    const QString h = Normalized(header);
    if (h.isEmpty())
        return -1;
    for (int i = 0; i < FFields.size(); ++i) {
        const TFieldDesc &f = FFields.at(i);
        if (h == Normalized(f.field) || h == Normalized(f.label) || (!f.required.isEmpty() && h == Normalized(f.required)))
            return i;
    }
    // A code column may also be named by its look-up with "Kode" in front ("Kode Golongan").
    for (int i = 0; i < FFields.size(); ++i)
        if (FFields.at(i).kind == fkLookup && h == QLatin1String("kode") + Normalized(FFields.at(i).label))
            return i;
    return -1;
}

void TAssetImport::ReadFile(const QString &fileName)
{
    SetSheet(ReadSheetFile(fileName));
    FCellNames = fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

void TAssetImport::SetSheet(const TSheet &sheet)
{
    FCellNames = false;
    FRows.clear();
    FHeaders.clear();
    FMapping.clear();
    FResults.clear();
    bool header = true;
    for (const TSheetRow &row : sheet) {
        if (header) {
            if (row.IsBlank())
                continue;
            for (const TSheetCell &c : row.cells)
                FHeaders << CellText(c);
            header = false;
        } else {
            FRows << row;
        }
    }
    for (const QString &h : std::as_const(FHeaders)) {
        int field = FieldOfHeader(h);
        if (FMapping.contains(field))
            field = -1; // the first column of a field wins
        FMapping << field;
    }
}

void TAssetImport::LoadCodes()
{
    // The longest text each column of the register takes (a longer one would fail the import),
    // and the digits and decimals of its number columns.
    FMaxLength.clear();
    FNumberRules.clear();
    MYSQL_RES *lengths = FConnection->Query(
        "SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH, DATA_TYPE, NUMERIC_PRECISION, NUMERIC_SCALE"
        " FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = " + Quoted(FRegister.table));
    while (MYSQL_ROW row = mysql_fetch_row(lengths)) {
        const QString column = QString::fromUtf8(row[0]).toLower();
        if (row[1])
            FMaxLength.insert(column, QByteArray(row[1]).toLongLong());
        if (row[3])
            FNumberRules.insert(column, ColumnNumberRules(QString::fromUtf8(row[2]), QByteArray(row[3]).toInt(),
                                                          row[4] ? QByteArray(row[4]).toInt() : 0));
    }
    FConnection->FinishResult(lengths);
    // The same per field, so that a row's check looks nothing up by name.
    FFieldMaxLength.clear();
    FFieldNumberRules.clear();
    for (const TFieldDesc &f : std::as_const(FFields)) {
        FFieldMaxLength << FMaxLength.value(f.field.toLower());
        FFieldNumberRules << FNumberRules.value(f.field.toLower());
    }

    FCodes.clear();
    for (const TCodeLookup &l : CodeLookups()) {
        QHash<QString, QList<TCode>> &codes = FCodes[QString::fromLatin1(l.column)];
        MYSQL_RES *res = FConnection->Query(QString::fromLatin1(l.sql));
        while (MYSQL_ROW row = mysql_fetch_row(res))
            codes[QString::fromUtf8(row[0] ? row[0] : "")] << TCode{QString::fromUtf8(row[1] ? row[1] : ""),
                                                                     QString::fromUtf8(row[2] ? row[2] : "")};
        FConnection->FinishResult(res);
    }
}

QSet<QString> TAssetImport::LoadExisting() const
{
    QStringList columns;
    for (const QString &c : IdentityColumns(FRegister))
        columns << "`" + c + "`";
    QSet<QString> existing;
    MYSQL_RES *res = FConnection->Query("SELECT " + columns.join(QLatin1String(", ")) + " FROM `" + FRegister.table + "`");
    const int count = int(columns.size());
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        QStringList parts;
        for (int i = 0; i < count; ++i)
            parts << QString::fromUtf8(row[i] ? row[i] : "");
        existing.insert(IdentityKey(parts));
    }
    FConnection->FinishResult(res);
    return existing;
}

QString TAssetImport::ResolveCode(const QString &column, const QString &parent, const QString &text,
                                  QString *problem) const
{
    const QList<TCode> codes = FCodes.value(column).value(parent);
    for (const TCode &c : codes)
        if (c.code == text)
            return c.code;
    // A spreadsheet may have made a number of a code: "2" stands for "02", "1" for "001".
    if (AllDigits(text)) {
        const qulonglong value = text.toULongLong();
        for (const TCode &c : codes)
            if (AllDigits(c.code) && c.code.toULongLong() == value)
                return c.code;
    }
    // The name the screen shows for the code.
    const QString name = NameKey(text);
    QStringList found;
    QString code;
    for (const TCode &c : codes)
        if (NameKey(c.name) == name) {
            found << QStringLiteral("%1 (%2)").arg(c.code, c.name.simplified());
            code = c.code;
        }
    if (found.size() > 1) {
        found.sort();
        *problem = QStringLiteral("nama \"%1\" dipakai lebih dari satu kode: %2; tulis kodenya")
                       .arg(text, found.join(QLatin1String(", ")));
        return {};
    }
    if (!code.isEmpty())
        return code;
    // The purchase year written in full: "2026" for the code "26", unless that code names
    // another year.
    if (column == QLatin1String("kodetahunpembelian") && text.size() == 4 && AllDigits(text)) {
        QString unused;
        const QString shortCode = ResolveCode(column, parent, text.right(2), &unused);
        if (!shortCode.isEmpty()) {
            for (const TCode &c : codes) {
                const QString n = c.name.trimmed();
                if (c.code == shortCode && !(n.size() == 4 && AllDigits(n) && n != text))
                    return shortCode;
            }
        }
    }
    return {};
}

TAssetImport::TRowResult TAssetImport::CheckRow(const TSheetRow &row, QString *registerNumber) const
{
    TRowResult result;
    result.line = row.line;
    // The cell of each field (the first column mapped to it).
    QList<TSheetCell> cells(FFields.size());
    QList<int> columnOf(FFields.size(), -1);
    // The row's cells are walked once, left to right (a cell looked up by its column walks the
    // cells before it).
    int column = 0;
    for (const TSheetCell &cell : row.cells) {
        if (column >= FMapping.size())
            break;
        const int field = FMapping.at(column);
        if (field >= 0 && field < FFields.size() && columnOf.at(field) < 0) {
            cells[field] = cell;
            columnOf[field] = column;
        }
        ++column;
    }
    // A field whose column lies right of the row's last cell has an empty cell there.
    for (; column < FMapping.size(); ++column) {
        const int field = FMapping.at(column);
        if (field >= 0 && field < FFields.size() && columnOf.at(field) < 0)
            columnOf[field] = column;
    }
    QHash<QString, QString> resolved; // code column -> the look-up's spelling
    QStringList reasons;
    QStringList values(FFields.size()); // the SQL literal of each field, "" = not written
    const auto checkField = [&](int i) {
        const TFieldDesc &f = FFields.at(i);
        const TSheetCell &cell = cells.at(i);
        const QString text = CellText(cell);
        // Made only for a refusal: most rows have none.
        const auto caption = [&f] { return f.required.isEmpty() ? Caption(f) : f.required; };
        if (f.kind == fkLookup) {
            // Every code is a key of its look-up table, so none may be left out.
            if (text.isEmpty()) {
                reasons << caption() + " harus diisi";
                return;
            }
            const TCodeLookup *lookup = CodeLookupOf(f.field);
            QStringList parentKey;
            for (const QString &p : lookup->parents)
                parentKey << resolved.value(p);
            // Under a parent that was refused the code cannot be checked; the parent's reason says it.
            if (parentKey.contains(QString()))
                return;
            QString problem;
            const QString code = ResolveCode(f.field, parentKey.join(QLatin1Char('|')), text, &problem);
            if (!problem.isEmpty()) {
                reasons << QStringLiteral("%1: %2").arg(Caption(f), problem);
                return;
            }
            if (code.isEmpty()) {
                reasons << QStringLiteral("Kode %1 tidak dikenal: %2").arg(Caption(f), text);
                return;
            }
            resolved.insert(f.field, code);
            values[i] = Quoted(code);
            return;
        }
        if (cell.IsBlank()) {
            if (!f.required.isEmpty() && (f.check == fcBlank || f.check == fcNotPositive))
                reasons << f.required + " harus diisi";
            // Text columns may be NOT NULL without a default: an empty text is written as such.
            if (f.kind == fkText || f.kind == fkMemo)
                values[i] = Quoted(QString());
            return;
        }
        switch (f.kind) {
        case fkNumber:
        case fkInteger:
        case fkYear: {
            // The column's digits and decimals; none of the register's numbers (prices, areas,
            // rates, quantities, years) is below zero.
            TNumberRules rules = FFieldNumberRules.value(i);
            rules.negative = false;
            if (f.kind != fkNumber)
                rules.maxDecimals = 0;
            const TNumberReading read = CellNumber(cell, rules);
            const TDecimal number = read.value;
            if (!read.ok) {
                reasons << QStringLiteral("%1: %2").arg(Caption(f), Reason(read.message));
            } else if (f.kind == fkYear && number.Trimmed().ToPlain().size() > 4) {
                reasons << QStringLiteral("%1 bukan tahun: %2").arg(Caption(f), text);
            } else if (f.check == fcNotPositive && number.IsZero()) {
                reasons << caption() + " harus lebih dari 0";
            } else {
                values[i] = number.Trimmed().ToPlain();
            }
            break;
        }
        case fkDate:
        case fkDateTime: {
            QString why;
            const QDate date = CellDate(cell, &why);
            if (!date.isValid())
                reasons << QStringLiteral("%1: %2").arg(Caption(f), Reason(why));
            else
                values[i] = Quoted(date.toString(Qt::ISODate));
            break;
        }
        case fkChoice: {
            QString chosen;
            for (const QString &item : f.items)
                if (Normalized(item) == Normalized(text))
                    chosen = item;
            if (chosen.isEmpty())
                reasons << QStringLiteral("%1 harus salah satu dari: %2").arg(Caption(f), f.items.join(QLatin1String(", ")));
            else
                values[i] = Quoted(chosen);
            break;
        }
        case fkYesNo: {
            const QString n = Normalized(text);
            if (n == QLatin1String("ya") || n == QLatin1String("1"))
                values[i] = QStringLiteral("1");
            else if (n == QLatin1String("tidak") || n == QLatin1String("0"))
                values[i] = QStringLiteral("0");
            else
                reasons << QStringLiteral("%1 harus Ya atau Tidak: %2").arg(Caption(f), text);
            break;
        }
        default:
            if (const qint64 most = FFieldMaxLength.value(i); most > 0 && CharacterCount(text) > most)
                reasons << QStringLiteral("%1 lebih dari %2 huruf").arg(Caption(f)).arg(most);
            else
                values[i] = Quoted(text);
            break;
        }
        };
    for (int i = 0; i < FFields.size(); ++i) {
        const qsizetype before = reasons.size();
        checkField(i);
        // A workbook's refusals name the cell too.
        if (FCellNames && columnOf.at(i) >= 0)
            for (qsizetype k = before; k < reasons.size(); ++k)
                reasons[k] += QStringLiteral(" (sel %1%2)").arg(ColumnLetters(columnOf.at(i))).arg(row.line);
    }
    // The asset's identity, when every code of it is known.
    QStringList parts;
    for (const QString &column : RegisterCodeColumns())
        parts << resolved.value(column);
    if (!parts.contains(QString())) {
        for (int i = 0; i < FFields.size(); ++i)
            if (FFields.at(i).field == FRegister.registerField)
                *registerNumber = CellText(cells.at(i));
        result.identity = IdentityKey(parts << *registerNumber);
    }
    result.reason = reasons.join(QLatin1String("; "));
    // An accepted row keeps its values as the one UTF-8 text the write sends: a list of strings
    // a field would cost ten times the memory on a large file.
    if (result.Accepted()) {
        for (QString &v : values)
            if (v.isEmpty())
                v = QStringLiteral("DEFAULT");
        result.tuple = (QLatin1Char('(') + values.join(QLatin1String(", ")) + QLatin1Char(')')).toUtf8();
    }
    return result;
}

void TAssetImport::Check()
{
    LoadCodes();
    const QSet<QString> existing = LoadExisting();
    QHash<QString, int> firstLine; // identity -> the first line of the file with it
    FResults.clear();
    for (const TSheetRow &row : std::as_const(FRows)) {
        if (row.IsBlank())
            continue;
        QString number;
        TRowResult result = CheckRow(row, &number);
        const QString &identity = result.identity;
        if (!identity.isEmpty()) {
            const QString shown = number.isEmpty() ? QStringLiteral("(kosong)") : number;
            QString twice;
            if (existing.contains(identity))
                twice = QStringLiteral("Aset ini sudah ada di register (kode barang, kode lokasi dan nomor "
                                       "register %1 sama)").arg(shown);
            else if (const auto first = firstLine.constFind(identity); first != firstLine.cend())
                twice = QStringLiteral("Aset ini sama dengan baris %1 (kode barang, kode lokasi dan nomor "
                                       "register %2 sama)").arg(first.value()).arg(shown);
            else
                firstLine.insert(identity, row.line);
            if (!twice.isEmpty())
                result.reason = result.reason.isEmpty() ? twice : result.reason + "; " + twice;
        }
        if (!result.Accepted())
            result.tuple.clear();
        FResults << result;
    }
}

int TAssetImport::AcceptedCount() const
{
    int n = 0;
    for (const TRowResult &r : FResults)
        n += r.Accepted() ? 1 : 0;
    return n;
}

int TAssetImport::RefusedCount() const { return int(FResults.size()) - AcceptedCount(); }

int TAssetImport::Write(const TProgress &progress)
{
    QList<const TRowResult *> rows;
    for (const TRowResult &r : std::as_const(FResults))
        if (r.Accepted())
            rows << &r;
    if (rows.isEmpty())
        return 0;
    // Every field a row may fill is written; an empty one takes the column's default.
    QStringList columns;
    for (const TFieldDesc &f : std::as_const(FFields))
        columns << "`" + f.field + "`";
    const QString head = "INSERT INTO `" + FRegister.table + "` (" + columns.join(QLatin1String(", ")) + ") VALUES ";

    TTransaction transaction(FConnection);
    // Assets added by someone else since the rows were checked are not added a second time.
    const QSet<QString> existing = LoadExisting();
    for (const TRowResult *r : std::as_const(rows))
        if (existing.contains(r->identity))
            throw EInvError(QStringLiteral("Baris %1: aset ini sudah ada di register (ditambahkan setelah pemeriksaan); "
                                           "tidak ada data yang ditambahkan. Periksa file lagi.")
                                .arg(r->line));
    int written = 0;
    while (written < rows.size()) {
        const int end = qMin(int(rows.size()), written + BlockRows);
        QString sql = head;
        for (int i = written; i < end; ++i) {
            if (i > written)
                sql += QLatin1String(", ");
            sql += QString::fromUtf8(rows.at(i)->tuple);
        }
        try {
            FConnection->Exec(sql);
        } catch (const EDatabaseError &e) {
            // A value the server refuses ("Out of range value for column 'harga' at row 200")
            // is named by the file's line and the field's caption.
            static const QRegularExpression where(QStringLiteral("column '([^']+)' at row (\\d+)"));
            const QRegularExpressionMatch m = where.match(e.Message());
            const int at = m.hasMatch() ? written + m.captured(2).toInt() - 1 : -1;
            if (at < written || at >= end)
                throw;
            QString caption = m.captured(1);
            for (const TFieldDesc &f : std::as_const(FFields))
                if (f.field.compare(caption, Qt::CaseInsensitive) == 0)
                    caption = Caption(f);
            throw EInvError(QStringLiteral("Baris %1: server database menolak nilai %2; tidak ada data yang ditambahkan.\n"
                                           "Pesan server: %3")
                                .arg(rows.at(at)->line)
                                .arg(caption, e.Message()));
        }
        written = end;
        if (progress && !progress(written, int(rows.size())))
            throw EAbort();
    }
    // An import whose COMMIT lost its answer is not reported as failed (and imported twice).
    transaction.CommitChecked();
    return written;
}

QString ImportFailureMessage(const std::exception &error)
{
    const QString nothing = QStringLiteral("Tidak ada data yang ditambahkan.");
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return QStringLiteral("Memori komputer tidak cukup untuk file ini. %1 Bagi file menjadi beberapa file yang "
                              "lebih kecil lalu impor satu per satu.").arg(nothing);
    if (const auto *db = dynamic_cast<const EDatabaseError *>(&error)) {
        const QString detail = QStringLiteral("\nPesan server: %1").arg(db->Message());
        // A node of a server cluster that has not joined it yet answers every statement with
        // "WSREP has not yet prepared node for application use" (error 1047).
        if (db->Code() == 1047 || db->Message().contains(QLatin1String("WSREP"), Qt::CaseInsensitive))
            return QStringLiteral("Server database belum siap menerima data (server kluster sedang menyelaraskan "
                                  "diri). %1 Coba lagi beberapa saat lagi.").arg(nothing) + detail;
        if (IsServerUnreachableCode(db->Code()))
            return QStringLiteral("Tidak dapat terhubung ke server database. %1").arg(nothing) + detail;
        if (IsConnectionLostCode(db->Code()))
            return QStringLiteral("Koneksi ke server database terputus. %1 Periksa jaringan lalu impor lagi.")
                       .arg(nothing) + detail;
        if (db->Code() == 1264 || db->Code() == 1406 || db->Code() == 1366 || db->Code() == 1292)
            return QStringLiteral("Server database menolak sebuah nilai file ini (terlalu besar, terlalu panjang "
                                  "atau tidak sah). %1").arg(nothing) + detail;
        return QStringLiteral("Server database menolak impor (kode %1). %2").arg(db->Code()).arg(nothing) + detail;
    }
    if (const auto *inv = dynamic_cast<const EInvError *>(&error))
        return inv->Message();
    return QStringLiteral("Impor gagal karena kesalahan yang tidak terduga. %1\nKeterangan: %2")
        .arg(nothing, QString::fromLocal8Bit(error.what()));
}
