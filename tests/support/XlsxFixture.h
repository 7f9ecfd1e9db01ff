#pragma once
// Test support: writes a small XLSX workbook (one sheet) with libzip, as a spreadsheet program
// stores it: texts in the shared strings, numbers as plain numbers, dates as serial day numbers
// in a cell whose style has a date format.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace TestSupport {

// A cell "n:1234.5" is a number, "d:45365" a serial date (with the date style), "" no cell,
// anything else a shared string. parts replaces the parts it names ("xl/sharedStrings.xml") with
// its bytes, or leaves them out when the bytes are null (a damaged workbook). False when the
// file cannot be written.
bool WriteTestXlsx(const QString &path, const QList<QStringList> &rows, const QHash<QString, QByteArray> &parts = {});

} // namespace TestSupport
