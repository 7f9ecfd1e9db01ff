/*
 * Builds the program settings dialog with four tab pages and moves the company profile, the logo,
 * the background picture and program options between those pages and their stores. showEvent
 * reloads the fields each time the dialog is shown. Logo bytes are held in FLogo, and the
 * background in FBackgroundChoice and FChosenBackground, until OkClicked writes them. OkClicked
 * checks the required company fields, writes the values and options, then saves the background,
 * and accepts only when that save succeeds. PictureFileDialog is a replaceable function object, so
 * the file choice for both logo and background can come from something other than the real file
 * dialog.
 */
#include "SettingProgramUnit.h"

#include "company/Company.h"
#include "company/ProgramOptions.h"
#include "db/KvDB.h"
#include "framework/EditorFactory.h"
#include "framework/FormRoutines.h"
#include "framework/Glyphs.h"
#include "framework/Guard.h"
#include "shell/AppFolders.h"
#include "util/Errors.h"
#include "util/Messages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The open dialog lists JPEG files only; LoadLogoFile still accepts and converts any other format
// Qt can read.
const QString PictureFilter = QStringLiteral("Gambar JPEG (*.jpg *.jpeg)");

QLineEdit *NewEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// The picture scaled into the label, keeping its proportions.
void ShowPicture(QLabel *label, const QImage &image)
{
    if (image.isNull()) {
        label->clear();
        return;
    }
    label->setPixmap(QPixmap::fromImage(image.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace

// Static, so replacing it changes the file choice for every instance of the dialog.
std::function<QString(QWidget *, const QString &)> TfrmSettingProgram::PictureFileDialog =
    [](QWidget *parent, const QString &title) { return QFileDialog::getOpenFileName(parent, title, QString(), PictureFilter); };

TfrmSettingProgram::TfrmSettingProgram(QWidget *parent) : TfrmDialog(parent)
{
    setObjectName(QStringLiteral("TfrmSettingProgram"));
    setWindowTitle(QStringLiteral("Setting Program"));

    pgcSetting = new QTabWidget(pnlData);
    pgcSetting->setObjectName(QStringLiteral("pgcSetting"));
    pgcSetting->addTab(CreateCompanyPage(), QStringLiteral("Perusahaan"));
    pgcSetting->addTab(CreateNotaPage(), QStringLiteral("Nota"));
    pgcSetting->addTab(CreateStylePage(), QStringLiteral("Tampilan"));
    pgcSetting->addTab(CreateDefaultPage(), QStringLiteral("Default Setting"));
    auto *layout = new QVBoxLayout(pnlData);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(pgcSetting);

    // The pages must be built first, because these two buttons are created inside them.
    SetGlyph(btnHapusFoto, glDelete);
    SetGlyph(btnCariGambar, glLookup);
    // Shows the current background; ShowBackground leaves the path empty when the file cannot be
    // loaded.
    ShowBackground(BackgroundFile(), QImage(BackgroundFile()));
    resize(520, 327 + 41);
}

QWidget *TfrmSettingProgram::CreateCompanyPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsPerusahaan"));
    auto *grid = new QGridLayout(page);
    auto *form = new QFormLayout;
    edtNamaKantor = NewEdit(page, "edtNamaKantor");
    mmoAlamatKantor = new QPlainTextEdit(page);
    mmoAlamatKantor->setObjectName(QStringLiteral("mmoAlamatKantor"));
    mmoAlamatKantor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetupMemo(mmoAlamatKantor, 3, 70);
    edtTelpKantor = NewEdit(page, "edtTelpKantor");
    edtFaxKantor = NewEdit(page, "edtFaxKantor");
    edtEmailKantor = NewEdit(page, "edtEmailKantor");
    form->addRow(QStringLiteral("Nama Perusahaan"), edtNamaKantor);
    form->addRow(QStringLiteral("Alamat"), mmoAlamatKantor);
    form->addRow(QStringLiteral("Telp"), edtTelpKantor);
    form->addRow(QStringLiteral("Fax"), edtFaxKantor);
    form->addRow(QStringLiteral("Email"), edtEmailKantor);
    grid->addLayout(form, 0, 0, 2, 1);

    // imgLogo and lblLogo share the same geometry inside the frame. ShowLogo shows the hint label
    // only when there is no picture, and the event filter turns a click on either label into a
    // logo choice.
    pnlLogo = new QFrame(page);
    pnlLogo->setObjectName(QStringLiteral("pnlLogo"));
    pnlLogo->setFrameStyle(QFrame::Box | QFrame::Sunken);
    pnlLogo->setFixedSize(137, 137);
    imgLogo = new QLabel(pnlLogo);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(2, 2, 133, 133);
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setCursor(Qt::PointingHandCursor);
    lblLogo = new QLabel(QStringLiteral("Klik disini \nuntuk mengganti logo"), pnlLogo);
    lblLogo->setObjectName(QStringLiteral("lblLogo"));
    lblLogo->setGeometry(2, 2, 133, 133);
    lblLogo->setAlignment(Qt::AlignCenter);
    lblLogo->setCursor(Qt::PointingHandCursor);
    imgLogo->installEventFilter(this);
    lblLogo->installEventFilter(this);
    btnHapusFoto = new QPushButton(QStringLiteral("HAPUS FOTO"), page);
    btnHapusFoto->setObjectName(QStringLiteral("btnHapusFoto"));
    btnHapusFoto->setAutoDefault(false);
    connect(btnHapusFoto, &QPushButton::clicked, this, Guarded([this] { ClearLogo(); }));
    grid->addWidget(pnlLogo, 0, 1, Qt::AlignTop | Qt::AlignHCenter);
    grid->addWidget(btnHapusFoto, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    return page;
}

QWidget *TfrmSettingProgram::CreateNotaPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsNota"));
    dbgNota = new QTableWidget(0, 3, page);
    dbgNota->setObjectName(QStringLiteral("dbgNota"));
    dbgNota->setHorizontalHeaderLabels({QStringLiteral("Nama Nota"), QStringLiteral("Nomor Nota"), QStringLiteral("Awalan Nota")});
    dbgNota->horizontalHeader()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(dbgNota);
    return page;
}

QWidget *TfrmSettingProgram::CreateStylePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsStyle"));
    edtPathGambar = NewEdit(page, "edtPathGambar");
    // Read-only and disabled: only ShowBackground writes the path.
    edtPathGambar->setReadOnly(true);
    edtPathGambar->setEnabled(false);
    btnCariGambar = new QPushButton(QStringLiteral("Cari"), page);
    btnCariGambar->setObjectName(QStringLiteral("btnCariGambar"));
    btnCariGambar->setAutoDefault(false);
    btnSetBackGroundDefault = new QPushButton(QStringLiteral("Gambar Bawaan"), page);
    btnSetBackGroundDefault->setObjectName(QStringLiteral("btnSetBackGroundDefault"));
    btnSetBackGroundDefault->setAutoDefault(false);
    imgBackGround = new QLabel(page);
    imgBackGround->setObjectName(QStringLiteral("imgBackGround"));
    imgBackGround->setAlignment(Qt::AlignCenter);
    imgBackGround->setFixedSize(480, 120);
    connect(btnCariGambar, &QPushButton::clicked, this, Guarded([this] { ChooseBackground(); }));
    connect(btnSetBackGroundDefault, &QPushButton::clicked, this, Guarded([this] { SetDefaultBackground(); }));

    auto *form = new QFormLayout;
    auto *path = new QHBoxLayout;
    path->addWidget(edtPathGambar, 1);
    path->addWidget(btnCariGambar);
    path->addWidget(btnSetBackGroundDefault);
    form->addRow(QStringLiteral("Gambar Latar"), path);
    chkMenuDokumen = new QCheckBox(QStringLiteral("Tampilkan menu Regulasi dan Surat"), page);
    chkMenuDokumen->setObjectName(QStringLiteral("chkMenuDokumen"));
    form->addRow(QString(), chkMenuDokumen);
    chkMd5Lama = new QCheckBox(QStringLiteral("Simpan juga password bentuk lama (MD5) untuk komputer dengan program versi lama"), page);
    chkMd5Lama->setObjectName(QStringLiteral("chkMd5Lama"));
    form->addRow(QString(), chkMd5Lama);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(imgBackGround, 1, Qt::AlignHCenter | Qt::AlignBottom);
    return page;
}

QWidget *TfrmSettingProgram::CreateDefaultPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsDefault"));
    edtDirektur = NewEdit(page, "edtDirektur");
    edtNIPDirektur = NewEdit(page, "edtNIPDirektur");
    edtLokasi = NewEdit(page, "edtLokasi");
    edtKepalaSKPD = NewEdit(page, "edtKepalaSKPD");
    edtNIPSKPD = NewEdit(page, "edtNIPSKPD");
    edtPengurusBarang = NewEdit(page, "edtPengurusBarang");
    edtNIPPengurusBarang = NewEdit(page, "edtNIPPengurusBarang");
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Nama Direktur"), edtDirektur);
    form->addRow(QStringLiteral("NIP Direktur"), edtNIPDirektur);
    form->addRow(QStringLiteral("Lokasi"), edtLokasi);
    form->addRow(QStringLiteral("Kepala SKPD"), edtKepalaSKPD);
    form->addRow(QStringLiteral("NIP"), edtNIPSKPD);
    form->addRow(QStringLiteral("Pengurus Barang"), edtPengurusBarang);
    form->addRow(QStringLiteral("NIP"), edtNIPPengurusBarang);
    cmbPenandaTanganAset = new QComboBox(page);
    cmbPenandaTanganAset->setObjectName(QStringLiteral("cmbPenandaTanganAset"));
    cmbPenandaTanganAset->addItem(QStringLiteral("Kepala SKPD"), QString::fromLatin1(AssetSignerHead));
    cmbPenandaTanganAset->addItem(QStringLiteral("Direktur"), QString::fromLatin1(AssetSignerDirector));
    form->addRow(QStringLiteral("Penanda Tangan Laporan Aset"), cmbPenandaTanganAset);
    // QSpinBox clamps out-of-range values, so a stored limit of 0 shows as 1 and one above
    // MaxScanLimitMB shows as the maximum.
    spnBatasPindaian = new QSpinBox(page);
    spnBatasPindaian->setObjectName(QStringLiteral("spnBatasPindaian"));
    spnBatasPindaian->setRange(1, MaxScanLimitMB);
    spnBatasPindaian->setSuffix(QStringLiteral(" MB"));
    form->addRow(QStringLiteral("Batas Berkas Pindaian Surat Masuk"), spnBatasPindaian);
    return page;
}

