#pragma once
// Reads a CSV text: fields separated by ";" or "," (whichever the first line that has any uses
// more, outside quotes), quoted with '"' ("" inside quotes is one quote; quoted fields may span
// lines). The bytes are UTF-8 (with or without a byte-order mark) or else Windows-1252, the
// encoding of spreadsheets saved on Indonesian Windows; a mixture of both is refused. Every cell
// is text. A quote that is never closed and NUL bytes (no text file has them) refuse the file.
// Each field is kept as its UTF-8 text in its row's buffer; fields right of the header's last
// title are not kept (TSheetBuilder). A file larger than TSheetLimits::csvBytes is refused.

#include "SheetData.h"

#include <QByteArray>

TSheet ParseCsv(const QByteArray &bytes, const TSheetLimits &limits = {});
// Throws EInvError when the file cannot be read.
TSheet ReadCsv(const QString &fileName, const TSheetLimits &limits = {});
// The text of the bytes: UTF-8 when they are valid UTF-8, Windows-1252 when they hold no UTF-8
// character of two or more bytes at all. Throws EInvError naming the first line that is not UTF-8
// when the bytes are a mixture of both.
QString DecodeSpreadsheetText(const QByteArray &bytes);
