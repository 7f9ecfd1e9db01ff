/*
 * Builds the five register records once and answers every question about them from that one list.
 * Text, Kind, Choice and Lookup fill field descriptions, and one Make function per register fills
 * a record. AssetRegisters keeps the records in a static list whose order the by-index accessors
 * rely on. The list statement is built from a record's own columns plus the shared condition,
 * disposal and region pieces. The client columns, look-ups, check order, table description and
 * label code are derived from the same record, so a field or column renamed in one place must be
 * renamed wherever it is matched by name.
 */
#include "AssetRegister.h"

#include "catalogue/AssetCondition.h"
#include "catalogue/AssetDisposal.h"
#include "catalogue/RegionJoins.h"

#include "db/ClientColumns.h"
#include "db/Dataset.h"
#include "util/Errors.h"

namespace {

// A line of text; with a caption it must not be empty.
TFieldDesc Text(const QString &control, const QString &field, const QString &label, const QString &required = {})
{
    return {control, field, label, fkText, required};
}
TFieldDesc Kind(const QString &control, const QString &field, const QString &label, NFieldKind kind,
                const QString &required = {}, NFieldCheck check = fcBlank)
{
    // The check defaults to fcBlank, so a Kind without a check argument is checked only as its
    // kind and caption require.
    return {control, field, label, kind, required, check};
}
TFieldDesc Choice(const QString &control, const QString &field, const QString &label, const QStringList &items,
                  const QString &required = {})
{
    // The first five members come from the brace initialiser as in Text; only the item list is set
    // afterwards.
    TFieldDesc f{control, field, label, fkChoice, required};
    f.items = items;
    return f;
}
// The same description ends every register's fields, so a change here changes all five screens,
// their checks and their tables.
const TFieldDesc Rate{"edtnilaipenyusutanpertahun", "nilaipenyusutanpertahun", "Nilai Penyusutan per Tahun (%)",
                      fkNumber, "Nilai Penyusutan per Tahun", fcNegative};

TAssetRegister MakeBarang()
{
    TAssetRegister d;
    // FindAssetRegister returns the first record whose key or table matches, so a key or table
    // repeated in a later record would leave that record unreachable by that name.
    d.key = "alat";
    d.inRooms = true;
    d.importName = "alat";
    d.caption = "Peralatan dan Mesin";
    d.className = "TfrmInv_Barang";
    d.screenCaption = "Peralatan dan Mesin Inventaris";
    d.table = "inv_peralatanmesin";
    d.module = 52;
    d.action = d.titleAction = "_Barang";
    d.reportFile = "DataInvItemPeralatanMesin.fr3";
    d.reportAlias = "Barang Inventaris";
    d.depreciationKind = 34;
    d.yearLabel = "Tahun Pembelian";
    // The name under which RegisterListColumns puts the purchase year's name; the grid's "tahun"
    // column below reads it.
    d.yearAlias = "tahun";
    d.fields = {Text("edtkode", "nomorregister", "Nomor Register", "Nomor Register"),
                Text("edtnama", "nama", "Nama", "Nama"),
                Text("edtmerek", "merek", "Merk", "Merek"),
                Text("edttipe", "tipe", "Tipe", "Tipe"),
                Text("edtukuran", "ukuran", "Ukuran", "Ukuran"),
                Kind("edtharga", "harga", "Harga", fkNumber),
                Text("edtbahan", "bahan", "Bahan", "Bahan"),
                Text("edtpabrik", "pabrik", "Nomor Pabrik", "Nomor Pabrik"),
                Text("edtrangka", "rangka", "Nomor Rangka", "Nomor Rangka"),
                Text("edtmesin", "mesin", "Nomor Mesin", "Nomor Mesin"),
                Text("edtpolisi", "polisi", "No Polisi", "Nomor Polisi"),
                Text("edtbpkb", "bpkb", "Nomor BPKB", "Nomor BPKB"),
                Text("edtasalusul", "asalusul", "Asal Usul", "Asal Usul"),
                Rate};
    // Gives the "merektipe" column that the grid below shows. Its "kondisi" column comes from
    // RegisterListSQL, which adds the latest assessment when the register has no condition column
    // of its own.
    d.extraColumns = "CONCAT(a.merek, '/ ', a.tipe) AS merektipe";
    d.columns = {{"kodebarang", "Kode", 210},        {"nama", "Nama Barang", 159},   {"nomorregister", "Nomor Register", 107},
              {"merektipe", "Merk/ Tipe", 85},    {"ukuran", "Ukuran/ cc", 100},  {"bahan", "Bahan", 182},
              {"tahun", "Tahun Pembelian", 106},  {"pabrik", "No Pabrik", 90},    {"rangka", "No Rangka", 90},
              {"mesin", "No Mesin", 90},          {"polisi", "No Polisi", 90},    {"bpkb", "No BPKB", 90},
              {"asalusul", "Asal Usul", 220},     {"kondisi", "Kondisi", 90},
              {"nilaipenyusutanpertahun", "Penyusutan (%)", 104}};
    return d;
}

TAssetRegister MakeTanah()
{
    TAssetRegister d;
    d.key = "tanah";
    d.importName = "tanah";
    d.caption = "Tanah";
    d.className = "TfrmInv_Tanah";
    d.screenCaption = "Data Inventaris Tanah";
    d.table = "inv_tanah";
    d.module = 53;
    d.action = d.titleAction = "_Tanah";
    d.reportFile = "DataInvItemTanah.fr3";
    d.reportAlias = "Tanah";
    d.depreciationKind = 37;
    d.yearLabel = "Tahun Pengadaan";
    d.yearAlias = "tahun";
    d.fields = {Text("edtkode", "nomorregister", "Nomor Register", "Nomor Register"),
                Text("edtnama", "nama", "Nama", "Nama"),
                Kind("mmoalamat", "letakalamat", "Letak/ Alamat", fkMemo, "Letak/ Alamat"),
                Kind("edtluas", "luas", "Luas [M2]", fkNumber, "Luas", fcNotPositive),
                Kind("edtharga", "harga", "Harga", fkNumber, "Harga", fcNotPositive),
                Kind("mmopenggunaan", "penggunaan", "Penggunaan", fkMemo, "Penggunaan"),
                Text("edtstatushak", "hak", "Status HAK", "Status Tanah (Hak)"),
                Kind("edttglsertifikat", "sertifikattanggal", "Tgl Sertifikat", fkDate),
                Text("edtnosertifikat", "sertifikatnomor", "No Sertifikat", "No Sertifikat"),
                Text("edtasalusul", "asalusul", "Asal Usul", "Asal Usul"),
                Rate,
                Kind("mmoketerangan", "keterangan", "Keterangan", fkMemo, "Keterangan")};
    // Once this list is non-empty, RegisterCheckOrder puts only these controls after the look-ups.
    // Here edtasalusul is checked after mmoketerangan, unlike the Tab order, and edttglsertifikat
    // is not listed.
    d.checkOrder = {"edtkode",         "edtnama",       "mmoalamat",   "edtluas",
                    "edtharga",        "mmopenggunaan", "edtstatushak", "edtnosertifikat",
                    "mmoketerangan",   "edtasalusul",   "edtnilaipenyusutanpertahun"};
    d.columns = {{"kodebarang", "Kode", 210},          {"nama", "Nama Barang", 159},
              {"nomorregister", "Nomor Register", 107}, {"luas", "Luas (M2)", 90},
              {"tahun", "Tahun Pengadaan", 106},    {"letakalamat", "Letak/ Alamat", 180},
              {"hak", "Hak", 90},                   {"sertifikattanggal", "Tgl Sertifikat", 100},
              {"sertifikatnomor", "No Sertifikat", 110}, {"penggunaan", "Penggunaan", 150},
              {"asalusul", "Asal Usul", 150},       {"harga", "Harga", 110},
              {"kondisi", "Kondisi", 90},           {"keterangan", "Keterangan", 180},
              {"nilaipenyusutanpertahun", "Penyusutan (%)", 104}};
    return d;
}

TAssetRegister MakeMedis()
{
    TAssetRegister d;
    d.key = "medis";
    d.inRooms = true;
    d.importName = "medis";
    d.caption = "Medis dan Non Medis";
    d.className = "TfrmInv_MedisNonMedis";
    d.screenCaption = "Data Alat Medis dan Non Medis";
    d.table = "inv_medisnonmedis";
    d.module = 54;
    d.action = d.titleAction = "_MedisNonMedis";
    d.reportFile = "DataInvItemMedisNonMedis.fr3";
    d.reportAlias = "MedisNonmedis";
    d.depreciationKind = 35;
    d.yearLabel = "Tahun Pembelian";
    // "tahunbeli" rather than "tahun": the table's own tahun column, the leading field, is already
    // in the list under that name, and the grid shows both.
    d.yearAlias = "tahunbeli";
    // Leading fields come before the SKPD look-up in RegisterFields and are searched first by
    // RegisterOwnField.
    d.leadingFields = {Kind("edttahun", "tahun", "Tahun", fkYear)};
    // Register number and name have no caption here, so RegisterCheckOrder leaves them out of the
    // checks for this register.
    d.fields = {Text("edtkode", "nomorregister", "Nomor Register"),
                Text("edtnama", "nama", "Nama"),
                Text("edtmerek", "merk", "Merk", "Merek"),
                Text("edttipe", "tipe", "Tipe", "Tipe"),
                Choice("cbxJenis", "jenis", "Jenis", {"Medis", "Non Medis"}),
                Text("edtukuran", "ukuran", "Ukuran", "Ukuran"),
                Text("edtbahan", "bahan", "Bahan", "Bahan"),
                Kind("edtjumlah", "jumlah", "Jumlah", fkInteger, "Jumlah", fcNegative),
                Kind("edtharga", "harga", "Harga", fkNumber),
                Choice("cbxKondisi", "kondisi", "Kondisi", {"Baik", "Rusak Ringan", "Rusak Sedang", "Rusak Berat"}),
                Rate};
    // baik, rr, rs and rb are 1 or '' depending on the row's condition, and kunci joins year and
    // kind. None of these are among the grid columns below.
    d.extraColumns = "CONCAT(a.merk, '/ ', a.tipe) AS merktipe, "
                     "IF(a.kondisi = 'Baik', 1, '') AS baik, IF(a.kondisi = 'Rusak Ringan', 1, '') AS rr, "
                     "IF(a.kondisi = 'Rusak Sedang', 1, '') AS rs, IF(a.kondisi = 'Rusak berat', 1, '') AS rb, "
                     "CONCAT(a.tahun, a.jenis) AS kunci";
    // Appended after the caller's condition, so rows come grouped by year and then by kind, the
    // same pair kunci joins.
    d.orderBy = "ORDER BY a.tahun, a.jenis";
    d.columns = {{"tahun", "Lap Tahun", 70},        {"kodebarang", "Kode", 210},    {"nama", "Nama Barang", 159},
              {"nomorregister", "Nomor Register", 107}, {"merktipe", "Merk/ Tipe", 100}, {"ukuran", "Ukuran/ cc", 90},
              {"bahan", "Bahan", 120},           {"tahunbeli", "Tahun Pembelian", 106}, {"jenis", "Jenis", 80},
              {"jumlah", "Jumlah", 70},          {"kondisi", "Kondisi", 100},
              {"nilaipenyusutanpertahun", "Penyusutan (%)", 104}};
    return d;
}

// Per row: its quantity in the column of its own condition and 0 in the others, so that the
// condition columns of a row, and of the whole list, add up to the quantities. (Counting the
// registered rows of the same goods code in every room gave a row of two chairs "6" in good
// condition.)
QString RoomCount(const QString &kondisi, const QString &alias)
{
    // Example: a row in "Kurang Baik" with jumlah 2 gives baik 0, kurangbaik 2 and rusakberat 0.
    // kondisi is pasted into the statement as it is, and only the constants in MakeRuangan are
    // passed.
    return "IF(a.kondisi = '" + kondisi + "', a.jumlah, 0) AS " + alias;
}

TAssetRegister MakeRuangan()
{
    TAssetRegister d;
    d.key = "ruang";
    d.inRooms = true;
    d.importName = "ruangan";
    d.caption = "Ruangan";
    d.className = "TfrmInv_Ruangan";
    d.screenCaption = "Data Ruangan";
    d.table = "inv_ruang";
    d.module = 55;
    d.action = d.titleAction = "_Ruangan";
    d.reportFile = "DataInvItemRuangan.fr3";
    d.reportAlias = "Ruangan";
    d.depreciationKind = 36;
    d.yearLabel = "Tahun Pembelian";
    d.yearAlias = "tahunbeli";
    // The room is a column of this register's own table, shown first on the screen.
    d.leadingFields = {Text("edtruangan", "namaruang", "Ruangan")};
    d.fields = {Text("edtkode", "nomorregister", "Nomor Register"),
                Text("edtnama", "nama", "Nama"),
                Text("edtmerek", "merk", "Merk", "Merek"),
                Text("edttipe", "model", "Model", "Model"),
                Text("edtnoseripabrik", "noseri", "No Seri Pabrik", "No Seri Pabrik"),
                Text("edtukuran", "ukuran", "Ukuran", "Ukuran"),
                Text("edtbahan", "bahan", "Bahan", "Bahan"),
                Kind("edtharga", "harga", "Harga", fkNumber),
                Kind("edtjumlah", "jumlah", "Jumlah per Register", fkInteger, "Jumlah", fcNegative),
                Choice("cbxKondisi", "kondisi", "Kondisi", {"Baik", "Kurang Baik", "Rusak Berat"}, "Kondisi"),
                Rate,
                Kind("mmoketerangan", "keterangan", "Keterangan", fkMemo)};
    // Neither edtkode nor edtnama is listed, and neither has a caption, so the checks after the
    // look-ups begin at the brand.
    d.checkOrder = {"edtmerek",        "edttipe",    "edtukuran", "edtbahan",
                    "edtnoseripabrik", "cbxKondisi", "edtjumlah", "edtnilaipenyusutanpertahun"};
    // The "prop." and "kab." names make RegisterListSQL add the region joins. This is the only
    // register whose extra columns contain them.
    d.extraColumns = "CONCAT(a.merk, '/ ', a.model) AS merktipe, prop.lokasi_nama AS propinsi, "
                     "kab.lokasi_nama AS kabupaten, " +
                     RoomCount("Baik", "baik") + ", " + RoomCount("Kurang Baik", "kurangbaik") + ", " +
                     RoomCount("Rusak Berat", "rusakberat");
    // The grid shows the three per-condition quantities instead of a kondisi column.
    d.columns = {{"nama", "Nama Barang", 159},       {"merktipe", "Merk/ Model", 110},
              {"noseri", "No. Seri Pabrik", 100}, {"ukuran", "Ukuran", 80},
              {"bahan", "Bahan", 100},            {"tahunbeli", "Tahun Pembuatan/ Pembelian", 106},
              {"kodebarang", "No. Kode Barang", 210}, {"jumlah", "Jumlah Barang/ Register", 90},
              {"harga", "Harga beli/ Perolehan", 110}, {"baik", "Baik (B)", 70},
              {"kurangbaik", "Kurang Baik (KB)", 90}, {"rusakberat", "Rusak berat (RB)", 90},
              {"nilaipenyusutanpertahun", "Penyusutan (%)", 104}};
    return d;
}

TAssetRegister MakeKonstruksi()
{
    TAssetRegister d;
    d.key = "konstruksi";
    d.importName = "konstruksi";
    d.caption = "Konstruksi Dalam Pengerjaan";
    // Only the asset reports read this flag; the register's depreciation list still applies the
    // rate field.
    d.depreciated = false;
    d.className = "TfrmInv_KonstruksiPengerjaan";
    d.screenCaption = "Data Konstruksi Dalam Pengerjaan";
    d.table = "inv_konstruksipengerjaan";
    d.module = 56;
    d.action = "_KonstruksiDalamPengerjaan";
    // The window takes the land register's icon while it is opened by its own action.
    d.titleAction = "_Tanah";
    d.reportFile = "DataInvItemKonstruksiPengerjaan.fr3";
    d.reportAlias = "Konstruksi";
    d.depreciationKind = 33;
    d.yearLabel = "Tahun Pengadaan";
    d.yearAlias = "tahun";
    // RegisterLookups moves the SKPD look-up from the first of its fourteen places to the last,
    // after the purchase year.
    d.skpdAfterCodes = true;
    d.fields = {Text("edtnama", "nama", "Nama", "Nama"),
                Kind("mmoalamat", "letakalamat", "Letak/ Alamat", fkMemo, "Letak/ Alamat"),
                Text("edtkode", "nomorregister", "No Register", "Nomor Register"),
                Kind("edtluas", "luas", "Luas [M2]", fkNumber, "Luas", fcNotPositive),
                Kind("edtsertifikattanggal", "tanggalmulai", "Tgl Mulai", fkDate),
                Kind("edtharga", "harga", "Harga", fkNumber, "Harga", fcNotPositive),
                Choice("cbxBangunan", "bangunan", "Bangunan", {"Permanen", "Semi Permanen", "Darurat"}, "Bangunan"),
                Text("edtstatushak", "statustanah", "Status Tanah", "Status Tanah (Hak)"),
                Kind("rgbertingkat", "bertingkat", "Bertingkat", fkYesNo),
                Kind("edttglsertifikat", "sertifikattanggal", "Tgl Sertifikat", fkDate),
                Kind("rgbeton", "beton", "Beton", fkYesNo),
                Text("edtnosertifikat", "sertifikatnomor", "No Sertifikat", "No Sertifikat"),
                Text("edtasalusul", "asalusul", "Asal Usul", "Asal Usul"),
                Rate,
                Kind("mmoketerangan", "keterangan", "Keterangan", fkMemo, "Keterangan")};
    d.checkOrder = {"edtkode",      "edtnama",         "mmoalamat",     "edtluas",
                    "edtharga",     "cbxBangunan",     "edtstatushak",  "edtnosertifikat",
                    "mmoketerangan", "edtasalusul",    "edtnilaipenyusutanpertahun"};
    d.columns = {{"kodebarang", "Kode", 210},          {"nama", "Nama Barang", 159},
              {"nomorregister", "Nomor Register", 107}, {"luas", "Luas (M2)", 90},
              {"tahun", "Tahun Pengadaan", 106},    {"letakalamat", "Letak/ Alamat", 180},
              {"sertifikattanggal", "Tgl Sertifikat", 100}, {"sertifikatnomor", "No Sertifikat", 110},
              {"asalusul", "Asal Usul", 150},       {"harga", "Harga", 110},
              {"kondisi", "Kondisi", 90},           {"keterangan", "Keterangan", 180},
              {"nilaipenyusutanpertahun", "Penyusutan (%)", 104}};
    return d;
}

// The same eight parts in the same order as the client-side kodelokasi built in
// RegisterListColumns, but as an SQL expression over the alias "a".
QString LocationCode()
{
    return "CONCAT(a.kodepemilik, '.', a.kodeprovinsi, '.', a.kodekabupaten, '.', a.kodebidanglokasi, '.', "
           "a.kodeunitbidang, '.', a.kodetahunpembelian, '.', a.kodesatuankerja, '.', a.kodesubsatuankerja)";
}

// A look-up of a code column; with a caption it must be chosen before a save.
TFieldDesc Lookup(const QString &control, const QString &list, const QString &field, const QString &label,
                  const QString &required, const QString &sql, const QString &key = "kode",
                  const QString &display = "nama")
{
    // f.list holds the list's name, its statement, and its key and display columns. Province and
    // regency pass the lokasi columns in place of the default kode and nama.
    TFieldDesc f{control, field, label, fkLookup, required};
    f.list = {list, sql, key, display};
    return f;
}

} // namespace

