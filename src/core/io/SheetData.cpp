#include "SheetData.h"

#include "CsvReader.h"
#include "XlsxReader.h"

#include <QLocale>

// A stored cell: the column (2 bytes, little-endian), the kind (1 byte), the text's length (1
// byte, or 0xFF and 4 bytes when it is 255 bytes or longer) and the UTF-8 text. Cells are kept in
// column order.
namespace {

// The kinds as stored: a date cell whose value is no date keeps its own kind, so that reading it
// back does not take its text for a date.
enum : quint8 { StoredText = 1, StoredNumber = 2, StoredDate = 3, StoredNoDate = 4 };

quint8 StoredKind(const TSheetCell &cell)
{
    switch (cell.kind) {
    case TSheetCell::Text:
        return StoredText;
    case TSheetCell::Number:
        return StoredNumber;
    case TSheetCell::Date:
        return cell.date.isValid() ? StoredDate : StoredNoDate;
    case TSheetCell::Empty:
        break;
    }
    return 0;
}

} // namespace

TSheetCells::TStored TSheetCells::StoredAt(qsizetype offset) const
{
    TStored s;
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(FData.at(i)); };
    s.column = int(byte(offset) | (byte(offset + 1) << 8));
    s.kind = byte(offset + 2);
    qsizetype at = offset + 3;
    s.length = byte(at++);
    if (s.length == 0xFF) {
        s.length = qsizetype(byte(at) | (byte(at + 1) << 8) | (byte(at + 2) << 16) | (quint32(byte(at + 3)) << 24));
        at += 4;
    }
    s.text = at;
    s.next = at + s.length;
    return s;
}

TSheetCell TSheetCells::CellOf(const TStored &stored) const
{
    TSheetCell cell;
    cell.text = QString::fromUtf8(FData.constData() + stored.text, stored.length);
    switch (stored.kind) {
    case StoredText:
        cell.kind = TSheetCell::Text;
        break;
    case StoredNumber:
        cell.kind = TSheetCell::Number;
        break;
    case StoredDate:
        cell.kind = TSheetCell::Date;
        cell.date = QDate::fromString(cell.text, Qt::ISODate);
        break;
    default:
        cell.kind = TSheetCell::Date;
        break;
    }
    return cell;
}

TSheetCell TSheetCells::at(qsizetype column) const
{
    for (qsizetype offset = 0; offset < FData.size();) {
        const TStored s = StoredAt(offset);
        if (s.column == column)
            return CellOf(s);
        if (s.column > column)
            break;
        offset = s.next;
    }
    return {};
}

int TSheetCells::StoredCount() const
{
    int n = 0;
    for (qsizetype offset = 0; offset < FData.size(); offset = StoredAt(offset).next)
        ++n;
    return n;
}

void TSheetCells::Store(int column, quint8 kind, QByteArrayView utf8)
{
    Q_ASSERT(column >= 0 && column <= 0xFFFF);
    // The record's head: column, kind, length.
    char head[8];
    qsizetype headSize = 0;
    const qsizetype length = utf8.size();
    head[headSize++] = char(column & 0xFF);
    head[headSize++] = char(column >> 8);
    head[headSize++] = char(kind);
    if (length < 0xFF) {
        head[headSize++] = char(length);
    } else {
        head[headSize++] = char(0xFF);
        for (int shift = 0; shift < 32; shift += 8)
            head[headSize++] = char((quint32(length) >> shift) & 0xFF);
    }
    // Usually the cell is right of every cell there is: appended. Otherwise it goes in its
    // place, replacing a cell of the same column.
    if (column >= FSize) {
        if (kind != 0)
            FData.append(head, headSize).append(utf8);
        FSize = qsizetype(column) + 1;
        return;
    }
    qsizetype from = FData.size(), to = FData.size();
    for (qsizetype offset = 0; offset < FData.size();) {
        const TStored s = StoredAt(offset);
        if (s.column >= column) {
            from = offset;
            to = s.column == column ? s.next : offset;
            break;
        }
        offset = s.next;
    }
    QByteArray record;
    if (kind != 0)
        record.append(head, headSize).append(utf8);
    FData.replace(from, to - from, record);
}

