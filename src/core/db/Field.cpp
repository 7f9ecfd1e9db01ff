/*
 * Gives typed access to one column of a TDataset. Each TField keeps its dataset and column index,
 * reads the current record's raw text through CurrentRaw or OldRaw and converts it anew on each
 * call, and writes through SetCurrentRaw. Values are held in the server's text form: integers and
 * decimals as digits, dates as "yyyy-MM-dd", times as "HH:mm:ss". The free functions classify
 * field types, turn a QVariant into that text (also used by the dataset's Locate) and format
 * numbers and dates for display.
 */
#include "Field.h"

#include "Dataset.h"
#include "util/Decimal.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <QLocale>
#include <cmath>

bool IsIntegerType(NFieldType type)
{
    // Booleans count as integers and so as numeric; callers wanting only numbers exclude
    // ftBoolean, as FormatText does.
    return type == ftSmallint || type == ftWord || type == ftInteger || type == ftLargeint || type == ftBoolean;
}

bool IsNumericType(NFieldType type)
{
    return IsIntegerType(type) || type == ftFloat || type == ftCurrency || type == ftBCD;
}

bool IsDateTimeType(NFieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime;
}

TField::TField(TDataset *dataset, int index) : FDataset(dataset), FIndex(index) {}

bool TField::IsNull() const
{
    bool isNull = true;
    FDataset->CurrentRaw(FIndex, &isNull);
    return isNull;
}

QByteArray TField::AsBytes() const
{
    bool isNull = true;
    return FDataset->CurrentRaw(FIndex, &isNull);
}

QString TField::AsString() const
{
    return QString::fromUtf8(AsBytes());
}

static qint64 TextToInteger(const QByteArray &raw)
{
    // Integer text first, then a number rounded to the nearest integer: "12.6" gives 13, "1e3"
    // gives 1000, unreadable text gives 0.
    bool ok = false;
    qint64 v = raw.toLongLong(&ok);
    if (ok)
        return v;
    const double d = raw.toDouble(&ok);
    return ok ? qint64(std::llround(d)) : 0;
}

qint64 TField::AsInteger() const
{
    return TextToInteger(AsBytes());
}

double TField::AsFloat() const
{
    return AsBytes().toDouble();
}

static bool TextToBoolean(const QByteArray &raw)
{
    const QByteArray t = raw.trimmed().toUpper();
    if (t.isEmpty())
        return false;
    // After trimming and upper-casing, "T", "TRUE", "Y" and "YES" are true; otherwise any non-zero
    // number: "2" is true, "0", "no" and empty are false.
    if (t == "T" || t == "TRUE" || t == "Y" || t == "YES")
        return true;
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && d != 0;
}

bool TField::AsBoolean() const
{
    return TextToBoolean(AsBytes());
}

// The server's date and time texts. Zero dates ("0000-00-00") read as invalid.
static QDateTime TextToDateTime(const QByteArray &raw, NFieldType type)
{
    const QString s = QString::fromLatin1(raw.trimmed());
    if (s.isEmpty())
        return QDateTime();
    // A time is taken for ftTime or when the third character is ':', e.g. "12:30:00"; "12:30"
    // falls back to hours and minutes. The result carries a fixed date part.
    if (type == ftTime || (s.size() >= 5 && s[2] == ':')) {
        QTime t = QTime::fromString(s.left(8), "HH:mm:ss");
        if (!t.isValid())
            t = QTime::fromString(s.left(5), "HH:mm");
        return t.isValid() ? QDateTime(QDate(1899, 12, 30), t) : QDateTime();
    }
    const QDate d = QDate::fromString(s.left(10), "yyyy-MM-dd");
    // Zero or unreadable dates give an invalid QDateTime.
    if (!d.isValid())
        return QDateTime();
    QTime t(0, 0);
    // A time part is read only from a full "yyyy-MM-dd HH:mm:ss" text of at least 19 characters;
    // an unreadable time becomes midnight.
    if (s.size() >= 19) {
        t = QTime::fromString(s.mid(11, 8), "HH:mm:ss");
        if (!t.isValid())
            t = QTime(0, 0);
        if (s.size() > 20 && s[19] == '.')
            t = t.addMSecs(int(std::lround(("0" + s.mid(19)).toDouble() * 1000)));
    }
    return QDateTime(d, t);
}

QDateTime TField::AsDateTime() const
{
    return TextToDateTime(AsBytes(), FDataType);
}

QDate TField::AsDate() const
{
    return AsDateTime().date();
}

