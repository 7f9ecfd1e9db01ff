#pragma once
// The report engine's view of a TDataset: its visible rows (after the list's filter and sort,
// so a report prints exactly what the list shows), field values and display texts.

#include "report/data/ReportData.h"

class TDataset;

class TDatasetReportData : public TReportData {
public:
    explicit TDatasetReportData(const TDataset *dataset) : FDataset(dataset) {}

    QStringList FieldNames() const override;
    int RowCount() const override;
    QVariant Value(int row, int field) const override;
    QString DisplayText(int row, int field) const override;

private:
    const TDataset *FDataset;
};
