#include "Dataset.h"

#include "Connection.h"
#include "DatasetRecord.h"
#include "DatasetRows.h"
#include "ClientColumns.h"
#include "SqlLiteral.h"
#include "util/Errors.h"

#include <mysql.h>

#include <QRegularExpression>
#include <QThreadPool>

#include <cstring>

// A record is one buffer: for each field a 32-bit end offset into the value area (the top bit
// flags NULL), then the values one after the other.
static constexpr quint32 NullBit = 0x80000000u;

static inline quint32 EndOf(const char *data, int field)
{
    quint32 v;
    std::memcpy(&v, data + 4 * field, 4);
    return v;
}

QByteArrayView RecordField(const QByteArray &data, int fieldCount, int field, bool *isNull)
{
    if (data.isEmpty() || field < 0 || field >= fieldCount) {
        if (isNull)
            *isNull = true;
        return QByteArrayView();
    }
    const char *p = data.constData();
    const quint32 end = EndOf(p, field);
    const quint32 begin = field == 0 ? 0 : (EndOf(p, field - 1) & ~NullBit);
    if (isNull)
        *isNull = (end & NullBit) != 0;
    const char *values = p + 4 * fieldCount;
    return QByteArrayView(values + begin, qsizetype((end & ~NullBit) - begin));
}

QByteArray TDataset::MakeRecord(const std::vector<QByteArray> &values, const std::vector<bool> &nulls)
{
    const int n = int(values.size());
    qsizetype total = 4 * n;
    for (const QByteArray &v : values)
        total += v.size();
    QByteArray data(total, Qt::Uninitialized);
    char *p = data.data();
    char *out = p + 4 * n;
    quint32 end = 0;
    for (int i = 0; i < n; ++i) {
        const QByteArray &v = values[size_t(i)];
        if (!nulls[size_t(i)] && !v.isEmpty()) {
            std::memcpy(out, v.constData(), size_t(v.size()));
            out += v.size();
            end += quint32(v.size());
        }
        const quint32 flagged = end | (nulls[size_t(i)] ? NullBit : 0);
        std::memcpy(p + 4 * i, &flagged, 4);
    }
    data.truncate(out - p);
    return data;
}

TDataset::TDataset(TConnection *connection, QObject *parent) : QObject(parent), FConnection(connection) {}

TDataset::~TDataset() = default;

void TDataset::SetSQL(const QString &sql)
{
    if (Active())
        Close();
    FSQL = sql;
}

void TDataset::SetParam(const QString &name, const QVariant &value)
{
    FParams.insert(name.toLower(), value);
}

QString TDataset::ExpandedSQL() const
{
    if (FParams.isEmpty())
        return FSQL;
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
        return f.length == 1 ? ftBoolean : ftSmallint;
    case MYSQL_TYPE_SHORT:
        return (f.flags & UNSIGNED_FLAG) ? ftWord : ftSmallint;
    case MYSQL_TYPE_YEAR:
        return ftSmallint;
    case MYSQL_TYPE_INT24:
        return ftInteger;
    case MYSQL_TYPE_LONG:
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
        return binary ? ftBlob : ftMemo;
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_GEOMETRY:
        return ftBlob;
    case MYSQL_TYPE_JSON:
        return ftMemo;
    default:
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
        f.size = int(text ? d.length / 4 : d.length); // utf8mb4 results: 4 bytes per character
        f.decimals = int(d.decimals);
        f.nullable = !(d.flags & NOT_NULL_FLAG);
        f.primaryKey = (d.flags & PRI_KEY_FLAG) != 0;
        f.autoIncrement = (d.flags & AUTO_INCREMENT_FLAG) != 0;
        f.isUnsigned = (d.flags & UNSIGNED_FLAG) != 0;
        f.tableName = QString::fromUtf8(d.org_table, int(d.org_table_length));
        f.originName = QString::fromUtf8(d.org_name, int(d.org_name_length));
        f.tableAlias = QString::fromUtf8(d.table, int(d.table_length));
    }
    return fields;
}

