/*
 * Keeps editor widgets and the fields of a TDataset's current row in step. Bind chooses a binding
 * kind from the widget's class, and Add connects that widget's change signal to Store and loads
 * the widget once. The dataset's row, reset, state and close signals reload every binding, while
 * dataChanged reloads only the bindings of the changed field. FLoading is a counter that stops
 * Store while Load or FillLookup sets widgets. FStoring marks the editor whose value is being
 * written, so the echo of its own write does not overwrite it.
 */
#include "FieldBinder.h"

#include "BaseForm.h"
#include "DateEdit.h"
#include "Guard.h"
#include "NumberEdit.h"
#include "RadioChoice.h"
#include "YesNoGroup.h"

#include "db/Dataset.h"
#include "db/Field.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <mysql.h>

// Example: a signed DECIMAL(10,2) reports a length of 12 (ten digits, the point and the sign), and
// 12 - 1 - 1 gives back the 10 digits. YEAR is checked as a smallint, and any other type gets
// default rules.
TNumberRules NumberRulesOf(const TField &f)
{
    switch (f.MySQLType()) {
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_DECIMAL:
        // The reported length counts the digits, the decimal point and a sign.
        return ColumnNumberRules("decimal", f.Size() - (f.Decimals() > 0 ? 1 : 0) - (f.Unsigned() ? 0 : 1),
                                 f.Decimals());
    case MYSQL_TYPE_TINY:
        return ColumnNumberRules("tinyint", 0, 0);
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_YEAR:
        return ColumnNumberRules("smallint", 0, 0);
    case MYSQL_TYPE_INT24:
        return ColumnNumberRules("mediumint", 0, 0);
    case MYSQL_TYPE_LONG:
        return ColumnNumberRules("int", 0, 0);
    case MYSQL_TYPE_LONGLONG:
        return ColumnNumberRules("bigint", 0, 0);
    default:
        return {};
    }
}

TFieldBinder::TFieldBinder(TDataset *dataset, QObject *parent) : QObject(parent), FDataset(dataset)
{
    // A null field reloads every binding in FieldChanged, and a named field reloads only the
    // bindings of that name.
    connect(dataset, &TDataset::dataChanged, this, [this](TField *field) { FieldChanged(field); });
    connect(dataset, &TDataset::currentRowChanged, this, [this] { LoadAll(); });
    connect(dataset, &TDataset::dataReset, this, [this] { LoadAll(); });
    connect(dataset, &TDataset::stateChanged, this, [this] { LoadAll(); });
    connect(dataset, &TDataset::afterClose, this, [this] { LoadAll(); });
    // A number or date still being typed is read before the row is saved; a refused one stops
    // the save. Connected first, so before the checks of the screens.
    connect(dataset, &TDataset::beforePost, this, [this] { CommitTyped(); });
}

// Only TNumberEdit and TDateEdit hold text that is not yet read, so they are the only editors
// committed here; every other kind is already written while it changes.
void TFieldBinder::CommitTyped()
{
    for (const TBinding &b : FBindings) {
        if (auto *number = qobject_cast<TNumberEdit *>(b.editor.data()))
            number->CommitOrAbort();
        else if (auto *date = qobject_cast<TDateEdit *>(b.editor.data()))
            date->CommitOrAbort();
    }
}

// The order of the casts matters: TNumberEdit, TYesNoGroup and TRadioChoice are tested before the
// general line edit and drop-down they may derive from. A widget of no listed class is not bound
// at all.
void TFieldBinder::Bind(QWidget *editor, const QString &field)
{
    TBinding b;
    b.editor = editor;
    b.field = field;
    if (qobject_cast<TNumberEdit *>(editor))
        b.kind = bkNumber;
    else if (qobject_cast<TYesNoGroup *>(editor))
        b.kind = bkYesNo;
    else if (qobject_cast<TRadioChoice *>(editor))
        b.kind = bkRadio;
    else if (qobject_cast<QLineEdit *>(editor))
        b.kind = bkLine;
    else if (qobject_cast<QPlainTextEdit *>(editor))
        b.kind = bkMemo;
    else if (qobject_cast<QComboBox *>(editor))
        b.kind = bkCombo;
    else if (auto *box = qobject_cast<QCheckBox *>(editor)) {
        // A check box takes BindCheck's default texts for its ticked and unticked values.
        BindCheck(box, field);
        return;
    } else if (qobject_cast<QDateTimeEdit *>(editor))
        b.kind = bkDate;
    else if (qobject_cast<QSpinBox *>(editor))
        b.kind = bkInt;
    else if (qobject_cast<QDoubleSpinBox *>(editor))
        b.kind = bkFloat;
    else
        return;
    Add(b);
}

