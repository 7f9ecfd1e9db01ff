/*
 * Adds an edit panel beside the list form: fields in a form layout, bound through TFieldBinder to
 * qryDaftar, with Post and Cancel buttons under them. Fields come either from AddField or from
 * TFieldDesc descriptions. A description makes the editor, an optional look-up button, a read-only
 * look-up dataset, a date picker and a required check. It is recorded by control name for Editor,
 * LookupList and RunPick. DatasetStateChanged runs after every field added and reads whether
 * qryDaftar is editing. It shows the panel, enables buttons, swaps date edits for pickers and
 * focuses the first field. BeforePost, driven by the dataset's beforePost signal, fills empty
 * dates from the pickers and then runs the required checks.
 */
#include "DataDtlForm.h"

#include "DateEdit.h"
#include "EditorFactory.h"
#include "FieldBinder.h"
#include "Glyphs.h"
#include "Guard.h"

#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>

TfrmDataDtl::TfrmDataDtl(QWidget *parent) : TfrmData(parent)
{
    // The binder must exist before any field is added, since every Add method binds through it.
    Binder = new TFieldBinder(qryDaftar, this);

    pnlDetail = new QFrame(pnlList);
    pnlDetail->setObjectName("pnlDetail");
    pnlDetail->setFixedWidth(344);
    pnlDetail->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto *detail = new QVBoxLayout(pnlDetail);
    detail->setContentsMargins(4, 4, 4, 4);
    pnlDtl = new QFrame(pnlDetail);
    pnlDtl->setObjectName("pnlDtl");
    FDetailLayout = new QFormLayout(pnlDtl);
    FDetailLayout->setContentsMargins(4, 4, 4, 4);
    FDetailLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    detail->addWidget(pnlDtl);

    pnlPostCancel = new QFrame(pnlDetail);
    pnlPostCancel->setObjectName("pnlPostCancel");
    pnlPostCancel->setMinimumHeight(43);
    auto *pc = new QHBoxLayout(pnlPostCancel);
    pc->setContentsMargins(0, 4, 4, 4);
    pc->addStretch(1);
    // NoFocus keeps the focus in the field being edited when Post or Cancel is clicked.
    auto button = [this, pc](const char *name, const QString &hint, int glyph) {
        auto *b = new QToolButton(pnlPostCancel);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setFixedSize(33, 33);
        b->setIconSize(QSize(24, 24));
        b->setIcon(ButtonGlyph(glyph));
        b->setFocusPolicy(Qt::NoFocus);
        pc->addWidget(b);
        return b;
    };
    btnPost = button("btnPost", "Simpan", glOK);
    btnCancel = button("btnCancel", "Batal", glCancel);
    detail->addWidget(pnlPostCancel);
    detail->addStretch(1);
    BodyLayout()->addWidget(pnlDetail);

    connect(btnPost, &QToolButton::clicked, this, [this] { Post(); });
    // Cancel acts only while a row is being edited; otherwise the click does nothing.
    connect(btnCancel, &QToolButton::clicked, this, Guarded([this] {
                if (qryDaftar->Editing())
                    qryDaftar->Cancel();
            }));
    connect(qryDaftar, &TDataset::beforePost, this, [this] { BeforePost(); });
    // A detail panel that scrolls (a screen with many fields) brings the field the focus moves
    // to into view, so that nobody types into a field they cannot see.
    // The panels are watched through guarded pointers: focus can move while the form's children
    // are being destroyed.
    const QPointer<QFrame> fields = pnlDtl, panel = pnlDetail;
    // The lambda captures guarded pointers rather than the panels, and the form is its context, so
    // it stops with the form. The walk ends at pnlDetail, so the nearest scroll area inside the
    // panel is used.
    connect(qApp, &QApplication::focusChanged, this, [fields, panel](QWidget *, QWidget *now) {
        if (!now || !fields || !fields->isAncestorOf(now))
            return;
        for (QWidget *p = now->parentWidget(); p && p != panel; p = p->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(p)) {
                scroll->ensureWidgetVisible(now);
                return;
            }
    });
    // In a constructor this virtual call reaches this class's version, which hides the panel and
    // disables the buttons until editing starts.
    DatasetStateChanged();
}

void TfrmDataDtl::SetDetailAlwaysVisible(bool visible)
{
    FDetailDesignedVisible = visible;
    // While editing, the panel stays shown even when asked to hide.
    pnlDetail->setVisible(visible || qryDaftar->Editing());
}

