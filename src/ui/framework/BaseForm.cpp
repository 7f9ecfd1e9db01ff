/*
 * Builds the frame every framework form shares. The constructor installs an application-wide key
 * filter once, sets the form to be deleted when it closes, and lays out a title strip (icon label,
 * caption, close button) above an empty client layout for derived forms. The filter hands each key
 * press to the nearest TfrmBase above the control. There PreviewKey turns Enter into a grid step,
 * a button click or a focus move, and turns Esc into CloseButtonClicked, which derived forms
 * override. CloseForm picks what to close from where the form lives. Free helpers build the bottom
 * button strip and the grid footers, and strip accelerator marks from captions.
 */
#include "BaseForm.h"

#include "Glyphs.h"
#include "Guard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The keyboard preview of every framework form: one application-wide filter that hands each key
// pressed in a control of a TfrmBase to that form first.
class TKeyPreview : public QObject {
public:
    // Returning true swallows the key, so the control never sees it. Returning false lets normal
    // delivery go on.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        // A key travels from the focused control up to its parents: handle it only once, where
        // it arrives first.
        QWidget *focus = QApplication::focusWidget();
        // An unhandled key is also delivered to each parent of the focused control, and an
        // application filter sees every one of those deliveries. For example, a key in a line edit
        // reaches the filter first for the line edit, then possibly for its panel. The panel is an
        // ancestor of the focus, so it is skipped here.
        if (focus && widget != focus && widget->isAncestorOf(focus))
            return false;
        // Keys of a popup (an open combo list, a calendar) belong to the popup.
        if (widget->window()->windowType() == Qt::Popup)
            return false;
        // The walk stops at the first window boundary, so a key in a separate top-level window is
        // never handed to a form that merely owns that window. A TfrmBase that is itself a window
        // is matched before the boundary test.
        for (QWidget *p = widget; p; p = p->parentWidget()) {
            if (auto *form = qobject_cast<TfrmBase *>(p)) {
                // If the guarded call leaves before assigning, handled stays false and the key
                // goes on to the control.
                bool handled = false;
                RunGuarded([&] { handled = form->PreviewKey(widget, static_cast<QKeyEvent *>(event)); });
                return handled;
            }
            if (p->isWindow())
                break;
        }
        return false;
    }
};

void InstallKeyPreview()
{
    // The static pointer makes the install happen once per process, however many forms are built.
    // Parenting the filter to qApp ties its lifetime to the application.
    static TKeyPreview *preview = nullptr;
    if (!preview) {
        preview = new TKeyPreview;
        preview->setParent(qApp);
        qApp->installEventFilter(preview);
    }
}

} // namespace

// Example: "Save && &Close" gives "Save & Close". A doubled mark emits one "&" and skips its
// partner, a single mark is dropped, and so is a trailing lone "&".
QString DisplayCaption(const QString &caption)
{
    QString result;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                result += '&';
                ++i;
            }
            continue;
        }
        result += caption[i];
    }
    return result;
}

TfrmBase::TfrmBase(QWidget *parent) : QDialog(parent)
{
    // The filter is installed before any child exists, so keys reach PreviewKey from the first
    // control shown.
    InstallKeyPreview();
    setAttribute(Qt::WA_DeleteOnClose);
    resize(700, 503);
    QFont f("Tahoma");
    f.setPointSize(8); // 11 pixels on a 96 dpi screen
    setFont(f);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    pnlTitle = new QFrame(this);
    pnlTitle->setObjectName("pnlTitle");
    pnlTitle->setFixedHeight(30);
    pnlTitle->setAutoFillBackground(true);
    QPalette pal = pnlTitle->palette();
    pal.setColor(QPalette::Window, FormColors::TitleBack);
    pal.setColor(QPalette::WindowText, FormColors::TitleText);
    pnlTitle->setPalette(pal);
    auto *titleLayout = new QHBoxLayout(pnlTitle);
    titleLayout->setContentsMargins(2, 2, 0, 2);
    titleLayout->setSpacing(6);
    lblTitleIcon = new QLabel(pnlTitle);
    lblTitleIcon->setFixedSize(32, 32);
    lblTitleIcon->hide();
    lblTitle = new QLabel(pnlTitle);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setTextFormat(Qt::PlainText);
    QFont tf("Tahoma");
    tf.setBold(true);
    tf.setPointSize(10); // 13 pixels on a 96 dpi screen
    lblTitle->setFont(tf);
    btnClose = new QToolButton(pnlTitle);
    btnClose->setObjectName("btnClose");
    btnClose->setAutoRaise(true);
    btnClose->setFixedSize(23, 22);
    btnClose->setFocusPolicy(Qt::NoFocus);
    btnClose->setToolTip("Tutup");
    SetGlyph(btnClose, glClose);
    titleLayout->addWidget(lblTitleIcon);
    titleLayout->addWidget(lblTitle, 1);
    titleLayout->addWidget(btnClose, 0, Qt::AlignTop);
    root->addWidget(pnlTitle);
    connect(btnClose, &QToolButton::clicked, this, Guarded([this] { CloseButtonClicked(); }));

    FClientLayout = new QVBoxLayout;
    FClientLayout->setContentsMargins(0, 0, 0, 0);
    FClientLayout->setSpacing(0);
    // The client layout gets stretch 1, so the title strip keeps its fixed height and the content
    // takes the rest.
    root->addLayout(FClientLayout, 1);
}

