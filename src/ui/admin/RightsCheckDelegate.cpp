/*
 * Paints the cells of a dataset-backed grid as centred check boxes whose state comes straight from
 * the dataset's raw value, leaving the item background and selection to the style.
 */
#include "RightsCheckDelegate.h"

#include "db/DatasetModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

TRightsCheckDelegate::TRightsCheckDelegate(TDatasetModel *model, QObject *parent)
    : QStyledItemDelegate(parent), FModel(model)
{
}

Qt::CheckState TRightsCheckDelegate::StateOf(const QModelIndex &index) const
{
    TDataset *dataset = FModel ? FModel->Dataset() : nullptr;
    // The model pointer turns null once the model is destroyed; a missing or closed dataset, or a
    // row outside it, gives the neutral state instead of a read.
    if (!dataset || !dataset->Active() || index.row() < 0 || index.row() >= dataset->RecordCount())
        return Qt::PartiallyChecked;
    const int field = dataset->FieldIndex(FModel->ColumnField(index.column()));
    if (field < 0 || dataset->IsNullAt(index.row(), field))
        return Qt::PartiallyChecked;
    // The value is compared after trimming, so " 1" ticks the box while "0" or "2" leaves it
    // clear.
    return dataset->RawValue(index.row(), field).trimmed() == "1" ? Qt::Checked : Qt::Unchecked;
}

void TRightsCheckDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Background and selection as any cell, without the text.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    QStyleOptionButton box;
    box.state = QStyle::State_Enabled;
    if (!(option.state & QStyle::State_Enabled))
        box.state = QStyle::State_None;
    switch (StateOf(index)) {
    case Qt::Checked:
        box.state |= QStyle::State_On;
        break;
    case Qt::PartiallyChecked:
        box.state |= QStyle::State_NoChange;
        break;
    default:
        box.state |= QStyle::State_Off;
        break;
    }
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, cell.widget);
    // The indicator is centred in the cell: a 100 by 20 cell with a 13 by 13 indicator places it
    // at offsets 43 and 3.
    box.rect = QRect(option.rect.x() + (option.rect.width() - indicator.width()) / 2,
                     option.rect.y() + (option.rect.height() - indicator.height()) / 2, indicator.width(),
                     indicator.height());
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, cell.widget);
}
