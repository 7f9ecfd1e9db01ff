// The hand-over report of a move: the moved assets, the number, the destination and both
// employees with their NIP, rendered to PDF.
#include "SchemaFixture.h"
#include "ScriptedMessages.h"
#include "TestServer.h"

#include "inventaris/life/AsetDihapusUnit.h"
#include "inventaris/life/MovePrint.h"
#include "shell/AppFolders.h"

#include "auth/User.h"
#include "catalogue/AssetDisposal.h"
#include "catalogue/AssetMove.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/Messages.h"

#include <QDir>
#include <QProcess>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace TestSupport;

namespace {

QString Room(const QString &reg, const QString &name)
{
    return QString("INSERT INTO inv_ruang (kodegolongan, kodebidang, kodekelompok, kodesubkelompok, kodesubsubkelompok,"
                   " kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, kodetahunpembelian,"
                   " kodesatuankerja, kodesubsatuankerja, nomorregister, nama, kondisi, namaruang, kodeskpd) VALUES ("
                   "'02', '03', '01', '01', '001', '12', '33', '02', '01', '01', 'T', '01', '01', '%1', '%2', 'Baik',"
                   " 'Poli Anak', '1')")
        .arg(reg, name);
}

} // namespace

class TAssetMoveTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;
    TScriptedMessages FMessages;

private slots:
    void initTestCase()
    {
        SetMessages(&FMessages);
        CurrentUser().iduser = 1;
        CurrentUser().nama = "Budi Santoso";
        CurrentUser().fullaccess = true;
        SetAppFolders(qEnvironmentVariable("INV_SOURCE_DIR") + "/resources");
        FFixture = std::make_unique<TSchemaFixture>("mutasi", [](TTestDatabase &db) {
            for (const char *sql :
                 {"INSERT INTO inv_skpd (kode, nama) VALUES ('1', 'RSUD')",
                  "INSERT INTO inv_pemilikbarang (kode, nama) VALUES ('12', 'Pemda')",
                  "INSERT INTO inv_satuankerja (kode, nama) VALUES ('01', 'Dinkes')",
                  "INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('01', '01', 'Umum'),"
                  " ('01', '02', 'Instalasi Farmasi')",
                  "INSERT INTO inv_tahunbarang (kode, nama) VALUES ('T', '2020')",
                  "INSERT INTO jabatan (id, nama) VALUES (1, 'Pengurus Barang'), (2, 'Kepala Instalasi')",
                  "INSERT INTO karyawan (idkaryawan, nik, nama, idjabatan) VALUES"
                  " (1, '197001011995032001', 'Siti Aminah', 1), (2, '198205122006041002', 'Agus Salim', 2)"})
                db.Exec(sql);
            db.Exec(Room("0001", "Lemari Obat"));
            db.Exec(Room("0002", "Kursi Roda"));
        });
    }
    void init() { QVERIFY(FFixture->Begin()); }
    void cleanupTestCase()
    {
        SetMessages(nullptr);
        KvDB()->MainConnection()->Close();
        FFixture.reset();
    }

    // The list of disposed assets shows its amounts the Indonesian way, as every other list does,
    // not as the server's text ("7583000.0000").
    void DisposedAssetsListShowsAmounts()
    {
        const int id = FFixture->Db().Scalar("SELECT MIN(idbarang) FROM inv_ruang").toInt();
        FFixture->Db().Exec(QString("UPDATE inv_ruang SET harga = 7583000 WHERE idbarang = %1").arg(id));
        DisposeAsset(*KvDB(), {"inv_ruang", id, "SK 12/2024", QDate(2024, 6, 30), "Dijual", "1250000.5", QString()});
        TfrmInv_AsetDihapus form;
        form.OpenList();
        QCOMPARE(form.qryDaftar->RecordCount(), 1);
        const QAbstractItemModel *model = form.dbgDaftar->model();
        QStringList captions;
        for (int c = 0; c < model->columnCount(); ++c)
            captions << model->headerData(c, Qt::Horizontal).toString();
        const int price = int(captions.indexOf("Harga"));
        const int proceeds = int(captions.indexOf("Hasil Penjualan"));
        QVERIFY(price >= 0 && proceeds >= 0);
        QCOMPARE(model->index(0, price).data().toString(), QString("7.583.000,00"));
        QCOMPARE(model->index(0, proceeds).data().toString(), QString("1.250.000,50"));
    }

    void HandOverReportListsTheMove()
    {
        const QStringList ids = FFixture->Db().Rows("SELECT idbarang FROM inv_ruang ORDER BY idbarang");
        QCOMPARE(ids.size(), 2);
        const int move = MoveAssets(*KvDB(), {"027/BAST/2024", QDate(2024, 3, 14), "01", "02", "Gudang Farmasi", 1, 2, QString()},
                                    {{"inv_ruang", ids[0].toInt()}, {"inv_ruang", ids[1].toInt()}});
        const QString pdf = QDir(TempFolder()).filePath("bast.pdf");
        QString error;
        QVERIFY2(ExportMovePdf(*KvDB(), move, pdf, &error), qPrintable(error));
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished(60000));
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString &expected :
             {QString("BERITA ACARA SERAH TERIMA BARANG"), QString("027/BAST/2024"), QString("14 Maret 2024"),
              QString("Lemari Obat"), QString("Kursi Roda"), QString("Gudang Farmasi"), QString("Instalasi Farmasi"),
              QString("Siti Aminah"), QString("Agus Salim"), QString("19700101 199503 2 001"),
              QString("19820512 200604 1 002"), QString("Kepala Instalasi")})
            QVERIFY2(page.contains(expected), qPrintable(expected + " missing in:\n" + page));
    }
};

QTEST_MAIN(TAssetMoveTest)
#include "AssetMove.moc"
