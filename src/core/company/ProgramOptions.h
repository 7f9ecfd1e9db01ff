#pragma once
// Options of the program kept in the database's `setting` table, so that one switch serves
// every workstation that works on the database.
//
//   "menudokumen"   "1": the ribbon shows the pages of the office documents (Regulasi, Surat
//                   Umum, Surat untuk Staf, Surat Ijin dan Cuti); anything else or no row: they
//                   stay hidden, as on a new database.

class TKvDB;

// Whether the document pages are shown. Database errors propagate.
bool DocumentMenusShown(TKvDB *db = nullptr);
void SetDocumentMenusShown(bool shown, TKvDB *db = nullptr);
