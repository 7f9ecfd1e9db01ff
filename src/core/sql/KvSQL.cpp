/*
 * The caller fills the public fields and rows. InsertSQL, InsertSelectSQL and UpdateSQL each read
 * them without changing the object, and each returns an empty string when its inputs are
 * incomplete. TListBuilder joins each list and breaks long lines. ValueText applies AutoQuote to
 * every value, and DuplicateText writes the ON DUPLICATE KEY UPDATE tail for the two upsert modes.
 */
#include "KvSQL.h"

#include "core/util/Errors.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString TAB = QStringLiteral("\t");
const int LineLimit = 50;

// Joins items with a separator; once the counted length on the current line exceeds the limit,
// the next item starts a new line (CRLF TAB after the separator). The counted length of an item
// is given by the caller (it may differ from the written text, e.g. the raw value before quoting).
class TListBuilder {
public:
    explicit TListBuilder(const QString &separator) : FSeparator(separator) {}

    // The break is decided before an item is written, from the length counted since the last
    // break, so the separator stays at the end of the broken line. With items counted 20 each, the
    // counter reads 60 before the fourth item, so each line holds three items.
    void Add(const QString &item, qsizetype countedLength)
    {
        if (FCount > 0) {
            FText += FSeparator;
            if (FCounter > LineLimit) {
                FText += CRLF + TAB;
                FCounter = 0;
            }
        }
        FText += item;
        FCounter += countedLength;
        ++FCount;
    }

    bool IsEmpty() const { return FCount == 0; }
    const QString &Text() const { return FText; }

private:
    QString FSeparator;
    QString FText;
    qsizetype FCounter = 0;
    int FCount = 0;
};

} // namespace

void TKvSQL::Clear()
{
    TableName.clear();
    Fields.clear();
    WhereFields.clear();
    WhereValues.clear();
    KeyFields.clear();
    ExtraWhere.clear();
    SelectText.clear();
    ClearValues();
    AutoQuote = false;
    Mode = smInsert;
}

int TKvSQL::AddValues(const QStringList &values)
{
    Rows.append(values);
    return int(Rows.size()) - 1;
}

void TKvSQL::DeleteValues(int index)
{
    if (index < 0 || index >= Rows.size())
        throw EInvError(QString("TKvSQL.DeleteValues: indeks baris %1 di luar jangkauan (jumlah baris %2)")
                            .arg(index)
                            .arg(Rows.size()));
    Rows.removeAt(index);
}

void TKvSQL::ClearValues()
{
    for (qsizetype i = Rows.size() - 1; i >= 0; --i)
        Rows.removeAt(i);
}

QString TKvSQL::ValueText(const QString &value) const
{
    // A value equal to null in any case stays bare, so the column receives SQL NULL. Every other
    // value gets its single quotes doubled and is wrapped, so O'Brien becomes 'O''Brien'. Without
    // AutoQuote the text must already be valid SQL.
    if (AutoQuote && value.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0) {
        QString quoted = value;
        quoted.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + quoted + QLatin1Char('\'');
    }
    return value;
}

QString TKvSQL::DuplicateText(bool qualified) const
{
    if (Mode != smUpsert && Mode != smUpsertAdd)
        return QString();
    TListBuilder list(QStringLiteral(", "));
    for (const QString &field : Fields) {
        // Key columns are left out. With Fields {id, nomor} and KeyFields {id} the list is only
        // nomor=VALUES(nomor), or nomor=nomor+VALUES(nomor) in smUpsertAdd.
        if (KeyFields.contains(field, Qt::CaseInsensitive))
            continue;
        const QString name = qualified ? TableName + QLatin1Char('.') + field : field;
        // The plain form's length is counted in both modes, so line breaks fall at the same items
        // in either upsert mode.
        const QString counted = name + QLatin1String("=VALUES(") + name + QLatin1Char(')');
        const QString item = Mode == smUpsert
                                 ? counted
                                 : name + QLatin1Char('=') + name + QLatin1String("+VALUES(") + name + QLatin1Char(')');
        list.Add(item, counted.size());
    }
    // When every column is a key there is nothing to update, and the statement ends without an ON
    // DUPLICATE KEY UPDATE clause.
    if (list.IsEmpty())
        return QString();
    return CRLF + QLatin1String("ON DUPLICATE KEY UPDATE ") + CRLF + TAB + list.Text();
}

QString TKvSQL::InsertSQL() const
{
    if (TableName.trimmed().isEmpty() || Fields.isEmpty() || Rows.isEmpty())
        return QString();

    QString rows;
    for (qsizetype r = 0; r < Rows.size(); ++r) {
        TListBuilder values(QStringLiteral(", "));
        // Lines break by the raw value length, so quotes added by ValueText do not count toward
        // the limit.
        for (const QString &value : Rows.at(r))
            values.Add(ValueText(value), value.size());
        if (r > 0)
            rows += QLatin1Char(',') + CRLF + TAB;
        rows += QLatin1Char('(') + values.Text() + QLatin1Char(')');
    }

    const QString columns = QLatin1Char('(') + Fields.join(QStringLiteral(", ")) + QLatin1Char(')');
    // The upsert modes also start with a plain INSERT; they differ only in the tail from
    // DuplicateText.
    const QString start = Mode == smInsertIgnore ? QStringLiteral("INSERT IGNORE ") : QStringLiteral("INSERT ");
    return start + QLatin1String("INTO ") + TableName + QLatin1Char(' ') + CRLF + TAB + columns + CRLF +
           QLatin1String(" VALUES ") + CRLF + TAB + rows + DuplicateText(false);
}

QString TKvSQL::InsertSelectSQL() const
{
    if (TableName.trimmed().isEmpty() || Fields.isEmpty())
        return QString();
    const QString columns = QLatin1Char('(') + Fields.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString start = Mode == smInsertIgnore ? QStringLiteral("INSERT IGNORE ") : QStringLiteral("INSERT ");
    return start + QLatin1String("INTO ") + TableName + QLatin1Char(' ') + CRLF + TAB + columns + CRLF +
           SelectText + CRLF + DuplicateText(true);
}

QString TKvSQL::UpdateSQL() const
{
    if (TableName.trimmed().isEmpty() || Fields.isEmpty() || Rows.isEmpty())
        return QString();
    // Only the first row supplies the SET values; further rows are not read.
    const QStringList &row = Rows.first();
    if (row.size() != Fields.size())
        return QString();
    if (WhereFields.size() != WhereValues.size())
        return QString();

    TListBuilder set(QStringLiteral(", "));
    for (qsizetype i = 0; i < Fields.size(); ++i) {
        const QString &name = Fields.at(i);
        const QString &value = row.at(i);
        set.Add(name + QLatin1Char('=') + ValueText(value), name.size() + 1 + value.size());
    }

    TListBuilder where(QStringLiteral(" AND "));
    for (qsizetype j = 0; j < WhereFields.size(); ++j) {
        const QString &name = WhereFields.at(j);
        const QString &value = WhereValues.at(j);
        where.Add(name + QLatin1Char('=') + ValueText(value), name.size() + 1 + value.size());
    }

    QString text = QLatin1String("UPDATE ") + TableName + QLatin1String(" SET ") + CRLF + TAB + set.Text();
    // With empty WHERE lists no WHERE line is written, so only ExtraWhere, when given, limits the
    // rows the statement changes.
    if (!where.IsEmpty())
        text += CRLF + QLatin1String("WHERE ") + where.Text();
    if (!ExtraWhere.isEmpty())
        text += CRLF + ExtraWhere;
    return text;
}
