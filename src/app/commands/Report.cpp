// inventarisasi report JENIS [ID] [--pdf FILE] [--xlsx FILE] [--csv FILE] [--settings FILE]
// Renders one report kind of the catalogue to files without a window: the same launcher
// steps as the preview (dataset of the kind, company profile as variables and "Company"
// dataset, the kind's template from the report folder beside the program), painted to PDF
// and/or written as a spreadsheet (XLSX) and as CSV; at least one output is needed.
// The id defaults to 0 (the depreciation lists do not use it). When the launcher would warn,
// the warning's text is printed and the exit code is 1; wrong arguments exit with 2.

#include "Command.h"

#include "company/Company.h"
#include "db/KvDB.h"
#include "report/KvReport.h"
#include "report/launcher/ReportLauncher.h"
#include "report/output/PageOutput.h"
#include "util/Errors.h"


namespace {

int RunReportCommand(const QStringList &arguments)
{
    const QString usage =
        QStringLiteral("Penggunaan: inventarisasi report JENIS [ID] [--pdf FILE] [--xlsx FILE] [--csv FILE] [--settings FILE]");
    QStringList args = arguments;
    QString pdf, xlsx, csv, settings;
    if (!TakeOption(args, QStringLiteral("--pdf"), &pdf) || !TakeOption(args, QStringLiteral("--xlsx"), &xlsx) ||
        !TakeOption(args, QStringLiteral("--csv"), &csv) || !TakeOption(args, QStringLiteral("--settings"), &settings) ||
        (pdf.isEmpty() && xlsx.isEmpty() && csv.isEmpty()) || args.isEmpty() || args.size() > 2) {
        PrintError(usage);
        return 2;
    }
    bool ok = false;
    const int kind = args.at(0).toInt(&ok);
    if (!ok) {
        PrintError(usage);
        return 2;
    }
    const QString id = args.size() > 1 ? args.at(1) : QStringLiteral("0");

    TKvDB db;
    if (const int refused = ReadCommandSettings(db, settings))
        return refused;

    try {
        db.Connect();
        LoadCompanyProfile(&db);
        TReportLauncher launcher(kind, id, 0, &db);
        const NLaunchResult result = launcher.Prepare();
        if (result != NLaunchResult::Ready) {
            PrintError(TReportLauncher::ResultText(result));
            return 1;
        }
        TKvReport *report = launcher.Report();
        const auto rowsWritten = [report](const QString &file) {
            const int rows = report->Sources().Main ? report->Sources().Main->RowCount() : 0;
            PrintLine(QStringLiteral("%1 baris: %2").arg(rows).arg(file));
        };
        QString error;
        if (!pdf.isEmpty()) {
            const QSharedPointer<TPageModel> pages = report->Prepare();
            if (!ExportPdf(*pages, pdf, &error))
                throw EInvError(error);
            PrintLine(QStringLiteral("%1 halaman: %2").arg(pages->PageCount()).arg(pdf));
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
            "report JENIS [ID] [--pdf FILE] [--xlsx FILE] [--csv FILE] [--settings FILE]   cetak laporan ke file PDF, XLSX, CSV",
            true)
