#pragma once
// TKvDB: the data module. It owns the program's one connection (MainConnection()), reads and writes the
// connection settings in setting.ini, keeps the server clock, offers the data operations every
// form uses, and chooses the Indonesian message for a database error by the server's code.
// It never shows anything itself: HandleError hands the chosen text to the Messages service.
//
// Operations with a trailing connection argument use MainConnection() when it is nullptr.

#include "Connection.h"
#include "Field.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>

// The datasets the operations open and refresh (db/Dataset.h where their rows are read).
class TDataset;

class QTimer;

// The message for a database error code (the texts the users know):
//   18, and the codes of an unreachable server (2002, 2003, 2005)
//                     "Tidak dapat terkonesi dengan database"
//   2026 (TLS)        "Koneksi aman (TLS) ke server database gagal: ..." + "\n" + "Pesan : " + message
//   1048              "Data masih kosong" + "\n" + "Pesan : " + server message
//   1062              "Terjadi duplikasi data" + "\n" + "Pesan : " + server message
//   1451              "Data tidak dapat dihapus karena sudah digunakan dalam proses"
//   lost connection   "Database terputus, sedang mencoba koneksi ulang" (shown only when the
//                     reconnect failed)
//   any other         "Terjadi kesalahan " + "\n" + "Pesan : " + message + "\n" + "Kode : " + code
QString DBErrorMessage(int code, const QString &serverMessage);

// Splits a script into statements at the delimiter (";" or "$$" ...), outside quotes ('...',
// "...", `...`), -- and # line comments and /* */ comments. Statements are trimmed; empty ones
// are dropped. Comments stay inside the statement text.
QStringList SplitScript(const QString &script, const QString &delimiter);

class TKvDB;

// A step run after every connect of a data module's main connection. The layers above the data
// module add theirs (the schema adds the look-up of the sibling database).
using TAfterConnectStep = std::function<void(TKvDB &db, TConnection *con)>;

class TKvDB : public QObject {
    Q_OBJECT
public:
    explicit TKvDB(QObject *parent = nullptr);
    ~TKvDB() override;

    // The main connection.
    TConnection *MainConnection() const { return FConnection; }
    bool Connected() const { return FConnection->IsOpen(); }

    // The server clock: read at every connect, advanced one second per timer tick.
    QDateTime ServerTime() const { return FServerTime; }
    void SetServerTime(const QDateTime &value) { FServerTime = value; }
    // Name of the sibling main application's database, looked up after every connect; empty
    // when not found. Used as a qualifier: dbklinova + "." + table.
    QString dbklinova;

    // The settings file: setting.ini in the application folder unless set (--settings FILE).
    QString SettingsFile() const;
    void SetSettingsFile(const QString &fileName) { FSettingsFile = fileName; }
    QString AppPath() const; // application folder with a trailing "/"

    // Reads host (one server or a list), user, password, database, port, ssl (1: TLS required)
    // and ssl_ca (CA file) of the section into the connection (port 9393 first); true when a
    // database name is then set. Without the file: false, and the
    // connection keeps its values.
    bool ReadSettings(const QString &section = QStringLiteral("database"), TConnection *con = nullptr);
    // Writes the connection's values into the section of the file (empty: SettingsFile()),
    // keeping every other section and key.
    void WriteSettings(const QString &fileName = QString(), const QString &section = QStringLiteral("database"),
                       TConnection *con = nullptr);
    // The backup folder ("backup" / "directory"); default the application folder, and the
    // folder of the settings file when the key is empty.
    QString BackupDirectory() const;
    // The folder itself, or the folder of the settings file for an empty one.
    QString BackupFolder(const QString &folder) const;
    void SetBackupDirectory(const QString &folder);

    // Opens the connection (errors propagate) and returns whether it is open.
    bool Connect(TConnection *con = nullptr);
    bool ConnectTo(const QString &host, const QString &user, int port, const QString &database,
                   const QString &password, TConnection *con = nullptr);
    QDateTime RefreshServerTime(TConnection *con = nullptr);

    // Adds a step that every data module of the process runs after each connect of its main
    // connection (also a reconnect), after reading the server clock, in the order the steps
    // were added; a step added again under the same name replaces the earlier one. An exception
    // of a step reaches the caller of the connect, with the connection left open.
    static void AddAfterConnectStep(const QString &name, TAfterConnectStep step);

    // First row of the statement converted by the type: one column gives its value, several
    // columns a QVariantList of all of them. No row gives the preset: "" for strings, 0 for
    // numbers, false for booleans, an invalid QDateTime for dates, an invalid QVariant else.
    // A NULL converts to the preset as well (untyped: an invalid QVariant).
    QVariant GetValue(const QString &sql, NFieldType type = ftUnknown, TConnection *con = nullptr);
    // The same with an output argument; false (output unchanged) when there is no connection.
    bool GetValue(const QString &sql, NFieldType type, QVariant &value, TConnection *con = nullptr);

    // Opens a dataset on the connection (not opened when the text is empty); caller owns it.
    std::unique_ptr<TDataset> OpenReadOnly(const QString &sql, TConnection *con = nullptr);
    std::unique_ptr<TDataset> OpenQuery(const QString &sql, TConnection *con = nullptr);
    // Executes one statement; errors propagate.
    bool ExecSQL(const QString &sql, TConnection *con = nullptr);
    // Executes a script statement by statement; the first failure raises EDatabaseError with
    // the server's code and message and the failing statement in Statement().
    bool RunScript(const QString &script, const QString &delimiter = QStringLiteral(";"), TConnection *con = nullptr);

    // Refreshes (or opens) a dataset, reconnecting a closed connection first. Errors never
    // propagate: they are shown by ShowDBError; a lost connection is reopened once, silently.
    // Mode 0: back to the row before; 2: first row; 3 (and others): no repositioning.
    void RefreshDataset(TDataset *dataset, int mode = 0);
    // Opens a dataset (closing it first) with at most its first `count` rows, see
    // TDataset::OpenFirstRows; errors are handled as RefreshDataset does. True when the rows
    // read are all the rows of the query.
    bool OpenFirstRows(TDataset *dataset, int count);
    // Sorts by the field ascending, or flips the direction when it is already the sort field.
    void ToggleSort(TDataset *dataset, const QString &fieldName);

    // For a database error: shows its message (or reconnects silently, see RefreshDataset)
    // and returns true; false for any other error.
    bool ShowDBError(QObject *sender, const std::exception &error);
    // The guard for every handler: EAbort shows nothing; database errors through ShowDBError;
    // anything else as a warning with its own text.
    void HandleError(QObject *sender, const std::exception &error);
    void HandleError(QObject *sender, std::exception_ptr error);

signals:
    void connected();

private:
    void AfterConnect(TConnection *con);
    TConnection *Con(TConnection *con) const { return con ? con : FConnection; }

    TConnection *FConnection;
    QTimer *FTimer;
    QDateTime FServerTime;
    QString FSettingsFile;
};

// The one data module. Created on first use (owned by the application object) unless the
// program created one before; a TKvDB created explicitly becomes the instance.
TKvDB *KvDB();
