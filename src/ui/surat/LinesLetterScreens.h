#pragma once
// The screens of the letters with lines: the cover letter (its item lines), the attendance list
// (its members, one page per meeting kind, the page chosen by the kind), the minutes (their
// members), the disposition sheet (its recipients and its instruction lines) and the meeting
// results (report lines and follow-up lines). Each is a document list and an entry form built
// from its description (framework/DocumentScreen.h; the builders are LinesLetterBuilders in
// LetterFields.h), with small hooks: the default instructions of a new sheet and the look-up of
// the persons listed in the lines.

#include "framework/DocumentScreen.h"

#include "catalogue/Disposition.h"

class TDataset;
class TfrmTransaksi;
struct TDataKaryawan;

// The column of a detail table holding the employee a line names ("idkaryawan", "idanggota");
// empty for lines that name nobody.
QString PersonColumn(const TDetailDesc &detail);
// The look-up condition that leaves out every employee already among the lines (the ids in
// the column; "" when none).
QString NotListedCondition(const TDataset &lines, const QString &column);
// Puts the chosen employee into the person lines of the page shown, with the name and position
// shown beside the id: into the current line when it names nobody yet, otherwise as a new line;
// with replaceCurrent into the current line whoever it names.
void SetLinePerson(TfrmTransaksi &form, const TDataKaryawan &employee, bool replaceCurrent = false);
