#pragma once
// Exports straight from the main dataset and the template's column list (every field of the
// dataset when the template lists no columns, as for document bodies): CSV and XLSX. Number
// columns are written as numbers, date columns as dates, the rest as text; the caption row
// comes first.
// OpenDocument text: document bodies as the merged rich text, list bodies as a table of the
// printed cells under the title.

#include "report/layout/MergeFields.h"
#include "report/template/ReportTemplate.h"

#include <QString>
#include <functional>

// CSV: UTF-8 with byte-order mark, separator ";" (what spreadsheet programs in Indonesian
// settings expect), texts quoted when they contain the separator, quotes or line breaks;
// numbers with "," before decimals and no grouping (1234567,5), dates as yyyy-mm-dd. A text that
// begins with "=", "+", "-", "@", a tab or a carriage return (and is not a plain number such as
// "-5") is written quoted with a leading "'", so spreadsheets read it as text, never as a formula.
bool ExportCsv(const TReportTemplate &report, const TReportSources &sources, const QString &fileName,
               QString *error = nullptr);
QByteArray CsvBytes(const TReportTemplate &report, const TReportSources &sources);

// XLSX through libxlsxwriter, one sheet named after the title: numbers with the format
// "#,##0" and the column's decimals (1.234.567,50 in an Indonesian locale), dates with
// "dd/mm/yyyy", the caption row frozen, an autofilter over captions and rows, column widths
// from the template, and the grand totals of the columns with a total as values below the rows.
// The file is replaced only when the whole package was written.
bool ExportXlsx(const TReportTemplate &report, const TReportSources &sources, const QString &fileName,
                QString *error = nullptr);

// OpenDocument text: a document body's merged rich text (without page header/footer), or a
// list body's title and table.
bool ExportOdt(const TReportTemplate &report, const TReportSources &sources, const QString &fileName,
               QString *error = nullptr);

// The export columns of a document body: the fields of the main data that its text prints (a
// merge field "{{nomor}}", "{{Nota.nomor}}", "{{tglterbit | date}}", "{{#if tembusan}}"), in the
// order they first appear, each under the caption the function gives (a field without one is
// left out); a field printed with a date filter is exported as a date.
QList<TListColumn> PrintedFieldColumns(const TReportTemplate &report, const TReportData *main,
                                       const std::function<QString(const QString &field)> &caption);