// Runs on every show, so reopening the same dialog discards unsaved edits. An error while loading
// is handled by RunGuarded and does not stop the dialog from showing.
void TfrmSettingProgram::showEvent(QShowEvent *event)
{
    TfrmDialog::showEvent(event);
    RunGuarded([this] { LoadFields(); });
}

void TfrmSettingProgram::LoadFields()
{
    pgcSetting->setCurrentIndex(0);
    // The profile is loaded before any Company value is read.
    LoadCompanyProfile();
    edtNamaKantor->setText(Company(cpNama));
    mmoAlamatKantor->setPlainText(Company(cpAlamat));
    edtTelpKantor->setText(Company(cpTelp));
    edtFaxKantor->setText(Company(cpFax));
    edtEmailKantor->setText(Company(cpEmail));
    edtDirektur->setText(Company(cpDirektur));
    edtNIPDirektur->setText(Company(cpIdDirektur));
    edtLokasi->setText(Company(CpLokasi));
    edtKepalaSKPD->setText(Company(cpKepalaSKPD));
    edtNIPSKPD->setText(Company(cpNIPSKPD));
    edtPengurusBarang->setText(Company(cpPengurusBarang));
    edtNIPPengurusBarang->setText(Company(cpNIPPengurusBarang));
    // Only the position "Direktur" selects the second item; any other position selects "Kepala
    // SKPD". The item data, not this text, is what OkClicked stores.
    cmbPenandaTanganAset->setCurrentIndex(AssetSigner().Position == QLatin1String("Direktur") ? 1 : 0);
    // A copy: logo changes stay in FLogo until OkClicked writes it back.
    FLogo = CompanyLogo();
    ShowLogo();
    chkMenuDokumen->setChecked(DocumentMenusShown());
    chkMd5Lama->setChecked(KeepMd5Passwords());
    spnBatasPindaian->setValue(ScanLimitMB());
}

