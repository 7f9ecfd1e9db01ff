#pragma once
// TfrmInv_StockOpname: the stock-take of a room on the "Inventarisasi" page. The officer picks a
// room and starts; the list shows the assets the room should hold. Each label scanned with a USB
// scanner (it types the code and Enter) or typed into the code box marks its asset found, or adds
// it as an asset of another room, or as an unknown code. "Simpan" saves the stock-take (add right
// of the room register), "Berita Acara" prints its "Berita Acara Stock Opname" (print right), and
// an earlier stock-take of the room can be opened again to be looked at and printed.

#include "catalogue/StockOpname.h"

#include "framework/BaseForm.h"

#include <QDateTime>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TKvReport;

class TfrmInv_StockOpname : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmInv_StockOpname(QWidget *parent = nullptr);
    ~TfrmInv_StockOpname() override;

    // Fills the room list (the rooms of the room register).
    void OpenRooms();
    void StartRoom();
    // Handles the code typed or scanned into edtKode.
    void ScanCode();
    void SaveStockOpname();
    void OpenEarlier();
    void PrintReport();

    const TStockOpname &Opname() const { return *FOpname; }

    QComboBox *cbxRuang = nullptr;
    QPushButton *btnMulai = nullptr;
    QComboBox *cbxRiwayat = nullptr;
    QPushButton *btnBuka = nullptr;
    QLineEdit *edtKode = nullptr;
    QLabel *lblPesan = nullptr;
    QTableWidget *tblBarang = nullptr;
    QLabel *lblJumlah = nullptr;
    QPushButton *btnSimpan = nullptr;
    QPushButton *btnCetak = nullptr;

    bool PreviewKey(QWidget *focused, QKeyEvent *event) override;

private:
    void ShowLines();
    void FillEarlier();
    void UpdateButtons();
    // The pattern with the counts found, missing, foreign and unknown as %1 to %4.
    QString WithCounts(const QString &pattern) const;

    std::unique_ptr<TStockOpname> FOpname;
    std::unique_ptr<TKvReport> FReport;
    bool FStarted = false;
};

// The module of the stock-take's rights: the room register's.
int StockOpnameModule();
// The show routine of the main window's action "_StockOpname".
void ShowInvStockOpname(QAction *action);
