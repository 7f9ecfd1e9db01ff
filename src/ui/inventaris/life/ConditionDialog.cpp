/*
 * Builds the condition dialog on the shared asset grid. On OK it records the chosen date,
 * condition and trimmed note for every asset id it was given through AssessAssets, then closes.
 */
#include "ConditionDialog.h"

#include "AssetDialogGrid.h"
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
    TAssetDialogGrid form(pnlData, int(assetIds.size()));
    edtTanggal = form.TodayEdit("edtTanggal");
    form.Add("Tanggal Penilaian", edtTanggal);
    cboKondisi = new QComboBox(pnlData);
    cboKondisi->setObjectName("cboKondisi");
    // The condition choices come from AssetConditions for the register table passed in.
    cboKondisi->addItems(AssetConditions(table));
    form.Add("Kondisi", cboKondisi);
    edtKeterangan = new QLineEdit(pnlData);
    edtKeterangan->setObjectName("edtKeterangan");
    form.Add("Keterangan", edtKeterangan);
}

void TfrmInv_Kondisi::OkClicked()
{
    // A date still being typed is committed first, so a refused date stops OK before AssessAssets
    // runs.
    edtTanggal->CommitOrAbort();
    AssessAssets(*KvDB(), FTable, FAssetIds, edtTanggal->date(), cboKondisi->currentText(), edtKeterangan->text().trimmed());
    accept();
}
