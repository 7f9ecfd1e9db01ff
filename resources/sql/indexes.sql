-- Indexes the lists need, added after the tables are created (at every login; an index that
-- exists already is left alone).

-- The asset lists and reports find an asset's province and regency by both numbers together.
CREATE INDEX IF NOT EXISTS `lokasi_propinsi_kabupatenkota` ON `lokasi` (`lokasi_propinsi`, `lokasi_kabupatenkota`);

-- The room register counts, for every asset, the assets of the same codes in each condition.
CREATE INDEX IF NOT EXISTS `inv_ruang_kode_kondisi` ON `inv_ruang` (`kodesubsubkelompok`, `kodesubkelompok`,
  `kodekelompok`, `kodebidang`, `kodegolongan`, `kodetahunpembelian`, `kodekabupaten`, `kodesubsatuankerja`,
  `kodesatuankerja`, `kondisi`);

-- The register lists read each asset's latest assessment: the index finds it and holds its
-- condition, so the assessment rows themselves are not read.
CREATE INDEX IF NOT EXISTS `inv_kondisi_terakhir` ON `inv_kondisi` (`register`, `idbarang`, `tanggal`, `idkondisi`,
  `kondisi`);
