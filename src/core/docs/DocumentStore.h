#pragma once
// The document store: numbering, loading, saving and deleting the documents of a kind of the
// document catalogue (catalogue/DocumentCatalogue.h), without any window. The document entry
// and list forms call it; the tests and the benchmarks call it directly.
//
// Detail lines are edited in temporary tables of the session, one per detail table of the kind
// (TempTableName), which the entry form shows in its grids: CreateTempTable makes them empty,
// CopyLinesToTemp fills them with a stored document's lines, and SaveDocument replaces the
// document's stored lines with them, group by group, numbered 1, 2, 3 ... within each group.
// Being TEMPORARY, a session's tables are seen by no other workstation and hide no permanent
// table of another name.
//
// Several workstations save at once: a new document takes its id from the server's
// auto-increment (never the largest id plus one, which two workstations could both take), so no
// save ever overwrites another document. Its yearly sequence is taken again when it is saved
// (TSaveNumbering), under the kind's row of the numbering table (nomor_urut): a second save of
// the same kind waits for the first on one server, and in a cluster, where locks are not shared,
// the two commits write the same row, so the later one is refused as a conflict and repeated
// (RetryOnConflict) with the next sequence. Two documents therefore never get the same number.
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QVariant>

class TDataset;
class TKvDB;
struct TDocumentKind;
struct TDetailDesc;

// The next yearly sequence of the kind: the largest `no` of the year of its date column plus
// one (1 for an empty year).
int NextSequence(TKvDB &db, const TDocumentKind &kind, int year);

// The unit (the kind's unit column) of the last document of the kind the user saved; empty
// when the user saved none. A clerk of one unit then types it once, not on every new letter.
QString LastSavedUnit(TKvDB &db, const TDocumentKind &kind, int iduser);

// "temptable_" + the detail table ("temptable_adm_reg_1_dtl").
QString TempTableName(const TDetailDesc &detail);
// The temporary table of the kind's first detail table; empty without lines.
QString TempTableName(const TDocumentKind &kind);
// Drops and creates the session's temporary tables of the lines (idx auto-increment first), empty.
void CreateTempTable(TKvDB &db, const TDocumentKind &kind);
// Empties the temporary tables.
void ClearTempTable(TKvDB &db, const TDocumentKind &kind);
// Empties the temporary tables and copies the stored lines of the document into them, in each
// table's load order (so grouped; by idx without one), numbered afresh.
void CopyLinesToTemp(TKvDB &db, const TDocumentKind &kind, const QVariant &id);

// How a new document is numbered by its save: the sequence is the year's largest plus one,
// read inside the saving transaction, so it may differ from the one shown while the document
// was typed (another workstation saved one meanwhile).
struct TSaveNumbering {
    QDate date;          // the document's date: its year counts the sequence, its month is in the number
    QString unit;        // the unit written into the number
    QString numberValue; // the value of the kind's number column (the agreement's type)
    // "Otomatis": the number text is built from the sequence taken, as the entry form builds
    // it (DocumentNumber). Otherwise the number typed by the user is saved as it is.
    bool automatic = true;
    // Set by the save: the sequence stored in `no`, and the number text stored in `nomor`
    // (automatic numbering only).
    int sequence = 0;
    QString number;
};

// Creates the numbering table when it is missing: one row per header table, written by every
// numbered save (its count of saves), so that saves of one kind take their sequences in turn.
void CreateNumberingTable(TKvDB &db);

// Saves a document in one transaction: the header row from the values (column -> finished SQL
// text, quoted by the caller; every column of the kind's save list but id), then the lines of
// the temporary tables. Lines that cannot be saved (see TDetailDesc: a line outside the groups,
// an empty required column, too many lines) are refused with an EInvError before anything is
// written. A new document (null id) is inserted and gets a new id from the server;
// an existing one is updated in place. Returns the document's id. Any failure rolls header and
// lines back and raises; the temporary table is left as it was.
// With numbering, a new document's `no` (and with automatic numbering its `nomor`) is taken
// inside the transaction in place of the values given, see TSaveNumbering; a stored document
// keeps its number.
QVariant SaveDocument(TKvDB &db, const TDocumentKind &kind, const QVariant &id, const QMap<QString, QString> &values,
                      TSaveNumbering *numbering = nullptr);

// Whether the session has every temporary table of the kind's lines. Errors other than a
// missing table (a lost connection) propagate.
bool HasTempTables(TKvDB &db, const TDocumentKind &kind);
// Makes the temporary tables anew and fills them with the lines held in memory by the datasets
// over them (one per detail table, in the kind's order), with their idx: the server drops the
// tables with a lost session while the entry form still holds every line. A line being added is
// left out (its post writes it); a line being changed goes in as it was (its post changes it).
void RestoreTempTables(TKvDB &db, const TDocumentKind &kind, const QList<TDataset *> &lines);

// Deletes a document and its lines in a transaction.
// False when the server refused (a row elsewhere still refers to it); nothing is changed then.
bool DeleteDocument(TKvDB &db, const TDocumentKind &kind, const QVariant &id);

// Fills the SOP print table with the six sections of the standard operating procedure of the
// id, each row carrying the procedure's unit, number, revised number, date and title (the revised
// number empty when it revises none). The table is a temporary table of the session named sop,
// like the permanent print table it hides within the session: the report statement of the SOP
// reads it under that name, and two workstations printing at once each print their own procedure.
void PrepareSopPrint(TKvDB &db, const QVariant &id);
