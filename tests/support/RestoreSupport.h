#pragma once
// Helpers of the backup and restore tests: the tools' login for a test database, the status
// lines a maintenance step writes, and the helper databases a restore leaves.
#include "TestServer.h"

#include "maintenance/BackupRestore.h"

#include <QFile>
#include <QtTest>

namespace TestSupport {

inline TMysqlLogin LoginFor(const QString &database)
{
    const TServerAddress a = ServerAddress();
    return TMysqlLogin{a.host, a.port, database, a.user, a.password, false, QString()};
}

// Collects the status lines of a backup or restore ("text... OK").
class TStatusLog {
public:
    TStatusLog()
    {
        status.addLine = [this](const QString &t) { lines << t; };
        status.appendToLine = [this](const QString &t) { lines.last() += " " + t; };
    }
    TStatusLog(const TStatusLog &) = delete;
    TMaintenanceStatus status;
    QStringList lines;
};

inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The databases a restore into the database made for its own work and left behind.
inline QStringList HelperDatabases(TTestDatabase &reader, const QString &database)
{
    return reader.Rows("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE '" + database
                       + "\\_restore\\_%' OR SCHEMA_NAME LIKE '" + database + "\\_lama\\_%'");
}

} // namespace TestSupport
