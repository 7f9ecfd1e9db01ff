#pragma once
// The cells of one spreadsheet table as the import reads them, whatever file they came from
// (XLSX or CSV): rows with their line number in the file, cells as text, number or date.
// A row keeps its cells in one buffer (column, kind and UTF-8 text of each cell that is not
// empty), so that 100,000 rows of a wide register cost little more than their text; an empty
// cell costs nothing.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

struct TSheetCell {
    enum NKind { Empty, Text, Number, Date };
    NKind kind = Empty;
    // Text: as written; Number: a plain number text ("1234.5", "1.5E-3") as the file stores it;
    // Date: the date as "yyyy-MM-dd" (the stored day number when it is no date).
    QString text;
    QDate date; // Date only

    bool IsBlank() const { return kind == Empty || (kind == Text && text.trimmed().isEmpty()); }
    static TSheetCell OfText(const QString &text) { return {Text, text, {}}; }
};

// The cells of one row, by 0-based column. Reads give TSheetCell values; size() is the column
// after the last cell set (cells before it that were never set are empty).
class TSheetCells {
public:
    qsizetype size() const { return FSize; }
    bool isEmpty() const { return FSize == 0; }
    TSheetCell at(qsizetype column) const;
    TSheetCell operator[](qsizetype column) const { return at(column); }

    // Sets a cell (an empty one removes what the column held). Cells set left to right are
    // appended; a column set again is replaced.
    void Set(int column, const TSheetCell &cell);
    // The same with the text already UTF-8 (a CSV field as the file has it).
    void SetUtf8(int column, TSheetCell::NKind kind, QByteArrayView utf8);
    TSheetCells &operator<<(const TSheetCell &cell)
    {
        Set(int(FSize), cell);
        return *this;
    }
    // Drops the spare room the buffer grew while the row was read.
    void Squeeze() { FData.squeeze(); }
    // How many cells are kept (those not empty), and the bytes they take.
    int StoredCount() const;
    // Whether every cell is empty or a text of blanks only (TSheetCell::IsBlank()).
    bool IsBlank() const;
    qsizetype StoredBytes() const { return FData.size(); }

    class const_iterator {
    public:
        using value_type = TSheetCell;
        TSheetCell operator*() const;
        const_iterator &operator++();
        bool operator!=(const const_iterator &other) const { return FColumn != other.FColumn; }
        bool operator==(const const_iterator &other) const { return FColumn == other.FColumn; }

    private:
        friend class TSheetCells;
        const_iterator(const TSheetCells *cells, qsizetype column, qsizetype offset)
            : FCells(cells), FColumn(column), FOffset(offset)
        {
        }
        const TSheetCells *FCells;
        qsizetype FColumn;
        qsizetype FOffset; // the first stored cell at or after FColumn
    };
    const_iterator begin() const { return const_iterator(this, 0, 0); }
    const_iterator end() const { return const_iterator(this, FSize, FData.size()); }

private:
    // One stored cell: where it is in FData.
    struct TStored {
        int column = -1;
        quint8 kind = 0;
        qsizetype text = 0;   // offset of the UTF-8 text
        qsizetype length = 0; // its bytes
        qsizetype next = 0;   // offset of the next stored cell
    };
    TStored StoredAt(qsizetype offset) const;
    TSheetCell CellOf(const TStored &stored) const;
    void Store(int column, quint8 kind, QByteArrayView utf8);

    QByteArray FData;
    qsizetype FSize = 0;
};

struct TSheetRow {
    int line = 0; // 1-based line (CSV) or row number (XLSX) in the file
    TSheetCells cells;

    bool IsBlank() const { return cells.IsBlank(); }
    TSheetCell Cell(int column) const { return column >= 0 && column < cells.size() ? cells.at(column) : TSheetCell(); }
};

using TSheet = QList<TSheetRow>;

// How much of a file the import takes in; a file past any of them is refused whole. A register
// of 100,000 rows of 28 columns keeps 2.8 million cells and about 20 MB of text; its sheet is
// about 100 MB unpacked.
struct TSheetLimits {
    qint64 partBytes = 512ll << 20;   // XLSX: one part (sheet, shared strings, styles) unpacked
    qint64 stringBytes = 128ll << 20; // XLSX: the shared strings kept (their UTF-8 text, 4 bytes more each)
    qint64 rows = 1'048'576;          // rows (as many as a worksheet can have)
    qint64 cells = 10'000'000;        // cells kept (empty ones and those right of the header not counted)
    qint64 cellBytes = 256ll << 20;   // the text of the cells kept, UTF-8
    qint64 csvBytes = 256ll << 20;    // a CSV file's size
};

// Builds the rows of a table as a reader finds them, keeping only what the import can use: once
// the header (the first row that is not blank) is known, a
// cell right of its last title carries no field and is not kept. Counts the cells and text kept
// against the limits.
class TSheetBuilder {
public:
    explicit TSheetBuilder(const TSheetLimits &limits) : FLimits(limits) {}
    // Whether a cell of this column is kept.
    bool Keeps(int column) const { return FLastField < 0 || column <= FLastField; }
    // Counts a cell about to be kept with this many bytes of text: false when the table would
    // then keep more cells or text than the limits allow (the caller refuses the file).
    bool Admit(qsizetype textBytes)
    {
        ++FCells;
        FBytes += textBytes;
        return FCells <= FLimits.cells && FBytes <= FLimits.cellBytes;
    }
    // Whether a text of this many bytes would still fit beside the text kept.
    bool Fits(qsizetype textBytes) const { return FBytes + textBytes <= FLimits.cellBytes; }
    // The text for a refusal by Admit(), Fits() or Add(), in Indonesian.
    QString LimitText() const;
    // Adds a finished row (the header row keeps its titles only); false when the table would
    // then have more rows than the limit allows (the caller refuses the file with LimitText()).
    bool Add(TSheetRow &&row);
    TSheet Take() { return std::move(FSheet); }

private:
    TSheetLimits FLimits;
    TSheet FSheet;
    qint64 FRows = 0;
    qint64 FCells = 0;
    qint64 FBytes = 0;
    int FLastField = -1; // the header's last column with a title; -1 before the header
};

// Reads the first worksheet of an XLSX file, or a CSV file (by the file's suffix: ".xlsx", else
// CSV). Throws EInvError with an Indonesian message, naming the line or the sheet and cell, when
// the file cannot be read exactly or is larger than the import takes (see CsvReader.h and
// XlsxReader.h).
TSheet ReadSheetFile(const QString &fileName, const TSheetLimits &limits = {});

// A size in bytes as the messages show it ("512 MiB", "3,2 MiB", "900 byte").
QString SizeText(qint64 bytes);
// The letters of a 0-based spreadsheet column ("A" for 0, "AA" for 26), as messages name a cell.
QString ColumnLetters(int column);
