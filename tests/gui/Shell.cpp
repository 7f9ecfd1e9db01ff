// The main window: start-up against a server without the database, login and logout, the
// rights on module buttons and user actions, the hidden ribbon pages, logout and exit closing
// every window of the program.
#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "TestServer.h"

#include "admin/LoginUnit.h"
#include "admin/SettingDBUnit.h"
#include "framework/DataForm.h"
#include "framework/FormRoutines.h"
#include "framework/WidgetMessages.h"
#include "shell/ActionRegistry.h"
#include "shell/MenuUtamaUnit.h"
#include "shell/StatusPanels.h"

#include "report/widgets/KvReport.h"
#include "report/data/ReportData.h"
#include "report/designer/ReportDesigner.h"

#include "auth/Rights.h"
#include "catalogue/MenuCatalogue.h"
#include "db/KvDB.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QLabel>
#include <QToolButton>
#include <mysql.h>

using namespace TestSupport;

namespace {
// A list screen standing in for the module screens of the tests.
class TfrmModuleTest : public TfrmData {
public:
    explicit TfrmModuleTest(int module) { SetModule(module); }
};

int gSettingOpened = 0;

void ShowModuleTest(QAction *action)
{
    const int module = action->data().toInt();
    ShowChildForm(module, QString("TfrmModuleTest%1").arg(module), action, [module] {
        auto *form = new TfrmModuleTest(module);
        form->setObjectName(QString("TfrmModuleTest%1").arg(module));
        // One instance per module, found by this name.
        form->setProperty("formClass", QString("TfrmModuleTest%1").arg(module));
        return form;
    });
}

void DropDatabase(const QString &name)
{
    st_mysql *con = OpenServerConnection();
    const QByteArray sql = "DROP DATABASE IF EXISTS `" + name.toUtf8() + "`";
    mysql_query(con, sql.constData());
    mysql_close(con);
}

void GrantAll(TUser &user)
{
    for (int m = 1; m <= ModuleCount; ++m)
        user.hakakses[size_t(m)] = THakSet::All();
}
} // namespace

static void OpenSetting(QAction *) { ++gSettingOpened; }

class TShellTest : public QObject {
    Q_OBJECT
public:
    // The module screens of the tests open through registered handlers, as real screens do.
    TShellTest()
    {
        for (const char *action : {"_Barang", "_Tanah", "_Ruangan", "_KodeGolongan", "_User", "_UserLevel", "_Karyawan"})
            RegisterActionHandler(action, ShowModuleTest);
        RegisterActionHandler("_Setting", OpenSetting);
    }

private slots:
    void init()
    {
        CurrentUser().Clear();
        KvDB()->MainConnection()->Close();
    }

    void cleanup() { FailPendingModals(); }

    void StartupCreatesMissingDatabase()
    {
        TScriptedMessages messages;
        const TServerAddress server = ServerAddress();
        const QString name = QString("t_shell_start_%1").arg(QCoreApplication::applicationPid());
        DropDatabase(name);
        gSettingOpened = 0;
        // A settings file naming a database the server does not have.
        const QString settings = TempFolder() + "/shell-setting.ini";
        QFile::remove(settings);
        KvDB()->SetSettingsFile(settings);
        KvDB()->ConnectTo(server.host, server.user, server.port, "mysql", server.password);
        KvDB()->MainConnection()->SetDatabase(name);
        KvDB()->WriteSettings();
        KvDB()->MainConnection()->Close();

        TfrmMenuUtama window;
        messages.Answer(true); // change the settings and try again
        QString statusAfterTest;
        bool buatEnabled = false;
        WhenModal<TfrmSettingDB>([&](TfrmSettingDB *dialog) {
            dialog->btnTestKoneksi->click();
            statusAfterTest = dialog->mmoStatus->toPlainText();
            buatEnabled = dialog->btnBuatDB->isEnabled();
            dialog->btnBuatDB->click();
            WhenModal<TfrmLogin>([](TfrmLogin *login) {
                login->edtUsername->setText("admin");
                login->edtPassword->setText("");
                // The program settings open next for the first administrator (through the
                // stand-in handler, which counts it).
                login->btnOK->click();
            });
            dialog->btnOK->click(); // Simpan
        });
        window.FirstShow();

        QVERIFY(!window.Terminated());
        QVERIFY(messages.Texts().contains("Ganti setting database kemudian mencoba terkoneksi dengan database lagi?"));
        QVERIFY2(statusAfterTest.contains("Server terhubung tetapi database tidak ditemukan"), qPrintable(statusAfterTest));
        QVERIFY(buatEnabled);
        QVERIFY(messages.Texts().join("\n").contains("Database berhasil dibuat."));
        QVERIFY(messages.Texts().contains("Setting disimpan"));
        QVERIFY(KvDB()->Connected());
        QCOMPARE(KvDB()->MainConnection()->Database(), name);
        QCOMPARE(CurrentUser().uname, QString("admin"));
        QCOMPARE(window.statMain->PanelText(0), QString("Terhubung"));
        QCOMPARE(window.statMain->PanelText(4), QString("Login : ") + CurrentUser().nama);
        // The status bar names the database the program works in.
        QCOMPARE(window.statMain->PanelText(5), "Database : " + name);
        QVERIFY(!window.Action("_Login")->isEnabled());
        QVERIFY(window.Action("_Logout")->isEnabled());
        // The first administrator of an empty database is led to the program settings.
        QCOMPARE(gSettingOpened, 1);
        window.tmrMain->stop();
        KvDB()->MainConnection()->Close();
        DropDatabase(name);
    }

