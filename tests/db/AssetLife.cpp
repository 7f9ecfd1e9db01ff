// The life of an asset after its registration: which reports and lists show it as of dates
// before, on and after the events of its life (moves, disposal), moves and disposals of several
// assets as one transaction, and the guards on a disposed asset.
#include "SchemaFixture.h"

#include "catalogue/AssetCondition.h"
#include "catalogue/AssetDisposal.h"
#include "catalogue/AssetMove.h"
#include "catalogue/AssetReports.h"
#include "catalogue/ReportCatalogue.h"
#include "auth/User.h"
#include "db/KvDB.h"
#include "util/Errors.h"

#include <QtTest>

#include <memory>

using namespace TestSupport;

namespace {

// A room-register asset (it is in the inventory book, the depreciation report and the KIR of
// its room), bought in 2020 for 1000 at 10 a year.
QString RoomAssetInsert(const QString &room)
{
    return "INSERT INTO inv_ruang (kodegolongan, kodebidang, kodekelompok, kodesubkelompok, kodesubsubkelompok,"
           " kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, kodetahunpembelian,"
           " kodesatuankerja, kodesubsatuankerja, nomorregister, nama, kodeskpd, harga, nilaipenyusutanpertahun,"
           " kondisi, namaruang, jumlah) VALUES ('02', '03', '01', '01', '001', '12', '33', '05', '01', '01', 'T2020',"
           " '01', '01', '1', 'Meja', '1', 1000, 10, 'Baik', '" + room + "', 1)";
}

// An equipment asset and a medical one (in good condition) with the room asset's codes, bought
// in 2020: the KIB B lists both.
const char *const KibBAssetInserts[] = {
    "INSERT INTO inv_peralatanmesin (kodegolongan, kodebidang, kodekelompok, kodesubkelompok, kodesubsubkelompok,"
    " kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, kodetahunpembelian,"
    " kodesatuankerja, kodesubsatuankerja, nomorregister, nama, kodeskpd, harga, nilaipenyusutanpertahun)"
    " VALUES ('02', '03', '01', '01', '001', '12', '33', '05', '01', '01', 'T2020', '01', '01', '1', 'Genset',"
    " '1', 5000, 10)",
    "INSERT INTO inv_medisnonmedis (tahun, kodegolongan, kodebidang, kodekelompok, kodesubkelompok,"
    " kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang,"
    " kodetahunpembelian, kodesatuankerja, kodesubsatuankerja, nomorregister, nama, kodeskpd, harga,"
    " nilaipenyusutanpertahun, kondisi, jenis, jumlah) VALUES (2020, '02', '03', '01', '01', '001', '12', '33',"
    " '05', '01', '01', 'T2020', '01', '01', '1', 'Tensimeter', '1', 700, 10, 'Baik', 'Medis', 1)",
};

TUser FullUser()
{
    TUser user;
    user.iduser = 7;
    for (const TAssetRegister &reg : AssetRegisters())
        user.hakakses[size_t(reg.module)] = THakSet{haStatus, haCetak};
    return user;
}

} // namespace

class TAssetLifeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;
    TTestDatabase &Db() { return FFixture->Db(); }

    int InsertAsset()
    {
        Db().Exec(RoomAssetInsert("Poli"));
        return Db().Scalar("SELECT MAX(idbarang) FROM inv_ruang").toInt();
    }

    // The names the report lists as of the date (the KIR for the room named).
    QStringList Listed(const QString &report, const QString &asOf, const QString &room = "Poli",
                       const QString &columns = "nama")
    {
        TAssetReportRequest request;
        if (!AssetReportFromName(report, &request.report))
            return {"unknown report " + report};
        request.asOf = QDate::fromString(asOf, Qt::ISODate);
        request.room = room;
        return Db().Rows("SELECT " + columns + " FROM (" + AssetReportSQL(request, VisibleAssetRegisters(request.report, FullUser())) +
                         ") x");
    }