// Empty or undecodable bytes give a null image, which clears the picture and brings back the hint
// label.
void TfrmSettingProgram::ShowLogo()
{
    QImage image;
    if (!FLogo.isEmpty())
        image.loadFromData(FLogo);
    ShowPicture(imgLogo, image);
    lblLogo->setVisible(image.isNull());
}

// The whole file is read into memory and decoded from a buffer, so the format comes from the
// file's content, not its extension. JPEG data is kept byte for byte. Every failure warns, leaves
// FLogo unchanged and returns false.
bool TfrmSettingProgram::LoadLogoFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowWarning(QStringLiteral("File gambar tidak dapat dibaca: ") + fileName);
        return false;
    }
    const QByteArray data = file.readAll();
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format().toLower();
    const QImage image = reader.read();
    if (image.isNull()) {
        ShowWarning(QStringLiteral("File gambar tidak dapat dibaca: ") + fileName);
        return false;
    }
    if (format == "jpeg" || format == "jpg") {
        FLogo = data;
    } else {
        // Other picture formats are stored as JPEG, the format the logo is read back in.
        QByteArray jpeg;
        QBuffer out(&jpeg);
        out.open(QIODevice::WriteOnly);
        // Drawing onto a white RGB32 canvas turns transparent areas white before the JPEG encode;
        // a PNG with a transparent background becomes white there.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        {
            QPainter painter(&flat);
            painter.drawImage(0, 0, image);
        }
        // Quality 92 of 100; a failed encode warns like an unreadable file.
        if (!flat.save(&out, "JPG", 92)) {
            ShowWarning(QStringLiteral("File gambar tidak dapat dibaca: ") + fileName);
            return false;
        }
        FLogo = jpeg;
    }
    ShowLogo();
    return true;
}

