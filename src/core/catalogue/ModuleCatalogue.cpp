#include "ModuleCatalogue.h"

const QStringList &ModuleNames()
{
    static const QStringList names = {
        "Pengguna",                                   // 1
        "Level Pengguna",                             // 2
        "Pengaturan Program",                         // 3
        "Karyawan",                                   // 4
        "Peraturan Direktur",                         // 5
        "Keputusan Direktur",                         // 6
        "Instruksi Direktur",                         // 7
        "Surat Edaran Direktur",                      // 8
        "SOP",                                        // 9
        "Perjanjian",                                 // 10
        "Surat Biasa",                                // 11
        "Surat Keterangan",                           // 12
        "Surat Perintah",                             // 13
        "Surat Permohonan Cuti",                      // 14
        "Surat Balasan Permohonan Cuti",              // 15
        "Surat Permohonan Ijin",                      // 16
        "Surat Kuasa",                                // 17
        "Surat Undangan",                             // 18
        "Surat Panggilan",                            // 19
        "Memorandum",                                 // 20
        "Pengumuman",                                 // 21
        "Laporan",                                    // 22
        "Surat Pengantar",                            // 23
        "Lembar Disposisi",                           // 24
        "Berita Acara",                               // 25
        "Telaahan Staff",                             // 26
        "Rekomendasi",                                // 27
        "Daftar Hadir",                               // 28
        "Sertifikat Pelatihan",                       // 29
        "Notulen",                                    // 30
        "Pedoman",                                    // 31
        "Program",                                    // 32
        "Pernyataan",                                 // 33
        "Evaluasi",                                   // 34
        "Daftar Cuti",                                // 35
        "Surat Tugas",                                // 36
        "Surat Perjalanan Dinas",                     // 37
        "Laporan Hasil Rapat/ Pertemuan/ Pelatihan",  // 38
        "Kode Golongan",                              // 39
        "Kode Bidang",                                // 40
        "Kode Kelompok",                              // 41
        "Kode Sub Kelompok",                          // 42
        "Kode Sub Sub Kelompok",                      // 43
        "Kode Komponen Pemilik Barang",               // 44
        "Kode Provinsi",                              // 45
        "Kode Kabupaten",                             // 46
        "Kode Bidang Wilayah",                        // 47
        "Kode Unit Bidang",                           // 48
        "Kode Tahun Pembelian",                       // 49
        "Kode Sub Unit Satuan Kerja",                 // 50
        "Kode Sub Sub Unit Satuan Kerja",             // 51
        "Peralatan dan Mesin Inventaris",             // 52
        "Tanah Inventaris",                           // 53
        "Medis dan Non Medis Inventaris",             // 54
        "Ruangan Inventaris",                         // 55
        "Konstruksi Dalam Pengerjaan",                // 56
        "SKPD",                                       // 57
    };
    return names;
}

QString ModuleName(int module)
{
    return IsModuleNumber(module) ? ModuleNames().at(module - 1) : QString();
}
