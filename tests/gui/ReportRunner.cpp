// TKvReport, the runner every printout goes through: variables, extra datasets, the
// preparation handler and busy flag, templates and style sheet from the report folder,
// preview embedded in a panel or in its own window, design mode, empty datasets, exports,
// and a report over a real TDataset from the test server.

#include "PreviewWindow.h"
#include "ReportTestData.h"
#include "TestServer.h"

#include "db/Dataset.h"
#include "db/KvDB.h"
#include "report/widgets/KvReport.h"
#include "report/designer/ReportDesigner.h"
#include "report/widgets/ReportPreview.h"
#include "report/widgets/ReportPreviewWindow.h"
#include "util/Errors.h"

#include <QAction>
#include <QApplication>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

using namespace TestSupport;

namespace {
// Joins the text of every page in order, with nothing between pages, so a check can find a phrase
// wherever it landed; a model with no pages gives an empty string.
QString TextOf(const TPageModel &model)
{
    QString all;
    for (int p = 0; p < model.PageCount(); ++p)
        all += model.PageText(p);
    return all;
}

// A report folder with the depreciation template saved under the catalogue's name.
QString WriteTemplate(const QTemporaryDir &dir, const TReportTemplate &t, const QString &name = "PenyusutanAlat")
{
    const QString file = dir.filePath(name + ".tqr");
    // Stop the whole run here, since every test after this point would fail for an unrelated
    // reason.
    if (!t.Save(file))
        qFatal("cannot write template");
    return dir.filePath(name + ".fr3"); // callers name templates the catalogue's way
}
} // namespace

// Each slot builds its own TKvReport and QTemporaryDir, so templates, style sheets and exported
// files never leak from one test into the next.
class TReportRunnerTest : public QObject {
    Q_OBJECT
private slots:
    void VariablesNeedEqualLengths();
    void PreparationAndBusyFlag();
    void MissingTemplateIsAnError();
    void StyleSheetFromReportFolder();
    void SecondPartFollowsOnChosenPaper_data();
    void SecondPartFollowsOnChosenPaper();
    void EmptyDatasetShowsNothing();
    void EmbeddedPreviewIsReplaced();
    void PreviewWindowOutlivesRunner();
    void DesignOpensDesignerNotPreview();
    void PrintAndExports();
    void PreviewOffersDataExports_data();
    void PreviewOffersDataExports();
    void DatasetFromServer();
};

void TReportRunnerTest::VariablesNeedEqualLengths()
{
    TKvReport report;
    // The first call has matching lengths (two names, two values) and is stored.
    report.SetVariables({"A", "b"}, {1, 2});
    // Three names against four values: the checks below expect this call to be ignored, keeping
    // the earlier pair.
    report.SetVariables({"x", "y", "z"}, {1, 2, 3, 4});
    QCOMPARE(report.VariableNames(), QStringList({"A", "b"}));
    QCOMPARE(report.VariableValues(), QVariantList({1, 2}));
    // The template asks in another letter case and still gets the value.
    TMemoryReportData data({"x"});
    data.AddRow({"1"});
    QTemporaryDir dir;
    TReportTemplate t;
    // The placeholders use a and B, while the variables were stored as A and b, so the expected
    // "[1] [2]" shows that variable lookup ignores letter case.
    t.ReportHeader = {{"[{{a}}] [{{B}}]", Qt::AlignLeft, QString()}};
    report.FileName = WriteTemplate(dir, t, "DataCuti");
    report.SetReportData(&data);
    QVERIFY(TextOf(*report.Prepare()).contains("[1] [2]"));
}

