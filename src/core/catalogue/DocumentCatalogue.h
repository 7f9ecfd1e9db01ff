#pragma once
// The document catalogue: one record per document kind (the director's regulations, the
// agreements and the letters) holding every fact about it, kept once: tables, number layout,
// list, lines, module, main-window action and its place on the ribbon, captions, report kinds
// and templates. The report statements and report names read them (ReportCatalogue); the
// module names (ModuleCatalogue) and the ribbon (ui/shell/MenuCatalogue) take the kinds' rows
// from here; the document store (docs/DocumentStore.h) reads them to number, save, load and
// delete documents; the document list and entry forms read them for their table, captions,
// rights and printing. The entry form's layout is the screens' (ui/surat, ui/regulasi): a kind
// with a layout of its own has a screen builder registered under its action; a simple letter
// describes its fields here and gets the plain letter form built from them.
#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

// An employee named in a document: the column holding the employee id (qualified where the
// report's joins make it ambiguous, "pi.idkaryawan") and the names under which the report gives
// the employee's name and position (no position alias: the report gives the name only).
struct TLetterRole {
    QString idColumn;
    QString nameAlias;
    QString positionAlias;
};

// A grid column of a document list: the field and its title.
struct TDocumentColumn {
    QString field;
    QString caption;
};

// A detail table of a document kind (a kind may have several: the disposition sheet's
// recipients and instructions). While a document is open its lines live in a temporary table of
// the session (temptable_ + table, numbered by its own auto-increment idx); a save deletes the
// document's stored lines and writes the temporary table's lines again, numbered 1, 2, 3 ...
// within each group, in one transaction with the header.
struct TDetailDesc {
    QString table = {};       // "adm_reg_1_dtl": key id_header + idx (+ the group column)
    QString headerKey = {};   // the column holding the document's id ("id_header")
    QStringList columns = {}; // the stored columns after the key, in order ("jenis", "keterangan")
    // Column definitions of the temporary table after its idx column.
    QString tempColumns = {};
    QString groupColumn = {}; // the column of the groups ("jenis"); empty: one group
    QStringList groups = {};  // the group values in the order they are saved and listed
    QString loadOrder = {};   // order of the lines copied into the temporary table ("jenis, idx")
    // Several line shapes may share one table (an attendance list's members, by meeting kind):
    // tempName then names the temporary table ("temptable_" + tempName), and tempFields gives the
    // temporary table's column for each stored column (empty: the same names).
    QString tempName = {};
    QStringList tempFields = {};
    // The lines belong to a document only while its header column holds the value (the meeting
    // kind); otherwise they are neither loaded nor saved. Empty: always.
    QString whenColumn = {};
    QString whenValue = {};
    // The stored idx is the table's own auto-increment over all documents (it only keeps the
    // order of the lines); a save leaves it to the server instead of numbering 1, 2, 3 ...
    bool serverIdx = false;
    // The most lines a document may have: the largest number the stored idx column holds.
    int maxLines = 32767;
    // Columns every line must fill, with the message shown when a line leaves one empty (a
    // person typed into the grid instead of chosen from the list).
    QList<QPair<QString, QString>> required = {};
    // Run after the stored lines were copied into the temporary table, with %1 the sibling
    // database's name: fills the columns shown but not stored (an employee's name and position).
    QString afterLoad = {};
    // The list's row detail: a statement ending in "WHERE TRUE" (%1 names the sibling
    // database) and its visible columns; with listByDate the list's date condition is appended.
    QString listSQL = {};
    bool listByDate = true;
    QString listKey = {}; // the header key as listSQL names it ("a.id"); empty: headerKey
    QList<TDocumentColumn> listColumns = {};
    // The entry form: the caption of the lines' page, the grid's columns (empty: listColumns),
    // the columns shown but not typed into, and the caption of the check that asks for at least
    // one line (empty: the lines may stay empty; the screen gives the first table's).
    QString caption = {};
    QList<TDocumentColumn> gridColumns = {};
    QStringList readOnlyColumns = {};
    QString requiredCaption = {};
    // Columns of fixed values (an ENUM of the table), chosen from a drop-down in the grid.
    QMap<QString, QStringList> choices = {};
};

