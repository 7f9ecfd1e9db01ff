// Layout of list and document reports into the page model: page breaks, row growth, repeated
// column headers, group totals, "Halaman X dari Y", paper sizes and orientations, merge fields,
// number and date formats. Page models are compared as text snapshots.

#include "ReportTestData.h"

#include "report/layout/MergeFields.h"
#include "report/layout/ReportLayout.h"
#include "report/util/ReportFormat.h"

#include <QBuffer>
#include <QRegularExpression>
#include <memory>

namespace {
// Builds the sources every layout test passes to BuildReport: the main data under an alias, plus
// the company variable names and values from the test data. Only the pointer to the data is
// stored, so the data must outlive any report built from the result.
TReportSources Sources(const TReportData *main, const QString &alias = QStringLiteral("Nota"))
{
    TReportSources s;
    s.Main = main;
    s.Alias = alias;
    s.VariableNames = CompanyVariableNames();
    s.VariableValues = CompanyVariableValues();
    return s;
}

// Items of one kind whose text matches, on one page.
QList<TReportItem> TextsOn(const TPageModel &model, int page, const QString &contains)
{
    // ResolvedText is given the page count, so a footer matches as its final "Halaman X dari Y"
    // text. Items are returned by value.
    QList<TReportItem> found;
    for (const TReportItem &item : model.Pages[page].Items)
        // Wrapped texts match too: "Nama\nBarang" is "Nama Barang".
        if (item.Kind == NReportItemKind::Text
            && item.ResolvedText(model.PageCount()).replace('\n', ' ').contains(contains))
            found.append(item);
    return found;
}

} // namespace

// Each slot builds reports from in-memory data or shipped templates and checks the resulting page
// model. Each _data slot feeds its rows to the slot of the same name.
class TReportLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void DecimalFormat_data();
    void DecimalFormat();
    void DateFormat_data();
    void DateFormat();
    void MergeFields_data();
    void MergeFields();
    void Snapshots_data();
    void Snapshots();
    void PageBreaksRepeatHeaders_data();
    void PageBreaksRepeatHeaders();
    void RowGrowsWithText();
    void GroupTotals();
    void OverlongRowIsCut();
    void CellsBreakOnlyBetweenWords_data();
    void CellsBreakOnlyBetweenWords();
    void ShippedListTemplatesFit();
    void DocumentBlocks();
    void DocumentFlowsAcrossPages();
    void DocumentPageBreak();
    void ListKeepsSignatureWithLastRow_data();
    void ListKeepsSignatureWithLastRow();
    void DocumentKeepsSignatureTogether_data();
    void DocumentKeepsSignatureTogether();
    void DocumentLogo();
    void TemplateRoundTrip();
    void ShippedTemplatesLoad();
    void ShippedTemplatesPrintNipOnlyWithOne();
    void StyleSheet();
};

// "number" uses a dot for thousands and a comma for decimals, with no decimals unless "number:N"
// asks for N. Rounding is half up on the written decimal: 0.125 gives 0,13, and 99.4999999 gives
// 99 rather than 99.5 rounded again to 100. A value rounding to zero loses its minus sign.
// Non-numbers and an empty format return the text as given, and null gives an empty string.
void TReportLayoutTest::DecimalFormat_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("decimal text") << QVariant("10000000.0000") << "number" << "10.000.000";
    QTest::newRow("two decimals") << QVariant("1234567.5") << "number:2" << "1.234.567,50";
    QTest::newRow("rounding half up") << QVariant("0.125") << "number:2" << "0,13";
    QTest::newRow("negative") << QVariant("-4000000.00") << "number" << "-4.000.000";
    QTest::newRow("negative rounds to zero") << QVariant("-0.001") << "number:2" << "0,00";
    QTest::newRow("int") << QVariant(1234) << "number" << "1.234";
    QTest::newRow("double") << QVariant(2.5) << "number:1" << "2,5";
    QTest::newRow("huge") << QVariant("123456789012345678.1234") << "number:4" << "123.456.789.012.345.678,1234";
    QTest::newRow("not a number keeps text") << QVariant("abc") << "number" << "abc";
    QTest::newRow("null is empty") << QVariant() << "number" << "";
    QTest::newRow("no format") << QVariant("1500.00") << "" << "1500.00";
    QTest::newRow("rounded once, not twice") << QVariant("99.4999999") << "number" << "99";
    // Rounded from all seven decimals, 0.0049996 stays 0,00. Rounding first to six decimals would
    // give 0.005 and then 0,01.
    QTest::newRow("seventh decimal kept") << QVariant("0.0049996") << "number:2" << "0,00";
    QTest::newRow("eight decimals") << QVariant("0.12345678") << "number:8" << "0,12345678";
    // Forty digits go beyond a double's precision, yet every digit is kept and the .5 rounds the
    // last 0 up to 1.
    QTest::newRow("forty digits") << QVariant("1234567890123456789012345678901234567890.5") << "number"
                                  << "1.234.567.890.123.456.789.012.345.678.901.234.567.891";
    // The double is expected to round as its written .435 would, half up to ,44.
    QTest::newRow("double half cent") << QVariant(339866864350.435) << "number:2" << "339.866.864.350,44";
    QTest::newRow("double five decimals") << QVariant(999999999999.99) << "number:5" << "999.999.999.999,99000";
    QTest::newRow("double tiny") << QVariant(1.5e-7) << "number:7" << "0,0000002";
    // The copies list of a letter: numbered when it has more than one line.
    QTest::newRow("numbered lines") << QVariant("Kepala Dinas Kesehatan\r\n\r\n  Inspektorat \nArsip") << "numbered"
                                    << "1. Kepala Dinas Kesehatan\n2. Inspektorat\n3. Arsip";
    QTest::newRow("numbered, typed numbers replaced") << QVariant("1. Kepala Dinas\n2) Arsip\n- Bagian Umum") << "numbered"
                                                      << "1. Kepala Dinas\n2. Arsip\n3. Bagian Umum";
    // A single line is only trimmed, not numbered.
    QTest::newRow("numbered, one line as it is") << QVariant(" Arsip \n") << "numbered" << "Arsip";
}