const QStringList &RegisterCodeColumns()
{
    // A function-local static is built on the first call and returned by reference afterwards. The
    // five goods codes come first, then the eight location codes.
    static const QStringList columns = {"kodegolongan",  "kodebidang",       "kodekelompok",       "kodesubkelompok",
                                        "kodesubsubkelompok", "kodepemilik", "kodeprovinsi",       "kodekabupaten",
                                        "kodebidanglokasi", "kodeunitbidang", "kodetahunpembelian", "kodesatuankerja",
                                        "kodesubsatuankerja"};
    return columns;
}

const QList<TAssetRegister> &AssetRegisters()
{
    // Built once. References and pointers into it stay valid for the rest of the run, which is
    // what FindAssetRegister and the accessors below hand out. Reordering this list changes what
    // the accessors return.
    static const QList<TAssetRegister> registers = {MakeBarang(), MakeTanah(), MakeMedis(), MakeRuangan(),
                                                    MakeKonstruksi()};
    return registers;
}

const TAssetRegister *FindAssetRegister(const QString &name)
{
    // Matching either field lets callers pass "tanah" or "inv_tanah"; the first match wins.
    for (const TAssetRegister &reg : AssetRegisters())
        if (reg.key == name || reg.table == name)
            return &reg;
    return nullptr;
}

