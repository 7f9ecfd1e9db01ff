#pragma once
// Lets a long file operation finish its clean-up when the program is asked to stop (Ctrl+C,
// SIGINT, or SIGTERM). While at least one guard lives, these signals only set a flag; the
// operation checks Interrupted() now and then and fails like any other error, so that its
// temporary files are removed on the way out. When the outermost guard goes away after a
// signal came, the previous handlers are put back and the signal is raised again: the program
// then ends as the signal demands. Elsewhere than on Unix the guard does nothing.

class TInterruptGuard {
public:
    TInterruptGuard();
    ~TInterruptGuard();
    TInterruptGuard(const TInterruptGuard &) = delete;
    TInterruptGuard &operator=(const TInterruptGuard &) = delete;

    // True once a stop signal came while a guard lived.
    static bool Interrupted();
};
