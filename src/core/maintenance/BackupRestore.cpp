#include "BackupRestore.h"

#include "DumpScript.h"

#include "archive/Archive.h"
#include "schema/CharsetUpgrade.h"
#include "util/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const char *const EntryName = "backupdatabase.sql";
// The temporary accounts that load a dump: this and the helper database's random part.
const char *const LoadAccountPrefix = "inv_restore_";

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

constexpr qint64 PieceSize = 64 * 1024;
constexpr qsizetype HeadSize = 64 * 1024;

// Checks a dump as it streams past, in constant memory apart from one statement: it must start
// like a SQL script and hold only what a dump of one database of this program holds
// (DumpScript.h).
class TDumpCheck {
public:
    TDumpCheck(const QString &name, const QString &target) : FName(name), FScript(name, target)
    {
        FScript.SetKeepOutput(false);
    }

    void Add(const char *data, qint64 size)
    {
        FTotal += size;
        if (FHead.size() < HeadSize)
            FHead.append(data, qsizetype(std::min<qint64>(size, HeadSize - FHead.size())));
        FScript.Add(data, size);
    }

    // The reason the dump cannot be restored; empty when it can.
    QString Finish()
    {
        if (FHead.trimmed().isEmpty() && FTotal <= HeadSize)
            return "File backup kosong: " + FName;
        if (!LooksLikeSqlScript(FHead))
            return "File backup bukan dump database: " + FName;
        return FScript.Finish();
    }

    const TDumpScript &Script() const { return FScript; }

private:
    QString FName;
    QByteArray FHead;
    qint64 FTotal = 0;
    TDumpScript FScript;
};

// The dump of a backup file read from its start: a ".sql" file as it is, or the entry of a
// ".tqb" archive inflated on the way (entry: its 1-based number; 0 for a plain file).
class TDumpSource {
public:
    TDumpSource(const QString &fileName, int entry)
    {
        if (entry == 0) {
            FFile.setFileName(fileName);
            if (!FFile.open(QIODevice::ReadOnly))
                throw EInvError("File backup tidak dapat dibaca: " + FFile.errorString());
            return;
        }
        FArchive = std::make_unique<TArchiveInput>(fileName);
        for (int i = 0; i < entry; ++i)
            if (!FArchive->Next())
                throw EArchiveError("Arsip backup berubah: " + fileName);
    }

    QString Name() const { return FArchive ? FArchive->Name() : QFileInfo(FFile.fileName()).fileName(); }

    qint64 Read(char *data, qint64 maxSize)
    {
        if (FArchive)
            return FArchive->Read(data, maxSize);
        const qint64 n = FFile.read(data, maxSize);
        if (n < 0)
            throw EInvError("File backup tidak dapat dibaca: " + FFile.errorString());
        return n;
    }

private:
    QFile FFile;
    std::unique_ptr<TArchiveInput> FArchive;
};

// What reading the whole backup found: the dump's entry number in an archive (0 for a plain
// file) and the names the dump uses before a dot (DumpScript.h).
struct TCheckedBackup {
    int entry = 0;
    TDumpScript names{QString(), QString()};
};

