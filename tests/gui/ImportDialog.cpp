// The import dialog of a register: the file's columns matched to the fields (one of them left
// out by the user), the dry run listing every row, then the import with its confirmation of the
// refused rows, and a cancel pressed while the rows are written, which leaves the register as it
// was. The dry run's summary, the whole reason of a refused row clicked in the list, and "Impor"
// disabled when the same file comes a second time and every row is refused. The register's
// "Impor" button needs its add right, "Cetak Label" its print right.
#include "SchemaFixture.h"
#include "ScriptedMessages.h"

#include "inventaris/import/ImportDialog.h"
#include "inventaris/register/RegisterScreens.h"

#include "auth/User.h"

#include "db/KvDB.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace TestSupport;

namespace {

// A value for every field of the land register: codes that exist, a register number of its own.
QString Value(const QString &field, int row)
{
    static const QHash<QString, QString> values = {
        {"kodeskpd", "1"},         {"kodegolongan", "01"},      {"kodebidang", "01"},       {"kodekelompok", "01"},
        {"kodesubkelompok", "01"}, {"kodesubsubkelompok", "001"}, {"kodepemilik", "12"},  {"kodeprovinsi", "33"},
        {"kodekabupaten", "02"},   {"kodebidanglokasi", "01"},  {"kodeunitbidang", "01"}, {"kodetahunpembelian", "T"},
        {"kodesatuankerja", "01"}, {"kodesubsatuankerja", "01"}, {"luas", "1.500"},       {"harga", "Rp 2.500.000"},
        {"sertifikattanggal", "14 Maret 2024"}, {"nilaipenyusutanpertahun", "2,5"}};
    if (field == "nomorregister")
        return QString::number(row);
    return values.value(field, "Isi " + field);
}

// A CSV file of land rows: a header of the register's field names, then rows 1 to count with
// the value of each field; its path, empty when it cannot be written.
QString WriteLandFile(const QString &name, int count, const std::function<QString(const QString &, int)> &value)
{
    QStringList fields;
    for (const TFieldDesc &f : RegisterFields(TanahRegister()))
        fields << f.field;
    QStringList lines{fields.join(';')};
    for (int row = 1; row <= count; ++row) {
        QStringList cells;
        for (const QString &f : fields)
            cells << value(f, row);
        lines << cells.join(';');
    }
    const QString file = QDir(TempFolder()).filePath(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(lines.join("\n").toUtf8());
    return file;
}

} // namespace

class TImportDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;

private slots:
    void initTestCase()
    {
        FFixture = std::make_unique<TSchemaFixture>("impdlg", [](TTestDatabase &db) {
            db.Exec("INSERT INTO inv_skpd (kode, nama) VALUES ('1', 'RSUD')");
            db.Exec("INSERT INTO inv_pemilikbarang (kode, nama) VALUES ('12', 'Pemda')");
            db.Exec("INSERT INTO inv_bidangwilayah (kode, nama) VALUES ('01', 'Kesehatan')");
            db.Exec("INSERT INTO inv_bidangunit (kodebidang, kode, nama) VALUES ('01', '01', 'RSUD')");
            db.Exec("INSERT INTO inv_satuankerja (kode, nama) VALUES ('01', 'Dinkes')");
            db.Exec("INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('01', '01', 'Umum')");
            db.Exec("INSERT INTO inv_tahunbarang (kode, nama) VALUES ('T', '2020')");
            db.Exec("INSERT INTO inv_skpd (kode, nama) VALUES ('2', 'RSUD Kota'), ('3', 'RSUD kota')");
        });
    }
    void init() { QVERIFY(FFixture->Begin()); }
    void cleanupTestCase()
    {
        KvDB()->MainConnection()->Close();
        FFixture.reset();
    }

