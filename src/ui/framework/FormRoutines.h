#pragma once
// The shared form routines: where module screens live (the main window's MDI area), the single
// instance of each module screen, the access check of the show routines, and finding and closing
// open forms by class name.

#include <QString>
#include <functional>

class QAction;
class QMdiArea;
class QObject;
class QWidget;
class TfrmBase;

// The MDI area of the main window (set by the main window when it is created).
void SetMdiArea(QMdiArea *area);
QMdiArea *MdiArea();
// An action of the main window by its name ("_Karyawan"); nullptr without a main window.
QAction *ProgramAction(const QString &name);
// Moves a window to the centre of the main window (nothing without a main window).
void CenterOnProgramWindow(QWidget *window);

// The refusal of every show routine: "Anda tidak diperkenankan mengakses menu ini".
extern const char *const AccessRefused;
// Shows the refusal and aborts silently when the user lacks the view right on the module.
void CheckModuleAccess(int module);

// True when an open form has exactly this class name (case-sensitive) and, with sameOwner set,
// the given owner (nullptr: the application), or with sameOwner clear, any other owner.
bool FormExists(const QString &className, QObject *owner = nullptr, bool sameOwner = true);
// The first open form of that class and owner, or nullptr.
TfrmBase *FindForm(const QString &className, QObject *owner = nullptr, bool sameOwner = true);
// Closes every open form that matches in the same way.
void CloseForms(const QString &className, QObject *owner = nullptr, bool sameOwner = true);
// Closes every module window of the MDI area (logout, exit); false when a window stayed open
// (a list whose typed row could not be saved).
bool CloseAllChildForms();

// Places the form in a sub-window of the MDI area. Maximised when asked for, unless another
// child window is maximised already (a new child then opens maximised anyway).
void AddChildForm(TfrmBase *form, bool maximised = true);
// Brings an open module form (in its sub-window) to the front and focuses it.
void BringFormToFront(TfrmBase *form);

// The show routine of a list or detail module screen: the access check on the module, then the
// single instance: an open one is brought to the front, otherwise one is created by the factory,
// titled from the action, made a maximised child window and prepared by firstOpen (which loads
// its list). Returns the form. Aborts silently after the refusal message.
TfrmBase *ShowChildForm(int module, const QString &className, QAction *action,
                        const std::function<TfrmBase *()> &factory,
                        const std::function<void(TfrmBase *)> &firstOpen = nullptr);

// Sets the wait cursor for the life of the object.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};
