#pragma once
// Reads the first worksheet of an XLSX workbook (a zip of XML parts, opened with libzip): shared
// and inline strings as text, numbers as the stored plain text, and numbers whose cell style is a
// date format as dates. Formulas give their cached value. Rows keep their row numbers.

#include "SheetData.h"

// Throws EInvError when the file is no readable workbook.
TSheet ReadXlsx(const QString &fileName);
