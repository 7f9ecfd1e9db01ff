/*
 * Builds the database settings dialog and runs its connection buttons through one frame,
 * RunButton, which reconnects the main connection with the typed values before each button's work
 * and passes database errors to HandleDbError. HandleDbError disables the data buttons and enables
 * "Buat Database" only for a missing database; a successful test or creation enables "Simpan". The
 * main connection's starting values are kept in FOriginal, and FConnectionTouched is set whenever
 * a button may have moved the connection, so done can put it back when the dialog is not accepted.
 * The maintenance handlers are attached after the test and create connections, so their slots run
 * after these.
 */
#include "SettingDBUnit.h"

#include "AdminLoginUnit.h"
#include "SettingDBMaintenance.h"
#include "framework/FormRoutines.h"
#include "framework/Guard.h"

#include "auth/Login.h"
#include "auth/Rights.h"
#include "db/Connection.h"
#include "db/IniFile.h"
#include "db/KvDB.h"
#include "schema/CreateDatabase.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTextCursor>
#include <memory>

TfrmSettingDB::TfrmSettingDB(QWidget *parent) : TfrmDialog(parent)
{
    setObjectName("frmSettingDB");
    setWindowTitle("Setting Database");
    btnOK->setText("Simpan");

    auto *root = new QHBoxLayout(pnlData);
    root->setContentsMargins(8, 8, 8, 8);
    auto *left = new QVBoxLayout;
    auto *form = new QFormLayout;
    // Line edits are created on pnlData with their object name; the backup directory edit is moved
    // into its group box further down.
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(pnlData);
        e->setObjectName(name);
        return e;
    };
    edtServer = edit("edtServer");
    edtDatabase = edit("edtDatabase");
    edtUsername = edit("edtUsername");
    // The user name is masked like the password.
    edtUsername->setEchoMode(QLineEdit::Password);
    edtPassword = edit("edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPort = edit("edtPort");
    // Only digits can be typed; an empty port text becomes 0 through toInt in
    // ConnectWithDialogValues.
    edtPort->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edtPort));
    form->addRow("Nama Server", edtServer);
    form->addRow("Nama Database", edtDatabase);
    form->addRow("Username", edtUsername);
    form->addRow("Password", edtPassword);
    form->addRow("Port", edtPort);
    left->addLayout(form);
    chkServerDefault = new QCheckBox("Menggunakan server bawaan dari aplikasi (Direkomendasikan)", pnlData);
    chkServerDefault->setObjectName("chkServerDefault");
    left->addWidget(chkServerDefault);

    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, pnlData);
        b->setObjectName(name);
        // With autoDefault off, a focused button does not become the dialog's default, so Enter in
        // a field does not press it.
        b->setAutoDefault(false);
        return b;
    };
    btnTestKoneksi = button("btnTestKoneksi", "Test Koneksi");
    btnBuatDB = button("btnBuatDB", "Buat Database");
    btnFillMasterData = button("btnFillMasterData", "Isi data contoh Master");
    btnFillDemoData = button("btnFillDemoData", "Isi data contoh proses");
    btnEmptyData = button("btnEmptyData", "Kosongkan data");
    // These two stay hidden, but the handlers below still set their enabled state.
    btnFillDemoData->hide();
    btnEmptyData->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnTestKoneksi);
    buttons->addWidget(btnBuatDB);
    buttons->addWidget(btnFillMasterData);
    buttons->addWidget(btnFillDemoData);
    buttons->addWidget(btnEmptyData);
    left->addLayout(buttons);

    auto *backup = new QGroupBox("Backup Restore ", pnlData);
    auto *backupLayout = new QHBoxLayout(backup);
    edtDirBackup = edit("edtDirBackup");
    edtDirBackup->setParent(backup);
    btnBackupData = button("btnBackupData", "Backup data");
    btnBackupData->setParent(backup);
    btnRestoreData = button("btnRestoreData", "Restore data");
    btnRestoreData->setParent(backup);
    backupLayout->addWidget(new QLabel("Directory", backup));
    backupLayout->addWidget(edtDirBackup, 1);
    backupLayout->addWidget(btnBackupData);
    backupLayout->addWidget(btnRestoreData);
    left->addWidget(backup);
    left->addStretch(1);
    root->addLayout(left, 3);

    auto *right = new QVBoxLayout;
    auto *info = new QGroupBox(" Keterangan ", pnlData);
    auto *infoLayout = new QVBoxLayout(info);
    mmoKeterangan = new QPlainTextEdit(info);
    mmoKeterangan->setObjectName("mmoKeterangan");
    mmoKeterangan->setReadOnly(true);
    mmoKeterangan->setPlainText("Bila menggunakan server bawaan, maka \nUSERNAME, PASSWORD dan PORT tidak perlu \n"
                                "diganti.\n\nBila aplikasi berada di server, NAMA SERVER diisi \n"
                                "localhost, bila sebagai komputer klien, maka NAMA \n"
                                "SERVER diisi nama komputer yang sudah terinstall \nserver database.");
    infoLayout->addWidget(mmoKeterangan);
    auto *status = new QGroupBox("Status ", pnlData);
    auto *statusLayout = new QVBoxLayout(status);
    mmoStatus = new QPlainTextEdit(status);
    mmoStatus->setObjectName("mmoStatus");
    mmoStatus->setReadOnly(true);
    mmoStatus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    statusLayout->addWidget(mmoStatus);
    right->addWidget(info, 2);
    right->addWidget(status, 3);
    root->addLayout(right, 2);

    // Every action button except the test starts disabled.
    for (QPushButton *b : {btnBuatDB, btnFillMasterData, btnFillDemoData, btnEmptyData, btnBackupData,
                           btnRestoreData, btnOK})
        b->setEnabled(false);

    // Values of the main connection, kept to put it back when the dialog is not saved.
    TConnection *con = KvDB()->MainConnection();
    // Taken before the fields are filled, so FOriginal holds the real values, including an empty
    // host or database.
    FOriginal = {con->HostName(), con->User(), con->Password(), con->Database(), con->Port(), con->IsOpen()};
    // Only the fields get defaults: an empty host shows as "localhost" and an empty database as
    // the default name.
    edtServer->setText(con->HostName().isEmpty() ? QString("localhost") : con->HostName());
    edtDatabase->setText(con->Database().isEmpty() ? QString("tq_kalvenor") : con->Database());
    edtPort->setText(QString::number(con->Port()));
    edtUsername->setText(con->User());
    edtPassword->setText(con->Password());
    // Each of user, port and password must be empty or equal the built-in value. For example, user
    // DefaultServerUser, port 0 and an empty password count as built-in; any other port does not.
    const bool builtIn = (con->User().isEmpty() || con->User() == DefaultServerUser) &&
                         (con->Port() == 0 || con->Port() == DefaultServerPort) &&
                         (con->Password().isEmpty() || con->Password() == DefaultServerPassword);
    chkServerDefault->setChecked(builtIn);
    // setChecked does not emit clicked, so this direct call fills the built-in values and disables
    // the fields; it also replaces an empty password with the built-in one.
    ServerDefaultClicked();
    edtDirBackup->setText(QDir::toNativeSeparators(KvDB()->BackupDirectory()));

    // clicked fires only on user clicks, not on the programmatic setChecked above.
    connect(chkServerDefault, &QCheckBox::clicked, this, Guarded([this] { ServerDefaultClicked(); }));
    // textEdited fires only for typing, not for setText, so filling the built-in values does not
    // empty the password. The database field is not watched: changing it keeps the password.
    for (QLineEdit *e : {edtServer, edtPort, edtUsername})
        connect(e, &QLineEdit::textEdited, this, [this] { EndpointEdited(); });
    connect(btnTestKoneksi, &QPushButton::clicked, this, [this] { TestKoneksi(); });
    connect(btnBuatDB, &QPushButton::clicked, this, [this] { BuatDatabase(); });

    resize(720, 440);
    // Backup, restore, emptying and sample data follow the outcome of the buttons above.
    AttachSettingDBMaintenance(this);
    // Every button reconnects the main connection (or works in another database).
    for (QPushButton *b : {btnTestKoneksi, btnBuatDB, btnFillMasterData, btnFillDemoData, btnEmptyData,
                           btnBackupData, btnRestoreData})
        connect(b, &QPushButton::clicked, this, [this] { FConnectionTouched = true; });
}

