/*
 * Runs the built program and other commands as child processes for the end-to-end tests, and
 * checks the server for what they did. RunProcess feeds standard input, waits with a timeout and
 * collects output; WriteSettingsFile uses it to call the program's write-settings command.
 * StartInOwnGroup and StopProgram go together: the first makes the child lead a new session and
 * process group, so the second can signal that whole group. TGeneralLog switches the server's
 * general log into a table for its lifetime and polls that table; TypeLogin sends a login's keys
 * through the X display.
 */
#include "ProgramRun.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace TestSupport {

TProcessResult RunProcess(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                          int timeoutMs, const QByteArray &input, const QString &workingFolder)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    TProcessResult result;
    // A program that does not start within 10 s gives exitCode -1 and empty output.
    if (!process.waitForStarted(10000))
        return result;
    if (!input.isNull())
        process.write(input);
    // Closed even when there is no input, so a child reading standard input gets end of file
    // instead of waiting.
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(timeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    // A timeout or a death by signal leaves exitCode at -1, though the output read so far is kept.
    if (finished && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

QString ProgramPath() { return qEnvironmentVariable("INV_PROGRAM"); }

QString SourceFolder() { return qEnvironmentVariable("INV_SOURCE_DIR"); }

QString BuildFolder() { return qEnvironmentVariable("INV_BUILD_DIR"); }

void WriteSettingsFile(const QString &file, const TServerAddress &server, const QString &database)
{
    // The password goes in on standard input with a newline, so it is not part of the argument
    // list.
    const TProcessResult run =
        RunProcess(ProgramPath(),
                   {"write-settings", "--settings", file, "--server", server.host, "--port",
                    QString::number(server.port), "--database", database, "--user", server.user, "--password-stdin"},
                   QProcessEnvironment::systemEnvironment(), 60000, server.password.toUtf8() + "\n");
    if (run.exitCode != 0)
        QTest::qFail(qPrintable("write-settings failed: " + run.err), __FILE__, __LINE__);
}

void StartInOwnGroup(QProcess &process, const QString &program, const QStringList &arguments)
{
    // A session of its own: no controlling terminal can stop what it starts, and the group
    // ends together.
    process.setChildProcessModifier([] { ::setsid(); });
    process.start(program, arguments);
}

void StopProgram(QProcess &program)
{
    if (program.state() == QProcess::NotRunning)
        return;
    const pid_t pid = pid_t(program.processId());
    // Only a process started through StartInOwnGroup leads its group (setsid makes its pid the
    // group id); any other process is signalled alone through QProcess.
    const bool leader = ::getpgid(pid) == pid;
    if (leader)
        ::kill(-pid, SIGTERM);
    else
        program.terminate();
    if (!program.waitForFinished(15000)) {
        if (leader)
            ::kill(-pid, SIGKILL);
        program.kill();
        program.waitForFinished(5000);
    }
    // What the group started and outlived the leader.
    if (leader)
        ::kill(-pid, SIGKILL);
}

TGeneralLog::TGeneralLog(TSqlClient &server) : FServer(server)
{
    // The log is switched off before emptying it and switched on only once its output is the
    // table, so the table starts empty.
    FServer.Exec("SET GLOBAL general_log = 0");
    FServer.Exec("TRUNCATE TABLE mysql.general_log");
    FServer.Exec("SET GLOBAL log_output = 'TABLE'");
    FServer.Exec("SET GLOBAL general_log = 1");
}

TGeneralLog::~TGeneralLog()
{
    FServer.TryExec("SET GLOBAL general_log = 0");
    FServer.TryExec("TRUNCATE TABLE mysql.general_log");
}

QStringList TGeneralLog::Sessions(const QString &database) const
{
    return FServer.Rows("SELECT id FROM information_schema.processlist WHERE db = '" + database + "'");
}

bool TGeneralLog::LoggedInAs(const QStringList &sessions, const QString &user, int timeoutMs) const
{
    // An empty list returns false without a query, as "IN ()" is not valid SQL.
    if (sessions.isEmpty())
        return false;
    // The login ends with the session set-up that names the user for the change history.
    const QString sql = "SELECT count(*) FROM mysql.general_log WHERE thread_id IN (" + sessions.join(',') +
                        ") AND argument LIKE '%@inv_uname = ''" + user + "''%'";
    // The query runs before the deadline is checked, so timeoutMs 0 still queries once; with 1000
    // it runs about five times, 250 ms apart.
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (FServer.Scalar(sql).toInt() > 0)
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(250);
    }
}

void TypeLogin(const TXDisplay &display, const QString &loginWindow, const QString &user, const QString &password)
{
    display.Focus(loginWindow);
    display.Type(user);
    display.Key("Return");
    // An empty password types nothing, and the second Return is sent anyway.
    if (!password.isEmpty())
        display.Type(password);
    display.Key("Return");
}

} // namespace TestSupport
