#include "Login.h"

#include "PasswordHash.h"
#include "Rights.h"
#include "company/ProgramOptions.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "history/ChangeHistory.h"
#include "schema/CreateDatabase.h"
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

// The program setting that keeps the MD5 digests; off where the database has no setting table.
bool KeepMd5Setting(TKvDB &db)
{
    try {
        return KeepMd5Passwords(&db);
    } catch (const EDatabaseError &e) {
        if (e.Code() == 1146)
            return false;
        throw;
    }
}

} // namespace

QString LoginStatement(const QString &qualifier, const QString &uname)
{
    return " select u.*, h.* from " + qualifier + ".user u " + " left join " + qualifier +
           ".user_hakakses h on h.idlevel=u.idlevel " + " where u.aktif =1  " + "     and u.uname = " +
           QuoteSQL(uname);
}

TUser CheckLogin(TKvDB &db, const QString &uname, const QString &password, TStoredPassword *found)
{
    if (uname.size() > MaxUserNameLength || password.size() > MaxPasswordLength)
        throw ELoginFailed();

    // A sibling name that names no existing database must not send the login elsewhere,
    // neither now nor after a later reconnect.
    ValidateSiblingDatabase(db);
    std::unique_ptr<TDataset> query;
    try {
        query = db.OpenQuery(LoginStatement(db.dbklinova, uname));
    } catch (const EDatabaseError &e) {
        // A name with characters the user table's character set cannot hold (an emoji in a
        // utf8mb3 column) cannot belong to any account; the server refuses the comparison.
        if (e.Code() == 1267 || e.Code() == 1270 || e.Code() == 1271)
            throw ELoginFailed();
        throw;
    }
    if (query->IsEmpty())
        throw ELoginFailed();
    // The salted hash when the account has one; only an account without it is checked
    // against the old MD5 digest.
    const QString hash = TextAt(*query, 0, query->FieldIndex(QString::fromLatin1(PasswordHashColumn)));
    const QString md5 = TextAt(*query, 0, query->FieldIndex("pwd"));
    // While older workstations are kept working, one of them may have changed the password
    // in the MD5 digest alone: the digest then counts too, and the hash is made again.
    const bool hashed = !hash.trimmed().isEmpty();
    const bool byHash = hashed && VerifyPasswordHash(password, hash);
    if (!byHash && !(VerifyPasswordMd5(password, md5) && (!hashed || KeepMd5Setting(db))))
        throw ELoginFailed();
    if (found)
        *found = {byHash ? hash : QString(), md5};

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
    ValidateSiblingDatabase(db);
    AddPasswordHashColumn(db, db.dbklinova);
    TStoredPassword found;
    const TUser user = CheckLogin(db, uname, password, &found);
    CurrentUser() = user;
    // The server records the changes under this user from now on, also after a reconnect.
    InstallHistorySession();
    SetHistorySession(db, user);
    StoreLoginPassword(db, user, password, found);
    RestructurDatabase(db);
}

void StoreLoginPassword(TKvDB &db, const TUser &user, const QString &password, const TStoredPassword &found)
{
    const bool keepMd5 = KeepMd5Setting(db);
    // Nothing to write when the row already holds what the setting asks for.
    if (!found.hash.trimmed().isEmpty() && found.md5.isEmpty() != keepMd5)
        return;
    if (!HasPasswordHashColumn(db, db.dbklinova))
        return; // an account that may not add the column keeps the MD5 digest
    TStoredPassword stored = StoredPassword(password, keepMd5);
    if (!found.hash.trimmed().isEmpty())
        stored.hash = found.hash; // only the MD5 side changes
    db.ExecSQL("update " + (db.dbklinova.isEmpty() ? QString() : QuoteIdentifier(db.dbklinova) + ".") + "`user` set " +
               StoredPasswordAssignments(stored) + " where iduser = " + QString::number(user.iduser));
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
