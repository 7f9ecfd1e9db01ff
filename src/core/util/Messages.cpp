/*
 * Sends every user message through the installed IMessages service, or through a file-local
 * console object when none is installed or nullptr was set. The console object writes each text to
 * standard error with a kind prefix and answers every question No. ShowWarning, ShowError and
 * CheckRequired show their message first and only then throw EAbort, so the user sees the text
 * before the abort.
 */
#include "Messages.h"

#include "Errors.h"

#include <cstdio>

namespace {

class TConsoleMessages : public IMessages {
public:
    bool Show(NMessageKind kind, const QString &text) override
    {
        const char *prefix = kind == NMessageKind::Error     ? "Error: "
                             : kind == NMessageKind::Warning ? "Peringatan: "
                             : kind == NMessageKind::Confirm ? "Konfirmasi (Tidak): "
                                                             : "";
        std::fprintf(stderr, "%s%s\n", prefix, text.toLocal8Bit().constData());
        // Returning false makes Confirm answer No whenever no service is installed.
        return false;
    }
};

TConsoleMessages gConsole;
IMessages *gMessages = nullptr;

} // namespace

void SetMessages(IMessages *messages) { gMessages = messages; }

// Falls back to gConsole on every call, so SetMessages(nullptr) takes effect at once.
IMessages *Messages() { return gMessages ? gMessages : &gConsole; }

bool Confirm(const QString &message) { return Messages()->Show(NMessageKind::Confirm, message); }

void ShowInfo(const QString &message) { Messages()->Show(NMessageKind::Info, message); }

void ShowWarning(const QString &message, bool abort)
{
    Messages()->Show(NMessageKind::Warning, message);
    if (abort)
        throw EAbort();
}

void ShowError(const QString &message, bool abort)
{
    Messages()->Show(NMessageKind::Error, message);
    if (abort)
        throw EAbort();
}

bool CheckRequired(QObject *control, const QString &caption, bool empty)
{
    if (!empty)
        return true;
    // A null control is allowed: the warning and the abort still follow, only the focusing is
    // skipped.
    if (control)
        Messages()->FocusControl(control);
    ShowWarning(caption + " harus diisi", true);
    return false;
}
