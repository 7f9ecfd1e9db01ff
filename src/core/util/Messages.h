#pragma once
// All user messages go through one service. The widget implementation (message boxes) is
// installed by the user interface at start-up; GUI tests install a scripted double that records
// every text and answers the questions. Without an installed service (command-line use) the
// texts go to standard error and questions are answered No.

#include <QString>

class QObject;

enum class NMessageKind { Info, Warning, Error, Confirm };

class IMessages {
public:
    virtual ~IMessages() = default;
    // Shows the message; for Confirm returns true when the user answered Yes.
    virtual bool Show(NMessageKind kind, const QString &text) = 0;
    // Makes a control's parents visible (a hidden tab page comes to the front) and focuses it.
    virtual void FocusControl(QObject *control) { (void)control; }
};

// Installs the service (not owned; nullptr restores the console fallback).
void SetMessages(IMessages *messages);
IMessages *Messages();

// Confirmation box with Yes and No; true when Yes is pressed.
bool Confirm(const QString &message);
// Information box with OK.
void ShowInfo(const QString &message);
// Warning box with OK; with abort set, then a silent abort (throws EAbort).
void ShowWarning(const QString &message, bool abort = false);
// Error box with OK; with abort set, then a silent abort (throws EAbort).
void ShowError(const QString &message, bool abort = false);

// If empty is false returns true; otherwise focuses the control (bringing its page to the
// front), warns with caption + " harus diisi" and aborts silently.
bool CheckRequired(QObject *control, const QString &caption, bool empty);
