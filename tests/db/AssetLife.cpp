// The life of an asset after its registration: which reports and lists show it as of dates
// before, on and after the events of its life (moves, condition, maintenance, disposal), moves
// and disposals of several assets as one transaction, the guards on a disposed asset, and the
// yearly maintenance cost per asset and per room.
#include "SchemaFixture.h"

#include "catalogue/AssetCondition.h"
#include "catalogue/AssetDisposal.h"
#include "catalogue/AssetMaintenance.h"
#include "catalogue/AssetMove.h"
#include "catalogue/AssetReports.h"
#include "catalogue/ReportCatalogue.h"
#include "auth/User.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "report/launcher/AssetReportLauncher.h"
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

TUser FullUser(THakSet rights = THakSet{haStatus, haCetak})
{
    TUser user;
    user.iduser = 7;
    for (const TAssetRegister &reg : AssetRegisters())
        user.hakakses[size_t(reg.module)] = rights;
    return user;
}

// Who records maintenance in the tests: every right on every register.
TUser Keeper() { return FullUser(THakSet::All()); }

TMaintenance Entry(const QString &table, int id, const QDate &date, const QString &cost, const QString &kind = "Servis")
{
    TMaintenance entry;
    entry.table = table;
    entry.assetId = id;
    entry.date = date;
    entry.kind = kind;
    entry.vendor = "CV Teknik";
    entry.cost = cost;
    return entry;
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
    // 2022-03-01 and on to IGD on 2023-05-01, serviced in Lab on 2023-02-10 for 150000, assessed
    // "Rusak Berat" on 2023-09-01, disposed on 2024-06-30. Each report as of dates before,
    // between and after; the room card gives the asset's counts in good and in badly damaged
    // condition, the maintenance cost the year's entries with the room they were made in. The KIB B
    // reads an equipment asset assessed "Kurang Baik" on 2021-06-01 and "Rusak Berat" on
    // 2023-09-01, and a medical one in good condition until "Rusak Berat" on 2023-09-01: its
    // remarks give the condition as of the report's date.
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
        // KIB B also carries the room register's equipment (the desk, until its disposal); its
        // remarks are the room register's own remarks field, empty here.
        const QStringList bought{"Tensimeter|Medis, Baik", "Genset|NULL", "Meja|NULL"};
        const QStringList fair{"Tensimeter|Medis, Baik", "Genset|Kurang Baik", "Meja|NULL"};
        const QStringList broken{"Tensimeter|Medis, Rusak Berat", "Genset|Rusak Berat", "Meja|NULL"};
        const QStringList disposed{"Tensimeter|Medis, Rusak Berat", "Genset|Rusak Berat"};
        QTest::newRow("kib-b: before purchase") << "kib-b" << "" << "2019-12-31" << QStringList();
        QTest::newRow("kib-b: bought, not assessed") << "kib-b" << "" << "2020-12-31" << bought;
        QTest::newRow("kib-b: first assessment day") << "kib-b" << "" << "2021-06-01" << fair;
        QTest::newRow("kib-b: day before the change") << "kib-b" << "" << "2023-08-31" << fair;
        QTest::newRow("kib-b: day of the change") << "kib-b" << "" << "2023-09-01" << broken;
        QTest::newRow("kib-b: after the change and the desk's disposal") << "kib-b" << "" << "2025-12-31" << disposed;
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
        // The maintenance cost of a year (the report reads the year of its date); "" is every room.
        const QStringList serviced{"Meja|Lab|1|150000.0000"};
        QTest::newRow("pemeliharaan: the year before") << "pemeliharaan" << "" << "2022-12-31" << QStringList();
        QTest::newRow("pemeliharaan: its year") << "pemeliharaan" << "" << "2023-12-31" << serviced;
        QTest::newRow("pemeliharaan: its year, asked in June") << "pemeliharaan" << "" << "2023-06-01" << serviced;
        QTest::newRow("pemeliharaan: its room") << "pemeliharaan" << "Lab" << "2023-12-31" << serviced;
        QTest::newRow("pemeliharaan: the room it is in now") << "pemeliharaan" << "IGD" << "2023-12-31" << QStringList();
        QTest::newRow("pemeliharaan: the year after") << "pemeliharaan" << "" << "2024-12-31" << QStringList();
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
        AddMaintenance(*KvDB(), Keeper(), Entry("inv_ruang", id, QDate(2023, 2, 10), "150000"));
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
        const QString columns = report == "kir"            ? "nama, baik, rusakberat"
                                : report == "kib-b"        ? "nama, keterangan"
                                : report == "pemeliharaan" ? "nama, ruangunit, jumlah, biaya"
                                                           : "nama";
        QCOMPARE(Listed(report, asOf, room, columns), rows);
    }

    // Maintenance entries that are refused, and one that is taken: an asset disposed on
    // 2024-06-30 takes no entry from that day on; the kind is needed, the cost is a number of 0
    // or more; the add right of the register is needed.
    void MaintenanceRefused_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<bool>("mayAdd");
        QTest::addColumn<bool>("taken");
        QTest::newRow("day before disposal") << QDate(2024, 6, 29) << "Servis" << "1000" << true << true;
        QTest::newRow("no cost") << QDate(2024, 6, 29) << "Servis" << "" << true << true;
        QTest::newRow("disposal day") << QDate(2024, 6, 30) << "Servis" << "1000" << true << false;
        QTest::newRow("after disposal") << QDate(2024, 7, 1) << "Servis" << "1000" << true << false;
        QTest::newRow("no date") << QDate() << "Servis" << "1000" << true << false;
        QTest::newRow("no kind") << QDate(2024, 1, 5) << " " << "1000" << true << false;
        QTest::newRow("cost no number") << QDate(2024, 1, 5) << "Servis" << "1.000,5" << true << false;
        QTest::newRow("cost below 0") << QDate(2024, 1, 5) << "Servis" << "-1" << true << false;
        QTest::newRow("without the add right") << QDate(2024, 1, 5) << "Servis" << "1000" << false << false;
    }
    void MaintenanceRefused()
    {
        QFETCH(QDate, date);
        QFETCH(QString, kind);
        QFETCH(QString, cost);
        QFETCH(bool, mayAdd);
        QFETCH(bool, taken);
        const int id = InsertAsset();
        DisposeAsset(*KvDB(), {"inv_ruang", id, "SK 12/2024", QDate(2024, 6, 30), "Dimusnahkan", QString(), QString()});
        const TUser user = FullUser(mayAdd ? THakSet{haStatus, haTambah} : THakSet{haStatus, haUbah, haHapus, haCetak});
        const TMaintenance entry = Entry("inv_ruang", id, date, cost, kind);
        if (taken)
            AddMaintenance(*KvDB(), user, entry);
        else
            QVERIFY_THROWS_EXCEPTION(EInvError, AddMaintenance(*KvDB(), user, entry));
        QCOMPARE(Db().Scalar("SELECT COUNT(*) FROM inv_pemeliharaan"), taken ? "1" : "0");
    }

    // A change needs the change right, a deletion the delete right; a change is checked like an
    // entry (here: moved past the disposal).
    void MaintenanceChangeAndDelete()
    {
        const int id = InsertAsset();
        const int entry = AddMaintenance(*KvDB(), Keeper(), Entry("inv_ruang", id, QDate(2024, 2, 1), "1000"));
        TMaintenance changed = Entry("inv_ruang", id, QDate(2024, 2, 3), "2500.5", "Perbaikan");
        changed.id = entry;
        QVERIFY_THROWS_EXCEPTION(EInvError, ChangeMaintenance(*KvDB(), FullUser(THakSet{haStatus, haTambah, haHapus}), changed));
        ChangeMaintenance(*KvDB(), FullUser(THakSet{haStatus, haUbah}), changed);
        QCOMPARE(Db().Rows("SELECT tanggal, jenis, biaya FROM inv_pemeliharaan"), QStringList{"2024-02-03|Perbaikan|2500.5000"});
        DisposeAsset(*KvDB(), {"inv_ruang", id, "SK 1", QDate(2024, 3, 1), "Hilang", QString(), QString()});
        changed.date = QDate(2024, 3, 2);
        QVERIFY_THROWS_EXCEPTION(EInvError, ChangeMaintenance(*KvDB(), Keeper(), changed));
        QVERIFY_THROWS_EXCEPTION(EInvError, DeleteMaintenance(*KvDB(), FullUser(THakSet{haStatus, haTambah, haUbah}), entry));
        QCOMPARE(Db().Scalar("SELECT COUNT(*) FROM inv_pemeliharaan"), "1");
        DeleteMaintenance(*KvDB(), FullUser(THakSet{haStatus, haHapus}), entry);
        QCOMPARE(Db().Scalar("SELECT COUNT(*) FROM inv_pemeliharaan"), "0");
    }

    // Two rooms, Poli and Lab, and a desk moved from Poli to Lab on 2024-06-01: a cost counts in
    // the room the asset was in at the end of the entry's day, so the desk has a row in each
    // room; the recap gives each room its assets, entries and cost. A machine of the equipment
    // register, which has no rooms, counts in its sub work unit as of the entry's date. A user
    // who may not view the rooms gets only the equipment.
    void CostPerRoom_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QStringList>("viewed");
        QTest::addColumn<QStringList>("assets");
        QTest::addColumn<QStringList>("rooms");
        const QStringList all{"alat", "ruang"};
        QTest::newRow("every room") << "" << all
                                    << QStringList{"Meja A|Lab|2|500.0000", "Meja B|Lab|1|50.0000", "Meja A|Poli|1|100.0000",
                                                   "Genset|Umum|1|70.0000"}
                                    << QStringList{"Lab|2|3|550.0000", "Poli|1|1|100.0000", "Umum|1|1|70.0000"};
        QTest::newRow("one room") << "Lab" << all << QStringList{"Meja A|Lab|2|500.0000", "Meja B|Lab|1|50.0000"}
                                  << QStringList{"Lab|2|3|550.0000"};
        QTest::newRow("rooms not viewable") << "" << QStringList{"alat"} << QStringList{"Genset|Umum|1|70.0000"}
                                            << QStringList{"Umum|1|1|70.0000"};
    }
    void CostPerRoom()
    {
        QFETCH(QString, room);
        QFETCH(QStringList, viewed);
        QFETCH(QStringList, assets);
        QFETCH(QStringList, rooms);
        Db().Exec(RoomAssetInsert("Poli").replace("'Meja'", "'Meja A'"));
        const int moved = Db().Scalar("SELECT MAX(idbarang) FROM inv_ruang").toInt();
        Db().Exec(RoomAssetInsert("Lab").replace("'Meja'", "'Meja B'"));
        const int stays = Db().Scalar("SELECT MAX(idbarang) FROM inv_ruang").toInt();
        Db().Exec("INSERT INTO inv_peralatanmesin (kodegolongan, kodebidang, kodekelompok, kodesubkelompok,"
                  " kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang,"
                  " kodetahunpembelian, kodesatuankerja, kodesubsatuankerja, nomorregister, nama, kodeskpd, harga)"
                  " VALUES ('02', '03', '01', '01', '001', '12', '33', '05', '01', '01', 'T2020', '01', '01', '1',"
                  " 'Genset', '1', 5000)");
        const int machine = Db().Scalar("SELECT MAX(idbarang) FROM inv_peralatanmesin").toInt();
        AddMaintenance(*KvDB(), Keeper(), Entry("ruang", moved, QDate(2024, 2, 1), "100"));
        MoveAssets(*KvDB(), {"BAST 1", QDate(2024, 6, 1), "01", "01", "Lab", 0, 0, QString()}, {{"inv_ruang", moved}});
        AddMaintenance(*KvDB(), Keeper(), Entry("ruang", moved, QDate(2024, 6, 1), "200"));
        AddMaintenance(*KvDB(), Keeper(), Entry("ruang", moved, QDate(2024, 9, 1), "300"));
        AddMaintenance(*KvDB(), Keeper(), Entry("ruang", stays, QDate(2024, 3, 1), "50"));
        AddMaintenance(*KvDB(), Keeper(), Entry("ruang", stays, QDate(2023, 3, 1), "999")); // another year
        AddMaintenance(*KvDB(), Keeper(), Entry("alat", machine, QDate(2024, 4, 1), "70"));
        MoveAssets(*KvDB(), {"BAST 2", QDate(2024, 5, 1), "01", "02", QString(), 0, 0, QString()},
                   {{"inv_peralatanmesin", machine}});

        TUser user;
        for (const QString &key : viewed)
            user.hakakses[size_t(FindAssetRegister(key)->module)] = THakSet{haStatus, haCetak};
        TAssetReportRequest request;
        request.report = NAssetReport::BiayaPemeliharaan;
        request.asOf = QDate(2024, 12, 31);
        request.room = room;
        TAssetReportLauncher runner(request, VisibleAssetRegisters(request.report, user), KvDB());
        runner.Open();
        // The rows in the order printed, then the recap.
        QStringList listed;
        TDataset *query = runner.Query();
        for (query->First(); !query->Eof(); query->Next())
            listed << QStringList{query->AsString("nama"), query->AsString("ruangunit"), query->AsString("jumlah"),
                                  query->AsString("biaya")}
                          .join('|');
        QCOMPARE(listed, assets);
        QStringList recap;
        const TMemoryReportData &lines = runner.Recap();
        for (int row = 0; row < lines.RowCount(); ++row) {
            QStringList values;
            for (const char *field : {"ruangunit", "banyak", "jumlah", "biaya"})
                values << lines.Value(row, lines.FieldIndex(field)).toString();
            recap << values.join('|');
        }
        QCOMPARE(recap, rooms);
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
