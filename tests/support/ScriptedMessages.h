#pragma once
// The message service of the GUI tests: records every text shown and answers the questions
// (Confirm) from a queue. An unexpected question (empty queue) is answered No and recorded, so
// the test sees it in Texts().

#include "util/Messages.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class TScriptedMessages : public IMessages {
public:
    struct TEntry {
        NMessageKind kind;
        QString text;
    };

    // Installs itself as the message service; the destructor restores the previous one.
    TScriptedMessages();
    ~TScriptedMessages() override;

    bool Show(NMessageKind kind, const QString &text) override;
    void FocusControl(QObject *control) override;

    // Answers for the next questions, in order.
    void Answer(bool yes) { FAnswers << yes; }
    int PendingAnswers() const { return int(FAnswers.size()); }

    const QList<TEntry> &Entries() const { return FEntries; }
    QStringList Texts() const;
    QString LastText() const { return FEntries.isEmpty() ? QString() : FEntries.last().text; }
    int Count(const QString &text) const;
    void Clear() { FEntries.clear(); }

    // The control the last required-field check focused.
    QObject *FocusedControl() const { return FFocused; }
    // Called for FocusControl (GUI tests plug in the widget routine that shows its page).
    std::function<void(QObject *)> OnFocus;
    // Called for every message after it is recorded (for instance to close a dialog).
    std::function<void(const TEntry &)> OnShow;

private:
    IMessages *FPrevious;
    QList<bool> FAnswers;
    QList<TEntry> FEntries;
    QPointer<QObject> FFocused;
};
