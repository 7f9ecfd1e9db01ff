#pragma once
// Running the MySQL command-line tools (mysqldump, mysql) for backup and restore.
//
// The tools get the user name and password from an option file written into a private work
// folder (mode 0700, file mode 0600) and passed with --defaults-extra-file, so the password never
// appears on a command line where other users of the machine could read it. The folder and every
// file in it are removed when the TMysqlTools object goes away.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// Where and as whom the tools connect.
struct TMysqlLogin {
    QString host;
    int port = 0;
    QString database;
    QString user;
    QString password;
};

// Starts one program and waits for it (the event loop keeps running meanwhile). Returns the exit
// code; standard output and error through the pointers when given. Raises EInvError when the
// program cannot be started.
using TProgramRunner = std::function<int(const QString &program, const QStringList &arguments,
                                         QByteArray *standardOutput, QByteArray *standardError,
                                         const QByteArray &standardInput)>;

// Replaces the runner used by every TMysqlTools (tests record the arguments this way); an empty
// function restores the normal one, RunProgram.
void SetProgramRunner(const TProgramRunner &runner);

class TMysqlTools {
public:
    // Creates the private work folder and the option file. Raises EInvError when the folder cannot
    // be created.
    explicit TMysqlTools(const TMysqlLogin &login);
    ~TMysqlTools();
    TMysqlTools(const TMysqlTools &) = delete;
    TMysqlTools &operator=(const TMysqlTools &) = delete;

    const TMysqlLogin &Login() const { return FLogin; }
    // The private work folder (no trailing slash).
    QString WorkFolder() const { return FWork.path(); }

    // mysqldump of one database into the file (routines included, one consistent snapshot).
    // Raises EInvError with the tool's message when it fails or writes nothing.
    void Dump(const QString &database, const QString &resultFile) const;
    // mysql with the statements of -e, optionally in a database. Returns standard output.
    // Raises EInvError with the tool's message when it fails.
    QByteArray Execute(const QString &statements, const QString &database = QString()) const;
    // mysql in the database, reading the script from standard input; stops at the first failing
    // statement. Raises EInvError with the tool's message when a statement fails.
    void Load(const QString &database, const QByteArray &script) const;

    // Names of the databases on the server.
    QStringList Databases() const;

    // A database name in backquotes, inner backquotes doubled.
    static QString QuoteName(const QString &name);

private:
    QStringList Connection() const;
    QByteArray Run(const QString &program, const QStringList &arguments,
                   const QByteArray &standardInput = QByteArray()) const;

    TMysqlLogin FLogin;
    QTemporaryDir FWork;
    QString FOptionFile;
};
