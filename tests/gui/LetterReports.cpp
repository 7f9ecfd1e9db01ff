// The printed letters: every letter kind's shipped template laid out over a letter of the
// sample data (or of tests/data/report/letters.sql, whose letters replace the sample's of the
// simple kinds) through the report launcher, as "Cetak Nota" prints it.
#include "ReportTestData.h"
#include "SampleLetterTables.h"
#include "TestServer.h"

#include "auth/User.h"
#include "catalogue/AssetReports.h"
#include "catalogue/DocumentCatalogue.h"
#include "catalogue/ReportCatalogue.h"
#include "company/Company.h"
#include "db/KvDB.h"
#include "maintenance/SampleData.h"
#include "report/launcher/AssetReportLauncher.h"
#include "report/template/TemplateFinder.h"
#include "report/launcher/ReportLauncher.h"
#include "report/util/ReportFormat.h"
#include "schema/CreateDatabase.h"
#include "schema/Restructur.h"
#include "surat/LetterScreens.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QScopeGuard>


using namespace TestSupport;

namespace {
// Root of the shipped report templates, taken from the INV_SOURCE_DIR environment variable; if
// that variable is unset the empty result leaves the absolute path "/resources/report".
QString Folder()
{
    return qEnvironmentVariable("INV_SOURCE_DIR") + QStringLiteral("/resources/report");
}

// All texts of the model in reading order, wrapped lines and runs of blanks as one space.
QString ModelText(const TPageModel &model, int from = 0, int to = -1)
{
    // Pages are joined with a space before simplifying, so the last word of one page never fuses
    // with the first word of the next.
    QString all;
    // A negative to means through the last page: with the defaults and a three-page model, p runs
    // 0, 1, 2; Letter's text on page 0 alone is ModelText(model, 0, 0).
    for (int p = from; p <= (to < 0 ? model.PageCount() - 1 : to); ++p)
        all += model.PageText(p) + QLatin1Char(' ');
    // simplified() turns every run of whitespace, including the line breaks of wrapped text, into
    // one space and trims the ends, so callers can search for phrases that wrap on paper.
    return all.simplified();
}

// Text items that reach outside the paper's printable part (the margins less half a millimetre).
QStringList ItemsOutside(const TPageModel &model, const QMarginsF &margins)
{
    // Each entry names the page (counted from 1), the text or "(picture)", and the item's position
    // and size to 0.1 mm, ready to print when an assertion fails.
    QStringList outside;
    for (int p = 0; p < model.PageCount(); ++p) {
        const TReportPage &page = model.Pages[p];
        // The margins are shrunk by 0.5 mm before they are removed, to allow that tolerance.
        // Example: a 215 x 330 mm page with 20 mm margins keeps x from 19.5 to 195.5 and y from
        // 19.5 to 310.5.
        const QRectF area = QRectF(QPointF(0, 0), page.SizeMM).marginsRemoved(margins - QMarginsF(0.5, 0.5, 0.5, 0.5));
        // Line items are skipped, so rules and borders may reach into the margins; only text and
        // pictures must fit.
        for (const TReportItem &item : page.Items)
            if (item.Kind != NReportItemKind::Line && !area.contains(item.Rect))
                outside << QStringLiteral("page %1: %2 at %3,%4 %5x%6 mm")
                               .arg(p + 1)
                               .arg(item.Kind == NReportItemKind::Text ? item.Text : QStringLiteral("(picture)"))
                               .arg(item.Rect.x(), 0, 'f', 1).arg(item.Rect.y(), 0, 'f', 1)
                               .arg(item.Rect.width(), 0, 'f', 1).arg(item.Rect.height(), 0, 'f', 1);
    }
    return outside;
}
} // namespace

// Each slot works on one database built once in initTestCase. Several tests change employees or
// the company profile and use scope guards to put them back, because later tests read the same
// rows.
class TLetterReportsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TTestDatabase> FTest;

    // Lays out one letter as the launcher prints it.
    QSharedPointer<TPageModel> Letter(int kind, int id, TReportTemplate *used = nullptr)
    {
        // Builds the report as the preview path would. A launch that is not Ready gives a null
        // pointer, which every caller checks with QVERIFY before using the model.
        TReportLauncher launcher(kind, id, srPreview);
        if (launcher.Prepare() != NLaunchResult::Ready)
            return {};
        if (used)
            *used = launcher.Report()->Template();
        return launcher.Report()->Prepare();
    }

