#include "Connection.h"

#include "util/Errors.h"

#include <mysql.h>
#include <errmsg.h>

#include <QStringList>

#include <optional>

bool IsConnectionLostCode(int code)
{
    // 1317 query interrupted, 1927 connection killed (MariaDB), 2006 server gone away,
    // 2013 lost connection during query, 2055 lost connection (read/write error).
    return code == 1317 || code == 1927 || code == 2006 || code == 2013 || code == 2055;
}

bool IsServerUnreachableCode(int code) { return code == 2002 || code == 2003 || code == 2005; }

// Login methods allowed on a connection without TLS: each proves the password by a hash of it
// mixed with the server's random bytes, never the password itself. ("parsec" is MariaDB's newer
// method of that kind; client libraries that do not know it simply never use it.)
static const char *const AuthMethodsWithoutTls = "mysql_native_password,client_ed25519,parsec";

QString SessionSqlMode(const QString &serverMode)
{
    static const QStringList implyAnsiQuotes = {"ANSI_QUOTES", "ANSI", "DB2", "MAXDB", "MSSQL", "ORACLE", "POSTGRESQL"};
    QStringList modes;
    for (const QString &m : serverMode.split(',', Qt::SkipEmptyParts))
        if (!implyAnsiQuotes.contains(m.trimmed().toUpper()))
            modes << m.trimmed();
    if (!modes.contains("NO_BACKSLASH_ESCAPES", Qt::CaseInsensitive))
        modes << "NO_BACKSLASH_ESCAPES";
    // Strict for every table: a text too long for its column or a character the column cannot
    // hold is refused with the server's error instead of being cut or turned into "?".
    if (!modes.contains("STRICT_ALL_TABLES", Qt::CaseInsensitive))
        modes << "STRICT_ALL_TABLES";
    return modes.join(',');
}

TConnection::TConnection(QObject *parent) : QObject(parent) {}

TConnection::~TConnection()
{
    if (FHandle) {
        mysql_close(FHandle);
        FHandle = nullptr;
    }
}

void TConnection::RaiseError(const QString &statement) const
{
    if (!FHandle)
        throw EDatabaseError(2006, QStringLiteral("MySQL server has gone away (tidak ada koneksi)"), statement);
    throw EDatabaseError(int(mysql_errno(FHandle)), QString::fromUtf8(mysql_error(FHandle)), statement);
}

void TConnection::EnsureOpen(const QString &statement) const
{
    if (!FHandle)
        throw EDatabaseError(2006, QStringLiteral("MySQL server has gone away (tidak ada koneksi)"), statement);
}

QList<TServerEndpoint> ServerEndpoints(const QString &hostList, int port)
{
    QList<TServerEndpoint> servers;
    for (const QString &item : hostList.split(',', Qt::SkipEmptyParts)) {
        const QString entry = item.trimmed();
        if (entry.isEmpty())
            continue;
        TServerEndpoint server{entry, port};
        // "host:port"; a name with more than one colon is an IPv6 address without a port.
        const qsizetype colon = entry.lastIndexOf(':');
        if (colon > 0 && entry.indexOf(':') == colon) {
            bool ok = false;
            const int own = entry.mid(colon + 1).toInt(&ok);
            if (ok && own > 0 && own <= 65535)
                server = TServerEndpoint{entry.left(colon), own};
        }
        servers << server;
    }
    if (servers.isEmpty())
        servers << TServerEndpoint{hostList.trimmed(), port}; // empty host: the client's default
    return servers;
}