// The fields are checked in order and only the first one that does not fit is named. For example,
// a valid server with an emoji in the password gives the message beginning "Password".
QString SettingTextProblem(const QString &server, const QString &database, const QString &user,
                           const QString &password)
{
    const QPair<QString, QString> texts[] = {
        {"Nama Server", server}, {"Nama Database", database}, {"Username", user}, {"Password", password}};
    for (const auto &text : texts)
        if (!FitsWindows1252(text.second))
            return text.first + " berisi karakter yang tidak dapat disimpan di setting.ini "
                                "(misalnya emoji atau huruf non-Latin).\n"
                                "Gunakan huruf, angka dan tanda baca biasa.";
    return QString();
}

// Checking overwrites port, user and password with the built-in values. Unchecking keeps whatever
// is shown and only enables the fields again.
void TfrmSettingDB::ServerDefaultClicked()
{
    const bool builtIn = chkServerDefault->isChecked();
    if (builtIn) {
        edtPort->setText(QString::number(DefaultServerPort));
        edtUsername->setText(DefaultServerUser);
        edtPassword->setText(DefaultServerPassword);
    }
    edtPort->setEnabled(!builtIn);
    edtUsername->setEnabled(!builtIn);
    edtPassword->setEnabled(!builtIn);
}

void TfrmSettingDB::EndpointEdited()
{
    // The built-in server's password is the program's own, known to everybody: it stays.
    if (chkServerDefault->isChecked() || edtPassword->text().isEmpty())
        return;
    // setText also drops the field's undo history: Ctrl+Z cannot bring the password back.
    edtPassword->setText(QString());
    AddStatus("Server, port atau username diganti: isi password untuk server tersebut.");
}