    // A first run without settings says so and opens the settings dialog without asking;
    // leaving that dialog without saving ends the program.
    void StartupWithoutSettingsOpensTheSettings()
    {
        TScriptedMessages messages;
        KvDB()->SetSettingsFile(TempFolder() + "/no-such-setting.ini");
        TfrmMenuUtama window;
        bool dialogShown = false;
        WhenModal<TfrmSettingDB>([&](TfrmSettingDB *dialog) {
            dialogShown = true;
            dialog->btnBatal->click();
        });
        window.FirstShow();
        QVERIFY(dialogShown);
        QVERIFY(window.Terminated());
        QCOMPARE(messages.Texts(), QStringList{NoSettingsMessage});
        window.tmrMain->stop();
    }

    void LogoutClosesModuleWindows()
    {
        TScriptedMessages messages;
        TfrmMenuUtama window;
        CurrentUser().iduser = 1;
        CurrentUser().nama = "Admin";
        GrantAll(CurrentUser());
        window.SetLoginState(true);
        window.Action("_Barang")->trigger();
        window.Action("_Tanah")->trigger();
        window.Action("_KodeGolongan")->trigger();
        QCOMPARE(window.mdiArea->subWindowList().size(), 3);
        messages.Answer(true);
        window.Action("_Logout")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(window.mdiArea->subWindowList().size(), 0);
        QCOMPARE(CurrentUser().iduser, 0);
        QCOMPARE(window.statMain->PanelText(4), QString("Login : "));
        QVERIFY(window.Action("_Login")->isEnabled());
        QVERIFY(messages.Texts().contains("Anda yakin untuk logout?"));
    }

    void ModuleButtonsCheckRights()
    {
        TScriptedMessages messages;
        TfrmMenuUtama window;
        CurrentUser().iduser = 5;
        CurrentUser().hakakses[52] = THakSet(haStatus);
        window.SetLoginState(true);
        // The buttons stay enabled: the right is checked when one is pressed.
        QVERIFY(window.Action("_Tanah")->isEnabled());
        window.RibbonButton("Inventarisasi", "_Barang")->click();
        QCOMPARE(window.mdiArea->subWindowList().size(), 1);
        window.RibbonButton("Inventarisasi", "_Barang")->click(); // the open window comes forward
        QCOMPARE(window.mdiArea->subWindowList().size(), 1);
        window.RibbonButton("Inventarisasi", "_Tanah")->click();
        window.RibbonButton("Inventarisasi", "_Ruangan")->click();
        QCOMPARE(window.mdiArea->subWindowList().size(), 1);
        QCOMPARE(messages.Count("Anda tidak diperkenankan mengakses menu ini"), 2);
        // Logged out, every module button is refused.
        messages.Answer(true);
        window.Action("_Logout")->trigger();
        messages.Clear();
        window.RibbonButton("Inventarisasi", "_Barang")->click();
        QCOMPARE(messages.Texts(), QStringList{"Anda tidak diperkenankan mengakses menu ini"});
    }

