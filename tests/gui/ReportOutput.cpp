// Outputs of the page model and the data exports: PDF files checked with poppler's tools, the
// same page breaks at preview, printer (600 dpi) and PDF resolution, CSV, XLSX and ODT files.

#include "ReportTestData.h"

#include "report/layout/ReportLayout.h"
#include "report/output/DataExport.h"
#include "report/output/PageOutput.h"
#include "report/output/ZipWriter.h"
#include "report/widgets/ReportPreview.h"

#include <QBuffer>
#include <QPrinter>
#include <QXmlStreamReader>
#include <memory>

namespace {
TReportSources Sources(const TReportData *main)
{
    TReportSources s;
    s.Main = main;
    s.Alias = QStringLiteral("Nota");
    s.VariableNames = CompanyVariableNames();
    s.VariableValues = CompanyVariableValues();
    return s;
}

// Text of a PDF page with runs of blanks folded, for comparing two renderings.
QString Folded(const QString &text)
{
    return text.simplified();
}

QByteArray ZipEntry(const QString &zip, const QString &entry, int *exitCode = nullptr)
{
    // unzip reads names as patterns: a "[" has to be given as "[[]".
    QString pattern = entry;
    pattern.replace(QLatin1String("["), QLatin1String("[[]"));
    return RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, pattern}, exitCode);
}

bool WellFormedXml(const QByteArray &xml, QString *error)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        *error = reader.errorString();
    return !reader.hasError();
}
} // namespace

class TReportOutputTest : public QObject {
    Q_OBJECT
private slots:
    void PdfOfDepreciationList();
    void SameBreaksOnEveryDevice();
    void PreviewNavigation();
    void LetterPdf();
    void CsvExport();
    void XlsxExport();
    void OdtExport();
    void ZipRoundTrip();
    void UnwritableFiles();
};

void TReportOutputTest::PdfOfDepreciationList()
{
    std::unique_ptr<TReportData> data(NewDepreciationData(60));
    const TReportTemplate t = DepreciationTemplate(QStringLiteral("F4"), true);
    const TReportSources sources = Sources(data.get());
    const TPageModel model = BuildReport(t, sources);
    QTemporaryDir dir;
    const QString pdf = qEnvironmentVariableIsSet("INV_KEEP_PDF") ? qEnvironmentVariable("INV_KEEP_PDF")
                                                                  : dir.filePath(QStringLiteral("penyusutan.pdf"));
    QString error;
    QVERIFY2(ExportPdf(model, pdf, &error), qPrintable(error));
    QCOMPARE(PdfPageCount(pdf), model.PageCount());
    const QString info = QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+935(\\.\\d+)? x 609(\\.\\d+)? pts"))), qPrintable(info));
    const QString first = PdfPageText(pdf, 1);
    QVERIFY(first.contains(QStringLiteral("RSUD Sehat Sentosa")));
    QVERIFY(first.contains(QStringLiteral("DAFTAR PENYUSUTAN ALAT")));
    QVERIFY(first.contains(QStringLiteral("Barang nomor 1")));
    QVERIFY(first.contains(QStringLiteral("14 Maret 2015")));
    QVERIFY(first.contains(QStringLiteral("Halaman 1 dari %1").arg(model.PageCount())));
    const QString last = PdfPageText(pdf, model.PageCount());
    QVERIFY(last.contains(QStringLiteral("Jumlah Total")));
    QVERIFY(last.contains(QStringLiteral("dr. Budi Santoso")));
    QVERIFY(last.contains(QStringLiteral("Halaman %1 dari %1").arg(model.PageCount())));
}

