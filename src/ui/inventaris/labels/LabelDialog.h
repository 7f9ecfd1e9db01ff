#pragma once
// TfrmLabelAset: prints the QR labels of chosen assets, on A4 sheets of 3 x 8 labels or as single
// 50 x 25 mm labels, through the system's print dialog or into a PDF file, with a picture of the
// first label.

#include "AssetLabel.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

class TfrmLabelAset : public QDialog {
    Q_OBJECT
public:
    TfrmLabelAset(const QList<TAssetLabel> &labels, QWidget *parent = nullptr);

    NLabelLayout Layout() const;
    // Writes the labels as a PDF file in the chosen layout (errors as a warning).
    void SaveToPdf(const QString &fileName);

    QRadioButton *rbLembar = nullptr;  // A4 sheets
    QRadioButton *rbTunggal = nullptr; // single labels
    QLabel *imgContoh = nullptr;
    QPushButton *btnCetak = nullptr;
    QPushButton *btnPdf = nullptr;

private:
    void Print();

    QList<TAssetLabel> FLabels;
};
