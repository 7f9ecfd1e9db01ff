/*
 * Loads a query's result into memory and serves it as a browsable dataset. FetchDatasetRows
 * streams a statement's rows through TConnection::Query, turns the server's column descriptions
 * into TFieldDef entries via MapType, lets optional client columns append pooled values to each
 * row, and returns a TDatasetRows. TDataset::FetchRows feeds it; InstallRows, OpenWith and
 * RefreshWith then take the rows over, rebuild FFields, give each record a serial and rebuild the
 * visible view. FirstRowsStatement and KeyedRowStatement rewrite a plain SELECT to read only the
 * first rows or one row by key. The row accessors go through FView, which maps visible row numbers
 * to record indexes in FRows.
 */
#include "Dataset.h"

#include "Connection.h"
#include "DatasetRows.h"
#include "ClientColumns.h"
#include "SqlLiteral.h"
#include "util/Errors.h"

#include <mysql.h>

#include <QRegularExpression>
#include <QThreadPool>

#include <cstring>

TDataset::TDataset(TConnection *connection, QObject *parent) : QObject(parent), FConnection(connection) {}

TDataset::~TDataset() = default;

void TDataset::SetSQL(const QString &sql)
{
    // Closing first means the rows held in memory always belong to the current statement text.
    if (Active())
        Close();
    FSQL = sql;
}

void TDataset::SetParam(const QString &name, const QVariant &value)
{
    // Names are stored lower-cased, and Param and ExpandedSQL look them up lower-cased, so :Kode
    // and :kode are one parameter; setting a name again replaces its value.
    FParams.insert(name.toLower(), value);
}

QString TDataset::ExpandedSQL() const
{
    if (FParams.isEmpty())
        return FSQL;
    // The callback returns false for a name that was never set, so ReplaceParams is told that name
    // is unknown.
    return ReplaceParams(FSQL, [this](const QString &name, QString &literal) {
        auto it = FParams.constFind(name.toLower());
        if (it == FParams.constEnd())
            return false;
        literal = VariantLiteral(*it);
        return true;
    });
}

void TDataset::SetKeyFields(const QString &fields)
{
    FKeyFieldsText = fields;
}

