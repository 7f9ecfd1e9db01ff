-- Inventory tables (and the incoming letters) brought into every database after each successful login, in this order
-- (every referenced table before the tables that reference it). A block "-- create: T" creates
-- table T when it is missing; a block "-- seed: T" fills T with its first rows and runs only
-- while T holds no row. Existing tables are never altered here (tables of older versions are
-- brought to utf8mb4 before these blocks run).

-- create: inv_skpd
CREATE TABLE if not exists `inv_skpd` (
  `kode` varchar(20),
  `nama` varchar(50) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`kode`)
);

-- create: inv_golbarang
CREATE TABLE if not exists `inv_golbarang` (
  `kode` varchar(20),
  `nama` varchar(50) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`kode`)
);

-- seed: inv_golbarang
INSERT INTO `inv_golbarang` (`kode`, `nama`, `tgledit`) VALUES
  ('01', 'Tanah', NOW()),
  ('02', 'Peralatan dan Mesin', NOW()),
  ('03', 'Gedung dan Bangunan', NOW()),
  ('04', 'Jalan, Irigasi dan Jaringan', NOW()),
  ('05', 'Aset Tetap Laiinnya', NOW()),
  ('06', 'Konstruksi dalam Pengerjaan', NOW()),
  ('07', 'Aset Lainnya', NOW());

-- create: inv_bidangbarang
CREATE TABLE if not exists `inv_bidangbarang` (
  `kode` varchar(20),
  `nama` varchar(50) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`kode`)
);

-- seed: inv_bidangbarang
INSERT INTO `inv_bidangbarang` (`kode`, `nama`, `tgledit`) VALUES
  ('01', 'Tanah Bangunan', NOW()),
  ('02', 'Alat-alat besar', NOW()),
  ('03', 'Alat-alat Angkutan', NOW()),
  ('04', 'Alat Bengkel dan Alat Ukur', NOW()),
  ('05', '-', NOW()),
  ('06', 'Alat Kantor dan Rumah Tangga', NOW()),
  ('07', 'Alat Studio dan Komunikasi', NOW()),
  ('08', 'Alat Kedokteran/ Medis', NOW()),
  ('09', 'Alat Laboratorium/ Medis', NOW()),
  ('10', '-', NOW()),
  ('11', 'Bangunan Gedung', NOW()),
  ('12', '-', NOW()),
  ('13', 'Jalan dan Jembatan', NOW()),
  ('14', '-', NOW()),
  ('15', 'Instalasi', NOW()),
  ('16', 'Jaringan', NOW()),
  ('17', 'Buku Dan Perpustakaan', NOW()),
  ('18', 'Barang Bercorak Kebudayaan', NOW()),
  ('19', '-', NOW()),
  ('20', '-', NOW()),
  ('21', 'Aset Kondisi Rusak Berat', NOW());

-- create: inv_kelompokbarang
CREATE TABLE if not exists `inv_kelompokbarang` (
  `kode` varchar(20),
  `nama` varchar(50) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`kode`)
);

-- seed: inv_kelompokbarang
INSERT INTO `inv_kelompokbarang` (`kode`, `nama`, `tgledit`) VALUES
  ('01', 'Kelompok Tanah Persil', NOW()),
  ('02', 'Kelompok Tanah Non Persil', NOW()),
  ('03', 'Kelompok Tanah Lapangan', NOW());

-- create: inv_subkelompokbarang
CREATE TABLE if not exists `inv_subkelompokbarang` (
  `kodekelompok` varchar(20),
  `kode` varchar(20),
  `nama` varchar(50) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`kodekelompok`,`kode`),
  CONSTRAINT `inv_subkelompokbarang_ibfk_1` FOREIGN KEY (`kodekelompok`) REFERENCES `inv_kelompokbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION
);

-- seed: inv_subkelompokbarang
INSERT INTO `inv_subkelompokbarang` (`kodekelompok`, `kode`, `nama`, `tgledit`) VALUES
  ('01', '01', 'Tanah  Bangunan Perumahan/Gedung Tempat Tinggal ', NOW()),
  ('01', '02', 'Tanah untuk Bangunan Gedung Perdagangan/Perusahaan', NOW()),
  ('01', '03', 'Tanah untuk Bangunan Industri ', NOW()),
  ('01', '04', 'Tanah untuk Bangunan Tempat Kerja ', NOW()),
  ('01', '05', 'Tanah untuk Bangunan Gedung Sarana Olah Raga ', NOW()),
  ('01', '06', 'Tanah untuk Bangunan Tempat Ibadah ', NOW());

-- create: inv_subsubkelompokbarang
CREATE TABLE if not exists `inv_subsubkelompokbarang` (
  `kodekelompok` varchar(20),
  `kodesubkelompok` varchar(20),
  `kode` varchar(20),
  `nama` varchar(50) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`kodekelompok`,`kodesubkelompok`,`kode`),
  CONSTRAINT `inv_subsubkelompokbarang_ibfk_1` FOREIGN KEY (`kodekelompok`,`kodesubkelompok`) REFERENCES `inv_subkelompokbarang` (`kodekelompok`,`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION
);

