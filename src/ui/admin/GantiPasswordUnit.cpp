/*
 * Builds the change-password dialog: three masked edits in a grid. OK checks the old password
 * against the logged-in user's and the two new entries against each other, writes the new password
 * to the user table and then updates the in-memory user. ShowGantiPassword runs it modally.
 */
#include "GantiPasswordUnit.h"

#include "SiblingTable.h"


#include "auth/PasswordHash.h"
#include "auth/User.h"
#include "company/ProgramOptions.h"
#include "db/KvDB.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <memory>

TfrmGantiPassword::TfrmGantiPassword(QWidget *parent) : TfrmDialog(parent)
{
    setObjectName("frmGantiPassword");
    setWindowTitle("Ganti Password");
    auto *grid = new QGridLayout(pnlData);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setVerticalSpacing(10);
    // Each call puts a caption in column 0 and a masked edit in column 1 of its row; the stretch
    // on row 3 keeps the three rows at the top.
    auto edit = [this, grid](const char *name, const QString &caption, int row) {
        auto *e = new QLineEdit(pnlData);
        e->setObjectName(name);
        e->setEchoMode(QLineEdit::Password);
        grid->addWidget(new QLabel(caption, pnlData), row, 0);
        grid->addWidget(e, row, 1);
        return e;
    };
    edtPwdLama = edit("edtPwdLama", "Password Lama", 0);
    edtPwdBaru = edit("edtPwdBaru", "Password Baru", 1);
    edtRePwd = edit("edtRePwd", "Ulangi password baru", 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    edtPwdLama->setFocus();
}

void TfrmGantiPassword::OkClicked()
{
    TUser &user = CurrentUser();
    if (edtPwdLama->text() != user.pwd) {
        edtPwdLama->setFocus();
        ShowWarning("Password lama salah", true);
    }
    if (edtPwdBaru->text() != edtRePwd->text()) {
        edtPwdBaru->setFocus();
        ShowWarning("Password baru tidak sama", true);
    }
    // The account is where the login reads it.
    KvDB()->ExecSQL(" update " + SiblingTable("`user`") + " set " +
                    StoredPasswordAssignments(StoredPassword(edtPwdBaru->text(), KeepMd5Passwords())) +
                    " where iduser = " + QString::number(user.iduser));
    // The in-memory user takes the new text, so a second change in the same session is checked
    // against it.
    user.pwd = edtPwdBaru->text();
    ShowInfo("Password berhasil diganti");
    accept();
}

bool ShowGantiPassword()
{
    std::unique_ptr<TfrmGantiPassword> form(new TfrmGantiPassword);
    // The unique_ptr owns the form, so delete-on-close is switched off and only the pointer frees
    // it.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    return form->exec() == QDialog::Accepted;
}
