#pragma once
// Brings a database that older versions created in utf8 (utf8mb3: at most three bytes per
// character) to utf8mb4, so texts with four-byte characters (emoji pasted from a phone) are
// stored and read back as typed. Runs first in the schema upgrade at login.

class TKvDB;

// Character set and collation of the program's databases and tables. The collation ignores
// case, as utf8_general_ci did (user names, password digests).
inline const char *const ProgramCharset = "utf8mb4";
inline const char *const ProgramCollation = "utf8mb4_general_ci";

// Converts the current database of the main connection:
//  - its default character set becomes utf8mb4 (tables created later without a character-set
//    clause follow it);
//  - every table still in utf8/utf8mb3 is converted with its columns (tables in other sets are
//    left alone); an old COMPACT or REDUNDANT row format becomes DYNAMIC, whose index columns
//    may take up to 3072 bytes;
//  - the server refuses to change a column that a foreign key ties to another, so the foreign
//    keys on text columns of these tables are dropped first and added again afterwards (without
//    checking the rows again: they were checked when they were stored). The statements that
//    add them are written to applog (aname "utf8mb4") before anything is dropped and marked done
//    (aupdate) when they ran, so a conversion that was interrupted puts them back at the next
//    login.
//  - keys stay within InnoDB's 3072 bytes: inv_konstruksipengerjaan's primary key ended with the
//    200-character sertifikatnomor (4 + 13 x 200 + 800 bytes in utf8mb4); before its table is
//    converted that column leaves the key, which keeps idbarang (auto-increment, alone enough
//    to tell the rows apart) and the codes. The other keys fit (the registers' primary keys
//    take at most 3008 bytes).
// A database with nothing left to convert costs four small queries. Errors propagate after the
// foreign keys that can be added again are back.
void ConvertToUtf8mb4(TKvDB &db);