void TfrmSettingDB::AddStatus(const QString &text)
{
    mmoStatus->appendPlainText(text);
}

// A cursor at the end of the document inserts into the last line without moving the view, so the
// scrollbar is set to its maximum afterwards.
void TfrmSettingDB::AppendStatus(const QString &text)
{
    QTextCursor cursor(mmoStatus->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(" " + text);
    mmoStatus->verticalScrollBar()->setValue(mmoStatus->verticalScrollBar()->maximum());
}

// Disables Simpan and every data button whatever the error; backup and restore are left to the
// maintenance handlers. Unreachable-server codes return before the switch, so only the other codes
// reach the specific messages.
void TfrmSettingDB::HandleDbError(const EDatabaseError &error)
{
    for (QPushButton *b : {btnBuatDB, btnOK, btnEmptyData, btnFillMasterData, btnFillDemoData})
        b->setEnabled(false);
    if (!error.Statement().isEmpty())
        AddStatus("Pesan kesalahan : " + error.Message() + "\n" + error.Statement());
    if (IsServerUnreachableCode(error.Code())) {
        AddStatus("Tidak dapat terkoneksi ke server");
        return;
    }
    switch (error.Code()) {
    case 18:
        AddStatus("Tidak dapat terkonesi dengan database");
        break;
    case 1049:
        btnBuatDB->setEnabled(true);
        AddStatus("Server terhubung tetapi database tidak ditemukan");
        break;
    default:
        AddStatus("Terjadi kesalahan \nPesan : " + error.Message() + "\nKode : " + QString::number(error.Code()));
        break;
    }
}

// The flag is set before connecting, so a connection attempt that fails or throws still leads to a
// restore when the dialog is cancelled. Only the server is trimmed; user and password are sent as
// typed.
bool TfrmSettingDB::ConnectWithDialogValues(const QString &database)
{
    FConnectionTouched = true;
    return KvDB()->ConnectTo(edtServer->text().trimmed(), edtUsername->text(), edtPort->text().toInt(), database,
                             edtPassword->text());
}

// A connect that returns false without throwing still runs the work, which is why each work checks
// Connected. A throwing connect skips the work. The blank status line separates one run from the
// next.
void TfrmSettingDB::RunButton(QPushButton *button, bool toMysql, const std::function<void()> &work)
{
    TWaitCursor wait;
    button->setEnabled(false);
    bool failed = false;
    try {
        AddStatus("Mencoba terkoneksi dengan database....");
        // The server's "mysql" database is used so a target database that does not exist yet can
        // be created.
        const bool connected = ConnectWithDialogValues(toMysql ? QString("mysql") : edtDatabase->text().trimmed());
        if (connected)
            AppendStatus("Database terhubung.");
        work();
    } catch (const EDatabaseError &e) {
        failed = true;
        HandleDbError(e);
    } catch (...) {
        failed = true;
        HandleCurrentException(this);
    }
    (void)failed;
    // Buat Database is enabled again only by the error routine (a missing database).
    if (button != btnBuatDB)
        button->setEnabled(true);
    AddStatus(QString());
}

// Backup and restore are disabled first; the maintenance handler connected after this one decides
// whether to enable them again from the outcome.
void TfrmSettingDB::TestKoneksi()
{
    btnBackupData->setEnabled(false);
    btnRestoreData->setEnabled(false);
    RunButton(btnTestKoneksi, false, [this] {
        if (KvDB()->Connected()) {
            btnOK->setEnabled(true);
        } else {
            btnEmptyData->setEnabled(false);
            btnFillMasterData->setEnabled(false);
            btnFillDemoData->setEnabled(false);
        }
    });
}

// Saving goes on after the warning. RunButton reconnects with the dialog's values first, so
// WriteSettings, the level 1 rights and accept happen only when that connection is open.
void TfrmSettingDB::OkClicked()
{
    // What setting.ini cannot hold would come back as another text at the next start.
    const QString problem = SettingTextProblem(edtServer->text().trimmed(), edtDatabase->text().trimmed(),
                                               edtUsername->text(), edtPassword->text());
    if (!problem.isEmpty()) {
        AddStatus(problem);
        AddStatus(QString());
        ShowWarning(problem, true);
    }
    RunButton(btnOK, false, [this] {
        if (!KvDB()->Connected())
            return;
        KvDB()->WriteSettings();
        EnsureLevelRights(*KvDB(), 1);
        AddStatus("Setting disimpan");
        ShowInfo("Setting disimpan");
        accept();
    });
}

// Checks in order: a logged-in administrator or a database created in this dialog returns without
// connecting. A missing database (1049) or one without user accounts returns after connecting.
// Only otherwise is the login dialog shown.
void TfrmSettingDB::RequireAdministrator()
{
    const QString name = edtDatabase->text().trimmed();
    if (IsAdministrator(CurrentUser()) || FCreatedDatabases.contains(name))
        return;
    try {
        ConnectWithDialogValues(name);
    } catch (const EDatabaseError &e) {
        if (e.Code() == 1049) // no such database: nothing in it to protect
            return;
        throw;
    }
    if (!HasUserAccounts(*KvDB()))
        return;
    if (!ShowAdminLogin()) {
        AddStatus(NotAdministratorMessage);
        throw EAbort();
    }
}

// Errors from RequireAdministrator are handled here because RunButton has not started yet; either
// failure leaves the dialog's button states as they were.
void TfrmSettingDB::BuatDatabase()
{
    try {
        // Creating over an existing database of that name reaches into its content.
        RequireAdministrator();
    } catch (const EDatabaseError &e) {
        HandleDbError(e);
        AddStatus(QString());
        return;
    } catch (...) {
        HandleCurrentException(this);
        return;
    }
    // Simpan stays disabled until the creation succeeds and re-enables it below.
    btnOK->setEnabled(false);
    RunButton(btnBuatDB, true, [this] {
        if (!KvDB()->Connected())
            return;
        const QString name = edtDatabase->text().trimmed();
        // The script's progress text is either appended to the current status line or started on a
        // new line, as the callback's flag says.
        CreateDatabase(*KvDB(), name, [this](const QString &text, bool appendToLine) {
            if (appendToLine)
                AppendStatus(text);
            else
                AddStatus(text);
        });
        EnsureLevelRights(*KvDB(), 1);
        // Remembered so RequireAdministrator asks no login for this database during the rest of
        // the dialog.
        FCreatedDatabases << name;
        // The script switched the session into the new database: the connection names it too.
        ConnectWithDialogValues(name);
        ShowInfo("Database berhasil dibuat.\nAgar komputer lain bisa terkoneksi dengan database ini,\n"
                 "setting Nama Server diisi dengan " + ComputerName());
        btnBuatDB->setEnabled(false);
        btnOK->setEnabled(true);
    });
}

// Nothing is done when no button touched the connection. Otherwise the connection is closed and
// given every original value, then reopened only if it was open at the start; a failure to reopen
// goes through RunGuarded.
void TfrmSettingDB::RestoreConnection()
{
    if (!FConnectionTouched)
        return;
    TConnection *con = KvDB()->MainConnection();
    con->Close();
    con->SetHostName(FOriginal.host);
    con->SetUser(FOriginal.user);
    con->SetPassword(FOriginal.password);
    con->SetDatabase(FOriginal.database);
    con->SetPort(FOriginal.port);
    if (FOriginal.connected)
        RunGuarded([] { KvDB()->Connect(); });
}

// Accepting, which OkClicked does after saving, stores the backup folder with forward slashes and
// keeps the new connection. Every other result restores the old connection.
void TfrmSettingDB::done(int result)
{
    if (result == QDialog::Accepted)
        KvDB()->SetBackupDirectory(QDir::fromNativeSeparators(edtDirBackup->text().trimmed()));
    else
        RestoreConnection();
    TfrmDialog::done(result);
}

// The dialog has no parent; the unique_ptr deletes it when exec returns.
bool ShowSettingDB()
{
    std::unique_ptr<TfrmSettingDB> form(new TfrmSettingDB);
    return form->exec() == QDialog::Accepted;
}
