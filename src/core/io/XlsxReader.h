#pragma once
// Reads the first worksheet of an XLSX workbook (a zip of XML parts, opened with libzip): shared
// and inline strings as text, numbers as the stored plain text, and numbers whose cell style is a
// date format as dates. Formulas give their cached value. Rows keep their row numbers.
// Each part is unpacked in blocks straight into the XML parser (expat), never held whole; the
// shared strings are kept as one buffer of text. A part may be in UTF-8, UTF-16 or an encoding of
// one byte a character (windows-1252); a part with a document type declaration is refused
// unread, so no entity it declares is ever expanded (billion laughs) or fetched. Cells right of the header's last title are not kept
// (TSheetBuilder), so memory follows the cells the import uses, not the sheet's size.
// A file that cannot be read exactly is refused whole, never read in part: a workbook without
// its first sheet, a damaged sheet or shared-strings part, a shared-string index that is not a
// number of one of the strings, a cell reference that cannot be read or lies past column XFD
// (the message names the sheet and the cell). So is a file past the limits (TSheetLimits): a
// part larger unpacked than allowed (whatever size the archive declares for it), more cells or
// text kept, more shared-string text.

#include "SheetData.h"

// Throws EInvError when the file is no readable workbook or is past the limits.
TSheet ReadXlsx(const QString &fileName, const TSheetLimits &limits = {});
