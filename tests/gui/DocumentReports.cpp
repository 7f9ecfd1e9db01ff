// The printed regulations, decisions, instructions, circulars, procedures and agreements: the
// shipped document templates laid out over rows shaped like the report statements' (one row
// per regulation line, in the order the server gives them), the number formats and blocks the
// templates use, long texts flowing over pages, and the procedure table's header on every page.

#include "ReportTestData.h"

#include "report/layout/MergeFields.h"
#include "report/layout/ReportLayout.h"
#include "report/util/ReportFormat.h"

#include <QRegularExpression>

namespace {
// Tests the printed document reports in two layers. First, FormatReportValue's formats and
// TMergeContext's repeat, group and if blocks are checked directly against small fixed inputs.
// Then page models are built with BuildReport from shipped templates, which Shipped loads, over
// in-memory rows, with TCompany supplying the company dataset and variables to every build.
// AddRegulationLines orders regulation rows as the server does, AllText flattens a model's text
// for matching and OutsideTheBody lists texts drawn past the page body. These helpers back the
// snapshot, closing-sentence, grouping, table-break, page-flow, procedure-header and letterhead
// checks. RegulationFields gives, in order, the columns AddRegulationLines fills.
const QStringList RegulationFields = {"nomor", "instansi", "tgldibuat", "judul", "jenis", "keterangan", "nmrterbilang"};

// The company as the launcher hands it: the variables and the "Company" dataset.
struct TCompany {
    // One row with the company's columns; the Logo column holds PNG bytes from PngBytes, so
    // templates that draw the logo get a real image.
    TMemoryReportData Data{{"NamaPerusahaan", "AlamatPerusahaan", "TelpPerusahaan", "FaxPerusahaan", "Logo"}};
    TCompany()
    {
        Data.AddRow({"RSUD Kota Semarang", "Jl. Fatmawati No. 1, Semarang", "(024) 6711500", "(024) 6711501", PngBytes(40, Qt::darkGreen)});
    }
    // Hands main out as the main dataset under the alias "Nota" and Data as "Company".
    // VariableNames and VariableValues are paired by position and both have six entries. The
    // returned struct holds pointers only, so main and this TCompany must outlive the build; the
    // Direktur value is the name LongTextsFlowOverPages expects on the last page.
    TReportSources Sources(const TReportData *main) const
    {
        TReportSources s;
        s.Main = main;
        s.Alias = QStringLiteral("Nota");
        s.Datasets = {{QStringLiteral("Company"), &Data}};
        s.VariableNames = QStringList{"NamaPerusahaan", "AlamatPerusahaan", "TelpPerusahaan", "NamaUser", "Direktur",
                                      "Lokasi"};
        s.VariableValues = QVariantList{"RSUD Kota Semarang", "Jl. Fatmawati No. 1, Semarang", "(024) 6711500", "Admin",
                                        "dr. Susi Herawati, M.Kes", "Semarang"};
        return s;
    }
};

// Reads the template from INV_SOURCE_DIR/resources/report/<name>. A failed Load only logs a
// warning and returns the template as Load left it, so a missing file surfaces later as a failed
// comparison in the calling test.
TReportTemplate Shipped(const QString &name)
{
    TReportTemplate t;
    const QString file = qEnvironmentVariable("INV_SOURCE_DIR") + QStringLiteral("/resources/report/") + name;
    QString error;
    if (!t.Load(file, &error))
        qWarning("%s", qPrintable(error));
    return t;
}

// Rows of a regulation in the order the server reads its lines: by line number, then group.
void AddRegulationLines(TMemoryReportData &data, const QString &title, const QList<QPair<QString, QString>> &lines)
{
    // How many lines each group has had so far; this gives each line its place within its own
    // group, starting at 1.
    QMap<QString, int> counts;
    QList<QPair<int, QVariantList>> rows;
    static const QStringList order = {"menimbang", "mengingat", "menetapkan", "kepada", "menginstruksikan"};
    for (const auto &line : lines) {
        const int idx = ++counts[line.first];
        // The sort key is place*10 plus the group's index in order. The first "mengingat" line
        // gets 1*10+1 = 11 and the second "menimbang" line gets 2*10+0 = 20, so all first lines
        // come before all second lines. The nmrterbilang column gets the place in words from
        // IndonesianNumberWords; the number, institution and date are the same on every row.
        rows.append({idx * 10 + int(order.indexOf(line.first)),
                     {"001/Per.Dir/RSUD/I/2026", "RSUD", "2026-01-06 09:00:00", title, line.first, line.second,
                      IndonesianNumberWords(idx)}});
    }
    // A stable sort keeps input order for equal keys. Equal keys arise only for groups missing
    // from order, whose indexOf is -1.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &row : rows)
        data.AddRow(row.second);
}

// Every text of the model, in drawing order, with runs of white space made one space.
QString AllText(const TPageModel &model)
{
    // The space after each page keeps the last word of one page from fusing with the first word of
    // the next. simplified() then turns newlines and runs of spaces into one space, so counts and
    // regexes match across line and page breaks.
    QString all;
    for (int p = 0; p < model.PageCount(); ++p)
        all += model.PageText(p) + ' ';
    return all.simplified();
}

// Texts drawn past the page's lower margin, or past its right edge.
QStringList OutsideTheBody(const TPageModel &model, const TReportTemplate &t)
{
    // Only text items are checked. The bottom is measured against the page height minus the bottom
    // margin, with 0.01 mm allowed for rounding; the right edge is measured against the full page
    // width, not the right margin.
    QStringList outside;
    const QSizeF page = t.PageSizeMM();
    for (const TReportPage &p : model.Pages)
        for (const TReportItem &item : p.Items)
            if (item.Kind == NReportItemKind::Text &&
                (item.Rect.bottom() > page.height() - t.MarginsMM.bottom() + 0.01 || item.Rect.right() > page.width()))
                outside << item.Text;
    return outside;
}
} // namespace