const TAssetRegister &AssetRegisterOf(const QString &name)
{
    const TAssetRegister *reg = FindAssetRegister(name);
    if (!reg)
        throw EInvError(QStringLiteral("Register tidak dikenal: %1").arg(name));
    return *reg;
}

const TAssetRegister *RegisterOfImportName(const QString &name)
{
    // Compared case-insensitively: "RUANGAN" finds the room register, whose key is "ruang".
    for (const TAssetRegister &reg : AssetRegisters())
        if (reg.importName.compare(name, Qt::CaseInsensitive) == 0)
            return &reg;
    return nullptr;
}

// Each index follows the order of the list in AssetRegisters.
const TAssetRegister &BarangRegister() { return AssetRegisters().at(0); }
const TAssetRegister &TanahRegister() { return AssetRegisters().at(1); }
const TAssetRegister &MedisNonMedisRegister() { return AssetRegisters().at(2); }
const TAssetRegister &RuanganRegister() { return AssetRegisters().at(3); }
const TAssetRegister &KonstruksiRegister() { return AssetRegisters().at(4); }

QString LocationCodeSQL() { return LocationCode(); }

QString KodeBarangRule()
{
    // A real line break on either side of the rule: the statement must not rely on the server
    // reading "\n" escapes (sessions may run with NO_BACKSLASH_ESCAPES).
    return " \n " + QString(38, '-') + " \n ";
}

