/*
 * Wraps two exclusive radio buttons in a QButtonGroup whose ids 0 and 1 are the value. A user's
 * choice emits valueChosen, while SetValue raises FLoading so its own changes stay silent.
 */
#include "YesNoGroup.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

TYesNoGroup::TYesNoGroup(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rbTidak = new QRadioButton("Tidak", this);
    rbYa = new QRadioButton("Ya", this);
    rbTidak->setObjectName("rbTidak");
    rbYa->setObjectName("rbYa");
    FGroup = new QButtonGroup(this);
    FGroup->addButton(rbTidak, 0);
    FGroup->addButton(rbYa, 1);
    layout->addWidget(rbTidak);
    layout->addWidget(rbYa);
    layout->addStretch(1);
    // idToggled also fires for the button being unchecked; only the newly checked id is reported.
    connect(FGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked && !FLoading)
            emit valueChosen(id);
    });
}

int TYesNoGroup::Value() const { return FGroup->checkedId(); }

void TYesNoGroup::SetValue(int value)
{
    ++FLoading;
    // Clearing both needs the group's exclusivity off for a moment.
    FGroup->setExclusive(false);
    rbTidak->setChecked(value == 0);
    rbYa->setChecked(value == 1);
    FGroup->setExclusive(true);
    --FLoading;
}
