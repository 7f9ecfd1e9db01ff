// The asset register screens against a database made by the program's own creation and login
// upgrade: the composed codes of a new row, the checks before a save in their order, the
// cascading look-ups, identical assets, the depreciation rate, Indonesian number input, the
// depreciation buttons with the print right they need and the construction screen's layout
// button.
#include "GuiSteps.h"
#include "ModalDriver.h"
#include "SchemaFixture.h"
#include "TypedValueCases.h"

#include "catalogue/AssetDisposal.h"

#include "inventaris/life/ConditionDialog.h"
#include "inventaris/life/DisposalDialog.h"
#include "inventaris/register/DepreciationPrint.h"
#include "inventaris/register/RegisterScreens.h"
#include "framework/DateEdit.h"
#include "framework/FieldBinder.h"
#include "framework/NumberEdit.h"
#include "report/template/TemplateFinder.h"
#include "report/launcher/ReportLauncher.h"
#include "shell/AppFolders.h"

#include "auth/User.h"
#include "catalogue/ReportCatalogue.h"
#include "db/Dataset.h"
#include "db/DatasetLoader.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"
#include "util/Decimal.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace TestSupport;

namespace {

// Records every message and the control a failed check focused.
class TRecordingMessages : public IMessages {
public:
    bool Show(NMessageKind kind, const QString &text) override
    {
        (void)kind;
        texts << text;
        return true;
    }
    void FocusControl(QObject *control) override { focused = control; }
    QStringList texts;
    QPointer<QObject> focused;
};

// Code rows beside the seeded ones: SKPD, owner, region fields and units, years, work units.
const char *const Fixture[] = {
    "INSERT INTO inv_skpd (kode, nama) VALUES ('1', 'RSUD Sehat')",
    "INSERT INTO inv_pemilikbarang (kode, nama) VALUES ('12', 'Pemerintah Kabupaten')",
    "INSERT INTO inv_bidangwilayah (kode, nama) VALUES ('01', 'Kesehatan'), ('02', 'Pendidikan')",
    "INSERT INTO inv_bidangunit (kodebidang, kode, nama) VALUES ('01', '01', 'Rumah Sakit'), ('02', '01', 'Sekolah'),"
    " ('02', '02', 'Perpustakaan')",
    "INSERT INTO inv_tahunbarang (kode, nama) VALUES ('20', '2020'), ('24', '2024')",
    "INSERT INTO inv_satuankerja (kode, nama) VALUES ('01', 'Dinas Kesehatan'), ('02', 'Dinas Pendidikan')",
    "INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('01', '01', 'Bagian Umum'),"
    " ('02', '01', 'Bagian Sekolah'), ('02', '03', 'Bagian Buku')",
    "INSERT INTO inv_subkelompokbarang (kodekelompok, kode, nama) VALUES ('02', '01', 'Tanah Non Persil A')",
    "INSERT INTO inv_subsubkelompokbarang (kodekelompok, kodesubkelompok, kode, nama) VALUES"
    " ('02', '01', '001', 'Non Persil A Satu')",
};

// An asset of the equipment register written directly (province, regency, region field,
// work unit as given), with every value a save requires.
QString AssetRow(const QString &prov, const QString &kab, const QString &bidang, const QString &unit,
                 const QString &satuan, const QString &sub, const QString &reg)
{
    return QString("INSERT INTO inv_peralatanmesin (kodegolongan, kodebidang, kodekelompok, kodesubkelompok,"
                   " kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang,"
                   " kodetahunpembelian, kodesatuankerja, kodesubsatuankerja, nomorregister, nama, merek, tipe, ukuran,"
                   " bahan, pabrik, rangka, mesin, polisi, bpkb, asalusul, kodeskpd, harga, nilaipenyusutanpertahun)"
                   " VALUES ('02', '03', '01', '01', '001', '12', '%1', '%2', '%3', '%4', '20', '%5', '%6', '%7',"
                   " 'Ambulans', 'Toyota', 'Hiace', '2500', 'Besi', 'P-1', 'R-1', 'M-1', 'AB 1 CD', 'B-1', 'Beli',"
                   " '1', 10000000, 10)")
        .arg(prov, kab, bidang, unit, satuan, sub, reg);
}

} // namespace

class TRegistersTest : public QObject {
    Q_OBJECT
    TRecordingMessages FMessages;
    std::unique_ptr<TSchemaFixture> FFixture;
    TTestDatabase *FDb = nullptr;
    std::unique_ptr<TfrmInvRegister> FForm;

    TfrmInvRegister *Open(const TAssetRegister &desc)
    {
        FForm.reset(CreateRegisterForm(desc));
        FForm->OpenRegister();
        FForm->resize(1280, 760);
        FForm->show();
        return FForm.get();
    }

