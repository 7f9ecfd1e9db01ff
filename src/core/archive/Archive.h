#pragma once
// The backup archive (".tqb"): one or more files, each compressed on its own as one zlib stream at
// level 9, behind a header of bare file name and uncompressed size. All integers are 32-bit signed
// little-endian:
//
//     int32 N                          entry count
//     N times:
//       int32 L                        name length in bytes
//       L bytes                        bare file name (local 8-bit encoding, no terminator)
//       int32 S                        uncompressed size
//       zlib stream (RFC 1950)         the content; its compressed length is not stored, the next
//                                      entry starts right after the stream's Adler-32 trailer
//
// Both routines stream through 64 KB buffers, so the size of a dump is not limited by memory.
// Errors raise EArchiveError (core/util/Errors.h) with an Indonesian message.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Writes a new archive of the files in list order (readable by its owner only), replacing an existing file of that name. The
// archive is written to a unique temporary file beside it and renamed only when complete, so a
// failure never leaves a half-written archive under the final name. An empty list writes nothing
// (an existing archive stays as it is). A file larger than 2 147 483 647 bytes, or whose bare
// name would be refused when unpacking, raises EArchiveError.
void PackFiles(const QStringList &fileNames, const QString &archiveName);

// Extracts every entry into the existing target folder under its stored name, replacing existing
// files, and returns the stored names in archive order. The whole archive is checked before any
// entry gets its final name: an entry name that is not a bare file name (a path separator, "..",
// a drive, an absolute path), a count, length or size the file cannot hold, a truncated or damaged
// stream, an inflated size that differs from the stored one, or bytes after the last entry raise
// EArchiveError, and then no file of the archive is left in the target folder (neither under an
// entry's name nor as a temporary file); a file it would have replaced keeps its content. The
// same holds when the program is asked to stop (SIGINT, SIGTERM) during the unpack: the files
// are removed before it ends. Unpacked files are readable by their owner only.
QStringList UnpackFiles(const QString &archiveName, const QString &targetFolder);

// Whether a stored entry name is a bare file name that UnpackFiles accepts.
bool IsSafeArchiveEntryName(const QString &name);

// Reads an archive entry after entry, each as a stream, in constant memory. Every check of
// UnpackFiles is made on the way; a failing one raises EArchiveError.
class TArchiveInput {
public:
    // Opens the archive and reads its entry count.
    explicit TArchiveInput(const QString &archiveName);
    ~TArchiveInput();
    TArchiveInput(const TArchiveInput &) = delete;
    TArchiveInput &operator=(const TArchiveInput &) = delete;

    int Count() const;
    // Moves to the next entry, first reading (and checking) what is left of the current one.
    // False after the last entry, once it is checked that no bytes follow it.
    bool Next();
    // The current entry's stored name (a safe bare name) and uncompressed size.
    QString Name() const;
    qint64 Size() const;
    // Up to maxSize bytes of the current entry's content; 0 at its end, which is reached only
    // when the stream ended with exactly Size() bytes.
    qint64 Read(char *data, qint64 maxSize);

private:
    struct TState;
    std::unique_ptr<TState> d;
};

struct TFileMove {
    QString from;
    QString to;
};

// Renames the files to their final names as one step (a file already under a final name is
// replaced). When one rename fails, or a stop signal came (see TInterruptGuard), the files
// renamed so far are removed again, the replaced files get their names back, and EArchiveError
// is raised. Each "to" must lie on the file system of its "from".
void MoveFilesIntoPlace(const std::vector<TFileMove> &moves);
