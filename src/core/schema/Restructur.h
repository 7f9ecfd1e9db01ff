#pragma once
// The schema upgrade run after every successful login: tables that older versions created in
// utf8 are brought to utf8mb4 (ConvertToUtf8mb4), the documents' yearly sequences that older
// versions kept in a TINYINT are widened (WidenSequenceColumns), so are other columns older
// versions kept too narrow (WidenNarrowColumns), tables without a primary key get an invisible
// one (AddMissingPrimaryKeys), then the inventory code tables, the region table lokasi, the five
// asset registers and the table of the office's own report templates (docs/OfficeTemplates.h)
// are created when they are missing, and six of them get their first rows while they are
// empty, and the indexes the lists need are added when missing. Existing tables are otherwise
// never altered and tables that hold rows are left alone, so it is safe at every login and on
// every workstation.

#include <QList>
#include <QString>

class TKvDB;

struct TUpgradeStep {
    enum NKind { Create, Seed };
    NKind kind = Create;
    QString table;
    QString sql; // the CREATE TABLE statement, or the seed INSERT
};

// The steps in order (eighteen creations, six seeds), from the program's upgrade script and
// region data.
QList<TUpgradeStep> UpgradeSteps();
// Parses an upgrade script: blocks introduced by "-- create: T" and "-- seed: T" lines; other
// comment lines are dropped, a trailing ";" removed.
QList<TUpgradeStep> ParseUpgradeScript(const QString &script);

// Converts the database to utf8mb4 and widens the sequences and addresses, then runs the steps in order on the
// main connection, without a transaction. A seed runs only when "select 1 from T limit 1"
// returns no row. The first error stops the routine (tables created so far stay) and
// propagates; running it again resumes, as the finished steps are no-ops.
// Then it adds the indexes the lists need when they are missing (the script indexes.sql),
// adds the column of the salted password hashes to the user table when missing
// (auth/PasswordHash.h), creates the documents' numbering table when missing
// (docs/DocumentStore.h), runs RefreshTerbilang, and last RefreshHistoryTriggers
// (schema/HistoryTriggers.h).
void RestructurDatabase(TKvDB &db);

// Replaces the stored function terbilang when it is missing or still has the older result type
// (varchar(250), which cut the words of long amounts); otherwise does nothing.
void RefreshTerbilang(TKvDB &db);
