#pragma once
// TfrmImportAset: the import of a spreadsheet into a register, step by step: the file, the
// columns matched to the register's fields (each can be changed or left out), a dry run that
// lists every row with what will be added and why a row is refused (reasons wrap, and the whole
// reason of the selected row is shown below the list) with how many rows would be added and how
// many are refused, then the import of the accepted rows in one transaction with a progress bar
// and a cancel button ("Impor" is disabled when no row would be added). A cancelled or failed
// import leaves the register as it was; failures are told in Indonesian; the end says how many
// rows were added.

#include "io/AssetImport.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

class TfrmImportAset : public QDialog {
    Q_OBJECT
public:
    TfrmImportAset(const TAssetRegister &desc, TConnection *connection, QWidget *parent = nullptr);
    ~TfrmImportAset() override;

    // The steps (pages of stkLangkah).
    enum NStep { stFile, stMapping, stDryRun, stImport };
    NStep Step() const;
    // Rows added by the last import (0 before).
    int Added() const { return FAdded; }

    QStackedWidget *stkLangkah = nullptr;
    QLineEdit *edtFile = nullptr;
    QTableWidget *tblMapping = nullptr;
    QTableWidget *tblHasil = nullptr;
    QLabel *lblHasil = nullptr;
    QPlainTextEdit *txtKeterangan = nullptr; // the whole reason of the selected dry-run row
    QProgressBar *pbImpor = nullptr;
    QPushButton *btnKembali = nullptr;
    QPushButton *btnLanjut = nullptr;
    QPushButton *btnBatal = nullptr;

    // The next step: read the file, check the rows, import.
    void Next();
    void Back();

private:
    void CreateFilePage();
    void CreateMappingPage();
    void CreateDryRunPage();
    void CreateImportPage();
    void ReadFile();
    void CheckRows();
    void Import();
    void UpdateButtons();
    void ShowReason(int row);
    void FitRows();
    QComboBox *MappingCombo(int row) const;

    std::unique_ptr<TAssetImport> FImport;
    bool FCancel = false;
    bool FImporting = false;
    bool FFitPending = false; // the rows' heights are to be fitted to a new width
    int FAdded = 0;
};
