/*
 * Describes every letter and regulation kind as a TDocumentKind, with its line tables as
 * TDetailDesc values. MakeLetters and MakeRegulations build the two lists, which LetterKinds and
 * RegulationKinds each keep in a function-local static built on first use. DocumentKinds gathers
 * pointers into both lists, regulations first, for the lookups by action, table and report id;
 * each lookup returns the first match. A kind's list statement ends in a WHERE clause or in "left
 * join ", which DocumentListSQL completes from the kind's join fragments and a database name.
 * DocumentNumber turns a sequence, unit and date into a document number.
 */
#include "catalogue/DocumentCatalogue.h"

#include "catalogue/ReportColumns.h"
#include "util/KvFunctions.h"

namespace {

// The roles shared by several kinds.
const TLetterRole Pembuat{"idpembuat", "pembuat", "jabatan"};
// Same id and name alias as Pembuat, but with the position under jabatanpembuat. That is the alias
// selected by the list statements of Memorandum, Pengumuman, Rekomendasi, Sertifikasi Pelatihan
// and Surat Pernyataan.
const TLetterRole PembuatJabatanPembuat{"idpembuat", "pembuat", "jabatanpembuat"};
// Two roles whose name and position aliases are the ones namesDiterangkan selects from the k/j and
// kk/jj joins.
const QList<TLetterRole> Diterangkan = {{"idditerangkan", "namaditerangkan", "jabatanditerangkan"},
                                        {"idmenerangkan", "namamenerangkan", "jabatanmenerangkan"}};
// The assignment letters store other id columns but keep Diterangkan's aliases, so they reuse
// namesDiterangkan and the same join aliases.
const QList<TLetterRole> Ditugaskan = {{"idditugaskan", "namaditerangkan", "jabatanditerangkan"},
                                       {"idmenugaskan", "namamenerangkan", "jabatanmenerangkan"}};

// The employees listed in the lines of a letter (idColumn in the table; TINYINT idx): the id
// stored, the name and position shown, typed names refused.
TDetailDesc PersonLines(const QString &table, const QString &idColumn, const QString &refused)
{
    // afterLoad writes into "temptable_" + table, for example temptable_s1_notulendetail, so the
    // loader's temporary table must carry that name.
    const QString temp = "temptable_" + table;
    // Only the id column is stored; nama and jabatan live only in the temporary table. afterLoad
    // fills them with left joins, so an id with no employee row leaves nama NULL and jabatan ''.
    // Both are read-only. maxLines 127 is the largest signed TINYINT, the idx type named above.
    // The %1 before karyawan and jabatan stays in the statements as a placeholder, in the place
    // where DocumentListSQL puts the database name.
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
    // The lines hold free text and a quantity, which is a NOT NULL decimal defaulting to 0. The
    // list left-joins each line to its letter by id and keys on the letter's id, so a line whose
    // letter is gone still shows.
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
// shown, the employee id stored) with how far each has followed the sheet up, and its
// instruction lines, each ticked when it applies.
QList<TDetailDesc> DispositionLines()
{
    // Starts from the shared employee line shape and widens it. The steps below must change the
    // columns, temporary columns and list together.
    TDetailDesc recipients =
        PersonLines("n_lembardisposisitujuan", "idkaryawan", "Penerima disposisi harus dipilih dari daftar karyawan");
    // Raises the 127 lines PersonLines allows to 32767, the largest signed 16-bit value.
    recipients.maxLines = 32767;
    // The follow-up fields are stored after idkaryawan and added to the temporary table in the
    // same order.
    recipients.columns << "status" << "tglstatus" << "catatanstatus";
    // The enum's values must stay those of DispositionStates, which are also the status choices
    // set below. A new line starts as 'Belum'.
    recipients.tempColumns += ", `status` enum('Belum','Diproses','Selesai') NOT NULL DEFAULT 'Belum', "
                              "`tglstatus` date DEFAULT NULL, `catatanstatus` varchar(255) DEFAULT NULL";
    // The list names the employee namakaryawan rather than namaanggota. The statement and the
    // first list column, which PersonLines made for namaanggota, must be renamed together, or that
    // column finds no field.
    recipients.listSQL.replace("namaanggota", "namakaryawan");
    recipients.listColumns[0].field = "namakaryawan";
    // Adds the follow-up's status, date and note, shown after the name and position.
    recipients.listColumns << DispositionFollowUpColumns();
    recipients.caption = "Ditujukan/ Diteruskan Kepada";
    recipients.choices = {{"status", DispositionStates()}};
    // The second detail holds the instruction lines: free text ticked Tidak or Ya, with 'Tidak' as
    // the default.
    return {recipients,
            {.table = "n_lembardisposisiinformasi",
             .headerKey = "id",
             .columns = {"informasi", "dipilih"},
             .tempColumns = "`informasi` varchar(220), `dipilih` enum('Tidak','Ya') NOT NULL DEFAULT 'Tidak'",
             .listSQL = "SELECT a.* FROM n_lembardisposisiinformasi a WHERE TRUE",
             .listByDate = false,
             .listColumns = {{"dipilih", "Pilih"}, {"informasi", "Informasi/ Instruksi"}},
             .caption = "Informasi/ Instruksi",
             .requiredCaption = "Informasi",
             .choices = {{"dipilih", {"Tidak", "Ya"}}}}};
}

// The meeting members use the shared employee shape under their own caption and refusal message.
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
    // The temporary column is TEXT. The list shows each line cut to its first 1000 characters and
    // trimmed, beside its number, while the grid edits the whole text.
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

// The report lines come first and the follow-up lines second; only the follow-up set names a
// required caption.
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
    // Every shape writes to r_daftarhadirdetail. whenColumn and whenValue tie a shape to the
    // header's jenis, and the list shows only lines whose header has that kind. The kind's name is
    // both the caption and, in single quotes, part of the list statement, so it must not contain a
    // quote.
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
    // A join fragment with %1 for the database and %2 for the temporary table's id column. %2 is
    // filled by text replacement below, which leaves %1 untouched: replace("%2", "iddireksi")
    // gives "... on t.iddireksi = b.idkaryawan ...".
    const QString names = " left join %1.karyawan b on t.%2 = b.idkaryawan left join %1.jabatan c on b.idjabatan = c.id ";
    // Directors are stored in idkaryawan but held in the temporary table as iddireksi. Their name
    // and position come from the joins after loading.
    TDetailDesc directors = shape("Rapat Direksi", "rapatdireksi", {"idkaryawan"}, {"iddireksi"},
                                  "`iddireksi` int(11), `nama` varchar(100), `jabatan` varchar(100) DEFAULT NULL");
    directors.required = {{"iddireksi", "Direksi harus dipilih dari daftar karyawan"}};
    directors.afterLoad = "update temptable_rapatdireksi t" + QString(names).replace("%2", "iddireksi") +
                          "set t.nama = b.nama, t.jabatan = coalesce(c.nama, '')";
    directors.listColumns = {{"idx", "No"}, {"nama", "Nama"}, {"jabatan", "Jabatan"}};
    directors.gridColumns = {{"nama", "Nama"}, {"jabatan", "Jabatan"}};
    directors.readOnlyColumns = {"nama", "jabatan"};
    // Employees keep their id and a typed bagian. afterLoad fills only the name, so no position is
    // shown for this kind.
    TDetailDesc staff = shape("Rapat Karyawan", "rapatkaryawan", {"idkaryawan", "bagian"}, {},
                              "`idkaryawan` int(11), `nama` varchar(100), `bagian` varchar(100) DEFAULT NULL");
    staff.required = {{"idkaryawan", "Karyawan harus dipilih dari daftar karyawan"}};
    staff.afterLoad = "update temptable_rapatkaryawan t" + QString(names).replace("%2", "idkaryawan") +
                      "set t.nama = b.nama";
    staff.listColumns = {{"idx", "No"}, {"nama", "Nama"}, {"bagian", "Bagian"}};
    staff.gridColumns = {{"nama", "Nama"}, {"bagian", "Bagian"}};
    staff.readOnlyColumns = {"nama"};
    // Both chosen shapes get a list statement that also joins the employee and position, filtered
    // through whenValue to headers of their own kind.
    for (TDetailDesc *d : {&directors, &staff}) {
        d->listSQL = "SELECT a.*, b.nama as nama, c.nama as jabatan FROM r_daftarhadirdetail a left join %1.karyawan b "
                     "on a.idkaryawan = b.idkaryawan left join %1.jabatan c on b.idjabatan = c.id WHERE a.id in "
                     "(select h.id from r_daftarhadir h where h.jenis = '" + d->whenValue + "')";
    }
    // Guests and the public are typed in, with no id to refuse and no afterLoad. The temporary
    // fields are given beside the stored columns in the same order.
    TDetailDesc guests = shape("Tamu Dari Luar Instansi", "tamuluar", {"bagian", "instansiluar", "notelp"},
                               {"nama", "jabatan_instansi", "notelp"},
                               "`nama` varchar(100), `jabatan_instansi` varchar(100) DEFAULT NULL, "
                               "`notelp` varchar(100) DEFAULT NULL");
    guests.listColumns = {{"idx", "No"}, {"bagian", "Bagian"}, {"instansiluar", "Jabatan/ Instansi"}, {"notelp", "No Telp"}};
    guests.gridColumns = {{"nama", "Nama"}, {"jabatan_instansi", "Jabatan/ Instansi"}, {"notelp", "No Telp"}};
    // The address is TEXT; the list shows alamatdetail, the first 200 characters cut by the
    // shape's own statement.
    TDetailDesc people = shape("Pertemuan dengan Masyarakat Umum", "pertemuanwarga", {"bagian", "alamat", "notelp"},
                               {"nama", "alamat", "notelp"},
                               "`nama` varchar(100), `alamat` text DEFAULT NULL, `notelp` varchar(100) DEFAULT NULL");
    people.listColumns = {{"idx", "No"}, {"bagian", "Bagian"}, {"alamatdetail", "Alamat"}, {"notelp", "No Telp"}};
    people.gridColumns = {{"nama", "Nama"}, {"alamat", "Alamat"}, {"notelp", "No Telp"}};
    // Directors, employees, guests, public: the same order as Daftar Hadir's four reports, 22 to
    // 25.
    return {directors, staff, guests, people};
}

// The two joins that name an employee and the employee's position in a list.
QStringList PersonJoins(const QString &idColumn, const QString &k, const QString &j)
{
    // Returns two fragments, each beginning with "." so that DocumentListSQL can put the database
    // name in front. ("idpembuat", "k", "j") gives ".karyawan k on idpembuat = k.idkaryawan " and
    // ".jabatan j on k.idjabatan = j.id ". Each role of a kind needs its own pair of aliases.
    return {".karyawan " + k + " on " + idColumn + " = " + k + ".idkaryawan ",
            ".jabatan " + j + " on " + k + ".idjabatan = " + j + ".id "};
}

// The list of the incoming letters: whether a scan is kept (its size, without reading it) and
// where its dispositions stand: none yet ("Belum"), every recipient line done ("Selesai"), or the
// count of lines done out of all ("Diproses 1/3").
QString IncomingLetterListSQL()
{
    // The status counts the recipient lines of all sheets made from the letter together. Three
    // lines with one Selesai and one Diproses give 'Diproses 1/3'; with no Selesai but one
    // Diproses they give 'Diproses 0/3'. A letter with sheets but no lines reads 'Belum', and a
    // letter without a sheet gets an empty text.
    return "select sm.id, sm.no, sm.nomor, sm.tglterima, sm.pengirim, sm.nomorsurat, sm.tglsurat, sm.perihal, sm.sifat, "
           "sm.klasifikasi, sm.berkas_nama, sm.berkas_jenis, sm.berkas_ukuran, sm.iduser, sm.tgledit, "
           "if(sm.berkas_ukuran > 0, 'Ada', '') as pindaian, "
           "case when not exists (select 1 from n_lembardisposisi d where d.idsuratmasuk = sm.id) then '' else "
           "(select case when count(t.id) = 0 or sum(t.status in ('Diproses', 'Selesai')) = 0 then 'Belum' "
           "when sum(t.status = 'Selesai') = count(t.id) then 'Selesai' "
           "else concat('Diproses ', sum(t.status = 'Selesai'), '/', count(t.id)) end "
           "from n_lembardisposisi d join n_lembardisposisitujuan t on t.id = d.id "
           "where d.idsuratmasuk = sm.id) end as disposisi "
           "from surat_masuk sm WHERE TRUE";
}

// Every letter kind, in the order of the report kinds.
QList<TDocumentKind> MakeLetters()
{
    // The select list for the Diterangkan and Ditugaskan roles. Its k, j, kk and jj must be the
    // aliases that the kind's PersonJoins calls use.
    const QString namesDiterangkan = "k.nama as namaditerangkan,j.nama as jabatanditerangkan ,kk.nama as "
                                     "namamenerangkan,jj.nama as jabatanmenerangkan";
    // Shared by the two leave request lists.
    const QList<TDocumentColumn> leaveColumns = {{"nomor", "Nomor"},           {"karyawannama", "Karyawan"},
                                                 {"tglterbit", "Tgl Terbit"},  {"jenisijin", "Keperluan"},
                                                 {"tglmulai", "Mulai"},        {"tglselesai", "Selesai"},
                                                 {"tglmasuk", "Masuk"},        {"telpcuti", "Telp Selama Ijin"}};
    // Shared by the two assignment letters' lists.
    const QList<TDocumentColumn> assignmentColumns = {
        {"nomor", "Nomor"},           {"tglterbit", "Tgl Terbit"}, {"namaditerangkan", "Pihak Diperintah"},
        {"namamenerangkan", "Pihak Memerintah"}, {"acara", "Acara"}, {"tanggalacara", "Tgl Acara"},
        {"tempat", "Tempat"}};
    // Each kind's listSQL ends either in its own WHERE clause or in "left join "; in the second
    // case listJoins holds the fragments DocumentListSQL appends. The aliases a select list names
    // must be the ones its joins declare. numberA and numberB are the fixed parts of the number
    // DocumentNumber builds. Daftar Hadir prints with four report ids, one per attendance shape.
    // Surat Masuk is the only kind here with agendaNumber set, so it gets the yearly agenda format
    // instead.
    return {
        {.name = "Surat Biasa",
         .module = 11,
         .table = "a_suratbiasa",
         .alias = "sb",
         .roles = {Pembuat},
         .numberA = "/DIR/",
         .numberB = "/",
         .reports = {{8, "SuratBiasa"}},
         .menu = {kmLetters, 10, "mail-unread"},
         .action = "_SuratBiasa",
         .listCaption = "Data Surat Biasa",
         .entryCaption = "Surat Biasa",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "unit", "perihal", "tempat", "nomor", "tglterbit", "idpembuat", "tembusan", "isi", "lampiran",
                 "kepada", "iduser"},
         .trimmed = {"tembusan", "isi"},
         .listSQL = "select sb.*,k.nama as pembuat,j.nama as jabatan FROM a_suratbiasa sb left join ",
         .listJoins = {".karyawan k on idpembuat = idkaryawan ", ".jabatan j on idjabatan = j.id "},
         .listDateColumn = "tglterbit",
         .listColumns = {{"nomor", "Nomor"}, {"perihal", "Perihal"}, {"tglterbit", "Tgl Terbit"}, {"kepada", "Kepada"},
                 {"pembuat", "Pembuat"}, {"lampiran", "Lampiran"}, {"isi", "Isi"}, {"tembusan", "Tembusan"}}},
        {.name = "Surat Keterangan",
         .module = 12,
         .table = "b_suratketerangan",
         .alias = "sk",
         .roles = Diterangkan,
         .numberA = "/Ket-DIR/",
         .numberB = "/",
         .reports = {{9}},
         .menu = {kmLetters, 20, "text-x-generic"},
         .action = "_SuratKeterangan",
         .listCaption = "Data Surat Keterangan",
         .entryCaption = "Surat Keterangan",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "unit", "idditerangkan", "idmenerangkan", "nomor", "tglterbit", "maksud", "iduser"},
         .trimmed = {"maksud"},
         .listSQL = "select sk.*," + namesDiterangkan + " FROM b_suratketerangan sk left join ",
         .listJoins = PersonJoins("idditerangkan", "k", "j") + PersonJoins("idmenerangkan", "kk", "jj"),
         .listDateColumn = "tglterbit",
         .listColumns = {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}, {"namaditerangkan", "Pihak Diterangkan"},
                 {"namamenerangkan", "Pihak Menerangkan"}, {"maksud", "Maksud"}}},
        {.name = "Surat Perintah",
         .module = 13,
         .table = "c_suratperintah",
         .alias = "spr",
         .roles = Diterangkan,
         .numberA = "/S.PTH/",
         .numberB = "/",
         .reports = {{10}},
         .menu = {kmStaffLetters, 10, "mail-mark-important"},
         .action = "_SuratPerintah",
         .listCaption = "Data Surat Perintah",
         .entryCaption = "Surat Perintah",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "unit", "idditerangkan", "idmenerangkan", "nomor", "tglterbit", "untuk", "tembusan", "iduser"},
         .trimmed = {"untuk", "tembusan"},
         .listSQL = "select spr.*," + namesDiterangkan + " FROM c_suratperintah spr left join ",
         .listJoins = PersonJoins("idditerangkan", "k", "j") + PersonJoins("idmenerangkan", "kk", "jj"),
         .listDateColumn = "tglterbit",
         .listColumns = {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}, {"namaditerangkan", "Pihak Diperintah"},
                 {"namamenerangkan", "Pihak Memerintah"}, {"tembusan", "Tembusan"}, {"untuk", "Untuk"}}},
        {.name = "Surat Permohonan Cuti",
         .module = 14,
         .table = "d_permohonancuti",
         .alias = "pi",
         .roles = {{"pi.idkaryawan", "karyawannama", "karyawanjabatan"},
                 {"idatasan", "menyetujuinama", "menyetujuijabatan"},
                 {"idmengetahui", "mengetahuinama", "mengetahuijabatan"},
                 {"perwakilan", "perwakilannama", "perwakilanjabatan"}},
         .extraColumns = "k.`alamat` AS alamatpemohon, c.nama AS jeniscuti, jenisijin AS keperluan, " +
                 LeaveHistoryColumns(),
         .joinsAfter = " LEFT JOIN cuti c ON pi.`idcuti` = c.`idcuti`",
         .numberA = "/",
         .numberB = "/CUTI/",
         .reports = {{11, {}, "d_permohononancuti.fr3"}},
         .menu = {kmLeave, 10, "x-office-calendar"},
         .action = "_SuratPermohonanCuti",
         .listCaption = "Data Surat Permohonan Cuti",
         .entryCaption = "Surat Permohonan Cuti",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "unit", "tglterbit", "nomor", "kepada", "idkaryawan", "bagian", "telp", "jenisijin", "tglmulai",
                 "tglselesai", "tglmasuk", "alamatcuti", "telpcuti", "idatasan", "idmengetahui", "iduser", "idcuti",
                 "perwakilan"},
         .listSQL = "select pi.*,k.nama as karyawannama,j.nama as karyawanjabatan,k.`alamat` AS alamatpemohon ,k2.nama as "
             "menyetujuinama,j2.nama as menyetujuijabatan ,k3.nama as mengetahuinama,j3.nama as mengetahuijabatan ,k4.nama "
             "as perwakilannama,j4.nama as perwakilanjabatan ,c.nama AS jeniscuti,jenisijin AS keperluan FROM "
             "d_permohonancuti pi left join ",
         .listJoins = PersonJoins("pi.idkaryawan", "k", "j") + PersonJoins("idatasan", "k2", "j2") +
                 PersonJoins("idmengetahui", "k3", "j3") + PersonJoins("perwakilan", "k4", "j4"),
         .listJoinsAfter = "LEFT JOIN cuti c ON pi.`idcuti` = c.`idcuti`  ",
         .listDateColumn = "tglterbit",
         .listColumns = leaveColumns},
        // The reply's report is read through the request it answers (ReportCatalogue).
        {.name = "Surat Balasan Permohonan Cuti",
         .module = 15,
         .table = "e_balasanpermohonancuti",
         .alias = "bi",
         .roles = {{"pi.idkaryawan", "karyawanpemohon", "karyawanjabatanpemohon"},
                 {"bi.idkaryawan", "karyawanacc", "jabatanacc"}},
         .numberA = "/",
         .numberB = "/BALASAN/",
         .reports = {{12, {}, "e_balasanpermohononancuti.fr3"}},
         .menu = {kmLeave, 20, "mail-reply-sender"},
         .action = "_SuratBalasanPermohonanCuti",
         .listCaption = "Data Surat Balasan Permohonan Cuti",
         .entryCaption = "Surat Balasan Permohonan Cuti",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "unit", "tglterbit", "nomor", "idpermohonan", "idkaryawan"},
         .listSQL = "select pi.nomor as nopermohonan,bi.id as id, bi.nomor as nobalasan, bi.tglterbit as terbitbalasan, k.nama "
             "as karyawanpemohon,j.nama as karyawanjabatanpemohon,k.`alamat` AS alamatpemohon ,k2.nama as "
             "karyawanacc,j2.nama as jabatanacc ,c.nama AS jeniscuti,jenisijin AS keperluan ,pi.tglmulai, "
             "pi.tglselesai,pi.tglmasuk FROM e_balasanpermohonancuti bi left join d_permohonancuti pi on "
             "bi.idpermohonan = pi.id left join ",
         .listJoins = PersonJoins("pi.idkaryawan", "k", "j") + PersonJoins("bi.idkaryawan", "k2", "j2"),
         .listJoinsAfter = "LEFT JOIN cuti c ON pi.`idcuti` = c.`idcuti`  ",
         .listDateColumn = "bi.tglterbit",
         .listColumns = {{"nobalasan", "Nomor"}, {"karyawanacc", "Karyawan ACC"}, {"karyawanpemohon", "Pemohon"},
                 {"terbitbalasan", "Tgl Terbit"}, {"keperluan", "Keperluan"}, {"tglmulai", "Mulai"},
                 {"tglselesai", "Selesai"}, {"tglmasuk", "Masuk"}}},
        {.name = "Surat Permohonan Ijin",
         .module = 16,
         .table = "f_permohonanijin",
         .alias = "pi",
         .roles = {{"pi.idkaryawan", "karyawannama", "karyawanjabatan"},
                 {"idatasan", "menyetujuinama", "menyetujuijabatan"},
                 {"idmengetahui", "mengetahuinama", "mengetahuijabatan"}},
         .extraColumns = "k.alamat",
         .numberA = "/",
         .numberB = "/IJIN/",
         .reports = {{13, "Surat Permohonan Izin", "f_permohononanijin.fr3"}},
         .menu = {kmLeave, 40, "appointment-new"},
         .action = "_SuratPermohonanIjin",
         .listCaption = "Data Surat Permohonan Izin",
         .entryCaption = "Surat Permohonan Izin",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "unit", "tglterbit", "nomor", "kepada", "idkaryawan", "bagian", "telp", "jenisijin", "tglmulai",
                 "tglselesai", "tglmasuk", "alamatcuti", "telpcuti", "idatasan", "idmengetahui", "iduser"},
         .listSQL = "select pi.*,k.nama as karyawannama,j.nama as karyawanjabatan ,k2.nama as menyetujuinama,j2.nama as "
             "menyetujuijabatan ,k3.nama as mengetahuinama,j3.nama as mengetahuijabatan FROM f_permohonanijin pi left join ",
         .listJoins = PersonJoins("pi.idkaryawan", "k", "j") + PersonJoins("idatasan", "k2", "j2") +
                 PersonJoins("idmengetahui", "k3", "j3"),
         .listDateColumn = "tglterbit",
         .listColumns = leaveColumns},
        {.name = "Surat Kuasa",
         .module = 17,
         .table = "g_suratkuasa",
         .alias = "sk",
         .roles = {{"idpihak1", "pihak1nama", "pihak1jabatan"}, {"idpihak2", "pihak2nama", "pihak2jabatan"}},
         .numberA = "/S.KUASA/",
         .numberB = "/",
         .reports = {{14}},
         .menu = {kmStaffLetters, 20, "changes-prevent"},
         .action = "_SuratKuasa",
         .listCaption = "Data Surat Kuasa",
         .entryCaption = "Surat Kuasa",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "unit", "nomor", "tglterbit", "idpihak1", "pihak1ktp", "pihak1alamat", "idpihak2", "pihak2ktp",
                 "pihak2alamat", "isi", "iduser"},
         .trimmed = {"pihak1ktp", "pihak1alamat", "pihak2ktp", "pihak2alamat", "isi"},
         .listSQL = "select sk.*,k.nama as pihak1nama,j.nama as pihak1jabatan ,kk.nama as pihak2nama,jj.nama as pihak2jabatan "
             "FROM g_suratkuasa  sk left join ",
         .listJoins = PersonJoins("idpihak1", "k", "j") + PersonJoins("idpihak2", "kk", "jj"),
         .listDateColumn = "tglterbit",
         .listColumns = {{"tglterbit", "Tgl Terbit"}, {"pihak1nama", "Pemberi Kuasa"}, {"pihak2nama", "Penerima Kuasa"},
                 {"isi", "Isi Surat Kuasa"}}},
        {.name = "Surat Undangan",
         .module = 18,
         .table = "h_suratundangan",
         .alias = "su",
         .roles = {Pembuat},
         .extraColumns = WeekdayColumn("tglacara"),
         .numberA = "/",
         .numberB = "/UND/",
         .reports = {{15, "Undangan"}},
         .menu = {kmLetters, 30, "mail-message-new"},
         .action = "_SuratUndangan",
         .listCaption = "Data Undangan",
         .entryCaption = "Surat Undangan",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "tglterbit", "unit", "nomor", "lampiran", "perihal", "kepada", "pembukaan", "tglacara",
                 "tempatacara", "acara", "penutup", "idpembuat", "tembusan", "iduser"},
         .trimmed = {"penutup", "tembusan"},
         .listSQL = "select su.*,k.nama as pembuat,j.nama as jabatan FROM h_suratundangan su left join ",
         .listJoins = {".karyawan k on idpembuat = idkaryawan ", ".jabatan j on idjabatan = j.id "},
         .listDateColumn = "tglterbit",
         .listColumns = {{"nomor", "Nomor"}, {"perihal", "Perihal"}, {"tglterbit", "Tgl Terbit"}, {"kepada", "Kepada"},
                 {"pembuat", "Pembuat"}, {"lampiran", "Lampiran"}, {"tembusan", "Tembusan"}}},
        {.name = "Surat Panggilan",
         .module = 19,
         .table = "i_suratpanggilan",
         .alias = "sp",
         .roles = {Pembuat, {"idkepada", "kepada", "jabatankepada"}},
         .extraColumns = WeekdayColumn("tglacara"),
         .numberA = "/",
         .numberB = "/S. PG/",
         .reports = {{16, "SuratPanggilan"}},
         .menu = {kmLetters, 40, "call-start"},
         .action = "_SuratPanggilan",
         .listCaption = "Data Surat Panggilan",
         .entryCaption = "Surat Panggilan",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "tglterbit", "unit", "instansitujuan", "nomor", "sifat", "lampiran", "perihal", "idkepada",
                 "tglacara", "tempatacara", "menghadapkepada", "menghadapalamat", "untuk", "idpembuat", "tembusan", "iduser"},
         .trimmed = {"untuk", "tembusan"},
         .listSQL = "select sp.*,k.nama as pembuat,j.nama as jabatan  ,kp.nama as kepada,jp.nama as jabatankepada FROM "
             "i_suratpanggilan sp left join ",
         .listJoins = PersonJoins("idpembuat", "k", "j") + PersonJoins("idkepada", "kp", "jp"),
         .listDateColumn = "tglterbit",
         .listColumns = {{"nomor", "Nomor"}, {"perihal", "Perihal"}, {"tglterbit", "Tgl Terbit"}, {"kepada", "Kepada"},
                 {"pembuat", "Pembuat"}, {"lampiran", "Lampiran"}, {"untuk", "Isi"}, {"tembusan", "Tembusan"}}},
        {.name = "Memorandum",
         .module = 20,
         .table = "j_memorandum",
         .alias = "mm",
         .roles = {PembuatJabatanPembuat, {"idkepada", "kepada", "jabatankepada"}},
         .numberA = "/MEMO-DIR/",
         .numberB = "/",
         .reports = {{17}},
         .menu = {kmStaffLetters, 30, "accessories-text-editor"},
         .action = "_Memorandum",
         .listCaption = "Data Memorandum",
         .entryCaption = "Memorandum",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "unit", "nomor", "tglterbit", "idpembuat", "tembusan", "isi", "idkepada", "iduser"},
         .trimmed = {"tembusan", "isi"},
         .listSQL = "select mm.*,k.nama as pembuat,j.nama as jabatanpembuat   ,kk.nama as kepada,jj.nama as jabatankepada FROM "
             "j_memorandum  mm left join ",
         .listJoins = PersonJoins("idpembuat", "k", "j") + PersonJoins("idkepada", "kk", "jj"),
         .listDateColumn = "tglterbit",
         .listColumns = {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}, {"kepada", "Kepada"}, {"pembuat", "Pembuat"},
                 {"isi", "Isi"}, {"tembusan", "Tembusan"}}},
        {.name = "Pengumuman",
         .module = 21,
         .table = "k_pengumuman",
         .alias = "pm",
         .roles = {PembuatJabatanPembuat},
         .numberA = "/PENGUMUMAN/",
         .numberB = "/",
         .reports = {{18}},
         .menu = {kmStaffLetters, 70, "preferences-system-notifications"},
         .action = "_Pengumuman",
         .listCaption = "Data Pengumuman",
         .entryCaption = "Pengumuman",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "unit", "nomor", "tglterbit", "idpembuat", "isi", "tentang", "iduser"},
         .trimmed = {"isi", "tentang"},
         .listSQL = "select pm.*,k.nama as pembuat,j.nama as jabatanpembuat FROM k_pengumuman pm left join ",
         .listJoins = PersonJoins("idpembuat", "k", "j"),
         .listDateColumn = "tglterbit",
         .listColumns = {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}, {"pembuat", "Pembuat"}, {"isi", "Isi"}}},
        {.name = "Surat Pengantar",
         .module = 23,
         .table = "m_suratpengantar",
         .alias = "sp",
         .roles = {{"sp.idpengirim", "pengirimnama", "pengirimjabatan"}, {"idpenerima", "penerimanama", "penerimajabatan"}},
         .extraColumns = "spd.*",
         .joinsBefore = " left join m_suratpengantar_dtl spd on sp.id = spd.id",
         .reportOrder = " order by spd.idx",
         .numberA = "/",
         .numberB = "/S.PTAR/",
         .reports = {{19}},
         .menu = {kmLetters, 50, "send-to"},
         .action = "_SuratPengantar",
         .listCaption = "Data Surat Pengantar",
         .entryCaption = "Surat Pengantar",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "nomor", "tglterbit", "unit", "kepada", "idpengirim", "idpenerima", "tglterima", "iduser"},
         .listSQL = "select sp.*,k.nama as pengirimnama,j.nama as pengirimjabatan ,kk.nama as penerimanama,jj.nama as "
             "penerimajabatan FROM m_suratpengantar  sp left join ",
         .listJoins = PersonJoins("sp.idpengirim", "k", "j") + PersonJoins("idpenerima", "kk", "jj"),
         .listDateColumn = "tglterbit",
         .listColumns = {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}, {"kepada", "Kepada"}, {"pengirimnama", "Pengirim"},
                 {"penerimanama", "Penerima"}, {"tglterima", "Tgl Terima"}},
         .details = {CoverLetterLines()}},
        {.name = "Berita Acara",
         .module = 25,
         .table = "o_beritaacara",
         .alias = "ba",
         .roles = {{"idsaksi1", "saksi1nama", "saksi1jabatan"},
                 {"idsaksi2", "saksi2nama", "saksi2jabatan"},
                 {"idatasan", "atasannama", "atasanjabatan"},
                 {"idpenanggungjawab", "penanggungjawabnama", "penanggungjawabjabatan"}},
         .numberA = "/",
         .numberB = "/S.BA/",
         .reports = {{20, "BeritaAcara"}},
         .menu = {kmLetters, 70, "accessories-text-editor"},
         .action = "_BeritaAcara",
         .listCaption = "Data Berita Acara",
         .entryCaption = "Berita Acara",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "unit", "judul", "nomor", "tglterbit", "idsaksi1", "idsaksi2", "idpenanggungjawab", "idatasan",
                 "isi", "iduser"},
         .trimmed = {"isi"},
         .listSQL = "select ba.*,k.nama as saksi1nama,j.nama as saksi1jabatan ,k2.nama as saksi2nama,j2.nama as saksi2jabatan "
             ",k3.nama as atasannama,j3.nama as atasanjabatan FROM o_beritaacara ba left join ",
         .listJoins = PersonJoins("idsaksi1", "k", "j") + PersonJoins("idsaksi2", "k2", "j2") + PersonJoins("idatasan", "k3", "j3"),
         .listDateColumn = "tglterbit",
         .listColumns = {{"nomor", "Nomor"}, {"judul", "Judul PERJANJIAN"}, {"tglterbit", "Tgl Terbit"}, {"unit", "Unit"},
                 {"saksi1nama", "Nama (Pihak 1)"}, {"saksi2nama", "Nama (Pihak 2)"}, {"isi", "Isi Perjanjian"}}},
        {.name = "Rekomendasi",
         .module = 27,
         .table = "q_rekomendasi",
         .alias = "rm",
         .roles = {PembuatJabatanPembuat},
         .numberA = "/",
         .numberB = "/S.REK/",
         .reports = {{21}},
         .menu = {kmLetters, 80, "emblem-favorite"},
         .action = "_Rekomendasi",
         .listCaption = "Data Rekomendasi",
         .entryCaption = "Rekomendasi",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "unit", "nomor", "tglterbit", "idpembuat", "judul", "isi", "iduser"},
         .trimmed = {"judul", "isi"},
         .listSQL = "select rm.*,k.nama as pembuat,j.nama as jabatanpembuat FROM q_rekomendasi  rm left join ",
         .listJoins = PersonJoins("idpembuat", "k", "j"),
         .listDateColumn = "tglterbit",
         .listColumns = {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}, {"judul", "Judul"}, {"pembuat", "Pembuat"}, {"isi", "Isi"}}},
        // One row per attendee; the list kind chooses the report kind (AttendanceReportKind).
        {.name = "Daftar Hadir",
         .module = 28,
         .table = "r_daftarhadir",
         .alias = "a",
         .roles = {{"b.idkaryawan", "karyawan", "jabatan"}},
         .extraColumns = WeekdayColumn("tglterbit"),
         .joinsBefore = " left join r_daftarhadirdetail b on a.id = b.id",
         .reportOrder = " order by b.idx",
         .numberA = "/HADIR/",
         .numberB = "/",
         .reports = {{22, "Daftar Hadir Direksi", "r_daftarhadirdireksi.fr3"},
                 {23, "Daftar Hadir Karyawan", "r_daftarhadirkaryawan.fr3"},
                 {24, "Daftar Hadir Tamu Dari Luar", "r_daftarhadirtamudariluar.fr3"},
                 {25, "Daftar Hadir Warga", "r_daftarhadirwarga.fr3"}},
         .menu = {kmStaffLetters, 60, "view-list-bullet"},
         .action = "_DaftarHadir",
         .listCaption = "Daftar Hadir",
         .entryCaption = "Input Daftar Hadir",
         .dateColumn = "tglterbit",
         .unitColumn = "instansi",
         .saveColumns = {"id", "no", "nomor", "instansi", "tglterbit", "agenda", "jenis", "iduser", "tempat"},
         .listSQL = "select a.*, " + QString(WeekdayColumn("tglterbit")).replace("as namahari", "as hari") +
                 " from r_daftarhadir a WHERE TRUE",
         .listDateColumn = "a.tglterbit",
         .listColumns = {{"nomor", "Nomor"}, {"tglterbit", "Tanggal"}, {"hari", "Hari"}, {"tempat", "Tempat"}, {"agenda", "Agenda"},
                 {"jenis", "Jenis Pertemuan"}},
         .details = AttendanceLines()},
        {.name = "Sertifikasi Pelatihan",
         .module = 29,
         .table = "s_sertifikasipelatihan",
         .alias = "srp",
         .roles = {PembuatJabatanPembuat, {"idpeserta", "peserta", "jabatanperserta"}},
         .numberA = "/MEMO-DIR/",
         .numberB = "/",
         .reports = {{26}},
         .moduleName = "Sertifikat Pelatihan",
         .menu = {kmStaffLetters, 80, "application-certificate"},
         .action = "_SertifikasiPelatihan",
         .listCaption = "Data Sertifikasi Pelatihan",
         .entryCaption = "Sertifikasi Pelatihan",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "unit", "nomor", "tglterbit", "idpembuat", "fasilitator", "isi", "idpeserta", "iduser"},
         .trimmed = {"fasilitator", "isi"},
         .listSQL = "select srp.*,k.nama as pembuat,j.nama as jabatanpembuat   ,kk.nama as peserta,jj.nama as jabatanperserta "
             "FROM s_sertifikasipelatihan srp left join ",
         .listJoins = PersonJoins("idpembuat", "k", "j") + PersonJoins("idpeserta", "kk", "jj"),
         .listDateColumn = "tglterbit",
         .listColumns = {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}, {"pembuat", "Pembuat"}, {"isi", "Isi"}}},
        // The minutes name their chairs and note taker without positions.
        {.name = "Notulen",
         .module = 30,
         .table = "s1_notulen",
         .alias = "a",
         .roles = {{"a.idpimpinan", "pimpinan1", ""}, {"a.idpimpinan2", "pimpinan2", ""}, {"a.idnotulis", "namanotulis", ""}},
         .numberA = "/NOTULEN/",
         .numberB = "/",
         .reports = {{27}},
         .menu = {kmLetters, 90, "format-justify-left"},
         .action = "_Notulen",
         .listCaption = "Data Notulen",
         .entryCaption = "Input Notulen",
         .dateColumn = "tglterbit",
         .unitColumn = "instansi",
         .saveColumns = {"id", "no", "nomor", "instansi", "tglterbit", "judul", "iduser", "idpimpinan", "tempat", "idpimpinan2",
                 "idnotulis", "catatan"},
         .trimmed = {"catatan"},
         .listSQL = "select a.*, b.nama as pimpinan1, c.nama as pimpinan2 from s1_notulen a left join ",
         .listJoins = {".karyawan b on a.idpimpinan = b.idkaryawan ", ".karyawan c on a.idpimpinan2 = c.idkaryawan "},
         .listDateColumn = "a.tglterbit",
         .listColumns = {{"nomor", "Nomor"}, {"pimpinan1", "Pimpinan I"}, {"pimpinan2", "Pimpinan II"}, {"tglterbit", "Tanggal"},
                 {"judul", "Judul"}, {"tempat", "Tempat"}},
         .details = {MinutesMembers()}},
        {.name = "Surat Pernyataan",
         .module = 33,
         .table = "t_pernyataan",
         .alias = "spy",
         .roles = {PembuatJabatanPembuat, {"idpejabat", "pejabat", "jabatanpejabat"}},
         .numberA = "/S.Peryt/",
         .numberB = "/",
         .reports = {{28, {}, "t_suratpernyataan.fr3"}},
         .moduleName = "Pernyataan",
         .menu = {kmStaffLetters, 90, "document-edit"},
         .actionCaption = "Pernyataan",
         .action = "_Pernyataan",
         .listCaption = "Data Surat Pernyataan",
         .entryCaption = "Surat Pernyataan",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "unit", "nomor", "tglterbit", "idpembuat", "judul", "isi", "idpejabat", "iduser"},
         .trimmed = {"judul", "isi"},
         .listSQL = "select spy.*,k.nama as pembuat,j.nama as jabatanpembuat   ,kk.nama as pejabat,jj.nama as jabatanpejabat "
             "FROM t_pernyataan  spy left join ",
         .listJoins = PersonJoins("idpembuat", "k", "j") + PersonJoins("idpejabat", "kk", "jj"),
         .listDateColumn = "tglterbit",
         .listColumns = {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}, {"pejabat", "Pejabat"}, {"pembuat", "Pembuat"},
                 {"judul", "Judul"}, {"isi", "Isi"}}},
        // The addressees of a disposition sheet are detail rows, not roles of the sheet.
        {.name = "Lembar Disposisi",
         .module = 24,
         .table = "n_lembardisposisi",
         .alias = "n",
         .numberA = "/LDISPOSISI/",
         .numberB = "/",
         .reports = {{29}},
         .menu = {kmLetters, 60, "mail-reply-all"},
         .action = "_LembarDisposisi",
         .listCaption = "Data Lembar Disposisi",
         .entryCaption = "Input Lembar Disposisi",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "nomor", "unit", "tglterbit", "indeks", "nourut", "kode", "tglpenyelesaian", "isiringkas",
                 "asalsurat", "tglterima", "lampiran", "iduser", "catatan", "idsuratmasuk"},
         .trimmed = {"catatan"},
         .listSQL = "select a.*, left(a.isiringkas,1000) as isiringkas2, sm.nomor as noagenda from n_lembardisposisi a "
                    "left join surat_masuk sm on sm.id = a.idsuratmasuk WHERE TRUE",
         .listDateColumn = "a.tglterbit",
         .listColumns = {{"nomor", "Nomor"}, {"tglterbit", "Tgl terbit"}, {"isiringkas2", "Perihal/ Isi Ringkas"},
                 {"tglpenyelesaian", "Tgl Penyelesaian"}, {"tglterima", "Tgl Terima"}, {"asalsurat", "Asal Surat"},
                 {"noagenda", "No Agenda Surat Masuk"}},
         .details = DispositionLines()},
        {.name = "Surat Tugas",
         .module = 36,
         .table = "surattugas",
         .alias = "spr",
         .roles = Ditugaskan,
         .extraColumns = WeekdayColumn("tanggalacara"),
         .numberA = "/ST-50/",
         .numberB = "/",
         .reports = {{30}},
         .menu = {kmStaffLetters, 110, "emblem-system"},
         .action = "_SuratTugas",
         .listCaption = "Data Surat Tugas",
         .entryCaption = "Surat Tugas",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "unit", "idditugaskan", "idmenugaskan", "nomor", "tglterbit", "tanggalacara", "acara", "tempat",
                 "iduser"},
         .trimmed = {"acara", "tempat"},
         .listSQL = "select spr.*," + namesDiterangkan + ", acara, tempat, tanggalacara FROM surattugas spr left join ",
         .listJoins = PersonJoins("idditugaskan", "k", "j") + PersonJoins("idmenugaskan", "kk", "jj"),
         .listDateColumn = "tglterbit",
         .listColumns = assignmentColumns},
        {.name = "Surat Perjalanan Dinas",
         .module = 37,
         .table = "suratperjalanandinas",
         .alias = "spr",
         .roles = Ditugaskan,
         .extraColumns = WeekdayColumn("tanggalacara"),
         .numberA = "/SPD-04/",
         .numberB = "/",
         .reports = {{31}},
         .menu = {kmStaffLetters, 100, "find-location"},
         .action = "_SuratPerjalananDinas",
         .listCaption = "Data Surat Perjalanan Dinas",
         .entryCaption = "Surat Perjalanan Dinas",
         .dateColumn = "tglterbit",
         .unitColumn = "unit",
         .saveColumns = {"id", "no", "unit", "idditugaskan", "idmenugaskan", "nomor", "tglterbit", "tanggalacara", "acara", "tempat",
                 "iduser", "tanggalberangkat", "tempatberangkat", "tanggaltujuan", "tempattujuan"},
         .trimmed = {"acara", "tempat"},
         .listSQL = "select spr.*," + namesDiterangkan + " FROM suratperjalanandinas spr left join ",
         .listJoins = PersonJoins("idditugaskan", "k", "j") + PersonJoins("idmenugaskan", "kk", "jj"),
         .listDateColumn = "tglterbit",
         .listColumns = assignmentColumns},
        // The report lines and the follow-up lines are printed one after the other (ReportCatalogue).
        {.name = "Surat Hasil Rapat/Pelatihan",
         .module = 38,
         .table = "hasilpertemuan",
         .alias = "spr",
         .roles = Ditugaskan,
         .extraColumns = WeekdayColumn("tglacara"),
         .reportOrder = " order by jenis, baris",
         .numberA = "/RAPAT/",
         .numberB = "/",
         .reports = {{32, "Laporan Hasil Rapat/ Pertemuan/ Pelatihan", "hasilrapatpertemuanpelatihan.fr3"}},
         .moduleName = "Laporan Hasil Rapat/ Pertemuan/ Pelatihan",
         .menu = {kmLetters, 100, "system-users"},
         .action = "_SuratHasilRapat",
         .listCaption = "Daftar Hasil Rapat/ Pertemuan/ Pelatihan",
         .entryCaption = "Surat Hasil Rapat/Pelatihan",
         .dateColumn = "tglterbit",
         .unitColumn = "instansi",
         .saveColumns = {"id", "no", "nomor", "instansi", "tglterbit", "agenda", "iduser", "tempat", "idditugaskan", "idmenugaskan",
                 "tglacara"},
         .listSQL = "select a.*, " + QString(WeekdayColumn("tglacara")).replace("as namahari", "as hari") +
                 " from hasilpertemuan a WHERE TRUE",
         .listDateColumn = "a.tglterbit",
         .listColumns = {{"nomor", "Nomor"}, {"tglterbit", "Tanggal"}, {"hari", "Hari"}, {"tempat", "Tempat"}, {"agenda", "Agenda"}},
         .details = MeetingResultLines()},
        // A letter received: entered in the agenda book under a yearly agenda number, its scan kept
        // with it (docs/IncomingLetters.h), disposed with a disposition sheet made from it.
        {.name = "Surat Masuk",
         .module = 58,
         .table = "surat_masuk",
         .alias = "sm",
         .numberA = "/",
         .numberB = "/",
         .agendaNumber = true,
         .reports = {{40, "Lembar Surat Masuk"}},
         .menu = {kmLetters, 5, "mail-read"},
         .action = "_SuratMasuk",
         .listCaption = "Data Surat Masuk",
         .entryCaption = "Surat Masuk",
         .headerCaption = "Surat Masuk",
         .dateColumn = "tglterima",
         .saveColumns = {"id", "no", "nomor", "tglterima", "pengirim", "nomorsurat", "tglsurat", "perihal", "sifat",
                 "klasifikasi", "iduser"},
         .trimmed = {"perihal"},
         .listSQL = IncomingLetterListSQL(),
         .listDateColumn = "sm.tglterima",
         .listColumns = {{"nomor", "No Agenda"}, {"tglterima", "Tgl Diterima"}, {"pengirim", "Pengirim"},
                 {"nomorsurat", "Nomor Surat"}, {"tglsurat", "Tgl Surat"}, {"perihal", "Perihal"}, {"sifat", "Sifat"},
                 {"klasifikasi", "Kode Klasifikasi"}, {"pindaian", "Pindaian"}, {"disposisi", "Disposisi"}}},
    };
}