QVariant TField::ToVariant(const QByteArray &raw, bool isNull) const
{
    if (isNull)
        return QVariant();
    switch (FDataType) {
    case ftBoolean:
        return TextToBoolean(raw);
    case ftSmallint:
    case ftWord:
    case ftInteger:
    case ftLargeint:
        // Unsigned large integers above the signed maximum come back as qulonglong; all other
        // integers as qint64 through TextToInteger.
        if (FUnsigned && FDataType == ftLargeint) {
            bool ok = false;
            const qulonglong u = raw.toULongLong(&ok);
            if (ok && u > qulonglong(std::numeric_limits<qlonglong>::max()))
                return u;
        }
        return TextToInteger(raw);
    case ftFloat:
    case ftCurrency:
        return raw.toDouble();
    case ftBCD:
        return QString::fromLatin1(raw); // exact text; converts to a number on demand
    case ftDate: {
        // Zero or unreadable dates give a null QVariant, not an invalid date.
        const QDateTime dt = TextToDateTime(raw, FDataType);
        return dt.isValid() ? QVariant(dt.date()) : QVariant();
    }
    case ftTime: {
        const QDateTime dt = TextToDateTime(raw, FDataType);
        return dt.isValid() ? QVariant(dt.time()) : QVariant();
    }
    case ftDateTime: {
        const QDateTime dt = TextToDateTime(raw, FDataType);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case ftBlob:
        return raw;
    default:
        return QString::fromUtf8(raw);
    }
}

QVariant TField::Value() const
{
    bool isNull = true;
    const QByteArray raw = FDataset->CurrentRaw(FIndex, &isNull);
    return ToVariant(raw, isNull);
}

QVariant TField::OldValue() const
{
    bool isNull = true;
    const QByteArray raw = FDataset->OldRaw(FIndex, &isNull);
    return ToVariant(raw, isNull);
}

QString TField::DisplayText() const
{
    bool isNull = true;
    const QByteArray raw = FDataset->CurrentRaw(FIndex, &isNull);
    return FormatText(raw, isNull);
}

void TField::SetValue(const QVariant &value)
{
    QByteArray text;
    // A false result stores NULL with empty text.
    const bool notNull = VariantToFieldText(FDataType, value, text);
    FDataset->SetCurrentRaw(FIndex, text, !notNull);
}

void TField::SetNull()
{
    FDataset->SetCurrentRaw(FIndex, QByteArray(), true);
}

bool VariantToFieldText(NFieldType type, const QVariant &value, QByteArray &text)
{
    text.clear();
    // Invalid and nullptr variants both mean NULL.
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr)
        return false;
    // Typed variants are formatted by their own type and return at once; a QDateTime keeps only
    // the date or the time part for date and time fields.
    switch (value.typeId()) {
    case QMetaType::QDate:
        if (!value.toDate().isValid())
            return false;
        text = value.toDate().toString("yyyy-MM-dd").toLatin1();
        return true;
    case QMetaType::QTime:
        if (!value.toTime().isValid())
            return false;
        text = value.toTime().toString("HH:mm:ss").toLatin1();
        return true;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return false;
        if (type == ftDate)
            text = dt.date().toString("yyyy-MM-dd").toLatin1();
        else if (type == ftTime)
            text = dt.time().toString("HH:mm:ss").toLatin1();
        else
            text = dt.toString("yyyy-MM-dd HH:mm:ss").toLatin1();
        return true;
    }
    case QMetaType::Bool:
        text = value.toBool() ? "1" : "0";
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        // At most 15 significant digits in 'g' form, e.g. 0.1 gives "0.1".
        text = QByteArray::number(value.toDouble(), 'g', 15);
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        text = QByteArray::number(value.toLongLong());
        return true;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        text = QByteArray::number(value.toULongLong());
        return true;
    case QMetaType::QByteArray:
        text = value.toByteArray();
        // Byte arrays and other types fall through to the trimming below for numeric and date
        // fields.
        break;
    default:
        text = value.toString().toUtf8();
        break;
    }
    if (IsNumericType(type) || IsDateTimeType(type)) {
        text = text.trimmed();
        // Blank text for a numeric or date field stores NULL, e.g. " " into an integer field.
        if (text.isEmpty())
            return false;
        // "12,5" becomes "12.5"; "1,234.5" is left unchanged because it already has a dot.
        if (IsNumericType(type) && text.contains(',') && !text.contains('.'))
            text.replace(',', '.'); // a decimal comma typed by the user
    }
    return true;
}

QString FormatNumberText(const QByteArray &raw, const QString &format)
{
    bool ok = false;
    const TDecimal value = TDecimal::Parse(QString::fromLatin1(raw), &ok);
    // Text that TDecimal cannot parse is shown trimmed as it is.
    if (!ok)
        return QString::fromLatin1(raw.trimmed());
    const int dot = format.indexOf('.');
    int fixed = 0, optional = 0;
    // Counts the digits after '.': '0' as fixed, '#' as optional; e.g. "#,##0.00#" gives 2 fixed
    // and 1 optional, rounding to 3 places before Trimmed(2). A ',' anywhere in the format is
    // passed to ToIndonesian.
    if (dot >= 0)
        for (int i = dot + 1; i < format.size(); ++i) {
            if (format[i] == '0')
                ++fixed;
            else if (format[i] == '#')
                ++optional;
        }
    return value.Rounded(fixed + optional).Trimmed(fixed).ToIndonesian(format.contains(','));
}

QString TField::FormatText(const QByteArray &raw, bool isNull) const
{
    if (isNull)
        return QString();
    // A display format applies only to numbers other than booleans and to dates and times; other
    // types ignore it.
    if (!FDisplayFormat.isEmpty()) {
        if (IsNumericType(FDataType) && FDataType != ftBoolean)
            return FormatNumberText(raw, FDisplayFormat);
        if (IsDateTimeType(FDataType)) {
            const QDateTime dt = TextToDateTime(raw, FDataType);
            // An unreadable or zero date shows as empty text.
            return dt.isValid() ? FormatDate(FDisplayFormat, dt) : QString();
        }
    }
    if (FDataType == ftBlob)
        return QStringLiteral("(BLOB)");
    return QString::fromUtf8(raw);
}
