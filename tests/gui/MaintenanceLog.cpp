// The maintenance log of one asset: opened from the register's row, an entry typed the Indonesian
// way is recorded, listed with the total, loaded back for a change and deleted after the
// question; the buttons follow the rights; an entry after the asset's disposal is refused with
// its message.
#include "GuiSteps.h"
#include "ModalDriver.h"
#include "SchemaFixture.h"
#include "ScriptedMessages.h"
#include "TypedValueCases.h"

#include "framework/DateEdit.h"
#include "framework/NumberEdit.h"
#include "inventaris/life/MaintenanceDialog.h"
#include "inventaris/register/RegisterForm.h"
#include "inventaris/register/RegisterScreens.h"

#include "auth/User.h"
#include "catalogue/AssetDisposal.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/Decimal.h"
#include "util/KvFunctions.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace TestSupport;

class TMaintenanceLogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;
    TScriptedMessages FMessages;
    int FAsset = 0;

    static void Type(TfrmInv_Pemeliharaan &log, const QDate &date, const QString &kind, const QString &cost)
    {
        log.edtTanggal->setDate(date);
        log.cboJenis->setCurrentText(kind);
        log.edtPelaksana->setText("CV Sejuk Abadi");
        log.edtBiaya->setText(cost);
        log.edtKeterangan->setText("semester 1");
    }

