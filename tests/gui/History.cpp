// The change history on screen: "Riwayat" (Ctrl+H) on a list shows the current row's changes
// with old and new values side by side; the administrators' history screen opens for level 1
// only, filters by text, names tables, columns and codes as the screens do (the stored text as
// the tool tip), and removes old history only after its question.
#include "FormTeardown.h"
#include "GuiSteps.h"
#include "ModalDriver.h"
#include "SchemaFixture.h"
#include "ScriptedMessages.h"

#include "admin/KaryawanUnit.h"
#include "admin/RiwayatUnit.h"
#include "framework/DataTransForm.h"
#include "framework/FormRoutines.h"
#include "framework/RowHistory.h"

#include "auth/User.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"
#include "history/ChangeHistory.h"
#include "regulasi/RegulasiScreens.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace TestSupport;

namespace {

// The cells of a history grid's rows, joined by "|", for the named columns; the edit stamp's
// rows (the server's time) are left out.
QStringList GridRows(QTableView *grid, const QStringList &fields)
{
    auto *model = qobject_cast<TDatasetModel *>(grid->model());
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, model->ColumnOfField("kolom")).data().toString() == "tgledit")
            continue;
        QStringList cells;
        for (const QString &field : fields)
            cells << model->index(r, model->ColumnOfField(field)).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

} // namespace

class THistoryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;
    TTestDatabase *FDb = nullptr;
    std::unique_ptr<TScriptedMessages> FMessages;

    void LogIn(int idlevel)
    {
        TUser &user = LogInAs(1, idlevel, false);
        for (int m = 1; m <= ModuleCount; ++m)
            user.hakakses[size_t(m)] = THakSet::All();
        SetHistorySession(*KvDB(), user);
    }

