#pragma once
// The report catalogue: every printable document and every asset depreciation list is a report
// kind with a fixed number (callers store and pass the numbers). A kind has a name, a template
// file in the report folder and a statement that builds the report's main dataset from the
// document's id. The documents' report kinds, names and templates are their document kinds'
// (DocumentCatalogue.h), and the letters' statements are built from those kinds' facts; the
// report kinds that print no document (the purchase note and the depreciation lists) are listed
// here (OtherReports).
//
// Template names keep their historic base names with the ".fr3" extension; the report engine maps
// them to its own files with the same base name (see ReportTemplateFileName).

#include "catalogue/DocumentCatalogue.h"

#include <QList>
#include <QString>
#include <QVariant>

// The standard operating procedure: its statement reads the session's print table SOP.
constexpr int rkSPO = 6;

// The depreciation lists.
constexpr int rkPenyusutanKonstruksi = 33;
constexpr int rkPenyusutanAlat = 34;
constexpr int rkPenyusutanMedisNonMedis = 35;
constexpr int rkPenyusutanRuangan = 36;
constexpr int rkPenyusutanTanah = 37;

// The report kinds that print no document, each with its name and template.
const QList<TKindReport> &OtherReports();
// Every report kind in use, ascending: the documents' and the others.
QList<int> ReportKinds();
bool IsReportKind(int kind);

// "Nota" for 1 ... "Daftar Penyusutan Tanah" for rkPenyusutanTanah; empty for a number that is
// no report kind.
QString ReportKindName(int kind);
// "Nota.fr3" ... "PenyusutanTanah.fr3"; empty for a number that is no report kind.
QString ReportTemplateName(int kind);

// The dataset statement of a kind for a document id; empty for a number that is no report kind
// (or prints no dataset of its own). The id is written as
// a quoted text (WHERE id ='12'). Tables of the sibling database are qualified with
// siblingDatabase + "." (an empty name leaves the leading dot: the current database).
QString ReportSQL(int kind, const QVariant &id, const QString &siblingDatabase);
// The same with the data module's sibling database name (KvDB()->dbklinova).
QString ReportSQL(int kind, const QVariant &id);

// The attendance-list kind (22 to 25) for the `jenis` of an attendance list: the report kind
// beside the kind's lines of that meeting kind; 0 when unknown.
int AttendanceReportKind(const QString &jenis);
