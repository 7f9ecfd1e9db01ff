/*
 * Supplies the report tests with one fixture set. NewDepreciationData builds an in-memory table
 * whose values are all derived from the row index, and DepreciationTemplate lays out a grouped
 * list over the same field names. The company variable names and values are matched to each other
 * by position. The remaining helpers read a produced PDF back through the pdfinfo and pdftotext
 * programs, and they check text forms against snapshot files found through INV_SOURCE_DIR.
 */
#pragma once
// Sample data and templates shared by the report tests: a depreciation-like list with the
// three-line asset code, grouped by classification.

#include "report/data/ReportData.h"
#include "report/template/ReportTemplate.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QtTest>

// Worked example: for i = 9 the first line ends in 2016.01.01, the second number is 9 % 7 + 1 = 3,
// padded to 03, and the goods code ends in 000010.
inline QString ReportAssetCode(int i)
{
    // Location code, a line of dashes, goods code: three lines in one cell.
    return QStringLiteral("12.10.05.01.02.%1.01.01 \n -------------------------------------- \n 02.03.04.01.%2.%3")
        .arg(2015 + i % 8)
        .arg(i % 7 + 1, 2, 10, QChar('0'))
        .arg(i + 1, 6, 10, QChar('0'));
}

// Returns a heap object that the caller must delete; the tests hold it in a std::unique_ptr.
inline TMemoryReportData *NewDepreciationData(int rows, int groups = 3)
{
    auto *data = new TMemoryReportData({"golongan", "kodebarang", "nama", "merektipe", "tahun", "harga",
                                        "nilaipenyusutanpertahun", "masamanfaat", "nilaipenyusutan", "tanggal"});
    for (int i = 0; i < rows; ++i) {
        const int year = 2015 + i % 8;
        // The price grows by 250000 per row and stays in qint64 so that price * rate * years
        // cannot overflow an int. For i = 1: the price is 1250000, the year is 2016 and years is
        // 8, so the accumulated depreciation is 1250000 * 10 * 8 / 100 = 1000000.
        const qint64 price = 1000000 + qint64(i) * 250000;
        const int rate = 10;
        const int years = 2024 - year;
        // Group letters rise with the row index, so equal groups sit in consecutive rows. With
        // rows = 20 and groups = 3, rows 0 to 6 get A, rows 7 to 13 get B (7 * 3 / 20 = 1), and
        // rows 14 to 19 get C.
        data->AddRow({QStringLiteral("Golongan %1").arg(QChar('A' + (i * groups / qMax(1, rows)))), ReportAssetCode(i),
                      QStringLiteral("Barang nomor %1").arg(i + 1), QStringLiteral("Merek %1/ Tipe X%2").arg(i % 5).arg(i),
                      QString::number(year), QStringLiteral("%1.0000").arg(price), rate, years,
                      QStringLiteral("%1.000000").arg(price * rate * years / 100),
                      QDate(year, 3, 14)});
    }
    return data;
}

inline TReportTemplate DepreciationTemplate(const QString &paper = QStringLiteral("F4"), bool landscape = true,
                                            bool grouped = true)
{
    TReportTemplate t;
    t.Title = QStringLiteral("Daftar Penyusutan Alat");
    t.Paper = paper;
    t.Landscape = landscape;
    t.MarginsMM = QMarginsF(10, 10, 10, 10);
    t.ReportHeader = {{QStringLiteral("{{NamaPerusahaan}}"), Qt::AlignHCenter, QStringLiteral("Company")},
                      {QStringLiteral("{{AlamatPerusahaan}}"), Qt::AlignHCenter, QStringLiteral("Default")},
                      {QStringLiteral("DAFTAR PENYUSUTAN ALAT"), Qt::AlignHCenter, QStringLiteral("Title")}};
    // Helper that builds one column; by default it is left-aligned, has no format and has no
    // total.
    auto col = [](const char *field, const char *caption, double w, Qt::Alignment a = Qt::AlignLeft,
                  const char *format = "", NTotalKind total = NTotalKind::None) {
        TListColumn c;
        c.Field = field;
        c.Caption = caption;
        c.Width = w;
        c.Align = a;
        c.Format = format;
        c.Total = total;
        return c;
    };
    // The ten widths add up to 276, and the two Rp money columns carry sums.
    t.Columns = {col("#", "No", 9, Qt::AlignHCenter),
                 col("kodebarang", "Kode Lokasi / Kode Barang", 52),
                 col("nama", "Nama Barang", 40),
                 col("merektipe", "Merek / Tipe", 32),
                 col("tanggal", "Tanggal Perolehan", 26, Qt::AlignHCenter, "date"),
                 col("tahun", "Tahun", 13, Qt::AlignHCenter),
                 col("harga", "Harga Perolehan (Rp)", 32, Qt::AlignRight, "number:2", NTotalKind::Sum),
                 col("nilaipenyusutanpertahun", "Penyusutan / Tahun (%)", 20, Qt::AlignRight, "number"),
                 col("masamanfaat", "Masa Manfaat (Tahun)", 18, Qt::AlignRight, "number"),
                 col("nilaipenyusutan", "Akumulasi Penyusutan (Rp)", 34, Qt::AlignRight, "number:2", NTotalKind::Sum)};
    // Groups on golongan, which is the field NewDepreciationData fills with the rising group
    // letters.
    if (grouped) {
        TListGroup g;
        g.Field = QStringLiteral("golongan");
        g.Header = QStringLiteral("{{golongan}}");
        g.Footer = QStringLiteral("Jumlah {{golongan}}");
        t.Groups = {g};
    }
    t.TotalCaption = QStringLiteral("Jumlah Total");
    // Each signature block has seven lines: a heading, a role, three empty lines and then the name
    // and NIP placeholders.
    t.Signatures = {{{QStringLiteral("Mengetahui,"), QStringLiteral("Kepala SKPD"), QString(), QString(), QString(),
                      QStringLiteral("{{KepalaSKPD}}"), QStringLiteral("NIP. {{NIPSKPD}}")},
                     Qt::AlignHCenter},
                    {{QStringLiteral("{{Lokasi}}, {{TanggalCetak}}"), QStringLiteral("Pengurus Barang"), QString(), QString(),
                      QString(), QStringLiteral("{{PengurusBarang}}"), QStringLiteral("NIP. {{NIPPengurusBarang}}")},
                     Qt::AlignHCenter}};
    return t;
}