// The regulations' lines: the temporary table, the groups and the list's row detail.
TDetailDesc RegulationLines(int kind, const QStringList &groups)
{
    // The group names become both the temporary table's enum and the detail's groups. The three
    // groups of a regulation give enum("menimbang","mengingat","menetapkan"). Lines are stored in
    // adm_reg_<kind>_dtl under id_header and load sorted by group, then by number.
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
                                  const QStringList &groups, const QString &reportName, const char *symbol)
{
    // Derives a regulation kind from its number. Kind 1 gives table adm_reg_1, lines in
    // adm_reg_1_dtl, report id 2 with template Adm_Reg_1.fr3 and menu position 10. The name
    // "Peraturan Direktur" gives the action "_PeraturanDirektur".
    const QString n = QString::number(kind);
    return {.name = name,
            .module = module,
            .table = "adm_reg_" + n,
            .alias = "a",
            .numberA = code,
            .numberB = "/",
            .reports = {{kind + 1, reportName, "Adm_Reg_" + n + ".fr3"}},
            .menu = {kmRegulations, kind * 10, symbol},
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

// Kinds 1 to 3 share a shape with grouped lines. Kinds 4 to 6 keep their text on the header and
// are written out, following the same pattern: report id kind+1 and menu position kind*10.
QList<TDocumentKind> MakeRegulations()
{
    // Shared by Peraturan and Keputusan; Instruksi passes its own four groups.
    const QStringList threeGroups = {"menimbang", "mengingat", "menetapkan"};
    // Kind 4 keeps its body in isi on the header and has no lines.
    TDocumentKind circular{
        .name = "Surat Edaran Direktur",
        .module = 8,
        .table = "adm_reg_4",
        .alias = "a",
        .numberA = "/SE.DIR/",
        .numberB = "/",
        .reports = {{5, "SuratEdaranDirektur", "Adm_Reg_4.fr3"}},
        .menu = {kmRegulations, 40, "mail-forward"},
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
    // The SOP list shows only rows with aktif = 1.
    TDocumentKind sop{
        .name = "Standar Prosedur Operasional",
        .module = 9,
        .table = "adm_reg_5",
        .alias = "a",
        .numberA = "/Adm&Keu/",
        .numberB = "/",
        .reports = {{6, "SPO", "Adm_Reg_5.fr3"}},
        .moduleName = "SOP",
        .menu = {kmRegulations, 50, "view-list-ordered"},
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
    // numberColumn and numberAByValue make the number's middle part follow jenis. DocumentNumber
    // looks up the upper-cased value, so "eksternal" gives /S.PER-EKS/, and any other value keeps
    // numberA.
    TDocumentKind agreement{
        .name = "Perjanjian",
        .module = 10,
        .table = "adm_reg_6",
        .alias = "a",
        .numberA = "/S.PER-INT/",
        .numberB = "/",
        .reports = {{7, {}, "Adm_Reg_6.fr3"}},
        .menu = {kmRegulations, 60, "emblem-documents"},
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
    // Peraturan, Keputusan and Instruksi are kinds 1, 2 and 3, so their tables, report ids and
    // menu places follow from RegulationWithLines.
    return {
        RegulationWithLines(1, "Peraturan Direktur", 5, "/Per.Dir/", threeGroups, "PeraturanDirektur",
                            "x-office-document"),
        RegulationWithLines(2, "Keputusan Direktur", 6, "/Skep.Dir/", threeGroups, "KeputusanDirektur",
                            "emblem-default"),
        RegulationWithLines(3, "Instruksi Direktur", 7, "/Instr-Dir/",
                            {"menimbang", "mengingat", "kepada", "menginstruksikan"}, "InstuksiDirektur", "mail-send"),
        circular,
        sop,
        agreement,
    };
}

} // namespace

// One shared instance, in the order Belum, Diproses, Selesai. The recipients' enum and status
// choices and the incoming letters' status texts use the same words.
const QStringList &DispositionStates()
{
    static const QStringList states = {"Belum", "Diproses", "Selesai"};
    return states;
}

// Returns a new list on each call; DispositionLines appends it to the recipients' list columns.
QList<TDocumentColumn> DispositionFollowUpColumns()
{
    return {{"status", "Tindak Lanjut"}, {"tglstatus", "Tgl Tindak Lanjut"}, {"catatanstatus", "Catatan Tindak Lanjut"}};
}

// Built once on first call as a function-local static. A kind that lists fields is rebuilt by
// SimpleLetterKind. The list is never changed afterwards, so the pointers handed out by
// DocumentKinds and LetterKindOfReport stay valid.
const QList<TDocumentKind> &LetterKinds()
{
    static const QList<TDocumentKind> kinds = [] {
        QList<TDocumentKind> letters = MakeLetters();
        for (TDocumentKind &k : letters)
            if (!k.fields.isEmpty())
                k = SimpleLetterKind(k);
        return letters;
    }();
    return kinds;
}

// Derives a kind's stored and listed columns from its fields and roles. Captions default from the
// name, the date and unit columns are fixed, and any saveColumns, listColumns, listJoins and
// listSQL the kind had are replaced. A memo field is also trimmed. A field that is some role's id
// column is listed by that role's name alias.
TDocumentKind SimpleLetterKind(TDocumentKind kind)
{
    kind.listCaption = kind.listCaption.isEmpty() ? "Data " + kind.name : kind.listCaption;
    kind.entryCaption = kind.entryCaption.isEmpty() ? kind.name : kind.entryCaption;
    // The date column and the list's date column are both set to tglterbit.
    kind.dateColumn = kind.listDateColumn = "tglterbit";
    kind.unitColumn = "unit";
    kind.saveColumns = {"id", "no", "unit", "nomor", "tglterbit"};
    kind.listColumns = {{"nomor", "Nomor"}, {"tglterbit", "Tgl Terbit"}};
    for (const TKindField &f : kind.fields) {
        kind.saveColumns << f.column;
        if (f.type == kfMemo)
            kind.trimmed << f.column;
        QString listed = f.column;
        for (const TLetterRole &role : kind.roles)
            if (role.idColumn == f.column)
                listed = role.nameAlias; // an employee is listed by name
        kind.listColumns.append({listed, f.label});
    }
    // iduser is always saved last, after the fields.
    kind.saveColumns << "iduser";
    // The employees' names and positions: the first as k and j, the next as k2/j2 and so on.
    QStringList names;
    // Drops any joins the kind came with, so only the ones built from its roles remain.
    kind.listJoins.clear();
    for (int i = 0; i < kind.roles.size(); ++i) {
        const TLetterRole &role = kind.roles.at(i);
        // The first role gets k and j, the second k2 and j2, the third k3 and j3; these match the
        // aliases the select list names.
        const QString n = i == 0 ? QString() : QString::number(i + 1);
        names << "k" + n + ".nama as " + role.nameAlias;
        // A role without a position alias selects no position, but its position join is still
        // added.
        if (!role.positionAlias.isEmpty())
            names << "j" + n + ".nama as " + role.positionAlias;
        kind.listJoins << PersonJoins(kind.alias + "." + role.idColumn, "k" + n, "j" + n);
    }
    // One role, Pembuat, on table a_suratbiasa with alias sb gives "select sb.*, k.nama as
    // pembuat, j.nama as jabatan FROM a_suratbiasa sb left join ". With no roles the statement
    // ends in " WHERE TRUE", which DocumentListSQL leaves as it is.
    kind.listSQL = "select " + QStringList(QStringList{kind.alias + ".*"} + names).join(", ") + " FROM " +
                   kind.table + " " + kind.alias + (kind.listJoins.isEmpty() ? " WHERE TRUE" : " left join ");
    return kind;
}

// Built once on first call and never changed, so pointers into it stay valid.
const QList<TDocumentKind> &RegulationKinds()
{
    static const QList<TDocumentKind> kinds = MakeRegulations();
    return kinds;
}

// Pointers into the two static lists, regulations first. The lookups below scan in this order and
// return the first kind that matches.
const QList<const TDocumentKind *> &DocumentKinds()
{
    static const QList<const TDocumentKind *> kinds = [] {
        QList<const TDocumentKind *> all;
        // Asking for both lists here builds them before any pointer is taken.
        for (const QList<TDocumentKind> *list : {&RegulationKinds(), &LetterKinds()})
            for (const TDocumentKind &k : *list)
                all << &k;
        return all;
    }();
    return kinds;
}

// A kind with an empty action never matches, not even an empty argument.
const TDocumentKind *DocumentKindOfAction(const QString &action)
{
    for (const TDocumentKind *k : DocumentKinds())
        if (!k->action.isEmpty() && k->action == action)
            return k;
    return nullptr;
}

// Returns the first kind whose table equals the name exactly.
const TDocumentKind *DocumentKindOfTable(const QString &table)
{
    for (const TDocumentKind *k : DocumentKinds())
        if (k->table == table)
            return k;
    return nullptr;
}

// Returns the first kind that prints with the id, checking regulations before letters, or null
// when none does.
const TDocumentKind *DocumentKindOfReport(int reportKind)
{
    for (const TDocumentKind *k : DocumentKinds())
        if (k->PrintsWith(reportKind))
            return k;
    return nullptr;
}

// Searches the letters only; the pointer points into LetterKinds().
const TDocumentKind *LetterKindOfReport(int reportKind)
{
    for (const TDocumentKind &k : LetterKinds())
        if (k.PrintsWith(reportKind))
            return &k;
    return nullptr;
}

// Agenda numbers are the sequence padded to four digits, then the year: 12 in 2024 gives
// "0012/2024". Other numbers pad to three digits and add the middle part, the trimmed unit,
// numberB, ToRoman of the month and the year. For example, Surat Biasa with sequence 7, unit " KEU
// " and a date in March 2024 gives "007/DIR/KEU/" + ToRoman(3) + "/2024". Padding never cuts, so
// 1234 keeps four digits.
QString DocumentNumber(const TDocumentKind &kind, int sequence, const QString &unit, const QDate &date,
                       const QString &numberValue)
{
    if (kind.agendaNumber)
        return QString::number(sequence).rightJustified(4, QLatin1Char('0')) + QLatin1Char('/') +
               QString::number(date.year());
    // The upper-cased value picks a middle part from numberAByValue. A value not listed there, or
    // an empty map, gives numberA.
    const QString a = kind.numberAByValue.value(numberValue.toUpper(), kind.numberA);
    return QString::number(sequence).rightJustified(3, QLatin1Char('0')) + a + unit.trimmed() + kind.numberB +
           ToRoman(date.month()) + QLatin1Char('/') + QString::number(date.year());
}

// Prefixes each join fragment with the database name and chains them with "left join "; the first
// "left join " is the one the kind's listSQL ends with. For Surat Biasa and database db: "...
// a_suratbiasa sb left join db.karyawan k on idpembuat = idkaryawan left join db.jabatan j on
// idjabatan = j.id where true ". listJoinsAfter goes after the joins and before that WHERE.
QString DocumentListSQL(const TDocumentKind &kind, const QString &siblingDatabase)
{
    // A kind without joins already ends its statement in its own WHERE clause.
    if (kind.listJoins.isEmpty())
        return kind.listSQL + kind.listJoinsAfter;
    QStringList joins;
    for (const QString &join : kind.listJoins)
        joins << siblingDatabase + join;
    return kind.listSQL + joins.join(QStringLiteral("left join ")) + kind.listJoinsAfter + QStringLiteral("where true ");
}
