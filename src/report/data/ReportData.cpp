/*
 * Gives the report engine's default display text and field lookup, and the reading of rows held in
 * memory.
 */
#include "report/data/ReportData.h"

#include <QDate>
#include <QDateTime>

QString TReportData::DisplayText(int row, int field) const
{
    const QVariant v = Value(row, field);
    if (v.isNull())
        return {};
    // Dates come out as year-month-day and date-times add the time. Byte arrays give no text;
    // every other type uses QVariant's own conversion.
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QByteArray:
        return {}; // pictures and other binary values have no text
    default:
        return v.toString();
    }
}

int TReportData::FieldIndex(const QString &name) const
{
    const QStringList names = FieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TMemoryReportData::Value(int row, int field) const
{
    if (row < 0 || row >= FRows.size())
        return {};
    const QVariantList &r = FRows[row];
    // A row shorter than the field list gives a null value for its missing fields, which
    // DisplayText then shows as empty text.
    return field >= 0 && field < r.size() ? r[field] : QVariant();
}
