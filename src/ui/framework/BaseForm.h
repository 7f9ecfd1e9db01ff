#pragma once
// TfrmBase: the root of every window of the program except the main window. It gives each
// screen the title strip with its icon and close button, the keyboard behaviour (Enter moves to
// the next field, Shift+Enter to the previous one, Esc presses the close button) and frees the
// window when it closes. Module screens live in a sub-window of the main window's MDI area;
// dialogs and look-ups are shown modally by their show routines.

#include <QDialog>
#include <QFrame>
#include <QPointer>

class QAbstractItemView;
class QAction;

class QCloseEvent;
class QHBoxLayout;
class QKeyEvent;
class QAbstractItemModel;
class QLabel;
class QToolButton;
class QVBoxLayout;

// Colours shared by the framework forms.
namespace FormColors {
inline const QColor TitleBack(191, 219, 255);
inline const QColor TitleText(47, 136, 167);
inline const QColor Editing(255, 251, 240);
} // namespace FormColors

class TfrmBase : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBase(QWidget *parent = nullptr);
    ~TfrmBase() override;

    // Module number (1 to 57) of a module screen; 0 for other windows.
    int ModuleNo() const { return FModuleNo; }
    // The action whose caption and image make the title (nullptr when none).
    QAction *TitleAction() const { return FTitleAction; }

    // Writes the title strip: the caption (ampersands shown as characters) and, when given, the
    // 32 x 32 picture of the icon on the strip's colour. The window title follows the caption.
    void SetTitle(const QString &caption, const QIcon &icon = QIcon());
    // Remembers the action and makes the title from the form's caption and the action's icon.
    void SetTitleAction(QAction *action);

    // Closes the window the form lives in: its MDI sub-window, or the form itself.
    void CloseForm();

    // Called by the keyboard preview with every key pressed in the form (before the focused
    // control sees it). True when the key was handled.
    virtual bool PreviewKey(QWidget *focused, QKeyEvent *event);

    QFrame *pnlTitle = nullptr;
    QToolButton *btnClose = nullptr;

protected:
    // What the close button (and Esc) does; derived forms first cancel an edit or close a preview.
    virtual void CloseButtonClicked();
    void closeEvent(QCloseEvent *event) override;
    // Enter on a grid: the current cell moves to the next column (at the row's end, to the
    // next row's first); the focus stays in the grid.
    virtual void GridEnter(QAbstractItemView *grid);
    // The area below the title strip where derived forms put their content.
    QVBoxLayout *ClientLayout() const { return FClientLayout; }
    void SetModuleNo(int module) { FModuleNo = module; }
    // Moves the focus to the next (or previous) control in tab order.
    void FocusNext(bool forward);

    QLabel *lblTitleIcon = nullptr;
    QLabel *lblTitle = nullptr;

private:
    QVBoxLayout *FClientLayout = nullptr;
    QPointer<QAction> FTitleAction;
    int FModuleNo = 0;
};

// The strip of buttons at the bottom of a dialog or an entry form ("pnlButton"): 41 high on the
// title colour, its buttons pushed to the right by a stretch already in the returned layout.
QFrame *NewButtonStrip(QWidget *parent, QHBoxLayout *&layout, int margin);

// The footer under a grid that tells how many rows it holds (a list's "N data", a document's
// "Jumlah baris: N"): a sunken strip in bold dark red.
QLabel *NewGridFooter(QWidget *parent, const QString &name);
// A grid footer that reads "Jumlah baris: N" with N the model's rows, following the rows as they
// are added, deleted or read again (a line being added counts at once).
QLabel *NewLineCountFooter(QWidget *parent, const QString &name, QAbstractItemModel *model);

// The caption as shown: "&&" becomes "&", single accelerator marks are dropped.
QString DisplayCaption(const QString &caption);
