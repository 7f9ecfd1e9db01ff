#pragma once
// Columns that older databases keep too narrow for what the program stores in them, widened by
// the schema upgrade at login:
//   g_suratkuasa.pihak1alamat, pihak2alamat   VARCHAR(100) -> TEXT, so an address is stored whole;
//   m_suratpengantar_dtl.idx                  SMALLINT auto-increment -> INT: every save of a cover
//                                             letter writes its lines afresh and takes new numbers,
//                                             which a SMALLINT runs out of after 32,767 lines;
//   inv_kondisi.kondisi                       ENUM of 3 conditions -> 5: the medical register
//                                             assesses with its own scale (Rusak Ringan, Rusak
//                                             Sedang), which the first version refused.
// Stored values stay as they are; other workstations keep writing the same columns.

class TKvDB;

// Columns later versions added to tables of older databases, added by the schema upgrade at login
// when the table is there and the column is not (the columns before them stay as they are):
//   n_lembardisposisi.idsuratmasuk               the incoming letter a disposition sheet was made from;
//   n_lembardisposisiinformasi.dipilih           the tick of an instruction line ("Ya": it applies);
//   n_lembardisposisitujuan.status, tglstatus,   how far each recipient has followed the sheet up
//     catatanstatus                              ("Belum", "Diproses", "Selesai"), when, and a note.
void AddNewColumns(TKvDB &db);

// Widens every listed column that still has its old type. A database whose columns are wide
// already (or without the tables) costs one query per entry, so it is safe at every login.
void WidenNarrowColumns(TKvDB &db);
