#include "NumberEdit.h"

#include "util/Decimal.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

TNumberEdit::TNumberEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only digits, separators and a leading sign can be typed; the reading is done by Parse.
    setValidator(new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9.,]*"), this));
}

namespace {

// Digits of a group text with thousands dots: "1.234.567" -> "1234567"; false when the dots do
// not sit between groups of three. The first group is one to three digits and does not begin
// with 0: in "0.500" or "00.005" the dot can only be a decimal point.
bool Ungroup(const QString &text, QString &digits)
{
    const QStringList groups = text.split('.');
    if (groups.size() == 1) {
        digits = text;
        return true;
    }
    if (groups.first().isEmpty() || groups.first().size() > 3 || groups.first().startsWith('0'))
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
    if (text.startsWith('-') || text.startsWith('+')) {
        negative = text.startsWith('-');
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
    bool ok = false;
    const TDecimal value = TDecimal::Parse(QString(negative ? "-" : "") + whole + '.' + fraction, &ok).Trimmed();
    if (!ok || (integerOnly && value.Decimals() > 0))
        return false;
    plain = value.ToPlain();
    return true;
}

QString TNumberEdit::Format(const QString &stored, bool grouping, int minDecimals)
{
    bool ok = false;
    const TDecimal value = TDecimal::Parse(stored, &ok);
    return ok ? value.Trimmed(minDecimals).ToIndonesian(grouping) : stored.trimmed();
}

void TNumberEdit::SetValueText(const QString &stored)
{
    const QString shown = Format(stored, FGrouping, FMinDecimals);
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
