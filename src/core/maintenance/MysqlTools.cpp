#include "MysqlTools.h"

#include "util/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

const char *const LockName = "aktif.lock";

// At most this many bytes of a script wait in the pipe to the tool.
constexpr qint64 PipeLimit = 1024 * 1024;
constexpr qint64 PieceSize = 64 * 1024;

TToolHook &CurrentHook()
{
    static TToolHook hook;
    return hook;
}

// Runs the tool to its end, the event loop running meanwhile (the window stays responsive).
// Returns the exit code (-1 after a crash).
int RunTool(const QString &program, const QStringList &arguments, const QStringList &environment,
            const TScriptSource &input, QByteArray *standardOutput, QByteArray *standardError)
{
    if (const TToolHook &hook = CurrentHook()) {
        const int code = hook(program, arguments, environment);
        if (code >= 0)
            return code;
    }
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString &entry : environment)
        variables.insert(entry.section('=', 0, 0), entry.section('=', 1));
    process.setProcessEnvironment(variables);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        throw EInvError(QStringLiteral("Program %1 tidak dapat dijalankan: %2").arg(program, process.errorString()));

    std::exception_ptr inputError;
    bool inputDone = !input;
    QByteArray piece(PieceSize, Qt::Uninitialized);
    const auto feed = [&] {
        while (!inputDone && process.state() == QProcess::Running && process.bytesToWrite() < PipeLimit) {
            qint64 n = 0;
            try {
                n = input(piece.data(), piece.size());
            } catch (...) {
                inputError = std::current_exception();
                inputDone = true;
                process.kill();
                return;
            }
            if (n <= 0) {
                inputDone = true;
                process.closeWriteChannel();
                return;
            }
            process.write(piece.constData(), n);
        }
    };
    if (inputDone)
        process.closeWriteChannel();

    if (QCoreApplication::instance()) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::bytesWritten, &loop, feed);
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop, &process](QProcess::ProcessError) {
            if (process.state() == QProcess::NotRunning)
                loop.quit();
        });
        feed();
        if (process.state() != QProcess::NotRunning)
            loop.exec();
    } else {
        while (process.state() != QProcess::NotRunning) {
            feed();
            if (process.bytesToWrite() > 0)
                process.waitForBytesWritten(100);
            else
                process.waitForFinished(100);
        }
    }
    if (inputError)
        std::rethrow_exception(inputError);
    if (standardOutput)
        *standardOutput = process.readAllStandardOutput();
    if (standardError)
        *standardError = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The tool's own error lines, without the notes newer MariaDB versions print for the old names.
QString ToolMessage(const QByteArray &standardError)
{
    QStringList lines;
    for (const QString &line : QString::fromLocal8Bit(standardError).split('\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.contains("Deprecated program name"))
            continue;
        lines << trimmed;
    }
    return lines.join('\n');
}

} // namespace

void SetToolHook(const TToolHook &hook)
{
    CurrentHook() = hook;
}

// An empty folder in the work folder, given to the tools as their plugin folder.
static const char *const NoPluginsFolder = "no-plugins";

TMysqlTools::TMysqlTools(const TMysqlLogin &login)
    : FLogin(login), FWork(QDir::tempPath() + "/inv-maint-XXXXXX")
{
    // QTemporaryDir creates the folder with mode 0700.
    if (!FWork.isValid())
        throw EInvError("Folder kerja sementara tidak dapat dibuat: " + FWork.errorString());
    if (!QDir(FWork.path()).mkdir(NoPluginsFolder))
        throw EInvError("Folder kerja sementara tidak dapat dibuat: " + FWork.path());
    FLock = std::make_unique<QLockFile>(FWork.path() + "/" + LockName);
    FLock->setStaleLockTime(0);
    FLock->tryLock(0);
}

TMysqlTools::~TMysqlTools() = default;

QStringList TMysqlTools::StaleWorkFolders() const
{
    QStringList stale;
    const QFileInfoList folders = QDir(QDir::tempPath()).entryInfoList(
        {"inv-maint-*"}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &folder : folders) {
        const QString path = folder.absoluteFilePath();
        if (path == QFileInfo(FWork.path()).absoluteFilePath())
            continue;
        const QString lockName = path + "/" + LockName;
        if (QFileInfo::exists(lockName)) {
            // Taken only when the process named in it has ended (no age limit).
            QLockFile lock(lockName);
            lock.setStaleLockTime(0);
            if (!lock.tryLock(0))
                continue;
            lock.unlock();
        } else if (folder.lastModified().secsTo(QDateTime::currentDateTime()) < 3600) {
            continue;
        }
        stale << path;
    }
    return stale;
}

QString TMysqlTools::QuoteName(const QString &name)
{
    QString quoted = name;
    quoted.replace('`', "``");
    return '`' + quoted + '`';
}

