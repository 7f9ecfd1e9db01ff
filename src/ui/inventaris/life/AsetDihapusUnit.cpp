/*
 * Lists disposed assets across every register that the current user views in the BukuInventaris
 * report, using one SQL statement built from those registers. Insert and edit are hidden, and
 * delete instead undoes a disposal. Both enabling delete and running it look up the current row's
 * register through its "tabel" column and check the haHapus right on that register's module. After
 * an undo the list is refreshed from the database. The report gets the server's date and the
 * captions of the viewed registers.
 */
#include "AsetDihapusUnit.h"

#include "auth/User.h"
#include "auth/Rights.h"
#include "catalogue/AssetDisposal.h"
#include "catalogue/AssetReports.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"
#include "framework/FormRoutines.h"
#include "report/template/TemplateFinder.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QAction>
#include <QToolButton>

namespace {

// Both the form's formClass property and ShowChildForm receive this name.
const char *const AsetDihapusClass = "TfrmInv_AsetDihapus";

QList<const TAssetRegister *> ViewedRegisters()
{
    return VisibleAssetRegisters(NAssetReport::BukuInventaris, CurrentUser());
}

// The register of the list's current row; nullptr when there is none.
const TAssetRegister *CurrentRegister(TDataset *list)
{
    // This returns nullptr when the list is inactive, is empty or has no current row.
    if (!list->Active() || list->IsEmpty() || list->RecNo() < 0)
        return nullptr;
    return FindAssetRegister(list->ValueAt(list->RecNo(), list->FieldIndex("tabel")).toString());
}

} // namespace

TfrmInv_AsetDihapus::TfrmInv_AsetDihapus(QWidget *parent) : TfrmData(parent)
{
    setObjectName("frmInv_AsetDihapus");
    setProperty("formClass", AsetDihapusClass);
    setWindowTitle("Aset Dihapus");
    SetTitle("Aset Dihapus");
    // The list spans the registers; its rights are those of the first register the user views
    // (the show routine lets in only a user who views one), the undo checks the row's register.
    const QList<const TAssetRegister *> registers = ViewedRegisters();
    // When the user views no register, the module of the first register in AssetRegisters() is
    // used.
    SetModule(registers.isEmpty() ? AssetRegisters().first().module : registers.first()->module);
    // Both the actions and their toolbar buttons are hidden, so neither menu nor toolbar can add
    // or edit a row.
    for (QAction *action : {act_Insert, act_Edit})
        action->setVisible(false);
    for (QToolButton *button : {btnTambah, btnUbah})
        button->hide();
    btnHapus->setToolTip("Batalkan penghapusan aset");
    dsDaftar->SetColumns({"register", "kodebarang", "nomorregister", "nama", "harga", "nomorsk", "tanggal", "cara",
                          "hasil", "keterangan"},
                         {"Register", "Kode Barang", "No. Reg", "Nama Barang", "Harga", "Nomor SK", "Tanggal SK",
                          "Cara", "Hasil Penjualan", "Keterangan"});
    // The amounts the Indonesian way, as the registers show them ("7.583.000,00").
    connect(qryDaftar, &TDataset::afterOpen, this,
            [this] { FormatFields(qryDaftar, {"harga", "hasil"}, {",0.00", ",0.00"}); });
    // The report template comes from the report folder.
    SetReport(ReportFolder() + "AsetDihapus.tqr", "AsetDihapus");
    SetListSQL(DisposedAssetsSQL(registers));
}

void TfrmInv_AsetDihapus::UpdateActions()
{
    TfrmData::UpdateActions();
    const TAssetRegister *reg = CurrentRegister(qryDaftar);
    // Delete is enabled only on a row whose register is found and on whose module the user has
    // haHapus; this can differ from the form's own module.
    act_Delete->setEnabled(reg && HasRight(reg->module, {haHapus}));
}

void TfrmInv_AsetDihapus::DoDelete()
{
    const TAssetRegister *reg = CurrentRegister(qryDaftar);
    // With no row or no known register, the action stops without a message.
    if (!reg)
        throw EAbort();
    if (!HasRight(reg->module, {haHapus}))
        ShowError(AccessRefused, true);
    if (!Confirm("Batalkan penghapusan aset ini? Aset akan kembali ke registernya."))
        throw EAbort();
    // The asset's id comes from the current row's idbarang column and is passed together with the
    // register's table.
    const int id = qryDaftar->ValueAt(qryDaftar->RecNo(), qryDaftar->FieldIndex("idbarang")).toInt();
    UndoDisposal(*KvDB(), reg->table, id);
    // The list is refreshed so that the restored asset leaves it.
    KvDB()->RefreshDataset(qryDaftar, 0);
}

void TfrmInv_AsetDihapus::DoPrepareReport(IListReport *report)
{
    TfrmData::DoPrepareReport(report);
    QStringList captions;
    for (const TAssetRegister *reg : ViewedRegisters())
        captions << reg->caption;
    // Periode is the server's date, not the local clock.
    report->SetVariable("Periode", FormatDateOnly("d mmmm yyyy", KvDB()->ServerTime()));
    report->SetVariable("Register", captions.join(", "));
}

void ShowInvAsetDihapus(QAction *action)
{
    const QList<const TAssetRegister *> registers = ViewedRegisters();
    // The module is chosen the same way as in the constructor. The first lambda creates the form,
    // and the second opens its list.
    ShowChildForm(
        registers.isEmpty() ? AssetRegisters().first().module : registers.first()->module, AsetDihapusClass, action,
        []() -> TfrmBase * { return new TfrmInv_AsetDihapus; },
        [](TfrmBase *form) { static_cast<TfrmInv_AsetDihapus *>(form)->OpenList(); });
}
