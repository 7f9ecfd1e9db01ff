#include "DateEdit.h"

#include "util/KvFunctions.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

const QString TDateEdit::DatePattern = QStringLiteral("dd-mm-yyyy");
const QString TDateEdit::DateTimePattern = QStringLiteral("dd-mm-yyyy HH:nn");

TDateEdit::TDateEdit(bool withTime, QWidget *parent) : QDateTimeEdit(parent), FWithTime(withTime)
{
    setDisplayFormat(withTime ? "dd MMMM yyyy HH:mm" : "dd MMMM yyyy");
    setCalendarPopup(true);
}

namespace {

// The date part and the time of day ("08:30") of a typed text; the time is empty when none is typed.
void SplitTime(const QString &text, QString &date, QString &time)
{
    static const QRegularExpression trailingTime("\\s+(\\d{1,2}[:.]\\d{2})\\s*$");
    const QRegularExpressionMatch m = trailingTime.match(text);
    date = m.hasMatch() ? text.left(m.capturedStart()) : text;
    time = m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

QValidator::State TDateEdit::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    if (dateTimeFromText(input).isValid())
        return QValidator::Acceptable;
    // Digits, letters of a month name, separators and a time: maybe a date still being typed.
    static const QRegularExpression typing("^[\\p{L}\\d\\s/.:-]*$");
    return typing.match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

void TDateEdit::fixup(QString &input) const
{
    Q_UNUSED(input);
}

QDateTime TDateEdit::dateTimeFromText(const QString &text) const
{
    QString datePart, timePart;
    SplitTime(text, datePart, timePart);
    const QDate day = ParseDate(datePart);
    if (!day.isValid())
        return QDateTime();
    QTime time(0, 0);
    if (FWithTime) {
        time = timePart.isEmpty() ? dateTime().time() : QTime::fromString(QString(timePart).replace('.', ':'), "H:mm");
        if (!time.isValid())
            return QDateTime();
    } else if (!timePart.isEmpty()) {
        return QDateTime();
    }
    return QDateTime(day, time);
}

QString TDateEdit::textFromDateTime(const QDateTime &value) const
{
    // The month by its name, from the program's one set of Indonesian names.
    return FormatDate(FWithTime ? "dd mmmm yyyy HH:nn" : "dd mmmm yyyy", value);
}

void TDateEdit::keyPressEvent(QKeyEvent *event)
{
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
