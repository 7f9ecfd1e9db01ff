// The move screen reached from a register's "Mutasi" button (where it starts, the rooms it offers),
// the hand-over report of a move (the moved assets, the number, the destination and both
// employees with their NIP, rendered to PDF) and the list of disposed assets.
#include "FormTeardown.h"
#include "GuiSteps.h"
#include "ModalDriver.h"
#include "SchemaFixture.h"
#include "ScriptedMessages.h"
#include "TestServer.h"

#include "inventaris/life/AsetDihapusUnit.h"
#include "inventaris/life/MoveDialog.h"
#include "inventaris/life/MovePrint.h"
#include "inventaris/register/RegisterScreens.h"
#include "shell/AppFolders.h"

#include "auth/User.h"
#include "catalogue/AssetDisposal.h"
#include "catalogue/AssetMove.h"
#include "catalogue/AssetRegister.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/Messages.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace TestSupport;

namespace {

// Builds the INSERT for one asset of inv_ruang with fixed classification codes under unit "01".
// QString::arg with several arguments fills %1 to %4 by number, not by position, so %3 (the sub
// unit) comes from sub even though it appears first in the text.
QString Room(const QString &reg, const QString &name, const QString &sub = "01", const QString &room = "Poli Anak")
{
    return QString("INSERT INTO inv_ruang (kodegolongan, kodebidang, kodekelompok, kodesubkelompok, kodesubsubkelompok,"
                   " kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang, kodetahunpembelian,"
                   " kodesatuankerja, kodesubsatuankerja, nomorregister, nama, kondisi, namaruang, kodeskpd) VALUES ("
                   "'02', '03', '01', '01', '001', '12', '33', '02', '01', '01', 'T', '01', '%3', '%1', '%2', 'Baik',"
                   " '%4', '1')")
        .arg(reg, name, sub, room);
}

// An asset of the equipment register in the sub unit given.
QString Equipment(const QString &reg, const QString &sub)
{
    // %1 is the register number and %2 the sub unit, with the unit fixed at "01". This lets a test
    // choose the sub unit the move screen must start at.
    return QString("INSERT INTO inv_peralatanmesin (kodegolongan, kodebidang, kodekelompok, kodesubkelompok,"
                   " kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang,"
                   " kodetahunpembelian, kodesatuankerja, kodesubsatuankerja, nomorregister, nama, kodeskpd, harga)"
                   " VALUES ('02', '03', '01', '01', '001', '12', '33', '02', '01', '01', 'T', '01', '%2', '%1',"
                   " 'Nebulizer', '1', 2500000)")
        .arg(reg, sub);
}

} // namespace

class TAssetMoveTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;
    // The message sink is installed in initTestCase and removed in cleanupTestCase before this
    // member is destroyed with the test object.
    TScriptedMessages FMessages;
    // Held here rather than inside MoveAll so tests can still read the register's list after the
    // move screen has closed. It is released in cleanup or when MoveAll runs again.
    std::unique_ptr<TfrmInvRegister> FForm;

    // The register's screen with every row selected by Ctrl+A in its list, then "Mutasi" clicked;
    // check runs on the move screen while it is open.
    void MoveAll(const TAssetRegister &reg, const std::function<void(TfrmInv_Mutasi *)> &check)
    {
        // Resetting first destroys any form left by an earlier MoveAll in the same test.
        FForm.reset(CreateRegisterForm(reg));
        FForm->OpenRegister();
        FForm->resize(1280, 760);
        ShowActive(FForm.get());
        // Ctrl+A needs at least one row; with no rows, "Mutasi" would have nothing to move.
        QVERIFY(FForm->qryDaftar->RecordCount() > 0);
        FForm->dbgDaftar->setFocus();
        QTest::keyClick(FForm->dbgDaftar, Qt::Key_A, Qt::ControlModifier);
        // The handler must be registered before the click, because the click opens the move screen
        // modally and does not return until it closes.
        WhenModal<TfrmInv_Mutasi>(check);
        QTest::mouseClick(FForm->btnMutasi, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        SetMessages(&FMessages);
        CurrentUser().iduser = 1;
        CurrentUser().nama = "Budi Santoso";
        CurrentUser().fullaccess = true;
        SetAppFolders(qEnvironmentVariable("INV_SOURCE_DIR") + "/resources");
        // Seeds unit "01" with sub units "01" and "02", two positions, two employees whose NIPs
        // the hand-over report checks, and two rooms in sub unit "01" named "Poli Anak".
        FFixture = std::make_unique<TSchemaFixture>("mutasi", [](TTestDatabase &db) {
            for (const char *sql :
                 {"INSERT INTO inv_skpd (kode, nama) VALUES ('1', 'RSUD')",
                  "INSERT INTO inv_pemilikbarang (kode, nama) VALUES ('12', 'Pemda')",
                  "INSERT INTO inv_satuankerja (kode, nama) VALUES ('01', 'Dinkes')",
                  "INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('01', '01', 'Umum'),"
                  " ('01', '02', 'Instalasi Farmasi')",
                  "INSERT INTO inv_tahunbarang (kode, nama) VALUES ('T', '2020')",
                  "INSERT INTO jabatan (id, nama) VALUES (1, 'Pengurus Barang'), (2, 'Kepala Instalasi')",
                  "INSERT INTO karyawan (idkaryawan, nik, nama, idjabatan) VALUES"
                  " (1, '197001011995032001', 'Siti Aminah', 1), (2, '198205122006041002', 'Agus Salim', 2)"})
                db.Exec(sql);
            db.Exec(Room("0001", "Lemari Obat"));
            db.Exec(Room("0002", "Kursi Roda"));
        });
    }
    // Later tests count on the seeded data: HandOverReportListsTheMove expects exactly the two
    // seeded rooms even after MoveStartsWhereTheAssetsStand deleted them. Each test therefore
    // relies on Begin restoring that state.
    void init() { QVERIFY(FFixture->Begin()); }
    void cleanup()
    {
        FForm.reset();
        CloseEveryForm();
    }
    void cleanupTestCase()
    {
        // The message sink is removed and the main connection closed before the fixture that owns
        // the database is destroyed.
        SetMessages(nullptr);
        KvDB()->MainConnection()->Close();
        FFixture.reset();
    }

    // The list of disposed assets shows its amounts the Indonesian way, as every other list does,
    // not as the server's text ("7583000.0000").
    void DisposedAssetsListShowsAmounts()
    {
        const int id = FFixture->Db().Scalar("SELECT MIN(idbarang) FROM inv_ruang").toInt();
        FFixture->Db().Exec(QString("UPDATE inv_ruang SET harga = 7583000 WHERE idbarang = %1").arg(id));
        // Disposes the first room asset, priced at 7583000, with proceeds given as the text
        // "1250000.5".
        DisposeAsset(*KvDB(), {"inv_ruang", id, "SK 12/2024", QDate(2024, 6, 30), "Dijual", "1250000.5", QString()});
        TfrmInv_AsetDihapus form;
        form.OpenList();
        QCOMPARE(form.qryDaftar->RecordCount(), 1);
        const QAbstractItemModel *model = form.dbgDaftar->model();
        QStringList captions;
        // Columns are found by their captions, so the checks do not depend on column order.
        for (int c = 0; c < model->columnCount(); ++c)
            captions << model->headerData(c, Qt::Horizontal).toString();
        const int price = int(captions.indexOf("Harga"));
        const int proceeds = int(captions.indexOf("Hasil Penjualan"));
        QVERIFY(price >= 0 && proceeds >= 0);
        // Thousands are grouped with '.' and there are always two decimals after ','. For example
        // 1250000.5 is shown as "1.250.000,50".
        QCOMPARE(model->index(0, price).data().toString(), QString("7.583.000,00"));
        QCOMPARE(model->index(0, proceeds).data().toString(), QString("1.250.000,50"));
    }

    // The move screen starts at the selected assets' own work unit, sub unit and room: the place
    // they share, or the first selected one's when they stand in different places.
    void MoveStartsWhereTheAssetsStand_data()
    {
        QTest::addColumn<QString>("firstSub");
        QTest::addColumn<QString>("secondSub");
        QTest::addColumn<QString>("firstRoom");
        QTest::addColumn<QString>("secondRoom");
        QTest::newRow("shared place") << "02" << "02" << "Gudang Farmasi" << "Gudang Farmasi";
        QTest::newRow("different places") << "03" << "02" << "Ruang Rapat" << "Gudang Farmasi";
    }
    void MoveStartsWhereTheAssetsStand()
    {
        QFETCH(QString, firstSub);
        QFETCH(QString, secondSub);
        QFETCH(QString, firstRoom);
        QFETCH(QString, secondRoom);
        TTestDatabase &db = FFixture->Db();
        // Unit "00" also has a sub unit "01", so the expected unit value must carry both codes
        // ("01|03", not just "03"). Sub unit "03" is needed for the "different places" row.
        db.Exec("INSERT INTO inv_satuankerja (kode, nama) VALUES ('00', 'Direksi')");
        db.Exec("INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('00', '01', 'Direktur'),"
                " ('01', '03', 'Rekam Medis')");
        // Only the two rooms of this row remain, so Ctrl+A selects exactly them.
        db.Exec("DELETE FROM inv_ruang");
        db.Exec(Room("0003", "Lemari Arsip", firstSub, firstRoom));
        db.Exec(Room("0004", "Meja Kerja", secondSub, secondRoom));
        QString unit, room;
        bool roomShown = false;
        MoveAll(RuanganRegister(), [&](TfrmInv_Mutasi *dialog) {
            unit = dialog->cboUnit->currentData().toString();
            room = dialog->cboRuang->currentText();
            roomShown = dialog->cboRuang->isVisible();
            // Escape closes the move screen without saving anything, which the count of inv_mutasi
            // below confirms.
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        // A failed QVERIFY or QCOMPARE inside the handler returns only from the lambda, so
        // failures there are caught here.
        QVERIFY(!QTest::currentTestFailed());
        // The list shows the rows in the register's order: the first row is the first selected.
        const int first = FForm->qryDaftar->ValueAt(0, FForm->qryDaftar->FieldIndex("nomorregister")).toString() == "0003" ? 0 : 1;
        QCOMPARE(unit, "01|" + (first == 0 ? firstSub : secondSub));
        QCOMPARE(room, first == 0 ? firstRoom : secondRoom);
        QVERIFY(roomShown);
        QCOMPARE(FFixture->Db().Scalar("SELECT COUNT(*) FROM inv_mutasi").toInt(), 0);
    }

    // The equipment stands in rooms too: its move screen offers the rooms of the room inventory
    // (the list the KIR report offers, not free text), the room chosen by keyboard is kept with
    // the move, and the next move of the same asset starts in that room.
    void EquipmentMovesIntoAListedRoom()
    {
        TTestDatabase &db = FFixture->Db();
        // Adds a second room name beside the two seeded "Poli Anak" rooms, so the list must show
        // names from the room inventory.
        db.Exec(Room("0005", "Rak", "01", "Gudang Farmasi"));
        // The equipment stands in sub unit "02", which is where the move screen must start.
        db.Exec(Equipment("0001", "02"));
        QStringList offered;
        bool editable = true;
        MoveAll(BarangRegister(), [&](TfrmInv_Mutasi *dialog) {
            QVERIFY(dialog->cboRuang->isVisible());
            editable = dialog->cboRuang->isEditable();
            for (int i = 0; i < dialog->cboRuang->count(); ++i)
                offered << dialog->cboRuang->itemText(i);
            QCOMPARE(dialog->cboUnit->currentData().toString(), QString("01|02"));
            QTest::keyClicks(dialog->edtNomor, "031/BAST/2024");
            dialog->cboRuang->setFocus();
            // The room list is not editable, so typing "Poli" selects "Poli Anak" by keyboard
            // search rather than entering free text.
            QTest::keyClicks(dialog->cboRuang, "Poli");
            QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
        });
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(!editable);
        // An empty entry comes first, then each room name once, even though two seeded rooms share
        // "Poli Anak".
        QCOMPARE(offered, (QStringList{QString(), "Gudang Farmasi", "Poli Anak"}));
        // The move is read back through its header and detail rows. The new sub unit stays "02"
        // because only the room was chosen.
        QCOMPARE(db.Rows("SELECT CONCAT_WS('|', m.namaruang, d.ruanglama, d.ruangbaru, d.kodesubsatuankerjabaru)"
                         " FROM inv_mutasi m JOIN inv_mutasidetail d ON d.idmutasi = m.idmutasi WHERE d.register = 'inv_peralatanmesin'"),
                 QStringList{"Poli Anak|Poli Anak|02"});
        QString room;
        // A second move of the same equipment must open in the room it was just moved to.
        MoveAll(BarangRegister(), [&](TfrmInv_Mutasi *dialog) {
            room = dialog->cboRuang->currentText();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QCOMPARE(room, QString("Poli Anak"));
    }

    // Land and works stand in no room: their move screen has no room to choose.
    void LandHasNoRoomToMoveTo()
    {
        // Land in sub unit "02". Its move screen must still start at unit "01|02" while hiding the
        // room choice.
        FFixture->Db().Exec("INSERT INTO inv_tanah (kodegolongan, kodebidang, kodekelompok, kodesubkelompok,"
                            " kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang,"
                            " kodetahunpembelian, kodesatuankerja, kodesubsatuankerja, nomorregister, nama, kodeskpd)"
                            " VALUES ('02', '03', '01', '01', '001', '12', '33', '02', '01', '01', 'T', '01', '02', '0001',"
                            " 'Tanah Parkir', '1')");
        bool roomShown = true;
        QString unit;
        MoveAll(TanahRegister(), [&](TfrmInv_Mutasi *dialog) {
            roomShown = dialog->cboRuang->isVisible();
            unit = dialog->cboUnit->currentData().toString();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QVERIFY(!roomShown);
        QCOMPARE(unit, QString("01|02"));
    }

    void HandOverReportListsTheMove()
    {
        const QStringList ids = FFixture->Db().Rows("SELECT idbarang FROM inv_ruang ORDER BY idbarang");
        QCOMPARE(ids.size(), 2);
        // The move covers both seeded rooms into sub unit "02" ("Instalasi Farmasi"). Employees 1
        // and 2 are the seeded ones whose names and NIPs the report must show.
        const int move = MoveAssets(*KvDB(), {"027/BAST/2024", QDate(2024, 3, 14), "01", "02", "Gudang Farmasi", 1, 2, QString()},
                                    {{"inv_ruang", ids[0].toInt()}, {"inv_ruang", ids[1].toInt()}});
        const QString pdf = QDir(TempFolder()).filePath("bast.pdf");
        QString error;
        QVERIFY2(ExportMovePdf(*KvDB(), move, pdf, &error), qPrintable(error));
        QProcess text;
        // pdftotext writes the page text to standard output ("-"), and -layout keeps each line's
        // words together so the searches below find whole phrases.
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished(60000));
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        // The NIPs are expected in groups of 8, 6, 1 and 3 digits, e.g. "197001011995032001" as
        // "19700101 199503 2 001". The date 2024-03-14 is expected as "14 Maret 2024".
        for (const QString &expected :
             {QString("BERITA ACARA SERAH TERIMA BARANG"), QString("027/BAST/2024"), QString("14 Maret 2024"),
              QString("Lemari Obat"), QString("Kursi Roda"), QString("Gudang Farmasi"), QString("Instalasi Farmasi"),
              QString("Siti Aminah"), QString("Agus Salim"), QString("19700101 199503 2 001"),
              QString("19820512 200604 1 002"), QString("Kepala Instalasi")})
            QVERIFY2(page.contains(expected), qPrintable(expected + " missing in:\n" + page));
    }
};

QTEST_MAIN(TAssetMoveTest)
#include "AssetMove.moc"
