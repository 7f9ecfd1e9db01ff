/*
 * Keeps one process-wide table from action name to show routine: registering an existing name
 * replaces its handler, and looking up an unknown name gives an empty function.
 */
#include "ActionRegistry.h"

#include <QHash>

namespace {
QHash<QString, TActionHandler> &Handlers()
{
    // A function-local static is built on first use, so registration works before any other
    // set-up.
    static QHash<QString, TActionHandler> handlers;
    return handlers;
}
} // namespace

void RegisterActionHandler(const QString &actionName, TActionHandler handler)
{
    Handlers().insert(actionName, std::move(handler));
}

void RegisterActionHandlers(const QList<TActionEntry> &entries)
{
    for (const TActionEntry &entry : entries)
        RegisterActionHandler(entry.action, entry.handler);
}

TActionHandler FindActionHandler(const QString &actionName) { return Handlers().value(actionName); }
