// The shipped templates written by the three template writers in scripts/ are exactly what the
// writers write today: each writer is run into a temporary folder and every file it writes is
// compared byte for byte with resources/report. Each generated file names its writer in the key
// "generator", which the template reader passes over.
#include "report/template/ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString SourceDir() { return qEnvironmentVariable("INV_SOURCE_DIR"); }

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TTemplateGeneratorsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(!SourceDir().isEmpty(), "INV_SOURCE_DIR is not set"); }

    void ShippedFilesAreTheWritersOutput_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("files");
        QTest::newRow("letters") << "scripts/gen-letter-templates.py" << 26;
        QTest::newRow("regulations") << "scripts/gen-regulation-templates.py" << 6;
        QTest::newRow("asset reports and agenda books") << "scripts/gen-asset-report-templates.py" << 16;
    }

    void ShippedFilesAreTheWritersOutput()
    {
        QFETCH(QString, script);
        QFETCH(int, files);
        QTemporaryDir out;
        QVERIFY(out.isValid());
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("INV_TEMPLATE_OUT", out.path());
        writer.setProcessEnvironment(env);
        writer.setWorkingDirectory(SourceDir());
        writer.start("python3", {QDir(SourceDir()).filePath(script)});
        QVERIFY2(writer.waitForFinished(120000), qPrintable(writer.errorString()));
        QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0,
                 writer.readAllStandardError().constData());

        const QStringList written = QDir(out.path()).entryList({"*.tqr"}, QDir::Files, QDir::Name);
        QCOMPARE(written.size(), files);
        // Nothing else is written beside the templates (the shipped folder is not touched).
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), files);
        const QDir shipped(QDir(SourceDir()).filePath("resources/report"));
        for (const QString &name : written) {
            const QByteArray generated = ReadAll(QDir(out.path()).filePath(name));
            const QByteArray file = ReadAll(shipped.filePath(name));
            QVERIFY2(!file.isEmpty(), qPrintable("not shipped: " + name));
            QVERIFY2(generated == file, qPrintable(name + " differs from what " + script + " writes; run it again"));

            const QJsonObject root = QJsonDocument::fromJson(file).object();
            QCOMPARE(root.value("generator").toString(), script);
            // The key is only a note: the template reads the same with it and without it.
            TReportTemplate with, without;
            QVERIFY(with.FromJson(file));
            QJsonObject plain = root;
            plain.remove("generator");
            QVERIFY(without.FromJson(QJsonDocument(plain).toJson()));
            QCOMPARE(with.ToJson(), without.ToJson());
        }
    }

    // The three writers share one letterhead (scripts/letterhead.py): the documents carry its
    // rich-text form, the asset lists its lines.
    void OneLetterhead_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("letter") << "a_suratbiasa.tqr";
        QTest::newRow("regulation") << "Adm_Reg_1.tqr";
        QTest::newRow("asset report") << "KIR.tqr";
    }

    void OneLetterhead()
    {
        QFETCH(QString, file);
        TReportTemplate t;
        QVERIFY(t.Load(QDir(SourceDir()).filePath("resources/report/" + file)));
        const QString contact = "Telp. {{TelpPerusahaan}}{{#if Company.FaxPerusahaan}}, Fax. {{Company.FaxPerusahaan}}"
                                "{{/if}}{{#if EmailPerusahaan}}, E-mail: {{EmailPerusahaan}}{{/if}}";
        if (t.Body == NReportBody::Document) {
            QVERIFY(t.Html.contains("<b>{{NamaPerusahaan | upper}}</b>"));
            QVERIFY(t.Html.contains(contact));
        } else {
            QVERIFY(t.ReportHeader.size() >= 3);
            QCOMPARE(t.ReportHeader.at(0).Text, QString("{{NamaPerusahaan | upper}}"));
            QCOMPARE(t.ReportHeader.at(2).Text, contact);
        }
    }
};

QTEST_GUILESS_MAIN(TTemplateGeneratorsTest)
#include "TemplateGenerators.moc"
