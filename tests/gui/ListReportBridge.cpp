// The list forms' print action through the report engine: a list form with a list template
// shows its rows in the preview embedded in the list area; Esc closes the preview before the form.
#include "GuiSteps.h"
#include "ScriptedMessages.h"
#include "TestServer.h"

#include "framework/DataForm.h"
#include "framework/FormRoutines.h"
#include "framework/ListReportBridge.h"

#include "auth/Rights.h"
#include "db/KvDB.h"
#include "report/widgets/KvReport.h"
#include "report/designer/ReportDesigner.h"
#include "report/widgets/ReportPreview.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace TestSupport;

namespace {

// A list form over barang_uji under module 52, the module whose rights init grants in full and
// some tests narrow.
class TfrmDaftarUji : public TfrmData {
public:
    TfrmDaftarUji()
    {
        SetTitle("Daftar Barang Uji");
        SetModule(52);
        // Ordering by kode puts A03 before B01 even though it was inserted last; the preview test
        // relies on this order.
        SetListSQL("select kode, nama, harga from barang_uji order by kode");
    }
};

// This is written to DaftarUji.tqr by initTestCase. The harga column sums the three seeded prices,
// 1250000 + 350000.50 + 2000000 = 3600000.50, which the preview test expects as "3.600.001" under
// "number:0".
const char *ListTemplate = R"({
  "format": "tqr", "version": 1, "body": "list",
  "paper": { "size": "A4", "orientation": "portrait" },
  "reportHeader": [ { "text": "{{Judul}}", "align": "center" } ],
  "columns": [
    { "field": "#", "caption": "No", "width": 10 },
    { "field": "kode", "caption": "Kode", "width": 30 },
    { "field": "nama", "caption": "Nama Barang", "width": 60 },
    { "field": "harga", "caption": "Harga", "width": 30, "align": "right", "format": "number:0", "total": "sum" }
  ],
  "totalCaption": "Jumlah"
})";

} // namespace

// Each test case gets one test database, and each test gets fresh scripted messages and a reset
// current user.
class TListReportBridgeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TTestDatabase> FDb;
    // Recreated in init and reset in cleanup, so the message texts a test reads are only its own.
    std::unique_ptr<TScriptedMessages> FMessages;
    // Ends with a slash, so file names are appended directly.
    QString FFolder;

    // The caller owns the returned form: tests hold it in a unique_ptr, or in a QPointer when Esc
    // is expected to delete it.
    TfrmDaftarUji *OpenForm()
    {
        auto *form = new TfrmDaftarUji;
        form->OpenList();
        form->SetReport(FFolder + "DaftarUji.fr3", "Daftar");
        ShowActive(form);
        return form;
    }

    // Deferred deletions are flushed before the children are counted, so a preview already
    // scheduled for deletion does not count. Anything other than exactly one preview returns null,
    // so a leftover second preview fails the caller's check.
    static TReportPreview *EmbeddedPreview(TfrmData *form)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto previews = form->pnlPreview->findChildren<TReportPreview *>();
        return previews.size() == 1 ? previews.first() : nullptr;
    }

