#pragma once
// TfrmInv_Penghapusan: the disposal of the selected assets of a register by one decree: its
// number, its date, the way the assets leave (Dijual, Dihibahkan, Dimusnahkan, Hilang), the
// proceeds of a sale and a note. OK records the disposal of all of them in one transaction.

#include "framework/DialogForm.h"

#include <QList>

class QComboBox;
class QLineEdit;
class TDateEdit;
class TNumberEdit;

class TfrmInv_Penghapusan : public TfrmDialog {
    Q_OBJECT
public:
    // The assets (idbarang) of the register table to dispose of.
    TfrmInv_Penghapusan(const QString &table, const QList<int> &assetIds, QWidget *parent = nullptr);

    QLineEdit *edtNomor = nullptr;
    TDateEdit *edtTanggal = nullptr;
    QComboBox *cboCara = nullptr;
    TNumberEdit *edtHasil = nullptr; // only for a sale
    QLineEdit *edtKeterangan = nullptr;

protected:
    void OkClicked() override;

private:
    QString FTable;
    QList<int> FAssetIds;
};