TfrmBase::~TfrmBase()
{
    // A save in progress may have set the wait cursor.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TfrmBase::SetTitle(const QString &caption, const QIcon &icon)
{
    const QString &shown = caption;
    setWindowTitle(shown);
    lblTitle->setText(shown);
    // The strip is 30 high without an icon and 36 with one, to fit the 32-pixel picture.
    if (icon.isNull()) {
        lblTitleIcon->hide();
        pnlTitle->setFixedHeight(30);
    } else {
        lblTitleIcon->setPixmap(icon.pixmap(32, 32));
        lblTitleIcon->show();
        pnlTitle->setFixedHeight(36);
    }
    // A null icon leaves the window icon as it was.
    if (!icon.isNull())
        setWindowIcon(icon);
}

void TfrmBase::SetTitleAction(QAction *action)
{
    FTitleAction = action;
    // A title that is already set is kept. Otherwise the action's text is used without its marks,
    // e.g. "&User" gives "User". FTitleAction is a QPointer, so it reads null once the action is
    // destroyed.
    if (action)
        SetTitle(windowTitle().isEmpty() ? DisplayCaption(action->text()) : windowTitle(), action->icon());
}

void TfrmBase::CloseForm()
{
    // Inside the MDI area the sub-window is closed so its frame goes too. A modal or top-level
    // form is rejected, and anything else is closed directly.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else if (isModal() || isWindow())
        reject();
    else
        close();
}

void TfrmBase::CloseButtonClicked() { CloseForm(); }

void TfrmBase::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    // A closed form is gone for FormExists even before it is destroyed.
    if (event->isAccepted())
        setProperty("closing", true);
}

void TfrmBase::GridEnter(QAbstractItemView *grid)
{
    // The grid keeps the focus: the current cell moves to the next shown column, from the last
    // one to the first column of the next row (the focus stays on the last cell of the grid).
    const QAbstractItemModel *model = grid->model();
    const QModelIndex current = grid->currentIndex();
    if (!model || !current.isValid())
        return;
    auto *table = qobject_cast<QTableView *>(grid);
    // Only a QTableView can hide columns; any other view treats every column as shown.
    auto shown = [table](int column) { return !table || !table->isColumnHidden(column); };
    int row = current.row();
    int column = current.column() + 1;
    while (column < model->columnCount() && !shown(column))
        ++column;
    // Example: 4 columns with column 2 hidden. From (0,1) the cell moves to (0,3), and from (0,3)
    // it moves to (1,0). On the last row's last cell nothing moves.
    if (column >= model->columnCount()) {
        if (row + 1 >= model->rowCount())
            return;
        ++row;
        column = 0;
        while (column < model->columnCount() && !shown(column))
            ++column;
    }
    const QModelIndex next = model->index(row, column);
    grid->setCurrentIndex(next);
    grid->scrollTo(next);
}

void TfrmBase::FocusNext(bool forward) { focusNextPrevChild(forward); }

bool TfrmBase::PreviewKey(QWidget *focused, QKeyEvent *event)
{
    const int key = event->key();
    // The keypad flag is masked so the number pad's Enter acts like the main one.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        // The checks run in order: first grids, then editable multi-line editors, which keep
        // Enter. Read-only editors fall through to the focus move. Then buttons are clicked.
        if (auto *grid = qobject_cast<QAbstractItemView *>(focused)) {
            GridEnter(grid);
            return true;
        }
        // Multi-line editors keep Enter for their line breaks.
        if (auto *memo = qobject_cast<QPlainTextEdit *>(focused); memo && !memo->isReadOnly())
            return false;
        if (auto *memo = qobject_cast<QTextEdit *>(focused); memo && !memo->isReadOnly())
            return false;
        // A focused button is pressed by Enter.
        if (auto *button = qobject_cast<QAbstractButton *>(focused)) {
            button->click();
            return true;
        }
        // Shift+Enter moves backward, plain Enter forward.
        FocusNext(mods != Qt::ShiftModifier);
        return true;
    }
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
        // This goes through the virtual handler so derived forms can cancel an edit first. Other
        // combinations, such as Ctrl+Enter, are left to the control.
        CloseButtonClicked();
        return true;
    }
    return false;
}

QFrame *NewButtonStrip(QWidget *parent, QHBoxLayout *&layout, int margin)
{
    auto *strip = new QFrame(parent);
    strip->setObjectName("pnlButton");
    strip->setFixedHeight(41);
    strip->setAutoFillBackground(true);
    QPalette pal = strip->palette();
    pal.setColor(QPalette::Window, FormColors::TitleBack);
    strip->setPalette(pal);
    // The layout is returned through the reference parameter with the stretch already in it, so
    // buttons added afterwards sit at the right.
    layout = new QHBoxLayout(strip);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addStretch(1);
    return strip;
}

QLabel *NewGridFooter(QWidget *parent, const QString &name)
{
    auto *footer = new QLabel(parent);
    // The name becomes the object name, so callers can find the footer by it.
    footer->setObjectName(name);
    footer->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    footer->setStyleSheet("color: #800000; font-weight: bold; padding: 2px;");
    return footer;
}

QLabel *NewLineCountFooter(QWidget *parent, const QString &name, QAbstractItemModel *model)
{
    QLabel *footer = NewGridFooter(parent, name);
    // Example: a model with 3 rows shows "Jumlah baris: 3".
    auto count = [model, footer] { footer->setText(QStringLiteral("Jumlah baris: %1").arg(model->rowCount())); };
    // The footer is the connections' context, so they end when the footer is destroyed. The model
    // is not owned here.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, footer, count);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, footer, count);
    QObject::connect(model, &QAbstractItemModel::modelReset, footer, count);
    // The first call fills the text at once instead of waiting for a model change.
    count();
    return footer;
}