// Reads the whole backup once before anything is touched: an archive must be complete and hold
// the dump, and the dump must be the dump of one database.
void CheckBackup(const QString &fileName, bool packed, const QString &target, TCheckedBackup &result)
{
    if (!QFileInfo(fileName).isFile())
        throw EInvError("File backup tidak ditemukan: " + fileName);
    std::vector<char> buffer(PieceSize);
    if (!packed) {
        TDumpSource source(fileName, 0);
        TDumpCheck dump(source.Name(), target);
        while (const qint64 n = source.Read(buffer.data(), qint64(buffer.size())))
            dump.Add(buffer.data(), n);
        const QString problem = dump.Finish();
        if (!problem.isEmpty())
            throw EInvError(problem);
        result.entry = 0;
        result.names = dump.Script();
        return;
    }

    QStringList problems;
    std::vector<TDumpScript> scripts;
    int chosen = 0;
    try {
        TArchiveInput input(fileName);
        while (input.Next()) {
            TDumpCheck dump(input.Name(), target);
            while (const qint64 n = input.Read(buffer.data(), qint64(buffer.size())))
                dump.Add(buffer.data(), n);
            problems << dump.Finish();
            if (input.Name() == QLatin1String(EntryName)) {
                chosen = int(problems.size()); // a name stored twice: the later entry counts
                result.names = dump.Script();
            } else if (problems.size() == 1) {
                scripts.push_back(dump.Script());
            }
        }
    } catch (const EArchiveError &e) {
        throw EInvError("Arsip backup rusak atau tidak lengkap: " + e.Message());
    }
    // An archive packed under another entry name still serves when it holds one file.
    if (chosen == 0 && problems.size() == 1) {
        chosen = 1;
        result.names = scripts.front();
    }
    if (chosen == 0)
        throw EInvError("Arsip backup tidak berisi file " + QString(EntryName));
    if (!problems.at(chosen - 1).isEmpty())
        throw EInvError(problems.at(chosen - 1));
    result.entry = chosen;
}

// The dump of a backup as the mysql client gets it: each statement checked again as it passes
// (the file is read a second time and may have changed) and handed on without comments.
class TCheckedSource {
public:
    TCheckedSource(const QString &fileName, int entry, const QString &target, const QSet<QString> &refused)
        : FSource(fileName, entry), FScript(FSource.Name(), target, refused), FBuffer(PieceSize)
    {
    }

    qint64 Read(char *data, qint64 maxSize)
    {
        while (FOutput.size() - FAt < maxSize && !FEnd) {
            if (FAt > 0) {
                FOutput.remove(0, FAt);
                FAt = 0;
            }
            const qint64 n = FSource.Read(FBuffer.data(), qint64(FBuffer.size()));
            if (n > 0)
                FScript.Add(FBuffer.data(), n);
            else {
                FScript.Finish();
                FEnd = true;
            }
            if (!FScript.Problem().isEmpty())
                throw EInvError(FScript.Problem());
            FOutput += FScript.TakeOutput();
        }
        const qint64 n = std::min<qint64>(maxSize, FOutput.size() - FAt);
        memcpy(data, FOutput.constData() + FAt, size_t(n));
        FAt += n;
        return n;
    }

private:
    TDumpSource FSource;
    TDumpScript FScript;
    std::vector<char> FBuffer;
    QByteArray FOutput;
    qsizetype FAt = 0;
    bool FEnd = false;
};

// A name for a database of the restore's own beside the target (at most 64 characters).
QString HelperDatabase(const QString &database, const QString &kind)
{
    return database.left(40) + "_" + kind + "_"
           + QString::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
}

// A temporary account that may do everything in the helper database and nothing elsewhere, for
// loading the dump: whatever the reading let through, the server itself refuses outside that
// database (no other database, no account, no file of the server). It is made only when the
// account doing the restore may make accounts and grant; otherwise that account loads. The
// account is dropped when the load ends; one left by a killed restore is dropped by the next
// (RemoveRestoreLeftovers).
class TLoadAccount {
public:
    TLoadAccount(const TMysqlTools &tools, const QString &fresh) : FTools(tools)
    {
        try {
            // The host the server sees this workstation as, so the account matches it exactly.
            const QString host = tools.Column("SELECT SUBSTRING_INDEX(USER(), '@', -1)").value(0);
            if (host.isEmpty())
                return;
            FUser = LoadAccountPrefix + fresh.section('_', -1);
            FAccount = TMysqlTools::QuoteText(FUser) + "@" + TMysqlTools::QuoteText(host);
            const QString letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
            for (int i = 0; i < 32; ++i)
                FPassword += letters.at(int(QRandomGenerator::system()->bounded(quint32(letters.size()))));
            tools.Execute("CREATE USER " + FAccount + " IDENTIFIED BY " + TMysqlTools::QuoteText(FPassword));
            FMade = true;
            // "_" and "%" in the database name of a GRANT are patterns; here they are themselves.
            QString name = fresh;
            name.replace("\\", "\\\\").replace("_", "\\_").replace("%", "\\%");
            tools.Execute("GRANT ALL PRIVILEGES ON " + TMysqlTools::QuoteName(name) + ".* TO " + FAccount);
        } catch (const EInvError &) {
            Drop();
        }
    }
    ~TLoadAccount() { Drop(); }
    TLoadAccount(const TLoadAccount &) = delete;
    TLoadAccount &operator=(const TLoadAccount &) = delete;

