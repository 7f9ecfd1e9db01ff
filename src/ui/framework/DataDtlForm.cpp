#include "DataDtlForm.h"

#include "FieldBinder.h"
#include "Glyphs.h"
#include "Guard.h"

#include "db/Dataset.h"
#include "util/Messages.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

TfrmDataDtl::TfrmDataDtl(QWidget *parent) : TfrmData(parent)
{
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
    connect(btnCancel, &QToolButton::clicked, this, Guarded([this] {
                if (qryDaftar->Editing())
                    qryDaftar->Cancel();
            }));
    connect(qryDaftar, &TDataset::beforePost, this, [this] { BeforePost(); });
    DatasetStateChanged();
}

void TfrmDataDtl::SetDetailAlwaysVisible(bool visible)
{
    FDetailDesignedVisible = visible;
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
    auto *edit = new QLineEdit(pnlDtl);
    edit->setObjectName("edt" + field);
    AddField(label, edit, field, requiredCaption);
    return edit;
}

void TfrmDataDtl::AddRequired(QWidget *editor, const QString &caption) { FRequired << qMakePair(editor, caption); }

void TfrmDataDtl::RegisterDateEdits(const QList<QLineEdit *> &edits)
{
    for (auto &pair : FDateEdits)
        delete pair.second;
    FDateEdits.clear();
    for (QLineEdit *edit : edits) {
        auto *picker = new QDateTimeEdit;
        picker->setDisplayFormat("dd MMMM yyyy");
        // The month names of Qt's Indonesian locale are the program's own ("Januari" ..
        // "Desember"); without it the picker would show the system's language.
        picker->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        picker->setCalendarPopup(true);
        picker->setObjectName(edit->objectName() + "Picker");
        // The picker takes the edit's place: both live in one stack, one of them showing.
        QWidget *parent = edit->parentWidget();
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
    for (const auto &pair : FDateEdits)
        if (pair.first == edit)
            return pair.second;
    return nullptr;
}

void TfrmDataDtl::DoInsert()
{
    TfrmData::DoInsert();
    qryDaftar->Insert();
}

void TfrmDataDtl::DoEdit()
{
    TfrmData::DoEdit();
    if (qryDaftar->Active() && !qryDaftar->IsEmpty())
        qryDaftar->Edit();
}

void TfrmDataDtl::DoDelete()
{
    TfrmData::DoDelete();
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
    for (const auto &pair : FDateEdits) {
        TField *f = Binder->FieldOf(pair.second);
        if (f && f->IsNull())
            f->SetValue(f->DataType() == ftDate ? QVariant(pair.second->date()) : QVariant(pair.second->dateTime()));
    }
    for (const auto &required : FRequired)
        CheckRequired(required.first, required.second, Binder->IsEmpty(required.first));
}

void TfrmDataDtl::FocusFirstField()
{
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
    if (!pnlDetail)
        return;
    const bool editing = qryDaftar->Editing();
    pnlDetail->setVisible(editing || FDetailDesignedVisible);
    Binder->ApplyEditingLook(editing);
    for (QPushButton *b : pnlDtl->findChildren<QPushButton *>())
        b->setEnabled(editing);
    for (const auto &pair : FDateEdits) {
        if (auto *stack = qobject_cast<QStackedWidget *>(pair.first->parentWidget()))
            stack->setCurrentWidget(editing ? static_cast<QWidget *>(pair.second) : pair.first);
        pair.second->setEnabled(pair.first->isEnabled());
    }
    btnPost->setEnabled(editing);
    btnCancel->setEnabled(editing);
    if (editing && isVisible())
        FocusFirstField();
}

bool TfrmDataDtl::PreviewKey(QWidget *focused, QKeyEvent *event)
{
    if (event->key() == Qt::Key_S && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        btnPost->click();
        return true;
    }
    return TfrmData::PreviewKey(focused, event);
}

void TfrmDataDtl::resizeEvent(QResizeEvent *event)
{
    TfrmData::resizeEvent(event);
    pnlButton->setMinimumWidth(qMax(330, pnlDetail->width()));
}
