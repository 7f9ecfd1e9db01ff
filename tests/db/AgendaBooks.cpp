// The agenda books on the server: the outgoing book lists a document of every kind in the range,
// kind by kind in number order; the incoming book lists the letters received in the range in
// agenda order; the numbers skipped or used twice are found per kind and year.
#include "SchemaFixture.h"

#include "catalogue/DocumentCatalogue.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "docs/AgendaBooks.h"
#include "util/KvFunctions.h"

#include <QtTest>

#include <memory>

using namespace TestSupport;

namespace {

// The rows of the statement on the data module's connection, the fields joined by "|".
QStringList Rows(TKvDB &db, const QString &sql, const QStringList &fields)
{
    std::unique_ptr<TDataset> ds = db.OpenReadOnly(sql);
    QStringList rows;
    for (int r = 0; r < ds->RecordCount(); ++r) {
        QStringList cols;
        for (const QString &field : fields)
            cols << ds->ValueAt(r, ds->FieldIndex(field)).toString();
        rows << cols.join('|');
    }
    return rows;
}

// A document of the kind with the sequence number on the day: only the columns every kind has;
// the others are left to their defaults (the session neither checks references nor refuses
// missing values here: the book reads what the table holds).
void AddDocument(TKvDB &db, const TDocumentKind &kind, int no, const QString &day)
{
    db.ExecSQL("insert ignore into `" + kind.table + "` (no, nomor, " + kind.dateColumn + ") values (" +
               QString::number(no) + ", " + QuoteSQL(QString("%1-%2").arg(kind.table).arg(no)) + ", '" + day +
               " 09:00:00')");
}

} // namespace

class TAgendaBooksTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;

    TKvDB &Kv() { return *KvDB(); }

private slots:
    void initTestCase() { FFixture = std::make_unique<TSchemaFixture>("agenda"); }
    void init()
    {
        QVERIFY(FFixture->Begin());
        Kv().ExecSQL("set session foreign_key_checks = 0");
        Kv().ExecSQL("set session sql_mode = ''");
    }
    void cleanupTestCase() { FFixture.reset(); }

    // Every kind but the incoming letters is in the outgoing book, in the catalogue's order,
    // and each kind's documents of the range in number order; those outside the range are not.
    void OutgoingListsEveryKind()
    {
        const QList<const TDocumentKind *> kinds = AgendaBookKinds(NAgendaBook::Keluar);
        QCOMPARE(kinds.size(), DocumentKinds().size() - 1);
        QStringList expected;
        for (const TDocumentKind *k : kinds) {
            QVERIFY2(!k->agendaNumber, qPrintable(k->name));
            AddDocument(Kv(), *k, 2, "2026-03-20");
            AddDocument(Kv(), *k, 1, "2026-03-02");
            AddDocument(Kv(), *k, 3, "2026-04-01");
            expected << k->name + "|1|" + k->table + "-1" << k->name + "|2|" + k->table + "-2";
        }
        QCOMPARE(Rows(Kv(), AgendaBookSQL(NAgendaBook::Keluar, QDate(2026, 3, 1), QDate(2026, 3, 31)),
                      {"jenis", "no", "nomor"}),
                 expected);
    }

    // The outgoing book shows to whom and about what an ordinary letter is.
    void OutgoingShowsAddresseeAndSubject()
    {
        Kv().ExecSQL("insert into a_suratbiasa (no, nomor, tglterbit, kepada, perihal) values (1, '001/DIR/RSU/III/2026', "
                     "'2026-03-05 10:00:00', ' Kepala Dinas Kesehatan ', 'Laporan triwulan')");
        QCOMPARE(Rows(Kv(), AgendaBookSQL(NAgendaBook::Keluar, QDate(2026, 3, 5), QDate(2026, 3, 5)),
                      {"jenis", "nomor", "tujuan", "perihal"}),
                 QStringList{"Surat Biasa|001/DIR/RSU/III/2026|Kepala Dinas Kesehatan|Laporan triwulan"});
    }

    // The incoming book: the letters received in the range, in agenda order.
    void IncomingInAgendaOrder()
    {
        Kv().ExecSQL("insert into surat_masuk (no, nomor, tglterima, pengirim, perihal) values "
                     "(2, '0002/2026', '2026-02-10 08:00:00', 'BPJS', 'Klaim'), "
                     "(1, '0001/2026', '2026-02-10 07:00:00', 'Dinkes', 'Data'), "
                     "(3, '0003/2026', '2026-03-01 08:00:00', 'BPKAD', 'Rekonsiliasi')");
        QCOMPARE(Rows(Kv(), AgendaBookSQL(NAgendaBook::Masuk, QDate(2026, 2, 1), QDate(2026, 2, 28)),
                      {"nomor", "pengirim", "perihal", "disposisi"}),
                 (QStringList{"0001/2026|Dinkes|Data|", "0002/2026|BPJS|Klaim|"}));
    }

    // Skipped and doubled numbers of a kind, in each year of the range, in number order.
    void SkippedAndDoubledNumbers()
    {
        const TDocumentKind &letter = *DocumentKindOfTable("a_suratbiasa");
        const TDocumentKind &memo = *DocumentKindOfTable("j_memorandum");
        for (int no : {1, 2, 4, 4, 7})
            AddDocument(Kv(), letter, no, "2026-05-01");
        AddDocument(Kv(), letter, 2, "2025-11-01");
        for (int no : {1, 2, 3})
            AddDocument(Kv(), memo, no, "2026-05-01");
        QStringList found;
        for (const TNumberIrregularity &i :
             NumberIrregularities(Kv(), NAgendaBook::Keluar, QDate(2025, 12, 1), QDate(2026, 6, 30)))
            found << QString("%1|%2|%3").arg(i.kind).arg(i.year).arg(i.Text());
        QCOMPARE(found, (QStringList{"Surat Biasa|2025|Nomor 1 terlewati", "Surat Biasa|2026|Nomor 3 terlewati",
                                     "Surat Biasa|2026|Nomor 4 dipakai 2 kali",
                                     "Surat Biasa|2026|Nomor 5 s.d. 6 terlewati"}));
    }

    void IrregularNumbers_data()
    {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("none") << QList<int>{} << QStringList{};
        QTest::newRow("in order") << QList<int>{3, 1, 2} << QStringList{};
        QTest::newRow("starts late") << QList<int>{3, 4} << QStringList{"Nomor 1 s.d. 2 terlewati"};
        QTest::newRow("three times") << QList<int>{1, 1, 2, 1} << QStringList{"Nomor 1 dipakai 3 kali"};
        QTest::newRow("gap and double") << QList<int>{5, 1, 5, 2}
                                        << QStringList{"Nomor 3 s.d. 4 terlewati", "Nomor 5 dipakai 2 kali"};
        QTest::newRow("zero is no number") << QList<int>{0, 1} << QStringList{};
    }
    void IrregularNumbers()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(QStringList, found);
        QStringList texts;
        for (const TNumberIrregularity &i : ::IrregularNumbers("Surat Biasa", 2026, numbers))
            texts << i.Text();
        QCOMPARE(texts, found);
    }
};

QTEST_GUILESS_MAIN(TAgendaBooksTest)
#include "AgendaBooks.moc"
