#include "Command.h"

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