    // The login for the load: the temporary account, or the restoring one when none was made.
    TMysqlLogin Login() const
    {
        TMysqlLogin login = FTools.Login();
        if (FMade) {
            login.user = FUser;
            login.password = FPassword;
        }
        return login;
    }

    void Drop()
    {
        if (!FMade)
            return;
        FMade = false;
        try {
            FTools.Execute("DROP USER IF EXISTS " + FAccount);
        } catch (const EInvError &) {
            // dropped by the next restore
        }
    }

private:
    const TMysqlTools &FTools;
    QString FUser;
    QString FAccount;
    QString FPassword;
    bool FMade = false;
};

// The objects of one database.
struct TObjects {
    QStringList tables; // base tables (and sequences)
    QStringList views;
    QStringList triggers;
    QStringList routines; // "FUNCTION name" or "PROCEDURE name"
};

TObjects ReadObjects(const TMysqlTools &tools, const QString &database)
{
    const QString schema = TMysqlTools::QuoteText(database);
    TObjects objects;
    const QStringList rows = tools.Column(
        "SELECT CONCAT(IF(TABLE_TYPE = 'VIEW', 'V', 'T'), TABLE_NAME) FROM information_schema.TABLES"
        " WHERE TABLE_SCHEMA = " + schema
        + " UNION ALL SELECT CONCAT('G', TRIGGER_NAME) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = " + schema
        + " UNION ALL SELECT CONCAT('R', ROUTINE_TYPE, ' ', ROUTINE_NAME) FROM information_schema.ROUTINES"
          " WHERE ROUTINE_SCHEMA = " + schema);
    for (const QString &row : rows) {
        const QString name = row.mid(1);
        switch (row.at(0).toLatin1()) {
        case 'T': objects.tables << name; break;
        case 'V': objects.views << name; break;
        case 'G': objects.triggers << name; break;
        default: objects.routines << name; break;
        }
    }
    return objects;
}

// The dumped triggers and routines without their DEFINER clauses, so that they are made again
// under the account doing the restore. A backup made on another server names an account that may
// not exist here, and a trigger whose definer is missing refuses every write to its table.
QByteArray WithoutDefiners(QByteArray script)
{
    static const QRegularExpression commented(
        QStringLiteral("/\\*!50017 DEFINER=`(?:[^`]|``)*`@`(?:[^`]|``)*`\\s*\\*/\\s?"));
    static const QRegularExpression plain(QStringLiteral("DEFINER=`(?:[^`]|``)*`@`(?:[^`]|``)*`\\s"));
    QString text = QString::fromUtf8(script);
    text.remove(commented);
    text.remove(plain);
    return text.toUtf8();
}

// One step of putting the loaded tables of fresh in the place of the target's: its name (for
// the test hook) and its script.
struct TSwapStep {
    QString name;
    QByteArray script;
};

TRestoreStepHook &CurrentStepHook()
{
    static TRestoreStepHook hook;
    return hook;
}

