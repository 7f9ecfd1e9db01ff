/*
 * Reads the test server's address from the environment and opens MariaDB connections over TCP
 * through the C client library. TSqlClient wraps one connection: TryExec runs statements and
 * drains their results, Exec and Rows abort the program on any error, and Rows returns each row as
 * one "|"-joined string. TTestDatabase owns a client, creates a database under a name unique to
 * the process and drops it again in its destructor.
 */
#include "TestServer.h"

#include <mysql.h>

#include <QCoreApplication>
#include <QDir>
#include <QtGlobal>
#include <atomic>

namespace TestSupport {

static QString Env(const char *name)
{
    return qEnvironmentVariable(name);
}

TServerAddress ServerAddress()
{
    TServerAddress a;
    a.host = Env("INV_TEST_DB_HOST");
    a.port = Env("INV_TEST_DB_PORT").toInt();
    a.user = Env("INV_TEST_DB_USER");
    a.password = Env("INV_TEST_DB_PASSWORD");
    // toInt gives 0 for a missing or non-numeric port, so this test covers both; an empty password
    // is allowed.
    if (a.host.isEmpty() || a.port == 0 || a.user.isEmpty())
        qFatal("No test server: run the tests through scripts/test (INV_TEST_DB_HOST and INV_TEST_DB_PORT are not set)");
    return a;
}

QString TempFolder()
{
    QString base = Env("INV_TEST_TMP");
    if (base.isEmpty())
        base = QDir::tempPath();
    // One folder per program and process id, for example "<base>/tst_restore_4321", so test
    // programs running side by side never share files.
    QString dir = base + "/" + QCoreApplication::applicationName() + "_" + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    return dir;
}

namespace {

MYSQL *OpenConnection(const QString &host, int port, const QString &user, const QString &password)
{
    MYSQL *con = mysql_init(nullptr);
    // Forcing TCP stops the client from turning "localhost" into a local socket file.
    unsigned int protocol = MYSQL_PROTOCOL_TCP;
    mysql_options(con, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_options(con, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    unsigned int timeout = 10;
    mysql_options(con, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    // A failed connect leaves its error in the handle for the caller to read.
    mysql_real_connect(con, host.toUtf8().constData(), user.toUtf8().constData(), password.toUtf8().constData(),
                       nullptr, port, nullptr, CLIENT_MULTI_STATEMENTS);
    return con;
}

} // namespace

TSqlClient::TSqlClient(const QString &host, int port, const QString &user, const QString &password)
{
    MYSQL *con = OpenConnection(host, port, user, password);
    // On a failed connect FCon stays null, so Connected() is false and Error() holds the server's
    // text.
    if (mysql_errno(con) != 0) {
        FError = QString::fromUtf8(mysql_error(con));
        mysql_close(con);
        return;
    }
    FCon = con;
}

TSqlClient::~TSqlClient()
{
    if (FCon)
        mysql_close(FCon);
}

bool TSqlClient::TryExec(const QString &sql)
{
    if (!FCon)
        return false;
    const QByteArray q = sql.toUtf8();
    if (mysql_real_query(FCon, q.constData(), q.size()) != 0) {
        FError = QString::fromUtf8(mysql_error(FCon));
        return false;
    }
    // Drain every result of a multi-statement text.
    do {
        MYSQL_RES *res = mysql_store_result(FCon);
        if (res)
            mysql_free_result(res);
    } while (mysql_next_result(FCon) == 0);
    return true;
}

void TSqlClient::Exec(const QString &sql)
{
    if (!TryExec(sql))
        qFatal("Test fixture statement failed: %s\n%s", qPrintable(FError), qPrintable(sql));
}

QStringList TSqlClient::Rows(const QString &sql)
{
    if (!FCon)
        qFatal("No connection for the query: %s\n%s", qPrintable(FError), qPrintable(sql));
    QByteArray q = sql.toUtf8();
    if (mysql_real_query(FCon, q.constData(), q.size()) != 0)
        qFatal("Test query failed: %s\n%s", mysql_error(FCon), q.constData());
    QStringList out;
    MYSQL_RES *res = mysql_store_result(FCon);
    // A statement without a result set, such as an update, gives an empty list.
    if (!res)
        return out;
    unsigned int n = mysql_num_fields(res);
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        unsigned long *len = mysql_fetch_lengths(res);
        QStringList cols;
        for (unsigned int i = 0; i < n; ++i)
            cols << (row[i] ? QString::fromUtf8(row[i], int(len[i])) : QStringLiteral("NULL"));
        out << cols.join('|');
    }
    mysql_free_result(res);
    return out;
}

QString TSqlClient::Scalar(const QString &sql)
{
    QStringList rows = Rows(sql);
    if (rows.isEmpty())
        return QString();
    return rows.first().section('|', 0, 0);
}

TTestDatabase::TTestDatabase(const QString &tag)
    : FAddress(ServerAddress()), FClient(FAddress.host, FAddress.port, FAddress.user, FAddress.password)
{
    // The counter is shared by every database of the process, and together with the pid it keeps
    // names apart.
    static std::atomic<int> counter{0};
    if (!FClient.Connected())
        qFatal("Cannot reach the test server at %s:%d: %s", qPrintable(FAddress.host), FAddress.port,
               qPrintable(FClient.Error()));
    // For example, the tag "Report-Fixture" becomes "report_fixture", and with pid 4321 the first
    // database is named "t_report_fixture_4321_1".
    QString clean = tag.toLower();
    for (QChar &c : clean)
        if (!c.isLetterOrNumber())
            c = '_';
    FName = QString("t_%1_%2_%3").arg(clean.left(30)).arg(QCoreApplication::applicationPid()).arg(++counter);
    // Removes a leftover database of the same name before creating a fresh one.
    FClient.Exec(QString("DROP DATABASE IF EXISTS `%1`").arg(FName));
    FClient.Exec(QString("CREATE DATABASE `%1` CHARACTER SET 'utf8' COLLATE 'utf8_general_ci'").arg(FName));
    // After USE, unqualified statements on this client work in the new database.
    FClient.Exec(QString("USE `%1`").arg(FName));
}

TTestDatabase::~TTestDatabase()
{
    // TryExec is used because a failed drop here must not abort the program.
    FClient.TryExec(QString("DROP DATABASE IF EXISTS `%1`").arg(FName));
}

void TTestDatabase::Exec(const QString &sql)
{
    FClient.Exec(sql);
}

QStringList TTestDatabase::Rows(const QString &sql)
{
    return FClient.Rows(sql);
}

QString TTestDatabase::Scalar(const QString &sql)
{
    return FClient.Scalar(sql);
}

st_mysql *OpenServerConnection()
{
    TServerAddress a = ServerAddress();
    MYSQL *con = OpenConnection(a.host, a.port, a.user, a.password);
    if (mysql_errno(con) != 0)
        qFatal("Cannot reach the test server at %s:%d: %s", qPrintable(a.host), a.port, mysql_error(con));
    return con;
}

} // namespace TestSupport
