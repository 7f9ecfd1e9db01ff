#pragma once
// TNumberEdit: a line edit for amounts typed the Indonesian way. It shows a field's number with
// "." between thousands and "," before the decimals ("1.234.567,5", an amount "1.234.567,50").
// What the user types stays as typed, every character of it, and is read once by the program's
// one number reader (ReadNumber, util/NumberReader.h) when the box is left (Tab, a click into
// another field, Enter) or the row is saved: "1.234.567,50", "1234567,50", "1234567.50", "12.5",
// "0.500", "Rp 1.500.000,-" give the exact decimal text the server stores. A text the reader
// refuses is not taken over: the box keeps it and the focus, and the reader's message is shown.

#include "util/NumberReader.h"

#include <QLineEdit>

class QFocusEvent;

// Whether losing the focus is leaving the field, so that its typed text is read now: not when
// another window comes to the front (a message, a drop-down, the calendar) and not when a
// button is clicked, whose own action reads the field or leaves it be (a save reads it: one
// click gives one message).
bool IsLeavingField(const QWidget *editor, const QFocusEvent *event);

class TNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumberEdit(QWidget *parent = nullptr);

    // Whole numbers only (quantities, years).
    void SetIntegerOnly(bool value) { FRules.maxDecimals = value ? 0 : -1; }
    bool IntegerOnly() const { return FRules.maxDecimals == 0; }
    // Thousands separators in the shown text (a year shows without them).
    void SetGrouping(bool value) { FGrouping = value; }
    // At least this many decimals in the shown text (an amount of money shows two).
    void SetMinDecimals(int value) { FMinDecimals = value; }
    // At most this many digits before the decimals (0: no limit).
    void SetMaxDigits(int value) { FRules.maxDigits = value; }
    // Whether a value below zero may be typed (prices, costs and areas may not).
    void SetNegativeAllowed(bool value) { FRules.negative = value; }
    // The rules of the column the box writes into (its digits and decimals); the stricter of
    // these and the box's own apply.
    void SetColumnRules(const TNumberRules &rules) { FColumnRules = rules; }
    TNumberRules Rules() const { return FRules.Narrowed(FColumnRules); }

    // Shows a stored number text ("1234567.5000"; empty for null).
    void SetValueText(const QString &stored);
    // The typed text read under the box's rules.
    TNumberReading Read() const;
    // The typed text as a plain decimal ("-1234567.5"), empty for an empty box. ok is false when
    // the reader refuses the text.
    QString ValueText(bool *ok = nullptr) const;
    // True when the text is not the one last shown or read: typed and not yet read.
    bool Typed() const { return text() != FShown; }
    // Reads a typed text: a readable one is shown formatted and announced with valueEntered; an
    // unreadable one stays, the box takes the focus back and the message is shown. False then.
    bool Commit();
    // Commit before a save: a refused text stops the save (a silent abort after the message).
    void CommitOrAbort();

    // Reads an Indonesian or plain number text into a plain decimal text; false when it is none.
    static bool Parse(const QString &text, QString &plain, bool integerOnly = false);
    // Formats a plain decimal text with Indonesian separators, trailing zero decimals dropped
    // down to minDecimals.
    static QString Format(const QString &plain, bool grouping = true, int minDecimals = 0);

signals:
    // A typed text was read and is the box's value now (plain decimal text, empty for none).
    void valueEntered(const QString &plain);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TNumberRules FRules;
    TNumberRules FColumnRules;
    bool FGrouping = true;
    int FMinDecimals = 0;
    QString FShown;          // the text last shown by SetValueText or Commit
    bool FRefusing = false;  // a refusal's message is up: the focus it takes is no leaving
};
