#pragma once
// Login: checks a user name and password against the user table, reads the rights of the
// user's level in the same query, and fills the process-wide logged-in user record.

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

// The login statement: the active account of that name whose stored MD5 digest equals the
// server's md5() of the password (the case-insensitive collation accepts upper- and lower-case
// digests), left-joined with its level's rights rows. qualifier is the sibling database name
// (dbklinova); empty, the names start with a bare dot and address the current database.
QString LoginStatement(const QString &qualifier, const QString &uname, const QString &password);

// Runs the login statement and returns the filled record (fullaccess false, pwd as typed).
// Raises ELoginFailed when no account matches; database errors propagate.
TUser CheckLogin(TKvDB &db, const QString &uname, const QString &password);

// What the OK button of the login dialog does: CheckLogin, the result copied into
// CurrentUser(), the server told who works (SetHistorySession, kept over reconnects by
// InstallHistorySession), then the schema upgrade (RestructurDatabase). ELoginFailed leaves CurrentUser()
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