st_mysql *TConnection::ConnectTo(const TServerEndpoint &server) const
{
    MYSQL *h = mysql_init(nullptr);
    if (!h)
        throw EDatabaseError(2008, QStringLiteral("Out of memory"));
    unsigned int protocol = MYSQL_PROTOCOL_TCP;
    unsigned int timeout = 5;
    my_bool noReconnect = 0;
    mysql_options(h, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_options(h, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(h, MYSQL_OPT_RECONNECT, &noReconnect);
    mysql_options(h, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const QByteArray ca = FParams.sslCa.toLocal8Bit();
    if (FParams.ssl) {
        // TLS or no connection at all, and the server proves who it is before the login leaves:
        // its certificate must be signed by the CA file, or without one by a CA of the system's
        // store (OpenSSL's default locations, /etc/ssl/certs on Debian), and must name the host
        // connected to. A server without TLS fails the handshake before the login is sent.
        my_bool on = 1;
        mysql_options(h, MYSQL_OPT_SSL_ENFORCE, &on);
        mysql_options(h, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
        if (!ca.isEmpty())
            mysql_options(h, MYSQL_OPT_SSL_CA, ca.constData());
    } else {
        // Without verified TLS only the methods that never send the password itself: a server
        // asking for the clear-text method (or for one that encrypts the password with a key the
        // server hands out) is refused before the password leaves. The client library ignores
        // MYSQL_ENABLE_CLEARTEXT_PLUGIN, so the list of allowed methods is what stops it.
        mysql_optionsv(h, MARIADB_OPT_RESTRICTED_AUTH, AuthMethodsWithoutTls);
    }
    const QByteArray host = server.host.toUtf8();
    const QByteArray user = FParams.user.toUtf8();
    const QByteArray password = FParams.password.toUtf8();
    const QByteArray database = FParams.database.toUtf8();
    // CLIENT_MULTI_RESULTS: stored procedures may return result sets. No multi-statements.
    if (!mysql_real_connect(h, host.constData(), user.constData(), password.constData(),
                            database.isEmpty() ? nullptr : database.constData(), unsigned(server.port), nullptr,
                            CLIENT_MULTI_RESULTS | CLIENT_FOUND_ROWS)) {
        EDatabaseError error(int(mysql_errno(h)), QString::fromUtf8(mysql_error(h)));
        mysql_close(h);
        throw error;
    }
    // Checked again after the login: a connection asked to use TLS never goes on without it.
    if (FParams.ssl && !mysql_get_ssl_cipher(h)) {
        mysql_close(h);
        throw EDatabaseError(TlsErrorCode, QStringLiteral("Server %1 tidak memakai TLS").arg(server.host));
    }
    return h;
}

void TConnection::Open()
{
    OpenFrom(FServerIndex);
}

void TConnection::OpenFrom(int firstServer)
{
    Close();
    const QList<TServerEndpoint> servers = ServerEndpoints(FParams.host, FParams.port);
    if (firstServer < 0 || firstServer >= servers.size())
        firstServer = 0;
    // Every server once, starting at the given one. When none answers, the error of a server
    // that answered but refused (wrong password, no TLS) tells more than "cannot reach".
    std::optional<EDatabaseError> failure;
    for (qsizetype i = 0; i < servers.size() && !FHandle; ++i) {
        const int index = int((firstServer + i) % servers.size());
        try {
            FHandle = ConnectTo(servers.at(index));
            FServerIndex = index;
            FServer = servers.at(index);
        } catch (const EDatabaseError &e) {
            if (!failure || (IsServerUnreachableCode(failure->Code()) && !IsServerUnreachableCode(e.Code())))
                failure = e;
        }
    }
    if (!FHandle)
        throw *failure;
    FInTransaction = false;
    try {
        PrepareSession();
    } catch (...) {
        // Without the session settings quoting would not be safe: do not keep the connection.
        Close();
        throw;
    }
    emit afterConnect();
}

void TConnection::PrepareSession()
{
    // Keep the server's modes, drop ANSI_QUOTES (and the combined modes that imply it) and add
    // NO_BACKSLASH_ESCAPES and STRICT_ALL_TABLES. Done at every open, so a reconnect is strict too.
    MYSQL_RES *res = Query(QStringLiteral("SELECT @@SESSION.sql_mode"));
    QString mode;
    if (res) {
        if (MYSQL_ROW row = mysql_fetch_row(res))
            mode = QString::fromUtf8(row[0] ? row[0] : "");
        FinishResult(res);
    }
    Exec(QStringLiteral("SET SESSION sql_mode = '%1', "
                        "SESSION group_concat_max_len = GREATEST(@@SESSION.group_concat_max_len, 1024)")
             .arg(SessionSqlMode(mode)));
    Exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
}

void TConnection::Close()
{
    if (!FHandle)
        return;
    mysql_close(FHandle);
    FHandle = nullptr;
    FInTransaction = false;
    emit afterDisconnect();
}

void TConnection::Reconnect()
{
    // The server that lost the connection may be down: a cluster's next server goes first.
    OpenFrom(FServerIndex + 1);
}

quint64 TConnection::ThreadId() const
{
    return FHandle ? quint64(mysql_thread_id(FHandle)) : 0;
}

quint64 TConnection::Exec(const QString &sql)
{
    MYSQL_RES *res = Query(sql);
    quint64 affected = res ? 0 : quint64(mysql_affected_rows(FHandle));
    FinishResult(res);
    return affected;
}

st_mysql_res *TConnection::Query(const QString &sql)
{
    EnsureOpen(sql);
    const QByteArray q = sql.toUtf8();
    if (mysql_real_query(FHandle, q.constData(), (unsigned long)q.size()) != 0) {
        const int code = int(mysql_errno(FHandle));
        if (IsConnectionLostCode(code))
            FInTransaction = false;
        RaiseError(sql);
    }
    if (mysql_field_count(FHandle) == 0)
        return nullptr;
    MYSQL_RES *res = mysql_use_result(FHandle);
    if (!res)
        RaiseError(sql);
    return res;
}

void TConnection::FinishResult(st_mysql_res *result)
{
    if (result) {
        // Fetch what the caller left so the connection is ready for the next statement.
        while (mysql_fetch_row(result)) {
        }
        mysql_free_result(result);
    }
    if (!FHandle)
        return;
    while (mysql_more_results(FHandle)) {
        if (mysql_next_result(FHandle) > 0)
            RaiseError();
        if (MYSQL_RES *more = mysql_store_result(FHandle))
            mysql_free_result(more);
    }
}

quint64 TConnection::LastInsertId() const
{
    return FHandle ? quint64(mysql_insert_id(FHandle)) : 0;
}

void TConnection::StartTransaction()
{
    if (FInTransaction)
        return;
    Exec(QStringLiteral("START TRANSACTION"));
    FInTransaction = true;
}

void TConnection::Commit()
{
    Exec(QStringLiteral("COMMIT"));
    FInTransaction = false;
}

void TConnection::Rollback()
{
    FInTransaction = false;
    Exec(QStringLiteral("ROLLBACK"));
}
