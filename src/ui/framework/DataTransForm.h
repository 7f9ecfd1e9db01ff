#pragma once
// TfrmDataTrans: the list window of a document kind. Beside the list a roll-out option panel
// holds the date range ("Dari" / "Sampai") with buttons that move it by month or by day, the
// filter button, and the document buttons: add, view, edit, delete, print and the print layout.
// Below the list of documents a second grid shows the lines of the current document, read in the
// background whenever another document becomes current.
//
// The list opens on the whole current year of the server date. _Filter appends the range to the
// statements of the list and of its lines (rebuilding them only when the range changed) and reads
// them again, keeping the current row. A screen with a list choice also has a check box and a
// drop-down that limit the list to one value of a column; ticking the box or choosing a value
// filters at once. Documents are entered in the kind's entry form
// (TransaksiForm.h) and printed through the report launcher.

#include "DataForm.h"
#include "DocumentScreen.h"

#include "report/ShowReport.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGridLayout;
class QLabel;
class QToolButton;
class TDatasetLoader;
class TDatasetModel;

class TfrmDataTrans : public TfrmData {
    Q_OBJECT
public:
    explicit TfrmDataTrans(const TDocumentScreen &screen, QWidget *parent = nullptr);
    ~TfrmDataTrans() override;

    const TDocumentScreen &Screen() const { return FScreen; }
    const TDocumentKind &Kind() const { return *FScreen.kind; }

    // The id of the current document; null when the list is empty.
    QVariant CurrentId() const;
    // The report kind that prints the current document: the kind's own, or for a kind printed by
    // one of several report kinds (the attendance list) the one of the row's meeting kind; 0 when
    // the row's meeting kind is none of them, so nothing is printed.
    int CurrentReportKind() const;
    // The condition last appended to the statements (empty: none).
    QString DateCondition() const { return FCondition; }
    // Rolls the option panel out (true) or in.
    void SetOptionsShown(bool shown);
    bool OptionsShown() const { return FOptionsShown; }

    // Components.
    QFrame *pnlOption = nullptr;
    QWidget *pnlOptTanggal = nullptr;
    QWidget *pnlOptButton = nullptr;
    QAbstractButton *btnOption = nullptr; // the caption that rolls the panel in and out
    QLabel *lblDari = nullptr;
    QLabel *lblSampai = nullptr;
    QDateTimeEdit *dtp1 = nullptr;
    QDateTimeEdit *dtp2 = nullptr;
    QCheckBox *chkTanggal = nullptr; // only when the screen has a date switch
    QCheckBox *chkChoice = nullptr;  // only when the screen has a list choice: applies cbbChoice
    QComboBox *cbbChoice = nullptr;  // the value the list is limited to
    TDataset *qryDtl = nullptr;      // the lines of the listed documents (kinds with lines)
    TDatasetModel *dsDtl = nullptr;
    QTableView *dbgDetail = nullptr;
    QList<TDataset *> DtlSets;       // the lines of every detail table (the first is qryDtl)
    QList<QTableView *> DtlGrids;    // their grids, in the same order
    QList<QLabel *> DtlFooters;      // "Jumlah baris: N" under each grid

    QAction *act_ThisMonth = nullptr;
    QAction *act_PrevMonth = nullptr;
    QAction *act_NextMonth = nullptr;
    QAction *act_Today = nullptr;
    QAction *act_PrevDay = nullptr;
    QAction *act_NextDay = nullptr;
    QAction *act_Filter = nullptr;
    QAction *act_Reprint = nullptr;
    QAction *act_LayoutNota = nullptr;

    // Puts a button for the action below the document buttons of the option panel (the kind's
    // own buttons, added by the screen's onList).
    QToolButton *AddDocumentButton(const char *name, QAction *action);

    // _Filter: applies the date range (and the list choice when ticked) and reads the list again.
    void Filter();

protected:
    void DoInsert() override;
    void DoEdit() override;
    void DoDelete() override;
    void UpdateActions() override;

private:
    void CreateOptionPanel();
    void CreateListChoice(QGridLayout *dates, int row);
    void CreateDetailGrid();
    void CreateDocumentActions();
    void MoveRange(QAction *action);
    void Reprint();
    void LayoutNota();
    // The current document through the report launcher (preview or designer); nothing
    // without a current document or a report kind for it.
    void PrintCurrent(NShowReport show);
    // Reads the lines of the current document in the background when it is another document
    // than the one they show (or always, with reread); without a current document they are closed.
    void FollowCurrentDocument(bool reread);

    TDocumentScreen FScreen;
    QList<TDatasetLoader *> FLineLoaders; // read the current document's lines, one per DtlSets entry
    QString FCondition;
    bool FOptionsShown = true;
    bool FColumnsFitted = false;
};

// The show routine of a document list: the view-right check on the kind's module, then the
// single instance as a maximised child window of the main window titled from the action; every
// call (also for an open list) reads the list again with its range.
TfrmDataTrans *ShowDocumentList(const TDocumentScreen &screen, QAction *action = nullptr);
