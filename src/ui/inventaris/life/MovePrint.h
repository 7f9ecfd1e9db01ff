#pragma once
// The "Berita Acara Serah Terima Barang" of a move: the template SerahTerimaBarang.tqr of the
// report folder (a document body) over the moved assets, with the number, date, destination and
// the handing-over and receiving employees (name, NIP, position) as variables beside the
// company's, and the "Company" dataset with the logo.

#include "report/widgets/KvReport.h"

#include <memory>

class TKvDB;

// The report of the move, ready to show or export (the caller keeps it while it is shown).
std::unique_ptr<TKvReport> MoveReport(TKvDB &db, int moveId);
// Writes the report as a PDF file; false with the reason when it cannot.
bool ExportMovePdf(TKvDB &db, int moveId, const QString &fileName, QString *error = nullptr);
