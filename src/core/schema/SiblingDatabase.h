#pragma once
// The database of the sibling main application, whose name the table namadatabase gives
// (appname "klinova"). Employees, positions and user accounts are read through that name as a
// qualifier (dbklinova + "." + table). A name counts only when that database exists on the
// server: otherwise the qualifier stays empty and the qualified names address the current
// database, so a standalone installation works without the sibling application.

#include <QString>

class TKvDB;
class TConnection;

// The look-up statement run after every connect.
inline const char *const SiblingLookUpSQL =
    "SELECT `databasename` FROM `namadatabase` WHERE `appname` = \"klinova\"";

// True when a database of that name exists on the connection's server.
bool DatabaseExists(TKvDB &db, const QString &name, TConnection *con = nullptr);

// Looks the sibling name up into db.dbklinova: the name when that database exists, empty when
// no row names one or the named database is missing. An error of the look-up (no namadatabase
// table) leaves dbklinova as it was.
void RefreshSiblingDatabase(TKvDB &db, TConnection *con = nullptr);

// Makes every data module of the process run RefreshSiblingDatabase after each connect of its
// main connection (a check that fails leaves the qualifier as it was). The program calls it
// once at start; calling it again changes nothing.
void InstallSiblingLookUp();

// Empties db.dbklinova when it names a database that does not exist (any more).
void ValidateSiblingDatabase(TKvDB &db, TConnection *con = nullptr);
