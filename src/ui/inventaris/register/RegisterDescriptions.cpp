/*
 * Builds each of the five register descriptions once, on first use, and turns a description into
 * the SQL the register screen runs. Each Make function fills in one register: its table, rights
 * module, report names, described fields with their controls and kinds, checks before a save,
 * extra list columns, grid columns and the columns it writes. RegisterListSQL joins the thirteen
 * codes and the SKPD to their name tables and adds the register's own extra columns. The insert,
 * modify and delete statements all write idbarang, then the thirteen code columns, then the
 * register's writeColumns, in that order. RoomCount, LocationCode and GoodsCode are SQL text
 * fragments that are spliced into those statements.
 */
#include "RegisterDescription.h"

namespace {

// A free-text field: the kind is rfText and there are no fixed items.
TRegisterField Text(const QString &control, const QString &field, const QString &label)
{
    return {control, field, label, rfText, {}};
}
// A field of any kind. The items list the fixed choices, as for the rfChoice combo boxes below;
// every other kind leaves the list empty.
TRegisterField Kind(const QString &control, const QString &field, const QString &label, NRegisterFieldKind kind,
                    const QStringList &items = {})
{
    return {control, field, label, kind, items};
}
// The yearly depreciation rate uses the same control, column and label in all five registers, and
// each Make function includes it in its fields.
const TRegisterField Rate{"edtnilaipenyusutanpertahun", "nilaipenyusutanpertahun", "Nilai Penyusutan per Tahun (%)",
                          rfNumber, {}};
// Every register's checks end with this rule, so the rate check runs after all of the register's
// other checks. The rule kind is rcNegative; the plain text checks name no rule kind.
const TRegisterCheckRule RateCheck{"edtnilaipenyusutanpertahun", "Nilai Penyusutan per Tahun", rcNegative};

// The equipment and machinery register. Its purchase year's name comes back under "tahun", because
// the table has no tahun column of its own that it could clash with.
TRegisterDescription MakeBarang()
{
    TRegisterDescription d;
    d.className = "TfrmInv_Barang";
    d.caption = "Peralatan dan Mesin Inventaris";
    d.table = "inv_peralatanmesin";
    d.module = 52;
    d.action = d.iconAction = "_Barang";
    d.reportFile = "DataInvItemPeralatanMesin.fr3";
    d.reportAlias = "Barang Inventaris";
    d.depreciationKind = 34;
    d.yearLabel = "Tahun Pembelian";
    d.yearAlias = "tahun";
    d.fields = {Text("edtkode", "nomorregister", "Nomor Register"), Text("edtnama", "nama", "Nama"),
                Text("edtmerek", "merek", "Merk"), Text("edttipe", "tipe", "Tipe"),
                Text("edtukuran", "ukuran", "Ukuran"), Kind("edtharga", "harga", "Harga", rfNumber),
                Text("edtbahan", "bahan", "Bahan"), Text("edtpabrik", "pabrik", "Nomor Pabrik"),
                Text("edtrangka", "rangka", "Nomor Rangka"), Text("edtmesin", "mesin", "Nomor Mesin"),
                Text("edtpolisi", "polisi", "No Polisi"), Text("edtbpkb", "bpkb", "Nomor BPKB"),
                Text("edtasalusul", "asalusul", "Asal Usul"), Rate};
    // The checks follow the fields' Tab order. The price (edtharga) has no check here, so an empty
    // price is not refused by these checks.
    d.checks = {{"edtkode", "Nomor Register"}, {"edtnama", "Nama"},      {"edtmerek", "Merek"},
                {"edttipe", "Tipe"},           {"edtukuran", "Ukuran"},  {"edtbahan", "Bahan"},
                {"edtpabrik", "Nomor Pabrik"}, {"edtrangka", "Nomor Rangka"}, {"edtmesin", "Nomor Mesin"},
                {"edtpolisi", "Nomor Polisi"}, {"edtbpkb", "Nomor BPKB"}, {"edtasalusul", "Asal Usul"},
                RateCheck};
    // A list column that exists only in the query, for the grid's "Merk/ Tipe" column. It is not
    // in writeColumns, so it is never written back.
    d.extraColumns = "CONCAT(a.merek, '/ ', a.tipe) AS merektipe";
    d.grid = {{"kodebarang", "Kode", 210},        {"nama", "Nama Barang", 159},   {"nomorregister", "Nomor Register", 107},
              {"merektipe", "Merk/ Tipe", 85},    {"ukuran", "Ukuran/ cc", 100},  {"bahan", "Bahan", 182},
              {"tahun", "Tahun Pembelian", 106},  {"pabrik", "No Pabrik", 90},    {"rangka", "No Rangka", 90},
              {"mesin", "No Mesin", 90},          {"polisi", "No Polisi", 90},    {"bpkb", "No BPKB", 90},
              {"asalusul", "Asal Usul", 220},     {"nilaipenyusutanpertahun", "Penyusutan (%)", 104}};
    // The columns saved besides idbarang and the thirteen codes. kodeskpd comes from the SKPD
    // look-up, not from this register's fields.
    d.writeColumns = {"nomorregister", "nama",   "merek", "tipe",     "ukuran", "bahan",
                      "pabrik",        "rangka", "mesin", "polisi",   "bpkb",   "asalusul",
                      "nilaipenyusutanpertahun", "kodeskpd", "harga"};
    return d;
}

// The land register. Area and price use rcNotPositive, while the other fields keep the plain
// check.
TRegisterDescription MakeTanah()
{
    TRegisterDescription d;
    d.className = "TfrmInv_Tanah";
    d.caption = "Data Inventaris Tanah";
    d.table = "inv_tanah";
    d.module = 53;
    d.action = d.iconAction = "_Tanah";
    d.reportFile = "DataInvItemTanah.fr3";
    d.reportAlias = "Tanah";
    d.depreciationKind = 37;
    d.yearLabel = "Tahun Pengadaan";
    d.yearAlias = "tahun";
    d.fields = {Text("edtkode", "nomorregister", "Nomor Register"), Text("edtnama", "nama", "Nama"),
                Kind("mmoalamat", "letakalamat", "Letak/ Alamat", rfMemo),
                Kind("edtluas", "luas", "Luas [M2]", rfNumber), Kind("edtharga", "harga", "Harga", rfNumber),
                Kind("mmopenggunaan", "penggunaan", "Penggunaan", rfMemo), Text("edtstatushak", "hak", "Status HAK"),
                Kind("edttglsertifikat", "sertifikattanggal", "Tgl Sertifikat", rfDate),
                Text("edtnosertifikat", "sertifikatnomor", "No Sertifikat"), Text("edtasalusul", "asalusul", "Asal Usul"),
                Rate, Kind("mmoketerangan", "keterangan", "Keterangan", rfMemo)};
    // The order differs from the Tab order: Keterangan is checked before Asal Usul, even though it
    // comes after the rate on the screen.
    d.checks = {{"edtkode", "Nomor Register"},
                {"edtnama", "Nama"},
                {"mmoalamat", "Letak/ Alamat"},
                {"edtluas", "Luas", rcNotPositive},
                {"edtharga", "Harga", rcNotPositive},
                {"mmopenggunaan", "Penggunaan"},
                {"edtstatushak", "Status Tanah (Hak)"},
                {"edtnosertifikat", "No Sertifikat"},
                {"mmoketerangan", "Keterangan"},
                {"edtasalusul", "Asal Usul"},
                RateCheck};
    d.grid = {{"kodebarang", "Kode", 210},          {"nama", "Nama Barang", 159},
              {"nomorregister", "Nomor Register", 107}, {"luas", "Luas (M2)", 90},
              {"tahun", "Tahun Pengadaan", 106},    {"letakalamat", "Letak/ Alamat", 180},
              {"hak", "Hak", 90},                   {"sertifikattanggal", "Tgl Sertifikat", 100},
              {"sertifikatnomor", "No Sertifikat", 110}, {"penggunaan", "Penggunaan", 150},
              {"asalusul", "Asal Usul", 150},       {"harga", "Harga", 110},
              {"keterangan", "Keterangan", 180},    {"nilaipenyusutanpertahun", "Penyusutan (%)", 104}};
    d.writeColumns = {"nomorregister", "nama",     "luas",       "letakalamat", "hak",
                      "sertifikattanggal", "sertifikatnomor", "penggunaan", "asalusul", "harga",
                      "keterangan", "nilaipenyusutanpertahun", "kodeskpd"};
    return d;
}

// The medical and non-medical register. Its leading field writes the table's own tahun column, so
// the purchase year's name is aliased "tahunbeli". Otherwise the joined name would clash with
// a.tahun from a.*, and the grid shows both columns.
TRegisterDescription MakeMedis()
{
    TRegisterDescription d;
    d.className = "TfrmInv_MedisNonMedis";
    d.caption = "Data Alat Medis dan Non Medis";
    d.table = "inv_medisnonmedis";
    d.module = 54;
    d.action = d.iconAction = "_MedisNonMedis";
    d.reportFile = "DataInvItemMedisNonMedis.fr3";
    d.reportAlias = "MedisNonmedis";
    d.depreciationKind = 35;
    d.yearLabel = "Tahun Pembelian";
    d.yearAlias = "tahunbeli";
    d.leadingFields = {Kind("edttahun", "tahun", "Tahun", rfYear)};
    d.fields = {Text("edtkode", "nomorregister", "Nomor Register"), Text("edtnama", "nama", "Nama"),
                Text("edtmerek", "merk", "Merk"), Text("edttipe", "tipe", "Tipe"),
                Kind("cbxJenis", "jenis", "Jenis", rfChoice, {"Medis", "Non Medis"}),
                Text("edtukuran", "ukuran", "Ukuran"), Text("edtbahan", "bahan", "Bahan"),
                Kind("edtjumlah", "jumlah", "Jumlah", rfInteger), Kind("edtharga", "harga", "Harga", rfNumber),
                Kind("cbxKondisi", "kondisi", "Kondisi", rfChoice, {"Baik", "Rusak Ringan", "Rusak Sedang", "Rusak Berat"}),
                Rate};
    // Only six checks: the register number, name, price and the two choice boxes are not checked
    // here.
    d.checks = {{"edtmerek", "Merek"},  {"edttipe", "Tipe"}, {"edtukuran", "Ukuran"},
                {"edtbahan", "Bahan"},  {"edtjumlah", "Jumlah", rcNegative}, RateCheck};
    // The columns baik, rr, rs and rb hold 1 for the row's condition and '' for the others. kunci
    // joins the report year and the kind with no separator: tahun 2023 and jenis "Medis" give
    // "2023Medis".
    d.extraColumns = "CONCAT(a.merk, '/ ', a.tipe) AS merktipe, "
                     "IF(a.kondisi = 'Baik', 1, '') AS baik, IF(a.kondisi = 'Rusak Ringan', 1, '') AS rr, "
                     "IF(a.kondisi = 'Rusak Sedang', 1, '') AS rs, IF(a.kondisi = 'Rusak berat', 1, '') AS rb, "
                     "CONCAT(a.tahun, a.jenis) AS kunci";
    // Rows are grouped by report year, then by kind (Medis, Non Medis), the same pair that kunci
    // joins.
    d.orderBy = "ORDER BY a.tahun, a.jenis";
    d.grid = {{"tahun", "Lap Tahun", 70},        {"kodebarang", "Kode", 210},    {"nama", "Nama Barang", 159},
              {"nomorregister", "Nomor Register", 107}, {"merktipe", "Merk/ Tipe", 100}, {"ukuran", "Ukuran/ cc", 90},
              {"bahan", "Bahan", 120},           {"tahunbeli", "Tahun Pembelian", 106}, {"jenis", "Jenis", 80},
              {"jumlah", "Jumlah", 70},          {"kondisi", "Kondisi", 100},
              {"nilaipenyusutanpertahun", "Penyusutan (%)", 104}};
    d.writeColumns = {"tahun", "nomorregister", "nama",   "bahan", "ukuran", "tipe", "merk", "jumlah",
                      "kondisi", "jenis",       "nilaipenyusutanpertahun", "kodeskpd", "harga"};
    return d;
}

// Per row: the rows of inv_ruang with the same thirteen codes and SKPD in one condition.
QString RoomCount(const QString &kondisi, const QString &alias)
{
    // For kondisi "Baik" and alias "baik" this gives "(SELECT COUNT(r.idbarang) FROM inv_ruang r
    // WHERE r.kodegolongan = a.kodegolongan AND … AND r.kodeskpd = a.kodeskpd AND r.kondisi =
    // 'Baik') AS baik". That is fourteen equalities plus the condition. The kondisi text goes
    // between the quotes exactly as given, and the callers below pass fixed captions.
    QStringList same;
    for (const QString &c : RegisterCodeColumns())
        same << "r." + c + " = a." + c;
    same << "r.kodeskpd = a.kodeskpd";
    return "(SELECT COUNT(r.idbarang) FROM inv_ruang r WHERE " + same.join(" AND ") + " AND r.kondisi = '" + kondisi +
           "') AS " + alias;
}

// The room inventory register. Its leading field is the room name, which is written as namaruang.
TRegisterDescription MakeRuangan()
{
    TRegisterDescription d;
    d.className = "TfrmInv_Ruangan";
    d.caption = "Data Ruangan";
    d.table = "inv_ruang";
    d.module = 55;
    d.action = d.iconAction = "_Ruangan";
    d.reportFile = "DataInvItemRuangan.fr3";
    d.reportAlias = "Ruangan";
    d.depreciationKind = 36;
    d.yearLabel = "Tahun Pembelian";
    d.yearAlias = "tahunbeli";
    d.leadingFields = {Text("edtruangan", "namaruang", "Ruangan")};
    d.fields = {Text("edtkode", "nomorregister", "Nomor Register"), Text("edtnama", "nama", "Nama"),
                Text("edtmerek", "merk", "Merk"), Text("edttipe", "model", "Model"),
                Text("edtnoseripabrik", "noseri", "No Seri Pabrik"), Text("edtukuran", "ukuran", "Ukuran"),
                Text("edtbahan", "bahan", "Bahan"), Kind("edtharga", "harga", "Harga", rfNumber),
                Kind("edtjumlah", "jumlah", "Jumlah per Register", rfInteger),
                Kind("cbxKondisi", "kondisi", "Kondisi", rfChoice, {"Baik", "Kurang Baik", "Rusak Berat"}), Rate,
                Kind("mmoketerangan", "keterangan", "Keterangan", rfMemo)};
    d.checks = {{"edtmerek", "Merek"},          {"edttipe", "Model"},  {"edtukuran", "Ukuran"},
                {"edtbahan", "Bahan"},          {"edtnoseripabrik", "No Seri Pabrik"},
                {"cbxKondisi", "Kondisi"},      {"edtjumlah", "Jumlah", rcNegative}, RateCheck};
    // prop and kab are the region joins of RegisterListSQL, so this text is only valid inside that
    // query. The three counts fill the grid's B, KB and RB columns for every row that shares the
    // same codes.
    d.extraColumns = "CONCAT(a.merk, '/ ', a.model) AS merktipe, prop.lokasi_nama AS propinsi, "
                     "kab.lokasi_nama AS kabupaten, " +
                     RoomCount("Baik", "baik") + ", " + RoomCount("Kurang Baik", "kurangbaik") + ", " +
                     RoomCount("Rusak Berat", "rusakberat");
    d.grid = {{"nama", "Nama Barang", 159},       {"merktipe", "Merk/ Model", 110},
              {"noseri", "No. Seri Pabrik", 100}, {"ukuran", "Ukuran", 80},
              {"bahan", "Bahan", 100},            {"tahunbeli", "Tahun Pembuatan/ Pembelian", 106},
              {"kodebarang", "No. Kode Barang", 210}, {"jumlah", "Jumlah Barang/ Register", 90},
              {"harga", "Harga beli/ Perolehan", 110}, {"baik", "Baik (B)", 70},
              {"kurangbaik", "Kurang Baik (KB)", 90}, {"rusakberat", "Rusak berat (RB)", 90},
              {"nilaipenyusutanpertahun", "Penyusutan (%)", 104}};
    d.writeColumns = {"nomorregister", "nama",  "model",  "merk",       "noseri",
                      "ukuran",        "bahan", "jumlah", "harga",      "kondisi",
                      "keterangan", "nilaipenyusutanpertahun", "namaruang", "kodeskpd"};
    return d;
}

// The construction-in-progress register. It borrows the land register's action for its window
// icon. The SKPD look-up comes after the thirteen codes, and the register number is the third
// field, not the first.
TRegisterDescription MakeKonstruksi()
{
    TRegisterDescription d;
    d.className = "TfrmInv_KonstruksiPengerjaan";
    d.caption = "Data Konstruksi Dalam Pengerjaan";
    d.table = "inv_konstruksipengerjaan";
    d.module = 56;
    d.action = "_KonstruksiDalamPengerjaan";
    d.iconAction = "_Tanah";
    d.reportFile = "DataInvItemKonstruksiPengerjaan.fr3";
    d.reportAlias = "Konstruksi";
    d.depreciationKind = 33;
    d.yearLabel = "Tahun Pengadaan";
    d.yearAlias = "tahun";
    d.skpdAfterCodes = true;
    // edtsertifikattanggal writes tanggalmulai, while the certificate date is edttglsertifikat.
    // The control names go by the screen, not by the column.
    d.fields = {Text("edtnama", "nama", "Nama"), Kind("mmoalamat", "letakalamat", "Letak/ Alamat", rfMemo),
                Text("edtkode", "nomorregister", "No Register"), Kind("edtluas", "luas", "Luas [M2]", rfNumber),
                Kind("edtsertifikattanggal", "tanggalmulai", "Tgl Mulai", rfDate),
                Kind("edtharga", "harga", "Harga", rfNumber),
                Kind("cbxBangunan", "bangunan", "Bangunan", rfChoice, {"Permanen", "Semi Permanen", "Darurat"}),
                Text("edtstatushak", "statustanah", "Status Tanah"), Kind("rgbertingkat", "bertingkat", "Bertingkat", rfYesNo),
                Kind("edttglsertifikat", "sertifikattanggal", "Tgl Sertifikat", rfDate),
                Kind("rgbeton", "beton", "Beton", rfYesNo), Text("edtnosertifikat", "sertifikatnomor", "No Sertifikat"),
                Text("edtasalusul", "asalusul", "Asal Usul"), Rate,
                Kind("mmoketerangan", "keterangan", "Keterangan", rfMemo)};
    d.checks = {{"edtkode", "Nomor Register"},
                {"edtnama", "Nama"},
                {"mmoalamat", "Letak/ Alamat"},
                {"edtluas", "Luas", rcNotPositive},
                {"edtharga", "Harga", rcNotPositive},
                {"cbxBangunan", "Bangunan"},
                {"edtstatushak", "Status Tanah (Hak)"},
                {"edtnosertifikat", "No Sertifikat"},
                {"mmoketerangan", "Keterangan"},
                {"edtasalusul", "Asal Usul"},
                RateCheck};
    d.grid = {{"kodebarang", "Kode", 210},          {"nama", "Nama Barang", 159},
              {"nomorregister", "Nomor Register", 107}, {"luas", "Luas (M2)", 90},
              {"tahun", "Tahun Pengadaan", 106},    {"letakalamat", "Letak/ Alamat", 180},
              {"sertifikattanggal", "Tgl Sertifikat", 100}, {"sertifikatnomor", "No Sertifikat", 110},
              {"asalusul", "Asal Usul", 150},       {"harga", "Harga", 110},
              {"keterangan", "Keterangan", 180},    {"nilaipenyusutanpertahun", "Penyusutan (%)", 104}};
    d.writeColumns = {"nama",         "bangunan",   "bertingkat", "beton",    "luas", "letakalamat",
                      "sertifikattanggal", "sertifikatnomor", "tanggalmulai", "statustanah", "asalusul",
                      "harga",        "keterangan", "nilaipenyusutanpertahun", "nomorregister", "kodeskpd"};
    return d;
}

// Eight parts joined with seven dots, from the owner code to the sub work unit, all read from
// alias "a". For example, parts 11, 33, 02, 01, 01, 05, 01 and 02 give "11.33.02.01.01.05.01.02".
QString LocationCode()
{
    return "CONCAT(a.kodepemilik, '.', a.kodeprovinsi, '.', a.kodekabupaten, '.', a.kodebidanglokasi, '.', "
           "a.kodeunitbidang, '.', a.kodetahunpembelian, '.', a.kodesatuankerja, '.', a.kodesubsatuankerja)";
}

// The five goods-class parts followed by the register number, giving six dot-separated parts.
QString GoodsCode()
{
    return "CONCAT(a.kodegolongan, '.', a.kodebidang, '.', a.kodekelompok, '.', a.kodesubkelompok, '.', "
           "a.kodesubsubkelompok, '.', a.nomorregister)";
}

// This must list the columns in the same order as the parameter list in RegisterInsertSQL, which
// walks the same concatenation. For the equipment register that is 1 + 13 + 15 = 29 columns.
QString WriteColumnList(const TRegisterDescription &desc)
{
    return (QStringList{"idbarang"} + RegisterCodeColumns() + desc.writeColumns).join(", ");
}

} // namespace