QString RegisterListSQL(const TAssetRegister &reg, const QString &condition)
{
    // The code names, the region numbers and the composed codes are not in the statement: the
    // list adds them on the client (RegisterListColumns), so that the server neither sends the
    // same few names with every asset nor looks up two regions for each.
    QString sql = "SELECT a.*";
    // The register's own computed columns follow a.*, so aliases such as merektipe sit beside the
    // table's columns.
    if (!reg.extraColumns.isEmpty())
        sql += ", " + reg.extraColumns;
    // Every list has a condition column: the register's own, else the latest assessment.
    if (!HasConditionColumn(reg))
        sql += ", " + LatestConditionSQL(reg, "a") + " AS kondisi";
    sql += "\nFROM " + reg.table + " a";
    // The region joins only for a register whose own columns show the region names.
    if (reg.extraColumns.contains("prop.") || reg.extraColumns.contains("kab."))
        sql += "\n" + RegionJoinsSQL();
    // WHERE TRUE lets the disposal test and the caller's condition each start with AND.
    sql += "\nWHERE TRUE";
    // Disposed assets leave the list on their disposal date (they stay in the disposed list).
    sql += " AND " + NotDisposedSQL(reg, "a", "CURDATE()");
    // Pasted as it is: it must be empty or begin with " AND". An empty condition lists every asset
    // not yet disposed.
    sql += condition;
    // Added after the condition so that the caller's text stays inside WHERE.
    if (!reg.orderBy.isEmpty())
        sql += "\n" + reg.orderBy;
    return sql;
}

