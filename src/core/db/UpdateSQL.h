#pragma once
// The statements that write a dataset's rows back: insert, update, delete and the row refresh.
// They name values as :field (the row's current value) and :OLD_field (the value the row had
// when it was read from the server). Parameters are replaced by quoted literals: numbers bare,
// texts and dates through QuoteSQL, blobs as hexadecimal literals, NULL as NULL. Text inside
// quotes, backticks and comments of the statement is left alone.

#include <QString>
#include <QStringList>
#include <functional>

class TUpdateSQL {
public:
    QString InsertSQL;
    QString ModifySQL;
    QString DeleteSQL;
    // Selects the posted row again after insert or update (for computed and joined columns).
    // It may return many rows: the one with the posted row's key is taken.
    QString RefreshSQL;

    bool IsEmpty() const { return InsertSQL.isEmpty() && ModifySQL.isEmpty() && DeleteSQL.isEmpty(); }
};

// A table written back by a list: its name ("user", or "db.user" in another database), the key
// columns that find a row (matched by their :OLD_ values) and the columns written.
struct TTableDesc {
    QString table;
    QStringList keys;
    QStringList columns;
};

// The insert, update and delete statements of a described table: every column as :column, the
// update and the delete keyed by :OLD_key. Names are quoted with backticks.
TUpdateSQL TableStatements(const TTableDesc &table);

// Replaces the :name and :OLD_name parameters of a statement. The lookup returns the literal
// for a parameter name (with the OLD_ prefix as written) and true, or false to leave the text
// unchanged (for instance a ":" inside a time text).
QString ReplaceParams(const QString &sql, const std::function<bool(const QString &name, QString &literal)> &lookup);
