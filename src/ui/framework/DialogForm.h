#pragma once
// TfrmDialog: the base of every small modal dialog (login, database settings, password change,
// program settings, about). No title strip; a data panel for the dialog's fields and a button
// strip with OK and Cancel at the bottom. OK does what each dialog decides (OkClicked, guarded);
// Cancel and Esc close the dialog with the result Rejected.

#include "BaseForm.h"

class QPushButton;

class TfrmDialog : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmDialog(QWidget *parent = nullptr);

    QFrame *pnlData = nullptr;
    QFrame *pnlButton = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnBatal = nullptr;

    // Centres the dialog on the main window (or the active window) before it is shown.
    void CenterOnMainWindow();

protected:
    // Work of the OK button; runs inside the guard. Default: accept.
    virtual void OkClicked();
    void CloseButtonClicked() override;
    void showEvent(QShowEvent *event) override;

private:
    bool FCentered = false;
};
