// The template designer opened by the report runner in design mode: new list and document
// templates, columns and fields added, saving with a backup of the previous file, the live
// preview over the report's data.
#include "ScriptedMessages.h"

#include "report/KvReport.h"
#include "report/data/ReportData.h"
#include "report/designer/ReportDesigner.h"
#include "report/widgets/ReportPreview.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void SelectPaletteItem(TReportDesigner *designer, const QString &text)
{
    const auto items = designer->lstFields->findItems(text, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(text));
    designer->lstFields->setCurrentItem(items.first());
}

} // namespace

class TReportDesignerTest : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    TMemoryReportData FRows{QStringList{"kode", "nama", "harga"}};
    TMemoryReportData FCompany{QStringList{"NamaPerusahaan"}};
    std::unique_ptr<TKvReport> FReport;
    std::unique_ptr<TScriptedMessages> FMessages;

    TReportDesigner *OpenDesigner(const QString &name, NReportBody body)
    {
        FReport = std::make_unique<TKvReport>();
        FReport->FileName = FDir.filePath(name + ".fr3");
        FReport->Alias = "Daftar";
        FReport->NewTemplateBody = body;
        FReport->SetReportData(&FRows);
        FReport->AddDataset(&FCompany, "Company");
        FReport->SetVariables({"Judul"}, {QString("Daftar Barang")});
        FReport->Design();
        return FReport->Designer();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        FRows.AddRow({"B01", "Meja Kerja", 1250000});
        FRows.AddRow({"B02", "Kursi Lipat", 350000});
        FCompany.AddRow({"Dinas Uji Coba"});
    }

    void init() { FMessages = std::make_unique<TScriptedMessages>(); }

    void cleanup()
    {
        FReport.reset();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TReportDesigner *>(w))
                w->close();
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
        const QString name = answer ? "TutupSimpan" : "TutupBuang";
        QPointer<TReportDesigner> designer = OpenDesigner(name, NReportBody::List);
        QVERIFY(designer);
        // Closing without edits asks nothing.
        QVERIFY(!designer->Modified());
        designer->AddColumn("kode");
        QVERIFY(designer->Modified());
        FMessages->Answer(answer);
        designer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(designer.isNull());
        QCOMPARE(FMessages->Count("Simpan perubahan desain laporan?"), 1);
        QCOMPARE(QFile::exists(FDir.filePath(name + ".tqr")), answer);
    }

    void NewListTemplateSavedWithBackup()
    {
        QPointer<TReportDesigner> designer = OpenDesigner("DaftarBaru", NReportBody::List);
        QVERIFY(designer);
        QVERIFY(designer->isVisible());
        QVERIFY(!designer->isModal());
        QVERIFY(designer->IsList());
        QVERIFY(!QFile::exists(designer->TemplateFile()));
        QCOMPARE(designer->TemplateFile(), FDir.filePath("DaftarBaru.tqr"));

        SelectPaletteItem(designer, "{{Daftar.nama}}");
        designer->btnAddColumn->click();
        QCOMPARE(designer->tblColumns->rowCount(), 1);
        QCOMPARE(designer->tblColumns->item(0, 0)->text(), QString("nama"));
        designer->cmbPaper->setCurrentText("F4");
        designer->cmbOrientation->setCurrentIndex(1);
        QVERIFY(designer->Save());
        QVERIFY(QFile::exists(designer->TemplateFile()));
        QVERIFY(!QFile::exists(designer->TemplateFile() + ".bak"));
        const QByteArray first = ReadAll(designer->TemplateFile());

        TReportTemplate saved;
        QVERIFY(saved.Load(designer->TemplateFile()));
        QCOMPARE(saved.Body, NReportBody::List);
        QCOMPARE(saved.Columns.size(), 1);
        QCOMPARE(saved.Columns.first().Field, QString("nama"));
        QCOMPARE(saved.Paper, QString("F4"));
        QVERIFY(saved.Landscape);

        // A second column by double-click, a caption changed, saved again: the backup holds the
        // first file.
        SelectPaletteItem(designer, "{{Daftar.harga}}");
        emit designer->lstFields->itemDoubleClicked(designer->lstFields->currentItem());
        QCOMPARE(designer->tblColumns->rowCount(), 2);
        designer->tblColumns->item(1, 1)->setText("Harga Satuan");
        designer->tblColumns->item(1, 5)->setText("sum");
        designer->edtGroups->setText("kode");
        QVERIFY(designer->Save());
        QCOMPARE(ReadAll(designer->TemplateFile() + ".bak"), first);
        QVERIFY(saved.Load(designer->TemplateFile()));
        QCOMPARE(saved.Columns.size(), 2);
        QCOMPARE(saved.Columns.at(1).Caption, QString("Harga Satuan"));
        QCOMPARE(saved.Columns.at(1).Total, NTotalKind::Sum);
        QCOMPARE(saved.Groups.size(), 1);
        QCOMPARE(saved.Groups.first().Field, QString("kode"));

        // The live preview follows an edit once the timer fires.
        QVERIFY(designer->tmrPreview->isActive() || designer->Preview->Model());
        designer->tblColumns->item(0, 1)->setText("Nama Barang Uji");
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

    void NewDocumentTemplateWithFields()
    {
        QPointer<TReportDesigner> designer = OpenDesigner("SuratBaru", NReportBody::Document);
        QVERIFY(designer);
        QVERIFY(!designer->IsList());
        designer->edtDocument->setFocus();
        QTest::keyClicks(designer->edtDocument, "Kepada ");
        SelectPaletteItem(designer, "{{Company.NamaPerusahaan}}");
        designer->btnInsert->click();
        QTest::keyClicks(designer->edtDocument, " barang ");
        designer->InsertField("Daftar.nama");
        // Each field is one character of the text: one Backspace removes the whole field.
        QCOMPARE(designer->edtDocument->toPlainText(),
                 QString("Kepada %1 barang %1").arg(QChar(QChar::ObjectReplacementCharacter)));
        QTest::keyClick(designer->edtDocument, Qt::Key_Backspace);
        QCOMPARE(designer->edtDocument->toPlainText(),
                 QString("Kepada %1 barang ").arg(QChar(QChar::ObjectReplacementCharacter)));
        designer->InsertField("Judul");

        QVERIFY(designer->tmrPreview->isActive());
        QTRY_VERIFY(designer->Preview->Model()
                    && designer->Preview->Model()->Dump().contains("Kepada Dinas Uji Coba barang Daftar Barang"));

        QVERIFY(designer->Save());
        TReportTemplate saved;
        QVERIFY(saved.Load(designer->TemplateFile()));
        QCOMPARE(saved.Body, NReportBody::Document);
        QVERIFY(saved.Html.contains("Kepada {{Company.NamaPerusahaan}} barang {{Judul}}"));

        // Opened again, the fields come back as single objects.
        designer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        designer = OpenDesigner("SuratBaru", NReportBody::List);
        QVERIFY(designer);
        QVERIFY(!designer->IsList());
        QCOMPARE(designer->edtDocument->toPlainText(),
                 QString("Kepada %1 barang %1").arg(QChar(QChar::ObjectReplacementCharacter)));
        QVERIFY(designer->Preview->Model()->Dump().contains("Kepada Dinas Uji Coba barang Daftar Barang"));
        designer->edtDocument->moveCursor(QTextCursor::End);
        QTest::keyClicks(designer->edtDocument, " baru");
        QVERIFY(designer->Save());
        QVERIFY(ReadAll(designer->TemplateFile() + ".bak").contains("{{Judul}}"));
        QVERIFY(saved.Load(designer->TemplateFile()));
        QVERIFY(saved.Html.contains("{{Judul}} baru"));
    }

    void EmptyDataOpensNothing()
    {
        TMemoryReportData empty(QStringList{"kode"});
        TKvReport report;
        report.FileName = FDir.filePath("Kosong.fr3");
        report.SetReportData(&empty);
        report.Design();
        QVERIFY(!report.Designer());
    }
};

QTEST_MAIN(TReportDesignerTest)
#include "ReportDesigner.moc"
