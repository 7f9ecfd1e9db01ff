// Archive mode: the program started with a ".tqb" backup archive as its first argument (for
// instance by a double-click) unpacks it into the archive's own folder and ends, without a window.
// The dump entry "backupdatabase.sql" gets the archive's file name with the archive extension
// removed ("srv_9393_db_20240105_1030.sql.TQB" gives "srv_9393_db_20240105_1030.sql"); other
// entries keep their names. Failures are reported on standard error with a non-zero exit code.

#include "Command.h"

#include "core/archive/Archive.h"
#include "core/util/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>

namespace {

const QString DumpEntry = QStringLiteral("backupdatabase.sql");

// Renames a file, replacing an existing one of the new name.
void ReplaceFile(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), error);
    if (error)
        throw EInvError(QStringLiteral("Berkas %1 tidak dapat disimpan: %2")
                            .arg(QDir::toNativeSeparators(to), QString::fromLocal8Bit(error.message())));
}

// The archive's file name with every occurrence of its own extension (".TQB") removed.
QString ArchiveDumpName(const QString &archivePath)
{
    const QFileInfo info(archivePath);
    QString name = info.fileName();
    const QString suffix = info.suffix();
    if (!suffix.isEmpty())
        name.remove(QLatin1Char('.') + suffix);
    return name;
}

} // namespace

int RunArchiveMode(const QString &archivePath)
{
    try {
        const QFileInfo info(archivePath);
        if (!info.isFile())
            throw EInvError(QStringLiteral("Arsip tidak ditemukan: %1").arg(QDir::toNativeSeparators(archivePath)));
        const QString folder = info.absolutePath();
        const QString dumpName = ArchiveDumpName(archivePath);
        if (dumpName.isEmpty())
            throw EInvError(QStringLiteral("Nama arsip tidak dapat dipakai: %1").arg(info.fileName()));

        // Unpack into a private folder beside the archive first (same file system, so the moves
        // below are plain renames): a file "backupdatabase.sql" that already lies in the folder is
        // not touched, and a refused archive leaves nothing behind.
        QTemporaryDir work(folder + QStringLiteral("/.inventarisasi-XXXXXX"));
        if (!work.isValid())
            throw EInvError(QStringLiteral("Folder %1 tidak dapat ditulis: %2")
                                .arg(QDir::toNativeSeparators(folder), work.errorString()));
        const QStringList entries = UnpackFiles(info.absoluteFilePath(), work.path());
        if (!entries.contains(DumpEntry))
            throw EInvError(QStringLiteral("Arsip %1 tidak berisi %2").arg(info.fileName(), DumpEntry));

        for (const QString &entry : entries) {
            const QString source = work.path() + QLatin1Char('/') + entry;
            if (!QFileInfo::exists(source))
                continue; // a name stored twice: the later entry already replaced the earlier one
            ReplaceFile(source, folder + QLatin1Char('/') + (entry == DumpEntry ? dumpName : entry));
        }
        return 0;
    } catch (const EInvError &e) {
        PrintError(QStringLiteral("Inventarisasi: arsip %1 tidak dapat dibuka. %2")
                       .arg(QDir::toNativeSeparators(archivePath), e.Message()));
    } catch (const std::exception &e) {
        PrintError(QStringLiteral("Inventarisasi: arsip %1 tidak dapat dibuka. %2")
                       .arg(QDir::toNativeSeparators(archivePath), QString::fromLocal8Bit(e.what())));
    }
    return 1;
}