void TDataset::BuildFields(const std::vector<TFieldDef> &defs)
{
    const int n = int(defs.size());
    bool same = int(FFields.size()) == n;
    for (int i = 0; same && i < n; ++i)
        same = FFields[size_t(i)]->FName == defs[size_t(i)].name;
    if (!same) {
        FFields.clear();
        for (int i = 0; i < n; ++i)
            FFields.push_back(std::make_unique<TField>(this, i));
    }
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
    if (!res)
        throw EDatabaseError(0, QStringLiteral("Perintah SQL tidak menghasilkan data"), sql);
    if (resultBegun)
        resultBegun();
    TDatasetRows rows;
    try {
        rows.fields = FieldDefs(res);
        const int own = int(rows.fields.size());
        std::vector<TRowValue> values;
        std::vector<std::optional<QByteArray>> added;
        if (filler) {
            const std::vector<TFieldDef> more = filler->Bind(rows.fields);
            rows.fields.insert(rows.fields.end(), more.begin(), more.end());
            values.resize(size_t(own));
            added.resize(more.size());
        }
        const int n = int(rows.fields.size());
        // A read cancelled before its result began stops here, before its first row.
        if (cancel && cancel->load())
            rows.cancelled = true;
        while (MYSQL_ROW row = rows.cancelled ? nullptr : mysql_fetch_row(res)) {
            if (maxRows > 0 && int(rows.records.size()) >= maxRows) {
                rows.truncated = true; // the rest is read and dropped by FinishResult
                break;
            }
            const unsigned long *lengths = mysql_fetch_lengths(res);
            qsizetype total = 4 * n;
            for (int i = 0; i < own; ++i)
                total += qsizetype(lengths[i]);
            if (filler) {
                for (int i = 0; i < own; ++i)
                    values[size_t(i)] = row[i] ? TRowValue(QByteArrayView(row[i], qsizetype(lengths[i]))) : std::nullopt;
                filler->Fill(values.data(), added.data());
                for (const std::optional<QByteArray> &v : added)
                    total += v ? v->size() : 0;
            }
            QByteArray data(total, Qt::Uninitialized);
            char *p = data.data();
            char *out = p + 4 * n;
            quint32 end = 0;
            for (int i = 0; i < n; ++i) {
                const char *from = nullptr;
                quint32 length = 0;
                if (i < own) {
                    from = row[i];
                    length = quint32(lengths[i]);
                } else if (const std::optional<QByteArray> &v = added[size_t(i - own)]) {
                    from = v->constData();
                    length = quint32(v->size());
                }
                quint32 flagged;
                if (from) {
                    std::memcpy(out, from, length);
                    out += length;
                    end += length;
                    flagged = end;
                } else {
                    flagged = end | NullBit;
                }
                std::memcpy(p + 4 * i, &flagged, 4);
            }
            rows.records.push_back(std::move(data));
            if (cancel && cancel->load(std::memory_order_relaxed)) {
                rows.cancelled = true;
                break;
            }
        }
        if (!rows.cancelled && mysql_errno(connection.Handle()) != 0)
            connection.RaiseError(sql);
    } catch (...) {
        try {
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
    connection.FinishResult(res);
    // The search text of every row is prepared now, so a keystroke in the search box is one
    // scan over ready texts.
    std::vector<char> isBlob(rows.fields.size());
    for (size_t i = 0; i < rows.fields.size(); ++i)
        isBlob[i] = rows.fields[i].dataType == ftBlob;
    rows.search.reserve(rows.records.size());
    for (const QByteArray &data : rows.records)
        rows.search.push_back(BuildSearchText(data, isBlob));
    return rows;
}

// The statement without its closing semicolons when it is a plain SELECT that can be limited or
// wrapped (no LIMIT, locking or INTO clause of its own at the end); else an empty text.
static QString PlainSelect(const QString &sql)
{
    QString text = sql.trimmed();
    while (text.endsWith(';'))
        text = text.chopped(1).trimmed();
    static const QRegularExpression select(QStringLiteral("^\\(*\\s*select\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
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
        if (key.isEmpty() || key.contains('`'))
            return QString();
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
    if (FSQL.trimmed().isEmpty())
        throw EDatabaseError(0, QStringLiteral("Perintah SQL dataset masih kosong"));
    return FetchDatasetRows(*FConnection, sql, nullptr, 0, {}, FClientColumns.get());
}

void TDataset::InstallRows(TDatasetRows &&rows)
{
    BuildFields(rows.fields);
    std::vector<TRecord> records(rows.records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].data = std::move(rows.records[i]);
        records[i].serial = FNextSerial++;
    }
    if (rows.search.size() != records.size())
        rows.search.assign(records.size(), QByteArray()); // prepared on first use
    std::swap(FRecords, records);
    std::swap(FFilterCache, rows.search);
    FReadyMatches = std::move(rows.matches);
    FReadyFilter = std::move(rows.matchedText);
    // Freeing the previous rows of a long list takes tens of milliseconds (a block per row and
    // per search text): it is done on a pool thread so that a list taking over fresh rows does
    // not hold up the screen.
    if (records.size() > 10000) {
        auto previous = std::make_shared<std::pair<std::vector<TRecord>, std::vector<QByteArray>>>(
            std::move(records), std::move(rows.search));
        QThreadPool::globalInstance()->start([held = std::move(previous)]() mutable { held.reset(); });
    }
}

void TDataset::Open()
{
    if (Active())
        return;
    OpenWith(FetchRows(ExpandedSQL()));
}

bool TDataset::OpenFirstRows(int count)
{
    Close();
    const QString limited = FirstRowsStatement(ExpandedSQL(), count + 1);
    if (limited.isEmpty()) {
        Open();
        return true;
    }
    TDatasetRows rows = FetchRows(limited);
    const bool complete = int(rows.records.size()) <= count;
    if (!complete) {
        rows.records.resize(size_t(count));
        rows.search.resize(size_t(count));
    }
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
    FCurrent = -1;
    SetCurrentRow(FView.empty() ? -1 : 0, true);
    FBof = true;
    FEof = FView.empty();
    if (!ControlsDisabled()) {
        emit stateChanged(FState);
        emit dataReset();
    }
    emit afterOpen();
}

void TDataset::Close()
{
    if (!Active())
        return;
    FRecords.clear();
    FFilterCache.clear();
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
    if (Editing())
        Cancel();
    const int oldRow = FCurrent;
    QList<QByteArray> key;
    quint64 serial = 0;
    if (FCurrent >= 0) {
        key = KeyOf(FRecords[size_t(FView[size_t(FCurrent)])].data);
        serial = FRecords[size_t(FView[size_t(FCurrent)])].serial;
    }
    (void)serial;
    InstallRows(std::move(rows));
    Rebuild();
    int row = -1;
    if (!key.isEmpty()) {
        const int ri = FindRecordByKey(key);
        if (ri >= 0)
            row = ViewIndexOfRecord(ri);
    }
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
    if (FCurrent < 0 || field < 0 || field >= FieldCount()) {
        if (isNull)
            *isNull = true;
        return QByteArray();
    }
    return RecordField(FRecords[size_t(FView[size_t(FCurrent)])].data, FieldCount(), field, isNull).toByteArray();
}

QByteArray TDataset::OldRaw(int field, bool *isNull) const
{
    if (FState == dsEdit)
        return RecordField(FOldData, FieldCount(), field, isNull).toByteArray();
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
    if (FCurrent < 0 || field < 0 || field >= FieldCount())
        return;
    const int ri = FView[size_t(FCurrent)];
    QByteArray &data = FRecords[size_t(ri)].data;
    const int n = FieldCount();
    std::vector<QByteArray> values(static_cast<size_t>(n));
    std::vector<bool> nulls(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        bool null = false;
        if (i == field) {
            values[size_t(i)] = isNull ? QByteArray() : text;
            nulls[size_t(i)] = isNull;
        } else {
            values[size_t(i)] = RecordField(data, n, i, &null).toByteArray();
            nulls[size_t(i)] = null;
        }
    }
    data = MakeRecord(values, nulls);
    FFilterCache[size_t(ri)].clear();
    if (!ControlsDisabled()) {
        emit dataChanged(FFields[size_t(field)].get());
        emit rowUpdated(FCurrent);
    }
}

QByteArray TDataset::RawValue(int row, int field) const
{
    if (row < 0 || row >= RecordCount())
        return QByteArray();
    return RecordField(FRecords[size_t(FView[size_t(row)])].data, FieldCount(), field, nullptr).toByteArray();
}

QByteArray TDataset::RecordRawValue(int recordIndex, int field, bool *isNull) const
{
    if (recordIndex < 0 || recordIndex >= int(FRecords.size()) || field < 0 || field >= FieldCount()) {
        if (isNull)
            *isNull = true;
        return QByteArray();
    }
    return RecordField(FRecords[size_t(recordIndex)].data, FieldCount(), field, isNull).toByteArray();
}

bool TDataset::IsNullAt(int row, int field) const
{
    if (row < 0 || row >= RecordCount())
        return true;
    bool isNull = true;
    RecordField(FRecords[size_t(FView[size_t(row)])].data, FieldCount(), field, &isNull);
    return isNull;
}

QVariant TDataset::ValueAt(int row, int field) const
{
    if (row < 0 || row >= RecordCount() || field < 0 || field >= FieldCount())
        return QVariant();
    bool isNull = true;
    const QByteArrayView v = RecordField(FRecords[size_t(FView[size_t(row)])].data, FieldCount(), field, &isNull);
    return FFields[size_t(field)]->ToVariant(v.toByteArray(), isNull);
}

QString TDataset::DisplayTextAt(int row, int field) const
{
    if (row < 0 || row >= RecordCount() || field < 0 || field >= FieldCount())
        return QString();
    bool isNull = true;
    const QByteArrayView v = RecordField(FRecords[size_t(FView[size_t(row)])].data, FieldCount(), field, &isNull);
    return FFields[size_t(field)]->FormatText(v.toByteArray(), isNull);
}

void TDataset::SetState(NDatasetState state)
{
    if (FState == state)
        return;
    FState = state;
    if (!ControlsDisabled())
        emit stateChanged(state);
}
