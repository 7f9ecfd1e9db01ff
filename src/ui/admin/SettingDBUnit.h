#pragma once
// TfrmSettingDB: where a workstation is pointed at a server and a database. Every button
// reconnects the main connection with the dialog's values, so the dialog is also the connection
// test. "Buat Database" creates a missing database; "Simpan" writes the settings file. The status
// memo reports progress and errors line by line. The password shown is the one stored for the
// server, port and user shown: changing any of them empties it, so a stored password is never
// sent to another server, port or account (the password for the new values is typed). Closing
// the dialog without "Simpan" puts the main connection back on the server and database it had
// when the dialog opened.

#include "framework/DialogForm.h"

#include <QStringList>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TfrmSettingDB : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmSettingDB(QWidget *parent = nullptr);

    QLineEdit *edtServer = nullptr;
    QLineEdit *edtDatabase = nullptr;
    QLineEdit *edtUsername = nullptr;
    QLineEdit *edtPassword = nullptr;
    QLineEdit *edtPort = nullptr;
    QCheckBox *chkServerDefault = nullptr;
    QPushButton *btnTestKoneksi = nullptr;
    QPushButton *btnBuatDB = nullptr;
    QPushButton *btnFillMasterData = nullptr;
    QPushButton *btnFillDemoData = nullptr;
    QPushButton *btnEmptyData = nullptr;
    QPlainTextEdit *mmoKeterangan = nullptr;
    QPlainTextEdit *mmoStatus = nullptr;
    QLineEdit *edtDirBackup = nullptr;
    QPushButton *btnBackupData = nullptr;
    QPushButton *btnRestoreData = nullptr;

    // A new status line, or text appended (after a blank) to the last line.
    void AddStatus(const QString &text);
    void AppendStatus(const QString &text);

    // Before work that empties, fills, replaces or copies out (backup) the database named in the
    // dialog: when that database exists and has user accounts, an administrator must be logged in
    // or confirm with name and password (a database created in this dialog is the user's own).
    // Leaves the main connection on that database when it exists. Raises EAbort when not
    // confirmed; connection errors propagate.
    void RequireAdministrator();

protected:
    void OkClicked() override;
    void done(int result) override;

private:
    void ServerDefaultClicked();
    // The user changed the server, port or user name: the password shown belongs to the old ones.
    void EndpointEdited();
    // The frame of every button: wait cursor, the button disabled, connect with the dialog's
    // values (to the database "mysql" for Buat Database), the button's work, the error routine.
    void RunButton(QPushButton *button, bool toMysql, const std::function<void()> &work);
    void HandleDbError(const class EDatabaseError &error);
    void TestKoneksi();
    void BuatDatabase();
    // Connects the main connection with the dialog's values (database: the named one, or
    // "mysql"); true when it is open.
    bool ConnectWithDialogValues(const QString &database);
    // Closing without "Simpan": the connection the program had, connected again if it was.
    void RestoreConnection();

    struct TOriginalConnection {
        QString host, user, password, database;
        int port = 0;
        bool connected = false;
    } FOriginal;
    bool FConnectionTouched = false;
    QStringList FCreatedDatabases;
};

// Shows the dialog modally; true when it was closed with "Simpan".
bool ShowSettingDB();

// setting.ini holds the connection texts in Windows-1252: the message for a text that code page
// cannot hold (it would be read back as another password), empty when every text fits.
QString SettingTextProblem(const QString &server, const QString &database, const QString &user,
                           const QString &password);

// The built-in server account.
inline constexpr int DefaultServerPort = 9393;
inline const char *const DefaultServerUser = "root";
inline const char *const DefaultServerPassword = "plum417";
