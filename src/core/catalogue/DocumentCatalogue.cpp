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
         .numberA = "/", .numberB = "/S.PTAR/", .reportKind = 19},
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
         .joinsBefore = " left join r_daftarhadirdetail b on a.id = b.id", .numberA = "/HADIR/", .numberB = "/",
         .reportKind = 22, .reportKinds = 4},
        {.name = "Sertifikasi Pelatihan", .module = 29, .table = "s_sertifikasipelatihan", .alias = "srp",
         .roles = {PembuatJabatanPembuat, {"idpeserta", "peserta", "jabatanperserta"}}, .numberA = "/MEMO-DIR/",
         .numberB = "/", .reportKind = 26},
        // The minutes name their chairs and note taker without positions.
        {.name = "Notulen", .module = 30, .table = "s1_notulen", .alias = "a",
         .roles = {{"a.idpimpinan", "pimpinan1", ""}, {"a.idpimpinan2", "pimpinan2", ""}, {"a.idnotulis", "namanotulis", ""}},
         .numberA = "/NOTULEN/", .numberB = "/", .reportKind = 27},
        {.name = "Surat Pernyataan", .module = 33, .table = "t_pernyataan", .alias = "spy",
         .roles = {PembuatJabatanPembuat, {"idpejabat", "pejabat", "jabatanpejabat"}}, .numberA = "/S.Peryt/",
         .numberB = "/", .reportKind = 28},
        // The addressees of a disposition sheet are detail rows, not roles of the sheet.
        {.name = "Lembar Disposisi", .module = 24, .table = "n_lembardisposisi", .alias = "n", .numberA = "/LDISPOSISI/",
         .numberB = "/", .reportKind = 29},
        {.name = "Surat Tugas", .module = 36, .table = "surattugas", .alias = "spr", .roles = Ditugaskan,
         .extraColumns = WeekdayColumn("tanggalacara"), .numberA = "/ST-50/", .numberB = "/", .reportKind = 30},
        {.name = "Surat Perjalanan Dinas", .module = 37, .table = "suratperjalanandinas", .alias = "spr",
         .roles = Ditugaskan, .extraColumns = WeekdayColumn("tanggalacara"), .numberA = "/SPD-04/", .numberB = "/",
         .reportKind = 31},
        // The report lines and the follow-up lines are printed one after the other (ReportCatalogue).
        {.name = "Surat Hasil Rapat/Pelatihan", .module = 38, .table = "hasilpertemuan", .alias = "spr",
         .roles = Ditugaskan, .extraColumns = WeekdayColumn("tglacara"), .numberA = "/RAPAT/", .numberB = "/",
         .reportKind = 32},
    };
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
            .detail = RegulationLines(kind, groups)};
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
    static const QList<TDocumentKind> kinds = MakeKinds();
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
