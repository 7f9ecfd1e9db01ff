/*
 * Builds the fourteen code-screen descriptions once, using three kinds of builder. Flat makes a
 * kode/nama table keyed by kode, and Child makes a table under one picked parent, keyed by the
 * parent's code and its own. The sub sub kelompok, province and regency screens are written out
 * field by field. CodeDescriptions keeps the list in a function-local static, so the references
 * and pointers it and FindCodeDescription hand out stay valid for the program's life. CodeTable
 * turns a description into the table its screen writes, with any key the fields don't edit placed
 * first.
 */
#include "CodeDescription.h"

#include "CodeLookups.h"

namespace {

// A parent of the row, chosen with its look-up button (before the name) from the list of its
// screen; the copies write the chosen row, the first one the parent's code.
TFieldDesc Parent(const QString &control, const QString &nameField, const QString &label, const QString &required,
                  const QString &screen, const QString &button, const QList<TPickCopy> &copies,
                  const QStringList &clears = {})
{
    TFieldDesc f{control, nameField, label, fkPick, required};
    f.button = button;
    f.buttonFirst = true;
    // The screen name is captured by value, so the look-up still reaches PickCodeRow with the
    // parent screen's class name and the typed keyword long after Parent has returned.
    f.pick = [screen](const QString &keyword) { return PickCodeRow(screen, keyword); };
    // Each copy pairs a column of the picked row with a field of this row. For the sub kelompok
    // screen these are kode→kodekelompok and nama→namakelompok, so one pick fills both the hidden
    // code and the shown name.
    f.copies = copies;
    // Fields emptied when another parent is picked; of the screens here, only the sub sub kelompok
    // one passes any.
    f.clears = clears;
    return f;
}

// A flat code table: kode and nama, written back by kode.
TCodeDescription Flat(const QString &className, const QString &action, const QString &titleAction, const QString &caption,
                 int module, const QString &table, const QString &nameTitle, const QString &codeRequired,
                 const QString &nameRequired, const QString &report, const QString &alias)
{
    TCodeDescription s;
    s.className = className;
    s.action = action;
    // titleAction is separate from action so a screen can borrow another action's image: kelompok
    // and SKPD take golongan's, and bidang wilayah takes bidang's.
    s.titleAction = titleAction;
    s.caption = caption;
    s.module = module;
    // The list selects every column of the table, which includes the kode and nama that both list
    // columns and both editors use.
    s.listSQL = "SELECT * FROM " + table;
    s.columns = {{"kode", "Kode"}, {"nama", nameTitle}};
    s.fields = {{"edtkode", "kode", "Kode", fkText, codeRequired}, {"edtnama", "nama", nameTitle, fkText, nameRequired}};
    s.table = table;
    // kode alone finds a row again after a refresh and identifies it when written back.
    s.keys = {"kode"};
    s.reportFile = report;
    s.reportAlias = alias;
    return s;
}

// A code table below one parent: the parent's name (with its look-up) and hidden code, then the
// row's own code and name. Written back by the parent's code and the own code.
TCodeDescription Child(const QString &className, const QString &action, const QString &caption, int module,
                  const QString &listSQL, const QList<TCodeColumn> &columns, const QString &table,
                  const QString &parentField, const QString &parentNameField, const QString &parentLabel,
                  const QString &parentRequired, const QString &parentScreen, const QString &codeLabel,
                  const QString &codeRequired, const QString &nameLabel, const QString &nameRequired,
                  const QString &report, const QString &alias)
{
    TCodeDescription s;
    s.className = className;
    s.action = action;
    // Unlike Flat, a child screen's title always comes from its own action.
    s.titleAction = action;
    s.caption = caption;
    s.module = module;
    s.listSQL = listSQL;
    s.columns = columns;
    // The control names are the same for every child screen and only the columns behind them
    // change. For the unit bidang screen, edtkelompok shows namabidang and the hidden
    // edtkodekelompok holds kodebidang.
    s.fields = {Parent("edtkelompok", parentNameField, parentLabel, parentRequired, parentScreen, "btncarikelompok",
                       {{"kode", parentField}, {"nama", parentNameField}}),
                {"edtkodekelompok", parentField, QString(), fkHidden},
                {"edtkodesubkelompok", "kode", codeLabel, fkText, codeRequired},
                {"edtsubkelompok", "nama", nameLabel, fkText, nameRequired}};
    s.table = table;
    // Rows are identified by the pair, so two rows with the same kode under different parents stay
    // apart.
    s.keys = {parentField, "kode"};
    s.reportFile = report;
    s.reportAlias = alias;
    return s;
}

TCodeDescription SubSubKelompok()
{
    TCodeDescription s;
    s.className = "TfrmInv_SubSubKelompokBarang";
    s.action = s.titleAction = "_KodeSubSubKelompok";
    s.caption = "Sub Sub Kelompok Inventaris";
    s.module = 43;
    // The kelompok is joined by the row's kodekelompok and the sub kelompok by both codes, so the
    // sub kelompok name shown belongs to the pair stored in the row. The left joins keep rows
    // whose parents are absent, with null names.
    s.listSQL = "SELECT g.kode as kodekelompok, g.nama as namakelompok, \n"
                "h.kode as kodesubkelompok, h.nama as namasubkelompok, \n"
                "s.kode as kode, s.nama as nama\n"
                "FROM inv_subsubkelompokbarang s\n"
                "left join inv_kelompokbarang g on s. kodekelompok=g.kode\n"
                "left join inv_subkelompokbarang h on h.kode = s.kodesubkelompok and h.kodekelompok = s.kodekelompok";
    s.columns = {{"kodekelompok", "Kode Kelompok"},       {"namakelompok", "Kelompok"},
                 {"kodesubkelompok", "Kode Sub Kelompok"}, {"namasubkelompok", "Sub Kelompok"},
                 {"kode", "Kode Sub Sub Kelompok"},        {"nama", "Nama Sub Sub Kelompok"}};
    // Choosing another kelompok empties the sub kelompok; choosing a sub kelompok also sets its
    // own kelompok, so the pair written always exists.
    s.fields = {Parent("edtkelompok", "namakelompok", "Kelompok", "Kelompok", "TfrmInv_KelompokBarang",
                       "btncarikelompok", {{"kode", "kodekelompok"}, {"nama", "namakelompok"}},
                       {"kodesubkelompok", "namasubkelompok"}),
                {"edtkodekelompok", "kodekelompok", QString(), fkHidden},
                Parent("edtnamasubkelompok", "namasubkelompok", "Sub Kelompok", "Sub Kelompok",
                       "TfrmInv_SubKelompokBarang", "btnCariSubKelompok",
                       {{"kode", "kodesubkelompok"},
                        {"nama", "namasubkelompok"},
                        {"kodekelompok", "kodekelompok"},
                        {"namakelompok", "namakelompok"}}),
                {"edtkodesubkelompok", "kodesubkelompok", QString(), fkHidden},
                {"edtkodesubsubkelompok", "kode", "Kode Sub Sub Kelompok", fkText, "Kode Sub Sub Kelompok"},
                {"edtsubsubkelompok", "nama", "Sub Sub Kelompok", fkText, "Nama Sub Sub Kelompok"}};
    s.table = "inv_subsubkelompokbarang";
    // All three codes identify a row: the same pair the list joins on, plus the row's own kode.
    s.keys = {"kodekelompok", "kodesubkelompok", "kode"};
    s.reportFile = "DataInvSubSubKelompokBarang.fr3";
    s.reportAlias = "Kode Sub Sub Kelompok Inventaris";
    return s;
}

TCodeDescription Propinsi()
{
    TCodeDescription s;
    s.className = "TfrmDataPropinsi";
    s.action = s.titleAction = "_KodeProvinsi";
    s.caption = "Data Propinsi";
    s.module = 45;
    // Only rows whose lokasi_kode matches the pattern are listed, in code order. The province and
    // regency screens both read and write lokasi and are told apart by their list filters.
    s.listSQL = "select * from lokasi where lokasi_kode like '%.00.00.0000'\norder by lokasi_kode";
    s.columns = {{"lokasi_propinsi", "Kode"}, {"lokasi_nama", "Nama"}};
    // lokasi_kode and lokasi_kabupatenkota travel with the row in hidden fields; the user never
    // types them here.
    s.fields = {{"edtlokasi_propinsi", "lokasi_propinsi", "Kode", fkText, "Kode Propinsi"},
                {"edtlokasi_nama", "lokasi_nama", "Nama", fkText, "Nama Propinsi"},
                {"edtlokasi_kode", "lokasi_kode", QString(), fkHidden},
                {"edtlokasi_kabupatenkota", "lokasi_kabupatenkota", QString(), fkHidden}};
    s.table = "lokasi";
    // Rows are identified by idlokasi, which none of this screen's fields names.
    s.keys = {"idlokasi"};
    s.reportFile = "DataPropinsi.fr3";
    s.reportAlias = "Data Propinsi";
    s.minWidth = 700;
    s.detailWidth = 334;
    return s;
}

TCodeDescription Lokasi()
{
    TCodeDescription s;
    s.className = "TfrmLokasi";
    s.action = s.titleAction = "_KodeKabupaten";
    s.caption = "Data Kabupaten/ Kota";
    s.module = 46;
    // lokasi_nama is selected twice: as kabupaten for the list column and under its own name for
    // edtNamaKabupatenKota. The WHERE test on the joined province row keeps only regencies whose
    // province row meets it.
    s.listSQL = "SELECT l.`idlokasi`  , l.`lokasi_nama` AS kabupaten, \n"
                "l1.`lokasi_nama` AS propinsi, l.`lokasi_propinsi` ,l.`lokasi_kode`, l.`lokasi_kabupatenkota`,\n"
                "l.lokasi_nama\n"
                "FROM lokasi l LEFT JOIN lokasi l1 ON l.`lokasi_propinsi`=l1.`lokasi_propinsi` and  l1.operasional = 1 \n"
                "WHERE l1.`lokasi_kabupatenkota`='00' \n";
    s.columns = {{"kabupaten", "Kabupaten/ Kota"}, {"propinsi", "Propinsi"}};
    // The province is chosen with its look-up only, from the whole list.
    TFieldDesc propinsi = Parent("edtPropinsi", "propinsi", "Propinsi", "Nama Propinsi ", "TfrmDataPropinsi",
                                 "btnCariPropinsi", {{"lokasi_propinsi", "lokasi_propinsi"}, {"lokasi_nama", "propinsi"}});
    // The picked province's lokasi_propinsi fills the hidden edtLokasi_porpinsi field, while its
    // lokasi_nama goes to propinsi, the list's alias, not to the row's own lokasi_nama. Because
    // the editor is disabled and the look-up opens without a keyword, the province can only come
    // from a pick.
    propinsi.emptyKeyword = true;
    propinsi.disabled = true;
    TFieldDesc kode{"edtKodeKabupaten", "lokasi_kabupatenkota", "Kode Kabupaten/ Kota", fkText, "Kode Kabupaten/ Kota "};
    // The typed regency code is capped at three characters.
    kode.maxLength = 3;
    s.fields = {propinsi,
                kode,
                {"edtNamaKabupatenKota", "lokasi_nama", "Nama kabupaten/ Kota", fkText, "Nama Kabupaten/ Kota "},
                {"edtLokasi_porpinsi", "lokasi_propinsi", QString(), fkHidden},
                {"edtKodeLokasi", "lokasi_kode", QString(), fkHidden}};
    s.table = "lokasi";
    s.keys = {"idlokasi"};
    // The list SQL has no ORDER BY, so the rows are put in lokasi_kode order on the client.
    s.sortField = "lokasi_kode";
    s.reportFile = "DataLokasi.fr3";
    s.reportAlias = "Data Lokasi";
    s.minWidth = 700;
    s.detailWidth = 334;
    return s;
}

QList<TCodeDescription> MakeScreens()
{
    // Class names and action names are all distinct here. Since FindCodeDescription returns the
    // first match, a later entry with a repeated name would never be found.
    QList<TCodeDescription> list;
    list << Flat("TfrmInv_GolonganBarang", "_KodeGolongan", "_KodeGolongan", "Golongan Inventaris", 39, "inv_golbarang",
                 "Golongan", "Kode Golongan Barang", "Nama Golongan Barang", "DataInvGolonganBarang.fr3",
                 "Kode Golongan Inventaris");
    list << Flat("TfrmInv_BidangBarang", "_KodeBidang", "_KodeBidang", "Bidang Inventaris", 40, "inv_bidangbarang",
                 "Bidang", "Kode Bidang Barang", "Nama Bidang Barang", "DataInvBidangBarang.fr3",
                 "Kode Bidang Inventaris");
    list << Flat("TfrmInv_KelompokBarang", "_KodeKelompok", "_KodeGolongan", "Kelompok Inventaris", 41,
                 "inv_kelompokbarang", "Kelompok", "Kode Kelompok Barang", "Nama Kelompok Barang",
                 "DataInvKelompokBarang.fr3", "Kode Kelompok Inventaris");
    list << Child("TfrmInv_SubKelompokBarang", "_KodeSubKelompok", "Sub Kelompok Inventaris", 42,
                  "SELECT g.kode as kodekelompok, g.nama as namakelompok, \n"
                  "s.*\n"
                  "FROM inv_subkelompokbarang s\n"
                  "left join inv_kelompokbarang g on s. kodekelompok=g.kode",
                  {{"kodekelompok", "Kode Kelompok"},
                   {"namakelompok", "Kelompok"},
                   {"kode", "Kode Sub Kelompok"},
                   {"nama", "Sub Kelompok"}},
                  "inv_subkelompokbarang", "kodekelompok", "namakelompok", "Kelompok", "Kelompok",
                  "TfrmInv_KelompokBarang", "Kode Sub Kelompok", "Kode Sub Kelompok", "Sub Kelompok",
                  "Nama Sub Kelompok", "DataInvSubKelompokBarang.fr3", "Kode Sub Kelompok Inventaris");
    list << SubSubKelompok();
    list << Flat("TfrmInv_PemilikBarang", "_KodeKomponenPemilikBarang", "_KodeKomponenPemilikBarang",
                 "Pemilik Barang", 44, "inv_pemilikbarang", "Pemilik", "Kode Komponen Pemilik Barang",
                 "Nama Komponen Pemilik Barang", "DataInvPemilikBarang.fr3", "Kode Pemilik Barang");
    list << Propinsi();
    list << Lokasi();
    list << Flat("TfrmInv_BidangWilayah", "_KodeBidangWilayah", "_KodeBidang", "Bidang Wilayah", 47,
                 "inv_bidangwilayah", "Bidang", "Kode Bidang Barang", "Nama Bidang Barang",
                 "DataInvBidangWilayah.fr3", "Kode Bidang Wilayah Inventaris");
    list << Child("TfrmInv_BidangUnit", "_KodeUnitBidang", "Unit Bidang Inventaris", 48,
                  "SELECT g.kode as kodebidang, g.nama as namabidang, \n"
                  "s.*\n"
                  "FROM inv_bidangunit s\n"
                  "left join inv_bidangwilayah g on s. kodebidang=g.kode",
                  {{"kodebidang", "Kode Bidang"}, {"namabidang", "Nama Bidang"}, {"kode", "Kode Unit"}, {"nama", "Nama Unit"}},
                  "inv_bidangunit", "kodebidang", "namabidang", "Bidang", "Bidang", "TfrmInv_BidangWilayah",
                  "Kode Unit", "Kode Unit Bidang", "Unit", "Nama Unit Bidang", "DataInvUnitBidang.fr3",
                  "Kode Bidang Unit Inventaris");
    list << Flat("TfrmInv_TahunBarang", "_KodeTahunpembelian", "_KodeTahunpembelian", "Tahun Pembelian Inventaris", 49,
                 "inv_tahunbarang", "Tahun", "Kode Tahun Barang", "Nama Tahun Barang", "DataInvTahunBarang.fr3",
                 "Kode Tahun Inventaris");
    list << Flat("TfrmInv_SatuanKerja", "_KodeSubUnitSatuanKerja", "_KodeSubUnitSatuanKerja", "Sub Unit Satuan Kerja",
                 50, "inv_satuankerja", "Sub Unit Satuan Kerja", "Kode Satuan Kerja", "Nama Satuan Kerja",
                 "DataInvSatuanKerja.fr3", "Kode Satuan Kerja");
    list << Child("TfrmInv_SubSatuanKerja", "_KodeSubSubUnitSatuanKerja", "Sub Sub Unit Satuan Kerja", 51,
                  "SELECT g.kode as kodesatuankerja, g.nama as namasatuankerja, \n"
                  "s.*\n"
                  "FROM inv_subsatuankerja s\n"
                  "left join inv_satuankerja g on s. kodesatuankerja=g.kode",
                  {{"kodesatuankerja", "Kode Sub Satuan Kerja"},
                   {"namasatuankerja", "Nama Sub Satuan Kerja"},
                   {"kode", "Kode Sub Sub Unit Satuan Kerja"},
                   {"nama", "Nama Sub Sub Unit Satuan Kerja"}},
                  "inv_subsatuankerja", "kodesatuankerja", "namasatuankerja", "Sub Unit Satuan Kerja", "Satuan Kerja",
                  "TfrmInv_SatuanKerja", "Kode Sub Sub Unit Satuan Kerja", "Kode Sub Sub Unit Satuan Kerja",
                  "Sub Sub Unit Satuan Kerja", "Nama Sub Sub Unit Satuan Kerja", "DataInvSubSatuanKerja.fr3",
                  "Kode Sub Sub Unit SatuanKerja");
    list << Flat("TfrmInv_SKPD", "_SKPD", "_KodeGolongan", "SKPD Inventaris", 57, "inv_skpd", "SKPD", "Kode SKPD",
                 "Nama SKPD", "DataInvSKPD.fr3", "Data SKPD Inventaris");
    return list;
}

} // namespace

