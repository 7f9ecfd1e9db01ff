/*
 * Pretends to be a MySQL-protocol server that reads a client's login and always refuses it. One
 * background thread accepts connections one at a time. For each, it sends a greeting that carries
 * the fixed Scramble and, when TLS is on, moves the connection to TLS. It then keeps the login
 * packet, optionally asks the client to switch to mysql_clear_password and keeps that reply too,
 * and finally answers with an access-denied error. The kept bytes build up in FReceived under
 * FLock for the test thread to read, and ReceivedLoginWith recomputes the native password hash
 * from the same Scramble.
 */
#include "FakeDbServer.h"

#include "TestServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace TestSupport {

namespace {

// The 20 random bytes of the greeting, the same for every client so a test can work out the
// hash a client sends for a password it knows.
const QByteArray Scramble("abcdefghijklmnopqrst");

// A self-signed certificate for 127.0.0.1, made once per test program.
void SelfSignedCertificate(QString &certificate, QString &key)
{
    // Both files live in TempFolder and are reused when both exist, so openssl runs only when one
    // of them is missing.
    certificate = TempFolder() + "/fake-server-cert.pem";
    key = TempFolder() + "/fake-server-key.pem";
    if (QFileInfo::exists(certificate) && QFileInfo::exists(key))
        return;
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                              "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout", key, "-out",
                              certificate});
    // waitForFinished(-1) waits with no time limit. If openssl fails to run or exits nonzero,
    // qFatal stops the whole test program.
    if (!openssl.waitForFinished(-1) || openssl.exitCode() != 0)
        qFatal("openssl could not make a certificate: %s", openssl.readAllStandardError().constData());
}

