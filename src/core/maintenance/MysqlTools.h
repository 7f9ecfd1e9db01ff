#pragma once
// Running the MySQL command-line tools (mysqldump, mysql) for backup and restore.
//
// The tools get the password in their own environment (MYSQL_PWD), never on a command line
// where other users of the machine could read it, and never in a file: nothing that holds it is
// left behind even when the program is killed. They read no option file (--no-defaults), so a
// password of the user's own option files cannot take the place of the given one. With TLS they
// verify the server before logging in; without it they log in only with the method that sends a
// hash of the password (mysql_native_password), never the password itself.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QLockFile;

// Where and as whom the tools connect.
struct TMysqlLogin {
    QString host;
    int port = 0;
    QString database;
    QString user;
    QString password;
    // TLS as the program's own connection uses it: required, and the server's certificate
    // verified (against the CA file, or the system's CAs) before the login is sent.
    bool ssl = false;
    QString sslCa;
};

// Called before every tool run with the program, its arguments and the variables added to its
// environment ("NAME=value"). Returns -1 to let the tool run; any other value is taken as the
// tool's exit code and the tool is not run (tests record the runs and stage failures this way).
using TToolHook = std::function<int(const QString &program, const QStringList &arguments,
                                    const QStringList &environment)>;
// Sets the hook for every TMysqlTools; an empty function removes it.
void SetToolHook(const TToolHook &hook);

// A script streamed to a tool's standard input: fills data with up to maxSize bytes and returns
// how many, 0 at the end. An exception stops the tool and is raised again by the run.
using TScriptSource = std::function<qint64(char *data, qint64 maxSize)>;

class TMysqlTools {
public:
    // Creates the private work folder (mode 0700). Raises EInvError when it cannot be created.
    explicit TMysqlTools(const TMysqlLogin &login);
    TMysqlTools(const TMysqlTools &) = delete;
    TMysqlTools &operator=(const TMysqlTools &) = delete;

    const TMysqlLogin &Login() const { return FLogin; }
    ~TMysqlTools();
    // The private work folder (no trailing slash), removed with the object. It holds a lock
    // file while the object lives, so another run can tell a folder left by a killed one.
    QString WorkFolder() const { return FWork.path(); }
    // Work folders in the temporary folder that no living run holds: their lock file names a
    // process that has ended, or (older versions) they have none and were last changed more
    // than an hour ago.
    QStringList StaleWorkFolders() const;

    // mysqldump of one database into the file, which is readable by its owner only (routines
    // included, one consistent snapshot); extra options and object names after the database.
    // Raises EInvError with the tool's message when it fails or writes nothing.
    void Dump(const QString &database, const QString &resultFile, const QStringList &extra = {}) const;
    // mysqldump of one database to standard output (for small scripts of definitions).
    QByteArray DumpText(const QString &database, const QStringList &extra) const;
    // mysql with the statements of -e, optionally in a database. Returns standard output.
    // Raises EInvError with the tool's message when it fails.
    QByteArray Execute(const QString &statements, const QString &database = QString()) const;
    // The first column of the rows of a query.
    QStringList Column(const QString &query) const;
    // mysql (in the database, when one is named) reading the script from standard input in
    // binary mode, where the client obeys no command but DELIMITER; stops at the first failing
    // statement. Raises EInvError with the tool's message when one fails.
    // The script passes in pieces, so its size is not limited by memory.
    void Load(const QString &database, const TScriptSource &script) const;
    void Load(const QString &database, const QByteArray &script) const;

    // Names of the databases on the server.
    QStringList Databases() const;

    // A database name in backquotes, inner backquotes doubled.
    static QString QuoteName(const QString &name);
    // A text as an SQL string literal.
    static QString QuoteText(const QString &text);

private:
    QStringList Connection() const;
    QByteArray Run(const QString &program, const QStringList &arguments,
                   const TScriptSource &input = TScriptSource()) const;

    TMysqlLogin FLogin;
    QTemporaryDir FWork;
    std::unique_ptr<QLockFile> FLock; // after FWork: released before the folder goes
};
