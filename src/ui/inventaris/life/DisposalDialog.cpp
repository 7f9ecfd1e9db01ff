#include "DisposalDialog.h"

#include "framework/DateEdit.h"
#include "framework/NumberEdit.h"

#include "catalogue/AssetDisposal.h"
#include "db/KvDB.h"
#include "util/Errors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TfrmInv_Penghapusan::TfrmInv_Penghapusan(const QString &table, const QList<int> &assetIds, QWidget *parent)
    : TfrmDialog(parent), FTable(table), FAssetIds(assetIds)
{
    setObjectName("frmInv_Penghapusan");
    setWindowTitle("Penghapusan Aset");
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
    add("Nomor SK", edtNomor);
    edtTanggal = new TDateEdit(false, pnlData);
    edtTanggal->setObjectName("edtTanggal");
    edtTanggal->setDate(KvDB()->ServerTime().date());
    add("Tanggal SK", edtTanggal);
    cboCara = new QComboBox(pnlData);
    cboCara->setObjectName("cboCara");
    cboCara->addItems(DisposalWays());
    add("Cara", cboCara);
    edtHasil = new TNumberEdit(pnlData);
    edtHasil->setObjectName("edtHasil");
    edtHasil->SetMinDecimals(2);
    add("Hasil Penjualan", edtHasil);
    edtKeterangan = new QLineEdit(pnlData);
    edtKeterangan->setObjectName("edtKeterangan");
    add("Keterangan", edtKeterangan);
    // Proceeds belong to a sale only.
    auto sale = [this] {
        const bool sold = cboCara->currentText() == DisposalWays().first();
        edtHasil->setEnabled(sold);
        if (!sold)
            edtHasil->clear();
    };
    connect(cboCara, &QComboBox::currentTextChanged, this, sale);
    sale();
}

void TfrmInv_Penghapusan::OkClicked()
{
    TDisposal disposal;
    disposal.table = FTable;
    disposal.decree = edtNomor->text();
    disposal.date = edtTanggal->date();
    disposal.way = cboCara->currentText();
    bool number = true;
    disposal.proceeds = edtHasil->ValueText(&number);
    if (!number)
        throw EInvError("Hasil penjualan bukan angka.");
    disposal.note = edtKeterangan->text().trimmed();
    DisposeAssets(*KvDB(), disposal, FAssetIds);
    accept();
}
