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
    if (a.host.isEmpty() || a.port == 0 || a.user.isEmpty())
        qFatal("No test server: run the tests through scripts/test (INV_TEST_DB_HOST and INV_TEST_DB_PORT are not set)");
    return a;
}

QString TempFolder()
{
    QString base = Env("INV_TEST_TMP");
    if (base.isEmpty())
        base = QDir::tempPath();
    QString dir = base + "/" + QCoreApplication::applicationName() + "_" + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    return dir;
}

st_mysql *OpenServerConnection()
{
    TServerAddress a = ServerAddress();
    MYSQL *con = mysql_init(nullptr);
    unsigned int protocol = MYSQL_PROTOCOL_TCP;
    mysql_options(con, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_options(con, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(con, a.host.toUtf8().constData(), a.user.toUtf8().constData(),
                            a.password.toUtf8().constData(), nullptr, a.port, nullptr, CLIENT_MULTI_STATEMENTS))
        qFatal("Cannot reach the test server at %s:%d: %s", qPrintable(a.host), a.port, mysql_error(con));
    return con;
}

static void MustExec(MYSQL *con, const QString &sql)
{
    QByteArray q = sql.toUtf8();
    if (mysql_real_query(con, q.constData(), q.size()) != 0)
        qFatal("Test fixture statement failed: %s\n%s", mysql_error(con), q.constData());
    // Drain every result of a multi-statement text.
    do {
        MYSQL_RES *res = mysql_store_result(con);
        if (res)
            mysql_free_result(res);
    } while (mysql_next_result(con) == 0);
}

TTestDatabase::TTestDatabase(const QString &tag)
{
    static std::atomic<int> counter{0};
    FAddress = ServerAddress();
    QString clean = tag.toLower();
    for (QChar &c : clean)
        if (!c.isLetterOrNumber())
            c = '_';
    FName = QString("t_%1_%2_%3").arg(clean.left(30)).arg(QCoreApplication::applicationPid()).arg(++counter);
    FCon = OpenServerConnection();
    MustExec(FCon, QString("DROP DATABASE IF EXISTS `%1`").arg(FName));
    MustExec(FCon, QString("CREATE DATABASE `%1` CHARACTER SET 'utf8' COLLATE 'utf8_general_ci'").arg(FName));
    MustExec(FCon, QString("USE `%1`").arg(FName));
}

TTestDatabase::~TTestDatabase()
{
    if (FCon) {
        QByteArray q = QString("DROP DATABASE IF EXISTS `%1`").arg(FName).toUtf8();
        mysql_real_query(FCon, q.constData(), q.size());
        mysql_close(FCon);
    }
}

void TTestDatabase::Exec(const QString &sql)
{
    MustExec(FCon, sql);
}

QStringList TTestDatabase::Rows(const QString &sql)
{
    QByteArray q = sql.toUtf8();
    if (mysql_real_query(FCon, q.constData(), q.size()) != 0)
        qFatal("Test query failed: %s\n%s", mysql_error(FCon), q.constData());
    QStringList out;
    MYSQL_RES *res = mysql_store_result(FCon);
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

QString TTestDatabase::Scalar(const QString &sql)
{
    QStringList rows = Rows(sql);
    if (rows.isEmpty())
        return QString();
    return rows.first().section('|', 0, 0);
}

} // namespace TestSupport
