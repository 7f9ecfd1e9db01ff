/*
 * Shows a dialog over a fixed list of labels. The radio buttons decide, at the moment of each
 * action, which NLabelLayout Print passes to AssetLabelPages and SaveToPdf passes to
 * ExportAssetLabelsPdf. The picture is drawn once, at 200 dpi from the first label, and does not
 * follow the chosen layout.
 */
#include "LabelDialog.h"

#include "framework/Guard.h"

#include "report/widgets/PagePrinter.h"
#include "util/Messages.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmLabelAset::TfrmLabelAset(const QList<TAssetLabel> &labels, QWidget *parent) : QDialog(parent), FLabels(labels)
{
    setObjectName("frmLabelAset");
    setWindowTitle(QString("Cetak Label (%1 aset)").arg(labels.size()));
    auto *v = new QVBoxLayout(this);
    rbLembar = new QRadioButton("Lembar A4, 3 x 8 label", this);
    rbLembar->setObjectName("rbLembar");
    rbLembar->setChecked(true);
    rbTunggal = new QRadioButton("Label tunggal 50 x 25 mm (printer label)", this);
    rbTunggal->setObjectName("rbTunggal");
    v->addWidget(rbLembar);
    v->addWidget(rbTunggal);
    imgContoh = new QLabel(this);
    imgContoh->setObjectName("imgContoh");
    if (!labels.isEmpty())
        imgContoh->setPixmap(QPixmap::fromImage(RenderAssetLabel(labels.first(), 200)));
    v->addWidget(imgContoh);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    btnCetak = buttons->addButton("Cetak...", QDialogButtonBox::ActionRole);
    btnCetak->setObjectName("btnCetak");
    btnPdf = buttons->addButton("Simpan PDF...", QDialogButtonBox::ActionRole);
    btnPdf->setObjectName("btnPdf");
    v->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnCetak, &QPushButton::clicked, this, Guarded([this] { Print(); }));
    connect(btnPdf, &QPushButton::clicked, this, Guarded([this] {
                const QString file =
                    QFileDialog::getSaveFileName(this, "Simpan Label", "label-aset.pdf", "PDF (*.pdf)");
                // An empty name means the save dialog was cancelled, and nothing is written.
                if (!file.isEmpty())
                    SaveToPdf(file);
            }));
}

// The layout is read at each print or save. Only rbTunggal selects llSingle; anything else gives
// the A4 sheet.
NLabelLayout TfrmLabelAset::Layout() const { return rbTunggal->isChecked() ? llSingle : llSheetA4; }

void TfrmLabelAset::SaveToPdf(const QString &fileName)
{
    QString error;
    if (!ExportAssetLabelsPdf(fileName, FLabels, Layout(), &error))
        ShowWarning(error, true);
}

void TfrmLabelAset::Print()
{
    // The page size and margins are the layout's; the dialog picks the printer.
    QString error;
    // Only a false return that carries an error text gives a warning, and it shows a fixed
    // message, not that text.
    if (!PrintReportWithDialog(AssetLabelPages(FLabels, Layout()), this, &error) && !error.isEmpty())
        ShowWarning("Label tidak dapat dicetak", true);
}