void TSheetCells::Set(int column, const TSheetCell &cell)
{
    Store(column, StoredKind(cell), cell.kind == TSheetCell::Empty ? QByteArray() : cell.text.toUtf8());
}

void TSheetCells::SetUtf8(int column, TSheetCell::NKind kind, QByteArrayView utf8)
{
    Q_ASSERT(kind == TSheetCell::Text || kind == TSheetCell::Number);
    Store(column, kind == TSheetCell::Text ? StoredText : StoredNumber, utf8);
}

TSheetCell TSheetCells::const_iterator::operator*() const
{
    if (FOffset < FCells->FData.size()) {
        const TStored s = FCells->StoredAt(FOffset);
        if (s.column == FColumn)
            return FCells->CellOf(s);
    }
    return {};
}

TSheetCells::const_iterator &TSheetCells::const_iterator::operator++()
{
    if (FOffset < FCells->FData.size()) {
        const TStored s = FCells->StoredAt(FOffset);
        if (s.column == FColumn)
            FOffset = s.next;
    }
    ++FColumn;
    return *this;
}

bool TSheetCells::IsBlank() const
{
    // Read from the stored bytes: only a text of spaces and other marks beyond ASCII needs its
    // characters (a no-break space is blank as well).
    for (qsizetype offset = 0; offset < FData.size();) {
        const TStored s = StoredAt(offset);
        if (s.kind != StoredText)
            return false;
        bool ascii = true;
        for (qsizetype i = s.text; i < s.next; ++i) {
            const char c = FData.at(i);
            if (c & 0x80)
                ascii = false;
            else if (!(c == ' ' || (c >= '\t' && c <= '\r')))
                return false;
        }
        if (!ascii && !CellOf(s).IsBlank())
            return false;
        offset = s.next;
    }
    return true;
}

namespace {

// Numbers in messages are written the Indonesian way ("1.048.576", "2,5").
const QLocale &Indonesian()
{
    static const QLocale locale(QLocale::Indonesian, QLocale::Indonesia);
    return locale;
}

} // namespace

QString TSheetBuilder::LimitText() const
{
    if (FRows > FLimits.rows)
        return QStringLiteral("file berisi lebih dari %1 baris, batas yang dapat diimpor sekaligus")
            .arg(Indonesian().toString(FLimits.rows));
    if (FCells > FLimits.cells)
        return QStringLiteral("file berisi lebih dari %1 sel terisi, batas yang dapat diimpor sekaligus")
            .arg(Indonesian().toString(FLimits.cells));
    return QStringLiteral("teks sel-selnya melebihi %1, batas yang dapat diimpor sekaligus").arg(SizeText(FLimits.cellBytes));
}

bool TSheetBuilder::Add(TSheetRow &&row)
{
    if (++FRows > FLimits.rows)
        return false;
    if (FLastField < 0 && !row.IsBlank()) {        // The header: its titles up to the last one that is not blank.
        TSheetRow header;
        header.line = row.line;
        int column = 0;
        for (const TSheetCell &c : row.cells) {
            if (!c.IsBlank())
                FLastField = column;
            ++column;
        }
        for (column = 0; column <= FLastField; ++column)
            header.cells.Set(column, row.cells.at(column));
        row = std::move(header);
    }
    row.cells.Squeeze();
    FSheet << std::move(row);
    return true;
}

QString ColumnLetters(int column)
{
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QLatin1Char(char('A' + (n - 1) % 26)));
    return letters;
}

QString SizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 byte").arg(bytes);
    if (bytes < (1 << 20))
        return Indonesian().toString(double(bytes) / 1024, 'f', bytes % 1024 ? 1 : 0) + QStringLiteral(" KiB");
    if (bytes < (1ll << 30))
        return Indonesian().toString(double(bytes) / (1 << 20), 'f', bytes % (1 << 20) ? 1 : 0) + QStringLiteral(" MiB");
    return Indonesian().toString(double(bytes) / (1ll << 30), 'f', bytes % (1ll << 30) ? 1 : 0) + QStringLiteral(" GiB");
}

TSheet ReadSheetFile(const QString &fileName, const TSheetLimits &limits)
{
    if (fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return ReadXlsx(fileName, limits);
    return ReadCsv(fileName, limits);
}
