// The QR labels of the assets: the code of a rendered label scans back to the same text (decoded
// with zbarimg), and the PDF pages of both layouts (A4 sheets of 3 x 8, single 50 x 25 mm labels)
// have their sizes, page counts and codes.
#include "TestServer.h"

#include "inventaris/labels/AssetLabel.h"
#include "report/widgets/PagePrinter.h"

#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace TestSupport;

namespace {

// The texts zbarimg reads from an image file, sorted.
QStringList Decode(const QString &file)
{
    // Runs zbarimg on one image file and returns the texts it finds, sorted. The options turn
    // every symbology off and then turn QR back on, so only QR codes are reported, and --raw
    // prints just each code's text on its own line.
    QProcess p;
    p.start("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", file});
    // On timeout this returns a single marker entry, so the QCOMPARE output names the timeout
    // rather than showing a bare empty list.
    if (!p.waitForFinished(60000))
        return {"<zbarimg did not finish>"};
    // Empty parts are skipped so the trailing newline adds no empty entry. The sort makes the
    // comparison independent of the order in which zbarimg finds codes on a page.
    QStringList codes = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    codes.sort();
    return codes;
}

// Returns the program's standard output, or an empty string if it has not finished within a
// minute. The exit code is not checked; callers judge the result by its text.
QString Run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Only the code and the name vary between labels. The code is the first field and is read back as
// `.code` by the tests.
TAssetLabel Label(const QString &code, const QString &name = "Lemari Arsip Besi 4 Laci")
{
    return {code, name, "Poli Anak", "2024", "RSUD Sehat Sentosa"};
}

} // namespace

