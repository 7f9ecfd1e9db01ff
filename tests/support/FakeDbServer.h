#pragma once
// A stand-in for a hostile database server: it listens on a loopback address, greets every
// client as a MariaDB server does and asks for the password in clear text (at once, or by
// switching the login method after the client's first answer), then refuses the login. It keeps
// everything the clients sent, read after its own TLS layer when it offers TLS, so a test can
// tell whether a password reached it in clear text, or was used for a login at all (the hash of
// the login method "mysql_native_password" over its fixed random bytes).
//
// It serves from a thread of its own: the program's connection blocks the thread that connects.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace TestSupport {

class TFakeDbServer {
public:
    enum class NTls {
        None,       // no TLS offered
        SelfSigned, // TLS with a certificate nobody vouches for (made for the run)
        TestServer, // TLS with the certificate of the test server (signed by INV_TEST_TLS_CA, for
                    // 127.0.0.1 and localhost)
    };
    // firstMethod: the login method named in the greeting ("mysql_clear_password" asks for
    // the password at once; "mysql_native_password" is answered with a switch to clear text).
    explicit TFakeDbServer(NTls tls, const QString &firstMethod = QStringLiteral("mysql_clear_password"),
                           const QString &address = QStringLiteral("127.0.0.1"));
    ~TFakeDbServer();
    TFakeDbServer(const TFakeDbServer &) = delete;
    TFakeDbServer &operator=(const TFakeDbServer &) = delete;

    int Port() const { return FPort; }
    // Clients that connected so far.
    int Connections() const { return FConnections; }
    // Everything the clients sent (after the TLS layer), and whether it holds a text.
    QByteArray Received() const;
    bool ReceivedText(const QByteArray &text) const { return !text.isEmpty() && Received().contains(text); }
    // Whether the password came in clear text.
    bool ReceivedPassword(const QByteArray &password) const { return ReceivedText(password); }
    // Whether a login was made with the password: the hash the method "mysql_native_password"
    // sends for it over this server's random bytes (what a client sends when it uses a password,
    // without giving the password itself away).
    bool ReceivedLoginWith(const QByteArray &password) const;

private:
    NTls FTls;
    QByteArray FFirstMethod;
    QString FAddress;
    QString FCertificate, FKey;
    std::atomic<int> FPort{0};
    std::atomic<int> FConnections{0};
    std::atomic<bool> FStop{false};
    mutable std::mutex FLock;
    QByteArray FReceived;
    std::thread FThread;
};

} // namespace TestSupport
