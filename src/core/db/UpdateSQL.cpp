/*
 * Builds and fills the write-back statements. ReplaceParams scans a statement once: it copies
 * quoted texts, quoted names and comments unchanged, and swaps each :name the lookup knows for its
 * literal. TableStatements builds insert, update and delete texts from a table description, using
 * :column for new values and :OLD_key for the row's key.
 */
#include "UpdateSQL.h"

// QChar's test accepts letters and digits of any script, plus the underscore.
static bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == '_';
}

QString ReplaceParams(const QString &sql, const std::function<bool(const QString &, QString &)> &lookup)
{
    QString out;
    // The extra room allows for literals that are longer than their parameter names.
    out.reserve(sql.size() + 64);
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // Quoted texts and names: copied as they are ('' and "" inside are doubled quotes).
        if (c == '\'' || c == '"' || c == '`') {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // qMin covers an unclosed quote, where j reaches n and the copy runs to the end.
            out += QStringView(sql).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        // Comments.
        if ((c == '-' && i + 2 < n && sql[i + 1] == '-' && sql[i + 2].isSpace()) || c == '#') {
            int j = int(sql.indexOf('\n', i));
            if (j < 0)
                j = n;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            int j = int(sql.indexOf("*/", i + 2));
            j = j < 0 ? n : j + 2;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        // A parameter is a colon followed by a letter or underscore, with no name character or
        // colon before it. So "a:b" and "x::int" stay unchanged, and "10:30" is skipped because a
        // digit follows.
        if (c == ':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == '_') &&
            (i == 0 || (!IsNameChar(sql[i - 1]) && sql[i - 1] != ':'))) {
            int j = i + 1;
            while (j < n && IsNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            QString literal;
            // When the lookup declines, only the colon is copied here and the name's characters
            // follow one by one as plain text.
            if (lookup(name, literal)) {
                out += literal;
                i = j;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

namespace {
QString QuotedName(const QString &name)
{
    // "db.user" becomes `db`.`user`.
    QStringList parts = name.split('.');
    for (QString &part : parts)
        part = '`' + part + '`';
    return parts.join('.');
}

QString KeyCondition(const TTableDesc &table)
{
    QStringList where;
    for (const QString &key : table.keys)
        where << QuotedName(key) + " = :OLD_" + key;
    return where.join(" AND ");
}
} // namespace

TUpdateSQL TableStatements(const TTableDesc &table)
{
    const QString name = QuotedName(table.table);
    QStringList columns, values, sets;
    for (const QString &column : table.columns) {
        columns << QuotedName(column);
        values << ":" + column;
        sets << QuotedName(column) + " = :" + column;
    }
    TUpdateSQL update;
    // For table user with columns name and age this gives "INSERT INTO `user` (`name`, `age`)
    // VALUES (:name, :age)". RefreshSQL is left empty.
    update.InsertSQL = "INSERT INTO " + name + " (" + columns.join(", ") + ") VALUES (" + values.join(", ") + ")";
    update.ModifySQL = "UPDATE " + name + " SET " + sets.join(", ") + " WHERE " + KeyCondition(table);
    update.DeleteSQL = "DELETE FROM " + name + " WHERE " + KeyCondition(table);
    return update;
}
