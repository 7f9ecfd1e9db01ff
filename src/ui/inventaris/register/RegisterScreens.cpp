/*
 * Builds and shows the five asset register screens. CreateRegisterForm picks the screen class for
 * a register description, then sets the form's module and report. ShowRegister passes that factory
 * to ShowChildForm with a setup step that may retitle the form and then opens its list. Every show
 * routine and every entry of RegisterScreenActions goes through ShowRegister. Only the
 * construction screen updates its depreciation buttons again whenever its list's rows change.
 */
#include "RegisterScreens.h"

#include "framework/FormRoutines.h"
#include "report/template/TemplateFinder.h"

#include "db/Dataset.h"

#include <QAction>

TfrmInv_KonstruksiPengerjaan::TfrmInv_KonstruksiPengerjaan(QWidget *parent)
    : TfrmInvRegister(KonstruksiRegister(), parent)
{
    // Rows come and go without a state change too (open, refresh, delete).
    connect(qryDaftar, &TDataset::dataReset, this, [this] { UpdateDepreciationButtons(); });
    connect(qryDaftar, &TDataset::rowRemoved, this, [this] { UpdateDepreciationButtons(); });
    connect(qryDaftar, &TDataset::rowInserted, this, [this] { UpdateDepreciationButtons(); });
    // Sets the buttons once now, before any dataset signal has arrived.
    UpdateDepreciationButtons();
}

bool TfrmInv_KonstruksiPengerjaan::DepreciationLayoutEnabled() const
{
    // An inactive list counts as having no row, so the layout button stays off until the list is
    // open with at least one row.
    return qryDaftar->Active() && !qryDaftar->IsEmpty();
}

TfrmInvRegister *CreateRegisterForm(const TAssetRegister &reg, QWidget *parent)
{
    TfrmInvRegister *form = nullptr;
    // Descriptions are compared by address, not by content, so only the objects returned by the
    // register functions match; any other description, a copy included, gets the construction
    // screen.
    if (&reg == &BarangRegister())
        form = new TfrmInv_Barang(parent);
    else if (&reg == &TanahRegister())
        form = new TfrmInv_Tanah(parent);
    else if (&reg == &MedisNonMedisRegister())
        form = new TfrmInv_MedisNonMedis(parent);
    else if (&reg == &RuanganRegister())
        form = new TfrmInv_Ruangan(parent);
    else
        form = new TfrmInv_KonstruksiPengerjaan(parent);
    form->SetModule(reg.module);
    form->SetReport(ReportFolder() + reg.reportFile, reg.reportAlias);
    return form;
}

namespace {

void ShowRegister(const TAssetRegister &reg, QAction *action)
{
    ShowChildForm(
        reg.module, reg.className, action,
        [&reg]() -> TfrmBase * { return CreateRegisterForm(reg); },
        [&reg, action](TfrmBase *form) {
            // The construction register wears the land register's icon.
            if (reg.titleAction != reg.action)
                if (QAction *icon = ProgramAction(reg.titleAction))
                    form->SetTitle(reg.screenCaption, icon->icon());
            static_cast<TfrmInvRegister *>(form)->OpenRegister();
        });
}

} // namespace

void ShowInvBarang(QAction *action) { ShowRegister(BarangRegister(), action); }
void ShowInvTanah(QAction *action) { ShowRegister(TanahRegister(), action); }
void ShowInvMedisNonMedis(QAction *action) { ShowRegister(MedisNonMedisRegister(), action); }
void ShowInvRuangan(QAction *action) { ShowRegister(RuanganRegister(), action); }
void ShowInvKonstruksiPengerjaan(QAction *action) { ShowRegister(KonstruksiRegister(), action); }

QList<TActionEntry> RegisterScreenActions()
{
    QList<TActionEntry> entries;
    for (const TAssetRegister &reg : AssetRegisters())
        entries.append({reg.action, [&reg](QAction *action) { ShowRegister(reg, action); }});
    return entries;
}