void TfrmDataDtl::AddField(const QString &label, QWidget *editor, const QString &field, const QString &requiredCaption)
{
    editor->setParent(pnlDtl);
    FDetailLayout->addRow(label, editor);
    if (!field.isEmpty())
        Binder->Bind(editor, field);
    if (!requiredCaption.isEmpty())
        AddRequired(editor, requiredCaption);
    DatasetStateChanged();
}

QLineEdit *TfrmDataDtl::AddTextField(const QString &label, const QString &field, const QString &requiredCaption)
{
    // The object name is "edt" plus the field, e.g. "Nama" gives "edtNama". The cast assumes the
    // text kind yields a QLineEdit.
    return static_cast<QLineEdit *>(AddDescribedField({"edt" + field, field, label, fkText, requiredCaption}));
}

// Editor and button share one row widget, with the button as high as the editor's size hint. A
// disabled description keeps the button out of the tab order. The click looks the description up
// by control name at click time.
QWidget *TfrmDataDtl::WithLookupButton(QWidget *editor, const TFieldDesc &desc, QPushButton *&button)
{
    auto *row = new QWidget(pnlDtl);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    editor->setParent(row);
    button = new QPushButton(row);
    button->setObjectName(desc.button);
    button->setToolTip("Cari");
    button->setFixedSize(24, editor->sizeHint().height());
    SetGlyph(button, glLookup);
    if (desc.disabled)
        button->setFocusPolicy(Qt::NoFocus);
    if (desc.buttonFirst)
        layout->addWidget(button);
    layout->addWidget(editor, 1);
    if (!desc.buttonFirst)
        layout->addWidget(button);
    const QString control = desc.control;
    connect(button, &QPushButton::clicked, this, Guarded([this, control] { RunPick(control); }));
    return row;
}

QWidget *TfrmDataDtl::AddDescribedField(const TFieldDesc &desc)
{
    TDescribed described;
    described.desc = desc;
    QWidget *editor = described.editor = CreateEditor(desc, pnlDtl);
    // A hidden field is bound but gets no row, no check and no disabling.
    if (desc.kind == fkHidden) {
        editor->hide();
        Binder->Bind(editor, desc.field);
    } else {
        QWidget *placed = editor;
        if (!desc.button.isEmpty())
            placed = WithLookupButton(editor, desc, described.button);
        FDetailLayout->addRow(desc.label, placed);
        switch (desc.kind) {
        case fkLookup: {
            // Each look-up field gets its own read-only dataset on the main connection; its SQL is
            // set only when the description gives one.
            auto *list = described.list = new TDataset(KvDB()->MainConnection(), this);
            list->setObjectName(desc.list.name);
            list->SetReadOnly(true);
            if (!desc.list.sql.isEmpty())
                list->SetSQL(desc.list.sql);
            Binder->BindLookup(static_cast<QComboBox *>(editor), desc.field, list, desc.list.key, desc.list.display);
            break;
        }
        // An employee field shows and binds the name field; the key is written by the pick.
        case fkEmployee:
            Binder->Bind(editor, desc.nameField);
            break;
        default:
            Binder->Bind(editor, desc.field);
            break;
        }
        if (desc.kind == fkDate || desc.kind == fkDateTime)
            AddDatePicker(static_cast<QLineEdit *>(editor), desc.kind == fkDateTime);
        if (!desc.required.isEmpty())
            AddRequired(editor, desc.required, desc.check);
        if (desc.disabled)
            editor->setEnabled(false);
    }
    // The index is taken before the append, so it is the new entry's position. A repeated control
    // name points the map at the later entry, while the earlier one stays in FDescribed.
    FDescribedIndex.insert(desc.control, int(FDescribed.size()));
    FDescribed << described;
    DatasetStateChanged();
    return editor;
}

void TfrmDataDtl::AddDescribedFields(const QList<TFieldDesc> &fields)
{
    for (const TFieldDesc &desc : fields)
        AddDescribedField(desc);
}

QWidget *TfrmDataDtl::Editor(const QString &control) const
{
    // An unknown control name gives null, as it does in LookupList.
    const int index = FDescribedIndex.value(control, -1);
    return index >= 0 ? FDescribed.at(index).editor : nullptr;
}

