#pragma once
// Employees, positions and user accounts live in the sibling main application's database when
// its name is known (KvDB()->dbklinova). The screens read them through that qualifier, and they
// write them through the same one, so a row saved on a screen is the row its list shows.

#include "db/KvDB.h"

#include <QString>

// "db.table" when the sibling database is known, the bare table name (current database) else.
inline QString SiblingTable(const QString &table)
{
    const QString qualifier = KvDB()->dbklinova;
    return qualifier.isEmpty() ? table : qualifier + "." + table;
}