// Goods-class codes come first, then the eight location codes. RoomCount and the write statements
// both take this order.
const QStringList &RegisterCodeColumns()
{
    static const QStringList columns = {"kodegolongan",  "kodebidang",       "kodekelompok",       "kodesubkelompok",
                                        "kodesubsubkelompok", "kodepemilik", "kodeprovinsi",       "kodekabupaten",
                                        "kodebidanglokasi", "kodeunitbidang", "kodetahunpembelian", "kodesatuankerja",
                                        "kodesubsatuankerja"};
    return columns;
}

// Each description is built on the first call. C++ guarantees that a function-local static is
// initialised once, even when calls race, and the returned reference stays valid for the rest of
// the program.
const TRegisterDescription &BarangRegister()
{
    static const TRegisterDescription d = MakeBarang();
    return d;
}
const TRegisterDescription &TanahRegister()
{
    static const TRegisterDescription d = MakeTanah();
    return d;
}
const TRegisterDescription &MedisNonMedisRegister()
{
    static const TRegisterDescription d = MakeMedis();
    return d;
}
const TRegisterDescription &RuanganRegister()
{
    static const TRegisterDescription d = MakeRuangan();
    return d;
}
const TRegisterDescription &KonstruksiRegister()
{
    static const TRegisterDescription d = MakeKonstruksi();
    return d;
}
// The five registers in menu order: equipment, land, medical, room, construction.
QList<const TRegisterDescription *> AllRegisters()
{
    return {&BarangRegister(), &TanahRegister(), &MedisNonMedisRegister(), &RuanganRegister(), &KonstruksiRegister()};
}