private slots:
    // QtTest runs this once before the first test. The order matters: the schema must exist before
    // the sample data, and the sample data must exist before the fixture replaces some of its
    // letters.
    void initTestCase()
    {
        FTest = std::make_unique<TTestDatabase>("letters");
        const TServerAddress a = FTest->Address();
        // Every later step, including CreateDatabase and the fixture statements, goes through this
        // connection, so a failed connect stops the run here.
        QVERIFY(KvDB()->ConnectTo(a.host, a.user, a.port, FTest->Name(), a.password));
        CreateDatabase(*KvDB(), FTest->Name());
        RestructurDatabase(*KvDB());
        FillSampleData(*KvDB(), true, true);
        QFile fixture(ReportDataDir() + QStringLiteral("/letters.sql"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QString script;
        // SQL comment lines are dropped first, so a semicolon or a blank line inside a comment
        // cannot split a statement.
        for (const QString &line : QString::fromUtf8(fixture.readAll()).split('\n'))
            if (!line.startsWith(QLatin1String("--")))
                script += line + '\n';
        // Shared across every statement of the fixture and handed to TableToEmpty with each one.
        QStringList emptied;
        // Statements are separated only by a semicolon at the end of a line, so a semicolon inside
        // a string value in the middle of a line does not cut a statement.
        for (const QString &statement : script.split(QStringLiteral(";\n"), Qt::SkipEmptyParts)) {
            // Whitespace between the last separator and the end of the file would otherwise run as
            // an empty statement.
            if (statement.trimmed().isEmpty())
                continue;
            // The fixture's letters take the place of the sample's letters of those kinds.
            if (const QString table = TableToEmpty(statement, emptied); !table.isEmpty())
                FTest->Exec("DELETE FROM " + table);
            // The DELETE above runs before this statement, so the fixture's own rows are inserted
            // into a table that has already been emptied.
            FTest->Exec(statement);
        }
        // Templates are read from the source tree, so these tests check the templates that are
        // shipped.
        SetReportFolder(Folder());
        InstallLetterFieldCaptions();
        // The list starts with CompanyItemCount empty strings, so each profile index below exists;
        // fields left unset, such as fax and e-mail, stay empty until a test sets them.
        QStringList values(CompanyItemCount);
        // The name is stored in mixed case; the letters are expected to print it as "RSUD KOTA
        // SEMARANG" through the template's upper filter.
        values[cpNama] = QStringLiteral("RSUD Kota Semarang");
        values[cpAlamat] = QStringLiteral("Jl. Fatmawati No. 1, Semarang");
        values[cpTelp] = QStringLiteral("(024) 6711500");
        values[cpDirektur] = QStringLiteral("dr. Bambang Setiawan, M.Kes");
        values[CpLokasi] = QStringLiteral("Semarang");
        // The profile is replaced as a whole in memory and then saved, so the letters read the
        // same values whichever place they take them from.
        CompanyProfile() = values;
        SaveCompanyProfile();
        // The current user's name is set, so letters that print the user have a value to fill in.
        CurrentUser().nama = QStringLiteral("Admin Uji");
        // A logo for the letterhead (after the profile: saving the profile writes its logo too).
        FTest->Exec(QStringLiteral("REPLACE INTO setting (nama, nilai) VALUES ('logo', 0x%1)")
                        .arg(QString::fromLatin1(PngBytes(60, Qt::darkGreen).toHex())));
    }

    // Each row is one letter kind with letter id 1. The columns give the number expected on the
    // first page, and the signatory and body text expected somewhere in the letter. Landscape is
    // true only for the training certificate, whose F4 page is turned sideways.
    void LettersLayOut_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("signatory");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("Surat Biasa") << 8 << 1 << "001/DIR/RSUD/I/2026" << "dr. Bambang Setiawan, M.Kes"
                                     << "Dengan hormat, bersama ini kami sampaikan permohonan data aset tetap untuk "
                                        "dapat dipergunakan sebagaimana mestinya." << false;
        QTest::newRow("Surat Keterangan") << 9 << 1 << "001/Ket-DIR/RSUD/II/2026" << "Eko Purnomo, S.E."
                                          << "Keterangan masih aktif bekerja untuk keperluan pengajuan kredit perumahan"
                                          << false;
        QTest::newRow("Surat Perintah") << 10 << 1 << "001/S.PTH/RSUD/XI/2026" << "dr. Bambang Setiawan, M.Kes"
                                        << "Melaksanakan stock opname barang inventaris di seluruh ruangan" << false;
        QTest::newRow("Permohonan Cuti") << 11 << 1 << "001/RSUD/CUTI/III/2026" << "Dwi Astuti, A.Md.Kep."
                                         << "Cuti sakit 2 hari" << false;
        QTest::newRow("Balasan Permohonan Cuti") << 12 << 1 << "001/RSUD/BALASAN/III/2026"
                                                 << "dr. Bambang Setiawan, M.Kes" << "Cuti sakit 2 hari" << false;
        QTest::newRow("Permohonan Izin") << 13 << 1 << "001/RSUD/IJIN/IV/2026" << "Wulan Sari"
                                         << "Mengurus perpanjangan SIM" << false;
        QTest::newRow("Surat Kuasa") << 14 << 1 << "001/S.KUASA//III/2026" << "Sugeng Haryanto"
                                     << "mengurus segala keperluan yang berhubungan dengan hal tersebut." << false;
        QTest::newRow("Undangan") << 15 << 1 << "001/RSUD/UND/II/2026" << "dr. Bambang Setiawan, M.Kes"
                                  << "Kamis, 19 Februari 2026" << false;
        QTest::newRow("Surat Panggilan") << 16 << 1 << "001/RSUD/S. PG/IV/2026" << "dr. Bambang Setiawan, M.Kes"
                                         << "Kamis, 23 April 2026" << false;
        QTest::newRow("Memorandum") << 17 << 1 << "001/MEMO-DIR/MEMO/III/2026" << "dr. Bambang Setiawan, M.Kes"
                                    << "Mohon segera dilakukan pendataan ulang kendaraan dinas beserta kelengkapan "
                                       "surat-suratnya." << false;
        QTest::newRow("Pengumuman") << 18 << 1 << "001/PENGUMUMAN/PENGUMUMAN/XI/2026" << "dr. Bambang Setiawan, M.Kes"
                                    << "Stock opname dilaksanakan tanggal 1 sampai 15 Desember di seluruh unit kerja."
                                    << false;
        QTest::newRow("Berita Acara") << 20 << 1 << "001/RSUD/S.BA/V/2026" << "Eko Purnomo, S.E."
                                      << "dicatat pada Kartu Inventaris Ruangan." << false;
        QTest::newRow("Rekomendasi") << 21 << 1 << "001/RSUD/S.REK/VI/2026" << "Eko Purnomo, S.E."
                                     << "diusulkan penghapusannya dari daftar barang milik daerah." << false;
        QTest::newRow("Sertifikasi Pelatihan") << 26 << 1 << "001/MEMO-DIR/SERTIFIKAT/VII/2026"
                                               << "dr. Bambang Setiawan, M.Kes"
                                               << "Tim K3 Dinas Pemadam Kebakaran Kota Semarang" << true;
        QTest::newRow("Surat Pernyataan") << 28 << 1 << "001/S.Peryt/RSUD/VIII/2026" << "Sugeng Haryanto"
                                          << "rusak karena kelalaian saya." << false;
        QTest::newRow("Surat Tugas") << 30 << 1 << "001/ST-50/RSUD/IX/2026" << "dr. Bambang Setiawan, M.Kes"
                                     << "Kamis, 17 September 2026" << false;
        QTest::newRow("Surat Perjalanan Dinas") << 31 << 1 << "001/SPD-04/RSUD/X/2026" << "dr. Bambang Setiawan, M.Kes"
                                                << "Bimbingan teknis pemeliharaan genset" << false;
    }
    // Checks the template file first (a document body on F4 paper, 215 x 330 mm, or 330 x 215 mm
    // when landscape). It then checks the laid-out letter: letterhead and number on page one, body
    // and signatory anywhere, the NIP after the name, nothing outside the margins and no merge
    // field left.
    void LettersLayOut()
    {
        QFETCH(int, kind);
        QFETCH(int, id);
        QFETCH(QString, number);
        QFETCH(QString, signatory);
        QFETCH(QString, body);
        QFETCH(bool, landscape);
        // The template file is there and is a document on F4 paper.
        TReportTemplate file;
        QString error;
        // The template file name comes from the letter kind, so a kind without a shipped file
        // fails here with the loader's error message.
        QVERIFY2(file.Load(Folder() + '/' + ReportTemplateFileName(ReportTemplateName(kind)), &error), qPrintable(error));
        QCOMPARE(int(file.Body), int(NReportBody::Document));
        QCOMPARE(file.PageSizeMM(), landscape ? QSizeF(330, 215) : QSizeF(215, 330));

        TReportTemplate used;
        const QSharedPointer<TPageModel> pages = Letter(kind, id, &used);
        QVERIFY(pages && pages->PageCount() >= 1);
        const QString first = ModelText(*pages, 0, 0);
        // The letterhead, then the number, the body and the signatory, all on paper.
        QVERIFY2(first.contains(QStringLiteral("RSUD KOTA SEMARANG")), qPrintable(first));
        QVERIFY2(first.contains(number), qPrintable(first));
        const QString all = ModelText(*pages);
        QVERIFY2(all.contains(body), qPrintable(all));
        QVERIFY2(all.contains(signatory), qPrintable(all));
        // The signer's NIP, grouped, follows the name.
        const QStringList nik = FTest->Rows(QStringLiteral("SELECT nik FROM karyawan WHERE nama = '%1'").arg(signatory));
        QCOMPARE(nik.size(), 1);
        // The NIP is expected in the grouped form FormatNip produces, with the "NIP. " prefix, not
        // as the raw digits stored in the table.
        const QString nip = QStringLiteral("NIP. ") + FormatNip(nik.first());
        // The search starts at the signatory's name, so a NIP printed only before the name does
        // not count.
        QVERIFY2(all.indexOf(nip, all.indexOf(signatory)) > 0, qPrintable(nip + QStringLiteral(" in: ") + all));
        const QStringList outside = ItemsOutside(*pages, used.MarginsMM);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join('\n')));
        // No merge field is left unfilled.
        QVERIFY2(!all.contains(QStringLiteral("{{")), qPrintable(all));
    }

    // A letter's CSV and XLSX hold the fields the letter prints, in the order it prints them,
    // under its entry screen's captions, and none of the stored bookkeeping columns.
    void LetterExportsPrintedFields_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("captions");
        QTest::newRow("Surat Biasa") << 8 << "Nomor;Tanggal;Lampiran;Perihal;Kepada;Tempat (tujuan);ISI SURAT;"
                                            "Jabatan Pembuat;Pembuat;NIP Pembuat;TEMBUSAN";
        QTest::newRow("Surat Keterangan") << 9 << "";
        QTest::newRow("Permohonan Cuti") << 11 << "";
        QTest::newRow("Surat Tugas") << 30 << "";
        QTest::newRow("Surat Pengantar") << 24 << "";
    }
    // Exports letter id 1 of each kind to CSV and checks the header row. Stored bookkeeping column
    // names and empty captions must be absent. An exact caption list is given only for Surat
    // Biasa; the other rows run the generic checks alone.
    void LetterExportsPrintedFields()
    {
        QFETCH(int, kind);
        QFETCH(QString, captions);
        TReportLauncher launcher(kind, 1, srPreview);
        QCOMPARE(int(launcher.Prepare()), int(NLaunchResult::Ready));
        QTemporaryDir dir;
        QString error;
        QVERIFY2(launcher.Report()->ExportCsv(dir.filePath("surat.csv"), &error), qPrintable(error));
        QFile csv(dir.filePath("surat.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // The byte-order mark is stripped so that the first caption compares equal. Example: a
        // header of BOM + "Nomor;Tanggal" becomes "Nomor;Tanggal".
        const QString head = QString::fromUtf8(csv.readLine()).remove(QChar(0xFEFF)).trimmed();
        const QStringList names = head.split(';');
        QVERIFY2(names.size() >= 3, qPrintable(head));
        // These are raw column names. The comparison ignores case, so a header "ID" fails just as
        // "id" would.
        for (const char *raw : {"id", "aktif", "tgledit", "no", "iduser"})
            QVERIFY2(!names.contains(QLatin1String(raw), Qt::CaseInsensitive), qPrintable(head));
        // An empty caption would show as two semicolons in a row, or as a semicolon at the start
        // or end of the header.
        QVERIFY2(!names.contains(QString()), qPrintable(head));
        if (!captions.isEmpty())
            QCOMPARE(head, captions);
        // The spreadsheet has the same caption row.
        QVERIFY2(launcher.Report()->ExportXlsx(dir.filePath("surat.xlsx"), &error), qPrintable(error));
        // unzip -p writes the member to standard output. The shared-strings part and the first
        // sheet are searched together, so a caption is found whether it is stored as a shared
        // string or inline in the sheet.
        const QString strings = QString::fromUtf8(RunTool("unzip", {"-p", dir.filePath("surat.xlsx"), "xl/sharedStrings.xml"}) +
                                                  RunTool("unzip", {"-p", dir.filePath("surat.xlsx"), "xl/worksheets/sheet1.xml"}));
        for (const QString &caption : names)
            QVERIFY2(strings.contains(caption.toHtmlEscaped()), qPrintable(caption));
        // The angle brackets make the check match "tgledit" only as the whole text of an element,
        // not as part of a longer caption.
        QVERIFY2(!strings.contains(">tgledit<"), qPrintable(strings.left(400)));
    }

    // Letters, regulations and asset reports carry one letterhead: the name in capitals, the
    // address and one line of telephone, fax and e-mail from the profile; without fax and e-mail
    // the line holds the telephone only. Every shipped template with a letterhead has that line.
    void OneLetterheadForEveryFamily_data()
    {
        QTest::addColumn<QString>("fax");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("line");
        QTest::newRow("fax and e-mail") << "(024) 6711501" << "rsud@semarangkota.go.id"
                                        << "Telp. (024) 6711500, Fax. (024) 6711501, E-mail: rsud@semarangkota.go.id";
        QTest::newRow("e-mail only") << "" << "rsud@semarangkota.go.id"
                                     << "Telp. (024) 6711500, E-mail: rsud@semarangkota.go.id";
        QTest::newRow("neither") << "" << "" << "Telp. (024) 6711500 ";
    }
    // Renders the first page of one letter, one regulation and one KIB B asset report with the fax
    // and e-mail of each row. It then scans every shipped .tqr file that prints the telephone and
    // checks that it uses the same contact-line markup.
    void OneLetterheadForEveryFamily()
    {
        QFETCH(QString, fax);
        QFETCH(QString, email);
        QFETCH(QString, line);
        const QStringList profile = CompanyProfile();
        // The guard restores the in-memory profile on every exit, including an early return from a
        // failing QVERIFY, so the next data row and later tests start from the initTestCase
        // values.
        const auto restore = qScopeGuard([&] { CompanyProfile() = profile; });
        SetCompany(cpFax, fax);
        SetCompany(cpEmail, email);
        QStringList firstPages;
        firstPages << ModelText(*Letter(8, 1), 0, 0);
        // The regulation id is the smallest id in the first regulation kind's table; that kind's
        // ReportKind picks the launcher kind.
        const int regulation = FTest->Scalar("SELECT MIN(id) FROM " + RegulationKinds().first().table).toInt();
        firstPages << ModelText(*Letter(RegulationKinds().first().ReportKind(), regulation), 0, 0);
        TAssetReportRequest request;
        request.report = NAssetReport::KibB;
        request.asOf = QDate(2026, 12, 31);
        // Asset reports go through their own launcher with the register list for KIB B, as of the
        // end of 2026. The first page is laid out the same way as for letters.
        TAssetReportLauncher runner(request, AssetReportRegisters(request.report), KvDB());
        runner.Open();
        firstPages << ModelText(*runner.Report()->Prepare(), 0, 0);
        for (const QString &page : firstPages) {
            // Name, address and contact line must follow each other directly. In the "neither" row
            // the expected text ends with a space, so "Telp. (024) 6711500" must be followed by
            // the next word and not by a comma.
            QVERIFY2(page.contains("RSUD KOTA SEMARANG Jl. Fatmawati No. 1, Semarang " + line), qPrintable(page));
            if (fax.isEmpty())
                QVERIFY2(!page.contains("Fax."), qPrintable(page));
            if (email.isEmpty())
                QVERIFY2(!page.contains("E-mail"), qPrintable(page));
        }
        // Every shipped template that prints the telephone prints the same contact line.
        int templates = 0;
        for (QDirIterator it(Folder(), {"*.tqr"}); it.hasNext();) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            // Only templates that contain the telephone field are held to the contact-line rule;
            // templates without a letterhead are skipped.
            if (!text.contains("{{TelpPerusahaan}}"))
                continue;
            ++templates;
            // This is a literal text match. Any change in spacing or punctuation of the markup in
            // any template fails here, with that file's name.
            QVERIFY2(text.contains("Telp. {{TelpPerusahaan}}{{#if Company.FaxPerusahaan}}, Fax. {{Company.FaxPerusahaan}}"
                                   "{{/if}}{{#if EmailPerusahaan}}, E-mail: {{EmailPerusahaan}}{{/if}}"),
                     qPrintable(file.fileName()));
            QVERIFY2(text.contains("{{NamaPerusahaan | upper}}"), qPrintable(file.fileName()));
        }
        // At least 60 templates must match, so a wrong folder or a missing field name cannot pass
        // by checking no files at all.
        QVERIFY(templates >= 60);
    }

    // A NIP is printed, grouped, under a signer's name, in a person block's "NIP" row and after a
    // name in the travel order's table, only for a person who has one: without NIPs the letter
    // carries no "NIP" label at all.
    void NipOnlyWhenThere_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("signatory");
        QTest::addColumn<int>("places"); // how often the NIP is printed when every person has one
        QTest::newRow("Surat Biasa") << 8 << 1 << "dr. Bambang Setiawan, M.Kes" << 1;
        QTest::newRow("Surat Keterangan") << 9 << 1 << "Eko Purnomo, S.E." << 3;
        QTest::newRow("Surat Perjalanan Dinas") << 31 << 1 << "dr. Bambang Setiawan, M.Kes" << 3;
        QTest::newRow("Lembar Disposisi, the director") << 29 << 1 << "dr. Bambang Setiawan, M.Kes" << 1;
    }
    // Runs the same letter twice. First every employee and the director get an 18-digit NIP, and
    // the grouped NIP must appear exactly as often as the places column says. Then every NIP is
    // made blank and no "NIP" word may remain. The NIK column and the director id are saved first
    // and restored afterwards.
    void NipOnlyWhenThere()
    {
        QFETCH(int, kind);
        QFETCH(int, id);
        QFETCH(QString, signatory);
        QFETCH(int, places);
        // saved_nik is a copy of each employee's NIK. The guard below joins it back on idkaryawan
        // and drops it, even when an assertion ends the test early.
        FTest->Exec(QStringLiteral("CREATE TABLE saved_nik AS SELECT idkaryawan, nik FROM karyawan"));
        const QString director = Company(cpIdDirektur);
        const auto restore = qScopeGuard([&] {
            FTest->Exec(QStringLiteral("UPDATE karyawan k JOIN saved_nik s USING (idkaryawan) SET k.nik = s.nik"));
            FTest->Exec(QStringLiteral("DROP TABLE saved_nik"));
            SetCompany(cpIdDirektur, director);
        });

        // Employee numbers are unique: each employee's NIP ends with the employee's id, and
        // without NIPs each one is a different run of tabs and line breaks, blank when trimmed.
        FTest->Exec(QStringLiteral("UPDATE karyawan SET nik = CONCAT('197001011995032', LPAD(idkaryawan, 3, '0'))"));
        // The director gets a NIP that no employee has, in the same pattern, so the count below
        // includes the director's places as well.
        SetCompany(cpIdDirektur, QStringLiteral("197001011995032999"));
        QSharedPointer<TPageModel> pages = Letter(kind, id);
        QVERIFY(pages);
        QString all = ModelText(*pages);
        // The search string stops after the "2 " group, so it matches every person's grouped NIP
        // whatever the three digits of the id. Example: idkaryawan 7 gives "197001011995032007".
        QCOMPARE(all.count(QStringLiteral("19700101 199503 2 ")), places);
        // lastIndexOf picks the signatory's final occurrence, normally the name in the signature
        // block, so the NIP must follow that name.
        QVERIFY2(all.indexOf(QStringLiteral("NIP. 19700101 199503 2 "), all.lastIndexOf(signatory)) > 0, qPrintable(all));

        // BIN writes the id in binary, and each 0 becomes a tab and each 1 a line break. Example:
        // id 5 gives "101", which becomes line break, tab, line break. Each value differs from the
        // others but is blank once trimmed.
        FTest->Exec(QStringLiteral("UPDATE karyawan SET nik = REPLACE(REPLACE(BIN(idkaryawan), '0', CHAR(9)), '1', CHAR(10))"));
        // A single space counts as no NIP for the director as well.
        SetCompany(cpIdDirektur, QStringLiteral(" "));
        pages = Letter(kind, id);
        QVERIFY(pages);
        all = ModelText(*pages);
        QVERIFY2(all.contains(signatory), qPrintable(all));
        // The word boundaries keep a longer word that merely contains the letters NIP from
        // counting as the label.
        static const QRegularExpression label(QStringLiteral("\\bNIP\\b"));
        QVERIFY2(!label.match(all).hasMatch(), qPrintable(all));
    }

    // The letters with lines: one dataset row per line (item, attendee, report line). Every
    // line is printed, in the order of the letter, from a query on the letter's own tables.
    void LettersWithLinesLayOut_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("lines");
        // The attendee query template. %1 is the list's id, and d.idx keeps the order in which the
        // names are printed.
        const QString attendees = QStringLiteral("SELECT k.nama FROM r_daftarhadirdetail d JOIN karyawan k ON "
                                                 "k.idkaryawan = d.idkaryawan WHERE d.id = %1 ORDER BY d.idx");
        QTest::newRow("Surat Pengantar") << 19 << 1 << "SURAT PENGANTAR" << "001/RSU/S.PTAR/II/2026"
                                         << "SELECT CONCAT(jenis, ' ', IF(banyaknya = 2.5, '2,5', FORMAT(banyaknya, 0, "
                                            "'id_ID'))) FROM m_suratpengantar_dtl WHERE id = 1 ORDER BY idx";
        QTest::newRow("Daftar Hadir Direksi") << 22 << 1 << "RAPAT DIREKSI" << "001/HADIR/RSUD/I/2026" << attendees.arg(1);
        QTest::newRow("Daftar Hadir Karyawan") << 23 << 2 << "RAPAT KARYAWAN" << "002/HADIR/RSUD/II/2026"
                                               << attendees.arg(2);
        QTest::newRow("Daftar Hadir Tamu") << 24 << 3 << "TAMU DARI LUAR INSTANSI" << "003/HADIR/RSUD/III/2026"
                                           << "SELECT CONCAT(bagian, ' ', instansiluar, ' ', notelp) FROM "
                                              "r_daftarhadirdetail WHERE id = 3 ORDER BY idx";
        QTest::newRow("Daftar Hadir Warga") << 25 << 4 << "PERTEMUAN DENGAN MASYARAKAT UMUM" << "004/HADIR/RSUD/IV/2026"
                                            << "SELECT CONCAT(bagian, ' ', alamat) FROM r_daftarhadirdetail WHERE id = 4 "
                                               "ORDER BY idx";
        QTest::newRow("Notulen") << 27 << 1 << "NOTULEN RAPAT" << "001/NOTULEN/RSUD/VI/2026"
                                 << "SELECT k.nama FROM s1_notulendetail d JOIN karyawan k ON k.idkaryawan = d.idanggota "
                                    "WHERE d.id = 1 ORDER BY d.idx";
        QTest::newRow("Lembar Disposisi") << 29 << 1 << "LEMBAR DISPOSISI" << "001/LDISPOSISI/RSUD/VII/2026"
                                          << "SELECT t FROM (SELECT CONCAT('-  ', k.nama) t, 1 part, d.idx FROM "
                                             "n_lembardisposisitujuan d JOIN karyawan k ON k.idkaryawan = d.idkaryawan "
                                             "WHERE d.id = 1 UNION ALL SELECT CONCAT(idx, '. ', IF(dipilih = 'Ya', '\u2611', "
                                             "'\u2610'), '  ', informasi), 2, idx FROM "
                                             "n_lembardisposisiinformasi WHERE id = 1 AND informasi <> '') x "
                                             "ORDER BY part, idx";
        QTest::newRow("Hasil Rapat") << 32 << 1 << "LAPORAN HASIL RAPAT/ PERTEMUAN/ PELATIHAN" << "001/RAPAT/RSUD/VIII/2026"
                                     << "SELECT t FROM (SELECT CONCAT(idx, '. ', hasillaporan) t, 1 part, idx FROM "
                                        "hasilpertemuan_laporan WHERE id = 1 UNION ALL SELECT CONCAT(idx, '. ', "
                                        "tindaklanjut), 2, idx FROM hasilpertemuan_tindaklanjut WHERE id = 1) x "
                                        "ORDER BY part, idx";
    }
    // Unlike LettersLayOut, every row here is expected on portrait F4. Each row of the query in
    // the lines column must appear in the printed text, in the query's order.
    void LettersWithLinesLayOut()
    {
        QFETCH(int, kind);
        QFETCH(int, id);
        QFETCH(QString, title);
        QFETCH(QString, number);
        QFETCH(QString, lines);
        TReportTemplate file;
        QString error;
        QVERIFY2(file.Load(Folder() + '/' + ReportTemplateFileName(ReportTemplateName(kind)), &error), qPrintable(error));
        QCOMPARE(int(file.Body), int(NReportBody::Document));
        QCOMPARE(file.PageSizeMM(), QSizeF(215, 330));

        TReportTemplate used;
        const QSharedPointer<TPageModel> pages = Letter(kind, id, &used);
        QVERIFY(pages && pages->PageCount() >= 1);
        const QString first = ModelText(*pages, 0, 0);
        QVERIFY2(first.contains(QStringLiteral("RSUD KOTA SEMARANG")), qPrintable(first));
        QVERIFY2(first.contains(title), qPrintable(first));
        QVERIFY2(first.contains(number), qPrintable(first));
        const QString all = ModelText(*pages);
        // The expected lines come from the letter's own tables, so they follow the fixture data
        // and are not written out by hand.
        const QStringList expected = FTest->Rows(lines);
        QVERIFY(!expected.isEmpty());
        qsizetype at = 0;
        for (const QString &line : expected) {
            // The line is simplified to match ModelText's spacing, and the search starts just
            // after the previous match.
            const qsizetype found = all.indexOf(line.simplified(), at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("%1 not after position %2 in: %3").arg(line).arg(at).arg(all)));
            // Moving one past the match start means two equal lines need two separate occurrences.
            // Example: "1. A", "1. A" found at 10 requires the second one at 11 or later.
            at = found + 1;
        }
        const QStringList outside = ItemsOutside(*pages, used.MarginsMM);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join('\n')));
        QVERIFY2(!all.contains(QStringLiteral("{{")), qPrintable(all));
    }

    // The disposition sheet's default instructions end with an empty line for the clerk's own;
    // left empty, it prints nothing, not a lone "8.".
    // The blank eighth instruction is printed too, as a box and a dotted line to write on.
    void EmptyDispositionInstructionPrintedForHandwriting()
    {
        // The test relies on the fixture leaving instruction 8 of disposition sheet 1 with an
        // empty text; if that row changes, this check fails first.
        QCOMPARE(FTest->Rows(QStringLiteral("SELECT informasi FROM n_lembardisposisiinformasi WHERE id = 1 AND idx = 8")),
                 QStringList{QString()});
        const QSharedPointer<TPageModel> pages = Letter(29, 1);
        QVERIFY(pages);
        const QString all = ModelText(*pages);
        // The seventh instruction is used as the anchor, so the blank eighth one must be printed
        // after it.
        const qsizetype last = all.indexOf(QString::fromUtf8("7. \u2610 Biarkan"));
        QVERIFY2(last >= 0, qPrintable(all));
        QVERIFY2(all.indexOf(QString::fromUtf8("8. \u2610 ........"), last) > last, qPrintable(all.mid(last)));
    }

    // Neighbours on an attendance list sign in different places: odd rows on the left of the
    // signature column, even rows on its right, on every page; the column captions head each page.
    void AttendanceSignaturesAlternate_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("rows");
        QTest::newRow("directors") << 22 << 1 << 5;
        QTest::newRow("forty employees") << 23 << 2 << 40;
        QTest::newRow("guests") << 24 << 3 << 3;
        QTest::newRow("citizens") << 25 << 4 << 4;
    }
    // Collects the position of every "N. ...." signature place across all pages. It expects one
    // place for each row, numbered 1 to rows, and checks that odd rows line up on the left, even
    // rows line up on the right, and the two sides do not overlap.
    void AttendanceSignaturesAlternate()
    {
        QFETCH(int, kind);
        QFETCH(int, id);
        QFETCH(int, rows);
        const QSharedPointer<TPageModel> pages = Letter(kind, id);
        QVERIFY(pages);
        static const QRegularExpression signPlace(QStringLiteral("^(\\d+)\\. \\.+$"));
        QMap<int, QRectF> place; // row number -> its signature place
        for (int p = 0; p < pages->PageCount(); ++p) {
            // The column captions are checked on every page, not only the first, so a page that
            // continues the list must repeat its header row.
            QVERIFY2(ModelText(*pages, p, p).contains(QStringLiteral("No Nama")), qPrintable(ModelText(*pages, p, p)));
            QVERIFY(ModelText(*pages, p, p).contains(QStringLiteral("Tanda Tangan")));
            for (const TReportItem &item : pages->Pages[p].Items) {
                // Only a whole text item made of a number, a period, a space and dots counts as a
                // place, so a row number standing alone in the "No" column is not picked up.
                const QRegularExpressionMatch m = signPlace.match(item.Text.trimmed());
                if (item.Kind == NReportItemKind::Text && m.hasMatch())
                    place[m.captured(1).toInt()] = item.Rect;
            }
        }
        // Together with the largest key equalling rows, the count means the row numbers 1 to rows
        // each have a place.
        QCOMPARE(place.size(), rows);
        QCOMPARE(place.lastKey(), rows);
        // Odd rows begin at the left of the column, even rows end at its right, and the two
        // places do not overlap.
        double oddRight = 0, evenLeft = 1e9;
        for (int n = 1; n <= rows; ++n) {
            // Row 1 is the reference for odd rows and row 2 for even rows; positions may differ by
            // less than 0.2 mm.
            const QRectF first = place[n % 2 ? 1 : 2];
            if (n % 2)
                QVERIFY2(qAbs(place[n].left() - first.left()) < 0.2, qPrintable(QString::number(n)));
            else
                QVERIFY2(qAbs(place[n].right() - first.right()) < 0.2, qPrintable(QString::number(n)));
            if (n % 2)
                oddRight = qMax(oddRight, place[n].right());
            else
                evenLeft = qMin(evenLeft, place[n].left());
        }
        // A single-row list has no even place to compare against.
        if (rows > 1)
            QVERIFY2(evenLeft > oddRight, qPrintable(QStringLiteral("%1 %2").arg(evenLeft).arg(oddRight)));
        // Forty rows must not fit on one page; together with the per-page caption check, this
        // covers the header on a continuation page.
        if (rows == 40)
            QVERIFY(pages->PageCount() >= 2);
    }

    // Letter id 90 of kind 8 is long enough to need more than one page. It checks the letterhead
    // on page one only, "Halaman x dari y" on every page, all thirty paragraphs, and a signature
    // block that is not split between pages.
    void LongLetterFlowsOverPages()
    {
        TReportTemplate used;
        const QSharedPointer<TPageModel> pages = Letter(8, 90, &used);
        QVERIFY(pages);
        QVERIFY(pages->PageCount() >= 2);
        // The letterhead on the first page only; every page numbered.
        QVERIFY(ModelText(*pages, 0, 0).contains(QStringLiteral("RSUD KOTA SEMARANG")));
        for (int p = 1; p < pages->PageCount(); ++p)
            QVERIFY(!ModelText(*pages, p, p).contains(QStringLiteral("RSUD KOTA SEMARANG")));
        for (int p = 0; p < pages->PageCount(); ++p)
            QVERIFY(ModelText(*pages, p, p).contains(QStringLiteral("Halaman %1 dari %2").arg(p + 1).arg(pages->PageCount())));
        // All thirty paragraphs arrive, the end of the body and the signature after them.
        const QString all = ModelText(*pages);
        QCOMPARE(all.count(QStringLiteral("dilaporkan kepada Pengurus Barang untuk ditelusuri.")), 30);
        // The signature block stays whole: its position and name on one page.
        int position = -1, name = -1;
        // Each loop step overwrites position and name, so both end as the last page that shows the
        // text.
        for (int p = 0; p < pages->PageCount(); ++p) {
            if (ModelText(*pages, p, p).contains(QStringLiteral("Direktur,")))
                position = p;
            if (ModelText(*pages, p, p).contains(QStringLiteral("dr. Bambang Setiawan, M.Kes")))
                name = p;
        }
        // A value greater than 0 means the signature block moved past the first page, so the flow
        // across pages really was exercised.
        QVERIFY(position > 0);
        QCOMPARE(name, position);
        // The signer's last occurrence must come after the closing sentence of the body.
        QVERIFY(all.indexOf(QStringLiteral("Akhir laporan pemeriksaan.")) < all.lastIndexOf(QStringLiteral("dr. Bambang Setiawan, M.Kes")));
        QVERIFY(ItemsOutside(*pages, used.MarginsMM).isEmpty());
    }

    // A signer's name with its degrees stays on one line, and the NIPs under a row of
    // signatures stand on one line: no signer sits lower than the others. The signer named
    // carries a long row of degrees here.
    void SignatureNamesOnOneLine_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("signer");
        QTest::newRow("Permohonan Cuti") << 11 << "Eko Purnomo, S.E.";
        QTest::newRow("Permohonan Izin") << 13 << "Eko Purnomo, S.E.";
        QTest::newRow("Balasan Permohonan Cuti") << 12 << "dr. Bambang Setiawan, M.Kes";
    }
    // Renames the signer in karyawan to a longer name with extra degrees, and in the profile as
    // well when the signer is the director. It then requires the full name as one text item on the
    // last page and every NIP below it at the same height.
    void SignatureNamesOnOneLine()
    {
        QFETCH(int, kind);
        QFETCH(QString, signer);
        const QString name = signer + QStringLiteral(", M.Si., M.M.");
        FTest->Exec(QStringLiteral("UPDATE karyawan SET nama = '%1' WHERE nama = '%2'").arg(name, signer));
        const auto restore = qScopeGuard(
            [&] { FTest->Exec(QStringLiteral("UPDATE karyawan SET nama = '%1' WHERE nama = '%2'").arg(signer, name)); });
        const QString director = Company(cpDirektur);
        // Guards run in reverse order, so the director's name in the profile is restored before
        // the employee row is renamed back.
        const auto restoreDirector = qScopeGuard([&] { SetCompany(cpDirektur, director); });
        // The director's name in the letter is taken from the profile, so the profile must carry
        // the long name too; otherwise the exact text below would never be found.
        if (signer == director)
            SetCompany(cpDirektur, name);
        const QSharedPointer<TPageModel> pages = Letter(kind, 1);
        QVERIFY(pages);
        const TReportPage &page = pages->Pages.last();
        double nameTop = -1;
        for (const TReportItem &item : page.Items)
            if (item.Kind == NReportItemKind::Text && item.Text.trimmed() == name)
                nameTop = item.Rect.top();
        QVERIFY2(nameTop >= 0, qPrintable(ModelText(*pages)));
        QList<double> nips;
        for (const TReportItem &item : page.Items)
            if (item.Kind == NReportItemKind::Text && item.Text.startsWith(QStringLiteral("NIP. ")) && item.Rect.top() > nameTop)
                nips << item.Rect.top();
        QVERIFY(!nips.isEmpty());
        for (double top : nips)
            QVERIFY2(qAbs(top - nips.first()) < 0.1, qPrintable(QString::number(top) + " / " + QString::number(nips.first())));
    }

    void SuratBiasaSnapshot()
    {
        const QSharedPointer<TPageModel> pages = Letter(8, 1);
        QVERIFY(pages);
        // Compares the whole dump of the laid-out model against the stored snapshot named
        // letter-suratbiasa, so any change in position or text shows up as a difference.
        CompareSnapshot(QStringLiteral("letter-suratbiasa"), pages->Dump());
    }
};

// Creates the application object QtTest needs and runs every private slot in order of declaration,
// with initTestCase first.
QTEST_MAIN(TLetterReportsTest)
#include "LetterReports.moc"
