#pragma once
// Small builders of the described fields the document screens share (the regulations'
// RegulasiScreens.cpp, the letters' LetterScreens.cpp and LinesLetterScreens.cpp). The letters
// add their own in the same namespace (surat/LetterFields.h).

#include "catalogue/FieldDesc.h"

namespace DocumentFields {

// The field renumbers a new document when it changes.
TFieldDesc Watched(TFieldDesc desc);
// A line of text; initial is what a new document shows ("-").
TFieldDesc Text(const QString &control, const QString &field, const QString &label, const QString &required,
                const QString &initial = QString());
// A memo filled up with empty lines to padLines on a new document and padOnLoad on a stored one
// (-1: as padLines).
TFieldDesc Memo(const QString &control, const QString &field, const QString &label, const QString &required,
                int padLines = 0, int padOnLoad = -1);
// A further date of a document with its button that sets it to the server time.
TFieldDesc Dated(const QString &control, const QString &field, const QString &label, NFieldKind kind,
                 const QString &button = QString());

} // namespace DocumentFields