// The result contains no quote character, so RegisterListSQL can place it inside a single-quoted
// literal as it is. kodebarang then comes back as three lines: the location code, a rule of 38
// dashes, and the goods code.
QString KodeBarangRule()
{
    // A real line break on either side of the rule: the statement must not rely on the server
    // reading "\n" escapes (sessions may run with NO_BACKSLASH_ESCAPES).
    return " \n " + QString(38, '-') + " \n ";
}

// condition is pasted directly after "WHERE TRUE", so it must begin with " AND". An empty
// condition returns every row. The ORDER BY is added after the condition, so the single-row
// refresh keeps it too.
QString RegisterListSQL(const TRegisterDescription &desc, const QString &condition)
{
    QString sql =
        "SELECT a.*, b.nama AS golongan, c.nama AS bidang, d.nama AS kelompok, e.nama AS subkelompok, "
        "f.nama AS subsubkelompok, g.nama AS pemilik, i.nama AS bidangwilayah, j.nama AS bidangunit, "
        "l.nama AS satuankerja, m.nama AS subsatuankerja, n.nama AS skpd, k.nama AS " + desc.yearAlias + ", "
        "prop.lokasi_propinsi, kab.lokasi_kabupatenkota, " +
        LocationCode() + " AS kodelokasi, CONCAT(" + LocationCode() + ", '" + KodeBarangRule() + "', " + GoodsCode() +
        ") AS kodebarang";
    // The extra columns come after the common names and composed codes, so the columns before them
    // keep the same position in every register's list.
    if (!desc.extraColumns.isEmpty())
        sql += ", " + desc.extraColumns;
    // Every join is a LEFT JOIN, so a row whose code has no match stays in the list with a NULL
    // name. Dependent names are matched on the parent's code as well as their own, because one
    // code repeats under different parents. The province row is the one whose regency number is 0.
    sql += "\nFROM " + desc.table + " a"
           "\nLEFT JOIN inv_golbarang b ON b.kode = a.kodegolongan"
           "\nLEFT JOIN inv_bidangbarang c ON c.kode = a.kodebidang"
           "\nLEFT JOIN inv_kelompokbarang d ON d.kode = a.kodekelompok"
           "\nLEFT JOIN inv_subkelompokbarang e ON e.kodekelompok = a.kodekelompok AND e.kode = a.kodesubkelompok"
           "\nLEFT JOIN inv_subsubkelompokbarang f ON f.kodekelompok = a.kodekelompok"
           " AND f.kodesubkelompok = a.kodesubkelompok AND f.kode = a.kodesubsubkelompok"
           "\nLEFT JOIN inv_pemilikbarang g ON g.kode = a.kodepemilik"
           // The region numbers are integer columns: the text codes are read as numbers first,
           // so that the server can use the region table's indexes instead of comparing every
           // asset with every region.
           "\nLEFT JOIN lokasi prop ON prop.lokasi_propinsi = CAST(a.kodeprovinsi AS SIGNED)"
           " AND prop.lokasi_kabupatenkota = 0"
           "\nLEFT JOIN lokasi kab ON kab.lokasi_kabupatenkota = CAST(a.kodekabupaten AS SIGNED)"
           " AND kab.lokasi_propinsi = CAST(a.kodeprovinsi AS SIGNED) AND kab.lokasi_kabupatenkota <> 0"
           "\nLEFT JOIN inv_bidangwilayah i ON i.kode = a.kodebidanglokasi"
           "\nLEFT JOIN inv_bidangunit j ON j.kodebidang = a.kodebidanglokasi AND j.kode = a.kodeunitbidang"
           "\nLEFT JOIN inv_tahunbarang k ON k.kode = a.kodetahunpembelian"
           "\nLEFT JOIN inv_satuankerja l ON l.kode = a.kodesatuankerja"
           "\nLEFT JOIN inv_subsatuankerja m ON m.kodesatuankerja = a.kodesatuankerja AND m.kode = a.kodesubsatuankerja"
           "\nLEFT JOIN inv_skpd n ON n.kode = a.kodeskpd"
           "\nWHERE TRUE" + condition;
    // The ORDER BY is set per register. Only the medical register sets one, so the others come
    // back in the server's own order.
    if (!desc.orderBy.isEmpty())
        sql += "\n" + desc.orderBy;
    return sql;
}

