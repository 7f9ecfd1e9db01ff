/*
 * The entry form of a document with a header row and one or more tables of lines. The constructor
 * builds a header dataset with cached updates whose fields the editors are bound to through a
 * field binder, plus one dataset per detail that reads a temporary table. It then lays out the
 * screen's groups, line grids and buttons. ClearForm prepares a new document and LoadDocument an
 * existing one. Both work inside a TQuiet scope, so their own writes neither mark the form touched
 * nor renumber it. Save commits typed text, makes sure the temporary tables still exist,
 * validates, turns the header into SQL literals and hands them with the lines to SaveDocument;
 * ShowEntry and ShowView run the form modally.
 */
#include "TransaksiForm.h"

#include "DateEdit.h"
#include "EditorFactory.h"
#include "FieldBinder.h"
#include "FormRoutines.h"
#include "Glyphs.h"
#include "Guard.h"
#include "HintId.h"
#include "LinesGrid.h"

#include "auth/Rights.h"
#include "auth/User.h"
#include "db/Dataset.h"
#include "db/DatasetTools.h"
#include "db/KvDB.h"
#include "docs/DocumentStore.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace {

// Cancel and closeEvent both ask this, so leaving through "BATAL" and through the window's close
// button asks the same question.
const char *const CancelQuestion = "Anda yakin ingin membatalkan transaksi?";

// Counts the form's own changes, so they neither mark the document touched nor renumber it.
class TQuiet {
public:
    // A counter rather than a flag lets scopes nest. ClearForm's guard raises it to 1 and
    // SetFieldText's to 2; when SetFieldText returns it drops back to 1, so the form stays quiet
    // until the outer scope ends.
    explicit TQuiet(int &counter) : FCounter(counter) { ++FCounter; }
    ~TQuiet() { --FCounter; }
    TQuiet(const TQuiet &) = delete;
    TQuiet &operator=(const TQuiet &) = delete;

private:
    // A reference to the form's counter, so a guard must not outlive the form that owns it.
    int &FCounter;
};

// A cell is edited when the user types, double-clicks or presses F2, never merely because the
// current cell moved (which would write the cell left into the row being left).
constexpr QAbstractItemView::EditTriggers LineEditTriggers =
    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
    QAbstractItemView::SelectedClicked;

// The keys of a line grid, beside the tiles: Insert adds a line, Shift+Delete deletes the
// current one (the keys of "Tambah" and "Hapus" in the lists), Ctrl+Up and Ctrl+Down move it.
// They act through the tiles' actions, so on the list of the page shown, which is the grid's.
// A cell being edited keeps its keys; a grid with keys of its own (the person look-up) is asked
// first.
class TLineKeys : public QObject {
public:
    // The grid is the filter's parent, so the filter is destroyed with the grid; the actions
    // belong to the form and are only pointed to.
    TLineKeys(QTableView *grid, QAction *insert, QAction *remove, QAction *up, QAction *down)
        : QObject(grid), FInsert(insert), FDelete(remove), FUp(up), FDown(down)
    {
    }

protected:
    // Returns true only for the four key combinations below, and then always, so the key never
    // reaches the grid even when the matching action is disabled (as on a read-only form).
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Keys a cell's editor leaves come up to the grid as well: they are not the grid's.
        if (event->type() != QEvent::KeyPress || QApplication::focusWidget() != parent())
            return false;
        // The cast is sound because only KeyPress events get past the check above.
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad modifier is masked off, so Insert and the arrows on the numeric keypad count
        // the same as those on the main keys.
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        QAction *action = nullptr;
        // Modifiers must match exactly: Ctrl+Shift+Up or Shift+Insert fall through to the grid.
        if (key->key() == Qt::Key_Insert && mods == Qt::NoModifier)
            action = FInsert;
        else if (key->key() == Qt::Key_Delete && mods == Qt::ShiftModifier)
            action = FDelete;
        else if (key->key() == Qt::Key_Up && mods == Qt::ControlModifier)
            action = FUp;
        else if (key->key() == Qt::Key_Down && mods == Qt::ControlModifier)
            action = FDown;
        if (!action)
            return false;
        // A disabled action does nothing, yet the key is still consumed below.
        if (action->isEnabled())
            action->trigger();
        return true;
    }

private:
    // Not owned; they are the form's tile actions.
    QAction *FInsert, *FDelete, *FUp, *FDown;
};

// The number's code of a kind whose code follows a column (the agreement's type), without its
// slashes: "S.PER-INT".
QString BareCode(const QString &code)
{
    // A copy is taken because QString::remove changes the string in place; for example "A/B/C"
    // becomes "ABC".
    QString bare = code;
    return bare.remove(QLatin1Char('/'));
}

// A field that keeps the id of a row chosen with its button beside the name it shows
// (HintId.h): an employee, or a row of another list (fkPick).
bool HoldsId(const TFieldDesc &desc) { return (desc.kind == fkEmployee || desc.kind == fkPick) && !desc.field.isEmpty(); }

// The lines a memo is filled up to when a stored document is loaded.
int PadOnLoad(const TFieldDesc &desc) { return desc.padOnLoad < 0 ? desc.padLines : desc.padOnLoad; }

// A memo's text without the empty lines it was filled up with (what the user typed stays as it is).
QString WithoutPadding(QString text)
{
    // Only the end of the text is trimmed, and every trailing newline and carriage return goes:
    // "a\n\nb\n\n\n" becomes "a\n\nb".
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

} // namespace

// The order matters. The binder must exist before CreateLayout, because PlaceField binds editors
// through it. The temporary tables must exist before the line datasets open. The lines open only
// after CreateLayout, so the afterOpen handler set up in CreateLineGrid already applies to them.
TfrmTransaksi::TfrmTransaksi(const TDocumentScreen &screen, QWidget *parent) : TfrmBase(parent), FScreen(screen)
{
    setProperty("formClass", screen.entryClass);
    setMinimumSize(700, 450);
    // The size the screen description asks for; the minimum set just above still holds if it is
    // smaller.
    resize(screen.entrySize);
    SetModuleNo(Kind().module);
    setWindowTitle(Kind().entryCaption);
    QAction *title = ProgramAction(Kind().action);
    SetTitle(Kind().entryCaption, title ? title->icon() : QIcon());

    // Parented to the form, so it is deleted with it.
    FHeader = new TDataset(KvDB()->MainConnection(), this);
    FHeader->setObjectName("qryHeader");
    // The header row is never posted: a save writes it with the lines in one transaction.
    FHeader->SetCachedUpdates(true);
    FBinder = new TFieldBinder(FHeader, this);
    // Made before the line datasets are given SQL that selects from these tables.
    CreateTempTable(*KvDB(), Kind());
    for (qsizetype i = 0; i < Kind().details.size(); ++i) {
        auto *lines = new TDataset(KvDB()->MainConnection(), this);
        // The first detail's dataset is "qryTemp", and the others are numbered from 2: the second
        // detail is "qryTemp2".
        lines->setObjectName(i == 0 ? QStringLiteral("qryTemp") : QStringLiteral("qryTemp%1").arg(i + 1));
        // Ordered by idx, the position MoveLine changes, so the grid shows the lines in that
        // order.
        lines->SetSQL("select * from " + TempTableName(Kind().details[i]) + " order by idx");
        LineSets << lines;
    }
    // QList::value gives nullptr when the kind has no details, so qryTemp is then null.
    qryTemp = LineSets.value(0);
    if (!LineSets.isEmpty())
        // A new session (after a lost connection) has none of the old session's temporary
        // tables: they are made again from the lines on screen. Should that fail, the save
        // tries again (KeepLines).
        connect(KvDB()->MainConnection(), &TConnection::afterConnect, this, [this] {
            try {
                RestoreTempTables(*KvDB(), Kind(), LineSets);
            } catch (const std::exception &) {
            }
        });
    // Builds the editors, grids and tiles; it also fills LineModels and LineGrids, whose indexes
    // match LineSets.
    CreateLayout();
    ConnectHeader();
    // Opening now fires the afterOpen handlers connected in CreateLineGrid, which set the display
    // format of decimal columns.
    for (TDataset *lines : LineSets)
        lines->Open();
    // The screen's own hook gets the fully built form, before any document is cleared or loaded.
    if (FScreen.onCreate)
        FScreen.onCreate(*this);
}

