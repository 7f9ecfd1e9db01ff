#pragma once
// The asset report screens of the "Laporan" group: "Buku Inventaris" (the inventory book, KIB A,
// KIB B, KIB F or the KIR of one room, as of a period end) and "Penyusutan" (every register's
// depreciation as of the end of a year, or one asset's year-by-year schedule). Both are dialogs
// of the program's style; OK previews the report, whose preview also exports it to XLSX and CSV.
// They are open to a user who holds the print right of at least one register, and list only
// the registers whose view right the user holds.

#include "framework/DialogForm.h"

#include "catalogue/AssetReports.h"
#include "shell/ActionRegistry.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class TDateEdit;

class TfrmInv_LaporanAset : public TfrmDialog {
    Q_OBJECT
public:
    // depreciation: the "Penyusutan" screen; otherwise "Buku Inventaris".
    explicit TfrmInv_LaporanAset(bool depreciation, QWidget *parent = nullptr);

    QComboBox *cboLaporan = nullptr;
    TDateEdit *edtPeriode = nullptr;   // Buku Inventaris
    QSpinBox *spnTahun = nullptr;      // Penyusutan
    QComboBox *cboRuangan = nullptr;   // KIR
    QComboBox *cboRegister = nullptr;  // schedule: the asset's register ...
    QComboBox *cboAset = nullptr;      // ... and the asset
    QComboBox *cboKertas = nullptr;
    QList<QCheckBox *> chkRegisters;   // one per register the user may see

    // The request and the registers the current choices give.
    TAssetReportRequest Request() const;
    QList<const TAssetRegister *> ChosenRegisters() const;

protected:
    void OkClicked() override;

private:
    bool FDepreciation;
    void CreateLayout();
    void UpdateChoices();
    void LoadAssets();
};

// Show routines of the two actions (access check, modal dialog).
void ShowBukuInventaris(QAction *action);
void ShowLapPenyusutan(QAction *action);
QList<TActionEntry> AssetReportActions();
