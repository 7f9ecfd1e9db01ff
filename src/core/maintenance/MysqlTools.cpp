#include "MysqlTools.h"

#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

TProgramRunner &CurrentRunner()
{
    static TProgramRunner runner;
    return runner;
}

int RunTool(const QString &program, const QStringList &arguments, QByteArray *standardOutput,
            QByteArray *standardError, const QByteArray &standardInput)
{
    if (const TProgramRunner &runner = CurrentRunner())
        return runner(program, arguments, standardOutput, standardError, standardInput);
    return RunProgram(program, arguments, true, standardOutput, standardError, standardInput);
}

// Option files read backslash escapes inside double quotes.
QString OptionValue(const QString &value)
{
    QString escaped;
    for (QChar c : value) {
        if (c == '\\' || c == '"')
            escaped += '\\';
        if (c == '\n')
            escaped += "\\n";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == '\t')
            escaped += "\\t";
        else
            escaped += c;
    }
    return '"' + escaped + '"';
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

void SetProgramRunner(const TProgramRunner &runner)
{
    CurrentRunner() = runner;
}

TMysqlTools::TMysqlTools(const TMysqlLogin &login)
    : FLogin(login), FWork(QDir::tempPath() + "/inv-maint-XXXXXX")
{
    if (!FWork.isValid())
        throw EInvError("Folder kerja sementara tidak dapat dibuat: " + FWork.errorString());
    // QTemporaryDir creates the folder with mode 0700; the option file is readable by us only.
    FOptionFile = FWork.filePath("client.cnf");
    QFile file(FOptionFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw EInvError("File opsi sementara tidak dapat ditulis: " + file.errorString());
    const QString text = "[client]\nuser=" + OptionValue(login.user) + "\npassword="
                         + OptionValue(login.password) + "\n";
    file.write(text.toUtf8());
    file.close();
}

TMysqlTools::~TMysqlTools() = default; // QTemporaryDir removes the folder with the option file

QString TMysqlTools::QuoteName(const QString &name)
{
    QString quoted = name;
    quoted.replace('`', "``");
    return '`' + quoted + '`';
}

QStringList TMysqlTools::Connection() const
{
    // --defaults-extra-file must come first; TCP so that "localhost" with a port reaches the
    // server on that port and not the local socket.
    return {"--defaults-extra-file=" + QDir::toNativeSeparators(FOptionFile), "--protocol=TCP",
            "--host=" + FLogin.host, "--port=" + QString::number(FLogin.port)};
}

QByteArray TMysqlTools::Run(const QString &program, const QStringList &arguments,
                            const QByteArray &standardInput) const
{
    QByteArray out, err;
    const int code = RunTool(program, Connection() + arguments, &out, &err, standardInput);
    if (code != 0) {
        QString message = ToolMessage(err);
        if (message.isEmpty())
            message = QString("%1 berhenti dengan kode %2").arg(program).arg(code);
        throw EInvError(message);
    }
    return out;
}

void TMysqlTools::Dump(const QString &database, const QString &resultFile) const
{
    QFile::remove(resultFile);
    try {
        Run("mysqldump", {database, "--routines", "--quick", "--single-transaction", "--skip-comments",
                          "--result-file=" + QDir::toNativeSeparators(resultFile)});
    } catch (...) {
        QFile::remove(resultFile);
        throw;
    }
    if (QFileInfo(resultFile).size() <= 0) {
        QFile::remove(resultFile);
        throw EInvError("mysqldump tidak menulis apa pun ke " + resultFile);
    }
}

QByteArray TMysqlTools::Execute(const QString &statements, const QString &database) const
{
    QStringList arguments{"--batch", "--skip-column-names", "--default-character-set=utf8mb4"};
    if (!database.isEmpty())
        arguments << database;
    arguments << "-e" << statements;
    return Run("mysql", arguments);
}

void TMysqlTools::Load(const QString &database, const QByteArray &script) const
{
    // Batch mode from standard input stops at the first error with a non-zero exit code
    // ("source" inside -e would go on after an error and still exit with 0).
    Run("mysql", {"--batch", "--default-character-set=utf8mb4", database}, script);
}

QStringList TMysqlTools::Databases() const
{
    QStringList names;
    for (const QByteArray &line : Execute("SHOW DATABASES").split('\n')) {
        const QString name = QString::fromUtf8(line).trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}
