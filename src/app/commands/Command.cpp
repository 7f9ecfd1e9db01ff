#include "Command.h"

#include "db/KvDB.h"

#include <QFileInfo>

#include <cstdio>
#include <vector>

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
    std::fflush(stderr);
}

void PrintLine(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

bool TakeOption(QStringList &args, const QString &name, QString *value)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    *value = args.at(at + 1);
    args.remove(at, 2);
    return true;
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
