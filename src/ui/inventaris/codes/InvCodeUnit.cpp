/*
 * Creates the form for a code screen, shows a screen as a single child window of the main window,
 * and registers a handler for each code screen's action while this unit's statics are initialised.
 * CreateCodeForm picks a subclass by class name; ShowCodeScreen adds the title action and the
 * open-list step.
 */
#include "InvCodeUnit.h"

#include "DataPropinsiUnit.h"
#include "InvCodeForm.h"
#include "LokasiUnit.h"

#include "framework/FormRoutines.h"
#include "shell/ActionRegistry.h"
#include "shell/MenuUtamaUnit.h"

#include "util/Errors.h"

TfrmInvCode *CreateCodeForm(const TCodeScreen &screen, QWidget *parent)
{
    if (screen.className == "TfrmDataPropinsi")
        return new TfrmDataPropinsi(screen, parent);
    if (screen.className == "TfrmLokasi")
        return new TfrmLokasi(screen, parent);
    return new TfrmInvCode(screen, parent);
}

TfrmBase *ShowCodeScreen(const QString &classOrAction, QAction *action)
{
    const TCodeScreen *screen = FindCodeScreen(classOrAction);
    if (!screen)
        throw EInvError(QStringLiteral("Layar kode tidak dikenal: ") + classOrAction);
    // Without a main window there is no title action, so the caller's action is used.
    QAction *titleAction = MainWindow() ? MainWindow()->Action(screen->titleAction) : nullptr;
    return ShowChildForm(
        screen->module, screen->className, titleAction ? titleAction : action,
        [screen]() -> TfrmBase * {
            TfrmInvCode *form = CreateCodeForm(*screen);
            // One generic class serves many screens: each keeps its own single instance.
            form->setProperty("formClass", screen->className);
            return form;
        },
        [](TfrmBase *form) { static_cast<TfrmInvCode *>(form)->OpenList(); });
}

namespace {
// The main window's code actions open their screens.
[[maybe_unused]] const bool registered = [] {
    // Each action name gets a handler that captures its class name. The lambda runs once during
    // static initialisation, so CodeScreens() must already be usable then.
    for (const TCodeScreen &screen : CodeScreens()) {
        const QString name = screen.className;
        RegisterActionHandler(screen.action, [name](QAction *action) { ShowCodeScreen(name, action); });
    }
    return true;
}();
} // namespace
