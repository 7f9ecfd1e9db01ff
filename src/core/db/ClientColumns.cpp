#include "ClientColumns.h"

#include "Connection.h"
#include "util/Errors.h"

#include <QHash>

#include <limits>

#include <mysql.h>

namespace {

// The length of the text without its trailing spaces (which the collations ignore); ascii tells
// whether that part is plain ASCII, whose key is the text upper-cased.
qsizetype KeyLength(QByteArrayView text, bool *ascii)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    *ascii = true;
    for (qsizetype i = 0; i < end && *ascii; ++i)
        *ascii = uchar(text[i]) < 0x80;
    return end;
}

// Upper-cases the ASCII letters of data[from, to).
void UpperAscii(char *from, char *to)
{
    for (char *c = from; c != to; ++c)
        if (*c >= 'a' && *c <= 'z')
            *c = char(*c - 'a' + 'A');
}

} // namespace

QByteArray CollationKey(QByteArrayView text)
{
    bool ascii = true;
    const qsizetype end = KeyLength(text, &ascii);
    if (ascii) {
        QByteArray key(text.data(), end);
        UpperAscii(key.data(), key.data() + key.size());
        return key;
    }
    // Letters with accents compare equal to the bare letters: decompose and drop the marks.
    const QString decomposed = QString::fromUtf8(text.first(end)).normalized(QString::NormalizationForm_D);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing &&
            c.category() != QChar::Mark_SpacingCombining)
            bare += c;
    return bare.toUpper().toUtf8();
}

void TListColumns::AddCodeName(const QString &column, const QString &table, const QStringList &tableKeys,
                               const QStringList &rowKeys, const QString &nameColumn)
{
    FOrder.push_back({ckCodeName, int(FCodeNames.size())});
    FCodeNames.push_back({column, table, nameColumn, tableKeys, rowKeys});
}

void TListColumns::AddRegionNumbers(const QString &provinceCode, const QString &regencyCode)
{
    FOrder.push_back({ckProvince, 0});
    FOrder.push_back({ckRegency, 0});
    FRegions = TRegions{provinceCode, regencyCode};
}

double ServerTextNumber(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - from;
    };
    qsizetype count = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0)
        return 0;
    qsizetype end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() > 0)
            end = i;
    }
    const QByteArray number(text.data() + start, end - start);
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok)
        return value;
    // Out of range: the server gives the largest number of its sign, or 0 for a tiny one.
    const qsizetype e = number.indexOf('e') >= 0 ? number.indexOf('e') : number.indexOf('E');
    if (e < 0 || number.mid(e + 1).toInt() < 0)
        return 0;
    return number.startsWith('-') ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
}

void TListColumns::AddComposed(const QString &column, const QStringList &parts)
{
    FOrder.push_back({ckComposed, int(FComposed.size())});
    FComposed.push_back({column, parts});
}

namespace {

// Appends one key part (CollationKey of the value) with its length first, so that parts cannot
// run into each other. Plain ASCII codes, the usual case, are written without a copy.
void AppendKeyPart(QByteArray &key, QByteArrayView value)
{
    bool ascii = true;
    const qsizetype end = KeyLength(value, &ascii);
    const QByteArray converted = ascii ? QByteArray() : CollationKey(value);
    const quint32 size = quint32(ascii ? end : converted.size());
    key.append(reinterpret_cast<const char *>(&size), sizeof size);
    if (!ascii) {
        key.append(converted);
        return;
    }
    const qsizetype at = key.size();
    key.append(value.data(), end);
    UpperAscii(key.data() + at, key.data() + key.size());
}

QString QuotedName(const QString &name) { return QLatin1Char('`') + name + QLatin1Char('`'); }

class TListFiller : public TClientRowFiller {
public:
    struct TLookup {
        TFieldDef def;                                   // the name column as the code table has it
        QHash<QByteArray, std::optional<QByteArray>> names; // by the code's keys
        QStringList rowKeys;
        std::vector<int> rowIndexes; // of rowKeys in the result
    };
    struct TPart {
        int index = -1;     // result column, or -1 for the literal
        QByteArray literal;
    };
    struct TCompose {
        QString column;
        QStringList parts;
        std::vector<TPart> bound;
    };

    std::vector<TListColumns::TColumn> order;
    std::vector<TLookup> lookups;
    std::vector<TCompose> composed;
    // The region table: each province's number as the table shows it, by number; each
    // regency's number as shown, by province and regency number.
    QStringList regionCodes; // the row's province and regency code columns
    TFieldDef provinceDef, regencyDef;
    QHash<qint64, QByteArray> provinces;
    QHash<QPair<qint64, qint64>, QByteArray> regencies;
    int provinceAt = -1, regencyAt = -1;

