#pragma once
// TfrmInv_Mutasi: the move of the selected assets of a register to another work unit, sub unit
// and (registers whose assets stand in rooms) room on a date, with the hand-over report's number and the handing-over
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
    // The rooms of the room inventory (the list the KIR report offers); first the empty choice:
    // the assets stay in their rooms. Hidden for a register whose assets stand in no room.
    QComboBox *cboRuang = nullptr;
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
