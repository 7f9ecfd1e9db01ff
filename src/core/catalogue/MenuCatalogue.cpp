#include "catalogue/MenuCatalogue.h"

#include "catalogue/DocumentCatalogue.h"

#include <algorithm>

namespace {
constexpr quint32 cUser = 0x2F6FB5;     // user access
constexpr quint32 cSetting = 0x5E6B78;  // settings and exit
constexpr quint32 cRegulasi = 0x7B3FA0; // regulations
constexpr quint32 cSurat = 0x1F8A70;    // letters
constexpr quint32 cStaf = 0x2E7D8C;     // letters to staff
constexpr quint32 cCuti = 0xB5651D;     // leave
constexpr quint32 cAsset = 0xC0392B;    // asset registers
constexpr quint32 cKode = 0x2C7A3F;     // classification codes
constexpr quint32 cLokasi = 0xD08A10;   // region codes
constexpr quint32 cHelp = 0x2F88A7;     // guide

// The ribbon groups of the document kinds, in the order of their pages.
constexpr NKindMenu DocumentGroups[] = {kmRegulations, kmLetters, kmStaffLetters, kmLeave};

// A button of a document group with its action and its place in the group.
struct TGroupButton {
    int position;
    QString caption;
    TMenuAction action;
};

// The pages of the document groups: caption of the page and of its one group, and the colour
// of the group's tiles.
struct TGroupPage {
    QString page;
    QString group;
    quint32 color;
};

TGroupPage GroupPage(NKindMenu group)
{
    switch (group) {
    case kmRegulations:
        return {"Regulasi", "Regulasi", cRegulasi};
    case kmLetters:
        return {"Surat Umum", "Surat-Surat", cSurat};
    case kmStaffLetters:
        return {"Surat untuk Staf", "Surat-surat dari atasan untuk bawahan", cStaf};
    case kmLeave:
        return {"Surat Ijin dan Cuti", "Surat Ijin dan Cuti Karyawan", cCuti};
    case kmNone:
        break;
    }
    return {};
}

// The buttons of a document group that open no document kind, with their places among the
// kinds' buttons (TKindMenu::position).
QList<TGroupButton> OtherButtons(NKindMenu group)
{
    switch (group) {
    case kmLetters:
        // The agenda books of the incoming letters and of every outgoing document.
        return {{7, "Buku Agenda", {"_BukuAgenda", "Buku Agenda", 58, "x-office-address-book", cSurat}}};
    case kmStaffLetters:
        return {{40, "Laporan", {"_Laporan", "Laporan", 22, "x-office-spreadsheet", cStaf}},
                {50, "Telaahan Staf", {"_TelaahanStaf", "Telaahan Staf", 26, "edit-find", cStaf}}};
    case kmLeave:
        return {{30, "Jenis Cuti", {"_JenisCuti", "Jenis Cuti", 35, "view-list", cCuti}}};
    default:
        return {};
    }
}

// Every button of a document group in order: the kinds' (their name on the button, their
// action's caption, module and symbol, the group's colour) and the others.
QList<TGroupButton> GroupButtons(NKindMenu group)
{
    QList<TGroupButton> buttons = OtherButtons(group);
    for (const TDocumentKind *k : DocumentKinds())
        if (k->menu.group == group)
            buttons.append({k->menu.position,
                            k->name,
                            {k->action.toLatin1(), k->ActionCaption(), k->module, k->menu.symbol, GroupPage(group).color}});
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const TGroupButton &a, const TGroupButton &b) { return a.position < b.position; });
    return buttons;
}

TMenuPage DocumentPage(NKindMenu group)
{
    const TGroupPage page = GroupPage(group);
    TMenuGroup buttons{page.group, {}};
    for (const TGroupButton &button : GroupButtons(group))
        buttons.buttons.append({button.caption, button.action.name});
    return {page.page, false, {buttons}};
}

} // namespace

const QList<TMenuAction> &MenuActions()
{
    static const QList<TMenuAction> actions = [] {
        QList<TMenuAction> rows = {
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
        };
        // The document kinds' actions, group by group, then the rest.
        for (NKindMenu group : DocumentGroups)
            for (const TGroupButton &button : GroupButtons(group))
                rows << button.action;
        rows << QList<TMenuAction>{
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
        return rows;
    }();
    return actions;
}

const QList<TMenuPage> &MenuPages()
{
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
        DocumentPage(kmRegulations),
        DocumentPage(kmLetters),
        DocumentPage(kmStaffLetters),
        DocumentPage(kmLeave),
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
    return pages;
}
