// The import dialog of a register: the file's columns matched to the fields (one of them left
// out by the user), the dry run listing every row, then the import with its confirmation of the
// refused rows, and a cancel pressed while the rows are written, which leaves the register as it
// was. The register's "Impor" button needs its add right, "Cetak Label" its print right.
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
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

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
        QStringList lines{fields.join(';')};
        for (int row = 1; row <= 601; ++row) {
            QStringList cells;
            for (const QString &f : fields)
                cells << (row == 300 && f == "kodeprovinsi" ? "99" : Value(f, row));
            lines << cells.join(';');
        }
        const QString file = QDir(TempFolder()).filePath("dialog.csv");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(lines.join("\n").toUtf8());
        out.close();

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
};

QTEST_MAIN(TImportDialogTest)
#include "ImportDialog.moc"
