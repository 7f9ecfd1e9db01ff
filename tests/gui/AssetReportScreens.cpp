// The "Buku Inventaris" and "Penyusutan" dialogs: they offer only the registers the user may
// view, and OK previews the chosen report over those registers.
#include "PreviewWindow.h"
#include "ScriptedMessages.h"
#include "SchemaFixture.h"

#include "inventaris/report/LaporanAsetUnit.h"
#include "framework/DateEdit.h"

#include "report/template/TemplateFinder.h"
#include "report/launcher/ReportLauncher.h"
#include "report/model/PageModel.h"
#include "report/widgets/ReportPreview.h"
#include "report/widgets/ReportPreviewWindow.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "auth/User.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

using namespace TestSupport;

// Drives TfrmInv_LaporanAset against a seeded schema: each test grants rights on CurrentUser,
// builds the dialog, then checks either the registers it offers or the preview and exports that OK
// produces.
class TAssetReportScreensTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;

    // Reads the "register" property of every checkbox in chkRegisters, in their order, so
    // comparing with an expected QStringList checks both which registers are offered and their
    // order.
    static QStringList Checks(const TfrmInv_LaporanAset &form)
    {
        QStringList keys;
        for (QCheckBox *check : form.chkRegisters)
            keys << check->property("register").toString();
        return keys;
    }

