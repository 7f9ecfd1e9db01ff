#include "BackupRestore.h"

#include "archive/Archive.h"
#include "util/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char *const EntryName = "backupdatabase.sql";

// Runs one step between a status line and its result, so that a failure shows at its step.
template <typename F>
void Step(const TMaintenanceStatus &status, const QString &text, F &&work)
{
    status.Line(text);
    try {
        work();
    } catch (...) {
        status.Append("gagal");
        throw;
    }
    status.Append("OK");
}

QString Describe(const std::exception &e)
{
    if (auto *inv = dynamic_cast<const EInvError *>(&e))
        return inv->Message();
    return QString::fromLocal8Bit(e.what());
}

// The dump of a backup archive: unpacked into the work folder; the archive must unpack completely.
QString UnpackDump(const QString &archive, const QString &workFolder)
{
    const QString target = workFolder + "/unpack";
    QDir().mkpath(target);
    try {
        UnpackFiles(archive, target);
    } catch (const std::exception &e) {
        throw EInvError("Arsip backup rusak atau tidak lengkap: " + Describe(e));
    }
    QString dump = target + "/" + EntryName;
    if (!QFileInfo::exists(dump)) {
        // An archive packed under another entry name still serves when it holds one file.
        const QStringList files = QDir(target).entryList(QDir::Files);
        if (files.size() != 1)
            throw EInvError("Arsip backup tidak berisi file " + QString(EntryName));
        dump = target + "/" + files.first();
    }
    return dump;
}

QByteArray ReadDump(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EInvError("File backup tidak dapat dibaca: " + file.errorString());
    const QByteArray script = file.readAll();
    if (script.trimmed().isEmpty())
        throw EInvError("File backup kosong: " + QFileInfo(path).fileName());
    if (!LooksLikeSqlScript(script.left(64 * 1024)))
        throw EInvError("File backup bukan dump database: " + QFileInfo(path).fileName());
    return script;
}

// Keeps the safety dump somewhere the user finds it when even bringing it back failed.
QString KeepSafetyDump(const QString &safety, const QString &restoredFile, const QString &database)
{
    const QString name = database + "_sebelum_restore_"
                         + QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss") + ".sql";
    for (const QString &folder : {QFileInfo(restoredFile).absolutePath(), QDir::homePath()}) {
        const QString target = folder + "/" + name;
        if (QFile::copy(safety, target))
            return target;
    }
    return QString();
}

} // namespace

bool LooksLikeSqlScript(const QByteArray &start)
{
    if (start.contains('\0'))
        return false;
    QByteArray text = start;
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.mid(3);
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    if (text.startsWith("/*") || text.startsWith("--") || text.startsWith('#'))
        return true;
    static const char *const starts[] = {"SET", "CREATE", "DROP", "INSERT", "REPLACE", "USE",
                                         "LOCK", "UNLOCK", "DELIMITER", "ALTER", "START", "BEGIN",
                                         "TRUNCATE", "UPDATE", "DELETE", "COMMIT"};
    const QByteArray upper = text.left(16).toUpper();
    for (const char *word : starts) {
        const QByteArray w(word);
        if (upper.startsWith(w) && (upper.size() == w.size() || !QChar(upper.at(w.size())).isLetterOrNumber()))
            return true;
    }
    return false;
}

QString BackupFileName(const QString &folder, const QString &host, int port, const QString &database,
                       const QDateTime &time)
{
    QString base = folder;
    while (base.size() > 1 && (base.endsWith('/') || base.endsWith('\\')))
        base.chop(1);
    return base + "/" + host + "_" + QString::number(port) + "_" + database + "_"
           + time.toString("yyyyMMdd_HHmm") + ".sql";
}

QString BackupDatabase(const QString &fileName, const TMysqlLogin &login, bool pack,
                       const TMaintenanceStatus &status)
{
    status.Line("Mencoba proses backup database....");
    TMysqlTools tools(login);
    const QString dumpFile = pack ? tools.WorkFolder() + "/" + EntryName : fileName;
    Step(status, "Membuat dump database " + login.database + "...",
         [&] { tools.Dump(login.database, dumpFile); });
    QString written = dumpFile;
    if (pack) {
        written = fileName + ".tqb";
        Step(status, "Mengemas arsip " + QDir::toNativeSeparators(written) + "...", [&] {
            try {
                PackFiles({dumpFile}, written);
            } catch (const std::exception &e) {
                QFile::remove(written);
                throw EInvError("Arsip backup tidak dapat ditulis: " + Describe(e));
            }
            if (!QFileInfo::exists(written)) // PackFiles must have written it
                throw EInvError("Arsip backup tidak dapat ditulis: " + written);
        });
    }
    status.Line("Selesai");
    return written;
}

bool RestoreDatabase(const QString &fileName, const TMysqlLogin &login, const TMaintenanceStatus &status)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix != "sql" && suffix != "tqb")
        return false;

    status.Line("Mencoba proses restore database....");
    TMysqlTools tools(login);
    const QString database = login.database;

    // Everything that can be checked is checked before the database is touched.
    QByteArray script;
    Step(status, "Memeriksa file backup " + QFileInfo(fileName).fileName() + "...", [&] {
        if (!QFileInfo(fileName).isFile())
            throw EInvError("File backup tidak ditemukan: " + fileName);
        script = ReadDump(suffix == "tqb" ? UnpackDump(fileName, tools.WorkFolder()) : fileName);
    });

    bool exists = false;
    Step(status, "Memeriksa database " + database + "...",
         [&] { exists = tools.Databases().contains(database); });

    const QString safety = tools.WorkFolder() + "/safety.sql";
    if (exists)
        Step(status, "Membuat backup pengaman database " + database + "...",
             [&] { tools.Dump(database, safety); });

    const QString name = TMysqlTools::QuoteName(database);
    const QString create = "CREATE DATABASE IF NOT EXISTS " + name
                           + " CHARACTER SET utf8 COLLATE utf8_general_ci";
    Step(status, "Menghapus database " + database + "...",
         [&] { tools.Execute("DROP DATABASE IF EXISTS " + name); });
    Step(status, "Membuat database " + database + "...", [&] { tools.Execute(create); });
    try {
        Step(status, "Memuat isi file backup...", [&] { tools.Load(database, script); });
    } catch (const EInvError &loadError) {
        // Never leave the user with a half-loaded or empty database: bring the old one back.
        status.Line(exists ? "Mengembalikan isi database sebelumnya..." : "Menghapus database yang tidak lengkap...");
        try {
            tools.Execute("DROP DATABASE IF EXISTS " + name);
            if (exists) {
                tools.Execute(create);
                QFile file(safety);
                if (!file.open(QIODevice::ReadOnly))
                    throw EInvError(file.errorString());
                tools.Load(database, file.readAll());
            }
            status.Append("OK");
        } catch (const EInvError &backError) {
            status.Append("gagal");
            QString kept = exists ? KeepSafetyDump(safety, fileName, database) : QString();
            throw EInvError("Restore gagal: " + loadError.Message()
                            + "\nIsi database sebelumnya tidak dapat dikembalikan: " + backError.Message()
                            + (kept.isEmpty() ? QString() : "\nBackup pengaman disimpan di " + QDir::toNativeSeparators(kept)));
        }
        throw EInvError("Restore gagal: " + loadError.Message()
                        + (exists ? "\nIsi database sebelumnya sudah dikembalikan." : QString()));
    }
    status.Line("Selesai");
    return true;
}
