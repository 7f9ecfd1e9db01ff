#pragma once
// The asset reports an asset officer hands in: the inventory book of all registers, the
// inventory cards per asset class (KIB A land, KIB B equipment and machinery, KIB F
// construction in progress), the room inventory card (KIR) and the depreciation of every
// register as of the end of a year, with one asset's year-by-year schedule.
//
// Each report reads a fixed set of registers; a user sees in it only the registers whose view
// right the user holds. The statements list the assets acquired on or before the period end:
// the registers keep the purchase year only, so an asset counts from the start of its purchase
// year. An asset disposed on or before the period end is left out (catalogue/AssetDisposal.h).
// Code tables are joined on their keys, text to text, so the server can use their indexes.

#include "catalogue/AssetRegister.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct TUser;

// BiayaPemeliharaan: the maintenance cost of a year (catalogue/AssetMaintenance.h); AsetDihapus:
// the assets disposed on or before the date (catalogue/AssetDisposal.h).
enum class NAssetReport { BukuInventaris, KibA, KibB, KibF, Kir, Penyusutan, JadwalPenyusutan, BiayaPemeliharaan, AsetDihapus };

// "buku-inventaris", "kib-a", "kib-b", "kib-f", "kir", "penyusutan", "jadwal-penyusutan",
// "pemeliharaan", "aset-dihapus".
QString AssetReportName(NAssetReport report);
bool AssetReportFromName(const QString &name, NAssetReport *report);
// The printed title ("BUKU INVENTARIS", "KARTU INVENTARIS BARANG (KIB) A TANAH", ...).
QString AssetReportTitle(NAssetReport report);
// The template file's base name in the report folder ("BukuInventaris.tqr").
QString AssetReportTemplate(NAssetReport report);

// The registers a report reads, before any rights. KIB A, B and F together read every register
// the inventory book reads (KIB B the equipment, medical and room registers), so their totals
// add up to the book's.
QList<const TAssetRegister *> AssetReportRegisters(NAssetReport report);
// Of those, the registers whose view right the user holds (all for full access).
QList<const TAssetRegister *> VisibleAssetRegisters(NAssetReport report, const TUser &user);
// The reports are open to a user who holds the print right of at least one register.
bool MayPrintAssetReports(const TUser &user);

// The output columns of a report, in order; every register gives each of them (NULL where the
// register has no such data).
QStringList AssetReportColumns(NAssetReport report);
// The expression a register gives for an output column ("NULL" where it has none); "a.kondisi"
// in it stands for the condition as of the report's date, which AssetReportSQL puts in.
QString AssetReportColumnSQL(NAssetReport report, const TAssetRegister &reg, const QString &column);

struct TAssetReportRequest {
    NAssetReport report = NAssetReport::BukuInventaris;
    QDate asOf;        // period end; the depreciation reports use its year
    QString room;      // KIR: the room's name (namaruang); maintenance: only this room (empty: all)
    int assetId = 0;   // schedule: idbarang of the asset ...
    QString assetRegister; // ... in this register (key)
};

// The report's statement over the given registers (empty list: a statement without rows).
// Rows are ordered by golongan, bidang, goods code and register number; the schedule by year.
QString AssetReportSQL(const TAssetReportRequest &request, const QList<const TAssetRegister *> &registers);

// The rooms of the room register, for the KIR choice.
QString AssetRoomsSQL();
