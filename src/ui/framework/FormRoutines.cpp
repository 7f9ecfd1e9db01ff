/*
 * Keeps the main window's MDI area in a guarded pointer and finds open forms by walking every
 * application widget, matching each on its class name, its "closing" flag and its "owner"
 * property. ShowChildForm chains the steps into one path: the access check, FindForm, creation
 * through the factory only when nothing matched, AddChildForm, then BringFormToFront. SetMdiArea
 * must run first; until it does, or once the area is destroyed, forms open as top-level windows
 * and ProgramAction returns nullptr.
 */
#include "FormRoutines.h"

#include "BaseForm.h"

#include "auth/Rights.h"
#include "util/Messages.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {
// A QPointer, so it turns null when the area is destroyed and every routine then takes its
// no-main-window branch.
QPointer<QMdiArea> gMdiArea;

// A form marked "closing" never matches, so a form that is shutting down is not handed out again.
// With sameOwner clear, a form without an owner matches any non-null owner passed in.
bool Matches(TfrmBase *form, const QString &className, QObject *owner, bool sameOwner)
{
    // Screens built from one generic class tell their screen's class name in "formClass".
    const QVariant formClass = form->property("formClass");
    const QString name = formClass.isValid() ? formClass.toString() : QString::fromLatin1(form->metaObject()->className());
    if (name != className)
        return false;
    if (form->property("closing").toBool())
        return false;
    // An unset property converts to nullptr, so a form that never set "owner" counts as owned by
    // the application.
    QObject *formOwner = form->property("owner").value<QObject *>();
    return sameOwner ? formOwner == owner : formOwner != owner;
}

QList<TfrmBase *> OpenForms()
{
    QList<TfrmBase *> result;
    // Hidden widgets are included too, and "first" in FindForm means first in the order allWidgets
    // returns.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *form = qobject_cast<TfrmBase *>(w))
            result << form;
    return result;
}
} // namespace

const char *const AccessRefused = NoAccessMessage;

void SetMdiArea(QMdiArea *area) { gMdiArea = area; }
QMdiArea *MdiArea() { return gMdiArea; }

QAction *ProgramAction(const QString &name)
{
    if (!gMdiArea || name.isEmpty())
        return nullptr;
    // Only direct children of the main window are searched, by object name.
    return gMdiArea->window()->findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

void CenterOnProgramWindow(QWidget *window)
{
    if (gMdiArea)
        window->move(gMdiArea->window()->geometry().center() - window->rect().center());
}

void CheckModuleAccess(int module)
{
    // Only the haStatus right is asked for.
    if (!HasRight(module, {haStatus}))
        ShowError(AccessRefused, true);
}

TfrmBase *FindForm(const QString &className, QObject *owner, bool sameOwner)
{
    for (TfrmBase *form : OpenForms())
        if (Matches(form, className, owner, sameOwner))
            return form;
    return nullptr;
}

bool FormExists(const QString &className, QObject *owner, bool sameOwner)
{
    return FindForm(className, owner, sameOwner) != nullptr;
}

void CloseForms(const QString &className, QObject *owner, bool sameOwner)
{
    for (TfrmBase *form : OpenForms())
        if (Matches(form, className, owner, sameOwner))
            form->CloseForm();
}

bool CloseAllChildForms()
{
    if (!gMdiArea)
        return true;
    bool allClosed = true;
    // The loop does not stop at a refusal, so every other window that can close still closes.
    for (QMdiSubWindow *sub : gMdiArea->subWindowList())
        if (!sub->close())
            allClosed = false; // it keeps a row whose save was refused
    return allClosed;
}

void AddChildForm(TfrmBase *form, bool maximised)
{
    if (!gMdiArea) {
        form->show();
        return;
    }
    // This is worked out before the new window is added, so it never counts itself.
    bool anotherMaximised = false;
    for (QMdiSubWindow *sub : gMdiArea->subWindowList())
        anotherMaximised = anotherMaximised || sub->isMaximized();
    QMdiSubWindow *sub = gMdiArea->addSubWindow(form);
    // Closing the sub-window deletes it, and the form inside it with it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(form->windowIcon());
    if (maximised || anotherMaximised)
        sub->showMaximized();
    else
        sub->show();
}

void BringFormToFront(TfrmBase *form)
{
    // Only forms placed by AddChildForm have a QMdiSubWindow as parent; any other form is raised
    // as its own window.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget())) {
        if (gMdiArea)
            gMdiArea->setActiveSubWindow(sub);
        sub->show();
        sub->raise();
    } else {
        form->show();
        form->raise();
        form->activateWindow();
    }
}

TfrmBase *ShowChildForm(int module, const QString &className, QAction *action,
                        const std::function<TfrmBase *()> &factory,
                        const std::function<void(TfrmBase *)> &firstOpen)
{
    CheckModuleAccess(module);
    // Uses the defaults, so only a form with no owner counts as the single instance.
    TfrmBase *form = FindForm(className);
    if (!form) {
        form = factory();
        if (action)
            form->SetTitleAction(action);
        AddChildForm(form, true);
        // Runs only for a newly created form; an existing one is brought forward without being
        // prepared again.
        if (firstOpen)
            firstOpen(form);
    }
    BringFormToFront(form);
    return form;
}

// Qt stacks override cursors, so nested TWaitCursor objects each push one cursor and pop it again.
TWaitCursor::TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
TWaitCursor::~TWaitCursor() { QApplication::restoreOverrideCursor(); }
