#pragma once
// TRadioChoice: radio buttons in a row, each standing for a value of a text column (the
// agreement's type: "INTERNAL" or "EKSTERNAL"). The field binder shows the row's value in it and
// writes the user's choice into the row.

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QRadioButton;

class TRadioChoice : public QWidget {
    Q_OBJECT
public:
    // One button per caption, storing the value of the same position and named after the
    // control name of the same position (when given).
    TRadioChoice(const QStringList &captions, const QStringList &values, const QStringList &controls,
                 QWidget *parent = nullptr);

    // The value of the checked button; a null text when none is checked.
    QString Value() const;
    // Checks the button of the value, compared without regard to case (none for another value);
    // emits nothing.
    void SetValue(const QString &value);
    QRadioButton *Button(int index) const;

signals:
    // The user checked a button.
    void valueChosen(const QString &value);

private:
    QButtonGroup *FGroup = nullptr;
    QStringList FValues;
    int FLoading = 0;
};
