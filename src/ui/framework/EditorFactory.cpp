#include "EditorFactory.h"

#include "NumberEdit.h"
#include "RadioChoice.h"
#include "YesNoGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

// Typing in a look-up finds the entry whose name starts with what was typed, spaces included
// ("Alat Kantor"): a drop-down on its own opens its list on a space instead. Keys typed within
// the keyboard interval add to the name; a pause starts a new one. The list still opens with
// Alt+Down or F4.
class TLookupTyping : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *combo = qobject_cast<QComboBox *>(watched);
        if (!combo || event->type() != QEvent::KeyPress || combo->isEditable())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint() || (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
            return false;
        if (!FTyped.isValid() || FTyped.elapsed() > QApplication::keyboardInputInterval())
            FName.clear();
        FTyped.start();
        FName += text;
        const int index = combo->findText(FName, Qt::MatchStartsWith);
        if (index >= 0 && index != combo->currentIndex()) {
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        }
        return true;
    }

private:
    QString FName;
    QElapsedTimer FTyped;
};

} // namespace

void SetupMemo(QPlainTextEdit *memo, int lines, int minHeight)
{
    memo->setTabChangesFocus(true);
    const int text = lines * memo->fontMetrics().lineSpacing() + 2 * int(memo->document()->documentMargin());
    memo->setFixedHeight(qMax(minHeight, text + 2 * memo->frameWidth() + 2));
}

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
        SetupMemo(memo, 3, desc.height);
        editor = memo;
        break;
    }
    case fkNumber:
    case fkInteger:
    case fkYear: {
        auto *number = new TNumberEdit(parent);
        number->SetIntegerOnly(desc.kind != fkNumber);
        // The numbers of the screens (prices, areas, rates, quantities, years, serial numbers)
        // are never below zero.
        number->SetNegativeAllowed(false);
        if (desc.kind == fkNumber)
            number->SetMinDecimals(2); // amounts and areas as the lists show them: "1.234.567,50"
        if (desc.kind == fkYear) {
            number->SetGrouping(false);
            number->SetMaxDigits(4); // a fifth digit is refused with a message, not dropped
            number->setMaximumWidth(80);
        }
        editor = number;
        break;
    }
    case fkChoice: {
        auto *combo = new QComboBox(parent);
        combo->addItems(desc.items);
        combo->setEditable(desc.editable);
        combo->setCurrentIndex(-1);
        editor = combo;
        break;
    }
    case fkLookup: {
        auto *combo = new QComboBox(parent);
        combo->setMaxVisibleItems(15);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(10);
        combo->installEventFilter(new TLookupTyping(combo));
        editor = combo;
        break;
    }
    case fkRadio:
        editor = new TRadioChoice(desc.items, desc.itemValues, desc.itemControls, parent);
        break;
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
