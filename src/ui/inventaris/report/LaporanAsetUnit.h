#pragma once
// The asset report screens of the "Laporan" group: "Buku Inventaris" (the inventory book, KIB A,
// KIB B, KIB F or the KIR of one room, as of a period end), "Penyusutan" (every register's
// depreciation as of the end of a year, or one asset's year-by-year schedule) and "Biaya
// Pemeliharaan" (the maintenance cost of a year per asset and per room, of all rooms or one). All are dialogs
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

enum class NAssetReportScreen { Book, Depreciation, Maintenance };

class TfrmInv_LaporanAset : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmInv_LaporanAset(NAssetReportScreen screen, QWidget *parent = nullptr);
    // depreciation: the "Penyusutan" screen; otherwise "Buku Inventaris".
    explicit TfrmInv_LaporanAset(bool depreciation, QWidget *parent = nullptr)
        : TfrmInv_LaporanAset(depreciation ? NAssetReportScreen::Depreciation : NAssetReportScreen::Book, parent)
    {
    }

    QComboBox *cboLaporan = nullptr;
    TDateEdit *edtPeriode = nullptr;   // Buku Inventaris
    QSpinBox *spnTahun = nullptr;      // Penyusutan, Biaya Pemeliharaan
    QComboBox *cboRuangan = nullptr;   // KIR; maintenance: a room or unit, or all (empty)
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
    NAssetReportScreen FScreen;
    void CreateLayout();
    void UpdateChoices();
    void LoadAssets();
};

// Show routines of the three actions (access check, modal dialog).
void ShowBukuInventaris(QAction *action);
void ShowLapPenyusutan(QAction *action);
void ShowLapPemeliharaan(QAction *action);
QList<TActionEntry> AssetReportActions();
