#pragma once
// The incoming letters' screens (Surat Masuk): the list with the date received and the search,
// whether a scan is kept and where the dispositions stand, and its buttons "Lampirkan Pindaian"
// (attach or replace the scanned letter), "Lihat Pindaian" (opens it with the desktop's viewer)
// and "Disposisi" (a disposition sheet made from the letter); the entry form of the letter.

#include "framework/DocumentScreen.h"

#include <QMap>
#include <QUrl>
#include <functional>

// The screen builder of the incoming letters, by the kind's action.
QMap<QString, TScreenBuilder> IncomingLetterBuilders();

// The incoming letter on a disposition sheet's entry form: the group of the letter's data (its
// id hidden; agenda number, the letter's number and date and its nature shown only), and the
// hook that fills it. A new sheet made with "Disposisi" from the incoming letters' list takes the
// letter's id, sender, date received and subject; a stored sheet shows the letter it was made from.
TFieldGroup DisposedLetterGroup();
void ShowDisposedLetter(TfrmTransaksi &form, bool newSheet);

// Chooses the file to attach (replaceable for tests): the chosen file or "".
extern std::function<QString(QWidget *parent)> ScanFileDialog;
// Opens a file with the desktop's viewer (replaceable for tests); false when none could.
extern std::function<bool(const QUrl &file)> ScanViewer;
