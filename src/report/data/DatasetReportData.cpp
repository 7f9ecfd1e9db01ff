/*
 * Reads a TDataset through the report data interface: no rows while the dataset is null or
 * inactive, and an empty value for any row or field out of range.
 */
#include "report/data/DatasetReportData.h"

#include "db/Dataset.h"

QStringList TDatasetReportData::FieldNames() const
{
    return FDataset ? FDataset->FieldNames() : QStringList();
}

int TDatasetReportData::RowCount() const
{
    return FDataset && FDataset->Active() ? FDataset->RecordCount() : 0;
}

QVariant TDatasetReportData::Value(int row, int field) const
{
    // RowCount is checked first, so a null dataset gives 0 and the check stops before FieldCount
    // is reached.
    if (row < 0 || row >= RowCount() || field < 0 || field >= FDataset->FieldCount())
        return {};
    return FDataset->ValueAt(row, field);
}

QString TDatasetReportData::DisplayText(int row, int field) const
{
    if (row < 0 || row >= RowCount() || field < 0 || field >= FDataset->FieldCount())
        return {};
    return FDataset->DisplayTextAt(row, field);
}
