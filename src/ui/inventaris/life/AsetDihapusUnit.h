#pragma once
// TfrmInv_AsetDihapus: the "Aset Dihapus" list: the disposed assets of every register the user
// may view, with their decree; printed and exported like every list. "Hapus" here undoes the
// disposal of the current row (the delete right of its register), which brings the asset back
// into its register.

#include "framework/DataForm.h"

#include "shell/ActionRegistry.h"

class TfrmInv_AsetDihapus : public TfrmData {
    Q_OBJECT
public:
    explicit TfrmInv_AsetDihapus(QWidget *parent = nullptr);

protected:
    void DoDelete() override;
    void UpdateActions() override;
    // The printed list is the one the report command writes: as of today, over the registers
    // the user views.
    void DoPrepareReport(IListReport *report) override;
};

// The show routine: open to a user who may view at least one register.
void ShowInvAsetDihapus(QAction *action);