private slots:
    void initTestCase()
    {
        FFixture = std::make_unique<TSchemaFixture>("history_gui", [](TTestDatabase &db) {
            db.Exec("insert into karyawan (idkaryawan, nik, nama) values (1, 'K001', 'Budi Santoso'), "
                    "(2, 'K002', 'Citra Lestari')");
        });
        FDb = &FFixture->Db();
        InstallRowHistoryNames(); // as the program does at start
    }

    void init()
    {
        FMessages = std::make_unique<TScriptedMessages>();
        QVERIFY(FFixture->Begin());
        FDb->Exec("delete from riwayat");
    }

    void cleanup()
    {
        FailPendingModals();
        EndDatabaseTest();
        FMessages.reset();
    }

    void RowHistoryOfTheCurrentRow()
    {
        LogIn(1);
        KvDB()->ExecSQL("update karyawan set nama = 'Budi S.' where idkaryawan = 1");
        KvDB()->ExecSQL("update karyawan set nama = 'Citra L.', alamat = 'Jl. Mawar' where idkaryawan = 2");
        auto *form = qobject_cast<TfrmDataKaryawan *>(ShowKaryawan(nullptr));
        QVERIFY(form);
        ShowActive(form);
        QVERIFY(form->pmDaftar->actions().contains(form->act_Riwayat));
        QVERIFY(form->qryDaftar->Locate("idkaryawan", {2}));
        QVERIFY(form->act_Riwayat->isEnabled());
        QStringList shown;
        WhenModal<TfrmRowHistory>([&](TfrmRowHistory *history) {
            shown = GridRows(history->dbgRiwayat, {"uname", "aksi", "kolom", "lama", "baru"});
            history->btnClose->click();
        });
        form->dbgDaftar->setFocus();
        QTest::keyClick(form->dbgDaftar, Qt::Key_H, Qt::ControlModifier);
        // Fields by the labels of their screen.
        QCOMPARE(shown, QStringList({"admin|Ubah|Nama|Citra Lestari|Citra L.", "admin|Ubah|Alamat||Jl. Mawar"}));
    }

    // A document's history holds its lines' changes too.
    void RowHistoryOfADocument()
    {
        LogIn(1);
        const QString date = KvDB()->ServerTime().date().toString("yyyy-MM-dd") + " 09:00:00";
        KvDB()->ExecSQL("insert into adm_reg_1 (id, no, nomor, instansi, tgldibuat, judul, iduser) "
                        "values (5, 1, '001/Per.Dir/RSU/I/2024', 'RSU', '" + date + "', 'Tata Tertib', 1)");
        KvDB()->ExecSQL("insert into adm_reg_1_dtl (id_header, idx, jenis, keterangan) values (5, 1, 'menimbang', 'a')");
        KvDB()->ExecSQL("update adm_reg_1_dtl set keterangan = 'b' where id_header = 5");
        KvDB()->ExecSQL("update adm_reg_1 set judul = 'Tata Tertib Baru' where id = 5");
        std::unique_ptr<TfrmDataTrans> list(new TfrmDataTrans(RegulationScreens().at(0)));
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        ShowActive(list.get());
        list->act_Refresh->trigger(); // the list of the current year
        QVERIFY(list->qryDaftar->Locate("id", {5}));
        QVERIFY(list->act_Riwayat->isEnabled());
        QStringList shown;
        WhenModal<TfrmRowHistory>([&](TfrmRowHistory *history) {
            shown = GridRows(history->dbgRiwayat, {"tabel", "kunci", "aksi", "kolom", "baru"});
            history->btnClose->click();
        });
        list->act_Riwayat->trigger();
        QCOMPARE(shown.mid(0, 2), QStringList({"Data Peraturan Direktur|5|Ubah|Judul|Tata Tertib Baru",
                                               "Data Peraturan Direktur - Baris|5|1|menimbang|Ubah|Keterangan|b"}));
        QCOMPARE(shown.size(), 2 + 4 + 7); // and the two inserts
    }

    void GlobalHistoryForAdministratorsOnly_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("opens");
        QTest::newRow("administrator") << 1 << true;
        QTest::newRow("other level with every right") << 2 << false;
    }
    void GlobalHistoryForAdministratorsOnly()
    {
        QFETCH(int, level);
        QFETCH(bool, opens);
        LogIn(level);
        TfrmBase *form = nullptr;
        try {
            form = ShowRiwayat(nullptr);
        } catch (const std::exception &) {
        }
        QCOMPARE(form != nullptr, opens);
        QCOMPARE(FMessages->Texts(), opens ? QStringList{} : QStringList{"Anda tidak diperkenankan mengakses menu ini"});
    }

    // The history screen speaks the screens' language: the register's caption for its table, the
    // field's label for its column, the unit's name for its code, the document kind's caption
    // for its header table; an auditor still finds the stored text as the cell's tool tip. The
    // table filter offers the captions.
    void GlobalHistoryShowsTheScreensNames()
    {
        LogIn(1);
        for (const char *sql : {"insert into inv_satuankerja (kode, nama) values ('16', 'Dinas Kesehatan'), ('17', 'Instalasi Farmasi')",
                                "insert into inv_subsatuankerja (kodesatuankerja, kode, nama) values ('16', '01', 'Umum'),"
                                " ('17', '01', 'Gudang')",
                                "insert into inv_pemilikbarang (kode, nama) values ('12', 'Pemda')",
                                "insert into inv_tahunbarang (kode, nama) values ('T', '2020')"})
            KvDB()->ExecSQL(sql);
        KvDB()->ExecSQL("insert into inv_peralatanmesin (idbarang, kodegolongan, kodebidang, kodekelompok, kodesubkelompok,"
                        " kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi, kodeunitbidang,"
                        " kodetahunpembelian, kodesatuankerja, kodesubsatuankerja, nomorregister, nama, kodeskpd)"
                        " values (9, '02', '03', '01', '01', '001', '12', '33', '02', '01', '01', 'T', '16', '01', '0001',"
                        " 'Nebulizer', '1')");
        FDb->Exec("delete from riwayat");
        KvDB()->ExecSQL("update inv_peralatanmesin set kodesatuankerja = '17', nama = 'Nebulizer Anak' where idbarang = 9");
        const QString date = KvDB()->ServerTime().date().toString("yyyy-MM-dd") + " 09:00:00";
        KvDB()->ExecSQL("insert into adm_reg_1 (id, no, nomor, instansi, tgldibuat, judul, iduser) "
                        "values (5, 1, '001/Per.Dir/RSU/I/2024', 'RSU', '" + date + "', 'Tata Tertib', 1)");
        auto *form = qobject_cast<TfrmRiwayat *>(ShowRiwayat(nullptr));
        QVERIFY(form);
        ShowActive(form);
        const QStringList shown = GridRows(form->dbgDaftar, {"tabel", "kunci", "kolom", "lama", "baru"});
        QVERIFY2(shown.contains("Peralatan dan Mesin Inventaris|9|Sub Unit Satuan Kerja|Dinas Kesehatan (16)|"
                                "Instalasi Farmasi (17)"),
                 qPrintable(shown.join('\n')));
        QVERIFY2(shown.contains("Peralatan dan Mesin Inventaris|9|Nama|Nebulizer|Nebulizer Anak"), qPrintable(shown.join('\n')));
        QVERIFY2(shown.contains("Data Peraturan Direktur|5|Nomor||001/Per.Dir/RSU/I/2024"), qPrintable(shown.join('\n')));
        // The stored texts stay reachable.
        auto *model = qobject_cast<TDatasetModel *>(form->dbgDaftar->model());
        int unitRow = -1;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, model->ColumnOfField("kolom")).data().toString() == "Sub Unit Satuan Kerja")
                unitRow = r;
        QVERIFY(unitRow >= 0);
        auto tip = [&](const char *field) { return model->index(unitRow, model->ColumnOfField(field)).data(Qt::ToolTipRole).toString(); };
        QCOMPARE(tip("tabel"), QString("Tersimpan: inv_peralatanmesin"));
        QCOMPARE(tip("kolom"), QString("Tersimpan: kodesatuankerja"));
        QCOMPARE(tip("baru"), QString("Tersimpan: 17"));
        QCOMPARE(tip("kunci"), QString());
        // The table filter, chosen by keyboard under its caption, filters by the table.
        // Typed letters find the first caption; the arrow keys go on from there (a space would
        // open the list).
        const int interval = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(60000); // one search however slowly the keys come
        form->cbxTabel->setFocus();
        QTest::keyClicks(form->cbxTabel, "Data");
        QApplication::setKeyboardInputInterval(interval);
        QVERIFY(form->cbxTabel->currentText().startsWith("Data "));
        for (int i = 0; i < form->cbxTabel->count() && form->cbxTabel->currentText() != "Data Peraturan Direktur"; ++i)
            QTest::keyClick(form->cbxTabel, Qt::Key_Down);
        QCOMPARE(form->cbxTabel->currentText(), QString("Data Peraturan Direktur"));
        QTest::mouseClick(form->btnTampilkan, Qt::LeftButton);
        const QStringList filtered = GridRows(form->dbgDaftar, {"tabel"});
        QVERIFY(!filtered.isEmpty());
        QCOMPARE(filtered.filter("Data Peraturan Direktur").size(), filtered.size());
    }

    void GlobalHistoryFiltersAndHousekeeping()
    {
        LogIn(1);
        KvDB()->ExecSQL("update karyawan set nama = 'Budi S.' where idkaryawan = 1");
        KvDB()->ExecSQL("update karyawan set nama = 'Citra L.' where idkaryawan = 2");
        auto *form = qobject_cast<TfrmRiwayat *>(ShowRiwayat(nullptr));
        QVERIFY(form);
        ShowActive(form);
        // The user filter takes a name of a dozen letters before its list is filled.
        QVERIFY2(form->cbxUser->lineEdit()->width() >= form->cbxUser->fontMetrics().horizontalAdvance("administrator"),
                 qPrintable(QString::number(form->cbxUser->width())));
        QCOMPARE(GridRows(form->dbgDaftar, {"tabel", "kunci", "baru"}),
                 QStringList({"Data Karyawan|2|Citra L.", "Data Karyawan|1|Budi S."}));
        form->edtTeks->setText("budi");
        form->btnTampilkan->click();
        QCOMPARE(GridRows(form->dbgDaftar, {"tabel", "kunci", "baru"}), QStringList{"Data Karyawan|1|Budi S."});
        QVERIFY(form->act_Cetak->isEnabled());
        // The question answered No removes nothing.
        FDb->Exec("insert into riwayat (waktu, uname, tabel, kunci, aksi, perubahan) "
                  "values (now() - interval 6 year, 'lama', 'karyawan', '1', 'U', '{}')");
        form->spnTahun->setValue(5);
        FMessages->Answer(false);
        form->btnHapusLama->click();
        QCOMPARE(FDb->Scalar("select count(*) from riwayat"), QString("3"));
        FMessages->Answer(true);
        form->btnHapusLama->click();
        QCOMPARE(FDb->Scalar("select count(*) from riwayat where uname = 'lama'"), QString("0"));
        QCOMPARE(FDb->Scalar("select count(*) from riwayat"), QString("2"));
    }
};

QTEST_MAIN(THistoryTest)
#include "History.moc"
