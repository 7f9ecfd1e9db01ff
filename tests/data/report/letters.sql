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
-- A cover letter with its item lines.
INSERT INTO m_suratpengantar (id, no, tglterbit, unit, kepada, nomor, idpengirim, idpenerima, tglterima, iduser) VALUES
(1, 1, '2026-02-09 09:00:00', 'RSU', 'Kepala Instalasi Farmasi', '001/RSU/S.PTAR/II/2026', 34, 28, '2026-02-10 10:00:00', 1);
INSERT INTO m_suratpengantar_dtl (id, idx, jenis, banyaknya, keterangan) VALUES
(1, 1, 'Kertas HVS A4 70 gram', 1250, 'Untuk keperluan administrasi resep'),
(1, 2, 'Tinta printer hitam', 12, 'Printer Instalasi Farmasi'),
(1, 3, 'Map ordner', 2.5, 'Lusin'),
(1, 4, 'Buku register obat', 4, NULL);
-- Attendance lists of the four meeting kinds; the staff meeting has all forty employees.
INSERT INTO r_daftarhadir (id, no, tglterbit, instansi, nomor, tempat, agenda, jenis, iduser) VALUES
(1, 1, '2026-01-12 09:00:00', 'RSUD', '001/HADIR/RSUD/I/2026', 'Ruang Rapat Direksi Lantai 2', 'Evaluasi kinerja triwulan IV tahun 2025', 'Rapat Direksi', 1),
(2, 2, '2026-02-02 13:30:00', 'RSUD', '002/HADIR/RSUD/II/2026', 'Aula Gedung Diklat', 'Sosialisasi tata cara pencatatan barang inventaris ruangan', 'Rapat Karyawan', 1),
(3, 3, '2026-03-05 10:00:00', 'RSUD', '003/HADIR/RSUD/III/2026', 'Ruang Rapat Bagian Umum', 'Kunjungan studi banding pengelolaan aset', 'Tamu Dari Luar Instansi', 1),
(4, 4, '2026-04-08 19:30:00', 'RSUD', '004/HADIR/RSUD/IV/2026', 'Balai Warga RW 05 Kelurahan Kedungmundu', 'Sosialisasi rencana pembangunan gedung rawat inap', 'Pertemuan dengan Masyarakat Umum', 1);
INSERT INTO r_daftarhadirdetail (id, idx, idkaryawan) VALUES
(1, 1, 1), (1, 2, 2), (1, 3, 3), (1, 4, 4), (1, 5, 5);
INSERT INTO r_daftarhadirdetail (id, idx, idkaryawan, bagian)
SELECT 2, idkaryawan, idkaryawan, CASE WHEN idkaryawan <= 9 THEN 'Manajemen' WHEN idkaryawan <= 21 THEN 'Pelayanan Medis'
  WHEN idkaryawan <= 31 THEN 'Pelayanan Penunjang' ELSE 'Bagian Umum' END FROM karyawan WHERE idkaryawan BETWEEN 1 AND 40;
INSERT INTO r_daftarhadirdetail (id, idx, bagian, instansiluar, notelp) VALUES
(3, 1, 'Drs. Haryono, M.Si.', 'Kepala Bagian Umum RSUD Kabupaten Kendal', '081325551001'),
(3, 2, 'Siti Rohmah, S.E.', 'Pengurus Barang RSUD Kabupaten Kendal', '081325551002'),
(3, 3, 'Bambang Irawan', 'Staf Bidang Aset BPKAD Kabupaten Kendal', '081325551003');
INSERT INTO r_daftarhadirdetail (id, idx, bagian, alamat, notelp) VALUES
(4, 1, 'Suwarno', 'Jl. Kedungmundu Raya No. 12 RT 03 RW 05', '081390001001'),
(4, 2, 'Hj. Maryam', 'Jl. Sambiroto II No. 7 RT 01 RW 05', '081390001002'),
(4, 3, 'Agus Salim', 'Perum Kedungmundu Indah Blok C-9', NULL),
(4, 4, 'Ketut Widana', 'Jl. Kedungmundu Baru No. 44 RT 04 RW 05', '081390001004');
-- Minutes with their members.
INSERT INTO s1_notulen (id, no, instansi, tglterbit, nomor, judul, tempat, idpimpinan, idpimpinan2, idnotulis, catatan, iduser) VALUES
(1, 1, 'RSUD', '2026-06-15 09:00:00', '001/NOTULEN/RSUD/VI/2026', 'Rapat Persiapan Stock Opname Semester I', 'Ruang Rapat Direksi', 1, 7, 33,
  '1. Stock opname dilaksanakan tanggal 22 sampai 26 Juni 2026 di seluruh ruangan.\n2. Setiap kepala ruangan menyiapkan Kartu Inventaris Ruangan yang terbaru.\n3. Barang rusak berat dikumpulkan di gudang Bagian Umum untuk diusulkan penghapusannya.\n4. Hasil stock opname dilaporkan kepada Direktur paling lambat tanggal 30 Juni 2026.', 1);
