#pragma once
// The letter tables whose sample letters the report fixtures replace with letters of their own
// (the fixtures know those letters' values): the leave letters and the simple letter kinds the
// sample data fills beside the ordinary letter, certificate, order, invitation, memo and
// announcement.

#include <QStringList>

inline const QStringList SampledKinds = {"d_permohonancuti", "e_balasanpermohonancuti", "f_permohonanijin",
                                         "g_suratkuasa",     "i_suratpanggilan",        "o_beritaacara",
                                         "q_rekomendasi",    "s_sertifikasipelatihan",  "t_pernyataan",
                                         "surattugas",       "suratperjalanandinas"};
