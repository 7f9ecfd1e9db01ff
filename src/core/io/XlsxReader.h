#pragma once
// Reads the first worksheet of an XLSX workbook (a zip of XML parts, opened with libzip): shared
// and inline strings as text, numbers as the stored plain text, and numbers whose cell style is a
// date format as dates. Formulas give their cached value. Rows keep their row numbers.
// A file that cannot be read exactly is refused whole, never read in part: a workbook without
// its first sheet, a damaged sheet or shared-strings part, a shared-string index that is not a
// number of one of the strings (the message names the sheet and the cell).

#include "SheetData.h"

// Throws EInvError when the file is no readable workbook.
TSheet ReadXlsx(const QString &fileName);
