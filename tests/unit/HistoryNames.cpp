// The names the change history gives tables, columns and codes: from the catalogue's registers
// and document kinds, the first name given staying, and a code shown as stored until its
// look-up list is read.
#include "history/HistoryNames.h"

#include <QtTest>

class THistoryNamesTest : public QObject {
    Q_OBJECT
private slots:
    void CatalogueNames_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("tableCaption");
        QTest::addColumn<QString>("columnLabel");
        QTest::newRow("register code") << "inv_peralatanmesin" << "kodesatuankerja" << "Peralatan dan Mesin Inventaris"
                                       << "Sub Unit Satuan Kerja";
        QTest::newRow("register field") << "inv_ruang" << "namaruang" << "Data Ruangan" << "Ruangan";
        QTest::newRow("document kind") << "adm_reg_1" << "nomor" << "Data Peraturan Direktur" << "Nomor";
        QTest::newRow("unknown") << "tabel_lain" << "kolom_lain" << "tabel_lain" << "kolom_lain";
    }
    void CatalogueNames()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, tableCaption);
        QFETCH(QString, columnLabel);
        const THistoryNames names = CatalogueHistoryNames();
        QCOMPARE(names.Table(table), tableCaption);
        QCOMPARE(names.Column(table, column), columnLabel);
    }

    void FirstNameStaysAndMergeFillsTheRest()
    {
        THistoryNames names;
        names.AddTable("karyawan", "Data Karyawan");
        names.AddTable("karyawan", "Karyawan");
        names.AddColumn("karyawan", "nama", "Nama Karyawan");
        THistoryNames other;
        other.AddColumn("karyawan", "nama", "Nama");
        other.AddColumn("karyawan", "alamat", "Alamat");
        names.Merge(other);
        QCOMPARE(names.Table("karyawan"), QString("Data Karyawan"));
        QCOMPARE(names.Column("karyawan", "nama"), QString("Nama Karyawan"));
        QCOMPARE(names.Column("karyawan", "alamat"), QString("Alamat"));
        // A code whose list was never read is shown as stored.
        names.AddLookup("karyawan", "idjabatan", "select id, nama from jabatan", "id", "nama");
        QCOMPARE(names.Value("karyawan", "idjabatan", "3"), QString("3"));
        QCOMPARE(names.Value("karyawan", "idjabatan", QString()), QString());
    }
};

QTEST_MAIN(THistoryNamesTest)
#include "HistoryNames.moc"
