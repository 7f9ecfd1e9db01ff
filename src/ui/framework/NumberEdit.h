#pragma once
// TNumberEdit: a line edit for amounts typed the Indonesian way. It shows a field's number with
// "." between thousands and "," before the decimals ("1.234.567,5", an amount "1.234.567,50") and reads what the user
// types in either habit: "1.234.567,50", "1234567,50", "1234567.50", "12.5", "0.500" and "+5"
// all give the exact decimal text the server stores ("1234567.5", "12.5", "0.5", "5"). A dot is
// a thousands separator only between groups of exactly three digits after a first group of one
// to three digits that does not begin with 0, so "1.234" is one thousand two hundred and
// thirty-four, as the edit itself shows that number, while "0.500" is one half. A text that fits
// no reading ("1,234.5", "1.23.4") is refused rather than guessed: it is not taken over into the
// field.

#include <QLineEdit>

class TNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumberEdit(QWidget *parent = nullptr);

    // Whole numbers only (quantities, years).
    void SetIntegerOnly(bool value) { FIntegerOnly = value; }
    bool IntegerOnly() const { return FIntegerOnly; }
    // Thousands separators in the shown text (a year shows without them).
    void SetGrouping(bool value) { FGrouping = value; }
    // At least this many decimals in the shown text (an amount of money shows two).
    void SetMinDecimals(int value) { FMinDecimals = value; }
    // At most this many digits before the decimals (0: no limit).
    void SetMaxDigits(int value) { FMaxDigits = value; }

    // Shows a stored number text ("1234567.5000"; empty for null).
    void SetValueText(const QString &stored);
    // The typed text as a plain decimal ("-1234567.5"), empty for an empty box. ok is false when
    // the text is no number.
    QString ValueText(bool *ok = nullptr) const;

    // Reads an Indonesian or plain number text into a plain decimal text; false when it is none.
    static bool Parse(const QString &text, QString &plain, bool integerOnly = false);
    // Formats a plain decimal text with Indonesian separators, trailing zero decimals dropped
    // down to minDecimals.
    static QString Format(const QString &plain, bool grouping = true, int minDecimals = 0);

private:
    bool FIntegerOnly = false;
    bool FGrouping = true;
    int FMaxDigits = 0;
    int FMinDecimals = 0;
};
