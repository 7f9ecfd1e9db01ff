// The list and detail forms over a small table: search, sort, footer, add / edit / post /
// cancel, required fields, a duplicate key, date pickers and the order of Esc.
#include "GuiSteps.h"
#include "ScriptedMessages.h"
#include "TestServer.h"

#include "framework/DataDtlForm.h"
#include "framework/FieldBinder.h"
#include "framework/ListReportBridge.h"

#include "auth/Rights.h"
#include "db/Connection.h"
#include "db/DatasetLoader.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"
#include "report/widgets/KvReport.h"
#include "util/KvFunctions.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace TestSupport;

namespace {

// A list template without columns in the test's folder (a page with its footer); the name the
// screens give it (".fr3": the template is read from the ".tqr" of that name).
QString PlainListTemplate()
{
    TReportTemplate plain;
    if (!plain.Save(TempFolder() + "/daftar-polos.tqr"))
        qFatal("cannot write template");
    return TempFolder() + "/daftar-polos.fr3";
}

// One generic detail screen described by its fields, as the code-table screens are.
class TfrmBarangTest : public TfrmDataDtl {
public:
    TfrmBarangTest()
    {
        SetTitle("Barang Uji");
        SetModule(52);
        edtKode = AddTextField("Kode", "kode", "Kode");
        edtNama = AddTextField("Nama", "nama", "Nama");
        edtAlamat = AddTextField("Alamat", "alamat");
        edtTanggal = AddTextField("Tanggal", "tanggal");
        RegisterDateEdits({edtTanggal});
        SetListSQL("select id, kode, nama, alamat, tanggal from barang_uji");
    }
    QLineEdit *edtKode, *edtNama, *edtAlamat, *edtTanggal;
};

} // namespace

class TDataFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TTestDatabase> FDb;
    TScriptedMessages *FMessages = nullptr;

    TfrmBarangTest *OpenForm()
    {
        auto *form = new TfrmBarangTest;
        form->OpenList();
        ShowActive(form);
        return form;
    }