// Every widget and dataset is a Qt child of the form and is deleted with it.
TfrmTransaksi::~TfrmTransaksi() = default;

// Groups are stacked top to bottom in horizontal rows inside a scroll area. Each group's fields
// sit in a caption/editor grid, and a group with lines also holds the tiles and the line grids.
// The button strip and the Ctrl+S action come last.
void TfrmTransaksi::CreateLayout()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName("sbxTrans");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    pnlTrans = new QWidget;
    pnlTrans->setObjectName("pnlTrans");
    scroll->setWidget(pnlTrans);
    ClientLayout()->addWidget(scroll, 1);
    auto *groups = new QVBoxLayout(pnlTrans);
    groups->setContentsMargins(6, 6, 6, 6);

    QHBoxLayout *row = nullptr;
    for (const TFieldGroup &group : FScreen.groups) {
        auto *box = new QGroupBox(group.caption, pnlTrans);
        box->setObjectName(group.control);
        auto *grid = new QGridLayout(box);
        // At least one column, so the modulo that distributes fields never divides by zero.
        const int columns = qMax(1, group.columns);
        // rows[c] is the next free grid row of field column c.
        QList<int> rows(columns, 0);
        // Whether this group's row of boxes takes extra height; a memo also sets it.
        bool grows = group.lines;
        int shown = 0;
        for (const TFieldDesc &desc : group.fields) {
            QWidget *placed = PlaceField(desc, box);
            // A hidden field is still created and bound, but it takes no column slot, because it
            // is skipped before `shown` is counted.
            if (desc.kind == fkHidden) {
                // Bound and saved (a number built from a preset unit), never shown.
                placed->hide();
                continue;
            }
            // Fields fill the columns in turn. With 2 columns, the 1st, 3rd and 5th shown fields
            // go to grid columns 0–1, and the 2nd and 4th to grid columns 2–3.
            const int c = shown++ % columns;
            // A memo takes both grid columns of its field column, with its caption on the row
            // above.
            if (desc.kind == fkMemo) {
                // A memo stands under its caption and takes the room left.
                if (!desc.label.isEmpty())
                    grid->addWidget(new QLabel(desc.label, box), rows[c]++, 2 * c, 1, 2);
                grid->addWidget(placed, rows[c], 2 * c, 1, 2);
                // The memo's row stretches, so the memo takes the height the group gets.
                grid->setRowStretch(rows[c]++, 1);
                grows = true;
            } else {
                if (!desc.label.isEmpty())
                    grid->addWidget(new QLabel(desc.label, box), rows[c], 2 * c);
                grid->addWidget(placed, rows[c]++, 2 * c + 1);
            }
        }
        // Only the editor columns stretch; the caption columns keep their natural width.
        for (int c = 0; c < columns; ++c)
            grid->setColumnStretch(2 * c + 1, 1);
        // The lines go below the lowest field column and span all of them. With rows {3, 2}, last
        // is 3, and the lines panel takes grid row 3 across 2*columns grid columns.
        if (group.lines) {
            int last = 0;
            for (int r : rows)
                last = qMax(last, r);
            auto *lines = new QWidget(box);
            // Creates pnlCursor, the grids and pgcLines, which the lines panel needs just below.
            CreateLines(qobject_cast<QGroupBox *>(box));
            auto *layout = new QHBoxLayout(lines);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(pnlCursor, 0, Qt::AlignTop);
            // pgcLines exists only when there is more than one detail; a single detail's page is
            // placed directly.
            if (pgcLines)
                layout->addWidget(pgcLines, 1);
            else
                layout->addWidget(LinePage(0), 1);
            grid->addWidget(lines, last, 0, 1, 2 * columns);
            grid->setRowStretch(last, 1);
        }
        // A group marked `beside` joins the row of the previous group. The first group always
        // starts a row, because row is still null.
        if (!group.beside || !row) {
            row = new QHBoxLayout;
            // The stretch is fixed by the group that starts the row; a later group beside it with
            // a memo does not change it.
            groups->addLayout(row, grows ? 1 : 0);
        }
        row->addWidget(box, 1);
    }

    QHBoxLayout *buttons = nullptr;
    // NewButtonStrip sets `buttons`, which the loop below adds the buttons to.
    pnlButton = NewButtonStrip(this, buttons, 7);
    btnSimpan = new QPushButton("Simpan", pnlButton);
    btnSimpan->setObjectName("btnSimpan");
    SetGlyph(btnSimpan, glSave);
    // Neither button is a default button, so Enter in a field does not save or cancel.
    btnSimpan->setAutoDefault(false);
    btnBatal = new QPushButton("BATAL", pnlButton);
    btnBatal->setObjectName("btnBatal");
    SetGlyph(btnBatal, glCancel);
    btnBatal->setAutoDefault(false);
    for (QPushButton *b : {btnSimpan, btnBatal}) {
        b->setMinimumSize(90, 27);
        buttons->addWidget(b);
    }
    ClientLayout()->addWidget(pnlButton);
    connect(btnSimpan, &QPushButton::clicked, this, Guarded([this] { Save(); }));
    connect(btnBatal, &QPushButton::clicked, this, Guarded([this] { Cancel(); }));

    act_DoSave = new QAction("Simpan", this);
    act_DoSave->setObjectName("_DoSave");
    act_DoSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The shortcut works only while focus is inside this form.
    act_DoSave->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(act_DoSave);
    connect(act_DoSave, &QAction::triggered, this, Guarded([this] {
                // Ctrl+S does nothing while Simpan is hidden (read-only form) or disabled (a save
                // in progress), just as a click would not.
                if (btnSimpan->isVisible() && btnSimpan->isEnabled())
                    btnSimpan->click();
            }));
}

