// A 10,000-row depreciation-like list laid out and written to PDF, against a plain QPdfWriter
// loop that draws the same text lines at the same places (no layout, no grid). Prints pages per
// second, the ratio of the two, and the time until the first page is laid out.

#include "BenchTools.h"

#include "report/data/ReportData.h"
#include "report/layout/ReportLayout.h"
#include "report/model/PagePainter.h"
#include "report/output/PageOutput.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Builds an in-memory table of depreciation-like rows whose nine column names match the fields the
// template's columns name; the caller owns the returned object. Row i gets year 2010 + i % 14 and
// price 1,000,000 + (i % 977) × 125,000. For i = 0 that is 2010, 1,000,000, a period of 2024 −
// 2010 = 14, and an accumulated value of 1,000,000 × 5 × 14 / 100 = 700,000.
TMemoryReportData *NewData(int rows)
{
    auto *data = new TMemoryReportData({"golongan", "kodebarang", "nama", "merektipe", "tahun", "harga",
                                        "nilaipenyusutanpertahun", "masamanfaat", "nilaipenyusutan"});
    for (int i = 0; i < rows; ++i) {
        const int year = 2010 + i % 14;
        const qint64 price = 1000000 + qint64(i % 977) * 125000;
        // The group label changes every 1000 rows, so 10,000 rows give ten groups, each with a
        // header and a subtotal. The code column holds three text lines (two codes around a dashed
        // rule), so those cells are taller than one line.
        data->AddRow({QStringLiteral("Golongan %1").arg(i / 1000 + 1),
                      QStringLiteral("12.10.05.01.02.%1.01.01 \n -------------------------------------- \n "
                                     "02.03.04.01.%2.%3")
                          .arg(year)
                          .arg(i % 7 + 1, 2, 10, QChar('0'))
                          .arg(i + 1, 6, 10, QChar('0')),
                      QStringLiteral("Barang inventaris nomor %1").arg(i + 1), QStringLiteral("Merek %1/ Tipe %2").arg(i % 9).arg(i % 13),
                      QString::number(year), QStringLiteral("%1.0000").arg(price), 5, 2024 - year,
                      QStringLiteral("%1.0000").arg(price * 5 * (2024 - year) / 100)});
    }
    return data;
}

// F4 landscape list with a centred company line and title, one group level on golongan, and sums
// under the price and accumulated-depreciation columns.
TReportTemplate Template()
{
    TReportTemplate t;
    t.Title = QStringLiteral("Daftar Penyusutan Alat");
    t.Paper = QStringLiteral("F4");
    t.Landscape = true;
    t.MarginsMM = QMarginsF(10, 10, 10, 10);
    t.ReportHeader = {{QStringLiteral("{{NamaPerusahaan}}"), Qt::AlignHCenter, QStringLiteral("Company")},
                      {QStringLiteral("DAFTAR PENYUSUTAN ALAT"), Qt::AlignHCenter, QStringLiteral("Title")}};
    // Shorthand for a list column, defaulting to left alignment, no format and no total.
    auto col = [](const char *f, const char *c, double w, Qt::Alignment a = Qt::AlignLeft, const char *fmt = "",
                  NTotalKind total = NTotalKind::None) { return TListColumn{f, c, w, a, fmt, total}; };
    t.Columns = {col("#", "No", 10, Qt::AlignHCenter), col("kodebarang", "Kode Lokasi / Kode Barang", 55),
                 col("nama", "Nama Barang", 50), col("merektipe", "Merek / Tipe", 35),
                 col("tahun", "Tahun", 15, Qt::AlignHCenter),
                 col("harga", "Harga", 35, Qt::AlignRight, "number:2", NTotalKind::Sum),
                 col("nilaipenyusutanpertahun", "% / Tahun", 18, Qt::AlignRight, "number"),
                 col("masamanfaat", "Masa", 15, Qt::AlignRight, "number"),
                 col("nilaipenyusutan", "Akumulasi Penyusutan", 37, Qt::AlignRight, "number:2", NTotalKind::Sum)};
    // The header caption and the subtotal caption both take the group's value through the
    // {{golongan}} placeholder.
    t.Groups = {{QStringLiteral("golongan"), QStringLiteral("{{golongan}}"), QStringLiteral("Jumlah {{golongan}}"), false}};
    t.TotalCaption = QStringLiteral("Jumlah Total");
    return t;
}

