#pragma once
// TfrmTransaksi: the modal entry form of one document, built from the document's screen
// description (DocumentScreen.h). The header is a one-row dataset of the header table (the
// stored row, or a new row) bound to the described editors, so clearing and loading are dataset
// operations; the lines are edited in the session's temporary tables (one per detail table of
// the kind) through editable grids with add, delete, up and down tiles, which the grid's keys
// Insert, Shift+Delete, Ctrl+Up and Ctrl+Down also press. A kind with several detail tables
// shows its grids on the pages of pgcLines; the tiles and keys act on the page shown.
//
// A new document is numbered whenever its date, unit, title (or another field marked renumbers)
// changes: the next yearly sequence and the number built from it. The save takes the sequence
// again (another workstation may have used the one shown meanwhile); when the number changes
// the user is told the number saved. With "Otomatis" unchecked the user types a number of his
// own, saved as typed; the sequence is still the computed one. A stored document is never
// renumbered; a change of the field that chooses the number's code (the agreement's type) only
// swaps the code inside its number.
//
// The lines' temporary tables live in the session: after a lost connection is opened again they
// are made anew from the lines on screen, so nothing typed is lost.
//
// Save checks the fields in order, asks, and writes header and lines in one transaction. After a
// successful save the after-saved handler runs and the form closes, or (without a handler) the
// form is cleared for the next new document. A failed save is reported and leaves everything the
// user typed, lines included, so it can be saved again.

#include "BaseForm.h"
#include "DocumentScreen.h"

#include <QDateTime>
#include <QHash>
#include <QVariant>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TDataset;
class TDatasetModel;
class TFieldBinder;
struct TSaveNumbering;

class TfrmTransaksi : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmTransaksi(const TDocumentScreen &screen, QWidget *parent = nullptr);
    ~TfrmTransaksi() override;

    const TDocumentScreen &Screen() const { return FScreen; }
    const TDocumentKind &Kind() const { return *FScreen.kind; }

    // The document: null for a new one.
    QVariant DocumentId() const { return FId; }
    // A new, empty document: defaults, today's server date, no lines, "Otomatis" checked, numbered.
    void ClearForm();
    // Loads the stored document of the id (header and lines).
    void LoadDocument(const QVariant &id);
    // The read-only view: nothing can be changed or saved; "TUTUP" closes.
    void SetReadOnly(bool on);
    bool ReadOnly() const { return FReadOnly; }
    bool Touched() const { return FTouched; }
    // The sequence a save writes: the computed next one for a new document, the stored one else.
    QVariant Sequence() const { return FId.isNull() ? QVariant(FNextSequence) : FLoadedSequence; }

    // Runs after a successful save; the form then closes instead of clearing.
    std::function<void()> OnAfterSaved;

    // The header row and its editors.
    TDataset *Header() const { return FHeader; }
    TFieldBinder *Binder() const { return FBinder; }
    // A described editor by its control name; nullptr when absent.
    QWidget *Editor(const QString &control) const { return FEditors.value(control); }
    QGroupBox *Group(const QString &control) const;
    // The text of a header column as a save writes it (before quoting).
    QString FieldText(const QString &column) const;
    // Sets a header column (a null text stores NULL) without marking the document touched.
    void SetFieldText(const QString &column, const QString &text);

    // Components.
    QWidget *pnlTrans = nullptr;
    QFrame *pnlButton = nullptr;
    QPushButton *btnSimpan = nullptr;
    QPushButton *btnBatal = nullptr;
    QLineEdit *edtNomor = nullptr;
    QCheckBox *chkNomorOtomatis = nullptr;
    QToolButton *btnRefresh = nullptr;
    // The lines (kinds with lines only): those of the first detail table, and those of every
    // detail table in the kind's order (LineSets[0] is qryTemp, LineGrids[0] dbgDetail).
    TDataset *qryTemp = nullptr;
    TDatasetModel *dsTemp = nullptr;
    QTableView *dbgDetail = nullptr;
    QList<TDataset *> LineSets;
    QList<TDatasetModel *> LineModels;
    QList<QTableView *> LineGrids;
    // Under each grid: "Jumlah baris: N", following the lines as they are added and deleted
    // (ftrDetail under dbgDetail, ftr2 ... under the others).
    QList<QLabel *> LineFooters;
    QTabWidget *pgcLines = nullptr; // the pages of the grids when there are several
    QFrame *pnlCursor = nullptr;
    QAction *act_Insert = nullptr;
    QAction *act_Delete = nullptr;
    QAction *act_Up = nullptr;
    QAction *act_Down = nullptr;
    QAction *act_DoSave = nullptr;

    // The actions of the buttons (tests and keys call them).
    void Save();
    void Cancel();
    // Recomputes the number of a new document (nothing for a stored one).
    void Renumber();
    // The unit a new document starts with: the one the user saved last in this kind (empty
    // when none, or when the server cannot tell: the clerk types it then).
    QString LastUnit() const;
    // Reopens the grids of the lines on the temporary tables, each at its first line.
    void RefreshLines();
    // The detail table whose grid the row tiles act on (the page shown; 0 with one grid).
    int CurrentLines() const;
    // Whether the detail table's lines belong to the document as its header now stands (a
    // table chosen by a header column, such as the meeting kind, only while it holds its value).
    bool LinesChosen(int detail) const;
    // Shows the page of the lines the header's choosing column selects.
    void ShowChosenLines();

    bool PreviewKey(QWidget *focused, QKeyEvent *event) override;
    // Puts the keyboard focus in the first field the user types into (shown, enabled, not
    // read-only; the preset dates and choices are passed over), so the first typed text lands
    // there. A cleared, loaded or shown form does this itself.
    void FocusFirstField();

