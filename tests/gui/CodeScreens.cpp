// The inventory code screens against a database made as "Buat Database" and the login upgrade
// leave it: every screen opens from its main-window action with its seeded rows, saving checks
// the required fields and reports the server's refusals, parents in use cannot be deleted, the
// parent look-ups write what was chosen (and nothing on Esc), and the province and regency rules.
#include "FormTeardown.h"
#include "GuiSteps.h"
#include "ModalDriver.h"
#include "SchemaFixture.h"
#include "ScriptedMessages.h"

#include "framework/FieldBinder.h"
#include "framework/FormRoutines.h"
#include "inventaris/codes/DataPropinsiUnit.h"
#include "inventaris/codes/CodeForm.h"
#include "inventaris/codes/CodeLookups.h"
#include "inventaris/codes/CodeScreens.h"
#include "inventaris/codes/LokasiUnit.h"
#include "shell/MenuUtamaUnit.h"
#include "shell/ProgramScreens.h"

#include "auth/User.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"
#include "util/Errors.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace TestSupport;

namespace {

// "control=text" pairs.
QMap<QString, QString> Pairs(const QStringList &list)
{
    QMap<QString, QString> result;
    for (const QString &item : list) {
        // Splits at the first '=' only, so "edtkode=08" gives key "edtkode" and value "08", while
        // "kodekelompok=" gives an empty value. Because QMap sorts by key, callers visit the pairs
        // in key order rather than list order, and a repeated key keeps its last value.
        const qsizetype at = item.indexOf('=');
        result.insert(item.left(at), item.mid(at + 1));
    }
    return result;
}

// Moves qryDaftar to the first row whose field equals value and returns whether one was found.
bool LocateRow(TfrmData *form, const QString &field, const QString &value)
{
    return form->qryDaftar->Locate(field, {value});
}

} // namespace

// Opens the inventory code screens through the main window's actions and through ShowCodeScreen,
// then drives insert, post, delete and the parent look-ups. TScriptedMessages collects the
// messages they show, and SQL reads back what the database holds.
class TCodeScreensTest : public QObject {
    Q_OBJECT
public:
    // The main window's actions open the program's screens, as in the program.
    TCodeScreensTest() { RegisterProgramScreens(); }

private:
    // Built once in initTestCase; Begin is called again for every test in init.
    std::unique_ptr<TSchemaFixture> FFixture;
    // Points into the fixture and is refreshed in every init.
    TTestDatabase *FDb = nullptr;
    // Recreated for every test, so Texts holds only the messages of the current test.
    std::unique_ptr<TScriptedMessages> FMessages;

    // Returns null when the screen shown is not a TfrmInvCode; otherwise it is sized and made the
    // active window before the test types into it.
    TfrmInvCode *Open(const QString &action)
    {
        auto *form = qobject_cast<TfrmInvCode *>(ShowCodeScreen(action));
        if (form) {
            form->resize(1000, 600);
            QApplication::setActiveWindow(form);
        }
        return form;
    }

    // Returns the first value of the query as text, so counts and concatenations are both compared
    // as strings.
    QString Scalar(const QString &sql) { return FDb->Scalar(sql); }

    // The main window as after a login of the test's administrator.
    static void LogIn(TfrmMenuUtama &main)
    {
        // After this log-in, the company name and login state are set on the main window, and the
        // test then expects the screen's action to be enabled.
        LogInAs(1, 1);
        main.setProperty("companyName", "RSUD Contoh");
        main.SetLoginState(true);
    }

private slots:
    void initTestCase() { FFixture = std::make_unique<TSchemaFixture>("codes"); }

    // Every test starts from the database as made.
    void init()
    {
        // A fresh message recorder is made before Begin, so messages from an earlier test cannot
        // leak into this one.
        FMessages = std::make_unique<TScriptedMessages>();
        FDb = &FFixture->Db();
        QVERIFY(FFixture->Begin());
        LogInAs(1, 1);
    }

    void cleanup()
    {
        EndDatabaseTest();
        FMessages.reset();
    }

