// The template designer opened by the report runner in design mode: list and document templates,
// columns and fields added, "Simpan" storing the office's copy in the database (the shipped file
// is never written), "Kembalikan ke bawaan" removing it, a second workstation printing the
// office's copy, a template found nowhere refused with a message, the live preview over the
// report's data.
#include "ScriptedMessages.h"
#include "TestServer.h"

#include "auth/User.h"
#include "db/KvDB.h"
#include "docs/OfficeTemplates.h"
#include "report/widgets/KvReport.h"
#include "report/data/ReportData.h"
#include "report/designer/ReportDesigner.h"
#include "report/template/TemplateFinder.h"
#include "report/widgets/ReportPreview.h"
#include "schema/Restructur.h"
#include "util/Errors.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace TestSupport;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty snapshot. Tests take a snapshot of the shipped file before editing and compare it
// again after saving.
QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Picks exactly one palette entry by its full text, for example "{{Daftar.nama}}". A failing
// QVERIFY2 here returns only from this helper, and the failure message names the entry that was
// looked for.
void SelectPaletteItem(TReportDesigner *designer, const QString &text)
{
    const auto items = designer->lstFields->findItems(text, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(text));
    designer->lstFields->setCurrentItem(items.first());
}

// A shipped template as the program would ship it: a list with its title line, or a document.
TReportTemplate ShippedTemplate(NReportBody body, const QString &title)
{
    TReportTemplate t;
    t.Body = body;
    t.Title = title;
    // A list gets a single centred header line holding the title. A document gets the title
    // wrapped in a paragraph, which DocumentTemplateWithFields later finds unchanged in the
    // shipped file.
    if (body == NReportBody::List)
        t.ReportHeader = {{title, Qt::AlignHCenter, QStringLiteral("Title")}};
    else
        t.Html = "<p>" + title + "</p>";
    return t;
}

} // namespace

// Runs each test against one temporary directory of shipped .tqr files and one test database that
// are shared by all test functions. Because rows persist between tests, every test and every data
// row uses its own template name.
class TReportDesignerTest : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    std::unique_ptr<TTestDatabase> FDatabase;
    // Three columns with the two rows added in initTestCase. The preview and print checks look for
    // values such as "Meja Kerja" and "B01".
    TMemoryReportData FRows{QStringList{"kode", "nama", "harga"}};
    TMemoryReportData FCompany{QStringList{"NamaPerusahaan"}};
    // The runner behind the designer under test. OpenDesigner replaces it, and cleanup resets it
    // before closing leftover windows.
    std::unique_ptr<TKvReport> FReport;
    // Made fresh in init and dropped in cleanup, so the answers queued and the question counts
    // checked belong to one test only.
    std::unique_ptr<TScriptedMessages> FMessages;

    // For example, "DaftarBaru" becomes <dir>/DaftarBaru.tqr.
    QString Shipped(const QString &name) const { return FDir.filePath(name + ".tqr"); }

    void WriteShipped(const QString &name, NReportBody body)
    {
        // Writes only when the file is absent, so reopening a name with a different body keeps the
        // first shipped file. SuratBaru is reopened with List but stays a document.
        if (!QFile::exists(Shipped(name)))
            QVERIFY(ShippedTemplate(body, name).Save(Shipped(name)));
    }

    void SetUpReport(TKvReport &report, const QString &name)
    {
        // The runner is given a .fr3 name, while the tests expect the template under the same base
        // name with .tqr, as the missing-template message shows.
        report.FileName = FDir.filePath(name + ".fr3");
        report.Alias = "Daftar";
        report.SetReportData(&FRows);
        report.AddDataset(&FCompany, "Company");
        // The Judul variable supplies "Daftar Barang", which the document preview prints where
        // {{Judul}} stands.
        report.SetVariables({"Judul"}, {QString("Daftar Barang")});
    }

    TReportDesigner *OpenDesigner(const QString &name, NReportBody body)
    {
        WriteShipped(name, body);
        // Assigning a new runner destroys the previous one, which the designer from an earlier
        // call has to survive.
        FReport = std::make_unique<TKvReport>();
        SetUpReport(*FReport, name);
        FReport->Design();
        return FReport->Designer();
    }

    // The office's copy as stored in the database.
    TReportTemplate OfficeCopy(const QString &name)
    {
        TOfficeTemplate copy;
        TReportTemplate t;
        // When no office copy is stored, the default-constructed template is returned, with no
        // columns and an empty Html.
        if (!ReadOfficeTemplate(*KvDB(), name + ".tqr", &copy))
            return t;
        t.FromJson(copy.content);
        return t;
    }

    // Passing nullptr asks only whether the row exists, without reading its content.
    bool HasOfficeCopy(const QString &name) { return ReadOfficeTemplate(*KvDB(), name + ".tqr", nullptr); }

