#pragma once
// The letter tables whose sample letters the report fixtures replace with letters of their own
// (the fixtures know those letters' values): the leave letters, the simple letter kinds the
// sample data fills beside the ordinary letter, certificate, order, invitation, memo and
// announcement, and the letters with lines together with their line tables.

#include <QStringList>

inline const QStringList SampledKinds = {
    "d_permohonancuti",  "e_balasanpermohonancuti", "f_permohonanijin",     "g_suratkuasa",
    "i_suratpanggilan",  "o_beritaacara",           "q_rekomendasi",        "s_sertifikasipelatihan",
    "t_pernyataan",      "surattugas",              "suratperjalanandinas", "m_suratpengantar",
    "m_suratpengantar_dtl", "n_lembardisposisi",    "n_lembardisposisitujuan", "n_lembardisposisiinformasi",
    "r_daftarhadir",     "r_daftarhadirdetail",     "s1_notulen",           "s1_notulendetail",
    "hasilpertemuan",    "hasilpertemuan_laporan",  "hasilpertemuan_tindaklanjut"};

// The sampled table a fixture statement ("INSERT INTO <table> ...") fills, the first time the
// fixture names it (that is when the sample's rows go; a table may take several statements, and
// emptying it again would lose the fixture's own rows), else "". `emptied` keeps the tables named.
inline QString TableToEmpty(const QString &statement, QStringList &emptied)
{
    const QString table = statement.trimmed().section(' ', 2, 2);
    if (!SampledKinds.contains(table) || emptied.contains(table))
        return {};
    emptied << table;
    return table;
}
