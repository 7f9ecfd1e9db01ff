/*
 * Builds the stand-alone preview: a dialog that frees itself when closed, holding one
 * TReportPreview with no margins, sized to at most 960 by 760 and centred on its screen.
 */
#include "report/widgets/ReportPreviewWindow.h"

#include "report/widgets/WindowFit.h"

#include <QVBoxLayout>

TReportPreviewWindow::TReportPreviewWindow(QSharedPointer<TPageModel> model, const QString &title, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPreview"));
    // An empty title falls back to the default caption.
    setWindowTitle(title.isEmpty() ? QStringLiteral("Pratinjau Laporan") : title);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FPreview = new TReportPreview(this);
    FPreview->SetModel(std::move(model));
    layout->addWidget(FPreview);
    connect(FPreview, &TReportPreview::closeRequested, this, &QDialog::close);
    FitWindowToScreen(this, QSize(960, 760));
}
