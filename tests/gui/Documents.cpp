// The regulation and agreement screens against a database made as "Buat Database" and the login
// upgrade leave it: the document list's date range and filter, the entry form's yearly numbering
// (new documents only, the "Otomatis" switch, the agreement's type code), saving and its checks,
// cancelling, the line moves, a failed save that keeps everything typed, and the SOP list's date
// box.
#include "FormTeardown.h"
#include "GuiSteps.h"
#include "ModalDriver.h"
#include "SchemaFixture.h"
#include "ScriptedMessages.h"
#include "TypedValueCases.h"

#include "framework/DataTransForm.h"
#include "framework/LinesGrid.h"
#include "framework/TransaksiForm.h"
#include "regulasi/RegulasiScreens.h"

#include "auth/User.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DatasetLoader.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"
#include "report/template/TemplateFinder.h"
#include "report/designer/ReportDesigner.h"
#include "report/launcher/ReportLauncher.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <utility>

using namespace TestSupport;

namespace {

const TDocumentScreen &Screen(const QString &table) { return *RegulationScreen(table); }

// A stored regulation (kind 1) with its sequence, number, unit, date and title.
QString RegulationRow(int id, int no, const QString &date, const QString &judul = "Tata Tertib")
{
    return QString("INSERT INTO adm_reg_1 (id, no, nomor, instansi, tgldibuat, judul, iduser) VALUES (%1, %2, "
                   "'%3/Per.Dir/RSU/III/2024', 'RSU', '%4', '%5', 1)")
        .arg(id)
        .arg(no)
        .arg(no, 3, 10, QLatin1Char('0'))
        .arg(date, judul);
}

} // namespace

class TDocumentsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;
    TTestDatabase *FDb = nullptr;
    std::unique_ptr<TScriptedMessages> FMessages;
    std::unique_ptr<TfrmTransaksi> FEntry;
    std::unique_ptr<TfrmDataTrans> FList;

    TfrmTransaksi *Entry(const QString &table, const QVariant &id = QVariant())
    {
        FEntry.reset(CreateEntryForm(Screen(table), id));
        FEntry->setAttribute(Qt::WA_DeleteOnClose, false);
        FEntry->show();
        return FEntry.get();
    }
    TfrmDataTrans *List(const QString &table)
    {
        FList = std::make_unique<TfrmDataTrans>(Screen(table));
        FList->setAttribute(Qt::WA_DeleteOnClose, false);
        FList->resize(1100, 700);
        FList->show();
        return FList.get();
    }
    static QLineEdit *Edit(TfrmTransaksi *form, const QString &control)
    {
        return qobject_cast<QLineEdit *>(form->Editor(control));
    }
    static QDateTimeEdit *Date(TfrmTransaksi *form) { return qobject_cast<QDateTimeEdit *>(form->Editor("dtpTanggal")); }
    // Adds a line through the grid as the user does: the add tile, then the group and the text.
    static void AddLine(TfrmTransaksi *form, const QString &jenis, const QString &keterangan)
    {
        form->act_Insert->trigger();
        const int row = form->qryTemp->RecNo();
        TDatasetModel *model = form->dsTemp;
        QVERIFY(model->setData(model->index(row, model->ColumnOfField("jenis")), jenis));
        QVERIFY(model->setData(model->index(row, model->ColumnOfField("keterangan")), keterangan));
    }
    static QStringList Lines(TfrmTransaksi *form) { return Column(form->qryTemp, "keterangan"); }
    // A regulation ready to save: unit, title and one line.
    static void FillRegulation(TfrmTransaksi *form, const QString &title = "Jam Kerja")
    {
        Type(Edit(form, "edtInstansi"), "RSU");
        Type(Edit(form, "edtJudul"), title);
        AddLine(form, "menimbang", "bahwa perlu");
    }
    void SetServerDate(const QDate &date) { KvDB()->SetServerTime(QDateTime(date, QTime(10, 30))); }

