#include "LinesGrid.h"

#include "Guard.h"

#include <QComboBox>

Qt::ItemFlags TEditableDatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = TDatasetModel::flags(index);
    if (index.isValid() && Dataset() && !Dataset()->ReadOnly())
        result |= Qt::ItemIsEditable;
    return result;
}

bool TEditableDatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TDataset *dataset = Dataset();
    if (role != Qt::EditRole || !index.isValid() || !dataset || dataset->ReadOnly())
        return false;
    const QString field = ColumnField(index.column());
    const int fieldIndex = dataset->FieldIndex(field);
    // An editor closing without a change writes nothing (and so leaves the row alone).
    const bool wasNull = dataset->IsNullAt(index.row(), fieldIndex);
    if (fieldIndex < 0 || (value.toString() == dataset->ValueAt(index.row(), fieldIndex).toString() &&
                           (!wasNull || value.toString().isEmpty())))
        return false;
    const bool done = RunGuarded([&] {
        if (dataset->RecNo() != index.row())
            dataset->SetRecNo(index.row());
        if (dataset->RecNo() != index.row())
            return;
        if (!dataset->Editing())
            dataset->Edit();
        TField &f = dataset->FieldByName(field);
        if (value.isNull())
            f.SetNull();
        else
            f.SetValue(value);
    }, dataset);
    if (done)
        emit dataChanged(index, index);
    return done;
}

TChoiceDelegate::TChoiceDelegate(const QStringList &items, QObject *parent) : QStyledItemDelegate(parent), FItems(items)
{
}

QWidget *TChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    combo->addItems(FItems);
    combo->setEditable(false);
    return combo;
}

void TChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
}

void TChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentText(), Qt::EditRole);
}
