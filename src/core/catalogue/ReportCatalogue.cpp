#include "catalogue/ReportCatalogue.h"

#include "catalogue/AssetDisposal.h"
#include "catalogue/AssetReports.h"
#include "catalogue/DepreciationRule.h"
#include "catalogue/DocumentCatalogue.h"
#include "catalogue/RegionJoins.h"
#include "catalogue/ReportColumns.h"
#include "db/KvDB.h"
#include "util/KvFunctions.h"

#include <QStringList>

#include <algorithm>

namespace {

// The name, employee number (printed as the NIP under a signature, as nip<name alias>) and
// position of each employee of a letter: the first one joined as k and j, the next ones as
// k2/j2, k3/j3 and so on.
QString EmployeeAlias(const char *prefix, int index)
{
    return QLatin1String(prefix) + (index == 0 ? QString() : QString::number(index + 1));
}

QString RoleColumns(const QList<TLetterRole> &roles)
{
    QStringList cols;
    for (int i = 0; i < roles.size(); ++i) {
        cols << QStringLiteral("%1.nama as %2").arg(EmployeeAlias("k", i), roles.at(i).nameAlias);
        cols << QStringLiteral("%1.nik as nip%2").arg(EmployeeAlias("k", i), roles.at(i).nameAlias);
        if (!roles.at(i).positionAlias.isEmpty())
            cols << QStringLiteral("%1.nama as %2").arg(EmployeeAlias("j", i), roles.at(i).positionAlias);
    }
    return cols.join(QStringLiteral(", "));
}

QString RoleJoins(const QList<TLetterRole> &roles, const QString &db)
{
    QString sql;
    for (int i = 0; i < roles.size(); ++i)
        sql += QStringLiteral(" left join %1.karyawan %2 on %3 = %2.idkaryawan left join %1.jabatan %4 on %2.idjabatan = %4.id")
                   .arg(db, EmployeeAlias("k", i), roles.at(i).idColumn, EmployeeAlias("j", i));
    return sql;
}

// The statement every letter follows: select <alias>.*, <roles>, <extra> FROM <table> <alias>
// <joins before> <employee joins> <joins after> WHERE <alias>.id = <id>. columnsFirst goes in
// front of the kind's extra columns; joinsBefore replaces the kind's.
QString LetterSQL(const TDocumentKind &kind, const QString &db, const QString &id, const QString &columnsFirst = QString(),
                  const QString *joinsBefore = nullptr)
{
    QString sql = QStringLiteral("select %1.*").arg(kind.alias);
    if (!kind.roles.isEmpty())
        sql += QStringLiteral(", ") + RoleColumns(kind.roles);
    const QString extra = columnsFirst.isEmpty() ? kind.extraColumns : columnsFirst + QStringLiteral(", ") + kind.extraColumns;
    if (!extra.isEmpty())
        sql += QStringLiteral(", ") + extra;
    sql += QStringLiteral(" FROM %1 %2").arg(kind.table, kind.alias);
    sql += joinsBefore ? *joinsBefore : kind.joinsBefore;
    sql += RoleJoins(kind.roles, db);
    sql += kind.joinsAfter;
    sql += QStringLiteral(" WHERE %1.id =").arg(kind.alias) + id;
    return sql;
}

// The letters whose report does not follow the one rule, by report kind; empty for the others.
// The kind's report order is appended to either.
QString SpecialLetterSQL(int reportKind, const TDocumentKind &kind, const QString &db, const QString &id)
{
    switch (reportKind) {
    case 12: // the reply, with the request it answers
        return QStringLiteral("select pi.nomor as nopermohonan,bi.id as id, bi.nomor as nobalasan, bi.tglterbit as "
                              "terbitbalasan, k.nama as karyawanpemohon,j.nama as karyawanjabatanpemohon,k.`alamat` AS "
                              "alamatpemohon ,k2.nama as karyawanacc,k2.nik as nipkaryawanacc,j2.nama as jabatanacc ,c.nama AS jeniscuti,jenisijin "
                              "AS keperluan, ") +
               LeaveHistoryColumns() +
               QStringLiteral(",pi.tglmulai, pi.tglselesai,pi.tglmasuk FROM e_balasanpermohonancuti bi left join "
                              "d_permohonancuti pi on bi.idpermohonan = pi.id") +
               RoleJoins(kind.roles, db) +
               QStringLiteral(" LEFT JOIN cuti c ON pi.`idcuti` = c.`idcuti` where true and bi.id = ") + id;
    case 23: // attendance of employees: their unit and outside institution too
        return LetterSQL(kind, db, id, QStringLiteral("b.bagian, b.instansiluar"));
    case 24: // attendance of guests and citizens: no employees
    case 25:
        return QStringLiteral("select * ,") + WeekdayColumn(QStringLiteral("tglterbit")) +
               QStringLiteral(" from r_daftarhadir a left join r_daftarhadirdetail b on a.id = b.id WHERE a.id =") + id;
    case 27:
        return QStringLiteral("select a.*, b.nama as pimpinan1, c.nama as pimpinan2, (select group_concat(x.nama order by d.idx separator ', ') from "
                              "s1_notulendetail d left join %1.karyawan x on d.idanggota = x.idkaryawan where d.id = a.id) "
                              "as namaanggota, ")
                   .arg(db) +
               WeekdayColumn(QStringLiteral("a.tglterbit")) +
               QStringLiteral(", b.nik as nippimpinan1, g.nama as namanotulis, g.nik as nipnamanotulis from s1_notulen a left join %1.karyawan b on a.idpimpinan = "
                              "b.idkaryawan left join %1.karyawan c on a.idpimpinan2 = c.idkaryawan left join %1.karyawan g "
                              "on a.idnotulis = g.idkaryawan WHERE TRUE and a.id = ")
                   .arg(db) +
               id;
    case 29:
        // The incoming letter the sheet was made from (agenda number, the letter's number, date
        // and nature); addressees one per line after a dash; every instruction numbered one per
        // line with its box, ticked when it applies, an empty one (the blank eighth) as a dotted
        // line to write on. The lines are joined without separators, so commas inside names and
        // instructions stay.
        return QStringLiteral("select n.*, sm.nomor as noagenda, sm.nomorsurat, sm.tglsurat, sm.sifat, "
                              "(select group_concat(concat('-  ', x.nama, CHAR(10)) order by d.idx SEPARATOR "
                              "'') from n_lembardisposisitujuan d left join %1.karyawan x on d.idkaryawan = x.idkaryawan "
                              "where d.id = n.id) as karyawan, (select group_concat(concat(c.idx, '. ', "
                              "if(c.dipilih = 'Ya', '\u2611', '\u2610'), '  ', if(TRIM(coalesce(c.informasi, '')) = '', "
                              "'........................................', c.informasi), CHAR(10)) order by c.idx "
                              "SEPARATOR '') from n_lembardisposisiinformasi c where c.id = n.id) "
                              "as informasi from n_lembardisposisi n left join surat_masuk sm on sm.id = n.idsuratmasuk "
                              "WHERE n.id = ")
                   .arg(db) +
               id;
    case 32: { // the report lines (jenis 1), then the follow-up lines (jenis 2), each in their order
        const QString laporan = QStringLiteral(" left join hasilpertemuan_laporan hpl on spr.id = hpl.id");
        const QString tindakLanjut = QStringLiteral(" left join hasilpertemuan_tindaklanjut hpl on spr.id = hpl.id");
        return LetterSQL(kind, db, id, QStringLiteral("hpl.hasillaporan, 1 as jenis, hpl.idx as baris"), &laporan) +
               QStringLiteral(" union all ") +
               LetterSQL(kind, db, id, QStringLiteral("hpl.tindaklanjut, 2 as jenis, hpl.idx as baris"), &tindakLanjut);
    }
    default:
        return QString();
    }
}

QString Regulation(int number, const QString &id)
{
    return QStringLiteral("SELECT nomor, instansi, tgldibuat,judul,jenis,keterangan ,terbilang(idx) nmrterbilang "
                          "FROM adm_reg_%1 a LEFT JOIN adm_reg_%1_dtl b ON a.id = id_header WHERE id =")
               .arg(number) +
           id;
}

// The depreciation lists (rkPenyusutanKonstruksi to rkPenyusutanTanah).
QString Depreciation(int kind)
{
    static const char *const tables[] = {"inv_konstruksipengerjaan", "inv_peralatanmesin", "inv_medisnonmedis", "inv_ruang",
                                         "inv_tanah"};
    const QString table = QLatin1String(tables[kind - rkPenyusutanKonstruksi]);
    const bool tahunBeli = kind == rkPenyusutanMedisNonMedis || kind == rkPenyusutanRuangan;
    // The lists show the figures of the server's current year.
    const QString year = QStringLiteral("YEAR(NOW())");
    const QString kodeLokasi = QStringLiteral(
        "CONCAT(a.kodepemilik,\".\",a.kodeprovinsi,\".\",a.kodekabupaten,\".\",a.kodebidanglokasi,\".\","
        "a.kodeunitbidang,\".\",a.kodetahunpembelian,\".\",a.kodesatuankerja,\".\",a.kodesubsatuankerja)");
    // The two code lines are separated by a line of 38 dashes; CHAR(10) gives the line breaks
    // (backslashes are plain characters in the program's sessions).
    const QString kodeBarang =
        QStringLiteral("CONCAT(%1, ' ', CHAR(10), ' -------------------------------------- ', CHAR(10), ' ', "
                       "CONCAT(a.kodegolongan,\".\",a.kodebidang,\".\",a.kodekelompok,\".\",a.kodesubkelompok,\".\","
                       "a.kodesubsubkelompok,\".\",IFNULL(a.nomorregister,\"\")))")
            .arg(kodeLokasi);

    QString sql = QStringLiteral(
        "SELECT a.*, b.nama AS golongan, c.nama AS bidang, d.nama AS kelompok, e.nama AS subkelompok, "
        "f.`nama` AS subsubkelompok, g.nama AS pemilik, prop.`lokasi_propinsi`, prop.lokasi_nama AS propinsi, "
        "kab.`lokasi_kabupatenkota`, kab.lokasi_nama AS kabupaten, i.nama AS bidangwilayah, j.nama AS bidangunit, "
        "k.nama AS %1, l.nama AS satuankerja, m.`nama` AS subsatuankerja, n.nama as skpd");
    sql = sql.arg(tahunBeli ? QStringLiteral("tahunbeli") : QStringLiteral("tahun"));
    sql += QStringLiteral(",\n %1 AS kodelokasi,\n %2 AS kodebarang,\n").arg(kodeLokasi, kodeBarang);
    sql += QStringLiteral(" %1 AS masamanfaat,\n %2 AS nilaipenyusutan")
               .arg(YearsOfUseSQL(year), AccumulatedDepreciationSQL(year));

    // The book value: price less the accumulated depreciation.
    sql += QStringLiteral(",\n %1 AS nilaibuku").arg(BookValueSQL(year));

    // Per kind the columns the register's list shows besides its own (a.*). The register's own
    // columns are not named a second time, so every column name of the result is unique and the
    // statement can also stand as a derived table.
    switch (kind) {
    case rkPenyusutanAlat:
        sql += QStringLiteral(", concat(merek,\"/ \", tipe) as merektipe");
        break;
    case rkPenyusutanMedisNonMedis:
        sql += QStringLiteral(",\n concat(merk,\"/ \", tipe) as merktipe, if(kondisi = \"Baik\",1,\"\") as baik, "
                              "if(kondisi = \"Rusak Ringan\",1,\"\") as rr, if(kondisi = \"Rusak Sedang\",1,\"\") as rs, "
                              "if(kondisi = \"Rusak berat\",1,\"\") as rb, concat(tahun,jenis) as kunci");
        break;
    case rkPenyusutanRuangan: {
        static const char *const codes[] = {"kodegolongan",       "kodebidang",     "kodekelompok",    "kodesubkelompok",
                                            "kodesubsubkelompok", "kodepemilik",    "kodeprovinsi",    "kodekabupaten",
                                            "kodebidanglokasi",   "kodeunitbidang", "kodetahunpembelian", "kodesatuankerja",
                                            "kodesubsatuankerja", "kodeskpd"};
        QStringList same;
        for (const char *c : codes)
            same << QStringLiteral("rb.`%1` = a.`%1`").arg(QLatin1String(c));
        const QString where = same.join(QStringLiteral(" AND "));
        sql += QStringLiteral(",\n CONCAT(merk,\"/ \", model) AS merktipe");
        const QList<QPair<QString, QString>> counts = {
            {QStringLiteral("Baik"), QStringLiteral("baik")},
            {QStringLiteral("Kurang Baik"), QStringLiteral("kurangbaik")},
            {QStringLiteral("Rusak Berat"), QStringLiteral("rusakberat")}};
        for (const auto &c : counts)
            sql += QStringLiteral(",\n (SELECT COUNT(idbarang) FROM inv_ruang rb WHERE %1 AND rb.kondisi = \"%2\") AS %3")
                       .arg(where, c.first, c.second);
        break;
    }
    default:
        break;
    }

    sql += QStringLiteral("\nFROM %1 a\n").arg(table);
    sql += QStringLiteral(
        " LEFT JOIN inv_golbarang b ON b.`kode` = a.`kodegolongan`\n"
        " LEFT JOIN inv_bidangbarang c ON c.`kode` = a.`kodebidang`\n"
        " LEFT JOIN inv_kelompokbarang d ON d.`kode` = a.`kodekelompok`\n"
        " LEFT JOIN inv_subkelompokbarang e ON e.`kodekelompok` = a.`kodekelompok` AND e.`kode` = a.`kodesubkelompok`\n"
        " LEFT JOIN inv_subsubkelompokbarang f ON f.`kodekelompok` = a.`kodekelompok` AND "
        "f.`kodesubkelompok` = a.`kodesubkelompok` AND f.`kode` = a.`kodesubsubkelompok`\n"
        " LEFT JOIN inv_pemilikbarang g ON g.`kode` = a.`kodepemilik`\n");
    sql += RegionJoinsSQL() + QStringLiteral("\n"
        " LEFT JOIN inv_bidangwilayah i ON i.`kode` = a.`kodebidanglokasi`\n"
        " LEFT JOIN inv_bidangunit j ON j.`kodebidang` = a.`kodebidanglokasi` AND j.`kode` = a.`kodeunitbidang`\n"
        " LEFT JOIN inv_tahunbarang k ON k.`kode` = a.`kodetahunpembelian`\n"
        " LEFT JOIN inv_satuankerja l ON l.`kode` = a.`kodesatuankerja`\n"
        " LEFT JOIN inv_subsatuankerja m ON m.`kodesatuankerja` = a.`kodesatuankerja` AND m.`kode` = a.`kodesubsatuankerja`\n"
        " LEFT JOIN inv_skpd n ON n.`kode` = a.`kodeskpd`\n");
    sql += QStringLiteral("WHERE (%1) > 0").arg(BookValueSQL(year));
    // Disposed assets are no longer depreciated.
    sql += QStringLiteral(" AND ") + NotDisposedSQL(*FindAssetRegister(table), QStringLiteral("a"), QStringLiteral("CURDATE()"));
    // The rows keep one order from print to print, by location code and then asset code: the
    // server's own order follows whichever index it happens to use, and a list an auditor
    // compares with last year's must not reshuffle.
    const QString byCodes = QStringLiteral("kodelokasi, a.kodegolongan, a.kodebidang, a.kodekelompok, a.kodesubkelompok, "
                                           "a.kodesubsubkelompok, a.nomorregister, a.idbarang");
    if (kind == rkPenyusutanMedisNonMedis)
        sql += QStringLiteral("\norder by tahun,jenis, ") + byCodes;
    else
        sql += QStringLiteral("\nORDER BY ") + byCodes;
    return sql;
}

} // namespace

