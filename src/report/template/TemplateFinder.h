#pragma once
// Where a report's template is read from: the office's own copy first (kept in the database,
// docs/OfficeTemplates.h, so every workstation of the office prints the same), then the shipped
// file in the program's report folder. Every report, list, document, asset report and the
// designer find their template here; a template that is in neither place is an error
// ("Template laporan tidak ditemukan: NAME"), never a blank page.
//
// The shipped folder holds only what the program ships: the designer never writes there and the
// build may copy the shipped templates over it at any time.

#include "report/template/ReportTemplate.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class TKvDB;

// The folder of the shipped templates, with a trailing "/": the "report" folder beside the
// executable unless set (the program sets it at start-up; tests point it at resources/report).
QString ReportFolder();
void SetReportFolder(const QString &folder);

// The name of a template as callers give it, without folder and with the template extension:
// "report/PenyusutanAlat.fr3" and "PenyusutanAlat" both give "PenyusutanAlat.tqr". The office's
// copy is kept under this name.
QString TemplateName(const QString &fileName);

enum class NTemplateOrigin { Office, Shipped };

struct TFoundTemplate {
    QString Name;        // "PenyusutanAlat.tqr"
    QString ShippedFile; // the shipped file's path (whether it exists or not)
    NTemplateOrigin Origin = NTemplateOrigin::Shipped;
    QByteArray Content;  // the JSON text
    QString ChangedBy;   // the office's copy: who saved it and when
    QDateTime ChangedAt;
};

// Finds a template. fileName: a path ("…/report/KIR.fr3"; its folder is where the shipped file
// is looked for) or a bare name (looked for in ReportFolder()). db: the database of the office's
// copies; KvDB() when null; none are looked for when it is not connected. Throws EInvError when
// neither exists or the shipped file cannot be read; database errors propagate.
TFoundTemplate FindReportTemplate(const QString &fileName, TKvDB *db = nullptr);

// The template in a found template's text, as it is (no style sheet applied). Not valid JSON:
// EInvError naming the template.
TReportTemplate ParseFoundTemplate(const TFoundTemplate &found);

// FindReportTemplate and the template read from it, with the shipped folder's style sheet
// (style.fs3) applied. A template that is not valid JSON is an error (EInvError) as well.
TReportTemplate LoadReportTemplate(const QString &fileName, TKvDB *db = nullptr, TFoundTemplate *found = nullptr);
