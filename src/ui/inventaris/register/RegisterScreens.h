#pragma once
// The five register screens: each is the one register screen with its description, named as
// the program knows it (one open instance per class), with its show routine.

#include "RegisterForm.h"

#include "shell/ActionRegistry.h"

class QAction;

class TfrmInv_Barang : public TfrmInvRegister {
    Q_OBJECT
public:
    explicit TfrmInv_Barang(QWidget *parent = nullptr) : TfrmInvRegister(BarangRegister(), parent) {}
};

class TfrmInv_Tanah : public TfrmInvRegister {
    Q_OBJECT
public:
    explicit TfrmInv_Tanah(QWidget *parent = nullptr) : TfrmInvRegister(TanahRegister(), parent) {}
};

class TfrmInv_MedisNonMedis : public TfrmInvRegister {
    Q_OBJECT
public:
    explicit TfrmInv_MedisNonMedis(QWidget *parent = nullptr) : TfrmInvRegister(MedisNonMedisRegister(), parent) {}
};

class TfrmInv_Ruangan : public TfrmInvRegister {
    Q_OBJECT
public:
    explicit TfrmInv_Ruangan(QWidget *parent = nullptr) : TfrmInvRegister(RuanganRegister(), parent) {}
};

// Construction in progress: "Penyusutan Layout" only while the list holds a row.
class TfrmInv_KonstruksiPengerjaan : public TfrmInvRegister {
    Q_OBJECT
public:
    explicit TfrmInv_KonstruksiPengerjaan(QWidget *parent = nullptr);

protected:
    bool DepreciationLayoutEnabled() const override;
};

// Creates the register screen of a description (not shown, list not opened).
TfrmInvRegister *CreateRegisterForm(const TAssetRegister &description, QWidget *parent = nullptr);

// The show routines (access check on the module, one maximised instance in the main window).
void ShowInvBarang(QAction *action);
void ShowInvTanah(QAction *action);
void ShowInvMedisNonMedis(QAction *action);
void ShowInvRuangan(QAction *action);
void ShowInvKonstruksiPengerjaan(QAction *action);

// The main-window actions of the five registers with their show routines.
QList<TActionEntry> RegisterScreenActions();
