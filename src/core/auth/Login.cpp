#include "Login.h"

#include "Rights.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "history/ChangeHistory.h"
#include "schema/Restructur.h"
#include "schema/SiblingDatabase.h"
#include "util/KvFunctions.h"

namespace {

// No account has a name or password of this length; such texts are refused before they
// reach the server (a statement larger than the server's packet limit would fail there).
constexpr int MaxUserNameLength = 1000;
constexpr int MaxPasswordLength = 65536;

qint64 IntAt(const TDataset &ds, int row, int field)
{
    if (field < 0 || ds.IsNullAt(row, field))
        return 0;
    return ds.RawValue(row, field).trimmed().toLongLong();
}

QString TextAt(const TDataset &ds, int row, int field)
{
    if (field < 0 || ds.IsNullAt(row, field))
        return QString();
    return QString::fromUtf8(ds.RawValue(row, field));
}

} // namespace

QString LoginStatement(const QString &qualifier, const QString &uname, const QString &password)
{
    return " select u.*, h.* from " + qualifier + ".user u " + " left join " + qualifier +
           ".user_hakakses h on h.idlevel=u.idlevel " + " where u.aktif =1  " + "     and u.uname = " +
           QuoteSQL(uname) + "     and u.pwd=md5(" + QuoteSQL(password) + ")";
}

TUser CheckLogin(TKvDB &db, const QString &uname, const QString &password)
{
    if (uname.size() > MaxUserNameLength || password.size() > MaxPasswordLength)
        throw ELoginFailed();

    // A sibling name that names no existing database must not send the login elsewhere,
    // neither now nor after a later reconnect.
    ValidateSiblingDatabase(db);
    std::unique_ptr<TDataset> query;
    try {
        query = db.OpenQuery(LoginStatement(db.dbklinova, uname, password));
    } catch (const EDatabaseError &e) {
        // A name with characters the user table's character set cannot hold (an emoji in a
        // utf8mb3 column) cannot belong to any account; the server refuses the comparison.
        if (e.Code() == 1267 || e.Code() == 1270 || e.Code() == 1271)
            throw ELoginFailed();
        throw;
    }
    if (query->IsEmpty())
        throw ELoginFailed();

    TUser user;
    const int fIdUser = query->FieldIndex("iduser");
    const int fIdLevel = query->FieldIndex("idlevel");
    const int fIdKaryawan = query->FieldIndex("idkaryawan");
    user.iduser = int(IntAt(*query, 0, fIdUser));
    user.idlevel = int(IntAt(*query, 0, fIdLevel));
    user.idkaryawan = int(IntAt(*query, 0, fIdKaryawan));
    user.uname = TextAt(*query, 0, query->FieldIndex("uname"));
    user.nama = TextAt(*query, 0, query->FieldIndex("nama"));
    user.pwd = password;
    user.fullaccess = false;

    const int fIdMenu = query->FieldIndex("idmenu");
    std::array<int, HakActionCount> rightFields{};
    for (NHakAction action : AllHakActions)
        rightFields[action] = query->FieldIndex(HakColumnName(action));
    for (int row = 0; row < query->RecordCount(); ++row) {
        const QVariant idmenu =
            (fIdMenu < 0 || query->IsNullAt(row, fIdMenu)) ? QVariant() : QVariant(IntAt(*query, row, fIdMenu));
        std::array<QVariant, HakActionCount> values;
        for (NHakAction action : AllHakActions) {
            const int f = rightFields[action];
            if (f >= 0 && !query->IsNullAt(row, f))
                values[action] = IntAt(*query, row, f);
        }
        AddRightsRow(user.hakakses, idmenu, values);
    }
    return user;
}

void Login(TKvDB &db, const QString &uname, const QString &password)
{
    const TUser user = CheckLogin(db, uname, password);
    CurrentUser() = user;
    // The server records the changes under this user from now on, also after a reconnect.
    InstallHistorySession();
    SetHistorySession(db, user);
    RestructurDatabase(db);
}

void Logout()
{
    CurrentUser().Clear();
    TKvDB *db = KvDB();
    if (db && db->Connected()) {
        try {
            SetHistorySession(*db, CurrentUser());
        } catch (const std::exception &) {
            // The session is gone; a new one starts without a user anyway.
        }
    }
}

bool HasUserAccounts(TKvDB &db)
{
    ValidateSiblingDatabase(db);
    try {
        return db.GetValue("select count(*) from " + db.dbklinova + ".user", ftLargeint).toLongLong() > 0;
    } catch (const EDatabaseError &e) {
        if (e.Code() == 1146) // no user table: nobody to ask
            return false;
        throw;
    }
}

bool IsAdministratorLogin(TKvDB &db, const QString &uname, const QString &password)
{
    return CheckLogin(db, uname, password).idlevel == AdministratorLevel;
}
