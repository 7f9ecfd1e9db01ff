#pragma once
// The screens of the ordinary letter (Surat Biasa) and of the letter kinds that add only fields
// to it: certificates, orders, powers of attorney, invitations, summonses, memoranda,
// announcements, official reports, recommendations, training certificates, statements,
// assignment letters and travel orders, the leave letters (leave request, its reply, permission
// request; LeaveScreens.h) and the letters with lines (LinesLetterScreens.h). Each is a document
// list and an entry form built from its
// description (framework/DocumentScreen.h), opened by its main-window action.

#include "framework/DocumentScreen.h"
#include "shell/ActionRegistry.h"

// Every letter screen's description, in the order of the letter kinds: built by the builder
// registered under the kind's action (LetterFields.h), or for a simple letter from its kind's
// fields (SimpleLetterScreen).
const QList<TDocumentScreen> &LetterScreens();
// The screen of a simple letter, built from its kind's fields.
TDocumentScreen SimpleLetterScreen(const TDocumentKind &kind);
// The description of the kind whose header table is the table; nullptr when none.
const TDocumentScreen *LetterScreen(const QString &table);

// Hands the report launcher the captions of the letters' fields as their screens show them, so
// that a letter's XLSX and CSV hold its printed fields under those captions: a field's label, an
// employee chosen for a role under the role's label (its position "Jabatan ...", its NIP
// "NIP ..."), a line's column under the grid's title.
void InstallLetterFieldCaptions();

// The main-window actions of the letter lists with their show routines.
QList<TActionEntry> LetterScreenActions();
