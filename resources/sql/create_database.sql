-- Schema of a new Inventarisasi database: every table in dependency-free order (foreign-key
-- checks are off while it runs, so tables may reference tables created later or living in the
-- sibling application's database). Meant for an empty database: it stops at the first table
-- that already exists. The inventory tables and the region table are not here; they are created
-- and seeded at every login.
-- The employee foreign keys name `tq_wrn_klinova`.`karyawan`; the program rewrites that
-- qualifier when it creates a database (the sibling's name when that database exists on the
-- server, the new database's own `karyawan` otherwise).

SET FOREIGN_KEY_CHECKS=0;

CREATE TABLE `applog` (
  `aid` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `aname` varchar(20) NOT NULL DEFAULT '',
  `aver` varchar(10) NOT NULL DEFAULT '',
  `adate` timestamp NOT NULL DEFAULT CURRENT_TIMESTAMP,
  `alog` text,
  `aupdate` timestamp NULL DEFAULT NULL,
  PRIMARY KEY (`aid`),
  KEY `adate` (`adate`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE `jabatan` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `nama` varchar(50) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE `karyawan` (
  `idkaryawan` int(11) NOT NULL AUTO_INCREMENT,
  `nik` varchar(20) NOT NULL COMMENT 'nomor induk karyawan',
  `noktp` varchar(30) DEFAULT NULL COMMENT 'nomor KTP',
  `nama` varchar(40) DEFAULT NULL,
  `jnskelamin` enum('Laki-laki','Perempuan') DEFAULT NULL,
  `alamat` varchar(100) DEFAULT NULL,
  `notelp` varchar(20) DEFAULT NULL,
  `idjabatan` int(11) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  `tptlahir` varchar(30) DEFAULT ' ',
  `tgllahir` date DEFAULT NULL,
  `goldarah` varchar(2) DEFAULT ' ',
  PRIMARY KEY (`idkaryawan`),
  UNIQUE KEY `nik` (`nik`),
  UNIQUE KEY `noktp` (`noktp`)
) ENGINE=InnoDB AUTO_INCREMENT=1 DEFAULT CHARSET=utf8mb4;

CREATE TABLE `setting` (
  `nama` varchar(20) NOT NULL,
  `nilai` blob,
  PRIMARY KEY (`nama`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE `tempnomor` (
  `idnomor` int(11) NOT NULL AUTO_INCREMENT,
  `tabel` varchar(20) DEFAULT NULL,
  `noakhir` int(11) DEFAULT NULL,
  `prefix` varchar(5) DEFAULT NULL,
  PRIMARY KEY (`idnomor`),
  UNIQUE KEY `prefix` (`prefix`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE `user_level` (
  `idlevel` int(11) NOT NULL AUTO_INCREMENT,
  `namalevel` varchar(30) DEFAULT NULL,
  PRIMARY KEY (`idlevel`)
) ENGINE=InnoDB AUTO_INCREMENT=2 DEFAULT CHARSET=utf8mb4;

CREATE TABLE `user_hakakses` (
  `idlevel` int(11) NOT NULL DEFAULT '0',
  `idmenu` int(11) NOT NULL,
  `status` tinyint(1) DEFAULT '0',
  `tambah` tinyint(1) DEFAULT '0',
  `ubah` tinyint(1) DEFAULT '0',
  `hapus` tinyint(1) DEFAULT '0',
  `cetak` tinyint(1) DEFAULT '0',
  PRIMARY KEY (`idlevel`,`idmenu`),
  KEY `idmenu` (`idmenu`),
  KEY `iduser` (`idlevel`),
  CONSTRAINT `user_hakakses_level` FOREIGN KEY (`idlevel`) REFERENCES `user_level` (`idlevel`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE `user` (
  `iduser` int(11) NOT NULL AUTO_INCREMENT,
  `uname` varchar(20) DEFAULT NULL,
  `nama` varchar(40) DEFAULT NULL,
  `idkaryawan` int(11) DEFAULT NULL,
  `pwd` varchar(50) DEFAULT NULL,
  `idlevel` int(11) NOT NULL,
  `aktif` tinyint(4) DEFAULT '1',
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`iduser`),
  UNIQUE KEY `uname` (`uname`),
  KEY `idlevel` (`idlevel`),
  CONSTRAINT `user_fk_new` FOREIGN KEY (`idlevel`) REFERENCES `user_level` (`idlevel`)
) ENGINE=InnoDB AUTO_INCREMENT=2 DEFAULT CHARSET=utf8mb4;

CREATE TABLE `namadatabase` (
  `idapp` int(11) NOT NULL,
  `appname` varchar(20) DEFAULT NULL,
  `databasename` varchar(30) DEFAULT NULL,
  PRIMARY KEY (`idapp`) USING BTREE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE `informasitemp` (
  `idx` SMALLINT(6) NOT NULL AUTO_INCREMENT,
  `informasi` VARCHAR(220) DEFAULT NULL,
  PRIMARY KEY (`idx`)
) ENGINE=InnoDB AUTO_INCREMENT=9 DEFAULT CHARSET=utf8mb4;

INSERT INTO `informasitemp` (`idx`,`informasi`) VALUES
  (1,'Laksanakan'),
  (2,'Ajukan Usulan/ Pertimbangan'),
  (3,'Siapkan Laporan'),
  (4,'Edarkan/ Umumkan'),
  (5,'Gandakan/ Fotocopy'),
  (6,'Buat Balasan'),
  (7,'Biarkan'),
  (8,'');

CREATE TABLE `adm_reg_1` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL,
  `nomor` VARCHAR(50) DEFAULT NULL,
  `instansi` VARCHAR(20) DEFAULT NULL,
  `tgldibuat` DATETIME DEFAULT NULL,
  `judul` VARCHAR(200) DEFAULT NULL,
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='Peraturan Direktur';

CREATE TABLE `adm_reg_1_dtl` (
  `id_header` INT(11) NOT NULL,
  `idx` TINYINT(3) NOT NULL,
  `jenis` ENUM('menimbang','mengingat','menetapkan') NOT NULL,
  `keterangan` VARCHAR(255) DEFAULT NULL,
  PRIMARY KEY (`id_header`,`idx`,`jenis`),
  CONSTRAINT `adm_reg_1_dtl_ibfk_1` FOREIGN KEY (`id_header`) REFERENCES `adm_reg_1` (`id`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE `adm_reg_2` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL,
  `nomor` VARCHAR(50) DEFAULT NULL,
  `instansi` VARCHAR(20) DEFAULT NULL,
  `tgldibuat` DATETIME DEFAULT NULL,
  `judul` VARCHAR(200) DEFAULT NULL,
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='Keputusan Direktur';

CREATE TABLE `adm_reg_2_dtl` (
  `id_header` INT(11) NOT NULL,
  `idx` TINYINT(3) NOT NULL,
  `jenis` ENUM('menimbang','mengingat','menetapkan') NOT NULL,
  `keterangan` VARCHAR(255) DEFAULT NULL,
  PRIMARY KEY (`id_header`,`idx`,`jenis`),
  CONSTRAINT `adm_reg_2_dtl_ibfk_1` FOREIGN KEY (`id_header`) REFERENCES `adm_reg_2` (`id`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE `adm_reg_3` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL,
  `nomor` VARCHAR(50) DEFAULT NULL,
  `instansi` VARCHAR(20) DEFAULT NULL,
  `tgldibuat` DATETIME DEFAULT NULL,
  `judul` VARCHAR(200) DEFAULT NULL,
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='Instruksi Direktur';

CREATE TABLE `adm_reg_3_dtl` (
  `id_header` INT(11) NOT NULL,
  `idx` TINYINT(3) NOT NULL,
  `jenis` ENUM('menimbang','mengingat','kepada','menginstruksikan') NOT NULL,
  `keterangan` VARCHAR(255) DEFAULT NULL,
  PRIMARY KEY (`id_header`,`idx`,`jenis`),
  CONSTRAINT `adm_reg_3_dtl_ibfk_1` FOREIGN KEY (`id_header`) REFERENCES `adm_reg_3` (`id`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE `adm_reg_4` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL,
  `nomor` VARCHAR(50) DEFAULT NULL,
  `instansi` VARCHAR(20) DEFAULT NULL,
  `tgldibuat` DATETIME DEFAULT NULL,
  `judul` VARCHAR(200) DEFAULT NULL,
  `isi` TEXT,
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='Surat Edaran Direktur';

CREATE TABLE `adm_reg_5` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL,
  `unit` VARCHAR(200) DEFAULT NULL,
  `unit_lain` VARCHAR(200) DEFAULT NULL,
  `dokumen_lain` TEXT,
  `nomor` VARCHAR(50) DEFAULT NULL,
  `revisi` TINYINT(4) DEFAULT NULL,
  `tglterbit` DATETIME DEFAULT NULL,
  `judul` VARCHAR(200) DEFAULT NULL,
  `pengertian` TEXT,
  `tujuan` TEXT,
  `kebijakan` TEXT,
  `prosedur` TEXT,
  `revisi_sblm` INT(11) DEFAULT NULL,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='Standar Prosedur Operasional';

CREATE TABLE `adm_reg_6` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL,
  `unit` VARCHAR(200) DEFAULT NULL,
  `tglterbit` DATETIME DEFAULT NULL,
  `judul` VARCHAR(200) DEFAULT NULL,
  `jenis` ENUM('INTERNAL','EKSTERNAL') DEFAULT NULL,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `tempat` TEXT,
  `pihak1nama` VARCHAR(100) DEFAULT NULL,
  `pihak1wn` VARCHAR(100) DEFAULT NULL,
  `pihak1ktp` VARCHAR(100) DEFAULT NULL,
  `pihak1pekerjaan` VARCHAR(100) DEFAULT NULL,
  `pihak1alamat` TEXT,
  `pihak2nama` VARCHAR(100) DEFAULT NULL,
  `pihak2wn` VARCHAR(100) DEFAULT NULL,
  `pihak2ktp` VARCHAR(100) DEFAULT NULL,
  `pihak2pekerjaan` VARCHAR(100) DEFAULT NULL,
  `pihak2alamat` TEXT,
  `isi` TEXT,
  `saksi1nama` VARCHAR(100) DEFAULT NULL,
  `saksi2nama` VARCHAR(100) DEFAULT NULL,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='Perjanjian';

CREATE TABLE `sop` (
  `unit` VARCHAR(200) DEFAULT NULL,
  `nomor` VARCHAR(200) DEFAULT NULL,
  `revisi` VARCHAR(200) DEFAULT NULL,
  `tglterbit` DATETIME DEFAULT NULL,
  `judul` VARCHAR(200) DEFAULT NULL,
  `nojenis` VARCHAR(200) DEFAULT NULL,
  `jenis` VARCHAR(200) DEFAULT NULL,
  `isi` TEXT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE `a_suratbiasa` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `unit` VARCHAR(200) DEFAULT NULL COMMENT 'unit yg bersangkutan',
  `perihal` TEXT,
  `tempat` TEXT,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `idpembuat` INT(11) NOT NULL,
  `isi` TEXT,
  `tembusan` TEXT,
  `lampiran` TEXT,
  `kepada` VARCHAR(100) DEFAULT NULL,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='SuratBiasa';

CREATE TABLE `b_suratketerangan` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `unit` VARCHAR(200) DEFAULT NULL,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `idditerangkan` INT(11) NOT NULL,
  `idmenerangkan` INT(11) NOT NULL,
  `maksud` TEXT,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='SuratKeterangan';

CREATE TABLE `c_suratperintah` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `unit` VARCHAR(200) DEFAULT NULL,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `idditerangkan` INT(11) NOT NULL,
  `idmenerangkan` INT(11) NOT NULL,
  `untuk` TEXT,
  `tembusan` TEXT,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='SuratPerintah';

CREATE TABLE `cuti` (
  `idcuti` INT(11) NOT NULL AUTO_INCREMENT,
  `nama` VARCHAR(150) NOT NULL,
  PRIMARY KEY (`idcuti`)
) ENGINE=InnoDB AUTO_INCREMENT=7 DEFAULT CHARSET=utf8mb4;

INSERT INTO `cuti` (`idcuti`,`nama`) VALUES
  (1,'tahunan'),
  (2,'bersalin'),
  (3,'sakit'),
  (4,'khusus'),
  (5,'diluar tanggungan'),
  (6,'keguguran kandungan');

CREATE TABLE `d_permohonancuti` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut PERMOHONAN CUTI',
  `unit` VARCHAR(200) DEFAULT NULL,
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit PERMOHONAN CUTI',
  `nomor` VARCHAR(100) DEFAULT NULL,
  `kepada` VARCHAR(100) DEFAULT NULL,
  `idkaryawan` INT(11) NOT NULL,
  `bagian` VARCHAR(100) DEFAULT NULL,
  `telp` VARCHAR(100) DEFAULT NULL,
  `jenisijin` VARCHAR(100) DEFAULT NULL,
  `tglmulai` DATETIME DEFAULT NULL,
  `tglselesai` DATETIME DEFAULT NULL,
  `tglmasuk` DATETIME DEFAULT NULL,
  `alamatcuti` TEXT,
  `telpcuti` VARCHAR(100) DEFAULT NULL,
  `idatasan` INT(11) NOT NULL,
  `idmengetahui` INT(11) NOT NULL,
  `idcuti` INT(11) NOT NULL,
  `perwakilan` INT(11) DEFAULT NULL,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`),
  KEY `idkaryawan` (`idkaryawan`),
  KEY `idcuti` (`idcuti`),
  KEY `idatasan` (`idatasan`),
  KEY `idmengetahui` (`idmengetahui`),
  KEY `perwakilan` (`perwakilan`),
  CONSTRAINT `d_permohonancuti_ibfk_1` FOREIGN KEY (`idkaryawan`) REFERENCES `tq_wrn_klinova`.`karyawan` (`idkaryawan`),
  CONSTRAINT `d_permohonancuti_ibfk_2` FOREIGN KEY (`idcuti`) REFERENCES `cuti` (`idcuti`),
  CONSTRAINT `d_permohonancuti_ibfk_3` FOREIGN KEY (`idatasan`) REFERENCES `tq_wrn_klinova`.`karyawan` (`idkaryawan`),
  CONSTRAINT `d_permohonancuti_ibfk_4` FOREIGN KEY (`idmengetahui`) REFERENCES `tq_wrn_klinova`.`karyawan` (`idkaryawan`),
  CONSTRAINT `d_permohonancuti_ibfk_5` FOREIGN KEY (`perwakilan`) REFERENCES `tq_wrn_klinova`.`karyawan` (`idkaryawan`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='-';

CREATE TABLE `e_balasanpermohonancuti` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut BALASAN',
  `unit` VARCHAR(200) DEFAULT NULL,
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit BALASAN',
  `nomor` VARCHAR(100) DEFAULT NULL,
  `idpermohonan` VARCHAR(100) DEFAULT NULL,
  `idkaryawan` INT(11) NOT NULL,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='-';

CREATE TABLE `f_permohonanijin` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut PERMOHONAN IJIN',
  `unit` VARCHAR(200) DEFAULT NULL,
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit PERMOHONAN IJIN',
  `nomor` VARCHAR(100) DEFAULT NULL,
  `kepada` VARCHAR(100) DEFAULT NULL,
  `idkaryawan` INT(11) NOT NULL,
  `bagian` VARCHAR(100) DEFAULT NULL,
  `telp` VARCHAR(100) DEFAULT NULL,
  `jenisijin` VARCHAR(100) DEFAULT NULL,
  `tglmulai` DATETIME DEFAULT NULL,
  `tglselesai` DATETIME DEFAULT NULL,
  `tglmasuk` DATETIME DEFAULT NULL,
  `alamatcuti` TEXT,
  `telpcuti` VARCHAR(100) DEFAULT NULL,
  `idatasan` INT(11) NOT NULL,
  `idmengetahui` INT(11) NOT NULL,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='-';

CREATE TABLE `g_suratkuasa` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `unit` VARCHAR(200) DEFAULT NULL,
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `nomor` VARCHAR(100) DEFAULT NULL,
  `idpihak1` VARCHAR(100) DEFAULT NULL,
  `pihak1ktp` VARCHAR(100) DEFAULT NULL,
  `pihak1alamat` TEXT,
  `idpihak2` VARCHAR(100) DEFAULT NULL,
  `pihak2ktp` VARCHAR(100) DEFAULT NULL,
  `pihak2alamat` TEXT,
  `isi` TEXT,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='SURAT KUASA';

CREATE TABLE `h_suratundangan` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `unit` VARCHAR(200) DEFAULT NULL,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `lampiran` TEXT,
  `perihal` TEXT,
  `kepada` VARCHAR(100) DEFAULT NULL,
  `pembukaan` TEXT,
  `tglacara` DATETIME DEFAULT NULL,
  `tempatacara` TEXT,
  `acara` TEXT,
  `penutup` TEXT,
  `idpembuat` INT(11) NOT NULL,
  `tembusan` TEXT,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='SuratUndangan';

CREATE TABLE `i_suratpanggilan` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `unit` VARCHAR(200) DEFAULT NULL,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `sifat` VARCHAR(100) DEFAULT NULL,
  `lampiran` TEXT,
  `perihal` VARCHAR(100) NOT NULL DEFAULT 'Perihal',
  `idkepada` INT(11) NOT NULL,
  `instansitujuan` VARCHAR(200) DEFAULT NULL,
  `tglacara` DATETIME DEFAULT NULL,
  `tempatacara` TEXT,
  `menghadapkepada` VARCHAR(200) DEFAULT NULL,
  `menghadapalamat` TEXT,
  `untuk` TEXT,
  `idpembuat` INT(11) NOT NULL,
  `tembusan` TEXT,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='SuratPanggilan';

CREATE TABLE `j_memorandum` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `unit` VARCHAR(200) DEFAULT NULL,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `idkepada` INT(11) NOT NULL,
  `idpembuat` INT(11) NOT NULL,
  `isi` TEXT,
  `tembusan` TEXT,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='Memorandum';

CREATE TABLE `k_pengumuman` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `unit` VARCHAR(200) DEFAULT NULL,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `tentang` VARCHAR(200) DEFAULT NULL,
  `idpembuat` INT(11) NOT NULL,
  `isi` TEXT,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='Pengumuman';

CREATE TABLE `m_suratpengantar` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `unit` VARCHAR(200) DEFAULT NULL,
  `kepada` VARCHAR(100) DEFAULT NULL,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `idpengirim` INT(11) NOT NULL,
  `idpenerima` INT(11) NOT NULL,
  `tglterima` DATETIME DEFAULT NULL,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='SuratPengantar';

CREATE TABLE `m_suratpengantar_dtl` (
  `id` INT(11) NOT NULL DEFAULT '0',
  `idx` INT(11) NOT NULL AUTO_INCREMENT,
  `jenis` VARCHAR(100) DEFAULT NULL,
  `banyaknya` DECIMAL(19,4) NOT NULL DEFAULT '0.0000',
  `keterangan` VARCHAR(255) DEFAULT NULL,
  PRIMARY KEY (`idx`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE `n_lembardisposisi` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `nomor` VARCHAR(100) DEFAULT NULL,
  `unit` VARCHAR(100) DEFAULT NULL,
  `indeks` INT(11) DEFAULT NULL,
  `nourut` INT(11) DEFAULT NULL,
  `kode` VARCHAR(100) DEFAULT NULL,
  `tglpenyelesaian` DATETIME DEFAULT NULL,
  `isiringkas` TEXT,
  `asalsurat` VARCHAR(100) DEFAULT NULL,
  `tglterima` DATETIME DEFAULT NULL,
  `lampiran` TEXT,
  `catatan` TEXT,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='LembarDisposisi';

CREATE TABLE `n_lembardisposisiinformasi` (
  `id` INT(11) NOT NULL,
  `idx` INT(11) NOT NULL,
  `informasi` TEXT,
  PRIMARY KEY (`id`,`idx`),
  CONSTRAINT `n_lembardisposisiinformasi_ibfk_1` FOREIGN KEY (`id`) REFERENCES `n_lembardisposisi` (`id`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE `n_lembardisposisitujuan` (
  `id` INT(11) NOT NULL,
  `idx` INT(11) NOT NULL,
  `idkaryawan` INT(11) NOT NULL,
  PRIMARY KEY (`id`,`idkaryawan`),
  KEY `idkaryawan` (`idkaryawan`),
  CONSTRAINT `n_lembardisposisitujuan_ibfk_1` FOREIGN KEY (`idkaryawan`) REFERENCES `tq_wrn_klinova`.`karyawan` (`idkaryawan`),
  CONSTRAINT `n_lembardisposisitujuan_ibfk_2` FOREIGN KEY (`id`) REFERENCES `n_lembardisposisi` (`id`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE `o_beritaacara` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `unit` VARCHAR(200) DEFAULT NULL,
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `judul` VARCHAR(200) DEFAULT NULL,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `isi` TEXT,
  `idsaksi1` INT(11) NOT NULL,
  `idsaksi2` INT(11) NOT NULL,
  `idpenanggungjawab` INT(11) NOT NULL,
  `idatasan` INT(11) NOT NULL,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='SOP';

CREATE TABLE `q_rekomendasi` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `unit` VARCHAR(200) DEFAULT NULL,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `judul` VARCHAR(200) DEFAULT NULL,
  `idpembuat` INT(11) NOT NULL,
  `isi` TEXT,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='Pengumuman';

CREATE TABLE `r_daftarhadir` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `instansi` VARCHAR(200) DEFAULT NULL,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `tempat` VARCHAR(200) DEFAULT NULL,
  `agenda` VARCHAR(255) DEFAULT NULL,
  `jenis` ENUM('Rapat Direksi','Rapat Karyawan','Tamu Dari Luar Instansi','Pertemuan dengan Masyarakat Umum') DEFAULT NULL,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='DAFTARHADIR';

CREATE TABLE `r_daftarhadirdetail` (
  `id` INT(11) DEFAULT NULL,
  `idx` TINYINT(6) DEFAULT NULL,
  `idkaryawan` INT(11) DEFAULT NULL,
  `bagian` VARCHAR(200) DEFAULT NULL,
  `instansiluar` VARCHAR(200) DEFAULT NULL,
  `alamat` TEXT,
  `notelp` VARCHAR(100) DEFAULT NULL,
  KEY `id` (`id`),
  CONSTRAINT `r_daftarhadirdetail_ibfk_1` FOREIGN KEY (`id`) REFERENCES `r_daftarhadir` (`id`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='DAFTARHADIR';

CREATE TABLE `s1_notulen` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut NOTULEN',
  `instansi` VARCHAR(200) DEFAULT NULL,
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit NOTULEN',
  `nomor` VARCHAR(100) DEFAULT NULL,
  `judul` VARCHAR(150) NOT NULL,
  `tempat` VARCHAR(100) DEFAULT NULL,
  `idpimpinan` INT(11) NOT NULL,
  `idpimpinan2` INT(11) DEFAULT NULL,
  `idnotulis` INT(11) NOT NULL,
  `catatan` TEXT,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`),
  KEY `idpimpinan` (`idpimpinan`),
  KEY `idpimpinan2` (`idpimpinan2`),
  CONSTRAINT `s1_notulen_ibfk_1` FOREIGN KEY (`idpimpinan`) REFERENCES `tq_wrn_klinova`.`karyawan` (`idkaryawan`),
  CONSTRAINT `s1_notulen_ibfk_2` FOREIGN KEY (`idpimpinan2`) REFERENCES `tq_wrn_klinova`.`karyawan` (`idkaryawan`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='-';

CREATE TABLE `s1_notulendetail` (
  `id` INT(11) NOT NULL,
  `idx` TINYINT(3) NOT NULL,
  `idanggota` INT(11) NOT NULL,
  PRIMARY KEY (`id`,`idx`,`idanggota`),
  KEY `idanggota` (`idanggota`),
  CONSTRAINT `s1_notulendetail_ibfk_1` FOREIGN KEY (`id`) REFERENCES `s1_notulen` (`id`) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT `s1_notulendetail_ibfk_2` FOREIGN KEY (`idanggota`) REFERENCES `tq_wrn_klinova`.`karyawan` (`idkaryawan`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE `s_sertifikasipelatihan` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `unit` VARCHAR(200) DEFAULT NULL,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `fasilitator` VARCHAR(200) DEFAULT NULL,
  `idpembuat` INT(11) NOT NULL,
  `idpeserta` INT(11) NOT NULL,
  `isi` TEXT,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='SertifikasiPelatihan';

CREATE TABLE `t_pernyataan` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `unit` VARCHAR(200) DEFAULT NULL,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `judul` VARCHAR(200) DEFAULT NULL,
  `idpembuat` INT(11) NOT NULL,
  `idpejabat` INT(11) NOT NULL,
  `isi` TEXT,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='Pernyataan';

CREATE TABLE `surattugas` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `unit` VARCHAR(200) DEFAULT NULL,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `idditugaskan` INT(11) NOT NULL,
  `idmenugaskan` INT(11) NOT NULL,
  `tanggalacara` DATETIME DEFAULT NULL,
  `acara` TEXT,
  `tempat` TEXT,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE `suratperjalanandinas` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `unit` VARCHAR(200) DEFAULT NULL,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `idditugaskan` INT(11) NOT NULL,
  `idmenugaskan` INT(11) NOT NULL,
  `acara` TEXT,
  `tanggalacara` DATETIME DEFAULT NULL,
  `tempat` TEXT,
  `tanggaltujuan` DATETIME DEFAULT NULL,
  `tempattujuan` TEXT,
  `tanggalberangkat` DATETIME DEFAULT NULL,
  `tempatberangkat` TEXT,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `hasilpertemuan` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `no` INT(11) DEFAULT NULL COMMENT 'no urut',
  `tglterbit` DATETIME DEFAULT NULL COMMENT 'tgl terbit',
  `instansi` VARCHAR(200) DEFAULT NULL,
  `nomor` VARCHAR(100) DEFAULT NULL,
  `tglacara` DATETIME DEFAULT NULL,
  `tempat` VARCHAR(200) DEFAULT NULL,
  `agenda` VARCHAR(255) DEFAULT NULL,
  `idditugaskan` INT(11) NOT NULL,
  `idmenugaskan` INT(11) NOT NULL,
  `aktif` TINYINT(1) DEFAULT '1',
  `iduser` INT(11) DEFAULT NULL,
  `tgledit` TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='HASILRATAPPERTEMUANPELATIHAN';

CREATE TABLE IF NOT EXISTS `hasilpertemuan_laporan` (
  `id` INT(11) DEFAULT NULL,
  `idx` TINYINT(6) DEFAULT NULL COMMENT 'no urut',
  `hasillaporan` TEXT,
  KEY `id` (`id`),
  CONSTRAINT `hasilpertemuan_laporan_ibfk_1` FOREIGN KEY (`id`) REFERENCES `hasilpertemuan` (`id`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='HASILRATAPPERTEMUANPELATIHAN';

CREATE TABLE IF NOT EXISTS `hasilpertemuan_tindaklanjut` (
  `id` INT(11) DEFAULT NULL,
  `idx` TINYINT(6) DEFAULT NULL COMMENT 'no urut',
  `tindaklanjut` TEXT,
  KEY `id` (`id`),
  CONSTRAINT `hasilpertemuan_tindaklanjut_ibfk_1` FOREIGN KEY (`id`) REFERENCES `hasilpertemuan` (`id`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='HASILRATAPPERTEMUANPELATIHAN';

SET FOREIGN_KEY_CHECKS=1;
