/*
 * Builds the about dialog from fixed-position widgets on the inherited data panel and makes
 * closing a blocking fade-out. done lowers the window opacity step by step while still running the
 * event loop, then passes the result on to TfrmDialog. ShowAbout creates the dialog, runs it
 * modally and frees it when exec returns.
 */
#include "AboutUnit.h"

#include "framework/Guard.h"
#include "shell/ProgramInfo.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

// Starts at 15 ms; with zero or less the inner wait loop never runs, so every step follows the
// last at once.
int TfrmAbout::FadeStepMs = 15;

namespace {

// The white square outline around the program icon.
class TIconFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::NoBrush);
        // The one-pixel inset keeps the whole 2-pixel pen inside the 41 by 41 frame that surrounds
        // the 32 by 32 icon.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

} // namespace

TfrmAbout::TfrmAbout(const QString &programName, QWidget *parent) : TfrmDialog(parent)
{
    setObjectName(QStringLiteral("TfrmAbout"));
    setWindowTitle(QStringLiteral("Tentang Program"));
    // A zero height collapses the inherited title panel, and hiding Batal leaves OK as the only
    // button.
    pnlTitle->setFixedHeight(0);
    btnBatal->hide();
    btnOK->setText(QStringLiteral("OK"));

    auto *frame = new TIconFrame(pnlData);
    frame->setGeometry(16, 13, 41, 41);
    imgAppIcon = new QLabel(pnlData);
    imgAppIcon->setObjectName(QStringLiteral("imgAppIcon"));
    imgAppIcon->setGeometry(20, 17, 32, 32);
    imgAppIcon->setPixmap(ProgramIcon().pixmap(32, 32));

    lblAppName = new QLabel(programName, pnlData);
    lblAppName->setObjectName(QStringLiteral("lblAppName"));
    QFont nameFont(QStringLiteral("Bookman Old Style"));
    nameFont.setPixelSize(16);
    nameFont.setBold(true);
    lblAppName->setFont(nameFont);
    lblAppName->setGeometry(64, 24, 300, 24);

    mmoText = new QPlainTextEdit(pnlData);
    mmoText->setObjectName(QStringLiteral("mmoText"));
    mmoText->setReadOnly(true);
    mmoText->setGeometry(16, 64, 345, 209);
    mmoText->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    QFont textFont(QStringLiteral("Georgia"));
    textFont.setPixelSize(15);
    mmoText->setFont(textFont);
    QPalette pal = mmoText->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, QColor(0, 102, 204));
    mmoText->setPalette(pal);
    mmoText->setPlainText(QStringLiteral("Administrasi inventaris barang milik daerah: kode barang dan lokasi, "
                                         "register aset, daftar penyusutan, serta surat dan peraturan."));

    lblCopyright = new QLabel(QStringLiteral("Versi ") + ProgramVersion(), pnlData);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    QFont lineFont(QStringLiteral("Tahoma"));
    lineFont.setBold(true);
    lblCopyright->setFont(lineFont);
    lblCopyright->setGeometry(16, 279, 345, 18);

    resize(383, 346);
}

void TfrmAbout::done(int result)
{
    // A done call that arrives during the fade, for example from a key handled in processEvents
    // below, returns here so the fade is not started again.
    if (FFading)
        return;
    // Fade out: the opacity goes from 255 down to 0 in steps of 5, one step every 15 ms, while
    // the user interface keeps processing its events.
    FFading = true;
    FFadeSteps = 0;
    int alpha = 255;
    setWindowOpacity(1.0);
    // Traced: alpha goes 250, 245 and so on down to 0, so FFadeSteps ends at 51, and at 15 ms a
    // step the fade takes at least 765 ms.
    while (alpha > 0) {
        alpha -= 5;
        ++FFadeSteps;
        setWindowOpacity(alpha / 255.0);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < FadeStepMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, FadeStepMs);
            // The short sleep keeps the wait from spinning the processor between event batches.
            QThread::msleep(1);
        }
    }
    FFading = false;
    TfrmDialog::done(result);
}

void ShowAbout(const QString &programName)
{
    std::unique_ptr<TfrmAbout> form(new TfrmAbout(programName));
    form->exec();
}
