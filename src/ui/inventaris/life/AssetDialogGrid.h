#pragma once
// The form the asset-life dialogs (move, condition, disposal, maintenance) share: "N aset
// dipilih" (or the one asset's name) on top, then one row per field with its caption on the left.

#include "db/KvDB.h"
#include "framework/DateEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QString>
#include <QWidget>

class TAssetDialogGrid {
public:
    TAssetDialogGrid(QWidget *panel, int assetCount) : TAssetDialogGrid(panel, QString("%1 aset dipilih").arg(assetCount)) {}
    TAssetDialogGrid(QWidget *panel, const QString &heading) : FPanel(panel), FGrid(new QGridLayout(panel))
    {
        FGrid->setContentsMargins(16, 16, 16, 16);
        FGrid->setVerticalSpacing(8);
        FGrid->addWidget(new QLabel(heading, panel), FRow++, 0, 1, 2);
    }

    void Add(const QString &caption, QWidget *widget)
    {
        FGrid->addWidget(new QLabel(caption, FPanel), FRow, 0);
        FGrid->addWidget(widget, FRow++, 1);
    }

    // A date field starting on the server's today.
    TDateEdit *TodayEdit(const char *name) const
    {
        auto *edit = new TDateEdit(false, FPanel);
        edit->setObjectName(name);
        edit->setDate(KvDB()->ServerTime().date());
        return edit;
    }

private:
    QWidget *FPanel;
    QGridLayout *FGrid;
    int FRow = 0;
};
