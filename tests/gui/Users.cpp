// The user administration against a database made as "Buat Database" and the login upgrade leave
// it: accounts added on the user screen log in with their password, the password digest changes
// only when asked to, the own and the administrator account are protected, levels get their 58
// rights rows, the rights grid stores clicks and header clicks at once, the administrator level
// is re-granted and stays read-only, and the password change dialog.
#include "FormTeardown.h"
#include "GuiSteps.h"
#include "ModalDriver.h"
#include "SchemaFixture.h"
#include "ScriptedMessages.h"

#include "admin/GantiPasswordUnit.h"
#include "admin/KaryawanUnit.h"
#include "admin/LoginUnit.h"
#include "admin/UserLevelUnit.h"
#include "admin/UserUnit.h"
#include "framework/FormRoutines.h"

#include "auth/Login.h"
#include "auth/PasswordHash.h"
#include "auth/Rights.h"
#include "auth/User.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"
#include "util/Errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace TestSupport;

namespace {

int ColumnOf(TDatasetModel *model, const QString &field)
{
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->ColumnField(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

} // namespace

class TUsersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;
    TTestDatabase *FDb = nullptr;
    std::unique_ptr<TScriptedMessages> FMessages;

    QString Scalar(const QString &sql) { return FDb->Scalar(sql); }

    template <class T>
    T *Show(TfrmBase *(*show)(QAction *))
    {
        auto *form = qobject_cast<T *>(show(nullptr));
        if (form) {
            form->resize(1000, 640);
            form->show();
            QApplication::setActiveWindow(form);
        }
        return form;
    }

private slots:
    // The levels and accounts every test starts from.
    void initTestCase()
    {
        FFixture = std::make_unique<TSchemaFixture>("users", [](TTestDatabase &db) {
            db.Exec("insert into user_level (idlevel, namalevel) values (2, 'Kasir'), (5, 'Gudang')");
            db.Exec("insert into user (iduser, uname, nama, pwd, idlevel, aktif) values "
                    "(2, 'kasir', 'Kasir Satu', md5('kasir'), 2, 1), "
                    "(3, 'gudang', 'Petugas Gudang', md5('lama'), 5, 1)");
        });
        FDb = &FFixture->Db();
    }

    void init()
    {
        FMessages = std::make_unique<TScriptedMessages>();
        QVERIFY(FFixture->Begin());
        QVERIFY(KvDB()->dbklinova.isEmpty());
        LogInAs(1, 1);
    }

    void cleanup()
    {
        EndDatabaseTest();
        FMessages.reset();
    }

    // A new account with the password abc stores the upper-case digest and can log in with abc;
    // the list shows it with its level.
    void NewAccountLogsIn()
    {
        auto *form = Show<TfrmDataUser>(ShowUsers);
        QVERIFY2(form, qPrintable(FMessages->Texts().join(" / ")));
        QCOMPARE(form->windowTitle(), QString("Data User"));
        QCOMPARE(form->qryDaftar->RecordCount(), 3);
        QCOMPARE(form->dsDaftar->headerData(0, Qt::Horizontal).toString(), QString("Username"));
        form->act_Insert->trigger();
        QCOMPARE(form->qryDaftar->State(), dsInsert);
        QVERIFY(form->chkGantiPassword->isChecked());
        QVERIFY(form->chkGantiPassword->isHidden());
        QVERIFY(!form->edtPassword->isHidden());
        QVERIFY(form->edtPassword->isEnabled());
        QVERIFY(form->chkAktif->isChecked());
        Type(form->edtUsername, "budi");
        Type(form->edtNama, "Budi Santoso");
        form->cbxLevelAkses->setCurrentIndex(form->cbxLevelAkses->findText("Gudang"));
        Type(form->edtPassword, "abc");
        form->btnPost->click();
        QVERIFY2(FMessages->Texts().isEmpty(), qPrintable(FMessages->Texts().join(" / ")));
        QCOMPARE(form->qryDaftar->State(), dsBrowse);
        // A new account gets the salted hash only (no MD5 digest unless the setting keeps it).
        QCOMPARE(Scalar("select pwd from user where uname = 'budi'"), QString(""));
        QVERIFY(VerifyPasswordHash("abc", Scalar("select pwhash from user where uname = 'budi'")));
        QCOMPARE(Scalar("select concat(idlevel, ',', aktif, ',', isnull(idkaryawan)) from user where uname = 'budi'"),
                 QString("5,1,1"));
        QCOMPARE(form->qryDaftar->RecordCount(), 4);
        QVERIFY(form->qryDaftar->Locate("uname", {"budi"}));
        const TUser user = CheckLogin(*KvDB(), "budi", "abc");
        QCOMPARE(user.nama, QString("Budi Santoso"));
        QVERIFY_THROWS_EXCEPTION(ELoginFailed, CheckLogin(*KvDB(), "budi", "ABC"));
    }

    // Enter in the user name moves to the password; Enter in the password logs in at once.
    void EnterInPasswordLogsIn()
    {
        CurrentUser().Clear();
        TfrmLogin login;
        login.show();
        QApplication::setActiveWindow(&login);
        login.edtUsername->setFocus();
        QTest::keyClicks(login.edtUsername, "kasir");
        QTest::keyClick(login.edtUsername, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), login.edtPassword);
        QTest::keyClicks(login.edtPassword, "kasir");
        QTest::keyClick(login.edtPassword, Qt::Key_Return);
        QVERIFY2(FMessages->Texts().isEmpty(), qPrintable(FMessages->Texts().join(" / ")));
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(CurrentUser().uname, QString("kasir"));
    }

