/*
 * Runs the user-account screen over the user table of the sibling database, with the employee's
 * name joined in for display. The fields come from UserFields. CreateFields inserts two password
 * rows before the Aktif box, and DatasetStateChanged shows, resets and enables those rows as the
 * list moves between browsing, inserting and editing. BeforePost turns a typed password into the
 * hash and MD5 columns, turns a zero employee id into null and stamps tgledit. Editing or deleting
 * one's own account or the administrator account warns first, and one's own account cannot change
 * its level.
 */
#include "UserUnit.h"
#include "framework/RowHistory.h"

#include "KaryawanUnit.h"
#include "SiblingTable.h"
#include "UserLevelUnit.h"

#include "framework/FieldBinder.h"
#include "framework/FormRoutines.h"

#include "auth/PasswordHash.h"
#include "auth/User.h"
#include "company/ProgramOptions.h"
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
// The iduser of the administrator account, which warns on edit and delete.
constexpr int AdministratorAccount = 1;

} // namespace

QList<TFieldDesc> UserFields()
{
    TFieldDesc level{"cbxLevelAkses", "idlevel", "Level Akses", fkLookup, "Nama Level"};
    // The level is chosen from user_level, shown by namalevel and stored as idlevel; the search
    // button opens PickUserLevelRow.
    level.list = {"qryUserLevel", "select * from user_level", "idlevel", "namalevel"};
    level.button = "btnCariUserLevel";
    level.pick = PickUserLevelRow;
    level.copies = {{"idlevel", "idlevel"}};
    // No label: the box's own text "Aktif" names it.
    TFieldDesc aktif{"chkAktif", "aktif", QString(), fkYesNo};
    aktif.checkText = "Aktif";
    return {{"edtUsername", "uname", "Username", fkText, "Username"},
            {"edtNama", "nama", "Nama", fkText, "Nama Pengguna"},
            level,
            EmployeeField("edtKaryawan", "idkaryawan", "namakaryawan", "Karyawan", "btnCariKaryawan"),
            aktif};
}

TTableDesc UserTable()
{
    // pwd, the hash column and tgledit have no editor. BeforePost fills them, and they are listed
    // here so the update statements write them.
    return {SiblingTable("user"), {"iduser"}, QStringList{"iduser"} + EditedColumns(UserFields()) + QStringList{"pwd", QString::fromLatin1(PasswordHashColumn), "tgledit"}};
}

QString TfrmDataUser::ListSQL()
{
    const QString q = KvDB()->dbklinova;
    // The left join keeps users without an employee, with namakaryawan null.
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
    qryDaftar->SetUpdateObject(TableStatements(UserTable()));
    SetHistorySource(HistorySourceOf(UserTable()));
    dsDaftar->SetColumns({"uname", "nama"}, {"Username", "Nama"});
    CreateFields();
    qryUserLevel = LookupList("cbxLevelAkses");
    // The level list is sorted by name each time it opens.
    connect(qryUserLevel, &TDataset::afterOpen, this, [this] { qryUserLevel->Sort("namalevel", true); });
    // Without a connection the level list stays closed.
    if (KvDB()->Connected())
        KvDB()->RefreshDataset(qryUserLevel, 2);
}

void TfrmDataUser::CreateFields()
{
    DetailLayout()->setRowWrapPolicy(QFormLayout::DontWrapRows);
    for (const TFieldDesc &f : UserFields()) {
        // The password rows are inserted just before Aktif, after the employee row.
        if (f.control == "chkAktif")
            CreatePasswordRows();
        AddDescribedField(f);
    }
    edtUsername = static_cast<QLineEdit *>(Editor("edtUsername"));
    edtNama = static_cast<QLineEdit *>(Editor("edtNama"));
    cbxLevelAkses = static_cast<QComboBox *>(Editor("cbxLevelAkses"));
    btnCariUserLevel = LookupButton("btnCariUserLevel");
    edtKaryawan = static_cast<QLineEdit *>(Editor("edtKaryawan"));
    btnCariKaryawan = LookupButton("btnCariKaryawan");
    chkAktif = static_cast<QCheckBox *>(Editor("chkAktif"));
    // Earlier state calls returned early because chkAktif was still null; this call sets up the
    // password rows for the current state.
    DatasetStateChanged();
}

void TfrmDataUser::CreatePasswordRows()
{
    chkGantiPassword = new QCheckBox("Ganti Password");
    chkGantiPassword->setObjectName("chkGantiPassword");
    AddField(QString(), chkGantiPassword, QString());
    edtPassword = new QLineEdit;
    edtPassword->setObjectName("edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    AddField("Password", edtPassword, QString());
    // A password can be typed only while Ganti Password is ticked.
    connect(chkGantiPassword, &QCheckBox::toggled, this, [this](bool on) { edtPassword->setEnabled(on); });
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
    // New accounts start active.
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
    // The reset runs only when the state actually changes; otherwise a repeated notification
    // within one edit would untick the box and clear a typed password.
    if (state != FLastState) {
        // A new account always stores its password; a changed one only when asked to.
        if (state == dsInsert || state == dsEdit) {
            chkGantiPassword->setChecked(state == dsInsert);
            edtPassword->clear();
        }
        FLastState = state;
    }
    // The checkbox shows only on edit. On insert, only the password row shows, with the box
    // ticked, so a new account always gets a password.
    DetailLayout()->setRowVisible(chkGantiPassword, state == dsEdit);
    DetailLayout()->setRowVisible(edtPassword, qryDaftar->Editing());
    edtPassword->setEnabled(chkGantiPassword->isChecked());
    edtPassword->setReadOnly(false);
    const bool own = state == dsEdit && OwnAccount();
    // Editing one's own account keeps its level fixed.
    cbxLevelAkses->setEnabled(!own);
    btnCariUserLevel->setEnabled(qryDaftar->Editing() && !own);
}

void TfrmDataUser::BeforePost()
{
    TfrmDataDtl::BeforePost();
    // An unticked box leaves both password columns as they were.
    if (chkGantiPassword->isChecked())
    {
        // The hash column and pwd are written together from one StoredPassword result.
        const TStoredPassword stored = StoredPassword(edtPassword->text(), KeepMd5Passwords());
        qryDaftar->SetValue(QString::fromLatin1(PasswordHashColumn), stored.hash);
        qryDaftar->SetValue("pwd", stored.md5);
    }
    TField &karyawan = qryDaftar->FieldByName("idkaryawan");
    // An employee id of 0 means none was picked, so it is stored as null.
    if (!karyawan.IsNull() && karyawan.AsInteger() == 0)
        karyawan.SetNull();
    // The server's time is used when it is valid, and the local clock otherwise.
    const QDateTime now = KvDB()->ServerTime().isValid() ? KvDB()->ServerTime() : QDateTime::currentDateTime();
    qryDaftar->SetValue("tgledit", now);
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
