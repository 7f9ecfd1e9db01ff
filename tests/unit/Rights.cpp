// The access check, the reading of rights rows at login, the rights statements of a level, the
// login statement and the module catalogue.
#include "auth/Login.h"
#include "auth/Rights.h"
#include "catalogue/ModuleCatalogue.h"

#include <QtTest>

using TModuleBits = QMap<int, quint8>;

// Checks rights against sets stored for module 40 and the shared current user. It also covers
// rights rows read at login, the statements that give a level its rights, the login query and the
// module names.
class TRightsTest : public QObject {
    Q_OBJECT
private slots:
    void HasRightChecks_data()
    {
        QTest::addColumn<quint8>("stored");   // rights stored for module 40
        QTest::addColumn<int>("module");
        QTest::addColumn<quint8>("requested");
        QTest::addColumn<bool>("fullaccess");
        QTest::addColumn<bool>("expected");
        // Bits of a single action; a request is checked against the stored set bit by bit.
        const quint8 view = THakSet(haStatus).Bits();
        const quint8 add = THakSet(haTambah).Bits();
        const quint8 print = THakSet(haCetak).Bits();
        // Without view the module stays closed, so even the stored add right is refused.
        QTest::newRow("add without view refuses add") << add << 40 << add << false << false;
        QTest::newRow("add without view refuses view") << add << 40 << view << false << false;
        QTest::newRow("view and print: opens") << quint8(view | print) << 40 << view << false << true;
        QTest::newRow("view and print: prints") << quint8(view | print) << 40 << print << false << true;
        QTest::newRow("view and print: no add") << quint8(view | print) << 40 << add << false << false;
        // Every requested action must be held; holding one of two is not enough.
        QTest::newRow("view and print: not both print and add") << quint8(view | print) << 40 << quint8(print | add) << false << false;
        // An empty request is granted even with nothing stored.
        QTest::newRow("empty request always granted") << quint8(0) << 40 << quint8(0) << false << true;
        QTest::newRow("other module has nothing") << THakSet::All().Bits() << 41 << view << false << false;
        // Modules 0 and 59 lie outside 1 to 58 and grant nothing.
        QTest::newRow("module 0") << THakSet::All().Bits() << 0 << view << false << false;
        QTest::newRow("module 59") << THakSet::All().Bits() << 59 << view << false << false;
        // fullaccess grants any request, whatever is stored.
        QTest::newRow("fullaccess grants without rights") << quint8(0) << 12 << THakSet::All().Bits() << true << true;
        QTest::newRow("all rights") << THakSet::All().Bits() << 40 << THakSet::All().Bits() << false << true;
    }
    void HasRightChecks()
    {
        QFETCH(quint8, stored);
        QFETCH(int, module);
        QFETCH(quint8, requested);
        QFETCH(bool, fullaccess);
        QFETCH(bool, expected);
        TUser user;
        user.iduser = 3;
        user.hakakses[40] = THakSet::FromBits(stored);
        user.fullaccess = fullaccess;
        QCOMPARE(HasRight(user, module, THakSet::FromBits(requested)), expected);
    }

    void LoggedOutHoldsNoRight()
    {
        // CurrentUser is shared state, so it is cleared first and again at the end.
        CurrentUser().Clear();
        for (int module = 1; module <= ModuleCount; ++module) {
            // An empty request passes for every module even when logged out.
            QVERIFY(HasRight(module, THakSet()));
            QVERIFY(!HasRight(module, haStatus));
        }
        CurrentUser().hakakses[52] = THakSet(haStatus);
        QVERIFY(HasRight(52, haStatus));
        QVERIFY(!HasRight(53, haStatus));
        CurrentUser().Clear();
        QVERIFY(!HasRight(52, haStatus));
    }

    // Rows as the login query returns them: idmenu, then the five columns.
    void RightsRowsAreRead_data()
    {
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::addColumn<TModuleBits>("expected"); // modules not listed hold nothing
        const QVariant null;
        // Bits follow the column order: Status 0x01, Tambah 0x02, Ubah 0x04, Hapus 0x08, Cetak
        // 0x10. Row 2, with Status and Cetak, gives 0x11, and a row of zeros leaves its module
        // empty.
        QTest::newRow("one row per module")
            << QList<QVariantList>{{1, 1, 1, 1, 1, 1}, {2, 1, 0, 0, 0, 1}, {3, 0, 0, 0, 0, 0}}
            << TModuleBits{{1, 0x1F}, {2, 0x11}};
        // An idmenu of 59 is skipped, and the rows after it are still read.
        QTest::newRow("idmenu 59 first does not end the reading")
            << QList<QVariantList>{{59, 1, 1, 1, 1, 1}, {5, 1, 1, 0, 0, 0}, {58, 1, 0, 0, 0, 0}}
            << TModuleBits{{5, 0x03}, {58, 0x01}};
        QTest::newRow("idmenu below 1 skipped")
            << QList<QVariantList>{{0, 1, 1, 1, 1, 1}, {-4, 1, 1, 1, 1, 1}, {9, 0, 0, 0, 0, 1}}
            << TModuleBits{{9, 0x10}};
        // The left join gives one row of nulls for a level with no rights, and that row adds
        // nothing.
        QTest::newRow("level without rights: one row of nulls")
            << QList<QVariantList>{{null, null, null, null, null, null}} << TModuleBits{};
        // Only 1 grants; 2, -1, null and 0 do not, so only Hapus is set.
        QTest::newRow("only the value 1 grants")
            << QList<QVariantList>{{7, 2, -1, null, 1, 0}} << TModuleBits{{7, 0x08}};
    }
    void RightsRowsAreRead()
    {
        QFETCH(QList<QVariantList>, rows);
        QFETCH(TModuleBits, expected);
        // Indexed by module number; slot 0 is never filled.
        std::array<THakSet, ModuleCount + 1> sets{};
        for (const QVariantList &r : rows)
            AddRightsRow(sets, r[0], {r[1], r[2], r[3], r[4], r[5]});
        for (int module = 1; module <= ModuleCount; ++module)
            QCOMPARE(sets[size_t(module)].Bits(), expected.value(module, 0));
        QCOMPARE(sets[0].Bits(), quint8(0));
    }