void TfrmSettingProgram::ClearLogo()
{
    FLogo.clear();
    ShowLogo();
}

void TfrmSettingProgram::ChooseLogo()
{
    const QString file = PictureFileDialog(this, QStringLiteral("Logo"));
    if (!file.isEmpty())
        LoadLogoFile(file);
}

bool TfrmSettingProgram::LoadBackgroundFile(const QString &fileName)
{
    const QImage image(fileName);
    if (image.isNull()) {
        ShowWarning(QStringLiteral("File gambar tidak dapat dibaca: ") + fileName);
        return false;
    }
    const QFileInfo info(fileName);
    // The path is shown with native separators and a backslash before the file name. Only the
    // decoded pixels are kept; nothing is written until SaveBackground.
    ShowBackground(QDir::toNativeSeparators(info.absolutePath()) + QLatin1Char('\\') + info.fileName(), image);
    FChosenBackground = image;
    FBackgroundChoice = NBackground::Chosen;
    return true;
}

void TfrmSettingProgram::ShowBackground(const QString &path, const QImage &image)
{
    ShowPicture(imgBackGround, image);
    edtPathGambar->setText(image.isNull() ? QString() : path);
}

void TfrmSettingProgram::ChooseBackground()
{
    const QString file = PictureFileDialog(this, QStringLiteral("Gambar Latar"));
    if (!file.isEmpty())
        LoadBackgroundFile(file);
}

// FChosenBackground is emptied, and Shipped makes SaveBackground delete the stored chosen picture.
void TfrmSettingProgram::SetDefaultBackground()
{
    const QString file = DefaultBackgroundFile();
    ShowBackground(file, QImage(file));
    FChosenBackground = QImage();
    FBackgroundChoice = NBackground::Shipped;
}