    void UserActionsFollowRights_data()
    {
        QTest::addColumn<QList<int>>("modules");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        QTest::newRow("administrator") << QList<int>{1, 2, 3, 4}
                                       << QStringList{"_User", "_UserLevel", "_Setting", "_Karyawan"} << QStringList{};
        QTest::newRow("users only") << QList<int>{1} << QStringList{"_User"}
                                    << QStringList{"_UserLevel", "_Setting", "_Karyawan"};
        QTest::newRow("no rights") << QList<int>{} << QStringList{}
                                   << QStringList{"_User", "_UserLevel", "_Setting", "_Karyawan"};
    }

    void UserActionsFollowRights()
    {
        QFETCH(QList<int>, modules);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        TScriptedMessages messages;
        TfrmMenuUtama window;
        window.setProperty("companyName", "RS Contoh");
        for (const QString &name : enabled + disabled)
            QVERIFY2(!window.Action(name)->isEnabled(), qPrintable(name)); // logged out
        CurrentUser().iduser = 7;
        for (int m : modules)
            CurrentUser().hakakses[size_t(m)] = THakSet::All();
        window.SetLoginState(true);
        for (const QString &name : enabled)
            QVERIFY2(window.Action(name)->isEnabled(), qPrintable(name));
        for (const QString &name : disabled)
            QVERIFY2(!window.Action(name)->isEnabled(), qPrintable(name));
        QVERIFY(window.Action("_Logout")->isEnabled());
        QVERIFY(window.Action("_SettingDB")->isEnabled());
    }

