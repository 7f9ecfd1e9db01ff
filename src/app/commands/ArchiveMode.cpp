// Archive mode: the program started with a ".tqb" backup archive as its first argument (for
// instance by a double-click) unpacks it into the archive's own folder and ends, without a window.
// The dump entry "backupdatabase.sql" gets the archive's file name with the archive extension
// removed ("srv_9393_db_20240105_1030.sql.TQB" gives "srv_9393_db_20240105_1030.sql"); other
// entries keep their names. Failures are reported on standard error with a non-zero exit code.

#include "Command.h"

#include "core/archive/Archive.h"
#include "core/util/Errors.h"
#include "core/util/Interrupt.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace {

const QString DumpEntry = QStringLiteral("backupdatabase.sql");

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
    // A stop signal during the work first removes everything written, then ends the program.
    TInterruptGuard interruptGuard;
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

        // All entries get their names together: when one cannot, none is left in the folder.
        std::vector<TFileMove> moves;
        QSet<QString> seen;
        for (const QString &entry : entries) {
            if (seen.contains(entry))
                continue; // a name stored twice: the later entry already replaced the earlier one
            seen.insert(entry);
            moves.push_back({work.path() + QLatin1Char('/') + entry,
                             folder + QLatin1Char('/') + (entry == DumpEntry ? dumpName : entry)});
        }
        MoveFilesIntoPlace(moves);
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