void TReportLayoutTest::DecimalFormat()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    // The value's text is the third argument, and the "not a number" and "no format" rows expect
    // it back unchanged.
    QCOMPARE(FormatReportValue(format, value, value.toString()), expected);
}

// Month and day names are Indonesian. "mmmm" after a day is a month like "MMMM", while "nn" and
// "mm" after hours are minutes. Quoted text is copied, and a server date string is parsed before
// formatting. 17 March 2024 is a Sunday and prints as "Ahad".
void TReportLayoutTest::DateFormat_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    const QDateTime t(QDate(2024, 3, 14), QTime(9, 5, 7));
    QTest::newRow("long") << "dd MMMM yyyy" << QVariant(t) << "14 Maret 2024";
    QTest::newRow("day name") << "dddd, d mmmm yyyy" << QVariant(t) << "Kamis, 14 Maret 2024";
    QTest::newRow("short month") << "dd MMM yyyy HH:nn" << QVariant(t) << "14 Mar 2024 09:05";
    QTest::newRow("minutes after hours") << "hh:mm:ss" << QVariant(t) << "09:05:07";
    QTest::newRow("quoted text") << "'Tanggal' d/m/yy" << QVariant(t) << "Tanggal 14/3/24";
    QTest::newRow("server text") << "d MMMM yyyy" << QVariant("2024-12-01") << "1 Desember 2024";
    QTest::newRow("sunday") << "dddd" << QVariant(QDate(2024, 3, 17)) << "Ahad";
}

void TReportLayoutTest::DateFormat()
{
    QFETCH(QString, pattern);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    // QDateTime values are passed on as QDateTime; every other value goes to ReportDateTimeValue
    // as it is.
    QCOMPARE(FormatIndonesianDate(pattern, ReportDateTimeValue(value.typeId() == QMetaType::QDateTime
                                                                   ? QVariant(value.toDateTime())
                                                                   : value)),
             expected);
}

// A merge field names one of these: a dataset alias (spaces allowed) and a field, optionally
// quoted; a variable in any case; a field of another registered dataset; or a bare field of the
// current row. Any of them may be followed by a "|" format. Unknown names merge as empty, {{Page}}
// takes the context's page, {{Pages}} is left for ResolvedText, and an unclosed "{{" is kept as
// text.
void TReportLayoutTest::MergeFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("main alias with spaces") << "{{Barang Inventaris.nama}}" << "Barang nomor 2";
    QTest::newRow("quoted field") << "{{Barang Inventaris.\"nama\"}}" << "Barang nomor 2";
    QTest::newRow("variable other case") << "{{namaperusahaan}}" << "RSUD Sehat Sentosa";
    QTest::newRow("company dataset") << "{{company.NamaPerusahaan}}" << "PT Dataset";
    QTest::newRow("bare field of current row") << "{{tahun}}" << "2016";
    QTest::newRow("number format") << "Rp {{Barang Inventaris.harga|number:2}}" << "Rp 1.250.000,00";
    QTest::newRow("date format") << "{{tanggal|date:d MMMM yyyy}}" << "14 Maret 2016";
    QTest::newRow("upper") << "{{Lokasi|upper}}" << "BANDUNG";
    QTest::newRow("unknown is empty") << "[{{nothing.here}}][{{Nope}}]" << "[][]";
    QTest::newRow("page numbers") << "Halaman {{Page}} dari {{Pages}}" << "Halaman 3 dari {{Pages}}";
    QTest::newRow("unclosed braces kept") << "a {{b" << "a {{b";
}

void TReportLayoutTest::MergeFields()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The expected texts come from this data. With Row set to 1 the second row is merged, "Barang
    // nomor 2", whose year is 2016.
    std::unique_ptr<TReportData> data(NewDepreciationData(5));
    TMemoryReportData company({"NamaPerusahaan"});
    company.AddRow({"PT Dataset"});
    TReportSources sources = Sources(data.get(), QStringLiteral("Barang Inventaris"));
    // The Company dataset is registered beside the main data. {{company.NamaPerusahaan}} reaches
    // it through a lower-case alias and gives "PT Dataset", not the company variable.
    sources.Datasets.append({QStringLiteral("Company"), &company});
    TMergeContext merge(sources);
    merge.Row = 1;
    merge.Page = 3;
    QCOMPARE(merge.Merge(text), expected);
}

void TReportLayoutTest::Snapshots_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<int>("rows");
    QTest::newRow("A4 portrait") << "list-a4-portrait" << "A4" << false << false << 6;
    QTest::newRow("F4 landscape grouped") << "list-f4-landscape-grouped" << "F4" << true << true << 24;
}

