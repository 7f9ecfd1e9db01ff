#pragma once
// The leave types (TfrmAdm_CutiUnit, a plain list of the table cuti with a detail panel) and
// what the three leave letters (described with the other letter kinds in LetterScreens.cpp)
// need beside their fields: the leave request's type is chosen from the leave types, the
// reply's request from the leave requests that have no reply yet, and the reply shows the
// chosen request.

#include "framework/DocumentScreen.h"

#include "shell/ActionRegistry.h"

#include <optional>

class QAction;
class TfrmBase;
class TfrmInvCode;
class TfrmTransaksi;

// A new leave-type list (not shown).
TfrmInvCode *CreateCutiForm();
// The show routine of _JenisCuti: the view right of the leave types' module, then the single
// instance as a maximised child window, opened on its first row.
TfrmBase *ShowJenisCuti(QAction *action = nullptr);
// The leave-type look-up: keyword in the search box ("NewData": a new row with the add right);
// the chosen type's idcuti and nama, nothing when left without a choice.
std::optional<TPickedRow> PickCutiRow(const QString &keyword);
// The reply's request look-up: the leave requests of every year that no reply names yet; the
// chosen request's columns, nothing when left without a choice.
std::optional<TPickedRow> PickUnansweredRequestRow(const QString &keyword);
// The statement of that look-up's list.
QString UnansweredRequestSQL();

// The leave request's type: the name shown, idcuti held, chosen with PickCutiRow.
TFieldDesc LeaveTypeField();
// The reply's request: its number shown, its id held, chosen with PickUnansweredRequestRow.
TFieldDesc RequestField();
// Shows the stored leave request of the id (empty: none) in the reply's display group; the
// dates of no request show the server time.
void ShowLeaveRequest(TfrmTransaksi &form, const QString &id);

// The main-window action of the leave types.
QList<TActionEntry> LeaveScreenActions();
