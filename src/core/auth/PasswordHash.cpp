/*
 * Makes and checks the salted PBKDF2 password texts and the old MD5 digests, and manages the
 * pwhash column of the user table. HashPassword and VerifyPasswordHash share Derive, so a text
 * made by one is read by the other with the same salt, iteration count and length. FromBase64
 * refuses any encoding that would not come back unchanged. StoredPassword and
 * StoredPasswordAssignments build the values and the SET part of an update. HasPasswordHashColumn
 * and AddPasswordHashColumn ask information_schema about the table and column before anything is
 * altered.
 */
#include "PasswordHash.h"

#include "db/KvDB.h"
#include "schema/CreateDatabase.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QStringList>

namespace {

const char *const Scheme = "pbkdf2-sha256";
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
// VerifyPasswordHash refuses stored counts outside these bounds; HashPassword does not check the
// count it is given.
constexpr int MinIterations = 1000;
constexpr int MaxIterations = 10000000;

// Without the trailing '=', a 16-byte salt gives 22 characters and a 32-byte hash gives 43.
const QByteArray::Base64Options Base64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

QByteArray Derive(const QString &password, const QByteArray &salt, int iterations, int length)
{
    const QByteArray bytes = password.toUtf8();
    QByteArray out(length, '\0');
    // Any result but 1 raises an error, so a caller never compares against the zero-filled buffer.
    if (PKCS5_PBKDF2_HMAC(bytes.constData(), int(bytes.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), length,
                          reinterpret_cast<unsigned char *>(out.data())) != 1)
        throw EInvError(QStringLiteral("Password tidak dapat diproses (OpenSSL)"));
    return out;
}

// Strict base64 without padding: anything else is refused, not repaired.
bool FromBase64(const QString &text, QByteArray &out)
{
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Decoding errors abort rather than skip characters, and an empty part is refused as well.
    if (!result || text.isEmpty())
        return false;
    out = result.decoded;
    // Re-encoding must give back exactly the same text, so padded or otherwise differently spelled
    // encodings of the same bytes fail.
    return out.toBase64(Base64) == text.toLatin1();
}

// The database name as information_schema compares it, and the user table's name.
QString SchemaOf(const QString &qualifier) { return qualifier.isEmpty() ? QStringLiteral("database()") : QuoteSQL(qualifier); }
QString UserTable(const QString &qualifier)
{
    // With a qualifier the table is addressed through the quoted database name; without one it is
    // the current database's table.
    return (qualifier.isEmpty() ? QString() : QuoteIdentifier(qualifier) + ".") + QStringLiteral("`user`");
}

} // namespace

QString HashPassword(const QString &password, int iterations)
{
    QByteArray salt(SaltBytes, '\0');
    // Each call draws a fresh salt, so two hashes of one password differ. A RAND_bytes failure
    // raises rather than using the zero-filled salt.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), SaltBytes) != 1)
        throw EInvError(QStringLiteral("Password tidak dapat diproses (OpenSSL)"));
    // The result has the shape pbkdf2-sha256$600000$ followed by 22 salt characters, a '$' and 43
    // hash characters.
    return QString::fromLatin1(Scheme) + "$" + QString::number(iterations) + "$" +
           QString::fromLatin1(salt.toBase64(Base64)) + "$" +
           QString::fromLatin1(Derive(password, salt, iterations, HashBytes).toBase64(Base64));
}

bool VerifyPasswordHash(const QString &password, const QString &stored)
{
    const QStringList parts = stored.split('$');
    // Any text with a number of '$' other than three gives a part count other than 4 and is
    // refused.
    if (parts.size() != 4 || parts[0] != QLatin1String(Scheme))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // The round trip through QString::number refuses spellings such as "0600000" that toInt
    // accepts, so only the plain decimal count is read.
    if (!ok || parts[1] != QString::number(iterations) || iterations < MinIterations || iterations > MaxIterations)
        return false;
    QByteArray salt, hash;
    // The salt may be shorter than the 16 bytes made here but must have at least 8. The hash must
    // be exactly 32 bytes, which the loop below relies on when it indexes both arrays.
    if (!FromBase64(parts[2], salt) || !FromBase64(parts[3], hash) || salt.size() < 8 || hash.size() != HashBytes)
        return false;
    const QByteArray derived = Derive(password, salt, iterations, HashBytes);
    // Compared in full whatever the first difference, so the time does not tell how much matched.
    unsigned char diff = 0;
    for (int i = 0; i < HashBytes; ++i)
        diff |= static_cast<unsigned char>(derived[i] ^ hash[i]);
    return diff == 0;
}

bool VerifyPasswordMd5(const QString &password, const QString &storedMd5)
{
    // Surrounding spaces in the stored digest are ignored. Any other length, an emptied pwd
    // included, never matches.
    const QString stored = storedMd5.trimmed();
    return stored.size() == 32 && stored.compare(MD5Hex(password), Qt::CaseInsensitive) == 0;
}

TStoredPassword StoredPassword(const QString &password, bool keepMd5)
{
    // The hash is always new, even when one exists; StoreLoginPassword puts an existing hash back
    // itself.
    return {HashPassword(password), keepMd5 ? MD5Hex(password) : QString()};
}

QString StoredPasswordAssignments(const TStoredPassword &stored)
{
    // Both columns are written every time, so a md5 part left empty by StoredPassword replaces the
    // old digest in pwd.
    return "`" + QString::fromLatin1(PasswordHashColumn) + "` = " + QuoteSQL(stored.hash) + ", `pwd` = " + QuoteSQL(stored.md5);
}

bool HasPasswordHashColumn(TKvDB &db, const QString &qualifier)
{
    // SchemaOf compares against database() when there is no qualifier, so the count is of the
    // connected database's user table.
    return db.GetValue("select count(*) from information_schema.COLUMNS where TABLE_SCHEMA = " + SchemaOf(qualifier) +
                           " and TABLE_NAME = 'user' and COLUMN_NAME = '" + QString::fromLatin1(PasswordHashColumn) + "'",
                       ftInteger)
               .toInt() > 0;
}

void AddPasswordHashColumn(TKvDB &db, const QString &qualifier)
{
    // The table is checked first, because without it there is nothing to alter.
    const bool table = db.GetValue("select count(*) from information_schema.TABLES where TABLE_SCHEMA = " +
                                       SchemaOf(qualifier) + " and TABLE_NAME = 'user'",
                                   ftInteger)
                           .toInt() > 0;
    if (!table || HasPasswordHashColumn(db, qualifier))
        return;
    try {
        // IF NOT EXISTS also covers a column that appears after the check above.
        db.ExecSQL("ALTER TABLE " + UserTable(qualifier) + " ADD COLUMN IF NOT EXISTS `" +
                   QString::fromLatin1(PasswordHashColumn) + "` VARCHAR(255) NULL AFTER `pwd`");
    } catch (const EDatabaseError &e) {
        // The two codes are the server's refusals of the ALTER for lack of privilege. The table
        // then stays without the column and logins keep using the MD5 digest.
        if (e.Code() != 1142 && e.Code() != 1044)
            throw;
    }
}