// The steps that put the loaded tables of fresh in the place of the target's, each run as a
// script of its own: the helper database for the old tables is made; the triggers of both
// sides are dropped (a table with triggers cannot move to another database); the target's
// tables and the fresh ones trade places in one RENAME TABLE (the old ones go to aside); the
// target's old views and routines are replaced by the fresh database's views, triggers and
// routines; the helper databases are dropped. Everything the scripts make is read before the
// first step runs. A restore killed between two steps leaves the target with either its old or
// its new tables, only without some triggers, views or routines; the program's own triggers and
// routines are made again by the upgrade at the next login (schema/Restructur.h), and the
// helper databases are removed by the next restore (RemoveRestoreLeftovers).
QList<TSwapStep> SwapSteps(const TMysqlTools &tools, const QString &target, bool targetExists, const QString &fresh,
                           const QString &aside)
{
    const auto q = [](const QString &name) { return TMysqlTools::QuoteName(name); };
    const TObjects old = targetExists ? ReadObjects(tools, target) : TObjects();
    const TObjects loaded = ReadObjects(tools, fresh);
    const QString start = "SET FOREIGN_KEY_CHECKS=0;\n";

    QStringList prepare;
    if (!targetExists)
        prepare << "CREATE DATABASE " + q(target) + " CHARACTER SET utf8 COLLATE utf8_general_ci;";
    if (!old.tables.isEmpty())
        prepare << "CREATE DATABASE " + q(aside) + ";";

    QStringList triggers;
    for (const QString &name : old.triggers)
        triggers << "DROP TRIGGER " + q(target) + "." + q(name) + ";";
    for (const QString &name : loaded.triggers)
        triggers << "DROP TRIGGER " + q(fresh) + "." + q(name) + ";";

    QStringList renames;
    for (const QString &name : old.tables)
        renames << q(target) + "." + q(name) + " TO " + q(aside) + "." + q(name);
    for (const QString &name : loaded.tables)
        renames << q(fresh) + "." + q(name) + " TO " + q(target) + "." + q(name);

    QStringList drops{"USE " + q(target) + ";"};
    for (const QString &name : old.views)
        drops << "DROP VIEW IF EXISTS " + q(name) + ";";
    for (const QString &routine : old.routines)
        drops << "DROP " + routine.section(' ', 0, 0) + " IF EXISTS " + q(routine.section(' ', 1)) + ";";
    QByteArray objects = drops.join('\n').toUtf8() + '\n';
    if (!loaded.views.isEmpty())
        objects += WithoutDefiners(
                       tools.DumpText(fresh, QStringList{"--no-data", "--skip-triggers", "--skip-add-locks"} + loaded.views))
                   + '\n';
    if (!loaded.triggers.isEmpty() || !loaded.routines.isEmpty())
        objects += WithoutDefiners(tools.DumpText(fresh, {"--no-data", "--no-create-info", "--routines", "--triggers",
                                                          "--skip-add-locks"}))
                   + '\n';

    QStringList cleanup{"DROP DATABASE IF EXISTS " + q(fresh) + ";"};
    if (!old.tables.isEmpty())
        cleanup << "DROP DATABASE IF EXISTS " + q(aside) + ";";

    return {TSwapStep{"siapkan", (start + prepare.join('\n')).toUtf8()},
            TSwapStep{"picu", (start + triggers.join('\n')).toUtf8()},
            TSwapStep{"tukar", (start + "RENAME TABLE " + renames.join(",\n  ") + ";").toUtf8()},
            TSwapStep{"objek", start.toUtf8() + objects},
            TSwapStep{"bersih", (start + cleanup.join('\n')).toUtf8()}};
}

// Copies a file into a new file readable by its owner only; false when it cannot.
bool CopyPrivate(const QString &from, const QString &to)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly)
        || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    std::vector<char> buffer(PieceSize);
    qint64 n = 0;
    while ((n = in.read(buffer.data(), qint64(buffer.size()))) > 0)
        if (out.write(buffer.data(), n) != n)
            n = -1;
    if (n < 0 || !out.flush()) {
        out.remove();
        return false;
    }
    return true;
}

