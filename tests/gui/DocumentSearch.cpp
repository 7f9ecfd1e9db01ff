// The one search from the ribbon: the box "Cari dokumen" stands on the document pages; the
// result window searches again for what is typed into its box; a user who may not view a kind
// does not find its documents.
#include "FormTeardown.h"
#include "GuiSteps.h"
#include "ModalDriver.h"
#include "SchemaFixture.h"
#include "ScriptedMessages.h"

#include "framework/DataTransForm.h"
#include "shell/MenuUtamaUnit.h"
#include "surat/DocumentSearchUnit.h"

#include "auth/User.h"
#include "db/Dataset.h"
#include "db/KvDB.h"

#include <QLineEdit>
#include <QPushButton>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace TestSupport;

class TDocumentSearchGuiTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;
    std::unique_ptr<TScriptedMessages> FMessages;

    // The search box of the "Surat Umum" page.
    static QLineEdit *SearchBox(TfrmMenuUtama &window)
    {
        for (int i = 0; i < window.pagerMenu->count(); ++i)
            if (window.pagerMenu->tabText(i) == "Surat Umum") {
                window.pagerMenu->setTabVisible(i, true);
                window.pagerMenu->setCurrentIndex(i);
                return window.pagerMenu->widget(i)->findChild<QLineEdit *>("edtCariDokumen");
            }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        FFixture = std::make_unique<TSchemaFixture>("searchgui", [](TTestDatabase &db) {
            db.Exec("insert into karyawan (idkaryawan, nik, nama) values (1, 'K1', 'Sri Wahyuni')");
            db.Exec("insert into a_suratbiasa (id, no, nomor, tglterbit, kepada, perihal, idpembuat) values "
                    "(1, 1, '001/DIR/RSU/I/2023', '2023-01-10 09:00:00', 'Kepala Dinas', 'Rekonsiliasi aset', 1), "
                    "(2, 2, '002/DIR/RSU/I/2023', '2023-01-12 09:00:00', 'BPKAD', 'Laporan', 1)");
            db.Exec("insert into surat_masuk (id, no, nomor, tglterima, pengirim, perihal) values "
                    "(1, 1, '0001/2024', '2024-02-01 08:00:00', 'BPKAD Kota Semarang', 'Undangan rekonsiliasi')");
        });
    }
    void init()
    {
        FMessages = std::make_unique<TScriptedMessages>();
        QVERIFY(FFixture->Begin());
        KvDB()->SetServerTime(QDateTime(QDate(2024, 3, 14), QTime(10, 30)));
    }
    void cleanup()
    {
        EndDatabaseTest();
        FMessages.reset();
    }

    // The box stands on the document pages only.
    void BoxOnTheDocumentPages()
    {
        TfrmMenuUtama window;
        QVERIFY(SearchBox(window));
        int boxes = 0;
        for (int i = 0; i < window.pagerMenu->count(); ++i)
            boxes += window.pagerMenu->widget(i)->findChildren<QLineEdit *>("edtCariDokumen").size();
        QCOMPARE(boxes, 4); // Regulasi, Surat Umum, Surat untuk Staf, Surat Ijin dan Cuti
    }

    // The result window searches again for what is typed into its box ("Cari"), newest first.
    void SearchAgainInTheWindow()
    {
        LogInAs(1, 1);
        TfrmDocumentSearch form("tidak ada");
        ShowActive(&form);
        QCOMPARE(form.Rows()->RecordCount(), 0);
        form.edtCari->setFocus();
        form.edtCari->clear();
        QTest::keyClicks(form.edtCari, "rekonsiliasi");
        QCOMPARE(form.edtCari->text(), QString("rekonsiliasi"));
        QTest::mouseClick(form.btnCari, Qt::LeftButton);
        QCOMPARE(form.Rows()->RecordCount(), 2);
        QCOMPARE(form.Rows()->ValueAt(0, form.Rows()->FieldIndex("nomor")).toString(), QString("0001/2024"));
        QCOMPARE(form.Rows()->ValueAt(1, form.Rows()->FieldIndex("nomor")).toString(), QString("001/DIR/RSU/I/2023"));
        // The grid shows each document's day as the lists do.
        QCOMPARE(form.dbgHasil->model()->index(0, 2).data().toString(), QString("01-02-2024"));
        QCOMPARE(form.dbgHasil->model()->index(1, 2).data().toString(), QString("10-01-2023"));
    }

    // Without the view right of the incoming letters the search does not find them.
    void OnlyKindsTheUserMayView()
    {
        TUser &user = LogInAs(2, 2, false);
        user.hakakses[11] = THakSet{haStatus}; // Surat Biasa
        TfrmDocumentSearch form("rekonsiliasi");
        QCOMPARE(form.Rows()->RecordCount(), 1);
        QCOMPARE(form.Rows()->ValueAt(0, form.Rows()->FieldIndex("jenis")).toString(), QString("Surat Biasa"));
    }
};

QTEST_MAIN(TDocumentSearchGuiTest)
#include "DocumentSearch.moc"
