// The employee master and the employee look-up against a database made as "Buat Database"
// leaves it: the look-up by keyword, "NewData" with and without the add right, the excluding
// condition, the record returned; the screen's required fields, birth date, pick lists and the
// duplicate NIK; and employees kept in a sibling application's database.
#include "FormTeardown.h"
#include "GuiSteps.h"
#include "ModalDriver.h"
#include "SchemaFixture.h"
#include "ScriptedMessages.h"

#include "admin/KaryawanUnit.h"
#include "framework/FormRoutines.h"
#include "util/KvFunctions.h"

#include "auth/User.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace TestSupport;

namespace {

void LoginWith(THakSet rightsOnKaryawan)
{
    LogInAs(1, 1, false).hakakses[4] = rightsOnKaryawan;
}

} // namespace

class TKaryawanTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;
    TTestDatabase *FDb = nullptr;
    std::unique_ptr<TScriptedMessages> FMessages;

    QString Scalar(const QString &sql) { return FDb->Scalar(sql); }

private slots:
    // The positions and employees every test starts from.
    void initTestCase()
    {
        FFixture = std::make_unique<TSchemaFixture>("karyawan", [](TTestDatabase &db) {
            db.Exec("insert into jabatan (id, nama) values (1, 'Direktur'), (2, 'Perawat')");
            db.Exec("insert into karyawan (idkaryawan, nik, noktp, nama, alamat, tptlahir, idjabatan) values "
                    "(1, 'K001', '3301', 'Budi Santoso', 'Jl. Melati 5', 'Semarang', 1), "
                    "(2, 'K002', '3302', 'Citra Lestari', 'Jl. Mawar 7', 'Solo', 2), "
                    "(3, 'K003', '3303', 'Ani Budiman', 'jl. kenanga 9', 'Kudus', null), "
                    "(4, 'K004', null, 'Dewi', 'Jl. Budi Utomo 1', 'Pati', 2)");
        });
        FDb = &FFixture->Db();
    }

    void init()
    {
        FMessages = std::make_unique<TScriptedMessages>();
        QVERIFY(FFixture->Begin());
        QVERIFY(KvDB()->dbklinova.isEmpty());
        LoginWith(THakSet::All());
    }

    void cleanup()
    {
        EndDatabaseTest();
        FMessages.reset();
    }

    // The keyword filters every column without regard to case, in the order of the numbers;
    // emptying the search box shows every row the condition admits; the chosen row fills the
    // record.
    void PickByKeyword()
    {
        QStringList shown, all;
        WhenModal<TfrmDataKaryawan>([&](TfrmDataKaryawan *pick) {
            QVERIFY(pick->SelectMode());
            QCOMPARE(pick->edtKeyword->text(), QString("Budi"));
            shown = Column(pick->qryDaftar, "nama");
            pick->edtKeyword->clear();
            all = Column(pick->qryDaftar, "nama");
            pick->edtKeyword->setText("budi");
            QVERIFY(pick->qryDaftar->Locate("idkaryawan", {"3"}));
            pick->act_Pilih->trigger();
        });
        TDataKaryawan data;
        data.Nik = "old";
        QVERIFY(PickKaryawan("Budi", "", data));
        QCOMPARE(shown, (QStringList{"Budi Santoso", "Ani Budiman", "Dewi"}));
        QCOMPARE(all.size(), 4);
        QCOMPARE(data.IdKaryawan, QVariant(3));
        QCOMPARE(data.Nik, QString("K003"));
        QCOMPARE(data.Nama, QString("Ani Budiman"));
        QCOMPARE(data.Alamat, QString("jl. kenanga 9"));
        QCOMPARE(data.TptLahir, QString("Kudus"));
        QCOMPARE(data.NoKtp, QString("3303"));
        // No position: an empty name and a null id.
        QCOMPARE(data.Jabatan, QString());
        QVERIFY(data.IdJabatan.isNull());

        WhenModal<TfrmDataKaryawan>([](TfrmDataKaryawan *pick) {
            QVERIFY(pick->qryDaftar->Locate("idkaryawan", {"2"}));
            pick->act_Pilih->trigger();
        });
        QVERIFY(PickKaryawan("", "", data));
        QCOMPARE(data.Jabatan, QString("Perawat"));
        QCOMPARE(data.IdJabatan, QVariant(2));

        // Left without a choice: only the id is emptied.
        WhenModal<TfrmDataKaryawan>([](TfrmDataKaryawan *pick) { pick->btnClose->click(); });
        QVERIFY(!PickKaryawan("", "", data));
        QVERIFY(data.IdKaryawan.isNull());
        QCOMPARE(data.Nama, QString("Citra Lestari"));
    }

    // A condition that excludes employees never offers them, whatever the keyword.
    void PickWithCondition_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no keyword") << "" << QStringList{"K002", "K004"};
        QTest::newRow("keyword") << "budi" << QStringList{"K004"};
        QTest::newRow("excluded only") << "santoso" << QStringList{};
    }
    void PickWithCondition()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, expected);
        FDb->Exec("create table hadir (iddireksi int)");
        FDb->Exec("insert into hadir values (1), (3)");
        QStringList shown;
        WhenModal<TfrmDataKaryawan>([&](TfrmDataKaryawan *pick) {
            shown = Column(pick->qryDaftar, "nik");
            pick->btnClose->click();
        });
        TDataKaryawan data;
        PickKaryawan(keyword, " and idkaryawan not in (select iddireksi from hadir)", data);
        QCOMPARE(shown, expected);
    }

    // "NewData" with the add right starts a new employee with the focus in the NIK field; the
    // saved employee can be chosen. Without the add right the whole list opens without a new row
    // and without the button bar when the view right is missing too.
    void PickNewData_data()
    {
        QTest::addColumn<int>("rights"); // bits of the rights on module 4
        QTest::addColumn<bool>("inserting");
        QTest::addColumn<bool>("buttons");
        QTest::newRow("add right") << int(THakSet({haStatus, haTambah}).Bits()) << true << true;
        QTest::newRow("view only") << int(THakSet({haStatus}).Bits()) << false << true;
        QTest::newRow("no right") << 0 << false << false;
    }
    void PickNewData()
    {
        QFETCH(int, rights);
        QFETCH(bool, inserting);
        QFETCH(bool, buttons);
        LoginWith(THakSet::FromBits(quint8(rights)));
        bool seen = false;
        WhenModal<TfrmDataKaryawan>([&](TfrmDataKaryawan *pick) {
            seen = true;
            QCOMPARE(pick->edtKeyword->text(), QString());
            QCOMPARE(!pick->pnlButton->isHidden(), buttons);
            QCOMPARE(pick->qryDaftar->State(), inserting ? dsInsert : dsBrowse);
            if (!inserting) {
                QCOMPARE(pick->qryDaftar->RecordCount(), 4);
                pick->btnClose->click();
                return;
            }
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(pick->edtKode));
            Type(pick->edtKode, "K010");
            Type(pick->edtNama, "Eka Putri");
            pick->btnPost->click();
            QCOMPARE(pick->qryDaftar->State(), dsBrowse);
            QCOMPARE(pick->qryDaftar->AsString("nik"), QString("K010"));
            pick->act_Pilih->trigger();
        });
        TDataKaryawan data;
        const bool chosen = PickKaryawan("NewData", "", data);
        QVERIFY(seen);
        QCOMPARE(chosen, inserting);
        if (inserting) {
            QCOMPARE(data.Nama, QString("Eka Putri"));
            QCOMPARE(data.IdKaryawan.toString(), Scalar("select idkaryawan from karyawan where nik = 'K010'"));
            QVERIFY(data.IdJabatan.isNull());
        }
    }

    // The screen: its list, the required fields in order, a new employee with birth date, place
    // of birth, sex and blood group read back as saved, and a duplicate NIK refused by the server.
    void ScreenSavesEmployee()
    {
        auto *form = qobject_cast<TfrmDataKaryawan *>(ShowKaryawan(nullptr));
        QVERIFY2(form, qPrintable(FMessages->Texts().join(" / ")));
        form->resize(1000, 600);
        form->show();
        QApplication::setActiveWindow(form);
        QCOMPARE(form->windowTitle(), QString("Data Karyawan"));
        QCOMPARE(form->ModuleNo(), 4);
        QCOMPARE(form->minimumSize(), QSize(800, 500));
        QCOMPARE(form->qryDaftar->RecordCount(), 4);
        QCOMPARE(form->dsDaftar->headerData(0, Qt::Horizontal).toString(), QString("NIK"));
        QCOMPARE(form->dsDaftar->headerData(1, Qt::Horizontal).toString(), QString("Nama"));
        QVERIFY(form->pnlDetail->isVisible());

        form->act_Insert->trigger();
        QCOMPARE(form->qryDaftar->State(), dsInsert);
        Type(form->edtKode, "   ");
        form->btnPost->click();
        QCOMPARE(FMessages->LastText(), QString("Kode karyawan harus diisi"));
        Type(form->edtKode, "K020");
        form->btnPost->click();
        QCOMPARE(FMessages->LastText(), QString("Nama karyawan harus diisi"));
        FMessages->Clear();
        Type(form->edtNama, "Fajar");
        Type(form->edtTptLahir, "Demak");
        QDateTimeEdit *picker = form->DatePickerOf(form->edtTglLahir);
        QVERIFY(picker && picker->isVisible());
        picker->setDate(QDate(1990, 2, 14));
        form->cbxJnsKelamin->setCurrentText("Perempuan");
        form->cbxGolDarah->setCurrentText("AB");
        form->mmoAlamat->setPlainText("Jl. Pemuda 3");
        form->btnPost->click();
        QVERIFY2(FMessages->Texts().isEmpty(), qPrintable(FMessages->Texts().join(" / ")));
        QCOMPARE(Scalar("select concat_ws(',', tgllahir, tptlahir, goldarah, jnskelamin, alamat, isnull(idjabatan)) "
                        "from karyawan where nik = 'K020'"),
                 QString("1990-02-14,Demak,AB,Perempuan,Jl. Pemuda 3,1"));
        QCOMPARE(form->qryDaftar->RecordCount(), 5);
        QCOMPARE(form->qryDaftar->AsString("nik"), QString("K020"));
        QVERIFY(!form->edtTglLahir->isHidden() || !form->edtTglLahir->parentWidget()->isHidden());

        // A new row whose birth date was never touched gets today's date.
        form->act_Insert->trigger();
        Type(form->edtKode, "K021");
        Type(form->edtNama, "Gita");
        form->btnPost->click();
        QCOMPARE(Scalar("select tgllahir = current_date from karyawan where nik = 'K021'"), QString("1"));

        // The same NIK again: the server refuses it, the row stays in editing.
        form->act_Insert->trigger();
        Type(form->edtKode, "K001");
        Type(form->edtNama, "Budi Lain");
        form->btnPost->click();
        QVERIFY2(FMessages->LastText().startsWith("Terjadi duplikasi data\nPesan : "), qPrintable(FMessages->LastText()));
        QCOMPARE(form->qryDaftar->State(), dsInsert);
        QCOMPARE(Scalar("select count(*) from karyawan where nik = 'K001'"), QString("1"));
        form->btnCancel->click();
        QCOMPARE(form->qryDaftar->State(), dsBrowse);
    }

    // The address is a memo like every other: Enter starts a new line, Tab moves on.
    void AddressTakesLineBreaks()
    {
        auto *form = qobject_cast<TfrmDataKaryawan *>(ShowKaryawan(nullptr));
        QVERIFY2(form, qPrintable(FMessages->Texts().join(" / ")));
        form->show();
        QApplication::setActiveWindow(form);
        form->act_Insert->trigger();
        form->mmoAlamat->setFocus();
        QTest::keyClicks(form->mmoAlamat, "Jl. Pemuda 3");
        QTest::keyClick(form->mmoAlamat, Qt::Key_Return);
        QTest::keyClicks(form->mmoAlamat, "Semarang");
        QCOMPARE(form->mmoAlamat->toPlainText(), QString("Jl. Pemuda 3\nSemarang"));
        QTest::keyClick(form->mmoAlamat, Qt::Key_Tab);
        QVERIFY(!form->mmoAlamat->hasFocus());
        form->btnCancel->click();
        QCOMPARE(form->qryDaftar->State(), dsBrowse);
    }

    // A birth date typed by hand in the usual forms, month names in any case included, is read
    // and saved; a text that is no date is refused with the reader's message when the field is
    // left and again when the row is saved, stays as typed and nothing is saved. Once saved, the
    // list and the detail field show the date in one form.
    void TypedBirthDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("saved");
        QTest::addColumn<QString>("message"); // part of the refusal; empty when read
        QTest::newRow("slashes") << "14/03/2024" << QDate(2024, 3, 14) << "";
        QTest::newRow("dashes, short year") << "14-3-24" << QDate(2024, 3, 14) << "";
        QTest::newRow("month name") << "14 Maret 2024" << QDate(2024, 3, 14) << "";
        QTest::newRow("short month, lower case") << "1 des 2023" << QDate(2023, 12, 1) << "";
        QTest::newRow("month name, upper case") << "5 AGUSTUS 1990" << QDate(1990, 8, 5) << "";
        QTest::newRow("stored form") << "2024-03-14" << QDate(2024, 3, 14) << "";
        QTest::newRow("no such day") << "31/02/2024" << QDate() << "Februari 2024 hanya sampai tanggal 29";
        QTest::newRow("no year") << "14 Maret" << QDate() << "bukan tanggal";
        QTest::newRow("no month of that name") << "14 Maretta 2024" << QDate() << "bukan tanggal";
    }
    void TypedBirthDate()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, saved);
        auto *form = qobject_cast<TfrmDataKaryawan *>(ShowKaryawan(nullptr));
        QVERIFY(form);
        ShowActive(form);
        form->act_Insert->trigger();
        Type(form->edtKode, "K030");
        Type(form->edtNama, "Hadi");
        QDateTimeEdit *picker = form->DatePickerOf(form->edtTglLahir);
        QVERIFY(picker && picker->isVisible());
        picker->setFocus();
        picker->findChild<QLineEdit *>()->selectAll();
        QTest::keyClick(picker, Qt::Key_Delete);
        QTest::keyClicks(picker, typed);
        LeaveField(picker); // leaving the picker reads what was typed
        QFETCH(QString, message);
        if (!message.isEmpty()) {
            QCOMPARE(FMessages->Texts().size(), 1);
            QVERIFY2(FMessages->LastText().contains(message), qPrintable(FMessages->LastText()));
            QCOMPARE(picker->findChild<QLineEdit *>()->text(), typed);
            form->btnPost->click();
            QCOMPARE(FMessages->Texts().size(), 2);
            QVERIFY2(FMessages->LastText().contains(message), qPrintable(FMessages->LastText()));
            QCOMPARE(picker->findChild<QLineEdit *>()->text(), typed);
            QCOMPARE(Scalar("select count(*) from karyawan where nik = 'K030'"), QString("0"));
            form->btnCancel->click();
            return;
        }
        form->btnPost->click();
        QVERIFY2(FMessages->Texts().isEmpty(), qPrintable(FMessages->Texts().join(" / ")));
        QCOMPARE(Scalar("select tgllahir from karyawan where nik = 'K030'"), saved.toString("yyyy-MM-dd"));
        const QString shown = saved.toString("dd-MM-yyyy");
        QCOMPARE(form->qryDaftar->FieldByName("tgllahir").DisplayText(), shown);
        QCOMPARE(form->edtTglLahir->text(), shown);
        form->act_Edit->trigger();
        QCOMPARE(picker->text(), FormatDate("dd mmmm yyyy", QDateTime(saved, QTime(0, 0))));
        form->btnCancel->click();
    }

    // With the sibling application's database known, the employees are read from it and a new
    // employee is written to it, so it appears in the list.
    void SiblingDatabase()
    {
        TTestDatabase sibling("klinova");
        sibling.Exec("create table jabatan like `" + FDb->Name() + "`.jabatan");
        sibling.Exec("create table karyawan like `" + FDb->Name() + "`.karyawan");
        sibling.Exec("insert into karyawan (idkaryawan, nik, nama) values (7, 'S007', 'Sibling Satu')");
        KvDB()->dbklinova = sibling.Name();
        auto *form = qobject_cast<TfrmDataKaryawan *>(ShowKaryawan(nullptr));
        QVERIFY(form);
        form->show();
        QCOMPARE(Column(form->qryDaftar, "nik"), QStringList{"S007"});
        form->act_Insert->trigger();
        Type(form->edtKode, "S008");
        Type(form->edtNama, "Sibling Dua");
        form->btnPost->click();
        QVERIFY2(FMessages->Texts().isEmpty(), qPrintable(FMessages->Texts().join(" / ")));
        QCOMPARE(form->qryDaftar->RecordCount(), 2);
        QCOMPARE(sibling.Scalar("select nama from karyawan where nik = 'S008'"), QString("Sibling Dua"));
        QCOMPARE(Scalar("select count(*) from karyawan where nik = 'S008'"), QString("0"));
        form->CloseForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TKaryawanTest)
#include "Karyawan.moc"
