#pragma once
// SQL literals for values put into statement texts: numbers bare (only when they are valid
// numbers), texts and dates quoted with doubled single quotes, blobs as hexadecimal literals,
// NULL as NULL.

#include "Field.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

QString VariantLiteral(const QVariant &value);
QString FieldLiteral(NFieldType type, const QByteArray &raw, bool isNull);
// True for a plain number text: optional sign, digits, optional fraction and exponent.
bool IsNumberText(const QByteArray &text);
