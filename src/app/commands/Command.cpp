/*
 * Keeps the table of commands that each command file fills through INV_COMMAND during static
 * initialization, and gives every command its shared steps: splitting arguments, reading settings
 * and printing. A command parses with ParseCommandArgs, then calls ReadCommandSettings before
 * touching the database; both print their own message and give exit code 2 when they refuse.
 */
#include "Command.h"

#include "db/KvDB.h"

#include <QFileInfo>

#include <cstdio>
#include <vector>

// The vector lives inside a function so it exists before the first INV_COMMAND initializer in any
// file calls Register, whatever order files initialize in.
static std::vector<TCommand> &Registry()
{
    static std::vector<TCommand> commands;
    return commands;
}

bool TCommandRegistry::Register(const TCommand &command)
{
    Registry().push_back(command);
    return true;
}

const TCommand *TCommandRegistry::Find(const QString &name)
{
    // Linear search; if one name is registered twice, the first registration wins.
    for (const TCommand &c : Registry())
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

QList<TCommand> TCommandRegistry::All()
{
    return QList<TCommand>(Registry().begin(), Registry().end());
}

void PrintError(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    // Flushed at once so error and output lines keep their order when both streams go to one
    // place.
    std::fflush(stderr);
}

void PrintLine(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

std::optional<TCommandArgs> ParseCommandArgs(const QStringList &args, const QString &usage,
                                             const QStringList &valueOptions, const QStringList &flags, int least,
                                             int most)
{
    TCommandArgs parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (valueOptions.contains(a)) {
            // A value option as the last argument, or given a second time, is refused; a repeated
            // switch is kept once.
            if (i + 1 >= args.size() || parsed.values.contains(a)) {
                UsageError(usage);
                return std::nullopt;
            }
            parsed.values.insert(a, args.at(++i));
        } else if (flags.contains(a)) {
            if (!parsed.flags.contains(a))
                parsed.flags << a;
        } else if (a.startsWith(QLatin1String("--"))) {
            UsageError(usage);
            return std::nullopt;
        } else {
            parsed.positional << a;
        }
    }
    if (parsed.positional.size() < least || parsed.positional.size() > most) {
        UsageError(usage);
        return std::nullopt;
    }
    return parsed;
}

int UsageError(const QString &usage)
{
    PrintError(usage);
    return 2;
}

int ReadCommandSettings(TKvDB &db, const QString &settingsFile)
{
    if (!settingsFile.isEmpty()) {
        if (!QFileInfo(settingsFile).isFile()) {
            PrintError("File setting tidak ditemukan: " + settingsFile);
            return 2;
        }
        db.SetSettingsFile(QFileInfo(settingsFile).absoluteFilePath());
    }
    if (!db.ReadSettings()) {
        PrintError("Nama database tidak ditemukan di " + db.SettingsFile());
        return 2;
    }
    return 0;
}
