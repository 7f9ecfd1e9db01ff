#include "ConditionDialog.h"

#include "framework/DateEdit.h"

#include "catalogue/AssetCondition.h"
#include "db/KvDB.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TfrmInv_Kondisi::TfrmInv_Kondisi(const QString &table, const QList<int> &assetIds, QWidget *parent)
    : TfrmDialog(parent), FTable(table), FAssetIds(assetIds)
{
    setObjectName("frmInv_Kondisi");
    setWindowTitle("Kondisi Aset");
    auto *grid = new QGridLayout(pnlData);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setVerticalSpacing(8);
    int row = 0;
    auto add = [&](const QString &caption, QWidget *widget) {
        grid->addWidget(new QLabel(caption, pnlData), row, 0);
        grid->addWidget(widget, row++, 1);
    };
    grid->addWidget(new QLabel(QString("%1 aset dipilih").arg(assetIds.size()), pnlData), row++, 0, 1, 2);
    edtTanggal = new TDateEdit(false, pnlData);
    edtTanggal->setObjectName("edtTanggal");
    edtTanggal->setDate(KvDB()->ServerTime().date());
    add("Tanggal Penilaian", edtTanggal);
    cboKondisi = new QComboBox(pnlData);
    cboKondisi->setObjectName("cboKondisi");
    cboKondisi->addItems(AssetConditions());
    add("Kondisi", cboKondisi);
    edtKeterangan = new QLineEdit(pnlData);
    edtKeterangan->setObjectName("edtKeterangan");
    add("Keterangan", edtKeterangan);
}

void TfrmInv_Kondisi::OkClicked()
{
    AssessAssets(*KvDB(), FTable, FAssetIds, edtTanggal->date(), cboKondisi->currentText(), edtKeterangan->text().trimmed());
    accept();
}
