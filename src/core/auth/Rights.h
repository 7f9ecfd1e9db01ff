#pragma once
// The access check and the rights rows of a user level. Rights are granted to levels: for every
// level and module number user_hakakses holds five yes/no rights; at login the rights of the
// user's level are copied into the logged-in user record and every check tests that copy.

#include "HakAction.h"
#include "User.h"

#include <QString>
#include <QVariant>
#include <array>

class TKvDB;

// The text of the refusal that every show routine gives without the view right.
inline const char *const NoAccessMessage = "Anda tidak diperkenankan mengakses menu ini";

// The one access check, on the logged-in user. Every right implies the view right, so a
// level holding "add" but not "view" on a module is refused the add as well; an empty set is
// always granted; fullaccess grants everything.
bool HasRight(int module, THakSet rights);
bool HasRight(const TUser &user, int module, THakSet rights);

// Adds one rights row of the login result: a right is granted when its column holds 1.
// Rows whose idmenu is null (a level without any rights row), below 1 or above 57 add nothing
// and do not end the reading.
void AddRightsRow(std::array<THakSet, ModuleCount + 1> &hakakses, const QVariant &idmenu,
                  const std::array<QVariant, HakActionCount> &values);

// The statement that gives a level its 57 rights rows: level 1 gets (or gets back) every right
// on every module; any other level gets the missing rows with every right refused, existing
// rows staying as they are.
QString EnsureLevelRightsSQL(int idlevel);
// Executes it on the current database's user_hakakses; errors propagate.
void EnsureLevelRights(TKvDB &db, int idlevel);
