#include "report/util/ReportFormat.h"

#include "report/util/ReportDecimal.h"

#include <QStringList>

namespace {
const QStringList &MonthNames()
{
    static const QStringList names = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                                      "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
    return names;
}

const QStringList &DayNames()
{
    // Qt's dayOfWeek: 1 = Monday .. 7 = Sunday.
    static const QStringList names = {"Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu", "Ahad"};
    return names;
}

int RunLength(const QString &s, int i)
{
    int n = 1;
    while (i + n < s.size() && s[i + n].toLower() == s[i].toLower())
        ++n;
    return n;
}
} // namespace

QString FormatIndonesianDate(const QString &pattern, const QDateTime &value)
{
    if (!value.isValid())
        return {};
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool lastWasHour = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == '\'' || c == '"') {
            const int end = pattern.indexOf(c, i + 1);
            if (end < 0) {
                out += pattern.mid(i + 1);
                break;
            }
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QChar lc = c.toLower();
        const int n = RunLength(pattern, i);
        if (lc == 'd') {
            if (n == 1)
                out += QString::number(d.day());
            else if (n == 2)
                out += QString::number(d.day()).rightJustified(2, '0');
            else if (n == 3)
                out += DayNames().at(d.dayOfWeek() - 1).left(3);
            else
                out += DayNames().at(d.dayOfWeek() - 1);
            lastWasHour = false;
        } else if (lc == 'm' && (c == 'm' && lastWasHour && n <= 2)) {
            out += n == 1 ? QString::number(t.minute()) : QString::number(t.minute()).rightJustified(2, '0');
            lastWasHour = false;
        } else if (lc == 'm') {
            if (n == 1)
                out += QString::number(d.month());
            else if (n == 2)
                out += QString::number(d.month()).rightJustified(2, '0');
            else if (n == 3)
                out += MonthNames().at(d.month() - 1).left(3);
            else
                out += MonthNames().at(d.month() - 1);
        } else if (lc == 'y') {
            out += n <= 2 ? QString::number(d.year() % 100).rightJustified(2, '0') : QString::number(d.year());
        } else if (lc == 'h') {
            out += n == 1 ? QString::number(t.hour()) : QString::number(t.hour()).rightJustified(2, '0');
            lastWasHour = true;
            i += n;
            continue;
        } else if (lc == 'n') {
            out += n == 1 ? QString::number(t.minute()) : QString::number(t.minute()).rightJustified(2, '0');
        } else if (lc == 's') {
            out += n == 1 ? QString::number(t.second()) : QString::number(t.second()).rightJustified(2, '0');
        } else {
            out += pattern.mid(i, n);
            i += n;
            continue; // separators keep the "after hour" state for h:mm
        }
        if (lc != 'h')
            lastWasHour = false;
        i += n;
    }
    return out;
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
        *decimals = ok ? qBound(0, d, TReportDecimal::Scale) : 0;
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
        const TReportDecimal d = TReportDecimal::FromVariant(value, &ok);
        return ok ? d.ToIndonesian(decimals) : displayText;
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
