#pragma once
// Employee fields of the entry forms: the edit shows the employee's name and keeps the employee's
// id beside it (its "hint"), so that a save writes the id the user chose, never the shown text.

#include <QString>
#include <QVariant>
#include <functional>

class QLineEdit;
class QWidget;

// Puts the id (null: none) and the shown text into the edit.
void SetHintId(QLineEdit *edit, const QVariant &id, const QString &text);
// The id the edit holds; null when none was chosen.
QVariant GetHintId(const QWidget *edit);

// Fills the edit from a stored employee id: the id and the employee's name from the sibling
// database's employee table. An id without an employee row (deleted since) leaves the edit
// without an id and with an empty name, so the field asks for a new choice; an empty id too.
void LoadHintId(QLineEdit *edit, const QString &id);
// The same for any stored id: nameSQL + the quoted id gives the name.
void LoadHintIdFrom(QLineEdit *edit, const QString &id, const QString &nameSQL);

// An edit whose text the user may also type: typing drops the chosen id (the typed text names no
// employee), and typed is called after each such change.
void DropHintIdOnTyping(QLineEdit *edit, const std::function<void()> &typed);
