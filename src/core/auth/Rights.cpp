/*
 * Tests rights against the logged-in user's copy and turns the login's rows into per-module right
 * sets. It also builds the statement that fills a level's rows in user_hakakses.
 */
#include "Rights.h"

#include "db/KvDB.h"

#include <QStringList>

bool HasRight(const TUser &user, int module, THakSet rights)
{
    // The empty check comes before the view right is added. For example, {haTambah} becomes
    // {haStatus, haTambah}, so a level holding add without view is refused.
    if (rights.IsEmpty())
        return true;
    rights.Include(haStatus);
    if (user.fullaccess)
        return true;
    return user.Rights(module).ContainsAll(rights);
}

bool HasRight(int module, THakSet rights)
{
    return HasRight(CurrentUser(), module, rights);
}

void AddRightsRow(std::array<THakSet, ModuleCount + 1> &hakakses, const QVariant &idmenu,
                  const std::array<QVariant, HakActionCount> &values)
{
    // A null idmenu, one that is not a number, or a module outside 1..ModuleCount adds nothing, so
    // index 0 stays empty.
    if (idmenu.isNull() || !idmenu.isValid())
        return;
    bool ok = false;
    const qlonglong module = idmenu.toLongLong(&ok);
    if (!ok || module < 1 || module > ModuleCount)
        return;
    for (NHakAction action : AllHakActions) {
        const QVariant &value = values[action];
        // Only exactly 1 grants; 0, null or 2 leave the right out.
        if (!value.isNull() && value.isValid() && value.toLongLong() == 1)
            hakakses[size_t(module)].Include(action);
    }
}

QString EnsureLevelRightsSQL(int idlevel)
{
    QString columns, values;
    QStringList updates;
    for (NHakAction action : AllHakActions) {
        const QString name = HakColumnName(action);
        columns += ", " + name;
        values += ", 1";
        updates << name + "=values(" + name + ")";
    }
    QStringList rows;
    // Level 1 gets every right on every module, and existing rows are overwritten to 1. Other
    // levels get rows naming only idlevel and idmenu, so the table's defaults apply, and insert
    // ignore leaves existing rows untouched.
    if (idlevel == 1) {
        for (int module = 1; module <= ModuleCount; ++module)
            rows << "(1," + QString::number(module) + values + ")";
        return " insert into user_hakakses (idlevel, idmenu" + columns + ") values " + rows.join(',') +
               " on duplicate key update " + updates.join(',');
    }
    for (int module = 1; module <= ModuleCount; ++module)
        rows << "(" + QString::number(idlevel) + "," + QString::number(module) + ")";
    return "insert ignore into user_hakakses (idlevel, idmenu) values " + rows.join(',');
}

void EnsureLevelRights(TKvDB &db, int idlevel)
{
    db.ExecSQL(EnsureLevelRightsSQL(idlevel));
}