-- seed: inv_subsubkelompokbarang
INSERT INTO `inv_subsubkelompokbarang` (`kodekelompok`, `kodesubkelompok`, `kode`, `nama`, `tgledit`) VALUES
  ('01', '01', '001', 'Tanah Bangunan Rumah Negara Golongan I', NOW()),
  ('01', '01', '002', 'Tanah Bangunan Rumah Negara Golongan II ', NOW()),
  ('01', '01', '003', 'Tanah Bangunan Rumah Negara Golongan III', NOW()),
  ('01', '01', '004', 'Tanah Bangunan Rumah Negara Tanpa Golongan ', NOW()),
  ('01', '01', '005', 'Tanah Bangunan Mess/Wisma/Asrama', NOW()),
  ('01', '01', '006', 'Tanah Bangunan Peristirahatan/Bungalow/Cottage', NOW()),
  ('01', '01', '007', 'Tanah Bangunan Rumah Penjaga', NOW()),
  ('01', '01', '008', 'Tanah Bangunan Rumah LP', NOW()),
  ('01', '01', '009', 'Tanah Bangunan Rumah Tahanan/Rutan', NOW()),
  ('01', '01', '010', 'Tanah Bangunan Flat/Rumah Susun', NOW()),
  ('01', '01', '011', 'Tanah Bangunan Fasilitas Tempat Tinggal Lainnya', NOW());

-- create: inv_bidangwilayah
CREATE TABLE if not exists `inv_bidangwilayah` (
  `kode` varchar(20),
  `nama` varchar(50) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`kode`)
);

-- create: inv_bidangunit
CREATE TABLE if not exists `inv_bidangunit` (
  `kodebidang` varchar(20),
  `kode` varchar(20),
  `nama` varchar(50) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`kodebidang`,`kode`),
  CONSTRAINT `inv_bidangunit_ibfk_1` FOREIGN KEY (`kodebidang`) REFERENCES `inv_bidangwilayah` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION
);

-- create: inv_tahunbarang
CREATE TABLE if not exists `inv_tahunbarang` (
  `kode` varchar(20),
  `nama` varchar(50) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`kode`)
);

-- create: inv_satuankerja
CREATE TABLE if not exists `inv_satuankerja` (
  `kode` varchar(20),
  `nama` varchar(50) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`kode`)
);

-- create: inv_subsatuankerja
CREATE TABLE if not exists `inv_subsatuankerja` (
  `kodesatuankerja` varchar(20),
  `kode` varchar(20),
  `nama` varchar(50) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`kodesatuankerja`,`kode`),
  CONSTRAINT `inv_subsatuankerja_ibfk_1` FOREIGN KEY (`kodesatuankerja`) REFERENCES `inv_satuankerja` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION
);

-- create: inv_pemilikbarang
CREATE TABLE if not exists `inv_pemilikbarang` (
  `kode` varchar(20),
  `nama` varchar(50) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`kode`)
);

-- create: lokasi
CREATE TABLE if not exists `lokasi` (
  `idlokasi` int(11) NOT NULL AUTO_INCREMENT,
  `lokasi_kode` varchar(50) NOT NULL DEFAULT "",
  `lokasi_nama` varchar(100) NOT NULL DEFAULT "",
  `lokasi_propinsi` int(2) NOT NULL,
  `lokasi_kabupatenkota` int(2) unsigned zerofill NOT NULL,
  `operasional` int(1) NOT NULL DEFAULT "0",
  PRIMARY KEY (`idlokasi`) USING BTREE,
  KEY `lokasi_kode` (`lokasi_kode`) USING BTREE,
  KEY `lokasi_propinsi` (`lokasi_propinsi`) USING BTREE,
  KEY `lokasi_kabupatenkota` (`lokasi_kabupatenkota`) USING BTREE
) ENGINE=InnoDB AUTO_INCREMENT=470 DEFAULT CHARSET=utf8mb4;
-- seed: lokasi
-- (rows from the region data file lokasi.tsv)

