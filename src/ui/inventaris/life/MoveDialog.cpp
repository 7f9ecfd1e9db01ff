#include "MoveDialog.h"

#include "MovePrint.h"

#include "framework/DateEdit.h"

#include "catalogue/AssetMove.h"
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
    auto *grid = new QGridLayout(pnlData);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setVerticalSpacing(8);
    int row = 0;
    auto add = [&](const QString &caption, QWidget *widget) {
        grid->addWidget(new QLabel(caption, pnlData), row, 0);
        grid->addWidget(widget, row++, 1);
    };
    grid->addWidget(new QLabel(QString("%1 aset dipilih").arg(assetIds.size()), pnlData), row++, 0, 1, 2);
    edtNomor = new QLineEdit(pnlData);
    edtNomor->setObjectName("edtNomor");
    add("Nomor BAST", edtNomor);
    edtTanggal = new TDateEdit(false, pnlData);
    edtTanggal->setObjectName("edtTanggal");
    edtTanggal->setDate(KvDB()->ServerTime().date());
    add("Tanggal", edtTanggal);
    cboUnit = new QComboBox(pnlData);
    cboUnit->setObjectName("cboUnit");
    Fill(cboUnit,
         "SELECT CONCAT(s.kodesatuankerja, '|', s.kode), CONCAT_WS(' / ', l.nama, s.nama) FROM inv_subsatuankerja s"
         " LEFT JOIN inv_satuankerja l ON l.kode = s.kodesatuankerja ORDER BY s.kodesatuankerja, s.kode",
         false);
    add("Satuan / Sub Satuan Kerja", cboUnit);
    edtRuang = new QLineEdit(pnlData);
    edtRuang->setObjectName("edtRuang");
    if (table == QLatin1String("inv_ruang"))
        add("Ruangan", edtRuang);
    else
        edtRuang->hide();
    const QString employees = "SELECT idkaryawan, CONCAT(nama, ' (', nik, ')') FROM karyawan ORDER BY nama";
    cboPenyerah = new QComboBox(pnlData);
    cboPenyerah->setObjectName("cboPenyerah");
    Fill(cboPenyerah, employees, true);
    add("Yang Menyerahkan", cboPenyerah);
    cboPenerima = new QComboBox(pnlData);
    cboPenerima->setObjectName("cboPenerima");
    Fill(cboPenerima, employees, true);
    add("Yang Menerima", cboPenerima);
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