// The page model's text dump is compared with the stored snapshot of the given name.
void TReportLayoutTest::Snapshots()
{
    QFETCH(QString, name);
    QFETCH(QString, paper);
    QFETCH(bool, landscape);
    QFETCH(bool, grouped);
    QFETCH(int, rows);
    std::unique_ptr<TReportData> data(NewDepreciationData(rows));
    TReportTemplate t = DepreciationTemplate(paper, landscape, grouped);
    // Portrait keeps columns 0, 1, 2, 5, 6 and 9 of the template, six of ten.
    if (!landscape) // a portrait list keeps the columns that fit the narrower paper
        t.Columns = {t.Columns[0], t.Columns[1], t.Columns[2], t.Columns[5], t.Columns[6], t.Columns[9]};
    const TReportSources sources = Sources(data.get());
    const TPageModel model = BuildReport(t, sources);
    CompareSnapshot(name, model.Dump());
}

void TReportLayoutTest::PageBreaksRepeatHeaders_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("A4 portrait") << "A4" << false << 210.0 << 297.0;
    QTest::newRow("A4 landscape") << "A4" << true << 297.0 << 210.0;
    QTest::newRow("F4 portrait") << "F4" << false << 215.0 << 330.0;
    QTest::newRow("F4 landscape") << "F4" << true << 330.0 << 215.0;
}

// 60 rows give more than one page on each paper. Every page must have the paper's size, with width
// and height swapped in landscape. Each page needs one caption row above all its rows and one
// footer below everything else, and the rows must add up to 60 over all pages.
void TReportLayoutTest::PageBreaksRepeatHeaders()
{
    QFETCH(QString, paper);
    QFETCH(bool, landscape);
    QFETCH(double, width);
    QFETCH(double, height);
    std::unique_ptr<TReportData> data(NewDepreciationData(60));
    const TReportTemplate t = DepreciationTemplate(paper, landscape);
    const TReportSources sources = Sources(data.get());
    const TPageModel model = BuildReport(t, sources);
    QVERIFY(model.PageCount() > 1);
    int rowsSeen = 0;
    for (int p = 0; p < model.PageCount(); ++p) {
        const TReportPage &page = model.Pages[p];
        QCOMPARE(page.SizeMM, QSizeF(width, height));
        // Column captions on every page, above every row of that page.
        const QList<TReportItem> captions = TextsOn(model, p, QStringLiteral("Nama Barang"));
        QCOMPARE(captions.size(), 1);
        const QList<TReportItem> footer = TextsOn(model, p, QStringLiteral("Halaman"));
        QCOMPARE(footer.size(), 1);
        QCOMPARE(footer.first().ResolvedText(model.PageCount()),
                 QStringLiteral("Halaman %1 dari %2").arg(p + 1).arg(model.PageCount()));
        // The lowest bottom of any text but the footer; it must end above the footer's top.
        double lowest = 0;
        for (const TReportItem &item : page.Items) {
            if (item.Kind != NReportItemKind::Text)
                continue;
            if (item.Text.startsWith(QLatin1String("Barang nomor ")))
                QVERIFY(item.Rect.top() > captions.first().Rect.bottom());
            if (!item.Text.startsWith(QLatin1String("Halaman")))
                lowest = qMax(lowest, item.Rect.bottom());
        }
        // Nothing runs into the footer or the bottom margin.
        QVERIFY2(lowest < footer.first().Rect.top(), qPrintable(QString::number(lowest)));
        rowsSeen += TextsOn(model, p, QStringLiteral("Barang nomor ")).size();
    }
    QCOMPARE(rowsSeen, 60); // every row exactly once
    // The report header only on the first page, the signatures only on the last.
    QCOMPARE(TextsOn(model, 0, QStringLiteral("DAFTAR PENYUSUTAN ALAT")).size(), 1);
    QCOMPARE(TextsOn(model, 1, QStringLiteral("DAFTAR PENYUSUTAN ALAT")).size(), 0);
    QCOMPARE(TextsOn(model, model.PageCount() - 1, QStringLiteral("dr. Budi Santoso")).size(), 1);
}

void TReportLayoutTest::RowGrowsWithText()
{
    TMemoryReportData data({"kodebarang", "nama"});
    data.AddRow({"satu baris", "A"});
    data.AddRow({ReportAssetCode(1), "B"});
    data.AddRow({"kata kata yang cukup panjang untuk dibungkus menjadi beberapa baris di kolom sempit", "C"});
    TReportTemplate t;
    TListColumn code;
    code.Field = "kodebarang";
    code.Caption = "Kode";
    code.Width = 55;
    TListColumn name;
    name.Field = "nama";
    name.Caption = "Nama";
    name.Width = 20;
    t.Columns = {code, name};
    // With FitWidth off the columns keep their widths of 55 and 20, so text wraps within them.
    t.FitWidth = false;
    const TReportSources sources = Sources(&data);
    const TPageModel model = BuildReport(t, sources);
    QCOMPARE(model.PageCount(), 1);
    const TReportItem one = TextsOn(model, 0, "satu baris").first();
    const TReportItem three = TextsOn(model, 0, "12.10.05").first();
    const TReportItem wrapped = TextsOn(model, 0, "kata kata").first();
    // The asset code's explicit line breaks are kept, two of them for three lines, and its second
    // line starts with dashes.
    QCOMPARE(three.Text.count('\n'), 2); // explicit line breaks kept, spaces around them trimmed
    QVERIFY(three.Text.split('\n')[1].startsWith(QLatin1String("-----")));
    QVERIFY(wrapped.Text.count('\n') >= 1);
    // A row is as tall as its tallest cell: three lines make the cell exactly three times a
    // one-line row.
    QCOMPARE(three.Rect.height(), 3 * one.Rect.height());
    // The neighbour cell of the three-line row is as tall as the row: its rectangle frames it.
    const TReportItem b = TextsOn(model, 0, "B").first();
    QCOMPARE(b.Rect.top(), three.Rect.top());
    // Rows follow each other without gaps.
    QVERIFY(qAbs(TextsOn(model, 0, "C").first().Rect.top() - (three.Rect.bottom() + 2 * 0.6)) < 0.01);
}