void TFieldBinder::BindCheck(QCheckBox *box, const QString &field, const QString &checked, const QString &unchecked)
{
    TBinding b;
    b.editor = box;
    b.field = field;
    b.kind = bkCheck;
    b.checked = checked;
    b.unchecked = unchecked;
    Add(b);
}

void TFieldBinder::BindLookup(QComboBox *combo, const QString &field, TDataset *list, const QString &keyField,
                              const QString &displayField)
{
    TBinding b;
    b.editor = combo;
    b.field = field;
    b.kind = bkLookup;
    b.list = list;
    b.keyField = keyField;
    b.displayField = displayField;
    combo->setEditable(false);
    Add(b);
    // Add has already loaded the combo while it was still empty, and the items are only filled in
    // here.
    FillLookup(FBindings.last());
    // The binding is found again through its combo instead of being captured, because a later
    // append to FBindings may move its elements. If the combo is no longer bound, nothing happens.
    connect(list, &TDataset::dataReset, this, [this, combo] {
        if (const TBinding *binding = Find(combo)) {
            FillLookup(*binding);
            Load(*binding);
        }
    });
}

void TFieldBinder::FillLookup(const TBinding &b)
{
    auto *combo = qobject_cast<QComboBox *>(b.editor.data());
    if (!combo || !b.list)
        return;
    // Clearing and refilling the combo changes its index, and raising FLoading stops those changes
    // from being written to the field.
    ++FLoading;
    combo->clear();
    const int key = b.list->FieldIndex(b.keyField);
    const int display = b.list->FieldIndex(b.displayField);
    // An inactive list, or a key or display field that the list lacks, leaves the combo empty.
    // Each item shows the display text and carries the key's raw bytes as its data.
    if (b.list->Active() && key >= 0 && display >= 0) {
        for (int row = 0; row < b.list->RecordCount(); ++row)
            combo->addItem(b.list->DisplayTextAt(row, display), QString::fromUtf8(b.list->RawValue(row, key)));
    }
    --FLoading;
}

// Refills every look-up from its list and selects the item that matches the field again.
void TFieldBinder::ReloadLookups()
{
    for (const TBinding &b : FBindings)
        if (b.kind == bkLookup) {
            FillLookup(b);
            Load(b);
        }
}

void TFieldBinder::Add(const TBinding &binding)
{
    FBindings << binding;
    QWidget *editor = binding.editor;
    // The lambda captures the editor, not the binding, because Store looks the binding up again.
    // This keeps it correct after FBindings grows.
    auto store = [this, editor] {
        if (!FLoading)
            RunGuarded([&] { Store(editor); });
    };
    switch (binding.kind) {
    case bkLine:
        connect(qobject_cast<QLineEdit *>(editor), &QLineEdit::textEdited, this, store);
        break;
    case bkMemo:
        connect(qobject_cast<QPlainTextEdit *>(editor), &QPlainTextEdit::textChanged, this, store);
        break;
    case bkCombo:
        // currentTextChanged also catches text typed into an editable drop-down, not just a chosen
        // item.
        connect(qobject_cast<QComboBox *>(editor), &QComboBox::currentTextChanged, this, store);
        break;
    case bkLookup:
        // A look-up stores the item's data (the key), so it follows the index and not the shown
        // text.
        connect(qobject_cast<QComboBox *>(editor), &QComboBox::currentIndexChanged, this, store);
        break;
    case bkCheck:
        connect(qobject_cast<QCheckBox *>(editor), &QCheckBox::toggled, this, store);
        break;
    case bkDate:
        connect(qobject_cast<QDateTimeEdit *>(editor), &QDateTimeEdit::dateTimeChanged, this, store);
        break;
    case bkInt:
        connect(qobject_cast<QSpinBox *>(editor), &QSpinBox::valueChanged, this, store);
        break;
    case bkFloat:
        connect(qobject_cast<QDoubleSpinBox *>(editor), &QDoubleSpinBox::valueChanged, this, store);
        break;
    case bkYesNo:
        connect(qobject_cast<TYesNoGroup *>(editor), &TYesNoGroup::valueChosen, this, store);
        break;
    case bkRadio:
        connect(qobject_cast<TRadioChoice *>(editor), &TRadioChoice::valueChosen, this, store);
        break;
    case bkNumber:
        // Written when the typed text is read (leaving the box, Enter, or the save), not while
        // it is typed: a text on its way to a number is no number yet.
        connect(qobject_cast<TNumberEdit *>(editor), &TNumberEdit::valueEntered, this, store);
        break;
    }
    // The new editor shows the current value at once instead of waiting for the next row change.
    Load(FBindings.last());
}