    std::vector<TFieldDef> Bind(const std::vector<TFieldDef> &resultFields) override
    {
        auto indexOf = [&](const QString &name) {
            for (size_t i = 0; i < resultFields.size(); ++i)
                if (resultFields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                    return int(i);
            throw EDatabaseError(0, QStringLiteral("Kolom %1 tidak ada dalam hasil perintah SQL").arg(name));
        };
        if (!regionCodes.isEmpty()) {
            provinceAt = indexOf(regionCodes[0]);
            regencyAt = indexOf(regionCodes[1]);
        }
        for (TLookup &l : lookups) {
            l.rowIndexes.clear();
            for (const QString &key : l.rowKeys)
                l.rowIndexes.push_back(indexOf(key));
        }
        inputs.clear(); // worked out again for these result columns on the first row
        std::vector<TFieldDef> added;
        for (const TListColumns::TColumn &c : order) {
            if (c.kind == TListColumns::ckCodeName) {
                added.push_back(lookups[size_t(c.index)].def);
                continue;
            }
            if (c.kind == TListColumns::ckProvince || c.kind == TListColumns::ckRegency) {
                added.push_back(c.kind == TListColumns::ckProvince ? provinceDef : regencyDef);
                continue;
            }
            TCompose &t = composed[size_t(c.index)];
            TFieldDef def;
            def.name = t.column;
            def.mysqlType = MYSQL_TYPE_VAR_STRING;
            def.dataType = ftString;
            t.bound.clear();
            for (const QString &part : t.parts) {
                TPart p;
                if (part.size() >= 2 && part.startsWith('\'') && part.endsWith('\'')) {
                    p.literal = part.mid(1, part.size() - 2).toUtf8();
                    def.size += int(part.size()) - 2;
                } else {
                    p.index = indexOf(part);
                    def.size += resultFields[size_t(p.index)].size;
                }
                t.bound.push_back(p);
            }
            added.push_back(def);
        }
        return added;
    }

    void Fill(const TRowValue *row, quint32 *ids, TValuePool &pool) override
    {
        if (inputs.size() != order.size())
            BindInputs();
        for (size_t c = 0; c < order.size(); ++c) {
            // A composed text is looked up in the pool as it is: the pool is its own cache, and
            // a code of nearly every row its own (a register's full goods code) would only
            // double in a cache of its inputs.
            if (order[c].kind == TListColumns::ckComposed) {
                FKey.resize(0);
                bool isNull = false;
                for (const TPart &p : composed[size_t(order[c].index)].bound) {
                    if (p.index < 0) {
                        FKey.append(p.literal);
                    } else if (!row[p.index]) {
                        isNull = true;
                        break;
                    } else {
                        FKey.append(row[p.index]->data(), row[p.index]->size());
                    }
                }
                ids[c] = isNull ? TValuePool::NullId : pool.Intern(FKey);
                continue;
            }
            // The column's inputs as they came (each with its length, or a NULL mark) are the
            // key of the number already given for them.
            FKey.resize(0);
            for (int i : inputs[c]) {
                const quint32 size = row[i] ? quint32(row[i]->size()) : TValuePool::NullId;
                FKey.append(reinterpret_cast<const char *>(&size), sizeof size);
                if (row[i])
                    FKey.append(row[i]->data(), row[i]->size());
            }
            QHash<QByteArray, quint32> &known = FKnown[c];
            const auto it = known.constFind(FKey);
            if (it != known.cend()) {
                ids[c] = it.value();
                continue;
            }
            const std::optional<QByteArray> value = Compute(order[c], row);
            const quint32 id = value ? pool.Intern(*value) : TValuePool::NullId;
            known.insert(FKey, id);
            ids[c] = id;
        }
    }

private:
    // The result columns each looked-up column is worked out from.
    void BindInputs()
    {
        inputs.assign(order.size(), {});
        FKnown.assign(order.size(), {});
        for (size_t c = 0; c < order.size(); ++c) {
            const TListColumns::TColumn &col = order[c];
            std::vector<int> &in = inputs[c];
            if (col.kind == TListColumns::ckProvince)
                in = {provinceAt};
            else if (col.kind == TListColumns::ckRegency)
                in = {provinceAt, regencyAt};
            else if (col.kind == TListColumns::ckCodeName)
                in = lookups[size_t(col.index)].rowIndexes;
        }
    }

    // The value of one looked-up column of the row (nullopt: NULL).
    std::optional<QByteArray> Compute(const TListColumns::TColumn &col, const TRowValue *row)
    {
        if (col.kind == TListColumns::ckProvince || col.kind == TListColumns::ckRegency) {
            const std::optional<qint64> province = WholeNumber(row[provinceAt]);
            if (col.kind == TListColumns::ckProvince) {
                if (province)
                    if (const auto it = provinces.constFind(*province); it != provinces.cend())
                        return it.value();
                return std::nullopt;
            }
            const std::optional<qint64> regency = WholeNumber(row[regencyAt]);
            if (province && regency && *regency != 0)
                if (const auto it = regencies.constFind({*province, *regency}); it != regencies.cend())
                    return it.value();
            return std::nullopt;
        }
        if (col.kind == TListColumns::ckCodeName) {
            const TLookup &l = lookups[size_t(col.index)];
            QByteArray key;
            for (int i : l.rowIndexes) {
                if (!row[i])
                    return std::nullopt;
                AppendKeyPart(key, *row[i]);
            }
            const auto it = l.names.constFind(key);
            return it != l.names.cend() ? it.value() : std::nullopt;
        }
        return std::nullopt; // composed texts are made in Fill
    }

    // The code read as a number, when it is a whole number (a region number can equal no other).
    static std::optional<qint64> WholeNumber(const TRowValue &value)
    {
        if (!value)
            return std::nullopt;
        const double d = ServerTextNumber(*value);
        if (!(d >= -9.0e15 && d <= 9.0e15) || d != double(qint64(d)))
            return std::nullopt;
        return qint64(d);
    }

    std::vector<std::vector<int>> inputs;
    std::vector<QHash<QByteArray, quint32>> FKnown; // by column: inputs -> number in the pool
    QByteArray FKey;
};

} // namespace

std::unique_ptr<TClientRowFiller> TListColumns::Prepare(TConnection &connection) const
{
    auto filler = std::make_unique<TListFiller>();
    filler->order = FOrder;
    for (const TCodeName &c : FCodeNames) {
        QStringList columns;
        for (const QString &key : c.tableKeys)
            columns << QuotedName(key);
        const QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(", ") +
                            QuotedName(c.nameColumn) + QStringLiteral(" FROM ") + QuotedName(c.table);
        const TDatasetRows rows = FetchDatasetRows(connection, sql);
        TListFiller::TLookup l;
        l.def = rows.fields.back();
        l.def.name = c.column;
        l.def.tableName.clear();
        l.def.originName.clear();
        l.def.tableAlias.clear();
        l.def.nullable = true;
        l.def.primaryKey = false;
        l.def.autoIncrement = false;
        l.rowKeys = c.rowKeys;
        const int n = int(rows.fields.size());
        l.names.reserve(qsizetype(rows.store.Count()));
        for (int r = 0; r < rows.store.Count(); ++r) {
            QByteArray key;
            bool nullKey = false;
            for (int i = 0; i + 1 < n; ++i) {
                bool isNull = false;
                const QByteArrayView value = rows.store.Value(r, i, &isNull);
                nullKey = nullKey || isNull;
                AppendKeyPart(key, value);
            }
            if (nullKey)
                continue; // a NULL key equals no code
            bool isNull = false;
            const QByteArrayView name = rows.store.Value(r, n - 1, &isNull);
            // The first row of equal keys counts; keys are unique in a code table anyway.
            if (!l.names.contains(key))
                l.names.insert(key, isNull ? std::nullopt : std::optional<QByteArray>(name.toByteArray()));
        }
        filler->lookups.push_back(std::move(l));
    }
    for (const TComposed &c : FComposed)
        filler->composed.push_back({c.column, c.parts, {}});
    if (FRegions) {
        filler->regionCodes = {FRegions->provinceCode, FRegions->regencyCode};
        const TDatasetRows rows =
            FetchDatasetRows(connection, QStringLiteral("SELECT lokasi_propinsi, lokasi_kabupatenkota FROM lokasi"));
        for (TFieldDef *def : {&filler->provinceDef, &filler->regencyDef}) {
            *def = rows.fields[def == &filler->provinceDef ? 0 : 1];
            def->nullable = true; // no region row: NULL, as the outer join gave
            def->primaryKey = false;
            def->autoIncrement = false;
            def->tableAlias = def == &filler->provinceDef ? QStringLiteral("prop") : QStringLiteral("kab");
        }
        for (int row = 0; row < rows.store.Count(); ++row) {
            const QByteArrayView province = rows.store.Value(row, 0);
            const QByteArrayView regency = rows.store.Value(row, 1);
            const qint64 p = qint64(ServerTextNumber(province));
            const qint64 r = qint64(ServerTextNumber(regency));
            if (r == 0)
                filler->provinces.insert(p, province.toByteArray());
            else
                filler->regencies.insert({p, r}, regency.toByteArray());
        }
    }
    return filler;
}