// Creates the editor for a field, registers it by control name and binds it the way its kind
// needs. It may wrap the editor in a row with a companion widget: the "Otomatis" box for the
// number, a server-date button for dates, or a look-up button for id fields. It returns the widget
// to put in the grid.
QWidget *TfrmTransaksi::PlaceField(const TFieldDesc &desc, QWidget *parent)
{
    QWidget *editor = nullptr;
    if (desc.kind == fkDate || desc.kind == fkDateTime) {
        auto *picker = new TDateEdit(desc.kind == fkDateTime, parent);
        picker->setObjectName(desc.control);
        editor = picker;
    } else {
        editor = CreateEditor(desc, parent);
    }
    FEditors.insert(desc.control, editor);
    switch (desc.kind) {
    case fkLookup: {
        auto *list = new TDataset(KvDB()->MainConnection(), this);
        list->setObjectName(desc.list.name);
        list->SetReadOnly(true);
        list->SetSQL(desc.list.sql);
        // The list for a combo box is read-only and is refreshed here, once, when the form is
        // built.
        KvDB()->RefreshDataset(list, 3);
        // The combo shows the list's display column and writes its key column into the header
        // field.
        FBinder->BindLookup(static_cast<QComboBox *>(editor), desc.field, list, desc.list.key, desc.list.display);
        break;
    }
    case fkEmployee:
    case fkPick:
        // Picks of other lists behave like employees: a shown name with an id kept beside it.
        EmployeeEditor(desc, static_cast<QLineEdit *>(editor));
        break;
    case fkMemo: {
        auto *memo = static_cast<QPlainTextEdit *>(editor);
        // Lifts any height cap the factory set. The minimum is desc.height or three lines plus 12
        // pixels, whichever is larger: with a line spacing of 16 that is 60.
        memo->setMaximumHeight(QWIDGETSIZE_MAX);
        memo->setMinimumHeight(qMax(desc.height, 3 * memo->fontMetrics().lineSpacing() + 12));
        memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // A memo without a field is only shown, not bound.
        if (!desc.field.isEmpty())
            FBinder->Bind(editor, desc.field);
        break;
    }
    default:
        if (!desc.field.isEmpty())
            FBinder->Bind(editor, desc.field);
        break;
    }

    // Reparents both widgets into one row; the first takes the spare width.
    auto withBeside = [parent](QWidget *first, QWidget *second) {
        auto *row = new QWidget(parent);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        first->setParent(row);
        second->setParent(row);
        layout->addWidget(first, 1);
        layout->addWidget(second);
        return row;
    };
    // The number editor is found by its control name. Automatic numbering starts switched on, so
    // the number is read-only until the user clears the box.
    if (desc.control == QLatin1String("edtNomor")) {
        edtNomor = static_cast<QLineEdit *>(editor);
        chkNomorOtomatis = new QCheckBox("Otomatis", parent);
        chkNomorOtomatis->setObjectName("chkNomorOtomatis");
        chkNomorOtomatis->setChecked(true);
        // `clicked` fires only for the user. When code calls setChecked, it calls OtomatisClicked
        // itself, as Renumber and LoadDocument do.
        connect(chkNomorOtomatis, &QCheckBox::clicked, this, Guarded([this] { OtomatisClicked(); }));
        return withBeside(editor, chkNomorOtomatis);
    }
    const bool dated = desc.kind == fkDate || desc.kind == fkDateTime;
    // The document date ("dtpTanggal") always gets a server-date button; other date fields get one
    // only when a button name is given.
    if (desc.control == QLatin1String("dtpTanggal") || (dated && !desc.button.isEmpty())) {
        auto *refresh = new QToolButton(parent);
        refresh->setObjectName(desc.control == QLatin1String("dtpTanggal") ? QStringLiteral("btnRefresh") : desc.button);
        refresh->setToolTip("Tanggal server");
        SetGlyph(refresh, glRefresh);
        if (desc.control == QLatin1String("dtpTanggal"))
            btnRefresh = refresh;
        // Copied so the lambda keeps its own field name.
        const QString field = desc.field;
        connect(refresh, &QToolButton::clicked, this, Guarded([this, field] { RefreshDates(field); }));
        // Caps the date editor's width and moves the row's stretch to a trailing spacer, so the
        // button sits right next to a compact editor rather than at the far edge.
        editor->setMaximumWidth(220);
        auto *row = withBeside(editor, refresh);
        static_cast<QHBoxLayout *>(row->layout())->addStretch(1);
        // Overrides the stretch of 1 that withBeside gave the editor.
        static_cast<QHBoxLayout *>(row->layout())->setStretch(0, 0);
        return row;
    }
    // An id field gets a look-up button only when the screen names one.
    if (HoldsId(desc) && !desc.button.isEmpty()) {
        auto *button = new QPushButton(parent);
        button->setObjectName(desc.button);
        button->setToolTip("Cari");
        // The same height as the editor, so the two line up in the row.
        button->setFixedSize(24, editor->sizeHint().height());
        SetGlyph(button, glLookup);
        // desc is captured by value and the editor by pointer; both live as long as the form.
        connect(button, &QPushButton::clicked, this, Guarded([this, desc, editor] {
                    if (FReadOnly || !desc.pick)
                        return;
                    // The pick callback gets a keyword taken from the editor and returns no row
                    // when the user cancels.
                    const std::optional<TPickedRow> row = desc.pick(PickKeyword(desc, editor));
                    const QList<TPickCopy> copies = PickCopies(desc);
                    // The first copy names the key column and the second the name column. With
                    // fewer copies, QList::value gives an empty TPickCopy, so the name would be
                    // read from an empty column name.
                    const QString key = copies.value(0).from, name = copies.value(1).from;
                    // A cancelled pick, or a row without a key, leaves the field as it was.
                    if (!row || row->value(key).isNull())
                        return;
                    SetHintId(static_cast<QLineEdit *>(editor), row->value(key), row->value(name));
                    // FieldText and SaveValues read such a field's id from the editor, so the
                    // change is reported here rather than left to the header's dataChanged.
                    EmployeeChanged(desc);
                    if (FScreen.onPicked)
                        FScreen.onPicked(*this, desc);
                }));
        return withBeside(editor, button);
    }
    return editor;
}

// Employee fields: the name is shown, the id kept beside it (HintId.h). A field the user may
// type into drops the chosen employee on every keystroke, so the typed text alone never passes
// the check before a save.
void TfrmTransaksi::EmployeeEditor(const TFieldDesc &desc, QLineEdit *editor)
{
    // A field that is not editable can be changed only through its look-up button.
    editor->setReadOnly(!desc.editable);
    if (desc.editable)
        DropHintIdOnTyping(editor, [this, desc] { EmployeeChanged(desc); });
}

void TfrmTransaksi::EmployeeChanged(const TFieldDesc &desc)
{
    // Loading and clearing set ids quietly, so they do not count as user changes.
    if (FQuiet)
        return;
    FTouched = true;
    // For a saved document Renumber returns at once; only a new document gets a new number.
    if (desc.renumbers)
        Renumber();
}

// Sets dates from the server clock. Normally only the date of the clicked button changes: it is
// truncated to the day if it is day-only, and a field with no date description gets the full time.
// With refreshAllDates, every date field is reset, whichever button was clicked.
void TfrmTransaksi::RefreshDates(const QString &field)
{
    const QDateTime now = KvDB()->ServerTime();
    if (!FScreen.refreshAllDates) {
        for (const TFieldDesc &desc : FScreen.Fields())
            if ((desc.kind == fkDate || desc.kind == fkDateTime) && desc.field == field) {
                // Written through the header, not quietly, so the change marks the form touched
                // and may renumber through FieldChanged.
                FHeader->FieldByName(field).SetValue(InitialDate(desc, now));
                return;
            }
        FHeader->FieldByName(field).SetValue(now);
        return;
    }
    for (const TFieldDesc &desc : FScreen.Fields())
        if (desc.kind == fkDate || desc.kind == fkDateTime)
            FHeader->FieldByName(desc.field).SetValue(InitialDate(desc, now));
}

