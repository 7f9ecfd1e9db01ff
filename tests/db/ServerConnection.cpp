// How the data module reaches its server: TLS when the settings ask for it (a server without
// TLS is refused), and a list of servers of which the first that answers is used and the next
// one after a lost connection.
#include "FakeDbServer.h"
#include "TestServer.h"
#include "db/IniFile.h"
#include "db/KvDB.h"
#include "maintenance/MysqlTools.h"
#include "util/Errors.h"
#include "util/Messages.h"

#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using namespace TestSupport;

namespace {

class TRecordingMessages : public IMessages {
public:
    QStringList texts;
    bool Show(NMessageKind, const QString &text) override
    {
        texts << text;
        return true;
    }
};

// A port on 127.0.0.1 where nothing listens: bound and closed again.
int ClosedPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

// A server that greets one client like a MariaDB server without TLS, accepts its login and then
// waits for the client to hang up.
class TServerWithoutTls {
public:
    TServerWithoutTls()
    {
        FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(FSocket, reinterpret_cast<sockaddr *>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(FSocket, reinterpret_cast<sockaddr *>(&a), &len);
        FPort = ntohs(a.sin_port);
        ::listen(FSocket, 1);
        FThread = std::thread([this] { Serve(); });
    }
    ~TServerWithoutTls()
    {
        FThread.join();
        ::close(FSocket);
    }
    int Port() const { return FPort; }

private:
    void Serve()
    {
        const int client = ::accept(FSocket, nullptr, nullptr);
        if (client < 0)
            return;
        QByteArray p;
        p += char(10);                      // protocol version
        p += QByteArray("5.5.5-10.11.0-plain") + '\0';
        p += QByteArray("\x01\x00\x00\x00", 4); // thread id
        p += QByteArray("abcdefgh") + '\0';     // scramble, part 1
        // Capabilities without CLIENT_SSL: long password, found rows, long flag, with db,
        // protocol 41, transactions, secure connection; then multi results and plugin auth.
        p += QByteArray("\x0f\xa2", 2);
        p += char(0x21);                    // character set
        p += QByteArray("\x02\x00", 2);     // status
        p += QByteArray("\x0a\x00", 2);
        p += char(21);                      // length of the scramble
        p += QByteArray(10, '\0');
        p += QByteArray("ijklmnopqrst") + '\0'; // scramble, part 2
        p += QByteArray("mysql_native_password") + '\0';
        QByteArray packet;
        packet += char(p.size() & 0xff);
        packet += char((p.size() >> 8) & 0xff);
        packet += char(0);
        packet += char(0); // sequence
        packet += p;
        (void)::write(client, packet.constData(), size_t(packet.size()));
        char buffer[512];
        if (::read(client, buffer, sizeof buffer) > 0) {
            // The login: an OK packet (sequence 2).
            (void)::write(client, "\x07\x00\x00\x02\x00\x00\x00\x02\x00\x00\x00", 11);
        }
        while (::read(client, buffer, sizeof buffer) > 0) {
        }
        ::close(client);
    }

    int FSocket = -1;
    int FPort = 0;
    std::thread FThread;
};

// The system's CA store (OpenSSL's default locations) replaced by one file while the object
// lives.
class TSystemCa {
public:
    explicit TSystemCa(const QString &file) : FOld(qgetenv("SSL_CERT_FILE")), FHad(qEnvironmentVariableIsSet("SSL_CERT_FILE"))
    {
        qputenv("SSL_CERT_FILE", file.toLocal8Bit());
    }
    ~TSystemCa()
    {
        if (FHad)
            qputenv("SSL_CERT_FILE", FOld);
        else
            qunsetenv("SSL_CERT_FILE");
    }

private:
    QByteArray FOld;
    bool FHad;
};

} // namespace

class TServerConnectionTest : public QObject {
    Q_OBJECT

    TRecordingMessages FMessages;

    static void Address(TConnection *con, const TTestDatabase &t)
    {
        const TServerAddress a = t.Address();
        con->SetHostName(a.host);
        con->SetPort(a.port);
        con->SetUser(a.user);
        con->SetPassword(a.password);
        con->SetDatabase(t.Name());
    }

