#pragma once
// TfrmAdminLogin: the login dialog asking for an administrator before work that empties, fills
// or replaces a database while no administrator is logged in. OK checks the name and password on
// the connected database without logging in; a wrong pair or an account of another level keeps
// the dialog open with its message.

#include "LoginUnit.h"

class TfrmAdminLogin : public TfrmLogin {
    Q_OBJECT
public:
    explicit TfrmAdminLogin(QWidget *parent = nullptr);

protected:
    void OkClicked() override;
};

// Shows the dialog modally; true when an administrator confirmed.
bool ShowAdminLogin();
