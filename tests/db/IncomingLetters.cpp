// The incoming letters on the server: the agenda number (a yearly sequence of four digits) taken
// by two workstations at once, the scanned letter stored in parts and read back byte for byte,
// the size limit of the program settings, and the parts going with their letter.
#include "SchemaFixture.h"

#include "catalogue/DocumentCatalogue.h"
#include "catalogue/ReportCatalogue.h"
#include "db/Dataset.h"
#include "company/ProgramOptions.h"
#include "db/KvDB.h"
#include "docs/DocumentStore.h"
#include "docs/IncomingLetters.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace TestSupport;

namespace {

const TDocumentKind &Incoming()
{
    const TDocumentKind *kind = DocumentKindOfAction("_SuratMasuk");
    Q_ASSERT(kind);
    return *kind;
}

// The values of a new incoming letter's save (the sequence and number are taken by the save).
QMap<QString, QString> LetterValues(const QString &sender, const QDateTime &received)
{
    return {{"no", "NULL"},
            {"nomor", "''"},
            {"tglterima", QuoteDateTime(received)},
            {"pengirim", QuoteSQL(sender)},
            {"nomorsurat", QuoteSQL("005/" + sender)},
            {"tglsurat", QuoteDateTime(received.addDays(-3))},
            {"perihal", QuoteSQL("Perihal dari " + sender)},
            {"sifat", "'Penting'"},
            {"klasifikasi", "'005'"},
            {"iduser", "1"}};
}

// Bytes of every value, in an order of their own for each size.
QByteArray SomeBytes(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator random{quint32(size)};
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char(random.bounded(256));
    return data;
}

} // namespace

class TIncomingLettersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;

    TTestDatabase &Db() { return FFixture->Db(); }
    TKvDB &Kv() { return *KvDB(); }

    QVariant NewLetter(const QString &sender = "Dinas Kesehatan")
    {
        TSaveNumbering numbering;
        numbering.date = QDate(2026, 3, 2);
        return SaveDocument(Kv(), Incoming(), QVariant(),
                            LetterValues(sender, QDateTime(numbering.date, QTime(8, 0))), &numbering);
    }