// An fkDate field keeps only the day, except the kind's document date column (compared
// case-insensitively), which keeps the time of day. fkDateTime fields always keep the time.
bool TfrmTransaksi::DayOnly(const TFieldDesc &desc) const
{
    return desc.kind == fkDate && desc.field.compare(Kind().dateColumn, Qt::CaseInsensitive) != 0;
}

QDateTime TfrmTransaksi::InitialDate(const TFieldDesc &desc, const QDateTime &now) const
{
    // At 14:35 a day-only field gets that day at 00:00, while the document date keeps 14:35.
    return DayOnly(desc) ? QDateTime(now.date(), QTime(0, 0)) : now;
}

// Builds the tile strip and its four actions, then one grid per line dataset. It must run before
// CreateLineGrid, because each grid's key filter is given these actions.
void TfrmTransaksi::CreateLines(QGroupBox *group)
{
    pnlCursor = new QFrame(group);
    pnlCursor->setObjectName("pnlCursor");
    auto *tiles = new QVBoxLayout(pnlCursor);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(2);
    // Each action gets a 30×30 tile; a glyph of -1 makes a text tile, used for "^" and "v".
    auto make = [this, tiles](const char *name, const QString &text, int glyph, const QString &hint) {
        auto *action = new QAction(text, this);
        action->setObjectName(name);
        action->setToolTip(hint);
        if (glyph >= 0)
            action->setIcon(ButtonGlyph(glyph));
        auto *tile = new QToolButton(pnlCursor);
        tile->setDefaultAction(action);
        tile->setFixedSize(30, 30);
        tile->setToolButtonStyle(glyph >= 0 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
        // Tiles take no focus, so clicking one leaves focus in the grid, and the action works on
        // the page shown.
        tile->setFocusPolicy(Qt::NoFocus);
        tiles->addWidget(tile);
        return action;
    };
    act_Insert = make("_Insert", "Tambah", glAdd, "Tambah baris (Insert)");
    act_Delete = make("_Delete", "Hapus", glDelete, "Hapus baris (Shift+Delete)");
    act_Up = make("_Up", "^", -1, "Naikkan baris (Ctrl+Atas)");
    act_Down = make("_Down", "v", -1, "Turunkan baris (Ctrl+Bawah)");
    connect(act_Insert, &QAction::triggered, this, Guarded([this] { LineAction(daAppend); }));
    connect(act_Delete, &QAction::triggered, this, Guarded([this] { LineAction(daDelete); }));
    // 0 moves the line up and 1 moves it down; the value is passed on to MoveRow.
    connect(act_Up, &QAction::triggered, this, Guarded([this] { MoveLine(0); }));
    connect(act_Down, &QAction::triggered, this, Guarded([this] { MoveLine(1); }));

    // Grids are made in detail order, so LineGrids[i], LineModels[i], LineSets[i] and
    // Kind().details[i] all describe the same detail.
    for (qsizetype i = 0; i < LineSets.size(); ++i)
        LineGrids << CreateLineGrid(int(i), group);
    // dsTemp and dbgDetail are the first detail's, or null when there are none.
    dsTemp = LineModels.value(0);
    dbgDetail = LineGrids.value(0);
    if (LineGrids.size() > 1) {
        pgcLines = new QTabWidget(group);
        pgcLines->setObjectName("pgcLines");
        for (qsizetype i = 0; i < LineGrids.size(); ++i)
            pgcLines->addTab(LinePage(int(i)), Kind().details[i].caption);
        // Pages chosen by a header column (the meeting kind) show without tabs.
        pgcLines->tabBar()->setVisible(Kind().details[0].whenColumn.isEmpty());
    }
}

// Builds one detail's page: an editable model over its dataset, a grid and a line-count footer. It
// also adds per-column delegates, keeps the grid and the dataset on the same current line, and
// marks the form touched on line edits.
QTableView *TfrmTransaksi::CreateLineGrid(int detail, QWidget *parent)
{
    const TDetailDesc &desc = Kind().details[detail];
    TDataset *lines = LineSets[detail];
    auto *model = new TEditableDatasetModel(lines, this);
    LineModels << model;
    QStringList fields, titles;
    // The grid's own columns, else the list's; for the first detail, the screen's lineColumns
    // override both.
    QList<TDocumentColumn> columns = desc.gridColumns.isEmpty() ? desc.listColumns : desc.gridColumns;
    if (detail == 0 && !FScreen.lineColumns.isEmpty())
        columns = FScreen.lineColumns;
    for (const TDocumentColumn &c : columns) {
        fields << c.field;
        titles << c.caption;
    }
    model->SetColumns(fields, titles);
    auto *page = new QWidget(parent);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(2);
    FLinePages << page;
    auto *grid = new QTableView(page);
    // Grid names count from 0 after the first ("dbg1" for the second detail), while footer names
    // count from 1 ("ftr2" for the same detail).
    grid->setObjectName(detail == 0 ? QStringLiteral("dbgDetail") : QStringLiteral("dbg%1").arg(detail));
    QLabel *footer = NewLineCountFooter(
        page, detail == 0 ? QStringLiteral("ftrDetail") : QStringLiteral("ftr%1").arg(detail + 1), model);
    LineFooters << footer;
    pageLayout->addWidget(grid, 1);
    pageLayout->addWidget(footer);
    grid->setModel(model);
    // The filter is parented to the grid; the actions are shared by all grids and act on the page
    // shown.
    grid->installEventFilter(new TLineKeys(grid, act_Insert, act_Delete, act_Up, act_Down));
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(LineEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->setWordWrap(true);
    grid->setMinimumHeight(120);
    QPalette pal = grid->palette();
    pal.setColor(QPalette::AlternateBase, QColor(166, 202, 240)); // sky blue
    grid->setPalette(pal);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // indexOf gives -1 when the group column is not among the grid's columns, and then no delegate
    // is set.
    const int group_column = fields.indexOf(desc.groupColumn);
    if (group_column >= 0) {
        grid->setItemDelegateForColumn(group_column, new TChoiceDelegate(desc.groups, grid));
        grid->setColumnWidth(group_column, 170);
    }
    // desc.choices maps a column name to its fixed choices; columns not shown are skipped.
    for (auto choice = desc.choices.cbegin(); choice != desc.choices.cend(); ++choice)
        if (const int column = fields.indexOf(choice.key()); column >= 0)
            grid->setItemDelegateForColumn(column, new TChoiceDelegate(choice.value(), grid));
    // Set last, so a read-only delegate replaces a choice delegate given to the same column.
    for (const QString &readOnly : desc.readOnlyColumns)
        if (const int column = fields.indexOf(readOnly); column >= 0)
            grid->setItemDelegateForColumn(column, new TReadOnlyDelegate(grid));
    // The grid shows the current line of the dataset; a line the user selects becomes current.
    connect(model, &TDatasetModel::currentRowChanged, this, [this, detail](int line) { ShowCurrentLine(detail, line); });
    // After a refresh resets the model, the grid selects the dataset's current line again.
    connect(model, &QAbstractItemModel::modelReset, this,
            [this, detail, lines] { ShowCurrentLine(detail, lines->RecNo()); });
    // Runs the other way: a line the user selects becomes the dataset's current line.
    // FSyncingLines is on while the form itself moves the grid, so its own moves are not written
    // back.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, lines](const QModelIndex &now) {
                if (!FSyncingLines && now.isValid() && now.row() != lines->RecNo())
                    RunGuarded([&] { lines->SetRecNo(now.row()); }, lines);
            });
    // Line changes made while the form is quiet (loading, clearing, refreshing) do not count as
    // the user's.
    auto touch = [this] {
        if (!FQuiet)
            FTouched = true;
    };
    connect(lines, &TDataset::afterPost, this, touch);
    connect(lines, &TDataset::afterDelete, this, touch);
    connect(lines, &TDataset::dataChanged, this, touch);
    // Amounts in Indonesian form ("2,5", "1.000"), without the stored trailing zeros.
    connect(lines, &TDataset::afterOpen, this, [lines] {
        for (int i = 0; i < lines->FieldCount(); ++i)
            if (TField &f = lines->Field(i); f.DataType() == ftBCD)
                f.SetDisplayFormat(QStringLiteral(",0.####"));
    });
    return grid;
}

