/*
 * Makes grid cells over a dataset editable and supplies two delegates: a drop-down of fixed
 * entries and a read-only cell with a painted look-up button. setData writes through the dataset's
 * cursor. It moves to the row, puts the row into editing and sets the field, all inside the guard,
 * so an exception is reported and the call returns false. The choice delegate reaches setData
 * through setModelData. The look-up delegate never edits; it emits lookUp when its button is
 * released.
 */
#include "LinesGrid.h"

#include "Glyphs.h"
#include "Guard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

Qt::ItemFlags TEditableDatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = TDatasetModel::flags(index);
    // Editable only for a valid index on a dataset that exists and is not read-only; otherwise the
    // base flags are returned unchanged.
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
    // A column without a field is never written. A value whose text equals the stored text is
    // skipped, unless the stored value is null and the new text is not empty: typing the same
    // shown text into a null cell still stores it.
    if (fieldIndex < 0 || (value.toString() == dataset->ValueAt(index.row(), fieldIndex).toString() &&
                           (!wasNull || value.toString().isEmpty())))
        return false;
    const bool done = RunGuarded([&] {
        if (dataset->RecNo() != index.row())
            dataset->SetRecNo(index.row());
        // A move that does not reach the row leaves the field unwritten.
        if (dataset->RecNo() != index.row())
            return;
        if (!dataset->Editing())
            dataset->Edit();
        TField &f = dataset->FieldByName(field);
        // A null QVariant makes the field null; any other value, an empty string included, is set
        // as given.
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
    // findText gives -1 for a text not among the entries, which leaves the combo without a
    // selection; setModelData then writes nothing.
    combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
}

void TChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentText(), Qt::EditRole);
}

namespace {
constexpr int LookupButtonWidth = 22;
} // namespace

QRect TLookupButtonDelegate::ButtonRect(const QRect &cell)
{
    // The button is 22 pixels wide, its height is the cell's less 2 and at most 22, and it is
    // centred vertically. For a 30-pixel cell at top 100 that is height 22 and top 104, and the
    // right edge ends one pixel inside the cell.
    const int height = qMin(cell.height() - 2, 22);
    return {cell.right() - LookupButtonWidth, cell.top() + (cell.height() - height) / 2, LookupButtonWidth, height};
}

void TLookupButtonDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    // The cell's background over its whole width, the text clear of the button.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The background is painted over the full width with the text cleared. The base delegate then
    // paints the text into a rectangle that stops 2 pixels short of the button, so the text never
    // runs under it.
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);
    QStyleOptionViewItem text = option;
    text.rect.setRight(ButtonRect(option.rect).left() - 2);
    TReadOnlyDelegate::paint(painter, text, index);
    QStyleOptionButton button;
    button.rect = ButtonRect(option.rect);
    button.icon = ButtonGlyph(glLookup);
    button.iconSize = QSize(14, 14);
    button.state = QStyle::State_Raised;
    // The button looks enabled only when the cell is.
    if (option.state & QStyle::State_Enabled)
        button.state |= QStyle::State_Enabled;
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

QSize TLookupButtonDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = TReadOnlyDelegate::sizeHint(option, index);
    // The width gains the button and its 2-pixel gap. The height is at least 22, so the button
    // fits.
    size.rwidth() += LookupButtonWidth + 2;
    size.setHeight(qMax(size.height(), 22));
    return size;
}

bool TLookupButtonDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
        event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && ButtonRect(option.rect).contains(mouse->position().toPoint())) {
            // The press is the button's (the row is not selected under it); the release opens
            // the look-up, once.
            if (event->type() == QEvent::MouseButtonRelease)
                emit lookUp(index);
            // A double click on the button is consumed too, so the view's double-click action does
            // not run there.
            return true;
        }
    }
    return TReadOnlyDelegate::editorEvent(event, model, option, index);
}

bool TLookupButtonDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip && ButtonRect(option.rect).contains(event->pos())) {
        // The tooltip appears only over the button; elsewhere in the cell the base delegate's help
        // applies.
        QToolTip::showText(event->globalPos(), QStringLiteral("Pilih karyawan (F4)"), view);
        return true;
    }
    return TReadOnlyDelegate::helpEvent(event, view, option, index);
}
