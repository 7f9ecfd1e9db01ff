/*
 * Defines every main-window action and the ribbon that places them, as two lists that are built
 * once and shared by reference. The action list gives each action its object name, caption, module
 * number, icon symbol and tile colour. The page list arranges buttons into pages and groups, and
 * names the action that each button triggers. The main window creates one QAction per action entry
 * and then looks the actions up by name while it builds the ribbon from the pages, so every
 * button's action name must appear in the action list. Page order is also tab order.
 */
#include "MenuCatalogue.h"

namespace {
// Colours are written as 0xRRGGBB with the alpha byte zero; QColor(QRgb), which the main window
// builds from them, ignores alpha, so the tiles come out opaque.
constexpr QRgb cUser = 0x2F6FB5;     // user access
constexpr QRgb cSetting = 0x5E6B78;  // settings and exit
constexpr QRgb cRegulasi = 0x7B3FA0; // regulations
constexpr QRgb cSurat = 0x1F8A70;    // letters
constexpr QRgb cStaf = 0x2E7D8C;     // letters to staff
constexpr QRgb cCuti = 0xB5651D;     // leave
constexpr QRgb cAsset = 0xC0392B;    // asset registers
constexpr QRgb cKode = 0x2C7A3F;     // classification codes
constexpr QRgb cLokasi = 0xD08A10;   // region codes
constexpr QRgb cHelp = 0x2F88A7;     // guide
} // namespace

