#pragma once
// The first rows of the region table lokasi: the provinces (regency number 00), their regencies
// and cities, and a few rows entered by hand. Kept as a data file of the program (lokasi.tsv,
// one row per line, tab-separated, "#" lines are comments).

#include <QList>
#include <QString>

struct TRegionRow {
    int idlokasi = 0;
    QString kode;          // lokasi_kode, "pp.kk.00.0000"
    QString nama;          // lokasi_nama
    int propinsi = 0;      // lokasi_propinsi
    int kabupatenkota = 0; // lokasi_kabupatenkota, 0 for a province
    int operasional = 0;
};

// Parses the data file text; raises EInvError naming the line of a malformed row.
QList<TRegionRow> ParseRegionRows(const QString &text);
// The rows of the program's data file.
QList<TRegionRow> RegionSeedRows();
// One multi-row INSERT giving every column, texts in double quotes.
QString RegionSeedSQL(const QList<TRegionRow> &rows);