std::shared_ptr<const TClientColumns> RegisterListColumns(const TAssetRegister &reg)
{
    // The names as the scalar subqueries "(SELECT nama FROM code table WHERE keys = the row's
    // codes)" gave them: NULL where the code has no row.
    auto columns = std::make_shared<TListColumns>();
    columns->AddCodeName("golongan", "inv_golbarang", {"kode"}, {"kodegolongan"});
    columns->AddCodeName("bidang", "inv_bidangbarang", {"kode"}, {"kodebidang"});
    columns->AddCodeName("kelompok", "inv_kelompokbarang", {"kode"}, {"kodekelompok"});
    // Matched on two columns: the code table's kodekelompok and kode against the row's
    // kodekelompok and kodesubkelompok. The same subgroup code under two groups can therefore
    // carry two names.
    columns->AddCodeName("subkelompok", "inv_subkelompokbarang", {"kodekelompok", "kode"},
                         {"kodekelompok", "kodesubkelompok"});
    columns->AddCodeName("subsubkelompok", "inv_subsubkelompokbarang", {"kodekelompok", "kodesubkelompok", "kode"},
                         {"kodekelompok", "kodesubkelompok", "kodesubsubkelompok"});
    columns->AddCodeName("pemilik", "inv_pemilikbarang", {"kode"}, {"kodepemilik"});
    columns->AddCodeName("bidangwilayah", "inv_bidangwilayah", {"kode"}, {"kodebidanglokasi"});
    // The unit table's kodebidang is compared with the row's kodebidanglokasi, not with its goods
    // kodebidang.
    columns->AddCodeName("bidangunit", "inv_bidangunit", {"kodebidang", "kode"}, {"kodebidanglokasi", "kodeunitbidang"});
    columns->AddCodeName("satuankerja", "inv_satuankerja", {"kode"}, {"kodesatuankerja"});
    columns->AddCodeName("subsatuankerja", "inv_subsatuankerja", {"kodesatuankerja", "kode"},
                         {"kodesatuankerja", "kodesubsatuankerja"});
    columns->AddCodeName("skpd", "inv_skpd", {"kode"}, {"kodeskpd"});
    // The year's name goes under the register's own alias, "tahun" or "tahunbeli", matching its
    // grid column.
    columns->AddCodeName(reg.yearAlias, "inv_tahunbarang", {"kode"}, {"kodetahunpembelian"});
    columns->AddRegionNumbers("kodeprovinsi", "kodekabupaten");
    // kodelokasi: the eight location codes joined by "."; kodebarang: kodelokasi, the rule, then
    // the five goods codes and the register number joined by ".".
    QStringList location;
    for (const char *code : {"kodepemilik", "kodeprovinsi", "kodekabupaten", "kodebidanglokasi", "kodeunitbidang",
                             "kodetahunpembelian", "kodesatuankerja", "kodesubsatuankerja"})
        location << (location.isEmpty() ? QStringList() : QStringList{"'.'"}) << code;
    QStringList goods;
    for (const char *code : {"kodegolongan", "kodebidang", "kodekelompok", "kodesubkelompok", "kodesubsubkelompok",
                             "nomorregister"})
        goods << (goods.isEmpty() ? QStringList() : QStringList{"'.'"}) << code;
    columns->AddComposed("kodelokasi", location);
    // Location parts, the rule as one quoted part, then the goods parts, with no "." on either
    // side of the rule.
    columns->AddComposed("kodebarang", location + QStringList{"'" + KodeBarangRule() + "'"} + goods);
    return columns;
}