// Function-local static: it is built on the first call and kept for the program's life, so the
// returned reference and the string-literal name and symbol pointers stay valid for every caller.
const QList<TMenuAction> &MenuActions()
{
    // The main window creates and connects the actions in this order. Names must be unique,
    // because a second entry with the same name would replace the first in the main window's name
    // table. Module numbers follow no order and may repeat, as 55 does for the room register and
    // the stock-take; 0 marks actions that open no module. In captions, "&&" shows one ampersand,
    // because a single "&" would mark a mnemonic. Icon symbols may repeat ("system-users",
    // "accessories-text-editor"). An entry placed on no page, such as "_Jabatan", still gets its
    // action.
    static const QList<TMenuAction> actions = {
        {"_Login", "Login", 0, "system-users", cUser},
        {"_Logout", "Logout", 0, "system-log-out", cUser},
        {"_UserLevel", "Level Pengguna", 2, "security-high", cUser},
        {"_User", "Pengguna", 1, "avatar-default", cUser},
        {"_GantiPassword", "Ganti Password", 0, "dialog-password", cUser},
        {"_Karyawan", "Karyawan", 4, "x-office-address-book", cUser},
        {"_RiwayatPerubahan", "Riwayat Perubahan", 0, "document-open-recent", cUser},
        {"_Setting", "Program", 3, "preferences-system", cSetting},
        {"_SettingDB", "Database", 0, "drive-harddisk-system", cSetting},
        {"_Keluar", "Keluar", 0, "system-shutdown", cSetting},

        {"_PeraturanDirektur", "Peraturan Direktur", 5, "x-office-document", cRegulasi},
        {"_KeputusanDirektur", "Keputusan Direktur", 6, "emblem-default", cRegulasi},
        {"_InstruksiDirektur", "Instruksi Direktur", 7, "mail-send", cRegulasi},
        {"_SuratEdaranDirektur", "Surat Edaran Direktur", 8, "mail-forward", cRegulasi},
        {"_StandarProsedurOperasional", "Standar Prosedur Operasional", 9, "view-list-ordered", cRegulasi},
        {"_Perjanjian", "Perjanjian", 10, "emblem-documents", cRegulasi},

        {"_SuratBiasa", "Surat Biasa", 11, "mail-unread", cSurat},
        {"_SuratKeterangan", "Surat Keterangan", 12, "text-x-generic", cSurat},
        {"_SuratUndangan", "Surat Undangan", 18, "mail-message-new", cSurat},
        {"_SuratPanggilan", "Surat Panggilan", 19, "call-start", cSurat},
        {"_SuratPengantar", "Surat Pengantar", 23, "send-to", cSurat},
        {"_LembarDisposisi", "Lembar Disposisi", 24, "mail-reply-all", cSurat},
        {"_BeritaAcara", "Berita Acara", 25, "accessories-text-editor", cSurat},
        {"_Rekomendasi", "Rekomendasi", 27, "emblem-favorite", cSurat},
        {"_Notulen", "Notulen", 30, "format-justify-left", cSurat},
        {"_SuratHasilRapat", "Surat Hasil Rapat/Pelatihan", 38, "system-users", cSurat},

        {"_SuratPerintah", "Surat Perintah", 13, "mail-mark-important", cStaf},
        {"_SuratKuasa", "Surat Kuasa", 17, "changes-prevent", cStaf},
        {"_Memorandum", "Memorandum", 20, "accessories-text-editor", cStaf},
        {"_Laporan", "Laporan", 22, "x-office-spreadsheet", cStaf},
        {"_TelaahanStaf", "Telaahan Staf", 26, "edit-find", cStaf},
        {"_DaftarHadir", "Daftar Hadir", 28, "view-list-bullet", cStaf},
        {"_Pengumuman", "Pengumuman", 21, "preferences-system-notifications", cStaf},
        {"_SertifikasiPelatihan", "Sertifikasi Pelatihan", 29, "application-certificate", cStaf},
        {"_Pernyataan", "Pernyataan", 33, "document-edit", cStaf},
        {"_SuratPerjalananDinas", "Surat Perjalanan Dinas", 37, "find-location", cStaf},
        {"_SuratTugas", "Surat Tugas", 36, "emblem-system", cStaf},

        {"_SuratPermohonanCuti", "Surat Permohonan Cuti", 14, "x-office-calendar", cCuti},
        {"_SuratBalasanPermohonanCuti", "Surat Balasan Permohonan Cuti", 15, "mail-reply-sender", cCuti},
        {"_JenisCuti", "Jenis Cuti", 35, "view-list", cCuti},
        {"_SuratPermohonanIjin", "Surat Permohonan Ijin", 16, "appointment-new", cCuti},

        {"_Barang", "Peralatan && Mesin", 52, "applications-engineering", cAsset},
        {"_Tanah", "Tanah", 53, "mark-location", cAsset},
        {"_MedisNonMedis", "Medis && Non Medis", 54, "emblem-important", cAsset},
        {"_Ruangan", "Ruangan", 55, "go-home", cAsset},
        {"_KonstruksiDalamPengerjaan", "Konstruksi Dalam Pengerjaan", 56, "applications-utilities", cAsset},
        // The room stock-take works on the room register and takes its rights.
        {"_StockOpname", "Stock Opname", 55, "edit-find", cAsset},
        // The disposed assets of every register; the screen checks the registers' rights.
        {"_AsetDihapus", "Aset Dihapus", 0, "edit-delete", cAsset},

        {"_KodeGolongan", "Golongan", 39, "view-grid", cKode},
        {"_KodeBidang", "Bidang", 40, "view-app-grid", cKode},
        {"_KodeKelompok", "Kelompok", 41, "view-list", cKode},
        {"_KodeSubKelompok", "Sub Kelompok", 42, "format-indent-more", cKode},
        {"_KodeSubSubKelompok", "Sub Sub Kelompok", 43, "view-list-ordered", cKode},

        {"_KodeKomponenPemilikBarang", "Komponen Pemilim Barang", 44, "contact-new", cLokasi},
        {"_KodeProvinsi", "Provinsi", 45, "find-location", cLokasi},
        {"_KodeKabupaten", "Kabupaten", 46, "mark-location", cLokasi},
        {"_KodeBidangWilayah", "Bidang", 47, "network-workgroup", cLokasi},
        {"_KodeUnitBidang", "Unit Bidang", 48, "system-file-manager", cLokasi},
        {"_KodeTahunpembelian", "Tahun Pembelian", 49, "x-office-calendar", cLokasi},
        {"_KodeSubUnitSatuanKerja", "Sub Unit/ Satuan Kerja", 50, "folder", cLokasi},
        {"_KodeSubSubUnitSatuanKerja", "Sub Sub Unit/ Satuan Kerja", 51, "folder-new", cLokasi},
        {"_SKPD", "SKPD", 57, "network-server", cLokasi},

        {"_About", "Tentang Program", 0, "help-about", cHelp},

        {"_BukuInventaris", "Buku Inventaris", 0, "accessories-dictionary", cAsset},
        {"_LapPenyusutan", "Penyusutan", 0, "x-office-spreadsheet", cAsset},
        {"_LapPemeliharaan", "Biaya Pemeliharaan", 0, "applications-engineering", cAsset},

        // Actions without a button.
        {"_Jabatan", "Jabatan", 0, "emblem-people", cUser},
    };
    // Every call returns this same list, which is never modified after it is built.
    return actions;
}

