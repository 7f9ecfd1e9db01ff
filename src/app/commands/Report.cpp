// inventarisasi report JENIS [ID] [--pdf FILE] [--xlsx FILE] [--csv FILE] [--settings FILE]
// inventarisasi report buku-inventaris|kib-a|kib-b|kib-f|kir|penyusutan|jadwal-penyusutan|pemeliharaan|aset-dihapus
//                      [--as-of DATE | --year YYYY] [--room NAME] [--asset REGISTER:ID] [--paper A4|F4] --pdf|--xlsx FILE
// Renders one report kind of the catalogue to files without a window: the same launcher
// steps as the preview (dataset of the kind, company profile as variables and "Company"
// dataset, the kind's template from the report folder beside the program), painted to PDF
// and/or written as a spreadsheet (XLSX) and as CSV; at least one output is needed.
// The id defaults to 0 (the depreciation lists do not use it). When the launcher would warn,
// the warning's text is printed and the exit code is 1; wrong arguments exit with 2.
// The asset reports (named instead of numbered) read every register: the command line has no
// logged-in user. Without --as-of they show the state of the server's today; --year YYYY is the
// same as --as-of YYYY (the year's last day), the way the yearly maintenance cost is asked for.
// inventarisasi report buku-agenda-masuk|buku-agenda-keluar --from DATE --to DATE [--paper A4|F4]
//                      --pdf|--xlsx FILE
// The agenda books of the date range (both days included), with the numbers skipped or used twice
// after the rows (in the PDF; the spreadsheet holds the rows).

#include "Command.h"

#include "catalogue/AssetReports.h"
#include "docs/AgendaBooks.h"
#include "company/Company.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "report/ReportJob.h"
#include "report/launcher/AgendaBookLauncher.h"
#include "report/launcher/AssetReportLauncher.h"
#include "report/launcher/ReportLauncher.h"
#include "util/Errors.h"

#include <QDate>
#include <QFileInfo>

