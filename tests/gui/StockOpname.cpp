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
#include "company/Company.h"
#include "db/KvDB.h"
#include "util/Messages.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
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

// The text of one page of a PDF file, laid out as printed.
QString PdfText(const QString &pdf, int page)
{
    QProcess text;
    text.start("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    text.waitForFinished(60000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

int PdfPages(const QString &pdf)
{
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(60000);
    for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return 0;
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
        KvDB()->MainConnection()->Close();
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

    // The minutes name the logged-in user's employee as the examiner, with the NIP; every
    // signer (the director too) stands with a NIP on the page of the minutes' last paragraph,
    // and a code breaks only after its slashes.
    void MinutesSignersAndCodes()
    {
        FDb->Exec("INSERT INTO karyawan (idkaryawan, nik, nama) VALUES (41, '198506152010011007', 'Rina Kusuma, S.Kom.')");
        const TUser before = CurrentUser();
        const auto restore = qScopeGuard([&] { CurrentUser() = before; });
        CurrentUser().idkaryawan = 41;
        SetCompany(cpIdDirektur, "197001011995032001");
        SetCompany(cpDirektur, "dr. Bambang Setiawan, M.Kes");
        const auto director = qScopeGuard([] { SetCompany(cpIdDirektur, QString()); });
        // Enough missing assets in the room for the signatures to reach the end of the first page.
        for (int i = 4; i < 40; ++i)
            FDb->Exec(Room(QString("%1").arg(i, 4, 10, QChar('0')), "Kursi Tunggu", "Poli Anak"));
        auto form = std::make_unique<TfrmInv_StockOpname>();
        form->show();
        form->OpenRooms();
        form->cbxRuang->setCurrentText("Poli Anak");
        form->btnMulai->click();
        Scan(form.get(), Code("0002"));
        form->btnSimpan->click();
        QCOMPARE(FDb->Rows("SELECT petugas FROM inv_stockopname"), QStringList{"Rina Kusuma, S.Kom."});

        const QString pdf = QDir(TempFolder()).filePath("opname-signers.pdf");
        QString error;
        QVERIFY2(ExportStockOpnamePdf(*KvDB(), form->Opname().Id(), pdf, &error), qPrintable(error));
        const int pages = PdfPages(pdf);
        QVERIFY(pages >= 1);
        const QString last = PdfText(pdf, pages).remove(QChar(0x200B));
        for (const QString &expected :
             {QString("Demikian berita acara"), QString("Rina Kusuma, S.Kom."), QString("NIP. 19850615 201001 1 007"),
              QString("Direktur,"), QString("dr. Bambang Setiawan, M.Kes"), QString("NIP. 19700101 199503 2 001")})
            QVERIFY2(last.contains(expected), qPrintable(expected + " missing in:\n" + last));
        // Every code of the minutes broken, if at all, only after a slash: its location code,
        // goods code and register number each stay whole.
        QString all;
        for (int p = 1; p <= pages; ++p)
            all += PdfText(pdf, p).remove(QChar(0x200B));
        QVERIFY2(all.count("12.33.02.01.01.T.01.01/") >= 37, qPrintable(all));
        QVERIFY2(all.count("02.03.01.01.001/") >= 37, qPrintable(all));
        for (int i = 4; i < 40; ++i) {
            const QString reg = QString("%1").arg(i, 4, 10, QChar('0'));
            QVERIFY2(all.contains(reg), qPrintable(reg + " in:\n" + all));
        }
    }
};

QTEST_MAIN(TStockOpnameTest)
#include "StockOpname.moc"
