#pragma once
// The editor factory: the widget that edits a described field, named after its control, not
// yet placed or bound. Text, dates and picked names get a line edit (dates get their picker
// from the detail form), memos a plain-text edit (Enter starts a new line, Tab leaves it), numbers a TNumberEdit, choices
// and look-ups a drop-down, yes/no a TYesNoGroup or a check box.

#include "catalogue/FieldDesc.h"

class QPlainTextEdit;
class QWidget;

QWidget *CreateEditor(const TFieldDesc &desc, QWidget *parent);

// Every memo of the program behaves alike: Enter starts a new line, Tab moves on, and the box is
// high enough to show lines lines of its font (at least minHeight pixels).
void SetupMemo(QPlainTextEdit *memo, int lines = 3, int minHeight = 0);
