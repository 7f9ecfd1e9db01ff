/*
 * Builds a row of radio buttons in an exclusive group and maps each button id, its position, to a
 * value. A check made by the user is reported through valueChosen. Checks made by SetValue stay
 * silent through the FLoading counter.
 */
#include "RadioChoice.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

TRadioChoice::TRadioChoice(const QStringList &captions, const QStringList &values, const QStringList &controls,
                           QWidget *parent)
    : QWidget(parent), FValues(values)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FGroup = new QButtonGroup(this);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions.at(i), this);
        button->setObjectName(controls.value(i));
        FGroup->addButton(button, i);
        layout->addWidget(button);
        // A missing value falls back to the caption: captions {"A","B"} with values {"x"} store
        // {"x","B"}.
        if (FValues.size() <= i)
            FValues << captions.at(i);
    }
    layout->addStretch(1);
    connect(FGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked && !FLoading)
            emit valueChosen(FValues.at(id));
    });
}

QString TRadioChoice::Value() const
{
    const int id = FGroup->checkedId();
    return id >= 0 ? FValues.at(id) : QString();
}

QRadioButton *TRadioChoice::Button(int index) const { return qobject_cast<QRadioButton *>(FGroup->button(index)); }

void TRadioChoice::SetValue(const QString &value)
{
    // While the counter is positive the idToggled handler emits nothing, so the setChecked calls
    // below are not taken for the user's choice.
    ++FLoading;
    // Clearing every button needs the group's exclusivity off for a moment.
    FGroup->setExclusive(false);
    // Every button is set, so more than one button could be checked if values repeat without
    // regard to case.
    for (int i = 0; i < FValues.size(); ++i)
        FGroup->button(i)->setChecked(FValues.at(i).compare(value, Qt::CaseInsensitive) == 0);
    FGroup->setExclusive(true);
    --FLoading;
}
