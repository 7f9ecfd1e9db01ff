/*
 * Keeps a "Tidak"/"Ya" radio pair in step with one integer column of a dataset. Each dataset
 * signal that can change the shown value reloads the buttons. A button the user checks writes 1 or
 * 0 back, but only while the row is being edited. FLoading marks the reloads, so buttons checked
 * by Load are not stored as a user's choice.
 */
#include "YesNoGroup.h"

#include "framework/Guard.h"

#include "db/Dataset.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

TYesNoGroup::TYesNoGroup(TDataset *dataset, const QString &field, QWidget *parent)
    : QWidget(parent), FDataset(dataset), FField(field)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rbTidak = new QRadioButton("Tidak", this);
    rbYa = new QRadioButton("Ya", this);
    rbTidak->setObjectName("rbTidak");
    rbYa->setObjectName("rbYa");
    auto *group = FGroup = new QButtonGroup(this);
    group->addButton(rbTidak, 0);
    group->addButton(rbYa, 1);
    layout->addWidget(rbTidak);
    layout->addWidget(rbYa);
    layout->addStretch(1);
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked && !FLoading)
            RunGuarded([&] { Store(id == 1); });
    });
    connect(dataset, &TDataset::currentRowChanged, this, [this] { Load(); });
    connect(dataset, &TDataset::dataReset, this, [this] { Load(); });
    connect(dataset, &TDataset::stateChanged, this, [this] { Load(); });
    connect(dataset, &TDataset::dataChanged, this, [this](TField *f) {
        // A null field stands for a change to the whole row; the column name is matched without
        // regard to case.
        if (!f || f->FieldName().compare(FField, Qt::CaseInsensitive) == 0)
            Load();
    });
}

void TYesNoGroup::Load()
{
    ++FLoading;
    TField *f = nullptr;
    // With no current row and no edit in progress, no field is read, so both buttons end up
    // unchecked.
    if (FDataset && FDataset->Active() && (FDataset->RecNo() >= 0 || FDataset->Editing()))
        f = FDataset->FindField(FField);
    const bool known = f && !f->IsNull();
    // Clearing both needs the group's exclusivity off for a moment.
    FGroup->setExclusive(false);
    rbTidak->setChecked(known && f->AsInteger() == 0);
    rbYa->setChecked(known && f->AsInteger() == 1);
    FGroup->setExclusive(true);
    --FLoading;
}

void TYesNoGroup::Store(bool yes)
{
    if (!FDataset || !FDataset->Editing()) {
        // While browsing, the click is undone by showing the stored value again.
        Load();
        return;
    }
    FDataset->FieldByName(FField).SetValue(yes ? 1 : 0);
}