// One :column parameter for each written column, in WriteColumnList's order. The dataset fills
// each parameter by name from the row's field of the same name.
QString RegisterInsertSQL(const TRegisterDescription &desc)
{
    QStringList params;
    for (const QString &c : QStringList{"idbarang"} + RegisterCodeColumns() + desc.writeColumns)
        params << ":" + c;
    return "INSERT INTO " + desc.table + " (" + WriteColumnList(desc) + ") VALUES (" + params.join(", ") + ")";
}

// idbarang is in the SET list too, so a changed key is written. The row is found by :OLD_idbarang,
// the key as it stood before the edit, following the UpdateSQL convention of OLD_ parameters.
QString RegisterModifySQL(const TRegisterDescription &desc)
{
    QStringList sets;
    for (const QString &c : QStringList{"idbarang"} + RegisterCodeColumns() + desc.writeColumns)
        sets << c + " = :" + c;
    return "UPDATE " + desc.table + " SET " + sets.join(", ") + " WHERE idbarang = :OLD_idbarang";
}

// A row is deleted by its key as loaded (OLD_idbarang), never by its current, possibly edited,
// value.
QString RegisterDeleteSQL(const TRegisterDescription &desc)
{
    return "DELETE FROM " + desc.table + " WHERE idbarang = :OLD_idbarang";
}