private slots:
    void initTestCase()
    {
        // Seeds one row in each code table, plus two inv_ruang rows that differ only in room
        // ("Poli", "Farmasi") and item name ("Meja Poli", "Meja Farmasi"). The report tests tell
        // the rooms apart by these names.
        FFixture = std::make_unique<TSchemaFixture>("asetgui", [](TTestDatabase &db) {
            db.Exec("INSERT INTO inv_skpd (kode, nama) VALUES ('1', 'RSUD')");
            db.Exec("INSERT INTO inv_pemilikbarang (kode, nama) VALUES ('12', 'Pemda')");
            db.Exec("INSERT INTO inv_satuankerja (kode, nama) VALUES ('01', 'Dinkes')");
            db.Exec("INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('01', '01', 'Umum')");
            db.Exec("INSERT INTO inv_tahunbarang (kode, nama) VALUES ('T', '2020')");
            // Both rooms get the same codes and register number '1', price 1500000, yearly
            // depreciation 10, condition 'Baik' and quantity 2, so only the room column separates
            // them.
            for (const char *room : {"Poli", "Farmasi"})
                db.Exec(QString("INSERT INTO inv_ruang (kodegolongan, kodebidang, kodekelompok, kodesubkelompok,"
                                " kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi,"
                                " kodeunitbidang, kodetahunpembelian, kodesatuankerja, kodesubsatuankerja,"
                                " nomorregister, nama, kodeskpd, harga, nilaipenyusutanpertahun, kondisi, namaruang,"
                                " jumlah) VALUES ('02', '06', '01', '01', '001', '12', '33', '05', '01', '01', 'T', '01',"
                                " '01', '1', 'Meja %1', '1', 1500000, 10, 'Baik', '%1', 2)")
                            .arg(room));
        });
        // The report templates are read from resources/report under INV_SOURCE_DIR, so that
        // variable must point at the source tree.
        SetReportFolder(qEnvironmentVariable("INV_SOURCE_DIR") + "/resources/report");
    }
    void init()
    {
        // A failed Begin stops the test here, before any dialog is built.
        QVERIFY(FFixture->Begin());
        // Clearing before setting iduser leaves each test with a user holding no rights until the
        // test writes them into hakakses.
        CurrentUser().Clear();
        CurrentUser().iduser = 7;
    }
    void cleanup()
    {
        // The previews delete themselves when closed.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TReportPreviewWindow *>(w))
                w->close();
        // Runs the queued DeferredDelete events right away, so the closed previews are destroyed
        // before the next test opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CurrentUser().Clear();
    }
    void cleanupTestCase() { FFixture.reset(); }

    void OffersViewableRegisters_data()
    {
        QTest::addColumn<QList<int>>("viewable");
        QTest::addColumn<QStringList>("offered");
        // Each row pairs the rights indices given view access with the register keys expected, in
        // the order the checkboxes must appear.
        QTest::newRow("all") << QList<int>{52, 53, 54, 55, 56}
                             << QStringList{"alat", "tanah", "medis", "ruang", "konstruksi"};
        QTest::newRow("land and rooms") << QList<int>{53, 55} << QStringList{"tanah", "ruang"};
        QTest::newRow("none") << QList<int>{} << QStringList{};
    }
    void OffersViewableRegisters()
    {
        QFETCH(QList<int>, viewable);
        QFETCH(QStringList, offered);
        // Only the view right (haStatus) is granted here; print rights are not needed to decide
        // what is offered.
        for (int m : viewable)
            CurrentUser().hakakses[size_t(m)] = THakSet{haStatus};
        // The same dialog class is built with false (the book, here) and true (the depreciation
        // dialog), and both must offer the same registers.
        TfrmInv_LaporanAset book(false);
        QCOMPARE(Checks(book), offered);
        // The room combo holds the two seeded rooms only when 55 is among the viewable rights;
        // otherwise it stays empty.
        QCOMPARE(book.cboRuangan->count(), viewable.contains(55) ? 2 : 0);
        TfrmInv_LaporanAset depreciation(true);
        QCOMPARE(Checks(depreciation), offered);
        // The depreciation dialog's register combo has exactly one entry per offered register.
        QCOMPARE(depreciation.cboRegister->count(), offered.size());
    }

    void OkPreviewsTheRoomCard()
    {
        TScriptedMessages messages;
        // View and print rights on 55 only, so the room card is the one report this test can
        // produce.
        CurrentUser().hakakses[55] = THakSet{haStatus, haCetak};
        TfrmInv_LaporanAset form(false);
        form.cboLaporan->setCurrentIndex(form.cboLaporan->findText("KIR - Kartu Inventaris Ruangan"));
        form.cboRuangan->setCurrentText("Poli");
        form.edtPeriode->setDate(QDate(2024, 12, 31));
        form.btnOK->click();
        // Any refusal or error from OK would show up in Texts, so an empty list means the report
        // ran.
        QCOMPARE(messages.Texts(), QStringList{});
        TReportPreviewWindow *preview = ShownPreviewWindow();
        QVERIFY(preview);
        const QString page = preview->Preview()->Model()->PageText(0);
        QVERIFY2(page.contains("KARTU INVENTARIS RUANGAN (KIR)"), qPrintable(page));
        QVERIFY(page.contains("Meja Poli"));
        // The absent Farmasi row shows that the room chosen in cboRuangan filtered the data, not
        // just the heading.
        QVERIFY(!page.contains("Meja Farmasi"));
        QVERIFY(page.contains("Penanggung Jawab Ruangan"));
        // The preview is the one of every report; it keeps the report's data, so its exports
        // write the rows after the dialog is done.
        QCOMPARE(preview->windowModality(), Qt::ApplicationModal);
        QTemporaryDir dir;
        // Each name serves both as the export action and as the file stem, which is why the CSV
        // can be reopened below as "actCsv.out"; QTemporaryDir removes the files when it goes out
        // of scope.
        for (const char *name : {"actCsv", "actXlsx", "actOdt"}) {
            const QString file = dir.filePath(QString(name) + ".out");
            QString error;
            QVERIFY2(preview->Preview()->SaveExport(name, file, &error), qPrintable(error));
            QVERIFY(QFileInfo(file).size() > 0);
        }
        QFile csv(dir.filePath("actCsv.out"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString rows = QString::fromUtf8(csv.readAll());
        // The exported rows keep the same room filter as the preview page.
        QVERIFY2(rows.contains("Meja Poli") && !rows.contains("Meja Farmasi"), qPrintable(rows));
    }

    // "Biaya Pemeliharaan": the year and one room (or all) chosen; the preview lists that room's
    // cost and ends with the recap per room.
    void OkPreviewsTheMaintenanceCost()
    {
        TScriptedMessages messages;
        CurrentUser().hakakses[55] = THakSet{haStatus, haCetak};
        // Adds one maintenance row for each inv_ruang row: 125000 for Poli and 99000 for Farmasi.
        // The amount on the page then shows whose cost was listed.
        FFixture->Db().Exec("INSERT INTO inv_pemeliharaan (register, idbarang, tanggal, jenis, biaya) SELECT 'inv_ruang',"
                            " idbarang, '2024-04-02', 'Perbaikan', IF(namaruang = 'Poli', 125000, 99000) FROM inv_ruang");
        // Built with NAssetReportScreen::Maintenance instead of a bool, and its room combo is
        // expected to start with an "all" entry.
        TfrmInv_LaporanAset form(NAssetReportScreen::Maintenance);
        QCOMPARE(form.cboRuangan->itemText(0), "(Semua ruangan / unit)");
        // Index 0 is the "all" entry, so a real room must be found at an index above 0.
        QVERIFY(form.cboRuangan->findText("Poli") > 0);
        QVERIFY(form.cboRuangan->findText("Umum") > 0); // the sub work units of the other registers
        form.cboRuangan->setCurrentIndex(form.cboRuangan->findText("Poli"));
        form.spnTahun->setValue(2024);
        // Request() already reflects the chosen room before OK is pressed.
        QCOMPARE(form.Request().room, "Poli");
        form.btnOK->click();
        QCOMPARE(messages.Texts(), QStringList{});
        TReportPreviewWindow *preview = ShownPreviewWindow();
        QVERIFY(preview);
        const TPageModel &pages = *preview->Preview()->Model();
        const QString first = pages.PageText(0);
        QVERIFY2(first.contains("LAPORAN BIAYA PEMELIHARAAN ASET") && first.contains("Ruangan / Unit: Poli"), qPrintable(first));
        // "125.000,00" is the Poli cost of 125000 written with dot thousands separators and a
        // comma before the decimals.
        QVERIFY(first.contains("Meja Poli") && first.contains("125.000,00"));
        QVERIFY(!first.contains("Meja Farmasi"));
        // The recap per room and the signature line are expected on the final page, not on the
        // first.
        const QString last = pages.PageText(pages.PageCount() - 1);
        QVERIFY2(last.contains("REKAPITULASI BIAYA PEMELIHARAAN PER RUANGAN / UNIT") && last.contains("Pengurus Barang"),
                 qPrintable(last));
    }

    void OkRefusesWithoutARegister()
    {
        TScriptedMessages messages;
        // Only 52 is granted, so chkRegisters holds a single box, and unchecking it leaves no
        // register chosen.
        CurrentUser().hakakses[52] = THakSet{haStatus, haCetak};
        TfrmInv_LaporanAset form(false);
        form.chkRegisters.first()->setChecked(false);
        form.btnOK->click();
        // The refusal must be the only message, with nothing previewed.
        QCOMPARE(messages.Texts(), QStringList{"Register harus diisi"});
    }
};

QTEST_MAIN(TAssetReportScreensTest)
#include "AssetReportScreens.moc"