// Rows are grouped by golongan, with a header and footer per group and a grand total for the
// summed harga column. Reading order puts the page footer first. The group sums are 1000000.50 +
// 2500000.25 = 3500000.75 and 300000000.00, and the grand total is 303500000.75, each printed with
// two decimals.
void TReportLayoutTest::GroupTotals()
{
    TMemoryReportData data({"golongan", "harga"});
    data.AddRow({"Alat Berat", "1000000.50"});
    data.AddRow({"Alat Berat", "2500000.25"});
    data.AddRow({"Kendaraan", "300000000.00"});
    TReportTemplate t;
    TListColumn g;
    g.Field = "golongan";
    g.Caption = "Golongan";
    g.Width = 60;
    TListColumn h;
    h.Field = "harga";
    h.Caption = "Harga";
    h.Width = 40;
    h.Format = "number:2";
    h.Total = NTotalKind::Sum;
    h.Align = Qt::AlignRight;
    t.Columns = {g, h};
    t.Groups = {{"golongan", "Golongan: {{golongan}}", "Jumlah {{golongan}}", false}};
    t.TotalCaption = "Jumlah Total";
    const TReportSources sources = Sources(&data);
    const TPageModel model = BuildReport(t, sources);
    const QStringList texts = model.PageText(0).split('\n', Qt::SkipEmptyParts);
    const QStringList expected = {"Halaman 1 dari 1", "Golongan", "Harga", "Golongan: Alat Berat", "Alat Berat", "1.000.000,50",
                                  "Alat Berat", "2.500.000,25", "Jumlah Alat Berat", "3.500.000,75",
                                  "Golongan: Kendaraan", "Kendaraan", "300.000.000,00", "Jumlah Kendaraan",
                                  "300.000.000,00", "Jumlah Total", "303.500.000,75"};
    QCOMPARE(texts, expected);
}

// A single cell of 400 lines cannot fit one page. It is cut above 282 mm on the first page, the
// next row begins the second, and there are exactly two pages in all.
void TReportLayoutTest::OverlongRowIsCut()
{
    TMemoryReportData data({"isi"});
    data.AddRow({QString("baris\n").repeated(400)});
    data.AddRow({"sesudahnya"});
    TReportTemplate t;
    TListColumn c;
    c.Field = "isi";
    c.Caption = "Isi";
    t.Columns = {c};
    const TReportSources sources = Sources(&data);
    const TPageModel model = BuildReport(t, sources);
    QCOMPARE(model.PageCount(), 2);
    QVERIFY(TextsOn(model, 0, "baris").first().Rect.bottom() < 297 - 15);
    QCOMPARE(TextsOn(model, 1, "sesudahnya").size(), 1);
}

namespace {
// Whether some text of the model has the text as one of its lines, or (words) as a whole word
// of one of its lines.
bool HasLine(const TPageModel &model, const QString &text, bool asWord)
{
    for (const TReportPage &page : model.Pages)
        for (const TReportItem &item : page.Items) {
            if (item.Kind != NReportItemKind::Text)
                continue;
            // With asWord, a line is split on spaces and the text must be one whole word of it.
            // Otherwise the whole trimmed line must equal the text.
            for (const QString &line : item.Text.split('\n'))
                if (asWord ? line.split(' ', Qt::SkipEmptyParts).contains(text) : line.trimmed() == text)
                    return true;
        }
    return false;
}
} // namespace

// Three cases: widths kept as written with FitWidth off; widths six times too wide squeezed onto
// A4; and the narrow 130 mm paper of the "custom" row, where the fonts are expected to shrink.
void TReportLayoutTest::CellsBreakOnlyBetweenWords_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<double>("widthScale");
    QTest::addColumn<bool>("fitWidth");
    QTest::addColumn<bool>("smallerFonts");
    QTest::newRow("narrow widths kept") << "A4" << 1.0 << false << false;
    QTest::newRow("wider than the paper") << "A4" << 6.0 << true << false;
    QTest::newRow("narrow paper") << "custom" << 1.0 << true << true;
}

