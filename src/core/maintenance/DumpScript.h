#pragma once
// Reading a backup's dump statement by statement before any of it reaches the server.
//
// A backup is a file anybody can hand over, so the restore executes only what mysqldump writes
// for one database of this program: session SETs as the dump tool writes them, DROP TABLE/VIEW/
// TRIGGER/FUNCTION/PROCEDURE IF EXISTS, CREATE TABLE, VIEW, TRIGGER, FUNCTION and PROCEDURE,
// LOCK TABLES/UNLOCK TABLES, INSERT/REPLACE INTO ... VALUES with plain values only, ALTER TABLE
// ... DISABLE/ENABLE KEYS and COMMIT; ALTER DATABASE ... CHARACTER SET (written around routines)
// is read but not run. Names are unqualified: a name before a dot is allowed only for NEW and OLD
// in a trigger and for tables and aliases of the statement, never for a database of the server
// (RefusedQualifier). Anything else (USE, CREATE USER, GRANT, DROP DATABASE, client commands
// such as \! or system, PREPARE, LOAD_FILE, INTO OUTFILE, other session variables ...) refuses
// the whole dump, naming its line.
//
// The reader is a real tokenizer: texts with backslash escapes and doubled quotes, names in
// backquotes, comments (-- , #, /* */), the executable comments /*!NNNNN ... */ and
// /*M!NNNNNN ... */ of the dump tool (their content is part of the statement), and DELIMITER
// lines (;; and $$ and //). What it hands on (Output) is each checked statement without its
// comments and DEFINER clauses, ended by a delimiter the client cannot read otherwise, so the
// client executes exactly the statements that were checked. It works in pieces, in constant
// memory apart from one statement (at most MaxStatementBytes).

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

class TDumpScript {
public:
    static constexpr qsizetype MaxStatementBytes = 64 * 1024 * 1024;

    // name: the file or archive entry, for messages. refused: lower-case names that must not
    // be used before a dot (the server's databases); the system databases and target are
    // always refused.
    TDumpScript(const QString &name, const QString &target, const QSet<QString> &refused = {});

    // Reads the next piece of the dump. Stops reading at the first problem (Problem()).
    void Add(const char *data, qint64 size);
    // The end of the dump. Returns the problem (empty when the dump is acceptable).
    QString Finish();
    const QString &Problem() const { return FProblem; }

    // The checked statements read so far, ready for the mysql client; TakeOutput empties it.
    QByteArray TakeOutput();
    qsizetype OutputSize() const { return FOutput.size(); }
    // Whether the checked statements are kept for Output (off: only checked).
    void SetKeepOutput(bool keep) { FKeepOutput = keep; }

    // The names used before a dot that are not NEW/OLD, lower case, with the first line each
    // was used on (at most MaxQualifiers of them).
    const QHash<QString, qint64> &Qualifiers() const { return FQualifiers; }
    static constexpr int MaxQualifiers = 10000;

    // The problem of a dump whose qualifiers include one of these lower-case database names.
    QString RefusedQualifier(const QSet<QString> &databases) const;

private:
    enum NKind : char { tWord, tName, tString, tNumber, tVariable, tPunct };
    struct TToken {
        NKind kind;
        qsizetype begin;
        qsizetype end;
        qint64 line;
    };

    bool Step(bool last);
    void Fail(qint64 line, const QString &reason);
    void AddToken(NKind kind, qsizetype rawBegin, qsizetype rawEnd);
    void AppendText(qsizetype rawBegin, qsizetype rawEnd);
    void AppendSpace();
    void EndStatement();
    void CheckStatement();
    bool CheckSet();
    bool CheckNames(bool trigger);
    bool CheckWords();
    bool CheckValues(size_t from);
    void Emit(const std::vector<std::pair<size_t, size_t>> &skip);

    // token helpers on the statement
    QByteArray Text(size_t i) const;
    QByteArray Upper(size_t i) const;
    bool IsWord(size_t i, const char *word) const;
    bool IsPunct(size_t i, char c) const;
    bool IsIdentifier(size_t i) const;
    QString NameOf(size_t i) const;
    QString Excerpt(size_t from) const;

    QString FName;
    QString FTarget;
    QSet<QString> FRefused;
    QString FProblem;
    bool FKeepOutput = true;

    QByteArray FRaw;         // bytes read but not yet tokenized
    qsizetype FPos = 0;      // position in FRaw
    qint64 FLine = 1;        // line of FRaw[FPos]
    QByteArray FDelimiter = ";";
    bool FInExec = false;    // inside /*!NNNNN ... */
    qint64 FExecLine = 0;
    bool FLineStart = true;  // only blanks since the last line break
    int FState = 0;          // normal, in a comment, in a text or in a quoted name
    char FQuote = 0;         // the quote of the text being read
    qsizetype FTokenBegin = 0;
    qint64 FTokenLine = 0;

    QByteArray FText;        // the current statement without comments
    std::vector<TToken> FTokens;

    QByteArray FOutput;
    QHash<QString, qint64> FQualifiers;
    QHash<QString, QString> FSavedVariables; // user variable -> the session variable it holds
    QHash<QString, bool> FSavedModes;        // user variable holding sql_mode -> its NO_BACKSLASH_ESCAPES
    bool FNoBackslash = false;               // the session's sql_mode has NO_BACKSLASH_ESCAPES
    int FNextNoBackslash = -1;               // what a checked SET sql_mode makes of it
};