    void LevelOneStatement()
    {
        // Level 1 gets all five rights on each of the 58 modules, and the update part overwrites
        // rights already stored.
        const QString sql = EnsureLevelRightsSQL(1);
        QVERIFY(sql.startsWith(" insert into user_hakakses (idlevel, idmenu, Status, Tambah, Ubah, Hapus, Cetak) values "
                               "(1,1, 1, 1, 1, 1, 1),(1,2, 1, 1, 1, 1, 1),"));
        QVERIFY(sql.contains(",(1,58, 1, 1, 1, 1, 1) on duplicate key update "));
        QVERIFY(sql.endsWith(" on duplicate key update Status=values(Status),Tambah=values(Tambah),"
                             "Ubah=values(Ubah),Hapus=values(Hapus),Cetak=values(Cetak)"));
        QCOMPARE(sql.count("(1,"), 58);
    }

    void OtherLevelStatement()
    {
        const QString sql = EnsureLevelRightsSQL(5);
        // Other levels get only the missing rows, with idmenu alone, leaving existing rights
        // untouched.
        QVERIFY(sql.startsWith("insert ignore into user_hakakses (idlevel, idmenu) values (5,1),(5,2),"));
        QVERIFY(sql.endsWith(",(5,57),(5,58)"));
        QCOMPARE(sql.count("(5,"), 58);
    }

    void ColumnNames()
    {
        QStringList names;
        for (NHakAction a : AllHakActions)
            names << HakColumnName(a);
        QCOMPARE(names, QStringList({"Status", "Tambah", "Ubah", "Hapus", "Cetak"}));
        // Status and Cetak give 0x01 | 0x10.
        QCOMPARE(THakSet({haStatus, haCetak}).Bits(), quint8(0x11));
    }

    // The password never reaches the server: the statement names the account only.
    void LoginStatementText()
    {
        // An empty database name leaves a bare dot before the table names, and the user name has
        // its quote doubled.
        QCOMPARE(LoginStatement("", "admin"),
                 QString(" select u.*, h.* from .user u  left join .user_hakakses h on h.idlevel=u.idlevel "
                         " where u.aktif =1       and u.uname = 'admin'"));
        QCOMPARE(LoginStatement("tq_wrn_klinova", "o'brien"),
                 QString(" select u.*, h.* from tq_wrn_klinova.user u  left join tq_wrn_klinova.user_hakakses h "
                         "on h.idlevel=u.idlevel  where u.aktif =1       and u.uname = 'o''brien'"));
    }

    void ModuleNamesInOrder_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("name");
        // Names are 1-based; 0 and 59 give an empty string.
        QTest::newRow("1") << 1 << "Pengguna";
        QTest::newRow("3") << 3 << "Pengaturan Program";
        QTest::newRow("22") << 22 << "Laporan";
        QTest::newRow("26") << 26 << "Telaahan Staff";
        QTest::newRow("35") << 35 << "Daftar Cuti";
        QTest::newRow("38") << 38 << "Laporan Hasil Rapat/ Pertemuan/ Pelatihan";
        QTest::newRow("44") << 44 << "Kode Komponen Pemilik Barang";
        QTest::newRow("52") << 52 << "Peralatan dan Mesin Inventaris";
        QTest::newRow("57") << 57 << "SKPD";
        QTest::newRow("58") << 58 << "Surat Masuk";
        QTest::newRow("0") << 0 << "";
        QTest::newRow("59") << 59 << "";
    }
    void ModuleNamesInOrder()
    {
        QFETCH(int, module);
        QFETCH(QString, name);
        QCOMPARE(ModuleName(module), name);
        // 58 names, all distinct.
        QCOMPARE(ModuleNames().size(), 58);
        QCOMPARE(QSet<QString>(ModuleNames().begin(), ModuleNames().end()).size(), 58);
    }
};

QTEST_GUILESS_MAIN(TRightsTest)
#include "Rights.moc"
