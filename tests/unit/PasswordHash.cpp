// The salted password hash: its stored form, a fresh salt every time, the check of the right and
// wrong passwords, stored texts that are damaged or of another kind, and the old MD5 digest.
#include "auth/PasswordHash.h"
#include "util/KvFunctions.h"

#include <QtTest>

class TPasswordHashTest : public QObject {
    Q_OBJECT

private slots:
    void StoredForm()
    {
        const QString stored = HashPassword("Rahasia9");
        const QStringList parts = stored.split('$');
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0], QString("pbkdf2-sha256"));
        QCOMPARE(parts[1], QString::number(PasswordIterations));
        QCOMPARE(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
        QCOMPARE(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
        // The same password twice: two salts, two hashes, both accepted.
        const QString again = HashPassword("Rahasia9");
        QVERIFY(again.section('$', 2, 2) != parts[2]);
        QVERIFY(again.section('$', 3, 3) != parts[3]);
        QVERIFY(VerifyPasswordHash("Rahasia9", stored));
        QVERIFY(VerifyPasswordHash("Rahasia9", again));
    }

    // A value of PBKDF2-HMAC-SHA256 made by another implementation (Python's hashlib): a
    // non-ASCII password as UTF-8, salt "saltsaltsaltsalt", 4096 rounds, in the stored form.
    void KnownValue()
    {
        const auto b64 = [](const QByteArray &bytes) {
            return QString::fromLatin1(bytes.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
        };
        const QString stored = "pbkdf2-sha256$4096$" + b64("saltsaltsaltsalt") + "$" +
                               b64(QByteArray::fromHex("4d611ffab519c36774322fb8e094bbf8e67a9ba07a41f066f7283db815832d3f"));
        QVERIFY(VerifyPasswordHash(QString::fromUtf8("Kata sandi ü"), stored));
        QVERIFY(!VerifyPasswordHash("Kata sandi u", stored));
    }

    void Refused_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("stored"); // "GOOD" is replaced by a hash of "abc" made with 1000 rounds
        QTest::newRow("wrong password") << "abd" << "GOOD";
        QTest::newRow("empty password") << "" << "GOOD";
        QTest::newRow("trailing blank") << "abc " << "GOOD";
        QTest::newRow("empty stored") << "abc" << "";
        QTest::newRow("MD5 digest in the hash column") << "abc" << MD5Hex("abc");
        QTest::newRow("other scheme") << "abc" << "pbkdf2-sha1$1000$c2FsdHNhbHQ$AAAA";
        QTest::newRow("missing part") << "abc" << "pbkdf2-sha256$1000$c2FsdHNhbHQ";
        QTest::newRow("extra part") << "abc" << "GOOD$x";
        QTest::newRow("too few rounds") << "abc" << "pbkdf2-sha256$999$c2FsdHNhbHQ$AAAA";
        QTest::newRow("rounds that would tie up the workstation") << "abc" << "pbkdf2-sha256$2000000000$c2FsdHNhbHQ$AAAA";
        QTest::newRow("rounds with a sign") << "abc" << "pbkdf2-sha256$+1000$c2FsdHNhbHQ$AAAA";
        QTest::newRow("damaged base64") << "abc" << "pbkdf2-sha256$1000$c2Fs*HNhbHQ$AAAA";
        QTest::newRow("short hash") << "abc" << "pbkdf2-sha256$1000$c2FsdHNhbHQ$AAAA";
    }
    void Refused()
    {
        QFETCH(QString, password);
        QFETCH(QString, stored);
        if (stored.startsWith("GOOD")) {
            const QString good = HashPassword("abc", 1000);
            QVERIFY(VerifyPasswordHash("abc", good));
            stored.replace("GOOD", good);
        }
        QVERIFY(!VerifyPasswordHash(password, stored));
    }

    void OldDigest()
    {
        QVERIFY(VerifyPasswordMd5("Rahasia9", MD5Hex("Rahasia9")));
        QVERIFY(VerifyPasswordMd5("Rahasia9", MD5Hex("Rahasia9").toLower()));
        QVERIFY(!VerifyPasswordMd5("rahasia9", MD5Hex("Rahasia9")));
        QVERIFY(!VerifyPasswordMd5("", ""));
        QVERIFY(!VerifyPasswordMd5("x", QString()));
    }

    void StoredValues()
    {
        const TStoredPassword kept = StoredPassword("abc", true);
        QCOMPARE(kept.md5, MD5Hex("abc"));
        QVERIFY(VerifyPasswordHash("abc", kept.hash));
        const TStoredPassword emptied = StoredPassword("abc", false);
        QCOMPARE(emptied.md5, QString(""));
        QVERIFY(VerifyPasswordHash("abc", emptied.hash));
        QCOMPARE(StoredPasswordAssignments({"h'1", ""}), QString("`pwhash` = 'h''1', `pwd` = ''"));
    }
};

QTEST_GUILESS_MAIN(TPasswordHashTest)
#include "PasswordHash.moc"
