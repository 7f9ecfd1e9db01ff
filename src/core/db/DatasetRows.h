#pragma once
// The rows of one statement as read from the server, before a dataset takes them over. They are
// plain data: a list re-read builds them on a worker thread with a connection of its own and
// hands them to TDataset::TakeRows on the dataset's thread.

#include "Field.h"
#include "RowStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

class TConnection;
class TClientColumns;

// A result column as the server described it.
struct TFieldDef {
    QString name;
    int mysqlType = 0;
    NFieldType dataType = ftString;
    int size = 0;
    int decimals = 0;
    bool nullable = true;
    bool primaryKey = false;
    bool autoIncrement = false;
    bool isUnsigned = false;
    QString tableName;
    QString originName;
    QString tableAlias;
};

struct TDatasetRows {
    std::vector<TFieldDef> fields;
    TRowStore store;                 // the rows (see RowStore.h)
    bool cancelled = false;          // the read was stopped early: the rows are incomplete
    bool truncated = false;          // the statement had more rows than the most asked for
    // The records whose search text holds matchedText (upper-cased filter text), found by the
    // reader so that the dataset taking the rows over with that filter need not search them.
    QByteArray matchedText;
    std::vector<int> matches;
};

// Runs the statement on the connection and reads every row.
// When cancel is given and becomes true the reading stops and the result has `cancelled` set.
// With maxRows > 0 at most that many rows are kept (`truncated` set when there were more).
// resultBegun, when given, is called (on the calling thread) as soon as the result's columns have
// arrived (the server sends them with its first buffer of rows): from then on the statement has
// its tables open. cancel is looked at after it, before the first row.
// With client columns, their values are added after the statement's own in every row (their
// preparation runs on the connection first; see ClientColumns.h).
// Errors raise EDatabaseError; a statement without rows raises too.
TDatasetRows FetchDatasetRows(TConnection &connection, const QString &sql, const std::atomic_bool *cancel = nullptr,
                              int maxRows = 0, const std::function<void()> &resultBegun = {},
                              const TClientColumns *client = nullptr);

// The statement limited to its first `count` rows (a LIMIT appended), or an empty text when the
// statement cannot be limited that way (not a plain SELECT, or it has a LIMIT or locking clause
// of its own).
QString FirstRowsStatement(const QString &sql, int count);

// The statement narrowed to the row whose key columns (result column names) equal the :key
// parameters: the statement wrapped as a derived table with the key condition outside. Empty
// when the statement cannot be wrapped (see FirstRowsStatement) or no key is given. The
// statement's columns must have distinct names.
QString KeyedRowStatement(const QString &sql, const QStringList &keys);
