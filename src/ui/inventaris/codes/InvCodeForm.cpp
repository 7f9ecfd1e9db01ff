/*
 * Builds a generic code screen from its TCodeScreen description. The constructor sets the title,
 * module, report and list SQL, then creates the write statements, the detail editors and the grid
 * columns. CreateFields makes one line editor per field and keys it by control name. A parent
 * field's editor sits beside a look-up button that runs ChooseParent with the parent's index.
 * ChooseParent writes the picked row through SetRowValue, which does nothing while browsing.
 * ListOpened runs after every open or refresh.
 */
#include "InvCodeForm.h"

#include "InvCodeLookups.h"

#include "framework/FieldBinder.h"
#include "framework/Glyphs.h"
#include "framework/Guard.h"
#include "shell/AppFolders.h"

#include "db/Dataset.h"
#include "db/DatasetModel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TfrmInvCode::TfrmInvCode(const TCodeScreen &screen, QWidget *parent) : TfrmDataDtl(parent), FScreen(screen)
{
    setObjectName("frm" + screen.className.mid(4));
    setMinimumSize(screen.minWidth, 500);
    if (screen.minWidth < 800)
        resize(screen.minWidth, height());
    pnlDetail->setFixedWidth(screen.detailWidth);

    SetTitle(screen.caption);
    SetModule(screen.module);
    SetReport(ReportFolder() + screen.report, screen.alias);
    SetListSQL(screen.listSQL);
    qryDaftar->SetKeyFields(screen.keyFields);
    CreateStatements();
    CreateFields();

    QStringList fields, titles;
    for (const TCodeColumn &c : screen.columns) {
        fields << c.field;
        titles << c.title;
    }
    dsDaftar->SetColumns(fields, titles);
    // Code columns take the width of their codes; the names share the rest.
    for (int c = 0; c < screen.columns.size(); ++c)
        if (screen.columns[c].title.startsWith("Kode"))
            dbgDaftar->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // The search box's Refresh shows in the module window, Pilih only in a look-up.
    SetSelectMode(false);
    // ListOpened is hooked to both open and refresh, so the display formats and the sort are
    // applied again after each one.
    connect(qryDaftar, &TDataset::afterOpen, this, [this] { ListOpened(); });
    connect(qryDaftar, &TDataset::afterRefresh, this, [this] { ListOpened(); });
}

void TfrmInvCode::CreateStatements()
{
    TUpdateSQL update;
    // Update and delete match rows on the OLD_ values of the key columns, so a row whose key was
    // edited is still found.
    update.InsertSQL = CodeInsertSQL(FScreen);
    update.ModifySQL = CodeModifySQL(FScreen);
    update.DeleteSQL = CodeDeleteSQL(FScreen);
    qryDaftar->SetUpdateObject(update);
}

void TfrmInvCode::CreateFields()
{
    // Long captions sit above their editors so that the narrow panel shows them whole.
    DetailLayout()->setRowWrapPolicy(QFormLayout::WrapAllRows);
    for (const TCodeField &f : FScreen.fields) {
        // All editors start on pnlDtl. A parent field's editor is moved into its button row
        // further down.
        auto *edit = new QLineEdit(pnlDtl);
        edit->setObjectName(f.control);
        if (f.maxLength > 0)
            edit->setMaxLength(f.maxLength);
        // Every kind of editor is stored here, so Editor() also finds hidden and parent editors.
        FEditors.insert(f.control, edit);
        switch (f.kind) {
        case cfHidden:
            edit->hide();
            // A hidden field is bound with no label row, so a parent's code or a composed code
            // still goes with the row.
            Binder->Bind(edit, f.field);
            break;
        case cfText:
            AddField(f.label, edit, f.field, f.required);
            break;
        case cfParent: {
            const TCodeParent &parent = FScreen.parents.at(f.parent);
            auto *row = new QWidget(pnlDtl);
            auto *layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(2);
            auto *button = new QPushButton(row);
            button->setObjectName(parent.button);
            button->setToolTip("Cari");
            // The button takes the editor's hinted height so that the pair lines up.
            button->setFixedSize(24, edit->sizeHint().height());
            SetGlyph(button, glLookup);
            // A disabled parent keeps its button clickable but out of the tab order; only the
            // editor itself is disabled.
            if (f.disabled)
                button->setFocusPolicy(Qt::NoFocus);
            edit->setParent(row);
            layout->addWidget(button);
            layout->addWidget(edit, 1);
            // The form row holds the combined widget with no field name, so the binding and the
            // required check are set on the editor below.
            AddField(f.label, row, QString());
            Binder->Bind(edit, f.field);
            if (!f.required.isEmpty())
                AddRequired(edit, f.required);
            if (f.disabled)
                edit->setEnabled(false);
            const int index = f.parent;
            connect(button, &QPushButton::clicked, this, Guarded([this, index] { ChooseParent(index); }));
            // Pads both lists with nullptr so that a button and its editor sit at their parent's
            // index whatever the field order. For example, a first field with parent 2 grows both
            // lists to three entries.
            while (FLookupButtons.size() <= index) {
                FLookupButtons << nullptr;
                FParentEdits << nullptr;
            }
            FLookupButtons[index] = button;
            FParentEdits[index] = edit;
            break;
        }
        }
    }
    // Called once every editor exists, so that the state handling reaches all of them.
    DatasetStateChanged();
}

