#pragma once
// Reads a CSV text: fields separated by ";" or "," (whichever the first line that has any uses
// more, outside quotes), quoted with '"' ("" inside quotes is one quote; quoted fields may span
// lines). The bytes are UTF-8 (with or without a byte-order mark) or else Windows-1252, the
// encoding of spreadsheets saved on Indonesian Windows. Every cell is text.

#include "SheetData.h"

#include <QByteArray>

TSheet ParseCsv(const QByteArray &bytes);
// Throws EInvError when the file cannot be read.
TSheet ReadCsv(const QString &fileName);
// The text of the bytes: UTF-8 when they are valid UTF-8, Windows-1252 otherwise.
QString DecodeSpreadsheetText(const QByteArray &bytes);
