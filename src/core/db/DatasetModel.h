#pragma once
// The one table model for every grid: the visible rows of a TDataset, one column per visible
// field (or the columns chosen with SetColumns). data() never touches the server. A header
// click sorts through TKvDB::ToggleSort (see SortByColumn); the current row follows the
// dataset.

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "Dataset.h"

class TDatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDatasetModel(TDataset *dataset = nullptr, QObject *parent = nullptr);

    TDataset *Dataset() const { return FDataset; }
    void SetDataset(TDataset *dataset);

    // Columns as field names with optional titles ("" keeps the field's display label).
    // Empty list: every visible field.
    void SetColumns(const QStringList &fields, const QStringList &titles = QStringList());
    QString ColumnField(int column) const;
    int ColumnOfField(const QString &field) const;

    // A hook for a column's text: called with the dataset, the visible row and the field;
    // return a null QString to keep the default display text. A cell whose text it changes
    // gives the stored text as its tool tip ("Tersimpan: ...").
    using TDisplayHook = std::function<QString(const TDataset &, int row, const TField &)>;
    void SetDisplayHook(TDisplayHook hook) { FDisplayHook = std::move(hook); }

    // Sorts by the column's field (ascending, or reversed on the second click).
    void SortByColumn(int column);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // The dataset's current row changed (views select it).
    void currentRowChanged(int row);

private:
    void Reset();
    void Attach();
    int FieldOfColumn(int column) const;

    QPointer<TDataset> FDataset;
    QStringList FColumnFields;
    QStringList FColumnTitles;
    std::vector<int> FColumnMap; // column -> field index
    TDisplayHook FDisplayHook;
    QList<QMetaObject::Connection> FLinks;
};
