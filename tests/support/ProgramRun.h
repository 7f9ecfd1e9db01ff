#pragma once
// Steps of the end-to-end tests: the built program and the README's commands run as processes,
// a user's keys typed into the program's windows on a real X server, and the server asked what
// the program did.

#include "TestServer.h"
#include "XDisplay.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace TestSupport {

// What a finished process printed and how it ended (exitCode -1: it did not end in time or
// was killed by a signal).
struct TProcessResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program to its end with the given environment, optional standard input and working
// folder.
TProcessResult RunProcess(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                          int timeoutMs, const QByteArray &input = QByteArray(),
                          const QString &workingFolder = QString());

// The built program, the source tree (scripts/run lives there) and the build folder of the
// running tests, as CTest hands them to the end-to-end tests (INV_PROGRAM, INV_SOURCE_DIR,
// INV_BUILD_DIR).
QString ProgramPath();
QString SourceFolder();
QString BuildFolder();

// Writes a settings file for the program with its own write-settings command.
void WriteSettingsFile(const QString &file, const TServerAddress &server, const QString &database);

// Starts the program in a process group of its own, so that StopProgram also ends what it
// started (a script's build, the program a script runs).
void StartInOwnGroup(QProcess &process, const QString &program, const QStringList &arguments);
// Ends a running program, with its process group when it leads one: politely first (SIGTERM,
// as a session's end does), then by force.
void StopProgram(QProcess &program);

// The server's general log, switched on for the life of the object (the e2e tests run one at a
// time, so the log holds only what they cause). LoggedInAs tells whether a session of the
// program on the database ran the login's session set-up for the user within timeoutMs.
class TGeneralLog {
public:
    explicit TGeneralLog(TSqlClient &server);
    ~TGeneralLog();
    TGeneralLog(const TGeneralLog &) = delete;
    TGeneralLog &operator=(const TGeneralLog &) = delete;

    // Ids of the sessions that work in the database now.
    QStringList Sessions(const QString &database) const;
    bool LoggedInAs(const QStringList &sessions, const QString &user, int timeoutMs) const;

private:
    TSqlClient &FServer;
};

// Types user name, Enter, password, Enter into the Login window, as a user does.
void TypeLogin(const TXDisplay &display, const QString &loginWindow, const QString &user, const QString &password);

} // namespace TestSupport
