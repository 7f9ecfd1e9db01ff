// The five asset registers, one record each: the facts the screens, the import, the reports,
// the stock-take and the life events read from a register's record are the ones each register
// has always had (names, table, module, its depreciation list, its own condition and room columns
// and the conditions an assessment may give).
#include "catalogue/AssetCondition.h"
#include "catalogue/AssetRegister.h"
#include "db/UpdateSQL.h"
#include "util/Errors.h"

#include <QtTest>

class TAssetRegistersTest : public QObject {
    Q_OBJECT
private slots:
    void EveryRegisterIsOneRecord_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("importName");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("depreciationKind");
        QTest::addColumn<bool>("depreciated");
        QTest::addColumn<bool>("room");       // keeps each asset's room
        QTest::addColumn<bool>("condition");  // keeps the latest condition in a column of its own
        QTest::addColumn<QStringList>("conditions");
        const QStringList scale{"Baik", "Kurang Baik", "Rusak Berat"};
        QTest::newRow("alat") << "alat" << "alat" << "inv_peralatanmesin" << 52 << 34 << true << false << false << scale;
        QTest::newRow("tanah") << "tanah" << "tanah" << "inv_tanah" << 53 << 37 << true << false << false << scale;
        QTest::newRow("medis") << "medis" << "medis" << "inv_medisnonmedis" << 54 << 35 << true << false << true
                               << QStringList{"Baik", "Rusak Ringan", "Rusak Sedang", "Rusak Berat"};
        QTest::newRow("ruang") << "ruang" << "ruangan" << "inv_ruang" << 55 << 36 << true << true << true << scale;
        QTest::newRow("konstruksi") << "konstruksi" << "konstruksi" << "inv_konstruksipengerjaan" << 56 << 33 << false
                                    << false << false << scale;
    }
    void EveryRegisterIsOneRecord()
    {
        QFETCH(QString, key);
        QFETCH(QString, importName);
        QFETCH(QString, table);
        QFETCH(int, module);
        QFETCH(int, depreciationKind);
        QFETCH(bool, depreciated);
        QFETCH(bool, room);
        QFETCH(bool, condition);
        QFETCH(QStringList, conditions);
        const TAssetRegister *reg = FindAssetRegister(key);
        QVERIFY(reg);
        // The key, the table and the import name all find the same record.
        QCOMPARE(FindAssetRegister(table), reg);
        QCOMPARE(RegisterOfImportName(importName), reg);
        QCOMPARE(RegisterOfImportName(importName.toUpper()), reg);
        QCOMPARE(&AssetRegisterOf(table), reg);
        QCOMPARE(reg->table, table);
        QCOMPARE(reg->module, module);
        QCOMPARE(reg->depreciationKind, depreciationKind);
        QCOMPARE(reg->depreciated, depreciated);
        QVERIFY(!reg->caption.isEmpty() && !reg->screenCaption.isEmpty() && !reg->className.isEmpty());
        QCOMPARE(RegisterOwnField(*reg, "namaruang") != nullptr, room);
        QCOMPARE(HasConditionColumn(*reg), condition);
        QCOMPARE(AssetConditions(*reg), conditions);
        QCOMPARE(AssetConditions(table), conditions);
        // The register's list and the table its screen writes are its own table's.
        QVERIFY(RegisterListSQL(*reg).contains("\nFROM " + table + " a"));
        QCOMPARE(RegisterTable(*reg).table, table);
    }

    void UnknownNamesFindNoRegister()
    {
        QCOMPARE(AssetRegisters().size(), 5);
        QVERIFY(!FindAssetRegister("kebun"));
        QVERIFY(!RegisterOfImportName("ruang")); // the import names the rooms "ruangan"
        QVERIFY(!RegisterOfImportName(""));
        QVERIFY_THROWS_EXCEPTION(EInvError, AssetRegisterOf("kebun"));
    }
};

QTEST_GUILESS_MAIN(TAssetRegistersTest)
#include "AssetRegisters.moc"
