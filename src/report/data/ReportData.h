#pragma once
// What the report engine reads from a dataset: field names, row count and, per row and field,
// the raw value and the display text. The engine only reads; implementations wrap the
// program's datasets or hold rows in memory (tests, the company data, exports).

#include <QList>
#include <QStringList>
#include <QVariant>

class TReportData {
public:
    virtual ~TReportData() = default;

    virtual QStringList FieldNames() const = 0;
    virtual int RowCount() const = 0;
    // Raw value: numbers, dates, texts as the server gives them, bytes for pictures.
    virtual QVariant Value(int row, int field) const = 0;
    // The text the screens show for the value.
    virtual QString DisplayText(int row, int field) const;

    // Index of a field by name, without regard to case; -1 when there is none.
    int FieldIndex(const QString &name) const;
};

// Rows held in memory.
class TMemoryReportData : public TReportData {
public:
    TMemoryReportData() = default;
    explicit TMemoryReportData(const QStringList &fieldNames) : FFields(fieldNames) {}

    void SetFieldNames(const QStringList &names) { FFields = names; }
    void AddRow(const QVariantList &values) { FRows.append(values); }
    void Clear() { FRows.clear(); }

    QStringList FieldNames() const override { return FFields; }
    int RowCount() const override { return int(FRows.size()); }
    QVariant Value(int row, int field) const override;

private:
    QStringList FFields;
    QList<QVariantList> FRows;
};
