#pragma once
// The maintenance buttons of the database settings dialog: "Backup data", "Restore data",
// "Kosongkan data", "Isi data contoh Master" and "Isi data contoh proses", with their
// confirmations, status lines, busy indication and button states.
//
// The dialog calls AttachSettingDBMaintenance(this) at the end of its constructor, after its own
// button connections: the handlers here follow the outcome of "Test Koneksi" and "Buat Database"
// by running after them.

#include <QObject>
#include <functional>

class QPushButton;
class TfrmSettingDB;
struct TMysqlLogin;
class TMaintenanceStatus;

class TSettingDBMaintenance : public QObject {
    Q_OBJECT
public:
    explicit TSettingDBMaintenance(TfrmSettingDB *form);

    void Backup();
    void Restore();
    void Empty();
    void Fill(bool process);

    // Chooses the file to restore (starting in the backup folder); empty: nothing chosen. The
    // file-open dialog "Buka File Backup" unless replaced (tests script it).
    std::function<QString(const QString &folder)> chooseRestoreFile;

private:
    // After the dialog's own handlers: a connection test enables Backup (and Restore for the
    // administrator, user 1); a missing database enables Restore; a created database the data
    // buttons.
    void AfterTest();
    void AfterCreate();
    // The frame of the data buttons: busy, the buttons disabled while the work runs, connect
    // with the dialog's values, the work, and the errors written to the status memo.
    void Run(QPushButton *button, const QString &connectLine, const std::function<void()> &work);
    // Busy: wait cursor and every button of the dialog disabled (their states come back after).
    void RunBusy(const std::function<void()> &work);
    void ReportError();
    // RequireAdministrator of the dialog; a refusal, a cancel or a failed connection is written
    // to the status memo and gives false.
    bool AdministratorConfirmed();
    TMysqlLogin Login() const;
    TMaintenanceStatus Status() const;

    TfrmSettingDB *FForm;
};

// Creates the maintenance handlers for the dialog (owned by it); a dialog that has them already
// keeps its own, which are returned.
TSettingDBMaintenance *AttachSettingDBMaintenance(TfrmSettingDB *form);
