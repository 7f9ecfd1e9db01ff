#pragma once
// The one binder between editor widgets and the fields of a dataset's current row. It shows the
// row's values in the editors, writes what the user changes into the edit buffer while the
// dataset is being edited or inserted, and gives the editors the editing look (cream background
// and editable while editing, window background and read-only while browsing).
//
// Editors: QLineEdit (text; numbers with a validator), QPlainTextEdit (memo), QComboBox (its item
// texts are the values; or a look-up combo over a list dataset, key -> display), QCheckBox
// ("1"/"0" unless other values are given), TYesNoGroup (0 / 1), TRadioChoice (the chosen value), QDateEdit / QDateTimeEdit (date pickers: a picked
// date keeps the time of day the field held), QSpinBox / QDoubleSpinBox (number edits),
// TNumberEdit (amounts typed the Indonesian way, stored as exact decimal text).

#include "catalogue/FieldDesc.h"

#include "util/NumberReader.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class TDataset;
class TField;

// The keyword a described field's pick list starts with: the text its editor shows (empty when
// the description asks for an unfiltered list).
QString PickKeyword(const TFieldDesc &desc, QWidget *editor);
// Writes a picked row into the dataset's row being edited as the description's copies say;
// when the key (the first copy) changed, the description's clears are emptied. Nothing while
// the dataset is browsing.
void ApplyPick(TDataset *dataset, const TFieldDesc &desc, const TPickedRow &row);

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QWidget;
class TDataset;

// The digits and decimals a column takes, from the server's description of it.
TNumberRules NumberRulesOf(const TField &field);

class TFieldBinder : public QObject {
    Q_OBJECT
public:
    explicit TFieldBinder(TDataset *dataset, QObject *parent = nullptr);

    TDataset *Dataset() const { return FDataset; }

    // Links an editor to a field; the kind follows from the widget's class.
    void Bind(QWidget *editor, const QString &field);
    // A check box storing the given texts for ticked and not ticked.
    void BindCheck(QCheckBox *box, const QString &field, const QString &checked = "1",
                   const QString &unchecked = "0");
    // A look-up combo: the items are the rows of the list dataset, showing displayField and
    // storing keyField in the field.
    void BindLookup(QComboBox *combo, const QString &field, TDataset *list, const QString &keyField,
                    const QString &displayField);
    // Reloads the items of the look-up combos (after their lists were refreshed).
    void ReloadLookups();

    // The field an editor is bound to (nullptr when not bound or the dataset is closed).
    TField *FieldOf(QWidget *editor) const;
    QString FieldNameOf(QWidget *editor) const;
    // True when the editor's field is null or holds only blanks.
    bool IsEmpty(QWidget *editor) const;
    // True when the editor's field fails the check before a save (NFieldCheck, FieldDesc.h).
    bool Fails(QWidget *editor, NFieldCheck check) const;
    QList<QWidget *> Editors() const;

    // Shows the current row's values in every editor (or clears them when there is no row).
    void LoadAll();
    // The editing look of every bound editor.
    void ApplyEditingLook(bool editing);
    // Reads every number and date still being typed into its field; a text the readers refuse
    // focuses its editor, shows why and aborts (EAbort). Called before every save of the row.
    void CommitTyped();

private:
    enum NKind { bkLine, bkMemo, bkCombo, bkLookup, bkCheck, bkYesNo, bkRadio, bkDate, bkInt, bkFloat, bkNumber };
    struct TBinding {
        QPointer<QWidget> editor;
        QString field;
        NKind kind = bkLine;
        QString checked, unchecked;
        QPointer<TDataset> list;
        QString keyField, displayField;
    };

    void Add(const TBinding &binding);
    void Load(const TBinding &binding);
    void Store(QWidget *editor);
    void FieldChanged(TField *field);
    const TBinding *Find(QWidget *editor) const;
    void FillLookup(const TBinding &binding);

    QPointer<TDataset> FDataset;
    QList<TBinding> FBindings;
    int FLoading = 0;
    QWidget *FStoring = nullptr;
};
