// The report launcher against a seeded database of the test server: its warnings, the variables
// and the "Company" dataset it hands the template, the shipped depreciation template laid out
// over the depreciation dataset, the office's copy of a template printed instead of the shipped
// one, and a template found nowhere reported as the print warning.
#include "ModalDriver.h"
#include "PreviewWindow.h"
#include "TestServer.h"

#include "auth/User.h"
#include "catalogue/ReportCatalogue.h"
#include "company/Company.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "docs/OfficeTemplates.h"
#include "maintenance/SampleData.h"
#include "report/template/TemplateFinder.h"
#include "report/widgets/RunReport.h"
#include "report/output/PageOutput.h"
#include "report/widgets/ReportPreview.h"
#include "schema/CreateDatabase.h"
#include "schema/Restructur.h"
#include "util/Messages.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace {
// Records every text passed to Show, in order, and answers false for each. The message kind is
// dropped, so tests compare texts only.
class TRecordedMessages : public IMessages {
public:
    bool Show(NMessageKind, const QString &text) override
    {
        shown << text;
        return false;
    }
    // Emptied by init before each test function, so a comparison sees only the messages of that
    // test.
    QStringList shown;
};
} // namespace

// One database, created once in initTestCase, serves every test. The tests that change it (a
// renamed table, an office template, the report folder, the company profile) put it back before
// they end, so the next test sees the seeded state.
class TReportLauncherTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TTestDatabase> FTest;
    // Installed through SetMessages in init and uninstalled in cleanup, so nothing outside a test
    // function writes into it.
    TRecordedMessages FMessages;

