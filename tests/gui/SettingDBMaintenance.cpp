// The maintenance buttons of the database settings dialog against the test server: button
// states after a connection test and a database creation, sample data, emptying, backup and
// restore, with the confirmations and status lines.
#include "TestServer.h"

#include "admin/SettingDBMaintenance.h"
#include "admin/SettingDBUnit.h"
#include "auth/User.h"
#include "db/KvDB.h"
#include "util/Messages.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace TestSupport;

namespace {

// Records every message and answers the questions as told.
class TScriptedMessages : public IMessages {
public:
    // Records each message as "kind:text", so a test compares the kind and the text in one string;
    // only a Confirm gets the scripted answer, and every other kind returns true.
    bool Show(NMessageKind kind, const QString &text) override
    {
        shown << QString("%1:%2").arg(int(kind)).arg(text);
        return kind == NMessageKind::Confirm ? answer : true;
    }
    QStringList shown;
    // The reply to the next confirmation; init resets it to true, so a No set by one test never
    // reaches the next.
    bool answer = true;
};

// Builds the same "kind:text" form that Show records, so expected lists match it exactly; Question
// does the same for NMessageKind::Confirm.
QString Info(const QString &text) { return QString("%1:%2").arg(int(NMessageKind::Info)).arg(text); }
QString Question(const QString &text) { return QString("%1:%2").arg(int(NMessageKind::Confirm)).arg(text); }

} // namespace

class TSettingDBMaintenanceTest : public QObject {
    Q_OBJECT
    TScriptedMessages FMessages;

    // The dialog opened on the test server's values for the database.
    std::unique_ptr<TfrmSettingDB> OpenDialog(const QString &database, TSettingDBMaintenance *&maintenance)
    {
        // Points the shared main connection at the test server and the given database before the
        // dialog is created, so the dialog reads these values. The maintenance object attached to
        // the form is handed back through the reference, and tests replace its chooseRestoreFile
        // hook.
        const TServerAddress a = ServerAddress();
        TConnection *con = KvDB()->MainConnection();
        con->SetHostName(a.host);
        con->SetPort(a.port);
        con->SetUser(a.user);
        con->SetPassword(a.password);
        con->SetDatabase(database);
        auto form = std::make_unique<TfrmSettingDB>();
        maintenance = AttachSettingDBMaintenance(form.get());
        return form;
    }

private slots:
    void init()
    {
        // Each test starts with an empty record, Yes as the answer and nobody logged in, unless
        // the test itself sets iduser.
        FMessages.shown.clear();
        FMessages.answer = true;
        SetMessages(&FMessages);
        CurrentUser().Clear();
    }
    // Unhooks the recorder, so messages shown after the test are not recorded here.
    void cleanup() { SetMessages(nullptr); }

    void ConnectionTestEnablesBackupAndRestoreForTheAdministrator_data()
    {
        QTest::addColumn<int>("iduser");
        QTest::addColumn<bool>("restore");
        // Backup is enabled for every row after a successful test; restore is enabled only for
        // iduser 1.
        QTest::newRow("administrator") << 1 << true;
        QTest::newRow("other user") << 2 << false;
        QTest::newRow("nobody logged in") << 0 << false;
    }
    void ConnectionTestEnablesBackupAndRestoreForTheAdministrator()
    {
        QFETCH(int, iduser);
        QFETCH(bool, restore);
        CurrentUser().iduser = iduser;
        TTestDatabase test("uitest");
        TSettingDBMaintenance *m = nullptr;
        auto form = OpenDialog(test.Name(), m);
        // Before any connection test, backup and restore are both disabled.
        QVERIFY(!form->btnBackupData->isEnabled());
        QVERIFY(!form->btnRestoreData->isEnabled());
        form->btnTestKoneksi->click();
        QVERIFY(form->btnBackupData->isEnabled());
        QCOMPARE(form->btnRestoreData->isEnabled(), restore);
        // A connection test alone never enables emptying;
        // CreatedDatabaseGetsSampleDataAndIsEmptied sees it enabled only after a database is
        // created.
        QVERIFY(!form->btnEmptyData->isEnabled());
    }

    void MissingDatabaseEnablesRestore()
    {
        TTestDatabase test("uimiss");
        TSettingDBMaintenance *m = nullptr;
        // The suffix names a database that is not on the server. The test then offers creation and
        // restore, but not backup.
        auto form = OpenDialog(test.Name() + "_tidakada", m);
        form->btnTestKoneksi->click();
        QVERIFY(form->btnBuatDB->isEnabled());
        QVERIFY(form->btnRestoreData->isEnabled());
        QVERIFY(!form->btnBackupData->isEnabled());
    }

