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

// A column chosen with a look-up (a line's person), never typed into: each row's cell shows a
// small look-up button at its right end; a click on it emits lookUp with the row's cell. The
// rest of the cell behaves as before (a click selects, a double click is the view's).
class TLookupButtonDelegate : public TReadOnlyDelegate {
    Q_OBJECT
public:
    using TReadOnlyDelegate::TReadOnlyDelegate;

    // Where the button stands inside a cell's rectangle.
    static QRect ButtonRect(const QRect &cell);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    void lookUp(const QModelIndex &index);
};