TField *TDataset::FindField(const QString &name) const
{
    // Linear and case-insensitive; when a result has two columns with the same name, the first one
    // wins.
    for (const auto &f : FFields)
        if (f->FName.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField &TDataset::FieldByName(const QString &name) const
{
    if (TField *f = FindField(name))
        return *f;
    throw EDatabaseError(0, QStringLiteral("Field '%1' tidak ditemukan").arg(name));
}

int TDataset::FieldIndex(const QString &name) const
{
    const TField *f = FindField(name);
    // FIndex is the position given to the field when BuildFields created it.
    return f ? f->FIndex : -1;
}

QStringList TDataset::FieldNames() const
{
    QStringList names;
    for (const auto &f : FFields)
        names << f->FName;
    return names;
}

static NFieldType MapType(const MYSQL_FIELD &f)
{
    const bool binary = f.charsetnr == 63;
    switch (f.type) {
    case MYSQL_TYPE_TINY:
        // A TINY column of display length 1 (TINYINT(1)) is taken as boolean; TINYINT(4) becomes
        // ftSmallint.
        return f.length == 1 ? ftBoolean : ftSmallint;
    case MYSQL_TYPE_SHORT:
        return (f.flags & UNSIGNED_FLAG) ? ftWord : ftSmallint;
    case MYSQL_TYPE_YEAR:
        return ftSmallint;
    case MYSQL_TYPE_INT24:
        return ftInteger;
    case MYSQL_TYPE_LONG:
        // An unsigned 32-bit value can exceed the signed range, so it maps to ftLargeint; an
        // unsigned SHORT fits in ftWord.
        return (f.flags & UNSIGNED_FLAG) ? ftLargeint : ftInteger;
    case MYSQL_TYPE_LONGLONG:
        return ftLargeint;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return ftFloat;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return ftBCD;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return ftDate;
    case MYSQL_TYPE_TIME:
        return ftTime;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return ftDateTime;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
        // TEXT columns arrive with blob type codes, so only the charset marked binary here makes
        // them ftBlob instead of ftMemo.
        return binary ? ftBlob : ftMemo;
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_GEOMETRY:
        return ftBlob;
    case MYSQL_TYPE_JSON:
        return ftMemo;
    default:
        // VARCHAR, CHAR, ENUM and the other remaining types are text unless binary; the NULL type
        // stays ftString even when it is reported as binary.
        return binary && f.type != MYSQL_TYPE_NULL ? ftBlob : ftString;
    }
}

static std::vector<TFieldDef> FieldDefs(st_mysql_res *result)
{
    const int n = int(mysql_num_fields(result));
    const MYSQL_FIELD *defs = mysql_fetch_fields(result);
    std::vector<TFieldDef> fields(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const MYSQL_FIELD &d = defs[i];
        TFieldDef &f = fields[size_t(i)];
        f.name = QString::fromUtf8(d.name);
        f.mysqlType = int(d.type);
        f.dataType = MapType(d);
        const bool text = f.dataType == ftString || f.dataType == ftMemo;
        // Example: a utf8mb4 VARCHAR(50) is reported with length 200, which gives size 50; numeric
        // lengths are kept as given.
        f.size = int(text ? d.length / 4 : d.length); // utf8mb4 results: 4 bytes per character
        f.decimals = int(d.decimals);
        f.nullable = !(d.flags & NOT_NULL_FLAG);
        f.primaryKey = (d.flags & PRI_KEY_FLAG) != 0;
        f.autoIncrement = (d.flags & AUTO_INCREMENT_FLAG) != 0;
        f.isUnsigned = (d.flags & UNSIGNED_FLAG) != 0;
        // The org_ names are the underlying table and column; table is the alias used in the
        // query.
        f.tableName = QString::fromUtf8(d.org_table, int(d.org_table_length));
        f.originName = QString::fromUtf8(d.org_name, int(d.org_name_length));
        f.tableAlias = QString::fromUtf8(d.table, int(d.table_length));
    }
    return fields;
}

void TDataset::BuildFields(const std::vector<TFieldDef> &defs)
{
    const int n = int(defs.size());
    // Field objects are kept when the names match in the same order, so TField pointers held
    // elsewhere survive a refresh with unchanged columns; any difference destroys and recreates
    // all of them.
    bool same = int(FFields.size()) == n;
    for (int i = 0; same && i < n; ++i)
        same = FFields[size_t(i)]->FName == defs[size_t(i)].name;
    if (!same) {
        FFields.clear();
        for (int i = 0; i < n; ++i)
            FFields.push_back(std::make_unique<TField>(this, i));
    }
    // Attributes are copied every time because types or sizes may change even when the names stay
    // the same.
    for (int i = 0; i < n; ++i) {
        const TFieldDef &d = defs[size_t(i)];
        TField &f = *FFields[size_t(i)];
        f.FName = d.name;
        f.FMySQLType = d.mysqlType;
        f.FDataType = d.dataType;
        f.FSize = d.size;
        f.FDecimals = d.decimals;
        f.FNullable = d.nullable;
        f.FPrimaryKey = d.primaryKey;
        f.FAutoIncrement = d.autoIncrement;
        f.FUnsigned = d.isUnsigned;
        f.FTableName = d.tableName;
        f.FOriginName = d.originName;
        f.FTableAlias = d.tableAlias;
    }
}

TDatasetRows FetchDatasetRows(TConnection &connection, const QString &sql, const std::atomic_bool *cancel,
                              int maxRows, const std::function<void()> &resultBegun, const TClientColumns *client)
{
    // The client columns' own reads (code tables) come first: the statement's result is read
    // as it streams in, and nothing else can run on the connection meanwhile.
    const std::unique_ptr<TClientRowFiller> filler = client ? client->Prepare(connection) : nullptr;
    MYSQL_RES *res = connection.Query(sql);
    // A statement without a result set (an UPDATE, for instance) is refused; there is nothing to
    // finish in that case.
    if (!res)
        throw EDatabaseError(0, QStringLiteral("Perintah SQL tidak menghasilkan data"), sql);
    // Called once the result has begun to stream and before any row is fetched.
    if (resultBegun)
        resultBegun();
    TDatasetRows rows;
    try {
        rows.fields = FieldDefs(res);
        // own counts the server's columns; the client columns come after them and are stored in
        // the pool as ids.
        const int own = int(rows.fields.size());
        int pooled = 0;
        if (filler) {
            const std::vector<TFieldDef> more = filler->Bind(rows.fields);
            rows.fields.insert(rows.fields.end(), more.begin(), more.end());
            pooled = int(more.size());
        }
        std::vector<char> isBlob(rows.fields.size());
        for (size_t i = 0; i < rows.fields.size(); ++i)
            isBlob[i] = rows.fields[i].dataType == ftBlob;
        rows.store = TRowStore(own, pooled, std::move(isBlob));
        std::vector<TRowValue> values(static_cast<size_t>(own));
        std::vector<quint32> ids(static_cast<size_t>(pooled));
        // A read cancelled before its result began stops here, before its first row.
        if (cancel && cancel->load())
            rows.cancelled = true;
        // When the read was cancelled before its first row, the condition yields nullptr without
        // fetching anything.
        while (MYSQL_ROW row = rows.cancelled ? nullptr : mysql_fetch_row(res)) {
            // The check runs after a row is fetched: with maxRows 3 the fourth row is fetched,
            // dropped, and only three rows are stored.
            if (maxRows > 0 && rows.store.Count() >= maxRows) {
                rows.truncated = true; // the rest is read and dropped by FinishResult
                break;
            }
            const unsigned long *lengths = mysql_fetch_lengths(res);
            for (int i = 0; i < own; ++i)
                values[size_t(i)] = row[i] ? TRowValue(QByteArrayView(row[i], qsizetype(lengths[i]))) : std::nullopt;
            if (filler)
                filler->Fill(values.data(), ids.data(), rows.store.Pool());
            rows.store.Append(values.data(), ids.data());
            // Only the flag itself is read, so relaxed ordering is enough.
            if (cancel && cancel->load(std::memory_order_relaxed)) {
                rows.cancelled = true;
                break;
            }
        }
        // mysql_fetch_row returns null both at the end and on an error, and errno tells the two
        // apart. After a cancel an error is expected from a killed statement, so it is not raised.
        if (!rows.cancelled && mysql_errno(connection.Handle()) != 0)
            connection.RaiseError(sql);
    } catch (...) {
        try {
            // The rest of the result is drained so the connection can take the next statement; an
            // error from that is swallowed so the original exception is the one that propagates.
            connection.FinishResult(res);
        } catch (...) {
        }
        throw;
    }
    if (rows.cancelled) {
        // What the server still sends is of no use; a killed statement ends it with an error.
        try {
            connection.FinishResult(res);
        } catch (...) {
        }
        return rows;
    }
    // On the normal path an error reported while draining the remaining results reaches the
    // caller.
    connection.FinishResult(res);
    return rows;
}

// The statement without its closing semicolons when it is a plain SELECT that can be limited or
// wrapped (no LIMIT, locking or INTO clause of its own at the end); else an empty text.
static QString PlainSelect(const QString &sql)
{
    QString text = sql.trimmed();
    // Trailing semicolons are removed repeatedly: "select 1 ;;" becomes "select 1".
    while (text.endsWith(';'))
        text = text.chopped(1).trimmed();
    static const QRegularExpression select(QStringLiteral("^\\(*\\s*select\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The pattern is anchored only at the end, so a LIMIT inside a subquery does not count; "…
    // LIMIT 10, 20" or "… FOR UPDATE NOWAIT" rejects the text.
    static const QRegularExpression tail(
        QStringLiteral("\\b(limit\\s+\\d+(\\s*(,|offset)\\s*\\d+)?|for\\s+update(\\s+\\w+)?|"
                       "lock\\s+in\\s+share\\s+mode|into\\s+\\S+)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    if (!select.match(text).hasMatch() || tail.match(text).hasMatch())
        return QString();
    return text;
}

QString FirstRowsStatement(const QString &sql, int count)
{
    const QString text = PlainSelect(sql);
    // An empty result tells the caller that the statement cannot be limited.
    if (text.isEmpty())
        return text;
    // On a line of its own: a comment at the end of the statement cannot swallow it.
    return text + QStringLiteral("\nLIMIT ") + QString::number(count);
}

QString KeyedRowStatement(const QString &sql, const QStringList &keys)
{
    const QString text = PlainSelect(sql);
    if (text.isEmpty() || keys.isEmpty())
        return QString();
    QStringList conditions;
    for (const QString &key : keys) {
        // Keys are quoted with backticks, so a key containing one is refused outright.
        if (key.isEmpty() || key.contains('`'))
            return QString();
        // Example: keys {"id"} give "SELECT list_row.* FROM (<select>) AS list_row WHERE
        // list_row.`id` = :id", with the value supplied as parameter :id.
        conditions << QStringLiteral("list_row.`") + key + QStringLiteral("` = :") + key;
    }
    // The server merges the derived table into the outer query (or pushes the key condition into
    // it), so the key's index finds the one row instead of the whole list being read.
    return QStringLiteral("SELECT list_row.* FROM (\n") + text + QStringLiteral("\n) AS list_row WHERE ") +
           conditions.join(QStringLiteral(" AND "));
}

TDatasetRows TDataset::FetchRows(const QString &sql) const
{
    if (!FConnection)
        throw EDatabaseError(0, QStringLiteral("Dataset tidak memiliki koneksi"));
    // The check looks at the dataset's own FSQL rather than the sql argument.
    if (FSQL.trimmed().isEmpty())
        throw EDatabaseError(0, QStringLiteral("Perintah SQL dataset masih kosong"));
    // No cancel flag, no row limit and no begin callback are passed to this synchronous read.
    return FetchDatasetRows(*FConnection, sql, nullptr, 0, {}, FClientColumns.get());
}

void TDataset::InstallRows(TDatasetRows &&rows)
{
    BuildFields(rows.fields);
    // Serials keep rising across loads and start at 1, so no two records get the same serial and 0
    // can mean "no row" in TBookmark.
    for (int i = 0; i < rows.store.Count(); ++i)
        rows.store.SetSerial(i, FNextSerial++);
    // The old store stays alive in previous until it is freed below or at the end of the function.
    TRowStore previous = std::exchange(FRows, std::move(rows.store));
    FReadyMatches = std::move(rows.matches);
    FReadyFilter = std::move(rows.matchedText);
    // Giving the memory of a long list back to the system takes tens of milliseconds (the pages
    // of every block are freed): it is done on a pool thread so that a list taking over fresh
    // rows does not hold up the screen.
    if (previous.Count() > 10000) {
        // The shared_ptr moves ownership into the pool task; smaller stores are freed right here
        // when previous goes out of scope.
        auto held = std::make_shared<TRowStore>(std::move(previous));
        QThreadPool::globalInstance()->start([held = std::move(held)]() mutable { held.reset(); });
    }
}

void TDataset::Open()
{
    if (Active())
        return;
    // If FetchRows throws, OpenWith is never reached and the dataset stays closed.
    OpenWith(FetchRows(ExpandedSQL()));
}

bool TDataset::OpenFirstRows(int count)
{
    // Closing first also keeps Open, called below, from returning early.
    Close();
    // One extra row shows whether more rows exist: count 50 sends LIMIT 51; 51 rows back are cut
    // to 50 and false is returned, while 50 or fewer return true.
    const QString limited = FirstRowsStatement(ExpandedSQL(), count + 1);
    if (limited.isEmpty()) {
        Open();
        return true;
    }
    TDatasetRows rows = FetchRows(limited);
    const bool complete = rows.store.Count() <= count;
    if (!complete)
        rows.store.Truncate(count);
    OpenWith(std::move(rows));
    return complete;
}

void TDataset::TakeRows(TDatasetRows &&rows)
{
    if (Active())
        RefreshWith(std::move(rows));
    else
        OpenWith(std::move(rows));
}

void TDataset::OpenWith(TDatasetRows &&rows)
{
    InstallRows(std::move(rows));
    FOldData.clear();
    FInsertedRecord = -1;
    FState = dsBrowse;
    Rebuild();
    // FCurrent is reset so the forced SetCurrentRow starts from no current row.
    FCurrent = -1;
    SetCurrentRow(FView.empty() ? -1 : 0, true);
    FBof = true;
    FEof = FView.empty();
    if (!ControlsDisabled()) {
        emit stateChanged(FState);
        emit dataReset();
    }
    // afterOpen is sent even while controls are disabled; only the view signals are held back.
    emit afterOpen();
}

void TDataset::Close()
{
    if (!Active())
        return;
    // A fresh store releases every loaded row.
    FRows = TRowStore();
    FView.clear();
    FCurrent = -1;
    FBof = FEof = true;
    FOldData.clear();
    FInsertedRecord = -1;
    FState = dsInactive;
    if (!ControlsDisabled()) {
        emit stateChanged(FState);
        emit dataReset();
        emit currentRowChanged(-1);
    }
    emit afterClose();
}

void TDataset::Refresh()
{
    if (!Active()) {
        Open();
        return;
    }
    if (Editing())
        Cancel();
    RefreshWith(FetchRows(ExpandedSQL()));
}

void TDataset::RefreshWith(TDatasetRows &&rows)
{
    // Checked again because TakeRows comes here directly, without passing through Refresh.
    if (Editing())
        Cancel();
    const int oldRow = FCurrent;
    QList<QByteArray> key;
    // The key is taken before InstallRows replaces the store it is read from.
    if (FCurrent >= 0)
        key = KeyOf(FView[size_t(FCurrent)]);
    InstallRows(std::move(rows));
    Rebuild();
    int row = -1;
    if (!key.isEmpty()) {
        const int ri = FindRecordByKey(key);
        if (ri >= 0)
            row = ViewIndexOfRecord(ri);
    }
    // Without a match the row number is kept but clamped: old row 120 in a new list of 100 rows
    // becomes 99; an empty list gives -1.
    if (row < 0 && !FView.empty())
        row = qBound(0, oldRow, int(FView.size()) - 1);
    FCurrent = -1;
    SetCurrentRow(row, true);
    if (!ControlsDisabled())
        emit dataReset();
    emit afterRefresh();
}

QByteArray TDataset::CurrentRaw(int field, bool *isNull) const
{
    // Out of range, or no current row, reads as null with an empty value.
    if (FCurrent < 0 || field < 0 || field >= FieldCount()) {
        if (isNull)
            *isNull = true;
        return QByteArray();
    }
    return FRows.Value(FView[size_t(FCurrent)], field, isNull).toByteArray();
}

QByteArray TDataset::OldRaw(int field, bool *isNull) const
{
    // In edit state the old value comes from the copy saved at Edit; an inserted row has no old
    // value and reads as null.
    if (FState == dsEdit)
        return FRows.SavedValue(FOldData, field, isNull).toByteArray();
    if (FState == dsInsert) {
        if (isNull)
            *isNull = true;
        return QByteArray();
    }
    return CurrentRaw(field, isNull);
}

void TDataset::SetCurrentRaw(int field, const QByteArray &text, bool isNull)
{
    if (!Editing())
        throw EDatabaseError(0, QStringLiteral("Dataset tidak sedang diubah atau ditambah"));
    // A field out of range is ignored without an error, though the state check above does throw.
    if (FCurrent < 0 || field < 0 || field >= FieldCount())
        return;
    FRows.SetValue(FView[size_t(FCurrent)], field, text, isNull);
    if (!ControlsDisabled()) {
        emit dataChanged(FFields[size_t(field)].get());
        emit rowUpdated(FCurrent);
    }
}

QByteArray TDataset::RawValue(int row, int field) const
{
    if (row < 0 || row >= RecordCount())
        return QByteArray();
    return FRows.Value(FView[size_t(row)], field).toByteArray();
}

QByteArray TDataset::RecordRawValue(int recordIndex, int field, bool *isNull) const
{
    return FRows.Value(recordIndex, field, isNull).toByteArray();
}

bool TDataset::IsNullAt(int row, int field) const
{
    // A row out of range counts as null.
    if (row < 0 || row >= RecordCount())
        return true;
    bool isNull = true;
    FRows.Value(FView[size_t(row)], field, &isNull);
    return isNull;
}

QVariant TDataset::ValueAt(int row, int field) const
{
    if (row < 0 || row >= RecordCount() || field < 0 || field >= FieldCount())
        return QVariant();
    bool isNull = true;
    const QByteArrayView v = FRows.Value(FView[size_t(row)], field, &isNull);
    // The field converts the raw text according to its data type.
    return FFields[size_t(field)]->ToVariant(v.toByteArray(), isNull);
}

QString TDataset::DisplayTextAt(int row, int field) const
{
    if (row < 0 || row >= RecordCount() || field < 0 || field >= FieldCount())
        return QString();
    bool isNull = true;
    const QByteArrayView v = FRows.Value(FView[size_t(row)], field, &isNull);
    return FFields[size_t(field)]->FormatText(v.toByteArray(), isNull);
}

void TDataset::SetState(NDatasetState state)
{
    // Setting the same state again sends no signal.
    if (FState == state)
        return;
    FState = state;
    if (!ControlsDisabled())
        emit stateChanged(state);
}