private slots:
    void initTestCase()
    {
        // initTestCase runs once, so the rows, the connection and the user name set here hold for
        // every test.
        QVERIFY(FDir.isValid());
        FRows.AddRow({"B01", "Meja Kerja", 1250000});
        FRows.AddRow({"B02", "Kursi Lipat", 350000});
        FCompany.AddRow({"Dinas Uji Coba"});
        FDatabase = std::make_unique<TTestDatabase>("designer");
        const TServerAddress a = FDatabase->Address();
        QVERIFY(KvDB()->ConnectTo(a.host, a.user, a.port, FDatabase->Name(), a.password));
        RestructurDatabase(*KvDB()); // makes the table of the office's templates
        // This name is what Save records in diubaholeh. Both ListTemplateSavedAsOfficeCopy and
        // SecondWorkstationSeesOfficeCopy compare against it.
        CurrentUser().nama = "Admin Desain";
    }

    void init() { FMessages = std::make_unique<TScriptedMessages>(); }

    void cleanup()
    {
        // The runner goes first, and any designer it leaves open is then closed explicitly.
        // ListTemplateSavedAsOfficeCopy shows that a designer outlives its runner.
        FReport.reset();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TReportDesigner *>(w))
                w->close();
        // Closed designers are destroyed through deferred deletion, so flushing here keeps windows
        // from one test out of the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FMessages.reset();
    }

    void CloseAsksToSaveEdits_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("simpan") << true;
        QTest::newRow("buang") << false;
    }

    void CloseAsksToSaveEdits()
    {
        QFETCH(bool, answer);
        // Each row gets its own name because the database is shared: an office copy saved by
        // "simpan" must not exist when "buang" checks for none.
        const QString name = answer ? "TutupSimpan" : "TutupBuang";
        QPointer<TReportDesigner> designer = OpenDesigner(name, NReportBody::List);
        QVERIFY(designer);
        const QByteArray shipped = ReadAll(Shipped(name));
        // Closing without edits asks nothing.
        QVERIFY(!designer->Modified());
        designer->AddColumn("kode");
        QVERIFY(designer->Modified());
        // The answer is queued before close because the question is asked during close.
        FMessages->Answer(answer);
        designer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The QPointer turning null proves the window deleted itself on close rather than only
        // hiding.
        QVERIFY(designer.isNull());
        QCOMPARE(FMessages->Count("Simpan perubahan desain laporan?"), 1);
        // The office copy exists only when the question was answered yes, and in both cases the
        // shipped bytes stay the same.
        QCOMPARE(HasOfficeCopy(name), answer);
        QCOMPARE(ReadAll(Shipped(name)), shipped);
    }

    void ListTemplateSavedAsOfficeCopy()
    {
        QPointer<TReportDesigner> designer = OpenDesigner("DaftarBaru", NReportBody::List);
        QVERIFY(designer);
        QVERIFY(designer->isVisible());
        QVERIFY(!designer->isModal());
        QVERIFY(designer->IsList());
        QCOMPARE(designer->TemplateName(), QString("DaftarBaru.tqr"));
        QCOMPARE(designer->Origin(), NTemplateOrigin::Shipped);
        // The title suffix follows Origin: "(bawaan)" for the shipped file here, and "(template
        // kantor)" after Save.
        QVERIFY(designer->windowTitle().endsWith("(bawaan)"));
        QVERIFY(!designer->actRestore->isEnabled());
        const QByteArray shipped = ReadAll(Shipped("DaftarBaru"));

        SelectPaletteItem(designer, "{{Daftar.nama}}");
        designer->btnAddColumn->click();
        QCOMPARE(designer->tblColumns->rowCount(), 1);
        QCOMPARE(designer->tblColumns->item(0, 0)->text(), QString("nama"));
        designer->cmbPaper->setCurrentText("F4");
        // Index 1 is the orientation that Save stores as Landscape, as the check on
        // saved.Landscape shows.
        designer->cmbOrientation->setCurrentIndex(1);
        QVERIFY(designer->Save());
        // The shipped file is as it was and has no backup beside it; the office's copy holds the edit.
        QCOMPARE(ReadAll(Shipped("DaftarBaru")), shipped);
        QVERIFY(!QFile::exists(Shipped("DaftarBaru") + ".bak"));
        QCOMPARE(designer->Origin(), NTemplateOrigin::Office);
        QVERIFY(designer->windowTitle().endsWith("(template kantor)"));
        QVERIFY(designer->actRestore->isEnabled());
        QCOMPARE(FDatabase->Scalar("select diubaholeh from template_kantor where nama = 'DaftarBaru.tqr'"),
                 QString("Admin Desain"));
        // Scalar returns text, so the boolean expression comes back as "1".
        QCOMPARE(FDatabase->Scalar("select diubahpada is not null from template_kantor where nama = 'DaftarBaru.tqr'"), QString("1"));

        TReportTemplate saved = OfficeCopy("DaftarBaru");
        QCOMPARE(saved.Body, NReportBody::List);
        QCOMPARE(saved.Columns.size(), 1);
        QCOMPARE(saved.Columns.first().Field, QString("nama"));
        QCOMPARE(saved.Paper, QString("F4"));
        QVERIFY(saved.Landscape);

        // A second column by double-click, a caption changed, saved again: still one office copy.
        SelectPaletteItem(designer, "{{Daftar.harga}}");
        // Emitting the double-click directly adds a column the same way the button does, giving a
        // second row.
        emit designer->lstFields->itemDoubleClicked(designer->lstFields->currentItem());
        QCOMPARE(designer->tblColumns->rowCount(), 2);
        // Column 1 of the table holds the caption and column 5 the total. The text "sum" is stored
        // as NTotalKind::Sum.
        designer->tblColumns->item(1, 1)->setText("Harga Satuan");
        designer->tblColumns->item(1, 5)->setText("sum");
        designer->edtGroups->setText("kode");
        QVERIFY(designer->Save());
        // A second save updates the existing row for the name instead of adding one, so the count
        // stays 1.
        QCOMPARE(FDatabase->Scalar("select count(*) from template_kantor where nama = 'DaftarBaru.tqr'"), QString("1"));
        saved = OfficeCopy("DaftarBaru");
        QCOMPARE(saved.Columns.size(), 2);
        QCOMPARE(saved.Columns.at(1).Caption, QString("Harga Satuan"));
        QCOMPARE(saved.Columns.at(1).Total, NTotalKind::Sum);
        QCOMPARE(saved.Groups.size(), 1);
        QCOMPARE(saved.Groups.first().Field, QString("kode"));

        // The live preview follows an edit once the timer fires.
        QVERIFY(designer->tmrPreview->isActive() || designer->Preview->Model());
        designer->tblColumns->item(0, 1)->setText("Nama Barang Uji");
        // Changing a caption cell restarts the preview timer. QTRY_VERIFY then polls until the
        // refreshed preview shows the new caption.
        QVERIFY(designer->tmrPreview->isActive());
        QTRY_VERIFY(designer->Preview->Model()
                    && designer->Preview->Model()->Dump().contains("Nama Barang Uji"));
        const QString text = designer->Preview->Model()->Dump();
        QVERIFY(text.contains("Meja Kerja"));
        QVERIFY(text.contains("Kursi Lipat"));

        // The runner that opened it may go; the window stays usable and closes.
        FReport.reset();
        QVERIFY(designer);
        designer->RefreshPreview();
        QVERIFY(designer->Preview->Model()->Dump().contains("Meja Kerja"));
        designer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(designer.isNull());
    }

    void DocumentTemplateWithFields()
    {
        QPointer<TReportDesigner> designer = OpenDesigner("SuratBaru", NReportBody::Document);
        QVERIFY(designer);
        QVERIFY(!designer->IsList());
        designer->edtDocument->clear();
        designer->edtDocument->setFocus();
        // Typed text goes through the real key handling, so the fields inserted next land at the
        // cursor after it.
        QTest::keyClicks(designer->edtDocument, "Kepada ");
        SelectPaletteItem(designer, "{{Company.NamaPerusahaan}}");
        designer->btnInsert->click();
        QTest::keyClicks(designer->edtDocument, " barang ");
        // InsertField with a bare name such as "Daftar.nama" inserts the same object that the
        // palette button inserts.
        designer->InsertField("Daftar.nama");
        // Each field is one character of the text: one Backspace removes the whole field.
        QCOMPARE(designer->edtDocument->toPlainText(),
                 QString("Kepada %1 barang %1").arg(QChar(QChar::ObjectReplacementCharacter)));
        QTest::keyClick(designer->edtDocument, Qt::Key_Backspace);
        QCOMPARE(designer->edtDocument->toPlainText(),
                 QString("Kepada %1 barang ").arg(QChar(QChar::ObjectReplacementCharacter)));
        // Judul takes the removed field's place, giving "Kepada <company> barang <Judul>".
        designer->InsertField("Judul");

        QVERIFY(designer->tmrPreview->isActive());
        QTRY_VERIFY(designer->Preview->Model()
                    && designer->Preview->Model()->Dump().contains("Kepada Dinas Uji Coba barang Daftar Barang"));

        QVERIFY(designer->Save());
        TReportTemplate saved = OfficeCopy("SuratBaru");
        QCOMPARE(saved.Body, NReportBody::Document);
        // Saved HTML keeps the fields as {{...}} placeholders, one per inserted object.
        QVERIFY(saved.Html.contains("Kepada {{Company.NamaPerusahaan}} barang {{Judul}}"));

        // Opened again, the office's copy comes back with its fields as single objects.
        designer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // List is passed but the office copy is a document, so the stored body decides.
        // WriteShipped leaves the existing shipped file alone.
        designer = OpenDesigner("SuratBaru", NReportBody::List);
        QVERIFY(designer);
        QVERIFY(!designer->IsList());
        QCOMPARE(designer->Origin(), NTemplateOrigin::Office);
        QCOMPARE(designer->edtDocument->toPlainText(),
                 QString("Kepada %1 barang %1").arg(QChar(QChar::ObjectReplacementCharacter)));
        QVERIFY(designer->Preview->Model()->Dump().contains("Kepada Dinas Uji Coba barang Daftar Barang"));
        designer->edtDocument->moveCursor(QTextCursor::End);
        QTest::keyClicks(designer->edtDocument, " baru");
        QVERIFY(designer->Save());
        QVERIFY(OfficeCopy("SuratBaru").Html.contains("{{Judul}} baru"));
        // The shipped file still holds only the title paragraph after two saves.
        QVERIFY(ReadAll(Shipped("SuratBaru")).contains("<p>SuratBaru</p>"));
    }

    // The report prints the office's copy; "Kembalikan ke bawaan" removes it (after a question
    // answered yes) and the shipped template prints again.
    void RestoreGoesBackToShipped_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("ya") << true;
        QTest::newRow("tidak") << false;
    }

    void RestoreGoesBackToShipped()
    {
        QFETCH(bool, answer);
        const QString name = answer ? "KembaliYa" : "KembaliTidak";
        QPointer<TReportDesigner> designer = OpenDesigner(name, NReportBody::List);
        QVERIFY(designer);
        designer->AddColumn("kode");
        QVERIFY(designer->Save());

        // A second runner prints whatever template lookup finds. Reusing it after the restore
        // shows that each Prepare looks the template up again.
        TKvReport report;
        SetUpReport(report, name);
        // The shipped list has only a title line, so "B01" can appear only through the office
        // copy's kode column.
        QCOMPARE(report.Prepare()->Dump().contains("B01"), true); // the office's column prints

        FMessages->Answer(answer);
        designer->actRestore->trigger();
        QCOMPARE(FMessages->Count("Kembalikan template ini ke bawaan? Perubahan kantor pada template ini dihapus."), 1);
        QCOMPARE(HasOfficeCopy(name), !answer);
        QCOMPARE(designer->Origin(), answer ? NTemplateOrigin::Shipped : NTemplateOrigin::Office);
        // After a yes, the designer reloads the shipped template, which has no columns. After a
        // no, the saved column stays and nothing is marked modified.
        QCOMPARE(designer->tblColumns->rowCount(), answer ? 0 : 1);
        QCOMPARE(designer->actRestore->isEnabled(), !answer);
        QVERIFY(!designer->Modified());
        QCOMPARE(report.Prepare()->Dump().contains("B01"), !answer);
    }

    // Another workstation (its own connection to the office's database) prints the office's copy
    // and opens it in its designer.
    void SecondWorkstationSeesOfficeCopy()
    {
        QPointer<TReportDesigner> designer = OpenDesigner("Bersama", NReportBody::List);
        QVERIFY(designer);
        designer->edtTitleLines->setPlainText("Judul Kantor");
        QVERIFY(designer->Save());

        // Its own connection to the same database stands in for the other workstation.
        TKvDB second;
        const TServerAddress a = FDatabase->Address();
        QVERIFY(second.ConnectTo(a.host, a.user, a.port, FDatabase->Name(), a.password));
        // The lookup is given the report's .fr3 path and the second connection, and it reports the
        // office origin and who changed the copy.
        const TFoundTemplate found = FindReportTemplate(FDir.filePath("Bersama.fr3"), &second);
        QCOMPARE(found.Origin, NTemplateOrigin::Office);
        QCOMPARE(found.ChangedBy, QString("Admin Desain"));
        TKvReport report;
        SetUpReport(report, "Bersama");
        report.Db = &second;
        const QString printed = report.Prepare()->Dump();
        QVERIFY(printed.contains("Judul Kantor"));

        report.Design();
        QPointer<TReportDesigner> other = report.Designer();
        // Each runner opens its own designer window, even for the same template.
        QVERIFY(other && other != designer);
        QCOMPARE(other->Origin(), NTemplateOrigin::Office);
        QCOMPARE(other->edtTitleLines->toPlainText(), QString("Judul Kantor"));
        other->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Saving needs the database: without a connection the designer says so and keeps the edit.
    void SaveWithoutDatabaseFails()
    {
        // The runner is set up by hand because OpenDesigner would leave it on the connected KvDB.
        WriteShipped("TanpaDatabase", NReportBody::List);
        // Never connected, so Save has nowhere to store the office copy.
        TKvDB offline;
        TKvReport report;
        SetUpReport(report, "TanpaDatabase");
        report.Db = &offline;
        report.Design();
        QPointer<TReportDesigner> designer = report.Designer();
        QVERIFY(designer);
        QCOMPARE(designer->Origin(), NTemplateOrigin::Shipped);
        designer->AddColumn("kode");
        QString error;
        QVERIFY(!designer->Save(&error));
        QCOMPARE(error, QString("Template kantor disimpan di database, tetapi tidak ada koneksi ke database."));
        QVERIFY(designer->Modified());
        QVERIFY(!HasOfficeCopy("TanpaDatabase"));
        // Without a no, closing would try to save again. Answering no discards the edit.
        FMessages->Answer(false);
        designer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A template neither the office nor the program has: preview, print, export and design
    // refuse it with the same message, and no designer opens.
    void MissingTemplateIsAnError_data()
    {
        // Selects which runner call meets the missing template: 0 Prepare, 1 Preview, 2 Design, 3
        // ExportPdf.
        QTest::addColumn<int>("path");
        QTest::newRow("prepare") << 0;
        QTest::newRow("preview") << 1;
        QTest::newRow("design") << 2;
        QTest::newRow("pdf") << 3;
    }

    void MissingTemplateIsAnError()
    {
        QFETCH(int, path);
        TKvReport report;
        SetUpReport(report, "TidakAda");
        QString message;
        // Each call is expected to throw EInvError. If none throws, message stays empty and the
        // comparison fails.
        try {
            switch (path) {
            case 0: report.Prepare(); break;
            case 1: report.Preview(); break;
            case 2: report.Design(); break;
            default: report.ExportPdf(FDir.filePath("TidakAda.pdf")); break;
            }
        } catch (const EInvError &e) {
            message = QString::fromUtf8(e.what());
        }
        QCOMPARE(message, QString("Template laporan tidak ditemukan: TidakAda.tqr"));
        QVERIFY(!report.Designer());
        QVERIFY(!report.IsShowing());
        // The export is refused before any output file is created.
        QVERIFY(!QFile::exists(FDir.filePath("TidakAda.pdf")));
    }

    // With no rows in the data, Design opens no designer even though a shipped template exists.
    void EmptyDataOpensNothing()
    {
        WriteShipped("Kosong", NReportBody::List);
        TMemoryReportData empty(QStringList{"kode"});
        TKvReport report;
        report.FileName = FDir.filePath("Kosong.fr3");
        report.SetReportData(&empty);
        report.Design();
        QVERIFY(!report.Designer());
    }
};

// QTEST_MAIN supplies the QApplication that the designer windows need.
QTEST_MAIN(TReportDesignerTest)
#include "ReportDesigner.moc"