class TAssetLabelsTest : public QObject {
    Q_OBJECT

private slots:
    void Decoded_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("dpi");
        QTest::newRow("usual code") << "12.33.74.05.04.25.05.01/02.03.04.03.001/0001" << "Ambulance Elf" << 300;
        QTest::newRow("long register number, long name")
            << "12.33.74.05.04.25.05.01/02.03.04.03.001/REG-2024/000123"
            << "Tempat Tidur Pasien Elektrik Tiga Engkol dengan Kasur dan Pagar Samping" << 300;
        QTest::newRow("label printer resolution") << "01.33.02.01.01.T.01.01/01.01.01.01.001/7" << "Meja" << 203;
    }
    void Decoded()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(int, dpi);
        const QImage image = RenderAssetLabel(Label(code, name), dpi);
        // A label is 50 mm wide at the given resolution. For example 50 * 300 / 25.4 ≈ 590.55
        // rounds to 591 pixels, and 50 * 203 / 25.4 ≈ 399.6 rounds to 400.
        QCOMPARE(image.width(), qRound(50 * dpi / 25.4));
        // The data tag with its spaces removed names the file, e.g. "usual code" gives
        // "labelusualcode.png", so each row writes its own image.
        const QString file = QDir(TempFolder()).filePath(QString("label%1.png").arg(QTest::currentDataTag()).remove(' '));
        QVERIFY(image.save(file));
        QCOMPARE(Decode(file), QStringList{code});
    }

    void Pdf_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("size"); // pdfinfo's page size in whole points
        // 25 labels at 24 to a sheet need 2 pages. 50 x 25 mm is about 141.7 x 70.9 points, which
        // is 142 x 71 in whole points. Three single labels take one page each.
        QTest::newRow("A4 sheets") << int(llSheetA4) << 25 << 2 << "595 x 842 pts (A4)";
        QTest::newRow("single labels") << int(llSingle) << 3 << 3 << "142 x 71 pts";
    }
    void Pdf()
    {
        QFETCH(int, layout);
        QFETCH(int, count);
        QFETCH(int, pages);
        QFETCH(QString, size);
        QList<TAssetLabel> labels;
        QStringList codes;
        for (int i = 1; i <= count; ++i) {
            // Padding to four digits ("0001" … "0025") makes the sorted list from Decode match the
            // creation order; unpadded, "10" would sort before "2".
            labels << Label(QString("12.33.74.05.04.25.05.01/02.03.04.03.001/%1").arg(i, 4, 10, QChar('0')));
            codes << labels.last().code;
        }
        const QString pdf = QDir(TempFolder()).filePath(QString("labels%1.pdf").arg(layout));
        QString error;
        QVERIFY2(ExportAssetLabelsPdf(pdf, labels, NLabelLayout(layout), &error), qPrintable(error));
        const QString info = Run("pdfinfo", {pdf});
        // The trailing \n stops "Pages: 25" from matching an expected 2.
        QVERIFY2(info.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(pages))), qPrintable(info));
        // The size text is escaped because "(A4)" contains regex parentheses.
        QVERIFY2(info.contains(QRegularExpression("Page size:\\s+" + QRegularExpression::escape(size))), qPrintable(info));
        // Every label of the first page scans back.
        const QString png = QDir(TempFolder()).filePath(QString("page%1").arg(layout));
        // Only page 1 is rendered at 300 dpi. -singlefile writes exactly png + ".png", without a
        // page-number suffix.
        Run("pdftoppm", {"-r", "300", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, png});
        // The first page holds 24 labels (3 x 8) on an A4 sheet, and one label in the single
        // layout.
        const QStringList firstPage = codes.mid(0, layout == llSheetA4 ? 24 : 1);
        QCOMPARE(Decode(png + ".png"), firstPage);
    }

    // The labels are pages of the report page model: 24 to an A4 sheet in a 3 x 8 grid, or one
    // 50 x 25 mm page each; the printer output of every report prints them (here to a PDF
    // printer) and the codes scan back.
    void PagesOfTheReportOutput_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("count");
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<QList<int>>("perPage");
        QTest::addColumn<QRectF>("last"); // the last label's place on its page, mm
        // The 26th label is the second one on the second sheet, so it takes the second cell of the
        // first row. Starting 66 mm, one column width, right of x 6, it sits at x 72.
        QTest::newRow("A4 sheets") << int(llSheetA4) << 26 << QSizeF(210, 297) << QList<int>{24, 2}
                                   << QRectF(72, 2, 66, 33.125);
        QTest::newRow("single labels") << int(llSingle) << 2 << QSizeF(50, 25) << QList<int>{1, 1}
                                       << QRectF(0, 0, 50, 25);
    }
    void PagesOfTheReportOutput()
    {
        QFETCH(int, layout);
        QFETCH(int, count);
        QFETCH(QSizeF, page);
        QFETCH(QList<int>, perPage);
        QFETCH(QRectF, last);
        QList<TAssetLabel> labels;
        for (int i = 1; i <= count; ++i)
            labels << Label(QString("01.02.03.04.05.06.07.08/02.03.04.03.001/%1").arg(i, 4, 10, QChar('0')));
        const TPageModel pages = AssetLabelPages(labels, NLabelLayout(layout));
        QCOMPARE(pages.Title, "Label Aset");
        QList<int> items;
        // Every page must have the row's size and contain only painted items, and the item counts
        // per page are collected in order for the comparison below.
        for (const TReportPage &each : pages.Pages) {
            QCOMPARE(each.SizeMM, page);
            items << each.Items.size();
            for (const TReportItem &item : each.Items)
                QCOMPARE(item.Kind, NReportItemKind::Painted);
        }
        QCOMPARE(items, perPage);
        QCOMPARE(pages.Pages.last().Items.last().Rect, last);

        const QString pdf = QDir(TempFolder()).filePath(QString("printed%1.pdf").arg(layout));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QString error;
        QVERIFY2(PrintReportTo(pages, printer, &error), qPrintable(error));
        const QString info = Run("pdfinfo", {pdf});
        // The number of printed pages must equal the number of pages in the model.
        QVERIFY2(info.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(perPage.size()))), qPrintable(info));
        const QString png = QDir(TempFolder()).filePath(QString("printed%1").arg(layout));
        Run("pdftoppm", {"-r", "300", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, png});
        QStringList firstPage;
        // The expected codes are the first perPage.first() labels, in creation order, which the
        // sorted Decode output also follows.
        for (int i = 0; i < perPage.first(); ++i)
            firstPage << labels.at(i).code;
        QCOMPARE(Decode(png + ".png"), firstPage);
    }
};

QTEST_MAIN(TAssetLabelsTest)
#include "AssetLabels.moc"
