#pragma once
// Draws a right of the rights grid as a check box centred in its cell: ticked for 1, empty for
// 0, greyed (partly checked) for a null value. The cell is never edited as text; clicks are
// handled by the level screen.

#include <QPointer>
#include <QStyledItemDelegate>

class TDatasetModel;

class TRightsCheckDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TRightsCheckDelegate(TDatasetModel *model, QObject *parent = nullptr);

    // The check state of a cell, read from the row held by the dataset: 1 ticked, null partly
    // checked, anything else not ticked.
    Qt::CheckState StateOf(const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return nullptr;
    }

private:
    QPointer<TDatasetModel> FModel;
};