    // The required fields in screen order, each stopping the save with its caption.
    void RequiredFields()
    {
        auto *form = Show<TfrmDataUser>(ShowUsers);
        QVERIFY(form);
        form->act_Insert->trigger();
        form->btnPost->click();
        QCOMPARE(FMessages->LastText(), QString("Username harus diisi"));
        Type(form->edtUsername, "x");
        form->btnPost->click();
        QCOMPARE(FMessages->LastText(), QString("Nama Pengguna harus diisi"));
        Type(form->edtNama, "X");
        form->btnPost->click();
        QCOMPARE(FMessages->LastText(), QString("Nama Level harus diisi"));
        QCOMPARE(form->qryDaftar->State(), dsInsert);
        QCOMPARE(Scalar("select count(*) from user"), QString("3"));
    }

    // Changing an account keeps its stored password unless "Ganti Password" is ticked; ticked
    // with an empty field it stores the hash of the empty text. A stored password is the salted
    // hash, with the MD5 digest emptied.
    void ChangeKeepsOrReplacesDigest_data()
    {
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("password");
        QTest::newRow("not ticked") << false << "typed but ignored";
        QTest::newRow("ticked, empty") << true << "";
        QTest::newRow("ticked, new") << true << "baru";
    }
    void ChangeKeepsOrReplacesDigest()
    {
        QFETCH(bool, tick);
        QFETCH(QString, password);
        auto *form = Show<TfrmDataUser>(ShowUsers);
        QVERIFY(form);
        QVERIFY(form->qryDaftar->Locate("iduser", {"3"}));
        form->act_Edit->trigger();
        QCOMPARE(form->qryDaftar->State(), dsEdit);
        QVERIFY(!form->chkGantiPassword->isHidden());
        QVERIFY(!form->chkGantiPassword->isChecked());
        QVERIFY(!form->edtPassword->isEnabled());
        Type(form->edtNama, "Petugas Gudang Baru");
        if (tick)
            form->chkGantiPassword->setChecked(true);
        QCOMPARE(form->edtPassword->isEnabled(), tick);
        form->edtPassword->setText(password);
        form->btnPost->click();
        QVERIFY2(FMessages->Texts().isEmpty(), qPrintable(FMessages->Texts().join(" / ")));
        QCOMPARE(Scalar("select nama from user where iduser = 3"), QString("Petugas Gudang Baru"));
        if (tick) {
            QCOMPARE(Scalar("select pwd from user where iduser = 3"), QString(""));
            QVERIFY(VerifyPasswordHash(password, Scalar("select pwhash from user where iduser = 3")));
        } else {
            QCOMPARE(Scalar("select concat(pwd = md5('lama'), '/', ifnull(pwhash, 'NULL')) from user where iduser = 3"),
                     QString("1/NULL"));
        }
    }