INSERT INTO s1_notulendetail (id, idx, idanggota) VALUES
(1, 1, 3), (1, 2, 5), (1, 3, 8), (1, 4, 14), (1, 5, 28), (1, 6, 34);
-- A disposition sheet with its recipients and the default instructions.
INSERT INTO n_lembardisposisi (id, no, tglterbit, nomor, unit, indeks, nourut, kode, tglpenyelesaian, isiringkas, asalsurat,
  tglterima, lampiran, catatan, iduser) VALUES
(1, 1, '2026-07-06 09:00:00', '001/LDISPOSISI/RSUD/VII/2026', 'RSUD', 27, 112, '028/BMD', '2026-07-20 00:00:00',
  'Permintaan data barang milik daerah untuk penyusunan laporan semester I tahun 2026',
  'Badan Pengelola Keuangan dan Aset Daerah Kota Semarang', '2026-07-03 00:00:00', '1 (satu) berkas formulir isian',
  'Mohon data diserahkan lengkap sebelum batas waktu dan tembusan disampaikan kepada Direktur.', 1);
INSERT INTO n_lembardisposisitujuan (id, idx, idkaryawan) VALUES (1, 1, 7), (1, 2, 34), (1, 3, 8);
INSERT INTO n_lembardisposisiinformasi (id, idx, informasi) VALUES
(1, 1, 'Laksanakan'), (1, 2, 'Ajukan Usulan/ Pertimbangan'), (1, 3, 'Siapkan Laporan'), (1, 4, 'Edarkan/ Umumkan'),
(1, 5, 'Gandakan/ Fotocopy'), (1, 6, 'Buat Balasan'), (1, 7, 'Biarkan'), (1, 8, '');
-- Meeting results with their report and follow-up lines.
INSERT INTO hasilpertemuan (id, no, tglterbit, instansi, nomor, tglacara, tempat, agenda, idditugaskan, idmenugaskan, iduser) VALUES
(1, 1, '2026-08-24 09:00:00', 'RSUD', '001/RAPAT/RSUD/VIII/2026', '2026-08-20 08:00:00', 'Balai Pelatihan Kesehatan Provinsi Jawa Tengah',
  'Pelatihan Penatausahaan Barang Milik Daerah', 34, 7, 1);
INSERT INTO hasilpertemuan_laporan (id, idx, hasillaporan) VALUES
(1, 1, 'Pelatihan diikuti oleh 45 pengurus barang dari rumah sakit dan puskesmas se-Jawa Tengah.'),
(1, 2, 'Materi meliputi penggolongan dan kodefikasi barang, pencatatan Kartu Inventaris Ruangan, penyusutan, serta rekonsiliasi dengan laporan keuangan.'),
(1, 3, 'Setiap peserta wajib menyusun rencana kerja pemutakhiran data barang di unit kerjanya.');
INSERT INTO hasilpertemuan_tindaklanjut (id, idx, tindaklanjut) VALUES
(1, 1, 'Memutakhirkan Kartu Inventaris Ruangan seluruh unit paling lambat akhir September 2026.'),
(1, 2, 'Menyusun usulan penghapusan barang rusak berat kepada Direktur.');
