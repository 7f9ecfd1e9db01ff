/*
 * Adds the database tools to the database setting dialog: backup, restore, emptying the data and
 * filling sample data, together with the enabling of their buttons after the dialog's connection
 * test and database creation. One handler object is attached per dialog and owned by it. Each tool
 * reads the server login from the dialog's edits and runs with every dialog button disabled under
 * the wait cursor. It writes its progress to the dialog's status lines through Status and sends
 * any exception to ReportError, which turns it into a status line and, for tool errors, a warning.
 */
#include "SettingDBMaintenance.h"

#include "SettingDBUnit.h"
#include "auth/User.h"
#include "db/Connection.h"
#include "db/KvDB.h"
#include "framework/FormRoutines.h"
#include "framework/Guard.h"
#include "maintenance/BackupRestore.h"
#include "maintenance/SampleData.h"
#include "schema/Restructur.h"
#include "util/Errors.h"
#include "util/Messages.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

TSettingDBMaintenance *AttachSettingDBMaintenance(TfrmSettingDB *form)
{
    // Once per dialog: a second set of handlers would run every operation twice.
    if (auto *existing = form->findChild<TSettingDBMaintenance *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    // Parented to the form, which owns and deletes it; the findChild above finds it there on a
    // later call.
    return new TSettingDBMaintenance(form);
}

TSettingDBMaintenance::TSettingDBMaintenance(TfrmSettingDB *form) : QObject(form), FForm(form)
{
    // A replaceable member: Restore asks it for the file, starting in the backup folder.
    chooseRestoreFile = [form](const QString &folder) {
        return QFileDialog::getOpenFileName(form, "Buka File Backup", folder, "Backup Database (*.tqb *.sql)");
    };
    // Qt calls slots in connection order, so these run after any handler the dialog connected
    // earlier to the same buttons and read the button states those left.
    connect(form->btnTestKoneksi, &QPushButton::clicked, this, [this] { AfterTest(); });
    connect(form->btnBuatDB, &QPushButton::clicked, this, [this] { AfterCreate(); });
    connect(form->btnBackupData, &QPushButton::clicked, this, Guarded([this] { Backup(); }));
    connect(form->btnRestoreData, &QPushButton::clicked, this, Guarded([this] { Restore(); }));
    connect(form->btnEmptyData, &QPushButton::clicked, this, Guarded([this] { Empty(); }));
    connect(form->btnFillMasterData, &QPushButton::clicked, this, Guarded([this] { Fill(false); }));
    connect(form->btnFillDemoData, &QPushButton::clicked, this, Guarded([this] { Fill(true); }));
}

void TSettingDBMaintenance::AfterTest()
{
    if (KvDB()->Connected() && FForm->btnOK->isEnabled()) {
        FForm->btnBackupData->setEnabled(true);
        // Restore over a live database is enabled only for the user with id 1.
        FForm->btnRestoreData->setEnabled(CurrentUser().iduser == 1);
    } else if (FForm->btnBuatDB->isEnabled()) {
        // Server reached but the database is missing: it can be created or restored.
        FForm->btnRestoreData->setEnabled(true);
    }
}

void TSettingDBMaintenance::AfterCreate()
{
    if (KvDB()->Connected() && FForm->btnOK->isEnabled() && !FForm->btnBuatDB->isEnabled()) {
        FForm->btnEmptyData->setEnabled(true);
        FForm->btnFillMasterData->setEnabled(true);
        FForm->btnFillDemoData->setEnabled(true);
    }
}

TMysqlLogin TSettingDBMaintenance::Login() const
{
    const TConnection *con = KvDB()->MainConnection();
    // Server, port, database and account come from the edits, with a non-numeric port giving 0;
    // the SSL settings are taken from the current main connection.
    return TMysqlLogin{FForm->edtServer->text().trimmed(), FForm->edtPort->text().toInt(),
                       FForm->edtDatabase->text().trimmed(), FForm->edtUsername->text(),
                       FForm->edtPassword->text(), con->Ssl(), con->SslCa()};
}

TMaintenanceStatus TSettingDBMaintenance::Status() const
{
    TMaintenanceStatus status;
    // The lambdas hold the form pointer, not this.
    status.addLine = [form = FForm](const QString &text) { form->AddStatus(text); };
    status.appendToLine = [form = FForm](const QString &text) { form->AppendStatus(text); };
    return status;
}

void TSettingDBMaintenance::RunBusy(const std::function<void()> &work)
{
    // The tools run while the event loop goes on: no button may start a second run meanwhile.
    TWaitCursor wait;
    QList<QPair<QPushButton *, bool>> states;
    // Each button's state is saved before it is disabled, and the same states are put back after
    // success and, before the rethrow, after a failure.
    for (QPushButton *b : FForm->findChildren<QPushButton *>()) {
        states << qMakePair(b, b->isEnabled());
        b->setEnabled(false);
    }
    try {
        work();
    } catch (...) {
        for (const auto &s : states)
            s.first->setEnabled(s.second);
        throw;
    }
    for (const auto &s : states)
        s.first->setEnabled(s.second);
}

void TSettingDBMaintenance::ReportError()
{
    try {
        // Rethrows the exception being handled, so this routine must only be called from within a
        // catch block. An abort stays silent, and exceptions outside these four kinds leave this
        // routine.
        throw;
    } catch (const EAbort &) {
    } catch (const EDatabaseError &e) {
        // As the dialog's error routine: no data work until the connection is sound again.
        for (QPushButton *b : {FForm->btnBuatDB, FForm->btnOK, FForm->btnEmptyData, FForm->btnFillMasterData,
                               FForm->btnFillDemoData})
            b->setEnabled(false);
        FForm->AddStatus(DBErrorMessage(e.Code(), e.Message()));
    } catch (const EInvError &e) {
        FForm->AddStatus("Gagal: " + e.Message());
        ShowWarning(e.Message());
    } catch (const std::exception &e) {
        FForm->AddStatus("Gagal: " + QString::fromLocal8Bit(e.what()));
        ShowWarning(QString::fromLocal8Bit(e.what()));
    }
}

void TSettingDBMaintenance::Run(QPushButton *button, const QString &connectLine, const std::function<void()> &work)
{
    try {
        RunBusy([&] {
            FForm->AddStatus(connectLine);
            const TMysqlLogin login = Login();
            // The connection is attempted with the edits' login; when it fails, work still runs,
            // and the tools return at once if no connection is open.
            if (KvDB()->ConnectTo(login.host, login.user, login.port, login.database, login.password))
                FForm->AppendStatus("Database terhubung.");
            work();
        });
    } catch (...) {
        ReportError();
    }
    // After the run and any error handling, the pressed button is enabled again and an empty
    // status line closes the tool's output.
    button->setEnabled(true);
    FForm->AddStatus(QString());
}

void TSettingDBMaintenance::Empty()
{
    if (!Confirm("Yakin ingin mengosongkan data?"))
        return;
    Run(FForm->btnEmptyData, "Mencoba terkoneksi dengan database....", [this] {
        if (!KvDB()->Connected())
            return;
        // The administrator check runs inside the run, so a refusal goes through ReportError like
        // any other failure.
        FForm->RequireAdministrator();
        EmptyData(*KvDB(), Status());
        ShowInfo("Data berhasil dikosongkan");
    });
}

void TSettingDBMaintenance::Fill(bool process)
{
    // process chooses demo data and its button; otherwise the master data button is used.
    QPushButton *button = process ? FForm->btnFillDemoData : FForm->btnFillMasterData;
    Run(button, process ? "Mencoba terkoneksi dengan database...." : "Mencoba terkoneksi dengan database...",
        [this, process] {
            if (!KvDB()->Connected())
                return;
            FForm->RequireAdministrator();
            FillSampleData(*KvDB(), true, process, Status());
            ShowInfo("Pengisian contoh data master selesai");
        });
}

bool TSettingDBMaintenance::AdministratorConfirmed()
{
    try {
        FForm->RequireAdministrator();
        return true;
    } catch (...) {
        // The refusal is reported like any tool error, then closed with an empty status line.
        ReportError();
        FForm->AddStatus(QString());
        return false;
    }
}

void TSettingDBMaintenance::Backup()
{
    if (!KvDB()->Connected())
        return;
    // A backup holds every table, the user accounts and their password digests too.
    if (!AdministratorConfirmed())
        return;
    const TMysqlLogin login = Login();
    // The folder check runs inside RunBusy, so ReportError reports a missing folder as a tool
    // error: a status line and a warning.
    const QString folder = KvDB()->BackupFolder(QDir::fromNativeSeparators(FForm->edtDirBackup->text().trimmed()));
    try {
        RunBusy([&] {
            if (!QDir(folder).exists())
                throw EInvError("Folder backup tidak ditemukan: " + QDir::toNativeSeparators(folder));
            const QString name = BackupFileName(folder, login.host, login.port, login.database,
                                                QDateTime::currentDateTime());
            BackupDatabase(name, login, true, Status());
        });
    } catch (...) {
        ReportError();
    }
    FForm->AddStatus(QString());
}

void TSettingDBMaintenance::Restore()
{
    if (!Confirm("Proses ini akan mengganti isi database dengan isi file backup.\n"
                 "Data yang sudah ditimpa tidak dapat dikembalikan\n"
                 "Sebaiknya lakukan proses backup terlebih dahulu\n"
                 "Anda yakin melanjutkan proses?"))
        return;
    if (!AdministratorConfirmed())
        return;
    // Chosen after the question and the administrator check; an empty name means the choice was
    // cancelled.
    const QString file = chooseRestoreFile(QDir::fromNativeSeparators(FForm->edtDirBackup->text().trimmed()));
    if (file.isEmpty())
        return;
    const TMysqlLogin login = Login();
    try {
        RunBusy([&] {
            // A false result means the file's extension is not one the restore handles.
            if (!RestoreDatabase(file, login, Status()))
                throw EInvError("File backup harus berakhiran .sql atau .tqb");
            // The database was dropped and created again: work in the new one.
            KvDB()->ConnectTo(login.host, login.user, login.port, login.database, login.password);
            // A backup of an older version lacks the tables and triggers this version keeps (the
            // numbering table, the assets' life, the change history): bring it up to date as a
            // login does, so the logged-in user can go on saving. Before a login the login does it.
            if (CurrentUser().iduser != 0)
                RestructurDatabase(*KvDB());
        });
    } catch (...) {
        ReportError();
    }
    FForm->AddStatus(QString());
}
