#pragma once
// The "Berita Acara Stock Opname" of a saved stock-take: the template StockOpname.tqr of the
// report folder (a document body) over the stock-take's lines, with the room, date, officer and
// counts as variables beside the company's, and the "Company" dataset with the logo.

#include "report/widgets/KvReport.h"

#include <QString>
#include <memory>

class TKvDB;

// The report of the stock-take, ready to show or export (the caller keeps it while it is shown).
std::unique_ptr<TKvReport> StockOpnameReport(TKvDB &db, qint64 id);
// Writes the report as a PDF file; false with the reason when it cannot.
bool ExportStockOpnamePdf(TKvDB &db, qint64 id, const QString &fileName, QString *error = nullptr);