    // The own account and the administrator account are neither changed nor deleted.
    void ProtectedAccounts_data()
    {
        QTest::addColumn<int>("loggedIn");
        QTest::addColumn<int>("account");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QString>("message");
        QTest::newRow("own, edit") << 3 << 3 << false << "User sedang aktif jadi tidak bisa diedit";
        QTest::newRow("own, delete") << 3 << 3 << true << "User sedang aktif jadi tidak bisa dihapus";
        QTest::newRow("admin own, edit") << 1 << 1 << false << "User sedang aktif jadi tidak bisa diedit";
        QTest::newRow("administrator, edit") << 2 << 1 << false << "User Administrator tidak bisa diedit";
        QTest::newRow("administrator, delete") << 2 << 1 << true << "User Administrator tidak bisa dihapus";
    }
    void ProtectedAccounts()
    {
        QFETCH(int, loggedIn);
        QFETCH(int, account);
        QFETCH(bool, deleting);
        QFETCH(QString, message);
        LogInAs(loggedIn, 5);
        auto *form = Show<TfrmDataUser>(ShowUsers);
        QVERIFY(form);
        QVERIFY(form->qryDaftar->Locate("iduser", {QString::number(account)}));
        FMessages->Answer(true); // a delete confirmation, should it be asked
        (deleting ? form->act_Delete : form->act_Edit)->trigger();
        QCOMPARE(FMessages->Texts(), QStringList{message});
        QCOMPARE(form->qryDaftar->State(), dsBrowse);
        QCOMPARE(Scalar("select count(*) from user where iduser = " + QString::number(account)), QString("1"));
        // Another account can be changed.
        QVERIFY(form->qryDaftar->Locate("iduser", {"2"}));
        if (loggedIn != 2) {
            form->act_Edit->trigger();
            QCOMPARE(form->qryDaftar->State(), dsEdit);
        }
    }

    // The level is chosen with the look-up: the level list is reloaded and the level selected.
    void LevelPickSelectsLevel()
    {
        auto *form = Show<TfrmDataUser>(ShowUsers);
        QVERIFY(form);
        QVERIFY(form->qryDaftar->Locate("iduser", {"3"}));
        form->act_Edit->trigger();
        FDb->Exec("insert into user_level (idlevel, namalevel) values (7, 'Keuangan')");
        bool seen = false;
        WhenModal<TfrmDataUserLevel>([&seen](TfrmDataUserLevel *pick) {
            seen = true;
            QVERIFY(pick->SelectMode());
            pick->edtKeyword->setText("Keuangan");
            QCOMPARE(pick->qryDaftar->RecordCount(), 1);
            pick->act_Pilih->trigger();
        });
        form->btnCariUserLevel->click();
        QVERIFY(seen);
        QCOMPARE(form->cbxLevelAkses->currentText(), QString("Keuangan"));
        // The employee comes from the employee look-up.
        FDb->Exec("insert into karyawan (idkaryawan, nik, nama) values (9, 'K009', 'Eko Prasetyo')");
        WhenModal<TfrmDataKaryawan>([](TfrmDataKaryawan *pick) {
            QVERIFY(pick->qryDaftar->Locate("idkaryawan", {"9"}));
            pick->act_Pilih->trigger();
        });
        form->btnCariKaryawan->click();
        QCOMPARE(form->edtKaryawan->text(), QString("Eko Prasetyo"));
        form->btnPost->click();
        QVERIFY2(FMessages->Texts().isEmpty(), qPrintable(FMessages->Texts().join(" / ")));
        QCOMPARE(Scalar("select concat(idlevel, ',', idkaryawan) from user where iduser = 3"), QString("7,9"));
        QCOMPARE(form->qryDaftar->AsString("namakaryawan"), QString("Eko Prasetyo"));
    }

