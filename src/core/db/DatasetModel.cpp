/*
 * Presents a TDataset as a flat Qt table model. FColumnMap holds one field index per column;
 * Attach builds it from the dataset's visible fields or from the names given to SetColumns. Attach
 * also connects the dataset's signals once per dataset and turns its reset, inserted, removed and
 * updated rows into the model's own notifications, forwarding the current-row change. Cells come
 * from the dataset's display text or value, optionally replaced by a display hook, and sorting is
 * passed to the dataset.
 */
#include "DatasetModel.h"

#include "KvDB.h"

TDatasetModel::TDatasetModel(TDataset *dataset, QObject *parent) : QAbstractTableModel(parent)
{
    SetDataset(dataset);
}

void TDatasetModel::SetDataset(TDataset *dataset)
{
    // Attach connects only while FLinks is empty, so the old links must be dropped and cleared
    // first or the new dataset would never be connected.
    for (const auto &c : FLinks)
        disconnect(c);
    FLinks.clear();
    beginResetModel();
    FDataset = dataset;
    Attach();
    endResetModel();
}

void TDatasetModel::Attach()
{
    FColumnMap.clear();
    if (!FDataset)
        return;
    // Without chosen columns each visible field becomes a column in field order, e.g. fields 0..3
    // with field 1 hidden give FColumnMap {0, 2, 3}.
    if (FColumnFields.isEmpty()) {
        for (int i = 0; i < FDataset->FieldCount(); ++i)
            if (FDataset->Field(i).Visible())
                FColumnMap.push_back(i);
    } else {
        // Named columns keep their places even for unknown names: FieldIndex's result is stored as
        // it is, and FieldOfColumn turns it into -1 when it is not a valid field.
        for (const QString &name : FColumnFields)
            FColumnMap.push_back(FDataset->FieldIndex(name)); // -1 until the dataset opens
    }
    // Attach runs again on every Reset and SetColumns; this guard keeps each dataset signal
    // connected only once.
    if (!FLinks.isEmpty())
        return;
    TDataset *ds = FDataset;
    // A dataset reset rebuilds the column map as well, since the fields and the indexes of named
    // columns can change when the dataset reopens.
    FLinks << connect(ds, &TDataset::dataReset, this, [this] { Reset(); });
    FLinks << connect(ds, &TDataset::rowInserted, this, [this](int row) {
        beginInsertRows(QModelIndex(), row, row);
        endInsertRows();
    });
    FLinks << connect(ds, &TDataset::rowRemoved, this, [this](int row) {
        beginRemoveRows(QModelIndex(), row, row);
        endRemoveRows();
    });
    FLinks << connect(ds, &TDataset::rowUpdated, this, [this](int row) {
        // Skips rows outside the model and a model without columns, where index(row, -1) would be
        // invalid.
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    FLinks << connect(ds, &TDataset::currentRowChanged, this, &TDatasetModel::currentRowChanged);
}

void TDatasetModel::Reset()
{
    beginResetModel();
    Attach();
    endResetModel();
}

void TDatasetModel::SetColumns(const QStringList &fields, const QStringList &titles)
{
    beginResetModel();
    FColumnFields = fields;
    FColumnTitles = titles;
    Attach();
    endResetModel();
}

QString TDatasetModel::ColumnField(int column) const
{
    // With named columns the name comes from the list even before the dataset knows the field;
    // otherwise it is the mapped field's own name, or empty for a column out of range.
    if (!FColumnFields.isEmpty())
        return FColumnFields.value(column);
    const int f = FieldOfColumn(column);
    return f >= 0 ? FDataset->Field(f).FieldName() : QString();
}

int TDatasetModel::ColumnOfField(const QString &field) const
{
    // Case-insensitive linear search over the columns; -1 when no column shows the field.
    for (int c = 0; c < columnCount(); ++c)
        if (ColumnField(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int TDatasetModel::FieldOfColumn(int column) const
{
    // FDataset is a QPointer, so a destroyed dataset reads as null here and every column maps to
    // -1.
    if (!FDataset || column < 0 || column >= int(FColumnMap.size()))
        return -1;
    const int f = FColumnMap[size_t(column)];
    return f < FDataset->FieldCount() ? f : -1;
}

int TDatasetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !FDataset)
        return 0;
    return FDataset->RecordCount();
}

int TDatasetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Counts named columns even while their fields are still unknown; such cells give empty data.
    return int(FColumnMap.size());
}

QVariant TDatasetModel::data(const QModelIndex &index, int role) const
{
    const int f = FieldOfColumn(index.column());
    // f is -1 whenever FDataset is null, so RecordCount is reached only with a dataset present.
    if (!index.isValid() || f < 0 || index.row() >= FDataset->RecordCount())
        return QVariant();
    const TField &field = FDataset->Field(f);
    switch (role) {
    case Qt::DisplayRole: {
        // Only a null QString falls back to the dataset's text; an empty but non-null string shows
        // an empty cell.
        if (FDisplayHook) {
            const QString text = FDisplayHook(*FDataset, index.row(), field);
            if (!text.isNull())
                return text;
        }
        return FDataset->DisplayTextAt(index.row(), f);
    }
    case Qt::ToolTipRole: {
        // A cell whose text the hook changed shows the stored text on hovering, so nothing the
        // row holds is hidden by the shown name.
        if (!FDisplayHook)
            return QVariant();
        const QString text = FDisplayHook(*FDataset, index.row(), field);
        const QString stored = FDataset->DisplayTextAt(index.row(), f);
        // No tip when the hook keeps the default text or returns the same text as stored.
        if (text.isNull() || text == stored)
            return QVariant();
        return QStringLiteral("Tersimpan: ") + stored;
    }
    case Qt::EditRole:
        return FDataset->ValueAt(index.row(), f);
    case Qt::TextAlignmentRole:
        // IsNumericType counts booleans as numbers, so they are excluded here and stay
        // left-aligned.
        if (IsNumericType(field.DataType()) && field.DataType() != ftBoolean)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant TDatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role != Qt::DisplayRole)
        return QVariant();
    // A non-empty title wins, then the field's display label, then the field name given to
    // SetColumns for a field the dataset does not know yet.
    const QString title = FColumnTitles.value(section);
    if (!title.isEmpty())
        return title;
    const int f = FieldOfColumn(section);
    if (f >= 0)
        return FDataset->Field(f).DisplayLabel();
    return FColumnFields.value(section);
}

void TDatasetModel::SortByColumn(int column)
{
    const QString field = ColumnField(column);
    if (!FDataset || field.isEmpty() || FDataset->FieldIndex(field) < 0)
        return;
    // Unlike sort(), the direction is not given here: TKvDB::ToggleSort chooses it.
    KvDB()->ToggleSort(FDataset, field);
}

void TDatasetModel::sort(int column, Qt::SortOrder order)
{
    const QString field = ColumnField(column);
    if (!FDataset || field.isEmpty() || FDataset->FieldIndex(field) < 0)
        return;
    // Qt's views call this with an explicit order; the unknown-field check above keeps Sort from
    // being reached with a name the dataset lacks.
    FDataset->Sort(field, order == Qt::AscendingOrder);
}
