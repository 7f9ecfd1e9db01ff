// The letter catalogue: the number of every kind, and the kinds checked against the module and
// report catalogues and the report statements built from them.
#include "catalogue/DocumentCatalogue.h"
#include "catalogue/ModuleCatalogue.h"
#include "catalogue/ReportCatalogue.h"

#include <QSet>
#include <QtTest>

namespace {

// Looks a kind up by its display name with a linear walk over LetterKinds. It returns the address
// of the first match, or nullptr when no name matches, so callers must test the result before
// dereferencing it.
const TDocumentKind *KindNamed(const QString &name)
{
    for (const TDocumentKind &k : LetterKinds())
        if (k.name == name)
            return &k;
    return nullptr;
}

} // namespace

// Qt Test runs every private slot as a test; a slot named X_data fills the rows that slot X then
// reads one at a time with QFETCH.
class TDocumentCatalogueTest : public QObject {
    Q_OBJECT

private slots:
    // Every row is checked with sequence 7 and 15 March 2024, which is why each expected number
    // starts with "007" and ends with "III/2024"; the day of the month never shows.
    void NumberOfEveryKind_data()
    {
        // The 7th letter of March 2024; the unit as typed.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("number");
        // The expected numbers show the edge cases: an empty unit for Surat Kuasa leaves two
        // slashes in a row, the unit " RSU " comes out as "RSU" without its blanks, and Surat
        // Masuk is padded to four digits and carries only the year.
        const QList<QStringList> rows = {
            {"Surat Biasa", "RSU", "007/DIR/RSU/III/2024"},
            {"Surat Keterangan", "RSU", "007/Ket-DIR/RSU/III/2024"},
            {"Surat Perintah", "RSU", "007/S.PTH/RSU/III/2024"},
            {"Surat Permohonan Cuti", "RSU", "007/RSU/CUTI/III/2024"},
            {"Surat Balasan Permohonan Cuti", "RSU", "007/RSU/BALASAN/III/2024"},
            {"Surat Permohonan Ijin", "RSU", "007/RSU/IJIN/III/2024"},
            {"Surat Kuasa", "", "007/S.KUASA//III/2024"},
            {"Surat Undangan", "RSU", "007/RSU/UND/III/2024"},
            {"Surat Panggilan", "RSU", "007/RSU/S. PG/III/2024"},
            {"Memorandum", "MEMO", "007/MEMO-DIR/MEMO/III/2024"},
            {"Pengumuman", "PENGUMUMAN", "007/PENGUMUMAN/PENGUMUMAN/III/2024"},
            {"Surat Pengantar", "RSU", "007/RSU/S.PTAR/III/2024"},
            {"Lembar Disposisi", "RSU", "007/LDISPOSISI/RSU/III/2024"},
            {"Berita Acara", "RSU", "007/RSU/S.BA/III/2024"},
            {"Rekomendasi", " RSU ", "007/RSU/S.REK/III/2024"},
            {"Daftar Hadir", "RSU", "007/HADIR/RSU/III/2024"},
            {"Sertifikasi Pelatihan", "SERTIFIKAT", "007/MEMO-DIR/SERTIFIKAT/III/2024"},
            {"Notulen", "RSU", "007/NOTULEN/RSU/III/2024"},
            {"Surat Pernyataan", "RSU", "007/S.Peryt/RSU/III/2024"},
            {"Surat Tugas", "RSU", "007/ST-50/RSU/III/2024"},
            {"Surat Perjalanan Dinas", "RSU", "007/SPD-04/RSU/III/2024"},
            {"Surat Hasil Rapat/Pelatihan", "RSU", "007/RAPAT/RSU/III/2024"},
            {"Surat Masuk", "RSU", "0007/2024"},
        };
        // Only the counts are compared, so this fails when a kind is added to or removed from the
        // catalogue without a matching row here.
        QCOMPARE(rows.size(), LetterKinds().size());
        // Each row is named after its kind, so a failure report names the kind whose number
        // differs.
        for (const QStringList &r : rows)
            QTest::newRow(qPrintable(r.at(0))) << r.at(0) << r.at(1) << r.at(2);
    }

