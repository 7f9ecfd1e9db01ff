// The database settings dialog against the test server: Cancel puts the program back on the
// connection it had, texts setting.ini cannot hold are refused, work that empties, fills,
// replaces or backs up a database with user accounts needs an administrator, and the stored
// password never goes to another server, port or user.
#include "FakeDbServer.h"
#include "GuiSteps.h"
#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "TestServer.h"

#include "admin/AdminLoginUnit.h"
#include "admin/SettingDBMaintenance.h"
#include "admin/SettingDBUnit.h"

#include "auth/Login.h"
#include "auth/User.h"
#include "db/KvDB.h"
#include "schema/CreateDatabase.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace TestSupport;

class TSettingDBTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TTestDatabase> FDb;

    // The main connection on the test database, as the program works before opening the dialog.
    void ConnectProgram()
    {
        const TServerAddress a = ServerAddress();
        QVERIFY(KvDB()->ConnectTo(a.host, a.user, a.port, FDb->Name(), a.password));
    }

    // A database of the program with its administrator (admin, empty password) and a cashier
    // of level 2 (kasir / rahasia).
    void MakeProgramDatabase()
    {
        const TServerAddress a = ServerAddress();
        QVERIFY(KvDB()->ConnectTo(a.host, a.user, a.port, "mysql", a.password));
        CreateDatabase(*KvDB(), FDb->Name());
        FDb->Exec("INSERT INTO user_level (idlevel, namalevel) VALUES (2, 'Kasir')");
        FDb->Exec("INSERT INTO user (iduser, uname, nama, idkaryawan, pwd, idlevel, aktif, tgledit) VALUES "
                  "(2, 'kasir', 'Kasir', NULL, md5('rahasia'), 2, 1, current_timestamp)");
        ConnectProgram();
    }

    QString CurrentDatabase() { return KvDB()->GetValue("select database()", ftString).toString(); }

    // Presses the button as the user would; the buttons that start disabled are enabled first.
    static void Press(TfrmSettingDB *form, const QString &button)
    {
        auto *b = form->findChild<QPushButton *>(button);
        QVERIFY2(b, qPrintable(button));
        b->setEnabled(true);
        b->click();
    }