    void CreatedDatabaseGetsSampleDataAndIsEmptied()
    {
        TTestDatabase test("uinew");
        const QString name = test.Name() + "_baru";
        TSettingDBMaintenance *m = nullptr;
        auto form = OpenDialog(name, m);
        form->btnTestKoneksi->click();
        // Creating the database enables the sample-data and emptying buttons.
        form->btnBuatDB->click();
        QVERIFY(form->btnFillMasterData->isEnabled());
        QVERIFY(form->btnEmptyData->isEnabled());

        // Status and record are cleared, so the comparisons below see only the fill's output.
        form->mmoStatus->clear();
        FMessages.shown.clear();
        form->btnFillMasterData->click();
        const QStringList lines = form->mmoStatus->toPlainText().split('\n');
        // Filling empties the data first (third line), then fills it. The empty fifth entry means
        // a blank line follows the fourth line.
        QCOMPARE(lines.mid(0, 5), (QStringList{"Mencoba terkoneksi dengan database... Database terhubung.",
                                               "Memeriksa tabel inventaris... OK", "Mengosongkan data....",
                                               "Mengisi contoh data master... Selesai", ""}));
        QCOMPARE(FMessages.shown, QStringList{Info("Pengisian contoh data master selesai")});
        QCOMPARE(test.Scalar("SELECT COUNT(*) FROM `" + name + "`.karyawan"), QString("40"));
        QVERIFY(form->btnFillMasterData->isEnabled());

        // Emptying asks first; No leaves everything.
        FMessages.answer = false;
        FMessages.shown.clear();
        // With No as the answer, only the question is recorded and the 40 rows stay.
        form->btnEmptyData->click();
        QCOMPARE(FMessages.shown, QStringList{Question("Yakin ingin mengosongkan data?")});
        QCOMPARE(test.Scalar("SELECT COUNT(*) FROM `" + name + "`.karyawan"), QString("40"));

        FMessages.answer = true;
        FMessages.shown.clear();
        form->mmoStatus->clear();
        form->btnEmptyData->click();
        QCOMPARE(FMessages.shown, (QStringList{Question("Yakin ingin mengosongkan data?"), Info("Data berhasil dikosongkan")}));
        QVERIFY(form->mmoStatus->toPlainText().contains("Mengosongkan data.... Berhasil dikosongkan"));
        QCOMPARE(test.Scalar("SELECT COUNT(*) FROM `" + name + "`.karyawan"), QString("0"));
        // The created database is dropped here by name.
        test.Exec("DROP DATABASE `" + name + "`");
    }

    void BackupThenRestoreFromTheDialog()
    {
        // The administrator, because restore is enabled only for iduser 1.
        CurrentUser().iduser = 1;
        TTestDatabase test("uibak");
        test.Exec("CREATE TABLE barang (id INT PRIMARY KEY, nama VARCHAR(50))");
        test.Exec("INSERT INTO barang VALUES (1, 'Ambulance'), (2, 'Ventilator')");
        const QString folder = TempFolder() + "/dialog-backup";
        QDir().mkpath(folder);
        TSettingDBMaintenance *m = nullptr;
        auto form = OpenDialog(test.Name(), m);
        // The dialog gets the folder with native separators, as a user would type it.
        form->edtDirBackup->setText(QDir::toNativeSeparators(folder));
        form->btnTestKoneksi->click();
        form->mmoStatus->clear();
        form->btnBackupData->click();
        const QStringList files = QDir(folder).entryList({"*.sql.tqb"}, QDir::Files);
        QCOMPARE(files.size(), 1);
        // The backup file name starts with host, port and database joined by underscores, e.g.
        // host_3306_name_ for port 3306.
        QVERIFY(files.first().startsWith(ServerAddress().host + "_" + QString::number(ServerAddress().port) + "_"
                                         + test.Name() + "_"));
        QVERIFY(form->mmoStatus->toPlainText().startsWith("Mencoba proses backup database...."));
        // "\nSelesai" means the finishing line comes after at least one earlier status line.
        QVERIFY(form->mmoStatus->toPlainText().contains("\nSelesai"));
        QVERIFY(form->btnBackupData->isEnabled());

        // Emptying the table gives the restore something to put back.
        test.Exec("DELETE FROM barang");
        // The question first; No stops before the file is chosen.
        int chosen = 0;
        // Counts the calls and returns the start folder joined with the backup's file name; the
        // count stays 0 when the question is answered No.
        m->chooseRestoreFile = [&](const QString &start) {
            ++chosen;
            return start + "/" + files.first();
        };
        FMessages.answer = false;
        form->btnRestoreData->click();
        QCOMPARE(chosen, 0);
        QCOMPARE(FMessages.shown.size(), 1);
        QVERIFY(FMessages.shown.first().startsWith(Question("Proses ini akan mengganti isi database dengan isi file backup.\n")));
        FMessages.answer = true;
        form->mmoStatus->clear();
        form->btnRestoreData->click();
        QCOMPARE(chosen, 1);
        QVERIFY(form->mmoStatus->toPlainText().contains("\nSelesai"));
        QCOMPARE(test.Rows("SELECT * FROM `" + test.Name() + "`.barang ORDER BY id"), (QStringList{"1|Ambulance", "2|Ventilator"}));
        // After the restore the shared connection is still open.
        QVERIFY(KvDB()->Connected());
        // The backup came from a database without the program's tables: the logged-in
        // administrator's database is brought up to date, so numbered saves work at once.
        QCOMPARE(test.Scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = '" + test.Name() +
                             "' AND table_name IN ('nomor_urut', 'inv_pemeliharaan', 'inv_kondisi')"),
                 QString("3"));
        QVERIFY(form->btnRestoreData->isEnabled());

        // A damaged backup: reported, the database stays.
        const QString bad = folder + "/rusak.tqb";
        {
            // A file of plain text; restore must reject it as an archive.
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bukan arsip");
        }
        m->chooseRestoreFile = [&](const QString &) { return bad; };
        FMessages.shown.clear();
        form->btnRestoreData->click();
        QVERIFY(form->mmoStatus->toPlainText().contains("Gagal: Arsip backup rusak"));
        // One question and one warning, and no success message.
        QCOMPARE(FMessages.shown.size(), 2); // the question and the warning
        // The failed restore leaves both earlier rows in place.
        QCOMPARE(test.Scalar("SELECT COUNT(*) FROM `" + test.Name() + "`.barang"), QString("2"));
    }
};

QTEST_MAIN(TSettingDBMaintenanceTest)
#include "SettingDBMaintenance.moc"
