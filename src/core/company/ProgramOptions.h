#pragma once
// Options of the program kept in the database's `setting` table, so that one switch serves
// every workstation that works on the database.
//
//   "menudokumen"   "1": the ribbon shows the pages of the office documents (Regulasi, Surat
//                   Umum, Surat untuk Staf, Surat Ijin dan Cuti); anything else or no row: they
//                   stay hidden, as on a new database.
//   "md5lama"       "1": a password that is set or checked at login keeps its old unsalted MD5
//                   digest in `pwd` beside the salted hash, so workstations with an older
//                   version of the program can still log in; anything else or no row: `pwd` is
//                   emptied (auth/PasswordHash.h).
//   "batasberkas"   the largest scanned letter kept with an incoming letter, in MB (whole
//                   number 1 .. 100); no row or anything else: 10.

class TKvDB;

// Whether the document pages are shown. Database errors propagate.
bool DocumentMenusShown(TKvDB *db = nullptr);
void SetDocumentMenusShown(bool shown, TKvDB *db = nullptr);

// Whether the old MD5 digests are kept for older workstations. Database errors propagate.
bool KeepMd5Passwords(TKvDB *db = nullptr);
void SetKeepMd5Passwords(bool keep, TKvDB *db = nullptr);

// The largest scan of an incoming letter, in MB. Database errors propagate.
constexpr int DefaultScanLimitMB = 10;
constexpr int MaxScanLimitMB = 100;
int ScanLimitMB(TKvDB *db = nullptr);
void SetScanLimitMB(int megabytes, TKvDB *db = nullptr);