void TReportLayoutTest::CellsBreakOnlyBetweenWords()
{
    QFETCH(QString, paper);
    QFETCH(double, widthScale);
    QFETCH(bool, fitWidth);
    QFETCH(bool, smallerFonts);
    TMemoryReportData data({"nama", "kelamin", "tanggal", "harga"});
    // Twelve rows with alternating gender text, birth dates a year apart and the same amount, so
    // the total is 12 × 491934000.00 = 5903208000.00.
    for (int i = 0; i < 12; ++i)
        data.AddRow({QStringLiteral("Pegawai Nomor %1").arg(i + 1), i % 2 ? "Perempuan" : "Laki-laki",
                     QDate(1980 + i, 9, 28), QStringLiteral("491934000.00")});
    TReportTemplate t;
    t.Paper = paper;
    t.PaperSizeMM = QSizeF(130, 200);
    t.Landscape = false;
    t.FitWidth = fitWidth;
    auto col = [&](const char *field, const char *caption, double w, const char *format = "") {
        TListColumn c;
        c.Field = field;
        c.Caption = caption;
        c.Width = w * widthScale;
        c.Format = format;
        // Only the number-formatted column is summed.
        c.Total = QByteArray(format).startsWith("number") ? NTotalKind::Sum : NTotalKind::None;
        return c;
    };
    t.Columns = {col("#", "No", 3), col("nama", "Nama Pegawai", 30), col("kelamin", "Jenis Kelamin", 8),
                 col("tanggal", "Tanggal Lahir", 12, "date"), col("harga", "Harga Perolehan", 14, "number:2")};
    t.TotalCaption = QStringLiteral("Jumlah");
    const TPageModel model = BuildReport(t, Sources(&data));

    // Row numbers, dates, amounts and the total stay on one line each.
    QStringList whole{QStringLiteral("5.903.208.000,00")};
    // The total, each row number, and each row's formatted date and amount must stand as a whole
    // line of some text, so none was broken.
    for (int r = 0; r < data.RowCount(); ++r)
        whole << QString::number(r + 1) << FormatReportValue("date", data.Value(r, 2), QString())
              << FormatReportValue("number:2", data.Value(r, 3), QString());
    for (const QString &text : whole)
        QVERIFY2(HasLine(model, text, false), qPrintable(text + "\n" + model.Dump()));
    // Words of names and captions are never split.
    for (const char *word : {"Perempuan", "Laki-laki", "Pegawai", "Nomor", "No", "Kelamin", "Perolehan", "Lahir"})
        QVERIFY2(HasLine(model, QString::fromLatin1(word), true), word);
    // The table stays on the paper; only a paper too narrow for the texts makes the fonts smaller.
    const TReportItem amount = TextsOn(model, 0, "491.934.000,00").first();
    // Only the narrow-paper case prints the amount below 9 points.
    QCOMPARE(amount.Font.pointSizeF() < 9, smallerFonts);
    // Every item on the first page ends within the right margin, with a 0.01 mm tolerance.
    for (const TReportItem &item : model.Pages[0].Items)
        QVERIFY(item.Rect.right() <= t.PageSizeMM().width() - t.MarginsMM.right() + 0.01);
}

void TReportLayoutTest::ShippedListTemplatesFit()
{
    // Every list the program ships fits its paper as written, with every caption word whole at the
    // template's own font size.
    const QDir folder(qEnvironmentVariable("INV_SOURCE_DIR") + QStringLiteral("/resources/report"));
    for (const QString &name : folder.entryList({QStringLiteral("*.tqr")}, QDir::Files)) {
        TReportTemplate t;
        QVERIFY(t.Load(folder.filePath(name)));
        // Templates without columns are skipped here.
        if (t.Columns.isEmpty())
            continue;
        double total = 0;
        QStringList fields;
        for (const TListColumn &c : t.Columns) {
            total += c.Width;
            fields << c.Field;
        }
        // Column widths as written must add up to no more than the paper width less both side
        // margins.
        const double available = t.PageSizeMM().width() - t.MarginsMM.left() - t.MarginsMM.right();
        QVERIFY2(total <= available, qPrintable(QStringLiteral("%1: %2 mm on %3 mm").arg(name).arg(total).arg(available)));
        TMemoryReportData data(fields);
        // One row of "1" in every field is enough to lay out the column header.
        data.AddRow(QVariantList(fields.size(), QStringLiteral("1")));
        const TPageModel model = BuildReport(t, Sources(&data));
        const double headerSize = t.Styles.Font(QStringLiteral("ColumnHeader")).pointSizeF();
        for (const TListColumn &c : t.Columns) {
            bool found = false;
            for (const TReportItem &item : model.Pages[0].Items)
                if (item.Kind == NReportItemKind::Text && QString(item.Text).replace('\n', ' ').simplified() == c.Caption.simplified()) {
                    found = true;
                    QCOMPARE(item.Font.pointSizeF(), headerSize);
                }
            QVERIFY2(found, qPrintable(name + ": " + c.Caption));
        }
    }
}

// A document body: {{#group jenis}} makes a block per run of equal jenis, and {{#repeat}} inside
// it repeats for each row of that run. The page footer is cleared, so only the body's lines are
// compared.
void TReportLayoutTest::DocumentBlocks()
{
    TMemoryReportData data({"jenis", "keterangan", "nomor"});
    data.AddRow({"Menimbang", "bahwa pertama", "12/PER/2024"});
    data.AddRow({"Menimbang", "bahwa kedua", "12/PER/2024"});
    data.AddRow({"Mengingat", "undang-undang", "12/PER/2024"});
    TReportTemplate t;
    t.Body = NReportBody::Document;
    t.PageFooter.clear();
    t.Html = QStringLiteral("<p>Nomor: {{Nota.nomor}} &amp; {{NAMAPERUSAHAAN}}</p>"
                            "<p>{{#group jenis}}</p><p><b>{{jenis}}:</b></p>"
                            "<p>{{#repeat}}</p><p>- {{keterangan}}</p><p>{{/repeat}}</p><p>{{/group}}</p>"
                            "<p>Selesai &lt;{{Judul}}&gt;</p>");
    TReportSources sources = Sources(&data);
    sources.VariableNames << "Judul";
    // A variable value with tags must print its tags as text, so merged values are not read as
    // markup.
    sources.VariableValues << "<b>bukan tebal</b>";
    const TPageModel model = BuildReport(t, sources);
    QCOMPARE(model.PageCount(), 1);
    // Fragments of one line are separate texts; join each line's pieces.
    QStringList lines;
    double lastTop = -1;
    for (const TReportItem &item : model.Pages[0].Items) {
        if (item.Kind != NReportItemKind::Text)
            continue;
        // Items whose tops differ by no more than 0.5 mm are joined as one line.
        if (qAbs(item.Rect.top() - lastTop) > 0.5 || lines.isEmpty())
            lines.append(item.Text);
        else
            lines.last() += item.Text;
        lastTop = item.Rect.top();
    }
    // "&amp;" and "&lt;…&gt;" are decoded while the merged tags stay literal, and the variable
    // name matches in capitals.
    const QStringList expected = {"Nomor: 12/PER/2024 & RSUD Sehat Sentosa", "Menimbang:", "- bahwa pertama",
                                  "- bahwa kedua", "Mengingat:", "- undang-undang", "Selesai <<b>bukan tebal</b>>"};
    QCOMPARE(lines, expected);
    // The <b> around the jenis caption becomes a bold font.
    QVERIFY(TextsOn(model, 0, "Menimbang:").first().Font.bold());
}

