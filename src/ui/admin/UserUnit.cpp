#include "UserUnit.h"

#include "KaryawanUnit.h"
#include "SiblingTable.h"
#include "UserLevelUnit.h"

#include "framework/FieldBinder.h"
#include "framework/FormRoutines.h"
#include "framework/Glyphs.h"
#include "framework/Guard.h"

#include "auth/User.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char *const UserClass = "TfrmDataUser";
constexpr int UserModule = 1;
constexpr int AdministratorAccount = 1;

} // namespace

QString TfrmDataUser::ListSQL()
{
    const QString q = KvDB()->dbklinova;
    return "select u.*, k.nama namakaryawan from " + q + ".user u " + "left join " + q +
           ".karyawan k on k.idkaryawan=u.idkaryawan ";
}

TfrmDataUser::TfrmDataUser(QWidget *parent) : TfrmDataDtl(parent)
{
    setObjectName("frmDataUser");
    SetTitle("Data User");
    SetModule(UserModule);
    SetSelectMode(false); // Refresh shows in the search bar, Pilih only in a look-up
    SetListSQL(ListSQL());
    qryDaftar->SetKeyFields("iduser");
    CreateStatements();
    dsDaftar->SetColumns({"uname", "nama"}, {"Username", "Nama"});

    qryUserLevel = new TDataset(KvDB()->FDBCon(), this);
    qryUserLevel->setObjectName("qryUserLevel");
    qryUserLevel->SetSQL("select * from user_level");
    qryUserLevel->SetReadOnly(true);
    connect(qryUserLevel, &TDataset::afterOpen, this, [this] { qryUserLevel->Sort("namalevel", true); });
    if (KvDB()->Connected())
        KvDB()->RefreshDataset(qryUserLevel, 2);
    CreateFields();
}

void TfrmDataUser::CreateStatements()
{
    const QString table = SiblingTable("user");
    TUpdateSQL update;
    update.InsertSQL = "insert into " + table +
                       " (iduser, uname, nama, idkaryawan, pwd, idlevel, aktif, tgledit)"
                       " values (:iduser, :uname, :nama, :idkaryawan, :pwd, :idlevel, :aktif, :tgledit)";
    update.ModifySQL = "update " + table +
                       " set iduser = :iduser, uname = :uname, nama = :nama, idkaryawan = :idkaryawan, pwd = :pwd,"
                       " idlevel = :idlevel, aktif = :aktif, tgledit = :tgledit where iduser = :OLD_iduser";
    update.DeleteSQL = "delete from " + table + " where iduser = :OLD_iduser";
    qryDaftar->SetUpdateObject(update);
}

QWidget *TfrmDataUser::WithButton(QWidget *editor, QPushButton *&button, const char *name)
{
    auto *row = new QWidget(pnlDtl);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    editor->setParent(row);
    button = new QPushButton(row);
    button->setObjectName(name);
    button->setToolTip("Cari");
    button->setFixedSize(24, 22);
    SetGlyph(button, glLookup);
    layout->addWidget(editor, 1);
    layout->addWidget(button);
    return row;
}

