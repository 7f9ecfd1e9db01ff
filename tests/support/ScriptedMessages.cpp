/*
 * Stands in for the message service in the GUI tests: the constructor installs it, every Show
 * appends to FEntries, and each question (Confirm) takes its answer from the front of FAnswers.
 */
#include "ScriptedMessages.h"

TScriptedMessages::TScriptedMessages() : FPrevious(Messages()) { SetMessages(this); }

TScriptedMessages::~TScriptedMessages()
{
    // Only clears the service while it is still this object, so a service installed later stays in
    // place.
    if (Messages() == this)
        SetMessages(nullptr);
}

bool TScriptedMessages::Show(NMessageKind kind, const QString &text)
{
    FEntries << TEntry{kind, text};
    if (OnShow)
        OnShow(FEntries.last());
    if (kind != NMessageKind::Confirm)
        return true;
    // Other kinds always return true; a question with no queued answer gets false.
    return FAnswers.isEmpty() ? false : FAnswers.takeFirst();
}

void TScriptedMessages::FocusControl(QObject *control)
{
    FFocused = control;
    if (OnFocus)
        OnFocus(control);
}

QStringList TScriptedMessages::Texts() const
{
    QStringList result;
    for (const TEntry &e : FEntries)
        result << e.text;
    return result;
}

int TScriptedMessages::Count(const QString &text) const
{
    int n = 0;
    for (const TEntry &e : FEntries)
        n += e.text == text;
    return n;
}
