/*
 * Chooses the form class for a code description and shows a code screen as a single child window
 * of the main window. CreateCodeForm picks the province or region subclass by class name and
 * otherwise builds the generic TfrmInvCode. ShowCodeScreen finds the description and hands
 * ShowChildForm a factory plus a step that opens the list. CodeScreenActions pairs each
 * description's action with that show routine.
 */
#include "CodeScreens.h"

#include "DataPropinsiUnit.h"
#include "CodeForm.h"
#include "LokasiUnit.h"

#include "framework/FormRoutines.h"

#include "util/Errors.h"

TfrmInvCode *CreateCodeForm(const TCodeDescription &screen, QWidget *parent)
{
    if (screen.className == "TfrmDataPropinsi")
        return new TfrmDataPropinsi(screen, parent);
    if (screen.className == "TfrmLokasi")
        return new TfrmLokasi(screen, parent);
    return new TfrmInvCode(screen, parent);
}

TfrmBase *ShowCodeScreen(const QString &classOrAction, QAction *action)
{
    const TCodeDescription *screen = FindCodeDescription(classOrAction);
    if (!screen)
        throw EInvError(QStringLiteral("Layar kode tidak dikenal: ") + classOrAction);
    // The image of the title action wins. The caller's action is used only when ProgramAction
    // finds no action of that name.
    QAction *titleAction = ProgramAction(screen->titleAction);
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

QList<TActionEntry> CodeScreenActions()
{
    QList<TActionEntry> entries;
    for (const TCodeDescription &screen : CodeDescriptions()) {
        const QString name = screen.className;
        // The class name is captured by value, so each action opens its own screen, and the
        // description is looked up again on each click.
        entries.append({screen.action, [name](QAction *action) { ShowCodeScreen(name, action); }});
    }
    return entries;
}