private slots:
    void initTestCase()
    {
        FDb = std::make_unique<TTestDatabase>("dataform");
        const TServerAddress a = FDb->Address();
        KvDB()->ConnectTo(a.host, a.user, a.port, FDb->Name(), a.password);
        // The company profile that list reports read.
        FDb->Exec("create table setting (nama varchar(20) not null primary key, nilai blob)");
    }

    void init()
    {
        FMessages = new TScriptedMessages;
        FDb->Exec("drop table if exists barang_uji");
        FDb->Exec("create table barang_uji (id int auto_increment primary key, kode varchar(10) not null, "
                  "nama varchar(50) not null, alamat varchar(100), tanggal datetime, unique key (kode))");
        FDb->Exec("insert into barang_uji (kode, nama, alamat, tanggal) values "
                  "('B01', 'Meja Kerja', 'Jalan Merdeka Nomor 12', '2024-01-05 10:30:00'), "
                  "('B02', 'Kursi', 'Gedung Utama', null), "
                  "('A03', 'Lemari Arsip', 'JALAN mawar 3', '2023-12-31 08:15:00')");
        CurrentUser().Clear();
        CurrentUser().iduser = 1;
        CurrentUser().hakakses[52] = THakSet::All();
    }

    void cleanup()
    {
        delete FMessages;
        FMessages = nullptr;
        CurrentUser().Clear();
    }

    void cleanupTestCase()
    {
        KvDB()->MainConnection()->Close();
        FDb.reset();
    }

    // The window is closed (its close box, a logout, leaving the program) while a typed row is
    // not saved yet: the user is asked; Yes saves it and closes, No drops it and closes, and a
    // save the server refuses keeps the window open with the typed row and the reason.
    void ClosingAsksForTheTypedRow_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("stored"); // rows of the typed code afterwards
        QTest::newRow("saved") << "C05" << true << true << "1";
        QTest::newRow("dropped") << "C05" << false << true << "0";
        QTest::newRow("save refused") << "B01" << true << false << "1";
    }
    void ClosingAsksForTheTypedRow()
    {
        QFETCH(QString, kode);
        QFETCH(bool, answer);
        QFETCH(bool, closed);
        QFETCH(QString, stored);
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        form->act_Insert->trigger();
        QTest::keyClicks(form->edtKode, kode);
        QTest::keyClicks(form->edtNama, "Rak Buku");
        FMessages->Answer(answer);
        QCOMPARE(form->close(), closed);
        QCOMPARE(FMessages->Texts().value(0), QString("Data yang sedang diisi belum disimpan. Simpan sekarang?"));
        QCOMPARE(FDb->Scalar("select count(*) from barang_uji where kode = '" + kode + "'"), stored);
        QCOMPARE(form->qryDaftar->Editing(), !closed);
        if (!closed) {
            QCOMPARE(form->edtKode->text(), kode);
            QCOMPARE(FMessages->Texts().size(), 2); // the server's refusal, shown
        }
    }

    void FooterCountsRows()
    {
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        QCOMPARE(form->ftrDaftar->text(), QString("3 data"));
        QCOMPARE(form->dsDaftar->rowCount(), 3);
    }

    // "Pilih" shows only where a row is picked (a look-up), never as a dead button on a list.
    void PilihOnlyInSelectMode()
    {
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        form->show();
        QVERIFY(!form->btnPilih->isVisible());
        form->SetSelectMode(true);
        QVERIFY(form->btnPilih->isVisible());
        form->SetSelectMode(false);
        QVERIFY(!form->btnPilih->isVisible());
    }

    void SearchRefreshesOnceAfterTyping()
    {
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        QSignalSpy refreshes(form->qryDaftar, &TDataset::afterRefresh);
        form->edtKeyword->setFocus();
        QTest::keyClicks(form->edtKeyword, "jal");
        QVERIFY(!form->act_Pilih->isEnabled() || !form->act_Pilih->isVisible());
        QCOMPARE(refreshes.count(), 0);
        // Each key restarted the one timer; the list is read again when it runs out, once.
        QVERIFY(form->tmrCari->isActive());
        QVERIFY(form->tmrCari->isSingleShot());
        RunOut(form->tmrCari);
        QTRY_COMPARE(refreshes.count(), 1);
        QVERIFY(!form->tmrCari->isActive());
        // Case-insensitive, any column, any position: both addresses with "jalan".
        QCOMPARE(form->qryDaftar->RecordCount(), 2);
        QCOMPARE(form->ftrDaftar->text(), QString("2 data"));
    }

    // The list is read again after a pause in typing without holding up the screen: while a slow
    // re-read runs (the server sleeps in the statement) timers and keys are handled, the filter
    // applies at once to the rows held, a second pause supersedes the first re-read, and the
    // fresh rows replace the held ones with the typed filter and the current row kept.
    void TypingDuringASlowReread()
    {
        FDb->Exec("create table if not exists jeda_uji (detik double not null)");
        FDb->Exec("delete from jeda_uji");
        FDb->Exec("insert into jeda_uji values (0)");
        auto *raw = new TfrmBarangTest;
        raw->SetListSQL("select id, kode, nama, alamat, tanggal from barang_uji"
                        " where (select sleep(detik) from jeda_uji) = 0");
        raw->OpenList();
        ShowActive(raw);
        std::unique_ptr<TfrmBarangTest> form(raw);
        QVERIFY(form->qryDaftar->Locate("kode", {"B02"}));
        // A row added by someone else, which only a re-read brings; every read now sleeps.
        FDb->Exec("insert into barang_uji (kode, nama) values ('B04', 'Kursi Lipat')");
        FDb->Exec("update jeda_uji set detik = 1");

        QSignalSpy refreshes(form->qryDaftar, &TDataset::afterRefresh);
        form->edtKeyword->setFocus();
        QTest::keyClicks(form->edtKeyword, "kurs");
        QCOMPARE(form->qryDaftar->RecordCount(), 1);
        RunOut(form->tmrCari); // the first pause
        // A timer and a key are handled while the list is being read.
        int refreshesWhenTimerRan = -1;
        QTimer::singleShot(0, form.get(), [&] { refreshesWhenTimerRan = refreshes.count(); });
        QTRY_VERIFY(refreshesWhenTimerRan >= 0);
        QCOMPARE(refreshesWhenTimerRan, 0);
        QTest::keyClicks(form->edtKeyword, "i");
        QCOMPARE(refreshes.count(), 0);
        QCOMPARE(form->qryDaftar->RecordCount(), 1);
        QCOMPARE(form->qryDaftar->AsString("kode"), QString("B02"));
        RunOut(form->tmrCari); // the second pause: the first re-read is superseded
        refreshesWhenTimerRan = -1;
        QTimer::singleShot(0, form.get(), [&] { refreshesWhenTimerRan = refreshes.count(); });
        QTRY_VERIFY(refreshesWhenTimerRan >= 0);
        QCOMPARE(refreshesWhenTimerRan, 0);

        QTRY_VERIFY_WITH_TIMEOUT(refreshes.count() > 0, 20000);
        QTest::qWait(50);
        QCOMPARE(refreshes.count(), 1);
        QCOMPARE(form->edtKeyword->text(), QString("kursi"));
        QCOMPARE(form->qryDaftar->RecordCount(), 2);
        QCOMPARE(form->ftrDaftar->text(), QString("2 data"));
        QCOMPARE(form->qryDaftar->AsString("kode"), QString("B02"));
        QCOMPARE(form->dbgDaftar->currentIndex().row(), form->qryDaftar->RecNo());
        QVERIFY(form->qryDaftar->Locate("kode", {"B04"}));
        QVERIFY(FMessages->Texts().isEmpty());
    }

    // A save reads the list again without holding up the screen: the saved row is current at
    // once, a second save while that read runs supersedes it, and the fresh rows (with a row
    // someone else added) arrive with the last saved row current and both saves in them.
    void SaveDuringASlowReread()
    {
        FDb->Exec("create table if not exists jeda_uji (detik double not null)");
        FDb->Exec("delete from jeda_uji");
        FDb->Exec("insert into jeda_uji values (0)");
        auto *raw = new TfrmBarangTest;
        raw->SetListSQL("select id, kode, nama, alamat, tanggal from barang_uji"
                        " where (select sleep(detik) from jeda_uji) = 0");
        TUpdateSQL update = TableStatements({"barang_uji", {"id"}, {"kode", "nama", "alamat", "tanggal"}});
        update.RefreshSQL = "select id, kode, nama, alamat, tanggal from barang_uji where id = :id";
        raw->qryDaftar->SetUpdateObject(update);
        raw->OpenList();
        ShowActive(raw);
        std::unique_ptr<TfrmBarangTest> form(raw);
        FDb->Exec("insert into barang_uji (kode, nama) values ('B04', 'Kursi Lipat')");
        FDb->Exec("update jeda_uji set detik = 1");
        QSignalSpy refreshes(form->qryDaftar, &TDataset::afterRefresh);
        auto timerRunsBeforeTheRead = [&] {
            int seen = -1;
            QTimer::singleShot(0, form.get(), [&] { seen = refreshes.count(); });
            return QTest::qWaitFor([&] { return seen >= 0; }) && seen == 0;
        };

        form->act_Insert->trigger();
        QTest::keyClicks(form->edtKode, "C05");
        QTest::keyClicks(form->edtNama, "Rak Buku");
        form->btnPost->click();
        QCOMPARE(form->qryDaftar->State(), dsBrowse);
        QCOMPARE(form->qryDaftar->AsString("kode"), QString("C05"));
        QVERIFY(form->ldrDaftar->Busy());
        QVERIFY(timerRunsBeforeTheRead());

        QVERIFY(form->qryDaftar->Locate("kode", {"B01"}));
        form->act_Edit->trigger();
        form->edtNama->clear();
        QTest::keyClicks(form->edtNama, "Meja Rapat");
        form->btnPost->click();
        QCOMPARE(form->qryDaftar->State(), dsBrowse);
        QVERIFY(timerRunsBeforeTheRead());

        QTRY_VERIFY_WITH_TIMEOUT(refreshes.count() > 0, 20000);
        QTest::qWait(50);
        QCOMPARE(refreshes.count(), 1);
        QCOMPARE(form->qryDaftar->RecordCount(), 5);
        QCOMPARE(form->ftrDaftar->text(), QString("5 data"));
        QCOMPARE(form->qryDaftar->AsString("kode"), QString("B01"));
        QCOMPARE(form->qryDaftar->AsString("nama"), QString("Meja Rapat"));
        QCOMPARE(form->dbgDaftar->currentIndex().row(), form->qryDaftar->RecNo());
        QVERIFY(form->qryDaftar->Locate("kode", {"C05"}));
        QVERIFY(form->qryDaftar->Locate("kode", {"B04"}));
        QVERIFY(FMessages->Texts().isEmpty());
    }

    // A list written back by its own statements without a statement that reads one row again:
    // a save reads the saved row alone by its key (its computed column is there at once, and the
    // list statement runs on the screen's connection for that one row only), while the whole list
    // is read in the background, slowly (the server sleeps in every row of the list statement).
    void SaveReadsTheSavedRowByKey_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("namaBesar");
        QTest::newRow("changed row") << false << "B02" << "KURSI TAMU";
        QTest::newRow("new row") << true << "C05" << "KURSI TAMU";
    }

    void SaveReadsTheSavedRowByKey()
    {
        QFETCH(bool, insert);
        QFETCH(QString, kode);
        QFETCH(QString, namaBesar);
        FDb->Exec("create table if not exists jeda_uji (detik double not null)");
        FDb->Exec("delete from jeda_uji");
        FDb->Exec("insert into jeda_uji values (0)");
        // Counts the rows the list statement looks at on each connection, sleeping in each.
        FDb->Exec("drop function if exists baris_uji");
        FDb->Exec("create function baris_uji(detik double) returns int not deterministic no sql "
                  "begin set @dibaca = coalesce(@dibaca, 0) + 1; return sleep(detik); end");
        auto *raw = new TfrmBarangTest;
        raw->SetListSQL("select id, kode, nama, upper(nama) as namabesar, alamat, tanggal from barang_uji"
                        " where baris_uji((select detik from jeda_uji)) = 0 order by kode");
        raw->qryDaftar->SetKeyFields("id");
        raw->qryDaftar->SetUpdateObject(
            TableStatements({"barang_uji", {"id"}, {"kode", "nama", "alamat", "tanggal"}}));
        raw->OpenList();
        ShowActive(raw);
        std::unique_ptr<TfrmBarangTest> form(raw);
        FDb->Exec("insert into barang_uji (kode, nama) values ('B04', 'Kursi Lipat')");
        FDb->Exec("update jeda_uji set detik = 0.4");
        TConnection *screen = KvDB()->MainConnection();
        screen->Exec("set @dibaca = 0");
        QSignalSpy refreshes(form->qryDaftar, &TDataset::afterRefresh);

        if (insert) {
            form->act_Insert->trigger();
            QTest::keyClicks(form->edtKode, kode);
        } else {
            QVERIFY(form->qryDaftar->Locate("kode", {kode}));
            form->act_Edit->trigger();
            form->edtNama->clear();
        }
        QTest::keyClicks(form->edtNama, "Kursi Tamu");
        form->btnPost->click();
        QCOMPARE(form->qryDaftar->State(), dsBrowse);
        QCOMPARE(form->qryDaftar->AsString("kode"), kode);
        QCOMPARE(form->qryDaftar->AsString("namabesar"), namaBesar);
        TDataset seen(screen);
        seen.SetSQL("select @dibaca as baris");
        seen.Open();
        QCOMPARE(seen.AsInteger("baris"), 1);
        QVERIFY(form->ldrDaftar->Busy());
        QCOMPARE(refreshes.count(), 0);

        QTRY_VERIFY_WITH_TIMEOUT(refreshes.count() > 0, 20000);
        QCOMPARE(form->qryDaftar->RecordCount(), insert ? 5 : 4);
        QCOMPARE(form->qryDaftar->AsString("kode"), kode);
        QCOMPARE(form->qryDaftar->AsString("namabesar"), namaBesar);
        QVERIFY(form->qryDaftar->Locate("kode", {"B04"}));
        QVERIFY(FMessages->Texts().isEmpty());
    }

    // A list longer than the first screen shows its first rows at once and the rest when they
    // have been read in the background.
    void LongListArrivesAfterItsFirstScreen()
    {
        FDb->Exec("insert into barang_uji (kode, nama) select concat('N', seq), concat('Nomor ', seq)"
                  " from seq_1_to_" + QString::number(TfrmData::FirstScreenRows + 500));
        const int all = TfrmData::FirstScreenRows + 503;
        auto *raw = new TfrmBarangTest;
        raw->OpenList();
        std::unique_ptr<TfrmBarangTest> form(raw);
        QCOMPARE(form->qryDaftar->RecordCount(), TfrmData::FirstScreenRows);
        QCOMPARE(form->qryDaftar->AsString("kode"), QString("B01"));
        QTRY_COMPARE(form->qryDaftar->RecordCount(), all);
        QCOMPARE(form->ftrDaftar->text(), QString::number(all) + " data");
        QCOMPARE(form->qryDaftar->AsString("kode"), QString("B01"));
    }

    // A list longer than the most rows a list holds is cut there, and the footer says so.
    void ListCutAtItsMostRows()
    {
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        form->ldrDaftar->SetMaxRows(2);
        QTest::keyClicks(form->edtKeyword, "a");
        RunOut(form->tmrCari);
        QTRY_VERIFY(!form->ldrDaftar->Busy());
        QVERIFY(form->ldrDaftar->Truncated());
        QCOMPARE(form->qryDaftar->RecordCount(), 2);
        QCOMPARE(form->ftrDaftar->text(), QString("2 data (daftar dibatasi 2 baris pertama)"));
        // A full read (F5) holds every row again.
        form->act_Refresh->trigger();
        QCOMPARE(form->qryDaftar->RecordCount(), 3);
        QCOMPARE(form->ftrDaftar->text(), QString("3 data"));
    }

    void SearchFilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::newRow("lower case address") << "jalan merdeka" << 1;
        QTest::newRow("spaces only") << "   " << 3;
        QTest::newRow("empty") << "" << 3;
        QTest::newRow("no match") << "zzz" << 0;
        QTest::newRow("code") << "b0" << 2;
    }

    void SearchFilter()
    {
        QFETCH(QString, text);
        QFETCH(int, rows);
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        form->edtKeyword->setText("x");
        form->edtKeyword->setText(text);
        QCOMPARE(form->qryDaftar->RecordCount(), rows);
        QCOMPARE(form->ftrDaftar->text(), QString::number(rows) + " data");
    }

    // Enter or Tab on the last field of the detail panel moves the focus into the search box,
    // where the key is released. That release changes no search text and must leave the new
    // row alone.
    void KeyLeavingLastFieldKeepsTheRow_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }

    void KeyLeavingLastFieldKeepsTheRow()
    {
        QFETCH(int, key);
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        form->act_Insert->trigger();
        QTest::keyClicks(form->edtKode, "C20");
        QTest::keyClicks(form->edtNama, "Uji Enter");
        QSignalSpy refreshes(form->qryDaftar, &TDataset::afterRefresh);
        form->edtKeyword->setFocus();
        QTest::keyRelease(form->edtKeyword, Qt::Key(key));
        QVERIFY(!form->tmrCari->isActive());
        QCOMPARE(refreshes.count(), 0);
        QCOMPARE(form->qryDaftar->State(), dsInsert);
        QCOMPARE(form->edtNama->text(), QString("Uji Enter"));
        QVERIFY(FMessages->Texts().isEmpty());
    }

    // Enter in the grid moves the current cell to the next column, at a row's end to the next
    // row; the focus stays in the grid. Columns: -1 the last, -2 the first shown.
    void GridEnterMovesToTheNextColumn_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("nextRow");
        QTest::addColumn<int>("nextColumn");
        QTest::newRow("within a row") << 0 << -2 << 0 << 1;
        QTest::newRow("row's end") << 0 << -1 << 1 << -2;
        QTest::newRow("grid's last cell") << 2 << -1 << 2 << -1;
    }

    void GridEnterMovesToTheNextColumn()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, nextRow);
        QFETCH(int, nextColumn);
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        QTableView *grid = form->dbgDaftar;
        int first = 0;
        while (grid->isColumnHidden(first))
            ++first;
        const int last = form->dsDaftar->columnCount() - 1;
        auto resolve = [&](int c) { return c == -1 ? last : c == -2 ? first : first + c; };
        grid->setFocus();
        grid->setCurrentIndex(form->dsDaftar->index(row, resolve(column)));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex().row(), nextRow);
        QCOMPARE(grid->currentIndex().column(), resolve(nextColumn));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid));
    }

    // Whatever reads the list again saves the row being edited first.
    void RefreshSavesTheEdit_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("F5") << "F5";
        QTest::newRow("Refresh button") << "button";
        QTest::newRow("Ctrl+P") << "print";
        QTest::newRow("search box and its timer") << "search";
    }

    void RefreshSavesTheEdit()
    {
        QFETCH(QString, way);
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        form->SetReport(PlainListTemplate(), "Daftar");
        form->act_Insert->trigger();
        QTest::keyClicks(form->edtKode, "C21");
        QTest::keyClicks(form->edtNama, "Rak Arsip");
        if (way == "F5")
            QTest::keyClick(form->edtNama, Qt::Key_F5);
        else if (way == "button")
            form->btnRefresh->click();
        else if (way == "print")
            QTest::keyClick(form->edtNama, Qt::Key_P, Qt::ControlModifier);
        else {
            QTest::keyClicks(form->edtKeyword, "rak");
            RunOut(form->tmrCari);
        }
        QTRY_COMPARE(form->qryDaftar->State(), dsBrowse);
        QCOMPARE(FDb->Scalar("select nama from barang_uji where kode='C21'"), QString("Rak Arsip"));
        QVERIFY(FMessages->Texts().isEmpty());
    }

    // A row that cannot be saved stops the refresh with the reason and stays in editing.
    void RefreshKeepsARowThatCannotBeSaved()
    {
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        form->act_Insert->trigger();
        QTest::keyClicks(form->edtKode, "C22");
        form->act_Refresh->trigger();
        QCOMPARE(FMessages->Texts(), QStringList{"Nama harus diisi"});
        QCOMPARE(form->qryDaftar->State(), dsInsert);
        QCOMPARE(form->edtKode->text(), QString("C22"));
        // Typing in the search box tries the same save; as it is refused, the timer does not
        // start and the row stays open.
        FMessages->Clear();
        form->edtKeyword->setFocus();
        QTest::keyClicks(form->edtKeyword, "m");
        QVERIFY(!form->tmrCari->isActive());
        QCOMPARE(FMessages->Texts(), QStringList{"Nama harus diisi"});
        QCOMPARE(form->qryDaftar->State(), dsInsert);
        QCOMPARE(form->edtKode->text(), QString("C22"));
    }

    void TitleClickSortsTwice()
    {
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        const int column = form->dsDaftar->ColumnOfField("kode");
        emit form->dbgDaftar->horizontalHeader()->sectionClicked(column);
        QCOMPARE(form->dsDaftar->index(0, column).data().toString(), QString("A03"));
        emit form->dbgDaftar->horizontalHeader()->sectionClicked(column);
        QCOMPARE(form->dsDaftar->index(0, column).data().toString(), QString("B02"));
        QCOMPARE(form->dbgDaftar->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    void AddPostAndCancel()
    {
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        form->act_Insert->trigger();
        QCOMPARE(form->qryDaftar->State(), dsInsert);
        QVERIFY(form->btnPost->isEnabled());
        QCOMPARE(form->edtKode->palette().color(QPalette::Base), QColor(255, 251, 240));
        QTest::keyClicks(form->edtKode, "C10");
        QTest::keyClicks(form->edtNama, "Rak Buku");
        // Ctrl+Shift+S does not save; Ctrl+S does.
        QTest::keyClick(form->edtNama, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(form->qryDaftar->State(), dsInsert);
        QTest::keyClick(form->edtNama, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(form->qryDaftar->State(), dsBrowse);
        QCOMPARE(FDb->Scalar("select nama from barang_uji where kode='C10'"), QString("Rak Buku"));
        // An untouched date picker gives the new row today's date.
        QCOMPARE(FDb->Scalar("select date(tanggal) = curdate() from barang_uji where kode='C10'"), QString("1"));
        QCOMPARE(form->ftrDaftar->text(), QString("4 data"));
        QVERIFY(form->edtKode->isReadOnly());

        form->act_Edit->trigger();
        QCOMPARE(form->qryDaftar->State(), dsEdit);
        form->btnCancel->click();
        QCOMPARE(form->qryDaftar->State(), dsBrowse);
        QVERIFY(FMessages->Texts().isEmpty());
    }

    void RequiredFieldStopsPost()
    {
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        form->act_Insert->trigger();
        QTest::keyClicks(form->edtKode, "C11");
        form->btnPost->click();
        QCOMPARE(FMessages->Texts(), QStringList{"Nama harus diisi"});
        QCOMPARE(FMessages->FocusedControl(), static_cast<QObject *>(form->edtNama));
        QCOMPARE(form->qryDaftar->State(), dsInsert);
        QCOMPARE(FDb->Scalar("select count(*) from barang_uji"), QString("3"));
    }

    void DuplicateKeyKeepsEditing()
    {
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        form->act_Insert->trigger();
        QTest::keyClicks(form->edtKode, "B01");
        QTest::keyClicks(form->edtNama, "Meja Lagi");
        form->btnPost->click();
        QCOMPARE(FMessages->Entries().size(), 1);
        QVERIFY2(FMessages->LastText().startsWith("Terjadi duplikasi data\nPesan : "), qPrintable(FMessages->LastText()));
        QCOMPARE(form->qryDaftar->State(), dsInsert);
        QCOMPARE(form->edtNama->text(), QString("Meja Lagi"));
        // The user corrects the code and saves.
        form->edtKode->clear();
        QTest::keyClicks(form->edtKode, "B09");
        form->btnPost->click();
        QCOMPARE(form->qryDaftar->State(), dsBrowse);
        QCOMPARE(FDb->Scalar("select count(*) from barang_uji"), QString("4"));
    }

    void PickedDateKeepsTimeOfDay()
    {
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        QVERIFY(form->qryDaftar->Locate("kode", {"B01"}));
        form->act_Edit->trigger();
        QDateTimeEdit *picker = form->DatePickerOf(form->edtTanggal);
        QVERIFY(picker && picker->isVisible());
        QVERIFY(!form->edtTanggal->isVisible());
        picker->setDate(QDate(2024, 2, 1));
        form->btnPost->click();
        QCOMPARE(FDb->Scalar("select tanggal from barang_uji where kode='B01'"), QString("2024-02-01 10:30:00"));
        QVERIFY(form->edtTanggal->isVisible());
    }

    void DatePickerShowsIndonesianMonths_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Agustus") << QDate(2024, 8, 17) << "17 Agustus 2024";
        QTest::newRow("Mei") << QDate(2024, 5, 2) << "02 Mei 2024";
        QTest::newRow("Desember") << QDate(2024, 12, 31) << "31 Desember 2024";
    }
    void DatePickerShowsIndonesianMonths()
    {
        QFETCH(QDate, date);
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        form->act_Edit->trigger();
        QDateTimeEdit *picker = form->DatePickerOf(form->edtTanggal);
        QVERIFY(picker);
        picker->setDate(date);
        QTEST(picker->text(), "shown");
        QCOMPARE(picker->text(), FormatDate("dd mmmm yyyy", picker->dateTime()));
        form->btnCancel->click();
    }

    void RightsRefuseActions()
    {
        CurrentUser().hakakses[52] = THakSet(haStatus);
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        QVERIFY(!form->act_Insert->isEnabled());
        QVERIFY(!form->act_Edit->isEnabled());
        QVERIFY(!form->act_Delete->isEnabled());
        // Ins pressed anyway (the action runs its handler): refused.
        form->act_Insert->setEnabled(true);
        form->act_Insert->trigger();
        QCOMPARE(FMessages->Texts(), QStringList{"Anda tidak diperkenankan mengakses menu ini"});
        QCOMPARE(form->qryDaftar->State(), dsBrowse);
    }

    void DeleteAsksFirst()
    {
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        FMessages->Answer(false);
        form->act_Delete->trigger();
        QCOMPARE(FDb->Scalar("select count(*) from barang_uji"), QString("3"));
        FMessages->Answer(true);
        form->act_Delete->trigger();
        QCOMPARE(FDb->Scalar("select count(*) from barang_uji"), QString("2"));
        QCOMPARE(FMessages->Count("Yakin ingin menghapus data?"), 2);
        QCOMPARE(form->ftrDaftar->text(), QString("2 data"));
    }

    // Deleting the last row of the list: whatever hears of the removal (the grid, the footer, the
    // detail panel) finds no deleted row as the current one, and afterwards the row before it is
    // the current row, in the grid and in the panel.
    void DeleteLastRow()
    {
        std::unique_ptr<TfrmBarangTest> form(OpenForm());
        TDataset *list = form->qryDaftar;
        list->Last();
        QCOMPARE(form->edtKode->text(), QString("A03"));
        QList<bool> currentValid; // as each listener of the removal finds it
        connect(list, &TDataset::rowRemoved, form.get(),
                [&] { currentValid << (list->RecNo() >= -1 && list->RecNo() < list->RecordCount()); });
        FMessages->Answer(true);
        form->act_Delete->trigger();
        QCOMPARE(currentValid, QList<bool>{true});
        QCOMPARE(FDb->Scalar("select count(*) from barang_uji where kode = 'A03'"), QString("0"));
        QCOMPARE(list->RecordCount(), 2);
        QCOMPARE(list->RecNo(), 1);
        QCOMPARE(form->dbgDaftar->currentIndex().row(), 1);
        QCOMPARE(form->edtKode->text(), QString("B02"));
        QCOMPARE(form->ftrDaftar->text(), QString("2 data"));
    }

    void EscCancelsThenClosesPreviewThenForm()
    {
        QPointer<TfrmBarangTest> form = OpenForm();
        form->SetReport(PlainListTemplate(), "Daftar");
        QVERIFY(form->act_Cetak->isVisible());
        form->act_Cetak->trigger();
        IListReport *report = form->Report();
        QVERIFY(report && report->PreviewShowing());
        const TKvReport *runner = static_cast<TListReportBridge *>(report)->Report();
        const qsizetype judul = runner->VariableNames().indexOf("Judul");
        QVERIFY(judul >= 0);
        QCOMPARE(runner->VariableValues().at(judul).toString(), QString("Barang Uji"));
        form->act_Edit->trigger();
        QCOMPARE(form->qryDaftar->State(), dsEdit);
        QTest::keyClick(form->edtNama, Qt::Key_Escape);
        QCOMPARE(form->qryDaftar->State(), dsBrowse);
        QVERIFY(report->PreviewShowing());
        QTest::keyClick(form->dbgDaftar, Qt::Key_Escape);
        QVERIFY(!report->PreviewShowing());
        QVERIFY(form->isVisible());
        QTest::keyClick(form->dbgDaftar, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form.isNull());
    }
};

QTEST_MAIN(TDataFormTest)
#include "DataForm.moc"
