/*
 * Builds the disposal dialog on the shared asset grid: decree number, decree date, way, proceeds
 * and note. The proceeds field follows the chosen way: it is enabled only for the first entry of
 * DisposalWays and is emptied for any other. On OK the date and proceeds being typed are
 * committed, a TDisposal is filled, and it goes with the asset ids to DisposeAssets before the
 * dialog closes.
 */
#include "DisposalDialog.h"

#include "AssetDialogGrid.h"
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
    TAssetDialogGrid form(pnlData, int(assetIds.size()));
    edtNomor = new QLineEdit(pnlData);
    edtNomor->setObjectName("edtNomor");
    form.Add("Nomor SK", edtNomor);
    edtTanggal = form.TodayEdit("edtTanggal");
    form.Add("Tanggal SK", edtTanggal);
    cboCara = new QComboBox(pnlData);
    cboCara->setObjectName("cboCara");
    cboCara->addItems(DisposalWays());
    form.Add("Cara", cboCara);
    edtHasil = new TNumberEdit(pnlData);
    edtHasil->setObjectName("edtHasil");
    edtHasil->SetMinDecimals(2);
    edtHasil->SetNegativeAllowed(false);
    // The edit takes the limits of a decimal(19,4) column, so the digits it accepts fit where the
    // proceeds are stored.
    edtHasil->SetColumnRules(ColumnNumberRules("decimal", 19, 4)); // the column of the proceeds
    form.Add("Hasil Penjualan", edtHasil);
    edtKeterangan = new QLineEdit(pnlData);
    edtKeterangan->setObjectName("edtKeterangan");
    form.Add("Keterangan", edtKeterangan);
    // Proceeds belong to a sale only.
    auto sale = [this] {
        // A sale is recognised by comparing text with the first entry of DisposalWays, so this
        // test depends on the order of that list.
        const bool sold = cboCara->currentText() == DisposalWays().first();
        edtHasil->setEnabled(sold);
        if (!sold)
            edtHasil->clear();
    };
    connect(cboCara, &QComboBox::currentTextChanged, this, sale);
    // Running the lambda once sets the field for the initial choice, because the signal fires only
    // on later changes.
    sale();
}

void TfrmInv_Penghapusan::OkClicked()
{
    edtTanggal->CommitOrAbort();
    edtHasil->CommitOrAbort();
    TDisposal disposal;
    disposal.table = FTable;
    disposal.decree = edtNomor->text();
    disposal.date = edtTanggal->date();
    disposal.way = cboCara->currentText();
    // For a way other than a sale the field was cleared, so the proceeds carry whatever ValueText
    // gives for an empty edit.
    disposal.proceeds = edtHasil->ValueText();
    disposal.note = edtKeterangan->text().trimmed();
    DisposeAssets(*KvDB(), disposal, FAssetIds);
    accept();
}
