// The printed letters: every letter kind's shipped template laid out over a letter of the
// sample data (or of tests/data/report/letters.sql for the kinds the sample leaves out) through
// the report launcher, as "Cetak Nota" prints it.
#include "ReportTestData.h"
#include "TestServer.h"

#include "auth/User.h"
#include "catalogue/ReportCatalogue.h"
#include "company/Company.h"
#include "db/KvDB.h"
#include "maintenance/SampleData.h"
#include "report/launcher/ReportLauncher.h"
#include "schema/CreateDatabase.h"
#include "schema/Restructur.h"


using namespace TestSupport;

namespace {
QString Folder()
{
    return qEnvironmentVariable("INV_SOURCE_DIR") + QStringLiteral("/resources/report");
}

// All texts of the model in reading order, wrapped lines and runs of blanks as one space.
QString ModelText(const TPageModel &model, int from = 0, int to = -1)
{
    QString all;
    for (int p = from; p <= (to < 0 ? model.PageCount() - 1 : to); ++p)
        all += model.PageText(p) + QLatin1Char(' ');
    return all.simplified();
}

// Text items that reach outside the paper's printable part (the margins less half a millimetre).
QStringList ItemsOutside(const TPageModel &model, const QMarginsF &margins)
{
    QStringList outside;
    for (int p = 0; p < model.PageCount(); ++p) {
        const TReportPage &page = model.Pages[p];
        const QRectF area = QRectF(QPointF(0, 0), page.SizeMM).marginsRemoved(margins - QMarginsF(0.5, 0.5, 0.5, 0.5));
        for (const TReportItem &item : page.Items)
            if (item.Kind != NReportItemKind::Line && !area.contains(item.Rect))
                outside << QStringLiteral("page %1: %2").arg(p + 1).arg(item.Kind == NReportItemKind::Text ? item.Text : "(picture)");
    }
    return outside;
}
} // namespace

class TLetterReportsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TTestDatabase> FTest;

    // Lays out one letter as the launcher prints it.
    QSharedPointer<TPageModel> Letter(int kind, int id, TReportTemplate *used = nullptr)
    {
        TReportLauncher launcher(kind, id, 0);
        if (launcher.Prepare() != NLaunchResult::Ready)
            return {};
        if (used)
            *used = launcher.Report()->Template();
        return launcher.Report()->Prepare();
    }

private slots:
    void initTestCase()
    {
        FTest = std::make_unique<TTestDatabase>("letters");
        const TServerAddress a = FTest->Address();
        QVERIFY(KvDB()->ConnectTo(a.host, a.user, a.port, FTest->Name(), a.password));
        CreateDatabase(*KvDB(), FTest->Name());
        RestructurDatabase(*KvDB());
        FillSampleData(*KvDB(), true, true);
        QFile fixture(ReportDataDir() + QStringLiteral("/letters.sql"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QString script;
        for (const QString &line : QString::fromUtf8(fixture.readAll()).split('\n'))
            if (!line.startsWith(QLatin1String("--")))
                script += line + '\n';
        for (const QString &statement : script.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (!statement.trimmed().isEmpty())
                FTest->Exec(statement);
        SetReportLauncherFolder(Folder());
        QStringList values(CompanyItemCount);
        values[cpNama] = QStringLiteral("RSUD Kota Semarang");
        values[cpAlamat] = QStringLiteral("Jl. Fatmawati No. 1, Semarang");
        values[cpTelp] = QStringLiteral("(024) 6711500");
        values[cpDirektur] = QStringLiteral("dr. Bambang Setiawan, M.Kes");
        values[CpLokasi] = QStringLiteral("Semarang");
        CompanyProfile() = values;
        SaveCompanyProfile();
        CurrentUser().nama = QStringLiteral("Admin Uji");
        // A logo for the letterhead (after the profile: saving the profile writes its logo too).
        FTest->Exec(QStringLiteral("REPLACE INTO setting (nama, nilai) VALUES ('logo', 0x%1)")
                        .arg(QString::fromLatin1(PngBytes(60, Qt::darkGreen).toHex())));
    }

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
        const QStringList outside = ItemsOutside(*pages, used.MarginsMM);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join('\n')));
        // No merge field is left unfilled.
        QVERIFY2(!all.contains(QStringLiteral("{{")), qPrintable(all));
    }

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
        for (int p = 0; p < pages->PageCount(); ++p) {
            if (ModelText(*pages, p, p).contains(QStringLiteral("Direktur,")))
                position = p;
            if (ModelText(*pages, p, p).contains(QStringLiteral("dr. Bambang Setiawan, M.Kes")))
                name = p;
        }
        QVERIFY(position > 0);
        QCOMPARE(name, position);
        QVERIFY(all.indexOf(QStringLiteral("Akhir laporan pemeriksaan.")) < all.lastIndexOf(QStringLiteral("dr. Bambang Setiawan, M.Kes")));
        QVERIFY(ItemsOutside(*pages, used.MarginsMM).isEmpty());
    }

    void SuratBiasaSnapshot()
    {
        const QSharedPointer<TPageModel> pages = Letter(8, 1);
        QVERIFY(pages);
        CompareSnapshot(QStringLiteral("letter-suratbiasa"), pages->Dump());
    }
};

QTEST_MAIN(TLetterReportsTest)
#include "LetterReports.moc"