// One client's connection: plain until TLS is set up, then through OpenSSL.
class TClient {
public:
    explicit TClient(int fd) : FFd(fd)
    {
        // With a 5-second receive timeout, a client that stops sending makes reads fail instead of
        // holding the accept thread for ever.
        timeval timeout{5, 0};
        ::setsockopt(FFd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~TClient()
    {
        // The SSL object is freed before its context, and the socket is closed last.
        if (FSsl) {
            SSL_shutdown(FSsl);
            SSL_free(FSsl);
        }
        if (FContext)
            SSL_CTX_free(FContext);
        ::close(FFd);
    }

    bool StartTls(const QString &certificate, const QString &key)
    {
        // A new context is made for each client. Returns false if the certificate or key will not
        // load or the handshake fails, and the caller then drops the client.
        FContext = SSL_CTX_new(TLS_server_method());
        if (!FContext || SSL_CTX_use_certificate_chain_file(FContext, certificate.toLocal8Bit().constData()) != 1 ||
            SSL_CTX_use_PrivateKey_file(FContext, key.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1)
            return false;
        FSsl = SSL_new(FContext);
        SSL_set_fd(FSsl, FFd);
        return SSL_accept(FSsl) == 1;
    }

    // Exactly n bytes (nothing more is taken from the socket, so a TLS handshake that follows a
    // plain packet finds its bytes still there).
    bool Read(int n, QByteArray &out)
    {
        out.resize(n);
        int done = 0;
        while (done < n) {
            const int got = FSsl ? SSL_read(FSsl, out.data() + done, n - done)
                                 : int(::recv(FFd, out.data() + done, size_t(n - done), 0));
            // A closed peer, a timeout or a TLS error ends the read with false, leaving only part
            // of out filled.
            if (got <= 0)
                return false;
            done += got;
        }
        return true;
    }
    bool ReadPacket(QByteArray &payload, int &sequence)
    {
        QByteArray head;
        if (!Read(4, head))
            return false;
        // The header is a 3-byte little-endian length followed by the sequence number. For
        // example, the head bytes 05 00 00 02 give length 5 and sequence 2.
        const int length = uchar(head[0]) | uchar(head[1]) << 8 | uchar(head[2]) << 16;
        sequence = uchar(head[3]);
        // Payloads over 1 << 20 (1048576) bytes are refused without being read.
        return length <= (1 << 20) && Read(length, payload);
    }
    void WritePacket(int sequence, const QByteArray &payload)
    {
        QByteArray packet;
        packet += char(payload.size() & 0xff);
        packet += char((payload.size() >> 8) & 0xff);
        packet += char((payload.size() >> 16) & 0xff);
        packet += char(sequence & 0xff);
        packet += payload;
        if (FSsl)
            SSL_write(FSsl, packet.constData(), int(packet.size()));
        else
            (void)::send(FFd, packet.constData(), size_t(packet.size()), MSG_NOSIGNAL);
    }

private:
    int FFd;
    SSL_CTX *FContext = nullptr;
    SSL *FSsl = nullptr;
};

} // namespace

TFakeDbServer::TFakeDbServer(NTls tls, const QString &firstMethod, const QString &address)
    : FTls(tls), FFirstMethod(firstMethod.toLatin1()), FAddress(address)
{
    // In NTls::None mode no certificate is set, and StartTls is never reached because the greeting
    // does not offer TLS.
    if (tls == NTls::SelfSigned) {
        SelfSignedCertificate(FCertificate, FKey);
    } else if (tls == NTls::TestServer) {
        // The server's certificate and key are expected in the folder of the CA file named by
        // INV_TEST_TLS_CA.
        const QString folder = QFileInfo(qEnvironmentVariable("INV_TEST_TLS_CA")).path();
        FCertificate = folder + "/server-cert.pem";
        FKey = folder + "/server-key.pem";
        if (!QFileInfo::exists(FCertificate))
            qFatal("No certificate of the test server: run the tests through scripts/test");
    }
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ::inet_pton(AF_INET, FAddress.toLatin1().constData(), &a.sin_addr);
    if (::bind(listener, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(listener, 8) != 0)
        qFatal("The fake server cannot listen on %s", qPrintable(FAddress));
    socklen_t length = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr *>(&a), &length);
    FPort = ntohs(a.sin_port);
    // Clients are served one after another: the next accept happens only after the current
    // client's exchange ends. TClient goes out of scope on each continue, which closes the
    // connection.
    FThread = std::thread([this, listener] {
        pollfd p{listener, POLLIN, 0};
        while (!FStop) {
            // Wakes up now and then to see whether the server is being stopped.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd < 0)
                continue;
            ++FConnections;
            TClient client(fd);
            // The append is locked because Received reads FReceived from the test thread.
            const auto keep = [this](const QByteArray &bytes) {
                std::lock_guard<std::mutex> lock(FLock);
                FReceived += bytes;
            };
            QByteArray greeting;
            greeting += char(10);
            greeting += QByteArray("5.5.5-10.11.0-fake") + '\0';
            greeting += QByteArray("\x01\x00\x00\x00", 4);
            // The 20-byte Scramble is sent in two pieces, 8 bytes here and the remaining 12
            // further on.
            greeting += Scramble.left(8) + '\0';
            // Long password, found rows, long flag, with db, protocol 41, transactions, secure
            // connection, and TLS when offered; then multi results and plugin auth.
            const int capabilities = 0xa20f | (FTls == NTls::None ? 0 : 0x0800);
            greeting += char(capabilities & 0xff);
            greeting += char(capabilities >> 8);
            greeting += char(0x21);
            greeting += QByteArray("\x02\x00", 2);
            greeting += QByteArray("\x0a\x00", 2);
            greeting += char(21);
            greeting += QByteArray(10, '\0');
            greeting += Scramble.mid(8) + '\0';
            greeting += FFirstMethod + '\0';
            client.WritePacket(0, greeting);
            QByteArray answer;
            int sequence = 0;
            if (!client.ReadPacket(answer, sequence))
                continue;
            // A 32-byte answer whose second byte has bit 0x08 set is taken as a TLS request. That
            // bit is the 0x0800 offered in the greeting's capabilities.
            const bool asksTls = answer.size() == 32 && (uchar(answer[1]) & 0x08);
            if (asksTls) {
                // The client's request for TLS holds no login yet: the login follows inside.
                if (!client.StartTls(FCertificate, FKey) || !client.ReadPacket(answer, sequence))
                    continue;
            }
            // Only packets read after any TLS upgrade are kept, so the login is stored as plain
            // bytes.
            keep(answer);
            if (FFirstMethod != "mysql_clear_password") {
                // The 0xfe packet asks the client to switch to mysql_clear_password. Its reply,
                // the password itself, is kept next to the login.
                client.WritePacket(sequence + 1, QByteArray("\xfe") + "mysql_clear_password" + '\0');
                if (!client.ReadPacket(answer, sequence))
                    continue;
                keep(answer);
            }
            // Error 1045, "access denied".
            client.WritePacket(sequence + 1, QByteArray("\xff\x15\x04") + "#28000Access denied");
        }
        ::close(listener);
    });
}

TFakeDbServer::~TFakeDbServer()
{
    // The accept loop polls every 50 ms, so the join returns soon after the current client's
    // exchange ends.
    FStop = true;
    FThread.join();
}

QByteArray TFakeDbServer::Received() const
{
    std::lock_guard<std::mutex> lock(FLock);
    return FReceived;
}

bool TFakeDbServer::ReceivedLoginWith(const QByteArray &password) const
{
    // An empty password always gives false.
    if (password.isEmpty())
        return false;
    // mysql_native_password: SHA1(password) XOR SHA1(random bytes + SHA1(SHA1(password))).
    const QByteArray once = QCryptographicHash::hash(password, QCryptographicHash::Sha1);
    const QByteArray twice = QCryptographicHash::hash(once, QCryptographicHash::Sha1);
    const QByteArray mix = QCryptographicHash::hash(Scramble + twice, QCryptographicHash::Sha1);
    QByteArray hashed(once.size(), '\0');
    // XORs the two 20-byte SHA-1 digests byte by byte.
    for (int i = 0; i < once.size(); ++i)
        hashed[i] = char(once[i] ^ mix[i]);
    return ReceivedText(hashed);
}

} // namespace TestSupport