QPushButton *TfrmInvCode::LookupButton(const QString &name) const
{
    // Entries can be nullptr for parent indexes that no field uses; these are skipped.
    for (QPushButton *b : FLookupButtons)
        if (b && b->objectName() == name)
            return b;
    return nullptr;
}

void TfrmInvCode::ListOpened()
{
    // Codes show exactly as stored (a zero-filled regency number keeps its "07").
    for (const TCodeField &f : FScreen.fields)
        if (TField *field = qryDaftar->FindField(f.field))
            field->SetDisplayFormat(QString());
    for (const TCodeColumn &c : FScreen.columns)
        if (TField *field = qryDaftar->FindField(c.field))
            field->SetDisplayFormat(QString());
    // Sorts only when the order differs, so a refresh that kept the order does not sort again.
    if (!FScreen.sortField.isEmpty() && qryDaftar->SortField() != FScreen.sortField)
        qryDaftar->Sort(FScreen.sortField, true);
}

void TfrmInvCode::SetRowValue(const QString &field, const QString &value)
{
    // Writes only while inserting or editing; while browsing the call does nothing.
    if (!qryDaftar->Editing())
        return;
    TField &f = qryDaftar->FieldByName(field);
    // A null QString, as passed for the clears, stores NULL. An empty but non-null string is
    // stored as text.
    if (value.isNull())
        f.SetNull();
    else
        f.SetValue(value);
}

void TfrmInvCode::ChooseParent(int index)
{
    // An index outside the parents, or a row that is not being edited, leaves nothing to write
    // into.
    if (index < 0 || index >= FScreen.parents.size() || !qryDaftar->Editing())
        return;
    const TCodeParent &parent = FScreen.parents.at(index);
    // The editor's shown text filters the look-up, unless the parent asks for an unfiltered start
    // or has no editor.
    const QString keyword = parent.emptyKeyword || !FParentEdits.value(index) ? QString() : FParentEdits[index]->text();
    const std::optional<TCodeRow> row = PickCodeRow(parent.screen, keyword);
    // Editing is checked again because the row may have left edit mode while the modal look-up was
    // open.
    if (!row || !qryDaftar->Editing())
        return;
    // The first copy carries the parent's code, and comparing it before and after the copy decides
    // the clears. Picking another kelompok changes the code and empties the listed fields; picking
    // the same one again keeps them.
    const QString codeField = parent.copies.first().to;
    const QString oldCode = qryDaftar->FieldByName(codeField).AsString();
    for (const TCodeCopy &copy : parent.copies)
        SetRowValue(copy.to, row->value(copy.from));
    if (qryDaftar->FieldByName(codeField).AsString() != oldCode)
        for (const QString &field : parent.clears)
            SetRowValue(field, QString());
    // Subclass hook, reached only after a choice was written into the row.
    ParentChosen(index);
}
