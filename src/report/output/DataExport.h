#pragma once
// Exports of list bodies straight from the dataset and the template's column list: CSV and
// XLSX (Office Open XML spreadsheet). Number columns are written as numbers (plain digits,
// "." as decimal point), date columns as dates, the rest as text; the caption row comes first.
// Document bodies export to OpenDocument text with the merged rich text.

#include "report/layout/MergeFields.h"
#include "report/template/ReportTemplate.h"

#include <QString>

// CSV: UTF-8 with byte-order mark, separator ";" (what spreadsheet programs in Indonesian
// settings expect), texts quoted when they contain the separator, quotes or line breaks.
bool ExportCsv(const TReportTemplate &report, const TReportSources &sources, const QString &fileName,
               QString *error = nullptr);
QByteArray CsvBytes(const TReportTemplate &report, const TReportSources &sources);

bool ExportXlsx(const TReportTemplate &report, const TReportSources &sources, const QString &fileName,
                QString *error = nullptr);

// OpenDocument text of a document body (the merged rich text, without page header/footer).
bool ExportOdt(const TReportTemplate &report, const TReportSources &sources, const QString &fileName,
               QString *error = nullptr);
