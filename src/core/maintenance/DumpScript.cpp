/*
 * Checks a mysqldump script of one database and rebuilds it as a script that may be loaded into
 * another database. The dump arrives in chunks through Add, which buffers the unread bytes in FRaw
 * and calls Step until a chunk runs out; Finish reads the rest with no more bytes to come. Step
 * splits the bytes into the tokens of one statement (FTokens, with their text in FText), keeping
 * its lexing state in FState so that a text, name or comment may span chunks. At each delimiter
 * EndStatement passes the statement to CheckStatement, which accepts only the statement shapes a
 * dump writes and calls CheckWords, CheckSet, CheckValues and CheckNames. Accepted statements are
 * appended to FOutput by Emit, which TakeOutput drains; the first problem stops all further
 * reading.
 */
#include "DumpScript.h"

#include <QRegularExpression>

#include <cstring>

namespace {

enum NState { sNormal, sLineComment, sBlockComment, sString, sName };

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Bytes of 0x80 and above count as word characters, so an unquoted name written in UTF-8 stays one
// word token.
bool IsWordChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
           || u >= 0x80;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The databases of the server itself: never named by a dump of one database.
const QSet<QString> &SystemDatabases()
{
    static const QSet<QString> names{"mysql", "information_schema", "performance_schema", "sys"};
    return names;
}

// Words that have no place in a dump of one database: they leave the database, reach the
// server's accounts or files, run text as statements, or stop and change the server.
const QSet<QByteArray> &SwitchWords()
{
    // Matched only against bare word tokens, upper-cased: an unquoted DATABASE anywhere in a
    // statement refuses it, while a backquoted `database` is a name token and passes.
    static const QSet<QByteArray> words{"USE", "CONNECT", "DATABASE", "SCHEMA", "DATABASES", "SCHEMAS"};
    return words;
}
// Every statement is searched for these by CheckWords, except SQL_MODE inside a SET statement,
// which CheckSet then judges by its value.
const QSet<QByteArray> &ForbiddenWords()
{
    static const QSet<QByteArray> words{
        "GRANT",   "REVOKE",   "PREPARE", "EXECUTE",  "DEALLOCATE", "LOAD_FILE", "OUTFILE", "DUMPFILE",
        "INFILE",  "LOAD",     "SHUTDOWN", "KILL",    "INSTALL",    "UNINSTALL", "BINLOG",  "FLUSH",
        "PURGE",   "RESET",    "MASTER",  "SLAVE",    "REPLICA",    "DELIMITER", "SYSTEM",  "SOURCE",
        "SQL_MODE", "PASSWORD", "IDENTIFIED", "PRIVILEGES", "ROLE"};
    return words;
}
// Objects of the server that CREATE, DROP, ALTER or RENAME must not reach.
const QSet<QByteArray> &ServerObjects()
{
    static const QSet<QByteArray> words{"USER", "SERVER", "EVENT", "TABLESPACE", "LOGFILE"};
    return words;
}

// Character sets a dump may set for its session: those whose bytes never hide a quote or a
// backslash inside a character.
bool SafeCharset(const QByteArray &name)
{
    // An optional collation suffix follows the character set, case-insensitive: "utf8mb4" and
    // "UTF8MB4_general_ci" match, a multi-byte set such as "sjis" does not.
    static const QRegularExpression pattern(QStringLiteral("^(utf8|utf8mb3|utf8mb4|latin1|ascii|binary)(_[a-z0-9_]+)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(QString::fromLatin1(name)).hasMatch();
}

// Session variables that CheckSet lets take an accepted character set name, or the value of one of
// these four kept earlier in a user variable.
const QSet<QString> &CharsetVariables()
{
    static const QSet<QString> names{"character_set_client", "character_set_results", "character_set_connection",
                                     "collation_connection"};
    return names;
}
// Variables that CheckSet lets take any number, text or variable, or the words ON and OFF.
const QSet<QString> &PlainVariables()
{
    static const QSet<QString> names{"time_zone",   "unique_checks",   "foreign_key_checks",      "sql_notes",
                                     "autocommit",  "note_verbosity",  "check_constraint_checks", "sql_quote_show_create",
                                     "sql_safe_updates"};
    return names;
}

// "@@SESSION.Name" or "Name" as "name".
QString SessionVariable(QByteArray text)
{
    if (text.startsWith("@@"))
        text = text.mid(2);
    const QByteArray lower = text.toLower();
    if (lower.startsWith("session.") || lower.startsWith("local."))
        text = text.mid(text.indexOf('.') + 1);
    return QString::fromLatin1(text).toLower();
}

// Hexadecimal 0x..., binary 0b..., decimals with an optional fraction and signed exponent, or a
// leading point: "1.5e-3" and ".5" match, "1abc" does not and is kept by Step as a word.
bool IsNumberText(const QByteArray &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(0x[0-9a-f]+|0b[01]+|[0-9]+(\\.[0-9]*)?(e[+-]?[0-9]+)?|\\.[0-9]+(e[+-]?[0-9]+)?)$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(QString::fromLatin1(text)).hasMatch();
}

} // namespace

// name appears in every refusal message; target is the database the script will run in and refused
// holds further names that no qualifier may use, both compared by CheckNames in lower case.
TDumpScript::TDumpScript(const QString &name, const QString &target, const QSet<QString> &refused)
    : FName(name), FTarget(target), FRefused(refused)
{
    // The session starts without a mode that changes how texts are read (a server whose
    // default mode has NO_BACKSLASH_ESCAPES or ANSI_QUOTES would read them otherwise).
    FOutput = "SET SESSION sql_mode = 'NO_AUTO_VALUE_ON_ZERO';\n";
}

// Swapping hands over what Emit has written and leaves FOutput empty, so each call returns only
// the statements accepted since the previous call.
QByteArray TDumpScript::TakeOutput()
{
    QByteArray out;
    out.swap(FOutput);
    return out;
}

// Only the first problem is kept; Add, Step, EndStatement and Finish test FProblem and stop once
// it is set, so the message names the first refused line.
void TDumpScript::Fail(qint64 line, const QString &reason)
{
    if (FProblem.isEmpty())
        FProblem = QString("File backup %1 tidak dapat di-restore: baris %2: %3").arg(FName).arg(line).arg(reason);
}

// Nothing more is read after a problem, so every chunk after it is dropped.
void TDumpScript::Add(const char *data, qint64 size)
{
    if (!FProblem.isEmpty())
        return;
    FRaw.append(data, qsizetype(size));
    // The loop has no body: Step returns false both when it needs more bytes and when it has
    // failed.
    while (FProblem.isEmpty() && Step(false)) {
    }
    // Consumed bytes are dropped so FRaw holds only the unread tail; tokens point into FText,
    // never into FRaw, so this does not disturb them.
    FRaw.remove(0, FPos);
    FPos = 0;
    // Bounds the unread tail, which grows when Step keeps waiting, e.g. on a DELIMITER line or a
    // word that never ends within the chunks.
    if (FProblem.isEmpty() && FRaw.size() > MaxStatementBytes)
        Fail(FLine, "pernyataan terlalu panjang");
}

// The limit is on the whole statement text; the message names the line of the statement's first
// token, or the current line when no token has been read yet.
void TDumpScript::AppendText(qsizetype rawBegin, qsizetype rawEnd)
{
    FText.append(FRaw.constData() + rawBegin, rawEnd - rawBegin);
    if (FText.size() > MaxStatementBytes)
        Fail(FTokens.empty() ? FLine : FTokens.front().line, "pernyataan terlalu panjang");
}

void TDumpScript::AppendSpace()
{
    // A comment between two tokens keeps them apart.
    if (!FTokens.empty() || FState == sString || FState == sName)
        FText.append(' ');
}

// Positions are taken in FText, which holds the statement across chunks, so a token stays readable
// after Add trims FRaw.
void TDumpScript::AddToken(NKind kind, qsizetype rawBegin, qsizetype rawEnd)
{
    const qsizetype begin = FText.size();
    AppendText(rawBegin, rawEnd);
    FTokens.push_back(TToken{kind, begin, FText.size(), FLine});
}

// Reads one piece of the dump at FPos: a blank, a comment or a part of one, a token, a
// delimiter or a DELIMITER line. Returns false when it needs more bytes first (never when last).
bool TDumpScript::Step(bool last)
{
    const qsizetype size = FRaw.size();
    const char *raw = FRaw.constData();
    if (FPos >= size)
        return false;
    // Yields '\0' past the buffer, so lookahead comparisons fail instead of reading beyond it.
    const auto at = [&](qsizetype i) -> char { return FPos + i < size ? raw[FPos + i] : '\0'; };
    // On the last call every length counts as present, so the end of the dump is read with the
    // bytes that remain.
    const auto have = [&](qsizetype n) { return last || FPos + n <= size; };

    switch (FState) {
    // Without a newline the whole buffer is consumed and Step asks for more; on the last call it
    // returns false, which ends the loop in Finish.
    case sLineComment: {
        const char *newline = static_cast<const char *>(std::memchr(raw + FPos, '\n', size_t(size - FPos)));
        if (!newline) {
            FPos = size;
            return !last;
        }
        FPos = newline - raw + 1;
        ++FLine;
        FLineStart = true;
        FState = sNormal;
        AppendSpace();
        if (!FTokens.empty())
            FText.back() = '\n';
        return true;
    }
    case sBlockComment: {
        qsizetype i = FPos;
        while (i + 1 < size && !(raw[i] == '*' && raw[i + 1] == '/')) {
            if (raw[i] == '\n')
                ++FLine;
            ++i;
        }
        if (i + 1 >= size) { // no end yet: the last byte may be the '*' of the end
            const bool progress = i > FPos;
            FPos = last ? size : i;
            return progress && !last;
        }
        FPos = i + 2;
        FState = sNormal;
        AppendSpace();
        return true;
    }
    case sString:
    case sName: {
        qsizetype i = FPos;
        while (i < size) {
            const char c = raw[i];
            // A backslash skips the next byte unless NO_BACKSLASH_ESCAPES is in force
            // (FNoBackslash, set by CheckSet), matching how the server will read the same text.
            if (FState == sString && c == '\\' && !FNoBackslash) {
                if (i + 1 >= size)
                    break;
                if (raw[i + 1] == '\n')
                    ++FLine;
                i += 2;
                continue;
            }
            if (c == FQuote) {
                // A quote at the very end of the buffer may be the first of a doubled quote, so
                // Step waits for the next byte unless this is the last call.
                if (i + 1 >= size && !last)
                    break;
                // A doubled quote is a quote inside the text, not its end.
                if (i + 1 < size && raw[i + 1] == FQuote) {
                    i += 2;
                    continue;
                }
                AppendText(FPos, i + 1);
                FPos = i + 1;
                FState = sNormal;
                // The token runs from the opening quote (FTokenBegin) through the closing one and
                // may have been gathered over many chunks; it carries the line where it opened.
                FTokens.push_back(TToken{FQuote == '`' ? tName : tString, FTokenBegin, FText.size(), FTokenLine});
                return true;
            }
            // Inside a backquoted name a backslash or a zero byte refuses the dump.
            if (FState == sName && (c == '\\' || c == '\0')) {
                Fail(FLine, "nama dengan garis miring terbalik atau byte nol tidak dapat dibaca pasti");
                return false;
            }
            if (c == '\n')
                ++FLine;
            ++i;
        }
        // An unfinished text or name is copied as far as read; its token is pushed only when the
        // quote closes.
        AppendText(FPos, i);
        const bool progress = i > FPos;
        FPos = last ? size : i;
        return progress && !last;
    }
    default:
        break;
    }

    // Every choice below looks at most this far ahead (a DELIMITER line reads to its end).
    if (!have(12))
        return false;
    const char c = raw[FPos];
    // A DELIMITER line between statements (the dump tool writes them around triggers and
    // routines).
    if (FTokens.empty() && FLineStart && !FInExec && (c == 'd' || c == 'D')) {
        if (!have(10))
            return false;
        if (qstrnicmp(raw + FPos, "delimiter", 9) == 0 && (at(9) == ' ' || at(9) == '\t')) {
            const char *newline = static_cast<const char *>(std::memchr(raw + FPos, '\n', size_t(size - FPos)));
            if (!newline && !last)
                return false;
            const qsizetype end = newline ? newline - raw : size;
            // The rest of the line, trimmed, so "DELIMITER ;;\r" sets ";;"; only four delimiters
            // are accepted.
            const QByteArray delimiter = QByteArray(raw + FPos + 10, end - FPos - 10).trimmed();
            if (delimiter != ";" && delimiter != ";;" && delimiter != "$$" && delimiter != "//") {
                Fail(FLine, "pemisah pernyataan yang tidak dikenal: DELIMITER " + QString::fromUtf8(delimiter.left(20)));
                return false;
            }
            FDelimiter = delimiter;
            FPos = newline ? end + 1 : end;
            if (newline)
                ++FLine;
            return true;
        }
    }
    // Blanks inside a statement are kept as written; blanks before its first token are dropped.
    if (IsBlank(c)) {
        if (!FTokens.empty())
            AppendText(FPos, FPos + 1);
        if (c == '\n') {
            ++FLine;
            FLineStart = true;
        }
        ++FPos;
        return true;
    }
    // Any non-blank ends the start of a line, so a later DELIMITER on the same line is read as a
    // word.
    FLineStart = false;
    if (!have(FDelimiter.size()))
        return false;
    // Both tests are needed on the last call: with delimiter ";;" and a lone ';' at the end,
    // memcmp compares one byte and matches, but the length test fails and the ';' becomes a
    // punctuation token.
    if (std::memcmp(raw + FPos, FDelimiter.constData(), size_t(std::min<qsizetype>(FDelimiter.size(), size - FPos))) == 0
        && FPos + FDelimiter.size() <= size) {
        // A delimiter inside an executable comment would split a statement the server reads as
        // one, so it is refused.
        if (FInExec) {
            Fail(FLine, "pemisah pernyataan di dalam komentar /*! */");
            return false;
        }
        FPos += FDelimiter.size();
        EndStatement();
        return true;
    }
    if (c == '#') {
        FState = sLineComment;
        ++FPos;
        return true;
    }
    // "--" opens a comment only before a blank, a control byte or the end, so "1--2" is read as a
    // number, two minus signs and a number.
    if (c == '-' && at(1) == '-') {
        if (!have(3))
            return false;
        if (FPos + 2 >= size || static_cast<unsigned char>(at(2)) <= ' ') {
            FState = sLineComment;
            FPos += 2;
            return true;
        }
    }
    if (c == '/' && at(1) == '*') {
        if (!have(12))
            return false;
        qsizetype i = 2;
        if (at(i) == 'M' && at(i + 1) == '!')
            i += 2;
        else if (at(i) == '!')
            i += 1;
        else
            i = 0;
        if (i == 0) {
            if (FInExec) {
                Fail(FLine, "komentar di dalam komentar /*! */ tidak dapat dibaca pasti");
                return false;
            }
            FState = sBlockComment;
            FPos += 2;
            return true;
        }
        qsizetype digits = 0;
        while (digits < 6 && IsDigit(at(i + digits)))
            ++digits;
        const int version = digits ? QByteArray(raw + FPos + i, digits).toInt() : 0;
        if (FInExec) {
            Fail(FLine, "komentar di dalam komentar /*! */ tidak dapat dibaca pasti");
            return false;
        }
        if (version >= 999999) { // never run by a server (the dump tool's note for its client)
            FState = sBlockComment;
            FPos += 2;
            return true;
        }
        FInExec = true;
        FExecLine = FLine;
        FPos += i + digits;
        AppendSpace();
        return true;
    }
    if (c == '*' && at(1) == '/' && FInExec) {
        FInExec = false;
        FPos += 2;
        AppendSpace();
        return true;
    }
    if (c == '\'' || c == '"' || c == '`') {
        FState = c == '`' ? sName : sString;
        FQuote = c;
        FTokenBegin = FText.size();
        FTokenLine = FLine;
        AppendText(FPos, FPos + 1);
        ++FPos;
        return true;
    }
    // Outside texts a backslash starts a mysql client command such as "\!" or "\.", which is
    // refused with the byte after it.
    if (c == '\\') {
        Fail(FLine, "perintah klien mysql (\\" + QString(QChar::fromLatin1(at(1))) + ") tidak diizinkan");
        return false;
    }
    if (c == '\0') {
        Fail(FLine, "byte nol di luar teks");
        return false;
    }
    // A run of word characters that stops at the delimiter, like the client reads it.
    const auto wordEnd = [&](qsizetype from, bool dots) -> qsizetype {
        qsizetype i = from;
        while (i < size && (IsWordChar(raw[i]) || (dots && raw[i] == '.'))
               && !(raw[i] == FDelimiter.at(0) && i + FDelimiter.size() <= size
                    && std::memcmp(raw + i, FDelimiter.constData(), size_t(FDelimiter.size())) == 0))
            ++i;
        return i;
    };
    // Three forms of variable: @@name with dotted parts, @ followed by a quoted name, and @name; a
    // quoted one that meets a backslash or newline before its closing quote is refused.
    if (c == '@') {
        qsizetype i = FPos + 1;
        if (at(1) == '@') {
            i = wordEnd(FPos + 2, true);
        } else if (at(1) == '`' || at(1) == '\'' || at(1) == '"') {
            const char quote = at(1);
            i = FPos + 2;
            while (i < size && raw[i] != quote && raw[i] != '\\' && raw[i] != '\n')
                ++i;
            if (i >= size) {
                if (!last)
                    return false;
                Fail(FLine, "nama variabel tidak ditutup");
                return false;
            }
            if (raw[i] != quote) {
                Fail(FLine, "nama variabel yang tidak dapat dibaca pasti");
                return false;
            }
            ++i;
        } else {
            i = wordEnd(FPos + 1, true);
        }
        // A variable ending at the end of the buffer may go on in the next chunk, so Step waits
        // unless this is the last call.
        if (i >= size && !last)
            return false;
        AddToken(tVariable, FPos, i);
        FPos = i;
        return true;
    }
    // A point stuck to a name is a qualifier dot, so in "t.1col" the ".1" is not read as a number
    // and "1col" becomes a word.
    const bool afterName = !FTokens.empty() && IsIdentifier(FTokens.size() - 1)
                           && FTokens.back().end == FText.size();
    // Numbers and words share wordEnd, which stops at '.' and signs; for a number the loop goes on
    // over them. "1.5e-3": wordEnd stops at '.', the next round reads "5e" up to '-', and since
    // 'e' precedes it and a digit follows, "3" is added; one more round adds nothing and the token
    // is "1.5e-3".
    if (IsDigit(c) || (c == '.' && IsDigit(at(1)) && !afterName) || IsWordChar(c)) {
        qsizetype i = wordEnd(FPos, false);
        if (IsDigit(c) || c == '.') {
            // A number: digits with a point and an exponent with its sign.
            while (true) {
                const qsizetype j = i;
                if (i < size && raw[i] == '.')
                    i = wordEnd(i + 1, false);
                if (i < size && (raw[i] == '+' || raw[i] == '-') && (raw[i - 1] == 'e' || raw[i - 1] == 'E')
                    && i + 1 < size && IsDigit(raw[i + 1]))
                    i = wordEnd(i + 1, false);
                if (i == j)
                    break;
            }
        }
        if (i >= size && !last)
            return false;
        const QByteArray text(raw + FPos, i - FPos);
        // A word starting with a digit or point that IsNumberText rejects, such as "1abc", is kept
        // as a word, so CheckValues refuses it as a value.
        AddToken(IsDigit(c) || c == '.' ? (IsNumberText(text) ? tNumber : tWord) : tWord, FPos, i);
        FPos = i;
        return true;
    }
    // Any other byte is a one-byte punctuation token.
    AddToken(tPunct, FPos, FPos + 1);
    ++FPos;
    return true;
}

QString TDumpScript::Finish()
{
    if (!FProblem.isEmpty())
        return FProblem;
    while (FProblem.isEmpty() && FPos < FRaw.size())
        Step(true);
    if (FProblem.isEmpty()) {
        if (FState == sString || FState == sName)
            Fail(FTokenLine, "teks atau nama tidak ditutup");
        else if (FState == sBlockComment)
            Fail(FLine, "komentar tidak ditutup");
        else if (FInExec)
            Fail(FExecLine, "komentar /*! */ tidak ditutup");
    }
    if (FProblem.isEmpty())
        EndStatement();
    FRaw.clear();
    FPos = 0;
    return FProblem;
}

// Two delimiters in a row give a statement without tokens, which is skipped; tokens and text are
// cleared even after a problem.
void TDumpScript::EndStatement()
{
    if (!FTokens.empty() && FProblem.isEmpty())
        CheckStatement();
    FTokens.clear();
    FText.clear();
}

// The token as written, quotes and backquotes included.
QByteArray TDumpScript::Text(size_t i) const
{
    const TToken &t = FTokens[i];
    return FText.mid(t.begin, t.end - t.begin);
}

// Empty for an index past the end or a token that is not a word, so keyword comparisons simply
// fail there.
QByteArray TDumpScript::Upper(size_t i) const
{
    return i < FTokens.size() && FTokens[i].kind == tWord ? Text(i).toUpper() : QByteArray();
}

bool TDumpScript::IsWord(size_t i, const char *word) const
{
    return i < FTokens.size() && FTokens[i].kind == tWord && qstricmp(Text(i).constData(), word) == 0;
}

bool TDumpScript::IsPunct(size_t i, char c) const
{
    return i < FTokens.size() && FTokens[i].kind == tPunct && FText.at(FTokens[i].begin) == c;
}

// Bare words and backquoted names; quoted texts never count as names.
bool TDumpScript::IsIdentifier(size_t i) const
{
    return i < FTokens.size() && (FTokens[i].kind == tWord || FTokens[i].kind == tName);
}

// Strips the backquotes and undoubles inner ones: `a``b` gives a`b.
QString TDumpScript::NameOf(size_t i) const
{
    QByteArray text = Text(i);
    if (FTokens[i].kind == tName)
        text = text.mid(1, text.size() - 2).replace("``", "`");
    return QString::fromUtf8(text);
}

// Up to 120 bytes from the token, with runs of blanks made one space and cut to 80 characters plus
// "...".
QString TDumpScript::Excerpt(size_t from) const
{
    if (from >= FTokens.size())
        from = 0;
    QString text = QString::fromUtf8(FText.mid(FTokens[from].begin, 120)).simplified();
    if (text.size() > 80)
        text = text.left(80) + "...";
    return text;
}

// Words that leave the database or reach beyond it, in any statement.
bool TDumpScript::CheckWords()
{
    const bool set = IsWord(0, "SET");
    for (size_t i = 0; i < FTokens.size(); ++i) {
        const TToken &t = FTokens[i];
        // sql_mode may be read through a variable only in SET, where CheckSet checks it;
        // "@@GLOBAL..." is refused in any statement.
        if (t.kind == tVariable && !set && SessionVariable(Text(i)) == "sql_mode") {
            Fail(t.line, "perintah yang tidak ada dalam backup database ini: " + Excerpt(i));
            return false;
        }
        if (t.kind == tVariable && Text(i).toLower().startsWith("@@global")) {
            Fail(t.line, "mengubah variabel server: " + Excerpt(i));
            return false;
        }
        if (t.kind != tWord)
            continue;
        const QByteArray word = Upper(i);
        if (SwitchWords().contains(word)) {
            Fail(t.line, "berpindah ke database lain atau mengubah database (" + Excerpt(i) + ").\n"
                         "File seperti ini (mysqldump --databases) tidak dapat di-restore ke satu database; "
                         "buat backup dari satu database saja.");
            return false;
        }
        // SQL_MODE is let through here only in SET statements.
        if (ForbiddenWords().contains(word) && !(set && word == "SQL_MODE")) {
            Fail(t.line, "perintah yang tidak ada dalam backup database ini: " + Excerpt(i));
            return false;
        }
        // The word before decides server objects: "CREATE USER" is refused while USER elsewhere is
        // not.
        const QByteArray before = i > 0 ? Upper(i - 1) : QByteArray();
        if (ServerObjects().contains(word)
            && (before == "CREATE" || before == "DROP" || before == "ALTER" || before == "RENAME" || before == "SET")) {
            Fail(t.line, "perintah untuk akun atau objek server: " + Excerpt(i - 1));
            return false;
        }
        if (word == "GLOBAL" && before == "SET") {
            Fail(t.line, "mengubah variabel server: " + Excerpt(i - 1));
            return false;
        }
    }
    return true;
}

// A name before a dot: NEW and OLD in a trigger; otherwise a table or alias of the statement,
// which must not be a database of the server.
bool TDumpScript::CheckNames(bool trigger)
{
    // The helper prefixes are built as RemoveRestoreLeftovers names them, from the first 40
    // characters of the target: target "Toko" gives "toko_restore_" and "toko_lama_".
    const QString target = FTarget.toLower();
    const QString restoreHelper = target.left(40) + "_restore_";
    const QString oldHelper = target.left(40) + "_lama_";
    for (size_t i = 1; i < FTokens.size(); ++i) {
        if (!IsPunct(i, '.') || !IsIdentifier(i - 1))
            continue;
        const TToken &t = FTokens[i];
        // Two dots in a row of names, as in a.b.c, can only name a database, so it is refused
        // whatever a is.
        if (IsIdentifier(i + 1) && IsPunct(i + 2, '.')) {
            Fail(t.line, "nama dengan nama database: " + Excerpt(i - 1));
            return false;
        }
        const QString name = NameOf(i - 1).toLower();
        // In a trigger NEW and OLD are the row, not a table.
        if (trigger && (name == "new" || name == "old"))
            continue;
        if (SystemDatabases().contains(name) || FRefused.contains(name) || name == target || name.startsWith(restoreHelper)
            || name.startsWith(oldHelper)) {
            Fail(t.line, "menyebut database lain (" + Excerpt(i - 1) + ")");
            return false;
        }
        // Every other qualifier is kept with the line it first appears on, for RefusedQualifier;
        // MaxQualifiers caps the map.
        if (!FQualifiers.contains(name)) {
            if (FQualifiers.size() >= MaxQualifiers) {
                Fail(t.line, "terlalu banyak nama berawalan");
                return false;
            }
            FQualifiers.insert(name, t.line);
        }
    }
    return true;
}

// Run after the whole dump with the databases on the server; of the kept qualifiers that name one,
// the one first seen in the dump is reported, and an empty string means none.
QString TDumpScript::RefusedQualifier(const QSet<QString> &databases) const
{
    qint64 line = 0;
    QString name;
    for (auto it = FQualifiers.constBegin(); it != FQualifiers.constEnd(); ++it)
        if (databases.contains(it.key()) && (line == 0 || it.value() < line)) {
            line = it.value();
            name = it.key();
        }
    if (line == 0)
        return QString();
    return QString("File backup %1 tidak dapat di-restore: baris %2: menyebut database lain (%3)")
        .arg(FName)
        .arg(line)
        .arg(name);
}

// The values of INSERT ... VALUES: texts, numbers and NULL, nothing that reads or computes.
bool TDumpScript::CheckValues(size_t from)
{
    for (size_t i = from; i < FTokens.size(); ++i) {
        const TToken &t = FTokens[i];
        if (t.kind == tString || t.kind == tNumber)
            continue;
        if (t.kind == tPunct) {
            const char c = FText.at(t.begin);
            // '+' and '-' allow signed numbers such as -5 written as two tokens.
            if (c == '(' || c == ')' || c == ',' || c == '-' || c == '+')
                continue;
        }
        if (t.kind == tWord) {
            const QByteArray word = Upper(i);
            if (word == "NULL" || word == "TRUE" || word == "FALSE" || word == "DEFAULT")
                continue;
            // _binary 'x', X'0A', B'1', N'x': the word and the text written together.
            const bool introducer = word.startsWith('_') || word == "X" || word == "B" || word == "N";
            // X, B and N must touch their text (FText keeps the blank between them, so "X 'AB'" is
            // refused), while a character set introducer such as _binary may stand apart from it.
            if (introducer && i + 1 < FTokens.size() && FTokens[i + 1].kind == tString
                && (FTokens[i + 1].begin == t.end || word.startsWith('_')))
                continue;
        }
        Fail(t.line, "nilai yang bukan data: " + Excerpt(i));
        return false;
    }
    return true;
}

// SET as the dump tool writes it: user variables that keep a session variable's value, and the
// session variables of character sets, time zone, checks and SQL mode.
bool TDumpScript::CheckSet()
{
    // The assignments after SET form a comma list read from token 1; refuse names the token at
    // which reading stopped, clipped to the last one.
    size_t i = 1;
    const auto refuse = [&](size_t at) {
        Fail(FTokens[std::min(at, FTokens.size() - 1)].line, "SET yang tidak ditulis mysqldump: " + Excerpt(0));
        return false;
    };
    const auto assignment = [&]() {
        if (IsPunct(i, '=')) {
            ++i;
            return true;
        }
        if (IsPunct(i, ':') && IsPunct(i + 1, '=')) {
            i += 2;
            return true;
        }
        return false;
    };
    while (true) {
        if (i >= FTokens.size())
            return refuse(i);
        const TToken &t = FTokens[i];
        if (IsWord(i, "NAMES") || (IsWord(i, "CHARACTER") && IsWord(i + 1, "SET"))) {
            i += IsWord(i, "NAMES") ? 1 : 2;
            if (i >= FTokens.size() || !(FTokens[i].kind == tWord || FTokens[i].kind == tString))
                return refuse(i);
            QByteArray name = Text(i);
            if (FTokens[i].kind == tString)
                name = name.mid(1, name.size() - 2);
            if (!SafeCharset(name))
                return refuse(i);
            ++i;
            if (IsWord(i, "COLLATE")) {
                if (i + 1 >= FTokens.size() || !SafeCharset(Text(i + 1).replace("'", "")))
                    return refuse(i);
                i += 2;
            }
        } else if (t.kind == tVariable && !Text(i).startsWith("@@")) {
            // A user variable keeps a session variable's value to set it back later, or a plain
            // value that no session variable below accepts.
            const QString user = QString::fromUtf8(Text(i)).toLower();
            ++i;
            if (!assignment() || i >= FTokens.size())
                return refuse(i);
            // A reassigned user variable forgets what it held before, so it can no longer give a
            // session variable back a value it does not hold.
            FSavedVariables.remove(user);
            FSavedModes.remove(user);
            if (FTokens[i].kind == tVariable && Text(i).startsWith("@@")) {
                // FSavedModes keeps the backslash reading in force when sql_mode was saved, so
                // "SET SQL_MODE=@OLD_SQL_MODE" restores the matching reading of texts.
                FSavedVariables.insert(user, SessionVariable(Text(i)));
                if (SessionVariable(Text(i)) == "sql_mode")
                    FSavedModes.insert(user, FNoBackslash);
            } else if (!(FTokens[i].kind == tNumber || FTokens[i].kind == tString || IsWord(i, "NULL"))) {
                return refuse(i);
            }
            ++i;
        } else if (t.kind == tVariable || t.kind == tWord) {
            if (IsWord(i, "SESSION") || IsWord(i, "LOCAL"))
                ++i;
            if (i >= FTokens.size() || !(FTokens[i].kind == tVariable || FTokens[i].kind == tWord))
                return refuse(i);
            const QString name = SessionVariable(Text(i));
            ++i;
            if (!assignment() || i >= FTokens.size())
                return refuse(i);
            const TToken &value = FTokens[i];
            const QByteArray text = Text(i);
            // For a user variable: the session variable it was set from, or "-" when it holds a
            // plain value; for a @@ variable: its name; for a literal: empty.
            const QString saved = value.kind == tVariable && !text.startsWith("@@")
                                      ? FSavedVariables.value(QString::fromUtf8(text).toLower(), "-")
                                      : (value.kind == tVariable ? SessionVariable(text) : QString());
            bool fits = false;
            if (CharsetVariables().contains(name)) {
                // "SET character_set_client = @saved_cs_client" passes only when @saved_cs_client
                // was set from one of the four character set variables; "-" is none of them, so a
                // plain value kept in a variable is refused.
                fits = !saved.isEmpty() ? CharsetVariables().contains(saved)
                                        : (value.kind == tWord || value.kind == tString)
                                              && SafeCharset(QByteArray(text).replace("'", ""));
            } else if (name == "sql_mode") {
                // The texts that follow are read as the server reads them: without backslash
                // escapes under NO_BACKSLASH_ESCAPES (the program's own sessions use it). Modes
                // that read quotes or whole statements otherwise are refused.
                static const QRegularExpression otherSyntax(QStringLiteral("ANSI|ORACLE|MSSQL|DB2|POSTGRESQL|MAXDB|MYSQL3|MYSQL4"),
                                                            QRegularExpression::CaseInsensitiveOption);
                if (value.kind == tString && !QString::fromUtf8(text).contains(otherSyntax)) {
                    fits = true;
                    // Only recorded here; CheckStatement applies it after the whole SET passed, so
                    // the texts of the following statements are read with the new mode.
                    FNextNoBackslash = text.toUpper().contains("NO_BACKSLASH_ESCAPES") ? 1 : 0;
                } else if (value.kind == tVariable && !text.startsWith("@@") && FSavedModes.contains(QString::fromUtf8(text).toLower())) {
                    fits = true;
                    FNextNoBackslash = FSavedModes.value(QString::fromUtf8(text).toLower()) ? 1 : 0;
                }
            } else if (PlainVariables().contains(name)) {
                fits = value.kind == tNumber || value.kind == tString || value.kind == tVariable
                       || (value.kind == tWord && (Upper(i) == "ON" || Upper(i) == "OFF"));
            }
            if (!fits)
                return refuse(i);
            ++i;
        } else {
            return refuse(i);
        }
        // The list must end exactly at the last token; otherwise a comma must follow each
        // assignment.
        if (i == FTokens.size())
            return true;
        if (!IsPunct(i, ','))
            return refuse(i);
        ++i;
    }
}

// Dispatches on the first word to the shapes a one-database dump writes; a statement passing its
// shape and CheckNames is handed to Emit when output is kept, and any refusal returns before Emit.
void TDumpScript::CheckStatement()
{
    const size_t n = FTokens.size();
    const QByteArray first = Upper(0);
    const auto refuse = [&](size_t at, const QString &reason) {
        Fail(FTokens[std::min(at, n - 1)].line, reason + ": " + Excerpt(0));
    };
    const auto unknown = [&]() { refuse(0, "pernyataan yang tidak ada dalam backup satu database"); };
    // An unqualified name at i (the object a statement makes, drops or writes).
    const auto plainName = [&](size_t i) {
        if (!IsIdentifier(i) || IsPunct(i + 1, '.')) {
            refuse(i, "nama objek harus tanpa nama database");
            return false;
        }
        return true;
    };
    // Pairs of first and one-past-last token index that Emit leaves out of the text.
    std::vector<std::pair<size_t, size_t>> skip; // token ranges left out of the output

    // The dump tool writes ALTER DATABASE around routines whose character set differs from the
    // database's; it names the database the dump came from and is not run.
    if (first == "ALTER" && IsWord(1, "DATABASE")) {
        // Accepted only with names, texts, '=' and accepted character set words; it returns
        // without CheckNames or Emit, so it never reaches the output.
        for (size_t i = 2; i < n; ++i)
            if (!(IsIdentifier(i) || FTokens[i].kind == tString || IsPunct(i, '='))
                || (IsIdentifier(i) && i > 2 && FTokens[i].kind == tWord && !SafeCharset(Text(i))
                    && !IsWord(i, "CHARACTER") && !IsWord(i, "SET") && !IsWord(i, "COLLATE") && !IsWord(i, "DEFAULT"))) {
                unknown();
                return;
            }
        return;
    }
    if (!CheckWords())
        return;
    bool trigger = false;
    if (first == "SET") {
        // -1 marks a SET that changes no sql_mode, so FNoBackslash stays as it was.
        FNextNoBackslash = -1;
        if (!CheckSet())
            return;
        if (FNextNoBackslash >= 0)
            FNoBackslash = FNextNoBackslash == 1;
    } else if (first == "DROP") {
        const QByteArray kind = Upper(1);
        const bool many = kind == "TABLE" || kind == "VIEW";
        // Only DROP ... IF EXISTS; a name list only for TABLE and VIEW: "DROP TABLE IF EXISTS `a`,
        // `b`" passes, "DROP TRIGGER IF EXISTS a, b" is refused.
        if (!(many || kind == "TRIGGER" || kind == "FUNCTION" || kind == "PROCEDURE") || !IsWord(2, "IF")
            || !IsWord(3, "EXISTS"))
            return unknown();
        size_t i = 4;
        while (true) {
            if (!plainName(i))
                return;
            ++i;
            if (i == n)
                break;
            if (!many || !IsPunct(i, ','))
                return unknown();
            ++i;
        }
    } else if (first == "CREATE") {
        size_t i = 1;
        if (IsWord(i, "OR") && IsWord(i + 1, "REPLACE"))
            i += 2;
        // ALGORITHM=..., DEFINER=... and SQL SECURITY ... may come in any order before the object
        // kind.
        while (true) {
            if (IsWord(i, "ALGORITHM") && IsPunct(i + 1, '=') && FTokens.size() > i + 2) {
                i += 3;
            } else if (IsWord(i, "DEFINER") && IsPunct(i + 1, '=') && i + 2 < n) {
                // The definer is the account that loads the dump (an account of another
                // server may not exist here, and naming a stronger one is not for a dump).
                const size_t from = i;
                // For "DEFINER=`root`@`localhost`" the three tokens DEFINER, '=' and `root` are
                // passed, then the quoted @`localhost` variable token; the four go into skip.
                i += 3;
                if (IsWord(i - 1, "CURRENT_USER") && IsPunct(i, '(') && IsPunct(i + 1, ')'))
                    i += 2;
                else if (i < n && FTokens[i].kind == tVariable && !Text(i).startsWith("@@"))
                    ++i;
                skip.emplace_back(from, i);
            } else if (IsWord(i, "SQL") && IsWord(i + 1, "SECURITY") && i + 2 < n) {
                i += 3;
            } else {
                break;
            }
        }
        const QByteArray kind = Upper(i);
        if (kind != "TABLE" && kind != "VIEW" && kind != "TRIGGER" && kind != "FUNCTION" && kind != "PROCEDURE")
            return unknown();
        ++i;
        if (IsWord(i, "IF") && IsWord(i + 1, "NOT") && IsWord(i + 2, "EXISTS"))
            i += 3;
        if (!plainName(i))
            return;
        if (kind == "TRIGGER") {
            trigger = true;
            // The table after ON must be a plain name too; trigger lets NEW. and OLD. through
            // CheckNames.
            size_t on = i + 1;
            while (on < n && !IsWord(on, "ON"))
                ++on;
            if (!plainName(on + 1))
                return;
        }
    } else if (first == "INSERT" || first == "REPLACE") {
        size_t i = 1;
        if (IsWord(i, "IGNORE"))
            ++i;
        if (!IsWord(i, "INTO"))
            return unknown();
        if (!plainName(++i))
            return;
        ++i;
        // The column list is pairs of name and ',' or ')': "(`a`,`b`)" steps to VALUES with ')'
        // just before it, while "()" fails that test.
        if (IsPunct(i, '(')) {
            ++i;
            while (IsIdentifier(i) && (IsPunct(i + 1, ',') || IsPunct(i + 1, ')')))
                i += 2;
            if (!IsPunct(i - 1, ')'))
                return unknown();
        }
        if (!IsWord(i, "VALUES") && !IsWord(i, "VALUE"))
            return unknown();
        if (!CheckValues(i + 1))
            return;
    } else if (first == "LOCK") {
        if (!IsWord(1, "TABLES"))
            return unknown();
        // Each table is a plain name followed by any of WRITE, READ and LOCAL, with commas
        // between.
        for (size_t i = 2; i < n;) {
            if (!plainName(i))
                return;
            ++i;
            while (IsWord(i, "WRITE") || IsWord(i, "READ") || IsWord(i, "LOCAL"))
                ++i;
            if (i < n && !IsPunct(i, ','))
                return unknown();
            if (i < n)
                ++i;
        }
    } else if (first == "UNLOCK") {
        if (n != 2 || !IsWord(1, "TABLES"))
            return unknown();
    } else if (first == "ALTER") {
        // Exactly "ALTER TABLE name DISABLE|ENABLE KEYS"; when plainName already failed its
        // problem stands and no second one is set.
        if (n != 5 || !IsWord(1, "TABLE") || !plainName(2) || !(IsWord(3, "DISABLE") || IsWord(3, "ENABLE"))
            || !IsWord(4, "KEYS"))
            return FProblem.isEmpty() ? unknown() : void();
    } else if (first == "COMMIT") {
        if (n != 1)
            return unknown();
    } else {
        return unknown();
    }
    if (!CheckNames(trigger))
        return;
    // Without FKeepOutput the dump is only checked and nothing is written.
    if (FKeepOutput)
        Emit(skip);
}

// Copies the statement from its first to its last token without the skip ranges: "CREATE
// DEFINER=`u`@`h` TRIGGER ..." becomes "CREATE  TRIGGER ...", the text before DEFINER joined to
// the text after @`h`.
void TDumpScript::Emit(const std::vector<std::pair<size_t, size_t>> &skip)
{
    QByteArray text;
    qsizetype at = FTokens.front().begin;
    bool semicolon = false;
    // Only punctuation tokens count, so a ';' inside a quoted text or name does not change the
    // delimiter the statement is written with.
    for (size_t i = 0; i < FTokens.size(); ++i)
        if (IsPunct(i, ';'))
            semicolon = true;
    for (const auto &[from, to] : skip) {
        text += FText.mid(at, FTokens[from].begin - at);
        at = FTokens[to - 1].end;
    }
    text += FText.mid(at, FTokens.back().end - at);
    // A statement with ";" inside (a trigger or routine) came with another delimiter, which it
    // holds nowhere outside its texts and names; it goes on with that one.
    if (semicolon)
        FOutput += "DELIMITER " + FDelimiter + "\n" + text + "\n" + FDelimiter + "\nDELIMITER ;\n";
    else
        FOutput += text + ";\n";
}
