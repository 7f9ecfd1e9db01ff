#pragma once
// The cells of one spreadsheet table as the import reads them, whatever file they came from
// (XLSX or CSV): rows with their line number in the file, cells as text, number or date.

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

struct TSheetRow {
    int line = 0; // 1-based line (CSV) or row number (XLSX) in the file
    QList<TSheetCell> cells;

    bool IsBlank() const
    {
        for (const TSheetCell &c : cells)
            if (!c.IsBlank())
                return false;
        return true;
    }
    TSheetCell Cell(int column) const { return column >= 0 && column < cells.size() ? cells.at(column) : TSheetCell(); }
};

using TSheet = QList<TSheetRow>;

// Reads the first worksheet of an XLSX file, or a CSV file (by the file's suffix: ".xlsx", else
// CSV). Throws EInvError with an Indonesian message, naming the line or the sheet and cell, when
// the file cannot be read exactly (see CsvReader.h and XlsxReader.h).
TSheet ReadSheetFile(const QString &fileName);