// A report kind a document prints with. The numbers are stored and passed around by callers, so
// they never change; a new kind takes the next free number (ReportCatalogue.h lists the report
// kinds that are not documents).
struct TKindReport {
    int number = 0;
    QString name = {};         // the report's name; empty: the kind's name
    QString templateName = {}; // "a_suratbiasa.fr3"; empty: the header table + ".fr3"
};

// The ribbon group of a kind's main-window action.
enum NKindMenu {
    kmNone,         // no button
    kmRegulations,  // "Regulasi"
    kmLetters,      // "Surat Umum"
    kmStaffLetters, // "Surat untuk Staf"
    kmLeave,        // "Surat Ijin dan Cuti"
};

// The kind's action on the ribbon: its group, its place among the group's buttons (the buttons
// of a group are ordered by this number; MenuCatalogue gives the other buttons theirs) and the
// icon theme symbol drawn on its tile.
struct TKindMenu {
    NKindMenu group = kmNone;
    int position = 0;
    const char *symbol = "text-x-generic";
};

// A field of a simple letter's entry form (a kind without a screen builder of its own): lines
// of text, employees and dates go in the header group in this order, memos side by side below.
enum NKindField { kfText, kfMemo, kfEmployee, kfDate, kfDateTime };
struct TKindField {
    QString column;
    QString label;
    NKindField type = kfText;
    QString required = {}; // caption of the check before a save; empty: not checked
};

struct TDocumentKind {
    QString name = {};   // "Surat Biasa", "Peraturan Direktur"
    int module = 0;      // module number of the access check
    QString table = {};  // the header table; also the table the yearly sequence counts in
    QString alias = {};  // the table's alias in the report statement ("sb")
    QList<TLetterRole> roles = {};
    // Report columns after the roles' names, and joins before and after the employee joins
    // (a detail table before them gives one report row per detail row).
    QString extraColumns = {};
    QString joinsBefore = {};
    QString joinsAfter = {};
    // Order of the report rows when a detail table gives several ("order by b.idx"): the
    // lines print in the order they were entered, whatever order the joins give.
    QString reportOrder = {};
    // The number: sequence, separator A, unit, separator B, Roman month, "/", year.
    QString numberA = {};
    QString numberB = {};
    // An agenda number instead: the sequence of four digits, "/" and the year ("0001/2026"), as
    // an incoming letter is entered in the agenda book.
    bool agendaNumber = false;
    // The report kinds that print a document: one, or several the list picks from, one per
    // detail table in order (the attendance list picks one of four by its meeting kind, the
    // whenValue of its lines).
    QList<TKindReport> reports = {};
    // The module's name when it differs from the kind's name.
    QString moduleName = {};
    // The main-window action's place on the ribbon, and its caption when it differs from the
    // kind's name (the ribbon button always shows the name).
    TKindMenu menu = {};
    QString actionCaption = {};

    // The document screens (filled for the kinds that have them).
    QString action = {};        // main-window action opening the list ("_PeraturanDirektur")
    QString listCaption = {};   // "Data Peraturan Direktur"
    QString entryCaption = {};  // "Input Peraturan Direktur"
    QString headerCaption = {}; // caption of the header group of the entry form
    QString dateColumn = {};    // date of the document; its year counts the sequence
    QString unitColumn = {};    // the unit written into the number ("instansi")
    // Separator A chosen by the value of a column instead of numberA (the agreement's type):
    // column and value -> separator.
    QString numberColumn = {};
    QMap<QString, QString> numberAByValue = {};
    // The header columns a save writes, in order (beginning with id and no).
    QStringList saveColumns = {};
    // Texts stored without surrounding blank lines and spaces.
    QStringList trimmed = {};
    // The list: header statement ending in "WHERE TRUE" (its date condition is appended), the
    // date column as the statement names it, and the visible columns.
    QString listSQL = {};
    // Joins of the sibling database's employee and position tables: each is written after the
    // database name, with "left join " between two joins and "where true " after the last, so
    // that listSQL ends in "left join " when there are joins (DocumentListSQL).
    QStringList listJoins = {};
    // Text after the joins and before "where true " ("LEFT JOIN cuti c ON ...").
    QString listJoinsAfter = {};
    QString listDateColumn = {};
    QList<TDocumentColumn> listColumns = {};
    // Detail tables of the lines, in the order the entry form shows them; a kind without lines
    // leaves the list empty.
    QList<TDetailDesc> details = {};
    // A simple letter's fields (a kind without a screen builder of its own).
    QList<TKindField> fields = {};

