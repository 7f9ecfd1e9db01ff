// The one search over the documents on the server: a text is found in the number, subject,
// addressee, sender and the sender's own number, and the names of the employees a document
// names, only in the kinds given (those the user may view); the text's own % and _ match only
// themselves.
#include "SchemaFixture.h"

#include "catalogue/DocumentCatalogue.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "docs/DocumentSearch.h"

#include <QtTest>

#include <memory>

using namespace TestSupport;

class TDocumentSearchTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;

    TKvDB &Kv() { return *KvDB(); }

    // What the search finds: "kind|number" of each row, in the search's order.
    QStringList Found(const QString &text, const QList<const TDocumentKind *> &kinds)
    {
        std::unique_ptr<TDataset> rows = Kv().OpenReadOnly(DocumentSearchSQL(text, kinds, QString()));
        QStringList found;
        for (int r = 0; r < rows->RecordCount(); ++r)
            found << rows->ValueAt(r, rows->FieldIndex("jenis")).toString() + "|" +
                         rows->ValueAt(r, rows->FieldIndex("nomor")).toString();
        return found;
    }

private slots:
    void initTestCase()
    {
        FFixture = std::make_unique<TSchemaFixture>("search", [](TTestDatabase &db) {
            db.Exec("insert into karyawan (idkaryawan, nik, nama) values (1, 'K1', 'Sri Wahyuni'), (2, 'K2', 'Budi')");
            db.Exec("insert into a_suratbiasa (no, nomor, tglterbit, kepada, perihal, idpembuat) values "
                    "(1, '001/DIR/RSU/III/2026', '2026-03-02 09:00:00', 'Kepala Dinas', 'Laporan aset 50%', 1), "
                    "(2, '002/DIR/RSU/III/2026', '2026-03-09 09:00:00', 'BPKAD', 'Rekonsiliasi 500 aset', 2)");
            db.Exec("insert into surat_masuk (no, nomor, tglterima, pengirim, nomorsurat, perihal) values "
                    "(1, '0001/2026', '2026-03-05 08:00:00', 'BPKAD Kota Semarang', '900/77/BPKAD', 'Undangan')");
            db.Exec("insert into k_pengumuman (no, nomor, tglterbit, tentang, idpembuat) values "
                    "(1, '001/PENGUMUMAN/RSU/III/2026', '2026-03-07 09:00:00', 'Libur', 1)");
        });
    }
    void init() { QVERIFY(FFixture->Begin()); }
    void cleanupTestCase() { FFixture.reset(); }

    void FindsInEveryField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("number") << "002/DIR" << QStringList{"Surat Biasa|002/DIR/RSU/III/2026"};
        QTest::newRow("subject") << "rekonsiliasi" << QStringList{"Surat Biasa|002/DIR/RSU/III/2026"};
        QTest::newRow("addressee and sender, newest first")
            << "BPKAD" << QStringList{"Surat Biasa|002/DIR/RSU/III/2026", "Surat Masuk|0001/2026"};
        QTest::newRow("the sender's own number") << "900/77" << QStringList{"Surat Masuk|0001/2026"};
        QTest::newRow("an employee named") << "wahyuni"
                                           << QStringList{"Pengumuman|001/PENGUMUMAN/RSU/III/2026",
                                                          "Surat Biasa|001/DIR/RSU/III/2026"};
        QTest::newRow("percent matches itself") << "50%" << QStringList{"Surat Biasa|001/DIR/RSU/III/2026"};
        QTest::newRow("nothing") << "tidak ada" << QStringList{};
        QTest::newRow("empty text") << "  " << QStringList{};
    }
    void FindsInEveryField()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QList<const TDocumentKind *> all = DocumentKinds();
        QCOMPARE(Found(text, all), found);
    }

    // Only the kinds given are searched: a user who may not view the incoming letters does not
    // find them.
    void OnlyTheKindsGiven()
    {
        QCOMPARE(Found("BPKAD", {DocumentKindOfTable("a_suratbiasa")}),
                 QStringList{"Surat Biasa|002/DIR/RSU/III/2026"});
        QCOMPARE(Found("BPKAD", {DocumentKindOfTable("surat_masuk")}), QStringList{"Surat Masuk|0001/2026"});
        QCOMPARE(Found("BPKAD", {}), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TDocumentSearchTest)
#include "DocumentSearch.moc"
