#include "catalogue/DocumentCatalogue.h"

#include "catalogue/ReportColumns.h"
#include "util/KvFunctions.h"

namespace {

// The roles shared by several kinds.
const TLetterRole Pembuat{"idpembuat", "pembuat", "jabatan"};
const TLetterRole PembuatJabatanPembuat{"idpembuat", "pembuat", "jabatanpembuat"};
const QList<TLetterRole> Diterangkan = {{"idditerangkan", "namaditerangkan", "jabatanditerangkan"},
                                        {"idmenerangkan", "namamenerangkan", "jabatanmenerangkan"}};
const QList<TLetterRole> Ditugaskan = {{"idditugaskan", "namaditerangkan", "jabatanditerangkan"},
                                       {"idmenugaskan", "namamenerangkan", "jabatanmenerangkan"}};

// The employees listed in the lines of a letter (idColumn in the table; TINYINT idx): the id
// stored, the name and position shown, typed names refused.
TDetailDesc PersonLines(const QString &table, const QString &idColumn, const QString &refused)
{
    const QString temp = "temptable_" + table;
    return {.table = table,
            .headerKey = "id",
            .columns = {idColumn},
            .tempColumns = "`" + idColumn + "` int(11), `nama` varchar(100), `jabatan` varchar(100) DEFAULT NULL",
            .maxLines = 127,
            .required = {{idColumn, refused}},
            .afterLoad = "update " + temp + " t left join %1.karyawan b on t." + idColumn +
                         " = b.idkaryawan left join %1.jabatan c on b.idjabatan = c.id set t.nama = b.nama, "
                         "t.jabatan = coalesce(c.nama, '')",
            .listSQL = "SELECT a.*, b.nama as namaanggota, c.nama as jabatan FROM " + table + " a left join "
                       "%1.karyawan b on a." + idColumn + " = b.idkaryawan left join %1.jabatan c on b.idjabatan = "
                       "c.id WHERE TRUE",
            .listByDate = false,
            .listKey = "a.id",
            .listColumns = {{"namaanggota", "Anggota"}, {"jabatan", "Jabatan"}},
            .readOnlyColumns = {"nama", "jabatan"}};
}

// The items a cover letter accompanies. The stored idx is the table's own auto-increment (its
// only key), so it keeps the order of the lines and the server gives it.
TDetailDesc CoverLetterLines()
{
    return {.table = "m_suratpengantar_dtl",
            .headerKey = "id",
            .columns = {"jenis", "banyaknya", "keterangan"},
            .tempColumns = "`jenis` varchar(100) DEFAULT NULL, `banyaknya` decimal(19,4) not NULL default 0, "
                           "`keterangan` varchar(255) DEFAULT NULL",
            .serverIdx = true,
            .listSQL = "SELECT dtl.id, dtl.idx, dtl.jenis, dtl.banyaknya, dtl.keterangan FROM m_suratpengantar_dtl dtl "
                       "LEFT JOIN m_suratpengantar mst ON mst.id = dtl.id WHERE TRUE",
            .listKey = "dtl.id",
            .listColumns = {{"jenis", "Jenis"}, {"banyaknya", "Jumlah"}, {"keterangan", "Keterangan"}},
            .caption = "Detail Yang Dikirim"};
}

// The disposition sheet's recipients (each employee at most once; the name and position are
// shown, the employee id stored) and its instruction lines.
QList<TDetailDesc> DispositionLines()
{
    TDetailDesc recipients =
        PersonLines("n_lembardisposisitujuan", "idkaryawan", "Penerima disposisi harus dipilih dari daftar karyawan");
    recipients.maxLines = 32767;
    recipients.listSQL.replace("namaanggota", "namakaryawan");
    recipients.listColumns[0].field = "namakaryawan";
    recipients.caption = "Ditujukan/ Diteruskan Kepada";
    return {recipients,
            {.table = "n_lembardisposisiinformasi",
             .headerKey = "id",
             .columns = {"informasi"},
             .tempColumns = "`informasi` varchar(220)",
             .listSQL = "SELECT a.* FROM n_lembardisposisiinformasi a WHERE TRUE",
             .listByDate = false,
             .listColumns = {{"informasi", "Informasi/ Instruksi"}},
             .caption = "Informasi/ Instruksi",
             .requiredCaption = "Informasi"}};
}

TDetailDesc MinutesMembers()
{
    TDetailDesc members =
        PersonLines("s1_notulendetail", "idanggota", "Anggota notulen harus dipilih dari daftar karyawan");
    members.caption = "Keterangan";
    return members;
}

// One text per line (TINYINT idx), listed with its first 1000 characters.
TDetailDesc TextLines(const QString &table, const QString &column, const QString &caption, const QString &title)
{
    return {.table = table,
            .headerKey = "id",
            .columns = {column},
            .tempColumns = "`" + column + "` text",
            .maxLines = 127,
            .listSQL = "SELECT trim(left(" + column + ",1000)) as " + column + ", id, idx FROM " + table +
                       " a WHERE TRUE",
            .listByDate = false,
            .listColumns = {{"idx", "No"}, {column, title}},
            .caption = caption,
            .gridColumns = {{column, title}}};
}

QList<TDetailDesc> MeetingResultLines()
{
    TDetailDesc followUp =
        TextLines("hasilpertemuan_tindaklanjut", "tindaklanjut", "TINDAK LANJUT", "Tindak Lanjut");
    followUp.requiredCaption = "Tindak Lanjut";
    return {TextLines("hasilpertemuan_laporan", "hasillaporan", "HASIL LAPORAN", "Hasil Laporan"), followUp};
}

// The members of an attendance list, one shape per meeting kind, all stored in
// r_daftarhadirdetail; only the shape of the list's kind is loaded and saved. Directors and
// employees are chosen (their ids stored), guests and the public typed.
QList<TDetailDesc> AttendanceLines()
{
    auto shape = [](const QString &kind, const QString &temp, const QStringList &columns, const QStringList &fields,
                    const QString &tempColumns) {
        return TDetailDesc{.table = "r_daftarhadirdetail",
                           .headerKey = "id",
                           .columns = columns,
                           .tempColumns = tempColumns,
                           .tempName = temp,
                           .tempFields = fields,
                           .whenColumn = "jenis",
                           .whenValue = kind,
                           .maxLines = 127,
                           .listSQL = "SELECT a.*, left(alamat,200) as alamatdetail FROM r_daftarhadirdetail a WHERE "
                                      "a.id in (select h.id from r_daftarhadir h where h.jenis = '" + kind + "')",
                           .listByDate = false,
                           .listKey = "a.id",
                           .caption = kind,
                           .requiredCaption = "Anggota"};
    };
    const QString names = " left join %1.karyawan b on t.%2 = b.idkaryawan left join %1.jabatan c on b.idjabatan = c.id ";
    TDetailDesc directors = shape("Rapat Direksi", "rapatdireksi", {"idkaryawan"}, {"iddireksi"},
                                  "`iddireksi` int(11), `nama` varchar(100), `jabatan` varchar(100) DEFAULT NULL");
    directors.required = {{"iddireksi", "Direksi harus dipilih dari daftar karyawan"}};
    directors.afterLoad = "update temptable_rapatdireksi t" + QString(names).replace("%2", "iddireksi") +
                          "set t.nama = b.nama, t.jabatan = coalesce(c.nama, '')";
    directors.listColumns = {{"idx", "No"}, {"nama", "Nama"}, {"jabatan", "Jabatan"}};
    directors.gridColumns = {{"nama", "Nama"}, {"jabatan", "Jabatan"}};
    directors.readOnlyColumns = {"nama", "jabatan"};
    TDetailDesc staff = shape("Rapat Karyawan", "rapatkaryawan", {"idkaryawan", "bagian"}, {},
                              "`idkaryawan` int(11), `nama` varchar(100), `bagian` varchar(100) DEFAULT NULL");
    staff.required = {{"idkaryawan", "Karyawan harus dipilih dari daftar karyawan"}};
    staff.afterLoad = "update temptable_rapatkaryawan t" + QString(names).replace("%2", "idkaryawan") +
                      "set t.nama = b.nama";
    staff.listColumns = {{"idx", "No"}, {"nama", "Nama"}, {"bagian", "Bagian"}};
    staff.gridColumns = {{"nama", "Nama"}, {"bagian", "Bagian"}};
    staff.readOnlyColumns = {"nama"};
    for (TDetailDesc *d : {&directors, &staff}) {
        d->listSQL = "SELECT a.*, b.nama as nama, c.nama as jabatan FROM r_daftarhadirdetail a left join %1.karyawan b "
                     "on a.idkaryawan = b.idkaryawan left join %1.jabatan c on b.idjabatan = c.id WHERE a.id in "
                     "(select h.id from r_daftarhadir h where h.jenis = '" + d->whenValue + "')";
    }
    TDetailDesc guests = shape("Tamu Dari Luar Instansi", "tamuluar", {"bagian", "instansiluar", "notelp"},
                               {"nama", "jabatan_instansi", "notelp"},
                               "`nama` varchar(100), `jabatan_instansi` varchar(100) DEFAULT NULL, "
                               "`notelp` varchar(100) DEFAULT NULL");
    guests.listColumns = {{"idx", "No"}, {"bagian", "Bagian"}, {"instansiluar", "Jabatan/ Instansi"}, {"notelp", "No Telp"}};
    guests.gridColumns = {{"nama", "Nama"}, {"jabatan_instansi", "Jabatan/ Instansi"}, {"notelp", "No Telp"}};
    TDetailDesc people = shape("Pertemuan dengan Masyarakat Umum", "pertemuanwarga", {"bagian", "alamat", "notelp"},
                               {"nama", "alamat", "notelp"},
                               "`nama` varchar(100), `alamat` text DEFAULT NULL, `notelp` varchar(100) DEFAULT NULL");
    people.listColumns = {{"idx", "No"}, {"bagian", "Bagian"}, {"alamatdetail", "Alamat"}, {"notelp", "No Telp"}};
    people.gridColumns = {{"nama", "Nama"}, {"alamat", "Alamat"}, {"notelp", "No Telp"}};
    return {directors, staff, guests, people};
}

QList<TDocumentKind> MakeKinds()
{
    return {
        {.name = "Surat Biasa", .module = 11, .table = "a_suratbiasa", .alias = "sb", .roles = {Pembuat},
         .numberA = "/DIR/", .numberB = "/", .reportKind = 8},
        {.name = "Surat Keterangan", .module = 12, .table = "b_suratketerangan", .alias = "sk", .roles = Diterangkan,
         .numberA = "/Ket-DIR/", .numberB = "/", .reportKind = 9},
        {.name = "Surat Perintah", .module = 13, .table = "c_suratperintah", .alias = "spr", .roles = Diterangkan,
         .numberA = "/S.PTH/", .numberB = "/", .reportKind = 10},
        {.name = "Surat Permohonan Cuti", .module = 14, .table = "d_permohonancuti", .alias = "pi",
         .roles = {{"pi.idkaryawan", "karyawannama", "karyawanjabatan"},
                   {"idatasan", "menyetujuinama", "menyetujuijabatan"},
                   {"idmengetahui", "mengetahuinama", "mengetahuijabatan"},
                   {"perwakilan", "perwakilannama", "perwakilanjabatan"}},
         .extraColumns = "k.`alamat` AS alamatpemohon, c.nama AS jeniscuti, jenisijin AS keperluan, " +
                         LeaveHistoryColumns(),
         .joinsAfter = " LEFT JOIN cuti c ON pi.`idcuti` = c.`idcuti`",
         .numberA = "/", .numberB = "/CUTI/", .reportKind = 11},
        // The reply's report is read through the request it answers (ReportCatalogue).
        {.name = "Surat Balasan Permohonan Cuti", .module = 15, .table = "e_balasanpermohonancuti", .alias = "bi",
         .roles = {{"pi.idkaryawan", "karyawanpemohon", "karyawanjabatanpemohon"},
                   {"bi.idkaryawan", "karyawanacc", "jabatanacc"}},
         .numberA = "/", .numberB = "/BALASAN/", .reportKind = 12},
        {.name = "Surat Permohonan Ijin", .module = 16, .table = "f_permohonanijin", .alias = "pi",
         .roles = {{"pi.idkaryawan", "karyawannama", "karyawanjabatan"},
                   {"idatasan", "menyetujuinama", "menyetujuijabatan"},
                   {"idmengetahui", "mengetahuinama", "mengetahuijabatan"}},
         .extraColumns = "k.alamat", .numberA = "/", .numberB = "/IJIN/", .reportKind = 13},
        {.name = "Surat Kuasa", .module = 17, .table = "g_suratkuasa", .alias = "sk",
         .roles = {{"idpihak1", "pihak1nama", "pihak1jabatan"}, {"idpihak2", "pihak2nama", "pihak2jabatan"}},
         .numberA = "/S.KUASA/", .numberB = "/", .reportKind = 14},
        {.name = "Surat Undangan", .module = 18, .table = "h_suratundangan", .alias = "su", .roles = {Pembuat},
         .extraColumns = WeekdayColumn("tglacara"), .numberA = "/", .numberB = "/UND/", .reportKind = 15},
        {.name = "Surat Panggilan", .module = 19, .table = "i_suratpanggilan", .alias = "sp",
         .roles = {Pembuat, {"idkepada", "kepada", "jabatankepada"}}, .extraColumns = WeekdayColumn("tglacara"),
         .numberA = "/", .numberB = "/S. PG/", .reportKind = 16},
        {.name = "Memorandum", .module = 20, .table = "j_memorandum", .alias = "mm",
         .roles = {PembuatJabatanPembuat, {"idkepada", "kepada", "jabatankepada"}}, .numberA = "/MEMO-DIR/",
         .numberB = "/", .reportKind = 17},
        {.name = "Pengumuman", .module = 21, .table = "k_pengumuman", .alias = "pm", .roles = {PembuatJabatanPembuat},
         .numberA = "/PENGUMUMAN/", .numberB = "/", .reportKind = 18},
        {.name = "Surat Pengantar", .module = 23, .table = "m_suratpengantar", .alias = "sp",
         .roles = {{"sp.idpengirim", "pengirimnama", "pengirimjabatan"}, {"idpenerima", "penerimanama", "penerimajabatan"}},
         .extraColumns = "spd.*", .joinsBefore = " left join m_suratpengantar_dtl spd on sp.id = spd.id",
         .reportOrder = " order by spd.idx",
         .numberA = "/", .numberB = "/S.PTAR/", .reportKind = 19, .details = {CoverLetterLines()}},
        {.name = "Berita Acara", .module = 25, .table = "o_beritaacara", .alias = "ba",
         .roles = {{"idsaksi1", "saksi1nama", "saksi1jabatan"},
                   {"idsaksi2", "saksi2nama", "saksi2jabatan"},
                   {"idatasan", "atasannama", "atasanjabatan"},
                   {"idpenanggungjawab", "penanggungjawabnama", "penanggungjawabjabatan"}},
         .numberA = "/", .numberB = "/S.BA/", .reportKind = 20},
        {.name = "Rekomendasi", .module = 27, .table = "q_rekomendasi", .alias = "rm", .roles = {PembuatJabatanPembuat},
         .numberA = "/", .numberB = "/S.REK/", .reportKind = 21},
        // One row per attendee; the list kind chooses the report kind (AttendanceReportKind).
        {.name = "Daftar Hadir", .module = 28, .table = "r_daftarhadir", .alias = "a",
         .roles = {{"b.idkaryawan", "karyawan", "jabatan"}}, .extraColumns = WeekdayColumn("tglterbit"),
         .joinsBefore = " left join r_daftarhadirdetail b on a.id = b.id", .reportOrder = " order by b.idx",
         .numberA = "/HADIR/", .numberB = "/",
         .reportKind = 22, .reportKinds = 4, .details = AttendanceLines()},
        {.name = "Sertifikasi Pelatihan", .module = 29, .table = "s_sertifikasipelatihan", .alias = "srp",
         .roles = {PembuatJabatanPembuat, {"idpeserta", "peserta", "jabatanperserta"}}, .numberA = "/MEMO-DIR/",
         .numberB = "/", .reportKind = 26},
        // The minutes name their chairs and note taker without positions.
        {.name = "Notulen", .module = 30, .table = "s1_notulen", .alias = "a",
         .roles = {{"a.idpimpinan", "pimpinan1", ""}, {"a.idpimpinan2", "pimpinan2", ""}, {"a.idnotulis", "namanotulis", ""}},
         .numberA = "/NOTULEN/", .numberB = "/", .reportKind = 27, .details = {MinutesMembers()}},
        {.name = "Surat Pernyataan", .module = 33, .table = "t_pernyataan", .alias = "spy",
         .roles = {PembuatJabatanPembuat, {"idpejabat", "pejabat", "jabatanpejabat"}}, .numberA = "/S.Peryt/",
         .numberB = "/", .reportKind = 28},
        // The addressees of a disposition sheet are detail rows, not roles of the sheet.
        {.name = "Lembar Disposisi", .module = 24, .table = "n_lembardisposisi", .alias = "n", .numberA = "/LDISPOSISI/",
         .numberB = "/", .reportKind = 29, .details = DispositionLines()},
        {.name = "Surat Tugas", .module = 36, .table = "surattugas", .alias = "spr", .roles = Ditugaskan,
         .extraColumns = WeekdayColumn("tanggalacara"), .numberA = "/ST-50/", .numberB = "/", .reportKind = 30},
        {.name = "Surat Perjalanan Dinas", .module = 37, .table = "suratperjalanandinas", .alias = "spr",
         .roles = Ditugaskan, .extraColumns = WeekdayColumn("tanggalacara"), .numberA = "/SPD-04/", .numberB = "/",
         .reportKind = 31},
        // The report lines and the follow-up lines are printed one after the other (ReportCatalogue).
        {.name = "Surat Hasil Rapat/Pelatihan", .module = 38, .table = "hasilpertemuan", .alias = "spr",
         .roles = Ditugaskan, .extraColumns = WeekdayColumn("tglacara"), .reportOrder = " order by jenis, baris",
         .numberA = "/RAPAT/", .numberB = "/", .reportKind = 32, .details = MeetingResultLines()},
    };
}


// The two joins that name an employee and the employee's position in a list.
QStringList PersonJoins(const QString &idColumn, const QString &k, const QString &j)
{
    return {".karyawan " + k + " on " + idColumn + " = " + k + ".idkaryawan ",
            ".jabatan " + j + " on " + k + ".idjabatan = " + j + ".id "};
}

// What the letter screens need of a kind beyond its report facts: the main-window action, the
// captions, the columns a save writes (in order) and those it trims, and the list.
struct TLetterScreen {
    QString table;
    QString action;
    QString listCaption;
    QString entryCaption;
    QStringList saveColumns;
    QStringList trimmed;
    QString listSQL;
    QStringList listJoins;
    QList<TDocumentColumn> listColumns;
    QString listJoinsAfter = {};
    QString listDateColumn = "tglterbit";
    QString unitColumn = "unit";
};

QList<TLetterScreen> LetterScreens()
{
    const QString namesDiterangkan = "k.nama as namaditerangkan,j.nama as jabatanditerangkan ,kk.nama as "
                                     "namamenerangkan,jj.nama as jabatanmenerangkan";
    const QList<TDocumentColumn> leaveColumns = {{"nomor", "Nomor"},           {"karyawannama", "Karyawan"},
                                             {"tglterbit", "Tgl Terbit"},  {"jenisijin", "Keperluan"},
                                             {"tglmulai", "Mulai"},        {"tglselesai", "Selesai"},
                                             {"tglmasuk", "Masuk"},        {"telpcuti", "Telp Selama Ijin"}};
    const QList<TDocumentColumn> assignmentColumns = {
        {"nomor", "Nomor"},           {"tglterbit", "Tgl Terbit"}, {"namaditerangkan", "Pihak Diperintah"},
        {"namamenerangkan", "Pihak Memerintah"}, {"acara", "Acara"}, {"tanggalacara", "Tgl Acara"},
        {"tempat", "Tempat"}};
    return {
        {"a_suratbiasa", "_SuratBiasa", "Data Surat Biasa", "Surat Biasa",
         {"id", "no", "unit", "perihal", "tempat", "nomor", "tglterbit", "idpembuat", "tembusan", "isi", "lampiran",
          "kepada", "iduser"},
         {"tembusan", "isi"},
         "select sb.*,k.nama as pembuat,j.nama as jabatan FROM a_suratbiasa sb left join ",
         {".karyawan k on idpembuat = idkaryawan ", ".jabatan j on idjabatan = j.id "},
         {{"nomor", "Nomor"}, {"perihal", "Perihal"}, {"tglterbit", "Tgl Terbit"}, {"kepada", "Kepada"},
          {"pembuat", "Pembuat"}, {"lampiran", "Lampiran"}, {"isi", "Isi"}, {"tembusan", "Tembusan"}}},
        {"b_suratketerangan", "_SuratKeterangan", "Data Surat Keterangan", "Surat Keterangan",
         {"id", "no", "unit", "idditerangkan", "idmenerangkan", "nomor", "tglterbit", "maksud", "iduser"},
         {"maksud"},
         "select sk.*," + namesDiterangkan + " FROM b_suratketerangan sk left join ",
         PersonJoins("idditerangkan", "k", "j") + PersonJoins("idmenerangkan", "kk", "jj"),
         {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}, {"namaditerangkan", "Pihak Diterangkan"},
          {"namamenerangkan", "Pihak Menerangkan"}, {"maksud", "Maksud"}}},
        {"c_suratperintah", "_SuratPerintah", "Data Surat Perintah", "Surat Perintah",
         {"id", "no", "unit", "idditerangkan", "idmenerangkan", "nomor", "tglterbit", "untuk", "tembusan", "iduser"},
         {"untuk", "tembusan"},
         "select spr.*," + namesDiterangkan + " FROM c_suratperintah spr left join ",
         PersonJoins("idditerangkan", "k", "j") + PersonJoins("idmenerangkan", "kk", "jj"),
         {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}, {"namaditerangkan", "Pihak Diperintah"},
          {"namamenerangkan", "Pihak Memerintah"}, {"tembusan", "Tembusan"}, {"untuk", "Untuk"}}},
        {"d_permohonancuti", "_SuratPermohonanCuti", "Data Surat Permohonan Cuti", "Surat Permohonan Cuti",
         {"id", "no", "unit", "tglterbit", "nomor", "kepada", "idkaryawan", "bagian", "telp", "jenisijin", "tglmulai",
          "tglselesai", "tglmasuk", "alamatcuti", "telpcuti", "idatasan", "idmengetahui", "iduser", "idcuti",
          "perwakilan"},
         {},
         "select pi.*,k.nama as karyawannama,j.nama as karyawanjabatan,k.`alamat` AS alamatpemohon ,k2.nama as "
         "menyetujuinama,j2.nama as menyetujuijabatan ,k3.nama as mengetahuinama,j3.nama as mengetahuijabatan ,k4.nama "
         "as perwakilannama,j4.nama as perwakilanjabatan ,c.nama AS jeniscuti,jenisijin AS keperluan FROM "
         "d_permohonancuti pi left join ",
         PersonJoins("pi.idkaryawan", "k", "j") + PersonJoins("idatasan", "k2", "j2") +
             PersonJoins("idmengetahui", "k3", "j3") + PersonJoins("perwakilan", "k4", "j4"),
         leaveColumns, "LEFT JOIN cuti c ON pi.`idcuti` = c.`idcuti`  "},
        {"e_balasanpermohonancuti", "_SuratBalasanPermohonanCuti", "Data Surat Balasan Permohonan Cuti",
         "Surat Balasan Permohonan Cuti",
         {"id", "no", "unit", "tglterbit", "nomor", "idpermohonan", "idkaryawan"},
         {},
         "select pi.nomor as nopermohonan,bi.id as id, bi.nomor as nobalasan, bi.tglterbit as terbitbalasan, k.nama "
         "as karyawanpemohon,j.nama as karyawanjabatanpemohon,k.`alamat` AS alamatpemohon ,k2.nama as "
         "karyawanacc,j2.nama as jabatanacc ,c.nama AS jeniscuti,jenisijin AS keperluan ,pi.tglmulai, "
         "pi.tglselesai,pi.tglmasuk FROM e_balasanpermohonancuti bi left join d_permohonancuti pi on "
         "bi.idpermohonan = pi.id left join ",
         PersonJoins("pi.idkaryawan", "k", "j") + PersonJoins("bi.idkaryawan", "k2", "j2"),
         {{"nobalasan", "Nomor"}, {"karyawanacc", "Karyawan ACC"}, {"karyawanpemohon", "Pemohon"},
          {"terbitbalasan", "Tgl Terbit"}, {"keperluan", "Keperluan"}, {"tglmulai", "Mulai"},
          {"tglselesai", "Selesai"}, {"tglmasuk", "Masuk"}},
         "LEFT JOIN cuti c ON pi.`idcuti` = c.`idcuti`  ", "bi.tglterbit"},
        {"f_permohonanijin", "_SuratPermohonanIjin", "Data Surat Permohonan Izin", "Surat Permohonan Izin",
         {"id", "no", "unit", "tglterbit", "nomor", "kepada", "idkaryawan", "bagian", "telp", "jenisijin", "tglmulai",
          "tglselesai", "tglmasuk", "alamatcuti", "telpcuti", "idatasan", "idmengetahui", "iduser"},
         {},
         "select pi.*,k.nama as karyawannama,j.nama as karyawanjabatan ,k2.nama as menyetujuinama,j2.nama as "
         "menyetujuijabatan ,k3.nama as mengetahuinama,j3.nama as mengetahuijabatan FROM f_permohonanijin pi left join ",
         PersonJoins("pi.idkaryawan", "k", "j") + PersonJoins("idatasan", "k2", "j2") +
             PersonJoins("idmengetahui", "k3", "j3"),
         leaveColumns},
        {"g_suratkuasa", "_SuratKuasa", "Data Surat Kuasa", "Surat Kuasa",
         {"id", "no", "unit", "nomor", "tglterbit", "idpihak1", "pihak1ktp", "pihak1alamat", "idpihak2", "pihak2ktp",
          "pihak2alamat", "isi", "iduser"},
         {"pihak1ktp", "pihak1alamat", "pihak2ktp", "pihak2alamat", "isi"},
         "select sk.*,k.nama as pihak1nama,j.nama as pihak1jabatan ,kk.nama as pihak2nama,jj.nama as pihak2jabatan "
         "FROM g_suratkuasa  sk left join ",
         PersonJoins("idpihak1", "k", "j") + PersonJoins("idpihak2", "kk", "jj"),
         {{"tglterbit", "Tgl Terbit"}, {"pihak1nama", "Pemberi Kuasa"}, {"pihak2nama", "Penerima Kuasa"},
          {"isi", "Isi Surat Kuasa"}}},
        {"h_suratundangan", "_SuratUndangan", "Data Undangan", "Surat Undangan",
         {"id", "no", "tglterbit", "unit", "nomor", "lampiran", "perihal", "kepada", "pembukaan", "tglacara",
          "tempatacara", "acara", "penutup", "idpembuat", "tembusan", "iduser"},
         {"penutup", "tembusan"},
         "select su.*,k.nama as pembuat,j.nama as jabatan FROM h_suratundangan su left join ",
         {".karyawan k on idpembuat = idkaryawan ", ".jabatan j on idjabatan = j.id "},
         {{"nomor", "Nomor"}, {"perihal", "Perihal"}, {"tglterbit", "Tgl Terbit"}, {"kepada", "Kepada"},
          {"pembuat", "Pembuat"}, {"lampiran", "Lampiran"}, {"tembusan", "Tembusan"}}},
        {"i_suratpanggilan", "_SuratPanggilan", "Data Surat Panggilan", "Surat Panggilan",
         {"id", "no", "tglterbit", "unit", "instansitujuan", "nomor", "sifat", "lampiran", "perihal", "idkepada",
          "tglacara", "tempatacara", "menghadapkepada", "menghadapalamat", "untuk", "idpembuat", "tembusan", "iduser"},
         {"untuk", "tembusan"},
         "select sp.*,k.nama as pembuat,j.nama as jabatan  ,kp.nama as kepada,jp.nama as jabatankepada FROM "
         "i_suratpanggilan sp left join ",
         PersonJoins("idpembuat", "k", "j") + PersonJoins("idkepada", "kp", "jp"),
         {{"nomor", "Nomor"}, {"perihal", "Perihal"}, {"tglterbit", "Tgl Terbit"}, {"kepada", "Kepada"},
          {"pembuat", "Pembuat"}, {"lampiran", "Lampiran"}, {"untuk", "Isi"}, {"tembusan", "Tembusan"}}},
        {"j_memorandum", "_Memorandum", "Data Memorandum", "Memorandum",
         {"id", "no", "unit", "nomor", "tglterbit", "idpembuat", "tembusan", "isi", "idkepada", "iduser"},
         {"tembusan", "isi"},
         "select mm.*,k.nama as pembuat,j.nama as jabatanpembuat   ,kk.nama as kepada,jj.nama as jabatankepada FROM "
         "j_memorandum  mm left join ",
         PersonJoins("idpembuat", "k", "j") + PersonJoins("idkepada", "kk", "jj"),
         {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}, {"kepada", "Kepada"}, {"pembuat", "Pembuat"},
          {"isi", "Isi"}, {"tembusan", "Tembusan"}}},
        {"k_pengumuman", "_Pengumuman", "Data Pengumuman", "Pengumuman",
         {"id", "no", "unit", "nomor", "tglterbit", "idpembuat", "isi", "tentang", "iduser"},
         {"isi", "tentang"},
         "select pm.*,k.nama as pembuat,j.nama as jabatanpembuat FROM k_pengumuman pm left join ",
         PersonJoins("idpembuat", "k", "j"),
         {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}, {"pembuat", "Pembuat"}, {"isi", "Isi"}}},
        {"o_beritaacara", "_BeritaAcara", "Data Berita Acara", "Berita Acara",
         {"id", "no", "unit", "judul", "nomor", "tglterbit", "idsaksi1", "idsaksi2", "idpenanggungjawab", "idatasan",
          "isi", "iduser"},
         {"isi"},
         "select ba.*,k.nama as saksi1nama,j.nama as saksi1jabatan ,k2.nama as saksi2nama,j2.nama as saksi2jabatan "
         ",k3.nama as atasannama,j3.nama as atasanjabatan FROM o_beritaacara ba left join ",
         PersonJoins("idsaksi1", "k", "j") + PersonJoins("idsaksi2", "k2", "j2") + PersonJoins("idatasan", "k3", "j3"),
         {{"nomor", "Nomor"}, {"judul", "Judul PERJANJIAN"}, {"tglterbit", "Tgl Terbit"}, {"unit", "Unit"},
          {"saksi1nama", "Nama (Pihak 1)"}, {"saksi2nama", "Nama (Pihak 2)"}, {"isi", "Isi Perjanjian"}}},
        {"m_suratpengantar", "_SuratPengantar", "Data Surat Pengantar", "Surat Pengantar",
         {"id", "no", "nomor", "tglterbit", "unit", "kepada", "idpengirim", "idpenerima", "tglterima", "iduser"},
         {},
         "select sp.*,k.nama as pengirimnama,j.nama as pengirimjabatan ,kk.nama as penerimanama,jj.nama as "
         "penerimajabatan FROM m_suratpengantar  sp left join ",
         PersonJoins("sp.idpengirim", "k", "j") + PersonJoins("idpenerima", "kk", "jj"),
         {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}, {"kepada", "Kepada"}, {"pengirimnama", "Pengirim"},
          {"penerimanama", "Penerima"}, {"tglterima", "Tgl Terima"}}},
        {"n_lembardisposisi", "_LembarDisposisi", "Data Lembar Disposisi", "Input Lembar Disposisi",
         {"id", "no", "nomor", "unit", "tglterbit", "indeks", "nourut", "kode", "tglpenyelesaian", "isiringkas",
          "asalsurat", "tglterima", "lampiran", "iduser", "catatan"},
         {"catatan"},
         "select *, left(isiringkas,1000) as isiringkas2 from n_lembardisposisi a WHERE TRUE",
         {},
         {{"nomor", "Nomor"}, {"tglterbit", "Tgl terbit"}, {"isiringkas2", "Perihal/ Isi Ringkas"},
          {"tglpenyelesaian", "Tgl Penyelesaian"}, {"tglterima", "Tgl Terima"}, {"asalsurat", "Asal Surat"}}},
        {"s1_notulen", "_Notulen", "Data Notulen", "Input Notulen",
         {"id", "no", "nomor", "instansi", "tglterbit", "judul", "iduser", "idpimpinan", "tempat", "idpimpinan2",
          "idnotulis", "catatan"},
         {"catatan"},
         "select a.*, b.nama as pimpinan1, c.nama as pimpinan2 from s1_notulen a left join ",
         {".karyawan b on a.idpimpinan = b.idkaryawan ", ".karyawan c on a.idpimpinan2 = c.idkaryawan "},
         {{"nomor", "Nomor"}, {"pimpinan1", "Pimpinan I"}, {"pimpinan2", "Pimpinan II"}, {"tglterbit", "Tanggal"},
          {"judul", "Judul"}, {"tempat", "Tempat"}},
         {}, "a.tglterbit", "instansi"},
        {"hasilpertemuan", "_SuratHasilRapat", "Daftar Hasil Rapat/ Pertemuan/ Pelatihan", "Surat Hasil Rapat/Pelatihan",
         {"id", "no", "nomor", "instansi", "tglterbit", "agenda", "iduser", "tempat", "idditugaskan", "idmenugaskan",
          "tglacara"},
         {},
         "select a.*, " + QString(WeekdayColumn("tglacara")).replace("as namahari", "as hari") +
             " from hasilpertemuan a WHERE TRUE",
         {},
         {{"nomor", "Nomor"}, {"tglterbit", "Tanggal"}, {"hari", "Hari"}, {"tempat", "Tempat"}, {"agenda", "Agenda"}},
         {}, "a.tglterbit", "instansi"},
        {"r_daftarhadir", "_DaftarHadir", "Daftar Hadir", "Input Daftar Hadir",
         {"id", "no", "nomor", "instansi", "tglterbit", "agenda", "jenis", "iduser", "tempat"},
         {},
         "select a.*, " + QString(WeekdayColumn("tglterbit")).replace("as namahari", "as hari") +
             " from r_daftarhadir a WHERE TRUE",
         {},
         {{"nomor", "Nomor"}, {"tglterbit", "Tanggal"}, {"hari", "Hari"}, {"tempat", "Tempat"}, {"agenda", "Agenda"},
          {"jenis", "Jenis Pertemuan"}},
         {}, "a.tglterbit", "instansi"},
        {"q_rekomendasi", "_Rekomendasi", "Data Rekomendasi", "Rekomendasi",
         {"id", "no", "unit", "nomor", "tglterbit", "idpembuat", "judul", "isi", "iduser"},
         {"judul", "isi"},
         "select rm.*,k.nama as pembuat,j.nama as jabatanpembuat FROM q_rekomendasi  rm left join ",
         PersonJoins("idpembuat", "k", "j"),
         {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}, {"judul", "Judul"}, {"pembuat", "Pembuat"}, {"isi", "Isi"}}},
        {"s_sertifikasipelatihan", "_SertifikasiPelatihan", "Data Sertifikasi Pelatihan", "Sertifikasi Pelatihan",
         {"id", "no", "unit", "nomor", "tglterbit", "idpembuat", "fasilitator", "isi", "idpeserta", "iduser"},
         {"fasilitator", "isi"},
         "select srp.*,k.nama as pembuat,j.nama as jabatanpembuat   ,kk.nama as peserta,jj.nama as jabatanperserta "
         "FROM s_sertifikasipelatihan srp left join ",
         PersonJoins("idpembuat", "k", "j") + PersonJoins("idpeserta", "kk", "jj"),
         {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}, {"pembuat", "Pembuat"}, {"isi", "Isi"}}},
        {"t_pernyataan", "_Pernyataan", "Data Surat Pernyataan", "Surat Pernyataan",
         {"id", "no", "unit", "nomor", "tglterbit", "idpembuat", "judul", "isi", "idpejabat", "iduser"},
         {"judul", "isi"},
         "select spy.*,k.nama as pembuat,j.nama as jabatanpembuat   ,kk.nama as pejabat,jj.nama as jabatanpejabat "
         "FROM t_pernyataan  spy left join ",
         PersonJoins("idpembuat", "k", "j") + PersonJoins("idpejabat", "kk", "jj"),
         {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}, {"pejabat", "Pejabat"}, {"pembuat", "Pembuat"},
          {"judul", "Judul"}, {"isi", "Isi"}}},
        {"surattugas", "_SuratTugas", "Data Surat Tugas", "Surat Tugas",
         {"id", "no", "unit", "idditugaskan", "idmenugaskan", "nomor", "tglterbit", "tanggalacara", "acara", "tempat",
          "iduser"},
         {"acara", "tempat"},
         "select spr.*," + namesDiterangkan + ", acara, tempat, tanggalacara FROM surattugas spr left join ",
         PersonJoins("idditugaskan", "k", "j") + PersonJoins("idmenugaskan", "kk", "jj"),
         assignmentColumns},
        {"suratperjalanandinas", "_SuratPerjalananDinas", "Data Surat Perjalanan Dinas", "Surat Perjalanan Dinas",
         {"id", "no", "unit", "idditugaskan", "idmenugaskan", "nomor", "tglterbit", "tanggalacara", "acara", "tempat",
          "iduser", "tanggalberangkat", "tempatberangkat", "tanggaltujuan", "tempattujuan"},
         {"acara", "tempat"},
         "select spr.*," + namesDiterangkan + " FROM suratperjalanandinas spr left join ",
         PersonJoins("idditugaskan", "k", "j") + PersonJoins("idmenugaskan", "kk", "jj"),
         assignmentColumns},
    };
}

