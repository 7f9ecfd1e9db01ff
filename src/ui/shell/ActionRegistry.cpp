#include "ActionRegistry.h"

#include <QHash>

namespace {
QHash<QString, TActionHandler> &Handlers()
{
    static QHash<QString, TActionHandler> handlers;
    return handlers;
}
} // namespace

bool RegisterActionHandler(const QString &actionName, TActionHandler handler)
{
    Handlers().insert(actionName, std::move(handler));
    return true;
}

TActionHandler FindActionHandler(const QString &actionName) { return Handlers().value(actionName); }
