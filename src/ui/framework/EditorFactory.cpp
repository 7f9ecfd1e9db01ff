#include "EditorFactory.h"

#include "NumberEdit.h"
#include "YesNoGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

QWidget *CreateEditor(const TFieldDesc &desc, QWidget *parent)
{
    QWidget *editor = nullptr;
    switch (desc.kind) {
    case fkText:
    case fkDate:
    case fkDateTime:
    case fkEmployee:
    case fkPick:
    case fkHidden: {
        auto *edit = new QLineEdit(parent);
        if (desc.maxLength > 0)
            edit->setMaxLength(desc.maxLength);
        editor = edit;
        break;
    }
    case fkMemo: {
        auto *memo = new QPlainTextEdit(parent);
        memo->setTabChangesFocus(true);
        memo->setFixedHeight(desc.height > 0 ? desc.height : 46);
        editor = memo;
        break;
    }
    case fkNumber:
    case fkInteger:
    case fkYear: {
        auto *number = new TNumberEdit(parent);
        number->SetIntegerOnly(desc.kind != fkNumber);
        if (desc.kind == fkNumber)
            number->SetMinDecimals(2); // amounts and areas as the lists show them: "1.234.567,50"
        if (desc.kind == fkYear) {
            number->SetGrouping(false);
            number->SetMaxDigits(4);
            number->setMaxLength(4);
            number->setMaximumWidth(80);
        }
        editor = number;
        break;
    }
    case fkChoice: {
        auto *combo = new QComboBox(parent);
        combo->addItems(desc.items);
        combo->setEditable(false);
        combo->setCurrentIndex(-1);
        editor = combo;
        break;
    }
    case fkLookup: {
        auto *combo = new QComboBox(parent);
        combo->setMaxVisibleItems(15);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(10);
        editor = combo;
        break;
    }
    case fkYesNo:
        if (desc.checkText.isEmpty())
            editor = new TYesNoGroup(parent);
        else
            editor = new QCheckBox(desc.checkText, parent);
        break;
    }
    editor->setObjectName(desc.control);
    return editor;
}