// The report facts of the letters with the screen facts of those that have screens.
QList<TDocumentKind> MakeLetters()
{
    QList<TDocumentKind> kinds = MakeKinds();
    const QList<TLetterScreen> screens = LetterScreens();
    for (TDocumentKind &k : kinds) {
        for (const TLetterScreen &screen : screens) {
            if (screen.table != k.table)
                continue;
            k.action = screen.action;
            k.listCaption = screen.listCaption;
            k.entryCaption = screen.entryCaption;
            k.dateColumn = "tglterbit";
            k.unitColumn = screen.unitColumn;
            k.saveColumns = screen.saveColumns;
            k.trimmed = screen.trimmed;
            k.listSQL = screen.listSQL;
            k.listJoins = screen.listJoins;
            k.listJoinsAfter = screen.listJoinsAfter;
            k.listDateColumn = screen.listDateColumn;
            k.listColumns = screen.listColumns;
        }
    }
    return kinds;
}

// The regulations' lines: the temporary table, the groups and the list's row detail.
TDetailDesc RegulationLines(int kind, const QStringList &groups)
{
    const QString n = QString::number(kind);
    QStringList quoted;
    for (const QString &g : groups)
        quoted << QLatin1Char('"') + g + QLatin1Char('"');
    return {.table = "adm_reg_" + n + "_dtl",
            .headerKey = "id_header",
            .columns = {"jenis", "keterangan"},
            .tempColumns = "`jenis` enum(" + quoted.join(',') + "), `keterangan` varchar(255) DEFAULT NULL",
            .groupColumn = "jenis",
            .groups = groups,
            .loadOrder = "jenis, idx",
            .maxLines = 127,
            .listSQL = "SELECT b.id_header, b.idx, b.jenis, b.keterangan, terbilang(b.idx) nomotterbilang FROM adm_reg_" +
                       n + "_dtl b JOIN adm_reg_" + n + " a ON a.id = b.id_header WHERE TRUE",
            .listColumns = {{"jenis", "Konsiderans & Diktum"}, {"keterangan", "Keterangan"}}};
}