// The reference: the same text lines drawn one by one at the positions the layout chose.
double PlainLoop(const TPageModel &model, const QString &file)
{
    QElapsedTimer timer;
    timer.start();
    // The timer starts before the writer is created, so setting up the writer counts toward the
    // plain loop's time, as it does for the engine's export.
    QPdfWriter writer(file);
    writer.setResolution(1200);
    // Same paper, orientation and zero margins as the template, so the laid-out positions can be
    // used without any offset.
    writer.setPageSize(QPageSize(QSizeF(215, 330), QPageSize::Millimeter));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // Scale from millimetres to 1200-dpi device units, about 47.24 units per mm.
    const double s = 1200 / 25.4;
    for (int p = 0; p < model.PageCount(); ++p) {
        // The writer already holds one page, so a new page is added only before the second and
        // later pages.
        if (p > 0)
            writer.newPage();
        for (const TReportItem &item : model.Pages[p].Items) {
            // Only text is drawn, so grid lines, rules and any other non-text items are left out
            // of the comparison.
            if (item.Kind != NReportItemKind::Text)
                continue;
            painter.setFont(item.Font);
            const QStringList lines = item.Text.split('\n');
            for (int i = 0; i < lines.size(); ++i)
                painter.drawText(QPointF(item.Rect.x() * s, (item.Rect.y() + (i + 0.8) * item.LineHeight) * s), lines[i]);
        }
    }
    painter.end();
    return timer.elapsed() / 1000.0;
}
} // namespace

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless one is already set, so the benchmark runs without a
    // display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    // The first argument gives the row count; otherwise 10,000 rows are used.
    const int rows = argc > 1 ? atoi(argv[1]) : 10000;
    std::unique_ptr<TMemoryReportData> data(NewData(rows));
    const TReportTemplate t = Template();
    TReportSources sources;
    // The layout reads rows through a raw pointer, so data must outlive the layout; the unique_ptr
    // keeps it alive until main returns.
    sources.Main = data.get();
    sources.Alias = QStringLiteral("Nota");
    sources.VariableNames = {QStringLiteral("NamaPerusahaan")};
    sources.VariableValues = {QStringLiteral("RSUD Sehat Sentosa")};
    QTemporaryDir dir;

    QElapsedTimer timer;
    timer.start();
    TPageModel model;
    // The timer is never restarted, so the readings are cumulative. layoutAll includes the first
    // page, and engine includes both layout and export.
    TReportLayout layout(t, sources);
    layout.LayoutNextPage(model);
    const double firstPage = timer.nsecsElapsed() / 1e9;
    // Continues from the page already laid out into the same model.
    layout.LayoutAll(model);
    const double layoutAll = timer.nsecsElapsed() / 1e9;
    QString error;
    if (!ExportPdf(model, dir.filePath(QStringLiteral("report.pdf")), &error)) {
        fprintf(stderr, "PDF failed: %s\n", qPrintable(error));
        return 1;
    }
    const double engine = timer.nsecsElapsed() / 1e9;
    // The plain loop draws from the same model, so both files have the same page count.
    const double plain = PlainLoop(model, dir.filePath(QStringLiteral("plain.pdf")));

    const int pages = model.PageCount();
    printf("rows                        %d\n", rows);
    printf("pages                       %d\n", pages);
    printf("first page laid out         %.3f s (target < 1 s)\n", firstPage);
    printf("layout of all pages         %.3f s\n", layoutAll);
    printf("engine: layout + PDF        %.3f s = %.1f pages/s\n", engine, pages / engine);
    printf("plain QPdfWriter text loop  %.3f s = %.1f pages/s\n", plain, pages / plain);
    printf("ratio engine / plain        %.2f (target within 4)\n", engine / plain);
    Bench::PrintGoal(QString("report_pdf: %1-row depreciation list to PDF (%2 pages) vs plain QPdfWriter loop").arg(rows).arg(pages),
                     QString("%1x (%2 s vs %3 s, %4 pages/s)")
                         .arg(engine / plain, 0, 'f', 2)
                         .arg(engine, 0, 'f', 2)
                         .arg(plain, 0, 'f', 2)
                         .arg(pages / engine, 0, 'f', 0),
                     "within 4x", engine / plain <= 4);
    Bench::PrintGoal("report_pdf: first page laid out", QString("%1 ms").arg(firstPage * 1000, 0, 'f', 0), "under 1 s",
                     firstPage < 1);
    return 0;
}