const QList<TCodeDescription> &CodeDescriptions()
{
    // Built on the first call; C++ makes this local static's initialisation thread-safe, and its
    // address never changes afterwards.
    static const QList<TCodeDescription> screens = MakeScreens();
    return screens;
}

const TCodeDescription *FindCodeDescription(const QString &classOrAction)
{
    // A linear search matching either name. For example, both "TfrmLokasi" and "_KodeKabupaten"
    // return the regency screen, and an unknown name returns nullptr.
    for (const TCodeDescription &s : CodeDescriptions())
        if (s.className == classOrAction || s.action == classOrAction)
            return &s;
    return nullptr;
}

// The time stamp tgledit is never written: the server sets it when a row is added or changed.
TTableDesc CodeTable(const TCodeDescription &screen)
{
    // Keys that EditedColumns already returns are skipped so no column appears twice. For the sub
    // kelompok screen, if both kodekelompok and kode are edited columns, this list stays empty and
    // the result is just the edited columns; a key they lack is put in front.
    QStringList columns;
    for (const QString &key : screen.keys)
        if (!EditedColumns(screen.fields).contains(key))
            columns << key;
    // The keys travel separately as well, so a write can find its row by them while the column
    // list says what is written.
    return {screen.table, screen.keys, columns + EditedColumns(screen.fields)};
}
