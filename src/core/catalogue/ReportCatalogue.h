#pragma once
// The report catalogue: every printable document and every asset depreciation list is a report
// kind numbered 1 to 37. A kind has a name, a template file in the report folder and a statement
// that builds the report's main dataset from the document's id. The letters' statements (kinds 8
// to 32) are built from the facts of the letter catalogue (DocumentCatalogue.h).
//
// Template names keep their historic base names with the ".fr3" extension; the report engine maps
// them to its own files with the same base name (see ReportTemplateFileName).
//
// The list reports of the master-data and register screens are listed here as well, so that the
// screens and the shipped template files agree on the names.

#include <QList>
#include <QString>
#include <QVariant>

constexpr int ReportKindCount = 37;

// The standard operating procedure: its statement reads the session's print table SOP.
constexpr int rkSPO = 6;

// The depreciation lists.
constexpr int rkPenyusutanKonstruksi = 33;
constexpr int rkPenyusutanAlat = 34;
constexpr int rkPenyusutanMedisNonMedis = 35;
constexpr int rkPenyusutanRuangan = 36;
constexpr int rkPenyusutanTanah = 37;

inline bool IsReportKind(int kind) { return kind >= 1 && kind <= ReportKindCount; }

// "Nota" for 1 ... "Daftar Penyusutan Tanah" for 37; empty outside 1..37.
QString ReportKindName(int kind);
// "Nota.fr3" ... "PenyusutanTanah.fr3"; empty outside 1..37.
QString ReportTemplateName(int kind);

// The dataset statement of a kind for a document id; empty outside 1..37. The id is written as
// a quoted text (WHERE id ='12'). Tables of the sibling database are qualified with
// siblingDatabase + "." (an empty name leaves the leading dot: the current database).
QString ReportSQL(int kind, const QVariant &id, const QString &siblingDatabase);
// The same with the data module's sibling database name (KvDB()->dbklinova).
QString ReportSQL(int kind, const QVariant &id);

// The attendance-list kind (22 to 25) for the `jenis` of an attendance list; 0 when unknown.
int AttendanceReportKind(const QString &jenis);

// A list report of a master-data or register screen.
struct TListReportInfo {
    QString Screen;   // form class, "TfrmInv_Barang"
    QString Template; // "DataInvItemPeralatanMesin.fr3"
    QString Alias;    // name of the main dataset in the template
    int Module = 0;   // module number of the screen
};

const QList<TListReportInfo> &ListReports();
// The entry of a screen (by form class name); nullptr when the screen has no list report.
const TListReportInfo *FindListReport(const QString &screen);
