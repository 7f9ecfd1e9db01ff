// The report catalogue's dataset statements against a database made as the program makes them
// (CreateDatabase, the login upgrade, the sample data) plus one document of every letter kind
// the sample data leaves out.
#include "SampleLetterTables.h"
#include "TestServer.h"

#include "catalogue/DocumentCatalogue.h"
#include "catalogue/ReportCatalogue.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "maintenance/SampleData.h"
#include "schema/CreateDatabase.h"
#include "schema/Restructur.h"
#include "util/Errors.h"

#include <QtTest>

using namespace TestSupport;

namespace {

// A document for every letter table (replacing the sample's documents of the tables the sample
// fills), with id 1 and the persons 1 to 4 of the sample employees.
const char *const LetterFixture[] = {
    "INSERT INTO sop (unit, nomor, revisi, judul, nojenis, jenis, isi) VALUES "
    "('IGD','SPO/1','0','Triase','2','Prosedur','isi 2'), ('IGD','SPO/2','0','Resusitasi','1','Prosedur','isi 1')",
    "INSERT INTO d_permohonancuti (id, nomor, idkaryawan, jenisijin, tglmulai, tglselesai, idatasan, idmengetahui, "
    "idcuti, perwakilan) VALUES (1,'C/1',1,'Keluarga','2026-03-02','2026-03-04',2,3,1,4), "
    "(2,'C/2',1,'Sakit','2026-05-04','2026-05-05',2,3,3,NULL), (3,'C/3',2,'Bersalin','2026-06-01','2026-08-31',3,1,2,NULL)",
    "INSERT INTO e_balasanpermohonancuti (id, nomor, idpermohonan, idkaryawan) VALUES (1,'B/1','1',2)",
    "INSERT INTO f_permohonanijin (id, nomor, idkaryawan, idatasan, idmengetahui) VALUES (1,'I/1',1,2,3)",
    "INSERT INTO g_suratkuasa (id, nomor, idpihak1, idpihak2) VALUES (1,'K/1','1','2')",
    "INSERT INTO i_suratpanggilan (id, nomor, idkepada, idpembuat, tglacara) VALUES (1,'P/1',2,1,'2026-03-02 09:00:00')",
    "INSERT INTO m_suratpengantar (id, nomor, idpengirim, idpenerima) VALUES (1,'SP/1',1,2)",
    "INSERT INTO m_suratpengantar_dtl (id, idx, jenis, banyaknya) VALUES (1,1,'Map',2), (1,2,'Buku',3), (1,3,'CD',1)",
    "INSERT INTO n_lembardisposisi (id, nomor) VALUES (1,'D/1')",
    "INSERT INTO n_lembardisposisitujuan (id, idx, idkaryawan) VALUES (1,2,2), (1,1,1)",
    "INSERT INTO n_lembardisposisiinformasi (id, idx, informasi) VALUES (1,2,'Untuk diproses, segera'), (1,1,'Tindak lanjuti')",
    "INSERT INTO o_beritaacara (id, nomor, idsaksi1, idsaksi2, idpenanggungjawab, idatasan) VALUES (1,'BA/1',1,2,3,4)",
    "INSERT INTO q_rekomendasi (id, nomor, idpembuat) VALUES (1,'R/1',1)",
    "INSERT INTO r_daftarhadir (id, nomor, tglterbit, jenis) VALUES (1,'DH/1','2026-03-02','Rapat Karyawan')",
    "INSERT INTO r_daftarhadirdetail (id, idx, idkaryawan, bagian) VALUES (1,1,1,'IGD'), (1,2,2,'Farmasi')",
    "INSERT INTO s1_notulen (id, nomor, judul, idpimpinan, idpimpinan2, idnotulis, tglterbit) VALUES "
    "(1,'N/1','Rapat',1,2,3,'2026-03-03')",
    "INSERT INTO s1_notulendetail (id, idx, idanggota) VALUES (1,1,1), (1,2,4)",
    "INSERT INTO s_sertifikasipelatihan (id, nomor, idpembuat, idpeserta) VALUES (1,'S/1',1,2)",
    "INSERT INTO t_pernyataan (id, nomor, idpembuat, idpejabat) VALUES (1,'T/1',1,2)",
    "INSERT INTO surattugas (id, nomor, idditugaskan, idmenugaskan, tanggalacara) VALUES (1,'ST/1',2,1,'2026-03-04')",
    "INSERT INTO suratperjalanandinas (id, nomor, idditugaskan, idmenugaskan, tanggalacara) VALUES "
    "(1,'SPD/1',2,1,'2026-03-05')",
    "INSERT INTO hasilpertemuan (id, nomor, idditugaskan, idmenugaskan, tglacara) VALUES (1,'H/1',2,1,'2026-03-06')",
    "INSERT INTO hasilpertemuan_laporan (id, idx, hasillaporan) VALUES (1,1,'Laporan satu'), (1,2,'Laporan dua')",
    "INSERT INTO hasilpertemuan_tindaklanjut (id, idx, tindaklanjut) VALUES (1,1,'Tindak lanjut')",
};

// Shared test database for the whole run. The constructor builds it the way the program does, then
// swaps in one known document per letter table, so every report kind has a document with id 1 to
// open.
class TFixture {
public:
    // The order matters: the schema must exist before the login upgrade, the sample data needs
    // both, and the fixture's DELETE and INSERT statements need the sample's tables and employees
    // 1 to 4. Any failure to connect ends the whole run through qFatal.
    TFixture() : test("catalogue")
    {
        const TServerAddress a = test.Address();
        if (!db.ConnectTo(a.host, a.user, a.port, test.Name(), a.password))
            qFatal("no connection");
        CreateDatabase(db, test.Name());
        RestructurDatabase(db);
        FillSampleData(db, true, true);
        // Carries the tables already handled from one fixture statement to the next. It is handed
        // to TableToEmpty with each statement; when TableToEmpty returns a table name, that table
        // is emptied before the statement runs.
        QStringList emptied;
        for (const char *sql : LetterFixture) {
            const QString statement = QString::fromUtf8(sql);
            // The fixture's documents take the place of the sample's documents of those kinds.
            if (const QString table = TableToEmpty(statement, emptied); !table.isEmpty())
                test.Exec("DELETE FROM " + table);
            // Runs after any DELETE for its table, so the sample's rows of that kind are gone and
            // the fixture's rows are the only ones left.
            test.Exec(statement);
        }
        // One equipment row with valid codes, copied by the depreciation cases.
        test.Exec("CREATE TABLE tpl AS SELECT * FROM inv_peralatanmesin LIMIT 1");
    }
    // Opens the report statement for a kind and document id using ReportSQL's two-argument form,
    // read-only through the program's own connection, not the test helper.
    std::unique_ptr<TDataset> Open(int kind, const QVariant &id) { return db.OpenReadOnly(ReportSQL(kind, id)); }

