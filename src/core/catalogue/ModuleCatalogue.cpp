/*
 * Builds the module names once, on the first call, into a list of ModuleCount slots where module n
 * sits at index n - 1. The fixed rows fill the modules that are no document kind, then each
 * document kind writes its own name; a number filled by neither stays an empty string. ModuleName
 * checks the range first, so 0 or 59 gives an empty string.
 */
#include "ModuleCatalogue.h"

#include "catalogue/DocumentCatalogue.h"

namespace {

// The modules that are no document kind; every document kind brings its own module (its number
// and name, DocumentCatalogue.h).
struct TModuleRow {
    int number;
    const char *name;
};

const TModuleRow OtherModules[] = {
    {1, "Pengguna"},
    {2, "Level Pengguna"},
    {3, "Pengaturan Program"},
    {4, "Karyawan"},
    {22, "Laporan"},
    {26, "Telaahan Staff"},
    {31, "Pedoman"},
    {32, "Program"},
    {34, "Evaluasi"},
    {35, "Daftar Cuti"},
    {39, "Kode Golongan"},
    {40, "Kode Bidang"},
    {41, "Kode Kelompok"},
    {42, "Kode Sub Kelompok"},
    {43, "Kode Sub Sub Kelompok"},
    {44, "Kode Komponen Pemilik Barang"},
    {45, "Kode Provinsi"},
    {46, "Kode Kabupaten"},
    {47, "Kode Bidang Wilayah"},
    {48, "Kode Unit Bidang"},
    {49, "Kode Tahun Pembelian"},
    {50, "Kode Sub Unit Satuan Kerja"},
    {51, "Kode Sub Sub Unit Satuan Kerja"},
    {52, "Peralatan dan Mesin Inventaris"},
    {53, "Tanah Inventaris"},
    {54, "Medis dan Non Medis Inventaris"},
    {55, "Ruangan Inventaris"},
    {56, "Konstruksi Dalam Pengerjaan"},
    {57, "SKPD"},
};

} // namespace

const QStringList &ModuleNames()
{
    static const QStringList names = [] {
        QStringList all(ModuleCount);
        for (const TModuleRow &m : OtherModules)
            all[m.number - 1] = QString::fromUtf8(m.name);
        // Written after the fixed rows, so a kind sharing a number with one of them overwrites
        // that row's name.
        for (const TDocumentKind *k : DocumentKinds())
            all[k->module - 1] = k->ModuleName();
        return all;
    }();
    return names;
}

QString ModuleName(int module)
{
    return IsModuleNumber(module) ? ModuleNames().at(module - 1) : QString();
}
