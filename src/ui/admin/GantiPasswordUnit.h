#pragma once
// TfrmGantiPassword: the logged-in user changes his password. The old password must be the one
// typed at login (or set by the last change), the new one typed twice alike.

#include "framework/DialogForm.h"

class QLineEdit;

class TfrmGantiPassword : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmGantiPassword(QWidget *parent = nullptr);

    QLineEdit *edtPwdLama = nullptr;
    QLineEdit *edtPwdBaru = nullptr;
    QLineEdit *edtRePwd = nullptr;

protected:
    void OkClicked() override;
};

// Modal; no right is needed. True when the password was changed.
bool ShowGantiPassword();