private slots:
    void initTestCase()
    {
        FFixture = std::make_unique<TSchemaFixture>("pemeliharaan", [](TTestDatabase &db) {
            db.Exec("INSERT INTO inv_skpd (kode, nama) VALUES ('1', 'RSUD')");
            db.Exec("INSERT INTO inv_pemilikbarang (kode, nama) VALUES ('12', 'Pemda')");
            db.Exec("INSERT INTO inv_satuankerja (kode, nama) VALUES ('01', 'Dinkes')");
            db.Exec("INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('01', '01', 'Umum')");
            db.Exec("INSERT INTO inv_tahunbarang (kode, nama) VALUES ('T', '2020')");
            db.Exec("INSERT INTO inv_ruang (kodegolongan, kodebidang, kodekelompok, kodesubkelompok, kodesubsubkelompok,"
                    " kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, kodetahunpembelian,"
                    " kodesatuankerja, kodesubsatuankerja, nomorregister, nama, kondisi, namaruang, kodeskpd) VALUES"
                    " ('02', '03', '01', '01', '001', '12', '33', '02', '01', '01', 'T', '01', '01', '0001', 'AC Split',"
                    " 'Baik', 'Poli Anak', '1')");
        });
        FAsset = FFixture->Db().Scalar("SELECT MAX(idbarang) FROM inv_ruang").toInt();
    }
    void init()
    {
        QVERIFY(FFixture->Begin());
        FMessages.Clear();
        CurrentUser().iduser = 1;
        CurrentUser().fullaccess = true;
        CurrentUser().hakakses = {};
    }
    void cleanupTestCase()
    {
        KvDB()->MainConnection()->Close();
        FFixture.reset();
    }

    // "Pemeliharaan" in the room register's strip opens the log of the current row.
    void OpenedFromTheRegister()
    {
        std::unique_ptr<TfrmInvRegister> form(CreateRegisterForm(RuanganRegister()));
        form->OpenRegister();
        form->show();
        QVERIFY(form->btnPemeliharaan->isEnabled());
        QString heading;
        WhenModal<TfrmInv_Pemeliharaan>([&heading](TfrmInv_Pemeliharaan *log) {
            for (QLabel *label : log->findChildren<QLabel *>())
                heading += label->text() + "\n";
            log->btnOK->click();
        });
        QTest::mouseClick(form->btnPemeliharaan, Qt::LeftButton);
        FailPendingModals();
        QVERIFY2(heading.contains("02.03.01.01.001.0001 - AC Split (Ruangan)"), qPrintable(heading));
        form->close();
    }

    // A clerk types an entry with the keyboard only: Enter walks the fields and lands on "Simpan"
    // (not on "Baru", which would empty the form), Enter there saves. Typing not saved is not
    // dropped by Esc or "Baru" without a question; Ctrl+S saves from any field.
    void TypedWithTheKeyboard()
    {
        TfrmInv_Pemeliharaan log("inv_ruang", FAsset);
        log.show();
        QVERIFY(QTest::qWaitForWindowActive(&log));
        log.edtTanggal->setFocus();
        QCOMPARE(QApplication::focusWidget(), log.edtTanggal);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), log.cboJenis->lineEdit() ? static_cast<QWidget *>(log.cboJenis)
                                                                      : log.cboJenis);
        log.cboJenis->lineEdit()->selectAll();
        QTest::keyClicks(log.cboJenis->lineEdit(), "Perbaikan kompresor");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "CV Sejuk");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), log.edtBiaya);
        QTest::keyClicks(log.edtBiaya, "350000");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "ganti kapasitor");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), log.btnSimpan);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(FMessages.Texts(), QStringList());
        QCOMPARE(FFixture->Db().Rows("SELECT jenis, pelaksana, biaya, keterangan FROM inv_pemeliharaan"),
                 QStringList{"Perbaikan kompresor|CV Sejuk|350000.0000|ganti kapasitor"});

        // Typed, not saved: Esc asks; No keeps the dialog and the typing.
        log.edtKeterangan->setFocus();
        QTest::keyClicks(log.edtKeterangan, " dan fan");
        FMessages.Answer(false);
        QTest::keyClick(log.edtKeterangan, Qt::Key_Escape);
        QCOMPARE(FMessages.Texts().size(), 1);
        QVERIFY(FMessages.Texts().first().startsWith("Data pemeliharaan yang diketik belum disimpan."));
        QVERIFY(log.isVisible());
        QCOMPARE(log.edtKeterangan->text(), "ganti kapasitor dan fan");
        // "Baru" asks too; Ctrl+S saves the change.
        QTest::mouseClick(log.btnBaru, Qt::LeftButton);
        QCOMPARE(log.edtKeterangan->text(), "ganti kapasitor dan fan");
        QTest::keyClick(log.edtKeterangan, Qt::Key_S, Qt::ControlModifier);
        // (a button's shortcut presses it the way a click looks: a moment later)
        QTRY_COMPARE(FFixture->Db().Scalar("SELECT keterangan FROM inv_pemeliharaan"), "ganti kapasitor dan fan");
        // Saved: Esc closes without a question.
        FMessages.Clear();
        QTest::keyClick(log.edtKeterangan, Qt::Key_Escape);
        QCOMPARE(FMessages.Texts(), QStringList());
        QVERIFY(!log.isVisible());
    }

    void AddChangeDelete()
    {
        TfrmInv_Pemeliharaan log("inv_ruang", FAsset);
        QCOMPARE(log.Log()->RecordCount(), 0);
        QCOMPARE(log.EntryId(), 0);
        Type(log, QDate(2024, 3, 4), "Servis berkala", "1.500.000,50");
        QTest::mouseClick(log.btnSimpan, Qt::LeftButton);
        QCOMPARE(FMessages.Texts(), QStringList());
        QCOMPARE(FFixture->Db().Rows("SELECT register, idbarang, tanggal, jenis, pelaksana, biaya, keterangan FROM inv_pemeliharaan"),
                 QStringList{QString("inv_ruang|%1|2024-03-04|Servis berkala|CV Sejuk Abadi|1500000.5000|semester 1").arg(FAsset)});
        QCOMPARE(log.Log()->RecordCount(), 1);
        QCOMPARE(log.lblTotal->text(), "1 pemeliharaan, jumlah biaya Rp 1.500.000,50");
        QVERIFY(log.EntryId() > 0);

        // A second one, then the first loaded back from the list and changed.
        QTest::mouseClick(log.btnBaru, Qt::LeftButton);
        QCOMPARE(log.EntryId(), 0);
        QVERIFY(log.edtBiaya->text().isEmpty());
        Type(log, QDate(2024, 9, 1), "Kalibrasi", "250000");
        QTest::mouseClick(log.btnSimpan, Qt::LeftButton);
        QCOMPARE(log.lblTotal->text(), "2 pemeliharaan, jumlah biaya Rp 1.750.000,50");
        log.grdPemeliharaan->selectRow(0);
        QCOMPARE(log.cboJenis->currentText(), "Servis berkala");
        QCOMPARE(log.edtTanggal->date(), QDate(2024, 3, 4));
        QCOMPARE(log.edtBiaya->ValueText(), "1500000.5");
        log.edtBiaya->setText("1.600.000");
        QTest::mouseClick(log.btnSimpan, Qt::LeftButton);
        QCOMPARE(FFixture->Db().Rows("SELECT jenis, biaya FROM inv_pemeliharaan ORDER BY tanggal"),
                 (QStringList{"Servis berkala|1600000.0000", "Kalibrasi|250000.0000"}));

        // Deleted only after the question is answered yes.
        FMessages.Answer(false);
        QTest::mouseClick(log.btnHapusEntri, Qt::LeftButton);
        QCOMPARE(FFixture->Db().Scalar("SELECT COUNT(*) FROM inv_pemeliharaan"), "2");
        FMessages.Answer(true);
        QTest::mouseClick(log.btnHapusEntri, Qt::LeftButton);
        QCOMPARE(FFixture->Db().Rows("SELECT jenis FROM inv_pemeliharaan"), QStringList{"Kalibrasi"});
        QCOMPARE(log.Log()->RecordCount(), 1);
        QCOMPARE(log.EntryId(), 0);
    }

    // The shared table of typed numbers typed with real keys into the cost and left with Tab,
    // then "Simpan" clicked: a readable cost is saved exactly; a refused one stays as typed with
    // the focus and the reader's message, and the click saves nothing (one message per action).
    void TypedCosts_data() { AddNumberCases(); }
    void TypedCosts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, value);
        QFETCH(QString, message);
        TfrmInv_Pemeliharaan log("inv_ruang", FAsset);
        log.show();
        QVERIFY(QTest::qWaitForWindowActive(&log));
        log.edtBiaya->setFocus();
        KeyClicks(log.edtBiaya, typed);
        QCOMPARE(log.edtBiaya->text(), typed); // every key went in, none dropped
        QTest::keyClick(log.edtBiaya, Qt::Key_Tab);
        if (message.isEmpty()) {
            QCOMPARE(FMessages.Texts(), QStringList());
            QTest::mouseClick(log.btnSimpan, Qt::LeftButton);
            QCOMPARE(FMessages.Texts(), QStringList());
            QCOMPARE(TDecimal::Parse(FFixture->Db().Scalar("SELECT biaya FROM inv_pemeliharaan")).Trimmed().ToPlain(),
                     value);
            return;
        }
        QCOMPARE(FMessages.Texts().size(), 1);
        QVERIFY2(FMessages.LastText().contains(message), qPrintable(FMessages.LastText()));
        QCOMPARE(QApplication::focusWidget(), log.edtBiaya);
        QCOMPARE(log.edtBiaya->text(), typed);
        FMessages.Clear();
        QTest::mouseClick(log.btnSimpan, Qt::LeftButton);
        QCOMPARE(FMessages.Texts().size(), 1);
        QVERIFY2(FMessages.LastText().contains(message), qPrintable(FMessages.LastText()));
        QCOMPARE(log.edtBiaya->text(), typed);
        QCOMPARE(FFixture->Db().Scalar("SELECT COUNT(*) FROM inv_pemeliharaan"), "0");
    }

    // The shared table of typed dates typed with real keys into the date, then "Simpan" clicked
    // with the date still in the field: a date is saved; a refused text stays with its message
    // and nothing is saved. Ctrl+A selects the typed text.
    void TypedDates_data() { AddDateCases(); }
    void TypedDates()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QString, message);
        TfrmInv_Pemeliharaan log("inv_ruang", FAsset);
        log.show();
        QVERIFY(QTest::qWaitForWindowActive(&log));
        QLineEdit *text = log.edtTanggal->findChild<QLineEdit *>();
        log.edtTanggal->setFocus();
        QTest::keyClick(log.edtTanggal, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(text->selectedText(), text->text());
        QTest::keyClick(log.edtTanggal, Qt::Key_Delete);
        QTest::keyClicks(log.edtTanggal, typed);
        QCOMPARE(text->text(), typed);
        QTest::mouseClick(log.btnSimpan, Qt::LeftButton);
        if (message.isEmpty()) {
            QCOMPARE(FMessages.Texts(), QStringList());
            QCOMPARE(FFixture->Db().Scalar("SELECT tanggal FROM inv_pemeliharaan"), date.toString(Qt::ISODate));
            QCOMPARE(text->text(), FormatDate("dd mmmm yyyy", date.startOfDay()));
            return;
        }
        QCOMPARE(FMessages.Texts().size(), 1);
        QVERIFY2(FMessages.LastText().contains(message), qPrintable(FMessages.LastText()));
        QCOMPARE(QApplication::focusWidget(), log.edtTanggal);
        QCOMPARE(text->text(), typed);
        QCOMPARE(FFixture->Db().Scalar("SELECT COUNT(*) FROM inv_pemeliharaan"), "0");
        // Left with Tab: the same message, the text stays for correction.
        FMessages.Clear();
        QTest::keyClick(log.edtTanggal, Qt::Key_Tab);
        QCOMPARE(FMessages.Texts().size(), 1);
        QVERIFY2(FMessages.LastText().contains(message), qPrintable(FMessages.LastText()));
        QCOMPARE(QApplication::focusWidget(), log.edtTanggal);
        QCOMPARE(text->text(), typed);
    }

    // Which buttons a user may press: "Baru" and "Simpan" of a new entry with the add right,
    // "Simpan" of a listed entry with the change right, "Hapus" with the delete right.
    void ButtonsFollowRights_data()
    {
        QTest::addColumn<int>("rights"); // THakSet bits
        QTest::addColumn<QString>("newEntry"); // Baru, Simpan, Hapus enabled: "1" / "0"
        QTest::addColumn<QString>("listed");
        QTest::newRow("view only") << int(THakSet{haStatus}.Bits()) << "000" << "000";
        QTest::newRow("add") << int(THakSet{haStatus, haTambah}.Bits()) << "110" << "100";
        QTest::newRow("change") << int(THakSet{haStatus, haUbah}.Bits()) << "000" << "010";
        QTest::newRow("delete") << int(THakSet{haStatus, haHapus}.Bits()) << "000" << "001";
    }
    void ButtonsFollowRights()
    {
        QFETCH(int, rights);
        QFETCH(QString, newEntry);
        QFETCH(QString, listed);
        FFixture->Db().Exec(QString("INSERT INTO inv_pemeliharaan (register, idbarang, tanggal, jenis, biaya)"
                                    " VALUES ('inv_ruang', %1, '2024-01-02', 'Perbaikan', 100)")
                                .arg(FAsset));
        CurrentUser().fullaccess = false;
        CurrentUser().hakakses[55] = THakSet::FromBits(quint8(rights));
        TfrmInv_Pemeliharaan log("inv_ruang", FAsset);
        auto enabled = [&log] {
            QString bits;
            for (QPushButton *b : {log.btnBaru, log.btnSimpan, log.btnHapusEntri})
                bits += b->isEnabled() ? '1' : '0';
            return bits;
        };
        QCOMPARE(enabled(), newEntry);
        log.grdPemeliharaan->selectRow(0);
        QVERIFY(log.EntryId() > 0);
        QCOMPARE(enabled(), listed);
    }

    // An asset disposed on 2024-06-30 takes no entry from that day on: the message names the decree.
    void RefusedAfterDisposal()
    {
        DisposeAsset(*KvDB(), {"inv_ruang", FAsset, "SK 7/2024", QDate(2024, 6, 30), "Dimusnahkan", QString(), QString()});
        TfrmInv_Pemeliharaan log("inv_ruang", FAsset);
        Type(log, QDate(2024, 7, 1), "Perbaikan", "1000");
        QTest::mouseClick(log.btnSimpan, Qt::LeftButton);
        QCOMPARE(FMessages.Entries().size(), 1);
        QVERIFY2(FMessages.LastText().contains("SK 7/2024") && FMessages.LastText().contains("30-06-2024"),
                 qPrintable(FMessages.LastText()));
        QCOMPARE(FFixture->Db().Scalar("SELECT COUNT(*) FROM inv_pemeliharaan"), "0");
        Type(log, QDate(2024, 6, 29), "Perbaikan", "1000");
        QTest::mouseClick(log.btnSimpan, Qt::LeftButton);
        QCOMPARE(FFixture->Db().Scalar("SELECT COUNT(*) FROM inv_pemeliharaan"), "1");
    }
};

QTEST_MAIN(TMaintenanceLogTest)
#include "MaintenanceLog.moc"