void TReportLayoutTest::DocumentFlowsAcrossPages()
{
    // 120 table rows flow over at least three F4 portrait pages. Each page has the page header and
    // the resolved footer, and every row falls between them.
    std::unique_ptr<TReportData> data(NewDepreciationData(120));
    TReportTemplate t;
    t.Body = NReportBody::Document;
    t.Paper = "F4";
    t.PageHeader = {{"Surat {{NamaPerusahaan}}", Qt::AlignLeft, QString()}};
    t.Html = "<h2 align=\"center\">Lampiran</h2><table border=\"1\" cellpadding=\"2\">{{#repeat}}<tr><td>{{nama}}</td>"
             "<td align=\"right\">{{harga|number}}</td></tr>{{/repeat}}</table><p>Akhir lampiran.</p>";
    const TReportSources sources = Sources(data.get());
    const TPageModel model = BuildReport(t, sources);
    QVERIFY(model.PageCount() >= 3);
    int rows = 0;
    for (int p = 0; p < model.PageCount(); ++p) {
        QCOMPARE(model.Pages[p].SizeMM, QSizeF(215, 330));
        QCOMPARE(TextsOn(model, p, "Surat RSUD").size(), 1);
        const TReportItem footer = TextsOn(model, p, "Halaman").first();
        QCOMPARE(footer.ResolvedText(model.PageCount()), QString("Halaman %1 dari %2").arg(p + 1).arg(model.PageCount()));
        const TReportItem header = TextsOn(model, p, "Surat RSUD").first();
        for (const TReportItem &item : model.Pages[p].Items) {
            if (item.Kind == NReportItemKind::Text && item.Text.startsWith(QLatin1String("Barang nomor"))) {
                ++rows;
                QVERIFY(item.Rect.top() > header.Rect.bottom());
                QVERIFY(item.Rect.bottom() < footer.Rect.top());
            }
        }
    }
    QCOMPARE(rows, 120);
    QCOMPARE(TextsOn(model, model.PageCount() - 1, "Akhir lampiran.").size(), 1);
    // The table has cell borders.
    int rects = 0;
    for (const TReportItem &item : model.Pages[0].Items)
        rects += item.Kind == NReportItemKind::Rect;
    // More than 20 rectangles on the first page show the cells' borders.
    QVERIFY(rects > 20);
}

void TReportLayoutTest::DocumentPageBreak()
{
    TMemoryReportData data({"judul"});
    data.AddRow({"Satu"});
    data.AddRow({"Dua"});
    TReportTemplate t;
    t.Body = NReportBody::Document;
    t.Html = "{{#repeat}}<p style=\"page-break-before:always\">Bab {{judul}}</p>{{/repeat}}";
    // Every paragraph breaks before itself, so the test checks that no empty first page is left
    // and that the second chapter starts near the top of page 2, above 20 mm.
    const TPageModel model = BuildReport(t, Sources(&data));
    // The break before the first paragraph gives no empty first page.
    QCOMPARE(model.PageCount(), 2);
    QCOMPARE(TextsOn(model, 0, "Bab Satu").size(), 1);
    QCOMPARE(TextsOn(model, 1, "Bab Dua").size(), 1);
    QVERIFY(TextsOn(model, 1, "Bab Dua").first().Rect.top() < 20);
}

void TReportLayoutTest::ListKeepsSignatureWithLastRow_data()
{
    // Over this range of rows the signatures reach the end of a page at every possible place.
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("grouped");
    // 40 row counts, each grouped and ungrouped, make 80 rows in all.
    for (int n = 1; n <= 40; ++n) {
        QTest::newRow(qPrintable(QStringLiteral("%1 rows, grouped").arg(n))) << n << true;
        QTest::newRow(qPrintable(QStringLiteral("%1 rows").arg(n))) << n << false;
    }
}

void TReportLayoutTest::ListKeepsSignatureWithLastRow()
{
    QFETCH(int, rows);
    QFETCH(bool, grouped);
    // Whatever row count pushes the signatures over a page end, the last page must hold the
    // signatures, the grand total and the last row together, with every row printed once.
    std::unique_ptr<TReportData> data(NewDepreciationData(rows));
    const TReportTemplate t = DepreciationTemplate(QStringLiteral("F4"), true, grouped);
    const TReportSources sources = Sources(data.get());
    const TPageModel model = BuildReport(t, sources);
    const int last = model.PageCount() - 1;
    // The signatures, the grand total and the last row on the last page, every row once.
    QCOMPARE(TextsOn(model, last, QStringLiteral("Pengurus Barang")).size(), 1);
    QCOMPARE(TextsOn(model, last, QStringLiteral("Jumlah Total")).size(), 1);
    QVERIFY2(!TextsOn(model, last, QStringLiteral("Barang nomor %1").arg(rows)).isEmpty(), qPrintable(model.PageText(last)));
    int seen = 0;
    for (int p = 0; p <= last; ++p)
        seen += TextsOn(model, p, QStringLiteral("Barang nomor ")).size();
    QCOMPARE(seen, rows);
}

