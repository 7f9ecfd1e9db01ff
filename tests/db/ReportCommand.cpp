// The command "inventarisasi report" of the built program writing a depreciation list to PDF,
// XLSX and CSV on a database made as the program makes it (with the sample data), and printing
// the office's copy of a template (kept in the database) instead of the shipped one.
#include "TestServer.h"

#include "db/KvDB.h"
#include "docs/OfficeTemplates.h"
#include "maintenance/SampleData.h"
#include "schema/CreateDatabase.h"
#include "schema/Restructur.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace TestSupport;

namespace {

// Outcome of one child-process run. exitCode stays -1 unless the process exited normally, so a
// crash never matches an expected code such as 0, 1 or 2.
struct TResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// The built program is found relative to the test binary's own folder, one level up and then under
// src/app.
QString Program()
{
    return QCoreApplication::applicationDirPath() + "/../src/app/inventarisasi";
}

// Runs a program to completion and captures both of its streams. It waits at most 120000 ms (two
// minutes); past that, qFatal aborts the whole test run rather than failing a single case.
TResult Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        qFatal("the program did not end");
    // The exit code is read only on a normal exit; a crashed process reports -1. Both streams are
    // decoded with the local 8-bit codec.
    return TResult{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   QString::fromLocal8Bit(process.readAllStandardOutput()), QString::fromLocal8Bit(process.readAllStandardError())};
}

// setting.ini for the test database (password in the program's complemented form).
QString WriteSettings(const QString &folder, const QString &database)
{
    const TServerAddress a = ServerAddress();
    const QString file = folder + "/setting.ini";
    // A throwaway TKvDB is used only to write the file. Its main connection is filled with the
    // server address and the given database, and then written to the same file that
    // SetSettingsFile named.
    TKvDB db;
    db.SetSettingsFile(file);
    TConnection *con = db.MainConnection();
    con->SetHostName(a.host);
    con->SetPort(a.port);
    con->SetUser(a.user);
    con->SetPassword(a.password);
    con->SetDatabase(database);
    db.WriteSettings(file);
    return file;
}

} // namespace

// All cases share one database, built once in initTestCase, together with the settings file and
// temporary folder made there.
class TReportCommandTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TTestDatabase> FDatabase;
    QString FSettings;
    // Holds setting.ini and every output file; QTemporaryDir deletes it when the test object is
    // destroyed.
    QTemporaryDir FFolder;