    // A new level is saved with 58 rights rows, all refused, shown in the grid.
    void NewLevelGets58Rows()
    {
        auto *form = Show<TfrmDataUserLevel>(ShowUserLevels);
        QVERIFY2(form, qPrintable(FMessages->Texts().join(" / ")));
        QCOMPARE(form->windowTitle(), QString("Data Level Akses"));
        form->act_Insert->trigger();
        form->btnPost->click();
        QCOMPARE(FMessages->LastText(), QString("Nama Level harus diisi"));
        FMessages->Clear();
        Type(form->edtNama, "Perawat");
        form->btnPost->click();
        QVERIFY2(FMessages->Texts().isEmpty(), qPrintable(FMessages->Texts().join(" / ")));
        const QString id = Scalar("select idlevel from user_level where namalevel = 'Perawat'");
        QVERIFY(!id.isEmpty());
        QCOMPARE(Scalar("select count(*) from user_hakakses where idlevel = " + id), QString("58"));
        QCOMPARE(Scalar("select sum(status+tambah+ubah+hapus+cetak) from user_hakakses where idlevel = " + id),
                 QString("0"));
        QCOMPARE(form->CurrentLevel(), id.toInt());
        QCOMPARE(form->qryDtl->RecordCount(), 58);
        QCOMPARE(form->qryDtl->AsString("menuname"), QString("Pengguna"));
        form->qryDtl->Last();
        QCOMPARE(form->qryDtl->AsString("menuname"), QString("Surat Masuk"));
    }