// Peraturan, Keputusan and Instruksi: the same header, lines in groups.
TDocumentKind RegulationWithLines(int kind, const QString &name, int module, const QString &code,
                                  const QStringList &groups)
{
    const QString n = QString::number(kind);
    return {.name = name,
            .module = module,
            .table = "adm_reg_" + n,
            .alias = "a",
            .numberA = code,
            .numberB = "/",
            .reportKind = kind + 1,
            .action = "_" + QString(name).remove(' '),
            .listCaption = "Data " + name,
            .entryCaption = "Input " + name,
            .headerCaption = "Data " + name,
            .dateColumn = "tgldibuat",
            .unitColumn = "instansi",
            .saveColumns = {"id", "no", "nomor", "instansi", "tgldibuat", "judul", "iduser"},
            .listSQL = "SELECT a.id, a.no, a.nomor, a.instansi, a.tgldibuat, a.judul, a.iduser, a.tgledit FROM adm_reg_" + n +
                       " a WHERE TRUE",
            .listDateColumn = "a.tgldibuat",
            .listColumns = {{"nomor", "Nomor"}, {"instansi", "Instansi"}, {"tgldibuat", "Tgl Dibuat"}, {"judul", "Judul"}},
            .details = {RegulationLines(kind, groups)}};
}

