#pragma once
// The screens of the letters with lines: the cover letter (its item lines) and the disposition
// sheet (its recipients and its instruction lines). Each is a document list and an entry form
// built from its description (framework/DocumentScreen.h); the disposition sheet adds small
// hooks: the default instructions of a new sheet and the recipient look-up.

#include "framework/DocumentScreen.h"

class TDataset;
class TfrmTransaksi;
struct TDataKaryawan;

// The descriptions, in the order of the document catalogue's LetterKinds() (LetterScreens()
// appends them to the other letters).
QList<TDocumentScreen> LinesLetterScreens();

// The instructions a new disposition sheet starts with, in order (the last one empty).
QStringList DefaultInstructions();
// The look-up condition that leaves out every employee already among the lines ("" when none).
QString NotListedCondition(const TDataset &lines);
// Puts the chosen employee into the current recipient line of the sheet (a new line when the
// current one has nobody yet), with the name and position shown beside the id.
void SetRecipient(TfrmTransaksi &form, const TDataKaryawan &employee);
