#pragma once
// TfrmAbout: the about dialog ("Tentang Program"): the program's icon and name, a text box
// about what the program does and the program's version. Closing fades the window out in 51 steps
// of 15 ms (opacity 255 down to 0 by 5) before it is freed.

#include "framework/DialogForm.h"

class QLabel;
class QPlainTextEdit;

class TfrmAbout : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(const QString &programName, QWidget *parent = nullptr);

    QLabel *imgAppIcon = nullptr;
    QLabel *lblAppName = nullptr;
    QPlainTextEdit *mmoText = nullptr;
    QLabel *lblCopyright = nullptr; // the version line
    // Number of opacity steps the last fade-out took (for tests).
    int FadeSteps() const { return FFadeSteps; }
    // Pause between two fade steps in milliseconds (15; tests may shorten it).
    static int FadeStepMs;

    void done(int result) override;

private:
    int FFadeSteps = 0;
    bool FFading = false;
};

// Shows the about dialog modally with the program name. No right is checked.
void ShowAbout(const QString &programName);
