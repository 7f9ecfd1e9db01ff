// The incoming letters' list as a user works it with the mouse: "Lampirkan Pindaian" attaches the
// chosen file to the current letter (the list then says "Ada"), "Lihat Pindaian" hands the
// desktop's viewer a copy with the same bytes, a file over the limit of the program settings is
// refused with the message and nothing is stored, and a user without the edit right cannot attach.
#include "FormTeardown.h"
#include "GuiSteps.h"
#include "ModalDriver.h"
#include "SchemaFixture.h"
#include "ScriptedMessages.h"

#include "framework/DataTransForm.h"
#include "framework/TransaksiForm.h"
#include "surat/IncomingLetterScreens.h"
#include "surat/LetterScreens.h"

#include "auth/User.h"
#include "db/Dataset.h"
#include "db/KvDB.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace TestSupport;

class TIncomingLettersGuiTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;
    std::unique_ptr<TScriptedMessages> FMessages;
    std::unique_ptr<TfrmDataTrans> FList;
    QTemporaryDir FFolder;
    QString FChosen;  // what the file dialog answers
    QList<QUrl> FViewed; // what the viewer was asked to open

    TfrmDataTrans *List()
    {
        FList = std::make_unique<TfrmDataTrans>(*LetterScreen("surat_masuk"));
        FList->setAttribute(Qt::WA_DeleteOnClose, false);
        FList->resize(1100, 700);
        FList->show();
        FList->Filter();
        return FList.get();
    }
    QToolButton *Button(const char *name) { return FList->findChild<QToolButton *>(name); }
    QString Shown(const QString &field)
    {
        return FList->qryDaftar->FieldByName(field).AsString();
    }
    QString WriteFile(const QString &name, const QByteArray &data)
    {
        QFile file(FFolder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return QString();
        return file.fileName();
    }

private slots:
    void initTestCase()
    {
        FFixture = std::make_unique<TSchemaFixture>("incominggui", [](TTestDatabase &db) {
            db.Exec("insert into surat_masuk (id, no, nomor, tglterima, pengirim, nomorsurat, perihal) values "
                    "(1, 1, '0001/2024', '2024-03-04 08:00:00', 'Dinas Kesehatan', '440/12', 'Data kunjungan')");
        });
        ScanFileDialog = [this](QWidget *) { return FChosen; };
        ScanViewer = [this](const QUrl &file) {
            FViewed << file;
            return true;
        };
    }
    void init()
    {
        FMessages = std::make_unique<TScriptedMessages>();
        QVERIFY(FFixture->Begin());
        LogInAs(1, 1);
        KvDB()->SetServerTime(QDateTime(QDate(2024, 3, 14), QTime(10, 30)));
        FViewed.clear();
    }
    void cleanup()
    {
        FList.reset();
        EndDatabaseTest();
        FMessages.reset();
    }

    void AttachAndView()
    {
        TfrmDataTrans *list = List();
        QCOMPARE(Shown("pindaian"), QString());
        QByteArray data;
        for (int i = 0; i < 700000; ++i)
            data += char(i * 7 % 256);
        FChosen = WriteFile("surat dinkes.pdf", data);
        QVERIFY(!FChosen.isEmpty());
        QTest::mouseClick(Button("btnLampirkanPindaian"), Qt::LeftButton);
        QCOMPARE(FMessages->Texts(), QStringList());
        QCOMPARE(FFixture->Db().Scalar("select count(*) from surat_masuk_berkas"), QString("2"));
        // The list is read again in the background.
        QTRY_COMPARE(Shown("pindaian"), QString("Ada"));
        QCOMPARE(Shown("berkas_nama"), QString("surat dinkes.pdf"));
        QTest::mouseClick(Button("btnLihatPindaian"), Qt::LeftButton);
        QCOMPARE(FViewed.size(), 1);
        QFile viewed(FViewed.first().toLocalFile());
        QVERIFY(viewed.open(QIODevice::ReadOnly));
        QVERIFY(viewed.readAll() == data);
        QVERIFY(viewed.fileName().endsWith("surat dinkes.pdf"));
        Q_UNUSED(list);
    }

    void OverTheLimitIsRefused()
    {
        FFixture->Db().Exec("insert into setting (nama, nilai) values ('batasberkas', '1') "
                            "on duplicate key update nilai = '1'");
        List();
        FChosen = WriteFile("besar.pdf", QByteArray(1024 * 1024 + 1, 'x'));
        QTest::mouseClick(Button("btnLampirkanPindaian"), Qt::LeftButton);
        QCOMPARE(FMessages->LastText(), QString("Berkas pindaian terlalu besar (1,0 MB). Paling besar 1 MB; batasnya "
                                                "diatur di Setting Program."));
        QCOMPARE(FFixture->Db().Scalar("select count(*) from surat_masuk_berkas"), QString("0"));
        QCOMPARE(Shown("pindaian"), QString());
        // Viewing a letter without a scan says so.
        QTest::mouseClick(Button("btnLihatPindaian"), Qt::LeftButton);
        QCOMPARE(FMessages->LastText(), QString("Surat ini belum mempunyai berkas pindaian"));
        QVERIFY(FViewed.isEmpty());
    }

    // "Disposisi" opens a new disposition sheet made from the current letter: its sender, date
    // received and subject are taken, its agenda number, number and nature shown.
    void DisposeALetter()
    {
        List();
        bool seen = false;
        WhenModal<TfrmTransaksi>([&](TfrmTransaksi *form) {
            seen = true;
            QVERIFY(form->DocumentId().isNull());
            auto text = [form](const char *control) {
                if (auto *edit = qobject_cast<QLineEdit *>(form->Editor(control)))
                    return edit->text();
                return QString();
            };
            QCOMPARE(text("edtasalsurat"), QString("Dinas Kesehatan"));
            QCOMPARE(text("edtisiringkas"), QString("Data kunjungan"));
            QCOMPARE(text("edtNoAgenda"), QString("0001/2024"));
            QCOMPARE(text("edtNomorSuratMasuk"), QString("440/12"));
            QCOMPARE(form->FieldText("idsuratmasuk"), QString("1"));
            QCOMPARE(form->Header()->FieldByName("tglterima").AsDateTime().date(), QDate(2024, 3, 4));
            QCOMPARE(qobject_cast<QLineEdit *>(form->Editor("edtSifatSuratMasuk"))->text(), QString("Biasa"));
            // Eight instruction lines to tick, none ticked yet.
            QCOMPARE(form->LineSets.value(1)->RecordCount(), 8);
            FMessages->Answer(true);
            form->close();
        });
        QTest::mouseClick(Button("btnDisposisi"), Qt::LeftButton);
        QVERIFY(seen);
    }

    // A letter entered as the clerk types it: a new letter is ordinary ("Biasa") and takes the
    // next agenda number of the year received.
    void EnterALetter()
    {
        std::unique_ptr<TfrmTransaksi> form(CreateEntryForm(*LetterScreen("surat_masuk"), QVariant()));
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        ShowActive(form.get());
        QCOMPARE(form->FieldText("sifat"), QString("Biasa"));
        QCOMPARE(form->edtNomor->text(), QString("0002/2024"));
        Type(qobject_cast<QLineEdit *>(form->Editor("edtPengirim")), "BPJS Kesehatan");
        Type(qobject_cast<QLineEdit *>(form->Editor("edtNomorSurat")), "445/90/BPJS");
        QTest::keyClicks(qobject_cast<QPlainTextEdit *>(form->Editor("mmoPerihal")), "Klaim Maret");
        FMessages->Answer(true);
        form->btnSimpan->click();
        QCOMPARE(FFixture->Db().Rows("select nomor, pengirim, nomorsurat, perihal, sifat from surat_masuk order by id"),
                 (QStringList{"0001/2024|Dinas Kesehatan|440/12|Data kunjungan|Biasa",
                              "0002/2024|BPJS Kesehatan|445/90/BPJS|Klaim Maret|Biasa"}));
    }

    // A user who may only view the letters cannot attach a scan.
    void AttachNeedsTheEditRight()
    {
        TUser &user = LogInAs(2, 2, false);
        user.hakakses[58] = THakSet{haStatus};
        List();
        QVERIFY(!Button("btnLampirkanPindaian")->isEnabled());
        QVERIFY(Button("btnLihatPindaian")->isEnabled());
    }
};

QTEST_MAIN(TIncomingLettersGuiTest)
#include "IncomingLetters.moc"