QList<TDocumentKind> MakeRegulations()
{
    const QStringList threeGroups = {"menimbang", "mengingat", "menetapkan"};
    TDocumentKind circular{
        .name = "Surat Edaran Direktur",
        .module = 8,
        .table = "adm_reg_4",
        .alias = "a",
        .numberA = "/SE.DIR/",
        .numberB = "/",
        .reportKind = 5,
        .action = "_SuratEdaranDirektur",
        .listCaption = "Data Surat Edaran Direktur",
        .entryCaption = "Input Surat Edaran Direktur",
        .headerCaption = "Data Surat Edaran Direktur",
        .dateColumn = "tgldibuat",
        .unitColumn = "instansi",
        .saveColumns = {"id", "no", "nomor", "instansi", "tgldibuat", "judul", "isi", "iduser"},
        .listSQL = "SELECT a.id, a.no, a.nomor, a.instansi, a.tgldibuat, a.judul, a.isi, a.iduser, a.tgledit "
                   "FROM adm_reg_4 a WHERE TRUE",
        .listDateColumn = "a.tgldibuat",
        .listColumns = {{"nomor", "Nomor"}, {"instansi", "Instansi"}, {"tgldibuat", "Tgl Dibuat"}, {"judul", "Tentang"}},
    };
    TDocumentKind sop{
        .name = "Standar Prosedur Operasional",
        .module = 9,
        .table = "adm_reg_5",
        .alias = "a",
        .numberA = "/Adm&Keu/",
        .numberB = "/",
        .reportKind = 6,
        .action = "_StandarProsedurOperasional",
        .listCaption = "Data Standar Prosedur Operasional",
        .entryCaption = "Input Standar Prosedur Operasional",
        .headerCaption = "Data Standar Prosedur Operasional",
        .dateColumn = "tglterbit",
        .unitColumn = "unit",
        .saveColumns = {"id", "no", "unit", "unit_lain", "nomor", "tglterbit", "judul", "pengertian", "tujuan",
                        "kebijakan", "prosedur", "iduser", "dokumen_lain", "revisi_sblm"},
        .trimmed = {"pengertian", "tujuan", "kebijakan", "prosedur", "unit_lain", "dokumen_lain"},
        .listSQL = "SELECT a.* FROM adm_reg_5 a WHERE a.aktif = 1",
        .listDateColumn = "a.tglterbit",
        .listColumns = {{"nomor", "Nomor"}, {"judul", "Judul SPO"}, {"tglterbit", "Tgl Terbit"}, {"unit", "Unit"},
                        {"unit_lain", "Unit Lain"}, {"revisi", "Revisi"}},
    };
    TDocumentKind agreement{
        .name = "Perjanjian",
        .module = 10,
        .table = "adm_reg_6",
        .alias = "a",
        .numberA = "/S.PER-INT/",
        .numberB = "/",
        .reportKind = 7,
        .action = "_Perjanjian",
        .listCaption = "Perjanjian",
        .entryCaption = "Naskah Perjanjian",
        .headerCaption = "Data Perjanjian",
        .dateColumn = "tglterbit",
        .unitColumn = "unit",
        .numberColumn = "jenis",
        .numberAByValue = {{"INTERNAL", "/S.PER-INT/"}, {"EKSTERNAL", "/S.PER-EKS/"}},
        .saveColumns = {"id", "no", "unit", "judul", "jenis", "nomor", "tglterbit", "pihak1nama", "pihak1wn",
                        "pihak1ktp", "pihak1pekerjaan", "pihak1alamat", "pihak2nama", "pihak2wn", "pihak2ktp",
                        "pihak2pekerjaan", "pihak2alamat", "isi", "saksi1nama", "saksi2nama", "iduser", "tempat"},
        .trimmed = {"pihak1ktp", "pihak1pekerjaan", "pihak1alamat", "pihak2ktp", "pihak2pekerjaan", "pihak2alamat",
                    "isi"},
        .listSQL = "SELECT a.* FROM adm_reg_6 a WHERE true",
        .listDateColumn = "a.tglterbit",
        .listColumns = {{"nomor", "Nomor"}, {"judul", "Judul PERJANJIAN"}, {"tglterbit", "Tgl Terbit"},
                        {"unit", "Unit"}, {"jenis", "Jenis"}, {"pihak1nama", "Nama (Pihak 1)"},
                        {"pihak2nama", "Nama (Pihak 2)"}, {"isi", "Isi Perjanjian"}},
    };
    return {
        RegulationWithLines(1, "Peraturan Direktur", 5, "/Per.Dir/", threeGroups),
        RegulationWithLines(2, "Keputusan Direktur", 6, "/Skep.Dir/", threeGroups),
        RegulationWithLines(3, "Instruksi Direktur", 7, "/Instr-Dir/",
                            {"menimbang", "mengingat", "kepada", "menginstruksikan"}),
        circular,
        sop,
        agreement,
    };
}

} // namespace