// Unchanged writes nothing. Shipped succeeds when the chosen file is absent or removed. Chosen
// creates the image folder and saves the pixels without alpha as JPEG. Any failure warns with the
// target path and returns false, which keeps the dialog open.
bool TfrmSettingProgram::SaveBackground()
{
    const QString chosen = ChosenBackgroundFile();
    switch (FBackgroundChoice) {
    case NBackground::Unchanged:
        return true;
    case NBackground::Shipped:
        if (!QFile::exists(chosen) || QFile::remove(chosen))
            return true;
        break;
    case NBackground::Chosen:
        // Stored as JPEG under one name, so the main window finds it whatever the chosen file was.
        if (QDir().mkpath(ImageFolder()) && FChosenBackground.convertToFormat(QImage::Format_RGB32).save(chosen, "JPG", 92))
            return true;
        break;
    }
    ShowWarning(QStringLiteral("Gambar latar tidak dapat disimpan: ") + QDir::toNativeSeparators(chosen));
    return false;
}

// Release rather than press opens the chooser; the event is consumed. Other objects and events go
// to the base filter.
bool TfrmSettingProgram::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == imgLogo || watched == lblLogo) && event->type() == QEvent::MouseButtonRelease) {
        RunGuarded([this] { ChooseLogo(); });
        return true;
    }
    return TfrmDialog::eventFilter(watched, event);
}

// The first tab is shown before CheckRequired, so an empty name or address is on the visible page.
void TfrmSettingProgram::OkClicked()
{
    const bool noName = edtNamaKantor->text().trimmed().isEmpty();
    const bool noAddress = mmoAlamatKantor->toPlainText().trimmed().isEmpty();
    if (noName || noAddress)
        pgcSetting->setCurrentIndex(0); // both fields are on the page "Perusahaan"
    CheckRequired(edtNamaKantor, QStringLiteral("Nama perusahaan"), noName);
    CheckRequired(mmoAlamatKantor, QStringLiteral("Alamat Kantor"), noAddress);

    // Any exception from the steps below goes to KvDB()->HandleError and is not rethrown, so the
    // button and cursor are restored on both paths and saved stays false.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    btnOK->setEnabled(false);
    bool saved = false;
    try {
        SetCompany(cpNama, edtNamaKantor->text());
        SetCompany(cpAlamat, mmoAlamatKantor->toPlainText());
        SetCompany(cpTelp, edtTelpKantor->text());
        SetCompany(cpFax, edtFaxKantor->text());
        SetCompany(cpEmail, edtEmailKantor->text());
        SetCompany(cpDirektur, edtDirektur->text());
        SetCompany(cpIdDirektur, edtNIPDirektur->text());
        SetCompany(CpLokasi, edtLokasi->text());
        SetCompany(cpKepalaSKPD, edtKepalaSKPD->text());
        SetCompany(cpNIPSKPD, edtNIPSKPD->text());
        SetCompany(cpPengurusBarang, edtPengurusBarang->text());
        SetCompany(cpNIPPengurusBarang, edtNIPPengurusBarang->text());
        SetCompany(cpPenandaTanganAset, cmbPenandaTanganAset->currentData().toString());
        // CompanyLogo() is assigned through before SaveCompanyProfile, so the profile written next
        // holds the new logo bytes.
        CompanyLogo() = FLogo;
        SaveCompanyProfile();
        SetDocumentMenusShown(chkMenuDokumen->isChecked());
        SetKeepMd5Passwords(chkMd5Lama->isChecked());
        SetScanLimitMB(spnBatasPindaian->value());
        // The background is saved last. If it fails, the company values and options are already
        // written, but the dialog stays open.
        saved = SaveBackground();
    } catch (...) {
        KvDB()->HandleError(this, std::current_exception());
    }
    btnOK->setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (saved)
        accept();
}

// Access is checked before the dialog is created.
int ShowSettingProgram()
{
    CheckModuleAccess(3);
    std::unique_ptr<TfrmSettingProgram> form(new TfrmSettingProgram);
    // Typing starts in the company name, the field the first administrator has to fill in.
    form->edtNamaKantor->setFocus();
    const int result = form->exec();
    // The main window rebuilds its caption from the company name after the dialog, and shows
    // or hides the document pages.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->inherits("TfrmMenuUtama")) {
            w->setProperty("companyName", Company(cpNama));
            QMetaObject::invokeMethod(w, "ApplyDocumentMenus");
        }
    }
    return result;
}