private slots:
    void init()
    {
        CurrentUser().Clear();
        FDb = std::make_unique<TTestDatabase>("setdb");
    }
    void cleanup()
    {
        CurrentUser().Clear();
        KvDB()->MainConnection()->Close();
        FDb.reset();
    }

    // Whatever the buttons did, Cancel leaves the program on the database it worked in.
    void CancelRestoresTheConnection_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("failed connection test") << "test";
        QTest::newRow("database created under another name") << "create";
    }

    void CancelRestoresTheConnection()
    {
        QFETCH(QString, way);
        ConnectProgram();
        const QString created = FDb->Name() + "_baru";
        TScriptedMessages messages;
        {
            TfrmSettingDB form;
            if (way == "test") {
                form.edtPort->setText("1"); // nothing listens there
                form.btnTestKoneksi->click();
                QVERIFY(!KvDB()->Connected());
            } else {
                form.edtDatabase->setText(created);
                form.btnTestKoneksi->click();
                form.btnBuatDB->click();
                QCOMPARE(CurrentDatabase(), created);
            }
            form.btnBatal->click();
        }
        QVERIFY(KvDB()->Connected());
        QCOMPARE(KvDB()->MainConnection()->Database(), FDb->Name());
        QCOMPARE(CurrentDatabase(), FDb->Name());
        FDb->Exec("DROP DATABASE IF EXISTS `" + created + "`");
    }

    // A server that cannot be reached is named so in Indonesian, whatever the client's code.
    void UnreachableServerIsNamed_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("port");
        QTest::newRow("nothing listens at the port") << "127.0.0.1" << "1";
        QTest::newRow("unknown host") << "no-such-host.invalid" << "3306";
    }

    void UnreachableServerIsNamed()
    {
        QFETCH(QString, server);
        QFETCH(QString, port);
        TScriptedMessages messages;
        TfrmSettingDB form;
        form.edtServer->setText(server);
        form.edtPort->setText(port);
        form.btnTestKoneksi->click();
        const QString status = form.mmoStatus->toPlainText();
        QVERIFY2(status.contains("Tidak dapat terkoneksi ke server"), qPrintable(status));
        QVERIFY2(!status.contains("Pesan :"), qPrintable(status));
        form.btnBatal->click();
    }

    // setting.ini keeps its texts in Windows-1252: what that cannot hold is refused on "Simpan"
    // with the reason, and the file stays as it was.
    void TextsSettingFileCannotHoldAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::newRow("emoji password") << "edtPassword" << QString::fromUtf8("kunci\xF0\x9F\x98\x80") << "Password";
        QTest::newRow("cyrillic password") << "edtPassword" << QString::fromUtf8("\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C")
                                           << "Password";
        QTest::newRow("user name") << "edtUsername" << QString::fromUtf8("\xE7\x94\xA8\xE6\x88\xB7") << "Username";
        // Letters and signs of the code page pass (the wrong password then fails to connect).
        QTest::newRow("windows-1252 password") << "edtPassword" << QString::fromUtf8("Caf\xC3\xA9\xE2\x82\xAC") << "";
    }

    void TextsSettingFileCannotHoldAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, label);
        ConnectProgram();
        const QString settings = TempFolder() + "/setdb-setting.ini";
        QFile::remove(settings);
        KvDB()->SetSettingsFile(settings);
        TScriptedMessages messages;
        TfrmSettingDB form;
        form.chkServerDefault->setChecked(false);
        form.findChild<QLineEdit *>(field)->setEnabled(true);
        form.findChild<QLineEdit *>(field)->setText(text);
        form.btnOK->setEnabled(true);
        form.btnOK->click();
        const QString refusal = " berisi karakter yang tidak dapat disimpan di setting.ini";
        if (label.isEmpty()) {
            QVERIFY(!messages.Texts().join("\n").contains(refusal));
        } else {
            QCOMPARE(messages.Texts().size(), 1);
            QVERIFY2(messages.LastText().startsWith(label + refusal), qPrintable(messages.LastText()));
        }
        QVERIFY(!QFile::exists(settings));
        QVERIFY(form.result() != QDialog::Accepted);
        KvDB()->SetSettingsFile(QString());
    }

    // Nobody (or no administrator) logged in: each button that empties, fills or replaces the
    // database asks for an administrator first; cancelling leaves the database untouched.
    void DataButtonsAskForAnAdministrator_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Kosongkan") << "btnEmptyData";
        QTest::newRow("Isi data contoh Master") << "btnFillMasterData";
        QTest::newRow("Isi data contoh proses") << "btnFillDemoData";
        QTest::newRow("Restore") << "btnRestoreData";
        QTest::newRow("Buat Database") << "btnBuatDB";
    }

    void DataButtonsAskForAnAdministrator()
    {
        QFETCH(QString, button);
        MakeProgramDatabase();
        TScriptedMessages messages;
        messages.Answer(true); // the question of Kosongkan or Restore
        TfrmSettingDB form;
        TSettingDBMaintenance *m = AttachSettingDBMaintenance(&form);
        int chosen = 0;
        m->chooseRestoreFile = [&](const QString &) {
            ++chosen;
            return QString();
        };
        int asked = 0;
        WhenModal<TfrmAdminLogin>([&](TfrmAdminLogin *login) {
            ++asked;
            login->btnBatal->click();
        });
        Press(&form, button);
        QCOMPARE(asked, 1);
        QCOMPARE(chosen, 0);
        QCOMPARE(FDb->Scalar("SELECT COUNT(*) FROM user"), QString("2"));
        QVERIFY(form.mmoStatus->toPlainText().contains(NotAdministratorMessage));
    }

    // Who may go on: an administrator's name and password, or a logged-in administrator.
    void AdministratorConfirmsEmptying_data()
    {
        QTest::addColumn<int>("loggedInLevel"); // 0: nobody logged in
        QTest::addColumn<QString>("uname");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("refusal"); // empty: the data is emptied
        QTest::newRow("administrator") << 0 << "admin" << "" << "";
        QTest::newRow("other level") << 0 << "kasir" << "rahasia" << NotAdministratorMessage;
        QTest::newRow("wrong password") << 0 << "admin" << "salah" << LoginFailedMessage;
        QTest::newRow("administrator logged in") << 1 << "" << "" << "";
        QTest::newRow("other level logged in") << 2 << "admin" << "" << "";
    }

    void AdministratorConfirmsEmptying()
    {
        QFETCH(int, loggedInLevel);
        QFETCH(QString, uname);
        QFETCH(QString, password);
        QFETCH(QString, refusal);
        MakeProgramDatabase();
        if (loggedInLevel) {
            CurrentUser().iduser = loggedInLevel;
            CurrentUser().idlevel = loggedInLevel;
        }
        TScriptedMessages messages;
        messages.Answer(true); // "Yakin ingin mengosongkan data?"
        TfrmSettingDB form;
        AttachSettingDBMaintenance(&form);
        auto asked = std::make_shared<int>(0);
        if (loggedInLevel != 1)
            WhenModal<TfrmAdminLogin>([asked, uname, password](TfrmAdminLogin *login) {
                ++*asked;
                login->edtUsername->setText(uname);
                login->edtPassword->setText(password);
                login->btnOK->click();
                if (login->isVisible())
                    login->btnBatal->click();
            });
        Press(&form, "btnEmptyData");
        QCOMPARE(*asked, loggedInLevel == 1 ? 0 : 1);
        if (refusal.isEmpty()) {
            QCOMPARE(FDb->Scalar("SELECT COUNT(*) FROM user"), QString("1"));
            QVERIFY(messages.Texts().contains("Data berhasil dikosongkan"));
        } else {
            QCOMPARE(FDb->Scalar("SELECT COUNT(*) FROM user"), QString("2"));
            QVERIFY2(messages.Texts().contains(refusal), qPrintable(messages.Texts().join(" / ")));
        }
        // Confirming does not log anybody in.
        QCOMPARE(CurrentUser().idlevel, loggedInLevel);
    }

    // The password the settings hold belongs to their server, port and user: typing another one
    // of these empties the password field, so "Test Koneksi" logs in neither with the stored
    // password nor its hash; the password typed afterwards is the one used.
    void StoredPasswordStaysWithItsServer_data()
    {
        QTest::addColumn<QString>("field");    // the field the user changes
        QTest::addColumn<QString>("server");   // stored server (%1: the fake server's port)
        QTest::addColumn<QString>("port");     // stored port
        QTest::addColumn<QString>("user");     // stored user
        QTest::addColumn<QString>("typed");    // what the user types into the field
        QTest::newRow("port") << "edtPort" << "127.0.0.1" << "3306" << "root" << "%1";
        QTest::newRow("server") << "edtServer" << "localhost" << "%1" << "root" << "127.0.0.1";
        QTest::newRow("user") << "edtUsername" << "127.0.0.1" << "%1" << "root" << "tamu";
    }

    void StoredPasswordStaysWithItsServer()
    {
        QFETCH(QString, field);
        QFETCH(QString, server);
        QFETCH(QString, port);
        QFETCH(QString, user);
        QFETCH(QString, typed);
        // The fake server takes the hash of the first login method, then asks for clear text.
        TFakeDbServer fake(TFakeDbServer::NTls::None, "mysql_native_password");
        const QString fakePort = QString::number(fake.Port());
        const QByteArray stored = "tersimpan-31";
        TConnection *con = KvDB()->MainConnection();
        con->Close();
        con->SetHostName(server);
        con->SetPort(port.arg(fakePort).toInt());
        con->SetUser(user);
        con->SetPassword(QString::fromLatin1(stored));
        TScriptedMessages messages;
        TfrmSettingDB form;
        ShowActive(&form);
        QVERIFY(!form.chkServerDefault->isChecked());
        QCOMPARE(form.edtPassword->text(), QString::fromLatin1(stored));

        Type(form.findChild<QLineEdit *>(field), typed.arg(fakePort));
        QVERIFY(form.edtPassword->text().isEmpty());
        // Undo in the password field does not bring it back.
        form.edtPassword->setFocus();
        QTest::keyClick(form.edtPassword, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(form.edtPassword->text().isEmpty());
        QTest::mouseClick(form.btnTestKoneksi, Qt::LeftButton);
        QCOMPARE(fake.Connections(), 1);
        QVERIFY(!fake.ReceivedPassword(stored));
        QVERIFY(!fake.ReceivedLoginWith(stored));

        Type(form.edtPassword, "ketikan");
        QTest::mouseClick(form.btnTestKoneksi, Qt::LeftButton);
        QCOMPARE(fake.Connections(), 2);
        QVERIFY(fake.ReceivedLoginWith("ketikan"));
        QVERIFY(!fake.ReceivedLoginWith(stored));
        form.btnBatal->click();
    }

    // "Backup data" copies out every table, the accounts and their password digests too: without
    // an administrator logged in one must confirm, and a refused or cancelled one writes nothing.
    void BackupAsksForAnAdministrator_data()
    {
        QTest::addColumn<QString>("uname"); // empty: the dialog is cancelled
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("written");
        QTest::newRow("cancelled") << "" << "" << false;
        QTest::newRow("other level") << "kasir" << "rahasia" << false;
        QTest::newRow("wrong password") << "admin" << "salah" << false;
        QTest::newRow("administrator") << "admin" << "" << true;
    }

    void BackupAsksForAnAdministrator()
    {
        QFETCH(QString, uname);
        QFETCH(QString, password);
        QFETCH(bool, written);
        MakeProgramDatabase();
        const QString folder = TempFolder() + "/backup-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        TScriptedMessages messages;
        TfrmSettingDB form;
        AttachSettingDBMaintenance(&form);
        form.edtDirBackup->setText(QDir::toNativeSeparators(folder));
        auto asked = std::make_shared<int>(0);
        WhenModal<TfrmAdminLogin>([asked, uname, password](TfrmAdminLogin *login) {
            ++*asked;
            if (!uname.isEmpty()) {
                login->edtUsername->setText(uname);
                login->edtPassword->setText(password);
                login->btnOK->click();
            }
            if (login->isVisible())
                login->btnBatal->click();
        });
        Press(&form, "btnBackupData");
        QCOMPARE(*asked, 1);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), written ? 1 : 0);
        if (!written)
            QVERIFY(form.mmoStatus->toPlainText().contains(NotAdministratorMessage));
        QCOMPARE(CurrentUser().idlevel, 0);
    }
};

QTEST_MAIN(TSettingDBTest)
#include "SettingDB.moc"
