#pragma once
// The message service of the running program: every text of Confirm / ShowInfo / ShowWarning /
// ShowError appears in a message box over the active window.

#include "util/Messages.h"

class QWidget;

class TWidgetMessages : public IMessages {
public:
    bool Show(NMessageKind kind, const QString &text) override;
    void FocusControl(QObject *control) override;
};

// Brings every tab page that holds the widget to the front, shows its hidden parents' pages and
// gives it the focus. Used by the message service and by the scripted double of the GUI tests.
void BringControlToFront(QObject *control);