void TReportOutputTest::SameBreaksOnEveryDevice()
{
    std::unique_ptr<TReportData> data(NewDepreciationData(45));
    const TReportTemplate t = DepreciationTemplate(QStringLiteral("A4"), false);
    const TReportSources sources = Sources(data.get());
    const TPageModel model = BuildReport(t, sources);
    QVERIFY(model.PageCount() >= 3);
    QTemporaryDir dir;
    // PDF writer at 1200 dpi.
    const QString pdf = dir.filePath(QStringLiteral("writer.pdf"));
    QVERIFY(ExportPdf(model, pdf));
    // A printer at 600 dpi printing into a file.
    const QString printed = dir.filePath(QStringLiteral("printer.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printer.setResolution(600);
    QString error;
    QVERIFY2(PrintReportTo(model, printer, &error), qPrintable(error));
    QCOMPARE(PdfPageCount(pdf), model.PageCount());
    QCOMPARE(PdfPageCount(printed), model.PageCount());
    for (int p = 1; p <= model.PageCount(); ++p) {
        const QString a = Folded(PdfPageText(pdf, p));
        const QString b = Folded(PdfPageText(printed, p));
        QCOMPARE(b, a);
        // The first and last row on this page are the ones the page model put there, known by
        // the last line of their asset codes (names wrap in the narrow portrait columns).
        const QStringList rows = model.PageText(p - 1).split('\n').filter(QStringLiteral("02.03.04.01."));
        QVERIFY(!rows.isEmpty());
        QVERIFY2(a.contains(rows.first()) && a.contains(rows.last()), qPrintable(rows.last()));
    }
    // The preview at screen resolution shows the same pages.
    TReportPreview preview;
    preview.resize(800, 600);
    preview.SetModel(QSharedPointer<TPageModel>::create(model));
    QCOMPARE(preview.PageCount(), model.PageCount());
    preview.SetZoom(1.0);
    const QImage page = preview.PageImage(0);
    QCOMPARE(page.width(), qRound(210 * preview.logicalDpiX() / 25.4));
    // Something dark is painted (text and grid), the rest is white paper.
    int dark = 0;
    for (int y = 0; y < page.height(); y += 3)
        for (int x = 0; x < page.width(); x += 3)
            dark += qGray(page.pixel(x, y)) < 128;
    QVERIFY(dark > 100);
}

void TReportOutputTest::PreviewNavigation()
{
    std::unique_ptr<TReportData> data(NewDepreciationData(80));
    const TReportTemplate t = DepreciationTemplate(QStringLiteral("F4"), true);
    const TReportSources sources = Sources(data.get());
    TReportPreview preview;
    preview.resize(700, 500);
    preview.show();
    preview.SetModel(QSharedPointer<TPageModel>::create(BuildReport(t, sources)));
    const int pages = preview.PageCount();
    QVERIFY(pages > 3);
    QCOMPARE(preview.CurrentPage(), 1);
    preview.GoToPage(3);
    QCOMPARE(preview.CurrentPage(), 3);
    preview.GoToPage(pages + 10);
    QCOMPARE(preview.CurrentPage(), pages);
    preview.GoToPage(1);
    preview.ScrollBy(-2000); // wheel turned towards the user: down the pages
    QVERIFY(preview.CurrentPage() > 1);
    preview.SetZoom(2.0);
    QCOMPARE(preview.Zoom(), 2.0);
    QVERIFY(!preview.FitWidth());
    const QImage big = preview.PageImage(0);
    preview.SetZoom(0);
    QVERIFY(preview.FitWidth());
    QVERIFY(preview.PageImage(0).width() < big.width());
    QSignalSpy closing(&preview, &TReportPreview::closeRequested);
    QTest::keyClick(&preview, Qt::Key_Escape);
    QCOMPARE(closing.count(), 1);
}

void TReportOutputTest::LetterPdf()
{
    QImage logo(120, 120, QImage::Format_RGB32);
    logo.fill(QColor(0, 100, 0));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(logo.save(&buffer, "JPG"));
    TMemoryReportData company({"NamaPerusahaan", "AlamatPerusahaan", "Logo"});
    company.AddRow({"RSUD Sehat Sentosa", "Jl. Merdeka No. 10, Bandung", jpeg});
    TMemoryReportData data({"nomor", "tglterbit", "perihal", "karyawan", "jabatan"});
    for (int i = 0; i < 40; ++i)
        data.AddRow({"005/UND/III/2024", QDate(2024, 3, 14), "Undangan rapat evaluasi",
                     QStringLiteral("Peserta %1").arg(i + 1), i % 2 ? "Perawat" : "Dokter"});
    TReportTemplate t;
    t.Body = NReportBody::Document;
    t.Paper = "F4";
    t.MarginsMM = QMarginsF(25, 15, 20, 15);
    t.PageHeader = {{"{{Company.NamaPerusahaan}}", Qt::AlignRight, "PageHeader"}};
    t.Html = "<table width=\"100%\"><tr><td width=\"90\"><img src=\"{{Company.Logo}}\" width=\"80\"/></td>"
             "<td align=\"center\"><span style=\"font-size:14pt;font-weight:bold\">{{Company.NamaPerusahaan}}</span><br/>"
             "{{Company.AlamatPerusahaan}}</td></tr></table><hr/>"
             "<p>Nomor: {{Nota.nomor}}<br/>Perihal: <b>{{perihal}}</b></p>"
             "<p align=\"right\">Bandung, {{tglterbit|date}}</p>"
             "<p>Dengan hormat, kami mengundang Bapak/Ibu yang namanya tercantum di bawah ini untuk hadir pada rapat "
             "evaluasi pelayanan yang akan diselenggarakan di ruang rapat utama. Mengingat pentingnya acara tersebut, "
             "kami mohon kehadiran tepat waktu.</p>"
             "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr><th>No</th><th>Nama</th>"
             "<th>Jabatan</th></tr>{{#repeat}}<tr><td>{{Nota.nomor|upper}}</td><td>{{karyawan}}</td><td>{{jabatan}}</td>"
             "</tr>{{/repeat}}</table><p>Hormat kami,</p><p><br/><br/><b>{{Direktur}}</b></p>";
    TReportSources sources = Sources(&data);
    sources.Datasets.append({"Company", &company});
    const TPageModel model = BuildReport(t, sources);
    QVERIFY(model.PageCount() >= 2);
    QTemporaryDir dir;
    const QString pdf = qEnvironmentVariableIsSet("INV_KEEP_LETTER") ? qEnvironmentVariable("INV_KEEP_LETTER")
                                                                      : dir.filePath("surat.pdf");
    QVERIFY(ExportPdf(model, pdf));
    QCOMPARE(PdfPageCount(pdf), model.PageCount());
    const QString first = PdfPageText(pdf, 1);
    QVERIFY(first.contains("Perihal: Undangan rapat evaluasi"));
    QVERIFY(first.contains("Bandung, 14 Maret 2024"));
    QVERIFY(first.contains("Peserta 1 "));
    QVERIFY(first.contains(QStringLiteral("Halaman 1 dari %1").arg(model.PageCount())));
    QVERIFY(PdfPageText(pdf, model.PageCount()).contains("dr. Ani"));
    const QString images = QString::fromUtf8(RunTool("pdfimages", {"-list", pdf}));
    QVERIFY2(images.contains(" 120   120 "), qPrintable(images));
}

void TReportOutputTest::CsvExport()
{
    TMemoryReportData data({"kode", "nama", "harga", "tgl"});
    data.AddRow({"01", "Meja; kayu", "1500000.0000", QDate(2024, 3, 14)});
    data.AddRow({"02", "Kursi \"lipat\"\nbaris dua", "25.5", QVariant()});
    TReportTemplate t;
    t.Columns = {{"#", "No", 10, Qt::AlignLeft, QString(), NTotalKind::None},
                 {"nama", "Nama", 40, Qt::AlignLeft, QString(), NTotalKind::None},
                 {"harga", "Harga", 30, Qt::AlignRight, "number:2", NTotalKind::Sum},
                 {"tgl", "Tanggal", 30, Qt::AlignLeft, "date", NTotalKind::None}};
    const QByteArray csv = CsvBytes(t, Sources(&data));
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(csv.mid(3)),
             QStringLiteral("No;Nama;Harga;Tanggal\r\n1;\"Meja; kayu\";1500000;2024-03-14\r\n"
                            "2;\"Kursi \"\"lipat\"\"\nbaris dua\";25.5;\r\n"));
    // Without columns in the template every field is exported under its name.
    const QByteArray all = CsvBytes(TReportTemplate(), Sources(&data));
    QVERIFY(all.mid(3).startsWith("kode;nama;harga;tgl\r\n01;"));
}

void TReportOutputTest::XlsxExport()
{
    std::unique_ptr<TReportData> data(NewDepreciationData(30));
    const TReportTemplate t = DepreciationTemplate();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("penyusutan.xlsx"));
    QString error;
    QVERIFY2(ExportXlsx(t, Sources(data.get()), file, &error), qPrintable(error));
    int rc = -1;
    RunTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), file}, &rc);
    QCOMPARE(rc, 0);
    for (const QString &part : {QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"),
                                QStringLiteral("xl/workbook.xml"), QStringLiteral("xl/_rels/workbook.xml.rels"),
                                QStringLiteral("xl/styles.xml"), QStringLiteral("xl/worksheets/sheet1.xml")}) {
        const QByteArray xml = ZipEntry(file, part);
        QVERIFY2(!xml.isEmpty(), qPrintable(part));
        QVERIFY2(WellFormedXml(xml, &error), qPrintable(part + ": " + error));
    }
    const QString sheet = QString::fromUtf8(ZipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QVERIFY(sheet.contains(QStringLiteral("<t xml:space=\"preserve\">Harga Perolehan (Rp)</t>")));
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"G2\" s=\"3\"><v>1000000</v></c>")));
    QVERIFY(sheet.contains(QStringLiteral("<row r=\"31\">")));
    // Dates as spreadsheet day numbers: 14 March 2015 is day 42077.
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"E2\" s=\"4\"><v>42077</v></c>")));
    QVERIFY(QString::fromUtf8(ZipEntry(file, QStringLiteral("xl/workbook.xml"))).contains("name=\"Daftar Penyusutan Alat\""));
}

