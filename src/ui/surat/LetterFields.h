#pragma once
// The described fields and screen pieces the letter screens share (LetterScreens.cpp,
// LinesLetterScreens.cpp), beside the document screens' common ones (framework/DocumentFields.h).

#include "framework/DocumentFields.h"
#include "framework/DocumentScreen.h"

namespace DocumentFields {

// An employee chosen with the button; editable ones also take typed text, which the check before
// a save refuses until an employee is chosen.
TFieldDesc Employee(const QString &control, const QString &field, const QString &label, const QString &button,
                    const QString &required, bool editable = false);

enum NHeader {
    hdNumber,     // the number is checked, the unit not
    hdNumberUnit, // both are checked
    hdHidden,     // number and unit are built and saved but not shown; both checked
    hdHiddenFree, // not shown and not checked
};

// Number, unit and date: the header of every letter. unit: the unit text of a new letter.
QList<TFieldDesc> Header(NHeader style, const QString &unit = QString());
// The group of the header fields, captioned with the kind's name.
TFieldGroup HeaderGroup(const TDocumentKind &kind, const QList<TFieldDesc> &fields, int columns = 2);
// The memos of a letter's body side by side, below the header.
TFieldGroup Body(const QList<TFieldDesc> &memos);
// A letter's screen description with its kind and class names ("TfrmAdm_DataTrans" + form).
TDocumentScreen Letter(const TDocumentKind &kind, const QString &form);

} // namespace DocumentFields

// The screen builders of the letters with a layout of their own, by their kinds' actions
// (LetterScreens.cpp for the letters without lines, LinesLetterScreens.cpp for those with lines).
QMap<QString, TScreenBuilder> PlainLetterBuilders();
QMap<QString, TScreenBuilder> LinesLetterBuilders();
