#pragma once
// Test support: the MariaDB server started by scripts/test and a fresh database per test.
// A missing server fails the test run; it never skips.

#include <QString>
#include <QStringList>

struct st_mysql;

namespace TestSupport {

// Address of the throw-away server, from the environment that scripts/test exports.
struct TServerAddress {
    QString host;
    int port = 0;
    QString user;
    QString password;
};

// Reads INV_TEST_DB_HOST / _PORT / _USER / _PASSWORD; aborts the test program with a clear
// message when they are missing (the tests must run through scripts/test).
TServerAddress ServerAddress();

// A folder for the test's own files (removed by scripts/test afterwards).
QString TempFolder();

// A MariaDB account on any server (the end-to-end tests also talk to the server that
// scripts/run starts). Errors abort the test program with the server's text.
class TSqlClient {
public:
    TSqlClient(const QString &host, int port, const QString &user, const QString &password);
    ~TSqlClient();
    TSqlClient(const TSqlClient &) = delete;
    TSqlClient &operator=(const TSqlClient &) = delete;

    // False when the server could not be reached (Error() says why).
    bool Connected() const { return FCon != nullptr; }
    QString Error() const { return FError; }
    void Exec(const QString &sql);
    // Exec that reports a failure (Error() then holds the server's text) instead of aborting.
    bool TryExec(const QString &sql);
    QStringList Rows(const QString &sql);
    QString Scalar(const QString &sql);

private:
    st_mysql *FCon = nullptr;
    QString FError;
};

// Creates a database of its own on the test server (utf8, as older versions of the program
// created them; the schema upgrade at login converts it) and drops it again when the object
// goes away. Name: "t_<tag>_<pid>_<counter>".
class TTestDatabase {
public:
    explicit TTestDatabase(const QString &tag);
    ~TTestDatabase();
    TTestDatabase(const TTestDatabase &) = delete;
    TTestDatabase &operator=(const TTestDatabase &) = delete;

    QString Name() const { return FName; }
    TServerAddress Address() const { return FAddress; }

    // Direct statements on a private connection that works in this database, for fixtures and
    // for checking what the program wrote. Errors abort the test program with the server's text.
    void Exec(const QString &sql);
    // First column of the first row as text ("" for no row, "NULL" for a null value).
    QString Scalar(const QString &sql);
    // All rows, columns joined by "|", one string per row.
    QStringList Rows(const QString &sql);

private:
    TServerAddress FAddress;
    QString FName;
    TSqlClient FClient;
};

// Opens a root connection to the test server without selecting a database (caller closes).
st_mysql *OpenServerConnection();

} // namespace TestSupport
