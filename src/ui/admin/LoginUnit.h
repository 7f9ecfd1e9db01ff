#pragma once
// TfrmLogin: the login dialog. OK checks the user name and password (the login routine of the
// user module, which also runs the schema upgrade); a wrong pair keeps the dialog open with
// "Username atau password login salah" and the focus in the user name. Enter in the user name
// moves to the password; Enter in the password presses OK.

#include "framework/DialogForm.h"

class QLabel;
class QLineEdit;

class TfrmLogin : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget *parent = nullptr);

    QLabel *imgLogin = nullptr;
    QLineEdit *edtUsername = nullptr;
    QLineEdit *edtPassword = nullptr;

    bool PreviewKey(QWidget *focused, QKeyEvent *event) override;

protected:
    void OkClicked() override;
};

// Shows the login dialog modally (unless one is open already); true when the login succeeded.
bool ShowLogin();
