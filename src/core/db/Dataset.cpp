#include "Dataset.h"

#include "Connection.h"
#include "DatasetRecord.h"
#include "SqlLiteral.h"
#include "util/Errors.h"

#include <mysql.h>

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

void TDataset::BuildFields(st_mysql_res *result)
{
    const int n = int(mysql_num_fields(result));
    const MYSQL_FIELD *defs = mysql_fetch_fields(result);
    bool same = int(FFields.size()) == n;
    for (int i = 0; same && i < n; ++i)
        same = FFields[size_t(i)]->FName == QString::fromUtf8(defs[i].name);
    if (!same) {
        FFields.clear();
        for (int i = 0; i < n; ++i)
            FFields.push_back(std::make_unique<TField>(this, i));
    }
    for (int i = 0; i < n; ++i) {
        const MYSQL_FIELD &d = defs[i];
        TField &f = *FFields[size_t(i)];
        f.FName = QString::fromUtf8(d.name);
        f.FMySQLType = int(d.type);
        f.FDataType = MapType(d);
        const bool text = f.FDataType == ftString || f.FDataType == ftMemo;
        f.FSize = int(text ? d.length / 4 : d.length); // utf8mb4 results: 4 bytes per character
        f.FDecimals = int(d.decimals);
        f.FNullable = !(d.flags & NOT_NULL_FLAG);
        f.FPrimaryKey = (d.flags & PRI_KEY_FLAG) != 0;
        f.FAutoIncrement = (d.flags & AUTO_INCREMENT_FLAG) != 0;
        f.FUnsigned = (d.flags & UNSIGNED_FLAG) != 0;
        f.FTableName = QString::fromUtf8(d.org_table, int(d.org_table_length));
        f.FOriginName = QString::fromUtf8(d.org_name, int(d.org_name_length));
        f.FTableAlias = QString::fromUtf8(d.table, int(d.table_length));
    }
}

void TDataset::LoadRows()
{
    if (!FConnection)
        throw EDatabaseError(0, QStringLiteral("Dataset tidak memiliki koneksi"));
    if (FSQL.trimmed().isEmpty())
        throw EDatabaseError(0, QStringLiteral("Perintah SQL dataset masih kosong"));
    const QString sql = ExpandedSQL();
    MYSQL_RES *res = FConnection->Query(sql);
    if (!res)
        throw EDatabaseError(0, QStringLiteral("Perintah SQL tidak menghasilkan data"), sql);
    std::vector<TRecord> records;
    try {
        BuildFields(res);
        const int n = int(mysql_num_fields(res));
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            const unsigned long *lengths = mysql_fetch_lengths(res);
            qsizetype total = 4 * n;
            for (int i = 0; i < n; ++i)
                total += qsizetype(lengths[i]);
            TRecord rec;
            rec.data = QByteArray(total, Qt::Uninitialized);
            char *p = rec.data.data();
            char *out = p + 4 * n;
            quint32 end = 0;
            for (int i = 0; i < n; ++i) {
                quint32 flagged;
                if (row[i]) {
                    std::memcpy(out, row[i], lengths[i]);
                    out += lengths[i];
                    end += quint32(lengths[i]);
                    flagged = end;
                } else {
                    flagged = end | NullBit;
                }
                std::memcpy(p + 4 * i, &flagged, 4);
            }
            rec.serial = FNextSerial++;
            records.push_back(std::move(rec));
        }
        if (mysql_errno(FConnection->Handle()) != 0)
            FConnection->RaiseError(sql);
    } catch (...) {
        try {
            FConnection->FinishResult(res);
        } catch (...) {
        }
        throw;
    }
    FConnection->FinishResult(res);
    // The search text of every row is prepared now, so a keystroke in the search box is one
    // scan over ready texts.
    std::vector<char> isBlob(FFields.size());
    for (size_t i = 0; i < FFields.size(); ++i)
        isBlob[i] = FFields[i]->DataType() == ftBlob;
    std::vector<QByteArray> search;
    search.reserve(records.size());
    for (const TRecord &rec : records)
        search.push_back(BuildSearchText(rec.data, isBlob));
    FRecords = std::move(records);
    FFilterCache = std::move(search);
}

void TDataset::Open()
{
    if (Active())
        return;
    LoadRows();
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
    const int oldRow = FCurrent;
    QList<QByteArray> key;
    quint64 serial = 0;
    if (FCurrent >= 0) {
        key = KeyOf(FRecords[size_t(FView[size_t(FCurrent)])].data);
        serial = FRecords[size_t(FView[size_t(FCurrent)])].serial;
    }
    (void)serial;
    LoadRows();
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