    // Test helper used for raw statements and single values (Exec, Scalar). It is declared before
    // db, so it is built first and supplies the name and address that db connects to.
    TTestDatabase test;
    TKvDB db;
};

// Collects one field's value from every row in dataset order. Several tests then read the first
// row with AsString, so the dataset is left back on its first row.
QStringList Column(TDataset &ds, const QString &field)
{
    QStringList values;
    for (ds.First(); !ds.Eof(); ds.Next())
        values << ds.AsString(field);
    ds.First();
    return values;
}

} // namespace

// Slots run in declaration order against the single shared fixture. Rows added by one slot, such
// as documents 50, 51, 60 and 70 to 74, stay in place for later slots, and DepreciationRule and
// ExampleOf2024 replace the equipment register. A slot added in between sees that changed state.
class TReportCatalogueTest : public QObject {
    Q_OBJECT
private:
    // Built once in initTestCase, not per test, because creating and filling the database is the
    // expensive step.
    std::unique_ptr<TFixture> F;

private slots:
    void initTestCase() { F = std::make_unique<TFixture>(); }
    void cleanupTestCase() { F.reset(); }

    // Checks the kind-number tables without any database: names, template files, the attendance
    // mapping and the valid range 1 to 37.
    void NamesAndTemplates()
    {
        QCOMPARE(ReportKindName(1), QString("Nota"));
        QCOMPARE(ReportTemplateName(1), QString("Nota.fr3"));
        QCOMPARE(ReportKindName(34), QString("Daftar Penyusutan Alat"));
        QCOMPARE(ReportTemplateName(34), QString("PenyusutanAlat.fr3"));
        QCOMPARE(ReportTemplateName(11), QString("d_permohononancuti.fr3"));
        QCOMPARE(ReportTemplateName(37), QString("PenyusutanTanah.fr3"));
        // Kinds outside 1 to 37 (0, 38 and negative) give an empty name, an empty template and an
        // empty statement, and never an exception.
        for (int kind : {0, 38, -1}) {
            QVERIFY(ReportKindName(kind).isEmpty());
            QVERIFY(ReportTemplateName(kind).isEmpty());
            QVERIFY(ReportSQL(kind, 1, QString()).isEmpty());
        }
        // The attendance type text chooses the attendance report kind, and unknown text gives 0.
        // By the NamesAndTemplates check just below, 0 is not a report kind.
        QCOMPARE(AttendanceReportKind("Rapat Direksi"), 22);
        QCOMPARE(AttendanceReportKind("Pertemuan dengan Masyarakat Umum"), 25);
        QCOMPARE(AttendanceReportKind("lain"), 0);
        // The numbers callers store stay as they are: 1 to 37 are report kinds, each with a name
        // and a template, whether the kind prints a document or not.
        for (int kind = 1; kind <= 37; ++kind) {
            QVERIFY2(IsReportKind(kind) && ReportKinds().contains(kind), qPrintable(QString::number(kind)));
            QVERIFY2(!ReportKindName(kind).isEmpty() && ReportTemplateName(kind).endsWith(".fr3"),
                     qPrintable(QString::number(kind)));
        }
        QVERIFY(!IsReportKind(0));
        QCOMPARE(ReportKindName(2), QString("PeraturanDirektur"));
        QCOMPARE(ReportTemplateName(2), QString("Adm_Reg_1.fr3"));
        QCOMPARE(ReportKindName(21), QString("Rekomendasi"));
        QCOMPARE(ReportTemplateName(21), QString("q_rekomendasi.fr3"));
        QCOMPARE(ReportTemplateName(24), QString("r_daftarhadirtamudariluar.fr3"));
    }

