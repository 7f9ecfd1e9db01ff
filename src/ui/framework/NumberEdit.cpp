#include "NumberEdit.h"

#include "util/Decimal.h"
#include "util/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

bool IsLeavingField(const QWidget *editor, const QFocusEvent *event)
{
    if (!editor->isVisible() || event->reason() == Qt::ActiveWindowFocusReason
        || event->reason() == Qt::PopupFocusReason)
        return false;
    // While the focus moves, the application already names the widget that gets it.
    return !(event->reason() == Qt::MouseFocusReason && qobject_cast<QAbstractButton *>(QApplication::focusWidget()));
}

TNumberEdit::TNumberEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // No validator: a validator drops the keys it does not like without a word, and the text read
    // would not be the text typed. Every key goes in; the reader judges the whole text.
}

bool TNumberEdit::Parse(const QString &input, QString &plain, bool integerOnly)
{
    TNumberRules rules;
    rules.maxDecimals = integerOnly ? 0 : -1;
    const TNumberReading read = ReadNumber(input, rules);
    plain = read.ok && !read.empty ? read.value.Trimmed().ToPlain() : QString();
    return read.ok;
}

QString TNumberEdit::Format(const QString &stored, bool grouping, int minDecimals)
{
    bool ok = false;
    const TDecimal value = TDecimal::Parse(stored, &ok);
    return ok ? value.Trimmed(minDecimals).ToIndonesian(grouping) : stored.trimmed();
}

void TNumberEdit::SetValueText(const QString &stored)
{
    FShown = Format(stored, FGrouping, FMinDecimals);
    if (text() != FShown)
        setText(FShown);
}

TNumberReading TNumberEdit::Read() const
{
    return ReadNumber(text(), Rules());
}

QString TNumberEdit::ValueText(bool *ok) const
{
    const TNumberReading read = Read();
    if (ok)
        *ok = read.ok;
    return read.ok && !read.empty ? read.value.Trimmed().ToPlain() : QString();
}

bool TNumberEdit::Commit()
{
    if (!Typed())
        return true;
    const TNumberReading read = Read();
    if (!read.ok) {
        // The text stays as typed, for correction; the focus comes back before the message.
        FRefusing = true;
        setFocus(Qt::OtherFocusReason);
        ShowWarning(read.message);
        FRefusing = false;
        return false;
    }
    const QString plain = read.empty ? QString() : read.value.Trimmed().ToPlain();
    SetValueText(plain);
    emit valueEntered(plain);
    return true;
}

void TNumberEdit::CommitOrAbort()
{
    if (!Typed())
        return;
    if (const TNumberReading read = Read(); !read.ok) {
        Messages()->FocusControl(this);
        setFocus(Qt::OtherFocusReason);
        ShowWarning(read.message, true);
    }
    Commit();
}

void TNumberEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!FRefusing && !isReadOnly() && IsLeavingField(this, event))
        Commit();
}

void TNumberEdit::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isReadOnly() && !Commit()) {
        event->accept(); // refused: Enter does not go on to the dialog's default button
        return;
    }
    QLineEdit::keyPressEvent(event);
}