// Keeps the safety dump somewhere the user finds it when even bringing it back failed.
QString KeepSafetyDump(const QString &safety, const QString &restoredFile, const QString &database)
{
    const QString name = database + "_sebelum_restore_"
                         + QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss") + ".sql";
    for (const QString &folder : {QFileInfo(restoredFile).absolutePath(), QDir::homePath()}) {
        const QString target = folder + "/" + name;
        if (CopyPrivate(safety, target))
            return target;
    }
    return QString();
}

} // namespace

void SetRestoreStepHook(const TRestoreStepHook &hook)
{
    CurrentStepHook() = hook;
}

void RemoveRestoreLeftovers(const TMysqlTools &tools, const QString &database, const TMaintenanceStatus &status)
{
    const QRegularExpression helper("^" + QRegularExpression::escape(database.left(40)) + "_(restore|lama)_[0-9a-f]{8}$");
    const QStringList present = tools.Databases();
    QStringList databases;
    for (const QString &name : present)
        if (helper.match(name).hasMatch())
            databases << name;
    // Load accounts whose helper database is gone or goes now: their load has ended.
    QStringList accounts;
    try {
        const QStringList made = tools.Column(
            "SELECT CONCAT(QUOTE(User), '@', QUOTE(Host)) FROM mysql.user WHERE User LIKE 'inv\\_restore\\_%'");
        for (const QString &account : made) {
            const QString suffix = account.section('\'', 1, 1).mid(int(strlen(LoadAccountPrefix)));
            const QRegularExpression its("_restore_" + QRegularExpression::escape(suffix) + "$");
            if (present.filter(its).size() == databases.filter(its).size())
                accounts << account;
        }
    } catch (const EInvError &) {
        // no right to read the accounts: this account made none
    }
    const QStringList folders = tools.StaleWorkFolders();
    if (databases.isEmpty() && folders.isEmpty() && accounts.isEmpty())
        return;
    QStringList names = databases + accounts;
    for (const QString &folder : folders)
        names << QDir::toNativeSeparators(folder);
    status.Line("Menghapus sisa restore yang terhenti (" + names.join(", ") + ")...");
    bool removed = true;
    for (const QString &name : databases) {
        try {
            tools.Execute("DROP DATABASE IF EXISTS " + TMysqlTools::QuoteName(name));
        } catch (const EInvError &) {
            removed = false;
        }
    }
    for (const QString &account : accounts) {
        try {
            tools.Execute("DROP USER IF EXISTS " + account);
        } catch (const EInvError &) {
            removed = false;
        }
    }
    for (const QString &folder : folders)
        removed = QDir(folder).removeRecursively() && removed;
    status.Append(removed ? "OK" : "gagal");
}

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
    const QString name = TMysqlTools::QuoteName(database);

    // Everything that can be checked is checked before the server is touched.
    TCheckedBackup checked;
    Step(status, "Memeriksa file backup " + QFileInfo(fileName).fileName() + "...",
         [&] { CheckBackup(fileName, suffix == "tqb", database, checked); });

    // A name before a dot may be a table or an alias, never a database of the server.
    bool exists = false;
    QSet<QString> databases;
    Step(status, "Memeriksa database " + database + "...", [&] {
        const QStringList names = tools.Databases();
        for (const QString &name : names)
            databases.insert(name.toLower());
        exists = names.contains(database);
        const QString refused = checked.names.RefusedQualifier(databases);
        if (!refused.isEmpty())
            throw EInvError(refused);
    });

    // The backup is loaded into a database of its own; the target keeps its content until the
    // load is complete, so a failed or interrupted load leaves it as it was.
    const QString fresh = HelperDatabase(database, "restore");
    Step(status, "Membuat database sementara " + fresh + "...", [&] {
        tools.Execute("CREATE DATABASE " + TMysqlTools::QuoteName(fresh) + " CHARACTER SET " + QString::fromLatin1(ProgramCharset) + " COLLATE " + QString::fromLatin1(ProgramCollation));
    });
    // Kept until the swap has read the objects it made (the views name it as their definer).
    std::unique_ptr<TLoadAccount> account;
    try {
        Step(status, "Memuat isi file backup...", [&] {
            TCheckedSource source(fileName, checked.entry, database, databases + QSet<QString>{fresh.toLower()});
            account = std::make_unique<TLoadAccount>(tools, fresh);
            TMysqlTools loader(account->Login());
            loader.Load(fresh, [&source](char *data, qint64 maxSize) { return source.Read(data, maxSize); });
        });
        Step(status, "Memeriksa tabel hasil restore...", [&] {
            if (ReadObjects(tools, fresh).tables.isEmpty())
                throw EInvError("File backup tidak berisi tabel");
        });
    } catch (const EInvError &loadError) {
        status.Line("Menghapus database sementara...");
        try {
            tools.Execute("DROP DATABASE IF EXISTS " + TMysqlTools::QuoteName(fresh));
            status.Append("OK");
        } catch (const EInvError &) {
            status.Append("gagal");
        }
        throw EInvError("Restore gagal: " + loadError.Message()
                        + (exists ? "\nIsi database " + database + " tidak diubah." : QString()));
    }

    const QString safety = tools.WorkFolder() + "/safety.sql";
    if (exists)
        Step(status, "Membuat backup pengaman database " + database + "...", [&] { tools.Dump(database, safety); });

    const QString aside = HelperDatabase(database, "lama");
    QList<TSwapStep> steps;
    try {
        Step(status, "Memasang isi baru ke database " + database + "...", [&] {
            steps = SwapSteps(tools, database, exists, fresh, aside);
            account.reset();
            for (qsizetype i = 0; i < steps.size(); ++i) {
                const TSwapStep &step = steps.at(i);
                if (const TRestoreStepHook &hook = CurrentStepHook())
                    hook(step.name);
                if (i + 1 < steps.size()) {
                    tools.Load(QString(), step.script);
                    continue;
                }
                // The last step only drops the helper databases: the target is complete before
                // it, and what it cannot drop the next restore removes.
                try {
                    tools.Load(QString(), step.script);
                } catch (const EInvError &) {
                }
            }
        });
    } catch (const EInvError &swapError) {
        // Never leave the user with a half-swapped database: bring the old one back.
        status.Line(exists ? "Mengembalikan isi database sebelumnya..." : "Menghapus database yang tidak lengkap...");
        try {
            tools.Execute("DROP DATABASE IF EXISTS " + name);
            if (exists) {
                tools.Execute("CREATE DATABASE " + name + " CHARACTER SET " + QString::fromLatin1(ProgramCharset) + " COLLATE " + QString::fromLatin1(ProgramCollation));
                TDumpSource source(safety, 0);
                tools.Load(database, [&source](char *data, qint64 maxSize) { return source.Read(data, maxSize); });
            }
            tools.Execute("DROP DATABASE IF EXISTS " + TMysqlTools::QuoteName(fresh) + "; DROP DATABASE IF EXISTS "
                          + TMysqlTools::QuoteName(aside));
            status.Append("OK");
        } catch (const EInvError &backError) {
            status.Append("gagal");
            const QString kept = exists ? KeepSafetyDump(safety, fileName, database) : QString();
            throw EInvError("Restore gagal: " + swapError.Message()
                            + "\nIsi database sebelumnya tidak dapat dikembalikan: " + backError.Message()
                            + (kept.isEmpty() ? QString() : "\nBackup pengaman disimpan di " + QDir::toNativeSeparators(kept))
                            + (exists ? "\nTabel lama mungkin masih ada di database " + aside : QString()));
        }
        throw EInvError("Restore gagal: " + swapError.Message()
                        + (exists ? "\nIsi database sebelumnya sudah dikembalikan." : QString()));
    }
    RemoveRestoreLeftovers(tools, database, status);
    status.Line("Selesai");
    return true;
}