    void NumberOfEveryKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, unit);
        QFETCH(QString, number);
        // The lookup is by name, so a renamed kind fails at the QVERIFY below rather than crashing
        // on a null pointer.
        const TDocumentKind *k = KindNamed(kind);
        QVERIFY(k);
        QCOMPARE(DocumentNumber(*k, 7, unit, QDate(2024, 3, 15)), number);
    }

    void SequenceAndMonth_data()
    {
        QTest::addColumn<int>("sequence");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("number");
        QTest::newRow("first of the year") << 1 << QDate(2025, 1, 1) << "001/DIR/RSU/I/2025";
        QTest::newRow("two digits, September") << 27 << QDate(2024, 9, 30) << "027/DIR/RSU/IX/2024";
        QTest::newRow("largest sequence, December") << 127 << QDate(2024, 12, 31) << "127/DIR/RSU/XII/2024";
    }

    void SequenceAndMonth()
    {
        QFETCH(int, sequence);
        QFETCH(QDate, date);
        QFETCH(QString, number);
        // This dereferences the lookup directly, so the test depends on "Surat Biasa" staying in
        // the catalogue under that name.
        QCOMPARE(DocumentNumber(*KindNamed("Surat Biasa"), sequence, "RSU", date), number);
    }

    // The regulations and the agreement: their own separators; the agreement's type chooses
    // separator A; a sequence past 999 keeps all its digits.
    void RegulationNumbers_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("sequence");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        // The type is empty for every table except adm_reg_6, where INTERNAL and EKSTERNAL pick
        // different separators.
        QTest::newRow("Peraturan") << "adm_reg_1" << 7 << "" << "007/Per.Dir/RSU/III/2024";
        QTest::newRow("Keputusan") << "adm_reg_2" << 7 << "" << "007/Skep.Dir/RSU/III/2024";
        QTest::newRow("Instruksi") << "adm_reg_3" << 7 << "" << "007/Instr-Dir/RSU/III/2024";
        QTest::newRow("Surat Edaran") << "adm_reg_4" << 128 << "" << "128/SE.DIR/RSU/III/2024";
        // With sequence 1000 and 14 March 2024, the number starts "1000/" rather than being cut
        // back to three digits, and the month is still III.
        QTest::newRow("SOP") << "adm_reg_5" << 1000 << "" << "1000/Adm&Keu/RSU/III/2024";
        QTest::newRow("Perjanjian internal") << "adm_reg_6" << 3 << "INTERNAL" << "003/S.PER-INT/RSU/III/2024";
        QTest::newRow("Perjanjian eksternal") << "adm_reg_6" << 3 << "EKSTERNAL" << "003/S.PER-EKS/RSU/III/2024";
    }
    void RegulationNumbers()
    {
        QFETCH(QString, table);
        QFETCH(int, sequence);
        QFETCH(QString, type);
        QFETCH(QString, number);
        // Regulation kinds are found by their table name rather than by their display name; a null
        // result means no kind uses that table.
        const TDocumentKind *k = DocumentKindOfTable(table);
        QVERIFY(k);
        // The type argument is passed for every row here; the letter kinds above call
        // DocumentNumber without it.
        QCOMPARE(DocumentNumber(*k, sequence, "RSU", QDate(2024, 3, 14), type), number);
    }

    // A list statement puts the sibling database before every employee join.
    void ListStatements_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("sql");
        // Each role of Surat Keterangan adds an employee join and a position join with its own
        // aliases (k and j, kk and jj), all prefixed with the sibling database name given to
        // DocumentListSQL.
        QTest::newRow("Surat Keterangan")
            << "b_suratketerangan"
            << "select sk.*,k.nama as namaditerangkan,j.nama as jabatanditerangkan ,kk.nama as namamenerangkan,jj.nama as "
               "jabatanmenerangkan FROM b_suratketerangan sk left join db.karyawan k on idditerangkan = k.idkaryawan left "
               "join db.jabatan j on k.idjabatan = j.id left join db.karyawan kk on idmenerangkan = kk.idkaryawan left "
               "join db.jabatan jj on kk.idjabatan = jj.id where true ";
        // The expected letter statements end in "where true " with a trailing blank, and QCOMPARE
        // checks that blank too.
        QTest::newRow("Surat Biasa") << "a_suratbiasa"
                                     << "select sb.*,k.nama as pembuat,j.nama as jabatan FROM a_suratbiasa sb left join "
                                        "db.karyawan k on idpembuat = idkaryawan left join db.jabatan j on idjabatan = "
                                        "j.id where true ";
        // The regulation table's statement has no join and hence no database prefix. It is written
        // in upper case and has no trailing blank.
        QTest::newRow("Peraturan Direktur")
            << "adm_reg_1"
            << "SELECT a.id, a.no, a.nomor, a.instansi, a.tgldibuat, a.judul, a.iduser, a.tgledit FROM adm_reg_1 a WHERE TRUE";
    }
    void ListStatements()
    {
        QFETCH(QString, table);
        QFETCH(QString, sql);
        const TDocumentKind *k = DocumentKindOfTable(table);
        QVERIFY(k);
        QCOMPARE(DocumentListSQL(*k, "db"), sql);
    }

    // Every kind has a module of its own, a sequence of its own (its table), and report kinds
    // of its own; the letter report kinds 8 to 32 and the incoming letter's 40 all belong to a kind.
    void KindsAgreeWithTheCatalogues()
    {
        // Sets of the modules and tables already seen turn any repeat between two kinds into a
        // failure that names the second kind.
        QSet<int> modules;
        QSet<QString> tables;
        // This is a list rather than a set, so a report number used by two kinds appears twice and
        // makes the comparison at the end fail.
        QList<int> reports;
        for (const TDocumentKind &k : LetterKinds()) {
            QVERIFY2(IsModuleNumber(k.module) && !ModuleName(k.module).isEmpty(), qPrintable(k.name));
            QVERIFY2(!modules.contains(k.module), qPrintable(k.name));
            modules << k.module;
            QVERIFY2(!tables.contains(k.table), qPrintable(k.name));
            tables << k.table;
            // Both separators must be wrapped in slashes, the form seen between the parts of
            // "007/DIR/RSU/III/2024".
            QVERIFY2(k.numberA.startsWith('/') && k.numberA.endsWith('/'), qPrintable(k.name));
            QVERIFY2(k.numberB.startsWith('/') && k.numberB.endsWith('/'), qPrintable(k.name));
            for (const TKindReport &report : k.reports) {
                const int r = report.number;
                QVERIFY2(!ReportTemplateName(r).isEmpty(), qPrintable(k.name));
                // The result is compared by address, so LetterKindOfReport must hand back a
                // pointer to this very catalogue entry, not to a copy.
                QCOMPARE(LetterKindOfReport(r), &k);
                reports << r;
            }
        }
        // Sorting makes the check independent of catalogue order; the expected list holds 8
        // through 32 and 40, 26 numbers in all.
        std::sort(reports.begin(), reports.end());
        QList<int> letterReports;
        for (int r = 8; r <= 32; ++r)
            letterReports << r;
        letterReports << 40;
        QCOMPARE(reports, letterReports);
        // These are numbers just outside the letter reports (below 8, just above 32, and between
        // 33 and 40), and each must map to no kind.
        for (int r : {1, 7, 33, 37})
            QCOMPARE(LetterKindOfReport(r), nullptr);
    }

    // The report statement of every letter reads the kind's table under its alias for the
    // letter's id (then orders its lines, when it has lines), and gives every role's name and
    // position under the role's aliases.
    void ReportStatementsFollowTheKinds()
    {
        for (const TDocumentKind &k : LetterKinds()) {
            for (const TKindReport &report : k.reports) {
                const int r = report.number;
                // Builds the statement for letter id 7, reading its joins from the sibling
                // database "klinik".
                const QString sql = ReportSQL(r, 7, "klinik");
                const QString what = QString("%1 (%2): %3").arg(k.name).arg(r).arg(sql);
                QVERIFY2(sql.contains(QString("from %1 %2").arg(k.table, k.alias), Qt::CaseInsensitive), qPrintable(what));
                // The id test may be written with or without a blank after the equals sign;
                // reportOrder follows it directly, so a kind with an empty reportOrder must end
                // right at the quoted 7.
                QVERIFY2(sql.endsWith(QString("%1.id ='7'").arg(k.alias) + k.reportOrder) ||
                             sql.endsWith(QString("%1.id = '7'").arg(k.alias) + k.reportOrder),
                         qPrintable(what));
                // The attendance lists of guests and citizens name no employee.
                if (r == 24 || r == 25)
                    continue;
                // Each role must be joined on its id column and must expose its name alias
                // followed by a comma or a blank, so a longer alias that merely starts the same
                // way does not pass. The position alias is checked only when the role has one.
                for (const TLetterRole &role : k.roles) {
                    QVERIFY2(sql.contains(QString(" on %1 = ").arg(role.idColumn)), qPrintable(what + " " + role.idColumn));
                    QVERIFY2(sql.contains(QString(".nama as %1,").arg(role.nameAlias)) ||
                                 sql.contains(QString(".nama as %1 ").arg(role.nameAlias)),
                             qPrintable(what + " " + role.nameAlias));
                    if (!role.positionAlias.isEmpty())
                        QVERIFY2(sql.contains(QString(".nama as %1").arg(role.positionAlias)),
                                 qPrintable(what + " " + role.positionAlias));
                }
                // There must be at least one employee join per role: with two roles,
                // "klinik.karyawan" must appear twice or more.
                QVERIFY2(sql.count("klinik.karyawan") >= k.roles.size(), qPrintable(what));
            }
        }
    }
};

// Builds a main without a GUI application that runs every slot of the class.
QTEST_GUILESS_MAIN(TDocumentCatalogueTest)
#include "DocumentCatalogue.moc"
