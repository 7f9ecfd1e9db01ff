#pragma once
// TKvSQL assembles the text of one INSERT, INSERT IGNORE, INSERT ... ON DUPLICATE KEY UPDATE,
// INSERT ... SELECT or UPDATE statement from a table name, column names and rows of ready-made
// value texts. It only builds text; it never talks to the server.
//
// The output is laid out for people reading a server log: CRLF and a TAB before the column list and
// before each value row, and CRLF TAB inside a long list once more than 50 characters have
// accumulated on the line (a break never splits an item; a broken line ends with the separator).
//
// Typical use (one object per save routine, Clear between statements):
//     TKvSQL sql;
//     sql.TableName = "adm_reg_4";
//     sql.Mode = smUpsert;
//     sql.SetKeyFields({"id"});
//     sql.SetFields({"id", "nomor"});
//     sql.AddValues({"5", QuoteSQL("A/1")});
//     db.ExecSQL(sql.InsertSQL());

#include <QList>
#include <QString>
#include <QStringList>

// Statement form of InsertSQL and InsertSelectSQL.
enum NSQLMode {
    smInsert = 0,       // INSERT
    smInsertIgnore = 1, // INSERT IGNORE
    smUpsert = 2,       // INSERT ... ON DUPLICATE KEY UPDATE col=VALUES(col)
    smUpsertAdd = 3     // INSERT ... ON DUPLICATE KEY UPDATE col=col+VALUES(col)
};

class TKvSQL {
public:
    // Target table, written unchanged (may carry a database qualifier).
    QString TableName;
    // Column names of the INSERT column list and of the UPDATE's SET list.
    QStringList Fields;
    // Value rows; each row holds one value text per column, in Fields order.
    QList<QStringList> Rows;
    // Column names and value texts of the UPDATE's WHERE (parallel lists).
    QStringList WhereFields;
    QStringList WhereValues;
    // Columns left out of the ON DUPLICATE KEY UPDATE list (matched without regard to case).
    QStringList KeyFields;
    // The SELECT statement of INSERT ... SELECT.
    QString SelectText;
    // Text appended on a new line after the UPDATE's WHERE.
    QString ExtraWhere;
    // When true each value is written as a quoted SQL string unless it is the word null (any case).
    bool AutoQuote = false;
    NSQLMode Mode = smInsert;

    // Empties every list, the texts and the rows; AutoQuote false; Mode smInsert.
    void Clear();
    void SetFields(const QStringList &names) { Fields = names; }
    void SetKeyFields(const QStringList &names) { KeyFields = names; }
    void SetWhereFields(const QStringList &names) { WhereFields = names; }
    void SetWhereValues(const QStringList &values) { WhereValues = values; }

    // Appends a row of value texts; returns its index (0-based).
    int AddValues(const QStringList &values);
    // Removes the row and closes the gap. An index outside 0 .. RowCount()-1 raises EInvError.
    void DeleteValues(int index);
    // Removes every row (from the last to the first).
    void ClearValues();
    int RowCount() const { return Rows.size(); }

    // INSERT (or INSERT IGNORE / upsert by Mode) from Fields and all rows. Empty when the trimmed
    // TableName is empty, Fields is empty or there is no row.
    QString InsertSQL() const;
    // INSERT ... SELECT from Fields and SelectText. Empty when the trimmed TableName or Fields is
    // empty. The duplicate list qualifies every column with the table name.
    QString InsertSelectSQL() const;
    // UPDATE from Fields, the first row and the WHERE lists. Empty when the trimmed TableName or
    // Fields is empty, there is no row, the first row's value count differs from Fields, or
    // WhereFields and WhereValues differ in length.
    QString UpdateSQL() const;

private:
    QString ValueText(const QString &value) const;
    QString DuplicateText(bool qualified) const;
};