    bool HasLines() const { return !details.isEmpty(); }
    // The first report kind; 0 when the kind prints nothing.
    int ReportKind() const { return reports.isEmpty() ? 0 : reports.first().number; }
    bool PrintsWith(int reportKind) const
    {
        for (const TKindReport &r : reports)
            if (r.number == reportKind)
                return true;
        return false;
    }
    QString ModuleName() const { return moduleName.isEmpty() ? name : moduleName; }
    QString ActionCaption() const { return actionCaption.isEmpty() ? name : actionCaption; }
    QString ReportName(const TKindReport &report) const { return report.name.isEmpty() ? name : report.name; }
    QString TemplateName(const TKindReport &report) const
    {
        return report.templateName.isEmpty() ? table + QStringLiteral(".fr3") : report.templateName;
    }
};

// Every letter kind, in the order of the report kinds.
const QList<TDocumentKind> &LetterKinds();
// The follow-up states of a disposition sheet's recipient, in order ("Belum", "Diproses",
// "Selesai"), and the recipients' columns that hold it (state, date, note) with their titles.
const QStringList &DispositionStates();
QList<TDocumentColumn> DispositionFollowUpColumns();
// The regulations (Peraturan, Keputusan, Instruksi, Surat Edaran, SOP) and the agreement.
const QList<TDocumentKind> &RegulationKinds();
// Every document kind: the regulations, then the letters.
const QList<const TDocumentKind *> &DocumentKinds();
// A simple letter's record completed from its fields and roles: the columns a save writes (the
// header's, the fields', iduser) and trims (the memos), the list's statement (the employees'
// names and positions joined from the sibling database) and columns (number, date, then the
// fields, an employee by name), the captions ("Data " + name, name) and the date and unit
// columns of every letter. The letter kinds with fields are completed this way; their roles
// name the employee fields' columns unqualified ("idpembuat").
TDocumentKind SimpleLetterKind(TDocumentKind kind);
// The kind whose list the main-window action opens, or whose header table is the table;
// nullptr when there is none.
const TDocumentKind *DocumentKindOfAction(const QString &action);
const TDocumentKind *DocumentKindOfTable(const QString &table);
// The statement of a kind's list: listSQL, and when the kind names employees, each join after
// the sibling database's name (siblingDatabase + ".karyawan ..."; an empty name leaves the
// leading dot, which the server reads as the current database) and "where true ".
QString DocumentListSQL(const TDocumentKind &kind, const QString &siblingDatabase);

// The letter kind printed with a report kind; nullptr when the report kind prints no letter.
const TDocumentKind *LetterKindOfReport(int reportKind);
// The document kind (regulation or letter) printed with a report kind; nullptr when none.
const TDocumentKind *DocumentKindOfReport(int reportKind);
// The number of a document: "007/DIR/RSU/III/2024" for the 7th ordinary letter of March 2024 of
// the unit RSU (the sequence has at least three digits, the unit is trimmed). With a value for
// the kind's number column, separator A is the one given for that value. A kind with an agenda
// number gets "0007/2024" whatever the unit.
QString DocumentNumber(const TDocumentKind &kind, int sequence, const QString &unit, const QDate &date,
                       const QString &numberValue = QString());
