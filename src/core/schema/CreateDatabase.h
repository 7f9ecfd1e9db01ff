#pragma once
// Creation of a new database on the server of the main connection: the database itself, the
// schema, the function terbilang, the default administrator and his level (their rights are the
// caller's next step: EnsureLevelRights for level 1), the names of the sibling applications'
// databases and the company profile of the sibling application.

#include <QString>
#include <functional>

class TKvDB;

// Progress for the status memo of the settings dialog (or the console): a new line, or (with
// appendToLine) a result appended to the last line after one blank.
using TStatusCallback = std::function<void(const QString &text, bool appendToLine)>;

// Name of the sibling main application's database as the table namadatabase records it.
inline const char *const DefaultSiblingDatabase = "tq_wrn_klinova";

// The schema script with the employee foreign keys pointing at employeeTable (for instance
// "`tq_wrn_klinova`.`karyawan`", or "`karyawan`" for the new database's own table).
QString SchemaScript(const QString &employeeTable);

// Creates the database name and fills it. The connection must be open (the settings dialog
// connects to the database "mysql" first); afterwards it works in the new database. Status:
// "Mencoba membuat database..." as a new line and, at the end, "Database berhasil dibuat"
// appended to it. Errors propagate (EDatabaseError with the failing statement); a database
// that already holds the tables is refused at the first table with the server's
// table-exists error (1050) and left as it was.
// siblingName is the name written into namadatabase for the sibling application "klinova";
// its employee table is referenced by the letter tables when that database exists on the
// server, the new database's own karyawan otherwise, and its company profile is copied only
// when it exists.
void CreateDatabase(TKvDB &db, const QString &name, const TStatusCallback &status = {},
                    const QString &siblingName = QString::fromLatin1(DefaultSiblingDatabase));

// A database name as a quoted identifier (backquotes doubled).
QString QuoteIdentifier(const QString &name);