    // "Buku Inventaris", "Penyusutan" and "Biaya Pemeliharaan" of the "Laporan" group: enabled for a user who may
    // print at least one register, whatever else he may do there.
    void AssetReportActionsNeedAPrintRight_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<quint8>("rights");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("print on the land register") << 53 << THakSet{haStatus, haCetak}.Bits() << true;
        QTest::newRow("print on construction") << 56 << THakSet{haStatus, haCetak}.Bits() << true;
        QTest::newRow("everything but print on equipment") << 52 << THakSet{haStatus, haTambah, haUbah, haHapus}.Bits()
                                                           << false;
        QTest::newRow("print on a code table only") << 39 << THakSet::All().Bits() << false;
        QTest::newRow("no rights") << 52 << quint8(0) << false;
    }
    void AssetReportActionsNeedAPrintRight()
    {
        QFETCH(int, module);
        QFETCH(quint8, rights);
        QFETCH(bool, enabled);
        const QStringList actions = {"_BukuInventaris", "_LapPenyusutan", "_LapPemeliharaan"};
        for (const QString &action : actions)
            RegisterActionHandler(action, ShowModuleTest);
        TScriptedMessages messages;
        TfrmMenuUtama window;
        window.setProperty("companyName", "RS Contoh");
        for (const QString &action : actions) {
            QVERIFY2(window.RibbonButton("Inventarisasi", action), qPrintable(action));
            QVERIFY(!window.Action(action)->isEnabled()); // logged out
        }
        CurrentUser().iduser = 7;
        CurrentUser().hakakses[size_t(module)] = THakSet::FromBits(rights);
        window.SetLoginState(true);
        for (const QString &action : actions)
            QCOMPARE(window.Action(action)->isEnabled(), enabled);
    }

    void RibbonPages()
    {
        TfrmMenuUtama window;
        QStringList shown, all;
        for (int i = 0; i < window.pagerMenu->count(); ++i) {
            all << window.pagerMenu->tabText(i);
            if (window.pagerMenu->isTabVisible(i))
                shown << window.pagerMenu->tabText(i);
        }
        QCOMPARE(all, (QStringList{"Akses Pengguna", "Regulasi", "Surat Umum", "Surat untuk Staf",
                                   "Surat Ijin dan Cuti", "Inventarisasi", "Panduan"}));
        QCOMPARE(shown, (QStringList{"Akses Pengguna", "Inventarisasi", "Panduan"}));
        QCOMPARE(window.pagerMenu->currentIndex(), 0);
        // Hidden pages keep their buttons; actions without a screen are disabled.
        QToolButton *laporan = window.RibbonButton("Surat untuk Staf", "_Laporan");
        QVERIFY(laporan);
        QVERIFY(!laporan->isEnabled());
        // Captions of two words and more are shown over two lines.
        QCOMPARE(window.RibbonButton("Inventarisasi", "_Barang")->text(), QString("Alat &&\nMesin"));
        QCOMPARE(window.RibbonButton("Inventarisasi", "_Tanah")->text(), QString("Tanah"));
        QCOMPARE(window.Action("_Barang")->text(), QString("Peralatan && Mesin"));
        QCOMPARE(window.RibbonButton("Surat untuk Staf", "_Pernyataan")->text(), QString("Surat\nPernyataan"));
        // The leave page's group is captioned as its letters are called.
        auto *leave = window.findChild<QWidget *>("Surat Ijin dan Cuti/Surat Ijin dan Cuti Karyawan");
        QVERIFY(leave);
        QStringList captions;
        for (QLabel *label : leave->findChildren<QLabel *>())
            captions << label->text();
        QVERIFY2(captions.contains("Surat Ijin dan Cuti Karyawan"), qPrintable(captions.join(" / ")));
        QCOMPARE(window.Action("_About")->shortcut(), QKeySequence(Qt::Key_F1));
        for (QAction *action : window.Actions())
            QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
        QVERIFY(window.minimumSize() == QSize(980, 680));
        QCOMPARE(window.windowTitle(), QString("Base Project - Menu Utama"));
    }

    // On a 1024x768 screen every ribbon button gets the width its caption needs and stands
    // wholly inside its page, on every page.
    void RibbonFitsA1024Screen()
    {
        TfrmMenuUtama window;
        window.resize(1024, 768);
        window.show();
        // Only the layout requests run: the start-up that the first show queues stays queued
        // and goes with the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(window.width(), 1024);
        for (int i = 0; i < window.pagerMenu->count(); ++i) {
            window.pagerMenu->setTabVisible(i, true);
            window.pagerMenu->setCurrentIndex(i);
            QWidget *page = window.pagerMenu->currentWidget();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            auto *scroll = qobject_cast<QScrollArea *>(page);
            QVERIFY(scroll);
            QCOMPARE(scroll->height(), scroll->maximumHeight()); // its scroll bar is not cut off
            QList<QToolButton *> buttons;
            // The form of each group the page shows (large or small buttons).
            for (QToolButton *button : page->findChildren<QToolButton *>())
                if (button->isVisibleTo(page))
                    buttons << button;
            QVERIFY(!buttons.isEmpty());
            for (QToolButton *button : buttons) {
                const QString where = window.pagerMenu->tabText(i) + ": " + button->text();
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(where));
                // Within the page's buttons, which the page shows whole or lets scroll to.
                const QRect onPage(button->mapTo(scroll->widget(), QPoint(0, 0)), button->size());
                QVERIFY2(scroll->widget()->rect().contains(onPage), qPrintable(where));
                QVERIFY2(scroll->widget()->width() <= scroll->viewport()->width() + scroll->horizontalScrollBar()->maximum(),
                         qPrintable(where));
                QVERIFY2(scroll->widget()->height() <= scroll->viewport()->height(), qPrintable(where));
            }
        }
        window.hide();
    }

    // The Inventarisasi page shows every one of its buttons inside the window, without
    // scrolling, on a 1024 and a 1366 wide screen; a small button opens its screen by a click as
    // a large one does.
    void InventoryPageFitsTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1024x768") << 1024;
        QTest::newRow("1366x768") << 1366;
    }
    void InventoryPageFitsTheWindow()
    {
        QFETCH(int, width);
        TScriptedMessages messages;
        TfrmMenuUtama window;
        window.resize(width, 768);
        window.show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(window.width(), width);
        int page = -1;
        for (int i = 0; i < window.pagerMenu->count(); ++i)
            if (window.pagerMenu->tabText(i) == "Inventarisasi")
                page = i;
        QVERIFY(page >= 0);
        window.pagerMenu->setCurrentIndex(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        auto *scroll = qobject_cast<QScrollArea *>(window.pagerMenu->currentWidget());
        QVERIFY(scroll);
        const QRect shown(scroll->viewport()->mapTo(&window, QPoint(0, 0)), scroll->viewport()->size());
        QVERIFY(window.rect().contains(shown));
        int count = 0;
        for (const TMenuPage &menu : MenuPages()) {
            if (menu.caption != "Inventarisasi")
                continue;
            for (const TMenuGroup &group : menu.groups)
                for (const TMenuButton &def : group.buttons) {
                    QToolButton *button = window.ShownRibbonButton("Inventarisasi", def.action);
                    QVERIFY2(button && button->isVisible(), def.action.constData());
                    const QRect onWindow(button->mapTo(&window, QPoint(0, 0)), button->size());
                    QVERIFY2(shown.contains(onWindow), qPrintable(def.action + " at " + QString::number(onWindow.right())));
                    QVERIFY2(button->width() >= button->sizeHint().width(), def.action.constData());
                    ++count;
                }
        }
        QCOMPARE(count, 24);
        // The code tables' buttons are the first to become small; a click opens the screen.
        CurrentUser().iduser = 5;
        GrantAll(CurrentUser());
        window.SetLoginState(true);
        QToolButton *golongan = window.ShownRibbonButton("Inventarisasi", "_KodeGolongan");
        if (width == 1024)
            QCOMPARE(golongan->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QTest::mouseClick(golongan, Qt::LeftButton);
        QCOMPARE(window.mdiArea->subWindowList().size(), 1);
        window.hide();
    }

    void CloseQuestion()
    {
        TScriptedMessages messages;
        TfrmMenuUtama window;
        window.show();
        messages.Answer(false);
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        messages.Answer(true);
        QVERIFY(window.close());
        QCOMPARE(messages.Count("Anda yakin ingin keluar dari aplikasi?"), 2);
    }

    void LogoutAndExitCloseEveryWindow_data()
    {
        QTest::addColumn<bool>("exit");          // closing the main window instead of logging out
        QTest::addColumn<bool>("offline");       // the designer's database is not connected: saving fails
        QTest::addColumn<QList<bool>>("answers"); // to the logout/exit question, then to saving the layout
        QTest::addColumn<bool>("ends");
        QTest::newRow("logout") << false << false << QList<bool>{true} << true;
        QTest::newRow("exit") << true << false << QList<bool>{true} << true;
        QTest::newRow("logout, edited layout not saved") << false << false << QList<bool>{true, false} << true;
        QTest::newRow("exit, edited layout that cannot be saved")
            << true << true << QList<bool>{true, true} << false;
    }

    void LogoutAndExitCloseEveryWindow()
    {
        QFETCH(bool, exit);
        QFETCH(bool, offline);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, ends);
        TScriptedMessages messages;
        TfrmMenuUtama window;
        window.setProperty("companyName", "RS Contoh"); // no program settings after the login
        CurrentUser().iduser = 1;
        CurrentUser().nama = "Admin";
        GrantAll(CurrentUser());
        window.SetLoginState(true);
        window.show();
        window.Action("_Barang")->trigger();

        // A report designer opened from a list: a window of its own beside the main window.
        TMemoryReportData rows(QStringList{"kode"});
        rows.AddRow({"B01"});
        const QString layoutFile = TempFolder() + "/shell-layout.tqr";
        TReportTemplate layout;
        QVERIFY(layout.Save(layoutFile));
        TKvDB offlineDb;
        TKvReport report;
        report.FileName = layoutFile;
        if (offline)
            report.Db = &offlineDb;
        report.SetReportData(&rows);
        report.Design();
        QPointer<TReportDesigner> designer = report.Designer();
        QVERIFY(designer && designer->isVisible());
        if (answers.size() > 1)
            designer->AddColumn("kode"); // an edit not saved yet

        for (bool answer : answers)
            messages.Answer(answer);
        if (exit)
            QCOMPARE(window.close(), ends);
        else
            window.Action("_Logout")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(messages.PendingAnswers(), 0);

        QStringList open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &window)
                open << w->metaObject()->className();
        if (ends) {
            QVERIFY(designer.isNull());
            QCOMPARE(open, QStringList());
            QCOMPARE(window.isVisible(), !exit);
            QCOMPARE(CurrentUser().iduser, exit ? 1 : 0);
        } else {
            // The edit could not be saved: its window stays, and so does everything else.
            QCOMPARE(open, QStringList{"TReportDesigner"});
            QVERIFY(window.isVisible());
            QCOMPARE(window.mdiArea->subWindowList().size(), 1);
            messages.Answer(false);
            designer->close();
        }
        window.tmrMain->stop();
    }
};

QTEST_MAIN(TShellTest)
#include "Shell.moc"
