#pragma once
// The statements that write a dataset's rows back: insert, update, delete and the row refresh.
// They name values as :field (the row's current value) and :OLD_field (the value the row had
// when it was read from the server). Parameters are replaced by quoted literals: numbers bare,
// texts and dates through QuoteSQL, blobs as hexadecimal literals, NULL as NULL. Text inside
// quotes, backticks and comments of the statement is left alone.

#include <QString>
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

// Replaces the :name and :OLD_name parameters of a statement. The lookup returns the literal
// for a parameter name (with the OLD_ prefix as written) and true, or false to leave the text
// unchanged (for instance a ":" inside a time text).
QString ReplaceParams(const QString &sql, const std::function<bool(const QString &name, QString &literal)> &lookup);
