#include "DateEdit.h"

#include "NumberEdit.h"

#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

const QString TDateEdit::DatePattern = QStringLiteral("dd-mm-yyyy");
const QString TDateEdit::DateTimePattern = QStringLiteral("dd-mm-yyyy HH:nn");

TDateEdit::TDateEdit(bool withTime, QWidget *parent) : QDateTimeEdit(parent), FWithTime(withTime)
{
    setDisplayFormat(withTime ? "dd MMMM yyyy HH:mm" : "dd MMMM yyyy");
    setCalendarPopup(true);
    // A stored date outside the range a user may type is shown as it is, not moved to the
    // picker's own earliest date; what is typed is checked by ReadDate.
    setDateTimeRange(QDateTime(QDate(100, 1, 1), QTime(0, 0)), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
}

QDateTime TDateEdit::ReadText(const QString &text, QString *message) const
{
    // The date part and the time of day ("08:30") of a typed text.
    static const QRegularExpression trailingTime("\\s+(\\d{1,2}[:.]\\d{2})\\s*$");
    const QRegularExpressionMatch m = trailingTime.match(text);
    const QString datePart = m.hasMatch() ? text.left(m.capturedStart()) : text;
    const QString timePart = m.hasMatch() ? m.captured(1) : QString();
    if (!FWithTime && !timePart.isEmpty()) {
        if (message)
            *message = QStringLiteral("\"%1\" bukan tanggal: di sini tanpa jam.").arg(text.simplified());
        return QDateTime();
    }
    const QDate day = ReadDate(datePart, message);
    if (!day.isValid())
        return QDateTime();
    QTime time(0, 0);
    if (FWithTime) {
        time = timePart.isEmpty() ? dateTime().time() : QTime::fromString(QString(timePart).replace('.', ':'), "H:mm");
        if (!time.isValid()) {
            if (message)
                *message = QStringLiteral("\"%1\" bukan jam. Tulis jam seperti 08:30.").arg(timePart);
            return QDateTime();
        }
    }
    return QDateTime(day, time);
}

QValidator::State TDateEdit::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    // Only the shown value is a finished date; anything typed is read on leaving, so no date
    // is taken from a text on its way ("29/02/20" while typing "29/02/2023"). Every key goes in.
    return input == textFromDateTime(dateTime()) ? QValidator::Acceptable : QValidator::Intermediate;
}

void TDateEdit::fixup(QString &input) const
{
    Q_UNUSED(input);
}

QDateTime TDateEdit::dateTimeFromText(const QString &text) const
{
    return text == textFromDateTime(dateTime()) ? dateTime() : ReadText(text);
}

QString TDateEdit::textFromDateTime(const QDateTime &value) const
{
    // The month by its name, from the program's one set of Indonesian names.
    return FormatDate(FWithTime ? "dd mmmm yyyy HH:nn" : "dd mmmm yyyy", value);
}

bool TDateEdit::Typed() const
{
    return lineEdit()->text() != textFromDateTime(dateTime());
}

bool TDateEdit::Commit()
{
    if (!Typed())
        return true;
    QString message;
    const QDateTime value = ReadText(lineEdit()->text(), &message);
    if (!value.isValid()) {
        // The text stays as typed, for correction; the focus comes back before the message.
        FRefusing = true;
        setFocus(Qt::OtherFocusReason);
        ShowWarning(message);
        FRefusing = false;
        return false;
    }
    ShowDateTime(value);
    return true;
}

void TDateEdit::ShowDateTime(const QDateTime &value)
{
    setDateTime(value);
    if (Typed())
        lineEdit()->setText(textFromDateTime(dateTime()));
}

void TDateEdit::CommitOrAbort()
{
    if (!Typed())
        return;
    QString message;
    if (!ReadText(lineEdit()->text(), &message).isValid()) {
        Messages()->FocusControl(this);
        setFocus(Qt::OtherFocusReason);
        ShowWarning(message, true);
    }
    Commit();
}

bool TDateEdit::event(QEvent *event)
{
    // Tab leaves the field: the typed text is read first. The date edit's own Tab handling would
    // step between its sections and put the last date back over a refused text.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !isReadOnly()
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !Commit()) {
            event->accept();
            return true;
        }
    }
    return QDateTimeEdit::event(event);
}

void TDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        lineEdit()->selectAll();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isReadOnly() && !Commit()) {
        event->accept(); // refused: Enter does not go on to the dialog's default button
        return;
    }
    // Typed characters go into the text as in a plain line edit: the date edit's own section
    // stepping would eat separators and refuse a month's name.
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint()
                           && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (printable || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

void TDateEdit::focusInEvent(QFocusEvent *event)
{
    // A typed text kept for correction stays as typed when the field gets the focus back (a click
    // into it, the refusal's own focus): the date edit's own focus handling puts its last date
    // back, so only the plain spin box's runs then.
    if (Typed())
        QAbstractSpinBox::focusInEvent(event);
    else
        QDateTimeEdit::focusInEvent(event);
}

void TDateEdit::focusOutEvent(QFocusEvent *event)
{
    const bool leaving = !FRefusing && !isReadOnly() && IsLeavingField(this, event);
    if (leaving && !Commit())
        return; // the refused text stays: the spin box would put the last date back
    if (FRefusing || Typed())
        return; // not read now (a message is up, a button was clicked): the text stays as typed
    QDateTimeEdit::focusOutEvent(event);
}