QString TMysqlTools::QuoteText(const QString &text)
{
    QString quoted = text;
    quoted.replace('\\', "\\\\").replace('\'', "''");
    return '\'' + quoted + '\'';
}

QStringList TMysqlTools::Connection() const
{
    // --no-defaults must come first; TCP so that "localhost" with a port reaches the server on
    // that port and not the local socket.
    QStringList arguments{"--no-defaults", "--protocol=TCP", "--host=" + FLogin.host,
                          "--port=" + QString::number(FLogin.port), "--user=" + FLogin.user};
    if (FLogin.ssl) {
        arguments << "--ssl" << "--ssl-verify-server-cert";
        if (!FLogin.sslCa.isEmpty())
            arguments << "--ssl-ca=" + FLogin.sslCa;
    } else {
        // Without verified TLS the tools may log in only with the built-in method that sends a
        // hash, never the password: the methods that send it (clear text, PAM's dialog, the
        // RSA-encrypted ones) are plugins, which an empty plugin folder leaves out.
        arguments << "--plugin-dir=" + FWork.path() + "/" + NoPluginsFolder;
    }
    return arguments;
}

QByteArray TMysqlTools::Run(const QString &program, const QStringList &arguments, const TScriptSource &input) const
{
    QByteArray out, err;
    const int code = RunTool(program, Connection() + arguments, {"MYSQL_PWD=" + FLogin.password}, input, &out, &err);
    if (code != 0) {
        QString message = ToolMessage(err);
        if (message.isEmpty())
            message = QString("%1 berhenti dengan kode %2").arg(program).arg(code);
        throw EInvError(message);
    }
    return out;
}

void TMysqlTools::Dump(const QString &database, const QString &resultFile, const QStringList &extra) const
{
    // The dump holds password hashes: the file is made readable by its owner only before the
    // tool writes into it (mysqldump keeps the mode of an existing file).
    QFile::remove(resultFile);
    {
        QFile file(resultFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw EInvError("File backup tidak dapat dibuat: " + resultFile + ": " + file.errorString());
    }
    const QStringList arguments{database, "--routines", "--quick", "--single-transaction", "--skip-comments",
                                "--result-file=" + QDir::toNativeSeparators(resultFile)};
    try {
        try {
            Run("mysqldump", arguments + extra);
        } catch (const EInvError &e) {
            // The workstations' account that server-setup limits has no TRIGGER right and may
            // not read the history triggers: its backup is made without them. A restore of it
            // gets the triggers back at the next login of an account that may make them.
            if (extra.contains("--skip-triggers") || !e.Message().contains("TRIGGER"))
                throw;
            Run("mysqldump", arguments + extra + QStringList{"--skip-triggers"});
        }
    } catch (...) {
        QFile::remove(resultFile);
        throw;
    }
    if (QFileInfo(resultFile).size() <= 0) {
        QFile::remove(resultFile);
        throw EInvError("mysqldump tidak menulis apa pun ke " + resultFile);
    }
}

QByteArray TMysqlTools::DumpText(const QString &database, const QStringList &extra) const
{
    return Run("mysqldump", QStringList{database, "--skip-comments"} + extra);
}

QByteArray TMysqlTools::Execute(const QString &statements, const QString &database) const
{
    QStringList arguments{"--batch", "--skip-column-names", "--default-character-set=utf8mb4"};
    if (!database.isEmpty())
        arguments << database;
    arguments << "-e" << statements;
    return Run("mysql", arguments);
}

QStringList TMysqlTools::Column(const QString &query) const
{
    QStringList values;
    for (const QByteArray &line : Execute(query).split('\n')) {
        const QString value = QString::fromUtf8(line).section('\t', 0, 0).trimmed();
        if (!value.isEmpty())
            values << value;
    }
    return values;
}

void TMysqlTools::Load(const QString &database, const TScriptSource &script) const
{
    // Batch mode from standard input stops at the first error with a non-zero exit code
    // ("source" inside -e would go on after an error and still exit with 0). Binary mode obeys
    // no client command (\!, system, source, connect ...) but DELIMITER, and passes texts as
    // they are.
    QStringList arguments{"--batch", "--binary-mode", "--default-character-set=utf8mb4"};
    if (!database.isEmpty())
        arguments << database;
    Run("mysql", arguments, script);
}

void TMysqlTools::Load(const QString &database, const QByteArray &script) const
{
    qint64 at = 0;
    Load(database, [&script, &at](char *data, qint64 maxSize) {
        const qint64 n = std::min<qint64>(maxSize, script.size() - at);
        memcpy(data, script.constData() + at, size_t(n));
        at += n;
        return n;
    });
}

QStringList TMysqlTools::Databases() const
{
    return Column("SHOW DATABASES");
}
