#include "NumberEdit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

TNumberEdit::TNumberEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only digits, separators and a leading minus can be typed; the reading is done by Parse.
    setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9.,]*"), this));
}

namespace {

// Digits of a group text with thousands dots: "1.234.567" -> "1234567"; false when the dots do
// not sit between groups of three.
bool Ungroup(const QString &text, QString &digits)
{
    const QStringList groups = text.split('.');
    if (groups.size() == 1) {
        digits = text;
        return true;
    }
    if (groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    for (int i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3)
            return false;
    digits = groups.join(QString());
    return true;
}

bool AllDigits(const QString &text)
{
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

bool TNumberEdit::Parse(const QString &input, QString &plain, bool integerOnly)
{
    QString text = input.trimmed();
    text.remove(' ');
    plain.clear();
    if (text.isEmpty())
        return true;
    bool negative = false;
    if (text.startsWith('-')) {
        negative = true;
        text.remove(0, 1);
    }
    QString whole, fraction;
    const int comma = text.indexOf(',');
    if (comma >= 0) {
        // A comma is the decimal separator; dots before it group thousands.
        if (text.indexOf(',', comma + 1) >= 0)
            return false;
        fraction = text.mid(comma + 1);
        if (fraction.contains('.') || !Ungroup(text.left(comma), whole))
            return false;
    } else if (!Ungroup(text, whole)) {
        // Not a grouping: one dot is a decimal point typed the plain way ("12.5").
        if (text.count('.') != 1)
            return false;
        const int dot = text.indexOf('.');
        whole = text.left(dot);
        fraction = text.mid(dot + 1);
    }
    if (!AllDigits(whole) || !AllDigits(fraction) || (whole.isEmpty() && fraction.isEmpty()))
        return false;
    while (fraction.endsWith('0'))
        fraction.chop(1);
    if (integerOnly && !fraction.isEmpty())
        return false;
    while (whole.size() > 1 && whole.startsWith('0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = "0";
    plain = whole;
    if (!fraction.isEmpty())
        plain += '.' + fraction;
    if (negative && plain != "0")
        plain.prepend('-');
    return true;
}

QString TNumberEdit::Format(const QString &stored, bool grouping)
{
    QString text = stored.trimmed();
    if (text.isEmpty())
        return QString();
    bool negative = text.startsWith('-');
    if (negative)
        text.remove(0, 1);
    QString whole = text.section('.', 0, 0);
    QString fraction = text.section('.', 1);
    while (fraction.endsWith('0'))
        fraction.chop(1);
    while (whole.size() > 1 && whole.startsWith('0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = "0";
    if (grouping)
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, '.');
    if (whole == "0" && fraction.isEmpty())
        negative = false;
    return (negative ? "-" : "") + whole + (fraction.isEmpty() ? QString() : "," + fraction);
}

void TNumberEdit::SetValueText(const QString &stored)
{
    const QString shown = Format(stored, FGrouping);
    if (text() != shown)
        setText(shown);
}

QString TNumberEdit::ValueText(bool *ok) const
{
    QString plain;
    bool good = Parse(text(), plain, FIntegerOnly);
    if (good && FMaxDigits > 0 && plain.section('.', 0, 0).remove('-').size() > FMaxDigits)
        good = false;
    if (ok)
        *ok = good;
    return good ? plain : QString();
}
