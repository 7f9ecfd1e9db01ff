#pragma once
// TfrmInv_Pemeliharaan: the maintenance log of one asset. The entry form (date, kind, vendor,
// cost, description) stands above the asset's entries, oldest first, with their count and total
// cost. Choosing an entry in the list loads it into the form; "Baru" empties the form for a new
// entry, "Simpan" records the form (a new entry with the register's add right, a changed one with
// its change right) and "Hapus" deletes the chosen entry (delete right). "Tutup" (and Esc) closes.
// Enter walks the fields and then reaches "Simpan"; Ctrl+S saves from anywhere. An entry typed but
// not saved is not dropped silently: "Baru", "Tutup" and Esc ask first.

#include "framework/DialogForm.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataset;
class TDatasetModel;
class TDateEdit;
class TNumberEdit;
struct TAssetRegister;

class TfrmInv_Pemeliharaan : public TfrmDialog {
    Q_OBJECT
public:
    // The asset idbarang of the register table.
    TfrmInv_Pemeliharaan(const QString &table, int assetId, QWidget *parent = nullptr);
    ~TfrmInv_Pemeliharaan() override;

    TDateEdit *edtTanggal = nullptr;
    QComboBox *cboJenis = nullptr;      // editable: common kinds to choose, any other typed
    QLineEdit *edtPelaksana = nullptr;
    TNumberEdit *edtBiaya = nullptr;
    QLineEdit *edtKeterangan = nullptr;
    QPushButton *btnBaru = nullptr;
    QPushButton *btnSimpan = nullptr;
    QPushButton *btnHapusEntri = nullptr;
    QTableView *grdPemeliharaan = nullptr;
    QLabel *lblTotal = nullptr;

    // The asset's entries as listed.
    TDataset *Log() const { return FLog.get(); }
    // The entry in the form (0: a new one).
    int EntryId() const { return FEntryId; }

    // The work of the three buttons (each checks its right; errors propagate).
    void NewEntry();
    void SaveEntry();
    void DeleteEntry();

protected:
    void OkClicked() override;
    void CloseButtonClicked() override;

private:
    const TAssetRegister *FRegister;
    int FAssetId;
    int FEntryId = 0;
    bool FTyped = false; // the form holds typing not saved yet
    std::unique_ptr<TDataset> FLog;
    TDatasetModel *FModel = nullptr;

    void CreateLayout(const QString &heading);
    void OpenLog(int currentId);
    void LoadEntry(int row);
    void UpdateButtons();
    // True when nothing typed would be lost, or the user agrees to drop it.
    bool MayDropTyped();
};
