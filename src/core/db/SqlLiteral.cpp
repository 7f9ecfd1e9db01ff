/*
 * Turns field values and QVariants into SQL literal text. NULL becomes the word NULL, numbers stay
 * bare only when IsNumberText accepts the whole text, blobs become X'..' hexadecimal, and
 * everything else is quoted by QuoteSQL.
 */
#include "SqlLiteral.h"

#include "util/KvFunctions.h"

bool IsNumberText(const QByteArray &text)
{
    const int n = int(text.size());
    int i = 0;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        ++i;
    int digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9')
        ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            ++i, ++digits;
    }
    // Integer and fraction digits are counted together, so ".5" and "5." pass while "." and "-"
    // fail.
    if (digits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '-' || text[i] == '+'))
            ++i;
        int exp = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            ++i, ++exp;
        // An exponent needs at least one digit: "1e" and "1e+" fail, "1e5" passes.
        if (exp == 0)
            return false;
    }
    // Any leftover character rejects the text, as in "12abc" or "12 ".
    return i == n;
}

QString FieldLiteral(NFieldType type, const QByteArray &raw, bool isNull)
{
    if (isNull)
        return QStringLiteral("NULL");
    if (type == ftBlob)
        return raw.isEmpty() ? QStringLiteral("''") : "X'" + QString::fromLatin1(raw.toHex()) + "'";
    // A numeric field whose text fails the check, such as "1,5", falls through and is quoted.
    if (IsNumericType(type) && IsNumberText(raw))
        return QString::fromLatin1(raw);
    return QuoteSQL(QString::fromUtf8(raw));
}

QString VariantLiteral(const QVariant &value)
{
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr)
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Booleans are written as 1 and 0.
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float: {
        QByteArray text;
        // Every integer and floating kind goes through the ftFloat formatting.
        VariantToFieldText(ftFloat, value, text);
        return QString::fromLatin1(text);
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: {
        QByteArray text;
        // A date, time or timestamp that cannot be formatted is written as NULL.
        if (!VariantToFieldText(ftDateTime, value, text))
            return QStringLiteral("NULL");
        return QuoteSQL(QString::fromLatin1(text));
    }
    case QMetaType::QByteArray:
        return QuoteSQL(QString::fromUtf8(value.toByteArray()));
    default:
        // Any other type is quoted through its toString text.
        return QuoteSQL(value.toString());
    }
}
