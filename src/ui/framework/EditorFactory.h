#pragma once
// The editor factory: the widget that edits a described field, named after its control, not
// yet placed or bound. Text, dates and picked names get a line edit (dates get their picker
// from the detail form), memos a plain-text edit that Tab leaves, numbers a TNumberEdit, choices
// and look-ups a drop-down, yes/no a TYesNoGroup or a check box.

#include "FieldDesc.h"

class QWidget;

QWidget *CreateEditor(const TFieldDesc &desc, QWidget *parent);