private slots:
    void initTestCase()
    {
        // Stops at once, naming the expected path, when the program has not been built.
        QVERIFY2(QFileInfo(Program()).isExecutable(), qPrintable(Program()));
        FDatabase = std::make_unique<TTestDatabase>("reportcmd");
        const TServerAddress a = FDatabase->Address();
        TKvDB db;
        QVERIFY(db.ConnectTo(a.host, a.user, a.port, FDatabase->Name(), a.password));
        // Builds the database the way the program does: create, then upgrade, then sample data, so
        // that the report has rows to list.
        CreateDatabase(db, FDatabase->Name());
        RestructurDatabase(db);
        FillSampleData(db, true, true);
        FSettings = WriteSettings(FFolder.path(), FDatabase->Name());
    }
    // Drops the test database; the temporary folder goes with its own destructor.
    void cleanupTestCase() { FDatabase.reset(); }

    // The equipment depreciation list (kind 34) to all three files in one run.
    void WritesEveryFormat()
    {
        const QString pdf = FFolder.filePath("alat.pdf"), xlsx = FFolder.filePath("alat.xlsx"), csv = FFolder.filePath("alat.csv");
        const TResult r = Run(Program(), {"report", "34", "--pdf", pdf, "--xlsx", xlsx, "--csv", csv, "--settings", FSettings});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // For each table file the program prints "<rows> baris: <path>". The row count from the
        // xlsx line is the reference for the other checks; the path is escaped because it may
        // contain regex characters.
        const QRegularExpressionMatch rows = QRegularExpression("(\\d+) baris: " + QRegularExpression::escape(xlsx)).match(r.out);
        QVERIFY2(rows.hasMatch(), qPrintable(r.out));
        const int count = rows.captured(1).toInt();
        QVERIFY(count > 0);
        // The CSV must report the same count, e.g. "57 baris: …/alat.csv" when the xlsx line said
        // 57.
        QVERIFY2(r.out.contains(QStringLiteral("%1 baris: %2").arg(count).arg(csv)), qPrintable(r.out));
        // The PDF line reports pages rather than rows, so only its suffix and a non-empty file are
        // checked.
        QVERIFY2(r.out.contains(" halaman: " + pdf), qPrintable(r.out));
        QVERIFY(QFileInfo(pdf).size() > 0);

        QFile csvFile(csv);
        QVERIFY(csvFile.open(QIODevice::ReadOnly));
        const QByteArray csvBytes = csvFile.readAll();
        // The CSV must begin with this fixed three-byte prefix.
        QVERIFY(csvBytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(csvBytes.contains(';'));
        // Every line ends in CRLF, the last one included, so a count of 57 rows gives 58 line
        // ends.
        QCOMPARE(csvBytes.count("\r\n"), qsizetype(count + 1)); // caption row and the rows

        // An xlsx file is a zip archive; unzip -tq tests its integrity and exits 0 only when it is
        // sound.
        QCOMPARE(Run("unzip", {"-tq", xlsx}).exitCode, 0);
        // unzip -p prints a single member to stdout, here the first sheet's XML.
        const QString sheet = Run("unzip", {"-p", xlsx, "xl/worksheets/sheet1.xml"}).out;
        // The filter covers the caption row (below the report's header block) and the rows.
        const QRegularExpressionMatch filter = QRegularExpression(QStringLiteral("<autoFilter ref=\"A(\\d+):[A-Z]+(\\d+)\"/>")).match(sheet);
        QVERIFY2(filter.hasMatch(), qPrintable(sheet.left(2000)));
        // The filter starts on the caption row, so last minus first equals the row count: A5:K62
        // holds 57 rows.
        QCOMPARE(filter.captured(2).toInt() - filter.captured(1).toInt(), count);
        // The header block must be frozen in place.
        QVERIFY(sheet.contains("state=\"frozen\""));
    }

    // The office's copy of a template (one column caption changed) is what the command prints,
    // on the document path (kind 34) and the asset report path; without it the shipped one again.
    void OfficeTemplateIsPrinted_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption"); // of a column in the shipped template
        QTest::addColumn<QStringList>("args"); // %O: the output file
        QTest::addColumn<bool>("xlsx");
        QTest::newRow("depreciation list") << "PenyusutanAlat.tqr" << "Nama Barang"
                                           << QStringList{"report", "34", "--csv", "%O"} << false;
        QTest::newRow("inventory book") << "BukuInventaris.tqr" << "Nama / Jenis Barang"
                                        << QStringList{"report", "buku-inventaris", "--xlsx", "%O"} << true;
    }
    void OfficeTemplateIsPrinted()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, args);
        QFETCH(bool, xlsx);
        // The shipped template is read from the source tree named by INV_SOURCE_DIR. If that
        // variable is not set, the path points nowhere and the open fails.
        QFile shippedFile(QDir(qEnvironmentVariable("INV_SOURCE_DIR")).filePath("resources/report/" + name));
        QVERIFY(shippedFile.open(QIODevice::ReadOnly));
        const QByteArray shipped = shippedFile.readAll();
        const QByteArray captionKey = "\"caption\": \"" + caption.toUtf8() + "\",";
        // The caption must appear exactly once, so the replacement changes only that one column.
        // The later checks that the caption is absent would be meaningless if it could also appear
        // elsewhere.
        QCOMPARE(shipped.count(captionKey), qsizetype(1));
        QByteArray office = shipped;
        office.replace(captionKey, "\"caption\": \"Kolom Kantor\",");

        const TServerAddress a = FDatabase->Address();
        TKvDB db;
        QVERIFY(db.ConnectTo(a.host, a.user, a.port, FDatabase->Name(), a.password));
        // The output name comes from the data row's tag, e.g. "inventory book" becomes
        // inventory_book.xlsx.
        const QString out = FFolder.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + (xlsx ? ".xlsx" : ".csv"));
        args.replaceInStrings("%O", out);
        // Each call first deletes the old output, so a run that writes nothing cannot pass on a
        // stale file. It returns either "exit N: stderr" or the output's text. For xlsx, unzip -p
        // with no member named prints every member, so the search also reaches the shared strings.
        auto printed = [&] {
            QFile::remove(out);
            const TResult r = Run(Program(), QStringList(args) << "--settings" << FSettings);
            if (r.exitCode != 0)
                return "exit " + QString::number(r.exitCode) + ": " + r.err;
            if (xlsx)
                return Run("unzip", {"-p", out}).out;
            QFile file(out);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };

        // The office copy is stored in the database under the same template name before the
        // program runs.
        WriteOfficeTemplate(db, name, office, "Uji");
        QString text = printed();
        QVERIFY2(text.contains("Kolom Kantor"), qPrintable(text.left(500)));
        QVERIFY(!text.contains(caption));

        // After the office copy is removed, the same command prints the shipped caption again.
        QVERIFY(RemoveOfficeTemplate(db, name));
        text = printed();
        QVERIFY2(text.contains(caption), qPrintable(text.left(500)));
        QVERIFY(!text.contains("Kolom Kantor"));
    }

    void Failures_data()
    {
        QTest::addColumn<QStringList>("args"); // %F: a folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Without any output option the program prints its usage and exits with 2; an unwritable
        // output path gives 1.
        QTest::newRow("no output") << QStringList{"report", "34"} << 2 << "Penggunaan: inventarisasi report";
        QTest::newRow("xlsx into a missing folder") << QStringList{"report", "34", "--xlsx", "%F/tidakada/a.xlsx"} << 1
                                                    << "tidak bisa ditulis";
        QTest::newRow("csv into a missing folder") << QStringList{"report", "34", "--csv", "%F/tidakada/a.csv"} << 1
                                                   << "tidak bisa ditulis";
    }
    void Failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // %F becomes the test's temporary folder; the folder tidakada under it does not exist.
        args.replaceInStrings("%F", FFolder.path());
        const TResult r = Run(Program(), args << "--settings" << FSettings);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A failed write must not create the missing folder.
        QVERIFY(!QFileInfo::exists(FFolder.filePath("tidakada")));
    }
};

QTEST_GUILESS_MAIN(TReportCommandTest)
#include "ReportCommand.moc"
