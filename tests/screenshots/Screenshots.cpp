// Pictures of the program for a look by eye, made on demand by scripts/screenshots (not part of
// the test run): the main window after login, a code screen editing a row inside it, an asset
// register (and one with assessed conditions), the user screen with a new account typed in, the level screen with its rights grid,
// a report preview, the regulation list with the regulation, SOP and agreement entry forms, the
// ordinary letters' list and entry forms, and the program settings' signatories page. They are
// written into INV_SCREENSHOT_DIR (default: the temporary folder of the run).
#include "FormTeardown.h"
#include "GuiSteps.h"
#include "ModalDriver.h"
#include "ReportTestData.h"
#include "SchemaFixture.h"
#include "ScriptedMessages.h"

#include "admin/SettingProgramUnit.h"
#include "admin/UserLevelUnit.h"
#include "admin/UserUnit.h"
#include "framework/DataTransForm.h"
#include "framework/FormRoutines.h"
#include "framework/TransaksiForm.h"
#include "inventaris/codes/CodeForm.h"
#include "framework/DateEdit.h"
#include "admin/RiwayatUnit.h"
#include "inventaris/life/MaintenanceDialog.h"
#include "inventaris/life/MoveDialog.h"
#include "inventaris/register/RegisterScreens.h"
#include "regulasi/RegulasiScreens.h"
#include "shell/ProgramScreens.h"
#include "shell/MenuUtamaUnit.h"
#include "shell/StatusPanels.h"
#include "surat/LetterScreens.h"
#include "surat/LinesLetterScreens.h"
#include "admin/KaryawanUnit.h"

#include "report/layout/ReportLayout.h"
#include "report/output/PageOutput.h"
#include "report/widgets/ReportPreview.h"

#include "auth/Rights.h"
#include "company/Company.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "maintenance/SampleData.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTableView>
#include <QLineEdit>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace TestSupport;

class TScreenshots : public QObject {
    Q_OBJECT
public:
    // The main window's actions open the program's screens, as in the program.
    TScreenshots() { RegisterProgramScreens(); }

private:
    std::unique_ptr<TSchemaFixture> FFixture;
    std::unique_ptr<TScriptedMessages> FMessages;
    QString FFolder;

    void Save(QWidget *widget, const QString &name)
    {
        const QString file = FFolder + "/" + name;
        QVERIFY2(widget->grab().save(file), qPrintable(file));
        qInfo("screenshot: %s", qPrintable(file));
    }

    template <class T>
    T *Show(TfrmBase *(*show)(QAction *), const QSize &size)
    {
        auto *form = qobject_cast<T *>(show(nullptr));
        if (form) {
            form->resize(size);
            ShowActive(form);
        }
        return form;
    }

private slots:
    void initTestCase()
    {
        FFolder = qEnvironmentVariable("INV_SCREENSHOT_DIR", TempFolder());
        QDir().mkpath(FFolder);
        // The printed lists read the templates of the "report" folder beside the program: here
        // the ones kept in the sources.
        const QString reports = QCoreApplication::applicationDirPath() + "/report";
        if (qEnvironmentVariableIsSet("INV_SOURCE_DIR") && !QFileInfo::exists(reports))
            QFile::link(qEnvironmentVariable("INV_SOURCE_DIR") + "/resources/report", reports);
        FFixture = std::make_unique<TSchemaFixture>("shots", [](TTestDatabase &db) {
            db.Exec("insert into user_level (idlevel, namalevel) values (2, 'Kasir'), (5, 'Gudang')");
            db.Exec("insert into user (iduser, uname, nama, pwd, idlevel, aktif) values "
                    "(2, 'kasir', 'Kasir Satu', md5('kasir'), 2, 1), "
                    "(3, 'gudang', 'Petugas Gudang', md5('lama'), 5, 1)");
        });
    }

    void init()
    {
        FMessages = std::make_unique<TScriptedMessages>();
        QVERIFY(FFixture->Begin());
        LogInAs(1, 1);
    }

    void cleanup()
    {
        EndDatabaseTest();
        FMessages.reset();
    }

