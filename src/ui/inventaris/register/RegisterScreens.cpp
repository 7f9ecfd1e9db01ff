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
    UpdateDepreciationButtons();
}

bool TfrmInv_KonstruksiPengerjaan::DepreciationLayoutEnabled() const
{
    return qryDaftar->Active() && !qryDaftar->IsEmpty();
}

TfrmInvRegister *CreateRegisterForm(const TRegisterDescription &description, QWidget *parent)
{
    TfrmInvRegister *form = nullptr;
    if (&description == &BarangRegister())
        form = new TfrmInv_Barang(parent);
    else if (&description == &TanahRegister())
        form = new TfrmInv_Tanah(parent);
    else if (&description == &MedisNonMedisRegister())
        form = new TfrmInv_MedisNonMedis(parent);
    else if (&description == &RuanganRegister())
        form = new TfrmInv_Ruangan(parent);
    else
        form = new TfrmInv_KonstruksiPengerjaan(parent);
    form->SetModule(description.module);
    form->SetReport(ReportFolder() + description.reportFile, description.reportAlias);
    return form;
}

namespace {

void ShowRegister(const TRegisterDescription &description, QAction *action)
{
    ShowChildForm(
        description.module, description.className, action,
        [&description]() -> TfrmBase * { return CreateRegisterForm(description); },
        [&description, action](TfrmBase *form) {
            // The construction register wears the land register's icon.
            if (description.titleAction != description.action)
                if (QAction *icon = ProgramAction(description.titleAction))
                    form->SetTitle(description.caption, icon->icon());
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
    for (const TRegisterDescription *description : RegisterDescriptions())
        entries.append({description->action, [description](QAction *action) { ShowRegister(*description, action); }});
    return entries;
}
