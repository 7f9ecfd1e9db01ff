/*
 * Builds the common modal dialog on TfrmBase: a raised data panel takes the stretch of the client
 * layout, with an OK and Cancel strip beneath. OK runs the virtual OkClicked through Guarded,
 * while Cancel and the window's close button end in reject.
 */
#include "DialogForm.h"

#include "Glyphs.h"
#include "Guard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// Without a parent, the active window becomes the parent, so CenterOnMainWindow has a window to
// centre on.
TfrmDialog::TfrmDialog(QWidget *parent) : TfrmBase(parent ? parent : QApplication::activeWindow())
{
    // Dialogs are freed by their show routines once exec() returns.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    pnlTitle->hide();

    pnlData = new QFrame(this);
    pnlData->setObjectName("pnlData");
    pnlData->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlData->setLineWidth(1);
    ClientLayout()->addWidget(pnlData, 1);

    QHBoxLayout *buttons = nullptr;
    pnlButton = NewButtonStrip(this, buttons, 8);
    buttons->setSpacing(5);
    btnOK = new QPushButton("OK", pnlButton);
    btnOK->setObjectName("btnOK");
    // These buttons are not auto-default, so a focused button does not become the one that Enter
    // presses.
    btnOK->setAutoDefault(false);
    btnOK->setMinimumSize(75, 25);
    SetGlyph(btnOK, glOK);
    btnBatal = new QPushButton("Cancel", pnlButton);
    btnBatal->setObjectName("btnBatal");
    btnBatal->setAutoDefault(false);
    btnBatal->setMinimumSize(75, 25);
    SetGlyph(btnBatal, glCancel);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnBatal);
    ClientLayout()->addWidget(pnlButton);

    connect(btnOK, &QPushButton::clicked, this, Guarded([this] { OkClicked(); }));
    connect(btnBatal, &QPushButton::clicked, this, &QDialog::reject);

    resize(411, 250);
}

void TfrmDialog::OkClicked() { accept(); }

void TfrmDialog::CloseButtonClicked() { btnBatal->click(); }

void TfrmDialog::CenterOnMainWindow()
{
    // The dialog is centred on the parent's top-level window. Without one, it uses the screen's
    // available area, or a 1024x768 area when no screen is known.
    QWidget *anchor = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area = anchor ? anchor->frameGeometry()
                        : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void TfrmDialog::showEvent(QShowEvent *event)
{
    // Only the first show fixes the current size and centres the dialog; later shows keep both.
    if (!FCentered) {
        FCentered = true;
        setFixedSize(size());
        CenterOnMainWindow();
    }
    TfrmBase::showEvent(event);
}
