#pragma once
// TfrmSettingProgram: the program settings dialog ("Setting Program"). Four pages: the company
// (name, address, telephone, fax, e-mail, logo), the document numbers (shown only), the style (the
// main window's background picture) and the default signatories (director, place,
// head of the SKPD and goods custodian, each with a NIP, and who of the director and
// the head of the SKPD signs the asset data). OK checks the name and the address and
// saves the company profile with its logo and the largest scan of an incoming letter, and the background picture chosen on "Tampilan" (a
// chosen picture is stored in the image folder, "Gambar Bawaan" goes back to the shipped one);
// Cancel closes without saving.
//
// A logo file that is not a JPEG picture is converted to JPEG when chosen, so the stored logo can
// always be shown again; a file that is no picture at all is refused with a warning.

#include "framework/DialogForm.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;

class TfrmSettingProgram : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmSettingProgram(QWidget *parent = nullptr);

    QTabWidget *pgcSetting = nullptr;
    // Page "Perusahaan".
    QLineEdit *edtNamaKantor = nullptr;
    QPlainTextEdit *mmoAlamatKantor = nullptr;
    QLineEdit *edtTelpKantor = nullptr;
    QLineEdit *edtFaxKantor = nullptr;
    // The e-mail address printed in the letterhead of every document.
    QLineEdit *edtEmailKantor = nullptr;
    QFrame *pnlLogo = nullptr;
    QLabel *imgLogo = nullptr;
    QLabel *lblLogo = nullptr;
    QPushButton *btnHapusFoto = nullptr;
    // Page "Nota".
    QTableWidget *dbgNota = nullptr;
    // Page "Style".
    QLineEdit *edtPathGambar = nullptr;
    // The office-document pages of the ribbon, for every workstation of the database.
    QCheckBox *chkMd5Lama = nullptr;
    QCheckBox *chkMenuDokumen = nullptr;
    QPushButton *btnCariGambar = nullptr;
    QPushButton *btnSetBackGroundDefault = nullptr;
    QLabel *imgBackGround = nullptr;
    // Page "Default Setting".
    QLineEdit *edtDirektur = nullptr;
    // The director's NIP, printed under the name on regulations, decisions and SOPs.
    QLineEdit *edtNIPDirektur = nullptr;
    QLineEdit *edtLokasi = nullptr;
    QLineEdit *edtKepalaSKPD = nullptr;
    QLineEdit *edtNIPSKPD = nullptr;
    QLineEdit *edtPengurusBarang = nullptr;
    QLineEdit *edtNIPPengurusBarang = nullptr;
    // Who signs the asset data beside the goods custodian: "Kepala SKPD" or "Direktur" (the
    // register lists, their depreciation lists and the asset reports alike).
    QComboBox *cmbPenandaTanganAset = nullptr;
    // The largest scanned letter kept with an incoming letter, in MB (for every workstation).
    QSpinBox *spnBatasPindaian = nullptr;

    // The logo bytes the dialog holds (JPEG data; empty = no logo).
    QByteArray LogoBytes() const { return FLogo; }
    // Loads a picture file as the logo (chosen in the file dialog); false with a warning when the file
    // is no picture.
    bool LoadLogoFile(const QString &fileName);
    // Shows a background picture file and its path (chosen in the file dialog); "Simpan" makes it
    // the main window's background.
    bool LoadBackgroundFile(const QString &fileName);
    // "HAPUS FOTO": empties the logo.
    void ClearLogo();
    // Fills the fields from the company profile after loading it from the database.
    void LoadFields();

    // The picture-file dialog (replaceable for tests): returns the chosen file or "".
    static std::function<QString(QWidget *parent, const QString &title)> PictureFileDialog;

protected:
    void OkClicked() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *CreateCompanyPage();
    QWidget *CreateNotaPage();
    QWidget *CreateStylePage();
    QWidget *CreateDefaultPage();
    void ShowLogo();
    void ChooseLogo();
    void ChooseBackground();
    void SetDefaultBackground();
    // Shows a background picture and the path it is shown with (nothing when the picture is null).
    void ShowBackground(const QString &path, const QImage &image);
    // Stores the background choice of this dialog; false with a warning when it cannot be written.
    bool SaveBackground();

    QByteArray FLogo;
    // The background picture: unchanged, a chosen picture (FChosenBackground) or the shipped one.
    enum class NBackground { Unchanged, Chosen, Shipped } FBackgroundChoice = NBackground::Unchanged;
    QImage FChosenBackground;
};

// The program settings dialog: the view right of module 3 is required. Returns the modal result.
int ShowSettingProgram();
