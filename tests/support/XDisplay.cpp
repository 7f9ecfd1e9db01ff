/*
 * Starts a private Xvfb server, learns which display number it took, and runs xdotool against that
 * display to find, focus and type into windows. Environment() gives the variables a child program
 * needs to show its windows there. The waiting methods poll the window list every 250 ms until a
 * deadline. FreeLoopbackPort asks the kernel for a loopback port that is free at the moment of the
 * call.
 */
#include "XDisplay.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>
#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

TXDisplay::TXDisplay()
{
    // -displayfd: the server takes the first free display number and writes it to the given
    // descriptor, here its standard output, once it accepts connections.
    FServer.setProgram("Xvfb");
    // A single 1366x768 screen at 24-bit colour; "-nolisten tcp" keeps the server off the network.
    FServer.setArguments({"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
    FServer.setProcessChannelMode(QProcess::SeparateChannels);
    FServer.start();
    if (!FServer.waitForStarted(10000))
        qFatal("Xvfb could not be started: %s", qPrintable(FServer.errorString()));
    QByteArray out;
    QDeadlineTimer deadline(30000);
    // Reads until the first newline, waking every 200 ms, stops early once the server has exited,
    // and gives up after 30 s.
    while (!out.contains('\n') && !deadline.hasExpired()) {
        if (!FServer.waitForReadyRead(200) && FServer.state() == QProcess::NotRunning)
            break;
        out += FServer.readAllStandardOutput();
    }
    const QString number = QString::fromLatin1(out).trimmed();
    bool ok = false;
    // For example, the output "99\n" passes this check and gives the display ":99".
    number.toInt(&ok);
    if (!ok)
        qFatal("Xvfb did not report its display: %s %s", out.constData(), FServer.readAllStandardError().constData());
    FName = ":" + number;
}

TXDisplay::~TXDisplay()
{
    // A polite stop is tried first; the kill only follows when the server is still running after
    // 10 s.
    FServer.terminate();
    if (!FServer.waitForFinished(10000)) {
        FServer.kill();
        FServer.waitForFinished(5000);
    }
}

QProcessEnvironment TXDisplay::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing inherited platform settings lets a Qt child use the X display named in DISPLAY.
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("DISPLAY", FName);
    return environment;
}

QString TXDisplay::Tool(const QStringList &arguments, int timeoutMs) const
{
    QProcess tool;
    tool.setProcessEnvironment(Environment());
    tool.start("xdotool", arguments);
    // A tool that times out is killed, and the caller gets the same empty text as for no output.
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished(2000);
        return QString();
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QStringList TXDisplay::Windows(const QString &titlePattern) const
{
    // xdotool prints one window id per line; no match gives an empty list.
    return Tool({"search", "--onlyvisible", "--name", titlePattern}).split('\n', Qt::SkipEmptyParts);
}

QString TXDisplay::Title(const QString &windowId) const
{
    return Tool({"getwindowname", windowId});
}

QString TXDisplay::WaitForWindow(const QString &titlePattern, int timeoutMs, const QProcess *owner) const
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const QStringList found = Windows(titlePattern);
        // When several windows match, the id xdotool lists last is returned.
        if (!found.isEmpty())
            return found.last();
        // A caller's program that has exited will not open the window, so waiting stops early.
        if (deadline.hasExpired() || (owner && owner->state() == QProcess::NotRunning))
            return QString();
        QThread::msleep(250);
    }
}

bool TXDisplay::WaitUntilGone(const QString &windowId, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Every visible window's id: the one asked for must not be among them.
        if (!Windows(".*").contains(windowId))
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(250);
    }
}

void TXDisplay::Focus(const QString &windowId) const
{
    Tool({"windowfocus", "--sync", windowId}, 5000);
    // The program handles the focus change before the first key arrives.
    QThread::msleep(300);
}

void TXDisplay::Type(const QString &text) const
{
    // 40 ms between keys; the 60 s limit leaves room for long texts.
    Tool({"type", "--delay", "40", text}, 60000);
}

void TXDisplay::Key(const QString &keys) const
{
    Tool({"key", "--delay", "80", keys});
}

int FreeLoopbackPort()
{
    // Binding to port 0 lets the kernel pick a free port, which getsockname then reads back.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        qFatal("No free port on the loopback address");
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace TestSupport