// The index of the page shown, which is 0 when there is a single detail.
int TfrmTransaksi::CurrentLines() const { return pgcLines ? pgcLines->currentIndex() : 0; }

// A detail without a when-column is always chosen. Otherwise the header column's text must equal
// whenValue exactly, case included.
bool TfrmTransaksi::LinesChosen(int detail) const
{
    const TDetailDesc &desc = Kind().details[detail];
    return desc.whenColumn.isEmpty() || FieldText(desc.whenColumn) == desc.whenValue;
}

// Shows the page of a conditional detail whose condition holds; when several hold, the last one
// wins. When none holds, the page shown stays as it is.
void TfrmTransaksi::ShowChosenLines()
{
    if (!pgcLines)
        return;
    for (int i = 0; i < int(LineSets.size()); ++i)
        if (!Kind().details[i].whenColumn.isEmpty() && LinesChosen(i))
            pgcLines->setCurrentIndex(i);
}

// Moves the grid's current cell to a dataset line and keeps the column. A line outside the model,
// such as -1 for an empty dataset, is ignored.
void TfrmTransaksi::ShowCurrentLine(int detail, int line)
{
    TDatasetModel *model = LineModels.value(detail);
    QTableView *grid = LineGrids.value(detail);
    if (!model || !grid || line < 0 || line >= model->rowCount())
        return;
    const QModelIndex current = grid->currentIndex();
    if (current.row() == line)
        return;
    // Keeps the selection handler in CreateLineGrid from writing the move back to the dataset.
    const QScopedValueRollback<bool> syncing(FSyncingLines, true);
    grid->setCurrentIndex(model->index(line, current.isValid() ? current.column() : 0));
}

// Every header change made by the user marks the form touched and goes to FieldChanged; changes
// made inside a TQuiet scope, or without a field, are ignored.
void TfrmTransaksi::ConnectHeader()
{
    connect(FHeader, &TDataset::dataChanged, this, [this](TField *field) {
        if (FQuiet || !field)
            return;
        FTouched = true;
        RunGuarded([&] { FieldChanged(field->FieldName()); });
    });
}

// Finds a group box by its object name, which CreateLayout sets to the group's control name.
QGroupBox *TfrmTransaksi::Group(const QString &control) const { return findChild<QGroupBox *>(control); }

