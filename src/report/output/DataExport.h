#pragma once
// Exports of list bodies straight from the dataset and the template's column list: CSV and
// XLSX (Office Open XML spreadsheet). Number columns are written as numbers (plain digits,
// "." as decimal point), date columns as dates, the rest as text; the caption row comes first.
// OpenDocument text: document bodies as the merged rich text, list bodies as a table of the
// printed cells under the title.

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

// OpenDocument text: a document body's merged rich text (without page header/footer), or a
// list body's title and table.
bool ExportOdt(const TReportTemplate &report, const TReportSources &sources, const QString &fileName,
               QString *error = nullptr);
