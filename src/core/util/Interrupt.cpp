/*
 * Installs a handler for SIGINT, SIGTERM and SIGHUP that only records the signal number while
 * guards live. Nested guards share one installation, counted by Depth. The end of the outermost
 * guard restores the saved handlers and raises any recorded signal again. Other platforms get
 * empty members.
 */
#include "Interrupt.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>

namespace {

const int Signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int SignalCount = int(sizeof(Signals) / sizeof(Signals[0]));

volatile sig_atomic_t CaughtSignal = 0;
int Depth = 0; // guards alive (they are only made on the thread that runs the operation)
struct sigaction Previous[SignalCount];

extern "C" void Remember(int signal)
{
    CaughtSignal = signal;
}

} // namespace

TInterruptGuard::TInterruptGuard()
{
    if (Depth++ > 0)
        return;
    CaughtSignal = 0;
    struct sigaction action {};
    action.sa_handler = Remember;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < SignalCount; ++i)
        sigaction(Signals[i], &action, &Previous[i]);
}

TInterruptGuard::~TInterruptGuard()
{
    if (--Depth > 0)
        return;
    for (int i = 0; i < SignalCount; ++i)
        sigaction(Signals[i], &Previous[i], nullptr);
    // The handlers are restored first so that the raised signal reaches the earlier handler, not
    // Remember.
    if (const int signal = CaughtSignal) {
        CaughtSignal = 0;
        std::raise(signal);
    }
}

bool TInterruptGuard::Interrupted()
{
    return CaughtSignal != 0;
}

#else

TInterruptGuard::TInterruptGuard() = default;
TInterruptGuard::~TInterruptGuard() = default;
bool TInterruptGuard::Interrupted()
{
    return false;
}

#endif