namespace {

// "2024-12-31", "31-12-2024" or a year alone ("2024": its last day).
QDate ParseAsOf(const QString &text)
{
    if (text.size() == 4) {
        bool ok = false;
        const int year = text.toInt(&ok);
        return ok ? QDate(year, 12, 31) : QDate();
    }
    QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(text, QStringLiteral("dd-MM-yyyy"));
    return date;
}

// Connects, makes the launcher of a list report (an asset report, an agenda book) and writes the
// report on the paper to the PDF or the spreadsheet. Exit code 1 when there is nothing to print
// or it fails.
template <class TMake>
int WriteListReport(TKvDB &db, const QString &paper, const QString &pdf, const QString &xlsx, TMake make)
{
    try {
        db.Connect();
        LoadCompanyProfile(&db);
        const auto launcher = make();
        launcher->Report()->Paper = paper;
        launcher->Open();
        if (launcher->IsEmpty()) {
            PrintError(ReportNoDataText);
            return 1;
        }
        QString error;
        if (!xlsx.isEmpty()) {
            if (!launcher->Report()->ExportXlsx(xlsx, &error))
                throw EInvError(error);
            PrintLine(QStringLiteral("%1 baris: %2").arg(launcher->Query()->RecordCount()).arg(xlsx));
            return 0;
        }
        // Written page by page: the pages of a long list are not all held at once.
        if (!launcher->Report()->ExportPdf(pdf, &error))
            throw EInvError(error);
        PrintLine(QStringLiteral("%1 halaman: %2").arg(launcher->Report()->LastPdfRun().Pages).arg(pdf));
    } catch (const std::exception &e) {
        PrintError(ReportFailureText(QString::fromUtf8(e.what())));
        return 1;
    }
    return 0;
}

int RunAssetReport(NAssetReport report, const QStringList &args)
{
    const QString usage = QStringLiteral(
        "Penggunaan: inventarisasi report buku-inventaris|kib-a|kib-b|kib-f|kir|penyusutan|jadwal-penyusutan|"
        "pemeliharaan|aset-dihapus [--as-of TANGGAL | --year TAHUN] [--room RUANGAN] [--asset REGISTER:ID] "
        "[--paper A4|F4] --pdf|--xlsx FILE [--settings FILE]");
    const std::optional<TCommandArgs> parsed =
        ParseCommandArgs(args, usage, {"--pdf", "--xlsx", "--settings", "--as-of", "--room", "--asset", "--paper", "--year"},
                         {}, 1, 1);
    if (!parsed)
        return 2;
    const QString pdf = parsed->Value("--pdf"), xlsx = parsed->Value("--xlsx"), settings = parsed->Value("--settings"),
                  year = parsed->Value("--year"), room = parsed->Value("--room"), asset = parsed->Value("--asset"),
                  paper = parsed->Value("--paper");
    QString asOf = parsed->Value("--as-of");
    const bool badYear = !year.isEmpty() && (!asOf.isEmpty() || year.size() != 4 || !ParseAsOf(year).isValid());
    if (!badYear && !year.isEmpty())
        asOf = year;
    TAssetReportRequest request;
    request.report = report;
    request.room = room;
    if (!asOf.isEmpty())
        request.asOf = ParseAsOf(asOf);
    if (!asset.isEmpty()) {
        request.assetRegister = asset.section(QLatin1Char(':'), 0, 0);
        request.assetId = asset.section(QLatin1Char(':'), 1).toInt();
    }
    const bool badPaper = !paper.isEmpty() && paper != QLatin1String("A4") && paper != QLatin1String("F4");
    if (pdf.isEmpty() == xlsx.isEmpty() || badPaper || badYear || (!asOf.isEmpty() && !request.asOf.isValid()) ||
        (report == NAssetReport::Kir && room.isEmpty()) ||
        (report == NAssetReport::JadwalPenyusutan && (!FindAssetRegister(request.assetRegister) || request.assetId <= 0)))
        return UsageError(usage);

    TKvDB db;
    if (const int refused = ReadCommandSettings(db, settings))
        return refused;
    return WriteListReport(db, paper, pdf, xlsx, [&] {
        return std::make_unique<TAssetReportLauncher>(request, AssetReportRegisters(report), &db);
    });
}

int RunAgendaBook(NAgendaBook book, const QStringList &args)
{
    const QString usage = QStringLiteral("Penggunaan: inventarisasi report buku-agenda-masuk|buku-agenda-keluar "
                                         "--from TANGGAL --to TANGGAL [--paper A4|F4] --pdf|--xlsx FILE [--settings FILE]");
    const std::optional<TCommandArgs> parsed =
        ParseCommandArgs(args, usage, {"--pdf", "--xlsx", "--settings", "--from", "--to", "--paper"}, {}, 1, 1);
    if (!parsed)
        return 2;
    const QString pdf = parsed->Value("--pdf"), xlsx = parsed->Value("--xlsx"), settings = parsed->Value("--settings"),
                  paper = parsed->Value("--paper");
    const QDate from = ParseAsOf(parsed->Value("--from")), to = ParseAsOf(parsed->Value("--to"));
    const bool badPaper = !paper.isEmpty() && paper != QLatin1String("A4") && paper != QLatin1String("F4");
    if (pdf.isEmpty() == xlsx.isEmpty() || badPaper || !from.isValid() || !to.isValid() || from > to)
        return UsageError(usage);

    TKvDB db;
    if (const int refused = ReadCommandSettings(db, settings))
        return refused;
    return WriteListReport(db, paper, pdf, xlsx,
                           [&] { return std::make_unique<TAgendaBookLauncher>(book, from, to, &db); });
}

int RunReportCommand(const QStringList &arguments)
{
    NAgendaBook agendaBook;
    if (!arguments.isEmpty() && AgendaBookFromName(arguments.first(), &agendaBook))
        return RunAgendaBook(agendaBook, arguments);
    NAssetReport assetReport;
    if (!arguments.isEmpty() && AssetReportFromName(arguments.first(), &assetReport))
        return RunAssetReport(assetReport, arguments);

    const QString usage =
        QStringLiteral("Penggunaan: inventarisasi report JENIS [ID] [--pdf FILE] [--xlsx FILE] [--csv FILE] [--settings FILE]");
    const std::optional<TCommandArgs> parsed =
        ParseCommandArgs(arguments, usage, {"--pdf", "--xlsx", "--csv", "--settings"}, {}, 1, 2);
    if (!parsed)
        return 2;
    const QString pdf = parsed->Value("--pdf"), xlsx = parsed->Value("--xlsx"), csv = parsed->Value("--csv"),
                  settings = parsed->Value("--settings");
    const QStringList &args = parsed->positional;
    bool ok = false;
    const int kind = args.at(0).toInt(&ok);
    if (!ok || (pdf.isEmpty() && xlsx.isEmpty() && csv.isEmpty()))
        return UsageError(usage);
    const QString id = args.size() > 1 ? args.at(1) : QStringLiteral("0");

    TKvDB db;
    if (const int refused = ReadCommandSettings(db, settings))
        return refused;

    try {
        db.Connect();
        LoadCompanyProfile(&db);
        TReportLauncher launcher(kind, id, srPreview, &db);
        const NLaunchResult result = launcher.Prepare();
        if (result != NLaunchResult::Ready) {
            PrintError(TReportLauncher::ResultText(result));
            return 1;
        }
        TReportJob *report = launcher.Report();
        const auto rowsWritten = [report](const QString &file) {
            const int rows = report->Sources().Main ? report->Sources().Main->RowCount() : 0;
            PrintLine(QStringLiteral("%1 baris: %2").arg(rows).arg(file));
        };
        QString error;
        if (!pdf.isEmpty()) {
            if (!report->ExportPdf(pdf, &error))
                throw EInvError(error);
            PrintLine(QStringLiteral("%1 halaman: %2").arg(report->LastPdfRun().Pages).arg(pdf));
        }
        if (!xlsx.isEmpty()) {
            if (!report->ExportXlsx(xlsx, &error))
                throw EInvError(error);
            rowsWritten(xlsx);
        }
        if (!csv.isEmpty()) {
            if (!report->ExportCsv(csv, &error))
                throw EInvError(error);
            rowsWritten(csv);
        }
    } catch (const std::exception &e) {
        PrintError(ReportFailureText(QString::fromUtf8(e.what())));
        return 1;
    }
    return 0;
}

} // namespace

INV_COMMAND("report", RunReportCommand,
            "report JENIS [ID] [--pdf FILE] [--xlsx FILE] [--csv FILE] [--settings FILE]   cetak laporan ke file PDF, XLSX, CSV\n"
            "  report buku-inventaris|kib-a|kib-b|kib-f|kir|penyusutan|jadwal-penyusutan|pemeliharaan|aset-dihapus\n"
            "         [--as-of TANGGAL | --year TAHUN] [--room RUANGAN] [--asset REGISTER:ID] [--paper A4|F4]\n"
            "         --pdf|--xlsx FILE   laporan aset",
            true)