    void ButtonsFollowRights_data()
    {
        QTest::addColumn<int>("rights");
        QTest::addColumn<bool>("import");
        QTest::addColumn<bool>("label");
        QTest::newRow("view and add") << int(THakSet{haStatus, haTambah}.Bits()) << true << false;
        QTest::newRow("view and print") << int(THakSet{haStatus, haCetak}.Bits()) << false << true;
    }
    void ButtonsFollowRights()
    {
        QFETCH(int, rights);
        QFETCH(bool, import);
        QFETCH(bool, label);
        TScriptedMessages messages;
        CurrentUser().iduser = 1;
        CurrentUser().fullaccess = false;
        CurrentUser().hakakses[size_t(TanahRegister().module)] = THakSet::FromBits(quint8(rights));
        std::unique_ptr<TfrmInvRegister> form(CreateRegisterForm(TanahRegister()));
        form->OpenRegister();
        const bool importEnabled = form->btnImpor->isEnabled();
        const bool labelEnabled = form->btnLabel->isEnabled();
        // Pressed anyway (the signal reaches the handler even while a button is disabled).
        if (!import)
            emit form->btnImpor->clicked();
        if (!label)
            emit form->btnLabel->clicked();
        CurrentUser().Clear();
        QCOMPARE(importEnabled, import);
        QCOMPARE(labelEnabled, label);
        QCOMPARE(messages.Texts(), QStringList{"Anda tidak diperkenankan mengakses menu ini"});
    }