const QList<TDocumentKind> &LetterKinds()
{
    static const QList<TDocumentKind> kinds = MakeLetters();
    return kinds;
}

const QList<TDocumentKind> &RegulationKinds()
{
    static const QList<TDocumentKind> kinds = MakeRegulations();
    return kinds;
}

const TDocumentKind *DocumentKindOfAction(const QString &action)
{
    for (const QList<TDocumentKind> *list : {&RegulationKinds(), &LetterKinds()})
        for (const TDocumentKind &k : *list)
            if (!k.action.isEmpty() && k.action == action)
                return &k;
    return nullptr;
}

const TDocumentKind *DocumentKindOfTable(const QString &table)
{
    for (const QList<TDocumentKind> *list : {&RegulationKinds(), &LetterKinds()})
        for (const TDocumentKind &k : *list)
            if (k.table == table)
                return &k;
    return nullptr;
}

const TDocumentKind *LetterKindOfReport(int reportKind)
{
    for (const TDocumentKind &k : LetterKinds())
        if (reportKind >= k.reportKind && reportKind < k.reportKind + k.reportKinds)
            return &k;
    return nullptr;
}

QString DocumentNumber(const TDocumentKind &kind, int sequence, const QString &unit, const QDate &date,
                       const QString &numberValue)
{
    const QString a = kind.numberAByValue.value(numberValue.toUpper(), kind.numberA);
    return QString::number(sequence).rightJustified(3, QLatin1Char('0')) + a + unit.trimmed() + kind.numberB +
           ToRoman(date.month()) + QLatin1Char('/') + QString::number(date.year());
}

QString DocumentListSQL(const TDocumentKind &kind, const QString &siblingDatabase)
{
    if (kind.listJoins.isEmpty())
        return kind.listSQL + kind.listJoinsAfter;
    QStringList joins;
    for (const QString &join : kind.listJoins)
        joins << siblingDatabase + join;
    return kind.listSQL + joins.join(QStringLiteral("left join ")) + kind.listJoinsAfter + QStringLiteral("where true ");
}