TDataset *TfrmDataDtl::LookupList(const QString &control) const
{
    const int index = FDescribedIndex.value(control, -1);
    return index >= 0 ? FDescribed.at(index).list : nullptr;
}

// The search is by the button's object name, not the control name, and returns the first match.
QPushButton *TfrmDataDtl::LookupButton(const QString &name) const
{
    for (const TDescribed &d : FDescribed)
        if (d.button && d.button->objectName() == name)
            return d.button;
    return nullptr;
}

void TfrmDataDtl::SetRowValue(const QString &field, const QString &value)
{
    // Nothing is written unless a row is being edited. A null QString writes NULL, while an empty
    // non-null string writes an empty value.
    if (!qryDaftar->Editing())
        return;
    TField &f = qryDaftar->FieldByName(field);
    if (value.isNull())
        f.SetNull();
    else
        f.SetValue(value);
}

void TfrmDataDtl::RunPick(const QString &control)
{
    const int index = FDescribedIndex.value(control, -1);
    // Nothing happens without a description for the control, outside editing, without a pick
    // routine or with nothing to copy.
    if (index < 0 || !qryDaftar->Editing())
        return;
    const TDescribed &described = FDescribed.at(index);
    const TFieldDesc &desc = described.desc;
    if (!desc.pick || PickCopies(desc).isEmpty())
        return;
    const std::optional<TPickedRow> row = desc.pick(PickKeyword(desc, described.editor));
    // Editing is checked again because the pick runs in between; a result that arrives after
    // editing ended is dropped.
    if (!row || !qryDaftar->Editing())
        return;
    // A look-up drop-down shows the list again: the pick list may have added to it.
    if (described.list) {
        // The list is refreshed before the pick is applied, so the drop-down can show a key the
        // pick list just added.
        KvDB()->RefreshDataset(described.list, 0);
        Binder->ReloadLookups();
    }
    ApplyPick(qryDaftar, desc, *row);
    Picked(desc);
}

void TfrmDataDtl::AddRequired(QWidget *editor, const QString &caption, NFieldCheck check)
{
    FChecks << TCheck{editor, caption, check};
}

void TfrmDataDtl::OrderChecks(const QStringList &controls)
{
    // Example: with controls ["edtB","edtA"] and checks A, B, C, the result is B, A, C. C is
    // unlisted and ranks at the list size, and the stable sort keeps unlisted checks in their
    // added order.
    auto rank = [&controls](const TCheck &c) {
        const int at = int(controls.indexOf(c.editor->objectName()));
        return at >= 0 ? at : int(controls.size());
    };
    std::stable_sort(FChecks.begin(), FChecks.end(),
                     [&rank](const TCheck &a, const TCheck &b) { return rank(a) < rank(b); });
}

void TfrmDataDtl::RegisterDateEdits(const QList<QLineEdit *> &edits)
{
    // Earlier pickers are deleted and the list cleared before the new set is added.
    for (auto &pair : FDateEdits)
        delete pair.second;
    FDateEdits.clear();
    for (QLineEdit *edit : edits)
        AddDatePicker(edit, false);
}

void TfrmDataDtl::AddDatePicker(QLineEdit *edit, bool withTime)
{
    {
        auto *picker = new TDateEdit(withTime);
        picker->setObjectName(edit->objectName() + "Picker");
        // The picker takes the edit's place: both live in one stack, one of them showing.
        QWidget *parent = edit->parentWidget();
        // The stack takes the edit's place in the parent's layout, and replaceWidget's returned
        // item is deleted. Without a parent layout the stack is not placed in any layout. The
        // picker is bound to the same field as the edit.
        auto *stack = new QStackedWidget(parent);
        stack->setSizePolicy(edit->sizePolicy());
        stack->setFixedHeight(edit->sizeHint().height());
        if (parent && parent->layout())
            delete parent->layout()->replaceWidget(edit, stack);
        stack->addWidget(edit);
        stack->addWidget(picker);
        Binder->Bind(picker, Binder->FieldNameOf(edit));
        FDateEdits << qMakePair(edit, static_cast<QDateTimeEdit *>(picker));
    }
    DatasetStateChanged();
}

QDateTimeEdit *TfrmDataDtl::DatePickerOf(QLineEdit *edit) const
{
    // Null when the edit has no picker.
    for (const auto &pair : FDateEdits)
        if (pair.first == edit)
            return pair.second;
    return nullptr;
}