    static QString Cipher(TKvDB &db)
    {
        const QVariant row = db.GetValue("show session status like 'Ssl_cipher'", ftString);
        return row.toList().value(1).toString();
    }

private slots:
    void init()
    {
        FMessages.texts.clear();
        SetMessages(&FMessages);
    }
    void cleanup() { SetMessages(nullptr); }

    void TlsWhenAsked_data()
    {
        QTest::addColumn<bool>("ssl");
        QTest::addColumn<bool>("withCa");
        QTest::newRow("plain") << false << false;
        QTest::newRow("tls, the system's CAs know the server's") << true << false;
        QTest::newRow("tls, certificate verified") << true << true;
    }
    void TlsWhenAsked()
    {
        QFETCH(bool, ssl);
        QFETCH(bool, withCa);
        // Without a CA file the system's store decides; here it holds the test server's CA (as an
        // office would install its own CA on every workstation).
        TSystemCa systemCa(qEnvironmentVariable("INV_TEST_TLS_CA"));
        TTestDatabase t("tls");
        TKvDB db;
        Address(db.MainConnection(), t);
        db.MainConnection()->SetSsl(ssl);
        if (withCa)
            db.MainConnection()->SetSslCa(qEnvironmentVariable("INV_TEST_TLS_CA"));
        QVERIFY(db.Connect());
        QCOMPARE(Cipher(db).isEmpty(), !ssl);
    }

    // TLS without a CA file checks the certificate against the system's store, which does not
    // know the test server's own CA: refused, the login never sent.
    void CertificateTheSystemDoesNotKnowIsRefused()
    {
        TTestDatabase t("tls_system");
        TKvDB db;
        Address(db.MainConnection(), t);
        db.MainConnection()->SetSsl(true);
        try {
            db.Connect();
            QFAIL("connected to a server whose certificate nobody vouches for");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Code(), TlsErrorCode);
        }
        QVERIFY(!db.Connected());
    }

    // The password only goes where it is safe: never in clear text (or a form the server can
    // turn back) without TLS, and with TLS only to a server whose certificate was verified for
    // the host name connected to. The fake server asks for the clear-text password.
    void NoPasswordToAServerNotProven_data()
    {
        QTest::addColumn<int>("tls");        // TFakeDbServer::NTls
        QTest::addColumn<QString>("method"); // the login method of the greeting
        QTest::addColumn<bool>("ssl");
        QTest::addColumn<bool>("withCa");
        QTest::addColumn<QString>("address"); // where the fake listens and the program connects
        QTest::addColumn<bool>("sent");       // the password may reach the server
        const int none = int(TFakeDbServer::NTls::None);
        const int self = int(TFakeDbServer::NTls::SelfSigned);
        const int test = int(TFakeDbServer::NTls::TestServer);
        QTest::newRow("no TLS, clear text asked at once")
            << none << "mysql_clear_password" << false << false << "127.0.0.1" << false;
        QTest::newRow("no TLS, switched to clear text")
            << none << "mysql_native_password" << false << false << "127.0.0.1" << false;
        QTest::newRow("TLS asked, server without TLS")
            << none << "mysql_clear_password" << true << false << "127.0.0.1" << false;
        QTest::newRow("TLS asked, certificate nobody vouches for")
            << self << "mysql_clear_password" << true << false << "127.0.0.1" << false;
        QTest::newRow("TLS asked, CA file, certificate of another host")
            << test << "mysql_clear_password" << true << true << "127.0.0.2" << false;
        QTest::newRow("TLS asked, CA file, certificate of this host: the server may ask")
            << test << "mysql_clear_password" << true << true << "127.0.0.1" << true;
    }
    void NoPasswordToAServerNotProven()
    {
        QFETCH(int, tls);
        QFETCH(QString, method);
        QFETCH(bool, ssl);
        QFETCH(bool, withCa);
        QFETCH(QString, address);
        QFETCH(bool, sent);
        TFakeDbServer server(TFakeDbServer::NTls(tls), method, address);
        const QByteArray password = "kunci-rahasia-31";
        TKvDB db;
        TConnection *con = db.MainConnection();
        con->SetHostName(address);
        con->SetPort(server.Port());
        con->SetUser("penyadap");
        con->SetPassword(QString::fromLatin1(password));
        con->SetSsl(ssl);
        if (withCa)
            con->SetSslCa(qEnvironmentVariable("INV_TEST_TLS_CA"));
        int code = 0;
        try {
            db.Connect();
        } catch (const EDatabaseError &e) {
            code = e.Code();
        }
        QVERIFY(code != 0);
        QCOMPARE(server.Connections(), 1);
        QCOMPARE(server.ReceivedPassword(password), sent);
        // Without TLS the user is told why: the server wanted the password in an unsafe way.
        if (!ssl) {
            QCOMPARE(code, LoginMethodRefusedCode);
            QVERIFY(DBErrorMessage(code, QString()).startsWith("Server database meminta password"));
        }
    }