// Built once, like the action list. Each page becomes one ribbon tab, each group a framed row of
// buttons with its caption below, and each button names its action by object name.
const QList<TMenuPage> &MenuPages()
{
    // Tab indices follow this order: the main window shows or hides a document tab by the index of
    // its page in this list, so the tabs must be created from this same list in this order. Pages
    // with a false visible flag appear only while connected and while DocumentMenusShown reports
    // true. Within a page, the last groups switch to small buttons first when the window is
    // narrow. A button's caption may be shorter than its action's ("Konstruksi"), and the action's
    // full caption becomes its tooltip. The empty group caption leaves the exit button above an
    // empty label.
    static const QList<TMenuPage> pages = {
        {"Akses Pengguna", true,
         {
             {"Login User", {{"Login", "_Login"}, {"Logout", "_Logout"}}},
             {"Data Pengguna",
              {{"Level Pengguna", "_UserLevel"}, {"Pengguna", "_User"}, {"Ganti Password", "_GantiPassword"}}},
             {"Karyawan", {{"Karyawan", "_Karyawan"}}},
             {"Riwayat", {{"Riwayat Perubahan", "_RiwayatPerubahan"}}},
             {"Pengaturan", {{"Program", "_Setting"}, {"Database", "_SettingDB"}}},
             {"", {{"Keluar", "_Keluar"}}},
         }},
        {"Regulasi", false,
         {
             {"Regulasi",
              {{"Peraturan Direktur", "_PeraturanDirektur"},
               {"Keputusan Direktur", "_KeputusanDirektur"},
               {"Instruksi Direktur", "_InstruksiDirektur"},
               {"Surat Edaran Direktur", "_SuratEdaranDirektur"},
               {"Standar Prosedur Operasional", "_StandarProsedurOperasional"},
               {"Perjanjian", "_Perjanjian"}}},
         }},
        {"Surat Umum", false,
         {
             {"Surat-Surat",
              {{"Surat Biasa", "_SuratBiasa"},
               {"Surat Keterangan", "_SuratKeterangan"},
               {"Surat Undangan", "_SuratUndangan"},
               {"Surat Panggilan", "_SuratPanggilan"},
               {"Surat Pengantar", "_SuratPengantar"},
               {"Lembar Disposisi", "_LembarDisposisi"},
               {"Berita Acara", "_BeritaAcara"},
               {"Rekomendasi", "_Rekomendasi"},
               {"Notulen", "_Notulen"},
               {"Surat Hasil Rapat/Pelatihan", "_SuratHasilRapat"}}},
         }},
        {"Surat untuk Staf", false,
         {
             {"Surat-surat dari atasan untuk bawahan",
              {{"Surat Perintah", "_SuratPerintah"},
               {"Surat Kuasa", "_SuratKuasa"},
               {"Memorandum", "_Memorandum"},
               {"Laporan", "_Laporan"},
               {"Telaahan Staf", "_TelaahanStaf"},
               {"Daftar Hadir", "_DaftarHadir"},
               {"Pengumuman", "_Pengumuman"},
               {"Sertifikasi Pelatihan", "_SertifikasiPelatihan"},
               {"Surat Pernyataan", "_Pernyataan"},
               {"Surat Perjalanan Dinas", "_SuratPerjalananDinas"},
               {"Surat Tugas", "_SuratTugas"}}},
         }},
        {"Surat Ijin dan Cuti", false,
         {
             {"Surat Ijin dan Cuti Karyawan",
              {{"Surat Permohonan Cuti", "_SuratPermohonanCuti"},
               {"Surat Balasan Permohonan Cuti", "_SuratBalasanPermohonanCuti"},
               {"Jenis Cuti", "_JenisCuti"},
               {"Surat Permohonan Ijin", "_SuratPermohonanIjin"}}},
         }},
        {"Inventarisasi", true,
         {
             {"Inventaris",
              {{"Alat && Mesin", "_Barang"},
               {"Tanah", "_Tanah"},
               {"Medis && Non Medis", "_MedisNonMedis"},
               {"Ruangan", "_Ruangan"},
               {"Konstruksi", "_KonstruksiDalamPengerjaan"},
               {"Stock Opname", "_StockOpname"},
               {"Aset Dihapus", "_AsetDihapus"}}},
             {"Laporan",
              {{"Buku Inventaris", "_BukuInventaris"},
               {"Penyusutan", "_LapPenyusutan"},
               {"Biaya Pemeliharaan", "_LapPemeliharaan"}}},
             {"Setup Kode",
              {{"Golongan", "_KodeGolongan"},
               {"Bidang", "_KodeBidang"},
               {"Kelompok", "_KodeKelompok"},
               {"Sub Kelompok", "_KodeSubKelompok"},
               {"SubSub Kelompok", "_KodeSubSubKelompok"}}},
             {"Setup Lokasi Kerja",
              {{"Pemilik", "_KodeKomponenPemilikBarang"},
               {"Provinsi", "_KodeProvinsi"},
               {"Kab/Kota", "_KodeKabupaten"},
               {"Bidang", "_KodeBidangWilayah"},
               {"Unit Bidang", "_KodeUnitBidang"},
               {"Thn Beli", "_KodeTahunpembelian"},
               {"Sub Unit", "_KodeSubUnitSatuanKerja"},
               {"SubSub Unit", "_KodeSubSubUnitSatuanKerja"}}},
             {"Lain-Lain", {{"SKPD", "_SKPD"}}},
         }},
        {"Panduan", true, {{"Panduan Aplikasi", {{"Tentang Program", "_About"}}}}},
    };
    // The main window keys each button by page caption, "/" and action name. An action may
    // therefore sit on several pages, but if it appears twice on one page, only the last button is
    // kept in that table.
    return pages;
}