private slots:
    // Points the shared KvDB connection at the test database before any table is created or a form
    // opens.
    void initTestCase()
    {
        FDb = std::make_unique<TTestDatabase>("listreport");
        const TServerAddress a = FDb->Address();
        KvDB()->ConnectTo(a.host, a.user, a.port, FDb->Name(), a.password);
        FDb->Exec("create table setting (nama varchar(20) not null primary key, nilai blob)");
        FDb->Exec("create table barang_uji (kode varchar(10) not null primary key, nama varchar(50) not null, "
                  "harga decimal(15,2))");
        FDb->Exec("insert into barang_uji values ('B01', 'Meja Kerja', 1250000), ('B02', 'Kursi Lipat', 350000.50), "
                  "('A03', 'Lemari Arsip', 2000000)");
        FFolder = TempFolder() + "/listreport/";
        QDir().mkpath(FFolder);
        QFile file(FFolder + "DaftarUji.tqr");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ListTemplate);
    }

    // User 1 gets every right on module 52, so printing and layout are allowed unless a test
    // narrows them.
    void init()
    {
        FMessages = std::make_unique<TScriptedMessages>();
        CurrentUser().Clear();
        CurrentUser().iduser = 1;
        CurrentUser().hakakses[52] = THakSet::All();
    }

    void cleanup()
    {
        FMessages.reset();
        CurrentUser().Clear();
    }

    // The main connection is closed before the test database object is destroyed.
    void cleanupTestCase()
    {
        KvDB()->MainConnection()->Close();
        FDb.reset();
    }

    // With full rights the form's report is the list bridge and printing is offered, but no
    // preview is open yet.
    void PrintActionAvailable()
    {
        std::unique_ptr<TfrmDaftarUji> form(OpenForm());
        QVERIFY(form->Report());
        QVERIFY(dynamic_cast<TListReportBridge *>(form->Report()));
        QVERIFY(form->act_Cetak->isVisible());
        QVERIFY(form->act_Cetak->isEnabled());
        QVERIFY(!form->Report()->PreviewShowing());
    }

    void PreviewShowsRowsThenEscClosesPreviewFirst()
    {
        // A QPointer lets the test observe the form being deleted by the second Esc.
        QPointer<TfrmDaftarUji> form = OpenForm();
        form->act_Cetak->trigger();
        QVERIFY(form->Report()->PreviewShowing());
        QCOMPARE(form->pnlData->currentWidget(), form->pnlPreview);
        TReportPreview *preview = EmbeddedPreview(form);
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->size(), form->pnlPreview->size());
        QVERIFY(preview->Model());
        const QString text = preview->Model()->Dump();
        for (const char *expected : {"Daftar Barang Uji", "Nama Barang", "A03", "Lemari Arsip", "Meja Kerja",
                                     "Kursi Lipat", "3.600.001", "Jumlah"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // The list order: A03 before B01.
        QVERIFY(text.indexOf("Lemari Arsip") < text.indexOf("Meja Kerja"));

        // The preview follows the list area's size.
        form->resize(form->width() + 120, form->height() + 60);
        // Delivers the resize events before the sizes are compared again.
        QCoreApplication::processEvents();
        QCOMPARE(preview->size(), form->pnlPreview->size());

        // Printing again replaces the open preview.
        form->act_Cetak->trigger();
        // A second print while a preview is shown; EmbeddedPreview still finding exactly one
        // preview shows the old one was replaced.
        preview = EmbeddedPreview(form);
        QVERIFY(preview);

        // Esc must reach the preview itself to close the preview rather than the form.
        preview->setFocus();
        QTest::keyClick(preview, Qt::Key_Escape);
        // Removes the closed preview so the empty-children check below sees the result.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form.isNull());
        QVERIFY(form->isVisible());
        QVERIFY(!form->Report()->PreviewShowing());
        QCOMPARE(form->pnlData->currentWidget(), form->pnlList);
        QVERIFY(form->pnlPreview->findChildren<TReportPreview *>().isEmpty());

        // With the preview gone, Esc on the grid closes the form, and once deferred deletes run
        // the QPointer is null.
        QTest::keyClick(form->dbgDaftar, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form.isNull());
    }

    void LayoutOpensListDesigner()
    {
        std::unique_ptr<TfrmDaftarUji> form(OpenForm());
        form->act_Layout->trigger();
        auto *bridge = dynamic_cast<TListReportBridge *>(form->Report());
        QVERIFY(bridge);
        // A QPointer, because closing the designer deletes it; the check after the flush relies on
        // that.
        QPointer<TReportDesigner> designer = bridge->Report()->Designer();
        QVERIFY(designer);
        QVERIFY(designer->IsList());
        // One row per column of the template: No, Kode, Nama Barang, Harga.
        QCOMPARE(designer->tblColumns->rowCount(), 4);
        QVERIFY(designer->Preview->Model()->Dump().contains("Lemari Arsip"));
        designer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(designer.isNull());
    }

    // Ctrl+Shift+F12 in the list opens the designer (live preview, print, PDF, and "Simpan" over
    // the template every workstation prints with) only for a user with the list's print right.
    void LayoutKeyNeedsThePrintRight_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("print right") << true;
        QTest::newRow("level 2 without the print right") << false;
    }

    void LayoutKeyNeedsThePrintRight()
    {
        QFETCH(bool, print);
        TUser &user = LogInAs(2, 2, false);
        // The narrowed set lacks the print right, so the layout action must be disabled.
        user.hakakses[52] = print ? THakSet::All() : THakSet{haStatus, haTambah, haUbah, haHapus};
        std::unique_ptr<TfrmDaftarUji> form(OpenForm());
        auto *bridge = dynamic_cast<TListReportBridge *>(form->Report());
        QVERIFY(bridge);
        QCOMPARE(form->act_Layout->isEnabled(), print);
        form->dbgDaftar->setFocus();
        // The shortcut goes to the grid, which has focus, as a user would press it.
        QTest::keyClick(form->dbgDaftar, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QPointer<TReportDesigner> designer = bridge->Report()->Designer();
        QCOMPARE(!designer.isNull(), print);
        // With the right, the test only closes the designer; the refused path below is exercised
        // only without it.
        if (designer) {
            designer->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return;
        }
        // The action run another way (a menu that still shows it) is refused by its handler too.
        form->act_Layout->setEnabled(true);
        form->act_Layout->trigger();
        QVERIFY(!bridge->Report()->Designer());
        QVERIFY(FMessages->Texts().contains(QString::fromUtf8(AccessRefused)));
    }

    void NoPrintRightNoPreview()
    {
        // Overrides init's full rights after the fact, so the form is built without the print
        // right.
        CurrentUser().hakakses[52] = THakSet{haStatus, haTambah, haUbah, haHapus};
        std::unique_ptr<TfrmDaftarUji> form(OpenForm());
        QVERIFY(form->act_Cetak->isVisible());
        QVERIFY(!form->act_Cetak->isEnabled());
    }
};

QTEST_MAIN(TListReportBridgeTest)
#include "ListReportBridge.moc"
