#pragma once
// TfrmData: the list screen. A read-only grid over one dataset (qryDaftar), a search box that
// filters the rows as the user types, the add / edit / delete / print bar, a popup menu, the row
// count in the footer, a select mode in which the list serves as a modal look-up, and an optional
// report previewed inside the list area. The list form checks the rights and asks the questions;
// the derived forms (TfrmDataDtl and others) do the work.

#include "BaseForm.h"
#include "ListReport.h"
#include "history/ChangeHistory.h"

#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTimer;
class QToolButton;
class TDataset;
class TDatasetLoader;
class TDatasetModel;
class TField;

class TfrmData : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmData(QWidget *parent = nullptr);
    ~TfrmData() override;

    // Stores the module number and caches the five rights of the logged-in user on it.
    void SetModule(int module);
    bool RightView() const { return FRights[0]; }
    bool RightAdd() const { return FRights[1] && !FChooseOnly; }
    bool RightEdit() const { return FRights[2] && !FChooseOnly; }
    bool RightDelete() const { return FRights[3] && !FChooseOnly; }
    bool RightPrint() const { return FRights[4]; }

    // The list query; the first text set is remembered as BaseSQL for derived conditions.
    void SetListSQL(const QString &sql);
    QString BaseSQL() const { return FBaseSQL; }

    // Opens the list on its first row (the show routine does this when the form is created).
    // The first FirstScreenRows rows are read at once; a longer list is read on in the
    // background (ldrDaftar) and its rows replace the first ones when they have arrived.
    void OpenList();
    static constexpr int FirstScreenRows = 1000;
    // Reads the list again without holding up the screen: a closed list opens as OpenList does;
    // an open one keeps its rows, filter and current row until the fresh rows have arrived
    // (ldrDaftar), which then replace them with the current row kept by key.
    void ReloadList();

    // Select mode: the list serves as a modal look-up ended by _Pilih.
    void SetSelectMode(bool on);
    bool SelectMode() const { return FSelectMode; }

    // The one pick routine of every look-up list (codes, employees, levels): the list shown
    // modally in select mode, titled from the main window's action titleAction, with its add /
    // edit / delete / print bar only with the view right, centred on the main window. The
    // keyword fills the search box; with newRow the list opens unfiltered and starts a new row
    // instead (with the add right). True when closed with Pilih on a row, which is then the
    // list's current row. The caller owns the form: it is not deleted when it closes.
    bool ExecPick(const QString &keyword, const QString &titleAction, bool newRow = false);
    // A look-up that only chooses: no add, change or delete (tiles, keys and menu), whatever
    // the user's rights on the list are. For lists of documents chosen from another document.
    void SetChooseOnly();

    // Attaches a report (template file, alias, dataset; nullptr: the list itself).
    void SetReport(const QString &fileName, const QString &alias, TDataset *dataset = nullptr);
    IListReport *Report() const { return FReport.get(); }

    // What "Riwayat" shows the history of (empty: the action stays disabled). The key of the
    // current row is read from the list's fields of the same names.
    void SetHistorySource(const THistorySource &source);
    const THistorySource &HistorySource() const { return FHistory; }

    // Sets the dataset's keyword filter text and updates the total.
    void SetFilterText(const QString &text);

    // Components (named as the screens refer to them).
    QStackedWidget *pnlData = nullptr; // page 0: the list; page 1: the embedded report preview
    QWidget *pnlList = nullptr;
    QWidget *pnlGrid = nullptr;
    QTableView *dbgDaftar = nullptr;
    QLabel *ftrDaftar = nullptr;
    QFrame *pnlBottom = nullptr;
    QFrame *pnlCari = nullptr;
    QLabel *lblKeyword = nullptr;
    QLineEdit *edtKeyword = nullptr;
    QToolButton *btnRefresh = nullptr;
    QToolButton *btnPilih = nullptr;
    QFrame *pnlButton = nullptr;
    QToolButton *btnTambah = nullptr;
    QToolButton *btnUbah = nullptr;
    QToolButton *btnHapus = nullptr;
    QToolButton *btnCetak = nullptr;
    QWidget *pnlPreview = nullptr;
    TDataset *qryDaftar = nullptr;
    TDatasetModel *dsDaftar = nullptr;
    // Reads the list again off the screen's thread: the rest of a long list after OpenList,
    // and the re-read after a pause in typing in the search box.
    TDatasetLoader *ldrDaftar = nullptr;
    QMenu *pmDaftar = nullptr;
    QTimer *tmrCari = nullptr;

    QAction *act_Refresh = nullptr;
    QAction *act_Insert = nullptr;
    QAction *act_Edit = nullptr;
    QAction *act_Delete = nullptr;
    QAction *act_Cetak = nullptr;
    QAction *act_Lihat = nullptr;
    QAction *act_Layout = nullptr;
    QAction *act_Pilih = nullptr;
    QAction *act_Riwayat = nullptr; // the current row's change history (Ctrl+H)

    // Event actions: _OnDelete (the real deletion, when a derived form gives one) and _Lihat's
    // handler (document lists). Empty: not set.
    std::function<void()> OnDelete;
    std::function<void()> OnLihat;

    bool PreviewKey(QWidget *focused, QKeyEvent *event) override;