const TFieldBinder::TBinding *TFieldBinder::Find(QWidget *editor) const
{
    for (const TBinding &b : FBindings)
        if (b.editor == editor)
            return &b;
    return nullptr;
}

TField *TFieldBinder::FieldOf(QWidget *editor) const
{
    const TBinding *b = Find(editor);
    // The result is null when the editor is not bound, there is no dataset, or the dataset is
    // closed. IsEmpty and Fails then treat the field as empty.
    if (!b || !FDataset || !FDataset->Active())
        return nullptr;
    return FDataset->FindField(b->field);
}

QString TFieldBinder::FieldNameOf(QWidget *editor) const
{
    const TBinding *b = Find(editor);
    return b ? b->field : QString();
}

bool TFieldBinder::IsEmpty(QWidget *editor) const
{
    TField *f = FieldOf(editor);
    // Text made only of spaces counts as empty, as does a missing or null field.
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

bool TFieldBinder::Fails(QWidget *editor, NFieldCheck check) const
{
    if (check == fcBlank)
        return IsEmpty(editor);
    // A number field's value for the checks: an empty number counts as 0.
    TField *f = FieldOf(editor);
    // Example: a null field checked with fcNotPositive becomes 0, and 0 <= 0 fails. With
    // fcNegative, 0 < 0 is false and the check passes.
    const double number = !f || f->IsNull() ? 0.0 : f->AsFloat();
    switch (check) {
    case fcBlank:
        return false;
    case fcNotPositive:
        return number <= 0;
    case fcNegative:
        return number < 0;
    }
    return false;
}

QString PickKeyword(const TFieldDesc &desc, QWidget *editor)
{
    // A field described with emptyKeyword always gives an empty keyword. Editors other than a line
    // edit or drop-down also give one.
    if (desc.emptyKeyword)
        return QString();
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->currentText();
    return QString();
}

void ApplyPick(TDataset *dataset, const TFieldDesc &desc, const TPickedRow &row)
{
    const QList<TPickCopy> copies = PickCopies(desc);
    // Nothing is copied while the dataset is not being edited, or when the description names no
    // copies.
    if (!dataset->Editing() || copies.isEmpty())
        return;
    auto set = [dataset](const QString &field, const QString &value) {
        TField &f = dataset->FieldByName(field);
        // A null value from the picked row makes the field null instead of an empty string.
        if (value.isNull())
            f.SetNull();
        else
            f.SetValue(value);
    };
    // The target of the first copy is treated as the key. Only when the pick changes the key are
    // the fields in desc.clears set to null, so picking the same row again keeps them.
    const QString keyField = copies.first().to;
    const QString oldKey = dataset->FieldByName(keyField).AsString();
    for (const TPickCopy &copy : copies)
        set(copy.to, row.value(copy.from));
    if (dataset->FieldByName(keyField).AsString() != oldKey)
        for (const QString &field : desc.clears)
            set(field, QString());
}

QList<QWidget *> TFieldBinder::Editors() const
{
    QList<QWidget *> result;
    for (const TBinding &b : FBindings)
        if (b.editor)
            result << b.editor;
    return result;
}

void TFieldBinder::LoadAll()
{
    for (const TBinding &b : FBindings)
        Load(b);
}

void TFieldBinder::FieldChanged(TField *field)
{
    for (const TBinding &b : FBindings) {
        // The editor that is writing its value is skipped, so the write's own echo does not reset
        // what is being typed.
        if (b.editor == FStoring)
            continue;
        // Field names are compared without regard to case.
        if (!field || b.field.compare(field->FieldName(), Qt::CaseInsensitive) == 0)
            Load(b);
    }
}

void TFieldBinder::Load(const TBinding &b)
{
    QWidget *editor = b.editor;
    if (!editor)
        return;
    TField *f = nullptr;
    // A field is read only when the dataset is open and either positioned on a row or being
    // edited. Otherwise every editor shows its empty or default value.
    if (FDataset && FDataset->Active() && (FDataset->RecNo() >= 0 || FDataset->Editing()))
        f = FDataset->FindField(b.field);
    const bool editing = FDataset && FDataset->Editing();
    ++FLoading;
    switch (b.kind) {
    case bkLine: {
        auto *e = qobject_cast<QLineEdit *>(editor);
        // While editing, the raw text is shown for changing; while browsing, the field's display
        // text is shown.
        const QString text = !f ? QString() : (editing ? f->AsString() : f->DisplayText());
        // The text is set only when it differs. This keeps the cursor and selection of a line edit
        // whose text is already right.
        if (e->text() != text)
            e->setText(text);
        break;
    }
    case bkMemo: {
        auto *e = qobject_cast<QPlainTextEdit *>(editor);
        const QString text = f ? f->AsString() : QString();
        if (e->toPlainText() != text)
            e->setPlainText(text);
        break;
    }
    case bkCombo: {
        auto *e = qobject_cast<QComboBox *>(editor);
        const QString text = f ? f->AsString() : QString();
        const int index = e->findText(text);
        // An unknown text clears the choice of a fixed drop-down (index -1), while an editable one
        // shows the text as typed.
        if (index >= 0 || !e->isEditable())
            e->setCurrentIndex(index);
        else
            e->setCurrentText(text);
        break;
    }
    case bkLookup: {
        auto *e = qobject_cast<QComboBox *>(editor);
        // The item is found by its key data. A null field, or a key that is not in the list,
        // leaves nothing selected.
        e->setCurrentIndex(f && !f->IsNull() ? e->findData(f->AsString()) : -1);
        break;
    }
    case bkCheck:
        qobject_cast<QCheckBox *>(editor)->setChecked(f && f->AsString() == b.checked);
        break;
    case bkYesNo:
        // -1 means that neither yes nor no is chosen.
        qobject_cast<TYesNoGroup *>(editor)->SetValue(f && !f->IsNull() ? int(f->AsInteger()) : -1);
        break;
    case bkRadio:
        qobject_cast<TRadioChoice *>(editor)->SetValue(f ? f->AsString() : QString());
        break;
    case bkDate: {
        // A null date shows today (so a new row gets today when the picker stays untouched).
        // The picker whose read value is being written is left as it is.
        auto *e = qobject_cast<QDateTimeEdit *>(editor);
        const QDateTime value = f && !f->IsNull() ? f->AsDateTime() : QDateTime::currentDateTime();
        if (FStoring == editor)
            break;
        if (auto *typed = qobject_cast<TDateEdit *>(e))
            typed->ShowDateTime(value); // a text being typed is replaced too
        else
            e->setDateTime(value);
        break;
    }
    case bkInt:
        qobject_cast<QSpinBox *>(editor)->setValue(f ? int(f->AsInteger()) : 0);
        break;
    case bkNumber: {
        auto *e = qobject_cast<TNumberEdit *>(editor);
        // The column's digits and decimals are checked when the typed text is read.
        if (f)
            e->SetColumnRules(NumberRulesOf(*f));
        // The number box whose own value is being written keeps its text.
        if (FStoring != editor)
            e->SetValueText(f && !f->IsNull() ? f->AsString() : QString());
        break;
    }
    case bkFloat:
        qobject_cast<QDoubleSpinBox *>(editor)->setValue(f ? f->AsFloat() : 0.0);
        break;
    }
    --FLoading;
}

void TFieldBinder::Store(QWidget *editor)
{
    const TBinding *b = Find(editor);
    if (!b || !FDataset)
        return;
    if (!FDataset->Editing()) {
        // In browse mode, a change made in the editor is undone by loading the row's value back
        // into it.
        Load(*b); // browsing: the editor shows the row, nothing is written
        return;
    }
    TField &f = FDataset->FieldByName(b->field);
    QVariant value;
    switch (b->kind) {
    case bkLine:
        value = qobject_cast<QLineEdit *>(editor)->text();
        break;
    case bkMemo:
        value = qobject_cast<QPlainTextEdit *>(editor)->toPlainText();
        break;
    case bkCombo:
        value = qobject_cast<QComboBox *>(editor)->currentText();
        break;
    case bkLookup: {
        auto *combo = qobject_cast<QComboBox *>(editor);
        value = combo->currentIndex() >= 0 ? combo->currentData() : QVariant();
        break;
    }
    case bkCheck:
        value = qobject_cast<QCheckBox *>(editor)->isChecked() ? b->checked : b->unchecked;
        break;
    case bkRadio: {
        const QString chosen = qobject_cast<TRadioChoice *>(editor)->Value();
        value = chosen.isNull() ? QVariant() : QVariant(chosen);
        break;
    }
    case bkYesNo: {
        const int chosen = qobject_cast<TYesNoGroup *>(editor)->Value();
        value = chosen < 0 ? QVariant() : QVariant(chosen);
        break;
    }
    case bkDate: {
        // The picked day with the time of day the field held (00:00 for a null field); a picker
        // that shows the time gives it too.
        auto *picker = qobject_cast<QDateTimeEdit *>(editor);
        const QDate day = picker->date();
        // Example: a picker without a time, on a date-time field that holds 14-03-2024 08:30, set
        // to the 15th gives 15-03-2024 08:30. A pure date column gets only the day.
        if (picker->displayedSections() & QDateTimeEdit::TimeSections_Mask) {
            value = picker->dateTime();
        } else if (f.DataType() == ftDate) {
            value = day;
        } else {
            const QTime time = f.IsNull() ? QTime(0, 0) : f.AsDateTime().time();
            value = QDateTime(day, time);
        }
        break;
    }
    case bkInt:
        value = qobject_cast<QSpinBox *>(editor)->value();
        break;
    case bkFloat:
        value = qobject_cast<QDoubleSpinBox *>(editor)->value();
        break;
    case bkNumber: {
        bool ok = false;
        const QString plain = qobject_cast<TNumberEdit *>(editor)->ValueText(&ok);
        // A refused text writes nothing, and the field keeps its last value.
        if (!ok)
            return; // refused by the reader: the editor keeps the text and shows why
        // An empty box makes the field null, not zero.
        value = plain.isEmpty() ? QVariant() : QVariant(plain);
        break;
    }
    }
    // While SetValue runs, FieldChanged and Load leave this editor alone. The mark is cleared
    // before an exception is passed on, so later changes are not skipped.
    FStoring = editor;
    try {
        f.SetValue(value);
    } catch (...) {
        FStoring = nullptr;
        throw;
    }
    FStoring = nullptr;
}

void TFieldBinder::ApplyEditingLook(bool editing)
{
    for (const TBinding &b : FBindings) {
        QWidget *editor = b.editor;
        if (!editor)
            continue;
        // Each pass starts from the application palette, so leaving edit mode removes the cream
        // colour. Only enabled editors get that colour while editing.
        QPalette pal = QApplication::palette(editor);
        if (editing && editor->isEnabled()) {
            pal.setColor(QPalette::Base, FormColors::Editing);
            pal.setColor(QPalette::Button, FormColors::Editing);
        }
        editor->setPalette(pal);
        switch (b.kind) {
        case bkLine:
        case bkNumber:
            // Line edits and number boxes become read-only rather than disabled, so their text can
            // still be selected while browsing.
            qobject_cast<QLineEdit *>(editor)->setReadOnly(!editing);
            break;
        case bkMemo:
            qobject_cast<QPlainTextEdit *>(editor)->setReadOnly(!editing);
            break;
        case bkYesNo:
        case bkRadio:
            editor->setEnabled(editing);
            break;
        case bkCombo:
        case bkLookup:
        case bkCheck:
            editor->setEnabled(editing);
            if (editing) { // enabled only now: the cream background follows
                QPalette p = editor->palette();
                p.setColor(QPalette::Base, FormColors::Editing);
                p.setColor(QPalette::Button, FormColors::Editing);
                p.setColor(QPalette::Window, FormColors::Editing);
                editor->setPalette(p);
                // Only the check box fills its background, so that the cream Window colour is
                // painted behind its text.
                editor->setAutoFillBackground(b.kind == bkCheck);
            } else {
                editor->setAutoFillBackground(false);
            }
            break;
        case bkDate:
        case bkInt:
        case bkFloat: {
            auto *spin = qobject_cast<QAbstractSpinBox *>(editor);
            spin->setReadOnly(!editing);
            // While browsing, the arrows and the calendar drop-down are hidden, along with being
            // read-only.
            spin->setButtonSymbols(editing ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
            if (auto *date = qobject_cast<QDateTimeEdit *>(editor))
                date->setCalendarPopup(editing);
            break;
        }
        }
    }
}
