// The report windows on a 1024x768 screen: the preview window and the template designer fit
// the screen, and the designer's live preview shows a readable page beside the column form.
// Under the offscreen platform the test gives itself a 1024x768 screen; under a real display
// (xvfb-run -s "-screen 0 1024x768x24") it uses that one.

#include "ReportTestData.h"

#include "report/widgets/KvReport.h"
#include "report/designer/ReportDesigner.h"
#include "report/widgets/ReportPreview.h"
#include "report/widgets/ReportPreviewWindow.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTemporaryDir>
#include <memory>

namespace {
// The depreciation list of the tests with its rows, its template saved in the folder given.
void PrepareDepreciationReport(TKvReport &report, TReportData *data, const QTemporaryDir &dir)
{
    QVERIFY(DepreciationTemplate().Save(dir.filePath("PenyusutanAlat.tqr")));
    report.FileName = dir.filePath("PenyusutanAlat.fr3");
    report.SetReportData(data);
    report.SetVariables(CompanyVariableNames(), CompanyVariableValues());
}

void VerifyOnScreen(QWidget *window)
{
    const QRect area = window->screen()->availableGeometry();
    QVERIFY2(area.width() <= 1024 && area.height() <= 768, "the test needs a 1024x768 screen");
    const QRect frame = window->frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 outside the screen")
                                                  .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
}
} // namespace

class TReportSmallScreenTest : public QObject {
    Q_OBJECT
private slots:
    void PreviewWindowFits();
    void DesignerShowsThePage();
};

void TReportSmallScreenTest::PreviewWindowFits()
{
    std::unique_ptr<TReportData> data(NewDepreciationData(20));
    QTemporaryDir dir;
    TKvReport report;
    PrepareDepreciationReport(report, data.get(), dir);
    if (QTest::currentTestFailed())
        return;
    report.Preview();
    auto *window = qobject_cast<TReportPreviewWindow *>(report.PreviewWidget()->window());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    VerifyOnScreen(window);
    report.ClosePreview();
}

void TReportSmallScreenTest::DesignerShowsThePage()
{
    std::unique_ptr<TReportData> data(NewDepreciationData(8));
    QTemporaryDir dir;
    TKvReport report;
    PrepareDepreciationReport(report, data.get(), dir);
    if (QTest::currentTestFailed())
        return;
    report.Design();
    QPointer<TReportDesigner> designer = report.Designer();
    QVERIFY(designer);
    QVERIFY(QTest::qWaitForWindowExposed(designer));
    VerifyOnScreen(designer);
    // The preview takes a good share of the window and its page is drawn at a readable width.
    QVERIFY2(designer->Preview->width() >= designer->width() * 35 / 100,
             qPrintable(QStringLiteral("preview %1 of %2 px").arg(designer->Preview->width()).arg(designer->width())));
    QVERIFY(designer->Preview->PageCount() >= 1);
    const int pageWidth = designer->Preview->PageImage(0).width();
    QVERIFY2(pageWidth >= 300, qPrintable(QString::number(pageWidth)));
    // The canvas in the scroll area is as wide as the page it shows, not left at an older size.
    const QWidget *canvas = designer->Preview->findChild<QScrollArea *>()->widget();
    QVERIFY2(canvas->width() >= pageWidth, qPrintable(QStringLiteral("%1 < %2").arg(canvas->width()).arg(pageWidth)));
    delete designer.data();
}

int main(int argc, char **argv)
{
    // The offscreen platform's screen is 800x600 unless told otherwise.
    QTemporaryDir config;
    if (qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen"))) {
        const QString file = config.filePath(QStringLiteral("screen.json"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(R"({"screens": [{"name": "layar", "x": 0, "y": 0, "width": 1024, "height": 768,
                     "logicalDpi": 96, "logicalBpi": 96, "dpr": 1}]})");
        out.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.toLocal8Bit());
    }
    QApplication app(argc, argv);
    TReportSmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ReportSmallScreen.moc"
