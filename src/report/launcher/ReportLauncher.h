#pragma once
// The report launcher: prints one document or one depreciation list of the report catalogue.
// It takes a report kind, the document's id and how to show it (NShowReport), builds the kind's
// dataset and hands the report runner the template and the company profile (ten variables and
// the "Company" dataset). The asset reports have a launcher of their own (AssetReportLauncher.h)
// and go through the same runner. The launcher needs no widget library: the "report" command
// renders its runner to PDF; the screens show it through RunReport and PrintReport
// (report/widgets/RunReport.h), which hand the launcher a TKvReport.

#include "report/ReportJob.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class TDataset;
class TKvDB;

// The launcher's warnings.
extern const QString ReportNotAvailableText; // "Setting nota belum tersedia"
extern const QString ReportNoDataText;       // "Data tidak ditemukan"
// "Tidak bisa mencetak Data\r\nPesan kesalahan : " + message
QString ReportFailureText(const QString &message);

// What a kind needs on the server before its statement can be read, on the connection the
// statement runs on: the standard operating procedure (kind 6) fills the session's print table
// with the chosen procedure's sections. Nothing for the other kinds. The launcher calls it in
// every mode, so the document lists and the "report" command print the same procedure.
void PrepareDocumentReport(TKvDB &db, int kind, const QVariant &id);

// The captions of a letter's fields as its entry screen shows them: given a report kind, the
// caption of each field (empty function for a kind without a letter screen). The letter screens
// install it (InstallLetterFieldCaptions), so that a letter's XLSX and CSV hold the fields it
// prints under the screen's captions; without it a document exports every field of its rows.
using TFieldCaptions = std::function<QString(const QString &field)>;
void SetLetterFieldCaptions(std::function<TFieldCaptions(int kind)> captions);

enum class NLaunchResult {
    Ready,        // the runner is set up; TKvReport::Show will show, print or design
    Nothing,      // a null id outside design mode: nothing happens, no message
    NotAvailable, // no report kind of the catalogue, or kind 1: "Setting nota belum tersedia"
    NoData,       // no row outside design mode: "Data tidak ditemukan"
};

class TReportLauncher {
public:
    // db: the data module (KvDB() when null). runner: the report runner Prepare sets up (a
    // TKvReport for the screens); a plain TReportJob when null.
    TReportLauncher(int kind, const QVariant &id, NShowReport show, TKvDB *db = nullptr,
                    std::unique_ptr<TReportJob> runner = nullptr);
    ~TReportLauncher();
    TReportLauncher(const TReportLauncher &) = delete;
    TReportLauncher &operator=(const TReportLauncher &) = delete;

    // Prepares the kind's data (PrepareDocumentReport), builds the statement, opens the main
    // and the company dataset and sets up the runner. Database and template errors propagate.
    NLaunchResult Prepare();
    // The warning text of a result (empty for Ready and Nothing).
    static QString ResultText(NLaunchResult result);

    TReportJob *Report() const { return FReport.get(); }
    TDataset *Query() const { return FQuery.get(); }
    TDataset *CompanyDataset() const { return FCompany.get(); }
    QString SQL() const { return FSQL; }

private:
    int FKind;
    QVariant FId;
    NShowReport FShow;
    TKvDB *FDb;
    QString FSQL;
    std::unique_ptr<TDataset> FQuery;
    std::unique_ptr<TDataset> FCompany;
    std::unique_ptr<TReportJob> FReport;
};
