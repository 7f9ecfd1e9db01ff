#pragma once
// TAssetImport: brings the rows of a spreadsheet (XLSX or CSV) into one of the five asset
// registers. The first non-blank row is the header; each header is matched to a described field
// of the register by its column name, its label or its check caption (case, blanks and marks
// ignored), and the match may be changed. Check() reads every row the way the register screen
// would accept it: each of the thirteen codes and the SKPD must exist in its look-up (a dependent
// code under its parent; a code a spreadsheet turned into a number, "2" for "02", is matched by
// value), given by its code or by the name the screen shows for it (case and blanks around it
// ignored; a name two codes under the same parent share is refused with both codes), the
// purchase year also as a four-digit year ("2026" for the code "26"); every required field must
// be filled, numbers, whole numbers, years and dates must be readable (io/ImportValues.h) and fit
// their column's digits and decimals (more decimals than the column keeps are refused, never
// rounded), choices must be one of their entries and texts must fit their columns. An asset is
// known by its thirteen codes and its register number (what its QR label carries): a row whose
// asset is already in the register, or that repeats an earlier row of the file, is refused.
// Blank rows are skipped.
// Write() adds the accepted rows in one transaction: all of them, or none when it fails or is
// cancelled. No widgets: the command line and the import dialog share it.

#include "catalogue/AssetRegister.h"
#include "io/SheetData.h"
#include "util/NumberReader.h"

#include <QHash>
#include <QSet>
#include <exception>
#include <functional>

class TConnection;

class TAssetImport {
public:
    struct TRowResult {
        int line = 0;      // row number in the file
        QString reason;    // empty: accepted
        QByteArray tuple;   // accepted: the row's values as the write sends them, "(…, DEFAULT, …)" in UTF-8
        QString identity;   // the asset's codes and register number as a key; empty when a code is unknown
        bool Accepted() const { return reason.isEmpty(); }
    };

    TAssetImport(const TAssetRegister &reg, TConnection *connection);

    const TAssetRegister &Register() const { return FRegister; }
    // The fields a file may fill, in the screen's Tab order.
    const QList<TFieldDesc> &Fields() const { return FFields; }

    // Takes the file's rows and matches the header to the fields.
    void SetSheet(const TSheet &sheet);
    // The same for the rows of a file (ReadSheetFile); the refusals of a workbook's rows name the
    // cell besides the row ("Harga: ... (sel S5)").
    void ReadFile(const QString &fileName);
    const QStringList &Headers() const { return FHeaders; }
    // Per header: the index of its field in Fields(), or -1 when it is not imported.
    const QList<int> &Mapping() const { return FMapping; }
    void SetMapping(const QList<int> &mapping) { FMapping = mapping; }

    // Reads the look-up codes from the server and checks every row.
    void Check();
    const QList<TRowResult> &Results() const { return FResults; }
    int AcceptedCount() const;
    int RefusedCount() const;

    // Called after each block of rows written with the rows written and the rows to write;
    // returns false to cancel.
    using TProgress = std::function<bool(int written, int total)>;
    // Adds the accepted rows in one transaction and returns how many were added. A cancel throws
    // EAbort and an error of the server EDatabaseError; in both cases nothing is added.
    int Write(const TProgress &progress = {});

    // A header matched to a field the way SetSheet does it; -1 when none matches.
    int FieldOfHeader(const QString &header) const;

private:
    struct TCode {
        QString code;
        QString name;
    };
    void LoadCodes();
    // The identities of the assets already in the register.
    QSet<QString> LoadExisting() const;
    // The row's values and reasons, its identity and (in registerNumber) its register number.
    TRowResult CheckRow(const TSheetRow &row, QString *registerNumber) const;
    // The look-up's own spelling of a code (or of a name) under its parent; empty when it does
    // not exist, with why (an ambiguous name) in problem.
    QString ResolveCode(const QString &column, const QString &parent, const QString &text, QString *problem) const;

    const TAssetRegister &FRegister;
    TConnection *FConnection;
    QList<TFieldDesc> FFields;
    QList<TSheetRow> FRows;
    QStringList FHeaders;
    QList<int> FMapping;
    QList<TRowResult> FResults;
    bool FCellNames = false;
    // Per code column: parent key ("" for none; "a|b" for two parents) -> the codes and names.
    QHash<QString, QHash<QString, QList<TCode>>> FCodes;
    // Per text column (lower case): its length in characters.
    QHash<QString, qint64> FMaxLength;
    QHash<QString, TNumberRules> FNumberRules;
    // The same per field of FFields.
    QList<qint64> FFieldMaxLength;
    QList<TNumberRules> FFieldNumberRules;
};

// The Indonesian text for a failure of an import (reading the file, checking or writing the rows):
// not enough memory, a server that refuses or is not ready (a cluster node not yet synchronised),
// a lost connection; the server's own text follows as detail. The import's own messages as they
// are.
QString ImportFailureMessage(const std::exception &error);