-- create: inv_peralatanmesin
CREATE TABLE if not exists `inv_peralatanmesin` (
  `idbarang` int(11) NOT NULL AUTO_INCREMENT,
  `kodegolongan` varchar(50) NOT NULL,
  `kodebidang` varchar(50) NOT NULL,
  `kodekelompok` varchar(50) NOT NULL,
  `kodesubkelompok` varchar(50) NOT NULL,
  `kodesubsubkelompok` varchar(50) NOT NULL,
  `kodepemilik` varchar(50) NOT NULL,
  `kodeprovinsi` varchar(50) NOT NULL,
  `kodekabupaten` varchar(50) NOT NULL,
  `kodebidanglokasi` varchar(50) NOT NULL,
  `kodeunitbidang` varchar(50) NOT NULL,
  `kodetahunpembelian` varchar(50) NOT NULL,
  `kodesatuankerja` varchar(50) NOT NULL,
  `kodesubsatuankerja` varchar(50) NOT NULL,
  `nomorregister` varchar(100) NOT NULL,
  `nama` varchar(200) DEFAULT NULL,
  `merek` varchar(200) DEFAULT NULL,
  `tipe` varchar(200) DEFAULT NULL,
  `ukuran` varchar(200) DEFAULT NULL,
  `bahan` varchar(200) DEFAULT NULL,
  `pabrik` varchar(200) DEFAULT NULL,
  `rangka` varchar(200) DEFAULT NULL,
  `mesin` varchar(200) DEFAULT NULL,
  `polisi` varchar(200) DEFAULT NULL,
  `bpkb` varchar(200) DEFAULT NULL,
  `asalusul` varchar(200) DEFAULT NULL,
  `nilaipenyusutanpertahun` decimal(19,4) DEFAULT NULL,
  `kodeskpd` varchar(50) NOT NULL,
  `harga` DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (`idbarang`,`kodegolongan`,`kodebidang`,`kodekelompok`,`kodesubkelompok`,`kodesubsubkelompok`,`kodepemilik`,`kodeprovinsi`,`kodekabupaten`,`kodebidanglokasi`,`kodeunitbidang`,`kodetahunpembelian`,`kodesatuankerja`,`kodesubsatuankerja`,`nomorregister`),
  KEY `kodegolongan` (`kodegolongan`),
  KEY `kodebidang` (`kodebidang`),
  KEY `kodekelompok` (`kodekelompok`,`kodesubkelompok`,`kodesubsubkelompok`),
  KEY `kodepemilik` (`kodepemilik`),
  KEY `kodekabupaten` (`kodekabupaten`),
  KEY `kodetahunpembelian` (`kodetahunpembelian`),
  KEY `kodesatuankerja` (`kodesatuankerja`,`kodesubsatuankerja`),
  KEY `inv_barang_ibfk_6` (`kodeprovinsi`),
  KEY `kodeunitbidang` (`kodeunitbidang`,`kodebidanglokasi`),
  CONSTRAINT `inv_barang_ibfk_a` FOREIGN KEY (`kodetahunpembelian`) REFERENCES `inv_tahunbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_b` FOREIGN KEY (`kodesatuankerja`,`kodesubsatuankerja`) REFERENCES `inv_subsatuankerja` (`kodesatuankerja`,`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_c` FOREIGN KEY (`kodegolongan`) REFERENCES `inv_golbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_d` FOREIGN KEY (`kodebidang`) REFERENCES `inv_bidangbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_e` FOREIGN KEY (`kodekelompok`,`kodesubkelompok`,`kodesubsubkelompok`) REFERENCES `inv_subsubkelompokbarang` (`kodekelompok`,`kodesubkelompok`,`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_f` FOREIGN KEY (`kodepemilik`) REFERENCES `inv_pemilikbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- create: inv_tanah
CREATE TABLE if not exists `inv_tanah` (
  `idbarang` int(11) NOT NULL AUTO_INCREMENT,
  `kodegolongan` varchar(50) NOT NULL,
  `kodebidang` varchar(50) NOT NULL,
  `kodekelompok` varchar(50) NOT NULL,
  `kodesubkelompok` varchar(50) NOT NULL,
  `kodesubsubkelompok` varchar(50) NOT NULL,
  `kodepemilik` varchar(50) NOT NULL,
  `kodeprovinsi` varchar(50) NOT NULL,
  `kodekabupaten` varchar(50) NOT NULL,
  `kodebidanglokasi` varchar(50) NOT NULL,
  `kodeunitbidang` varchar(50) NOT NULL,
  `kodetahunpembelian` varchar(50) NOT NULL,
  `kodesatuankerja` varchar(50) NOT NULL,
  `kodesubsatuankerja` varchar(50) NOT NULL,
  `nomorregister` varchar(100) NOT NULL,
  `nama` VARCHAR(200) DEFAULT NULL,
  `luas` DECIMAL(19,4) DEFAULT NULL,
  `letakalamat` VARCHAR(200) DEFAULT NULL,
  `hak` VARCHAR(200) DEFAULT NULL,
  `sertifikattanggal` DATE DEFAULT NULL,
  `sertifikatnomor` VARCHAR(200) DEFAULT NULL,
  `penggunaan` VARCHAR(200) DEFAULT NULL,
  `asalusul` VARCHAR(200) DEFAULT NULL,
  `harga` DECIMAL(19,4) NOT NULL DEFAULT 0,
  `keterangan` VARCHAR(200) DEFAULT NULL,
  `nilaipenyusutanpertahun` DECIMAL(19,4) DEFAULT NULL,
  `kodeskpd` varchar(50) NOT NULL,
  PRIMARY KEY (`idbarang`,`kodegolongan`,`kodebidang`,`kodekelompok`,`kodesubkelompok`,`kodesubsubkelompok`,`kodepemilik`,`kodeprovinsi`,`kodekabupaten`,`kodebidanglokasi`,`kodeunitbidang`,`kodetahunpembelian`,`kodesatuankerja`,`kodesubsatuankerja`,`nomorregister`),
  KEY `kodegolongan` (`kodegolongan`),
  KEY `kodebidang` (`kodebidang`),
  KEY `kodekelompok` (`kodekelompok`,`kodesubkelompok`,`kodesubsubkelompok`),
  KEY `kodepemilik` (`kodepemilik`),
  KEY `kodekabupaten` (`kodekabupaten`),
  KEY `kodetahunpembelian` (`kodetahunpembelian`),
  KEY `kodesatuankerja` (`kodesatuankerja`,`kodesubsatuankerja`),
  KEY `inv_barang_ibfk_6` (`kodeprovinsi`),
  KEY `inv_barang_ibfk_8` (`kodeunitbidang`,`kodebidanglokasi`),
  CONSTRAINT `inv_barang_ibfk_17` FOREIGN KEY (`kodegolongan`) REFERENCES `inv_golbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_18` FOREIGN KEY (`kodesatuankerja`,`kodesubsatuankerja`) REFERENCES `inv_subsatuankerja` (`kodesatuankerja`,`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_19` FOREIGN KEY (`kodebidang`) REFERENCES `inv_bidangbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_20` FOREIGN KEY (`kodekelompok`,`kodesubkelompok`,`kodesubsubkelompok`) REFERENCES `inv_subsubkelompokbarang` (`kodekelompok`,`kodesubkelompok`,`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_21` FOREIGN KEY (`kodepemilik`) REFERENCES `inv_pemilikbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_22` FOREIGN KEY (`kodetahunpembelian`) REFERENCES `inv_tahunbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION
) ENGINE=InnoDB AUTO_INCREMENT=5 DEFAULT CHARSET=utf8mb4;

-- create: inv_medisnonmedis
CREATE TABLE if not exists `inv_medisnonmedis` (
  `idbarang` int(11) NOT NULL AUTO_INCREMENT,
  `tahun` int(11) NOT NULL DEFAULT 0,
  `kodegolongan` varchar(50) NOT NULL,
  `kodebidang` varchar(50) NOT NULL,
  `kodekelompok` varchar(50) NOT NULL,
  `kodesubkelompok` varchar(50) NOT NULL,
  `kodesubsubkelompok` varchar(50) NOT NULL,
  `kodepemilik` varchar(50) NOT NULL,
  `kodeprovinsi` varchar(50) NOT NULL,
  `kodekabupaten` varchar(50) NOT NULL,
  `kodebidanglokasi` varchar(50) NOT NULL,
  `kodeunitbidang` varchar(50) NOT NULL,
  `kodetahunpembelian` varchar(50) NOT NULL,
  `kodesatuankerja` varchar(50) NOT NULL,
  `kodesubsatuankerja` varchar(50) NOT NULL,
  `nomorregister` varchar(100) NOT NULL,
  `nama` VARCHAR(200) DEFAULT NULL,
  `bahan` VARCHAR(200) DEFAULT NULL,
  `ukuran` VARCHAR(200) DEFAULT NULL,
  `tipe` VARCHAR(200) DEFAULT NULL,
  `merk` VARCHAR(200) DEFAULT NULL,
  `jumlah` INT(11) NOT NULL DEFAULT 0,
  `kondisi` ENUM("Baik","Rusak Ringan","Rusak Sedang","Rusak Berat") DEFAULT NULL,
  `jenis` ENUM("Medis","Non Medis") DEFAULT NULL,
  `nilaipenyusutanpertahun` decimal(19,4) DEFAULT NULL,
  `kodeskpd` varchar(50) NOT NULL,
  `harga` DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (`idbarang`,`tahun`,`kodegolongan`,`kodebidang`,`kodekelompok`,`kodesubkelompok`,`kodesubsubkelompok`,`kodepemilik`,`kodeprovinsi`,`kodekabupaten`,`kodebidanglokasi`,`kodeunitbidang`,`kodetahunpembelian`,`kodesatuankerja`,`kodesubsatuankerja`,`nomorregister`),
  KEY `kodegolongan` (`kodegolongan`),
  KEY `kodebidang` (`kodebidang`),
  KEY `kodekelompok` (`kodekelompok`,`kodesubkelompok`,`kodesubsubkelompok`),
  KEY `kodepemilik` (`kodepemilik`),
  KEY `kodekabupaten` (`kodekabupaten`),
  KEY `kodetahunpembelian` (`kodetahunpembelian`),
  KEY `kodesatuankerja` (`kodesatuankerja`,`kodesubsatuankerja`),
  KEY `inv_barang_ibfk_6` (`kodeprovinsi`),
  KEY `inv_barang_ibfk_8` (`kodeunitbidang`,`kodebidanglokasi`),
  CONSTRAINT `inv_barang_ibfk_23` FOREIGN KEY (`kodegolongan`) REFERENCES `inv_golbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_24` FOREIGN KEY (`kodesatuankerja`,`kodesubsatuankerja`) REFERENCES `inv_subsatuankerja` (`kodesatuankerja`,`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_25` FOREIGN KEY (`kodebidang`) REFERENCES `inv_bidangbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_26` FOREIGN KEY (`kodekelompok`,`kodesubkelompok`,`kodesubsubkelompok`) REFERENCES `inv_subsubkelompokbarang` (`kodekelompok`,`kodesubkelompok`,`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_27` FOREIGN KEY (`kodepemilik`) REFERENCES `inv_pemilikbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_28` FOREIGN KEY (`kodetahunpembelian`) REFERENCES `inv_tahunbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION
) ENGINE=InnoDB AUTO_INCREMENT=5 DEFAULT CHARSET=utf8mb4;

-- create: inv_ruang
CREATE TABLE if not exists `inv_ruang` (
  `idbarang` int(11) NOT NULL AUTO_INCREMENT,
  `kodegolongan` varchar(50) NOT NULL,
  `kodebidang` varchar(50) NOT NULL,
  `kodekelompok` varchar(50) NOT NULL,
  `kodesubkelompok` varchar(50) NOT NULL,
  `kodesubsubkelompok` varchar(50) NOT NULL,
  `kodepemilik` varchar(50) NOT NULL,
  `kodeprovinsi` varchar(50) NOT NULL,
  `kodekabupaten` varchar(50) NOT NULL,
  `kodebidanglokasi` varchar(50) NOT NULL,
  `kodeunitbidang` varchar(50) NOT NULL,
  `kodetahunpembelian` varchar(50) NOT NULL,
  `kodesatuankerja` varchar(50) NOT NULL,
  `kodesubsatuankerja` varchar(50) NOT NULL,
  `nomorregister` varchar(100) NOT NULL,
  `nama` varchar(200) DEFAULT NULL,
  `model` varchar(200) DEFAULT NULL,
  `merk` varchar(200) DEFAULT NULL,
  `noseri` varchar(200) DEFAULT NULL,
  `ukuran` varchar(200) DEFAULT NULL,
  `bahan` varchar(200) DEFAULT NULL,
  `jumlah` INT(11) NOT NULL DEFAULT 0,
  `harga` DECIMAL(19,4) NOT NULL DEFAULT 0,
  `kondisi` ENUM("Baik","Kurang Baik","Rusak Berat") NOT NULL,
  `keterangan` VARCHAR(200) DEFAULT NULL,
  `nilaipenyusutanpertahun` decimal(19,4) DEFAULT NULL,
  `namaruang` varchar(100) NOT NULL,
  `kodeskpd` varchar(50) NOT NULL,
  PRIMARY KEY (`idbarang`,`kodegolongan`,`kodebidang`,`kodekelompok`,`kodesubkelompok`,`kodesubsubkelompok`,`kodepemilik`,`kodeprovinsi`,`kodekabupaten`,`kodebidanglokasi`,`kodeunitbidang`,`kodetahunpembelian`,`kodesatuankerja`,`kodesubsatuankerja`,`nomorregister`,`kondisi`),
  KEY `kodegolongan` (`kodegolongan`),
  KEY `kodebidang` (`kodebidang`),
  KEY `kodekelompok` (`kodekelompok`,`kodesubkelompok`,`kodesubsubkelompok`),
  KEY `kodepemilik` (`kodepemilik`),
  KEY `kodekabupaten` (`kodekabupaten`),
  KEY `kodetahunpembelian` (`kodetahunpembelian`),
  KEY `kodesatuankerja` (`kodesatuankerja`,`kodesubsatuankerja`),
  KEY `inv_barang_ibfk_6` (`kodeprovinsi`),
  KEY `inv_barang_ibfk_8` (`kodeunitbidang`,`kodebidanglokasi`),
  CONSTRAINT `inv_barang_ibfk_29` FOREIGN KEY (`kodegolongan`) REFERENCES `inv_golbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_30` FOREIGN KEY (`kodesatuankerja`,`kodesubsatuankerja`) REFERENCES `inv_subsatuankerja` (`kodesatuankerja`,`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_31` FOREIGN KEY (`kodebidang`) REFERENCES `inv_bidangbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_32` FOREIGN KEY (`kodekelompok`,`kodesubkelompok`,`kodesubsubkelompok`) REFERENCES `inv_subsubkelompokbarang` (`kodekelompok`,`kodesubkelompok`,`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_33` FOREIGN KEY (`kodepemilik`) REFERENCES `inv_pemilikbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_barang_ibfk_34` FOREIGN KEY (`kodetahunpembelian`) REFERENCES `inv_tahunbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION
) ENGINE=InnoDB AUTO_INCREMENT=5 DEFAULT CHARSET=utf8mb4;

-- create: inv_konstruksipengerjaan
-- The key ends with the codes: with the 200-character sertifikatnomor it would need more than
-- the 3072 bytes InnoDB allows for a key in utf8mb4 (idbarang alone identifies a row).
CREATE TABLE IF NOT EXISTS `inv_konstruksipengerjaan` (
  `idbarang` int(11) NOT NULL AUTO_INCREMENT,
  `kodegolongan` varchar(50) NOT NULL,
  `kodebidang` varchar(50) NOT NULL,
  `kodekelompok` varchar(50) NOT NULL,
  `kodesubkelompok` varchar(50) NOT NULL,
  `kodesubsubkelompok` varchar(50) NOT NULL,
  `kodepemilik` varchar(50) NOT NULL,
  `kodeprovinsi` varchar(50) NOT NULL,
  `kodekabupaten` varchar(50) NOT NULL,
  `kodebidanglokasi` varchar(50) NOT NULL,
  `kodeunitbidang` varchar(50) NOT NULL,
  `kodetahunpembelian` varchar(50) NOT NULL,
  `kodesatuankerja` varchar(50) NOT NULL,
  `kodesubsatuankerja` varchar(50) NOT NULL,
  `nomorregister` varchar(200) DEFAULT NULL,
  `nama` VARCHAR(200) DEFAULT NULL,
  `bangunan` ENUM("Permanen","Semi Permanen","Darurat") DEFAULT NULL,
  `bertingkat` INT(1) NOT NULL DEFAULT 0,
  `beton` INT(1) NOT NULL DEFAULT 0,
  `luas` DECIMAL(19,4) DEFAULT NULL,
  `letakalamat` VARCHAR(200) DEFAULT NULL,
  `sertifikattanggal` DATE DEFAULT NULL,
  `sertifikatnomor` VARCHAR(200) NOT NULL DEFAULT '',
  `tanggalmulai` DATE DEFAULT NULL,
  `statustanah` VARCHAR(200) DEFAULT NULL,
  `asalusul` VARCHAR(200) DEFAULT NULL,
  `harga` DECIMAL(19,4) NOT NULL DEFAULT "0.0000",
  `keterangan` VARCHAR(200) DEFAULT NULL,
  `nilaipenyusutanpertahun` DECIMAL(19,4) DEFAULT NULL,
  `kodeskpd` varchar(50) NOT NULL,
  PRIMARY KEY (`idbarang`,`kodegolongan`,`kodebidang`,`kodekelompok`,`kodesubkelompok`,`kodesubsubkelompok`,`kodepemilik`,`kodeprovinsi`,`kodekabupaten`,`kodebidanglokasi`,`kodeunitbidang`,`kodetahunpembelian`,`kodesatuankerja`,`kodesubsatuankerja`),
  KEY `kodegolongan` (`kodegolongan`),
  KEY `kodebidang` (`kodebidang`),
  KEY `kodekelompok` (`kodekelompok`,`kodesubkelompok`,`kodesubsubkelompok`),
  KEY `kodepemilik` (`kodepemilik`),
  KEY `kodekabupaten` (`kodekabupaten`),
  KEY `kodetahunpembelian` (`kodetahunpembelian`),
  KEY `kodesatuankerja` (`kodesatuankerja`,`kodesubsatuankerja`),
  KEY `inv_konstruksi_ibfk_30` (`kodeprovinsi`),
  KEY `inv_konstruksi_ibfk_31` (`kodeunitbidang`,`kodebidanglokasi`),
  CONSTRAINT `inv_konstruksi_ibfk_32` FOREIGN KEY (`kodegolongan`) REFERENCES `inv_golbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_konstruksi_ibfk_33` FOREIGN KEY (`kodesatuankerja`,`kodesubsatuankerja`) REFERENCES `inv_subsatuankerja` (`kodesatuankerja`,`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_konstruksi_ibfk_34` FOREIGN KEY (`kodebidang`) REFERENCES `inv_bidangbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_konstruksi_ibfk_35` FOREIGN KEY (`kodekelompok`,`kodesubkelompok`,`kodesubsubkelompok`) REFERENCES `inv_subsubkelompokbarang` (`kodekelompok`,`kodesubkelompok`,`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_konstruksi_ibfk_36` FOREIGN KEY (`kodepemilik`) REFERENCES `inv_pemilikbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `inv_konstruksi_ibfk_37` FOREIGN KEY (`kodetahunpembelian`) REFERENCES `inv_tahunbarang` (`kode`) ON DELETE NO ACTION ON UPDATE NO ACTION
) ENGINE=InnoDB AUTO_INCREMENT=6 DEFAULT CHARSET=utf8mb4;

-- create: inv_stockopname
CREATE TABLE IF NOT EXISTS `inv_stockopname` (
  `idstockopname` int(11) NOT NULL AUTO_INCREMENT,
  `tanggal` datetime NOT NULL,
  `namaruang` varchar(100) NOT NULL,
  `petugas` varchar(100) NOT NULL DEFAULT '',
  `ditemukan` int(11) NOT NULL DEFAULT 0,
  `hilang` int(11) NOT NULL DEFAULT 0,
  `ruanganlain` int(11) NOT NULL DEFAULT 0,
  `tidakdikenal` int(11) NOT NULL DEFAULT 0,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`idstockopname`),
  KEY `namaruang` (`namaruang`, `tanggal`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- create: inv_stockopnamedetail
CREATE TABLE IF NOT EXISTS `inv_stockopnamedetail` (
  `idstockopname` int(11) NOT NULL,
  `urut` int(11) NOT NULL,
  `status` ENUM("Ditemukan","Hilang","Ruangan Lain","Tidak Dikenal") NOT NULL,
  `idbarang` int(11) DEFAULT NULL,
  `kode` varchar(250) NOT NULL,
  `nama` varchar(200) DEFAULT NULL,
  `ruangasal` varchar(100) DEFAULT NULL,
  PRIMARY KEY (`idstockopname`, `urut`),
  CONSTRAINT `inv_stockopnamedetail_ibfk_1` FOREIGN KEY (`idstockopname`) REFERENCES `inv_stockopname` (`idstockopname`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- create: inv_penghapusan
CREATE TABLE IF NOT EXISTS `inv_penghapusan` (
  `idpenghapusan` int(11) NOT NULL AUTO_INCREMENT,
  `register` varchar(50) NOT NULL,
  `idbarang` int(11) NOT NULL,
  `nomorsk` varchar(100) NOT NULL,
  `tanggal` date NOT NULL,
  `cara` ENUM("Dijual","Dihibahkan","Dimusnahkan","Hilang") NOT NULL,
  `hasil` decimal(19,4) DEFAULT NULL,
  `keterangan` varchar(250) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`idpenghapusan`),
  UNIQUE KEY `aset` (`register`, `idbarang`),
  KEY `tanggal` (`tanggal`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- create: inv_mutasi
CREATE TABLE IF NOT EXISTS `inv_mutasi` (
  `idmutasi` int(11) NOT NULL AUTO_INCREMENT,
  `nomor` varchar(100) NOT NULL,
  `tanggal` date NOT NULL,
  `kodesatuankerja` varchar(50) NOT NULL,
  `kodesubsatuankerja` varchar(50) NOT NULL,
  `namaruang` varchar(100) DEFAULT NULL,
  `idpenyerah` int(11) DEFAULT NULL,
  `idpenerima` int(11) DEFAULT NULL,
  `keterangan` varchar(250) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`idmutasi`),
  KEY `tanggal` (`tanggal`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- create: inv_mutasidetail
CREATE TABLE IF NOT EXISTS `inv_mutasidetail` (
  `idmutasi` int(11) NOT NULL,
  `urut` int(11) NOT NULL,
  `register` varchar(50) NOT NULL,
  `idbarang` int(11) NOT NULL,
  `kodesatuankerjalama` varchar(50) NOT NULL,
  `kodesubsatuankerjalama` varchar(50) NOT NULL,
  `ruanglama` varchar(100) DEFAULT NULL,
  `kodesatuankerjabaru` varchar(50) NOT NULL,
  `kodesubsatuankerjabaru` varchar(50) NOT NULL,
  `ruangbaru` varchar(100) DEFAULT NULL,
  PRIMARY KEY (`idmutasi`, `urut`),
  KEY `aset` (`register`, `idbarang`),
  CONSTRAINT `inv_mutasidetail_ibfk_1` FOREIGN KEY (`idmutasi`) REFERENCES `inv_mutasi` (`idmutasi`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- create: inv_kondisi
CREATE TABLE IF NOT EXISTS `inv_kondisi` (
  `idkondisi` int(11) NOT NULL AUTO_INCREMENT,
  `register` varchar(50) NOT NULL,
  `idbarang` int(11) NOT NULL,
  `tanggal` date NOT NULL,
  `kondisi` ENUM("Baik","Kurang Baik","Rusak Ringan","Rusak Sedang","Rusak Berat") NOT NULL,
  `kondisilama` varchar(50) DEFAULT NULL,
  `keterangan` varchar(250) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`idkondisi`),
  KEY `aset` (`register`, `idbarang`, `tanggal`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- create: inv_pemeliharaan
CREATE TABLE IF NOT EXISTS `inv_pemeliharaan` (
  `idpemeliharaan` int(11) NOT NULL AUTO_INCREMENT,
  `register` varchar(50) NOT NULL,
  `idbarang` int(11) NOT NULL,
  `tanggal` date NOT NULL,
  `jenis` varchar(100) NOT NULL,
  `pelaksana` varchar(200) DEFAULT NULL,
  `biaya` decimal(19,4) NOT NULL DEFAULT 0,
  `keterangan` varchar(250) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`idpemeliharaan`),
  KEY `aset` (`register`, `idbarang`, `tanggal`),
  KEY `tanggal` (`tanggal`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- create: template_kantor
-- The office's own copies of report templates, changed in the program's designer: read before
-- the shipped file of the same name (nama, e.g. "KIR.tqr"), so every workstation of the office
-- prints the same; removing a row brings the shipped template back.
CREATE TABLE IF NOT EXISTS `template_kantor` (
  `nama` varchar(100) NOT NULL,
  `isi` mediumtext NOT NULL,
  `diubaholeh` varchar(100) DEFAULT NULL,
  `diubahpada` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`nama`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- create: surat_masuk
-- The incoming letters: the agenda number (no: the yearly sequence of the date received, nomor:
-- "0001/2026"), the sender, the letter's own number and date, subject, nature and classification
-- code. The scan is kept in surat_masuk_berkas; its file name, type and size are here, so the
-- list shows whether there is one without reading it.
CREATE TABLE IF NOT EXISTS `surat_masuk` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `no` int(11) DEFAULT NULL,
  `nomor` varchar(100) DEFAULT NULL,
  `tglterima` datetime DEFAULT NULL,
  `pengirim` varchar(200) DEFAULT NULL,
  `nomorsurat` varchar(100) DEFAULT NULL,
  `tglsurat` datetime DEFAULT NULL,
  `perihal` text,
  `sifat` enum('Biasa','Penting','Rahasia','Segera') NOT NULL DEFAULT 'Biasa',
  `klasifikasi` varchar(50) DEFAULT NULL,
  `berkas_nama` varchar(255) DEFAULT NULL,
  `berkas_jenis` varchar(100) DEFAULT NULL,
  `berkas_ukuran` int(11) NOT NULL DEFAULT 0,
  `aktif` tinyint(1) DEFAULT 1,
  `iduser` int(11) DEFAULT NULL,
  `tgledit` timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`),
  KEY `tglterima` (`tglterima`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- create: surat_masuk_berkas
-- The scanned letter in parts of at most 512 KB (bagian 1, 2, 3 ...), so that no statement and
-- no row read back comes near the server's packet limit whatever the size allowed.
CREATE TABLE IF NOT EXISTS `surat_masuk_berkas` (
  `id` int(11) NOT NULL,
  `bagian` int(11) NOT NULL,
  `isi` mediumblob NOT NULL,
  PRIMARY KEY (`id`, `bagian`),
  CONSTRAINT `surat_masuk_berkas_surat` FOREIGN KEY (`id`) REFERENCES `surat_masuk` (`id`) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
