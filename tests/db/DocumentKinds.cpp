// Every document kind of the catalogue walked through the built program: its tables exist in a
// database the "create-database" command made, the sample ("sample-data --process") has
// documents of it, its module carries its name, its main-window action opens its module from a
// button of the ribbon, and each of its report kinds has its template in resources/report and
// renders a sample document through the "report" command.
#include "ProgramRun.h"
#include "TestServer.h"

#include "catalogue/DocumentCatalogue.h"
#include "catalogue/MenuCatalogue.h"
#include "catalogue/ModuleCatalogue.h"
#include "catalogue/ReportCatalogue.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace {

TProcessResult Run(const QStringList &arguments)
{
    return RunProcess(ProgramPath(), arguments, QProcessEnvironment::systemEnvironment(), 300000);
}

// The shipped template of a report kind: its base name with the report engine's extension.
QString TemplateFile(int reportKind)
{
    return SourceFolder() + "/resources/report/" + QFileInfo(ReportTemplateName(reportKind)).completeBaseName() +
           ".tqr";
}

} // namespace

class TDocumentKindsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TTestDatabase> FDatabase;
    QTemporaryDir FFolder;
    QString FSettings;

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(ProgramPath()).isExecutable(), qPrintable(ProgramPath()));
        FDatabase = std::make_unique<TTestDatabase>("kinds");
        FSettings = FFolder.filePath("setting.ini");
        WriteSettingsFile(FSettings, FDatabase->Address(), FDatabase->Name());
        TProcessResult made = Run({"create-database", "--settings", FSettings});
        QVERIFY2(made.exitCode == 0, qPrintable(made.out + made.err));
        made = Run({"sample-data", "--process", "--yes", "--settings", FSettings});
        QVERIFY2(made.exitCode == 0, qPrintable(made.out + made.err));
    }
    void cleanupTestCase() { FDatabase.reset(); }

    void EveryKind_data()
    {
        QTest::addColumn<int>("index");
        QVERIFY(DocumentKinds().size() >= 28);
        for (int i = 0; i < DocumentKinds().size(); ++i)
            QTest::newRow(qPrintable(DocumentKinds().at(i)->name)) << i;
    }
    void EveryKind()
    {
        QFETCH(int, index);
        const TDocumentKind &kind = *DocumentKinds().at(index);

        // Its tables, made by create-database.
        QStringList tables{kind.table};
        for (const TDetailDesc &detail : kind.details)
            tables << detail.table;
        for (const QString &table : tables)
            QVERIFY2(FDatabase->Scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                                       "DATABASE() AND table_name = '" + table + "'") == "1",
                     qPrintable(table));

        // Its module, and its action on a button of the ribbon opening that module.
        QVERIFY(IsModuleNumber(kind.module));
        QCOMPARE(ModuleName(kind.module), kind.ModuleName());
        int actions = 0;
        for (const TMenuAction &action : MenuActions())
            if (action.name == kind.action.toLatin1()) {
                ++actions;
                QCOMPARE(action.module, kind.module);
            }
        QCOMPARE(actions, 1);
        int buttons = 0;
        for (const TMenuPage &page : MenuPages())
            for (const TMenuGroup &group : page.groups)
                for (const TMenuButton &button : group.buttons)
                    if (button.action == kind.action.toLatin1())
                        ++buttons;
        QCOMPARE(buttons, 1);

        // Documents of it in the sample; a kind that prints with several report kinds (one per
        // value of its lines' column) has a document for each.
        QVERIFY2(FDatabase->Scalar("SELECT COUNT(*) FROM `" + kind.table + "`").toInt() > 0, qPrintable(kind.table));
        QVERIFY(!kind.reports.isEmpty());
        for (int i = 0; i < kind.reports.size(); ++i) {
            const int report = kind.reports.at(i).number;
            QString where = "TRUE";
            if (kind.reports.size() > 1) {
                const TDetailDesc &detail = kind.details.at(i);
                where = "`" + detail.whenColumn + "` = '" + detail.whenValue + "'";
            }
            const QString id = FDatabase->Scalar("SELECT MIN(id) FROM `" + kind.table + "` WHERE " + where);
            QVERIFY2(!id.isEmpty() && id != "NULL", qPrintable(QString::number(report) + " " + where));

            // Its template is shipped, and renders the sample document as the report command does.
            QVERIFY2(QFileInfo::exists(TemplateFile(report)), qPrintable(TemplateFile(report)));
            const QString pdf = FFolder.filePath(QString("kind%1.pdf").arg(report));
            const TProcessResult printed =
                Run({"report", QString::number(report), id, "--pdf", pdf, "--settings", FSettings});
            QVERIFY2(printed.exitCode == 0, qPrintable(QString::number(report) + ": " + printed.out + printed.err));
            const QRegularExpressionMatch pages = QRegularExpression("(\\d+) halaman: ").match(printed.out);
            QVERIFY2(pages.hasMatch() && pages.captured(1).toInt() > 0, qPrintable(printed.out));
            QVERIFY(QFileInfo(pdf).size() > 0);
        }
    }

    // A simple letter's record completed from its fields on a real table: the recommendation
    // described by its fields alone saves the same columns as its full record, and its list
    // statement gives the same rows of the sample, employees by name.
    void SimpleLetterListOnTheSample()
    {
        const TDocumentKind &full = *DocumentKindOfAction("_Rekomendasi");
        const TDocumentKind simple = SimpleLetterKind({.name = full.name,
                                                       .module = full.module,
                                                       .table = full.table,
                                                       .alias = full.alias,
                                                       .roles = full.roles,
                                                       .action = full.action,
                                                       .fields = {{"idpembuat", "Pembuat", kfEmployee, "Pembuat"},
                                                                  {"judul", "Judul", kfText, "Judul"},
                                                                  {"isi", "Isi", kfMemo, "Isi"}}});
        QStringList saved = simple.saveColumns, fullSaved = full.saveColumns;
        saved.sort();
        fullSaved.sort();
        QCOMPARE(saved, fullSaved);
        QStringList columns;
        for (const TDocumentColumn &c : full.listColumns)
            columns << "`" + c.field + "`";
        auto rows = [&](const TDocumentKind &kind) {
            return FDatabase->Rows("SELECT " + columns.join(", ") + " FROM (" + DocumentListSQL(kind, QString()) +
                                   ") x ORDER BY `nomor`");
        };
        const QStringList expected = rows(full);
        QVERIFY(expected.size() >= 2);
        QCOMPARE(rows(simple), expected);
    }

    // A report kind number belongs to one kind only (the documents' and the others'), and the
    // depreciation lists' templates are shipped too (the purchase note has none: the launcher
    // refuses it as not available).
    void ReportKindsAreEachOnce()
    {
        const QList<int> numbers = ReportKinds();
        QCOMPARE(QSet<int>(numbers.begin(), numbers.end()).size(), numbers.size());
        for (const TKindReport &r : OtherReports())
            if (r.number != 1)
                QVERIFY2(QFileInfo::exists(TemplateFile(r.number)), qPrintable(r.templateName));
    }
};

QTEST_GUILESS_MAIN(TDocumentKindsTest)
#include "DocumentKinds.moc"
