#include "MoveDialog.h"

#include "MovePrint.h"

#include "AssetDialogGrid.h"
#include "framework/DateEdit.h"

#include "catalogue/AssetMove.h"
#include "catalogue/AssetRegister.h"
#include "db/Dataset.h"
#include "db/KvDB.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Fills the combo box with the rows of the statement: first column the data, second the text.
void Fill(QComboBox *box, const QString &sql, bool withEmpty)
{
    if (withEmpty)
        box->addItem(QString(), QVariant());
    std::unique_ptr<TDataset> rows = KvDB()->OpenReadOnly(sql);
    for (int r = 0; r < rows->RecordCount(); ++r)
        box->addItem(rows->ValueAt(r, 1).toString(), rows->ValueAt(r, 0));
}

} // namespace

TfrmInv_Mutasi::TfrmInv_Mutasi(const QString &table, const QList<int> &assetIds, QWidget *parent)
    : TfrmDialog(parent), FTable(table), FAssetIds(assetIds)
{
    setObjectName("frmInv_Mutasi");
    setWindowTitle("Mutasi Aset");
    TAssetDialogGrid form(pnlData, int(assetIds.size()));
    edtNomor = new QLineEdit(pnlData);
    edtNomor->setObjectName("edtNomor");
    form.Add("Nomor BAST", edtNomor);
    edtTanggal = form.TodayEdit("edtTanggal");
    form.Add("Tanggal", edtTanggal);
    cboUnit = new QComboBox(pnlData);
    cboUnit->setObjectName("cboUnit");
    Fill(cboUnit,
         "SELECT CONCAT(s.kodesatuankerja, '|', s.kode), CONCAT_WS(' / ', l.nama, s.nama) FROM inv_subsatuankerja s"
         " LEFT JOIN inv_satuankerja l ON l.kode = s.kodesatuankerja ORDER BY s.kodesatuankerja, s.kode",
         false);
    form.Add("Satuan / Sub Satuan Kerja", cboUnit);
    edtRuang = new QLineEdit(pnlData);
    edtRuang->setObjectName("edtRuang");
    // A register that keeps each asset's room moves it into a room too.
    if (RegisterOwnField(AssetRegisterOf(table), "namaruang"))
        form.Add("Ruangan", edtRuang);
    else
        edtRuang->hide();
    const QString employees = "SELECT idkaryawan, CONCAT(nama, ' (', nik, ')') FROM karyawan ORDER BY nama";
    cboPenyerah = new QComboBox(pnlData);
    cboPenyerah->setObjectName("cboPenyerah");
    Fill(cboPenyerah, employees, true);
    form.Add("Yang Menyerahkan", cboPenyerah);
    cboPenerima = new QComboBox(pnlData);
    cboPenerima->setObjectName("cboPenerima");
    Fill(cboPenerima, employees, true);
    form.Add("Yang Menerima", cboPenerima);
}

TfrmInv_Mutasi::~TfrmInv_Mutasi() = default;

void TfrmInv_Mutasi::OkClicked()
{
    TAssetMove move;
    move.number = edtNomor->text();
    move.date = edtTanggal->date();
    const QString unit = cboUnit->currentData().toString();
    move.workUnit = unit.section('|', 0, 0);
    move.subUnit = unit.section('|', 1);
    move.room = edtRuang->text().trimmed();
    move.handingOver = cboPenyerah->currentData().toInt();
    move.receiving = cboPenerima->currentData().toInt();
    QList<TMovedAsset> assets;
    for (int id : FAssetIds)
        assets << TMovedAsset{FTable, id};
    FMoveId = MoveAssets(*KvDB(), move, assets);
    FReport = MoveReport(*KvDB(), FMoveId);
    FReport->Show();
    accept();
}