    // Chooses a look-up entry by its code as the user would (the choice signal included).
    static void Choose(TfrmInvRegister *form, const QString &control, const QString &code)
    {
        QComboBox *combo = form->Lookup(control);
        QVERIFY2(combo, qPrintable(control));
        TestSupport::Choose(combo, code);
    }
    static void Type(TfrmInvRegister *form, const QString &control, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(form->Editor(control));
        QVERIFY2(edit, qPrintable(control));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Every value of a valid equipment row, through the editors.
    static void FillEquipment(TfrmInvRegister *form, const QString &reg = "7")
    {
        Choose(form, "cbxskpd", "1");
        Choose(form, "cbxGolBarang", "02");
        Choose(form, "cbxBidang", "03");
        Choose(form, "cbxKelompok", "01");
        Choose(form, "cbxSubKelompok", "01");
        Choose(form, "cbxSubSubKelompok", "001");
        Choose(form, "cbxKomponenpemilik", "12");
        Choose(form, "cbxProvinsi", "33");
        Choose(form, "cbxkabupaten", "05");
        Choose(form, "cbxBidangLokasi", "01");
        Choose(form, "cbxUnitBidang", "01");
        Choose(form, "cbxSatuanKerja", "01");
        Choose(form, "cbxSubSatuankerja", "01");
        Choose(form, "cbxTahunpembelian", "20");
        const QList<QPair<QString, QString>> texts = {
            {"edtkode", reg},        {"edtnama", "Ambulans"},   {"edtmerek", "Toyota"},     {"edttipe", "Hiace"},
            {"edtukuran", "2500"},   {"edtharga", "10.000.000"}, {"edtbahan", "Besi"},      {"edtpabrik", "P-1"},
            {"edtrangka", "R-1"},    {"edtmesin", "M-1"},       {"edtpolisi", "AB 1 CD"},   {"edtbpkb", "B-1"},
            {"edtasalusul", "Beli"}, {"edtnilaipenyusutanpertahun", "10"}};
        for (const auto &t : texts)
            Type(form, t.first, t.second);
    }

    void Post(TfrmInvRegister *form) { form->findChild<QToolButton *>("btnPost")->click(); }

    // A number field of the row being edited as plain text without trailing zero decimals
    // ("" for null).
    static QString StoredNumber(TfrmInvRegister *form, const QString &field)
    {
        const TField &f = form->qryDaftar->FieldByName(field);
        return f.IsNull() ? QString() : TDecimal::Parse(f.AsString()).Trimmed().ToPlain();
    }

private slots:
    // A database made as the program makes one, upgraded as at login, with the fixture codes.
    void initTestCase()
    {
        SetMessages(&FMessages);
        CurrentUser().iduser = 1;
        CurrentUser().fullaccess = true;
        FFixture = std::make_unique<TSchemaFixture>("reg", [](TTestDatabase &db) {
            for (const char *sql : Fixture)
                db.Exec(sql);
        });
        FDb = &FFixture->Db();
    }
    void init()
    {
        FMessages.texts.clear();
        FMessages.focused = nullptr;
        QVERIFY(FFixture->Begin());
    }
    void cleanup()
    {
        CurrentUser().fullaccess = true;
        CurrentUser().hakakses = {};
        SetDepreciationLauncher({});
        FForm.reset();
        KvDB()->MainConnection()->Close();
    }
    void cleanupTestCase() { SetMessages(nullptr); }

    void NewRowShowsComposedCodes()
    {
        auto *form = Open(BarangRegister());
        QCOMPARE(form->lblkodeatas->text(), QString("00.00.00.00.00.00.00.00"));
        form->act_Insert->trigger();
        QVERIFY(form->qryDaftar->State() == dsInsert);
        QCOMPARE(form->lblKodeBawah->text(), QString("00.00.00.00.00.000"));
        Choose(form, "cbxGolBarang", "02");
        Type(form, "edtkode", "7");
        QCOMPARE(form->lblkodeatas->text(), QString("00.00.00.00.00.00.00.00"));
        QCOMPARE(form->lblKodeBawah->text(), QString("02.00.00.00.00.7"));
        Choose(form, "cbxKomponenpemilik", "12");
        Choose(form, "cbxProvinsi", "33");
        Choose(form, "cbxkabupaten", "05");
        QCOMPARE(form->lblkodeatas->text(), QString("12.33.05.00.00.00.00.00"));
    }

    void ChecksBeforeSaveInOrder_data()
    {
        QTest::addColumn<QString>("field");   // emptied (or set) in the otherwise valid row
        QTest::addColumn<QString>("value");   // "" empties it
        QTest::addColumn<QString>("caption"); // the first failing check, or the reader's refusal
        QTest::addColumn<QString>("control"); // where the focus goes
        QTest::newRow("golongan first") << "kodegolongan" << "" << "Golongan" << "cbxGolBarang";
        QTest::newRow("sub kelompok") << "kodesubkelompok" << "" << "Sub Kelompok" << "cbxSubKelompok";
        QTest::newRow("kabupaten") << "kodekabupaten" << "" << "Kabupaten" << "cbxkabupaten";
        QTest::newRow("sub work unit") << "kodesubsatuankerja" << "" << "Sub Satuan Kerja" << "cbxSubSatuankerja";
        QTest::newRow("purchase year") << "kodetahunpembelian" << "" << "Tahun Pembelian" << "cbxTahunpembelian";
        QTest::newRow("register number after the look-ups") << "nomorregister" << "" << "Nomor Register" << "edtkode";
        QTest::newRow("merek") << "merek" << "" << "Merek" << "edtmerek";
        QTest::newRow("bpkb") << "bpkb" << "" << "Nomor BPKB" << "edtbpkb";
        QTest::newRow("rate -1 refused") << "nilaipenyusutanpertahun" << "-1"
                                         << "\"-1\": angka ini tidak boleh negatif."
                                         << "edtnilaipenyusutanpertahun";
    }
    void ChecksBeforeSaveInOrder()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, caption);
        QFETCH(QString, control);
        auto *form = Open(BarangRegister());
        form->act_Insert->trigger();
        FillEquipment(form);
        if (value.isEmpty())
            form->qryDaftar->SetNull(field);
        else
            Type(form, control, value);
        // Emptying golongan also empties the register number: the look-up is still named first.
        if (field == "kodegolongan")
            form->qryDaftar->SetNull("nomorregister");
        Post(form);
        QCOMPARE(FMessages.texts, QStringList{caption.endsWith('.') ? caption : caption + " harus diisi"});
        QCOMPARE(FMessages.focused.data(), form->Editor(control));
        QVERIFY(form->qryDaftar->State() == dsInsert);
        QCOMPARE(FDb->Scalar("select count(*) from inv_peralatanmesin"), QString("0"));
    }

    void AcceptedRatesAndIndonesianAmounts_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("storedRate");
        QTest::addColumn<QString>("storedPrice");
        QTest::newRow("zero rate") << "0" << "10.000.000" << "0.0000" << "10000000.0000";
        QTest::newRow("empty rate") << "" << "1.234.567,50" << "NULL" << "1234567.5000";
        QTest::newRow("decimal comma") << "12,5" << "1234567,5" << "12.5000" << "1234567.5000";
        QTest::newRow("decimal point") << "12.5" << "2.500" << "12.5000" << "2500.0000";
    }
    void AcceptedRatesAndIndonesianAmounts()
    {
        QFETCH(QString, rate);
        QFETCH(QString, price);
        QFETCH(QString, storedRate);
        QFETCH(QString, storedPrice);
        auto *form = Open(BarangRegister());
        form->act_Insert->trigger();
        FillEquipment(form);
        Type(form, "edtnilaipenyusutanpertahun", rate);
        Type(form, "edtharga", price);
        Post(form);
        QCOMPARE(FMessages.texts, QStringList());
        QCOMPARE(FDb->Scalar("select nilaipenyusutanpertahun from inv_peralatanmesin"), storedRate);
        QCOMPARE(FDb->Scalar("select harga from inv_peralatanmesin"), storedPrice);
    }

    void NumberEditReadsIndonesianInput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("plain");
        QTest::newRow("grouped with decimals") << "1.234.567,50" << true << "1234567.5";
        QTest::newRow("comma decimals") << "1234567,5" << true << "1234567.5";
        QTest::newRow("point decimals") << "12.5" << true << "12.5";
        QTest::newRow("one group") << "1.234" << true << "1234";
        QTest::newRow("negative") << "-1" << true << "-1";
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("leading zeros") << "007" << true << "7";
        QTest::newRow("two commas") << "1,2,3" << false << "";
        QTest::newRow("broken groups") << "1.23.4" << false << "";
        QTest::newRow("letters") << "abc" << false << "";
        QTest::newRow("lone comma") << "," << false << "";
        QTest::newRow("zero point five hundred") << "0.500" << true << "0.5";
        QTest::newRow("zero point zero zero five") << "0.005" << true << "0.005";
        QTest::newRow("negative below one") << "-0.345" << true << "-0.345";
        QTest::newRow("zero comma five hundred") << "0,500" << true << "0.5";
        QTest::newRow("zero point five") << "0.5" << true << "0.5";
        QTest::newRow("two leading zeros") << "00.500" << true << "0.5";
        QTest::newRow("plus sign") << "+5" << true << "5";
        QTest::newRow("grouped after zero") << "0.500.000" << false << "";
        QTest::newRow("comma then point") << "1,234.5" << false << "";
    }
    void NumberEditReadsIndonesianInput()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(QString, plain);
        QString out;
        QCOMPARE(TNumberEdit::Parse(typed, out), valid);
        QCOMPARE(out, plain);
        if (valid && !plain.isEmpty()) {
            QString again;
            QVERIFY(TNumberEdit::Parse(TNumberEdit::Format(plain), again));
            QCOMPARE(again, plain);
        }
        QCOMPARE(TNumberEdit::Format("1234567.5000"), QString("1.234.567,5"));
        // Typed into the box: every readable text can be typed, and gives the same value.
        if (valid) {
            TNumberEdit edit;
            QTest::keyClicks(&edit, typed);
            QCOMPARE(edit.text(), typed);
            bool ok = false;
            QCOMPARE(edit.ValueText(&ok), plain);
            QVERIFY(ok);
        }
    }

    // The shared table of typed numbers, typed with real keys into the price of the equipment
    // register and left with Tab: a readable text is written into the row exactly, once, when
    // the field is left; a refused one stays as typed with the focus and the reader's message,
    // the row keeps its earlier price and the save is refused with the same message.
    void TypedPricesAreReadWhole_data() { AddNumberCases(); }
    void TypedPricesAreReadWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, value);
        QFETCH(QString, message);
        auto *form = Open(BarangRegister());
        ShowActive(form);
        form->act_Insert->trigger();
        FillEquipment(form);
        auto *price = qobject_cast<TNumberEdit *>(form->Editor("edtharga"));
        QVERIFY(price);
        price->setFocus();
        QTest::keyClick(price, Qt::Key_Tab);
        QCOMPARE(StoredNumber(form, "harga"), QString("10000000"));
        QCOMPARE(FMessages.texts, QStringList());

        price->setFocus();
        price->selectAll();
        QTest::keyClick(price, Qt::Key_Delete);
        KeyClicks(price, typed);
        QCOMPARE(price->text(), typed); // every key went in, none dropped
        // Nothing is written while the text is typed.
        QCOMPARE(StoredNumber(form, "harga"), QString("10000000"));
        QTest::keyClick(price, Qt::Key_Tab);
        if (message.isEmpty()) {
            QCOMPARE(FMessages.texts, QStringList());
            QCOMPARE(StoredNumber(form, "harga"), value);
            QVERIFY(QApplication::focusWidget() != price);
            Post(form);
            QCOMPARE(FMessages.texts, QStringList());
            QCOMPARE(TDecimal::Parse(FDb->Scalar("select harga from inv_peralatanmesin")).Trimmed().ToPlain(), value);
        } else {
            QCOMPARE(FMessages.texts.size(), 1);
            QVERIFY2(FMessages.texts.first().contains(message), qPrintable(FMessages.texts.first()));
            QCOMPARE(QApplication::focusWidget(), price);
            QCOMPARE(price->text(), typed);
            QCOMPARE(StoredNumber(form, "harga"), QString("10000000"));
            FMessages.texts.clear();
            Post(form);
            QCOMPARE(FMessages.texts.size(), 1);
            QVERIFY2(FMessages.texts.first().contains(message), qPrintable(FMessages.texts.first()));
            QCOMPARE(FMessages.focused.data(), price);
            QVERIFY(form->qryDaftar->State() == dsInsert);
            QCOMPARE(FDb->Scalar("select count(*) from inv_peralatanmesin"), QString("0"));
        }
    }

    // The shared table of typed dates, typed with real keys into the certificate date of the land
    // register and left with Tab: a date is written into the row; a refused text stays as typed
    // with the focus and the reader's message, nothing is written and the save is refused.
    void TypedDatesAreReadWhole_data() { AddDateCases(); }
    void TypedDatesAreReadWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QString, message);
        auto *form = Open(TanahRegister());
        ShowActive(form);
        form->act_Insert->trigger();
        auto *edit = qobject_cast<QLineEdit *>(form->Editor("edttglsertifikat"));
        QVERIFY(edit);
        auto *picker = qobject_cast<TDateEdit *>(form->DatePickerOf(edit));
        QVERIFY(picker && picker->isVisible());
        QLineEdit *text = picker->findChild<QLineEdit *>();
        // Ctrl+A selects the whole text, as in any other field.
        RetypeDate(picker, typed);
        if (QTest::currentTestFailed())
            return;
        // While typing, no date is taken from what is typed so far ("29/02/20" of "29/02/2023").
        QVERIFY(form->qryDaftar->FieldByName("sertifikattanggal").IsNull());
        QTest::keyClick(picker, Qt::Key_Tab);
        const TField &field = form->qryDaftar->FieldByName("sertifikattanggal");
        if (message.isEmpty()) {
            QCOMPARE(FMessages.texts, QStringList());
            QCOMPARE(field.AsDateTime().date(), date);
            QCOMPARE(text->text(), FormatDate("dd mmmm yyyy", date.startOfDay()));
        } else {
            QCOMPARE(FMessages.texts.size(), 1);
            QVERIFY2(FMessages.texts.first().contains(message), qPrintable(FMessages.texts.first()));
            QCOMPARE(QApplication::focusWidget(), picker);
            QCOMPARE(text->text(), typed);
            QVERIFY(field.IsNull());
            FMessages.texts.clear();
            Post(form);
            QCOMPARE(FMessages.texts.size(), 1);
            QVERIFY2(FMessages.texts.first().contains(message), qPrintable(FMessages.texts.first()));
            QCOMPARE(FMessages.focused.data(), picker);
            QVERIFY(form->qryDaftar->State() == dsInsert);
            QVERIFY(field.IsNull());
        }
    }

    void CascadeFiltersAndClearsStaleChildCodes()
    {
        auto *form = Open(BarangRegister());
        form->act_Insert->trigger();
        QCOMPARE(form->Lookup("cbxSubKelompok")->count(), 0); // closed until a kelompok is chosen
        Choose(form, "cbxKelompok", "01");
        QCOMPARE(form->Lookup("cbxSubKelompok")->count(), 6);
        Choose(form, "cbxSubKelompok", "03");
        QCOMPARE(form->Lookup("cbxSubSubKelompok")->count(), 0); // 01.03 has none
        Choose(form, "cbxSubKelompok", "01");
        QCOMPARE(form->Lookup("cbxSubSubKelompok")->count(), 11);
        Choose(form, "cbxSubSubKelompok", "005");

        // Another kelompok: only its sub kelompoks, and both lower codes must be chosen again
        // (01 exists there too, but names another sub kelompok).
        Choose(form, "cbxKelompok", "02");
        QCOMPARE(form->Lookup("cbxSubKelompok")->count(), 1);
        QVERIFY(form->qryDaftar->IsNull("kodesubkelompok"));
        QCOMPARE(form->Lookup("cbxSubKelompok")->currentIndex(), -1);
        QVERIFY(form->qryDaftar->IsNull("kodesubsubkelompok"));
        QCOMPARE(form->Lookup("cbxSubSubKelompok")->currentIndex(), -1);

        Choose(form, "cbxProvinsi", "34");
        QCOMPARE(form->Lookup("cbxkabupaten")->findData("01"), 0);
        QCOMPARE(form->Lookup("cbxkabupaten")->itemText(0), QString("KABUPATEN KULON PROGO"));
        Choose(form, "cbxSatuanKerja", "02");
        QCOMPARE(form->Lookup("cbxSubSatuankerja")->count(), 2);

        // Saving after a parent change without choosing the child again names the child.
        FMessages.texts.clear();
        Choose(form, "cbxGolBarang", "02");
        Choose(form, "cbxBidang", "03");
        Post(form);
        QCOMPARE(FMessages.texts, QStringList{"Sub Kelompok harus diisi"});
    }

    // Editing a saved asset: a new parent code empties every code below it even where the same
    // child code exists under the new parent (sub kelompok 01 and sub sub kelompok 001 exist
    // under kelompok 01 and 02 alike), so the save names the first one to choose again and the
    // stored row keeps its codes.
    void ChangedParentClearsDependentCodes_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("cleared");
        QTest::addColumn<QString>("message");
        QTest::newRow("kelompok") << "cbxKelompok" << "02" << QStringList{"kodesubkelompok", "kodesubsubkelompok"}
                                  << "Sub Kelompok harus diisi";
        QTest::newRow("sub kelompok") << "cbxSubKelompok" << "03" << QStringList{"kodesubsubkelompok"}
                                      << "Sub Sub Kelompok harus diisi";
        QTest::newRow("provinsi") << "cbxProvinsi" << "34" << QStringList{"kodekabupaten"} << "Kabupaten harus diisi";
        QTest::newRow("bidang lokasi") << "cbxBidangLokasi" << "01" << QStringList{"kodeunitbidang"}
                                       << "Unit Bidang harus diisi";
        QTest::newRow("satuan kerja") << "cbxSatuanKerja" << "01" << QStringList{"kodesubsatuankerja"}
                                      << "Sub Satuan Kerja harus diisi";
        // The same kelompok again keeps the codes, and the row saves.
        QTest::newRow("same kelompok") << "cbxKelompok" << "01" << QStringList() << QString();
    }

    void ChangedParentClearsDependentCodes()
    {
        QFETCH(QString, control);
        QFETCH(QString, code);
        QFETCH(QStringList, cleared);
        QFETCH(QString, message);
        FDb->Exec(AssetRow("33", "01", "02", "01", "02", "01", "1"));
        const QString stored = "select concat_ws('.', kodekelompok, kodesubkelompok, kodesubsubkelompok, kodeprovinsi,"
                               " kodekabupaten, kodebidanglokasi, kodeunitbidang, kodesatuankerja, kodesubsatuankerja)"
                               " from inv_peralatanmesin";
        const QString before = FDb->Scalar(stored);
        auto *form = Open(BarangRegister());
        form->act_Edit->trigger();
        QCOMPARE(form->qryDaftar->State(), dsEdit);
        Choose(form, control, code);
        for (const QString &field : RegisterCodeColumns())
            QCOMPARE(form->qryDaftar->IsNull(field), cleared.contains(field));
        Post(form);
        QCOMPARE(FMessages.texts, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(form->qryDaftar->State(), message.isEmpty() ? dsBrowse : dsEdit);
        QCOMPARE(FDb->Scalar(stored), before);
    }

    void GridMoveRefiltersDependentLookups()
    {
        FDb->Exec(AssetRow("33", "05", "01", "01", "01", "01", "1"));
        FDb->Exec(AssetRow("34", "02", "02", "02", "02", "03", "2"));
        auto *form = Open(BarangRegister());
        QCOMPARE(form->qryDaftar->RecordCount(), 2);
        form->qryDaftar->First();
        const QString firstKab = form->Lookup("cbxkabupaten")->currentText();
        QVERIFY(!firstKab.isEmpty());
        form->dbgDaftar->setCurrentIndex(form->dsDaftar->index(1, 0));
        QCOMPARE(form->qryDaftar->AsString("nomorregister"), QString("2"));
        QCOMPARE(form->Lookup("cbxkabupaten")->currentText(), QString("KABUPATEN BANTUL"));
        QCOMPARE(form->Lookup("cbxUnitBidang")->currentText(), QString("Perpustakaan"));
        QCOMPARE(form->Lookup("cbxSubSatuankerja")->currentText(), QString("Bagian Buku"));
        form->dbgDaftar->setCurrentIndex(form->dsDaftar->index(0, 0));
        QCOMPARE(form->Lookup("cbxkabupaten")->currentText(), firstKab);
        QCOMPARE(form->Lookup("cbxUnitBidang")->currentText(), QString("Rumah Sakit"));

        // The search narrows the list away from the second row: the look-ups follow the row shown.
        form->dbgDaftar->setCurrentIndex(form->dsDaftar->index(1, 0));
        form->edtKeyword->setText("33.05");
        QCOMPARE(form->qryDaftar->RecordCount(), 1);
        QCOMPARE(form->qryDaftar->AsString("nomorregister"), QString("1"));
        QCOMPARE(form->Lookup("cbxkabupaten")->currentText(), firstKab);
        QCOMPARE(form->Lookup("cbxSubSatuankerja")->currentText(), QString("Bagian Umum"));
    }

    // In a window as wide as a 1024x768 screen gives a module window, the list keeps a usable
    // search box, shows more than four whole columns, and every button of the list stays inside
    // the window; wider, the tiles keep their captions.
    void SmallWindowKeepsTheSearchBox_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("1024x768") << 1020 << 5;
        QTest::newRow("1366x768") << 1362 << 9;
    }
    void SmallWindowKeepsTheSearchBox()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        FDb->Exec(AssetRow("33", "01", "02", "01", "02", "01", "1"));
        auto *form = Open(BarangRegister());
        form->resize(width, 640);
        ShowActive(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(form->width(), width);
        QVERIFY2(form->edtKeyword->width() >= TfrmInvRegister::SearchBoxWidth, qPrintable(QString::number(form->edtKeyword->width())));
        int whole = 0;
        const QHeaderView *header = form->dbgDaftar->horizontalHeader();
        for (int c = 0; c < header->count(); ++c)
            if (header->sectionViewportPosition(c) + header->sectionSize(c) <= form->dbgDaftar->viewport()->width())
                ++whole;
        QVERIFY2(whole >= columns, qPrintable(QString::number(whole)));
        const QRect window = form->rect();
        for (QWidget *button : std::initializer_list<QWidget *>{form->btnTambah, form->btnUbah, form->btnHapus, form->btnCetak,
                                                                 form->btnRefresh, form->btnImpor, form->btnLabel, form->btnMutasi,
                                                                 form->btnKondisi, form->btnPemeliharaan, form->btnHapuskan}) {
            QVERIFY2(button->isVisible(), qPrintable(button->objectName()));
            QVERIFY2(window.contains(QRect(button->mapTo(form, QPoint(0, 0)), button->size())), qPrintable(button->objectName()));
        }
        // The box takes typed text as the user types it.
        QTest::mouseClick(form->edtKeyword, Qt::LeftButton);
        QTest::keyClicks(form->edtKeyword, "Ambulans");
        QCOMPARE(form->edtKeyword->text(), QString("Ambulans"));
    }

    // Rows are added to the selection with Ctrl+click and a range with Shift+click, as in any
    // list (the buttons over the selected rows take the selected rows).
    void ClicksSelectSeveralRows()
    {
        for (const char *reg : {"1", "2", "3", "4"})
            FDb->Exec(AssetRow("33", "01", "02", "01", "02", "01", reg));
        auto *form = Open(BarangRegister());
        QCOMPARE(form->qryDaftar->RecordCount(), 4);
        QTableView *grid = form->dbgDaftar;
        auto click = [grid](int row, Qt::KeyboardModifiers mods) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, grid->visualRect(grid->model()->index(row, 1)).center());
        };
        auto selected = [form] {
            QList<int> rows = form->SelectedRows();
            std::sort(rows.begin(), rows.end());
            return rows;
        };
        click(0, {});
        click(2, Qt::ControlModifier);
        QCOMPARE(selected(), (QList<int>{0, 2}));
        QCOMPARE(form->qryDaftar->RecNo(), 2);
        click(3, Qt::ShiftModifier);
        QCOMPARE(selected(), (QList<int>{0, 2, 3}));
        click(0, Qt::ControlModifier); // a second Ctrl+click takes the row out again
        QCOMPARE(selected(), (QList<int>{2, 3}));
        QCOMPARE(form->qryDaftar->RecNo(), 0);
    }

    // "Kondisi" and "Penghapusan" over the rows selected with Ctrl+A: saving tells how many
    // assets were assessed or disposed (the disposed ones leave the list, which says where they
    // went); a cancelled dialog says nothing.
    void ConditionAndDisposalSaySo()
    {
        FDb->Exec(AssetRow("33", "01", "02", "01", "02", "01", "1"));
        FDb->Exec(AssetRow("33", "01", "02", "01", "02", "01", "2"));
        auto *form = Open(BarangRegister());
        QCOMPARE(form->qryDaftar->RecordCount(), 2);
        auto selectAll = [form] {
            form->dbgDaftar->setFocus();
            QTest::keyClick(form->dbgDaftar, Qt::Key_A, Qt::ControlModifier);
        };

        selectAll();
        WhenModal<TfrmInv_Kondisi>([](TfrmInv_Kondisi *dialog) { dialog->btnBatal->click(); });
        form->btnKondisi->click();
        QCOMPARE(FMessages.texts, QStringList());

        selectAll();
        WhenModal<TfrmInv_Kondisi>([](TfrmInv_Kondisi *dialog) {
            dialog->cboKondisi->setCurrentIndex(dialog->cboKondisi->findText("Rusak Berat"));
            dialog->btnOK->click();
        });
        form->btnKondisi->click();
        QCOMPARE(FMessages.texts, QStringList{"Kondisi 2 aset berhasil disimpan."});
        QCOMPARE(FDb->Scalar("select count(*) from inv_kondisi where kondisi = 'Rusak Berat'"), QString("2"));

        FMessages.texts.clear();
        selectAll();
        WhenModal<TfrmInv_Penghapusan>([](TfrmInv_Penghapusan *dialog) {
            QTest::keyClicks(dialog->edtNomor, "SK 9");
            dialog->cboCara->setCurrentIndex(dialog->cboCara->findText("Dimusnahkan"));
            dialog->btnOK->click();
        });
        form->btnHapuskan->click();
        QCOMPARE(FMessages.texts.size(), 1);
        QVERIFY2(FMessages.texts.first().startsWith("Penghapusan 2 aset berhasil disimpan.") &&
                     FMessages.texts.first().contains("\"Aset Dihapus\""),
                 qPrintable(FMessages.texts.first()));
        QCOMPARE(FDb->Scalar("select count(*) from inv_penghapusan where nomorsk = 'SK 9'"), QString("2"));
        QCOMPARE(form->qryDaftar->RecordCount(), 0);
    }

    // An asset disposed while the list was open is not saved (its disposal must be undone first)
    // and leaves the list when it is read again.
    void DisposedAssetIsNotChangedAndLeavesTheList()
    {
        FDb->Exec(AssetRow("33", "01", "02", "01", "02", "01", "1"));
        auto *form = Open(BarangRegister());
        QCOMPARE(form->qryDaftar->RecordCount(), 1);
        const int id = int(form->qryDaftar->AsInteger("idbarang"));
        DisposeAsset(*KvDB(), {"inv_peralatanmesin", id, "SK 4", QDate(2024, 1, 5), "Dimusnahkan", QString(), QString()});
        form->act_Edit->trigger();
        Type(form, "edtnama", "Diubah");
        Post(form);
        QCOMPARE(FMessages.texts.size(), 1);
        QVERIFY2(FMessages.texts.first().contains("SK 4"), qPrintable(FMessages.texts.first()));
        QVERIFY(FDb->Scalar("select nama from inv_peralatanmesin") != "Diubah");
        form->qryDaftar->Cancel();
        KvDB()->RefreshDataset(form->qryDaftar, 0);
        QCOMPARE(form->qryDaftar->RecordCount(), 0);
    }

    // The condition column and its quick filter beside the row count: four assets (register
    // numbers 1 to 4) in good condition, badly damaged, badly damaged after being good, and
    // never assessed. The filter is chosen with the keyboard and holds over a re-read of the list.
    void ConditionFilterShowsOneCondition_data()
    {
        QTest::addColumn<int>("downs"); // Down keys on the filter from "Semua"
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("shown"); // register number|condition of the rows shown
        const QStringList all{"1|Baik", "2|Rusak Berat", "3|Rusak Berat", "4|"};
        QTest::newRow("every row") << 0 << "Semua" << all;
        QTest::newRow("good") << 1 << "Baik" << QStringList{"1|Baik"};
        QTest::newRow("fair: none") << 2 << "Kurang Baik" << QStringList();
        QTest::newRow("badly damaged") << 3 << "Rusak Berat" << QStringList{"2|Rusak Berat", "3|Rusak Berat"};
        QTest::newRow("never assessed") << 4 << "Belum Dinilai" << QStringList{"4|"};
    }
    void ConditionFilterShowsOneCondition()
    {
        QFETCH(int, downs);
        QFETCH(QString, choice);
        QFETCH(QStringList, shown);
        for (const char *reg : {"1", "2", "3", "4"})
            FDb->Exec(AssetRow("33", "05", "01", "01", "01", "01", reg));
        FDb->Exec("INSERT INTO inv_kondisi (register, idbarang, tanggal, kondisi) SELECT 'inv_peralatanmesin',"
                  " idbarang, d, k FROM inv_peralatanmesin JOIN (SELECT '1' n, '2024-01-02' d, 'Baik' k UNION ALL"
                  " SELECT '2', '2024-01-02', 'Rusak Berat' UNION ALL SELECT '3', '2025-03-04', 'Rusak Berat'"
                  " UNION ALL SELECT '3', '2023-01-02', 'Baik') x ON x.n = nomorregister");
        auto *form = Open(BarangRegister());
        QStringList titles;
        for (int column = 0; column < form->dsDaftar->columnCount(); ++column)
            titles << form->dsDaftar->headerData(column, Qt::Horizontal).toString();
        QVERIFY2(titles.contains("Kondisi"), qPrintable(titles.join(", ")));
        auto rows = [form] {
            QStringList list;
            for (int row = 0; row < form->qryDaftar->RecordCount(); ++row)
                list << form->qryDaftar->ValueAt(row, form->qryDaftar->FieldIndex("nomorregister")).toString() + '|' +
                            form->qryDaftar->ValueAt(row, form->qryDaftar->FieldIndex("kondisi")).toString();
            list.sort();
            return list;
        };
        QCOMPARE(form->cbxFilterKondisi->itemText(downs), choice);
        form->cbxFilterKondisi->setFocus();
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(form->cbxFilterKondisi, Qt::Key_Down);
        QCOMPARE(form->cbxFilterKondisi->currentText(), choice);
        QCOMPARE(rows(), shown);
        QCOMPARE(form->ftrDaftar->text(), QString("%1 data").arg(shown.size()));
        form->ReloadList();
        QTRY_VERIFY(!form->ldrDaftar->Busy());
        QCOMPARE(rows(), shown);
        // The search covers the condition column too.
        form->edtKeyword->setText("rusak");
        QCOMPARE(rows().size(), int(shown.filter("Rusak").size()));
    }

    void IdenticalAssetsAreBothSavedAndListed()
    {
        auto *form = Open(BarangRegister());
        for (int i = 0; i < 2; ++i) {
            form->act_Insert->trigger();
            FillEquipment(form);
            Post(form);
            QCOMPARE(FMessages.texts, QStringList());
        }
        QCOMPARE(FDb->Scalar("select count(distinct idbarang) from inv_peralatanmesin where nomorregister = '7'"),
                 QString("2"));
        QCOMPARE(form->qryDaftar->RecordCount(), 2);
        // The list cell: location code, a rule of 38 dashes, goods code, one per line.
        const QStringList lines = form->qryDaftar->AsString("kodebarang").split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].trimmed(), QString("12.33.05.01.01.20.01.01"));
        QCOMPARE(lines[1].trimmed(), QString(38, '-'));
        QCOMPARE(lines[2].trimmed(), QString("02.03.01.01.001.7"));
        QCOMPARE(form->qryDaftar->AsString("kodelokasi"), QString("12.33.05.01.01.20.01.01"));
    }

    // The names and composed codes are added to the list rows on the client: a saved change of
    // the codes shows the new names, region numbers and codes in the row at once (the row is
    // read again by its key), and the background re-read gives the same.
    void SavedCodesShowTheirNamesAtOnce()
    {
        FDb->Exec(AssetRow("33", "01", "02", "01", "02", "01", "1"));
        auto *form = Open(BarangRegister());
        QCOMPARE(form->qryDaftar->AsString("bidangunit"), QString("Sekolah"));
        QCOMPARE(form->qryDaftar->AsString("subsatuankerja"), QString("Bagian Sekolah"));
        form->act_Edit->trigger();
        Choose(form, "cbxkabupaten", "05");
        Choose(form, "cbxBidangLokasi", "01");
        Choose(form, "cbxUnitBidang", "01");
        Choose(form, "cbxSatuanKerja", "01");
        Choose(form, "cbxSubSatuankerja", "01");
        Post(form);
        QCOMPARE(FMessages.texts, QStringList());
        const QStringList expected{"Kesehatan", "Rumah Sakit", "Dinas Kesehatan", "Bagian Umum", "33", "05",
                                   "12.33.05.01.01.20.01.01"};
        const auto shown = [form] {
            QStringList values;
            for (const char *field : {"bidangwilayah", "bidangunit", "satuankerja", "subsatuankerja", "lokasi_propinsi",
                                      "lokasi_kabupatenkota", "kodelokasi"})
                values << form->qryDaftar->AsString(field);
            return values;
        };
        QCOMPARE(shown(), expected);
        QVERIFY(form->qryDaftar->AsString("kodebarang").startsWith("12.33.05.01.01.20.01.01 \n"));
        form->ReloadList();
        QTRY_VERIFY(!form->ldrDaftar->Busy());
        QCOMPARE(shown(), expected);
        // The search finds the row by a name the server never sent.
        form->edtKeyword->setText("bagian umum");
        QCOMPARE(form->qryDaftar->RecordCount(), 1);
    }

    void DepreciationButtonsRunTheLauncher()
    {
        FDb->Exec(AssetRow("33", "05", "01", "01", "01", "01", "1"));
        auto *form = Open(BarangRegister());
        QList<QVariantList> calls;
        QStringList years, amounts;
        SetDepreciationLauncher([&](int kind, const QVariant &parameter, bool design) {
            calls << QVariantList{kind, parameter, design};
            // The dataset as the launcher builds it, on a server clock in 2024.
            FDb->Exec("SET timestamp = UNIX_TIMESTAMP('2024-07-01 10:00:00')");
            for (const QString &row : FDb->Rows("select masamanfaat, nilaipenyusutan from (" + ReportSQL(kind, parameter, "") +
                                                ") x")) {
                years << QString::number(row.section('|', 0, 0).toDouble());
                amounts << QString::number(row.section('|', 1, 1).toDouble(), 'f', 0);
            }
            FDb->Exec("SET timestamp = DEFAULT");
        });
        form->btnPenyusutancetak->click();
        form->btnPenyusutan->click();
        const int year = KvDB()->ServerTime().date().year();
        QCOMPARE(calls, (QList<QVariantList>{{34, year, false}, {34, year, true}}));
        QCOMPARE(years, (QStringList{"4", "4"}));
        QCOMPARE(amounts, (QStringList{"4000000", "4000000"}));

        SetDepreciationLauncher([](int, const QVariant &, bool) { throw std::runtime_error("template hilang"); });
        form->btnPenyusutancetak->click();
        QCOMPARE(FMessages.texts, QStringList{ReportFailureText("template hilang")});
    }

    void DepreciationButtonsNeedThePrintRight_data()
    {
        QTest::addColumn<int>("rights");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("every right but print") << int(THakSet{haStatus, haTambah, haUbah, haHapus}.Bits()) << false;
        QTest::newRow("view and print") << int(THakSet{haStatus, haCetak}.Bits()) << true;
    }

    void DepreciationButtonsNeedThePrintRight()
    {
        QFETCH(int, rights);
        QFETCH(bool, allowed);
        FDb->Exec(AssetRow("33", "05", "01", "01", "01", "01", "1"));
        CurrentUser().fullaccess = false;
        CurrentUser().hakakses[size_t(BarangRegister().module)] = THakSet::FromBits(quint8(rights));
        auto *form = Open(BarangRegister());
        QList<bool> designs;
        SetDepreciationLauncher([&](int, const QVariant &, bool design) { designs << design; });
        QCOMPARE(form->btnPenyusutancetak->isEnabled(), allowed);
        QCOMPARE(form->btnPenyusutan->isEnabled(), allowed);
        // Pressed anyway (the signal reaches the handler even while a button is disabled).
        emit form->btnPenyusutancetak->clicked();
        emit form->btnPenyusutan->clicked();
        QCOMPARE(designs, allowed ? (QList<bool>{false, true}) : QList<bool>());
        QCOMPARE(FMessages.texts, allowed ? QStringList{} : QStringList(2, "Anda tidak diperkenankan mengakses menu ini"));
    }

    void EmptyDepreciationListSaysNoData()
    {
        SetReportFolder(qEnvironmentVariable("INV_SOURCE_DIR") + "/resources/report/");
        auto *form = Open(TanahRegister());
        form->btnPenyusutancetak->click();
        QCOMPARE(FMessages.texts, QStringList{ReportNoDataText});
    }

    void ConstructionLayoutButtonNeedsRowsAndYesStoresOne()
    {
        auto *form = Open(KonstruksiRegister());
        QVERIFY(!form->btnPenyusutan->isEnabled());
        QVERIFY(form->btnPenyusutancetak->isEnabled());
        form->act_Insert->trigger();
        QVERIFY(form->Editor("rgbeton")->findChild<QRadioButton *>("rbTidak")->isChecked());
        FillCodes(form);
        const QList<QPair<QString, QString>> texts = {
            {"edtkode", "K-1"},      {"edtnama", "Gedung IGD"},  {"edtluas", "120,5"},       {"edtharga", "250.000.000"},
            {"edtstatushak", "HGB"}, {"edtnosertifikat", "S-9"}, {"edtasalusul", "APBD"}};
        for (const auto &t : texts)
            Type(form, t.first, t.second);
        QTest::keyClicks(form->Editor("mmoalamat"), "Jl. Merdeka 1");
        QTest::keyClicks(form->Editor("mmoketerangan"), "Tahap 1");
        Post(form);
        QCOMPARE(FMessages.texts, QStringList{"Bangunan harus diisi"});
        FMessages.texts.clear();
        auto *bangunan = qobject_cast<QComboBox *>(form->Editor("cbxBangunan"));
        bangunan->setCurrentIndex(bangunan->findText("Semi Permanen"));
        form->Editor("rgbertingkat")->findChild<QRadioButton *>("rbYa")->click();
        Post(form);
        QCOMPARE(FMessages.texts.join('|'), QString());
        QVERIFY(form->btnPenyusutan->isEnabled());
        QCOMPARE(FDb->Rows("select bangunan, bertingkat, beton, luas, harga from inv_konstruksipengerjaan"),
                 QStringList{"Semi Permanen|1|0|120.5000|250000000.0000"});
    }

    void RoomCountsAndMedicalFlags()
    {
        // Each row shows its own quantity under its own condition, so the condition columns add up
        // to the quantities (not a count of same-coded rows in every room).
        auto room = [&](const QString &bidang, const QString &kondisi, const QString &reg, int jumlah) {
            FDb->Exec("INSERT INTO inv_ruang (kodegolongan, kodebidang, kodekelompok, kodesubkelompok, kodesubsubkelompok,"
                      " kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, kodetahunpembelian,"
                      " kodesatuankerja, kodesubsatuankerja, nomorregister, nama, kondisi, namaruang, kodeskpd, jumlah) VALUES"
                      " ('02', '" + bidang + "', '01', '01', '001', '12', '33', '05', '01', '01', '20', '01', '01', '" + reg +
                      "', 'Kursi', '" + kondisi + "', 'Poli Anak', '1', " + QString::number(jumlah) + ")");
        };
        room("03", "Baik", "1", 2);
        room("03", "Baik", "2", 1);
        room("03", "Rusak Berat", "3", 3);
        room("06", "Kurang Baik", "4", 1);
        auto *form = Open(RuanganRegister());
        QStringList counts;
        for (int row = 0; row < form->qryDaftar->RecordCount(); ++row) {
            form->qryDaftar->SetRecNo(row);
            counts << form->qryDaftar->AsString("nomorregister") + ":" + form->qryDaftar->AsString("baik") + "/" +
                          form->qryDaftar->AsString("kurangbaik") + "/" + form->qryDaftar->AsString("rusakberat");
        }
        counts.sort();
        QCOMPARE(counts, (QStringList{"1:2/0/0", "2:1/0/0", "3:0/0/3", "4:0/1/0"}));
        // The region names joined by their numbers (the regency number keeps its leading zero).
        QCOMPARE(form->qryDaftar->AsString("propinsi"), QString("Jawa Tengah"));
        QCOMPARE(form->qryDaftar->AsString("kabupaten"), QString("KABUPATEN KEBUMEN"));
        QCOMPARE(form->qryDaftar->AsString("lokasi_kabupatenkota"), QString("05"));
    }

    void MedicalListFlagsAndOrder()
    {
        auto medis = [&](int tahun, const QString &jenis, const QString &kondisi) {
            FDb->Exec(QString("INSERT INTO inv_medisnonmedis (tahun, kodegolongan, kodebidang, kodekelompok,"
                              " kodesubkelompok, kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten,"
                              " kodebidanglokasi, kodeunitbidang, kodetahunpembelian, kodesatuankerja,"
                              " kodesubsatuankerja, nomorregister, nama, merk, tipe, kondisi, jenis, kodeskpd) VALUES"
                              " (%1, '02', '08', '01', '01', '001', '12', '33', '05', '01', '01', '20', '01', '01',"
                              " 'M', 'Alat', 'Merk', 'Tipe', '%2', '%3', '1')")
                          .arg(tahun)
                          .arg(kondisi, jenis));
        };
        medis(2024, "Non Medis", "Baik");
        medis(2023, "Medis", "Rusak Sedang");
        medis(2024, "Medis", "Rusak Berat");
        auto *form = Open(MedisNonMedisRegister());
        QStringList rows;
        for (int row = 0; row < form->qryDaftar->RecordCount(); ++row) {
            form->qryDaftar->SetRecNo(row);
            QStringList cells;
            for (const char *f : {"kunci", "baik", "rr", "rs", "rb", "merktipe", "tahunbeli"})
                cells << form->qryDaftar->AsString(f);
            rows << cells.join('|');
        }
        QCOMPARE(rows, (QStringList{"2023Medis|||1||Merk/ Tipe|2020", "2024Medis||||1|Merk/ Tipe|2020",
                                    "2024Non Medis|1||||Merk/ Tipe|2020"}));
    }

    // An amount shows two decimals in the list and in its detail field; the report year is a
    // plain whole number.
    void MedicalYearAndAmountShown()
    {
        FDb->Exec("INSERT INTO inv_medisnonmedis (tahun, kodegolongan, kodebidang, kodekelompok, kodesubkelompok,"
                  " kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang,"
                  " kodetahunpembelian, kodesatuankerja, kodesubsatuankerja, nomorregister, nama, kondisi, jenis,"
                  " harga, kodeskpd) VALUES (2025, '02', '08', '01', '01', '001', '12', '33', '05', '01', '01', '20',"
                  " '01', '01', 'M', 'Alat', 'Baik', 'Medis', 1234567.5, '1')");
        auto *form = Open(MedisNonMedisRegister());
        QCOMPARE(form->qryDaftar->FieldByName("tahun").DisplayText(), QString("2025"));
        QCOMPARE(form->qryDaftar->FieldByName("harga").DisplayText(), QString("1.234.567,50"));
        QCOMPARE(qobject_cast<QLineEdit *>(form->Editor("edtharga"))->text(), QString("1.234.567,50"));
        QCOMPARE(qobject_cast<QLineEdit *>(form->Editor("edttahun"))->text(), QString("2025"));
    }

    void ShowRoutineChecksTheViewRight()
    {
        CurrentUser().fullaccess = false;
        bool aborted = false;
        try {
            ShowInvBarang(nullptr);
        } catch (const EAbort &) {
            aborted = true;
        }
        CurrentUser().fullaccess = true;
        QVERIFY(aborted);
        QCOMPARE(FMessages.texts, QStringList{"Anda tidak diperkenankan mengakses menu ini"});
    }

    // Every memo takes Enter as a line break, leaves with Tab and shows three lines at least.
    void MemosTakeLineBreaks_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("address") << "mmoalamat";
        QTest::newRow("use") << "mmopenggunaan";
        QTest::newRow("remark") << "mmoketerangan";
    }
    void MemosTakeLineBreaks()
    {
        QFETCH(QString, control);
        auto *form = Open(TanahRegister());
        ShowActive(form);
        form->act_Insert->trigger();
        auto *memo = qobject_cast<QPlainTextEdit *>(form->Editor(control));
        QVERIFY(memo);
        memo->setFocus();
        QTest::keyClicks(memo, "Jl. Merdeka");
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "Semarang");
        QCOMPARE(memo->toPlainText(), QString("Jl. Merdeka\nSemarang"));
        const int threeLines = 3 * memo->fontMetrics().lineSpacing() + 2 * int(memo->document()->documentMargin());
        QVERIFY(memo->viewport()->height() >= threeLines);
        QTest::keyClick(memo, Qt::Key_Tab);
        QVERIFY(!memo->hasFocus());
        QCOMPARE(memo->toPlainText(), QString("Jl. Merdeka\nSemarang"));
    }

    // In a low window the detail panel scrolls to the field Enter moves to.
    void DetailPanelFollowsEnter_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("origin") << "edtasalusul";
        QTest::newRow("last memo") << "mmoketerangan";
    }
    void DetailPanelFollowsEnter()
    {
        QFETCH(QString, control);
        auto *form = Open(TanahRegister());
        form->resize(1000, 500);
        ShowActive(form);
        form->act_Insert->trigger();
        QWidget *target = form->Editor(control);
        auto *scroll = form->findChild<QScrollArea *>("sbxDetail");
        QVERIFY(target && scroll);
        form->Editor("edtkode")->setFocus();
        // Enter moves on, Tab out of a memo (Enter there starts a new line); the field before
        // each target is a one-line field, so the last move is an Enter.
        for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i) {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus, qobject_cast<QPlainTextEdit *>(focus) ? Qt::Key_Tab : Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), target);
        const QRect shown(target->mapTo(scroll->viewport(), QPoint(0, 0)), target->size());
        QVERIFY2(scroll->viewport()->rect().contains(shown), qPrintable(control));
    }

    // A look-up finds a name typed with its spaces; the space does not open the list.
    void LookupTakesTypedNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::newRow("two words") << "Alat Kantor" << "06";
        QTest::newRow("other second word") << "Alat Studio" << "07";
        QTest::newRow("three words") << "Jalan dan" << "13";
    }
    void LookupTakesTypedNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        auto *form = Open(BarangRegister());
        ShowActive(form);
        form->act_Insert->trigger();
        QComboBox *bidang = form->Lookup("cbxBidang");
        bidang->setFocus();
        QTest::keyClicks(bidang, typed);
        QCOMPARE(bidang->view()->isVisible(), false);
        QCOMPARE(bidang->currentData().toString(), code);
        QCOMPARE(form->qryDaftar->FieldByName("kodebidang").AsString(), code);
    }

private:
    static void FillCodes(TfrmInvRegister *form)
    {
        Choose(form, "cbxskpd", "1");
        Choose(form, "cbxGolBarang", "06");
        Choose(form, "cbxBidang", "11");
        Choose(form, "cbxKelompok", "01");
        Choose(form, "cbxSubKelompok", "01");
        Choose(form, "cbxSubSubKelompok", "001");
        Choose(form, "cbxKomponenpemilik", "12");
        Choose(form, "cbxProvinsi", "33");
        Choose(form, "cbxkabupaten", "05");
        Choose(form, "cbxBidangLokasi", "01");
        Choose(form, "cbxUnitBidang", "01");
        Choose(form, "cbxSatuanKerja", "01");
        Choose(form, "cbxSubSatuankerja", "01");
        Choose(form, "cbxTahunpembelian", "24");
    }
};

QTEST_MAIN(TRegistersTest)
#include "Registers.moc"
