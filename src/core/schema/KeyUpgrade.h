#pragma once
// Older databases have tables without a primary key (the SOP print table, the attendance and
// meeting detail tables). A MariaDB Galera cluster needs one in every table to apply each row
// change on the other nodes safely. Part of the schema upgrade at login.

#include <QString>

class TKvDB;

// The invisible key column the upgrade adds.
inline const QString RowKeyColumn = QStringLiteral("idbaris");

// Gives every base table of the current database that has no primary key (and no
// auto-increment column of its own) an invisible auto-increment column RowKeyColumn as its
// primary key. Invisible: "select *" and inserts without a column list see the table as before.
// Existing rows are numbered by the server. A database where every table has a key costs one
// query, so it is safe at every login.
void AddMissingPrimaryKeys(TKvDB &db);