void TReportRunnerTest::PreparationAndBusyFlag()
{
    std::unique_ptr<TReportData> data(NewDepreciationData(5));
    QTemporaryDir dir;
    TKvReport report;
    report.FileName = WriteTemplate(dir, DepreciationTemplate());
    report.Alias = "Nota";
    report.SetReportData(data.get());
    QWidget panel;
    panel.resize(600, 400);
    report.SetPreviewIn(&panel);
    // Counters for the two handlers, so the test can show that each Preview call fires each
    // handler once.
    int prepared = 0, after = 0;
    bool busyWhilePreparing = false;
    // Variables set here still reach the printed header (checked at the end), so OnPrepare must
    // run before the layout is built. Busy() is recorded here to show the flag is raised during
    // preparation.
    report.OnPrepare = [&](TKvReport *r) {
        ++prepared;
        busyWhilePreparing = r->Busy();
        r->SetVariables(CompanyVariableNames(), CompanyVariableValues());
    };
    // By the time the show is finished, the busy flag must already be cleared.
    report.OnAfterShow = [&](TKvReport *r) {
        ++after;
        QVERIFY(!r->Busy());
    };
    report.Preview();
    // A second Preview on the same runner runs the whole cycle again: both counters reach 2.
    report.Preview();
    QCOMPARE(prepared, 2);
    QCOMPARE(after, 2);
    QVERIFY(busyWhilePreparing);
    QVERIFY(!report.Busy());
    QVERIFY(TextOf(*report.PreviewWidget()->Model()).contains("RSUD Sehat Sentosa"));
}