QList<TFieldDesc> RegisterLookups(const TAssetRegister &reg)
{
    // SKPD and Komponen Pemilik have no caption, so no check requires them. The province list
    // keeps only rows whose lokasi_kabupatenkota is '00'.
    QList<TFieldDesc> lookups = {
        Lookup("cbxskpd", "qryskpd", "kodeskpd", "SKPD", QString(), "select * from inv_skpd"),
        Lookup("cbxGolBarang", "qryGolbarang", "kodegolongan", "Golongan", "Golongan", "select * from inv_golbarang"),
        Lookup("cbxBidang", "qryBidang", "kodebidang", "Bidang", "Bidang", "select * from inv_bidangbarang"),
        Lookup("cbxKelompok", "qryKelompok", "kodekelompok", "Kelompok", "Kelompok",
               "select * from inv_kelompokbarang"),
        Lookup("cbxSubKelompok", "qrySubKelompok", "kodesubkelompok", "Sub Kelompok", "Sub Kelompok", QString()),
        Lookup("cbxSubSubKelompok", "qrySubSubKelompok", "kodesubsubkelompok", "Sub Sub Kelompok", "Sub Sub Kelompok",
               QString()),
        Lookup("cbxKomponenpemilik", "qryKomponenpemilik", "kodepemilik", "Komponen Pemilik", QString(),
               "select * from inv_pemilikbarang"),
        Lookup("cbxProvinsi", "qryProvinisi", "kodeprovinsi", "Provinsi", "Provinsi",
               "select * from lokasi where lokasi_kabupatenkota = '00'", "lokasi_propinsi", "lokasi_nama"),
        Lookup("cbxkabupaten", "qrykabupaten", "kodekabupaten", "Kabupaten", "Kabupaten", QString(),
               "lokasi_kabupatenkota", "lokasi_nama"),
        Lookup("cbxBidangLokasi", "qrybidanglokasi", "kodebidanglokasi", "Bidang Lokasi", "Bidang Lokasi",
               "select * from inv_bidangwilayah"),
        Lookup("cbxUnitBidang", "qryunitbidang", "kodeunitbidang", "Unit Bidang", "Unit Bidang", QString()),
        Lookup("cbxSatuanKerja", "qrysatuankerja", "kodesatuankerja", "Sub Unit Satuan Kerja", "Satuan Kerja",
               "select * from inv_satuankerja"),
        Lookup("cbxSubSatuankerja", "qrysubsatuankerja", "kodesubsatuankerja", "Sub Sub Unit Satuan Kerja",
               "Sub Satuan Kerja", QString()),
        Lookup("cbxTahunpembelian", "qrytahunpembelian", "kodetahunpembelian", reg.yearLabel, "Tahun Pembelian",
               "select * from inv_tahunbarang"),
    };
    if (reg.skpdAfterCodes)
        lookups.move(0, lookups.size() - 1);
    return lookups;
}

