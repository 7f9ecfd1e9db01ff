#include "io/AssetImport.h"

#include "db/Connection.h"
#include "db/SqlLiteral.h"
#include "db/Transaction.h"
#include "io/ImportValues.h"
#include "util/Errors.h"

#include <mysql.h>

namespace {

// A reader's message as one reason among others of a row (joined by "; "): without its full stop.
QString Reason(const QString &message)
{
    return message.endsWith(QLatin1Char('.')) ? message.chopped(1) : message;
}

// Where each code is looked up: a statement giving the parent key (or '') and the code, and the
// columns of the row that make the parent key.
struct TCodeLookup {
    const char *column;
    const char *sql;
    QStringList parents;
};

const QList<TCodeLookup> &CodeLookups()
{
    static const QList<TCodeLookup> lookups = {
        {"kodeskpd", "SELECT '', kode FROM inv_skpd", {}},
        {"kodegolongan", "SELECT '', kode FROM inv_golbarang", {}},
        {"kodebidang", "SELECT '', kode FROM inv_bidangbarang", {}},
        {"kodekelompok", "SELECT '', kode FROM inv_kelompokbarang", {}},
        {"kodesubkelompok", "SELECT kodekelompok, kode FROM inv_subkelompokbarang", {"kodekelompok"}},
        {"kodesubsubkelompok", "SELECT CONCAT(kodekelompok, '|', kodesubkelompok), kode FROM inv_subsubkelompokbarang",
         {"kodekelompok", "kodesubkelompok"}},
        {"kodepemilik", "SELECT '', kode FROM inv_pemilikbarang", {}},
        {"kodeprovinsi", "SELECT '', LPAD(lokasi_propinsi, 2, '0') FROM lokasi WHERE lokasi_kabupatenkota = 0", {}},
        {"kodekabupaten",
         "SELECT LPAD(lokasi_propinsi, 2, '0'), LPAD(lokasi_kabupatenkota, 2, '0') FROM lokasi "
         "WHERE lokasi_kabupatenkota <> 0",
         {"kodeprovinsi"}},
        {"kodebidanglokasi", "SELECT '', kode FROM inv_bidangwilayah", {}},
        {"kodeunitbidang", "SELECT kodebidang, kode FROM inv_bidangunit", {"kodebidanglokasi"}},
        {"kodetahunpembelian", "SELECT '', kode FROM inv_tahunbarang", {}},
        {"kodesatuankerja", "SELECT '', kode FROM inv_satuankerja", {}},
        {"kodesubsatuankerja", "SELECT kodesatuankerja, kode FROM inv_subsatuankerja", {"kodesatuankerja"}},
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

QString Quoted(const QString &text) { return VariantLiteral(QVariant(text)); }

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

void TAssetImport::SetSheet(const TSheet &sheet)
{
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

    FCodes.clear();
    for (const TCodeLookup &l : CodeLookups()) {
        QHash<QString, QStringList> &codes = FCodes[QString::fromLatin1(l.column)];
        MYSQL_RES *res = FConnection->Query(QString::fromLatin1(l.sql));
        while (MYSQL_ROW row = mysql_fetch_row(res))
            codes[QString::fromUtf8(row[0] ? row[0] : "")] << QString::fromUtf8(row[1] ? row[1] : "");
        FConnection->FinishResult(res);
    }
}

QString TAssetImport::ResolveCode(const QString &column, const QString &parent, const QString &code) const
{
    const QStringList codes = FCodes.value(column).value(parent);
    if (codes.contains(code))
        return code;
    // A spreadsheet may have made a number of a code: "2" stands for "02", "1" for "001".
    if (AllDigits(code)) {
        const qulonglong value = code.toULongLong();
        for (const QString &c : codes)
            if (AllDigits(c) && c.toULongLong() == value)
                return c;
    }
    return {};
}

TAssetImport::TRowResult TAssetImport::CheckRow(const TSheetRow &row) const
{
    TRowResult result;
    result.line = row.line;
    // The cell of each field (the first column mapped to it).
    QList<TSheetCell> cells(FFields.size());
    QList<bool> mapped(FFields.size(), false);
    for (int column = 0; column < FMapping.size(); ++column) {
        const int field = FMapping.at(column);
        if (field >= 0 && field < FFields.size() && !mapped.at(field)) {
            cells[field] = row.Cell(column);
            mapped[field] = true;
        }
    }
    QHash<QString, QString> resolved; // code column -> the look-up's spelling
    QStringList reasons;
    result.values = QStringList(FFields.size());
    for (int i = 0; i < FFields.size(); ++i) {
        const TFieldDesc &f = FFields.at(i);
        const TSheetCell &cell = cells.at(i);
        const QString text = CellText(cell);
        const QString caption = f.required.isEmpty() ? Caption(f) : f.required;
        if (f.kind == fkLookup) {
            // Every code is a key of its look-up table, so none may be left out.
            if (text.isEmpty()) {
                reasons << caption + " harus diisi";
                continue;
            }
            const TCodeLookup *lookup = CodeLookupOf(f.field);
            QStringList parentKey;
            for (const QString &p : lookup->parents)
                parentKey << resolved.value(p);
            // Under a parent that was refused the code cannot be checked; the parent's reason says it.
            if (parentKey.contains(QString()))
                continue;
            const QString code = ResolveCode(f.field, parentKey.join(QLatin1Char('|')), text);
            if (code.isEmpty()) {
                reasons << QStringLiteral("Kode %1 tidak dikenal: %2").arg(Caption(f), text);
                continue;
            }
            resolved.insert(f.field, code);
            result.values[i] = Quoted(code);
            continue;
        }
        if (cell.IsBlank()) {
            if (!f.required.isEmpty() && (f.check == fcBlank || f.check == fcNotPositive))
                reasons << f.required + " harus diisi";
            // Text columns may be NOT NULL without a default: an empty text is written as such.
            if (f.kind == fkText || f.kind == fkMemo)
                result.values[i] = Quoted(QString());
            continue;
        }
        switch (f.kind) {
        case fkNumber:
        case fkInteger:
        case fkYear: {
            // The column's digits and decimals; none of the register's numbers (prices, areas,
            // rates, quantities, years) is below zero.
            TNumberRules rules = FNumberRules.value(f.field.toLower());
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
                reasons << caption + " harus lebih dari 0";
            } else {
                result.values[i] = number.Trimmed().ToPlain();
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
                result.values[i] = Quoted(date.toString(Qt::ISODate));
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
                result.values[i] = Quoted(chosen);
            break;
        }
        case fkYesNo: {
            const QString n = Normalized(text);
            if (n == QLatin1String("ya") || n == QLatin1String("1"))
                result.values[i] = QStringLiteral("1");
            else if (n == QLatin1String("tidak") || n == QLatin1String("0"))
                result.values[i] = QStringLiteral("0");
            else
                reasons << QStringLiteral("%1 harus Ya atau Tidak: %2").arg(Caption(f), text);
            break;
        }
        default:
            if (const qint64 most = FMaxLength.value(f.field.toLower()); most > 0 && text.size() > most)
                reasons << QStringLiteral("%1 lebih dari %2 huruf").arg(Caption(f)).arg(most);
            else
                result.values[i] = Quoted(text);
            break;
        }
    }
    result.reason = reasons.join(QLatin1String("; "));
    if (!result.Accepted())
        result.values.clear();
    return result;
}

void TAssetImport::Check()
{
    LoadCodes();
    FResults.clear();
    for (const TSheetRow &row : std::as_const(FRows))
        if (!row.IsBlank())
            FResults << CheckRow(row);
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
    int written = 0;
    while (written < rows.size()) {
        const int end = qMin(int(rows.size()), written + BlockRows);
        QString sql = head;
        for (int i = written; i < end; ++i) {
            QStringList values;
            for (const QString &v : rows.at(i)->values)
                values << (v.isEmpty() ? QStringLiteral("DEFAULT") : v);
            if (i > written)
                sql += QLatin1String(", ");
            sql += QLatin1Char('(') + values.join(QLatin1String(", ")) + QLatin1Char(')');
        }
        FConnection->Exec(sql);
        written = end;
        if (progress && !progress(written, int(rows.size())))
            throw EAbort();
    }
    // An import whose COMMIT lost its answer is not reported as failed (and imported twice).
    transaction.CommitChecked();
    return written;
}
