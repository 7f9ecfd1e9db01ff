#pragma once
// The office's own report templates: copies of shipped templates changed in the program's
// designer, kept in the database table template_kantor (one row per template file name, e.g.
// "KIR.tqr", with the JSON text, who changed it and when). Several workstations share one
// server, so a template changed on one of them prints the same on every other; the shipped files
// in the program's report folder are never written, so a new release brings its templates
// without touching the office's copies. Removing a row brings the shipped template back.
//
// The table is made by the schema upgrade (resources/sql/upgrade.sql) like the other tables of
// the program, and goes into every backup with them.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class TKvDB;

inline const char *const OfficeTemplateTable = "template_kantor";
// The largest template the office may keep (JSON text); a larger one is neither stored nor read.
inline constexpr qint64 MaxTemplateBytes = 8 * 1024 * 1024;

struct TOfficeTemplate {
    QString name;
    QByteArray content;
    QString changedBy;
    QDateTime changedAt;
};

// The office's copy of a template, by file name; false when the office has none (or the
// database has no table of them yet: an older database before its first upgrade). A copy larger
// than MaxTemplateBytes is an error (EInvError); database errors propagate.
bool ReadOfficeTemplate(TKvDB &db, const QString &name, TOfficeTemplate *found);
// Stores the office's copy (replacing an earlier one), stamped with the user's name and the
// server's time. Larger than MaxTemplateBytes: EInvError, nothing written.
void WriteOfficeTemplate(TKvDB &db, const QString &name, const QByteArray &content, const QString &changedBy);
// Removes the office's copy; true when there was one.
bool RemoveOfficeTemplate(TKvDB &db, const QString &name);
// The names of the office's copies, sorted.
QStringList OfficeTemplateNames(TKvDB &db);