private slots:
    void initTestCase() { FFixture = std::make_unique<TSchemaFixture>("docs"); }

    void init()
    {
        FMessages = std::make_unique<TScriptedMessages>();
        FDb = &FFixture->Db();
        QVERIFY(FFixture->Begin());
        LogInAs(1, 1);
        SetServerDate(QDate(2024, 3, 14));
    }

    void cleanup()
    {
        FEntry.reset();
        FList.reset();
        EndDatabaseTest();
        FMessages.reset();
    }

    // The list opens on the whole year of the server date; the range buttons move it.
    void ListRange_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("next month from 31 Jan, leap year")
            << "_NextMonth" << QDate(2024, 1, 31) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("previous month") << "_PrevMonth" << QDate(2024, 3, 31) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("previous day") << "_PrevDay" << QDate(2024, 3, 1) << QDate(2024, 2, 29) << QDate(2024, 2, 29);
        QTest::newRow("next day") << "_NextDay" << QDate(2024, 12, 31) << QDate(2025, 1, 1) << QDate(2025, 1, 1);
        const QDate today = QDate::currentDate();
        QTest::newRow("this month, workstation clock")
            << "_ThisMonth" << QDate(2020, 6, 5) << QDate(today.year(), today.month(), 1)
            << QDate(today.year(), today.month(), today.daysInMonth());
    }
    void ListRange()
    {
        QFETCH(QString, action);
        QFETCH(QDate, start);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        TfrmDataTrans *list = List("adm_reg_1");
        QCOMPARE(list->dtp1->date(), QDate(2024, 1, 1));
        QCOMPARE(list->dtp2->date(), QDate(2024, 12, 31));
        list->dtp1->setDate(start);
        list->findChild<QAction *>(action)->trigger();
        QCOMPARE(list->dtp1->date(), from);
        QCOMPARE(list->dtp2->date(), to);
        QCOMPARE(list->DateCondition(), " and date(a.tgldibuat) between '" + from.toString(Qt::ISODate) + "' and '" +
                                            to.toString(Qt::ISODate) + "'");
    }

    // The lines under the list are read off the screen's thread. While another session holds the
    // lines table locked the screen goes on: a timer runs, another document can be chosen and
    // shows none of the lines of the one before; its own lines appear once the lock is gone.
    void LinesReadWithoutHoldingUpTheScreen()
    {
        FDb->Exec(RegulationRow(1, 1, "2024-02-01 08:00:00", "Satu"));
        FDb->Exec(RegulationRow(2, 2, "2024-03-01 08:00:00", "Dua"));
        FDb->Exec("INSERT INTO adm_reg_1_dtl (id_header, idx, jenis, keterangan) VALUES (1, 1, 'menimbang', 'a'),"
                  " (2, 1, 'menimbang', 'x'), (2, 2, 'menimbang', 'y')");
        TfrmDataTrans *list = List("adm_reg_1");
        // A read on the screen's own connection gives up on the lock soon (and fails the test)
        // rather than hold the test up for good.
        KvDB()->MainConnection()->Exec("SET SESSION lock_wait_timeout = 2");
        FDb->Exec("LOCK TABLES adm_reg_1_dtl WRITE");
        bool locked = true;
        auto unlock = [&] {
            if (!std::exchange(locked, false))
                return;
            FDb->Exec("UNLOCK TABLES");
            KvDB()->MainConnection()->Exec("SET SESSION lock_wait_timeout = DEFAULT");
        };
        const auto unlockAtTheEnd = qScopeGuard(unlock);
        list->act_Filter->trigger();
        bool timerRan = false;
        QTimer::singleShot(0, list, [&] { timerRan = true; });
        QTRY_VERIFY(timerRan);
        QCOMPARE(list->qryDaftar->RecordCount(), 2);
        QVERIFY(Column(list->qryDtl, "keterangan").isEmpty());
        QVERIFY(list->qryDaftar->Locate("judul", {"Dua"}));
        QVERIFY(Column(list->qryDtl, "keterangan").isEmpty());
        QVERIFY(FMessages->Texts().isEmpty());
        unlock();
        QTRY_COMPARE(Column(list->qryDtl, "keterangan"), QStringList({"x", "y"}));
        QCOMPARE(list->DtlFooters[0]->text(), QString("Jumlah baris: 2"));
        QVERIFY(list->qryDaftar->Locate("judul", {"Satu"}));
        QTRY_COMPARE(Column(list->qryDtl, "keterangan"), QStringList({"a"}));
        QCOMPARE(list->DtlFooters[0]->text(), QString("Jumlah baris: 1"));
        QVERIFY(FMessages->Texts().isEmpty());
    }

    // Filter limits the list and its lines to the range; a second Filter with the same range keeps
    // the statement but reads the rows again.
    void FilterTwice()
    {
        FDb->Exec(RegulationRow(1, 1, "2024-02-01 08:00:00", "Satu"));
        FDb->Exec(RegulationRow(2, 9, "2023-05-01 08:00:00", "Lama"));
        FDb->Exec("INSERT INTO adm_reg_1_dtl (id_header, idx, jenis, keterangan) VALUES (1, 1, 'menetapkan', 'c'),"
                  " (1, 1, 'menimbang', 'a'), (1, 2, 'menimbang', 'b'), (2, 1, 'menimbang', 'x')");
        TfrmDataTrans *list = List("adm_reg_1");
        list->act_Filter->trigger();
        QCOMPARE(Column(list->qryDaftar, "judul"), QStringList({"Satu"}));
        QTRY_COMPARE(Column(list->qryDtl, "keterangan"), QStringList({"a", "b", "c"}));
        const QString statement = list->qryDaftar->SQL();
        FDb->Exec(RegulationRow(3, 2, "2024-06-01 08:00:00", "Dua"));
        list->act_Filter->trigger();
        QCOMPARE(list->qryDaftar->SQL(), statement);
        QTRY_COMPARE(Column(list->qryDaftar, "judul"), QStringList({"Satu", "Dua"}));
        QCOMPARE(list->ftrDaftar->text(), QString("2 data"));
    }

    // Filter opens a range on its first screen of documents at once and reads the rest in the
    // background; the same range again keeps the documents shown and the current one until the
    // fresh ones (with a document added meanwhile) have arrived.
    void FilterReadsInTheBackground()
    {
        const int all = TfrmData::FirstScreenRows + 200;
        FDb->Exec("INSERT INTO adm_reg_1 (id, no, nomor, instansi, tgldibuat, judul, iduser) SELECT seq, seq,"
                  " concat(seq, '/Per.Dir/RSU/III/2024'), 'RSU', '2024-02-01 08:00:00', concat('Judul ', seq), 1"
                  " FROM seq_1_to_" + QString::number(all));
        TfrmDataTrans *list = List("adm_reg_1");
        list->Filter();
        QCOMPARE(list->qryDaftar->RecordCount(), TfrmData::FirstScreenRows);
        QTRY_COMPARE(list->qryDaftar->RecordCount(), all);
        QVERIFY(list->qryDaftar->Locate("id", {"7"}));
        FDb->Exec(RegulationRow(all + 1, all + 1, "2024-06-01 08:00:00", "Baru"));
        list->Filter();
        QVERIFY(list->ldrDaftar->Busy());
        QCOMPARE(list->qryDaftar->RecordCount(), all);
        QTRY_COMPARE(list->qryDaftar->RecordCount(), all + 1);
        QCOMPARE(list->qryDaftar->AsString("id"), QString("7"));
        QCOMPARE(list->ftrDaftar->text(), QString::number(all + 1) + " data");
        QVERIFY(FMessages->Texts().isEmpty());
    }

    // A new document is numbered from the largest sequence of its date's year; typing the unit
    // or the title renumbers it, and so does a date in another year.
    void NewNumbering_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("number");
        QTest::newRow("year with documents") << QDate(2024, 3, 14) << "RSU" << "007/Per.Dir/RSU/III/2024";
        QTest::newRow("unit trimmed") << QDate(2024, 11, 2) << " RSU " << "007/Per.Dir/RSU/XI/2024";
        QTest::newRow("December to next January") << QDate(2025, 1, 5) << "RS" << "001/Per.Dir/RS/I/2025";
        QTest::newRow("older year") << QDate(2023, 7, 1) << "RSU" << "010/Per.Dir/RSU/VII/2023";
    }
    void NewNumbering()
    {
        QFETCH(QDate, date);
        QFETCH(QString, unit);
        QFETCH(QString, number);
        FDb->Exec(RegulationRow(1, 6, "2024-02-01 08:00:00"));
        FDb->Exec(RegulationRow(2, 9, "2023-05-01 08:00:00"));
        TfrmTransaksi *form = Entry("adm_reg_1");
        // The unit starts as the user's last regulation has it.
        QCOMPARE(form->edtNomor->text(), QString("007/Per.Dir/RSU/III/2024"));
        Date(form)->setDate(QDate(2024, 12, 20));
        Type(Edit(form, "edtInstansi"), unit);
        Date(form)->setDate(date);
        QCOMPARE(form->edtNomor->text(), number);
        QVERIFY(form->chkNomorOtomatis->isChecked());
        QVERIFY(form->edtNomor->isReadOnly());
    }

    // A stored document keeps its number whatever changes.
    void ExistingNeverRenumbered()
    {
        FDb->Exec(RegulationRow(1, 3, "2024-02-01 08:00:00"));
        FDb->Exec("INSERT INTO adm_reg_1_dtl (id_header, idx, jenis, keterangan) VALUES (1, 1, 'menimbang', 'a')");
        TfrmTransaksi *form = Entry("adm_reg_1", 1);
        QCOMPARE(form->edtNomor->text(), QString("003/Per.Dir/RSU/III/2024"));
        Date(form)->setDate(QDate(2025, 1, 2));
        Type(Edit(form, "edtInstansi"), "LAIN");
        QCOMPARE(form->edtNomor->text(), QString("003/Per.Dir/RSU/III/2024"));
        FMessages->Answer(true);
        form->btnSimpan->click();
        QCOMPARE(FDb->Rows("SELECT no, nomor, instansi, date(tgldibuat) FROM adm_reg_1"),
                 QStringList({"3|003/Per.Dir/RSU/III/2024|LAIN|2025-01-02"}));
    }

    // Saving a new document and then another without closing gives consecutive sequences; with
    // "Otomatis" off the typed number is saved while the sequence is still the computed one.
    // The shared table of typed dates typed with real keys into the document's date and saved
    // with the text still in the field: a date becomes the document's date; a refused text stops
    // the save with the reader's message, stays for correction and nothing is saved.
    void TypedDocumentDates_data() { AddDateCases(); }
    void TypedDocumentDates()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QString, message);
        TfrmTransaksi *form = Entry("adm_reg_1");
        ShowActive(form);
        FillRegulation(form, "Bertanggal");
        QDateTimeEdit *picker = Date(form);
        QLineEdit *text = picker->findChild<QLineEdit *>();
        RetypeDate(picker, typed);
        if (QTest::currentTestFailed())
            return;
        FMessages->Clear();
        if (message.isEmpty()) {
            FMessages->Answer(true);
            form->btnSimpan->click();
            QVERIFY2(FMessages->Texts().contains("Transaksi berhasil disimpan"), qPrintable(FMessages->Texts().join("; ")));
            QCOMPARE(FDb->Scalar("SELECT DATE(tgldibuat) FROM adm_reg_1 WHERE judul = 'Bertanggal'"),
                     date.toString(Qt::ISODate));
            return;
        }
        form->btnSimpan->click();
        QCOMPARE(FMessages->Texts().size(), 1);
        QVERIFY2(FMessages->LastText().contains(message), qPrintable(FMessages->LastText()));
        QCOMPARE(text->text(), typed);
        QCOMPARE(QApplication::focusWidget(), picker);
        QCOMPARE(FDb->Scalar("SELECT COUNT(*) FROM adm_reg_1 WHERE judul = 'Bertanggal'"), QString("0"));
    }

    void SavesNumberAndSequence()
    {
        FDb->Exec(RegulationRow(1, 6, "2024-02-01 08:00:00"));
        TfrmTransaksi *form = Entry("adm_reg_1");
        FillRegulation(form, "Pertama");
        FMessages->Answer(true);
        form->btnSimpan->click();
        QVERIFY2(FMessages->Texts().contains("Transaksi berhasil disimpan"), qPrintable(FMessages->Texts().join("; ")));
        QVERIFY(form->DocumentId().isNull());
        QCOMPARE(Lines(form), QStringList());
        QCOMPARE(form->edtNomor->text(), QString("008/Per.Dir/RSU/III/2024"));
        FillRegulation(form, "Kedua");
        form->chkNomorOtomatis->click();
        QVERIFY(!form->edtNomor->isReadOnly());
        Type(form->edtNomor, "KHUSUS/01");
        FMessages->Answer(true);
        form->btnSimpan->click();
        QCOMPARE(FDb->Rows("SELECT no, nomor, judul, iduser FROM adm_reg_1 WHERE id > 1 ORDER BY id"),
                 QStringList({"7|007/Per.Dir/RSU/III/2024|Pertama|1", "8|KHUSUS/01|Kedua|1"}));
        QCOMPARE(FDb->Scalar("SELECT count(*) FROM adm_reg_1_dtl"), QString("2"));
    }

    // Another workstation saved the number shown while the form stood open: the save takes the
    // next sequence, stores the number built from it and tells the user which number it got; a
    // number typed by hand is stored as typed.
    void NumberTakenMeanwhile_data()
    {
        QTest::addColumn<QString>("typed"); // typed with "Otomatis" off; empty: automatic
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("automatic") << "" << "8|008/Per.Dir/RSU/III/2024|Baru"
                                   << "Transaksi berhasil disimpan.\nNomor 007/Per.Dir/RSU/III/2024 sudah dipakai "
                                      "oleh dokumen lain, sehingga dokumen ini disimpan dengan nomor "
                                      "008/Per.Dir/RSU/III/2024.";
        QTest::newRow("typed by hand") << "KHUSUS/01" << "8|KHUSUS/01|Baru" << "Transaksi berhasil disimpan";
    }
    void NumberTakenMeanwhile()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        FDb->Exec(RegulationRow(1, 6, "2024-02-01 08:00:00"));
        TfrmTransaksi *form = Entry("adm_reg_1");
        FillRegulation(form, "Baru");
        if (!typed.isEmpty()) {
            form->chkNomorOtomatis->click();
            Type(form->edtNomor, typed);
        }
        QCOMPARE(form->edtNomor->text(), typed.isEmpty() ? QString("007/Per.Dir/RSU/III/2024") : typed);
        FDb->Exec(RegulationRow(2, 7, "2024-03-01 08:00:00", "Lain"));
        FMessages->Answer(true);
        form->btnSimpan->click();
        QCOMPARE(FMessages->LastText(), message);
        QCOMPARE(FDb->Rows("SELECT no, nomor, judul FROM adm_reg_1 WHERE id > 2"), QStringList{stored});
        QCOMPARE(FDb->Scalar("SELECT count(*) FROM adm_reg_1_dtl"), QString("1"));
    }

    // The session's connection is lost (a server restart, a network cut) while lines are typed:
    // the save opens it again, makes the lines' temporary table anew from the lines on screen and
    // stores every line, with no error.
    void LinesKeptAfterLostConnection_data()
    {
        QTest::addColumn<int>("state"); // of the current line when the connection is lost
        QTest::newRow("line being added") << int(dsInsert);
        QTest::newRow("line being changed") << int(dsEdit);
        QTest::newRow("every line posted") << int(dsBrowse);
    }
    void LinesKeptAfterLostConnection()
    {
        QFETCH(int, state);
        TfrmTransaksi *form = Entry("adm_reg_1");
        FillRegulation(form, "Putus");
        AddLine(form, "mengingat", "kedua");
        AddLine(form, "menetapkan", "ketiga");
        QString first = "bahwa perlu";
        if (state != dsInsert)
            form->qryTemp->Post();
        if (state == dsEdit) {
            first = "bahwa perlu sekali";
            TDatasetModel *model = form->dsTemp;
            QVERIFY(model->setData(model->index(0, model->ColumnOfField("keterangan")), first));
        }
        QCOMPARE(int(form->qryTemp->State()), state);
        const quint64 session = KvDB()->MainConnection()->ThreadId();
        FDb->Exec("KILL " + QString::number(session));
        FMessages->Answer(true);
        form->btnSimpan->click();
        QCOMPARE(FMessages->Texts(),
                 QStringList({"Apakah anda yakin ingin melanjutkan?", "Transaksi berhasil disimpan"}));
        QVERIFY(KvDB()->MainConnection()->ThreadId() != session);
        QCOMPARE(FDb->Rows("SELECT jenis, idx, keterangan FROM adm_reg_1_dtl ORDER BY jenis, idx"),
                 QStringList({"menimbang|1|" + first, "mengingat|1|kedua", "menetapkan|1|ketiga"}));
    }

    // Lines are stored numbered per group in screen order and come back grouped.
    void LinesGroupedOnSaveAndLoad()
    {
        TfrmTransaksi *form = Entry("adm_reg_1");
        Type(Edit(form, "edtInstansi"), "RSU");
        Type(Edit(form, "edtJudul"), "Lines");
        AddLine(form, "mengingat", "m1");
        AddLine(form, "menimbang", "t1");
        AddLine(form, "mengingat", "m2");
        AddLine(form, "menetapkan", "p1");
        AddLine(form, "menimbang", "t2");
        // The regulation's lines are counted under their grid.
        QCOMPARE(form->LineFooters[0]->text(), QString("Jumlah baris: 5"));
        FMessages->Answer(true);
        form->btnSimpan->click();
        QCOMPARE(FDb->Rows("SELECT jenis, idx, keterangan FROM adm_reg_1_dtl ORDER BY jenis, idx"),
                 QStringList({"menimbang|1|t1", "menimbang|2|t2", "mengingat|1|m1", "mengingat|2|m2",
                              "menetapkan|1|p1"}));
        const QString id = FDb->Scalar("SELECT id FROM adm_reg_1");
        TfrmTransaksi *stored = Entry("adm_reg_1", id.toInt());
        QCOMPARE(Lines(stored), QStringList({"t1", "t2", "m1", "m2", "p1"}));
    }

    // Moving the first line up or the last one down changes nothing; others swap.
    void LineMoves_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("first up") << 0 << "_Up" << QStringList({"a", "b", "c"});
        QTest::newRow("last down") << 2 << "_Down" << QStringList({"a", "b", "c"});
        QTest::newRow("middle up") << 1 << "_Up" << QStringList({"b", "a", "c"});
        QTest::newRow("middle down") << 1 << "_Down" << QStringList({"a", "c", "b"});
    }
    void LineMoves()
    {
        QFETCH(int, row);
        QFETCH(QString, action);
        QFETCH(QStringList, lines);
        TfrmTransaksi *form = Entry("adm_reg_1");
        for (const char *text : {"a", "b", "c"})
            AddLine(form, "menimbang", text);
        form->qryTemp->SetRecNo(row);
        form->findChild<QAction *>(action)->trigger();
        QCOMPARE(Lines(form), lines);
    }

    // The checks stop the save at the first missing field, in order, the lines last.
    void ChecksInOrder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("typed"); // control=text
        QTest::addColumn<QString>("lines"); // "add": one line; "add, delete": one line deleted again
        QTest::addColumn<QString>("message");
        QTest::newRow("unit first") << "adm_reg_1" << QStringList({"edtJudul=J"}) << "add" << "Instansi harus diisi";
        QTest::newRow("all lines deleted") << "adm_reg_1" << QStringList({"edtInstansi=RSU", "edtJudul=J"})
                                           << "add, delete" << "Keterangan harus diisi";
        QTest::newRow("circular title") << "adm_reg_4" << QStringList({"edtInstansi=RSU"})  << QString()
                                        << "Tentang harus diisi";
        QTest::newRow("SOP definition") << "adm_reg_5" << QStringList({"edtInstansi=RSU", "edtJudul=J"}) << QString()
                                        << "Pengertian harus diisi";
        QTest::newRow("agreement first party")
            << "adm_reg_6" << QStringList({"edtInstansi=RSU", "edtJudul=J", "edtsaksi1=S"}) << QString()
            << "Nama Pihak I harus diisi";
        QTest::newRow("agreement place last")
            << "adm_reg_6"
            << QStringList({"edtInstansi=RSU", "edtJudul=J", "edtpihak1nama=A", "edtpihak1ktp=1",
                            "edtpihak1pekerjaan=P", "edtpihak2nama=B", "edtpihak2ktp=2", "edtpihak2pekerjaan=Q",
                            "edtsaksi1=S", "edtsaksi2=T"})
            << QString() << "Warga Negara Pihak I harus diisi";
    }
    void ChecksInOrder()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, typed);
        QFETCH(QString, lines);
        QFETCH(QString, message);
        TfrmTransaksi *form = Entry(table);
        for (const QString &pair : typed)
            Type(Edit(form, pair.section('=', 0, 0)), pair.section('=', 1));
        if (lines.startsWith("add"))
            AddLine(form, "menimbang", "x");
        if (lines.endsWith("delete"))
            form->act_Delete->trigger();
        form->btnSimpan->click();
        QCOMPARE(FMessages->Texts(), QStringList({message}));
        QCOMPARE(FDb->Scalar("SELECT count(*) FROM " + table), QString("0"));
    }

    // Cancel closes an untouched form at once; a touched one asks, and Yes clears a new document
    // but closes a stored one. "BATAL", Esc and the window's own close box (title bar) ask the
    // same question; Yes at the close box closes even a new document.
    void CancelRules_data()
    {
        QTest::addColumn<QString>("way"); // batal, esc, closebox
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("touched");
        QTest::addColumn<int>("answer"); // -1: no question expected
        QTest::addColumn<bool>("closed");
        for (const char *way : {"batal", "esc", "closebox"}) {
            const bool box = QByteArray(way) == "closebox";
            QTest::addRow("%s: new untouched", way) << way << false << false << -1 << true;
            QTest::addRow("%s: stored untouched", way) << way << true << false << -1 << true;
            QTest::addRow("%s: new touched, yes", way) << way << false << true << 1 << box;
            QTest::addRow("%s: new touched, no", way) << way << false << true << 0 << false;
            QTest::addRow("%s: stored touched, yes closes", way) << way << true << true << 1 << true;
            QTest::addRow("%s: stored touched, no", way) << way << true << true << 0 << false;
        }
    }
    void CancelRules()
    {
        QFETCH(QString, way);
        QFETCH(bool, stored);
        QFETCH(bool, touched);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        FDb->Exec(RegulationRow(1, 3, "2024-02-01 08:00:00", "Asal"));
        TfrmTransaksi *form = Entry("adm_reg_1", stored ? QVariant(1) : QVariant());
        if (touched)
            Type(Edit(form, "edtJudul"), "Diketik");
        if (answer >= 0)
            FMessages->Answer(answer == 1);
        if (way == "batal")
            form->btnBatal->click();
        else if (way == "esc")
            QTest::keyClick(Edit(form, "edtJudul"), Qt::Key_Escape);
        else
            form->close(); // what the window system's close box asks of the window
        QCOMPARE(FMessages->Texts(),
                 answer >= 0 ? QStringList({"Anda yakin ingin membatalkan transaksi?"}) : QStringList());
        QCOMPARE(form->isVisible(), !closed);
        if (!closed)
            QCOMPARE(Edit(form, "edtJudul")->text(), answer == 1 ? QString() : QString("Diketik"));
    }

    // A save refused by the server is rolled back and reported; everything typed stays, lines
    // included, and the next save goes through.
    void FailedSaveKeepsInput()
    {
        TfrmTransaksi *form = Entry("adm_reg_1");
        FillRegulation(form, "Tetap");
        AddLine(form, "mengingat", "kedua");
        FDb->Exec("RENAME TABLE adm_reg_1_dtl TO adm_reg_1_dtl_away");
        FMessages->Answer(true);
        form->btnSimpan->click();
        FDb->Exec("RENAME TABLE adm_reg_1_dtl_away TO adm_reg_1_dtl");
        QVERIFY(!FMessages->Texts().contains("Transaksi berhasil disimpan"));
        QVERIFY2(FMessages->LastText().startsWith("Terjadi kesalahan"), qPrintable(FMessages->LastText()));
        QCOMPARE(FDb->Scalar("SELECT count(*) FROM adm_reg_1"), QString("0"));
        QVERIFY(form->isVisible());
        QCOMPARE(Edit(form, "edtJudul")->text(), QString("Tetap"));
        QCOMPARE(Lines(form), QStringList({"bahwa perlu", "kedua"}));
        QVERIFY(form->btnSimpan->isEnabled());
        FMessages->Answer(true);
        form->btnSimpan->click();
        QVERIFY(FMessages->Texts().contains("Transaksi berhasil disimpan"));
        QCOMPARE(FDb->Rows("SELECT judul FROM adm_reg_1"), QStringList({"Tetap"}));
        QCOMPARE(FDb->Scalar("SELECT count(*) FROM adm_reg_1_dtl"), QString("2"));
    }

    // The SOP list shows every active SOP while its date box is unchecked; checked, Filter limits
    // it to the range, also after unchecking and checking again.
    void SopListDateBox()
    {
        FDb->Exec("INSERT INTO adm_reg_5 (id, no, unit, nomor, tglterbit, judul, aktif) VALUES"
                  " (1, 1, 'RSU', 'A', '2020-05-01', 'Lama', 1), (2, 1, 'RSU', 'B', '2024-05-01', 'Baru', 1),"
                  " (3, 2, 'RSU', 'C', '2024-06-01', 'Nonaktif', 0)");
        TfrmDataTrans *list = List("adm_reg_5");
        QVERIFY(list->chkTanggal);
        QCOMPARE(list->chkTanggal->text(), QString("Berdasarkan Tanggal Terbit SOP"));
        const QList<QPair<bool, QStringList>> steps = {{false, {"Lama", "Baru"}},
                                                       {true, {"Baru"}},
                                                       {false, {"Lama", "Baru"}},
                                                       {true, {"Baru"}}};
        for (const auto &step : steps) {
            list->chkTanggal->setChecked(step.first);
            list->act_Filter->trigger();
            QCOMPARE(Column(list->qryDaftar, "judul"), step.second);
        }
    }

    // The agreement's type chooses the code of its number: a new one is renumbered, a stored one
    // keeps its sequence and only the code changes.
    void AgreementCode_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("number");
        QTest::newRow("new external") << false << "rbeksternal" << "003/S.PER-EKS/RSU/III/2024";
        QTest::newRow("new back to internal") << false << "rbinternal" << "003/S.PER-INT/RSU/III/2024";
        QTest::newRow("stored external") << true << "rbeksternal" << "001/S.PER-EKS/RSU/II/2024";
        QTest::newRow("stored internal") << true << "rbinternal" << "001/S.PER-INT/RSU/II/2024";
    }
    void AgreementCode()
    {
        QFETCH(bool, stored);
        QFETCH(QString, button);
        QFETCH(QString, number);
        FDb->Exec("INSERT INTO adm_reg_6 (id, no, unit, tglterbit, judul, jenis, nomor, pihak1wn) VALUES"
                  " (1, 1, 'RSU', '2024-02-01', 'A', 'INTERNAL', '001/S.PER-INT/RSU/II/2024', 'indonesia'),"
                  " (2, 2, 'RSU', '2024-02-02', 'B', 'EKSTERNAL', '002/S.PER-EKS/RSU/II/2024', 'Malaysia')");
        TfrmTransaksi *form = Entry("adm_reg_6", stored ? QVariant(stored ? 1 : 2) : QVariant());
        if (!stored) {
            Type(Edit(form, "edtInstansi"), "RSU");
            auto *nationality = qobject_cast<QComboBox *>(form->Editor("cbbpihak1wn"));
            QStringList offered;
            for (int i = 0; i < nationality->count(); ++i)
                offered << nationality->itemText(i);
            QCOMPARE(offered, QStringList({"INDONESIA", "MALAYSIA"}));
            QCOMPARE(nationality->currentText(), QString());
        }
        // Over to the other type and back to the one the row asks for.
        form->findChild<QRadioButton *>(button == "rbinternal" ? "rbeksternal" : "rbinternal")->click();
        form->findChild<QRadioButton *>(button)->click();
        QCOMPARE(form->edtNomor->text(), number);
        QCOMPARE(form->FieldText("jenis"), button == "rbinternal" ? QString("INTERNAL") : QString("EKSTERNAL"));
    }

    // What each kind writes of its own: the SOP's revision link (0 without "Revisi Dari") and its
    // texts without the padding lines, the circular's text exactly as typed, the agreement's type.
    void SavesKindValues_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("typed"); // control=text
        QTest::addColumn<QString>("click");     // a check box or radio button clicked before saving
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("stored");
        const QStringList sop = {"edtInstansi=RSU", "edtJudul=Cuci Tangan", "mmoPengertian=  Arti\n",
                                 "mmoTujuan=Tujuan", "mmoKebijakan=Kebijakan", "mmoProsedur=Langkah 1\nLangkah 2"};
        QTest::newRow("SOP without revision")
            << "adm_reg_5" << sop << QString() << "revisi_sblm, pengertian, prosedur, no"
            << "0|Arti|Langkah 1\nLangkah 2|2";
        QTest::newRow("SOP revising the stored one")
            << "adm_reg_5" << sop << "chkDari" << "revisi_sblm, pengertian, prosedur, no"
            << "1|Arti|Langkah 1\nLangkah 2|2";
        QTest::newRow("circular text as typed")
            << "adm_reg_4" << QStringList({"edtInstansi=RSU", "edtJudul=Libur", "mmoIsi=  Satu\n\nDua  \n"})
            << QString() << "isi, nomor" << "  Satu\n\nDua  \n|001/SE.DIR/RSU/III/2024";
        QTest::newRow("external agreement")
            << "adm_reg_6"
            << QStringList({"edtInstansi=RSU", "edtJudul=Sewa", "edttempat=Solo", "edtpihak1nama=A",
                            "edtpihak1ktp= 123 ", "cbbpihak1wn=Indonesia", "edtpihak1pekerjaan=Dokter",
                            "mmopihak1alamat=Jl. Satu", "edtpihak2nama=B", "edtpihak2ktp=456",
                            "cbbpihak2wn=Malaysia", "edtpihak2pekerjaan=Guru", "mmopihak2alamat=Jl. Dua",
                            "mmoisi=Pasal 1\n", "edtsaksi1=C", "edtsaksi2=D"})
            << "rbeksternal" << "jenis, nomor, pihak1ktp, pihak1wn, isi, tempat"
            << "EKSTERNAL|001/S.PER-EKS/RSU/III/2024|123|Indonesia|Pasal 1|Solo";
    }
    void SavesKindValues()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, typed);
        QFETCH(QString, click);
        QFETCH(QString, columns);
        QFETCH(QString, stored);
        FDb->Exec("INSERT INTO adm_reg_5 (id, no, unit, nomor, tglterbit, judul, aktif) VALUES"
                  " (1, 1, 'RSU', '001/Adm&Keu/RSU/I/2024', '2024-01-05', 'Lama', 1)");
        TfrmTransaksi *form = Entry(table);
        for (const QString &pair : typed) {
            const QString control = pair.section('=', 0, 0);
            const QString text = pair.section(QLatin1Char('='), 1);
            QWidget *editor = form->Editor(control);
            if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
                memo->setFocus();
                memo->selectAll();
                QTest::keyClick(memo, Qt::Key_Delete);
                memo->insertPlainText(text);
            } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
                combo->setEditText(text);
            } else {
                Type(qobject_cast<QLineEdit *>(editor), text);
            }
        }
        if (!click.isEmpty())
            form->findChild<QAbstractButton *>(click)->click();
        if (click == "chkDari")
            Choose(qobject_cast<QComboBox *>(form->Editor("cbx1")), "1");
        FMessages->Answer(true);
        form->btnSimpan->click();
        QVERIFY2(FMessages->Texts().contains("Transaksi berhasil disimpan"), qPrintable(FMessages->Texts().join("; ")));
        const QStringList rows = FDb->Rows("SELECT " + columns + " FROM " + table + " ORDER BY id DESC LIMIT 1");
        QCOMPARE(rows.value(0), stored);
    }

    // The group of a line is chosen from the kind's groups only.
    void LineGroups_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("regulation") << "adm_reg_1" << QStringList({"menimbang", "mengingat", "menetapkan"});
        QTest::newRow("instruction") << "adm_reg_3"
                                     << QStringList({"menimbang", "mengingat", "kepada", "menginstruksikan"});
    }
    void LineGroups()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, groups);
        TfrmTransaksi *form = Entry(table);
        AddLine(form, groups.last(), "x");
        const QModelIndex cell = form->dsTemp->index(0, form->dsTemp->ColumnOfField("jenis"));
        QAbstractItemDelegate *delegate = form->dbgDetail->itemDelegateForIndex(cell);
        std::unique_ptr<QWidget> editor(delegate->createEditor(form->dbgDetail, QStyleOptionViewItem(), cell));
        auto *combo = qobject_cast<QComboBox *>(editor.get());
        QVERIFY(combo);
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        QCOMPARE(offered, groups);
        delegate->setEditorData(combo, cell);
        QCOMPARE(combo->currentText(), groups.last());
    }

    // Esc cancels (an untouched form closes at once), Ctrl+S saves; Ctrl+Shift+S does nothing.
    void EntryKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("saved");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << 0;
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << false << 1;
        QTest::newRow("Ctrl+Shift+S") << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::ShiftModifier) << false << 0;
    }
    void EntryKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closed);
        QFETCH(int, saved);
        TfrmTransaksi *form = Entry("adm_reg_1");
        if (key == Qt::Key_S) {
            FillRegulation(form);
            FMessages->Answer(true);
        }
        QTest::keyClick(Edit(form, "edtJudul"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(form->isVisible(), !closed);
        QCOMPARE(FDb->Scalar("SELECT count(*) FROM adm_reg_1"), QString::number(saved));
    }

    // A new regulation or agreement opens with the keyboard in its first field to type into
    // (the number is automatic and the date preset): text typed at once lands there.
    void NewDocumentTypesIntoFirstField_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("peraturan") << "adm_reg_1";
        QTest::newRow("perjanjian") << "adm_reg_6";
    }
    void NewDocumentTypesIntoFirstField()
    {
        QFETCH(QString, table);
        bool seen = false;
        WhenModal<TfrmTransaksi>([&](TfrmTransaksi *form) {
            seen = true;
            QWidget *focused = QApplication::focusWidget();
            QVERIFY2(focused, "nothing has the focus");
            QTest::keyClicks(focused, "RSU");
            QCOMPARE(Edit(form, "edtInstansi")->text(), QString("RSU"));
            FMessages->Answer(true);
            form->close();
        });
        ShowEntry(Screen(table), QVariant());
        QVERIFY(seen);
    }

    // The line count under the grid follows the lines: a stored regulation's lines, each line
    // added with the add tile (counted while still being typed), each deleted with the delete tile.
    void LineCountFooter()
    {
        FDb->Exec(RegulationRow(1, 3, "2024-02-01 08:00:00", "Tiga baris"));
        FDb->Exec("INSERT INTO adm_reg_1_dtl (id_header, idx, jenis, keterangan) VALUES (1, 1, 'menimbang', 'a'), "
                  "(1, 2, 'menimbang', 'b'), (1, 3, 'mengingat', 'c')");
        TfrmTransaksi *form = Entry("adm_reg_1");
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto *footer = form->findChild<QLabel *>("ftrDetail");
        QVERIFY(footer);
        QVERIFY(footer->isVisible());
        QCOMPARE(footer->text(), QString("Jumlah baris: 0"));
        auto tile = [form](QAction *action) {
            for (QToolButton *button : form->pnlCursor->findChildren<QToolButton *>())
                if (button->defaultAction() == action)
                    return button;
            return static_cast<QToolButton *>(nullptr);
        };
        QVERIFY(tile(form->act_Insert) && tile(form->act_Delete));
        QTest::mouseClick(tile(form->act_Insert), Qt::LeftButton);
        QCOMPARE(footer->text(), QString("Jumlah baris: 1"));
        QVERIFY(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), "x");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::mouseClick(tile(form->act_Insert), Qt::LeftButton);
        QCOMPARE(footer->text(), QString("Jumlah baris: 2"));
        QTest::mouseClick(tile(form->act_Delete), Qt::LeftButton);
        QCOMPARE(footer->text(), QString("Jumlah baris: 1"));

        TfrmTransaksi *stored = Entry("adm_reg_1", 1);
        QCOMPARE(stored->findChild<QLabel *>("ftrDetail")->text(), QString("Jumlah baris: 3"));
    }

    // The view of a document is read-only: no save, "TUTUP" closes it, the lines cannot change.
    void ViewIsReadOnly()
    {
        FDb->Exec(RegulationRow(1, 3, "2024-02-01 08:00:00", "Dilihat"));
        FDb->Exec("INSERT INTO adm_reg_1_dtl (id_header, idx, jenis, keterangan) VALUES (1, 1, 'menimbang', 'a')");
        TfrmDataTrans *list = List("adm_reg_1");
        list->Filter();
        bool seen = false;
        WhenModal<TfrmTransaksi>([&](TfrmTransaksi *form) {
            seen = true;
            QVERIFY(form->ReadOnly());
            QVERIFY(!form->btnSimpan->isVisible());
            QCOMPARE(form->btnBatal->text(), QString("TUTUP"));
            QCOMPARE(Edit(form, "edtJudul")->text(), QString("Dilihat"));
            QVERIFY(Edit(form, "edtJudul")->isReadOnly());
            QVERIFY(!form->act_Insert->isEnabled() || !form->pnlCursor->isEnabled());
            QVERIFY(!(form->dsTemp->flags(form->dsTemp->index(0, 1)) & Qt::ItemIsEditable));
            form->btnBatal->click();
        });
        QVERIFY(list->act_Lihat->isEnabled());
        list->act_Lihat->trigger();
        QVERIFY(seen);
        QVERIFY(FMessages->Texts().isEmpty());
    }

    // Printing a document needs the print right.
    void ReprintNeedsPrintRight()
    {
        FDb->Exec(RegulationRow(1, 3, "2024-02-01 08:00:00"));
        TUser &user = LogInAs(2, 2, false);
        user.hakakses[5] = THakSet({haStatus, haTambah, haUbah});
        TfrmDataTrans *list = List("adm_reg_1");
        list->Filter();
        QVERIFY(!list->act_Reprint->isEnabled());
        list->act_Reprint->setEnabled(true);
        list->act_Reprint->trigger();
        QCOMPARE(FMessages->Texts(), QStringList({"Anda tidak diperkenankan mengakses menu ini"}));
    }

    // Ctrl+Shift+F11 ("Layout") opens the document's template in the designer (print, PDF and
    // "Simpan" over the template every workstation prints with) only with the print right.
    void LayoutNeedsPrintRight_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("print right") << true;
        QTest::newRow("level 2 without the print right") << false;
    }
    void LayoutNeedsPrintRight()
    {
        QFETCH(bool, print);
        FDb->Exec(RegulationRow(1, 3, "2024-02-01 08:00:00"));
        SetReportFolder(qEnvironmentVariable("INV_SOURCE_DIR") + "/resources/report/");
        TUser &user = LogInAs(2, 2, false);
        user.hakakses[5] = print ? THakSet::All() : THakSet({haStatus, haTambah, haUbah, haHapus});
        TfrmDataTrans *list = List("adm_reg_1");
        list->Filter();
        ShowActive(list);
        QCOMPARE(list->act_LayoutNota->isEnabled(), print);
        list->dbgDaftar->setFocus();
        QTest::keyClick(list->dbgDaftar, Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier);
        QList<QPointer<TReportDesigner>> designers;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *designer = qobject_cast<TReportDesigner *>(w))
                designers << designer;
        QCOMPARE(designers.size(), print ? 1 : 0);
        for (const QPointer<TReportDesigner> &designer : designers)
            delete designer.data();
        if (!print) {
            // Run another way, the action is refused by its handler.
            list->act_LayoutNota->setEnabled(true);
            list->act_LayoutNota->trigger();
            QCOMPARE(FMessages->Texts(), QStringList({"Anda tidak diperkenankan mengakses menu ini"}));
        }
    }

    // Delete asks first; Yes removes the document with its lines and reads the list again.
    void DeleteDocument_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("yes") << true << QStringList({"Dua"});
        QTest::newRow("no") << false << QStringList({"Satu", "Dua"});
    }
    void DeleteDocument()
    {
        QFETCH(bool, yes);
        QFETCH(QStringList, left);
        FDb->Exec(RegulationRow(1, 1, "2024-02-01 08:00:00", "Satu"));
        FDb->Exec(RegulationRow(2, 2, "2024-03-01 08:00:00", "Dua"));
        FDb->Exec("INSERT INTO adm_reg_1_dtl (id_header, idx, jenis, keterangan) VALUES (1, 1, 'menimbang', 'a')");
        TfrmDataTrans *list = List("adm_reg_1");
        list->Filter();
        QVERIFY(list->qryDaftar->Locate("id", {"1"}));
        FMessages->Answer(yes);
        list->act_Delete->trigger();
        QCOMPARE(FMessages->Texts(), QStringList({"Yakin ingin menghapus data?"}));
        QCOMPARE(Column(list->qryDaftar, "judul"), left);
        QCOMPARE(FDb->Rows("SELECT judul FROM adm_reg_1 ORDER BY id"), left);
        QCOMPARE(FDb->Scalar("SELECT count(*) FROM adm_reg_1_dtl"), yes ? QString("0") : QString("1"));
    }

    // The list's add and edit buttons open the entry form of a new and of the current document,
    // and a user without the add right gets the refusal instead.
    void ListOpensEntry_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("addRight");
        QTest::addColumn<QVariant>("id"); // of the entry form; invalid: no form
        QTest::newRow("add") << "_Insert" << true << QVariant(QVariant().toString());
        QTest::newRow("edit") << "_Edit" << true << QVariant(1);
        QTest::newRow("add without right") << "_Insert" << false << QVariant();
    }
    void ListOpensEntry()
    {
        QFETCH(QString, action);
        QFETCH(bool, addRight);
        QFETCH(QVariant, id);
        FDb->Exec(RegulationRow(1, 3, "2024-02-01 08:00:00"));
        if (!addRight) {
            TUser &user = LogInAs(2, 2, false);
            user.hakakses[5] = THakSet({haStatus, haUbah});
        }
        TfrmDataTrans *list = List("adm_reg_1");
        list->Filter();
        QVariant seen;
        if (id.isValid())
            WhenModal<TfrmTransaksi>([&seen](TfrmTransaksi *form) {
                seen = form->DocumentId().isNull() ? QVariant(QString()) : form->DocumentId();
                form->btnBatal->click();
            });
        list->findChild<QAction *>(action)->setEnabled(true);
        list->findChild<QAction *>(action)->trigger();
        if (id.isValid()) {
            QCOMPARE(seen.toString(), id.toString());
            QVERIFY(FMessages->Texts().isEmpty());
        } else {
            QCOMPARE(FMessages->Texts(), QStringList({"Anda tidak diperkenankan mengakses menu ini"}));
        }
    }
};

QTEST_MAIN(TDocumentsTest)
#include "Documents.moc"
