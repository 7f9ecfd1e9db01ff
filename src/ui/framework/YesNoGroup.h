#pragma once
// TYesNoGroup: two radio buttons "Tidak" (0) and "Ya" (1) for an integer column holding 0 or 1.
// The field binder shows the row's value in it and writes the user's choice into the row.

#include <QWidget>

class QButtonGroup;
class QRadioButton;

class TYesNoGroup : public QWidget {
    Q_OBJECT
public:
    explicit TYesNoGroup(QWidget *parent = nullptr);

    QRadioButton *rbTidak = nullptr;
    QRadioButton *rbYa = nullptr;

    // 0, 1, or -1 when neither button is checked.
    int Value() const;
    // Checks the button of the value (neither for any other value); emits nothing.
    void SetValue(int value);

signals:
    // The user checked a button.
    void valueChosen(int value);

private:
    QButtonGroup *FGroup = nullptr;
    int FLoading = 0;
};