    // Every screen opens from its main-window action as a child window, titled with its caption,
    // carrying its module number, listing its seeded rows under the column titles; a second
    // press brings the same window back.
    void ScreenOpensFromItsAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("module");
        // Either a real count query or a fixed "select N" for tables whose seeded size is known.
        // "select 0" marks the empty tables, and an empty firstRow skips the first-row check for
        // them.
        QTest::addColumn<QString>("countSQL");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("firstRow"); // first column of the first row
        QTest::newRow("golongan") << "_KodeGolongan" << "TfrmInv_GolonganBarang" << "Golongan Inventaris" << 39
                                  << "select 7" << QStringList{"Kode", "Golongan"} << "01";
        QTest::newRow("bidang") << "_KodeBidang" << "TfrmInv_BidangBarang" << "Bidang Inventaris" << 40 << "select 21"
                                << QStringList{"Kode", "Bidang"} << "01";
        QTest::newRow("kelompok") << "_KodeKelompok" << "TfrmInv_KelompokBarang" << "Kelompok Inventaris" << 41
                                  << "select 3" << QStringList{"Kode", "Kelompok"} << "01";
        QTest::newRow("sub kelompok") << "_KodeSubKelompok" << "TfrmInv_SubKelompokBarang" << "Sub Kelompok Inventaris"
                                      << 42 << "select 6"
                                      << QStringList{"Kode Kelompok", "Kelompok", "Kode Sub Kelompok", "Sub Kelompok"}
                                      << "01";
        QTest::newRow("sub sub kelompok")
            << "_KodeSubSubKelompok" << "TfrmInv_SubSubKelompokBarang" << "Sub Sub Kelompok Inventaris" << 43
            << "select 11"
            << QStringList{"Kode Kelompok",         "Kelompok", "Kode Sub Kelompok", "Sub Kelompok",
                           "Kode Sub Sub Kelompok", "Nama Sub Sub Kelompok"}
            << "01";
        QTest::newRow("pemilik") << "_KodeKomponenPemilikBarang" << "TfrmInv_PemilikBarang" << "Pemilik Barang" << 44
                                 << "select 0" << QStringList{"Kode", "Pemilik"} << "";
        // Province rows are the ones with lokasi_kabupatenkota 0 and a code ending in
        // ".00.00.0000".
        QTest::newRow("propinsi") << "_KodeProvinsi" << "TfrmDataPropinsi" << "Data Propinsi" << 45
                                  << "select count(*) from lokasi where lokasi_kabupatenkota = 0 and lokasi_kode like '%.00.00.0000'"
                                  << QStringList{"Kode", "Nama"} << "11";
        // Counts every lokasi row whose province is operational, the province rows together with
        // their regencies, which matches a list that starts with a province name.
        QTest::newRow("kabupaten") << "_KodeKabupaten" << "TfrmLokasi" << "Data Kabupaten/ Kota" << 46
                                   << "select count(*) from lokasi where lokasi_propinsi in (select lokasi_propinsi from "
                                      "lokasi where operasional = 1 and lokasi_kabupatenkota = 0)"
                                   << QStringList{"Kabupaten/ Kota", "Propinsi"} << "Sumatra Selatan";
        QTest::newRow("bidang wilayah") << "_KodeBidangWilayah" << "TfrmInv_BidangWilayah" << "Bidang Wilayah" << 47
                                        << "select 0" << QStringList{"Kode", "Bidang"} << "";
        QTest::newRow("unit bidang") << "_KodeUnitBidang" << "TfrmInv_BidangUnit" << "Unit Bidang Inventaris" << 48
                                     << "select 0"
                                     << QStringList{"Kode Bidang", "Nama Bidang", "Kode Unit", "Nama Unit"} << "";
        QTest::newRow("tahun") << "_KodeTahunpembelian" << "TfrmInv_TahunBarang" << "Tahun Pembelian Inventaris" << 49
                               << "select 0" << QStringList{"Kode", "Tahun"} << "";
        QTest::newRow("satuan kerja") << "_KodeSubUnitSatuanKerja" << "TfrmInv_SatuanKerja" << "Sub Unit Satuan Kerja"
                                      << 50 << "select 0" << QStringList{"Kode", "Sub Unit Satuan Kerja"} << "";
        QTest::newRow("sub satuan kerja")
            << "_KodeSubSubUnitSatuanKerja" << "TfrmInv_SubSatuanKerja" << "Sub Sub Unit Satuan Kerja" << 51 << "select 0"
            << QStringList{"Kode Sub Satuan Kerja", "Nama Sub Satuan Kerja", "Kode Sub Sub Unit Satuan Kerja",
                           "Nama Sub Sub Unit Satuan Kerja"}
            << "";
        QTest::newRow("skpd") << "_SKPD" << "TfrmInv_SKPD" << "SKPD Inventaris" << 57 << "select 0"
                              << QStringList{"Kode", "SKPD"} << "";
    }
    void ScreenOpensFromItsAction()
    {
        QFETCH(QString, action);
        QFETCH(QString, className);
        QFETCH(QString, caption);
        QFETCH(int, module);
        QFETCH(QString, countSQL);
        QFETCH(QStringList, titles);
        QFETCH(QString, firstRow);

        TfrmMenuUtama main;
        LogIn(main);
        QAction *act = main.Action(action);
        QVERIFY(act);
        QVERIFY(act->isEnabled());
        act->trigger();
        auto *form = qobject_cast<TfrmInvCode *>(FindForm(className));
        // On failure, the messages shown so far are printed, which usually explains why no form
        // opened.
        QVERIFY2(form, qPrintable(FMessages->Texts().join(" / ")));
        QVERIFY(FMessages->Texts().isEmpty());
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(form->ModuleNo(), module);
        // The form must sit inside a QMdiSubWindow, not in a top-level window.
        QVERIFY(qobject_cast<QMdiSubWindow *>(form->parentWidget()));
        QCOMPARE(form->qryDaftar->RecordCount(), Scalar(countSQL).toInt());
        // The footer reads "<count> data", using the same count as the query.
        QCOMPARE(form->ftrDaftar->text(), Scalar(countSQL) + " data");
        QStringList shown;
        for (int c = 0; c < form->dsDaftar->columnCount(); ++c)
            shown << form->dsDaftar->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, titles);
        if (!firstRow.isEmpty())
            QCOMPARE(form->dsDaftar->index(0, 0).data().toString(), firstRow);

        // A second trigger must not open another window: the MDI area keeps one subwindow, and it
        // holds the same form.
        act->trigger();
        QCOMPARE(main.mdiArea->subWindowList().size(), 1);
        QCOMPARE(FindForm(className), form);
    }

    void AccessRefusedWithoutViewRight()
    {
        // fullaccess is turned off and only haTambah is granted on 39, so the user may add but not
        // view. Opening must throw EAbort after showing the refusal, and no form must remain.
        CurrentUser().fullaccess = false;
        CurrentUser().hakakses[39] = THakSet{haTambah};
        QVERIFY_THROWS_EXCEPTION(EAbort, ShowCodeScreen("_KodeGolongan"));
        QCOMPARE(FMessages->Texts(), QStringList{"Anda tidak diperkenankan mengakses menu ini"});
        QVERIFY(!FormExists("TfrmInv_GolonganBarang"));
    }

    // A new row typed into the detail panel and posted: stored, or refused with the required
    // caption or the server's message while the row stays in editing.
    void SaveNewRow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("typed");
        // A prefix, because the server's own text follows "Pesan : "; an empty value means the row
        // must be stored.
        QTest::addColumn<QString>("message"); // expected message (prefix); empty: saved
        QTest::addColumn<QString>("checkSQL");
        QTest::addColumn<QString>("expected");
        QTest::newRow("golongan saved") << "_KodeGolongan" << "" << QStringList{"edtkode=08", "edtnama=Aset Baru"} << ""
                                        << "select nama from inv_golbarang where kode = '08'" << "Aset Baru";
        // The group_concat yields only "Tanah", which proves the original '01' row is unchanged
        // and no second '01' was stored.
        QTest::newRow("golongan duplicate") << "_KodeGolongan" << "" << QStringList{"edtkode=01", "edtnama=Tanah Lagi"}
                                            << "Terjadi duplikasi data\nPesan : "
                                            << "select group_concat(nama) from inv_golbarang where kode = '01'"
                                            << "Tanah";
        // A code of spaces counts as blank, and the table keeps its 7 seeded rows.
        QTest::newRow("golongan blank code") << "_KodeGolongan" << "" << QStringList{"edtkode=   ", "edtnama=Kosong"}
                                             << "Kode Golongan Barang harus diisi"
                                             << "select count(*) from inv_golbarang" << "7";
        QTest::newRow("golongan blank name") << "_KodeGolongan" << "" << QStringList{"edtkode=09", "edtnama="}
                                             << "Nama Golongan Barang harus diisi"
                                             << "select count(*) from inv_golbarang" << "7";
        // The saved row gets a non-null tgledit, so the concatenation ends in "1".
        QTest::newRow("tahun saved") << "_KodeTahunpembelian" << "" << QStringList{"edtkode=15", "edtnama=2015"} << ""
                                     << "select concat_ws('/', kode, nama, tgledit is not null) from inv_tahunbarang"
                                     << "15/2015/1";
        QTest::newRow("skpd blank code") << "_SKPD" << "" << QStringList{"edtnama=Dinas"} << "Kode SKPD harus diisi"
                                         << "select count(*) from inv_skpd" << "0";
        // Sub kelompok codes are unique within a kelompok: 01 is refused under 01 but accepted
        // under 02 in the next row.
        QTest::newRow("sub kelompok duplicate in its kelompok")
            << "_KodeSubKelompok" << "" << QStringList{"edtkodekelompok=01", "edtkelompok=Kelompok Tanah Persil",
                                                       "edtkodesubkelompok=01", "edtsubkelompok=Lain"}
            << "Terjadi duplikasi data\nPesan : "
            << "select count(*) from inv_subkelompokbarang" << "6";
        QTest::newRow("sub kelompok same code in another kelompok")
            << "_KodeSubKelompok" << "" << QStringList{"edtkodekelompok=02", "edtkelompok=Kelompok Tanah Non Persil",
                                                       "edtkodesubkelompok=01", "edtsubkelompok=Non Persil Satu"}
            << "" << "select nama from inv_subkelompokbarang where kodekelompok = '02' and kode = '01'"
            << "Non Persil Satu";
        // Only the name is typed, so the hidden kelompok code stays empty; the form's own check
        // passes and the server refuses with "Data masih kosong".
        QTest::newRow("sub kelompok name typed without look-up")
            << "_KodeSubKelompok" << "" << QStringList{"edtkelompok=Kelompok Tanah Persil", "edtkodesubkelompok=07",
                                                       "edtsubkelompok=Tanah Baru"}
            << "Data masih kosong\nPesan : " << "select count(*) from inv_subkelompokbarang" << "6";
        // With neither code nor name for the kelompok, the form refuses before anything reaches
        // the server.
        QTest::newRow("sub kelompok blank kelompok")
            << "_KodeSubKelompok" << "" << QStringList{"edtkodesubkelompok=07", "edtsubkelompok=Tanah Baru"}
            << "Kelompok harus diisi" << "select count(*) from inv_subkelompokbarang" << "6";
        // The combination kelompok 02 with sub kelompok 01 is refused with the "Terjadi kesalahan"
        // prefix, and the table keeps its 11 rows.
        QTest::newRow("sub sub kelompok missing pair")
            << "_KodeSubSubKelompok" << ""
            << QStringList{"edtkodekelompok=02", "edtkelompok=Kelompok Tanah Non Persil", "edtkodesubkelompok=01",
                           "edtnamasubkelompok=Tanah  Bangunan", "edtkodesubsubkelompok=001",
                           "edtsubsubkelompok=Rumah"}
            << "Terjadi kesalahan \nPesan : " << "select count(*) from inv_subsubkelompokbarang" << "11";
        // The parent bidang wilayah 01 is inserted first, so the new unit has a row to refer to.
        QTest::newRow("unit bidang saved")
            << "_KodeUnitBidang" << "insert into inv_bidangwilayah (kode, nama) values ('01', 'Kesehatan')"
            << QStringList{"edtkodekelompok=01", "edtkelompok=Kesehatan", "edtkodesubkelompok=01",
                           "edtsubkelompok=Rumah Sakit"}
            << "" << "select concat_ws('/', kodebidang, kode, nama) from inv_bidangunit" << "01/01/Rumah Sakit";
        // A parent satuan kerja exists, but no code is typed for the new sub unit, so the form's
        // required-field check fires.
        QTest::newRow("sub satuan kerja blank code")
            << "_KodeSubSubUnitSatuanKerja" << "insert into inv_satuankerja (kode, nama) values ('01', 'Umum')"
            << QStringList{"edtkodekelompok=01", "edtkelompok=Umum", "edtsubkelompok=Gudang"}
            << "Kode Sub Sub Unit Satuan Kerja harus diisi" << "select count(*) from inv_subsatuankerja" << "0";
    }
    void SaveNewRow()
    {
        QFETCH(QString, action);
        QFETCH(QString, fixture);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QString, checkSQL);
        QFETCH(QString, expected);
        // The optional fixture runs before the screen opens, so its rows are in the list.
        if (!fixture.isEmpty())
            FDb->Exec(fixture);
        TfrmInvCode *form = Open(action);
        QVERIFY(form);
        const int before = form->qryDaftar->RecordCount();
        form->act_Insert->trigger();
        QCOMPARE(form->qryDaftar->State(), dsInsert);
        const auto values = Pairs(typed);
        for (auto it = values.begin(); it != values.end(); ++it) {
            QLineEdit *edit = form->Editor(it.key());
            QVERIFY2(edit, qPrintable(it.key()));
            if (edit->isHidden()) // a parent's code, as the look-up writes it
                form->qryDaftar->FieldByName(form->Binder->FieldNameOf(edit)).SetValue(it.value());
            else
                Type(edit, it.value());
        }
        form->btnPost->click();
        // When saved, there is no message, the dataset is back in browse state and it lists one
        // more row.
        if (message.isEmpty()) {
            QVERIFY2(FMessages->Texts().isEmpty(), qPrintable(FMessages->Texts().join(" / ")));
            QCOMPARE(form->qryDaftar->State(), dsBrowse);
            QCOMPARE(form->qryDaftar->RecordCount(), before + 1);
        } else {
            // When refused, there is exactly one message and the row stays in insert state, so the
            // user can correct it.
            QCOMPARE(FMessages->Texts().size(), 1);
            QVERIFY2(FMessages->LastText().startsWith(message), qPrintable(FMessages->LastText()));
            QCOMPARE(form->qryDaftar->State(), dsInsert);
        }
        // The database check runs in both cases, proving that a refused row left the table as it
        // was.
        QCOMPARE(Scalar(checkSQL), expected);
    }

    // Deleting asks first; a parent still in use stays with the server's message.
    void DeleteRow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("countSQL");
        QTest::addColumn<QString>("expected");
        QTest::newRow("kelompok with sub kelompok") << "_KodeKelompok" << "" << "kode" << "01"
                                                    << "Data tidak dapat dihapus karena sudah digunakan dalam proses"
                                                    << "select count(*) from inv_kelompokbarang" << "3";
        QTest::newRow("kelompok unused") << "_KodeKelompok" << "" << "kode" << "03" << ""
                                         << "select group_concat(kode order by kode) from inv_kelompokbarang" << "01,02";
        QTest::newRow("sub kelompok with sub sub kelompok")
            << "_KodeSubKelompok" << "" << "kode" << "01" << "Data tidak dapat dihapus karena sudah digunakan dalam proses"
            << "select count(*) from inv_subkelompokbarang" << "6";
        QTest::newRow("sub sub kelompok") << "_KodeSubSubKelompok" << "" << "kode" << "011" << ""
                                          << "select count(*) from inv_subsubkelompokbarang" << "10";
        QTest::newRow("bidang wilayah with unit")
            << "_KodeBidangWilayah"
            << "insert into inv_bidangwilayah (kode, nama) values ('01', 'Kesehatan'); "
               "insert into inv_bidangunit (kodebidang, kode, nama) values ('01', '01', 'Rumah Sakit')"
            << "kode" << "01" << "Data tidak dapat dihapus karena sudah digunakan dalam proses"
            << "select count(*) from inv_bidangwilayah" << "1";
        // Deleting a regency row removes it from lokasi by name.
        QTest::newRow("kabupaten") << "_KodeKabupaten" << "" << "kabupaten" << "KOTA DENPASAR" << ""
                                   << "select count(*) from lokasi where lokasi_nama = 'KOTA DENPASAR'" << "0";
    }
    void DeleteRow()
    {
        QFETCH(QString, action);
        QFETCH(QString, fixture);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QString, countSQL);
        QFETCH(QString, expected);
        // Multi-statement fixtures are separated by "; "; SkipEmptyParts turns an empty fixture
        // into no statements at all.
        for (const QString &sql : fixture.split("; ", Qt::SkipEmptyParts))
            FDb->Exec(sql);
        TfrmInvCode *form = Open(action);
        QVERIFY(form);
        QVERIFY2(LocateRow(form, field, value), qPrintable(value));
        const int before = form->qryDaftar->RecordCount();
        // Scripts a yes for the confirmation that the delete is expected to ask.
        FMessages->Answer(true);
        form->act_Delete->trigger();
        // value(0) yields an empty string when no message was shown, so the comparison fails
        // cleanly instead of reading out of range.
        QCOMPARE(FMessages->Texts().value(0), QString("Yakin ingin menghapus data?"));
        if (message.isEmpty()) {
            QCOMPARE(FMessages->Texts().size(), 1);
            QCOMPARE(form->qryDaftar->RecordCount(), before - 1);
        } else {
            // A refused delete shows two messages, the confirmation and then the server's message,
            // and the row stays listed.
            QCOMPARE(FMessages->Texts().size(), 2);
            QCOMPARE(FMessages->LastText(), message);
            QCOMPARE(form->qryDaftar->RecordCount(), before);
        }
        QCOMPARE(Scalar(countSQL), expected);
    }

    // The parent look-ups: opened filtered by the name shown, Pilih writes the chosen row, Esc
    // leaves the row as it was.
    void ParentLookup_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("insert");          // a new row (else the first row is edited)
        QTest::addColumn<QStringList>("typed");    // typed before the look-up
        QTest::addColumn<QString>("button");
        // -1 skips the count check, for look-ups that list all rows at first.
        QTest::addColumn<int>("listed");           // rows the look-up shows at first (-1: any)
        QTest::addColumn<QString>("keyword");      // typed into the look-up's search box ("" keeps it)
        QTest::addColumn<QString>("choose");       // "field=value" located in the look-up; "" keeps
        QTest::addColumn<bool>("pilih");           // Pilih (else Esc)
        QTest::addColumn<QStringList>("expected"); // "field=value" of the row afterwards
        QTest::newRow("kelompok pilih") << "_KodeSubKelompok" << true
                                        << QStringList{"edtkelompok=Kelompok Tanah Persil"} << "btncarikelompok" << 1
                                        << "" << "" << true
                                        << QStringList{"kodekelompok=01", "namakelompok=Kelompok Tanah Persil"};
        // Esc keeps the typed name and leaves the code empty.
        QTest::newRow("kelompok esc") << "_KodeSubKelompok" << true << QStringList{"edtkelompok=Kelompok Tanah Persil"}
                                      << "btncarikelompok" << 1 << "" << "" << false
                                      << QStringList{"kodekelompok=", "namakelompok=Kelompok Tanah Persil"};
        // Edits the first row; the keyword "lapangan" narrows the look-up to Kelompok Tanah
        // Lapangan, while the edited row's own kode stays 01.
        QTest::newRow("kelompok changed on edit")
            << "_KodeSubKelompok" << false << QStringList{} << "btncarikelompok" << 1 << "lapangan" << "" << true
            << QStringList{"kodekelompok=03", "namakelompok=Kelompok Tanah Lapangan", "kode=01"};
        // Picking a sub kelompok fills its kelompok as well; the expected name keeps the trailing
        // space it has in the data.
        QTest::newRow("sub kelompok also sets its kelompok")
            << "_KodeSubSubKelompok" << true << QStringList{"edtnamasubkelompok=Industri"} << "btnCariSubKelompok" << 1
            << "" << "" << true
            << QStringList{"kodekelompok=01", "namakelompok=Kelompok Tanah Persil", "kodesubkelompok=03",
                           "namasubkelompok=Tanah untuk Bangunan Industri "};
        // Choosing a different kelompok empties the sub kelompok code and name, since they
        // belonged to the old parent.
        QTest::newRow("another kelompok empties the sub kelompok")
            << "_KodeSubSubKelompok" << false << QStringList{} << "btncarikelompok" << 1 << "Non Persil" << ""
            << true << QStringList{"kodekelompok=02", "kodesubkelompok=", "namasubkelompok="};
        // Re-choosing the same kelompok keeps the sub kelompok already set.
        QTest::newRow("same kelompok keeps the sub kelompok")
            << "_KodeSubSubKelompok" << false << QStringList{} << "btncarikelompok" << 1 << "" << "" << true
            << QStringList{"kodekelompok=01", "kodesubkelompok=01"};
        // The province look-up lists all rows at first, so the test locates Bali itself before
        // pressing Pilih.
        QTest::newRow("propinsi starts unfiltered")
            << "_KodeKabupaten" << true << QStringList{} << "btnCariPropinsi" << -1 << "" << "lokasi_nama=Bali"
            << true << QStringList{"lokasi_propinsi=51", "propinsi=Bali"};
        QTest::newRow("propinsi esc") << "_KodeKabupaten" << true << QStringList{} << "btnCariPropinsi" << -1 << ""
                                      << "lokasi_nama=Bali" << false << QStringList{"lokasi_propinsi=", "propinsi="};
        QTest::newRow("bidang wilayah") << "_KodeUnitBidang" << true << QStringList{"edtkelompok=kes"}
                                        << "btncarikelompok" << 1 << "" << "" << true
                                        << QStringList{"kodebidang=01", "namabidang=Kesehatan"};
        QTest::newRow("satuan kerja") << "_KodeSubSubUnitSatuanKerja" << true << QStringList{"edtkelompok=gud"}
                                      << "btncarikelompok" << 1 << "" << "" << true
                                      << QStringList{"kodesatuankerja=02", "namasatuankerja=Gudang"};
    }
    void ParentLookup()
    {
        QFETCH(QString, action);
        QFETCH(bool, insert);
        QFETCH(QStringList, typed);
        QFETCH(QString, button);
        QFETCH(int, listed);
        QFETCH(QString, keyword);
        QFETCH(QString, choose);
        QFETCH(bool, pilih);
        QFETCH(QStringList, expected);
        // These parent rows are inserted for every data row; only the bidang wilayah and satuan
        // kerja rows use them.
        FDb->Exec("insert into inv_bidangwilayah (kode, nama) values ('01', 'Kesehatan'), ('02', 'Umum')");
        FDb->Exec("insert into inv_satuankerja (kode, nama) values ('01', 'Tata Usaha'), ('02', 'Gudang')");
        TfrmInvCode *form = Open(action);
        QVERIFY(form);
        QPushButton *lookup = form->LookupButton(button);
        QVERIFY(lookup);
        // The look-up button stays disabled while browsing and becomes enabled once insert or edit
        // starts.
        QVERIFY(!lookup->isEnabled()); // only while editing
        if (insert)
            form->act_Insert->trigger();
        else
            form->act_Edit->trigger();
        QVERIFY(form->qryDaftar->Editing());
        QVERIFY(lookup->isEnabled());
        const auto typedValues = Pairs(typed);
        for (auto it = typedValues.begin(); it != typedValues.end(); ++it)
            Type(form->Editor(it.key()), it.value());

        // -2 is a sentinel: it changes only if the modal callback really ran.
        int shown = -2;
        bool buttonsShown = false;
        // The handler is registered before the click, because the click opens the look-up modally
        // and returns only after it closes.
        WhenModal<TfrmInvCode>([&](TfrmInvCode *look) {
            shown = look->qryDaftar->RecordCount();
            buttonsShown = !look->pnlButton->isHidden();
            // The search box is cleared, the keyword typed in and Refresh triggered to requery the
            // look-up's list.
            if (!keyword.isEmpty()) {
                look->edtKeyword->clear();
                QTest::keyClicks(look->edtKeyword, keyword);
                look->act_Refresh->trigger();
            }
            if (!choose.isEmpty()) {
                const auto pair = Pairs({choose});
                // Locates the first pair; a look-up that finds no row stays on its current row.
                look->qryDaftar->Locate(pair.firstKey(), {pair.first()});
            }
            if (pilih) {
                look->act_Pilih->setEnabled(true);
                look->act_Pilih->trigger();
            } else {
                // Esc is sent to the search box to close the look-up without choosing.
                QTest::keyClick(look->edtKeyword, Qt::Key_Escape);
            }
        });
        lookup->click();
        QVERIFY(shown != -2);
        if (listed >= 0)
            QCOMPARE(shown, listed);
        QVERIFY(buttonsShown);
        // Whatever the look-up did, the main form's row must still be in editing.
        QVERIFY(form->qryDaftar->Editing());
        const auto expectedValues = Pairs(expected);
        for (auto it = expectedValues.begin(); it != expectedValues.end(); ++it)
            QCOMPARE(it.key() + "=" + form->qryDaftar->FieldByName(it.key()).AsString(), it.key() + "=" + it.value());
    }

    void LookupRoutinesReturnTheChosenRow()
    {
        WhenModal<TfrmInvCode>([](TfrmInvCode *look) {
            look->qryDaftar->Locate("kode", {"02"});
            look->act_Pilih->trigger();
        });
        // PickCodeRow returns the row chosen in the modal look-up; here the located row 02 and its
        // name.
        const std::optional<TPickedRow> kelompok = PickCodeRow("TfrmInv_KelompokBarang", "");
        QVERIFY(kelompok);
        QCOMPARE(kelompok->value("kode"), QString("02"));
        QCOMPARE(kelompok->value("nama"), QString("Kelompok Tanah Non Persil"));

        WhenModal<TfrmInvCode>([](TfrmInvCode *look) { QTest::keyClick(look->edtKeyword, Qt::Key_Escape); });
        // Closing with Esc yields an empty optional.
        QVERIFY(!PickCodeRow("TfrmDataPropinsi", ""));

        WhenModal<TfrmInvCode>([](TfrmInvCode *look) { look->act_Pilih->trigger(); });
        // With the filter "Ibadah" and no Locate, Pilih takes the first listed row, kelompok 01
        // and sub kelompok 06.
        const std::optional<TPickedRow> sub = PickCodeRow("TfrmInv_SubKelompokBarang", "Ibadah");
        QVERIFY(sub);
        QCOMPARE(sub->value("kodekelompok") + "|" + sub->value("kode"), QString("01|06"));
        // None of the three look-ups showed a message.
        QVERIFY(FMessages->Texts().isEmpty());
    }

    // Province numbers compose the region code; a number in use is refused for a new province
    // and for a province given another number, while its name can be changed.
    void ProvinceRules_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<QString>("locate"); // lokasi_nama of the edited row
        QTest::addColumn<QString>("code");   // typed number ("" keeps)
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("checkSQL");
        QTest::addColumn<QString>("expected");
        // A new province 95 is stored with the region code "95.00.00.0000", regency number 00 and
        // operasional 0.
        QTest::newRow("new province") << true << "" << "95" << "Papua Baru" << ""
                                      << "select concat_ws('/', lokasi_kode, lokasi_kabupatenkota, operasional) from "
                                         "lokasi where lokasi_propinsi = 95"
                                      << "95.00.00.0000/00/0";
        // The refusal text is padded with spaces, then a newline, then the name of the province
        // that holds the number.
        QTest::newRow("number in use") << true << "" << "35" << "Jatim Dua"
                                       << "Kode Propinsi sudah Digunakan untuk     \n"
                                       << "select count(*) from lokasi where lokasi_nama = 'Jatim Dua'" << "0";
        // Editing only the name of an existing province is allowed.
        QTest::newRow("name of 35 changed") << false << "Jawa Timur" << "" << "Jawa Timur Raya" << ""
                                            << "select lokasi_nama from lokasi where lokasi_kode = '35.00.00.0000'"
                                            << "Jawa Timur Raya";
        // Renumbering 35 to the 33 already in use is refused, and the stored name stays unchanged.
        QTest::newRow("35 given the number of 33") << false << "Jawa Timur" << "33" << "" << "Kode Propinsi sudah Digunakan untuk     \n"
                                                   << "select lokasi_nama from lokasi where lokasi_kode = '35.00.00.0000'"
                                                   << "Jawa Timur";
    }
    void ProvinceRules()
    {
        QFETCH(bool, insert);
        QFETCH(QString, locate);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, checkSQL);
        QFETCH(QString, expected);
        TfrmInvCode *form = Open("_KodeProvinsi");
        QVERIFY(qobject_cast<TfrmDataPropinsi *>(form));
        // A new row, or the province located by name and opened for editing.
        if (insert) {
            form->act_Insert->trigger();
        } else {
            QVERIFY(LocateRow(form, "lokasi_nama", locate));
            form->act_Edit->trigger();
        }
        // An empty code or name leaves that field as it is.
        if (!code.isEmpty())
            Type(form->Editor("edtlokasi_propinsi"), code);
        if (!name.isEmpty())
            Type(form->Editor("edtlokasi_nama"), name);
        form->btnPost->click();
        if (message.isEmpty()) {
            QVERIFY2(FMessages->Texts().isEmpty(), qPrintable(FMessages->Texts().join(" / ")));
            QCOMPARE(form->qryDaftar->State(), dsBrowse);
        } else {
            QCOMPARE(FMessages->Texts().size(), 1);
            QVERIFY2(FMessages->LastText().startsWith(message), qPrintable(FMessages->LastText()));
            QVERIFY(FMessages->LastText().size() > message.size()); // followed by a name
            QVERIFY(form->qryDaftar->Editing());
        }
        QCOMPARE(Scalar(checkSQL), expected);
    }

    // Regencies: province rows can be neither changed nor deleted here; the number is padded when
    // the field is left; the region code follows province and number; a number in use in the
    // province is refused.
    void RegencyRules()
    {
        TfrmInvCode *form = Open("_KodeKabupaten");
        auto *lokasi = qobject_cast<TfrmLokasi *>(form);
        QVERIFY(lokasi);
        form->show();
        // Province rows in this list cannot be edited or deleted, while regency rows can.
        QVERIFY(LocateRow(form, "kabupaten", "Bali"));
        QVERIFY(!form->act_Edit->isEnabled());
        QVERIFY(!form->act_Delete->isEnabled());
        QVERIFY(LocateRow(form, "kabupaten", "KOTA DENPASAR"));
        QVERIFY(form->act_Edit->isEnabled());
        QVERIFY(form->act_Delete->isEnabled());
        // The list: each province first, then its regencies.
        QCOMPARE(form->dsDaftar->index(0, 0).data().toString(), QString("Sumatra Selatan"));

        form->act_Insert->trigger();
        WhenModal<TfrmInvCode>([](TfrmInvCode *look) {
            look->qryDaftar->Locate("lokasi_nama", {"Jawa Tengah"});
            look->act_Pilih->trigger();
        });
        // The province look-up sets the new regency's province to Jawa Tengah, whose number is 33.
        form->LookupButton("btnCariPropinsi")->click();
        QCOMPARE(lokasi->KodePropinsi(), QString("33"));
        QLineEdit *kode = form->Editor("edtKodeKabupaten");
        Type(kode, "5");
        LeaveField(kode); // leaving the field pads the number
        QCOMPARE(kode->text(), QString("05"));
        // The region code is composed as province.number.00.0000, giving 33 and 05 →
        // "33.05.00.0000".
        QCOMPARE(form->qryDaftar->AsString("lokasi_kode"), QString("33.05.00.0000"));
        // 33.05 exists already.
        Type(form->Editor("edtNamaKabupatenKota"), "Kota Baru");
        form->btnPost->click();
        QCOMPARE(FMessages->Texts().size(), 1);
        QVERIFY2(FMessages->LastText().startsWith("Kode Kabupaten sudah Digunakan untuk     \n"),
                 qPrintable(FMessages->LastText()));
        // The refused row stays in editing, so a new number can be typed without starting over.
        QVERIFY(form->qryDaftar->Editing());

        // Clearing the recorded messages lets the next post be checked for no message at all.
        FMessages->Clear();
        Type(kode, "77");
        form->btnPost->click();
        QVERIFY2(FMessages->Texts().isEmpty(), qPrintable(FMessages->Texts().join(" / ")));
        // The stored row carries the composed code, regency number 77, province 33 and operasional
        // 0.
        QCOMPARE(Scalar("select concat_ws('/', lokasi_kode, lokasi_kabupatenkota, lokasi_propinsi, operasional) "
                        "from lokasi where lokasi_nama = 'Kota Baru'"),
                 QString("33.77.00.0000/77/33/0"));
        // After posting, the list row shows the new regency together with the province name from
        // the look-up.
        QCOMPARE(form->qryDaftar->AsString("kabupaten"), QString("Kota Baru"));
        QCOMPARE(form->qryDaftar->AsString("propinsi"), QString("Jawa Tengah"));

        // A text that is no number is reported when the field is left and stays as typed.
        form->act_Edit->trigger();
        Type(kode, "x");
        LeaveField(kode);
        // Exactly one message for the non-number; the field keeps "x" instead of being padded.
        QCOMPARE(FMessages->Texts().size(), 1);
        QCOMPARE(kode->text(), QString("x"));
    }
};

QTEST_MAIN(TCodeScreensTest)
#include "CodeScreens.moc"
