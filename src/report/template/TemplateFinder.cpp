/*
 * Locates a report template's JSON text and turns it into a TReportTemplate. FindReportTemplate
 * tries the office's copy in a connected database first and only then reads the shipped file,
 * throwing EInvError when neither gives text. ParseFoundTemplate parses that text, and
 * LoadReportTemplate chains the two and then applies the style sheet found beside the shipped
 * file. The shipped folder is process-wide state, set through SetReportFolder.
 */
#include "report/template/TemplateFinder.h"

#include "db/KvDB.h"
#include "docs/OfficeTemplates.h"
#include "util/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Empty means the default folder beside the executable; SetReportFolder stores any other value
// with a trailing slash.
QString gReportFolder;

TKvDB *OfficeDatabase(TKvDB *db)
{
    // Falls back to the global KvDB(); a null or disconnected database gives null, which skips the
    // office copy.
    TKvDB *office = db ? db : KvDB();
    return office && office->Connected() ? office : nullptr;
}
} // namespace

QString ReportFolder()
{
    if (gReportFolder.isEmpty())
        return QDir::cleanPath(QCoreApplication::applicationDirPath()) + QStringLiteral("/report/");
    return gReportFolder;
}

void SetReportFolder(const QString &folder)
{
    gReportFolder = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString TemplateName(const QString &fileName)
{
    return QFileInfo(ReportTemplateFileName(fileName)).fileName();
}

TFoundTemplate FindReportTemplate(const QString &fileName, TKvDB *db)
{
    TFoundTemplate found;
    found.Name = TemplateName(fileName);
    if (found.Name.isEmpty())
        throw EInvError(QStringLiteral("Template laporan tidak ditemukan: (tanpa nama)"));
    const QString path = ReportTemplateFileName(fileName);
    // A name without any slash or backslash is looked for in ReportFolder(); a path keeps its own
    // folder.
    const bool bare = !path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\'));
    found.ShippedFile = bare ? ReportFolder() + path : path;

    if (TKvDB *office = OfficeDatabase(db)) {
        TOfficeTemplate copy;
        // The office copy wins when present; ShippedFile is still filled in, so the style sheet
        // beside it can be applied.
        if (ReadOfficeTemplate(*office, found.Name, &copy)) {
            found.Origin = NTemplateOrigin::Office;
            found.Content = copy.content;
            found.ChangedBy = copy.changedBy;
            found.ChangedAt = copy.changedAt;
            return found;
        }
    }
    QFile file(found.ShippedFile);
    if (!file.exists())
        throw EInvError(QStringLiteral("Template laporan tidak ditemukan: ") + found.Name);
    // A file over MaxTemplateBytes, or one that will not open, is reported as unreadable rather
    // than as missing.
    if (file.size() > MaxTemplateBytes || !file.open(QIODevice::ReadOnly))
        throw EInvError(QStringLiteral("Template tidak bisa dibaca: ") + found.ShippedFile);
    found.Origin = NTemplateOrigin::Shipped;
    found.Content = file.readAll();
    return found;
}

TReportTemplate ParseFoundTemplate(const TFoundTemplate &found)
{
    TReportTemplate report;
    QString error;
    if (!report.FromJson(found.Content, &error))
        throw EInvError(found.Name + QStringLiteral(": ") + error);
    return report;
}

TReportTemplate LoadReportTemplate(const QString &fileName, TKvDB *db, TFoundTemplate *found)
{
    TFoundTemplate source = FindReportTemplate(fileName, db);
    TReportTemplate report = ParseFoundTemplate(source);
    // The style sheet comes from the shipped folder even when the text is the office copy.
    ApplyFolderStyleSheet(report, source.ShippedFile);
    if (found)
        *found = std::move(source);
    return report;
}