void TReportRunnerTest::MissingTemplateIsAnError()
{
    TMemoryReportData data({"x"});
    data.AddRow({"1"});
    TKvReport report;
    QTemporaryDir dir;
    report.FileName = dir.filePath("TidakAda.fr3");
    report.SetReportData(&data);
    // Neither laid out nor shown nor exported: the error names the file looked for.
    try {
        report.Prepare();
        QFAIL("a missing template gave a report");
    } catch (const EInvError &e) {
        // The message names only the .tqr file it looked for, not the folder or the .fr3 name that
        // was set.
        QCOMPARE(e.Message(), QString("Template laporan tidak ditemukan: TidakAda.tqr"));
    }
    // Preview and the CSV export fail the same way. Nothing is shown, and no output file is
    // created.
    QVERIFY_THROWS_EXCEPTION(EInvError, report.Preview());
    QVERIFY(!report.IsShowing());
    QString error;
    QVERIFY_THROWS_EXCEPTION(EInvError, report.ExportCsv(dir.filePath("a.csv"), &error));
    QVERIFY(!QFile::exists(dir.filePath("a.csv")));
    // A second part whose template is missing is the same error.
    report.FileName = WriteTemplate(dir, DepreciationTemplate());
    // The main template now exists, but the second part points at a file that was never written,
    // so Prepare must fail on that.
    report.SetFollowing(dir.filePath("PenyusutanAlat_Rekap.tqr"), &data);
    QVERIFY_THROWS_EXCEPTION(EInvError, report.Prepare());
    // Clear the second part so the next check reaches the broken main template.
    report.SetFollowing(QString(), nullptr);
    // A broken template file is an error the caller reports.
    QFile broken(dir.filePath("Rusak.tqr"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Text that is not valid JSON, so loading the template fails.
    broken.write("{ bukan json");
    broken.close();
    report.FileName = dir.filePath("Rusak.fr3");
    QVERIFY_THROWS_EXCEPTION(EInvError, report.Prepare());
}

void TReportRunnerTest::SecondPartFollowsOnChosenPaper_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QSizeF>("page");
    // Rows give the paper name, the page size in mm expected on every page, and whether the data
    // font must drop below 9 pt. An empty paper name means the template's own paper is kept.
    QTest::addColumn<bool>("smaller"); // the table's type (9 pt): smaller on narrower paper
    QTest::newRow("template's own F4") << QString() << QSizeF(330, 215) << false;
    QTest::newRow("F4 chosen") << "F4" << QSizeF(330, 215) << false;
    // A4 landscape is 297 mm wide against F4's 330 mm, so the table has to shrink its type to fit.
    // The checks below require it to stay at 7 pt or larger.
    QTest::newRow("A4 chosen") << "A4" << QSizeF(297, 210) << true;
}

// A report with a second part: the second part's pages follow with the page numbers running
// on, the signatures close the last page only, both parts are on the chosen paper, and the
// data exports hold the first part with its signatures.
void TReportRunnerTest::SecondPartFollowsOnChosenPaper()
{
    QFETCH(QString, paper);
    QFETCH(QSizeF, page);
    QFETCH(bool, smaller);
    // With 80 rows the first part spans several pages; adding the recap makes at least three.
    std::unique_ptr<TReportData> data(NewDepreciationData(80));
    TMemoryReportData recap({"golongan", "banyak"});
    recap.AddRow({"Peralatan", "80"});
    QTemporaryDir dir;
    TReportTemplate second = DepreciationTemplate();
    // The second template reuses the depreciation layout with its groups removed and two columns
    // cloned from the first. Only the header, field names and signature text are changed.
    second.ReportHeader = {{"REKAPITULASI", Qt::AlignHCenter, "Title"}};
    second.Groups.clear();
    second.Columns = {second.Columns.first(), second.Columns.first()};
    second.Columns[0].Field = "golongan";
    second.Columns[1].Field = "banyak";
    // These signatures must not be printed: the checks below expect the first part's signatures on
    // the last page instead.
    second.Signatures = {{{"Tanda tangan bagian kedua"}, Qt::AlignHCenter}};
    QVERIFY(second.Save(dir.filePath("PenyusutanAlat_Rekap.tqr")));
    TKvReport report;
    report.FileName = WriteTemplate(dir, DepreciationTemplate());
    report.SetReportData(data.get());
    report.SetVariables(CompanyVariableNames(), CompanyVariableValues());
    report.SetFollowing(dir.filePath("PenyusutanAlat_Rekap.tqr"), &recap);
    report.Paper = paper;
    const QSharedPointer<TPageModel> model = report.Prepare();
    const int count = model->PageCount();
    QVERIFY(count >= 3);
    const QString last = model->PageText(count - 1);
    QVERIFY2(last.contains("REKAPITULASI") && last.contains("Peralatan"), qPrintable(last));
    // Both %1 get the same total, so the last page must read as page N of N. This shows numbering
    // runs on through the second part rather than restarting.
    QVERIFY2(last.contains(QString("Halaman %1 dari %1").arg(count)), qPrintable(last));
    QVERIFY(last.contains("Kepala SKPD"));               // the first part's signatures
    QVERIFY(!last.contains("Tanda tangan bagian kedua")); // in place of the second's own
    // Every earlier page carries its own number against the same total, and none of them has the
    // signature block.
    for (int p = 0; p < count - 1; ++p) {
        QVERIFY(!model->PageText(p).contains("Kepala SKPD"));
        QVERIFY(model->PageText(p).contains(QString("Halaman %1 dari %2").arg(p + 1).arg(count)));
    }
    // Every page, from both parts, must have the size of the chosen paper.
    for (const TReportPage &each : model->Pages)
        QCOMPARE(each.SizeMM, page);
    // The first data row must appear exactly once on page one, and its font size must match the
    // row's smaller flag.
    int found = 0;
    for (const TReportItem &item : model->Pages[0].Items)
        if (item.Kind == NReportItemKind::Text && item.Text == "Barang nomor 1") {
            QCOMPARE(item.Font.pointSizeF() < 9.0, smaller);
            QVERIFY(item.Font.pointSizeF() >= 7);
            ++found;
        }
    QCOMPARE(found, 1);
    // The CSV holds the rows of the first part only.
    QVERIFY(report.ExportCsv(dir.filePath("a.csv")));
    QFile csv(dir.filePath("a.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    QVERIFY(text.contains("Barang nomor 80"));
    QVERIFY(!text.contains("REKAPITULASI"));
}

void TReportRunnerTest::StyleSheetFromReportFolder()
{
    std::unique_ptr<TReportData> data(NewDepreciationData(3));
    QTemporaryDir dir;
    TKvReport report;
    report.FileName = WriteTemplate(dir, DepreciationTemplate());
    report.SetReportData(data.get());
    // Re-runs Prepare on each call and returns the font of the first data cell. A default QFont is
    // returned if that cell is missing, so the size checks then fail.
    auto dataFont = [&]() {
        const QSharedPointer<TPageModel> model = report.Prepare();
        for (const TReportItem &item : model->Pages[0].Items)
            if (item.Kind == NReportItemKind::Text && item.Text == "Barang nomor 1")
                return item.Font;
        return QFont();
    };
    // With no style sheet in the folder, the template's own 9 pt is used.
    QCOMPARE(dataFont().pointSizeF(), 9.0);
    QFile sheet(dir.filePath("style.fs3"));
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    // A style sheet in the template's folder sets the Data section to 7 pt italic. The same runner
    // picks it up on its next Prepare, so the sheet is read on each preparation.
    sheet.write("[Data]\nSize=7\nItalic=true\n");
    sheet.close();
    QCOMPARE(dataFont().pointSizeF(), 7.0);
    QVERIFY(dataFont().italic());
    QVERIFY(QFile::remove(dir.filePath("style.fs3")));
    // Once the sheet is deleted, the next preparation falls back to the template's 9 pt.
    QCOMPARE(dataFont().pointSizeF(), 9.0);
}

void TReportRunnerTest::EmptyDatasetShowsNothing()
{
    TMemoryReportData empty({"x"});
    QTemporaryDir dir;
    QWidget panel;
    TKvReport report;
    report.FileName = WriteTemplate(dir, DepreciationTemplate());
    report.SetReportData(&empty);
    report.SetPreviewIn(&panel);
    int after = 0;
    report.OnAfterShow = [&](TKvReport *) { ++after; };
    // Each show mode in turn: with no rows, none of them leaves anything showing.
    for (NShowReport mode : {srPreview, srPrint, srDesign}) {
        report.ShowFor = mode;
        report.Show();
        QVERIFY(!report.IsShowing());
    }
    // OnAfterShow still fires once per Show, even though nothing was displayed.
    QCOMPARE(after, 3);
    QVERIFY(panel.findChildren<TReportPreview *>().isEmpty());
}

void TReportRunnerTest::EmbeddedPreviewIsReplaced()
{
    std::unique_ptr<TReportData> data(NewDepreciationData(60));
    QTemporaryDir dir;
    QWidget panel;
    panel.resize(640, 480);
    panel.show();
    TKvReport report;
    report.FileName = WriteTemplate(dir, DepreciationTemplate());
    report.SetReportData(data.get());
    report.SetPreviewIn(&panel);
    int previews = 0;
    report.OnPreview = [&](TKvReport *) { ++previews; };
    // The second Preview replaces the first widget instead of stacking a new one beside it.
    report.Preview();
    QVERIFY(report.IsShowing());
    report.Preview();
    QCOMPARE(previews, 2);
    // The old preview is removed with a deferred delete, so the posted deletions have to be run
    // before counting children of the panel.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(panel.findChildren<TReportPreview *>().size(), 1);
    TReportPreview *preview = report.PreviewWidget();
    QCOMPARE(preview->parentWidget(), &panel);
    // The embedded preview fills the whole 640x480 panel from its top-left corner.
    QCOMPARE(preview->geometry(), QRect(0, 0, 640, 480));
    // Sixty rows give at least five pages, which leaves enough height for the scroll check below.
    QVERIFY(preview->PageCount() >= 5);
    // The owner keeps it fitted and passes wheel turns on.
    panel.resize(500, 300);
    // The panel is resized first, then the runner is asked to refit. The preview must then match
    // the new 500x300 size.
    report.ResizePreview();
    QCOMPARE(preview->geometry(), QRect(0, 0, 500, 300));
    QScrollBar *bar = preview->findChild<QScrollArea *>()->verticalScrollBar();
    const int before = bar->value();
    // A negative delta is a wheel turn toward the user, which moves the vertical bar down and
    // increases its value.
    report.ScrollPreview(-240);
    QVERIFY(bar->value() > before);
    // Esc inside the preview closes it.
    QTest::keyClick(preview, Qt::Key_Escape);
    QVERIFY(!report.IsShowing());
    // Esc ends the showing at once, but the widget itself goes away only when deferred deletions
    // run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(panel.findChildren<TReportPreview *>().isEmpty());
}

void TReportRunnerTest::PreviewWindowOutlivesRunner()
{
    std::unique_ptr<TReportData> data(NewDepreciationData(10));
    QTemporaryDir dir;
    // QPointer becomes null when the window is destroyed, which lets the test see exactly when it
    // goes away.
    QPointer<TReportPreviewWindow> window;
    {
        TKvReport report;
        report.FileName = WriteTemplate(dir, DepreciationTemplate());
        report.SetReportData(data.get());
        // No panel was set, so the preview opens as its own application-modal window.
        report.Preview();
        QVERIFY(report.IsShowing());
        window = ShownPreviewWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        report.ClosePreview();
        QVERIFY(!report.IsShowing());
        // The window is already gone right after ClosePreview, without running any events.
        QVERIFY(!window);
        report.Preview();
        window = ShownPreviewWindow();
        QVERIFY(window);
    }
    // A launcher's runner lives for one Show: its preview window stays open with its own pages.
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->Preview()->PageCount() >= 1);
    QVERIFY(!window->Preview()->PageImage(0).isNull());
    // Its data exports went with the runner's data: they say so instead of writing.
    QString error;
    // Data exports need the runner's dataset, which is gone. So the export returns false, sets an
    // error message and writes no file.
    QVERIFY(!window->Preview()->SaveExport("actCsv", dir.filePath("late.csv"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath("late.csv")));
    window->close(); // deletes itself
    // close() only schedules the deletion, so QTRY_VERIFY keeps processing events until the
    // pointer becomes null.
    QTRY_VERIFY(!window);
}

void TReportRunnerTest::DesignOpensDesignerNotPreview()
{
    std::unique_ptr<TReportData> data(NewDepreciationData(3));
    QTemporaryDir dir;
    QWidget panel;
    TKvReport report;
    report.FileName = WriteTemplate(dir, DepreciationTemplate());
    report.SetReportData(data.get());
    report.SetPreviewIn(&panel);
    int prepared = 0;
    report.OnPrepare = [&](TKvReport *) { ++prepared; };
    // Design() switches ShowFor to design mode and still runs the preparation handler once.
    report.Design();
    QCOMPARE(report.ShowFor, srDesign);
    QCOMPARE(prepared, 1);
    // Design mode opens the designer window, not the preview in the panel.
    QVERIFY(!report.IsShowing());
    QVERIFY(report.Designer());
    // The test deletes the designer window itself, so it does not outlive the test.
    delete report.Designer();
}

void TReportRunnerTest::PrintAndExports()
{
    std::unique_ptr<TReportData> data(NewDepreciationData(40));
    QTemporaryDir dir;
    TKvReport report;
    report.FileName = WriteTemplate(dir, DepreciationTemplate());
    report.SetReportData(data.get());
    report.SetVariables(CompanyVariableNames(), CompanyVariableValues());
    QString error;
    const QString printed = dir.filePath("cetak.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    // Printing to a PDF printer gives a file whose page count must equal the count from a fresh
    // Prepare.
    QVERIFY2(report.PrintTo(printer, &error), qPrintable(error));
    const int pages = report.Prepare()->PageCount();
    QCOMPARE(PdfPageCount(printed), pages);
    QVERIFY(report.ExportPdf(dir.filePath("a.pdf"), &error));
    QCOMPARE(PdfPageCount(dir.filePath("a.pdf")), pages);
    QVERIFY(report.ExportCsv(dir.filePath("a.csv"), &error));
    QFile csv(dir.filePath("a.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // Each CSV line ends in CRLF: one caption line plus one line for each of the 40 rows gives 41.
    QCOMPARE(csv.readAll().count("\r\n"), 41); // caption row and 40 rows
    QVERIFY(report.ExportXlsx(dir.filePath("a.xlsx"), &error));
    int rc = -1;
    // An .xlsx file is a zip archive. unzip -tq tests it quietly, and exit code 0 means the
    // archive is intact.
    RunTool("unzip", {"-tq", dir.filePath("a.xlsx")}, &rc);
    QCOMPARE(rc, 0);
}

void TReportRunnerTest::PreviewOffersDataExports_data()
{
    QTest::addColumn<bool>("list");
    QTest::addColumn<QStringList>("exports");
    // Both the table layout and the document body must offer all three data exports.
    QTest::newRow("list") << true << QStringList{"actXlsx", "actOdt", "actCsv"};
    QTest::newRow("document") << false << QStringList{"actXlsx", "actOdt", "actCsv"};
}

void TReportRunnerTest::PreviewOffersDataExports()
{
    QFETCH(bool, list);
    QFETCH(QStringList, exports);
    std::unique_ptr<TReportData> data(NewDepreciationData(12));
    QTemporaryDir dir;
    TReportTemplate t = DepreciationTemplate();
    if (!list) {
        // A document body lays out HTML, with the repeat block written once per row, so the export
        // has to come from the data rather than from the page layout.
        t.Body = NReportBody::Document;
        t.Html = "<p>{{#repeat}}{{nama}}; {{/repeat}}</p>";
    }
    QWidget panel;
    panel.resize(800, 600);
    TKvReport report;
    report.FileName = WriteTemplate(dir, t);
    report.SetReportData(data.get());
    report.SetVariables(CompanyVariableNames(), CompanyVariableValues());
    report.SetPreviewIn(&panel);
    report.Preview();
    TReportPreview *preview = report.PreviewWidget();
    QVERIFY(preview);
    QVERIFY(preview->findChild<QAction *>("actPrint"));
    QVERIFY(preview->findChild<QAction *>("actPdf"));
    // Each data action must be present exactly when the row lists it, so a missing action and an
    // extra one both fail.
    for (const char *name : {"actXlsx", "actOdt", "actCsv"})
        QCOMPARE(preview->findChild<QAction *>(name) != nullptr, exports.contains(name));
    // Each export writes a file that reads back with the report's rows.
    for (const QString &name : exports) {
        // mid(3) drops the act prefix, so actXlsx is saved as ekspor.xlsx.
        const QString file = dir.filePath("ekspor." + name.mid(3).toLower());
        QString error;
        QVERIFY2(preview->SaveExport(name, file, &error), qPrintable(error));
        QByteArray content;
        int rc = -1;
        // A CSV file is read directly, while the xlsx and odt archives are searched through their
        // sheet or content XML, printed by unzip -p.
        if (name == "actCsv") {
            QFile in(file);
            QVERIFY(in.open(QIODevice::ReadOnly));
            content = in.readAll();
            rc = 0;
        } else {
            content = RunTool("unzip", {"-p", file, name == "actXlsx" ? "xl/worksheets/sheet1.xml" : "content.xml"}, &rc);
        }
        QCOMPARE(rc, 0);
        // The first and twelfth rows must both appear, which catches an export that drops the
        // start or the end of the data.
        for (const char *row : {"Barang nomor 1", "Barang nomor 12"})
            QVERIFY2(content.contains(row), qPrintable(name + ": " + row));
    }
}

void TReportRunnerTest::DatasetFromServer()
{
    TTestDatabase t("report_ds");
    t.Exec("create table inv_alat (id int primary key, golongan varchar(30), nama varchar(60), harga decimal(19,4), "
           "tanggal date)");
    t.Exec("insert into inv_alat values (1, 'Alat Kantor', 'Meja', 1500000.5, '2020-01-31'), "
           "(2, 'Alat Kantor', 'Kursi', 250000, '2021-02-01'), (3, 'Kendaraan', 'Ambulans', 450000000, null)");
    t.Exec("create table setting (nama varchar(20), nilai longblob)");
    QImage logo(30, 30, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    // The PNG bytes are inlined as a hex literal so the blob arrives unchanged. Its 30x30 size is
    // what the image count at the end looks for.
    t.Exec("insert into setting values ('logo', 0x" + QString::fromLatin1(png.toHex()) + ")");

    TKvDB db;
    const TServerAddress a = t.Address();
    db.ConnectTo(a.host, a.user, a.port, t.Name(), a.password);
    std::unique_ptr<TDataset> list = db.OpenQuery("select * from inv_alat order by id");
    std::unique_ptr<TDataset> company = db.OpenReadOnly(
        " select \"RS Uji\" NamaPerusahaan   , nilai Logo from setting where nama=\"logo\" ");
    // The sort puts Ambulans, Kursi, Meja first to last, which is the order expected in the
    // output, not the insert order by id.
    list->Sort("nama", true); // the report prints the rows in the list's order
    // The cursor is moved off the first row; the check after Preview expects the runner to leave
    // it on row 0.
    list->SetRecNo(2);

    QTemporaryDir dir;
    TReportTemplate tpl;
    tpl.Title = "Daftar Alat";
    tpl.ReportHeader = {{"{{Company.NamaPerusahaan}} - {{Judul}}", Qt::AlignHCenter, QString()}};
    tpl.LogoField = "Company.Logo";
    tpl.Columns = {{"#", "No", 10, Qt::AlignLeft, QString(), NTotalKind::None},
                   {"nama", "Nama", 50, Qt::AlignLeft, QString(), NTotalKind::None},
                   {"tanggal", "Tanggal", 35, Qt::AlignLeft, "date", NTotalKind::None},
                   {"harga", "Harga", 40, Qt::AlignRight, "number:2", NTotalKind::Sum}};
    tpl.TotalCaption = "Jumlah";
    TKvReport report;
    report.FileName = WriteTemplate(dir, tpl, "DataInvItemPeralatanMesin");
    report.Alias = "Barang Inventaris";
    report.SetDataset(list.get());
    // With ControlEnable off, the list's controls must be disabled while the report prepares and
    // enabled again afterwards.
    report.ControlEnable = false;
    report.AddDataset(company.get(), "Company");
    report.SetVariables({"Judul"}, {"Alat & Mesin"});
    bool frozen = false;
    report.OnPrepare = [&](TKvReport *) { frozen = list->ControlsDisabled(); };
    QWidget panel;
    report.SetPreviewIn(&panel);
    report.Preview();
    QVERIFY(frozen);
    QVERIFY(!list->ControlsDisabled());
    QCOMPARE(list->RecNo(), 0); // back on the first row
    const TPageModel &model = *report.PreviewWidget()->Model();
    const QStringList texts = model.PageText(0).split('\n', Qt::SkipEmptyParts);
    // The first two lines are the page label and the header built from the company field and the
    // Judul variable.
    QCOMPARE(texts.mid(0, 2), QStringList({"Halaman 1 dari 1", "RS Uji - Alat & Mesin"}));
    // Six lines are skipped: the two header lines and four column captions. The sum is 450000000 +
    // 250000 + 1500000.5 = 451750000.5, printed as 451.750.000,50. Ambulans has no date line
    // because its date is null.
    QCOMPARE(texts.mid(6), QStringList({"1", "Ambulans", "450.000.000,00", "2", "Kursi", "1 Februari 2021",
                                        "250.000,00", "3", "Meja", "31 Januari 2020", "1.500.000,50", "Jumlah",
                                        "451.750.000,50"}));
    int images = 0;
    // Exactly one 30x30 image, the logo taken from the company dataset, must be on page one.
    for (const TReportItem &item : model.Pages[0].Items)
        images += item.Kind == NReportItemKind::Image && item.Image.size() == QSize(30, 30);
    QCOMPARE(images, 1);
}

QTEST_MAIN(TReportRunnerTest)
#include "ReportRunner.moc"