    // On level 5 in editing mode: two clicks on the "Tambah" header grant and then refuse the
    // add right on all 58 modules; a click on a cell and a double click on a row are stored at
    // once.
    void RightsGridEditing()
    {
        auto *form = Show<TfrmDataUserLevel>(ShowUserLevels);
        QVERIFY(form);
        QVERIFY(form->qryDaftar->Locate("idlevel", {"5"}));
        QCOMPARE(form->qryDtl->RecordCount(), 0); // no rows until the rights are set up
        QCOMPARE(form->btnSetting->text(), QString("Setting Hak Akses"));
        form->btnSetting->click();
        QVERIFY(form->RightsEditing());
        QCOMPARE(form->btnSetting->text(), QString("Selesai Setting"));
        QCOMPARE(form->qryDtl->RecordCount(), 58);

        QHeaderView *header = form->dbgDtl->horizontalHeader();
        const int tambah = ColumnOf(form->dsDtl, "Tambah");
        QVERIFY(tambah > 0);
        QCOMPARE(form->dsDtl->headerData(tambah, Qt::Horizontal).toString(), QString("Tambah"));
        const QPoint at(header->sectionViewportPosition(tambah) + header->sectionSize(tambah) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(Scalar("select sum(tambah) from user_hakakses where idlevel = 5"), QString("58"));
        QCOMPARE(Scalar("select sum(status+ubah+hapus+cetak) from user_hakakses where idlevel = 5"), QString("0"));
        QCOMPARE(form->qryDtl->AsString("Tambah"), QString("1"));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(Scalar("select sum(tambah) from user_hakakses where idlevel = 5"), QString("0"));

        // A click on the "Hapus" cell of module 4, then a double click on the row of module 10.
        const int hapus = ColumnOf(form->dsDtl, "Hapus");
        QVERIFY(form->qryDtl->Locate("idmenu", {"4"}));
        const int row4 = form->qryDtl->RecNo();
        form->dbgDtl->scrollTo(form->dsDtl->index(row4, hapus));
        QTest::mouseClick(form->dbgDtl->viewport(), Qt::LeftButton, {},
                          form->dbgDtl->visualRect(form->dsDtl->index(row4, hapus)).center());
        QCOMPARE(Scalar("select concat(status,tambah,ubah,hapus,cetak) from user_hakakses where idlevel = 5 and idmenu = 4"),
                 QString("00010"));
        QVERIFY(form->qryDtl->Locate("idmenu", {"10"}));
        const QModelIndex name10 = form->dsDtl->index(form->qryDtl->RecNo(), 0);
        form->dbgDtl->scrollTo(name10);
        // As the window system sends a double click: press, release, press, double click, release.
        const QPoint at10 = form->dbgDtl->visualRect(name10).center();
        QTest::mouseClick(form->dbgDtl->viewport(), Qt::LeftButton, {}, at10);
        QTest::mousePress(form->dbgDtl->viewport(), Qt::LeftButton, {}, at10);
        QTest::mouseDClick(form->dbgDtl->viewport(), Qt::LeftButton, {}, at10);
        QCOMPARE(Scalar("select concat(status,tambah,ubah,hapus,cetak) from user_hakakses where idlevel = 5 and idmenu = 10"),
                 QString("11111"));

        // Another level selected: the grid is read-only again and clicks change nothing.
        QVERIFY(form->qryDaftar->Locate("idlevel", {"2"}));
        QVERIFY(!form->RightsEditing());
        QCOMPARE(form->btnSetting->text(), QString("Setting Hak Akses"));
        const QString before = Scalar("select sum(tambah) from user_hakakses");
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(Scalar("select sum(tambah) from user_hakakses"), before);
        QVERIFY(FMessages->Texts().isEmpty());
    }

    // The rights grid shows the current level's rights as soon as the screen opens.
    void RightsShownOnOpen()
    {
        // Every level has its rights rows, as levels made in the program do.
        FDb->Exec("insert ignore into user_hakakses (idlevel, idmenu) select l.idlevel, h.idmenu "
                  "from user_level l, user_hakakses h where h.idlevel = 1");
        auto *form = Show<TfrmDataUserLevel>(ShowUserLevels);
        QVERIFY(form);
        const int level = form->CurrentLevel();
        QVERIFY(level > 0);
        QVERIFY(form->qryDtl->Active());
        QCOMPARE(form->dsDtl->rowCount(),
                 Scalar("select count(*) from user_hakakses where idlevel = " + QString::number(level)).toInt());
        QVERIFY(form->dsDtl->rowCount() > 0);
        QCOMPARE(form->qryDtl->AsInteger("idlevel"), qint64(level));
    }

    // On level 1 "Setting Hak Akses" re-grants every right and leaves the grid read-only; the
    // user's own level is read-only too; levels 1 and 2 are neither changed nor deleted.
    void AdministratorLevel()
    {
        FDb->Exec("update user_hakakses set ubah = 0, cetak = 0 where idlevel = 1 and idmenu < 10");
        auto *form = Show<TfrmDataUserLevel>(ShowUserLevels);
        QVERIFY(form);
        QVERIFY(form->qryDaftar->Locate("idlevel", {"1"}));
        QVERIFY(!form->pnlDtl->isEnabled()); // the administrator's own level
        form->btnSetting->click();
        QVERIFY(!form->RightsEditing());
        QCOMPARE(Scalar("select count(*) from user_hakakses where idlevel = 1"), QString("58"));
        QCOMPARE(Scalar("select sum(status+tambah+ubah+hapus+cetak) from user_hakakses where idlevel = 1"),
                 QString("290"));
        form->ToggleRight(0, ColumnOf(form->dsDtl, "Status"));
        form->HeaderClicked(ColumnOf(form->dsDtl, "Status"));
        QCOMPARE(Scalar("select sum(status) from user_hakakses where idlevel = 1"), QString("58"));

        // The own level (5 here) cannot be edited in the grid either.
        LogInAs(3, 5);
        QVERIFY(form->qryDaftar->Locate("idlevel", {"5"}));
        form->btnSetting->click();
        QVERIFY(!form->RightsEditing());

        FMessages->Clear();
        FMessages->Answer(true);
        FMessages->Answer(true);
        QVERIFY(form->qryDaftar->Locate("idlevel", {"1"}));
        form->act_Edit->trigger();
        form->act_Delete->trigger();
        QVERIFY(form->qryDaftar->Locate("idlevel", {"2"}));
        form->act_Edit->trigger();
        form->act_Delete->trigger();
        QCOMPARE(FMessages->Texts(), (QStringList{"User Level Administrator tidak bisa diedit",
                                                  "User Level Administrator tidak bisa dihapus",
                                                  "User Level Kasir tidak bisa diedit", "User Level Kasir tidak bisa dihapus"}));
        QCOMPARE(form->qryDaftar->State(), dsBrowse);
        QCOMPARE(Scalar("select count(*) from user_level where idlevel in (1, 2)"), QString("2"));
    }

    // Deleting a level in use fails with the message for a referenced row; an unused one goes
    // with its rights rows.
    void DeleteLevel()
    {
        FDb->Exec("insert into user_level (idlevel, namalevel) values (8, 'Sementara')");
        EnsureLevelRights(*KvDB(), 8);
        auto *form = Show<TfrmDataUserLevel>(ShowUserLevels);
        QVERIFY(form);
        QVERIFY(form->qryDaftar->Locate("idlevel", {"5"}));
        FMessages->Answer(true);
        form->act_Delete->trigger();
        QCOMPARE(FMessages->LastText(), QString("Data tidak dapat dihapus karena sudah digunakan dalam proses"));
        QVERIFY(form->qryDaftar->Locate("idlevel", {"8"}));
        FMessages->Answer(true);
        form->act_Delete->trigger();
        QCOMPARE(Scalar("select count(*) from user_level where idlevel = 8"), QString("0"));
        QCOMPARE(Scalar("select count(*) from user_hakakses where idlevel = 8"), QString("0"));
    }

    // The level look-up: a keyword filters, "NewData" starts a new level with the add right.
    void PickUserLevelLookUp()
    {
        std::optional<TDataUserLevel> chosen;
        WhenModal<TfrmDataUserLevel>([](TfrmDataUserLevel *pick) {
            QCOMPARE(pick->edtKeyword->text(), QString("gud"));
            QCOMPARE(pick->qryDaftar->RecordCount(), 1);
            QVERIFY(!pick->pnlButton->isHidden());
            pick->act_Pilih->trigger();
        });
        chosen = PickUserLevel("gud");
        QVERIFY(chosen);
        QCOMPARE(chosen->IdLevel, 5);
        QCOMPARE(chosen->NamaLevel, QString("Gudang"));

        WhenModal<TfrmDataUserLevel>([](TfrmDataUserLevel *pick) {
            QCOMPARE(pick->qryDaftar->State(), dsInsert);
            pick->edtNama->setText("Apoteker");
            pick->qryDaftar->SetValue("namalevel", "Apoteker");
            pick->btnPost->click();
            QCOMPARE(pick->qryDaftar->State(), dsBrowse);
            pick->act_Pilih->trigger();
        });
        chosen = PickUserLevel("NewData");
        QVERIFY(chosen);
        QCOMPARE(chosen->NamaLevel, QString("Apoteker"));
        QCOMPARE(Scalar("select count(*) from user_hakakses where idlevel = " + QString::number(chosen->IdLevel)),
                 QString("58"));

        WhenModal<TfrmDataUserLevel>([](TfrmDataUserLevel *pick) { pick->btnClose->click(); });
        QVERIFY(!PickUserLevel(""));
    }

    // The password change: a wrong old password, a repetition that differs, then a change that
    // the next change and the next login accept.
    void PasswordChange()
    {
        CurrentUser().pwd = "";
        const QString stored = Scalar("select concat(ifnull(pwd, ''), '/', ifnull(pwhash, '')) from user where iduser = 1");
        auto *dialog = new TfrmGantiPassword;
        dialog->show();
        dialog->edtPwdLama->setText("salah");
        dialog->edtPwdBaru->setText("rahasia");
        dialog->edtRePwd->setText("rahasia");
        dialog->btnOK->click();
        QCOMPARE(FMessages->Texts(), QStringList{"Password lama salah"});
        QVERIFY(dialog->isVisible());
        dialog->edtPwdLama->clear();
        dialog->edtRePwd->setText("rahasiA");
        dialog->btnOK->click();
        QCOMPARE(FMessages->LastText(), QString("Password baru tidak sama"));
        QCOMPARE(Scalar("select concat(ifnull(pwd, ''), '/', ifnull(pwhash, '')) from user where iduser = 1"), stored);
        dialog->edtRePwd->setText("rahasia");
        dialog->btnOK->click();
        QCOMPARE(FMessages->LastText(), QString("Password berhasil diganti"));
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(CurrentUser().pwd, QString("rahasia"));
        QCOMPARE(Scalar("select pwd from user where iduser = 1"), QString(""));
        QVERIFY(VerifyPasswordHash("rahasia", Scalar("select pwhash from user where iduser = 1")));
        delete dialog;

        FMessages->Clear();
        dialog = new TfrmGantiPassword;
        dialog->edtPwdLama->setText("rahasia");
        dialog->edtPwdBaru->setText("lagi");
        dialog->edtRePwd->setText("lagi");
        dialog->btnOK->click();
        QCOMPARE(FMessages->Texts(), QStringList{"Password berhasil diganti"});
        delete dialog;
        QCOMPARE(CheckLogin(*KvDB(), "admin", "lagi").iduser, 1);
    }

    // With the sibling application's database known, the accounts are read from it and written
    // to it: an account added on the screen appears in the list and logs in, and the password
    // change reaches the account the login reads.
    void SiblingDatabase()
    {
        TTestDatabase sibling("klinova");
        for (const char *table : {"user", "user_hakakses", "karyawan", "jabatan"})
            sibling.Exec(QString("create table `%1` like `%2`.`%1`").arg(table, FDb->Name()));
        sibling.Exec("insert into user (iduser, uname, nama, pwd, idlevel, aktif) values (1, 'admin', 'Admin Klinova', md5(''), 1, 1)");
        sibling.Exec("insert into user_hakakses (idlevel, idmenu, status) values (5, 1, 1)");
        KvDB()->dbklinova = sibling.Name();
        auto *form = Show<TfrmDataUser>(ShowUsers);
        QVERIFY(form);
        QCOMPARE(form->qryDaftar->RecordCount(), 1);
        form->act_Insert->trigger();
        Type(form->edtUsername, "sib");
        Type(form->edtNama, "Sibling");
        form->cbxLevelAkses->setCurrentIndex(form->cbxLevelAkses->findText("Gudang"));
        Type(form->edtPassword, "x");
        form->btnPost->click();
        QVERIFY2(FMessages->Texts().isEmpty(), qPrintable(FMessages->Texts().join(" / ")));
        QCOMPARE(form->qryDaftar->RecordCount(), 2);
        QCOMPARE(sibling.Scalar("select pwd from user where uname = 'sib'"), QString(""));
        QVERIFY(VerifyPasswordHash("x", sibling.Scalar("select pwhash from user where uname = 'sib'")));
        QCOMPARE(Scalar("select count(*) from user where uname = 'sib'"), QString("0"));
        CurrentUser() = CheckLogin(*KvDB(), "sib", "x");
        QVERIFY(HasRight(1, {haStatus}));

        TfrmGantiPassword dialog;
        dialog.edtPwdLama->setText("x");
        dialog.edtPwdBaru->setText("y");
        dialog.edtRePwd->setText("y");
        dialog.btnOK->click();
        QCOMPARE(FMessages->LastText(), QString("Password berhasil diganti"));
        QCOMPARE(CheckLogin(*KvDB(), "sib", "y").uname, QString("sib"));
        CloseAllChildForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        KvDB()->dbklinova.clear();
    }
};

QTEST_MAIN(TUsersTest)
#include "Users.moc"
