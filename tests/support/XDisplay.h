#pragma once
// Test support for the end-to-end tests: a real X server (Xvfb) of the test's own, and the
// keyboard of a user typing into the program's windows (xdotool, through the XTEST extension,
// so the program receives the same key events as from a keyboard).

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace TestSupport {

class TXDisplay {
public:
    // Starts Xvfb on the first free display number (the server picks it and reports it);
    // aborts the test program when Xvfb cannot start.
    TXDisplay();
    ~TXDisplay();
    TXDisplay(const TXDisplay &) = delete;
    TXDisplay &operator=(const TXDisplay &) = delete;

    // ":N"
    QString Name() const { return FName; }
    // The environment of a program started on this display: DISPLAY set, the offscreen
    // platform the other tests run with taken away.
    QProcessEnvironment Environment() const;

    // Id of a visible window whose title matches the regular expression, waiting up to
    // timeoutMs; empty when none appeared. A process given as owner that ends meanwhile
    // ends the wait at once.
    QString WaitForWindow(const QString &titlePattern, int timeoutMs, const QProcess *owner = nullptr) const;
    // Whether the window is gone (no longer exists or no longer visible) within timeoutMs.
    bool WaitUntilGone(const QString &windowId, int timeoutMs) const;
    // Ids of the visible windows whose title matches.
    QStringList Windows(const QString &titlePattern) const;
    QString Title(const QString &windowId) const;

    // Gives the window the keyboard focus (there is no window manager to do it).
    void Focus(const QString &windowId) const;
    // Types the text into the focused window, key by key.
    void Type(const QString &text) const;
    // Presses keys by their X names ("Return", "Tab", "ctrl+s").
    void Key(const QString &keys) const;

private:
    QString Tool(const QStringList &arguments, int timeoutMs = 10000) const;

    QProcess FServer;
    QString FName;
};

// A free TCP port on the loopback address (closed again before returning).
int FreeLoopbackPort();

} // namespace TestSupport
