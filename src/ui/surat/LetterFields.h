#pragma once
// The described fields the letter screens share (LetterScreens.cpp, LinesLetterScreens.cpp).

#include "framework/DocumentScreen.h"

// The field renumbers a new letter when it changes.
TFieldDesc Watched(TFieldDesc desc);
// A line of text; initial is what a new letter shows ("-").
TFieldDesc Text(const QString &control, const QString &field, const QString &label, const QString &required,
                const QString &initial = QString());
// A memo filled up with empty lines to padLines on a new letter and padOnLoad on a stored one.
TFieldDesc Memo(const QString &control, const QString &field, const QString &label, const QString &required,
                int padLines = 0, int padOnLoad = -1);
// An employee chosen with the button; editable ones also take typed text, which the check before
// a save refuses until an employee is chosen.
TFieldDesc Employee(const QString &control, const QString &field, const QString &label, const QString &button,
                    const QString &required, bool editable = false);
// A further date of a letter with its button that sets it to the server time.
TFieldDesc Dated(const QString &control, const QString &field, const QString &label, NFieldKind kind,
                 const QString &button = QString());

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
// A letter's screen description with its kind and class names ("TfrmAdm_DataTrans" + form).
TDocumentScreen Letter(const QString &table, const QString &form);