protected:
    void showEvent(QShowEvent *event) override;
    void CloseButtonClicked() override;
    // The window's own close box (title bar, Alt+F4): typed input is not dropped without the
    // question "BATAL" asks.
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateLayout();
    QWidget *PlaceField(const TFieldDesc &desc, QWidget *parent);
    void CreateLines(QGroupBox *group);
    QTableView *CreateLineGrid(int detail, QWidget *parent);
    // The grid of a detail table with its line count under it.
    QWidget *LinePage(int detail) const { return FLinePages.value(detail); }
    void ConnectHeader();
    void OpenHeader(const QVariant &id);
    void PadMemos(bool loaded);
    void EmployeeEditor(const TFieldDesc &desc, QLineEdit *editor);
    void EmployeeChanged(const TFieldDesc &desc);
    void RefreshDates(const QString &field);
    // A date field other than the document's own date holds a day (a leave's first day): it
    // starts and is saved at midnight, never with the time it was typed. The document's date
    // keeps the time of entry.
    bool DayOnly(const TFieldDesc &desc) const;
    QDateTime InitialDate(const TFieldDesc &desc, const QDateTime &now) const;
    void ShowCurrentLine(int detail, int line);
    void LineAction(int kind);
    void MoveLine(int direction);
    void Validate();
    QMap<QString, QString> SaveValues() const;
    void FieldChanged(const QString &field);
    void OtomatisClicked();
    void SwapNumberCode();
    // What a new document's number is built from as the header stands: its date (today's server
    // date without one), unit, number column's value and the "Otomatis" switch.
    TSaveNumbering Numbering() const;
    // Before a save: a lost connection is opened again and the lines' temporary tables, gone
    // with the old session, are made anew from the lines on screen, so every line is saved.
    void KeepLines();

    TDocumentScreen FScreen;
    TDataset *FHeader = nullptr;
    TFieldBinder *FBinder = nullptr;
    QHash<QString, QWidget *> FEditors;
    QList<QWidget *> FLinePages;
    QVariant FId;
    QVariant FLoadedSequence;
    int FNextSequence = 0;
    bool FReadOnly = false;
    bool FTouched = false;
    bool FSyncingLines = false;
    int FQuiet = 0; // changes made by the form itself: not the user's, no renumbering
};

// The show routines of a document kind. ShowEntry: the add right for a new document (null id),
// the edit right for a stored one (the refusal box and a silent stop without it); the entry form
// shown modally. ShowView: the read-only view of a stored document, placed at the bottom right
// of the screen. CreateEntryForm makes the form and clears or loads it without showing it.
TfrmTransaksi *CreateEntryForm(const TDocumentScreen &screen, const QVariant &id);
void ShowEntry(const TDocumentScreen &screen, const QVariant &id, const std::function<void()> &afterSaved = {});
void ShowView(const TDocumentScreen &screen, const QVariant &id);
