// The program settings dialog and the about dialog on the offscreen platform, with the company
// profile in a database of the test server.
#include "TestServer.h"

#include <QComboBox>

#include "admin/AboutUnit.h"
#include "shell/ProgramInfo.h"
#include "admin/SettingProgramUnit.h"
#include "auth/PasswordHash.h"
#include "auth/User.h"
#include "company/ProgramOptions.h"
#include "company/Company.h"
#include "db/KvDB.h"
#include "framework/WidgetMessages.h"
#include "schema/CreateDatabase.h"
#include "shell/AppFolders.h"
#include "shell/MenuUtamaUnit.h"
#include "shell/ProgramScreens.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace {

// Keeps only the text of each message; Show returns false, so every confirmation is answered No.
class TRecordedMessages : public IMessages {
public:
    bool Show(NMessageKind, const QString &text) override
    {
        shown << text;
        return false;
    }
    // Records the control a validation message points at and still calls BringControlToFront;
    // OkRequiresNameAndAddress expects page 0 to be current afterwards.
    void FocusControl(QObject *control) override
    {
        focused = control;
        BringControlToFront(control);
    }
    QStringList shown;
    QObject *focused = nullptr;
};

// The single character 0x7f; the stored company profile puts it between an item's name and its
// value, as the line checks below show.
const QString Del = QString(QChar(0x7f));

} // namespace

class TSettingProgramTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TTestDatabase> FTest;
    TRecordedMessages FMessages;

    std::unique_ptr<TfrmSettingProgram> OpenDialog()
    {
        // The dialog is shown, so focus, visibility and key tests act on a real window.
        auto form = std::make_unique<TfrmSettingProgram>();
        form->show();
        return form;
    }