protected:
    // Closing the window while a row is being added or changed (the window's own close box, a
    // logout, leaving the program; Esc and "Tutup" cancel the edit instead) asks whether to save
    // the row first: Yes saves it and closes (a refused save keeps the window open with the
    // reason), No drops it and closes.
    void closeEvent(QCloseEvent *event) override;

    // Action handlers; derived forms call the inherited one first, then do their work.
    virtual void DoRefresh();
    virtual void DoInsert();
    virtual void DoEdit();
    virtual void DoDelete();
    virtual void DoPilih();
    virtual void DoCetak();
    virtual void DoLayout();
    virtual void DoRiwayat();
    // _OnGetTotal: the row count in the footer.
    virtual void DoGetTotal();
    // _OnPrepareReport: the company and list variables and the "Company" dataset.
    virtual void DoPrepareReport(IListReport *report);
    // Recomputes the enabled state of the actions.
    virtual void UpdateActions();
    // Focus on the first editor when an insert or edit begins (list forms have none).
    virtual void FocusFirstField() {}
    // Dataset events.
    virtual void DatasetStateChanged();
    virtual void DatasetAfterPost();

    void CloseButtonClicked() override;
    void GridEnter(QAbstractItemView *grid) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The row under the button bar: the grid panel, and the detail panel of derived forms.
    QHBoxLayout *BodyLayout() const { return FBody; }
    // Saves the row being edited or inserted, if any. Everything that reads the list again calls
    // it first, so a refresh never drops typed values; a refused save (a required field, a server
    // error) raises and so stops the refresh, with the row still in editing.
    void PostEdit();
    // Runs an action handler only if the action is visible and enabled.
    static bool RunIfEnabled(QAction *action);

private:
    void CreateLayout();
    void CreateActions();
    void ConnectDataset();
    void PrepareRowRefresh();
    void KeywordChanged(const QString &text);
    void SearchTimerFired();
    void SyncGridRow(int row);
    void GridRowSelected();

    bool FRights[5] = {false, false, false, false, false};
    QString FBaseSQL;
    bool FSelectMode = false;
    bool FChooseOnly = false;
    std::unique_ptr<IListReport> FReport;
    THistorySource FHistory;
    std::unique_ptr<TDataset> FCompany;
    bool FSyncing = false;
    bool FKeywordTyped = false; // the user changed the search text (textEdited seen)
    QString FDerivedRefreshSQL; // the row refresh statement PrepareRowRefresh made, if any
    QHBoxLayout *FBody = nullptr;
};

// The display formats of a dataset's fields by type, then the explicit formats per field.
void FormatFields(TDataset *dataset, const QStringList &fieldNames = {}, const QStringList &formats = {});
