#pragma once
// How the program keeps the passwords of its users.
//
// A password is stored as one self-describing text in the user table's column `pwhash`:
//   pbkdf2-sha256$ITERATIONS$SALT$HASH
// PBKDF2-HMAC-SHA256 (OpenSSL) over the password's UTF-8 bytes with a random salt of 16 bytes,
// SALT and HASH (32 bytes) in base64 without padding. Guessing one password from a stolen
// user table then costs ITERATIONS hashings per guess and per user, unlike the old unsalted
// MD5 digest in `pwd`, which the same guess unlocks for every user at once.
//
// Older versions of the program read only `pwd` (the upper-case hexadecimal MD5 digest). An
// account that has only that is moved to the new form at its next successful login, and `pwd`
// is emptied then, unless the program setting "md5lama" keeps it for older workstations
// (company/ProgramOptions.h).

#include <QString>

class TKvDB;

// The iteration count new hashes are made with.
inline constexpr int PasswordIterations = 600000;
// The column of the salted hash.
inline const char *const PasswordHashColumn = "pwhash";

// A new salted hash of the password (a fresh random salt every call).
QString HashPassword(const QString &password, int iterations = PasswordIterations);

// Whether the password gives the stored salted hash. A stored text that is not of the form
// above (other scheme, damaged base64, an iteration count outside 1000..10,000,000 that would let
// a stored value tie up the workstation) never matches.
bool VerifyPasswordHash(const QString &password, const QString &stored);

// Whether the password gives the old MD5 digest (either case of the hexadecimal digits).
bool VerifyPasswordMd5(const QString &password, const QString &storedMd5);

// The values to store for a password that was just set or checked: the salted hash always,
// the MD5 digest only when older workstations are kept working (otherwise an empty text).
struct TStoredPassword {
    QString hash;
    QString md5;
};
TStoredPassword StoredPassword(const QString &password, bool keepMd5);

// The assignments "pwhash = '...', pwd = '...'" of an UPDATE of the user table.
QString StoredPasswordAssignments(const TStoredPassword &stored);

// Adds the column `pwhash` to the user table the login reads (qualifier: the sibling database
// name as in the login statement, empty for the connected one) when the table exists without
// it. An account that may not alter that table leaves it as it is (the login then works with
// the MD5 digest as before); other errors propagate.
void AddPasswordHashColumn(TKvDB &db, const QString &qualifier);
// Whether that user table has the column.
bool HasPasswordHashColumn(TKvDB &db, const QString &qualifier);