void TfrmDataDtl::DoInsert()
{
    TfrmData::DoInsert();
    qryDaftar->Insert();
    // A new row starts with "Tidak" in its yes/no choices, as the tables' defaults.
    for (const TDescribed &d : FDescribed)
        if (d.desc.kind == fkYesNo && d.desc.checkText.isEmpty())
            if (TField *field = qryDaftar->FindField(d.desc.field); field && field->IsNull())
                field->SetValue(0);
}

void TfrmDataDtl::DoEdit()
{
    TfrmData::DoEdit();
    // An inactive or empty list does not start an edit.
    if (qryDaftar->Active() && !qryDaftar->IsEmpty())
        qryDaftar->Edit();
}

void TfrmDataDtl::DoDelete()
{
    TfrmData::DoDelete();
    // An OnDelete callback replaces the plain dataset delete.
    if (OnDelete)
        OnDelete();
    else
        qryDaftar->Delete();
}

void TfrmDataDtl::UpdateActions()
{
    TfrmData::UpdateActions();
    // A detail form offers printing as soon as the list has rows; the right is checked on use.
    act_Cetak->setEnabled(Report() && qryDaftar->Active() && !qryDaftar->IsEmpty());
}

void TfrmDataDtl::Post()
{
    RunGuarded([this] {
        if (qryDaftar->Editing())
            qryDaftar->Post();
    }, qryDaftar);
}

void TfrmDataDtl::BeforePost()
{
    // A date field left null takes the picker's shown value: the date only for a date field, date
    // and time otherwise.
    for (const auto &pair : FDateEdits) {
        TField *f = Binder->FieldOf(pair.second);
        if (f && f->IsNull())
            f->SetValue(f->DataType() == ftDate ? QVariant(pair.second->date()) : QVariant(pair.second->dateTime()));
    }
    // The checks run in FChecks order, as arranged by OrderChecks.
    for (const TCheck &c : FChecks)
        CheckRequired(c.editor, c.caption, Binder->Fails(c.editor, c.check));
}

void TfrmDataDtl::FocusFirstField()
{
    // The focus goes to the first editor, in the binder's order, that is visible and enabled; if
    // none is, the focus is unchanged.
    for (QWidget *editor : Binder->Editors()) {
        if (editor->isVisibleTo(this) && editor->isEnabled()) {
            editor->setFocus();
            return;
        }
    }
}

void TfrmDataDtl::DatasetStateChanged()
{
    TfrmData::DatasetStateChanged();
    // Returns early while the detail panel does not exist yet.
    if (!pnlDetail)
        return;
    const bool editing = qryDaftar->Editing();
    pnlDetail->setVisible(editing || FDetailDesignedVisible);
    Binder->ApplyEditingLook(editing);
    // Every push button in the panel follows the editing state, look-up buttons included.
    for (QPushButton *b : pnlDtl->findChildren<QPushButton *>())
        b->setEnabled(editing);
    // An employee is chosen with the look-up button only.
    for (const TDescribed &d : FDescribed)
        if (d.desc.kind == fkEmployee)
            static_cast<QLineEdit *>(d.editor)->setReadOnly(true);
    // While editing the picker is shown, otherwise the line edit. The picker follows the edit's
    // enabled state, so a disabled date field stays disabled.
    for (const auto &pair : FDateEdits) {
        if (auto *stack = qobject_cast<QStackedWidget *>(pair.first->parentWidget()))
            stack->setCurrentWidget(editing ? static_cast<QWidget *>(pair.second) : pair.first);
        pair.second->setEnabled(pair.first->isEnabled());
    }
    btnPost->setEnabled(editing);
    btnCancel->setEnabled(editing);
    // The focus moves only when the form is shown, so building fields does not steal it.
    if (editing && isVisible())
        FocusFirstField();
}

bool TfrmDataDtl::PreviewKey(QWidget *focused, QKeyEvent *event)
{
    // Ctrl+S is consumed even outside editing, when the disabled Post button ignores the click.
    if (event->key() == Qt::Key_S && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        btnPost->click();
        return true;
    }
    return TfrmData::PreviewKey(focused, event);
}

void TfrmDataDtl::resizeEvent(QResizeEvent *event)
{
    TfrmData::resizeEvent(event);
    // The button strip is kept at least 330 wide, or as wide as the detail panel.
    pnlButton->setMinimumWidth(qMax(330, pnlDetail->width()));
}
