/*
 * Builds the login dialog and runs it modally: when OK is pressed, the user name and password go
 * to Login on the shared database connection, and ShowLogin reports whether the dialog ended
 * accepted.
 */
#include "LoginUnit.h"

#include "framework/FormRoutines.h"
#include "framework/Glyphs.h"

#include "auth/Login.h"
#include "db/KvDB.h"
#include "util/Messages.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

TfrmLogin::TfrmLogin(QWidget *parent) : TfrmDialog(parent)
{
    setObjectName("frmLogin");
    setWindowTitle("Login");
    // A customised frame with only the title hint shows a title bar without close, minimise or
    // maximise buttons, so the dialog ends through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *grid = new QGridLayout(pnlData);
    grid->setContentsMargins(10, 10, 12, 10);
    grid->setHorizontalSpacing(8);
    imgLogin = new QLabel(pnlData);
    imgLogin->setObjectName("imgLogin");
    imgLogin->setPixmap(TilePixmap("dialog-password", QColor(0x2F6FB5), 64, "Login"));
    imgLogin->setAlignment(Qt::AlignCenter);
    edtUsername = new QLineEdit(pnlData);
    edtUsername->setObjectName("edtUsername");
    edtPassword = new QLineEdit(pnlData);
    edtPassword->setObjectName("edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(imgLogin, 0, 0, 2, 1);
    grid->addWidget(new QLabel("Username", pnlData), 0, 1);
    grid->addWidget(edtUsername, 0, 2);
    grid->addWidget(new QLabel("Password", pnlData), 1, 1);
    grid->addWidget(edtPassword, 1, 2);
    grid->setColumnStretch(2, 1);
    resize(317, 152 + 24);
    edtUsername->setFocus();
}

bool TfrmLogin::PreviewKey(QWidget *focused, QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter carries the keypad modifier, so that modifier is masked off: either Enter key
    // with no other modifier presses OK, and returning true keeps the key from the base handling.
    if (enter && focused == edtPassword && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        btnOK->click();
        return true;
    }
    return TfrmDialog::PreviewKey(focused, event);
}

void TfrmLogin::OkClicked()
{
    try {
        Login(*KvDB(), edtUsername->text(), edtPassword->text());
    } catch (const ELoginFailed &) {
        edtUsername->setFocus();
        ShowError(LoginFailedMessage, true);
    }
    accept();
}

bool ShowLogin()
{
    if (FormExists("TfrmLogin"))
        return false;
    // Held here so the dialog is deleted when exec returns, whatever its result.
    std::unique_ptr<TfrmLogin> form(new TfrmLogin);
    return form->exec() == QDialog::Accepted;
}
