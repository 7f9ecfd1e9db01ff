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

bool TNumberEdit::Parse(const QString &input, QString &plain, bool integerOnly)
{
    plain.clear();
    if (input.trimmed().remove(' ').isEmpty())
        return true;
    bool ok = false;
    const TDecimal value = TDecimal::ParseIndonesian(input, &ok).Trimmed();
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