void TReportOutputTest::OdtExport()
{
    TMemoryReportData data({"nomor", "perihal"});
    data.AddRow({"005/UND/III/2024", "Rapat & evaluasi"});
    TReportTemplate t;
    t.Body = NReportBody::Document;
    t.Html = "<p>Nomor: {{Nota.nomor}}</p><p>Perihal: <b>{{perihal}}</b></p><p>{{NamaPerusahaan}}</p>"
             "<p>Halaman {{Page}}/{{Pages}}</p>";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("surat.odt"));
    QString error;
    QVERIFY2(ExportOdt(t, Sources(&data), file, &error), qPrintable(error));
    const QByteArray content = ZipEntry(file, QStringLiteral("content.xml"));
    QVERIFY(WellFormedXml(content, &error));
    const QString text = QString::fromUtf8(content);
    QVERIFY(text.contains(QStringLiteral("005/UND/III/2024")));
    QVERIFY(text.contains(QStringLiteral("Rapat &amp; evaluasi")));
    QVERIFY(text.contains(QStringLiteral("RSUD Sehat Sentosa")));
    // The word processor numbers its own pages: no page fields in the text.
    QVERIFY(text.contains(QStringLiteral("Halaman /")));
    QVERIFY(!text.contains(QStringLiteral("{{")));
    QCOMPARE(ZipEntry(file, QStringLiteral("mimetype")), QByteArray("application/vnd.oasis.opendocument.text"));
}