private slots:
    // Runs once before all tests. It connects, builds and fills the database, points the launcher
    // at the source tree's templates, and stores a company profile whose values later tests look
    // for in the datasets, the variables and the printed signatures.
    void initTestCase()
    {
        FTest = std::make_unique<TTestDatabase>("launcher");
        const TServerAddress a = FTest->Address();
        // If the connection fails, this QVERIFY ends initTestCase here, before any schema step
        // runs against no connection.
        QVERIFY(KvDB()->ConnectTo(a.host, a.user, a.port, FTest->Name(), a.password));
        CreateDatabase(*KvDB(), FTest->Name());
        RestructurDatabase(*KvDB());
        FillSampleData(*KvDB(), true, true);
        // Templates come from the source tree. RunnerGetsDatasetsAndVariables checks that the
        // chosen file lies under /resources/report.
        SetReportFolder(qEnvironmentVariable("INV_SOURCE_DIR") + "/resources/report");
        // Sized by CompanyItemCount so every cp index below is in range. Entries not set here stay
        // empty strings.
        QStringList values(CompanyItemCount);
        // The double quotes, apostrophe and backslash check that the name reaches the company
        // dataset and the variables unchanged.
        values[cpNama] = "RSUD \"Sehat\" St. Mary's \\ Semarang";
        values[cpAlamat] = "Jl. Merdeka 1";
        values[cpKepalaSKPD] = "dr. Kepala";
        // These two NIPs are the ones DepreciationListsLayOut expects under the signatures on the
        // last page.
        values[cpNIPSKPD] = "19700101 199003 1 001";
        values[cpPengurusBarang] = "Pengurus";
        values[cpNIPPengurusBarang] = "19800202 200501 2 002";
        values[CpLokasi] = "Semarang";
        CompanyProfile() = values;
        SaveCompanyProfile();
        // RunnerGetsDatasetsAndVariables expects this name as the fourth report variable,
        // NamaUser.
        CurrentUser().nama = "Admin Uji";
    }
    void init()
    {
        FMessages.shown.clear();
        SetMessages(&FMessages);
    }
    void cleanup() { SetMessages(nullptr); }

    // The mode is stored as an int and cast back to NShowReport in Warnings. Kinds 0, 38 and 1
    // give NotAvailable with its warning. A null id gives Nothing silently, also when printing. An
    // id with no row gives NoData and its warning in preview. Design mode is Ready without a
    // message even with no row or no id.
    void Warnings_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<int>("show"); // NShowReport
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("kind 0") << 0 << QVariant(1) << int(srPreview) << int(NLaunchResult::NotAvailable) << ReportNotAvailableText;
        QTest::newRow("kind 38") << 38 << QVariant(1) << int(srDesign) << int(NLaunchResult::NotAvailable) << ReportNotAvailableText;
        QTest::newRow("nota") << 1 << QVariant(1) << int(srPreview) << int(NLaunchResult::NotAvailable) << ReportNotAvailableText;
        QTest::newRow("null id") << 5 << QVariant() << int(srPreview) << int(NLaunchResult::Nothing) << QString();
        QTest::newRow("null id print") << 34 << QVariant() << int(srPrint) << int(NLaunchResult::Nothing) << QString();
        QTest::newRow("unknown id") << 5 << QVariant("999") << int(srPreview) << int(NLaunchResult::NoData) << ReportNoDataText;
        QTest::newRow("design without row") << 5 << QVariant("999") << int(srDesign) << int(NLaunchResult::Ready) << QString();
        QTest::newRow("design null id") << 5 << QVariant() << int(srDesign) << int(NLaunchResult::Ready) << QString();
    }
    // Each row must end with exactly its one expected message, or with none when the row's message
    // is empty.
    void Warnings()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, id);
        QFETCH(int, show);
        QFETCH(int, result);
        QFETCH(QString, message);
        QCOMPARE(int(RunReport(kind, id, NShowReport(show))), result);
        QCOMPARE(FMessages.shown, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // The table is renamed only around the print call so the report's query fails. It is renamed
    // back before any check, because a failing QCOMPARE returns at once and would leave the table
    // missing for the tests after it.
    void FailuresBecomeThePrintWarning()
    {
        FTest->Exec("RENAME TABLE adm_reg_4 TO adm_reg_4_x");
        PrintReport(5, 1, srPreview);
        FTest->Exec("RENAME TABLE adm_reg_4_x TO adm_reg_4");
        // One warning: the fixed print-warning prefix followed by the database's error, which
        // names the missing table.
        QCOMPARE(FMessages.shown.size(), 1);
        QVERIFY2(FMessages.shown.first().startsWith("Tidak bisa mencetak Data\r\nPesan kesalahan : "),
                 qPrintable(FMessages.shown.first()));
        QVERIFY(FMessages.shown.first().contains("adm_reg_4"));
    }

    // A document's preview stays open after the list's print has returned; its "Ekspor" menu
    // still writes the document (the preview keeps the rows it shows), through the save dialog
    // that starts in the folder last saved into, never the program's own folder.
    void PreviewExportsAfterThePrintReturned_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("printed"); // a text of the sample document in its CSV
        QTest::newRow("ordinary letter") << 8 << "/RSUD/";
        QTest::newRow("regulation") << 2 << "RSUD";
        QTest::newRow("agreement") << 7 << "RSUD";
        QTest::newRow("minutes") << 27 << "/NOTULEN/RSUD/";
    }
    // The print must show no message. The preview it leaves open is then driven through its own
    // menu.
    void PreviewExportsAfterThePrintReturned()
    {
        QFETCH(int, kind);
        QFETCH(QString, printed);
        PrintReport(kind, 1, srPreview);
        QCOMPARE(FMessages.shown, QStringList{});
        // QPointer turns null if the window is destroyed, so the guard below closes it only while
        // it still exists, on every exit including a failed check.
        QPointer<TReportPreviewWindow> window = ShownPreviewWindow();
        QVERIFY(window);
        const auto close = qScopeGuard([&] {
            if (window)
                window->close();
        });
        // The folder and both saved files are removed when dir goes out of scope.
        QTemporaryDir dir;
        QString started;
        // Registers the dialog handler before triggering the menu action, because the action opens
        // the save dialog and the handler must already be waiting for it. The handler notes the
        // folder the dialog starts in, replaces the proposed name with a full path inside dir and
        // confirms with Return.
        auto save = [&](const char *action, const QString &file) {
            WhenModal<QFileDialog>([&](QFileDialog *dialog) {
                started = dialog->directory().absolutePath();
                auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
                QVERIFY(name);
                name->selectAll();
                // A full path is typed, so the file lands in dir whatever folder the dialog opened
                // in.
                QTest::keyClicks(name, dir.filePath(file));
                QTest::keyClick(name, Qt::Key_Return);
            });
            auto *menuAction = window->findChild<QAction *>(action);
            QVERIFY(menuAction);
            menuAction->trigger();
        };
        save("actCsv", "surat.csv");
        // The first save may start anywhere except the program's own folder.
        QVERIFY2(started != QDir(QCoreApplication::applicationDirPath()).absolutePath(), qPrintable(started));
        QCOMPARE(FMessages.shown, QStringList{});
        QFile csv(dir.filePath("surat.csv"));
        QVERIFY2(csv.open(QIODevice::ReadOnly), qPrintable(csv.fileName()));
        const QString text = QString::fromUtf8(csv.readAll());
        // The CSV must hold the sample document's text and at least two lines. After trimming, one
        // newline already means a header line plus one row, for example "header\nrow".
        QVERIFY2(text.contains(printed) && text.trimmed().count('\n') >= 1, qPrintable(text.left(300)));
        // The next save starts where the last one went.
        save("actXlsx", "surat.xlsx");
        // The second dialog starts in dir because the CSV was just saved there.
        QCOMPARE(started, QDir(dir.path()).absolutePath());
        QVERIFY(QFileInfo(dir.filePath("surat.xlsx")).size() > 0);
        QCOMPARE(FMessages.shown, QStringList{});
    }

    // The preview a list's print button opens shows the office's copy of the template.
    void OfficeTemplateInPreview()
    {
        // The office copy is the shipped template with its title changed, so a preview showing the
        // new title can only come from the office copy.
        QFile shipped(ReportFolder() + "PenyusutanAlat.tqr");
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QByteArray office = shipped.readAll();
        // Exactly two occurrences are required before replacing. A change to the shipped template
        // fails here, rather than leaving an old title behind to confuse the checks below.
        QCOMPARE(office.count("DAFTAR PENYUSUTAN PERALATAN DAN MESIN"), qsizetype(2));
        office.replace("DAFTAR PENYUSUTAN PERALATAN DAN MESIN", "DAFTAR PENYUSUTAN VERSI KANTOR");
        WriteOfficeTemplate(*KvDB(), "PenyusutanAlat.tqr", office, "Uji");
        // Removed on every exit, so later tests that lay out the same kind print the shipped
        // template again.
        auto removeCopy = qScopeGuard([] { RemoveOfficeTemplate(*KvDB(), "PenyusutanAlat.tqr"); });

        QCOMPARE(int(RunReport(rkPenyusutanAlat, 0, srPreview)), int(NLaunchResult::Ready));
        TReportPreviewWindow *window = ShownPreviewWindow();
        QVERIFY(window);
        // Newlines become spaces so a title wrapped over two lines still matches.
        const QString first = window->Preview()->Model()->PageText(0).replace('\n', ' ');
        window->close();
        // Processes pending deferred deletions now, so a preview scheduled for deletion does not
        // linger when a later test asks ShownPreviewWindow.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(first.contains("DAFTAR PENYUSUTAN VERSI KANTOR"), qPrintable(first));
        // No part of the shipped title survives on the first page.
        QVERIFY(!first.contains("PERALATAN DAN MESIN"));
        QCOMPARE(FMessages.shown, QStringList());
    }

    // A template neither the office nor the program's folder has: the print warning names it,
    // in preview, print and design mode alike.
    void MissingTemplateBecomesThePrintWarning_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("preview") << int(srPreview);
        QTest::newRow("print") << int(srPrint);
        QTest::newRow("design") << int(srDesign);
    }
    // An empty temporary folder as the report folder leaves the template in neither place, since
    // OfficeTemplateInPreview's guard removes the office copy. The folder is restored before the
    // checks, so a failing check does not leave later tests pointed at a folder that no longer
    // exists.
    void MissingTemplateBecomesThePrintWarning()
    {
        QFETCH(int, mode);
        QTemporaryDir empty;
        const QString folder = ReportFolder();
        SetReportFolder(empty.path());
        PrintReport(rkPenyusutanAlat, 0, NShowReport(mode));
        SetReportFolder(folder);
        QCOMPARE(FMessages.shown,
                 QStringList{ReportFailureText("Template laporan tidak ditemukan: PenyusutanAlat.tqr")});
        // No preview window may be left open when the template is missing, in any of the three
        // modes.
        QVERIFY(!ShownPreviewWindow());
    }

    // Prepare builds the report job, its query and the company dataset without showing anything.
    // The test can then read what a runner would get.
    void RunnerGetsDatasetsAndVariables()
    {
        TReportLauncher launcher(rkPenyusutanAlat, 2024, srPreview);
        QCOMPARE(int(launcher.Prepare()), int(NLaunchResult::Ready));
        TReportJob *report = launcher.Report();
        QCOMPARE(report->Alias, QString("Nota"));
        // The job carries the catalogue's .fr3 name, while the folder holds .tqr templates.
        QVERIFY(report->FileName.endsWith("/resources/report/PenyusutanAlat.fr3"));
        QCOMPARE(report->ShowFor, srPreview);
        QVERIFY(launcher.Query()->RecordCount() > 0);
        // The order matters because values are read by index: the company name is at 0 and the
        // user's name at 3.
        QCOMPARE(report->VariableNames(),
                 QStringList({"NamaPerusahaan", "AlamatPerusahaan", "TelpPerusahaan", "NamaUser", "Direktur",
                              "NIPDirektur", "Lokasi", "KepalaSKPD", "NIPSKPD", "PengurusBarang", "NIPPengurusBarang",
                              "JabatanPenandaTangan", "PenandaTangan", "NIPPenandaTangan", "EmailPerusahaan"}));
        QCOMPARE(report->VariableValues().at(0).toString(), Company(cpNama));
        QCOMPARE(report->VariableValues().at(3).toString(), QString("Admin Uji"));
        // The company values with quotes and a backslash reach the dataset unchanged.
        TDataset *company = launcher.CompanyDataset();
        // One row, holding the profile set in initTestCase with its quotes and backslash as
        // stored.
        QCOMPARE(company->RecordCount(), 1);
        QCOMPARE(company->AsString("NamaPerusahaan"), Company(cpNama));
        QCOMPARE(company->AsString("NipSKPD"), Company(cpNIPSKPD));

        // The print and design modes reach the job unchanged; a second kind is used for them.
        TReportLauncher print(rkPenyusutanTanah, 0, srPrint);
        QCOMPARE(int(print.Prepare()), int(NLaunchResult::Ready));
        QCOMPARE(print.Report()->ShowFor, srPrint);
        TReportLauncher design(rkPenyusutanTanah, 0, srDesign);
        QCOMPARE(int(design.Prepare()), int(NLaunchResult::Ready));
        QCOMPARE(design.Report()->ShowFor, srDesign);
    }

    void DepreciationListsLayOut_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("33") << 33 << "DAFTAR PENYUSUTAN KONSTRUKSI DALAM PENGERJAAN";
        QTest::newRow("34") << 34 << "DAFTAR PENYUSUTAN PERALATAN DAN MESIN";
        QTest::newRow("35") << 35 << "DAFTAR PENYUSUTAN BARANG MEDIS DAN NON MEDIS";
        QTest::newRow("36") << 36 << "DAFTAR PENYUSUTAN INVENTARIS RUANGAN";
        QTest::newRow("37") << 37 << "DAFTAR PENYUSUTAN TANAH";
    }
    // The launcher's data, laid out by the shipped template, must give a landscape F4 list. The
    // first page must carry the title, the letterhead and the value columns. The last page must
    // carry the total and both signatures, with the NIPs from initTestCase.
    void DepreciationListsLayOut()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        TReportLauncher launcher(kind, 0, srPreview);
        QCOMPARE(int(launcher.Prepare()), int(NLaunchResult::Ready));
        const QSharedPointer<TPageModel> pages = launcher.Report()->Prepare();
        QVERIFY(pages->PageCount() >= 1);
        // Landscape F4.
        QCOMPARE(pages->Pages.first().SizeMM, QSizeF(330, 215));
        const QString first = pages->PageText(0).replace('\n', ' ');
        QVERIFY2(first.contains(title), qPrintable(first));
        QVERIFY(first.contains(Company(cpNama).toUpper())); // the letterhead prints the name in capitals
        QVERIFY(first.contains("Akumulasi Penyusutan (Rp)"));
        QVERIFY(first.contains("Nilai Buku (Rp)"));
        const QString last = pages->PageText(pages->PageCount() - 1).replace('\n', ' ');
        QVERIFY(last.contains("Jumlah"));
        QVERIFY(last.contains("Kepala SKPD"));
        QVERIFY(last.contains("NIP. 19700101 199003 1 001"));
        QVERIFY(last.contains("Pengurus Barang"));
        QVERIFY(last.contains("NIP. 19800202 200501 2 002"));
        // The PDF file is named by kind, so the five rows do not overwrite each other. It must be
        // larger than 1000 bytes.
        const QString pdf = TempFolder() + QString("/penyusutan%1.pdf").arg(kind);
        QVERIFY(ExportPdf(*pages, pdf));
        QVERIFY(QFile(pdf).size() > 1000);
    }

    void ProcedurePrintsTheChosenOne_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("show"); // NShowReport
        QTest::newRow("2 preview") << 2 << int(srPreview);
        QTest::newRow("4 design") << 4 << int(srDesign);
        QTest::newRow("1 print") << 1 << int(srPrint);
    }
    void ProcedurePrintsTheChosenOne()
    {
        // Whatever procedure was printed before, the report shows the one chosen now: its six
        // sections, with its number and title, laid out by the shipped template.
        QFETCH(int, id);
        QFETCH(int, show);
        // Title and number are read straight from adm_reg_5, so the expected values follow the
        // seeded data.
        const QString title = FTest->Scalar(QString("SELECT judul FROM adm_reg_5 WHERE id = %1").arg(id));
        const QString nomor = FTest->Scalar(QString("SELECT nomor FROM adm_reg_5 WHERE id = %1").arg(id));
        QVERIFY(!title.isEmpty());
        // Preparing a launcher for id 3 first checks that the chosen procedure's rows do not come
        // from one prepared earlier.
        TReportLauncher other(rkSPO, 3, srPreview);
        QCOMPARE(int(other.Prepare()), int(NLaunchResult::Ready));
        // The id is given as text here, unlike the integer ids elsewhere.
        TReportLauncher launcher(rkSPO, QString::number(id), NShowReport(show));
        QCOMPARE(int(launcher.Prepare()), int(NLaunchResult::Ready));
        TDataset *rows = launcher.Query();
        // Six rows, each carrying the chosen procedure's title and number.
        QCOMPARE(rows->RecordCount(), 6);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            QCOMPARE(rows->AsString("judul"), title);
            QCOMPARE(rows->AsString("nomor"), nomor);
        }
        const QSharedPointer<TPageModel> pages = launcher.Report()->Prepare();
        // simplified folds newlines and runs of spaces, so a title wrapped over lines still
        // matches its capitals.
        const QString first = pages->PageText(0).simplified();
        QVERIFY2(first.contains(title.toUpper()), qPrintable(first));
        for (const char *section : {"PENGERTIAN", "TUJUAN", "PROSEDUR/ BAGAN ALUR", "UNIT TERKAIT"})
            QVERIFY2(first.contains(section), section);
    }

    // The director's NIP of the company profile stands under the director's name on every
    // document the director signs: grouped 8-6-1-3 when stored as 18 bare digits, as typed
    // otherwise, and no "NIP." at all when the profile has none.
    void DirectorNipUnderTheName_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("printed");
        // Five document kinds, each with five NIP forms, give 25 rows. "typed with spaces" starts
        // with a space and prints without it; "blank" is three spaces and prints no label.
        const QList<QPair<int, const char *>> kinds = {
            {2, "regulation"}, {3, "decision"}, {4, "instruction"}, {5, "circular"}, {rkSPO, "procedure"}};
        for (const auto &kind : kinds) {
            QTest::addRow("%s, 18 digits", kind.second) << kind.first << "197001011995032001"
                                                        << "NIP. 19700101 199503 2 001";
            QTest::addRow("%s, typed with spaces", kind.second) << kind.first << " 19700101 199503 2 001"
                                                                << "NIP. 19700101 199503 2 001";
            QTest::addRow("%s, other form", kind.second) << kind.first << "1970.0101" << "NIP. 1970.0101";
            QTest::addRow("%s, empty", kind.second) << kind.first << "" << "";
            QTest::addRow("%s, blank", kind.second) << kind.first << "   " << "";
        }
    }
    // The director and NIP are set in memory only, and the guard puts the whole profile back on
    // every exit. The scan keeps the last text item equal to the name after trimming, and the last
    // one containing "NIP.", while collecting all NIP texts. The test then checks that the NIP
    // sits on the next line under the name.
    void DirectorNipUnderTheName()
    {
        QFETCH(int, kind);
        QFETCH(QString, stored);
        QFETCH(QString, printed);
        const QString director = QStringLiteral("dr. Bambang Setiawan, M.Kes");
        const QStringList before = CompanyProfile();
        auto restore = qScopeGuard([&] { CompanyProfile() = before; });
        SetCompany(cpDirektur, director);
        SetCompany(cpIdDirektur, stored);

        TReportLauncher launcher(kind, 1, srPreview);
        QCOMPARE(int(launcher.Prepare()), int(NLaunchResult::Ready));
        const QSharedPointer<TPageModel> pages = launcher.Report()->Prepare();
        // These pointers point into pages, which is held until the test ends.
        const TReportItem *name = nullptr, *nip = nullptr;
        int namePage = -1, nipPage = -1;
        QStringList nipTexts;
        for (int p = 0; p < pages->PageCount(); ++p)
            for (const TReportItem &item : pages->Pages[p].Items) {
                if (item.Kind != NReportItemKind::Text)
                    continue;
                if (item.Text.trimmed() == director) {
                    name = &item;
                    namePage = p;
                }
                if (item.Text.contains(QLatin1String("NIP."))) {
                    nip = &item;
                    nipPage = p;
                    nipTexts << item.Text;
                }
            }
        QVERIFY(name != nullptr);
        if (printed.isEmpty()) {
            // An empty expected NIP means no text on any page may carry the label.
            QCOMPARE(nipTexts, QStringList());
            return;
        }
        QCOMPARE(nipTexts.size(), 1);
        QCOMPARE(nip->Text.trimmed(), printed);
        // On the line under the name, on the same page, in the name's column.
        QCOMPARE(nipPage, namePage);
        const double gap = nip->Rect.top() - name->Rect.bottom();
        // The NIP's top may sit up to 0.5 mm above the name's bottom, and less than one name
        // height below it. With a 5 mm name, gaps from -0.4 to 4.9 pass and 5 fails.
        QVERIFY2(gap > -0.5 && gap < name->Rect.height(), qPrintable(QString::number(gap)));
        // The two rectangles must overlap horizontally, so the NIP stands in the name's column.
        QVERIFY(nip->Rect.left() < name->Rect.right() && name->Rect.left() < nip->Rect.right());
    }
};

QTEST_MAIN(TReportLauncherTest)
#include "ReportLauncher.moc"