// Returns the id held beside an id field, or the header column's text. The result is a null
// QString when the header is closed, the column is missing or its value is NULL.
QString TfrmTransaksi::FieldText(const QString &column) const
{
    for (const TFieldDesc &desc : FScreen.Fields())
        if (HoldsId(desc) && desc.field == column)
            return GetHintId(Editor(desc.control)).toString();
    TField *f = FHeader->Active() ? FHeader->FindField(column) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Writes quietly, so the write neither marks the form touched nor renumbers it. A null text stores
// NULL, while an empty but non-null text stores an empty value.
void TfrmTransaksi::SetFieldText(const QString &column, const QString &text)
{
    const TQuiet quiet(FQuiet);
    TField &f = FHeader->FieldByName(column);
    if (text.isNull())
        f.SetNull();
    else
        f.SetValue(text);
}

// A new document opens a query that returns no rows, just to get the columns, and appends a row.
// An existing one is read by its quoted id and put in edit mode; an id with no row throws "Data
// tidak ditemukan". Nothing is posted, because the header has cached updates.
void TfrmTransaksi::OpenHeader(const QVariant &id)
{
    FHeader->Close();
    if (id.isNull()) {
        FHeader->SetSQL("SELECT * from " + Kind().table + " where false");
        FHeader->Open();
        FHeader->Append();
    } else {
        FHeader->SetSQL("SELECT  * from " + Kind().table + " where id=" + QuoteSQL(id.toString()));
        FHeader->Open();
        if (FHeader->IsEmpty())
            throw EInvError(QStringLiteral("Data tidak ditemukan"));
        FHeader->Edit();
    }
}

// Fills each memo with newlines up to its line count. With pad 5, "a\nb" (2 lines) gets 3
// newlines; an empty text counts as one line, so with pad 3 it becomes "\n\n". SaveValues strips
// the padding again.
void TfrmTransaksi::PadMemos(bool loaded)
{
    for (const TFieldDesc &desc : FScreen.Fields()) {
        // A loaded document uses padOnLoad, or padLines when padOnLoad is negative; a new one
        // always uses padLines.
        const int pad = loaded ? PadOnLoad(desc) : desc.padLines;
        if (desc.kind != fkMemo || pad <= 0)
            continue;
        QString text = FieldText(desc.field);
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        if (lines < pad)
            text += QString(pad - lines, QLatin1Char('\n'));
        SetFieldText(desc.field, text);
        // The cursor is put at the start, so a padded memo shows its first lines.
        if (auto *memo = qobject_cast<QPlainTextEdit *>(Editor(desc.control)))
            memo->moveCursor(QTextCursor::Start);
    }
}

// Re-reads every line dataset from its temporary table and goes to the first line, quietly.
void TfrmTransaksi::RefreshLines()
{
    const TQuiet quiet(FQuiet);
    // A line still being added is dropped by the refresh; the grid following that must not
    // move the dataset (which would try to write the dropped line).
    const QScopedValueRollback<bool> syncing(FSyncingLines, true);
    // The datasets are open after the constructor, but a closed one is opened rather than
    // refreshed.
    for (TDataset *lines : LineSets) {
        if (lines->Active())
            lines->Refresh();
        else
            lines->Open();
        lines->First();
    }
}

// Resets the form for a new document. The quiet block sets every starting value; the number is
// computed after it, once the date and unit it depends on are set. The form is then marked
// untouched, so an empty form closes without asking.
void TfrmTransaksi::ClearForm()
{
    {
        const TQuiet quiet(FQuiet);
        // The radio choices keep the user's last choice for the next document (the first item
        // to begin with).
        QHash<QString, QString> radios;
        // Read before OpenHeader replaces the row that holds them.
        for (const TFieldDesc &desc : FScreen.Fields())
            if (desc.kind == fkRadio)
                radios.insert(desc.field, FieldText(desc.field));
        FId = QVariant();
        FLoadedSequence = QVariant();
        // A form shown read-only, or left so by an earlier document, is made editable again.
        SetReadOnly(false);
        OpenHeader(QVariant());
        for (const TFieldDesc &desc : FScreen.Fields()) {
            QWidget *editor = Editor(desc.control);
            switch (desc.kind) {
            case fkRadio: {
                const QString kept = radios.value(desc.field);
                // The user's last choice, or the first item's value when there was none.
                SetFieldText(desc.field, kept.isEmpty() ? desc.itemValues.value(0) : kept);
                break;
            }
            case fkYesNo:
                // A yes/no without a field is an unbound check box, so it is cleared directly.
                if (desc.field.isEmpty()) {
                    if (auto *box = qobject_cast<QCheckBox *>(editor))
                        box->setChecked(false);
                } else {
                    SetFieldText(desc.field, QStringLiteral("0"));
                }
                break;
            case fkEmployee:
            case fkPick:
                // Clears both the shown name and the id kept beside it.
                SetHintId(static_cast<QLineEdit *>(editor), QVariant(), QString());
                break;
            case fkText:
            case fkHidden:
                // A fixed starting text comes first. Otherwise a required unit field starts with
                // the last unit this user saved, which is empty if reading it fails.
                if (!desc.initial.isNull())
                    SetFieldText(desc.field, desc.initial);
                else if (desc.kind == fkText && !desc.required.isEmpty() && desc.field == Kind().unitColumn)
                    SetFieldText(desc.field, LastUnit());
                break;
            case fkDate:
            case fkDateTime:
                // An unbound date editor is set directly; a bound one goes through its header
                // field, truncated to the day when day-only.
                if (desc.field.isEmpty())
                    static_cast<QDateTimeEdit *>(editor)->setDateTime(KvDB()->ServerTime());
                else
                    FHeader->FieldByName(desc.field).SetValue(InitialDate(desc, KvDB()->ServerTime()));
                break;
            default:
                break;
            }
        }
        PadMemos(false);
        // The previous document's lines are dropped before the grids re-read the tables.
        ClearTempTable(*KvDB(), Kind());
        RefreshLines();
        // The screen's hook sees the cleared header and lines but still runs quietly; the chosen
        // page is shown after it, since the hook may set the column that decides it.
        if (FScreen.onClear)
            FScreen.onClear(*this);
        ShowChosenLines();
    }
    Renumber();
    // Renumber and the hooks may have written fields; none of that counts as a user change.
    FTouched = false;
    FocusFirstField();
}

// Loads a saved document by id; a null id does nothing. Everything runs quietly, and the form ends
// untouched with focus in its first field.
void TfrmTransaksi::LoadDocument(const QVariant &id)
{
    if (id.isNull())
        return;
    {
        const TQuiet quiet(FQuiet);
        FId = id;
        OpenHeader(id);
        // Replaced by the stored id, so FId holds the value as the database returns it.
        FId = FHeader->FieldByName("id").Value();
        const TField &no = FHeader->FieldByName("no");
        // A document saved with a sequence has "no" set; one numbered by hand has it NULL, which
        // turns the "Otomatis" box off below.
        FLoadedSequence = no.IsNull() ? QVariant() : QVariant(no.AsInteger());
        for (const TFieldDesc &desc : FScreen.Fields())
            if (HoldsId(desc)) {
                auto *edit = static_cast<QLineEdit *>(Editor(desc.control));
                const QString held = FHeader->FieldByName(desc.field).AsString();
                // Without a name query, the id is loaded with the default look-up; otherwise the
                // screen's query supplies the shown name.
                if (desc.nameSQL.isEmpty())
                    LoadHintId(edit, held);
                else
                    LoadHintIdFrom(edit, held, desc.nameSQL);
            }
        PadMemos(true);
        // The stored lines are copied into the temporary tables before the grids re-read them.
        CopyLinesToTemp(*KvDB(), Kind(), FId);
        RefreshLines();
        if (FScreen.onLoad)
            FScreen.onLoad(*this);
        ShowChosenLines();
        // setChecked does not emit `clicked`, so the number editor's read-only state is updated by
        // hand.
        chkNomorOtomatis->setChecked(!FLoadedSequence.isNull());
        OtomatisClicked();
    }
    FTouched = false;
    FocusFirstField();
}

// Focuses the first field, in description order, that the user can type into. Hidden, date, radio
// and yes/no fields are passed over, as are editors that are hidden, disabled, not reachable by
// Tab, or have a true "readOnly" property.
void TfrmTransaksi::FocusFirstField()
{
    if (FReadOnly)
        return;
    for (const TFieldDesc &desc : FScreen.Fields()) {
        switch (desc.kind) {
        case fkHidden:
        case fkDate:
        case fkDateTime:
        case fkRadio:
        case fkYesNo:
            continue;
        default:
            break;
        }
        QWidget *editor = Editor(desc.control);
        if (!editor || !editor->isVisibleTo(this) || !editor->isEnabled() || !(editor->focusPolicy() & Qt::TabFocus) ||
            editor->property("readOnly").toBool())
            continue;
        editor->setFocus(Qt::OtherFocusReason);
        return;
    }
}

// A non-spontaneous show is one the program asked for (show or exec), not one the window system
// caused, such as restoring a minimized window.
void TfrmTransaksi::showEvent(QShowEvent *event)
{
    TfrmBase::showEvent(event);
    // Whatever took the focus while the form was built, a form opens in its first field.
    if (!event->spontaneous())
        FocusFirstField();
}

// Turns editing off or on across the whole form. It covers the save button, the editing look of
// bound editors, every other button in the panel (look-ups, server-date buttons, the "Otomatis"
// box), radio and bound yes/no editors, id fields, the line datasets and grids, the tiles and the
// number editor.
void TfrmTransaksi::SetReadOnly(bool on)
{
    FReadOnly = on;
    btnSimpan->setEnabled(!on);
    btnSimpan->setVisible(!on);
    btnBatal->setText(on ? "TUTUP" : "BATAL");
    FBinder->ApplyEditingLook(!on);
    // Bound editors are left to ApplyEditingLook; only the other buttons are disabled here.
    for (QAbstractButton *b : pnlTrans->findChildren<QAbstractButton *>())
        if (!FBinder->Editors().contains(b))
            b->setEnabled(!on);
    for (const TFieldDesc &desc : FScreen.Fields()) {
        if (desc.kind == fkRadio || (desc.kind == fkYesNo && !desc.field.isEmpty()))
            Editor(desc.control)->setEnabled(!on);
        if (HoldsId(desc))
            static_cast<QLineEdit *>(Editor(desc.control))->setReadOnly(on || !desc.editable);
    }
    for (qsizetype i = 0; i < LineSets.size(); ++i) {
        LineSets[i]->SetReadOnly(on);
        LineGrids[i]->setEditTriggers(on ? QAbstractItemView::NoEditTriggers : LineEditTriggers);
    }
    if (pnlCursor)
        pnlCursor->setEnabled(!on);
    // The box exists only when the screen has an "edtNomor" field.
    if (chkNomorOtomatis)
        OtomatisClicked();
}

// The number can be typed only on an editable form with automatic numbering off; chkNomorOtomatis
// exists whenever edtNomor does, since both are created together.
void TfrmTransaksi::OtomatisClicked()
{
    if (edtNomor)
        edtNomor->setReadOnly(FReadOnly || chkNomorOtomatis->isChecked());
}

// Handles a header field the user changed. For a saved document, only a change of the number
// column matters: it swaps the code inside the number. For a new document, a field marked
// `renumbers` recomputes the number.
void TfrmTransaksi::FieldChanged(const QString &field)
{
    ShowChosenLines();
    if (!FId.isNull()) {
        if (!Kind().numberColumn.isEmpty() && field.compare(Kind().numberColumn, Qt::CaseInsensitive) == 0)
            SwapNumberCode();
        return;
    }
    for (const TFieldDesc &desc : FScreen.Fields())
        if (desc.renumbers && desc.field.compare(field, Qt::CaseInsensitive) == 0) {
            Renumber();
            return;
        }
}

// Any error while reading the last unit gives an empty unit rather than stopping the form.
QString TfrmTransaksi::LastUnit() const
{
    try {
        return LastSavedUnit(*KvDB(), Kind(), CurrentUser().iduser);
    } catch (const std::exception &) {
        return QString();
    }
}

// Only a new document whose header is in edit mode is numbered. It turns automatic numbering back
// on, even when the user had turned it off. It takes the next sequence for the year of the
// document date and writes the built number into "nomor" quietly.
void TfrmTransaksi::Renumber()
{
    if (!FId.isNull() || !FHeader->Editing())
        return;
    chkNomorOtomatis->setChecked(true);
    OtomatisClicked();
    // The numbering values are read before the sequence, because the year comes from the document
    // date.
    const TSaveNumbering n = Numbering();
    FNextSequence = NextSequence(*KvDB(), Kind(), n.date.year());
    SetFieldText("nomor", DocumentNumber(Kind(), FNextSequence, n.unit, n.date, n.numberValue));
}

// The values a number is built from. A NULL or invalid document date falls back to the server's
// date.
TSaveNumbering TfrmTransaksi::Numbering() const
{
    TSaveNumbering n;
    n.date = FHeader->FieldByName(Kind().dateColumn).AsDateTime().date();
    if (!n.date.isValid())
        n.date = KvDB()->ServerTime().date();
    n.unit = FieldText(Kind().unitColumn);
    n.numberValue = Kind().numberColumn.isEmpty() ? QString() : FieldText(Kind().numberColumn);
    n.automatic = chkNomorOtomatis->isChecked();
    return n;
}

// Makes sure the temporary tables exist before a save, since a lost connection drops them. If the
// connection is open and the tables exist, it returns. A database error with a connection-lost
// code counts as a lost connection, and any other error is passed on. After a reconnect, the
// tables are rebuilt from the datasets if the afterConnect handler did not rebuild them.
void TfrmTransaksi::KeepLines()
{
    if (LineSets.isEmpty())
        return;
    TConnection *con = KvDB()->MainConnection();
    bool lost = !con->IsOpen();
    try {
        if (!lost && HasTempTables(*KvDB(), Kind()))
            return;
    } catch (const EDatabaseError &e) {
        if (!IsConnectionLostCode(e.Code()))
            throw;
        lost = true;
    }
    // Opening the connection again makes the tables anew (afterConnect); they are made here when
    // that did not happen.
    if (lost)
        con->Reconnect();
    if (!HasTempTables(*KvDB(), Kind()))
        RestoreTempTables(*KvDB(), Kind(), LineSets);
}

// When the number column's value (upper-cased) has a code, every other code's slash-free form in
// the number is replaced with this one's. With codes "A/B" for X and "C/D" for Y, choosing X turns
// "001/CD/2024" into "001/AB/2024".
void TfrmTransaksi::SwapNumberCode()
{
    const QString chosen = FieldText(Kind().numberColumn).toUpper();
    if (!Kind().numberAByValue.contains(chosen))
        return;
    const QString code = BareCode(Kind().numberAByValue.value(chosen));
    QString number = FieldText("nomor");
    for (const QString &other : Kind().numberAByValue)
        if (BareCode(other) != code)
            number.replace(BareCode(other), code);
    SetFieldText("nomor", number);
}

// Adds or deletes a line on the page shown. Deleting from an empty table, a read-only form or a
// missing dataset does nothing. The grid is moved only after the action, so the selection handler
// does not move the dataset while the action runs.
void TfrmTransaksi::LineAction(int kind)
{
    const int detail = CurrentLines();
    TDataset *lines = LineSets.value(detail);
    if (FReadOnly || !lines)
        return;
    if (kind == daDelete && lines->IsEmpty())
        return;
    {
        const QScopedValueRollback<bool> syncing(FSyncingLines, true);
        DatasetAction(kind, lines);
    }
    ShowCurrentLine(detail, lines->RecNo());
    // After adding, focus goes to the grid so the user can type the new line straight away.
    if (kind == daAppend)
        LineGrids[detail]->setFocus();
}

// Moves the current line one place on the page shown. `detail >= size` also covers a kind with no
// details, where CurrentLines gives 0.
void TfrmTransaksi::MoveLine(int direction)
{
    const int detail = CurrentLines();
    if (FReadOnly || detail >= LineSets.size())
        return;
    // A line just typed is written first, so that it moves too.
    if (LineSets[detail]->Editing())
        LineSets[detail]->Post();
    MoveRow(LineSets[detail], TempTableName(Kind().details[detail]), direction);
}

// Checks the form before a save. It posts lines still being typed, runs each required check in
// order, requires lines where a caption asks for them, and finally asks for confirmation.
// Answering No throws EAbort.
void TfrmTransaksi::Validate()
{
    for (TDataset *lines : LineSets)
        if (lines->Editing())
            lines->Post();
    QList<TFieldDesc> order;
    const QList<TFieldDesc> fields = FScreen.Fields();
    // With a `checks` list, only the listed controls are checked, in that order; fields not listed
    // are not checked at all.
    if (FScreen.checks.isEmpty()) {
        order = fields;
    } else {
        for (const QString &control : FScreen.checks)
            for (const TFieldDesc &desc : fields)
                if (desc.control == control)
                    order << desc;
    }
    for (const TFieldDesc &desc : order) {
        if (desc.required.isEmpty())
            continue;
        QWidget *editor = Editor(desc.control);
        // An employee field passes only with an employee chosen with its button, whatever it shows;
        // a field shown only passes with a text.
        bool failing = false;
        if (HoldsId(desc))
            failing = GetHintId(editor).isNull();
        else if (desc.field.isEmpty())
            failing = PickKeyword(TFieldDesc(), editor).trimmed().isEmpty();
        else
            failing = FBinder->Fails(editor, desc.check);
        CheckRequired(editor, desc.required, failing);
    }
    // A detail table with a caption for its check needs at least one line; the first table's
    // check is the screen's.
    for (qsizetype i = 0; i < LineSets.size(); ++i) {
        const QString caption = i == 0 ? FScreen.linesCaption : Kind().details[i].requiredCaption;
        // A detail whose page is not chosen by its header column is never required.
        if (caption.isEmpty() || !LineSets[i]->IsEmpty() || !LinesChosen(int(i)))
            continue;
        // The failing page is shown before CheckRequired reports it.
        if (pgcLines)
            pgcLines->setCurrentIndex(int(i));
        QWidget *focus = i == 0 ? Editor(FScreen.linesFocus) : nullptr;
        CheckRequired(focus ? focus : LineGrids[i], caption, true);
    }
    if (!Confirm("Apakah anda yakin ingin melanjutkan?"))
        throw EAbort();
}

// Builds the SQL literal for each saved column: quoted strings and dates, or an unquoted NULL or
// number. The id column is skipped. Day-only dates are truncated. Id fields give their raw id or
// NULL. Columns listed as trimmed lose outer spaces, and padded memos lose their trailing
// newlines.
QMap<QString, QString> TfrmTransaksi::SaveValues() const
{
    const QStringList &trimmed = Kind().trimmed;
    QStringList padded, employees, dates, days;
    for (const TFieldDesc &desc : FScreen.Fields()) {
        if (DayOnly(desc))
            days << desc.field;
        if (desc.kind == fkMemo && (desc.padLines > 0 || PadOnLoad(desc) > 0))
            padded << desc.field;
        if (HoldsId(desc))
            employees << desc.field;
        if (desc.kind == fkDate || desc.kind == fkDateTime)
            dates << desc.field;
    }
    QMap<QString, QString> values;
    for (const QString &column : Kind().saveColumns) {
        if (column == QLatin1String("id"))
            continue;
        if (column == QLatin1String("no")) {
            const QVariant sequence = Sequence();
            // The sequence, or NULL for a number typed by hand.
            values.insert(column, sequence.isNull() ? QStringLiteral("NULL") : sequence.toString());
        } else if (column == QLatin1String("iduser")) {
            values.insert(column, QString::number(CurrentUser().iduser));
        } else if (column == Kind().dateColumn || dates.contains(column)) {
            const TField &f = FHeader->FieldByName(column);
            QDateTime value = f.AsDateTime();
            if (days.contains(column))
                value = QDateTime(value.date(), QTime(0, 0));
            values.insert(column, f.IsNull() ? QStringLiteral("NULL") : QuoteDateTime(value));
        } else if (employees.contains(column)) {
            const QString employee = FieldText(column);
            // The id goes in unquoted, or as NULL when no row was picked.
            values.insert(column, employee.isEmpty() ? QStringLiteral("NULL") : employee);
        } else {
            const TField &f = FHeader->FieldByName(column);
            if (f.IsNull() && IsNumericType(f.DataType()))
                values.insert(column, QStringLiteral("NULL"));
            else if (trimmed.contains(column))
                values.insert(column, QuoteSQL(f.AsString().trimmed()));
            else if (padded.contains(column))
                values.insert(column, QuoteSQL(WithoutPadding(f.AsString())));
            else
                values.insert(column, QuoteSQL(f.AsString()));
        }
    }
    return values;
}

// Order matters. Typed but uncommitted text reaches the header first. The tables are checked
// before Validate reads the lines. Values are built only after validation, and the screen's onSave
// hook may change them. The numbering is read after the hook.
void TfrmTransaksi::Save()
{
    if (FReadOnly || !btnSimpan->isEnabled())
        return;
    FBinder->CommitTyped();
    KeepLines();
    Validate();
    QMap<QString, QString> values = SaveValues();
    if (FScreen.onSave)
        FScreen.onSave(*this, values);
    // A new document takes its sequence when it is saved: the one shown may have been taken by
    // another workstation since it was computed.
    TSaveNumbering numbering = Numbering();
    // Only a new document with a "no" column gets its number at save time.
    const bool numbered = FId.isNull() && values.contains(QStringLiteral("no"));
    // The number shown now, compared afterwards with the one the document was saved under.
    const QString shown = FieldText("nomor");
    {
        const TWaitCursor wait;
        btnSimpan->setEnabled(false);
        // The destructor runs even when SaveDocument throws, so the button is always enabled
        // again.
        struct TEnable {
            QPushButton *button;
            ~TEnable() { button->setEnabled(true); }
        } enable{btnSimpan};
        SaveDocument(*KvDB(), Kind(), FId, values, numbered ? &numbering : nullptr);
    }
    // When another document took the number in the meantime, the user is told the number actually
    // used.
    if (numbered && numbering.automatic && numbering.number != shown)
        ShowInfo("Transaksi berhasil disimpan.\nNomor " + shown +
                 " sudah dipakai oleh dokumen lain, sehingga dokumen ini disimpan dengan nomor " + numbering.number +
                 ".");
    else
        ShowInfo("Transaksi berhasil disimpan");
    // A form opened with a callback (ShowEntry) runs it and closes. Without one, the form is
    // cleared for the next document.
    if (OnAfterSaved) {
        OnAfterSaved();
        accept();
    } else {
        ClearForm();
    }
}

// A read-only or untouched form closes at once. Otherwise, after a Yes, a saved document closes,
// while a new one is cleared and the form stays open.
void TfrmTransaksi::Cancel()
{
    if (FReadOnly || !FTouched) {
        reject();
        return;
    }
    if (!Confirm(CancelQuestion))
        return;
    if (!FId.isNull())
        reject();
    else
        ClearForm();
}

void TfrmTransaksi::CloseButtonClicked() { Cancel(); }

void TfrmTransaksi::closeEvent(QCloseEvent *event)
{
    // Closing through the window system asks as "BATAL" does; Yes closes the window even for a
    // new document (the user asked for the window to go, not for an empty form).
    if (!FReadOnly && FTouched && !Confirm(CancelQuestion)) {
        event->ignore();
        return;
    }
    TfrmBase::closeEvent(event);
}

// An editor inside a line grid (not the grid itself) keeps every key, Ctrl+S included. Elsewhere,
// Ctrl+S goes through act_DoSave, which still checks that Simpan is visible and enabled.
bool TfrmTransaksi::PreviewKey(QWidget *focused, QKeyEvent *event)
{
    // A cell being edited in the lines keeps its keys (Esc abandons the cell, Enter ends it).
    for (QTableView *grid : LineGrids)
        if (focused != grid && grid->isAncestorOf(focused))
            return false;
    if (event->key() == Qt::Key_S && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        act_DoSave->trigger();
        return true;
    }
    return TfrmBase::PreviewKey(focused, event);
}

// The unique_ptr deletes the form if clearing or loading throws; on success the caller owns it.
TfrmTransaksi *CreateEntryForm(const TDocumentScreen &screen, const QVariant &id)
{
    auto form = std::make_unique<TfrmTransaksi>(screen);
    if (id.isNull())
        form->ClearForm();
    else
        form->LoadDocument(id);
    return form.release();
}

void ShowEntry(const TDocumentScreen &screen, const QVariant &id, const std::function<void()> &afterSaved)
{
    // Adding a document needs the add right and changing one the change right, for the screen's
    // module.
    if (!HasRight(screen.kind->module, id.isNull() ? THakSet(haTambah) : THakSet(haUbah)))
        ShowError(AccessRefused, true);
    std::unique_ptr<TfrmTransaksi> form(CreateEntryForm(screen, id));
    // The unique_ptr deletes the form when exec returns, so closing must not delete it as well.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->OnAfterSaved = afterSaved;
    CenterOnProgramWindow(form.get());
    form->exec();
}

// Opens a saved document read-only; a null id does nothing.
void ShowView(const TDocumentScreen &screen, const QVariant &id)
{
    if (id.isNull())
        return;
    std::unique_ptr<TfrmTransaksi> form(CreateEntryForm(screen, id));
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->SetReadOnly(true);
    // The view stands at the bottom right of the screen, beside the list it was opened from.
    if (QScreen *display = QApplication::primaryScreen()) {
        const QRect area = display->geometry();
        // The form's right edge touches the screen's right edge, and its bottom sits 60 pixels
        // above the screen's bottom edge.
        form->move(area.width() - form->width(), area.height() - form->height() - 60);
    }
    form->exec();
}