private slots:
    void initTestCase() { FFixture = std::make_unique<TSchemaFixture>("incoming"); }
    void init() { QVERIFY(FFixture->Begin()); }
    void cleanupTestCase() { FFixture.reset(); }

    // The agenda number counts in the year of the date received, four digits and the year.
    void AgendaNumbers()
    {
        const TDocumentKind &k = Incoming();
        Db().Exec("insert into surat_masuk (no, nomor, tglterima) values (41, '0041/2025', '2025-12-30 10:00:00'), "
                  "(6, '0006/2026', '2026-01-20 10:00:00')");
        TSaveNumbering numbering;
        numbering.date = QDate(2026, 2, 3);
        SaveDocument(Kv(), k, QVariant(), LetterValues("BPKAD", QDateTime(numbering.date, QTime(9, 0))), &numbering);
        QCOMPARE(numbering.number, QString("0007/2026"));
        numbering.date = QDate(2027, 1, 4);
        SaveDocument(Kv(), k, QVariant(), LetterValues("BPJS", QDateTime(numbering.date, QTime(9, 0))), &numbering);
        QCOMPARE(numbering.number, QString("0001/2027"));
        QCOMPARE(Db().Rows("select no, nomor, pengirim, sifat from surat_masuk where pengirim <> '' order by id"),
                 (QStringList{"7|0007/2026|BPKAD|Penting", "1|0001/2027|BPJS|Penting"}));
    }

    // Two workstations record a letter at once: while the first save is not committed the second
    // waits for it, then takes the next agenda number instead of the same one.
    void TwoWorkstationsAtOnce()
    {
        const TDocumentKind &k = Incoming();
        TSaveNumbering first;
        first.date = QDate(2026, 5, 4);
        Kv().MainConnection()->StartTransaction();
        SaveDocument(Kv(), k, QVariant(), LetterValues("A", QDateTime(first.date, QTime(8, 0))), &first);
        TSaveNumbering second = first;
        std::exception_ptr failure;
        std::atomic<quint64> session = 0;
        const TServerAddress a = Db().Address();
        const QString database = Db().Name();
        std::unique_ptr<QThread> station(QThread::create([&] {
            try {
                TKvDB other;
                other.ConnectTo(a.host, a.user, a.port, database, a.password);
                session = other.MainConnection()->ThreadId();
                SaveDocument(other, k, QVariant(), LetterValues("B", QDateTime(second.date, QTime(8, 5))), &second);
            } catch (...) {
                failure = std::current_exception();
            }
        }));
        station->start();
        const bool waited = QTest::qWaitFor(
            [&] {
                return session != 0 && Db().Scalar("select count(*) from information_schema.processlist where id = " +
                                                   QString::number(session) +
                                                   " and info like 'insert into nomor_urut%'") == "1";
            },
            40000);
        Kv().MainConnection()->Commit();
        station->wait();
        QVERIFY(!failure);
        QVERIFY(waited);
        QCOMPARE(Db().Rows("select no, nomor, pengirim from surat_masuk order by id"),
                 (QStringList{"1|0001/2026|A", "2|0002/2026|B"}));
    }

    // The scan comes back byte for byte whatever its size: within one part, exactly one part,
    // one byte over, several parts, and the whole limit.
    void ScanRoundTrip_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<int>("parts");
        QTest::newRow("one byte") << qsizetype(1) << 1;
        QTest::newRow("one part exactly") << qsizetype(ScanPartBytes) << 1;
        QTest::newRow("one byte into the second part") << qsizetype(ScanPartBytes + 1) << 2;
        QTest::newRow("several parts") << qsizetype(3 * ScanPartBytes + 777) << 4;
        QTest::newRow("the limit of 10 MB") << qsizetype(10 * 1024 * 1024) << 20;
    }
    void ScanRoundTrip()
    {
        QFETCH(qsizetype, size);
        QFETCH(int, parts);
        const QVariant id = NewLetter();
        const QByteArray data = SomeBytes(size);
        StoreScan(Kv(), id, "/home/tu/Pindaian/surat masuk.pdf", data, DefaultScanLimitMB);
        QCOMPARE(Db().Scalar("select count(*) from surat_masuk_berkas where id = " + id.toString()),
                 QString::number(parts));
        QCOMPARE(Db().Scalar("select concat(berkas_nama, ' / ', berkas_ukuran) from surat_masuk where id = " +
                             id.toString()),
                 "surat masuk.pdf / " + QString::number(size));
        const TScan scan = LoadScan(Kv(), id);
        QCOMPARE(scan.fileName, QString("surat masuk.pdf"));
        QVERIFY(scan.data == data);
        // The server holds the same bytes, part by part.
        QStringList expected;
        for (qsizetype at = 0, part = 1; at < data.size(); at += ScanPartBytes, ++part)
            expected << QString::number(part) + " " +
                          QString::fromLatin1(QCryptographicHash::hash(data.mid(at, ScanPartBytes), QCryptographicHash::Md5).toHex());
        QCOMPARE(Db().Rows("select concat(bagian, ' ', md5(isi)) from surat_masuk_berkas where id = " + id.toString() +
                           " order by bagian"),
                 expected);
    }

    // A file over the limit is refused with a message naming both sizes, and the scan stored
    // before stays as it was.
    void ScanOverTheLimitIsRefused_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<QString>("message");
        QTest::newRow("one byte over 10 MB") << DefaultScanLimitMB << qsizetype(10 * 1024 * 1024 + 1)
                                             << "Berkas pindaian terlalu besar (10,0 MB). Paling besar 10 MB; "
                                                "batasnya diatur di Setting Program.";
        QTest::newRow("3 MB over a limit of 2") << 2 << qsizetype(3 * 1024 * 1024)
                                                << "Berkas pindaian terlalu besar (3,0 MB). Paling besar 2 MB; "
                                                   "batasnya diatur di Setting Program.";
    }
    void ScanOverTheLimitIsRefused()
    {
        QFETCH(int, limit);
        QFETCH(qsizetype, size);
        QFETCH(QString, message);
        const QVariant id = NewLetter();
        const QByteArray kept = SomeBytes(1000);
        StoreScan(Kv(), id, "lama.png", kept, limit);
        const QStringList before = Db().Rows("select * from surat_masuk_berkas order by id, bagian");
        try {
            StoreScan(Kv(), id, "baru.pdf", SomeBytes(size), limit);
            QFAIL("a file over the limit was stored");
        } catch (const EInvError &e) {
            QCOMPARE(e.Message(), message);
        }
        QCOMPARE(Db().Rows("select * from surat_masuk_berkas order by id, bagian"), before);
        const TScan scan = LoadScan(Kv(), id);
        QCOMPARE(scan.fileName, QString("lama.png"));
        QVERIFY(scan.data == kept);
    }

    // The limit of the program settings: 10 MB without a row or with a value outside 1 .. 100.
    void LimitSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("limit");
        QTest::newRow("no row") << QString() << 10;
        QTest::newRow("set to 4") << "4" << 4;
        QTest::newRow("not a number") << "banyak" << 10;
        QTest::newRow("zero") << "0" << 10;
        QTest::newRow("over 100") << "101" << 10;
    }
    void LimitSetting()
    {
        QFETCH(QString, stored);
        QFETCH(int, limit);
        Db().Exec("delete from setting where nama = 'batasberkas'");
        if (!stored.isNull())
            Db().Exec("insert into setting (nama, nilai) values ('batasberkas', " + QuoteSQL(stored) + ")");
        QCOMPARE(ScanLimitMB(&Kv()), limit);
        SetScanLimitMB(25, &Kv());
        QCOMPARE(ScanLimitMB(&Kv()), 25);
    }

    // Removing a scan, and deleting a letter, leave none of its parts behind.
    void PartsGoWithTheLetter()
    {
        const QVariant kept = NewLetter("Tetap");
        const QVariant removed = NewLetter("Dihapus");
        const QVariant deleted = NewLetter("Terhapus");
        for (const QVariant &id : {kept, removed, deleted})
            StoreScan(Kv(), id, "s.pdf", SomeBytes(ScanPartBytes + 10), DefaultScanLimitMB);
        RemoveScan(Kv(), removed);
        QVERIFY(LoadScan(Kv(), removed).data.isEmpty());
        QVERIFY(DeleteDocument(Kv(), Incoming(), deleted));
        QCOMPARE(Db().Rows("select id, count(*) from surat_masuk_berkas group by id"),
                 QStringList{kept.toString() + "|2"});
        QCOMPARE(Db().Scalar("select berkas_ukuran from surat_masuk where id = " + removed.toString()), QString("0"));
    }

    // A disposition sheet made from a letter prints the letter in its head, and every
    // instruction line with its box, the ticked ones ticked and the blank eighth as a dotted
    // line; the letters' list shows where each letter's dispositions stand.
    void DispositionOfALetter()
    {
        Db().Exec("insert into karyawan (idkaryawan, nik, nama) values (1,'K1','Ani'),(2,'K2','Budi')");
        const QVariant letter = NewLetter("BPKAD Kota Semarang");
        const QVariant other = NewLetter("Tanpa Disposisi");
        const TDocumentKind &sheet = *DocumentKindOfTable("n_lembardisposisi");
        CreateTempTable(Kv(), sheet);
        Kv().ExecSQL("insert into " + TempTableName(sheet.details[0]) + " (idkaryawan, status, tglstatus, catatanstatus) "
                     "values (1, 'Selesai', '2026-03-05', 'Sudah'), (2, 'Diproses', '2026-03-04', NULL)");
        const QStringList instructions = {"Laksanakan", "Ajukan Usulan/ Pertimbangan", "Siapkan Laporan",
                                          "Edarkan/ Umumkan", "Gandakan/ Fotocopy", "Buat Balasan", "Biarkan", ""};
        for (int i = 0; i < instructions.size(); ++i)
            Kv().ExecSQL("insert into " + TempTableName(sheet.details[1]) + " (informasi, dipilih) values (" +
                         QuoteSQL(instructions[i]) + ", " + (i == 0 || i == 2 ? "'Ya'" : "'Tidak'") + ")");
        QMap<QString, QString> values;
        for (const QString &column : sheet.saveColumns)
            values[column] = "NULL";
        values.remove("id");
        values["tglterbit"] = QuoteDateTime(QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
        values["nomor"] = "'001/LDISPOSISI/RSU/III/2026'";
        values["idsuratmasuk"] = letter.toString();
        const QVariant id = SaveDocument(Kv(), sheet, QVariant(), values);

        std::unique_ptr<TDataset> printed = Kv().OpenReadOnly(ReportSQL(29, id, QString()));
        QCOMPARE(printed->RecordCount(), 1);
        QCOMPARE(printed->FieldByName("noagenda").AsString(), QString("0001/2026"));
        QCOMPARE(printed->FieldByName("nomorsurat").AsString(), QString("005/BPKAD Kota Semarang"));
        QCOMPARE(printed->FieldByName("tglsurat").AsDateTime().date(), QDate(2026, 2, 27));
        QCOMPARE(printed->FieldByName("sifat").AsString(), QString("Penting"));
        const QStringList lines = printed->FieldByName("informasi").AsString().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines,
                 (QStringList{QString::fromUtf8("1. \u2611  Laksanakan"), QString::fromUtf8("2. \u2610  Ajukan Usulan/ Pertimbangan"),
                              QString::fromUtf8("3. \u2611  Siapkan Laporan"), QString::fromUtf8("4. \u2610  Edarkan/ Umumkan"),
                              QString::fromUtf8("5. \u2610  Gandakan/ Fotocopy"), QString::fromUtf8("6. \u2610  Buat Balasan"),
                              QString::fromUtf8("7. \u2610  Biarkan"),
                              QString::fromUtf8("8. \u2610  ........................................")}));
        // The recipients one per line, each beginning with its dash.
        QCOMPARE(printed->FieldByName("karyawan").AsString().split('\n', Qt::SkipEmptyParts),
                 (QStringList{"-  Ani", "-  Budi"}));
        printed.reset();

        // The follow-up of the recipients is stored with the sheet and read back into the form's lines.
        QCOMPARE(Db().Rows("select idkaryawan, status, tglstatus, coalesce(catatanstatus, '-') from "
                           "n_lembardisposisitujuan where id = " + id.toString() + " order by idx"),
                 (QStringList{"1|Selesai|2026-03-05|Sudah", "2|Diproses|2026-03-04|-"}));
        CopyLinesToTemp(Kv(), sheet, id);
        QCOMPARE(Db().Rows("select dipilih from n_lembardisposisiinformasi where id = " + id.toString() + " order by idx")
                     .count("Ya"),
                 2);

        const TDocumentKind &incoming = Incoming();
        auto standing = [&] {
            return Db().Rows("select pengirim, disposisi from (" + DocumentListSQL(incoming, QString()) +
                             ") x order by id");
        };
        QCOMPARE(standing(), (QStringList{"BPKAD Kota Semarang|Diproses 1/2", "Tanpa Disposisi|"}));
        Db().Exec("update n_lembardisposisitujuan set status = 'Selesai' where id = " + id.toString());
        QCOMPARE(standing(), (QStringList{"BPKAD Kota Semarang|Selesai", "Tanpa Disposisi|"}));
        Db().Exec("update n_lembardisposisitujuan set status = 'Belum' where id = " + id.toString());
        QCOMPARE(standing(), (QStringList{"BPKAD Kota Semarang|Belum", "Tanpa Disposisi|"}));
        Q_UNUSED(other);
    }
};

QTEST_GUILESS_MAIN(TIncomingLettersTest)
#include "IncomingLetters.moc"
