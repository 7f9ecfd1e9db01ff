#pragma once
// TfrmDataUser: the user accounts (module 1). An account has a user name, a display name, a
// level, optionally an employee, a password stored as a salted hash (auth/PasswordHash.h; the
// MD5 digest beside it only when the program setting keeps it for older workstations) and an
// active flag. The logged-in user's own account and the administrator account (1) are
// neither changed nor deleted here. The accounts are read from, and written to, the sibling
// application's database when its name is known.

#include "framework/DataDtlForm.h"

#include "db/Dataset.h"
#include "db/UpdateSQL.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class TfrmDataUser : public TfrmDataDtl {
    Q_OBJECT
public:
    explicit TfrmDataUser(QWidget *parent = nullptr);

    // The list statement with the current sibling database.
    static QString ListSQL();

    QLineEdit *edtUsername = nullptr;
    QLineEdit *edtNama = nullptr;
    QComboBox *cbxLevelAkses = nullptr;
    QPushButton *btnCariUserLevel = nullptr;
    QLineEdit *edtKaryawan = nullptr;
    QPushButton *btnCariKaryawan = nullptr;
    QCheckBox *chkGantiPassword = nullptr;
    QLineEdit *edtPassword = nullptr;
    QCheckBox *chkAktif = nullptr;
    TDataset *qryUserLevel = nullptr;

protected:
    void DoInsert() override;
    void DoEdit() override;
    void DoDelete() override;
    void DatasetStateChanged() override;
    void BeforePost() override;

private:
    void CreateFields();
    void CreatePasswordRows();
    // Refuses changing or deleting the own account and the administrator account.
    void CheckAccountChange(bool deleting);
    bool OwnAccount() const;

    NDatasetState FLastState = dsInactive;
};

// The show routine of the main window's _User action.
TfrmBase *ShowUsers(QAction *action = nullptr);

// The described fields of the screen in Tab order (the password rows stand before "Aktif") and
// the table it writes, in the sibling database when that is known.
QList<TFieldDesc> UserFields();
TTableDesc UserTable();
