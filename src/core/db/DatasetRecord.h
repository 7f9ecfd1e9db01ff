#pragma once
// Internal to the dataset: reading one value out of a record buffer.
#include <QByteArray>
#include <QByteArrayView>

QByteArrayView RecordField(const QByteArray &data, int fieldCount, int field, bool *isNull);
