#pragma once
// The incoming letters (the kind "Surat Masuk" of the document catalogue): their scanned letter,
// kept in the database with the row so that every workstation shows the same file and a backup
// carries it. The file is stored in parts (surat_masuk_berkas, 512 KB each) written in one
// transaction with its name, type and size in the letter's row; a file larger than the limit of
// the program settings (ProgramOptions.h, 10 MB by default) or an empty one is refused before
// anything is written. Reading the file back checks that the parts add up to the size stored.
#include <QByteArray>
#include <QString>
#include <QVariant>

class TKvDB;

// The size of one stored part of a scan.
inline constexpr int ScanPartBytes = 512 * 1024;

struct TScan {
    QString fileName; // the name the file had when it was attached (no folder)
    QString mimeType; // "application/pdf", "image/jpeg" ...
    QByteArray data;
};

// Stores the file as the scan of the incoming letter, replacing any earlier one. Refuses (with
// an EInvError in Indonesian) a file over the limit in MB, an empty file and an unknown letter.
void StoreScan(TKvDB &db, const QVariant &letterId, const QString &fileName, const QByteArray &data, int limitMB);
// The scan of the letter; empty data when it has none. A scan whose parts do not add up to the
// size stored is refused.
TScan LoadScan(TKvDB &db, const QVariant &letterId);
// Removes the scan of the letter.
void RemoveScan(TKvDB &db, const QVariant &letterId);

// The refusal of a file over the limit ("Berkas pindaian terlalu besar ...").
QString ScanTooLargeMessage(qint64 size, int limitMB);