void TReportOutputTest::ZipRoundTrip()
{
    TZipWriter zip;
    const QByteArray big = QByteArray("baris data laporan\n").repeated(2000);
    zip.AddFile(QStringLiteral("a/big.txt"), big);
    zip.AddFile(QStringLiteral("kecil.txt"), "x", true); // too small to gain: stored
    zip.AddFile(QStringLiteral("stored.bin"), QByteArray(300, '\0'), false);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.zip"));
    QVERIFY(zip.Save(file));
    QVERIFY(QFileInfo(file).size() < big.size() / 10);
    int rc = -1;
    RunTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), file}, &rc);
    QCOMPARE(rc, 0);
    QCOMPARE(ZipEntry(file, QStringLiteral("a/big.txt")), big);
    QCOMPARE(ZipEntry(file, QStringLiteral("kecil.txt")), QByteArray("x"));
    QCOMPARE(ZipEntry(file, QStringLiteral("stored.bin")), QByteArray(300, '\0'));
}

void TReportOutputTest::UnwritableFiles()
{
    TMemoryReportData data({"a"});
    data.AddRow({"1"});
    TReportTemplate t;
    const TPageModel model = BuildReport(t, Sources(&data));
    const QString bad = QStringLiteral("/nonexistent-folder/x/laporan");
    QString error;
    QVERIFY(!ExportPdf(model, bad + ".pdf", &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!ExportCsv(t, Sources(&data), bad + ".csv", &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!ExportXlsx(t, Sources(&data), bad + ".xlsx", &error));
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TReportOutputTest)
#include "ReportOutput.moc"
