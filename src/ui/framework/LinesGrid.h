#pragma once
// The editable grid of a document's lines: the rows of a dataset over the session's temporary
// table, edited in place (a typed value goes into the row, the row is written when the cursor
// leaves it or the lines are saved), with fixed drop-down entries for a column such as the
// group of a regulation's line.

#include "db/DatasetModel.h"

#include <QStringList>
#include <QStyledItemDelegate>

class TEditableDatasetModel : public TDatasetModel {
    Q_OBJECT
public:
    using TDatasetModel::TDatasetModel;

    // Editable cells, unless the dataset is read-only.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Moves the dataset to the row (writing a row left in editing), puts it into editing and
    // sets the column's field. A refused write of the row left is shown and changes nothing.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
};

// A drop-down of fixed entries as the cell editor of one column.
class TChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TChoiceDelegate(const QStringList &items, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QStringList FItems;
};

// A column shown but never typed into (a name chosen with a look-up).
class TReadOnlyDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return nullptr;
    }
};