private slots:
    void initTestCase()
    {
        FFixture = std::make_unique<TSchemaFixture>("asetlife", [](TTestDatabase &db) {
            db.Exec("INSERT INTO inv_skpd (kode, nama) VALUES ('1', 'RSUD')");
            db.Exec("INSERT INTO inv_pemilikbarang (kode, nama) VALUES ('12', 'Pemda')");
            db.Exec("INSERT INTO inv_satuankerja (kode, nama) VALUES ('01', 'Dinkes')");
            db.Exec("INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('01', '01', 'Umum'),"
                    " ('01', '02', 'Farmasi')");
            for (int year = 2018; year <= 2026; ++year)
                db.Exec(QString("INSERT INTO inv_tahunbarang (kode, nama) VALUES ('T%1', '%1')").arg(year));
        });
    }
    void init() { QVERIFY(FFixture->Begin()); }
    void cleanupTestCase() { FFixture.reset(); }

    // One asset's life: bought in 2020 into room Poli in good condition, moved to Lab on
    // 2022-03-01 and on to IGD on 2023-05-01, assessed "Rusak Berat" on 2023-09-01, disposed on
    // 2024-06-30. Each report as of dates before, between and after; the room card gives the
    // asset's counts in good and in badly damaged condition. The KIB B reads an equipment asset
    // assessed "Kurang Baik" on 2021-06-01 and "Rusak Berat" on 2023-09-01, and a medical one
    // in good condition until "Rusak Berat" on 2023-09-01: its remarks give the condition as of
    // the report's date.
    void ReportsAsOf_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("room"); // KIR: the room asked for
        QTest::addColumn<QString>("asOf");
        QTest::addColumn<QStringList>("rows");
        const QStringList listed{"Meja"};
        for (const char *report : {"buku-inventaris", "penyusutan"}) {
            const QString r = QString::fromLatin1(report);
            QTest::newRow(qPrintable(r + ": before purchase")) << r << "" << "2019-12-31" << QStringList();
            QTest::newRow(qPrintable(r + ": bought")) << r << "" << "2020-12-31" << listed;
            QTest::newRow(qPrintable(r + ": after the moves")) << r << "" << "2023-12-31" << listed;
            QTest::newRow(qPrintable(r + ": day before disposal")) << r << "" << "2024-06-29" << listed;
            QTest::newRow(qPrintable(r + ": disposal day")) << r << "" << "2024-06-30" << QStringList();
            QTest::newRow(qPrintable(r + ": after disposal")) << r << "" << "2025-12-31" << QStringList();
        }
        const QStringList bought{"Tensimeter|Medis, Baik", "Genset|NULL"};
        const QStringList fair{"Tensimeter|Medis, Baik", "Genset|Kurang Baik"};
        const QStringList broken{"Tensimeter|Medis, Rusak Berat", "Genset|Rusak Berat"};
        QTest::newRow("kib-b: before purchase") << "kib-b" << "" << "2019-12-31" << QStringList();
        QTest::newRow("kib-b: bought, not assessed") << "kib-b" << "" << "2020-12-31" << bought;
        QTest::newRow("kib-b: first assessment day") << "kib-b" << "" << "2021-06-01" << fair;
        QTest::newRow("kib-b: day before the change") << "kib-b" << "" << "2023-08-31" << fair;
        QTest::newRow("kib-b: day of the change") << "kib-b" << "" << "2023-09-01" << broken;
        QTest::newRow("kib-b: after the change") << "kib-b" << "" << "2025-12-31" << broken;
        const struct {
            const char *asOf;
            const char *room; // where the asset is on that day ("": gone)
            const char *row;  // its KIR row there: name, good, badly damaged
        } days[] = {{"2020-12-31", "Poli", "Meja|1|0"}, {"2022-02-28", "Poli", "Meja|1|0"},
                    {"2022-03-01", "Lab", "Meja|1|0"},  {"2023-04-30", "Lab", "Meja|1|0"},
                    {"2023-05-01", "IGD", "Meja|1|0"},  {"2023-08-31", "IGD", "Meja|1|0"},
                    {"2023-09-01", "IGD", "Meja|0|1"},  {"2024-06-29", "IGD", "Meja|0|1"},
                    {"2024-06-30", "", ""},             {"2025-12-31", "", ""}};
        for (const auto &day : days)
            for (const char *room : {"Poli", "Lab", "IGD"})
                QTest::newRow(qPrintable(QString("kir %1 as of %2").arg(room, day.asOf)))
                    << "kir" << room << day.asOf
                    << (QLatin1String(room) == QLatin1String(day.room) ? QStringList{day.row} : QStringList());
    }
    void ReportsAsOf()
    {
        QFETCH(QString, report);
        QFETCH(QString, room);
        QFETCH(QString, asOf);
        QFETCH(QStringList, rows);
        const int id = InsertAsset();
        MoveAssets(*KvDB(), {"BAST 1", QDate(2022, 3, 1), "01", "02", "Lab", 0, 0, QString()}, {{"inv_ruang", id}});
        MoveAssets(*KvDB(), {"BAST 2", QDate(2023, 5, 1), "01", "01", "IGD", 0, 0, QString()}, {{"ruang", id}});
        AssessAssets(*KvDB(), "inv_ruang", {id}, QDate(2023, 9, 1), "Rusak Berat");
        DisposeAsset(*KvDB(), {"inv_ruang", id, "SK 12/2024", QDate(2024, 6, 30), "Dijual", "250", QString()});
        if (report == "kib-b") {
            for (const char *insert : KibBAssetInserts)
                Db().Exec(insert);
            const int tool = Db().Scalar("SELECT MAX(idbarang) FROM inv_peralatanmesin").toInt();
            const int medical = Db().Scalar("SELECT MAX(idbarang) FROM inv_medisnonmedis").toInt();
            AssessAssets(*KvDB(), "inv_peralatanmesin", {tool}, QDate(2021, 6, 1), "Kurang Baik");
            AssessAssets(*KvDB(), "inv_peralatanmesin", {tool}, QDate(2023, 9, 1), "Rusak Berat");
            AssessAssets(*KvDB(), "inv_medisnonmedis", {medical}, QDate(2023, 9, 1), "Rusak Berat");
        }
        const QString columns = report == "kir" ? "nama, baik, rusakberat" : report == "kib-b" ? "nama, keterangan" : "nama";
        QCOMPARE(Listed(report, asOf, room, columns), rows);
    }

    // A condition per asset by date: the register keeps the latest, the rows every assessment;
    // an assessment refused for one asset (disposed) records none.
    void ConditionKeptAndOneTransaction()
    {
        const int first = InsertAsset();
        const int gone = InsertAsset();
        DisposeAsset(*KvDB(), {"inv_ruang", gone, "SK 1", QDate(2024, 1, 1), "Hilang", QString(), QString()});
        QVERIFY_THROWS_EXCEPTION(EInvError, AssessAssets(*KvDB(), "inv_ruang", {first, gone}, QDate(2024, 2, 1), "Kurang Baik"));
        QCOMPARE(Db().Scalar("SELECT COUNT(*) FROM inv_kondisi"), "0");
        QVERIFY_THROWS_EXCEPTION(EInvError, AssessAssets(*KvDB(), "inv_ruang", {first}, QDate(2024, 2, 1), "Rusak"));
        AssessAssets(*KvDB(), "inv_ruang", {first}, QDate(2024, 3, 1), "Rusak Berat");
        AssessAssets(*KvDB(), "inv_ruang", {first}, QDate(2024, 2, 1), "Kurang Baik"); // entered late
        QCOMPARE(Db().Scalar(QString("SELECT kondisi FROM inv_ruang WHERE idbarang = %1").arg(first)), "Rusak Berat");
        QCOMPARE(Db().Rows("SELECT tanggal, kondisi, kondisilama FROM inv_kondisi ORDER BY tanggal"),
                 (QStringList{"2024-02-01|Kurang Baik|Baik", "2024-03-01|Rusak Berat|Kurang Baik"}));
    }

    // Each register is assessed on its own scale: the medical register's column takes Baik, Rusak
    // Ringan, Rusak Sedang and Rusak Berat, the others Baik, Kurang Baik and Rusak Berat. A value of
    // the other scale is refused with a message and records nothing.
    void ConditionOfTheRegistersScale_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("medical: slightly damaged") << "inv_medisnonmedis" << "Rusak Ringan" << true;
        QTest::newRow("medical: fairly damaged") << "inv_medisnonmedis" << "Rusak Sedang" << true;
        QTest::newRow("medical: fair refused") << "inv_medisnonmedis" << "Kurang Baik" << false;
        QTest::newRow("equipment: fair") << "inv_peralatanmesin" << "Kurang Baik" << true;
        QTest::newRow("equipment: slightly damaged refused") << "inv_peralatanmesin" << "Rusak Ringan" << false;
    }
    void ConditionOfTheRegistersScale()
    {
        QFETCH(QString, table);
        QFETCH(QString, condition);
        QFETCH(bool, accepted);
        for (const char *insert : KibBAssetInserts)
            Db().Exec(insert);
        const int id = Db().Scalar("SELECT MAX(idbarang) FROM " + table).toInt();
        QCOMPARE(AssetConditions(table).contains(condition), accepted);
        if (!accepted) {
            QVERIFY_THROWS_EXCEPTION(EInvError, AssessAssets(*KvDB(), table, {id}, QDate(2024, 2, 1), condition));
            QCOMPARE(Db().Scalar("SELECT COUNT(*) FROM inv_kondisi"), "0");
            return;
        }
        AssessAssets(*KvDB(), table, {id}, QDate(2024, 2, 1), condition);
        QCOMPARE(Db().Rows("SELECT kondisi FROM inv_kondisi"), QStringList{condition});
        if (table == "inv_medisnonmedis")
            QCOMPARE(Db().Scalar(QString("SELECT kondisi FROM inv_medisnonmedis WHERE idbarang = %1").arg(id)), condition);
    }

    // A move keeps the old and new codes and changes the asset's; several assets move in one
    // transaction: a refused one (here a disposed asset last) leaves no move and no code changed.
    void MoveOfSeveralIsOneTransaction()
    {
        const int first = InsertAsset();
        const int second = InsertAsset();
        const int gone = InsertAsset();
        DisposeAsset(*KvDB(), {"inv_ruang", gone, "SK 1", QDate(2024, 1, 1), "Hilang", QString(), QString()});
        const TAssetMove move{"BAST 7", QDate(2024, 2, 1), "01", "02", "Lab", 0, 0, QString()};
        QVERIFY_THROWS_EXCEPTION(EInvError, MoveAssets(*KvDB(), move, {{"inv_ruang", first}, {"inv_ruang", second},
                                                                       {"inv_ruang", gone}}));
        QCOMPARE(Db().Scalar("SELECT COUNT(*) FROM inv_mutasi"), "0");
        QCOMPARE(Db().Rows("SELECT DISTINCT CONCAT(kodesubsatuankerja, namaruang) FROM inv_ruang"), QStringList{"01Poli"});
        MoveAssets(*KvDB(), move, {{"inv_ruang", first}, {"inv_ruang", second}});
        QCOMPARE(Db().Rows("SELECT idbarang, kodesubsatuankerja, namaruang FROM inv_ruang ORDER BY idbarang"),
                 (QStringList{QString("%1|02|Lab").arg(first), QString("%1|02|Lab").arg(second),
                              QString("%1|01|Poli").arg(gone)}));
        QCOMPARE(Db().Rows("SELECT urut, idbarang, kodesubsatuankerjalama, ruanglama, kodesubsatuankerjabaru, ruangbaru"
                           " FROM inv_mutasidetail ORDER BY urut"),
                 (QStringList{QString("1|%1|01|Poli|02|Lab").arg(first), QString("2|%1|01|Poli|02|Lab").arg(second)}));
    }

    // A disposed asset leaves today's lists and stays in the disposed list; undoing the
    // disposal brings it back.
    void DisposedListAndUndo()
    {
        const int id = InsertAsset();
        const QString depreciation = ReportSQL(rkPenyusutanRuangan, QStringLiteral("0"));
        QCOMPARE(Db().Rows("SELECT nama FROM (" + depreciation + ") x"), QStringList{"Meja"});
        DisposeAsset(*KvDB(), {"ruang", id, "SK 3", QDate(2024, 1, 2), "Hilang", QString(), "dicuri"});
        QCOMPARE(Db().Rows("SELECT nama FROM (" + depreciation + ") x"), QStringList{});
        QCOMPARE(Db().Rows("SELECT register, nama, nomorsk, tanggal, cara, hasil FROM (" + DisposedAssetsSQL(AssetReportRegisters(NAssetReport::BukuInventaris)) + ") x"),
                 QStringList{"Ruangan|Meja|SK 3|2024-01-02|Hilang|NULL"});
        QVERIFY(IsAssetDisposed(*KvDB(), "inv_ruang", id));
        UndoDisposal(*KvDB(), "inv_ruang", id);
        QVERIFY(!IsAssetDisposed(*KvDB(), "inv_ruang", id));
        QCOMPARE(Db().Rows("SELECT nama FROM (" + depreciation + ") x"), QStringList{"Meja"});
        QCOMPARE(Db().Rows("SELECT nama FROM (" + DisposedAssetsSQL(AssetReportRegisters(NAssetReport::BukuInventaris)) + ") x"), QStringList{});
    }

    // Disposals that are refused, and the second disposal of one asset.
    void DisposalRefused_data()
    {
        QTest::addColumn<QString>("decree");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("proceeds");
        QTest::addColumn<bool>("twice");
        const QDate d(2024, 5, 1);
        QTest::newRow("no decree number") << " " << d << "Dijual" << "10" << false;
        QTest::newRow("no date") << "SK 1" << QDate() << "Dijual" << "10" << false;
        QTest::newRow("unknown way") << "SK 1" << d << "Dibuang" << "" << false;
        QTest::newRow("proceeds of a grant") << "SK 1" << d << "Dihibahkan" << "10" << false;
        QTest::newRow("already disposed") << "SK 1" << d << "Dimusnahkan" << "" << true;
    }
    void DisposalRefused()
    {
        QFETCH(QString, decree);
        QFETCH(QDate, date);
        QFETCH(QString, way);
        QFETCH(QString, proceeds);
        QFETCH(bool, twice);
        const int id = InsertAsset();
        const TDisposal disposal{"inv_ruang", id, decree, date, way, proceeds, QString()};
        if (twice)
            DisposeAsset(*KvDB(), disposal);
        QVERIFY_THROWS_EXCEPTION(EInvError, DisposeAsset(*KvDB(), disposal));
        QCOMPARE(Db().Scalar("SELECT COUNT(*) FROM inv_penghapusan"), twice ? "1" : "0");
    }

    // Several assets disposed by one decree are one transaction: a refused one leaves none disposed.
    void DisposalOfSeveralIsOneTransaction()
    {
        const int first = InsertAsset();
        const int second = InsertAsset();
        const TDisposal disposal{"inv_ruang", 0, "SK 5", QDate(2024, 3, 1), "Dihibahkan", QString(), QString()};
        QVERIFY_THROWS_EXCEPTION(EInvError, DisposeAssets(*KvDB(), disposal, {first, second + 100, second}));
        QCOMPARE(Db().Scalar("SELECT COUNT(*) FROM inv_penghapusan"), "0");
        DisposeAssets(*KvDB(), disposal, {first, second});
        QCOMPARE(Db().Scalar("SELECT COUNT(*) FROM inv_penghapusan"), "2");
    }

    // The guard every change of an asset passes: refused for a disposed asset only.
    void DisposedAssetNotChanged()
    {
        const int id = InsertAsset();
        CheckAssetNotDisposed(*KvDB(), "inv_ruang", id);
        DisposeAsset(*KvDB(), {"inv_ruang", id, "SK 9", QDate(2024, 2, 1), "Dimusnahkan", QString(), QString()});
        QVERIFY_THROWS_EXCEPTION(EInvError, CheckAssetNotDisposed(*KvDB(), "inv_ruang", id));
        UndoDisposal(*KvDB(), "inv_ruang", id);
        CheckAssetNotDisposed(*KvDB(), "inv_ruang", id);
    }
};

QTEST_GUILESS_MAIN(TAssetLifeTest)
#include "AssetLife.moc"
