-- Indexes the lists need, added after the tables are created (at every login; an index that
-- exists already is left alone).

-- The asset lists and reports find an asset's province and regency by both numbers together.
CREATE INDEX IF NOT EXISTS `lokasi_propinsi_kabupatenkota` ON `lokasi` (`lokasi_propinsi`, `lokasi_kabupatenkota`);