const QList<TKindReport> &OtherReports()
{
    static const QList<TKindReport> reports = {
        {1, "Nota", "Nota.fr3"},
        {rkPenyusutanKonstruksi, "Daftar Penyusutan Konstruksi Dalam Pengerjaan", "PenyusutanKonstruksiPengerjaan.fr3"},
        {rkPenyusutanAlat, "Daftar Penyusutan Alat", "PenyusutanAlat.fr3"},
        {rkPenyusutanMedisNonMedis, "Daftar Penyusutan MedisNonMedis", "PenyusutanMedisNonMedis.fr3"},
        {rkPenyusutanRuangan, "Daftar Penyusutan Ruangan", "PenyusutanRuangan.fr3"},
        {rkPenyusutanTanah, "Daftar Penyusutan Tanah", "PenyusutanTanah.fr3"},
    };
    return reports;
}

QList<int> ReportKinds()
{
    QList<int> kinds;
    for (const TKindReport &r : OtherReports())
        kinds << r.number;
    for (const TDocumentKind *k : DocumentKinds())
        for (const TKindReport &r : k->reports)
            kinds << r.number;
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

bool IsReportKind(int kind)
{
    return ReportKinds().contains(kind);
}

namespace {

// The entry of a report kind, and the document kind printed with it (nullptr for the others);
// nullptr when the number is no report kind.
const TKindReport *FindReport(int kind, const TDocumentKind *&document)
{
    document = nullptr;
    for (const TKindReport &r : OtherReports())
        if (r.number == kind)
            return &r;
    document = DocumentKindOfReport(kind);
    if (document)
        for (const TKindReport &r : document->reports)
            if (r.number == kind)
                return &r;
    return nullptr;
}

} // namespace

QString ReportKindName(int kind)
{
    const TDocumentKind *document = nullptr;
    const TKindReport *report = FindReport(kind, document);
    return !report ? QString() : document ? document->ReportName(*report) : report->name;
}

QString ReportTemplateName(int kind)
{
    const TDocumentKind *document = nullptr;
    const TKindReport *report = FindReport(kind, document);
    return !report ? QString() : document ? document->TemplateName(*report) : report->templateName;
}

int AttendanceReportKind(const QString &jenis)
{
    for (const TDocumentKind *k : DocumentKinds())
        if (k->reports.size() > 1)
            for (qsizetype i = 0; i < k->details.size() && i < k->reports.size(); ++i)
                if (k->details.at(i).whenValue == jenis)
                    return k->reports.at(i).number;
    return 0;
}

QString ReportSQL(int kind, const QVariant &id)
{
    return ReportSQL(kind, id, KvDB()->dbklinova);
}

QString ReportSQL(int kind, const QVariant &idValue, const QString &db)
{
    const QString id = QuoteSQL(idValue.toString());
    if (const TDocumentKind *letter = LetterKindOfReport(kind)) {
        const QString special = SpecialLetterSQL(kind, *letter, db, id);
        return (special.isEmpty() ? LetterSQL(*letter, db, id) : special) + letter->reportOrder;
    }
    switch (kind) {
    case 1:
        return QStringLiteral("select * from nota where nonota=") + id;
    case 2:
    case 3:
    case 4:
        return Regulation(kind - 1, id);
    case 5:
        return QStringLiteral("SELECT nomor, instansi, tgldibuat,judul,isi FROM adm_reg_4 a WHERE id =") + id;
    case 6:
        return QStringLiteral("select unit, nomor,revisi,tglterbit, judul, nojenis, jenis, isi FROM sop order by nojenis");
    case 7:
        return QStringLiteral("select *, terbilang(day(tglterbit)) as terbilangtglterbit,  "
                              "terbilang(year(tglterbit)) as terbilangtahunterbit, ") +
               MonthNameColumn(QStringLiteral("tglterbit")) + QStringLiteral(", ") +
               WeekdayColumn(QStringLiteral("tglterbit")) + QStringLiteral("  FROM adm_reg_6 WHERE id =") + id;
    case rkPenyusutanKonstruksi:
    case rkPenyusutanAlat:
    case rkPenyusutanMedisNonMedis:
    case rkPenyusutanRuangan:
    case rkPenyusutanTanah:
        return Depreciation(kind);
    default:
        return QString();
    }
}