inline QStringList CompanyVariableNames()
{
    // There are eleven names, and each one pairs by index with the value at the same place in
    // CompanyVariableValues.
    return {"NamaPerusahaan", "AlamatPerusahaan", "TelpPerusahaan", "KepalaSKPD", "NIPSKPD", "PengurusBarang",
            "NIPPengurusBarang", "Lokasi", "Direktur", "NamaUser", "TanggalCetak"};
}

inline QVariantList CompanyVariableValues()
{
    return {"RSUD Sehat Sentosa", "Jl. Merdeka No. 10, Bandung", "022-123456", "dr. Budi Santoso",
            "19700101 199003 1 001", "Siti Aminah", "19800202 200501 2 002", "Bandung", "dr. Ani", "admin", "14 Maret 2024"};
}

// Runs a program and returns its standard output (empty when it fails).
inline QByteArray RunTool(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    // Waits up to 60 seconds. A crashed program reports exit code -1, and output is returned even
    // when the program failed.
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

inline int PdfPageCount(const QString &fileName)
{
    const QString info = QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {fileName}));
    // mid(6) skips the six characters of "Pages:". The result is -1 when no such line exists, for
    // example when pdfinfo did not run.
    for (const QString &line : info.split('\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

inline QString PdfPageText(const QString &fileName, int page)
{
    // Giving the same page to -f and -l extracts exactly one page, and "-" sends the text to
    // standard output.
    return QString::fromUtf8(RunTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                      QStringLiteral("-l"), QString::number(page), fileName, QStringLiteral("-")}));
}

inline QString ReportDataDir()
{
    return qEnvironmentVariable("INV_SOURCE_DIR") + QStringLiteral("/tests/data/report");
}

// Compares a page model's text form with tests/data/report/<name>.txt; with INV_UPDATE_SNAPSHOTS
// set it writes the file instead.
inline void CompareSnapshot(const QString &name, const QString &actual)
{
    const QString file = ReportDataDir() + '/' + name + QStringLiteral(".txt");
    if (qEnvironmentVariableIsSet("INV_UPDATE_SNAPSHOTS")) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
        return;
    }
    QFile in(file);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable("missing snapshot " + file));
    const QStringList expected = QString::fromUtf8(in.readAll()).split('\n');
    const QStringList got = actual.split('\n');
    // Compares lines up to the shorter list first so the first differing line is reported before
    // any length mismatch. A failed QVERIFY only returns from this helper, so callers must check
    // QTest::currentTestFailed.
    for (int i = 0; i < qMin(expected.size(), got.size()); ++i)
        QVERIFY2(expected[i] == got[i],
                 qPrintable(QStringLiteral("%1 line %2:\n  expected %3\n  actual   %4").arg(name).arg(i + 1).arg(expected[i], got[i])));
    QCOMPARE(got.size(), expected.size());
}

// A picture of one colour as PNG bytes, as the program stores a logo.
inline QByteArray PngBytes(int size, const QColor &color)
{
    // RGB32 has no alpha channel, so the PNG is fully opaque in the given colour.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
