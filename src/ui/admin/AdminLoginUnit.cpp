/*
 * Turns the login dialog into an administrator confirmation: it adds a note to the data panel's
 * grid, makes the window 40 pixels taller, and has OK check the typed pair with
 * IsAdministratorLogin instead of logging in.
 */
#include "AdminLoginUnit.h"

#include "auth/Login.h"
#include "db/KvDB.h"
#include "util/Messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <memory>

TfrmAdminLogin::TfrmAdminLogin(QWidget *parent) : TfrmLogin(parent)
{
    setObjectName("frmAdminLogin");
    setWindowTitle("Login Administrator");
    auto *note = new QLabel("Proses ini mengubah isi database.\nMasukkan username dan password administrator.", pnlData);
    note->setObjectName("lblKeterangan");
    // The note spans the third grid row only when the inherited panel has a grid layout; with any
    // other layout it stays a bare child of the panel.
    if (auto *grid = qobject_cast<QGridLayout *>(pnlData->layout()))
        grid->addWidget(note, 2, 0, 1, 3);
    resize(width(), height() + 40);
}

void TfrmAdminLogin::OkClicked()
{
    bool administrator = false;
    try {
        administrator = IsAdministratorLogin(*KvDB(), edtUsername->text(), edtPassword->text());
    } catch (const ELoginFailed &) {
        edtUsername->setFocus();
        ShowError(LoginFailedMessage, true);
    }
    if (!administrator) {
        edtUsername->setFocus();
        ShowError(NotAdministratorMessage, true);
    }
    accept();
}

bool ShowAdminLogin()
{
    std::unique_ptr<TfrmAdminLogin> form(new TfrmAdminLogin);
    return form->exec() == QDialog::Accepted;
}