    // mysqldump and mysql of backup and restore use TLS as the connection does: the server's
    // certificate is verified before they log in.
    void ToolsVerifyTheServerToo_data()
    {
        QTest::addColumn<bool>("withCa");
        QTest::addColumn<bool>("reached");
        QTest::newRow("CA file of the server") << true << true;
        QTest::newRow("system's CAs do not know the server") << false << false;
    }
    void ToolsVerifyTheServerToo()
    {
        QFETCH(bool, withCa);
        QFETCH(bool, reached);
        const TServerAddress a = ServerAddress();
        TMysqlLogin login{a.host, a.port, QString(), a.user, a.password, true,
                          withCa ? qEnvironmentVariable("INV_TEST_TLS_CA") : QString()};
        TMysqlTools tools(login);
        QByteArray status;
        try {
            status = tools.Execute("SHOW SESSION STATUS LIKE 'Ssl_cipher'");
        } catch (const EInvError &) {
        }
        QCOMPARE(!status.isEmpty(), reached);
        if (reached) {
            // The session's cipher: not empty over TLS.
            const QByteArray cipher = status.mid(status.indexOf("Ssl_cipher") + 10).trimmed();
            QVERIFY2(!cipher.isEmpty(), status.constData());
        }
    }

    // Without TLS the tools never send the password to a server that asks for it in clear text.
    void ToolsSendNoClearPasswordWithoutTls_data()
    {
        QTest::addColumn<QString>("method");
        QTest::newRow("clear text asked at once") << "mysql_clear_password";
        QTest::newRow("switched to clear text") << "mysql_native_password";
    }
    void ToolsSendNoClearPasswordWithoutTls()
    {
        QFETCH(QString, method);
        TFakeDbServer server(TFakeDbServer::NTls::None, method);
        const QByteArray password = "kunci-alat-31";
        TMysqlTools tools(TMysqlLogin{"127.0.0.1", server.Port(), QString(), "penyadap", QString::fromLatin1(password)});
        QVERIFY_THROWS_EXCEPTION(EInvError, tools.Execute("SELECT 1"));
        QCOMPARE(server.Connections(), 1);
        QVERIFY(!server.ReceivedPassword(password));
    }