private slots:
    void initTestCase()
    {
        // One database serves the whole class. It is connected once and given the program's tables
        // by CreateDatabase; init only empties the setting table between tests.
        FTest = std::make_unique<TTestDatabase>("settingprogram");
        const TServerAddress a = FTest->Address();
        QVERIFY(KvDB()->ConnectTo(a.host, a.user, a.port, FTest->Name(), a.password));
        CreateDatabase(*KvDB(), FTest->Name());
    }
    void init()
    {
        FMessages.shown.clear();
        FMessages.focused = nullptr;
        SetMessages(&FMessages);
        // Both the stored rows and the cached profile are cleared, so no test sees values left by
        // an earlier one.
        FTest->Exec("DELETE FROM setting");
        ClearCompanyProfile();
        CurrentUser().Clear();
        // By default, user 1 with full access.
        CurrentUser().iduser = 1;
        CurrentUser().fullaccess = true;
    }
    void cleanup() { SetMessages(nullptr); }

    void ActionsHaveHandlers()
    {
        // The handlers are registered here, before the lookup.
        RegisterProgramScreens();
        QVERIFY(FindActionHandler("_Setting") != nullptr);
        QVERIFY(FindActionHandler("_About") != nullptr);
    }

    void WithoutTheViewRightNothingOpens()
    {
        CurrentUser().fullaccess = false;
        // Without full access, opening throws EAbort after the refusal message is shown.
        QVERIFY_THROWS_EXCEPTION(EAbort, ShowSettingProgram());
        QCOMPARE(FMessages.shown, QStringList{"Anda tidak diperkenankan mengakses menu ini"});
    }

    void ShowLoadsTheStoredProfile()
    {
        // A red 40x20 picture is encoded as JPEG in memory and used as the stored logo.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, "JPG"));
        // Sized to CompanyItemCount; items not set here stay empty strings.
        QStringList values(CompanyItemCount);
        values[cpNama] = "RSUD Sehat";
        values[cpAlamat] = "Jl. Merdeka 1";
        values[CpLokasi] = "Semarang";
        values[cpNIPPengurusBarang] = "1980";
        values[cpNIK] = "N-7";
        CompanyProfile() = values;
        CompanyLogo() = jpeg;
        // Saving and then clearing the cache makes the dialog read the profile back from the
        // database.
        SaveCompanyProfile();
        ClearCompanyProfile();

        auto form = OpenDialog();
        QCOMPARE(form->windowTitle(), QString("Setting Program"));
        QCOMPARE(form->pgcSetting->count(), 4);
        QCOMPARE(form->pgcSetting->currentIndex(), 0);
        QCOMPARE(form->pgcSetting->tabText(3), QString("Default Setting"));
        QCOMPARE(form->edtNamaKantor->text(), QString("RSUD Sehat"));
        QCOMPARE(form->mmoAlamatKantor->toPlainText(), QString("Jl. Merdeka 1"));
        QCOMPARE(form->edtLokasi->text(), QString("Semarang"));
        QCOMPARE(form->edtNIPPengurusBarang->text(), QString("1980"));
        // The logo bytes come back unchanged. The placeholder label is hidden when a picture is
        // present.
        QCOMPARE(form->LogoBytes(), jpeg);
        QVERIFY(!form->imgLogo->pixmap().isNull());
        QVERIFY(form->lblLogo->isHidden());
        QCOMPARE(form->dbgNota->rowCount(), 0);
    }

    void OkRequiresNameAndAddress_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("control");
        // Whitespace-only input counts as empty. When both fields are empty, only the name's
        // message is shown.
        QTest::newRow("name") << "  " << "Jl. A" << "Nama perusahaan harus diisi" << "edtNamaKantor";
        QTest::newRow("address") << "RS" << " \n " << "Alamat Kantor harus diisi" << "mmoAlamatKantor";
        QTest::newRow("both") << "" << "" << "Nama perusahaan harus diisi" << "edtNamaKantor";
    }
    void OkRequiresNameAndAddress()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, message);
        QFETCH(QString, control);
        auto form = OpenDialog();
        // Starting on page 3 shows that the failed check returns the dialog to the first page,
        // where the field is.
        form->pgcSetting->setCurrentIndex(3);
        form->edtNamaKantor->setText(name);
        form->mmoAlamatKantor->setPlainText(address);
        form->btnOK->click();
        QCOMPARE(FMessages.shown, QStringList{message});
        QCOMPARE(FMessages.focused ? FMessages.focused->objectName() : QString(), control);
        QCOMPARE(form->pgcSetting->currentIndex(), 0);
        QVERIFY(form->isVisible());
        // The dialog stays open and unaccepted, and the setting table stays empty.
        QCOMPARE(form->result(), 0);
        QCOMPARE(FTest->Scalar("SELECT COUNT(*) FROM setting"), QString("0"));
    }

    // The address is a memo like every other: Enter starts a new line, Tab moves on.
    void AddressTakesLineBreaks_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void AddressTakesLineBreaks()
    {
        QFETCH(int, key);
        auto form = OpenDialog();
        // The window is made active, so the offscreen platform delivers key focus to the memo.
        QApplication::setActiveWindow(form.get());
        form->mmoAlamatKantor->setFocus();
        QTest::keyClicks(form->mmoAlamatKantor, "Jl. Satu");
        // Both Return and keypad Enter insert a line break instead of accepting the dialog.
        QTest::keyClick(form->mmoAlamatKantor, Qt::Key(key));
        QTest::keyClicks(form->mmoAlamatKantor, "Kota Dua");
        QCOMPARE(form->mmoAlamatKantor->toPlainText(), QString("Jl. Satu\nKota Dua"));
        // Tab moves focus out of the memo instead of inserting a tab.
        QTest::keyClick(form->mmoAlamatKantor, Qt::Key_Tab);
        QVERIFY(!form->mmoAlamatKantor->hasFocus());
    }

    void OkSavesFieldsAndKeepsOtherItems()
    {
        // A stored profile of three lines, Pimpinan, Email and Nama, each as name, CHAR(127),
        // value, ending in CR LF.
        FTest->Exec("INSERT INTO setting (nama, nilai) VALUES ('company', CONCAT('Pimpinan', CHAR(127), 'P', "
                    "CHAR(13), CHAR(10), 'Email', CHAR(127), 'e@x', CHAR(13), CHAR(10), 'Nama', CHAR(127), 'Lama'))");
        auto form = OpenDialog();
        QCOMPARE(form->edtNamaKantor->text(), QString("Lama"));
        // Single and double quotes in the name check that the stored text keeps them as typed.
        form->edtNamaKantor->setText("RS St. Mary's \"Baru\"");
        form->mmoAlamatKantor->setPlainText("Jl. Satu\nKota Dua");
        form->edtTelpKantor->setText("024-1");
        form->edtDirektur->setText("dr. D");
        form->edtKepalaSKPD->setText("K");
        form->edtNIPSKPD->setText("111");
        form->edtPengurusBarang->setText("P B");
        form->btnOK->click();
        QVERIFY(FMessages.shown.isEmpty());
        QCOMPARE(form->result(), int(QDialog::Accepted));

        // The profile is cleared and reloaded, so the checks read what was stored, not the cache.
        ClearCompanyProfile();
        LoadCompanyProfile();
        QCOMPARE(Company(cpNama), QString("RS St. Mary's \"Baru\""));
        QCOMPARE(Company(cpAlamat), QString("Jl. Satu\nKota Dua"));
        QCOMPARE(Company(cpTelp), QString("024-1"));
        QCOMPARE(Company(cpDirektur), QString("dr. D"));
        QCOMPARE(Company(cpNIPSKPD), QString("111"));
        QCOMPARE(Company(cpPengurusBarang), QString("P B"));
        // Items that no field edits keep their loaded values.
        QCOMPARE(Company(cpPimpinan), QString("P"));
        QCOMPARE(Company(cpEmail), QString("e@x"));
        // Without a picture an empty logo is stored.
        QCOMPARE(FTest->Scalar("SELECT LENGTH(nilai) FROM setting WHERE nama = 'logo'"), QString("0"));
    }

    // "NIP Direktur" edits the profile item stored as "IdDirektur": the stored text keeps its 15
    // lines in their order, and items no field edits keep what another workstation wrote.
    void DirectorNipIsLoadedAndSaved_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        // Digits and spaces are stored exactly as typed, and an empty field stores an empty value.
        QTest::newRow("bare digits") << "197001011995032001" << "198107212004071001";
        QTest::newRow("typed with spaces") << "" << "19700101 199503 2 001";
        QTest::newRow("emptied") << "197001011995032001" << "";
    }
    void DirectorNipIsLoadedAndSaved()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QStringList values(CompanyItemCount);
        values[cpNama] = "RS";
        values[cpAlamat] = "Jl. Satu";
        values[cpDirektur] = "dr. D";
        values[cpIdDirektur] = stored;
        values[cpNIK] = "3374";
        // CompanyText turns the values into the stored text, which is inserted directly as another
        // workstation would leave it.
        FTest->Exec("INSERT INTO setting (nama, nilai) VALUES ('company', '" + CompanyText(values) + "')");

        auto form = OpenDialog();
        QCOMPARE(form->edtNIPDirektur->text(), stored);
        form->edtNIPDirektur->setText(typed);
        form->btnOK->click();
        QVERIFY2(FMessages.shown.isEmpty(), qPrintable(FMessages.shown.join('|')));
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(Company(cpIdDirektur), typed);

        // CompanyItemCount lines give CompanyItemCount + 1 parts, because the trailing CR LF
        // leaves an empty last part.
        const QStringList lines = FTest->Scalar("SELECT nilai FROM setting WHERE nama = 'company'").split("\r\n");
        QCOMPARE(lines.size(), CompanyItemCount + 1); // every line ends with CR LF
        QCOMPARE(lines.last(), QString());
        // Line i starts with the name of item i and Del, so the stored order follows NCompany.
        for (int i = 0; i < CompanyItemCount; ++i)
            QVERIFY2(lines[i].startsWith(CompanyItemName(NCompany(i)) + Del), qPrintable(lines[i]));
        QCOMPARE(lines[cpIdDirektur], "IdDirektur" + Del + typed);
        QCOMPARE(lines[cpDirektur], "Direktur" + Del + "dr. D");
        QCOMPARE(lines[cpNIK], "NIK" + Del + "3374");
    }

    // "Penanda Tangan Laporan Aset" chooses who signs the asset data. The choice is stored as the
    // line "PenandaTanganAset" after the fifteen older items, which keep their places, and the
    // e-mail address typed on the first page under "Email".
    void AssetSignerIsLoadedAndSaved_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("position");
        // The combo holds "Kepala SKPD" at index 0 and "Direktur" at index 1; an empty stored
        // value shows index 0.
        QTest::newRow("not yet set, director chosen") << "" << 0 << 1 << "Direktur" << "Direktur";
        QTest::newRow("director, head chosen") << "Direktur" << 1 << 0 << "KepalaSKPD" << "Kepala SKPD";
        QTest::newRow("head kept") << "KepalaSKPD" << 0 << 0 << "KepalaSKPD" << "Kepala SKPD";
    }
    void AssetSignerIsLoadedAndSaved()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        QFETCH(int, chosen);
        QFETCH(QString, saved);
        QFETCH(QString, position);
        QStringList values(CompanyItemCount);
        values[cpNama] = "RS";
        values[cpAlamat] = "Jl. Satu";
        values[cpDirektur] = "dr. D";
        values[cpKepalaSKPD] = "Ir. K";
        values[cpPenandaTanganAset] = stored;
        FTest->Exec("INSERT INTO setting (nama, nilai) VALUES ('company', '" + CompanyText(values) + "')");

        auto form = OpenDialog();
        QCOMPARE(form->cmbPenandaTanganAset->count(), 2);
        QCOMPARE(form->cmbPenandaTanganAset->itemText(0), QString("Kepala SKPD"));
        QCOMPARE(form->cmbPenandaTanganAset->itemText(1), QString("Direktur"));
        QCOMPARE(form->cmbPenandaTanganAset->currentIndex(), shown);
        form->pgcSetting->setCurrentIndex(3);
        form->cmbPenandaTanganAset->setFocus();
        // Down moves from 0 to 1, e.g. the first row goes from shown 0 to chosen 1, "Direktur". Up
        // on index 0 stays at 0, as in the third row.
        QTest::keyClick(form->cmbPenandaTanganAset, chosen == 0 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(form->cmbPenandaTanganAset->currentIndex(), chosen);
        form->pgcSetting->setCurrentIndex(0);
        form->edtEmailKantor->setFocus();
        QTest::keyClicks(form->edtEmailKantor, "rsud@example.go.id");
        form->btnOK->click();
        QVERIFY2(FMessages.shown.isEmpty(), qPrintable(FMessages.shown.join('|')));
        QCOMPARE(form->result(), int(QDialog::Accepted));
        // AssetSigner gives the chosen position's caption and the name stored for that position.
        QCOMPARE(AssetSigner().Position, position);
        QCOMPARE(AssetSigner().Name, position == "Direktur" ? QString("dr. D") : QString("Ir. K"));

        const QStringList lines = FTest->Scalar("SELECT nilai FROM setting WHERE nama = 'company'").split("\r\n");
        // 17 parts: sixteen lines, with PenandaTanganAset at index 15 after NIPPengurusBarang at
        // 14, plus the empty part after the last CR LF.
        QCOMPARE(lines.size(), 17);
        QCOMPARE(lines[14], "NIPPengurusBarang" + Del);
        QCOMPARE(lines[15], "PenandaTanganAset" + Del + saved);
        QCOMPARE(lines[8], "Email" + Del + "rsud@example.go.id");
        // A profile of an older workstation (fifteen lines, no choice) reads as the head of the SKPD.
        QCOMPARE(ParseCompanyText(lines.mid(0, 15).join("\r\n")).value(cpPenandaTanganAset), QString());
    }

    // Tab and Enter go from "Nama Direktur" to "NIP Direktur" and on to "Lokasi".
    void DirectorNipFollowsTheName_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }
    void DirectorNipFollowsTheName()
    {
        QFETCH(int, key);
        auto form = OpenDialog();
        form->pgcSetting->setCurrentIndex(3);
        // Activation is needed for keyboard focus on the offscreen platform.
        QApplication::setActiveWindow(form.get());
        form->edtDirektur->setFocus();
        QVERIFY(form->edtDirektur->hasFocus());
        QTest::keyClick(form->edtDirektur, Qt::Key(key));
        QVERIFY(form->edtNIPDirektur->hasFocus());
        QTest::keyClick(form->edtNIPDirektur, Qt::Key(key));
        QVERIFY(form->edtLokasi->hasFocus());
    }

    // "Tampilkan menu Regulasi dan Surat" is stored in the database and shows or hides the four
    // document pages of the ribbon; a new database keeps them hidden.
    void DocumentMenusFollowTheStoredSwitch()
    {
        TfrmMenuUtama window;
        const QStringList documentPages{"Regulasi", "Surat Umum", "Surat untuk Staf", "Surat Ijin dan Cuti"};
        // Collects the captions of the ribbon pages that are visible.
        auto shownPages = [&window] {
            QStringList shown;
            for (int i = 0; i < window.pagerMenu->count(); ++i)
                if (window.pagerMenu->isTabVisible(i))
                    shown << window.pagerMenu->tabText(i);
            return shown;
        };
        window.ApplyDocumentMenus();
        // Before the switch has ever been saved, only these three pages show.
        QCOMPARE(shownPages(), (QStringList{"Akses Pengguna", "Inventarisasi", "Panduan"}));

        for (bool on : {true, false}) {
            auto form = OpenDialog();
            form->edtNamaKantor->setText("RS");
            form->mmoAlamatKantor->setPlainText("Jl. Satu");
            // The first pass expects the box unchecked on a fresh setting table. The second pass
            // expects it checked, as saved by the first pass.
            QCOMPARE(form->chkMenuDokumen->isChecked(), !on);
            form->chkMenuDokumen->setChecked(on);
            form->btnOK->click();
            QVERIFY2(FMessages.shown.isEmpty(), qPrintable(FMessages.shown.join('|')));
            // Stored as "1" or "0" in the setting row menudokumen.
            QCOMPARE(FTest->Scalar("SELECT nilai FROM setting WHERE nama = 'menudokumen'"), QString(on ? "1" : "0"));
            // Another workstation's main window reads the switch from the database.
            window.ApplyDocumentMenus();
            for (const QString &page : documentPages)
                QCOMPARE(shownPages().contains(page), on);
        }
    }

    // The switch that keeps the old MD5 digests for older workstations: off on a new database,
    // stored in the database, and followed by the next password that is stored.
    void Md5SwitchIsStored()
    {
        for (bool on : {true, false}) {
            auto form = OpenDialog();
            form->edtNamaKantor->setText("RS");
            form->mmoAlamatKantor->setPlainText("Jl. Satu");
            QCOMPARE(form->chkMd5Lama->isChecked(), !on);
            // The switch's page is made current, so the box is visible and the mouse click lands
            // on it 5 pixels from its left edge.
            form->pgcSetting->setCurrentWidget(form->chkMd5Lama->parentWidget());
            QVERIFY(form->chkMd5Lama->isVisible());
            QTest::mouseClick(form->chkMd5Lama, Qt::LeftButton, {}, QPoint(5, form->chkMd5Lama->height() / 2));
            QCOMPARE(form->chkMd5Lama->isChecked(), on);
            form->btnOK->click();
            QVERIFY2(FMessages.shown.isEmpty(), qPrintable(FMessages.shown.join('|')));
            QCOMPARE(FTest->Scalar("SELECT nilai FROM setting WHERE nama = 'md5lama'"), QString(on ? "1" : "0"));
            // The next stored password carries an MD5 digest only while the switch is on; when it
            // is off, that field is empty.
            QCOMPARE(StoredPassword("abc", KeepMd5Passwords()).md5, on ? MD5Hex("abc") : QString());
        }
    }

    void LogoFilesAreConvertedOrRefused()
    {
        const QString folder = TempFolder();
        // A semi-transparent PNG, and a text file with a .jpg name that cannot be read as a
        // picture.
        QImage image(30, 30, QImage::Format_ARGB32);
        image.fill(QColor(0, 128, 0, 200));
        const QString png = folder + "/logo.png";
        QVERIFY(image.save(png, "PNG"));
        const QString text = folder + "/bukan.jpg";
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("bukan gambar");
        f.close();

        auto form = OpenDialog();
        // Without a logo, the placeholder label is shown.
        QVERIFY(form->LogoBytes().isEmpty());
        QVERIFY(!form->lblLogo->isHidden());
        // A PNG file becomes JPEG data.
        QVERIFY(form->LoadLogoFile(png));
        // The JPEG marker bytes FF D8 show the PNG was re-encoded as JPEG.
        QVERIFY(form->LogoBytes().startsWith("\xFF\xD8"));
        const QByteArray logo = form->LogoBytes();
        QVERIFY(form->lblLogo->isHidden());
        // A file that is no picture is refused and the logo stays.
        QVERIFY(!form->LoadLogoFile(text));
        QCOMPARE(FMessages.shown.size(), 1);
        QVERIFY(FMessages.shown.first().startsWith("File gambar tidak dapat dibaca"));
        QCOMPARE(form->LogoBytes(), logo);
        // A click on the picture opens the file dialog (scripted here).
        TfrmSettingProgram::PictureFileDialog = [png](QWidget *, const QString &) { return png; };
        // The logo is cleared first, so the next check shows that the click loaded it again.
        form->ClearLogo();
        QTest::mouseClick(form->lblLogo, Qt::LeftButton);
        QVERIFY(form->LogoBytes().startsWith("\xFF\xD8"));
        // Nothing is stored before OK; "HAPUS FOTO" then OK stores an empty logo.
        QCOMPARE(FTest->Scalar("SELECT COUNT(*) FROM setting"), QString("0"));
        form->edtNamaKantor->setText("RS");
        form->mmoAlamatKantor->setPlainText("Jl");
        form->btnOK->click();
        // After OK, the stored logo is longer than 100 bytes and matches the cached logo.
        QVERIFY(FTest->Scalar("SELECT LENGTH(nilai) FROM setting WHERE nama = 'logo'").toInt() > 100);
        QCOMPARE(CompanyLogo(), form->LogoBytes());

        auto second = OpenDialog();
        // A second dialog starts from the stored logo.
        QCOMPARE(second->LogoBytes(), CompanyLogo());
        second->btnHapusFoto->click();
        QVERIFY(second->LogoBytes().isEmpty());
        second->btnOK->click();
        QCOMPARE(FTest->Scalar("SELECT LENGTH(nilai) FROM setting WHERE nama = 'logo'"), QString("0"));
        QVERIFY(CompanyLogo().isEmpty());
    }

    // "Simpan" makes the chosen picture the main window's background (also in a main window opened
    // later); "Gambar Bawaan" goes back to the shipped picture.
    void BackgroundPictureIsSavedForTheMainWindow()
    {
        QTemporaryDir app;
        QVERIFY(app.isValid());
        const QString oldFolder = AppFolder();
        // The program folders point into a temporary folder; the scope guard restores them even
        // when a check returns early.
        SetAppFolders(app.path());
        auto restore = qScopeGuard([&] { SetAppFolders(oldFolder); });
        QVERIFY(QDir().mkpath(ImageFolder()));
        QImage shipped(60, 20, QImage::Format_RGB32);
        shipped.fill(Qt::red);
        // A red picture takes the place of the shipped background.
        QVERIFY(shipped.save(DefaultBackgroundFile(), "JPG"));
        QImage chosen(60, 20, QImage::Format_RGB32);
        chosen.fill(Qt::blue);
        const QString chosenFile = app.filePath("pilihan.jpg");
        QVERIFY(chosen.save(chosenFile, "JPG"));
        const auto centreOfBackground = [] {
            // A new main window is built on each call, like one opened later. The result is an
            // invalid colour when no background is set.
            TfrmMenuUtama window;
            const QImage shown = window.Background().toImage();
            return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
        };
        const auto saveWith = [&](const std::function<void(TfrmSettingProgram *)> &choose) {
            auto form = OpenDialog();
            // Opens on page 2 and fills the two required fields, so OK is accepted after choose
            // runs.
            form->pgcSetting->setCurrentIndex(2);
            form->edtNamaKantor->setText("RS");
            form->mmoAlamatKantor->setPlainText("Jl");
            choose(form.get());
            form->btnOK->click();
            QCOMPARE(form->result(), int(QDialog::Accepted));
        };
        // The thresholds leave room for JPEG colour loss.
        QVERIFY(centreOfBackground().red() > 200);

        saveWith([&](TfrmSettingProgram *form) { QVERIFY(form->LoadBackgroundFile(chosenFile)); });
        // A failed QVERIFY inside saveWith returns only from the lambda, so the test stops here
        // itself.
        if (QTest::currentTestFailed())
            return;
        const QColor afterChoice = centreOfBackground();
        QVERIFY2(afterChoice.blue() > 200 && afterChoice.red() < 60, qPrintable(afterChoice.name()));
        // The dialog opened again shows the stored choice.
        QVERIFY(OpenDialog()->edtPathGambar->text().endsWith("bg-pengguna.jpg"));

        saveWith([](TfrmSettingProgram *form) { form->btnSetBackGroundDefault->click(); });
        if (QTest::currentTestFailed())
            return;
        const QColor afterDefault = centreOfBackground();
        QVERIFY2(afterDefault.red() > 200 && afterDefault.blue() < 60, qPrintable(afterDefault.name()));
        // Going back to the shipped picture leaves its file in place.
        QVERIFY(QFile::exists(DefaultBackgroundFile()));
    }

    void BackgroundPictureIsShown()
    {
        const QString file = TempFolder() + "/latar.jpg";
        QImage image(60, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(file, "JPG"));
        auto form = OpenDialog();
        QVERIFY(form->LoadBackgroundFile(file));
        // The path is shown with backslash separators in a disabled field.
        QVERIFY(form->edtPathGambar->text().endsWith("\\latar.jpg"));
        QVERIFY(!form->imgBackGround->pixmap().isNull());
        QVERIFY(!form->edtPathGambar->isEnabled());
        // The picture buttons carry their glyphs and captions.
        for (QPushButton *button : {form->btnHapusFoto, form->btnCariGambar, form->btnSetBackGroundDefault}) {
            QVERIFY2(!button->text().isEmpty(), qPrintable(button->objectName()));
            // The default button is checked for a caption only; the other two also need an icon.
            if (button != form->btnSetBackGroundDefault)
                QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
        }
    }

    void CancelSavesNothing()
    {
        auto form = OpenDialog();
        form->edtNamaKantor->setText("RS");
        form->mmoAlamatKantor->setPlainText("Jl");
        form->btnBatal->click();
        // Batal rejects the dialog and stores nothing, neither in the table nor in the cache.
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QCOMPARE(FTest->Scalar("SELECT COUNT(*) FROM setting"), QString("0"));
        QVERIFY(Company(cpNama).isEmpty());
    }

    void AboutFadesOutIn51Steps()
    {
        TfrmAbout about("Inventarisasi");
        QCOMPARE(about.windowTitle(), QString("Tentang Program"));
        QCOMPARE(about.lblAppName->text(), QString("Inventarisasi"));
        QVERIFY(about.btnBatal->isHidden());
        QVERIFY(about.mmoText->isReadOnly());
        // The program's icon and version; no link to anybody's web site.
        QVERIFY(!about.imgAppIcon->pixmap().isNull());
        // The label shows "Versi" followed by ProgramVersion.
        QCOMPARE(about.lblCopyright->text(), "Versi " + ProgramVersion());
        for (QLabel *label : about.findChildren<QLabel *>())
            QVERIFY2(!label->text().contains("href"), qPrintable(label->text()));
        about.show();
        about.btnOK->click();
        // OK fades the window out in 51 steps down to opacity 0, then closes it as accepted.
        QCOMPARE(about.FadeSteps(), 51);
        QCOMPARE(about.windowOpacity(), 0.0);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TSettingProgramTest)
#include "SettingProgram.moc"
