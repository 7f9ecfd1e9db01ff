#pragma once
// TDateEdit: the date picker of the detail panels, documents and dialogs. While a row is edited
// it shows the date with the month's Indonesian name ("14 November 2010"), drops down a calendar
// with the Indonesian month and day names of the program's locale, and takes a date typed in any
// of the forms the program's one date reader reads (ReadDate: "14/03/2024", "14 Maret 2024",
// "14 mar 24"). The typed text stays as typed and is read as a whole once, when the user leaves
// the field, presses Enter or saves: no date is taken from a text still being typed. A text the
// reader refuses (no date, a day the month does not have, a year out of range) stays for
// correction with the focus and the reader's message. Ctrl+A selects the whole text.

#include <QDateTimeEdit>

class TDateEdit : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit TDateEdit(bool withTime, QWidget *parent = nullptr);

    // The display form of dates in lists and in detail fields while browsing, in FormatDate's
    // patterns.
    static const QString DatePattern;     // "dd-mm-yyyy"
    static const QString DateTimePattern; // "dd-mm-yyyy HH:nn"

    // Shows the value, replacing a text being typed (setDateTime leaves that when the value is
    // the same).
    void ShowDateTime(const QDateTime &value);
    // The date (and time) of a typed text; invalid with the reason in message when refused.
    QDateTime ReadText(const QString &text, QString *message = nullptr) const;
    // True when the text is not the shown value's: typed and not yet read.
    bool Typed() const;
    // Reads a typed text: a date becomes the value; a refused text stays, the field takes the
    // focus back and the message is shown. False then.
    bool Commit();
    // Commit before a save: a refused text stops the save (a silent abort after the message).
    void CommitOrAbort();

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    // A text that is no date is not mended: it stays for correction.
    void fixup(QString &input) const override;
    QDateTime dateTimeFromText(const QString &text) const override;
    QString textFromDateTime(const QDateTime &value) const override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool FWithTime;
    bool FRefusing = false; // a refusal's message is up: the focus it takes is no leaving
};
