#include "report/util/ReportFormat.h"

#include "util/Decimal.h"
#include "util/KvFunctions.h"

#include <QStringList>


QString FormatIndonesianDate(const QString &pattern, const QDateTime &value)
{
    return value.isValid() ? FormatDate(pattern, value) : QString();
}

QDateTime ReportDateTimeValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString s = value.toString().trimmed();
        if (s.size() >= 19) {
            QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (dt.isValid())
                return dt;
        }
        if (s.size() >= 10) {
            const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
            if (d.isValid())
                return QDateTime(d, QTime(0, 0));
        }
        return {};
    }
    default:
        return {};
    }
}

bool IsNumberFormat(const QString &format, int *decimals)
{
    const QString kind = format.section(':', 0, 0).trimmed().toLower();
    if (kind != QLatin1String("number"))
        return false;
    if (decimals) {
        bool ok = false;
        const int d = format.section(':', 1).trimmed().toInt(&ok);
        *decimals = ok ? qBound(0, d, MaxNumberDecimals) : 0;
    }
    return true;
}

QString FormatReportValue(const QString &format, const QVariant &value, const QString &displayText)
{
    if (format.isEmpty())
        return displayText;
    const QString kind = format.section(':', 0, 0).trimmed().toLower();
    const QString arg = format.section(':', 1);
    if (kind == QLatin1String("number")) {
        int decimals = 0;
        IsNumberFormat(format, &decimals);
        bool ok = false;
        const TDecimal d = TDecimal::FromVariant(value, &ok);
        return ok ? d.Rounded(decimals).ToIndonesian() : displayText;
    }
    if (kind == QLatin1String("date") || kind == QLatin1String("datetime")) {
        const QDateTime dt = ReportDateTimeValue(value);
        if (!dt.isValid())
            return displayText;
        QString pattern = arg;
        if (pattern.isEmpty())
            pattern = kind == QLatin1String("date") ? QStringLiteral("d MMMM yyyy") : QStringLiteral("d MMMM yyyy HH:nn");
        return FormatIndonesianDate(pattern, dt);
    }
    if (kind == QLatin1String("upper"))
        return displayText.toUpper();
    if (kind == QLatin1String("lower"))
        return displayText.toLower();
    return displayText;
}