const TFieldDesc *RegisterOwnField(const TAssetRegister &reg, const QString &column)
{
    // Leading fields are searched first; the first field whose column matches is returned.
    for (const QList<TFieldDesc> *fields : {&reg.leadingFields, &reg.fields})
        for (const TFieldDesc &f : *fields)
            if (f.field == column)
                return &f;
    return nullptr;
}

QList<TFieldDesc> RegisterFields(const TAssetRegister &reg)
{
    return reg.leadingFields + RegisterLookups(reg) + reg.fields;
}

QStringList RegisterCheckOrder(const TAssetRegister &reg)
{
    QStringList order;
    // Only look-ups with a caption are checked; for every register these are the twelve code
    // look-ups after Golongan's predecessors SKPD and Komponen Pemilik are left out.
    for (const TFieldDesc &f : RegisterLookups(reg))
        if (!f.required.isEmpty())
            order << f.control;
    if (!reg.checkOrder.isEmpty())
        return order + reg.checkOrder;
    // Otherwise every captioned field in Tab order. For the medical register this gives edtmerek,
    // edttipe, edtukuran, edtbahan, edtjumlah and edtnilaipenyusutanpertahun.
    for (const TFieldDesc &f : reg.leadingFields + reg.fields)
        if (!f.required.isEmpty())
            order << f.control;
    return order;
}

