#pragma once
// TfrmInv_Mutasi: the move of the selected assets of a register to another work unit, sub unit
// and (room register) room on a date, with the hand-over report's number and the handing-over
// and receiving employees. OK records the move of all of them in one transaction and shows the
// "Berita Acara Serah Terima Barang".

#include "framework/DialogForm.h"

#include <QList>
#include <memory>

class QComboBox;
class QLineEdit;
class TDateEdit;
class TKvReport;

class TfrmInv_Mutasi : public TfrmDialog {
    Q_OBJECT
public:
    TfrmInv_Mutasi(const QString &table, const QList<int> &assetIds, QWidget *parent = nullptr);
    ~TfrmInv_Mutasi() override;

    QLineEdit *edtNomor = nullptr;
    TDateEdit *edtTanggal = nullptr;
    QComboBox *cboUnit = nullptr;      // work unit and sub unit: "kodesatuankerja|kode"
    QLineEdit *edtRuang = nullptr;     // room register only
    QComboBox *cboPenyerah = nullptr;  // employees: idkaryawan
    QComboBox *cboPenerima = nullptr;

    int MoveId() const { return FMoveId; }

protected:
    void OkClicked() override;

private:
    QString FTable;
    QList<int> FAssetIds;
    int FMoveId = 0;
    std::unique_ptr<TKvReport> FReport;
};
