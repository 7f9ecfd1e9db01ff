#pragma once
// TDateEdit: the date picker of the detail panels. While a row is edited it shows the date with
// the month's Indonesian name ("14 November 2010"), drops down a calendar with the Indonesian
// month and day names of the program's locale, and takes a date typed in any of the forms
// ParseDate reads ("14/03/2024", "14 Maret 2024", "14 mar 24"): the typed text is read as a whole
// when the user leaves the field or presses Enter, not section by section.

#include <QDateTimeEdit>

class TDateEdit : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit TDateEdit(bool withTime, QWidget *parent = nullptr);

    // The display form of dates in lists and in detail fields while browsing, in FormatDate's
    // patterns.
    static const QString DatePattern;     // "dd-mm-yyyy"
    static const QString DateTimePattern; // "dd-mm-yyyy HH:nn"

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    // A text that is no date is not mended: leaving the field shows the last date again.
    void fixup(QString &input) const override;
    QDateTime dateTimeFromText(const QString &text) const override;
    QString textFromDateTime(const QDateTime &value) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool FWithTime;
};
