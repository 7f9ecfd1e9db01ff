#pragma once
// TYesNoGroup: two radio buttons "Tidak" and "Ya" bound to an integer column holding 0 or 1.
// It follows the dataset's current row and writes the choice into the row being edited; while
// browsing it only shows the value.

#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QRadioButton;
class TDataset;

class TYesNoGroup : public QWidget {
    Q_OBJECT
public:
    TYesNoGroup(TDataset *dataset, const QString &field, QWidget *parent = nullptr);

    QString FieldName() const { return FField; }
    QRadioButton *rbTidak = nullptr;
    QRadioButton *rbYa = nullptr;

    // Shows the current row's value (no button checked for a row without one).
    void Load();

private:
    void Store(bool yes);

    QPointer<TDataset> FDataset;
    QString FField;
    QButtonGroup *FGroup = nullptr;
    int FLoading = 0;
};