void TReportLayoutTest::DocumentKeepsSignatureTogether_data()
{
    // Filler lines before the signature block: over this range the block reaches the end of the
    // first page at every possible place.
    QTest::addColumn<int>("lines");
    // Line counts from 44 to 80 in steps of 3, thirteen rows.
    for (int n = 44; n <= 80; n += 3)
        QTest::newRow(qPrintable(QStringLiteral("%1 lines").arg(n))) << n;
}

void TReportLayoutTest::DocumentKeepsSignatureTogether()
{
    QFETCH(int, lines);
    TMemoryReportData data({"nama"});
    data.AddRow({"Nama Penanda Tangan"});
    TReportTemplate t;
    t.Body = NReportBody::Document;
    t.Paper = "A4";
    for (int i = 1; i <= lines; ++i)
        t.Html += QStringLiteral("<p style=\"margin:0\">Baris %1</p>").arg(i);
    // The signature block is a right-hand table cell holding the position, three empty paragraphs
    // and the name. Position and name must land on the same page, together with the last filler
    // line, and neither the first line nor "Tembusan" may be lost.
    t.Html += "<table width=\"100%\"><tr><td width=\"50%\"></td><td><p align=\"center\">Direktur,</p>"
              "<p>&nbsp;</p><p>&nbsp;</p><p>&nbsp;</p><p align=\"center\"><b>{{nama}}</b></p></td></tr></table>"
              "<p>Tembusan</p>";
    const TPageModel model = BuildReport(t, Sources(&data));
    int position = -1, name = -1;
    for (int p = 0; p < model.PageCount(); ++p) {
        if (!TextsOn(model, p, "Direktur,").isEmpty())
            position = p;
        if (!TextsOn(model, p, "Nama Penanda Tangan").isEmpty())
            name = p;
    }
    QVERIFY(position >= 0);
    QCOMPARE(name, position);
    // The block never stands alone at the top of a page: the letter's last line is above it.
    QVERIFY2(!TextsOn(model, position, QStringLiteral("Baris %1").arg(lines)).isEmpty(),
             qPrintable(model.PageText(position)));
    // Nothing before or after the block is lost.
    QVERIFY(!TextsOn(model, 0, "Baris 1").isEmpty());
    QCOMPARE(TextsOn(model, model.PageCount() - 1, "Tembusan").size(), 1);
}

void TReportLayoutTest::DocumentLogo()
{
    // A 40 × 20 JPEG is merged into an img src and into a bare paragraph, and both must become
    // images of the decoded size.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(logo.save(&buffer, "JPG"));
    TMemoryReportData company({"NamaPerusahaan", "Logo"});
    company.AddRow({"RS Contoh", jpeg});
    TMemoryReportData data({"nomor"});
    data.AddRow({"1"});
    TReportTemplate t;
    t.Body = NReportBody::Document;
    t.Html = "<p><img src=\"{{Company.Logo}}\" width=\"80\"/> {{Company.NamaPerusahaan}}</p><p>{{Company.Logo}}</p>";
    TReportSources sources = Sources(&data);
    sources.Datasets.append({"Company", &company});
    const TPageModel model = BuildReport(t, sources);
    QList<TReportItem> images;
    for (const TReportItem &item : model.Pages[0].Items)
        if (item.Kind == NReportItemKind::Image)
            images.append(item);
    QCOMPARE(images.size(), 2);
    QCOMPARE(images[0].Image.size(), QSize(40, 20));
    // width 80 px at 96 dpi = 21.2 mm, height in proportion.
    QVERIFY(qAbs(images[0].Rect.width() - 80 * 25.4 / 96) < 0.2);
    QVERIFY(qAbs(images[0].Rect.height() - 40 * 25.4 / 96) < 0.2);
    QCOMPARE(TextsOn(model, 0, "RS Contoh").size(), 1);
}

