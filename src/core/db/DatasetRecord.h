#pragma once
// Internal to the dataset: reading one value out of a record buffer.
#include <QByteArray>
#include <QByteArrayView>

QByteArrayView RecordField(const QByteArray &data, int fieldCount, int field, bool *isNull);
#include <vector>
// The keyword filter's text of a record: each field followed by "|", upper-cased.
QByteArray BuildSearchText(const QByteArray &data, const std::vector<char> &isBlob);