    // The main window on the Inventarisasi page of the ribbon, at the smallest screen, a laptop's
    // and a large one: every button of the page shows.
    void MainWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("file");
        QTest::newRow("1024x768") << QSize(1024, 768) << "main-window-1024.png";
        QTest::newRow("1366x768") << QSize(1366, 768) << "main-window-1366.png";
        QTest::newRow("1280x800") << QSize(1280, 800) << "main-window.png";
    }
    void MainWindow()
    {
        QFETCH(QSize, size);
        QFETCH(QString, file);
        TfrmMenuUtama window;
        window.setProperty("companyName", "RS Contoh Sehat");
        window.UpdateCaption();
        LogInAs(1, 1); // the new main window starts logged out
        window.SetLoginState(true);
        window.statMain->SetPanelText(0, "Terhubung");
        window.UpdateClock();
        window.pagerMenu->setCurrentIndex(5);
        window.resize(size);
        window.Action("_Barang")->trigger();
        Save(&window, file);
    }

    // The first show of the main window offers the login (declined here, then the test's user is
    // logged in); a code screen is then opened and one of its rows edited.
    void CodeScreen()
    {
        TfrmMenuUtama main;
        bool loginOffered = false;
        WhenModal<QDialog>([&](QDialog *login) {
            loginOffered = true;
            login->reject();
        });
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QTRY_VERIFY(loginOffered);
        LogInAs(1, 1);
        main.setProperty("companyName", "RSUD Contoh");
        main.SetLoginState(true);
        main.showNormal();
        main.resize(1280, 800);
        main.pagerMenu->setCurrentIndex(5);
        main.Action("_KodeSubSubKelompok")->trigger();
        auto *form = qobject_cast<TfrmInvCode *>(FindForm("TfrmInv_SubSubKelompokBarang"));
        QVERIFY(form);
        form->act_Edit->trigger();
        QCoreApplication::processEvents();
        Save(&main, "code-screen.png");
        form->qryDaftar->Cancel();
    }

    // The register at the smallest and a large screen: the list's button strip (import, labels,
    // moves, condition, disposal) and the detail panel's buttons must all show.
    void Register_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("file");
        QTest::newRow("1024x768") << QSize(1024, 700) << "register-1024.png";
        QTest::newRow("1280x800") << QSize(1280, 760) << "register.png";
        QTest::newRow("1366x768") << QSize(1366, 700) << "register-1366.png";
        QTest::newRow("1600x1000") << QSize(1600, 940) << "register-1600.png";
    }
    void Register()
    {
        QFETCH(QSize, size);
        QFETCH(QString, file);
        std::unique_ptr<TfrmInvRegister> form(CreateRegisterForm(BarangRegister()));
        form->OpenRegister();
        form->resize(size);
        ShowActive(form.get());
        form->act_Insert->trigger();
        Save(form.get(), file);
        form->qryDaftar->Cancel();
    }

    // The equipment register of the sample hospital with assessed conditions: the "Kondisi"
    // column, and the list narrowed to the badly damaged assets by the choice beside the row count.
    void RegisterConditions()
    {
        FillSampleData(*KvDB(), true, false);
        FFixture->Db().Exec("INSERT INTO inv_kondisi (register, idbarang, tanggal, kondisi) SELECT"
                            " 'inv_peralatanmesin', idbarang, '2025-02-03', ELT(1 + idbarang MOD 4, 'Baik', 'Kurang Baik',"
                            " 'Rusak Berat', 'Baik') FROM inv_peralatanmesin WHERE idbarang MOD 5 <> 0");
        LogInAs(1, 1);
        std::unique_ptr<TfrmInvRegister> form(CreateRegisterForm(BarangRegister()));
        form->OpenRegister();
        form->resize(1280, 760);
        ShowActive(form.get());
        form->dbgDaftar->horizontalScrollBar()->setValue(form->dbgDaftar->horizontalScrollBar()->maximum());
        Save(form.get(), "register-kondisi.png");
        form->cbxFilterKondisi->setCurrentText("Rusak Berat");
        Save(form.get(), "register-kondisi-rusak-berat.png");
    }

    // Every register's printed list ("Cetak") of the sample hospital, written as a PDF beside the
    // pictures, for a look at the columns, the letterhead and the page breaks.
    void RegisterPrints_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("peralatan") << 0;
        QTest::newRow("tanah") << 1;
        QTest::newRow("medis") << 2;
        QTest::newRow("ruangan") << 3;
        QTest::newRow("konstruksi") << 4;
    }
    void RegisterPrints()
    {
        QFETCH(int, which);
        const TAssetRegister *registers[] = {&BarangRegister(), &TanahRegister(), &MedisNonMedisRegister(),
                                                   &RuanganRegister(), &KonstruksiRegister()};
        const TAssetRegister &desc = *registers[which];
        FillSampleData(*KvDB(), true, false);
        LoadCompanyProfile();
        LogInAs(1, 1);
        std::unique_ptr<TfrmInvRegister> form(CreateRegisterForm(desc));
        form->OpenRegister();
        form->resize(1280, 760);
        ShowActive(form.get());
        form->act_Cetak->trigger();
        QTest::qWait(1500); // the list's rows arrive in the background
        const auto previews = form->findChildren<TReportPreview *>();
        QVERIFY2(previews.size() == 1, qPrintable(FMessages->Texts().join(" / ")));
        QVERIFY(previews.first()->Model());
        QFile dump(FFolder + "/list-" + desc.table + ".txt");
        if (dump.open(QIODevice::WriteOnly))
            dump.write(previews.first()->Model()->Dump().toUtf8());
        QString error;
        QVERIFY2(ExportPdf(*previews.first()->Model(), FFolder + "/list-" + desc.table + ".pdf", &error),
                 qPrintable(error));
    }

    // The move screen of two sample assets of one room, and the change history after a change
    // of a unit, at a small and a laptop screen's size.
    void MoveAndHistory_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("1024x768") << QSize(1020, 640) << "1024";
        QTest::newRow("1366x768") << QSize(1362, 640) << "1366";
    }
    void MoveAndHistory()
    {
        QFETCH(QSize, size);
        QFETCH(QString, suffix);
        FillSampleData(*KvDB(), true, false);
        LoadCompanyProfile();
        LogInAs(1, 1);
        const QString first = KvDB()->GetValue("SELECT MIN(idbarang) FROM inv_ruang", ftInteger).toString();
        const QString second = KvDB()->GetValue("SELECT MIN(idbarang) FROM inv_ruang WHERE idbarang > " + first +
                                                    " AND namaruang = (SELECT namaruang FROM inv_ruang WHERE idbarang = " +
                                                    first + ")",
                                                ftInteger)
                                   .toString();
        TfrmInv_Mutasi move("inv_ruang", {first.toInt(), second.toInt()});
        ShowActive(&move);
        Save(&move, "mutasi-" + suffix + ".png");
        move.close();
        KvDB()->ExecSQL("UPDATE inv_peralatanmesin SET kodesatuankerja = (SELECT MAX(kode) FROM inv_satuankerja),"
                        " kodesubsatuankerja = (SELECT MIN(s.kode) FROM inv_subsatuankerja s WHERE s.kodesatuankerja ="
                        " (SELECT MAX(kode) FROM inv_satuankerja)) WHERE idbarang = (SELECT * FROM (SELECT MIN(idbarang)"
                        " FROM inv_peralatanmesin) x)");
        auto *history = Show<TfrmRiwayat>(ShowRiwayat, size);
        QVERIFY(history);
        Save(history, "riwayat-" + suffix + ".png");
    }

    // The maintenance log of a sample asset, an entry typed in with the keyboard.
    void MaintenanceLog()
    {
        FillSampleData(*KvDB(), true, false);
        LogInAs(1, 1);
        TfrmInv_Pemeliharaan log("inv_peralatanmesin", 1);
        ShowActive(&log);
        log.edtTanggal->setFocus();
        QTest::keyClick(log.edtTanggal, Qt::Key_Return);
        log.cboJenis->lineEdit()->selectAll();
        QTest::keyClicks(log.cboJenis->lineEdit(), "Perbaikan");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "CV Sejuk Abadi");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "1250000");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "Ganti aki");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Save(&log, "maintenance-log.png");
    }

    // The program settings of the sample hospital on "Default Setting": the director's name and,
    // reached from it by Tab, the NIP printed under it.
    void ProgramSettings()
    {
        FillSampleData(*KvDB(), true, false);
        TfrmSettingProgram form;
        ShowActive(&form);
        form.pgcSetting->setCurrentIndex(3);
        form.edtDirektur->setFocus();
        QTest::keyClick(form.edtDirektur, Qt::Key_Tab);
        QVERIFY(form.edtNIPDirektur->hasFocus());
        Save(&form, "setting-program-default.png");
    }

    void UserScreen()
    {
        auto *form = Show<TfrmDataUser>(ShowUsers, QSize(1000, 640));
        QVERIFY(form);
        form->act_Insert->trigger();
        Type(form->edtUsername, "budi");
        Type(form->edtNama, "Budi Santoso");
        form->cbxLevelAkses->setCurrentIndex(form->cbxLevelAkses->findText("Gudang"));
        Type(form->edtPassword, "abc");
        Save(form, "user.png");
        form->qryDaftar->Cancel();
    }

    void LevelScreen()
    {
        EnsureLevelRights(*KvDB(), 5);
        FFixture->Db().Exec("update user_hakakses set status = 1, cetak = 1 where idlevel = 5 and idmenu in (1, 2, 4, 52)");
        FFixture->Db().Exec("update user_hakakses set status = null where idlevel = 5 and idmenu = 3");
        auto *form = Show<TfrmDataUserLevel>(ShowUserLevels, QSize(1100, 700));
        QVERIFY(form);
        QVERIFY(form->qryDaftar->Locate("idlevel", {"5"}));
        form->btnSetting->click();
        QCoreApplication::processEvents();
        Save(form, "userlevel.png");
    }

    // The regulation list with its lines, and the entry forms of a regulation, an SOP and an
    // agreement, at the smallest supported screen and a larger one.
    void Documents_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x768") << QSize(1024, 700);
        QTest::newRow("1280x800") << QSize(1280, 760);
    }
    void Documents()
    {
        QFETCH(QSize, size);
        const QString suffix = QString("-%1.png").arg(size.width());
        TTestDatabase &db = FFixture->Db();
        db.Exec("INSERT INTO adm_reg_1 (id, no, nomor, instansi, tgldibuat, judul, iduser) VALUES"
                " (1, 1, '001/Per.Dir/RSU/I/2024', 'RSU', '2024-01-08', 'Jam Kerja Pegawai', 1),"
                " (2, 2, '002/Per.Dir/RSU/III/2024', 'RSU', '2024-03-14', 'Tata Tertib Ruang Rawat Inap', 1)");
        db.Exec("INSERT INTO adm_reg_1_dtl (id_header, idx, jenis, keterangan) VALUES"
                " (2, 1, 'menimbang', 'bahwa ketertiban ruang rawat inap perlu dijaga'),"
                " (2, 2, 'menimbang', 'bahwa perlu ditetapkan dengan peraturan direktur'),"
                " (2, 1, 'mengingat', 'Undang-Undang Nomor 44 Tahun 2009 tentang Rumah Sakit'),"
                " (2, 1, 'menetapkan', 'Peraturan Direktur tentang Tata Tertib Ruang Rawat Inap')");
        db.Exec("INSERT INTO adm_reg_6 (id, no, unit, tglterbit, judul, jenis, nomor, pihak1wn) VALUES"
                " (1, 1, 'RSU', '2024-02-01', 'Kerja Sama', 'INTERNAL', '001/S.PER-INT/RSU/II/2024', 'Indonesia')");
        KvDB()->SetServerTime(QDateTime(QDate(2024, 3, 14), QTime(9, 0)));

        TfrmDataTrans *list = ShowDocumentList(*RegulationScreen("adm_reg_1"));
        list->setParent(nullptr);
        list->resize(size);
        ShowActive(list);
        list->qryDaftar->Last();
        QCoreApplication::processEvents();
        Save(list, "regulation-list" + suffix);
        list->SetOptionsShown(false);
        QCoreApplication::processEvents();
        Save(list, "regulation-list-rolled-in" + suffix);

        const QList<QPair<QString, QVariant>> entries = {
            {"adm_reg_1", 2}, {"adm_reg_5", QVariant()}, {"adm_reg_6", QVariant()}, {"adm_reg_4", QVariant()}};
        for (const auto &entry : entries) {
            std::unique_ptr<TfrmTransaksi> form(CreateEntryForm(*RegulationScreen(entry.first), entry.second));
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            form->resize(form->size().boundedTo(size));
            ShowActive(form.get());
            if (auto *unit = qobject_cast<QLineEdit *>(form->Editor("edtInstansi")); unit && entry.second.isNull())
                Type(unit, "RSU");
            QCoreApplication::processEvents();
            Save(form.get(), "entry-" + entry.first + suffix);
        }
    }

    // The ordinary letters' list at the smallest supported screen, a stored letter in its entry
    // form and a new travel order, the kind with the most fields.
    void Letters()
    {
        TTestDatabase &db = FFixture->Db();
        db.Exec("insert into karyawan (idkaryawan, nik, nama) values (1, 'K001', 'Budi Santoso')");
        db.Exec("insert into a_suratbiasa (id, no, tglterbit, unit, perihal, tempat, nomor, idpembuat, isi, tembusan, "
                "lampiran, kepada, iduser) values (1, 1, '2024-03-14 09:00:00', 'RSU', 'Undangan Rapat Koordinasi', "
                "'Aula Lantai 2', '001/DIR/RSU/III/2024', 1, 'Dengan hormat,\nmohon hadir pada rapat koordinasi.', "
                "'1. Direktur\n2. Arsip', '-', 'Kepala Ruang Rawat Inap', 1)");
        KvDB()->SetServerTime(QDateTime(QDate(2024, 3, 14), QTime(9, 0)));
        std::unique_ptr<TfrmDataTrans> list(ShowDocumentList(*LetterScreen("a_suratbiasa")));
        list->setParent(nullptr);
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->resize(1024, 700);
        ShowActive(list.get());
        QCoreApplication::processEvents();
        Save(list.get(), "letter-list.png");

        std::unique_ptr<TfrmTransaksi> letter(CreateEntryForm(*LetterScreen("a_suratbiasa"), 1));
        letter->setAttribute(Qt::WA_DeleteOnClose, false);
        ShowActive(letter.get());
        Save(letter.get(), "letter-entry.png");
        std::unique_ptr<TfrmTransaksi> travel(CreateEntryForm(*LetterScreen("suratperjalanandinas"), QVariant()));
        travel->setAttribute(Qt::WA_DeleteOnClose, false);
        ShowActive(travel.get());
        Save(travel.get(), "letter-travel.png");
        // Letters with lines: a new disposition sheet (its default instructions) and a new
        // attendance list; a new incoming letter.
        for (const QString &table :
             {QStringLiteral("n_lembardisposisi"), QStringLiteral("r_daftarhadir"), QStringLiteral("surat_masuk")}) {
            std::unique_ptr<TfrmTransaksi> form(CreateEntryForm(*LetterScreen(table), QVariant()));
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            ShowActive(form.get());
            Save(form.get(), "letter-" + table + ".png");
        }
        // Person lines with their look-up buttons (an attendance list of two directors) and the
        // meeting results' two pages, at the smallest supported screen and a common one.
        db.Exec("insert into karyawan (idkaryawan, nik, nama) values (2, 'K002', 'Siti Aminah'), "
                "(3, 'K003', 'Agus Salim')");
        for (const QSize &size : {QSize(1024, 700), QSize(1366, 740)}) {
            const QString suffix = QString("-%1.png").arg(size.width());
            std::unique_ptr<TfrmTransaksi> members(CreateEntryForm(*LetterScreen("r_daftarhadir"), QVariant()));
            members->setAttribute(Qt::WA_DeleteOnClose, false);
            members->resize(members->size().boundedTo(size));
            for (int id : {2, 3}) {
                TDataKaryawan employee;
                employee.IdKaryawan = id;
                employee.Nama = id == 2 ? "Siti Aminah" : "Agus Salim";
                employee.Jabatan = "Wakil Direktur";
                SetLinePerson(*members, employee);
            }
            ShowActive(members.get());
            QCoreApplication::processEvents();
            Save(members.get(), "letter-attendance-lines" + suffix);
            std::unique_ptr<TfrmTransaksi> results(CreateEntryForm(*LetterScreen("hasilpertemuan"), QVariant()));
            results->setAttribute(Qt::WA_DeleteOnClose, false);
            results->resize(results->size().boundedTo(size));
            ShowActive(results.get());
            results->pgcLines->setCurrentIndex(1);
            results->act_Insert->trigger();
            QCoreApplication::processEvents();
            Save(results.get(), "letter-meeting-results" + suffix);
        }
    }

    void ReportPreview()
    {
        std::unique_ptr<TReportData> data(NewDepreciationData(80));
        TReportSources sources;
        sources.Main = data.get();
        sources.Alias = QStringLiteral("Nota");
        sources.VariableNames = CompanyVariableNames();
        sources.VariableValues = CompanyVariableValues();
        TReportPreview preview;
        preview.resize(700, 500);
        preview.show();
        preview.SetModel(QSharedPointer<TPageModel>::create(BuildReport(DepreciationTemplate("F4", true), sources)));
        Save(&preview, "report-preview.png");
    }
};

QTEST_MAIN(TScreenshots)
#include "Screenshots.moc"