    // The document id is always placed into the statement as quoted text, whether the caller
    // passes an int or a string.
    void IdIsQuoted()
    {
        QVERIFY(ReportSQL(5, 12, "").endsWith("WHERE id ='12'"));
        QVERIFY(ReportSQL(8, "3", "").endsWith("WHERE sb.id ='3'"));
        // A hostile id stays one quoted text.
        const QString sql = ReportSQL(5, "999' or '1'='1", "");
        // The hostile id 999' or '1'='1 has each single quote doubled, giving '999'' or
        // ''1''=''1'. The server therefore reads it as one string literal compared with id.
        QVERIFY(sql.endsWith("WHERE id ='999'' or ''1''=''1'"));
        auto ds = F->db.OpenReadOnly(sql);
        // Because the condition stays one literal, it matches no document and the statement
        // returns no rows instead of every row.
        QCOMPARE(ds->RecordCount(), 0);
        // The sibling database qualifies the employee tables.
        QVERIFY(ReportSQL(8, 1, "dbk").contains("left join dbk.karyawan k on idpembuat = k.idkaryawan"));
        // The sibling database name is put in front of the employee table as given. An empty name
        // leaves a bare dot before karyawan.
        QVERIFY(ReportSQL(8, 1, "").contains("left join .karyawan k"));
    }