    void Steps_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("result");
        QTest::newRow("imported") << false << 600 << "600 baris ditambahkan";
        QTest::newRow("cancelled while writing") << true << 0 << "Impor dibatalkan, tidak ada data yang ditambahkan";
    }
    void Steps()
    {
        QFETCH(bool, cancel);
        QFETCH(int, added);
        QFETCH(QString, result);
        TScriptedMessages messages;

        // 600 good rows and one with an unknown province, more than one block of writes.
        QStringList fields;
        for (const TFieldDesc &f : RegisterFields(TanahRegister()))
            fields << f.field;
        const QString file = WriteLandFile("dialog.csv", 601, [](const QString &f, int row) {
            return row == 300 && f == "kodeprovinsi" ? "99" : Value(f, row);
        });
        QVERIFY(!file.isEmpty());

        TfrmImportAset dialog(TanahRegister(), KvDB()->MainConnection());
        dialog.edtFile->setText(file);
        dialog.btnLanjut->click();
        QCOMPARE(dialog.Step(), TfrmImportAset::stMapping);
        QCOMPARE(dialog.tblMapping->rowCount(), fields.size());
        // The user leaves the rate out.
        const int rate = int(fields.indexOf("nilaipenyusutanpertahun"));
        auto *combo = qobject_cast<QComboBox *>(dialog.tblMapping->cellWidget(rate, 1));
        QCOMPARE(combo->currentText(), QString("Nilai Penyusutan per Tahun (%)"));
        combo->setCurrentIndex(0);

        dialog.btnLanjut->click();
        QCOMPARE(dialog.Step(), TfrmImportAset::stDryRun);
        QCOMPARE(dialog.lblHasil->text(), QString("600 baris akan ditambahkan, 1 baris ditolak."));
        QCOMPARE(dialog.tblHasil->rowCount(), 601);
        QCOMPARE(dialog.tblHasil->item(299, 0)->text(), QString("301"));
        QCOMPARE(dialog.tblHasil->item(299, 1)->text(), QString("Ditolak"));
        QCOMPARE(dialog.tblHasil->item(299, 2)->text(), QString("Kode Provinsi tidak dikenal: 99"));

        messages.Answer(true);
        if (cancel) // pressed while the first block is being written
            QTimer::singleShot(0, dialog.btnBatal, &QPushButton::click);
        dialog.btnLanjut->click();
        QCOMPARE(messages.Texts(), (QStringList{"1 baris ditolak dan tidak akan ditambahkan. Lanjutkan?", result}));
        QCOMPARE(dialog.Added(), added);
        QCOMPARE(FFixture->Db().Scalar("SELECT COUNT(*) FROM inv_tanah"), QString::number(added));
        QCOMPARE(FFixture->Db().Scalar("SELECT COUNT(*) FROM inv_tanah WHERE nilaipenyusutanpertahun IS NOT NULL"),
                 QString("0"));
        QCOMPARE(dialog.Step(), cancel ? TfrmImportAset::stDryRun : TfrmImportAset::stImport);
    }

    // Three rows, the codes given by the names the screens show: one to add, one repeating it,
    // one with a name two SKPD share. The dry run names both counts and shows the whole reason of
    // the row clicked; the import adds the one row. The same file a second time: every row is
    // refused and "Impor" stays disabled (a click on it does nothing).
    void RefusedRows()
    {
        TScriptedMessages messages;
        const QHash<QString, QString> names = {{"kodeskpd", "rsud"},          {"kodegolongan", "Tanah"},
                                               {"kodebidang", "tanah bangunan"}, {"kodepemilik", "Pemda"},
                                               {"kodeprovinsi", "Jawa Tengah"},  {"kodetahunpembelian", "2020"}};
        const QString file = WriteLandFile("refused.csv", 3, [&names](const QString &f, int row) {
            if (row == 3 && f == "kodeskpd")
                return QString("rsud kota");
            if (row == 3 && f == "nomorregister")
                return QString("3");
            return names.value(f, Value(f, 1));
        });
        QVERIFY(!file.isEmpty());

        const QString twice = "Aset ini sama dengan baris 2 (kode barang, kode lokasi dan nomor register 1 sama)";
        const QString ambiguous = "SKPD: nama \"rsud kota\" dipakai lebih dari satu kode: 2 (RSUD Kota), 3 (RSUD kota); "
                                  "tulis kodenya";
        {
            TfrmImportAset dialog(TanahRegister(), KvDB()->MainConnection());
            DryRun(dialog, file);
            QCOMPARE(dialog.lblHasil->text(),
                     QString("1 baris akan ditambahkan, 2 baris ditolak."));
            QCOMPARE(dialog.tblHasil->rowCount(), 3);
            QVERIFY(dialog.btnLanjut->isEnabled());
            QCOMPARE(dialog.btnLanjut->text(), QString("Impor"));
            // The first refused row is shown at once; a click on another row shows that one.
            QCOMPARE(dialog.txtKeterangan->toPlainText(), "Baris 3 ditolak: " + twice);
            QTableWidgetItem *third = dialog.tblHasil->item(2, 2);
            QCOMPARE(third->text(), ambiguous);
            QTest::mouseClick(dialog.tblHasil->viewport(), Qt::LeftButton, {},
                              dialog.tblHasil->visualItemRect(third).center());
            QCOMPARE(dialog.txtKeterangan->toPlainText(), "Baris 4 ditolak: " + ambiguous);
            // The reasons wrap: in a narrow window the long reason's row grows to two lines, in a
            // wide one it is one line again.
            dialog.resize(560, 520);
            QTRY_VERIFY(dialog.tblHasil->rowHeight(2) > dialog.tblHasil->rowHeight(0));
            dialog.resize(1024, 740);
            QTRY_COMPARE(dialog.tblHasil->rowHeight(2), dialog.tblHasil->rowHeight(0));

            messages.Answer(true);
            QTest::mouseClick(dialog.btnLanjut, Qt::LeftButton);
            QCOMPARE(messages.Texts(), (QStringList{"2 baris ditolak dan tidak akan ditambahkan. Lanjutkan?",
                                                    "1 baris ditambahkan"}));
            QCOMPARE(dialog.Added(), 1);
        }
        QCOMPARE(FFixture->Db().Rows("SELECT nomorregister, kodeskpd, kodegolongan, kodetahunpembelian FROM inv_tanah"),
                 QStringList{"1|1|01|T"});

        messages.Clear();
        TfrmImportAset dialog(TanahRegister(), KvDB()->MainConnection());
        DryRun(dialog, file);
        QCOMPARE(dialog.lblHasil->text(), QString("0 baris akan ditambahkan, 3 baris ditolak. Tidak ada baris yang dapat "
                                                  "diimpor: perbaiki file, lalu periksa lagi."));
        QCOMPARE(dialog.tblHasil->item(0, 2)->text(),
                 QString("Aset ini sudah ada di register (kode barang, kode lokasi dan nomor register 1 sama)"));
        QVERIFY(!dialog.btnLanjut->isEnabled());
        QTest::mouseClick(dialog.btnLanjut, Qt::LeftButton);
        QCOMPARE(dialog.Step(), TfrmImportAset::stDryRun);
        QCOMPARE(messages.Texts(), QStringList{});
        QCOMPARE(FFixture->Db().Scalar("SELECT COUNT(*) FROM inv_tanah"), QString("1"));
    }

private:
    // Shows the dialog, types the file's name and clicks through to the dry run.
    void DryRun(TfrmImportAset &dialog, const QString &file)
    {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(dialog.edtFile, file);
        QTest::mouseClick(dialog.btnLanjut, Qt::LeftButton);
        QCOMPARE(dialog.Step(), TfrmImportAset::stMapping);
        QTest::mouseClick(dialog.btnLanjut, Qt::LeftButton);
        QCOMPARE(dialog.Step(), TfrmImportAset::stDryRun);
    }
};

QTEST_MAIN(TImportDialogTest)
#include "ImportDialog.moc"
