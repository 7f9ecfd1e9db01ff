// The room stock-take: scanning (typing a code and Enter) marks the room's assets found, shows
// an asset of another room and an unknown code; saving writes the stock-take and its lines; an
// earlier stock-take opens again; its "Berita Acara Stock Opname" lists the missing and foreign
// assets.
#include "SchemaFixture.h"
#include "ScriptedMessages.h"
#include "TestServer.h"

#include "inventaris/stockopname/StockOpnamePrint.h"
#include "inventaris/stockopname/StockOpnameUnit.h"
#include "shell/AppFolders.h"

#include "auth/User.h"
#include "db/KvDB.h"
#include "util/Messages.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace TestSupport;

namespace {

const char *const Codes = "'02', '03', '01', '01', '001', '12', '33', '02', '01', '01', 'T', '01', '01'";
const char *const CodeColumns =
    "kodegolongan, kodebidang, kodekelompok, kodesubkelompok, kodesubsubkelompok, kodepemilik, kodeprovinsi, "
    "kodekabupaten, kodebidanglokasi, kodeunitbidang, kodetahunpembelian, kodesatuankerja, kodesubsatuankerja";
// The label code of the assets above with the register number.
QString Code(const QString &reg) { return "12.33.02.01.01.T.01.01/02.03.01.01.001/" + reg; }

QString Room(const QString &reg, const QString &name, const QString &room)
{
    return QString("INSERT INTO inv_ruang (%1, nomorregister, nama, kondisi, namaruang, kodeskpd) VALUES (%2, '%3', "
                   "'%4', 'Baik', '%5', '1')")
        .arg(CodeColumns, Codes, reg, name, room);
}

QStringList Lines(const QTableWidget *table)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, 1)->text() + "|" + table->item(r, 2)->text() + "|" + table->item(r, 4)->text();
    return out;
}

} // namespace

class TStockOpnameTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;
    TTestDatabase *FDb = nullptr;
    TScriptedMessages FMessages;

    void Scan(TfrmInv_StockOpname *form, const QString &code)
    {
        form->edtKode->setFocus();
        QTest::keyClicks(form->edtKode, code);
        QTest::keyClick(form->edtKode, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        SetMessages(&FMessages);
        CurrentUser().iduser = 1;
        CurrentUser().nama = "Budi Santoso";
        CurrentUser().fullaccess = true;
        SetAppFolders(qEnvironmentVariable("INV_SOURCE_DIR") + "/resources");
        // A database as the program makes it, with the codes and three assets in two rooms.
        FFixture = std::make_unique<TSchemaFixture>("opname", [](TTestDatabase &db) {
            for (const char *sql :
                 {"INSERT INTO inv_skpd (kode, nama) VALUES ('1', 'RSUD')",
                  "INSERT INTO inv_pemilikbarang (kode, nama) VALUES ('12', 'Pemda')",
                  "INSERT INTO inv_bidangwilayah (kode, nama) VALUES ('01', 'Kesehatan')",
                  "INSERT INTO inv_bidangunit (kodebidang, kode, nama) VALUES ('01', '01', 'RSUD')",
                  "INSERT INTO inv_satuankerja (kode, nama) VALUES ('01', 'Dinkes')",
                  "INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('01', '01', 'Umum')",
                  "INSERT INTO inv_tahunbarang (kode, nama) VALUES ('T', '2020')"})
                db.Exec(sql);
            db.Exec(Room("0001", "Lemari Obat", "Poli Anak"));
            db.Exec(Room("0002", "Meja Periksa", "Poli Anak"));
            db.Exec(Room("0003", "Kursi Roda", "Gudang"));
        });
        FDb = &FFixture->Db();
    }
    void init() { QVERIFY(FFixture->Begin()); }
    void cleanupTestCase()
    {
        SetMessages(nullptr);
        KvDB()->FDBCon()->Close();
        FFixture.reset();
    }

    void ScanSaveReopenPrint()
    {
        auto form = std::make_unique<TfrmInv_StockOpname>();
        form->show();
        form->OpenRooms();
        QCOMPARE(form->cbxRuang->count(), 2);
        form->cbxRuang->setCurrentText("Poli Anak");
        QVERIFY(!form->btnSimpan->isEnabled());
        form->btnMulai->click();
        QCOMPARE(Lines(form->tblBarang), (QStringList{"Hilang|" + Code("0001") + "|Poli Anak",
                                                     "Hilang|" + Code("0002") + "|Poli Anak"}));

        const struct {
            QString code;
            QString message;
        } scans[] = {{Code("0002"), "Ditemukan: " + Code("0002")},
                     {Code("0003"), "Barang ruangan lain: " + Code("0003")},
                     {"  99.99/XYZ  ", "Kode tidak dikenal: 99.99/XYZ"},
                     {Code("0002"), "Sudah dipindai: " + Code("0002")}};
        for (const auto &s : scans) {
            Scan(form.get(), s.code);
            QCOMPARE(form->lblPesan->text(), s.message);
            QVERIFY(form->edtKode->text().isEmpty());
        }
        const QStringList lines = {"Hilang|" + Code("0001") + "|Poli Anak", "Ditemukan|" + Code("0002") + "|Poli Anak",
                                   "Ruangan Lain|" + Code("0003") + "|Gudang", "Tidak Dikenal|99.99/XYZ|"};
        QCOMPARE(Lines(form->tblBarang), lines);
        QCOMPARE(form->lblJumlah->text(), QString("Ditemukan: 1   Hilang: 1   Ruangan Lain: 1   Tidak Dikenal: 1"));

        QVERIFY(form->btnSimpan->isEnabled());
        form->btnSimpan->click();
        QCOMPARE(FMessages.Texts().value(0),
                 QString("Stock opname disimpan: 1 ditemukan, 1 hilang, 1 ruangan lain, 1 tidak dikenal"));
        QCOMPARE(FDb->Rows("SELECT namaruang, petugas, ditemukan, hilang, ruanganlain, tidakdikenal FROM inv_stockopname"),
                 QStringList{"Poli Anak|Budi Santoso|1|1|1|1"});
        QCOMPARE(FDb->Rows("SELECT urut, status, kode, nama, ruangasal FROM inv_stockopnamedetail ORDER BY urut"),
                 (QStringList{"1|Hilang|" + Code("0001") + "|Lemari Obat|Poli Anak",
                              "2|Ditemukan|" + Code("0002") + "|Meja Periksa|Poli Anak",
                              "3|Ruangan Lain|" + Code("0003") + "|Kursi Roda|Gudang", "4|Tidak Dikenal|99.99/XYZ||"}));
        // A saved stock-take takes no more scans and is not saved twice.
        QVERIFY(!form->btnSimpan->isEnabled());
        QVERIFY(!form->edtKode->isEnabled());

        // Opened again in a new screen.
        form = std::make_unique<TfrmInv_StockOpname>();
        form->OpenRooms();
        form->cbxRuang->setCurrentText("Poli Anak");
        QCOMPARE(form->cbxRiwayat->count(), 1);
        QVERIFY(form->btnBuka->isEnabled());
        form->btnBuka->click();
        QCOMPARE(Lines(form->tblBarang), lines);
        QVERIFY(form->btnCetak->isEnabled());

        // The minutes list the missing, the foreign and the unknown.
        const QString pdf = QDir(TempFolder()).filePath("opname.pdf");
        QString error;
        QVERIFY2(ExportStockOpnamePdf(*KvDB(), form->Opname().Id(), pdf, &error), qPrintable(error));
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished(60000));
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString &expected :
             {QString("BERITA ACARA STOCK OPNAME"), QString("RUANGAN POLI ANAK"), QString("Lemari Obat"),
              QString("Kursi Roda"), QString("Gudang"), QString("99.99/XYZ"), QString("Budi Santoso")})
            QVERIFY2(page.contains(expected), qPrintable(expected + " missing in:\n" + page));
        QVERIFY2(!page.contains("Meja Periksa"), qPrintable(page));
    }
};

QTEST_MAIN(TStockOpnameTest)
#include "StockOpname.moc"