void TfrmDataUser::CreateFields()
{
    DetailLayout()->setRowWrapPolicy(QFormLayout::DontWrapRows);
    edtUsername = AddTextField("Username", "uname", "Username");
    edtUsername->setObjectName("edtUsername");
    edtNama = AddTextField("Nama", "nama", "Nama Pengguna");
    edtNama->setObjectName("edtNama");

    cbxLevelAkses = new QComboBox;
    cbxLevelAkses->setObjectName("cbxLevelAkses");
    AddField("Level Akses", WithButton(cbxLevelAkses, btnCariUserLevel, "btnCariUserLevel"), QString());
    Binder->BindLookup(cbxLevelAkses, "idlevel", qryUserLevel, "idlevel", "namalevel");
    AddRequired(cbxLevelAkses, "Nama Level");

    edtKaryawan = new QLineEdit;
    edtKaryawan->setObjectName("edtKaryawan");
    AddField("Karyawan", WithButton(edtKaryawan, btnCariKaryawan, "btnCariKaryawan"), QString());
    Binder->Bind(edtKaryawan, "namakaryawan");

    chkGantiPassword = new QCheckBox("Ganti Password");
    chkGantiPassword->setObjectName("chkGantiPassword");
    AddField(QString(), chkGantiPassword, QString());
    edtPassword = new QLineEdit;
    edtPassword->setObjectName("edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    AddField("Password", edtPassword, QString());
    chkAktif = new QCheckBox("Aktif");
    chkAktif->setObjectName("chkAktif");
    AddField(QString(), chkAktif, QString());
    Binder->BindCheck(chkAktif, "aktif", "1", "0");

    connect(chkGantiPassword, &QCheckBox::toggled, this, [this](bool on) { edtPassword->setEnabled(on); });
    connect(btnCariUserLevel, &QPushButton::clicked, this, Guarded([this] { ChooseUserLevel(); }));
    connect(btnCariKaryawan, &QPushButton::clicked, this, Guarded([this] { ChooseKaryawan(); }));
    DatasetStateChanged();
}

bool TfrmDataUser::OwnAccount() const
{
    if (!qryDaftar->Active() || qryDaftar->RecNo() < 0 || qryDaftar->IsNull("iduser"))
        return false;
    return qryDaftar->AsInteger("iduser") == CurrentUser().iduser;
}

void TfrmDataUser::CheckAccountChange(bool deleting)
{
    if (!qryDaftar->Active() || qryDaftar->IsEmpty())
        return;
    if (OwnAccount())
        ShowWarning(deleting ? "User sedang aktif jadi tidak bisa dihapus" : "User sedang aktif jadi tidak bisa diedit",
                    true);
    if (qryDaftar->AsInteger("iduser") == AdministratorAccount)
        ShowWarning(deleting ? "User Administrator tidak bisa dihapus" : "User Administrator tidak bisa diedit", true);
}

void TfrmDataUser::DoInsert()
{
    TfrmDataDtl::DoInsert();
    qryDaftar->SetValue("aktif", 1);
}

void TfrmDataUser::DoEdit()
{
    CheckAccountChange(false);
    TfrmDataDtl::DoEdit();
}

void TfrmDataUser::DoDelete()
{
    CheckAccountChange(true);
    TfrmDataDtl::DoDelete();
}

void TfrmDataUser::DatasetStateChanged()
{
    TfrmDataDtl::DatasetStateChanged();
    if (!chkAktif)
        return;
    const NDatasetState state = qryDaftar->State();
    if (state != FLastState) {
        // A new account always stores its password; a changed one only when asked to.
        if (state == dsInsert || state == dsEdit) {
            chkGantiPassword->setChecked(state == dsInsert);
            edtPassword->clear();
        }
        FLastState = state;
    }
    DetailLayout()->setRowVisible(chkGantiPassword, state == dsEdit);
    DetailLayout()->setRowVisible(edtPassword, qryDaftar->Editing());
    edtPassword->setEnabled(chkGantiPassword->isChecked());
    edtPassword->setReadOnly(false);
    // The employee is chosen with its button only.
    edtKaryawan->setReadOnly(true);
    const bool own = state == dsEdit && OwnAccount();
    cbxLevelAkses->setEnabled(!own);
    btnCariUserLevel->setEnabled(qryDaftar->Editing() && !own);
}

void TfrmDataUser::BeforePost()
{
    TfrmDataDtl::BeforePost();
    if (chkGantiPassword->isChecked())
        qryDaftar->SetValue("pwd", MD5Hex(edtPassword->text()));
    TField &karyawan = qryDaftar->FieldByName("idkaryawan");
    if (!karyawan.IsNull() && karyawan.AsInteger() == 0)
        karyawan.SetNull();
    const QDateTime now = KvDB()->ServerTime().isValid() ? KvDB()->ServerTime() : QDateTime::currentDateTime();
    qryDaftar->SetValue("tgledit", now);
}

void TfrmDataUser::ChooseUserLevel()
{
    if (!qryDaftar->Editing())
        return;
    const std::optional<TDataUserLevel> level = PickUserLevel(cbxLevelAkses->currentText());
    if (!level || !qryDaftar->Editing())
        return;
    KvDB()->RefreshDataset(qryUserLevel, 0);
    Binder->ReloadLookups();
    qryDaftar->SetValue("idlevel", level->IdLevel);
    cbxLevelAkses->setCurrentIndex(cbxLevelAkses->findData(QString::number(level->IdLevel)));
}

void TfrmDataUser::ChooseKaryawan()
{
    if (!qryDaftar->Editing())
        return;
    TDataKaryawan karyawan;
    if (!PickKaryawan(edtKaryawan->text(), QString(), karyawan) || !qryDaftar->Editing())
        return;
    qryDaftar->SetValue("idkaryawan", karyawan.IdKaryawan);
    qryDaftar->SetValue("namakaryawan", karyawan.Nama);
}

TfrmBase *ShowUsers(QAction *action)
{
    return ShowChildForm(
        UserModule, UserClass, action, []() -> TfrmBase * { return new TfrmDataUser; },
        [](TfrmBase *form) {
            auto *users = static_cast<TfrmDataUser *>(form);
            // The sibling database may have been looked up again since the form was made.
            users->qryDaftar->SetSQL(TfrmDataUser::ListSQL());
            users->OpenList();
        });
}
