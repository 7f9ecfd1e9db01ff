#pragma once
// TfrmInvRegister: the one screen of the five asset registers. A detail form over the register's
// list with the fourteen code look-ups (SKPD and the thirteen code parts, the dependent ones
// following their parent: kelompok -> sub kelompok -> sub sub kelompok, province -> regency,
// region field -> unit of field, work unit -> sub work unit), the two composed codes above the
// fields (location code over goods code), the register's own fields from its description, the
// checks before a save in their order, the two depreciation buttons (print right only), the
// import of a spreadsheet (add right), the move of the selected rows with its hand-over report (change right), their condition (change right), their disposal (delete right), the maintenance log of the current row and the QR labels of the selected rows (print right); the
// list allows a selection of several rows for the labels.

#include "catalogue/AssetRegister.h"

#include "framework/DataDtlForm.h"

#include <QHash>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class TDataset;

class TfrmInvRegister : public TfrmDataDtl {
    Q_OBJECT
public:
    explicit TfrmInvRegister(const TAssetRegister &description, QWidget *parent = nullptr);

    const TAssetRegister &Description() const { return FDesc; }

    // Opens the list on its first row and the look-up lists, the dependent ones for that row.
    void OpenRegister();

    // A look-up drop-down by its control name ("cbxKelompok"); nullptr when absent.
    QComboBox *Lookup(const QString &control) const;

    // Recomposes the two code captions from the row's codes and register number.
    void UpdateKode();
    // Filters the dependent look-up lists for the parent codes of the current row. While a row
    // is edited, a parent code that changes (by any way) empties every code depending on it, so
    // that they are chosen again instead of being saved unseen under the new parent.
    void FilterDependents();

    QLabel *lblKodebarang = nullptr;
    QLabel *lblkodeatas = nullptr;
    QLabel *lblKodeBawah = nullptr;
    QPushButton *btnPenyusutan = nullptr;      // "Penyusutan Layout": the depreciation template
    QPushButton *btnPenyusutancetak = nullptr; // "Penyusutan": the depreciation list
    QFrame *pnlAset = nullptr;                 // the row of the six buttons below, under the search bar
    QPushButton *btnImpor = nullptr;           // "Impor": rows of a spreadsheet into the register
    QPushButton *btnLabel = nullptr;           // "Cetak Label": QR labels of the selected rows
    QPushButton *btnMutasi = nullptr;          // "Mutasi": move of the selected rows (change right)
    QPushButton *btnKondisi = nullptr;         // "Kondisi": condition of the selected rows (change right)
    QPushButton *btnHapuskan = nullptr;        // "Penghapusan": disposal of the selected rows
    QPushButton *btnPemeliharaan = nullptr;    // "Pemeliharaan": maintenance log of the current row
    // Beside the list's row count: shows only the rows in one condition ("Semua": every row;
    // "Belum Dinilai": the rows without a condition). Alt+K reaches it.
    QComboBox *cbxFilterKondisi = nullptr;

    // The choices of cbxFilterKondisi: "Semua", the register's conditions, "Belum Dinilai".
    QStringList ConditionFilterItems() const;

    // The list rows selected in the grid in list order; the current row when none is selected.
    QList<int> SelectedRows() const;
    // The two actions behind btnImpor and btnLabel (each checks its right first).
    void ImportRows();
    void PrintLabels();
    // The move of the selected rows with its hand-over report (change right).
    void MoveRows();
    // The condition of the selected rows as assessed on a date (change right).
    void AssessRows();
    // The disposal of the selected rows by one decree (delete right).
    void DisposeRows();
    // The maintenance log of the current row (its buttons check the add, change, delete rights).
    void MaintainRow();

    // The least width of the list's search box, in any window.
    static constexpr int SearchBoxWidth = 200;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void BeforePost() override;
    void FocusFirstField() override;
    void DatasetStateChanged() override;
    void DoRefresh() override;
    void DatasetAfterPost() override;
    // Whether "Penyusutan Layout" may be pressed now (the construction screen asks for rows);
    // both buttons also need the print right of the register.
    virtual bool DepreciationLayoutEnabled() const { return true; }
    void UpdateDepreciationButtons();

private:
    void CreateCodeCaptions();
    void CreateDepreciationButtons();
    void CreateToolButtons();
    // The list's tiles with their captions when the search box keeps its least width beside
    // them, else as icons.
    void FitSearchStrip();
    void CreateConditionFilter();
    // Applies cbxFilterKondisi's choice to the list's rows.
    void ApplyConditionFilter();
    // The idbarang of the selected rows (a row being edited is saved first); warns when none.
    QList<int> SelectedAssetIds();
    void SetupGrid();
    void ApplyColumnWidths();
    int ColumnWidth(const TRegisterColumn &column) const;
    // The parent codes of the row as editing begins, to tell a changed parent from the same one.
    void RememberParentCodes();
    void CodeChanged(class TField *field);
    // Before a save: a dependent code that its parent's list does not hold is emptied.
    void ClearForeignDependents();
    // Sets a look-up list's statement and opens it (again only when the statement changed).
    void OpenLookupList(TDataset *list, const QString &sql, bool force = false);
    bool ListHolds(const QString &control, const QString &code) const;
    void PrintDepreciation(bool design);
    QString RowCode(const QString &field) const;

    const TAssetRegister &FDesc;
    bool FFiltering = false;
    int FTextTilesWidth = 0;
    QHash<QString, QString> FParentCodes;
};
