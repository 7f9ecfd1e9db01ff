#pragma once
// TfrmInv_Kondisi: the condition of the selected assets of a register (Baik, Kurang Baik, Rusak
// Berat) as assessed on a date, with a note. OK records it for all of them in one transaction.

#include "framework/DialogForm.h"

#include <QList>

class QComboBox;
class QLineEdit;
class TDateEdit;

class TfrmInv_Kondisi : public TfrmDialog {
    Q_OBJECT
public:
    TfrmInv_Kondisi(const QString &table, const QList<int> &assetIds, QWidget *parent = nullptr);

    TDateEdit *edtTanggal = nullptr;
    QComboBox *cboKondisi = nullptr;
    QLineEdit *edtKeterangan = nullptr;

protected:
    void OkClicked() override;

private:
    QString FTable;
    QList<int> FAssetIds;
};