    void CertificateOfAnotherAuthorityIsRefused()
    {
        TTestDatabase t("tls_ca");
        // A CA file that did not sign the server's certificate.
        const QString otherCa = TempFolder() + "/other-ca.pem";
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=other",
                                  "-keyout", TempFolder() + "/other-ca-key.pem", "-out", otherCa});
        QVERIFY(openssl.waitForFinished(-1) && openssl.exitCode() == 0);
        TKvDB db;
        Address(db.MainConnection(), t);
        db.MainConnection()->SetSsl(true);
        db.MainConnection()->SetSslCa(otherCa);
        try {
            db.Connect();
            QFAIL("connected with a certificate the CA did not sign");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Code(), TlsErrorCode);
        }
        QVERIFY(!db.Connected());
    }

    void ServerWithoutTlsIsRefused_data()
    {
        QTest::addColumn<bool>("withCa");
        QTest::newRow("without CA file") << false;
        QTest::newRow("with CA file") << true;
    }
    void ServerWithoutTlsIsRefused()
    {
        QFETCH(bool, withCa);
        TServerWithoutTls server;
        TKvDB db;
        TConnection *con = db.MainConnection();
        con->SetHostName("127.0.0.1");
        con->SetPort(server.Port());
        con->SetSsl(true);
        if (withCa)
            con->SetSslCa(qEnvironmentVariable("INV_TEST_TLS_CA"));
        try {
            db.Connect();
            QFAIL("connected without TLS");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Code(), TlsErrorCode);
            db.HandleError(nullptr, e);
        }
        QVERIFY(!db.Connected());
        QCOMPARE(FMessages.texts.size(), 1);
        QVERIFY2(FMessages.texts.first().startsWith("Koneksi aman (TLS) ke server database gagal"),
                 qPrintable(FMessages.texts.first()));
    }

    void SettingsCarryTlsAndServerList()
    {
        const QString file = TempFolder() + "/tls-setting.ini";
        QFile::remove(file);
        TKvDB db;
        db.SetSettingsFile(file);
        TConnection *con = db.MainConnection();
        con->SetHostName("db1,db2:3307");
        con->SetDatabase("inv");
        db.WriteSettings();
        // A connection without TLS writes no TLS keys: the file stays as other workstations know it.
        TIniFile plain(file);
        QVERIFY(!plain.ValueExists("database", "ssl"));
        QVERIFY(!plain.ValueExists("database", "ssl_ca"));
        con->SetSsl(true);
        con->SetSslCa("C:\\inv\\ca.pem");
        db.WriteSettings();
        TKvDB other;
        other.SetSettingsFile(file);
        QVERIFY(other.ReadSettings());
        const TConnectionParams p = other.MainConnection()->Params();
        QCOMPARE(p.host, QString("db1,db2:3307"));
        QVERIFY(p.ssl);
        QCOMPARE(p.sslCa, QString("C:\\inv\\ca.pem"));
        QCOMPARE(ServerEndpoints(p.host, p.port),
                 (QList<TServerEndpoint>{{"db1", p.port}, {"db2", 3307}}));
    }

    void FirstServerThatAnswers_data()
    {
        QTest::addColumn<QString>("list"); // %1: the test server's port, %2: a closed port
        QTest::addColumn<int>("expected"); // index of the server reached
        QTest::newRow("first answers") << "127.0.0.1:%1,127.0.0.1:%2" << 0;
        QTest::newRow("first does not answer") << "127.0.0.1:%2,127.0.0.1:%1" << 1;
        QTest::newRow("common port") << "127.0.0.1:%2, 127.0.0.1" << 1;
    }
    void FirstServerThatAnswers()
    {
        QFETCH(QString, list);
        QFETCH(int, expected);
        TTestDatabase t("list");
        TKvDB db;
        Address(db.MainConnection(), t);
        const QString hosts = list.arg(t.Address().port).arg(ClosedPort());
        db.MainConnection()->SetHostName(hosts);
        QVERIFY(db.Connect());
        QCOMPARE(db.MainConnection()->ConnectedServer(), ServerEndpoints(hosts, t.Address().port).at(expected));
    }

    void LostConnectionGoesToTheNextServer()
    {
        TTestDatabase t("next");
        t.Exec("create table t (id int primary key)");
        int afterConnect = 0;
        TKvDB::AddAfterConnectStep("test: count connects", [&afterConnect](TKvDB &, TConnection *) { ++afterConnect; });
        TKvDB db;
        Address(db.MainConnection(), t);
        const int port = t.Address().port;
        // Three "nodes": one that is down and the test server under two names.
        const QString hosts = QString("127.0.0.1:%1,localhost:%1,127.0.0.1:%2").arg(port).arg(ClosedPort());
        db.MainConnection()->SetHostName(hosts);
        const QList<TServerEndpoint> servers = ServerEndpoints(hosts, port);
        QVERIFY(db.Connect());
        QCOMPARE(db.MainConnection()->ConnectedServer(), servers.at(0));
        for (const int next : {1, 0}) { // after the last one that answers comes the down one, then the first
            const quint64 oldId = db.MainConnection()->ThreadId();
            t.Exec(QString("KILL %1").arg(oldId));
            try {
                db.ExecSQL("insert into t values (1)");
                QFAIL("statement on a killed connection succeeded");
            } catch (const EDatabaseError &e) {
                db.HandleError(nullptr, e);
            }
            QVERIFY(db.Connected());
            QCOMPARE(db.MainConnection()->ConnectedServer(), servers.at(next));
        }
        // The after-connect steps ran for every connect, and the new session works.
        QCOMPARE(afterConnect, 3);
        QVERIFY(db.ExecSQL("insert into t values (1)"));
        QCOMPARE(t.Scalar("select count(*) from t"), QString("1"));
        TKvDB::AddAfterConnectStep("test: count connects", [](TKvDB &, TConnection *) {});
    }
};

QTEST_GUILESS_MAIN(TServerConnectionTest)
#include "ServerConnection.moc"
