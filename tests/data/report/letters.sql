-- Letters of the kinds the sample data leaves out, and one ordinary letter whose body runs over
-- several pages. Employee ids are the sample employees (1 = Direktur, 7 = Kepala Bagian Umum).
INSERT INTO d_permohonancuti (id, no, unit, tglterbit, nomor, kepada, idkaryawan, bagian, telp, jenisijin, tglmulai,
  tglselesai, tglmasuk, alamatcuti, telpcuti, idatasan, idmengetahui, idcuti, perwakilan, iduser) VALUES
(1, 1, 'RSUD', '2026-03-02 09:00:00', '001/RSUD/CUTI/III/2026', 'Direktur RSUD', 22, 'Instalasi Rawat Inap',
  '081234567890', 'urusan keluarga', '2026-03-09 00:00:00', '2026-03-11 00:00:00', '2026-03-12 00:00:00',
  'Jl. Pemuda No. 12, Kendal', '081298765432', 14, 7, 1, 23, 1),
(2, 2, 'RSUD', '2026-05-04 09:00:00', '002/RSUD/CUTI/V/2026', 'Direktur RSUD', 22, 'Instalasi Rawat Inap',
  '081377788899', 'Pemulihan kesehatan', '2026-05-04 00:00:00', '2026-05-05 00:00:00', '2026-05-06 00:00:00',
  'Jl. Veteran No. 3, Semarang', '081377788899', 14, 7, 3, 25, 1);
INSERT INTO e_balasanpermohonancuti (id, no, unit, tglterbit, nomor, idpermohonan, idkaryawan, iduser) VALUES
(1, 1, 'RSUD', '2026-03-04 09:00:00', '001/RSUD/BALASAN/III/2026', '1', 1, 1);
INSERT INTO f_permohonanijin (id, no, unit, tglterbit, nomor, kepada, idkaryawan, bagian, telp, jenisijin, tglmulai,
  tglselesai, tglmasuk, alamatcuti, telpcuti, idatasan, idmengetahui, iduser) VALUES
(1, 1, 'RSUD', '2026-04-13 09:00:00', '001/RSUD/IJIN/IV/2026', 'Kepala Bagian Umum', 33, 'Bagian Umum',
  '085612345678', 'Mengurus perpanjangan SIM', '2026-04-15 08:00:00', '2026-04-15 12:00:00', '2026-04-15 13:00:00',
  'Kantor Satpas Polrestabes Semarang', '085612345678', 7, 9, 1);
INSERT INTO g_suratkuasa (id, no, unit, tglterbit, nomor, idpihak1, pihak1ktp, pihak1alamat, idpihak2, pihak2ktp,
  pihak2alamat, isi, iduser) VALUES
(1, 1, '', '2026-03-16 09:00:00', '001/S.KUASA//III/2026', '1', '3374011503680001', 'Jl. Kedungmundu Raya No. 34, Semarang',
  '34', '3374122505800034', 'Jl. Fatmawati No. 21, Semarang',
  'Untuk mewakili Direktur menandatangani berita acara serah terima barang inventaris dari Dinas Kesehatan Kota Semarang dan mengurus segala keperluan yang berhubungan dengan hal tersebut.', 1);
INSERT INTO i_suratpanggilan (id, no, tglterbit, unit, instansitujuan, nomor, sifat, lampiran, perihal, idkepada,
  tglacara, tempatacara, menghadapkepada, menghadapalamat, untuk, idpembuat, tembusan, iduser) VALUES
