#pragma once
// The letter catalogue: the facts of every letter kind that more than one part of the program
// needs, kept once. The report statements read them (ReportCatalogue), the letter forms read
// them for their table, numbering, rights and printing.

#include <QDate>
#include <QList>
#include <QString>

// An employee named in a letter: the column holding the employee id (qualified where the
// report's joins make it ambiguous, "pi.idkaryawan") and the names under which the report gives
// the employee's name and position (no position alias: the report gives the name only).
struct TLetterRole {
    QString idColumn;
    QString nameAlias;
    QString positionAlias;
};

struct TLetterKind {
    QString name = {};   // "Surat Biasa"
    int module = 0; // module number of the access check
    QString table = {};  // the letters; also the table the yearly sequence counts in
    QString alias = {};  // the table's alias in the report statement ("sb")
    QList<TLetterRole> roles = {};
    // Report columns after the roles' names, and joins before and after the employee joins
    // (a detail table before them gives one report row per detail row).
    QString extraColumns = {};
    QString joinsBefore = {};
    QString joinsAfter = {};
    // The letter number: sequence, separator A, unit, separator B, Roman month, "/", year.
    QString numberA = {};
    QString numberB = {};
    // Report kind that prints a letter, and how many consecutive kinds the letter kind uses
    // (the attendance list picks one of four by its list kind).
    int reportKind = 0;
    int reportKinds = 1;
};

// Every letter kind, in the order of the report kinds.
const QList<TLetterKind> &LetterKinds();
// The letter kind printed with a report kind; nullptr when the report kind prints no letter.
const TLetterKind *LetterKindOfReport(int reportKind);

// The number of a letter: "007/DIR/RSU/III/2024" for the 7th ordinary letter of March 2024 of
// the unit RSU (the sequence has at least three digits, the unit is trimmed).
QString LetterNumber(const TLetterKind &kind, int sequence, const QString &unit, const QDate &date);