TTableDesc RegisterTable(const TAssetRegister &reg)
{
    // The look-ups enter only through the thirteen code columns and kodeskpd. The register's own
    // fields contribute whatever columns EditedColumns takes from them.
    return {reg.table, {"idbarang"},
            QStringList{"idbarang"} + RegisterCodeColumns() + EditedColumns(reg.leadingFields + reg.fields) +
                QStringList{"kodeskpd"}};
}

QString AssetLabelCode(const TDataset &list, int row)
{
    const auto text = [&list, row](const char *field) {
        const int at = list.FieldIndex(QLatin1String(field));
        // Returns an empty text when the list lacks the column or the row's value is NULL;
        // otherwise the value is trimmed.
        return at < 0 || list.IsNullAt(row, at) ? QString() : list.ValueAt(row, at).toString().trimmed();
    };
    QStringList goods;
    for (const char *part : {"kodegolongan", "kodebidang", "kodekelompok", "kodesubkelompok", "kodesubsubkelompok"})
        goods << text(part);
    // Example: kodelokasi "12.33", goods codes 02, 03, 04, 03 and 001, and register number 0001
    // give "12.33/02.03.04.03.001/0001". Missing parts leave their place empty but keep the
    // separators.
    return text("kodelokasi") + "/" + goods.join('.') + "/" + text("nomorregister");
}
