/*
 * Cuts a script into statements at a delimiter (";" when none is given) by walking it one
 * character at a time and jumping over quoted texts, quoted names and comments, so a delimiter
 * inside them never cuts. Each piece is trimmed and empty pieces are dropped. A second pass then
 * drops pieces made only of line comments.
 */
#include "KvDB.h"

// Splits at the delimiter outside quoted texts, quoted names and comments. A delimiter inside
// a text such as 'a;b' or a comment such as "-- $$" does not end the statement.
QStringList SplitScript(const QString &script, const QString &delimiter)
{
    QStringList out;
    // An empty delimiter falls back to ";".
    const QString delim = delimiter.isEmpty() ? QStringLiteral(";") : delimiter;
    const int n = int(script.size());
    int start = 0;
    int i = 0;
    // Trimming here means "a;;b" yields only "a" and "b", with no empty statement between them.
    auto flush = [&](int end) {
        const QString statement = script.mid(start, end - start).trimmed();
        if (!statement.isEmpty())
            out << statement;
    };
    while (i < n) {
        const QChar c = script[i];
        if (c == '\'' || c == '"' || c == '`') {
            int j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    // A doubled quote stays inside the text, so 'it''s' is one text.
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed quote leaves j at n, so the loop ends and the rest of the script belongs
            // to the last statement.
            i = j + 1;
            continue;
        }
        // "--" is a comment only before whitespace or at the end, so "5--3" stays code.
        if (c == '#' || (c == '-' && i + 1 < n && script[i + 1] == '-' &&
                         (i + 2 >= n || script[i + 2].isSpace()))) {
            int j = int(script.indexOf('\n', i));
            i = j < 0 ? n : j + 1;
            continue;
        }
        if (c == '/' && i + 1 < n && script[i + 1] == '*') {
            int j = int(script.indexOf(QStringLiteral("*/"), i + 2));
            i = j < 0 ? n : j + 2;
            continue;
        }
        // The delimiter may be several characters long, such as "$$".
        if (QStringView(script).mid(i).startsWith(delim)) {
            flush(i);
            i += int(delim.size());
            start = i;
            continue;
        }
        ++i;
    }
    flush(n);
    // A trailing piece that is only a comment is no statement.
    QStringList statements;
    for (const QString &s : out) {
        QString probe = s;
        bool onlyComment = true;
        for (const QString &line : probe.split('\n')) {
            const QString t = line.trimmed();
            // Only line comments count here, so a piece holding just a block comment is kept.
            if (!t.isEmpty() && !t.startsWith("--") && !t.startsWith('#')) {
                onlyComment = false;
                break;
            }
        }
        if (!onlyComment)
            statements << s;
    }
    return statements;
}