(1, 1, '2026-04-20 09:00:00', 'RSUD', 'Instalasi Farmasi', '001/RSUD/S. PG/IV/2026', 'Penting', '-', 'Panggilan',
  28, '2026-04-23 10:00:00', 'Ruang Kepegawaian Lantai 1', 'Kepala Sub Bagian Kepegawaian', 'Gedung Administrasi Lantai 1',
  'Klarifikasi data kepegawaian dan kelengkapan berkas Surat Izin Praktik Apoteker', 1,
  '1. Kepala Instalasi Farmasi
2. Arsip', 1);
INSERT INTO o_beritaacara (id, no, unit, tglterbit, judul, nomor, isi, idsaksi1, idsaksi2, idpenanggungjawab, idatasan,
  iduser) VALUES
(1, 1, 'RSUD', '2026-05-11 09:00:00', 'Serah Terima Barang Inventaris', '001/RSUD/S.BA/V/2026',
  'Telah dilakukan serah terima 2 (dua) unit komputer dan 1 (satu) unit printer dari Bagian Umum kepada Instalasi Farmasi dalam keadaan baik dan lengkap.
Barang tersebut selanjutnya menjadi tanggung jawab Instalasi Farmasi dan dicatat pada Kartu Inventaris Ruangan.',
  33, 36, 34, 7, 1);
INSERT INTO q_rekomendasi (id, no, tglterbit, unit, nomor, judul, idpembuat, isi, iduser) VALUES
(1, 1, '2026-06-08 09:00:00', 'RSUD', '001/RSUD/S.REK/VI/2026', 'Penghapusan Kendaraan Dinas', 7,
  'Kendaraan dinas roda empat Nomor Polisi H 9514 XA tahun pembuatan 2008 telah diperiksa dan tidak layak pakai, sehingga direkomendasikan untuk diusulkan penghapusannya dari daftar barang milik daerah.', 1);
INSERT INTO s_sertifikasipelatihan (id, no, tglterbit, unit, nomor, fasilitator, idpembuat, idpeserta, isi, iduser) VALUES
(1, 1, '2026-07-17 09:00:00', 'SERTIFIKAT', '001/MEMO-DIR/SERTIFIKAT/VII/2026', 'Tim K3 Dinas Pemadam Kebakaran Kota Semarang',
  1, 22, 'atas partisipasinya sebagai peserta Pelatihan Penggunaan Alat Pemadam Api Ringan (APAR) yang diselenggarakan pada tanggal 15 - 16 Juli 2026', 1);
INSERT INTO t_pernyataan (id, no, tglterbit, unit, nomor, judul, idpembuat, idpejabat, isi, iduser) VALUES
(1, 1, '2026-08-03 09:00:00', 'RSUD', '001/S.Peryt/RSUD/VIII/2026', 'Tanggung Jawab Barang Inventaris', 34, 7,
  'Bertanggung jawab penuh atas pencatatan, penyimpanan dan pemeliharaan barang inventaris rumah sakit, dan bersedia mengganti barang yang hilang atau rusak karena kelalaian saya.', 1);
INSERT INTO surattugas (id, no, tglterbit, unit, nomor, idditugaskan, idmenugaskan, tanggalacara, acara, tempat, iduser) VALUES
(1, 1, '2026-09-14 09:00:00', 'RSUD', '001/ST-50/RSUD/IX/2026', 34, 1, '2026-09-17 08:00:00',
  'Rekonsiliasi data barang milik daerah semester I', 'Kantor BPKAD Kota Semarang, Jl. Pemuda No. 148', 1);
INSERT INTO suratperjalanandinas (id, no, tglterbit, unit, nomor, idditugaskan, idmenugaskan, acara, tanggalacara, tempat,
  tanggaltujuan, tempattujuan, tanggalberangkat, tempatberangkat, iduser) VALUES
(1, 1, '2026-10-05 09:00:00', 'RSUD', '001/SPD-04/RSUD/X/2026', 35, 1, 'Bimbingan teknis pemeliharaan genset',
  '2026-10-08 08:00:00', 'Balai Pelatihan Kesehatan Provinsi Jawa Tengah', '2026-10-07 00:00:00', 'Surakarta',
  '2026-10-07 00:00:00', 'RSUD Kota Semarang', 1);
INSERT INTO a_suratbiasa (id, no, tglterbit, unit, perihal, tempat, nomor, idpembuat, isi, tembusan, lampiran, kepada, iduser)
SELECT 90, 90, '2026-11-02 09:00:00', 'RSUD', 'Laporan Hasil Pemeriksaan Barang Inventaris', 'Semarang',
  '090/DIR/RSUD/XI/2026', 1,
  CONCAT('Dengan hormat,\nBersama ini kami laporkan hasil pemeriksaan fisik barang inventaris per ruangan sebagai berikut:\n',
         REPEAT('Ruangan diperiksa satu per satu: setiap barang dicocokkan dengan Kartu Inventaris Ruangan, kondisinya dicatat baik, kurang baik atau rusak berat, dan barang yang tidak ditemukan dilaporkan kepada Pengurus Barang untuk ditelusuri.\n', 30),
         'Akhir laporan pemeriksaan.'),
  '1. Kepala Dinas Kesehatan Kota Semarang\n2. Arsip', '1 (satu) berkas', 'Kepala BPKAD Kota Semarang', 1;
