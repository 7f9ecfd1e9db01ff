#pragma once
// The guard every slot, action and button handler runs in. It catches every exception:
// EAbort silently (the message was already shown), database errors with the Indonesian message
// chosen by the server's error code, anything else as a warning with its text. No exception
// ever unwinds through Qt.

#include <QApplication>
#include <utility>

class QObject;

// Reports the exception being handled; call only inside a catch block. The sender (a dataset,
// for instance) lets the database error routine reconnect and reload it.
void HandleCurrentException(QObject *sender = nullptr);

// Runs the handler inside the guard; true when it ended without an exception.
template <class F>
bool RunGuarded(F &&handler, QObject *sender = nullptr)
{
    try {
        std::forward<F>(handler)();
        return true;
    } catch (...) {
        HandleCurrentException(sender);
        return false;
    }
}

// Wraps a handler without arguments for connect(): connect(btn, &QPushButton::clicked, this,
// Guarded([this] { ... })).
template <class F>
auto Guarded(F handler)
{
    return [handler]() mutable { RunGuarded(handler); };
}

// The application object of the program: the last line of defence for exceptions thrown from
// event handlers (paint, key and mouse events) that no guard wrapped.
class TGuardedApplication : public QApplication {
public:
    TGuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};