// QtTest runs each private slot as a test, feeding a slot X the rows declared by X_data. FCompany
// is shared by all builds, so its Data outlives every TReportSources handed out.
class TDocumentReportsTest : public QObject {
    Q_OBJECT
    TCompany FCompany;

private slots:
    // Rows of format, raw value and the exact string expected. "letter" goes on past "z" as "aa",
    // and a numeric string such as "3" counts as a number.
    void NumberFormats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letter 1") << "letter" << QVariant(1) << "a";
        QTest::newRow("letter 26") << "letter" << QVariant(26) << "z";
        QTest::newRow("letter 27") << "letter" << QVariant(27) << "aa";
        QTest::newRow("letter text") << "letter" << QVariant("3") << "c";
        QTest::newRow("ordinal 1") << "ordinal" << QVariant(1) << "KESATU";
        QTest::newRow("ordinal 2") << "ordinal" << QVariant(2) << "KEDUA";
        QTest::newRow("ordinal 10") << "ordinal" << QVariant(10) << "KESEPULUH";
        QTest::newRow("ordinal 11") << "ordinal" << QVariant(11) << "KESEBELAS";
        QTest::newRow("ordinal 12") << "ordinal" << QVariant(12) << "KEDUA BELAS";
        QTest::newRow("ordinal 21") << "ordinal" << QVariant(21) << "KEDUA PULUH SATU";
        QTest::newRow("ordinal 100") << "ordinal" << QVariant(100) << "KESERATUS";
        QTest::newRow("words 2024") << "words" << QVariant(2024) << "dua ribu dua puluh empat";
        QTest::newRow("words 1500000") << "words" << QVariant(1500000) << "satu juta lima ratus ribu";
        QTest::newRow("words 1000") << "words" << QVariant(1000) << "seribu";
        QTest::newRow("words 118") << "words" << QVariant(118) << "seratus delapan belas";
        QTest::newRow("roman 4") << "roman" << QVariant(4) << "IV";
        QTest::newRow("roman 1994") << "roman" << QVariant(1994) << "MCMXCIV";
        QTest::newRow("mod 2 odd") << "mod:2" << QVariant(3) << "1";
        QTest::newRow("mod 2 even") << "mod:2" << QVariant(4) << "0";
        QTest::newRow("mod 3") << "mod:3" << QVariant("7") << "1";
        // "mod" with no divisor or with divisor 0 gives the value back unchanged rather than
        // failing.
        QTest::newRow("mod without divisor") << "mod" << QVariant(5) << "5";
        QTest::newRow("mod 0") << "mod:0" << QVariant(5) << "5";
        // A civil servant's number is grouped 8-6-1-3; anything else is left as it is.
        QTest::newRow("nip 18 digits") << "nip" << QVariant("198107212004071001") << "19810721 200407 1 001";
        QTest::newRow("nip padded") << "nip" << QVariant(" 197001011995032001 ") << "19700101 199503 2 001";
        QTest::newRow("nip short") << "nip" << QVariant("12345") << "12345";
        QTest::newRow("nip grouped already") << "nip" << QVariant("19700101 199503 2 001") << "19700101 199503 2 001";
        // Quantities: as many decimals as they have, up to the most, at least the least.
        QTest::newRow("number 0-4 whole") << "number:0-4" << QVariant("1250.0000") << "1.250";
        QTest::newRow("number 0-4 half") << "number:0-4" << QVariant("2.5000") << "2,5";
        QTest::newRow("number 0-4 rounded") << "number:0-4" << QVariant("0.123456") << "0,1235";
        QTest::newRow("number 2-4 whole") << "number:2-4" << QVariant("3") << "3,00";
        QTest::newRow("number 2 kept") << "number:2" << QVariant("2.5") << "2,50";
        // A letter's body that ends with a closing sentence of its own ("ya"), and one that does not.
        QTest::newRow("closed by Demikian") << "closed" << QVariant("Mohon bantuan.\nDemikian kami sampaikan.") << "ya";
        QTest::newRow("closed by thanks") << "closed" << QVariant("Mohon bantuan. Atas perhatiannya kami ucapkan "
                                                                   "terima kasih.\n\n") << "ya";
        QTest::newRow("closed in the same line") << "closed" << QVariant("Mohon data aset. demikian, terimakasih")
                                                 << "ya";
        QTest::newRow("not closed") << "closed" << QVariant("Demikian pula data aset perlu dikirim. Mohon segera.")
                                    << "";
        QTest::newRow("thanks earlier only") << "closed" << QVariant("Terima kasih atas data bulan lalu.\nMohon data "
                                                                      "bulan ini.") << "";
        QTest::newRow("closed empty") << "closed" << QVariant("") << "";
        // What is not a counting number is printed as it is.
        QTest::newRow("letter 0") << "letter" << QVariant(0) << "0";
        QTest::newRow("ordinal negative") << "ordinal" << QVariant(-2) << "-2";
        QTest::newRow("letter text") << "letter" << QVariant("satu") << "satu";
        QTest::newRow("ordinal empty") << "ordinal" << QVariant() << "";
    }
    void NumberFormats()
    {
        QFETCH(QString, format);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        // The third argument is the value's text form, which the format falls back on when it
        // cannot handle the value.
        QCOMPARE(FormatReportValue(format, value, value.toString()), expected);
    }

    void Blocks_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        // Rows as the server reads a regulation's lines: line 1 of each group, then line 2 ...
        QTest::newRow("filtered repeat numbers its own rows")
            << "{{#repeat jenis=menimbang}}[{{# | letter}} {{keterangan}}]{{/repeat}}"
               "{{#repeat jenis=menetapkan}}[{{# | ordinal}} {{keterangan}}]{{/repeat}}"
            << "[a t1][b t2][KESATU d1][KEDUA d2]";
        // Only i1 has jenis mengingat, so the group's inner repeat sees one row, numbered 1.
        QTest::newRow("group of one value")
            << "{{#group jenis=mengingat}}<{{jenis}}:{{#repeat}}{{#}}.{{keterangan}} {{/repeat}}>{{/group}}"
            << "<mengingat:1.i1 >";
        // No row has jenis kepada, so the whole block, text included, disappears, leaving "ab".
        QTest::newRow("group of a missing value is left out") << "a{{#group jenis=kepada}}Kepada{{/group}}b" << "ab";
        // MENIMBANG matches the two lower-case menimbang rows, which are numbered 1 and 2.
        QTest::newRow("value case ignored") << "{{#repeat jenis=MENIMBANG}}{{#}}{{/repeat}}" << "12";
        QTest::newRow("plain repeat numbers every row") << "{{#repeat}}{{#}}{{/repeat}}" << "12345";
        QTest::newRow("no number outside a repeat") << "[{{#}}]" << "[]";
        // FaxPerusahaan is "123", so the block prints. Email is an empty string, so the plain if
        // drops its text and the negated if prints "-".
        QTest::newRow("if with a value") << "{{#if Company.FaxPerusahaan}}Fax {{Company.FaxPerusahaan}}{{/if}}"
                                         << "Fax 123";
        QTest::newRow("if without a value") << "{{#if Company.Email}}Email{{/if}}{{#if !Company.Email}}-{{/if}}"
                                            << "-";
        QTest::newRow("if equal") << "{{#repeat}}{{#if jenis=menetapkan}}{{keterangan}}{{/if}}{{/repeat}}" << "d1d2";
        // Over five rows, # | mod:2 is 1 on rows 1, 3 and 5 and 0 on rows 2 and 4, giving
        // L1R2L3R4L5.
        QTest::newRow("if on the row number alternates")
            << "{{#repeat}}{{#if # | mod:2=1}}L{{#}}{{/if}}{{#if # | mod:2=0}}R{{#}}{{/if}}{{/repeat}}" << "L1R2L3R4L5";
        // The menetapkan repeat numbers d1 and d2 as 1 and 2 before the if is tested, so only d2
        // passes mod:2=0.
        QTest::newRow("filtered repeat numbers before its if")
            << "{{#repeat jenis=menetapkan}}{{#if # | mod:2=0}}{{keterangan}}{{/if}}{{/repeat}}" << "d2";
        // nomor is "N1", so the outer if holds and the inner negated if drops its "x".
        QTest::newRow("nested if") << "{{#if nomor}}{{#if !nomor}}x{{/if}}y{{/if}}" << "y";
    }
    void Blocks()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        // Five rows in the server's interleaved order, which the block cases above trace their
        // expectations through.
        TMemoryReportData data({"nomor", "jenis", "keterangan"});
        data.AddRow({"N1", "menimbang", "t1"});
        data.AddRow({"N1", "mengingat", "i1"});
        data.AddRow({"N1", "menetapkan", "d1"});
        data.AddRow({"N1", "menimbang", "t2"});
        data.AddRow({"N1", "menetapkan", "d2"});
        // Company row for the if cases: a fax value and an empty Email.
        TMemoryReportData company({"FaxPerusahaan", "Email"});
        company.AddRow({"123", ""});
        TReportSources sources;
        sources.Main = &data;
        sources.Alias = QStringLiteral("Nota");
        sources.Datasets = {{QStringLiteral("Company"), &company}};
        // A merge context built without variables, so only the main rows and the Company dataset
        // can be referenced.
        TMergeContext merge(sources);
        // The whole html string is merged and compared exactly, so any stray whitespace from the
        // block markers would fail.
        QCOMPARE(merge.MergeDocument(html, nullptr), expected);
    }

    // A snapshot name paired with the shipped template file it renders.
    void Snapshots_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("regulation") << "document-regulation" << "Adm_Reg_1.tqr";
        QTest::newRow("decision") << "document-decision" << "Adm_Reg_2.tqr";
        QTest::newRow("agreement") << "document-agreement" << "Adm_Reg_6.tqr";
    }
    // The agreement template gets its own single row of parties and dates. The regulation and
    // decision templates get seven regulation lines through AddRegulationLines. Each build must
    // keep every text inside the body before its dump is compared with the stored snapshot.
    void Snapshots()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        const TReportTemplate t = Shipped(file);
        TMemoryReportData data;
        // The agreement row's isi holds a newline, so the snapshot also covers a multi-line body.
        if (file == QLatin1String("Adm_Reg_6.tqr")) {
            data.SetFieldNames({"nomor", "judul", "tglterbit", "tempat", "pihak1nama", "pihak1wn", "pihak1ktp",
                                "pihak1pekerjaan", "pihak1alamat", "pihak2nama", "pihak2wn", "pihak2ktp",
                                "pihak2pekerjaan", "pihak2alamat", "isi", "saksi1nama", "saksi2nama",
                                "terbilangtglterbit", "terbilangtahunterbit", "namabulan", "namahari"});
            data.AddRow({"001/S.PER-EKS/RSUD/I/2026", "Kerja Sama Pemeliharaan Alat Kesehatan", "2026-01-28 09:00:00",
                         "Semarang", "dr. Bambang Setiawan, M.Kes", "Indonesia", "3374011503680001", "Direktur RSUD",
                         "Jl. Kedungmundu Raya No. 34, Semarang", "PT Medika Teknik Utama", "Indonesia",
                         "3374000000000120", "Direktur Utama", "Jl. Majapahit No. 100, Semarang",
                         "Para pihak sepakat mengadakan kerja sama pemeliharaan alat kesehatan.\nPasal 1: jangka waktu "
                         "satu tahun.",
                         "Siti Aminah, S.E., Ak.", "Sugeng Haryanto", "Dua Puluh Delapan", "Dua Ribu Dua Puluh Enam",
                         "Januari", "Rabu"});
        } else {
            data.SetFieldNames(RegulationFields);
            AddRegulationLines(data, "Kebijakan Pelayanan Rumah Sakit",
                               {{"menimbang", "bahwa mutu pelayanan perlu ditingkatkan;"},
                                {"menimbang", "bahwa perlu ditetapkan dengan peraturan Direktur;"},
                                {"mengingat", "Undang-Undang Nomor 17 Tahun 2023 tentang Kesehatan;"},
                                {"mengingat", "Peraturan Pemerintah Nomor 47 Tahun 2021;"},
                                {"mengingat", "Peraturan Menteri Dalam Negeri Nomor 19 Tahun 2016;"},
                                {"menetapkan", "Ketentuan ini berlaku bagi seluruh unit kerja."},
                                {"menetapkan", "Ketentuan ini mulai berlaku pada tanggal ditetapkan."}});
        }
        const TPageModel model = BuildReport(t, FCompany.Sources(&data));
        QVERIFY(OutsideTheBody(model, t).isEmpty());
        CompareSnapshot(name, model.Dump());
    }

    // A letter whose typed text already ends with a closing sentence prints that one only; without
    // one the template's own closing follows the text, once.
    void ClosingSentenceOnce_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("closing"); // how the template's own closing begins
        QTest::newRow("ordinary letter") << "a_suratbiasa.tqr" << "Demikian atas perhatiannya";
        QTest::newRow("power of attorney") << "g_suratkuasa.tqr" << "Demikian surat kuasa ini";
        QTest::newRow("memorandum") << "j_memorandum.tqr" << "Demikian atas perhatiannya";
        QTest::newRow("announcement") << "k_pengumuman.tqr" << "Demikian pengumuman ini";
        QTest::newRow("official report") << "o_beritaacara.tqr" << "Demikian berita acara ini";
        QTest::newRow("recommendation") << "q_rekomendasi.tqr" << "Demikian rekomendasi ini";
        QTest::newRow("statement") << "t_suratpernyataan.tqr" << "Demikian surat pernyataan ini";
        QTest::newRow("agreement") << "Adm_Reg_6.tqr" << "Demikian perjanjian ini";
    }
    // printed builds a one-row report with only nomor and isi, plus the company sources, and
    // returns its flattened text.
    void ClosingSentenceOnce()
    {
        QFETCH(QString, file);
        QFETCH(QString, closing);
        const TReportTemplate t = Shipped(file);
        auto printed = [&](const QString &body) {
            TMemoryReportData data({"nomor", "isi"});
            data.AddRow({"001/X/2026", body});
            return AllText(BuildReport(t, FCompany.Sources(&data)));
        };
        const QString open = printed("Mohon bantuan pendataan aset ruangan.");
        // With no closing in the body, the template's closing appears exactly once and is the only
        // "Demikian" printed.
        QCOMPARE(open.count(closing), 1);
        QCOMPARE(open.count("Demikian"), 1);
        const QString closed = printed("Mohon bantuan pendataan aset ruangan.\nDemikian kami sampaikan, atas "
                                       "kerja samanya diucapkan terima kasih.");
        // With the body's own closing, the template's closing is dropped entirely and "Demikian"
        // still appears once.
        QCOMPARE(closed.count(closing), 0);
        QCOMPARE(closed.count("Demikian kami sampaikan"), 1);
        QCOMPARE(closed.count("Demikian"), 1);
    }

    void RegulationLinesInTheirGroups()
    {
        // The lines come interleaved from the server; each group prints its own, numbered in order.
        TMemoryReportData data(RegulationFields);
        // AddRegulationLines puts these in the order M1 G1 T1 M2 G2 T2 (keys 10, 11, 12, 20, 21,
        // 22), so the template must regroup them.
        AddRegulationLines(data, "Judul", {{"menimbang", "M1"}, {"menimbang", "M2"}, {"mengingat", "G1"},
                                           {"mengingat", "G2"}, {"menetapkan", "T1"}, {"menetapkan", "T2"}});
        const TPageModel model = BuildReport(Shipped("Adm_Reg_2.tqr"), FCompany.Sources(&data));
        const QString text = AllText(model);
        // menimbang lines are lettered a., b., mengingat lines numbered 1., 2., and menetapkan
        // lines take ordinals. The ".*" allows any text between MEMUTUSKAN: and KESATU, and on
        // failure the flattened text is printed.
        const QRegularExpression order(
            "Menimbang : a\\. M1 b\\. M2 Mengingat : 1\\. G1 2\\. G2 MEMUTUSKAN: .* KESATU : T1 KEDUA : T2");
        QVERIFY2(order.match(text).hasMatch(), qPrintable(text));
    }

    // Rows of a table with grid lines are not torn over a page break: both lines of every row
    // are on one page, whatever the height of the text above the table.
    void TableRowsStayWhole_data()
    {
        // 0 to 8 paragraphs before the table move the table's start, and so where the page break
        // falls among its rows.
        QTest::addColumn<int>("above"); // paragraphs before the table
        for (int above : {0, 1, 2, 3, 5, 8})
            QTest::newRow(qPrintable(QStringLiteral("%1 above").arg(above))) << above;
    }
    // An inline A4 document with a bordered table whose header row sits in thead and whose
    // repeated rows each print "awalN" and "akhirN" on two lines. The dataset's only column, x, is
    // unused; it just supplies 60 rows.
    void TableRowsStayWhole()
    {
        QFETCH(int, above);
        TReportTemplate t;
        t.Body = NReportBody::Document;
        t.Paper = QStringLiteral("A4");
        t.Html = QStringLiteral("<p>judul</p>").repeated(above) +
                 QStringLiteral("<table border=\"1\" cellpadding=\"4\" width=\"100%\"><thead><tr><th>No</th><th>Isi</th>"
                                "</tr></thead>{{#repeat}}<tr><td>{{#}}</td><td>awal{{#}}<br/>akhir{{#}}</td></tr>"
                                "{{/repeat}}</table>");
        TMemoryReportData data({"x"});
        for (int i = 0; i < 60; ++i)
            data.AddRow({QString::number(i)});
        const TPageModel model = BuildReport(t, FCompany.Sources(&data));
        // Sixty two-line rows cannot fit one A4 page, so at least one break falls inside the
        // table.
        QVERIFY(model.PageCount() >= 2);
        // pageOf maps each printed word to the last page it is seen on; awalN and akhirN are
        // distinct words for every N.
        QMap<QString, int> pageOf;
        for (int p = 0; p < model.PageCount(); ++p)
            for (const QString &word : model.PageText(p).split(QRegularExpression(QStringLiteral("\\s+"))))
                pageOf[word] = p;
        for (int i = 1; i <= 60; ++i) {
            const QString first = QStringLiteral("awal%1").arg(i), last = QStringLiteral("akhir%1").arg(i);
            QVERIFY2(pageOf.contains(first) && pageOf.contains(last), qPrintable(first));
            // The message reports 1-based pages, e.g. "row 23 on pages 1 and 2".
            QVERIFY2(pageOf[first] == pageOf[last], qPrintable(QStringLiteral("row %1 on pages %2 and %3")
                                                                  .arg(i).arg(pageOf[first] + 1).arg(pageOf[last] + 1)));
        }
        QVERIFY(OutsideTheBody(model, t).isEmpty());
    }

    // Adm_Reg_1 is built on both F4 and A4, and the paper column overrides the template's own
    // paper.
    void LongTextsFlowOverPages_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("paper");
        QTest::newRow("regulation") << "Adm_Reg_1.tqr" << "F4";
        QTest::newRow("regulation A4") << "Adm_Reg_1.tqr" << "A4";
        QTest::newRow("decision") << "Adm_Reg_2.tqr" << "F4";
        QTest::newRow("instruction") << "Adm_Reg_3.tqr" << "F4";
    }
    void LongTextsFlowOverPages()
    {
        // Forty lines of a regulation: every word of every line is printed, inside the page body.
        QFETCH(QString, file);
        QFETCH(QString, paper);
        TReportTemplate t = Shipped(file);
        // Paper is set after loading, so the template's own size is replaced before the build.
        t.Paper = paper;
        TMemoryReportData data(RegulationFields);
        QList<QPair<QString, QString>> lines;
        // The instruction template prints different groups from the regulation and decision
        // templates.
        const QStringList groups = file == QLatin1String("Adm_Reg_3.tqr")
                                       ? QStringList{"menimbang", "mengingat", "kepada", "menginstruksikan"}
                                       : QStringList{"menimbang", "mengingat", "menetapkan"};
        // Forty lines go round the groups in turn. QString::arg replaces both %1 markers, so each
        // line starts with "barisN" and ends with "akhirN", and any truncated line fails the
        // search below.
        for (int i = 0; i < 40; ++i)
            lines.append({groups[i % groups.size()],
                          QStringLiteral("baris%1 harus dicetak utuh bersama seluruh kata yang menyertainya agar tidak "
                                         "ada ketentuan yang hilang dari naskah akhir%1")
                              .arg(i + 1)});
        AddRegulationLines(data, "Pedoman Panjang", lines);
        const TPageModel model = BuildReport(t, FCompany.Sources(&data));
        QVERIFY(model.PageCount() >= 2);
        // The first page's size must follow the paper set above.
        QCOMPARE(model.Pages.first().SizeMM, t.PageSizeMM());
        QCOMPARE(OutsideTheBody(model, t), QStringList());
        const QString text = AllText(model);
        // Each whole line must occur in the flattened text, so every word is printed in order with
        // nothing else between.
        for (const auto &line : lines)
            QVERIFY2(text.contains(line.second), qPrintable(line.second));
        // The signature comes last, with the director's name.
        QVERIFY(model.PageText(model.PageCount() - 1).contains("dr. Susi Herawati, M.Kes"));
        // The page footer must count the last page as its own number, e.g. "Halaman 3 dari 3" for
        // a three-page report.
        QVERIFY(model.PageText(model.PageCount() - 1).contains(QString("Halaman %1 dari %1").arg(model.PageCount())));
    }

    void ProcedureHeaderOnEveryPage()
    {
        const TReportTemplate t = Shipped("Adm_Reg_5.tqr");
        // Six rows, one per section. revisi is a null QVariant while the header is expected to
        // read "No. Revisi 00".
        TMemoryReportData data({"unit", "nomor", "revisi", "tglterbit", "judul", "nojenis", "jenis", "isi"});
        QStringList steps;
        for (int i = 1; i <= 90; ++i)
            steps << QStringLiteral("%1. Petugas memeriksa kelengkapan berkas langkah%1 dan mencatatnya.").arg(i);
        const QStringList sections = {"PENGERTIAN", "TUJUAN", "KEBIJAKAN/ REFERENSI", "PROSEDUR/ BAGAN ALUR",
                                      "UNIT TERKAIT", "DOKUMEN TERKAIT"};
        // Only the fourth section (i == 3) holds the 90 steps, one per line, so that single row
        // runs over several pages.
        for (int i = 0; i < sections.size(); ++i)
            data.AddRow({"IGD", "001/Adm&Keu/RSUD/I/2026", QVariant(), "2026-01-15 00:00:00", "Triase Pasien",
                         QString::number(i + 1), sections[i], i == 3 ? steps.join('\n') : QStringLiteral("Isi %1").arg(i)});
        const TPageModel model = BuildReport(t, FCompany.Sources(&data));
        // Ninety steps force at least three pages, so the header is checked on pages in the middle
        // of the long row.
        QVERIFY(model.PageCount() >= 3);
        QCOMPARE(OutsideTheBody(model, t), QStringList());
        for (int p = 0; p < model.PageCount(); ++p) {
            const QString page = model.PageText(p);
            // The first header row: hospital, title, document number, revision "00", page of pages,
            // above the page's first procedure step.
            double titleTop = 1e9, firstStepTop = 1e9;
            for (const TReportItem &item : model.Pages[p].Items) {
                if (item.Kind != NReportItemKind::Text)
                    continue;
                // judul is "Triase Pasien", but the header prints it in capitals.
                if (item.Text.startsWith("TRIASE PASIEN"))
                    titleTop = qMin(titleTop, item.Rect.top());
                if (item.Text.contains("langkah"))
                    firstStepTop = qMin(firstStepTop, item.Rect.top());
            }
            QVERIFY2(titleTop < firstStepTop, qPrintable(QString("page %1").arg(p + 1)));
            const QString flat = page.simplified();
            // Each page must carry the company name in capitals, the title, the document number,
            // the revision and "page/pages", e.g. "2/4".
            for (const QString &expected : {QString("RSUD KOTA SEMARANG"), QString("TRIASE PASIEN"),
                                            QString("No. Dokumen 001/Adm&Keu/RSUD/I/2026"), QString("No. Revisi 00"),
                                            QString("%1/%2").arg(p + 1).arg(model.PageCount())})
                QVERIFY2(flat.contains(expected), qPrintable(QString("page %1: %2").arg(p + 1).arg(expected)));
            // The picture of the header on each page, above the page's first body row.
            int images = 0;
            // Exactly one image per page, the header picture, so the header repeats without being
            // drawn twice.
            for (const TReportItem &item : model.Pages[p].Items)
                images += item.Kind == NReportItemKind::Image;
            QCOMPARE(images, 1);
            // The second header row (date and signature) on the first page only.
            QCOMPARE(page.contains("STANDAR PROSEDUR"), p == 0);
        }
        // Every word of every step is printed (a step may run over a page break, where the
        // repeated header comes between its words).
        QMap<QString, int> printed, written;
        // Printed counts include header and other words, so a step word only needs to be printed
        // at least as often as it was written; "Petugas", written 90 times, must be printed at
        // least 90 times.
        for (int p = 0; p < model.PageCount(); ++p)
            for (const QString &w : model.PageText(p).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                ++printed[w];
        // Joining with spaces and splitting on ' ' yields the written words, since the steps hold
        // no other white space.
        for (const QString &w : steps.join(' ').split(' '))
            ++written[w];
        for (auto it = written.cbegin(); it != written.cend(); ++it)
            QVERIFY2(printed.value(it.key()) >= it.value(), qPrintable(it.key()));
        // The long row is framed on every page it covers: no border runs past the body.
        for (const TReportPage &page : model.Pages)
            for (const TReportItem &item : page.Items)
                if (item.Kind == NReportItemKind::Rect)
                    QVERIFY(item.Rect.bottom() <= t.PageSizeMM().height() - t.MarginsMM.bottom() + 0.01);
    }

    void LetterheadDoubleRule()
    {
        // A thick rule over a thin one under the letterhead, across the text width.
        TMemoryReportData data({"nomor", "instansi", "tgldibuat", "judul", "isi"});
        // One row for the circular template, with a plain body.
        data.AddRow({"001/SE.DIR/RSUD/II/2026", "RSUD", "2026-02-17 09:00:00", "Alat Pelindung Diri", "Isi."});
        const TReportTemplate t = Shipped("Adm_Reg_4.tqr");
        const TPageModel model = BuildReport(t, FCompany.Sources(&data));
        QList<TReportItem> rules;
        for (const TReportItem &item : model.Pages[0].Items)
            if (item.Kind == NReportItemKind::Line)
                rules << item;
        // Page 1 must draw exactly two lines: the thick and the thin rule.
        QCOMPARE(rules.size(), 2);
        // The first line collected is the thicker one and lies higher on the page, since its y1 is
        // smaller.
        QVERIFY(rules[0].PenWidth > rules[1].PenWidth);
        QVERIFY(rules[0].Line.y1() < rules[1].Line.y1());
        // Text width is the page width minus the left and right margins; each rule must be within
        // 1 mm of it.
        const double width = t.PageSizeMM().width() - t.MarginsMM.left() - t.MarginsMM.right();
        for (const TReportItem &rule : rules)
            QVERIFY(qAbs(rule.Line.length() - width) < 1.0);
        // The letterhead starts the page text with the company name in capitals, on a line of its
        // own.
        QVERIFY(model.PageText(0).startsWith("RSUD KOTA SEMARANG\n"));
    }
};

// QTEST_MAIN supplies main() to run the test class. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TDocumentReportsTest)
#include "DocumentReports.moc"
