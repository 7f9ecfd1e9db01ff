#include "Guard.h"

#include "db/KvDB.h"

#include <exception>

void HandleCurrentException(QObject *sender)
{
    // The data module chooses the text: nothing for EAbort, the Indonesian message by code for
    // database errors (reconnecting a dataset sender silently), a warning for anything else.
    KvDB()->HandleError(sender, std::current_exception());
}

bool TGuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Reporting may itself fail (a message box during shutdown); nothing may escape here.
        try {
            HandleCurrentException(nullptr);
        } catch (...) {
        }
        return true;
    }
}
