#pragma once
// TfrmSettingDB: where a workstation is pointed at a server and a database. Every button
// reconnects the main connection with the dialog's values, so the dialog is also the connection
// test. "Buat Database" creates a missing database; "Simpan" writes the settings file. The status
// memo reports progress and errors line by line.

#include "framework/DialogForm.h"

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

protected:
    void OkClicked() override;
    void done(int result) override;

private:
    void ServerDefaultClicked();
    // The frame of every button: wait cursor, the button disabled, connect with the dialog's
    // values (to the database "mysql" for Buat Database), the button's work, the error routine.
    void RunButton(QPushButton *button, bool toMysql, const std::function<void()> &work);
    void HandleDbError(const class EDatabaseError &error);
    void TestKoneksi();
    void BuatDatabase();
};

// Shows the dialog modally; true when it was closed with "Simpan".
bool ShowSettingDB();

// The built-in server account.
inline constexpr int DefaultServerPort = 9393;
inline const char *const DefaultServerUser = "root";
inline const char *const DefaultServerPassword = "plum417";
