#pragma once
// Login: checks a user name and password against the user table, reads the rights of the
// user's level in the same query, and fills the process-wide logged-in user record.

#include "PasswordHash.h"
#include "User.h"
#include "util/Errors.h"

#include <QString>

class TKvDB;

inline const char *const LoginFailedMessage = "Username atau password login salah";

// An unknown user, a wrong password or an inactive account: no hint which part was wrong.
class ELoginFailed : public EInvError {
public:
    ELoginFailed() : EInvError(QString::fromLatin1(LoginFailedMessage)) {}
};

// The login statement: the active account of that name, left-joined with its level's rights
// rows. The password never goes to the server: the program checks it against the row
// (auth/PasswordHash.h). qualifier is the sibling database name (dbklinova); empty, the names
// start with a bare dot and address the current database.
QString LoginStatement(const QString &qualifier, const QString &uname);

// Runs the login statement, checks the password against the account's salted hash or, when it
// has none (or the program setting keeps the digests for older workstations), its old MD5
// digest (either case), and returns the filled record (fullaccess false,
// pwd as typed). Raises ELoginFailed when no account matches or the password is wrong; database
// errors propagate. found (when given) receives the account's stored hash (empty when the
// password was accepted by the MD5 digest) and MD5 digest.
TUser CheckLogin(TKvDB &db, const QString &uname, const QString &password, TStoredPassword *found = nullptr);

// Writes the salted hash of the password just checked for the user when the account has none
// yet, and empties the MD5 digest unless the program setting keeps it for older workstations
// (or writes it back when the setting asks for it). Nothing when the user table has no hash
// column (an account that may not add it).
void StoreLoginPassword(TKvDB &db, const TUser &user, const QString &password, const TStoredPassword &found);

// What the OK button of the login dialog does: the hash column added to an older user table,
// CheckLogin, the result copied into
// CurrentUser(), the server told who works (SetHistorySession, kept over reconnects by
// InstallHistorySession), the password moved to the salted hash when the account had only
// the MD5 digest (StoreLoginPassword), then the schema upgrade (RestructurDatabase). ELoginFailed leaves CurrentUser()
// as it was; the dialog shows the message with ShowError and stays open.
void Login(TKvDB &db, const QString &uname, const QString &password);

// Clears the logged-in user record (fullaccess included) and the user of the data module's
// session, so later writes are recorded without a user.
void Logout();

// The level of the administrators: it holds every right and may replace or empty a database.
inline constexpr int AdministratorLevel = 1;
inline bool IsAdministrator(const TUser &user) { return user.LoggedIn() && user.idlevel == AdministratorLevel; }

// Whether the connected database has user accounts (the accounts a login there checks: those
// of the sibling application's database when it exists). A database without the user table
// has none. Other database errors propagate.
bool HasUserAccounts(TKvDB &db);

inline const char *const NotAdministratorMessage = "Proses ini hanya dapat dilakukan oleh administrator";

// An administrator's confirmation on the connected database: the name and password are checked
// as at login, without logging in. ELoginFailed for a wrong pair; false for an account of
// another level.
bool IsAdministratorLogin(TKvDB &db, const QString &uname, const QString &password);
