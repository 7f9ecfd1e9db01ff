/*
 * Builds the move dialog with the hand-over number, date, unit and sub unit, room, and the
 * handing-over and receiving employees. Unit and room are preset to where the assets stand. On OK
 * it records the move for every selected asset of the register through MoveAssets, keeps the
 * returned move id, builds the hand-over report for that id and shows it before closing. FReport
 * holds the report so the report stays alive after accept.
 */
#include "MoveDialog.h"

#include "MovePrint.h"

#include "AssetDialogGrid.h"
#include "framework/DateEdit.h"

#include "catalogue/AssetMove.h"
#include "catalogue/AssetRegister.h"
#include "catalogue/AssetReports.h"
#include "db/Dataset.h"
#include "db/KvDB.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Fills the combo box with the rows of the statement: first column the data, second the text
// (the first again when there is no second).
void Fill(QComboBox *box, const QString &sql, bool withEmpty)
{
    if (withEmpty)
        box->addItem(QString(), QVariant());
    std::unique_ptr<TDataset> rows = KvDB()->OpenReadOnly(sql);
    for (int r = 0; r < rows->RecordCount(); ++r)
        if (!withEmpty || !rows->ValueAt(r, 0).toString().isEmpty()) // one empty choice only
            box->addItem(rows->ValueAt(r, rows->FieldCount() > 1 ? 1 : 0).toString(), rows->ValueAt(r, 0));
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
    // The move starts where the assets stand (the first selected one's place when they differ),
    // so a clerk changes only what moves.
    const TAssetPlace place = StartPlaceOfMove(*KvDB(), table, assetIds);
    cboUnit = new QComboBox(pnlData);
    cboUnit->setObjectName("cboUnit");
    // Each item's data is "unit code|sub unit code" and its text "unit name / sub unit name". The
    // LEFT JOIN keeps sub units with no unit row; CONCAT_WS then leaves only the sub unit name.
    Fill(cboUnit,
         "SELECT CONCAT(s.kodesatuankerja, '|', s.kode), CONCAT_WS(' / ', l.nama, s.nama) FROM inv_subsatuankerja s"
         " LEFT JOIN inv_satuankerja l ON l.kode = s.kodesatuankerja ORDER BY s.kodesatuankerja, s.kode",
         false);
    // If the starting place is not in the list, the first item stays current.
    if (const int at = cboUnit->findData(place.workUnit + '|' + place.subUnit); at >= 0)
        cboUnit->setCurrentIndex(at);
    form.Add("Satuan / Sub Satuan Kerja", cboUnit);
    cboRuang = new QComboBox(pnlData);
    cboRuang->setObjectName("cboRuang");
    Fill(cboRuang, AssetRoomsSQL(), true);
    // Requiring at > 0 skips the empty choice at index 0. A room that is not found leaves the
    // empty choice current.
    if (const int at = cboRuang->findData(place.room); at > 0)
        cboRuang->setCurrentIndex(at);
    // The room box is created and preset either way, so OkClicked reads its data even when it is
    // hidden.
    if (AssetRegisterOf(table).inRooms)
        form.Add("Ruangan", cboRuang);
    else
        cboRuang->hide();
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
    // For example, "01|03" splits into work unit "01" (before the first bar) and sub unit "03"
    // (everything after it).
    move.workUnit = unit.section('|', 0, 0);
    move.subUnit = unit.section('|', 1);
    // The empty choice holds a null value, which gives an empty room and, for an employee, id 0.
    move.room = cboRuang->currentData().toString();
    move.handingOver = cboPenyerah->currentData().toInt();
    move.receiving = cboPenerima->currentData().toInt();
    QList<TMovedAsset> assets;
    for (int id : FAssetIds)
        assets << TMovedAsset{FTable, id};
    FMoveId = MoveAssets(*KvDB(), move, assets);
    // The report is built from the stored move. MoveReport throws if the move id is not found.
    FReport = MoveReport(*KvDB(), FMoveId);
    FReport->Show();
    accept();
}
