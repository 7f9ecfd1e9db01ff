#pragma once
// One connection to the MariaDB/MySQL server: RAII over the client library's MYSQL handle.
// Every statement error is raised as EDatabaseError with the server's code and message.
//
// Each open prepares the session so that the program's way of writing SQL is sound:
//  - sql_mode gets NO_BACKSLASH_ESCAPES and loses ANSI_QUOTES (the server's other modes stay),
//    so QuoteSQL's doubling of single quotes is the complete quoting of a text and "double
//    quoted" texts stay strings. Consequence: '\n' inside a string literal is a backslash and an
//    n; write CHAR(10) for a line break.
//  - sql_mode always has STRICT_ALL_TABLES, whatever the server's global mode: a value that does
//    not fit its column (too long, a character the column's set cannot hold, a wrong number) is
//    refused with the server's error instead of being stored changed.
//  - group_concat_max_len is raised to at least 1024 for this session only.
//  - transaction isolation READ COMMITTED for this session.
// The connection always uses TCP (also for "localhost"), the utf8mb4 character set and a
// connect timeout of 5 seconds.
//
// The host may be a list of servers of one cluster, "host1,host2:3307,host3" (a port after a
// colon replaces the common port for that server): Open connects to the first that answers,
// Reconnect tries the next server first. With ssl the connection is encrypted with TLS and the
// server's certificate is verified before the login is sent: signed by the CA file, or without
// one by a CA of the system's store, and made out to the host name connected to; a server
// without TLS or with another certificate is refused. Without ssl the login uses only methods
// that never send the password itself (a server asking for the clear-text password is refused).

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

struct st_mysql;
struct st_mysql_res;

// The sql_mode a session gets: the server's modes without ANSI_QUOTES (and the combined modes
// that imply it), with NO_BACKSLASH_ESCAPES and STRICT_ALL_TABLES.
QString SessionSqlMode(const QString &serverMode);

// Server error codes that mean the connection is gone (server restarted, connection killed).
bool IsConnectionLostCode(int code);
// Client error codes that mean the server could not be reached at all: no server behind the
// local socket (2002), none at the host and port (2003), an unknown host name (2005).
bool IsServerUnreachableCode(int code);

// Everything needed to open a connection; a connection opened from the same parameters reaches
// the same servers the same way.
struct TConnectionParams {
    QString host = QStringLiteral("localhost"); // one server or a comma separated list
    int port = 9393;
    QString database = QStringLiteral("tq_wrn_admin_wrn");
    QString user = QStringLiteral("root");
    QString password = QStringLiteral("plum417");
    bool ssl = false; // TLS required
    QString sslCa;    // CA file the server's certificate must be signed by (empty: the system's CAs)
};

// One server of the host list.
struct TServerEndpoint {
    QString host;
    int port = 0;
    bool operator==(const TServerEndpoint &other) const { return host == other.host && port == other.port; }
};
// The servers of a host list in their order; entries without a port get the common port.
QList<TServerEndpoint> ServerEndpoints(const QString &hostList, int port);

// Client error code of a failed TLS handshake (no TLS at the server, certificate refused).
constexpr int TlsErrorCode = 2026;
// Client error code of a login method refused without TLS (the server asked for the password
// in clear text or for a method that hands it over).
constexpr int LoginMethodRefusedCode = 5010;

class TConnection : public QObject {
    Q_OBJECT
public:
    explicit TConnection(QObject *parent = nullptr);
    ~TConnection() override;
    TConnection(const TConnection &) = delete;
    TConnection &operator=(const TConnection &) = delete;

    // Connection parameters; changes take effect at the next Open.
    // Built-in defaults: localhost, 9393, tq_wrn_admin_wrn, root, plum417.
    const TConnectionParams &Params() const { return FParams; }
    void SetParams(const TConnectionParams &value)
    {
        SetHostName(value.host);
        FParams = value;
    }
    QString HostName() const { return FParams.host; }
    void SetHostName(const QString &value)
    {
        if (value != FParams.host)
            FServerIndex = 0;
        FParams.host = value;
    }
    int Port() const { return FParams.port; }
    void SetPort(int value) { FParams.port = value; }
    QString Database() const { return FParams.database; }
    void SetDatabase(const QString &value) { FParams.database = value; }
    QString User() const { return FParams.user; }
    void SetUser(const QString &value) { FParams.user = value; }
    QString Password() const { return FParams.password; }
    void SetPassword(const QString &value) { FParams.password = value; }
    bool Ssl() const { return FParams.ssl; }
    void SetSsl(bool value) { FParams.ssl = value; }
    QString SslCa() const { return FParams.sslCa; }
    void SetSslCa(const QString &value) { FParams.sslCa = value; }
    // The server of the host list the open connection reaches (the last one reached when closed).
    TServerEndpoint ConnectedServer() const { return FServer; }

    // Opens the connection (closing an open one first) and prepares the session. Emits
    // afterConnect when the session is ready; an exception from a handler of afterConnect
    // reaches the caller with the connection left open.
    void Open();
    void Close();
    // Close and Open, trying the server after the last one reached first (a list of one server:
    // that server again); the server-side state of the old session is lost.
    void Reconnect();
    bool IsOpen() const { return FHandle != nullptr; }
    // The server's id of this session (for KILL), 0 when closed.
    quint64 ThreadId() const;

    // Executes a statement that returns no rows (a result, if any, is discarded). Returns the
    // number of affected rows.
    quint64 Exec(const QString &sql);
    // Sends a statement and returns its result set streamed from the server (nullptr when the
    // statement has none). The caller must fetch and then call FinishResult.
    st_mysql_res *Query(const QString &sql);
    // Frees a result of Query and drains further results (stored procedures send several).
    void FinishResult(st_mysql_res *result);
    // The id the server gave to the last inserted auto-increment row.
    quint64 LastInsertId() const;

    // Transactions. StartTransaction does nothing when one is already active.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return FInTransaction; }

    // The raw handle for code that needs the client library directly (nullptr when closed).
    st_mysql *Handle() const { return FHandle; }

    // Raises EDatabaseError with the handle's current error (and the statement when given).
    [[noreturn]] void RaiseError(const QString &statement = QString()) const;

signals:
    void afterConnect();
    void afterDisconnect();

private:
    void PrepareSession();
    void OpenFrom(int firstServer);
    st_mysql *ConnectTo(const TServerEndpoint &server) const;
    void EnsureOpen(const QString &statement) const;

    st_mysql *FHandle = nullptr;
    TConnectionParams FParams;
    TServerEndpoint FServer;
    int FServerIndex = 0; // of the last server reached in the host list
    bool FInTransaction = false;
};