    // Each row holds the kind, the expected row count, and a field with its expected first-row
    // value. A count of -1 means at least one row, an empty field skips the value check, and "@"
    // means any non-empty text.
    void EveryStatementRuns_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // Kinds 2 to 32 with document id 1; -1 rows: at least one.
        QTest::newRow("2 peraturan") << 2 << -1 << "nmrterbilang" << "Satu";
        QTest::newRow("3 keputusan") << 3 << -1 << "" << "";
        QTest::newRow("4 instruksi") << 4 << -1 << "" << "";
        QTest::newRow("5 edaran") << 5 << 1 << "" << "";
        // The fixture inserts nojenis '2' before '1', yet the first row must show '1', so the
        // procedure list is expected sorted by nojenis.
        QTest::newRow("6 spo") << 6 << 2 << "nojenis" << "1";
        QTest::newRow("7 perjanjian") << 7 << 1 << "" << "";
        QTest::newRow("8 biasa") << 8 << 1 << "pembuat" << "@";
        QTest::newRow("9 keterangan") << 9 << 1 << "namamenerangkan" << "@";
        QTest::newRow("10 perintah") << 10 << 1 << "namaditerangkan" << "@";
        QTest::newRow("11 cuti") << 11 << 1 << "perwakilannama" << "@";
        QTest::newRow("12 balasan") << 12 << 1 << "karyawanacc" << "@";
        QTest::newRow("13 ijin") << 13 << 1 << "mengetahuinama" << "@";
        QTest::newRow("14 kuasa") << 14 << 1 << "pihak2nama" << "@";
        QTest::newRow("15 undangan") << 15 << 1 << "pembuat" << "@";
        // 2026-03-02, the fixture's summons date, is a Monday, so the day-name column must give
        // its name.
        QTest::newRow("16 panggilan") << 16 << 1 << "namahari" << "Senin";
        QTest::newRow("17 memorandum") << 17 << 1 << "kepada" << "@";
        QTest::newRow("18 pengumuman") << 18 << 1 << "pembuat" << "@";
        // Three rows, one per line of the cover letter's detail table; the header's columns repeat
        // on each row.
        QTest::newRow("19 pengantar") << 19 << 3 << "penerimanama" << "@";
        QTest::newRow("20 berita acara") << 20 << 1 << "penanggungjawabnama" << "@";
        QTest::newRow("21 rekomendasi") << 21 << 1 << "pembuat" << "@";
        // Kinds 22 to 25 all open attendance document 1, which has two detail lines, so each kind
        // gives two rows.
        QTest::newRow("22 hadir direksi") << 22 << 2 << "karyawan" << "@";
        QTest::newRow("23 hadir karyawan") << 23 << 2 << "bagian" << "IGD";
        QTest::newRow("24 hadir tamu") << 24 << 2 << "namahari" << "Senin";
        QTest::newRow("25 hadir warga") << 25 << 2 << "" << "";
        QTest::newRow("26 sertifikasi") << 26 << 1 << "peserta" << "@";
        QTest::newRow("27 notulen") << 27 << 1 << "namanotulis" << "@";
        QTest::newRow("28 pernyataan") << 28 << 1 << "pejabat" << "@";
        QTest::newRow("29 disposisi") << 29 << 1 << "" << "";
        QTest::newRow("30 tugas") << 30 << 1 << "namaditerangkan" << "@";
        QTest::newRow("31 perjalanan") << 31 << 1 << "namahari" << "Kamis";
        // Three rows: the two report lines, then the single follow-up line. The first row carries
        // jenis 1, the report-line group.
        QTest::newRow("32 hasil rapat") << 32 << 3 << "jenis" << "1";
        for (int kind = 33; kind <= 37; ++kind)
            QTest::addRow("%d penyusutan", kind) << kind << -1 << "" << "";
    }
    // A statement the server rejects surfaces as an EDatabaseError. The catch turns it into a
    // failure message that includes the kind and the full SQL text.
    void EveryStatementRuns()
    {
        QFETCH(int, kind);
        QFETCH(int, rows);
        QFETCH(QString, field);
        QFETCH(QString, value);
        std::unique_ptr<TDataset> ds;
        try {
            ds = F->Open(kind, 1);
        } catch (const EDatabaseError &e) {
            QFAIL(qPrintable(QString("kind %1: %2\n%3").arg(kind).arg(e.what(), ReportSQL(kind, 1))));
        }
        if (rows < 0)
            QVERIFY2(ds->RecordCount() > 0, qPrintable(ReportSQL(kind, 1)));
        else
            QCOMPARE(ds->RecordCount(), rows);
        if (field.isEmpty())
            return;
        // "@": the name of an employee of the sample data (not empty).
        if (value == "@")
            QVERIFY2(!ds->AsString(field).trimmed().isEmpty(), qPrintable(field));
        else
            QCOMPARE(ds->AsString(field), value);
    }

    // Kinds rkPenyusutanKonstruksi to rkPenyusutanTanah are opened with id 0 and must have unique
    // column names and the columns the depreciation templates read.
    void DepreciationColumnsAreUnique()
    {
        for (int kind = rkPenyusutanKonstruksi; kind <= rkPenyusutanTanah; ++kind) {
            auto ds = F->Open(kind, 0);
            const QStringList names = ds->FieldNames();
            // Duplicate column names would collapse in the set, so equal sizes mean every name is
            // distinct. The derived-table check below also needs distinct names, since the server
            // rejects a derived table with repeated columns.
            QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
            for (const char *f : {"kodebarang", "kodelokasi", "masamanfaat", "nilaipenyusutan", "nilaibuku", "propinsi",
                                  "kabupaten", "golongan", "skpd", "harga", "nilaipenyusutanpertahun"})
                QVERIFY2(names.contains(f), f);
            // Two of these kinds name their purchase year column tahunbeli; the others call it
            // tahun.
            QVERIFY(names.contains(kind == 35 || kind == 36 ? "tahunbeli" : "tahun"));
            // The statement also stands as a derived table.
            QCOMPARE(F->test.Scalar("SELECT COUNT(*) FROM (" + ReportSQL(kind, 0, "") + ") x"),
                     QString::number(ds->RecordCount()));
        }
    }

    // Id 999 exists in none of the fixture's tables. Kinds with header and detail joins must still
    // return nothing, not a row of empty header columns.
    void NoRowForAnUnknownId()
    {
        for (int kind : {2, 8, 11, 12, 19, 22, 24, 27, 29, 32})
            QCOMPARE(F->Open(kind, 999)->RecordCount(), 0);
        // The procedure list ignores the id.
        QCOMPARE(F->Open(6, 999)->RecordCount(), 2);
    }

    void RegulationHasOneRowPerLine()
    {
        F->test.Exec("INSERT INTO adm_reg_1 (id, nomor, judul) VALUES (50, 'R/50', 'Lima baris')");
        F->test.Exec("INSERT INTO adm_reg_1_dtl (id_header, idx, jenis, keterangan) VALUES (50,1,'menimbang','a'), "
                     "(50,2,'menimbang','b'), (50,1,'mengingat','c'), (50,2,'mengingat','d'), (50,1,'menetapkan','e')");
        F->test.Exec("INSERT INTO adm_reg_1 (id, nomor, judul) VALUES (51, 'R/51', 'Tanpa baris')");
        auto ds = F->Open(2, 50);
        // One row per detail line (three menimbang and mengingat lines plus one menetapkan makes
        // five), with the header's columns such as judul repeated on each row.
        QCOMPARE(ds->RecordCount(), 5);
        QCOMPARE(ds->AsString("judul"), QString("Lima baris"));
        ds = F->Open(2, "51");
        // A header with no lines still gives exactly one row, with the line columns null, so the
        // detail table is joined without dropping the header. The id is passed as the string "51"
        // and behaves like an int.
        QCOMPARE(ds->RecordCount(), 1);
        QVERIFY(ds->IsNull("keterangan"));
    }

    void LeaveLetterListsOtherLeaveOfTheSameEmployee()
    {
        auto ds = F->Open(11, 1);
        // Request 1 runs from 2026-03-02 to 2026-03-04 and counts both ends, so three days.
        QCOMPARE(ds->AsString("lamacuti"), QString("3"));
        QCOMPARE(ds->AsString("jeniscuti"), QString("tahunan"));
        QCOMPARE(ds->AsString("keperluan"), QString("Keluarga"));
        // Request 2 (same employee, other leave type) is listed; request 3 of another employee is not.
        QCOMPARE(ds->AsString("cutilain"), QString("Cuti sakit      2 hari\n"));
        ds = F->Open(12, 1);
        QCOMPARE(ds->AsString("nopermohonan"), QString("C/1"));
        QCOMPARE(ds->AsString("nobalasan"), QString("B/1"));
        QCOMPARE(ds->AsString("cutilain"), QString("Cuti sakit      2 hari\n"));
        // Employee 2 has no other leave that year: a dash, not an empty line under the caption.
        ds = F->Open(11, 3);
        // Request 3 is employee 2's only request, so the list falls back to a single dash.
        QCOMPARE(ds->AsString("cutilain"), QString("-"));
    }

    void DispositionListsKeepTheirCommas()
    {
        // The fixture stores the recipients and information lines with idx 2 before idx 1. The
        // expected text lists idx 1 first, so both lists are ordered by idx, not by storage order.
        auto ds = F->Open(29, 1);
        const QString e1 = F->test.Scalar("SELECT nama FROM karyawan WHERE idkaryawan = 1");
        const QString e2 = F->test.Scalar("SELECT nama FROM karyawan WHERE idkaryawan = 2");
        // One recipient a line, each beginning with its dash.
        QCOMPARE(ds->AsString("karyawan"), QString("-  %1\n-  %2\n").arg(e1, e2));
        // Each information line is numbered from its idx and starts with a box character. A comma
        // inside a line ("Untuk diproses, segera") stays within that line.
        QCOMPARE(ds->AsString("informasi"),
                 QString::fromUtf8("1. \u2610  Tindak lanjuti\n2. \u2610  Untuk diproses, segera\n"));
    }

    void MeetingResultsGiveReportLinesThenFollowUps()
    {
        auto ds = F->Open(32, 1);
        // Report lines are given jenis 1 and follow-ups jenis 2, and the rows come grouped in that
        // order, each group in idx order.
        QCOMPARE(Column(*ds, "jenis"), QStringList({"1", "1", "2"}));
        QCOMPARE(Column(*ds, "hasillaporan"), QStringList({"Laporan satu", "Laporan dua", "Tindak lanjut"}));
    }

    // Lines stored out of their order (as a re-save or a moved line leaves them) print in the
    // order of their line numbers; the minutes' members are listed in their order, ", " between.
    void LinesPrintInTheirOrder_data()
    {
        // Each row names the kind, a document id reserved for this test (70 to 74), the field to
        // collect across all rows, and the values in print order. "#n" in an expected value stands
        // for employee n's name.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("cover letter") << 19 << 70 << "jenis" << QStringList{"Map", "Buku", "CD"};
        // Detail idx 1 points to employee 3, idx 2 to employee 1 and idx 3 to employee 2. Sorted
        // by idx, the names come out as #3, #1, #2.
        QTest::newRow("directors") << 22 << 71 << "karyawan" << QStringList{"#3", "#1", "#2"}; // employee names
        QTest::newRow("employees") << 23 << 71 << "bagian" << QStringList{"U3", "U1", "U2"};
        QTest::newRow("guests") << 24 << 71 << "bagian" << QStringList{"U3", "U1", "U2"};
        QTest::newRow("citizens") << 25 << 71 << "bagian" << QStringList{"U3", "U1", "U2"};
        QTest::newRow("meeting results") << 32 << 73 << "hasillaporan" << QStringList{"L1", "L2", "T1", "T2"};
        // One row with one value: the members joined with ", " in idx order, giving employee 3,
        // then 1, then 2.
        QTest::newRow("minutes' members") << 27 << 74 << "namaanggota" << QStringList{"#3, #1, #2"};
    }
    void LinesPrintInTheirOrder()
    {
        QFETCH(int, kind);
        QFETCH(int, id);
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        // The _data rows all share these documents, so they are inserted on the first row only.
        // The static flag keeps later rows from inserting duplicate ids.
        static bool filled = false;
        if (!filled) {
            filled = true;
            F->test.Exec("INSERT INTO m_suratpengantar (id, nomor, idpengirim, idpenerima) VALUES (70,'SP/70',1,2)");
            F->test.Exec("INSERT INTO m_suratpengantar_dtl (id, idx, jenis, banyaknya) VALUES "
                         "(70,72,'CD',1), (70,70,'Map',2), (70,71,'Buku',3)");
            F->test.Exec("INSERT INTO r_daftarhadir (id, nomor, tglterbit, jenis) VALUES (71,'DH/71','2026-03-02','Rapat Karyawan')");
            F->test.Exec("INSERT INTO r_daftarhadirdetail (id, idx, idkaryawan, bagian) VALUES "
                         "(71,2,1,'U1'), (71,3,2,'U2'), (71,1,3,'U3')");
            F->test.Exec("INSERT INTO hasilpertemuan (id, nomor, idditugaskan, idmenugaskan) VALUES (73,'H/73',2,1)");
            F->test.Exec("INSERT INTO hasilpertemuan_laporan (id, idx, hasillaporan) VALUES (73,2,'L2'), (73,1,'L1')");
            F->test.Exec("INSERT INTO hasilpertemuan_tindaklanjut (id, idx, tindaklanjut) VALUES (73,2,'T2'), (73,1,'T1')");
            F->test.Exec("INSERT INTO s1_notulen (id, nomor, judul, idpimpinan, idnotulis) VALUES (74,'N/74','Rapat',1,3)");
            F->test.Exec("INSERT INTO s1_notulendetail (id, idx, idanggota) VALUES (74,3,2), (74,1,3), (74,2,1)");
        }
        // "#n" stands for the name of employee n.
        static const QRegularExpression employee(QStringLiteral("#(\\d+)"));
        // Each "#n" is swapped for the name of employee n read from the database, and matching
        // starts again from the beginning after each swap. For example "#3, #1, #2" becomes the
        // three names joined with ", ".
        for (QString &e : expected)
            for (QRegularExpressionMatch m = employee.match(e); m.hasMatch(); m = employee.match(e))
                e.replace(m.capturedStart(), m.capturedLength(),
                          F->test.Scalar("SELECT nama FROM karyawan WHERE idkaryawan = " + m.captured(1)));
        auto ds = F->Open(kind, id);
        QCOMPARE(Column(*ds, field), expected);
    }

    void MinutesAndAgreementColumns()
    {
        auto ds = F->Open(27, 1);
        // Minutes 1 has members 1 and 4. The joined text holds one ", " separator plus any commas
        // inside the two names, which GROUP_CONCAT with an empty separator counts directly.
        QCOMPARE(ds->AsString("namaanggota").count(','), 1 + F->test.Scalar("SELECT GROUP_CONCAT(nama SEPARATOR '') FROM karyawan WHERE idkaryawan IN (1,4)")
                                                                  .count(','));
        QCOMPARE(ds->AsString("namahari"), QString("Selasa"));
        F->test.Exec("INSERT INTO adm_reg_6 (id, nomor, tglterbit) VALUES (60, 'A/60', '2024-03-14')");
        ds = F->Open(7, 60);
        // 2024-03-14 is a Thursday in March, and the day of the month must come back spelled out
        // in words.
        QCOMPARE(ds->AsString("namabulan"), QString("Maret"));
        QCOMPARE(ds->AsString("namahari"), QString("Kamis"));
        QCOMPARE(ds->AsString("terbilangtglterbit").trimmed(), QString("Empat Belas"));
    }

    // The depreciation rule on the equipment register (the other four share the same clauses).
    void DepreciationRule_data()
    {
        // Each row sets up one equipment asset: purchase year name, price and yearly rate as SQL
        // text, whether the list should show it, and its years of use relative to this client
        // year. The rows expect an asset listed only while rate × years stays under 100 and the
        // price and rate are set. For example 10 % × 4 years = 40 is listed, while 10 × 10 = 100
        // is not.
        QTest::addColumn<QString>("year");  // purchase year's name; "" = no year row
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("rate");  // "NULL" = empty rate
        QTest::addColumn<bool>("listed");
        QTest::addColumn<int>("years");     // years of use, relative to the current year: Y - year
        const int y = QDate::currentDate().year();
        QTest::newRow("4 years") << QString::number(y - 4) << "10000000" << "10" << true << 4;
        QTest::newRow("fully depreciated") << QString::number(y - 10) << "10000000" << "10" << false << 10;
        QTest::newRow("past full") << QString::number(y - 12) << "10000000" << "10" << false << 12;
        QTest::newRow("bought this year") << QString::number(y) << "5000000" << "25" << true << 0;
        QTest::newRow("rate 0") << QString::number(y - 30) << "100" << "0" << true << 30;
        QTest::newRow("empty rate") << QString::number(y - 1) << "100" << "NULL" << false << 1;
        QTest::newRow("price 0") << QString::number(y) << "0" << "10" << false << 0;
        QTest::newRow("no year row") << "" << "100" << "10" << false << 0;
        // A year name that is not a number is expected to count as year 0, so the years of use
        // equal the current year. A rate of 0.001 keeps rate × years well under 100.
        QTest::newRow("non-numeric year") << "abc" << "1000000" << "0.001" << true << y;
        // A purchase year two years ahead gives -2 years of use, and the asset is still expected
        // in the list.
        QTest::newRow("future year") << QString::number(y + 2) << "1000" << "10" << true << -2;
    }
    // Every document kind with screens: its list statement (with the sibling database's joins
    // and the date condition) runs and gives the list's columns, and the columns its save
    // writes exist in its table.
    void DocumentListsAndSaveColumns_data()
    {
        // One row per regulation or letter kind that has an action (screen). Kinds without an
        // action are skipped.
        QTest::addColumn<QString>("table");
        for (const QList<TDocumentKind> *kinds : {&RegulationKinds(), &LetterKinds()})
            for (const TDocumentKind &k : *kinds)
                if (!k.action.isEmpty())
                    QTest::newRow(qPrintable(k.name)) << k.table;
    }
    void DocumentListsAndSaveColumns()
    {
        QFETCH(QString, table);
        const TDocumentKind *k = DocumentKindOfTable(table);
        QVERIFY(k);
        // Looking a kind up by table and then by action must lead back to the same entry, so no
        // two kinds share a table or an action.
        QCOMPARE(DocumentKindOfAction(k->action), k);
        // A condition is appended with " and ", so the list statement must end in a WHERE clause
        // that accepts more conditions. The wide date range keeps every stored document in the
        // list.
        const QString sql = DocumentListSQL(*k, F->db.dbklinova) + " and date(" + k->listDateColumn +
                            ") between '2000-01-01' and '2099-12-31'";
        auto list = F->db.OpenReadOnly(sql);
        for (const TDocumentColumn &c : k->listColumns)
            QVERIFY2(list->FindField(c.field), qPrintable(c.field + " in " + sql));
        // Every save column list starts with id and then no. The trimmed columns must be among the
        // save columns.
        QCOMPARE(k->saveColumns.mid(0, 2), (QStringList{"id", "no"}));
        for (const QString &column : k->trimmed)
            QVERIFY2(k->saveColumns.contains(column), qPrintable(column));
        // A kind whose number names no unit (the incoming letters' agenda number) has no unit column.
        QVERIFY(k->saveColumns.contains(k->dateColumn) && (k->unitColumn.isEmpty() ? k->agendaNumber
                                                                                  : k->saveColumns.contains(k->unitColumn)));
        // Zero rows are fetched. The statement only has the server resolve every save column name,
        // and it throws if one is missing from the table.
        F->db.OpenReadOnly("SELECT `" + k->saveColumns.join("`, `") + "` FROM `" + k->table + "` LIMIT 0");
    }

    // Replaces the whole equipment register with one asset copied from tpl, using the year code
    // 'TT' and the row's price and rate. It then checks the depreciation columns against the rule
    // worked out from the row.
    void DepreciationRule()
    {
        QFETCH(QString, year);
        QFETCH(QString, price);
        QFETCH(QString, rate);
        QFETCH(bool, listed);
        QFETCH(int, years);
        TTestDatabase &t = F->test;
        // Foreign key checks are off while the register and the 'TT' year row are deleted and
        // refilled, so the order of these deletes does not matter.
        t.Exec("SET FOREIGN_KEY_CHECKS = 0");
        t.Exec("DELETE FROM inv_peralatanmesin");
        t.Exec("DELETE FROM inv_tahunbarang WHERE kode = 'TT'");
        // In the "no year row" case the 'TT' code points to no year row, and the asset is expected
        // to drop out of the list.
        if (!year.isEmpty())
            t.Exec("INSERT INTO inv_tahunbarang (kode, nama) VALUES ('TT', '" + year + "')");
        // The price and rate are spliced in as raw SQL text, so "NULL" stores an empty rate. The
        // other codes come from tpl, which holds a valid row.
        t.Exec("INSERT INTO inv_peralatanmesin (kodegolongan, kodebidang, kodekelompok, kodesubkelompok, "
               "kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, "
               "kodetahunpembelian, kodesatuankerja, kodesubsatuankerja, nomorregister, nama, merek, tipe, harga, "
               "nilaipenyusutanpertahun, kodeskpd) SELECT kodegolongan, kodebidang, kodekelompok, kodesubkelompok, "
               "kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, 'TT', "
               "kodesatuankerja, kodesubsatuankerja, '9001', 'Uji', 'Merk', 'Tipe', " +
               price + ", " + rate + ", kodeskpd FROM tpl");
        t.Exec("SET FOREIGN_KEY_CHECKS = 1");

        // Every row in the table is expected to be unlisted (0 rows) or to be the one asset (1
        // row).
        auto ds = F->Open(rkPenyusutanAlat, 0);
        QCOMPARE(ds->RecordCount(), listed ? 1 : 0);
        if (!listed)
            return;
        const int current = F->db.GetValue("SELECT YEAR(NOW())", ftInteger).toInt();
        // The years in the data are relative to the client's year, so they are moved onto the
        // server's YEAR(NOW()). With both in 2026, "4 years" buys in 2022 and expects 4. For "abc"
        // the expected years are the server year itself.
        const int expectedYears = year == "abc" ? current : years + current - QDate::currentDate().year();
        QCOMPARE(ds->AsString("masamanfaat").toDouble(), double(expectedYears));
        // Depreciation is rate × years × price / 100. For example 10 × 4 × 10,000,000 / 100 =
        // 4,000,000, which leaves a book value of 6,000,000.
        QCOMPARE(ds->AsString("nilaipenyusutan").toDouble(), rate.toDouble() * expectedYears * price.toDouble() / 100);
        QCOMPARE(ds->AsString("nilaibuku").toDouble(),
                 price.toDouble() - rate.toDouble() * expectedYears * price.toDouble() / 100);
        QCOMPARE(ds->AsString("tahun"), year);
        QCOMPARE(ds->AsString("merektipe"), QString("Merk/ Tipe"));
        QVERIFY(!ds->AsString("golongan").isEmpty());
        QVERIFY(!ds->AsString("propinsi").isEmpty());
        QVERIFY(!ds->AsString("kabupaten").isEmpty());
        QVERIFY(!ds->AsString("subsubkelompok").isEmpty());
        const QString kodelokasi = ds->AsString("kodelokasi");
        // The location code is eight dot-separated parts, and the year code 'TT' is one of the
        // inner parts.
        QCOMPARE(kodelokasi.count('.'), 7);
        QVERIFY(kodelokasi.contains(".TT."));
        const QStringList lines = ds->AsString("kodebarang").split('\n');
        // The item code prints on three lines: the location code with a trailing space, a rule of
        // 38 dashes, and a last line ending in the register number 9001.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], kodelokasi + " ");
        QCOMPARE(lines[1], " " + QString(38, '-') + " ");
        QVERIFY(lines[2].startsWith(" ") && lines[2].endsWith(".9001"));
    }

    // Fixes the report's year by replacing YEAR(NOW()) in the SQL text. The depreciation result
    // then no longer depends on when the test runs.
    void ExampleOf2024()
    {
        // In 2024 an asset bought in 2020 for 10,000,000 at 10 % shows 4 years and 4,000,000.
        const QString sql = ReportSQL(rkPenyusutanAlat, 0, "").replace("YEAR(NOW())", "2024");
        // After the replacement no NOW() call may remain, so YEAR(NOW()) must be the statement's
        // only use of the current time.
        QVERIFY(!sql.contains("NOW()"));
        F->test.Exec("DELETE FROM inv_peralatanmesin");
        F->test.Exec("DELETE FROM inv_tahunbarang WHERE kode = 'TT'");
        F->test.Exec("INSERT INTO inv_tahunbarang (kode, nama) VALUES ('TT', '2020')");
        F->test.Exec("INSERT INTO inv_peralatanmesin (kodegolongan, kodebidang, kodekelompok, kodesubkelompok, "
                     "kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, "
                     "kodetahunpembelian, kodesatuankerja, kodesubsatuankerja, nomorregister, harga, "
                     "nilaipenyusutanpertahun, kodeskpd) SELECT kodegolongan, kodebidang, kodekelompok, kodesubkelompok, "
                     "kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, 'TT', "
                     "kodesatuankerja, kodesubsatuankerja, '1', 10000000, 10, kodeskpd FROM tpl");
        // Year 2024 minus purchase year 2020 gives 4 years. At 10 % that is 10 × 4 × 10,000,000 /
        // 100 = 4,000,000.
        auto ds = F->db.OpenReadOnly(sql);
        QCOMPARE(ds->RecordCount(), 1);
        QCOMPARE(ds->AsString("masamanfaat").toDouble(), 4.0);
        QCOMPARE(ds->AsString("nilaipenyusutan").toDouble(), 4000000.0);
        // In 2030 the same asset has 10 years × 10 % = 100 % depreciated and is left out of the
        // list.
        const QString in2030 = ReportSQL(rkPenyusutanAlat, 0, "").replace("YEAR(NOW())", "2030");
        QCOMPARE(F->db.OpenReadOnly(in2030)->RecordCount(), 0);
    }

    // Rows must come sorted by year and then by kind, and each condition flag is "1" only for its
    // own condition text.
    void MedicalListFlagsAndOrder()
    {
        auto ds = F->Open(rkPenyusutanMedisNonMedis, 0);
        QVERIFY(ds->RecordCount() > 1);
        QString previous;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const QString key = ds->AsString("tahun") + "|" + ds->AsString("jenis");
            // Compares each row's year|kind key with the row before. Text order is enough here
            // because the key is built the same way on every row.
            QVERIFY2(previous <= key, qPrintable(previous + " > " + key));
            previous = key;
            // kunci must be the year and kind joined with no separator.
            QCOMPARE(ds->AsString("kunci"), ds->AsString("tahun") + ds->AsString("jenis"));
            const QString kondisi = ds->AsString("kondisi");
            QCOMPARE(ds->AsString("baik"), QString(kondisi == "Baik" ? "1" : ""));
            QCOMPARE(ds->AsString("rr"), QString(kondisi == "Rusak Ringan" ? "1" : ""));
            QCOMPARE(ds->AsString("rs"), QString(kondisi == "Rusak Sedang" ? "1" : ""));
            QCOMPARE(ds->AsString("rb"), QString(kondisi == "Rusak Berat" ? "1" : ""));
            QVERIFY(!ds->FindField("tahunbeli")->AsString().isEmpty());
        }
    }

    // The room list's condition counts are checked on the first row only, against a count
    // recomputed from inv_ruang.
    void RoomCountsByCondition()
    {
        auto ds = F->Open(rkPenyusutanRuangan, 0);
        QVERIFY(ds->RecordCount() > 0);
        const int id = ds->AsInteger("idbarang");
        // Counts the rows of inv_ruang with the given condition whose codes match the item %1 in
        // every code column, so the report's counts must cover all of these columns.
        const QString same = "SELECT COUNT(*) FROM inv_ruang rb JOIN inv_ruang a ON a.idbarang = %1 AND "
                             "rb.kodegolongan = a.kodegolongan AND rb.kodebidang = a.kodebidang AND rb.kodekelompok = "
                             "a.kodekelompok AND rb.kodesubkelompok = a.kodesubkelompok AND rb.kodesubsubkelompok = "
                             "a.kodesubsubkelompok AND rb.kodepemilik = a.kodepemilik AND rb.kodeprovinsi = a.kodeprovinsi "
                             "AND rb.kodekabupaten = a.kodekabupaten AND rb.kodebidanglokasi = a.kodebidanglokasi AND "
                             "rb.kodeunitbidang = a.kodeunitbidang AND rb.kodetahunpembelian = a.kodetahunpembelian AND "
                             "rb.kodesatuankerja = a.kodesatuankerja AND rb.kodesubsatuankerja = a.kodesubsatuankerja AND "
                             "rb.kodeskpd = a.kodeskpd WHERE rb.kondisi = '%2'";
        QCOMPARE(ds->AsString("baik"), F->test.Scalar(same.arg(id).arg("Baik")));
        QCOMPARE(ds->AsString("kurangbaik"), F->test.Scalar(same.arg(id).arg("Kurang Baik")));
        QCOMPARE(ds->AsString("rusakberat"), F->test.Scalar(same.arg(id).arg("Rusak Berat")));
        QVERIFY(ds->FindField("merktipe") && ds->FindField("tahunbeli"));
    }
};

// Runs the test object without a GUI application; the moc include that follows supplies the slots'
// meta-object code.
QTEST_GUILESS_MAIN(TReportCatalogueTest)
#include "ReportCatalogue.moc"