void TReportLayoutTest::TemplateRoundTrip()
{
    // A template saved and loaded again must give the same JSON, with page size, columns, totals
    // and styles intact. The changed Title style makes the round trip carry a non-default style.
    TReportTemplate t = DepreciationTemplate("F4", true);
    t.Styles.Set("Title", TTextStyle{"Times New Roman", 14, 1, 0, QColor("#112233"), QColor()});
    QTemporaryDir dir;
    const QString file = dir.filePath("PenyusutanAlat.tqr");
    QVERIFY(t.Save(file));
    TReportTemplate back;
    QVERIFY(back.Load(file));
    QCOMPARE(back.ToJson(), t.ToJson());
    QCOMPARE(back.PageSizeMM(), QSizeF(330, 215));
    QCOMPARE(back.Columns.size(), 10);
    QCOMPARE(back.Columns[6].Total, NTotalKind::Sum);
    QCOMPARE(back.Styles.Font("Title").family(), QString("Times New Roman"));
    QCOMPARE(back.Styles.TextColor("Title"), QColor("#112233"));
    // The catalogue's names map onto our files.
    QCOMPARE(ReportTemplateFileName("/x/report/PenyusutanAlat.fr3"), QString("/x/report/PenyusutanAlat.tqr"));
    QCOMPARE(ReportTemplateFileName("/x/report/DataLokasi"), QString("/x/report/DataLokasi.tqr"));
    // Bad JSON and a missing file must both fail, and bad JSON also fills the error text.
    QString error;
    QVERIFY(!back.FromJson("{ not json", &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!back.Load(dir.filePath("missing.tqr"), &error));
}

void TReportLayoutTest::ShippedTemplatesLoad()
{
    // Every template the program ships reads back and lays out over rows holding its fields.
    const QDir folder(qEnvironmentVariable("INV_SOURCE_DIR") + QStringLiteral("/resources/report"));
    const QStringList files = folder.entryList({QStringLiteral("*.tqr")}, QDir::Files);
    for (const QString &name : files) {
        TReportTemplate t;
        QString error;
        QVERIFY2(t.Load(folder.filePath(name), &error), qPrintable(name + ": " + error));
        QStringList fields;
        for (const TListColumn &c : t.Columns)
            fields << c.Field;
        for (const TListGroup &g : t.Groups)
            fields << g.Field;
        TMemoryReportData data(fields);
        for (int r = 0; r < 30; ++r) {
            QVariantList row;
            for (int f = 0; f < fields.size(); ++f)
                row << QVariant(QStringLiteral("%1").arg(r * 1000 + f));
            data.AddRow(row);
        }
        const TPageModel model = BuildReport(t, Sources(&data));
        QVERIFY2(model.PageCount() >= 1, qPrintable(name));
        // The first page must show "Halaman 1" unless the template has no page footer.
        QVERIFY2(model.PageText(0).contains(QStringLiteral("Halaman 1")) || t.PageFooter.isEmpty(), qPrintable(name));
    }
}

void TReportLayoutTest::ShippedTemplatesPrintNipOnlyWithOne()
{
    // A signature's "NIP." label stands in every template the program ships only inside an if
    // block on its own value, so a signer without a NIP gets no bare label. (A label with no
    // field at all is a blank to fill in by hand and is left alone.)
    const QDir folder(qEnvironmentVariable("INV_SOURCE_DIR") + QStringLiteral("/resources/report"));
    // Matches "NIP", an optional dot, spaces and colon, then "{{", and captures the field name.
    static const QRegularExpression label(QStringLiteral("NIP\\.? *:? *\\{\\{ *(\\w+)"));
    for (const QString &name : folder.entryList({QStringLiteral("*.tqr")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (QRegularExpressionMatchIterator it = label.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString field = m.captured(1);
            // The nearest "{{#if field}}" before the label must come after the nearest "{{/if}}"
            // before it. In "{{#if NIPSKPD}}NIP. {{NIPSKPD}}{{/if}}" the if opens before the label
            // and nothing closes it in between.
            const qsizetype opened = text.lastIndexOf(QStringLiteral("{{#if ") + field + QStringLiteral("}}"), m.capturedStart());
            const qsizetype closed = text.lastIndexOf(QStringLiteral("{{/if}}"), m.capturedStart());
            QVERIFY2(opened >= 0 && opened > closed,
                     qPrintable(name + ": " + text.mid(m.capturedStart(), 40) + " outside an if block on " + field));
        }
    }
}

void TReportLayoutTest::StyleSheet()
{
    // Without a style.fs3 beside the template, its own styles stay. A sheet then written there is
    // merged in: the [Default] font and size reach Data, and ColumnHeader gets its fill and colour
    // while staying bold. Lines sets the line width, the unknown section is ignored, and Title
    // keeps its 12 points.
    QTemporaryDir dir;
    const QString templateFile = dir.filePath("DataLokasi.tqr");
    TReportTemplate t;
    ApplyFolderStyleSheet(t, templateFile); // no style.fs3: the template's own styles stay
    QCOMPARE(t.Styles.Font("Data").pointSizeF(), 9.0);
    QCOMPARE(t.Styles.Font("Data").family(), QString("Arial"));
    QFile sheet(dir.filePath("style.fs3"));
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.write("; house style\n[Default]\nFont=DejaVu Sans\nSize=8\n[ColumnHeader]\nFill=#c0c0ff\nColor=navy\n"
                "[Lines]\nWidth=0.4\nColor=#333333\n[Unknown]\nFoo=bar\n");
    sheet.close();
    ApplyFolderStyleSheet(t, templateFile);
    QCOMPARE(t.Styles.Font("Data").pointSizeF(), 8.0);
    QCOMPARE(t.Styles.Font("Data").family(), QString("DejaVu Sans"));
    QCOMPARE(t.Styles.Font("Title").pointSizeF(), 12.0); // the template's own setting stays
    QVERIFY(t.Styles.Font("ColumnHeader").bold());
    QCOMPARE(t.Styles.Fill("ColumnHeader"), QColor("#c0c0ff"));
    QCOMPARE(t.Styles.TextColor("ColumnHeader"), QColor("navy"));
    QCOMPARE(t.Styles.LineWidth(), 0.4);
    // Written back and read again it gives the same styles.
    TReportStyle again;
    QFile out(dir.filePath("copy.fs3"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(t.Styles.ToStyleSheet().toUtf8());
    out.close();
    QVERIFY(again.LoadStyleSheet(out.fileName()));
    QCOMPARE(again.ToStyleSheet(), t.Styles.ToStyleSheet());
}

QTEST_MAIN(TReportLayoutTest)
#include "ReportLayout.moc"
