// The letters with lines against a database made as "Buat Database" and the login upgrade leave
// it: a new letter's lines (the disposition sheet's default instructions), the checks of the
// lines before a save, a recipient typed instead of chosen, the look-up that leaves out listed
// recipients, amounts in Indonesian form, and a disposition sheet entered with two recipients,
// saved and viewed.
#include "FormTeardown.h"
#include "LetterEntrySteps.h"
#include "GuiSteps.h"
#include "ModalDriver.h"
#include "SchemaFixture.h"
#include "ScriptedMessages.h"

#include "admin/KaryawanUnit.h"
#include "framework/DataTransForm.h"
#include "framework/LinesGrid.h"
#include "framework/TransaksiForm.h"
#include "shell/ProgramScreens.h"
#include "surat/LetterScreens.h"
#include "surat/LinesLetterScreens.h"

#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QLabel>
#include <QtTest>
#include <memory>

using namespace TestSupport;

namespace {

const QStringList &Employees = LetterEmployees;

TDocumentScreen Scripted(const QString &table) { return ScriptedLetterScreen(table); }

// The employee of the index as the look-up returns it.
TDataKaryawan Chosen(int index)
{
    TDataKaryawan data;
    data.IdKaryawan = index + 1;
    data.Nama = Employees.at(index);
    data.Jabatan = index == 0 ? QStringLiteral("Direktur") : QString();
    return data;
}

// The rows of a dataset, the fields joined by "|".
QStringList Lines(TDataset *lines, const QStringList &fields)
{
    QStringList rows;
    for (int r = 0; r < lines->RecordCount(); ++r) {
        QStringList cols;
        for (const QString &f : fields)
            cols << lines->ValueAt(r, lines->FieldIndex(f)).toString();
        rows << cols.join('|');
    }
    return rows;
}

} // namespace

class TLinesLettersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;
    TTestDatabase *FDb = nullptr;
    std::unique_ptr<TScriptedMessages> FMessages;
    std::unique_ptr<TfrmTransaksi> FEntry;
    TDocumentScreen FScreen;

    TfrmTransaksi *Entry(const QString &table, const QVariant &id = QVariant())
    {
        FEntry.reset();
        FScreen = Scripted(table);
        return OpenLetterEntry(FEntry, FScreen, id);
    }
    static QLineEdit *Edit(TfrmTransaksi *form, const QString &control) { return LetterEdit(form, control); }
    bool Save(TfrmTransaksi *form) { return SaveLetter(*FMessages, form); }
    void PickEmployee(TfrmTransaksi *form, const QString &button, int employee)
    {
        NextPick = employee;
        form->findChild<QPushButton *>(button)->click();
    }
    // Fills every header field of a disposition sheet the checks ask for.
    void FillSheet(TfrmTransaksi *form)
    {
        Type(Edit(form, "edtInstansi"), "RSU");
        for (const char *control : {"edtkode", "edtisiringkas", "edtasalsurat", "edtlampiran"})
            Type(Edit(form, control), QString(control).mid(3));
        qobject_cast<QPlainTextEdit *>(form->Editor("mmocatatan"))->setPlainText("Segera");
    }
    void FillMinutes(TfrmTransaksi *form, bool secondChair)
    {
        Type(Edit(form, "edtInstansi"), "RSU");
        Type(Edit(form, "edtJudul"), "Rapat");
        Type(Edit(form, "edttempat"), "Aula");
        PickEmployee(form, "btnpimpinan1", 0);
        if (secondChair)
            PickEmployee(form, "btnpimpinan2", 1);
        PickEmployee(form, "btnNotulis", 2);
    }
    void FillMeetingResults(TfrmTransaksi *form)
    {
        Type(Edit(form, "edtInstansi"), "RSU");
        Type(Edit(form, "edtAgenda"), "Evaluasi");
        Type(Edit(form, "edttempat"), "Aula");
        if (form->Kind().table == "hasilpertemuan") {
            PickEmployee(form, "btn2", 0);
            PickEmployee(form, "btnCariKaryawan", 1);
        }
    }
    // Every header field the checks ask for, by kind.
    void Fill(TfrmTransaksi *form)
    {
        const QString table = form->Kind().table;
        if (table == "n_lembardisposisi")
            FillSheet(form);
        else if (table == "s1_notulen")
            FillMinutes(form, false);
        else if (table == "hasilpertemuan" || table == "r_daftarhadir")
            FillMeetingResults(form);
        else
            FillCoverLetter(form);
    }
    void FillCoverLetter(TfrmTransaksi *form)
    {
        Type(Edit(form, "edtInstansi"), "RSU");
        Type(Edit(form, "edtkepada"), "Gudang");
        PickEmployee(form, "btnCariKaryawan", 0);
        PickEmployee(form, "btnpenerima", 1);
    }
    // The employee of the id is chosen in the look-up the next action opens; keyword: where the
    // look-up's search text is kept.
    static void ChooseInLookUp(int id, QString *keyword = nullptr)
    {
        WhenModal<TfrmDataKaryawan>([keyword, id](TfrmDataKaryawan *pick) {
            if (keyword)
                *keyword = pick->edtKeyword->text();
            QVERIFY(pick->qryDaftar->Locate("idkaryawan", {QString::number(id)}));
            pick->act_Pilih->trigger();
        });
    }
    // Appends a line to the grid of the detail table as the user types it, cell by cell.
    static void TypeLine(TfrmTransaksi *form, int detail, const QMap<QString, QString> &cells)
    {
        if (form->pgcLines)
            form->pgcLines->setCurrentIndex(detail);
        form->act_Insert->trigger();
        TDatasetModel *model = form->LineModels[detail];
        TDataset *lines = form->LineSets[detail];
        for (auto it = cells.begin(); it != cells.end(); ++it)
            QVERIFY(model->setData(model->index(lines->RecNo(), model->ColumnOfField(it.key())), it.value()));
    }

private slots:
    void initTestCase()
    {
        RegisterProgramScreens();
        FFixture = std::make_unique<TSchemaFixture>("linesletters", [](TTestDatabase &db) {
            db.Exec("insert into jabatan (id, nama) values (1, 'Direktur')");
            db.Exec("insert into karyawan (idkaryawan, nik, nama, idjabatan) values (1, 'K001', 'Budi Santoso', 1), "
                    "(2, 'K002', 'Siti Aminah', null), (3, 'K003', 'Agus Salim', null)");
        });
    }
    void init()
    {
        FMessages = std::make_unique<TScriptedMessages>();
        FDb = &FFixture->Db();
        QVERIFY(FFixture->Begin());
        LogInAs(1, 1);
        KvDB()->SetServerTime(QDateTime(QDate(2024, 3, 14), QTime(10, 30)));
        NextPick = 0;
    }
    void cleanup()
    {
        FEntry.reset();
        CloseEveryForm();
        EndDatabaseTest();
        FMessages.reset();
    }

    // A new letter: its number, and the lines it starts with (a sheet's eight default
    // instructions, the last one empty; nothing else). Cleared again after lines were added,
    // it starts from the same lines.
    void NewLetter_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("columns");      // per detail table, a column typed into
        QTest::addColumn<QList<QStringList>>("lines"); // per detail table, that column
        QTest::newRow("cover letter") << "m_suratpengantar" << "001/RSU/S.PTAR/III/2024" << QStringList{"jenis"}
                                      << QList<QStringList>{{}};
        QTest::newRow("minutes") << "s1_notulen" << "001/NOTULEN/RSU/III/2024" << QStringList{"nama"}
                                 << QList<QStringList>{{}};
        QTest::newRow("attendance list") << "r_daftarhadir" << "001/HADIR/RSU/III/2024"
                                         << QStringList{"nama", "nama", "nama", "nama"}
                                         << QList<QStringList>{{}, {}, {}, {}};
        QTest::newRow("meeting results") << "hasilpertemuan" << "001/RAPAT/RSU/III/2024"
                                         << QStringList{"hasillaporan", "tindaklanjut"} << QList<QStringList>{{}, {}};
        QTest::newRow("disposition sheet")
            << "n_lembardisposisi" << "001/LDISPOSISI/RSU/III/2024" << QStringList{"nama", "informasi"}
            << QList<QStringList>{{},
                                  {"Laksanakan", "Ajukan Usulan/ Pertimbangan", "Siapkan Laporan", "Edarkan/ Umumkan",
                                   "Gandakan/ Fotocopy", "Buat Balasan", "Biarkan", ""}};
    }
    void NewLetter()
    {
        QFETCH(QString, table);
        QFETCH(QString, number);
        QFETCH(QStringList, columns);
        QFETCH(QList<QStringList>, lines);
        TfrmTransaksi *form = Entry(table);
        Type(Edit(form, "edtInstansi"), "RSU");
        QCOMPARE(form->edtNomor->text(), number);
        QCOMPARE(form->LineSets.size(), lines.size());
        const QStringList &text = columns;
        for (int pass = 0; pass < 2; ++pass) {
            for (qsizetype i = 0; i < lines.size(); ++i)
                QCOMPARE(Column(form->LineSets[i], text[i]), lines[i]);
            for (qsizetype i = 0; i < lines.size(); ++i)
                TypeLine(form, int(i), {{text[i], "1"}});
            form->ClearForm();
        }
    }

    // The checks of the lines come after the header's, each with its caption; a line whose
    // person was typed instead of chosen is refused with a clear message; nothing is stored.
    void LinesRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("change"); // what the user does to the lines
        QTest::addColumn<QString>("message");
        QTest::newRow("sheet without recipients") << "n_lembardisposisi" << "" << "Ditujukan Kepada harus diisi";
        QTest::newRow("sheet without instructions")
            << "n_lembardisposisi" << "recipient, no instructions" << "Informasi harus diisi";
        QTest::newRow("recipient typed") << "n_lembardisposisi" << "typed recipient"
                                         << "Penerima disposisi harus dipilih dari daftar karyawan";
        QTest::newRow("minutes without members") << "s1_notulen" << "" << "Anggota harus diisi";
        QTest::newRow("attendance list without members") << "r_daftarhadir" << "" << "Anggota harus diisi";
        QTest::newRow("director typed") << "r_daftarhadir" << "typed recipient"
                                        << "Direksi harus dipilih dari daftar karyawan";
        QTest::newRow("member typed") << "s1_notulen" << "typed recipient"
                                      << "Anggota notulen harus dipilih dari daftar karyawan";
        QTest::newRow("meeting results without report lines") << "hasilpertemuan" << "" << "Hasil Laporan harus diisi";
        QTest::newRow("meeting results without follow-up lines")
            << "hasilpertemuan" << "report line" << "Tindak Lanjut harus diisi";
    }
    void LinesRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, change);
        QFETCH(QString, message);
        TfrmTransaksi *form = Entry(table);
        Fill(form);
        if (change == "report line")
            TypeLine(form, 0, {{"hasillaporan", "Hasil"}});
        if (change.startsWith("recipient"))
            SetLinePerson(*form, Chosen(0));
        if (change.contains("no instructions"))
            while (!form->LineSets[1]->IsEmpty()) {
                form->pgcLines->setCurrentIndex(1);
                form->act_Delete->trigger();
            }
        if (change == "typed recipient") {
            SetLinePerson(*form, Chosen(0));
            // A name typed straight into the line: no employee behind it.
            form->LineSets[0]->Append();
            form->LineSets[0]->FieldByName("nama").SetValue("Siapa Saja");
            form->LineSets[0]->Post();
        }
        QVERIFY(!Save(form));
        QVERIFY2(FMessages->Texts().contains(message), qPrintable(FMessages->Texts().join(" / ")));
        QCOMPARE(FDb->Scalar("select count(*) from " + table), QString("0"));
        for (const TDetailDesc &d : form->Kind().details)
            QCOMPARE(FDb->Scalar("select count(*) from " + d.table), QString("0"));
    }

    // The second chair of the minutes: stored when chosen, NULL when left empty, and never
    // carried over into the next new set of minutes.
    void MinutesSecondChair()
    {
        TfrmTransaksi *form = Entry("s1_notulen");
        FillMinutes(form, true);
        SetLinePerson(*form, Chosen(2));
        QVERIFY(Save(form));
        // The form is cleared for the next minutes.
        QCOMPARE(Edit(form, "edtpimpinan2")->text(), QString());
        FillMinutes(form, false);
        SetLinePerson(*form, Chosen(0));
        QVERIFY(Save(form));
        QCOMPARE(FDb->Rows("select judul, idpimpinan, idpimpinan2, idnotulis from s1_notulen order by id"),
                 (QStringList{"Rapat|1|2|3", "Rapat|1|NULL|3"}));
        QCOMPARE(FDb->Rows("select id, idx, idanggota from s1_notulendetail order by id, idx"),
                 (QStringList{"1|1|3", "2|1|1"}));
        // Reloaded, the members come with their names and positions.
        form = Entry("s1_notulen", 2);
        QCOMPARE(Lines(form->LineSets[0], {"idanggota", "nama", "jabatan"}), QStringList{"1|Budi Santoso|Direktur"});
        QCOMPARE(Edit(form, "edtpimpinan2")->text(), QString());
    }

    // Each list shows a letter's lines under it, table by table, in their order.
    void ListShowsLines_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("rows");  // statements storing one letter with lines
        QTest::addColumn<QStringList>("fields"); // per detail table, the column compared
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::newRow("cover letter")
            << "m_suratpengantar"
            << QStringList{"insert into m_suratpengantar (id, no, tglterbit, nomor, idpengirim, idpenerima) values "
                           "(1, 1, '2024-03-01', 'x', 1, 2)",
                           "insert into m_suratpengantar_dtl (id, jenis, banyaknya) values (1, 'Map', 2), (1, 'Tinta', 1)"}
            << QStringList{"jenis"} << QList<QStringList>{{"Map", "Tinta"}};
        QTest::newRow("minutes")
            << "s1_notulen"
            << QStringList{"insert into s1_notulen (id, no, tglterbit, nomor, judul, idpimpinan, idnotulis) values "
                           "(1, 1, '2024-03-01', 'x', 'Rapat', 1, 2)",
                           "insert into s1_notulendetail (id, idx, idanggota) values (1, 2, 1), (1, 1, 3)"}
            << QStringList{"namaanggota"} << QList<QStringList>{{"Agus Salim", "Budi Santoso"}};
        QTest::newRow("disposition sheet")
            << "n_lembardisposisi"
            << QStringList{"insert into n_lembardisposisi (id, no, tglterbit, nomor) values (1, 1, '2024-03-01', 'x')",
                           "insert into n_lembardisposisitujuan (id, idx, idkaryawan) values (1, 1, 2), (1, 2, 1)",
                           "insert into n_lembardisposisiinformasi (id, idx, informasi) values (1, 1, 'Laksanakan')"}
            << QStringList{"namakaryawan", "informasi"}
            << QList<QStringList>{{"Siti Aminah", "Budi Santoso"}, {"Laksanakan"}};
        QTest::newRow("attendance list")
            << "r_daftarhadir"
            << QStringList{"insert into r_daftarhadir (id, no, tglterbit, nomor, jenis) values "
                           "(1, 1, '2024-03-01', 'x', 'Rapat Karyawan')",
                           "insert into r_daftarhadirdetail (id, idx, idkaryawan, bagian) values (1, 2, 1, 'IGD'), "
                           "(1, 1, 2, 'ICU')"}
            << QStringList{"nama", "nama", "bagian", "bagian"}
            << QList<QStringList>{{}, {"Siti Aminah", "Budi Santoso"}, {}, {}};
        QTest::newRow("meeting results")
            << "hasilpertemuan"
            << QStringList{"insert into hasilpertemuan (id, no, tglterbit, nomor, idditugaskan, idmenugaskan) values "
                           "(1, 1, '2024-03-01', 'x', 1, 2)",
                           "insert into hasilpertemuan_laporan (id, idx, hasillaporan) values (1, 1, ' Hasil ')",
                           "insert into hasilpertemuan_tindaklanjut (id, idx, tindaklanjut) values (1, 2, 'B'), (1, 1, 'A')"}
            << QStringList{"hasillaporan", "tindaklanjut"} << QList<QStringList>{{"Hasil"}, {"A", "B"}};
    }
    void ListShowsLines()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, fields);
        QFETCH(QList<QStringList>, lines);
        for (const QString &sql : rows)
            FDb->Exec(sql);
        auto list = std::make_unique<TfrmDataTrans>(*LetterScreen(table));
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->show();
        list->act_Filter->trigger();
        QCOMPARE(list->qryDaftar->RecordCount(), 1);
        QCOMPARE(list->DtlSets.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QTRY_COMPARE(Column(list->DtlSets[i], fields[i]), lines[i]);
            // Each grid of lines counts them under it.
            QCOMPARE(list->DtlFooters[i]->text(), QString("Jumlah baris: %1").arg(lines[i].size()));
            QVERIFY(list->DtlFooters[i]->isVisibleTo(list.get()) == list->DtlGrids[i]->isVisibleTo(list.get()));
        }
    }

    // Under an attendance list only the member grid of its meeting kind shows (the others would
    // stay empty), following the list as the user moves through it.
    void AttendanceListShowsItsKindsGrid_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("grid"); // the detail shown; -1: none
        QTest::newRow("directors") << "a" << 0;
        QTest::newRow("staff") << "b" << 1;
        QTest::newRow("guests") << "c" << 2;
        QTest::newRow("citizens") << "d" << 3;
        QTest::newRow("kind written in small letters") << "f" << 0;
        QTest::newRow("no kind") << "e" << -1;
    }
    void AttendanceListShowsItsKindsGrid()
    {
        QFETCH(QString, number);
        QFETCH(int, grid);
        FDb->Exec("insert into r_daftarhadir (id, no, tglterbit, nomor, jenis) values "
                  "(1, 1, '2024-03-01', 'a', 'Rapat Direksi'), (2, 2, '2024-03-02', 'b', 'Rapat Karyawan'), "
                  "(3, 3, '2024-03-03', 'c', 'Tamu Dari Luar Instansi'), "
                  "(4, 4, '2024-03-04', 'd', 'Pertemuan dengan Masyarakat Umum'), (5, 5, '2024-03-05', 'e', NULL), "
                  "(6, 6, '2024-03-06', 'f', 'rapat direksi')");
        auto list = std::make_unique<TfrmDataTrans>(*LetterScreen("r_daftarhadir"));
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->show();
        list->act_Filter->trigger();
        QCOMPARE(list->DtlGrids.size(), 4);
        // Down from the first row with the keys, until the document of the row.
        list->dbgDaftar->setFocus();
        for (int step = 0; step < 6 && list->qryDaftar->FieldByName("nomor").AsString() != number; ++step)
            QTest::keyClick(list->dbgDaftar, Qt::Key_Down);
        QCOMPARE(list->qryDaftar->FieldByName("nomor").AsString(), number);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(list->DtlGrids[i]->isVisibleTo(list.get()), i == grid);
    }

    // "Cetak Nota" and "Layout" of an attendance list use the report of its meeting kind; a list
    // of no known kind prints nothing.
    void AttendancePrintsItsMeetingKind()
    {
        FDb->Exec("insert into r_daftarhadir (id, no, tglterbit, nomor, jenis) values "
                  "(1, 1, '2024-03-01', 'a', 'Rapat Direksi'), (2, 2, '2024-03-02', 'b', 'Rapat Karyawan'), "
                  "(3, 3, '2024-03-03', 'c', 'Tamu Dari Luar Instansi'), "
                  "(4, 4, '2024-03-04', 'd', 'Pertemuan dengan Masyarakat Umum'), (5, 5, '2024-03-05', 'e', NULL)");
        auto list = std::make_unique<TfrmDataTrans>(*LetterScreen("r_daftarhadir"));
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->show();
        list->act_Filter->trigger();
        const QMap<QString, int> expected{{"a", 22}, {"b", 23}, {"c", 24}, {"d", 25}, {"e", 0}};
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            QVERIFY(list->qryDaftar->Locate("nomor", {it.key()}));
            QCOMPARE(list->CurrentReportKind(), it.value());
        }
        auto letters = std::make_unique<TfrmDataTrans>(*LetterScreen("a_suratbiasa"));
        letters->setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(letters->CurrentReportKind(), 8);
    }

    // The attendance list can be limited to one kind of meeting: ticking the box or choosing
    // another kind reads the list again at once, the date range still applies, and unticking
    // shows every kind again.
    void AttendanceListByKind_data()
    {
        QTest::addColumn<QString>("kind");   // chosen after ticking; empty: the first, as created
        QTest::addColumn<bool>("untick");    // the box unticked again at the end
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("condition"); // how the list's condition starts
        QTest::newRow("staff meetings") << "Rapat Karyawan" << false << QStringList{"K1"}
                                        << " and upper(jenis) = 'RAPAT KARYAWAN'  and date(a.tglterbit) between ";
        QTest::newRow("first kind as created") << "" << false << QStringList{"D1", "D2"}
                                               << " and upper(jenis) = 'RAPAT DIREKSI'  and date(";
        QTest::newRow("kind without lists") << "Pertemuan dengan Masyarakat Umum" << false << QStringList{}
                                            << " and upper(jenis) = 'PERTEMUAN DENGAN MASYARAKAT UMUM' ";
        QTest::newRow("unticked again") << "Rapat Karyawan" << true << QStringList{"D1", "D2", "K1"}
                                        << " and date(a.tglterbit) between ";
    }
    void AttendanceListByKind()
    {
        QFETCH(QString, kind);
        QFETCH(bool, untick);
        QFETCH(QStringList, numbers);
        QFETCH(QString, condition);
        FDb->Exec("insert into r_daftarhadir (id, no, tglterbit, nomor, jenis) values "
                  "(1, 1, '2024-03-01', 'D1', 'Rapat Direksi'), (2, 2, '2024-03-02', 'K1', 'Rapat Karyawan'), "
                  "(3, 3, '2024-03-03', 'D2', 'rapat direksi'), (4, 4, '2023-03-01', 'K0', 'Rapat Karyawan')");
        auto list = std::make_unique<TfrmDataTrans>(*LetterScreen("r_daftarhadir"));
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->show();
        list->Filter();
        auto *box = list->findChild<QCheckBox *>("chkJenisTransaksi");
        auto *kinds = list->findChild<QComboBox *>("cbbJenis");
        QVERIFY(box && kinds);
        QCOMPARE(box->text(), QString("Per Jenis Pertemuan"));
        QCOMPARE(kinds->count(), 4);
        QCOMPARE(kinds->currentText(), QString("Rapat Direksi"));
        QVERIFY(!kinds->isEnabled());
        auto shown = [&] {
            QStringList rows = Column(list->qryDaftar, "nomor");
            rows.sort();
            return rows;
        };
        QCOMPARE(shown(), (QStringList{"D1", "D2", "K1"}));
        box->click();
        QVERIFY(kinds->isEnabled());
        if (!kind.isEmpty()) {
            // The box alone already limits the list to the first kind.
            QCOMPARE(shown(), (QStringList{"D1", "D2"}));
            kinds->setCurrentIndex(kinds->findText(kind));
        }
        if (untick) {
            box->click();
            QVERIFY(!kinds->isEnabled());
        }
        QCOMPARE(shown(), numbers);
        QVERIFY2(list->DateCondition().startsWith(condition), qPrintable(list->DateCondition()));
    }

    // The attendance list shows the page of its meeting kind; a list saved as one kind and
    // changed to another keeps only the members typed for the new kind.
    void AttendanceKindPages()
    {
        TfrmTransaksi *form = Entry("r_daftarhadir");
        FillMeetingResults(form);
        QCOMPARE(form->pgcLines->currentIndex(), 0);
        QVERIFY(!form->pgcLines->tabBar()->isVisible());
        SetLinePerson(*form, Chosen(0));
        auto *kind = qobject_cast<QComboBox *>(form->Editor("cbbJenis"));
        kind->setCurrentIndex(kind->findText("Tamu Dari Luar Instansi"));
        QCOMPARE(form->pgcLines->currentIndex(), 2);
        TypeLine(form, 2, {{"nama", "Ani"}, {"jabatan_instansi", "Dinkes"}, {"notelp", "0811"}});
        QVERIFY(Save(form));
        const QString id = FDb->Scalar("select max(id) from r_daftarhadir");
        QCOMPARE(FDb->Rows("select jenis from r_daftarhadir"), QStringList{"Tamu Dari Luar Instansi"});
        QCOMPARE(FDb->Rows("select idx, idkaryawan, bagian, instansiluar, notelp from r_daftarhadirdetail"),
                 QStringList{"1|NULL|Ani|Dinkes|0811"});
        form = Entry("r_daftarhadir", id.toInt());
        QCOMPARE(form->pgcLines->currentIndex(), 2);
        QCOMPARE(Lines(form->LineSets[2], {"nama", "jabatan_instansi", "notelp"}), QStringList{"Ani|Dinkes|0811"});
        QVERIFY(form->LineSets[0]->IsEmpty());
    }

    // The person lines of an attendance list by keyboard and mouse: Insert adds a person, F4
    // and typing on the person's cell choose another person for that line (the typed text is the
    // look-up's keyword), a double click on a person replaces that person; a cancelled look-up
    // changes nothing, and a cell typed into (a staff member's unit) keeps its own keys.
    void PersonLinesByKeyboard()
    {
        TfrmTransaksi *form = Entry("r_daftarhadir");
        ShowActive(form);
        QTableView *grid = form->LineGrids[0];
        TDataset *lines = form->LineSets[0];
        TDatasetModel *model = form->LineModels[0];
        const int nameColumn = model->ColumnOfField("nama");
        QString keyword;
        auto choose = [&](int id) { ChooseInLookUp(id, &keyword); };
        auto names = [&] { return Lines(lines, {"nama"}); };
        // As the window system sends a double click: press, release, press, double click, release.
        auto doubleClick = [](QTableView *view, const QModelIndex &index) {
            const QPoint at = view->visualRect(index).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        };
        auto goToName = [&](int row) {
            grid->setFocus();
            grid->setCurrentIndex(model->index(row, nameColumn));
        };

        grid->setFocus();
        choose(1);
        QTest::keyClick(grid, Qt::Key_Insert);
        choose(2);
        QTest::keyClick(grid, Qt::Key_Insert);
        QCOMPARE(names(), (QStringList{"Budi Santoso", "Siti Aminah"}));
        QCOMPARE(keyword, QString());

        goToName(0);
        choose(3);
        QTest::keyClick(grid, Qt::Key_F4);
        QCOMPARE(names(), (QStringList{"Agus Salim", "Siti Aminah"}));

        goToName(1);
        choose(1);
        QTest::keyClick(grid, Qt::Key_B);
        QCOMPARE(keyword, QString("b"));
        QCOMPARE(names(), (QStringList{"Agus Salim", "Budi Santoso"}));

        choose(2);
        doubleClick(grid, model->index(0, nameColumn));
        QCOMPARE(names(), (QStringList{"Siti Aminah", "Budi Santoso"}));

        WhenModal<TfrmDataKaryawan>([](TfrmDataKaryawan *pick) { pick->btnClose->click(); });
        QTest::keyClick(grid, Qt::Key_Insert);
        QCOMPARE(names(), (QStringList{"Siti Aminah", "Budi Santoso"}));
        QCOMPARE(form->LineFooters[0]->text(), QString("Jumlah baris: 2"));

        // A staff meeting: the unit is typed into its cell, the look-up stays closed.
        auto *kind = qobject_cast<QComboBox *>(form->Editor("cbbJenis"));
        kind->setCurrentIndex(kind->findText("Rapat Karyawan"));
        QTableView *staff = form->LineGrids[1];
        TDatasetModel *staffModel = form->LineModels[1];
        choose(3);
        staff->setFocus();
        QTest::keyClick(staff, Qt::Key_Insert);
        QCOMPARE(Lines(form->LineSets[1], {"nama"}), QStringList{"Agus Salim"});
        const QModelIndex unit = staffModel->index(0, staffModel->ColumnOfField("bagian"));
        bool lookedUp = false;
        QTimer::singleShot(500, [&lookedUp] {
            if (QWidget *modal = QApplication::activeModalWidget(); modal && qobject_cast<TfrmDataKaryawan *>(modal)) {
                lookedUp = true;
                modal->close();
            }
        });
        ShowActive(form);
        doubleClick(staff, unit);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY2(editor && editor != staff && staff->isAncestorOf(editor), "the unit's cell is not being edited");
        QTest::keyClicks(editor, "Umum");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(600);
        QVERIFY(!lookedUp);
        QCOMPARE(Lines(form->LineSets[1], {"nama", "bagian"}), QStringList{"Agus Salim|Umum"});
    }

    // Each line naming a person has a look-up button on its name: a click on a line's button
    // chooses another person for that line, whichever line was current, and adds none; a
    // cancelled look-up changes nothing; the keys still work beside it.
    void PersonLookUpButtonPerLine_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("attendance list") << "r_daftarhadir";
        QTest::newRow("minutes") << "s1_notulen";
    }
    void PersonLookUpButtonPerLine()
    {
        QFETCH(QString, table);
        TfrmTransaksi *form = Entry(table);
        ShowActive(form);
        QTableView *grid = form->LineGrids[0];
        TDatasetModel *model = form->LineModels[0];
        const int nameColumn = model->ColumnOfField("nama");
        auto names = [form] { return Lines(form->LineSets[0], {"nama"}); };
        auto clickButton = [&](int row) {
            const QRect cell = grid->visualRect(model->index(row, nameColumn));
            QVERIFY(cell.isValid());
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, TLookupButtonDelegate::ButtonRect(cell).center());
        };
        QVERIFY(qobject_cast<TLookupButtonDelegate *>(grid->itemDelegateForColumn(nameColumn)));

        grid->setFocus();
        ChooseInLookUp(1);
        QTest::keyClick(grid, Qt::Key_Insert);
        ChooseInLookUp(2);
        QTest::keyClick(grid, Qt::Key_Insert);
        QCOMPARE(names(), (QStringList{"Budi Santoso", "Siti Aminah"}));
        QCOMPARE(form->LineSets[0]->RecNo(), 1);

        ChooseInLookUp(3);
        clickButton(0);
        QCOMPARE(names(), (QStringList{"Agus Salim", "Siti Aminah"}));
        QCOMPARE(grid->currentIndex().row(), 0);

        ChooseInLookUp(1);
        clickButton(1);
        QCOMPARE(names(), (QStringList{"Agus Salim", "Budi Santoso"}));

        WhenModal<TfrmDataKaryawan>([](TfrmDataKaryawan *pick) { pick->btnClose->click(); });
        clickButton(0);
        QCOMPARE(names(), (QStringList{"Agus Salim", "Budi Santoso"}));
        QCOMPARE(form->LineFooters[0]->text(), QString("Jumlah baris: 2"));

        // The keys beside the button: F4 on the current line.
        ChooseInLookUp(2);
        QTest::keyClick(grid, Qt::Key_F4);
        QCOMPARE(names(), (QStringList{"Siti Aminah", "Budi Santoso"}));
    }

    // The meeting results' two lists by mouse and keyboard: the tiles and the keys act on the
    // list of the page shown and leave the other list alone. Insert adds a line, Shift+Delete
    // deletes the current one, Ctrl+Up and Ctrl+Down move it; the pages change by a click on
    // their tabs or with Ctrl+Tab.
    void MeetingResultsToolsActOnShownPage()
    {
        TfrmTransaksi *form = Entry("hasilpertemuan");
        ShowActive(form);
        QTabBar *tabs = form->pgcLines->tabBar();
        QVERIFY(tabs->isVisible());
        auto tile = [form](QAction *action) {
            for (QToolButton *button : form->pnlCursor->findChildren<QToolButton *>())
                if (button->defaultAction() == action)
                    return button;
            return static_cast<QToolButton *>(nullptr);
        };
        // The lines as the grid shows them (a line being typed is not written yet).
        auto shown = [form](int detail) {
            QStringList rows;
            for (int r = 0; r < form->LineModels[detail]->rowCount(); ++r)
                rows << form->LineModels[detail]->index(r, 0).data().toString();
            return rows;
        };
        auto report = [&shown] { return shown(0); };
        auto followUp = [&shown] { return shown(1); };
        // Types a line's text into the current cell of the grid and ends it with Enter, which
        // gives the keys back to the grid.
        auto typeCell = [](QTableView *grid, const QString &text) {
            QTest::keyClick(grid, text.at(0).toLatin1());
            QWidget *editor = QApplication::focusWidget();
            QVERIFY2(editor && editor != grid && grid->isAncestorOf(editor), "the cell is not being edited");
            QTest::keyClicks(editor, text.mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents(); // the editor closes after the key
            QCOMPARE(QApplication::focusWidget(), grid);
        };
        QTableView *reportGrid = form->LineGrids[0];
        QTableView *followGrid = form->LineGrids[1];

        // The report lines by keyboard on the first page.
        reportGrid->setFocus();
        for (const char *text : {"r1", "r2"}) {
            QTest::keyClick(reportGrid, Qt::Key_Insert);
            typeCell(reportGrid, text);
        }
        QCOMPARE(report(), (QStringList{"r1", "r2"}));
        QCOMPARE(followUp(), QStringList());

        // The follow-up page by a click on its tab; its lines by the tiles.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(form->pgcLines->currentIndex(), 1);
        for (const char *text : {"t1", "t2", "t3"}) {
            QTest::mouseClick(tile(form->act_Insert), Qt::LeftButton);
            QVERIFY(followGrid->hasFocus());
            typeCell(followGrid, text);
        }
        QCOMPARE(followUp(), (QStringList{"t1", "t2", "t3"}));
        followGrid->setCurrentIndex(form->LineModels[1]->index(2, 0));
        QTest::mouseClick(tile(form->act_Up), Qt::LeftButton);
        QCOMPARE(followUp(), (QStringList{"t1", "t3", "t2"}));
        QTest::mouseClick(tile(form->act_Down), Qt::LeftButton);
        QCOMPARE(followUp(), (QStringList{"t1", "t2", "t3"}));
        followGrid->setCurrentIndex(form->LineModels[1]->index(0, 0));
        QTest::mouseClick(tile(form->act_Delete), Qt::LeftButton);
        QCOMPARE(followUp(), (QStringList{"t2", "t3"}));
        QCOMPARE(report(), (QStringList{"r1", "r2"}));

        // The keys on the follow-up page.
        followGrid->setFocus();
        followGrid->setCurrentIndex(form->LineModels[1]->index(0, 0));
        QTest::keyClick(followGrid, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(followUp(), (QStringList{"t3", "t2"}));
        QTest::keyClick(followGrid, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(followUp(), (QStringList{"t2", "t3"}));
        QTest::keyClick(followGrid, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(followUp(), QStringList{"t3"});
        QCOMPARE(report(), (QStringList{"r1", "r2"}));

        // Back to the report page with the keyboard; the keys act on its lines only.
        QTest::keyClick(followGrid, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(form->pgcLines->currentIndex(), 0);
        reportGrid->setFocus();
        reportGrid->setCurrentIndex(form->LineModels[0]->index(1, 0));
        QTest::keyClick(reportGrid, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(report(), (QStringList{"r2", "r1"}));
        QTest::mouseClick(tile(form->act_Delete), Qt::LeftButton);
        QCOMPARE(report(), QStringList{"r1"});
        QCOMPARE(followUp(), QStringList{"t3"});
        QCOMPARE(form->LineFooters[0]->text(), QString("Jumlah baris: 1"));
        QCOMPARE(form->LineFooters[1]->text(), QString("Jumlah baris: 1"));

        // Saved, each list keeps its own lines in their order.
        FillMeetingResults(form);
        QVERIFY(Save(form));
        QCOMPARE(FDb->Rows("select idx, hasillaporan from hasilpertemuan_laporan"), QStringList{"1|r1"});
        QCOMPARE(FDb->Rows("select idx, tindaklanjut from hasilpertemuan_tindaklanjut"), QStringList{"1|t3"});
    }

    // The recipient look-up never offers someone already on the sheet.
    void LookUpLeavesOutListed()
    {
        TfrmTransaksi *form = Entry("n_lembardisposisi");
        QCOMPARE(NotListedCondition(*form->LineSets[0], "idkaryawan"), QString());
        SetLinePerson(*form, Chosen(2));
        SetLinePerson(*form, Chosen(0));
        QCOMPARE(NotListedCondition(*form->LineSets[0], "idkaryawan"), QString(" and idkaryawan not in (3,1)"));
        const QString sql = TfrmDataKaryawan::PickSQL(NotListedCondition(*form->LineSets[0], "idkaryawan"));
        std::unique_ptr<TDataset> offered = KvDB()->OpenReadOnly(sql);
        QCOMPARE(Column(offered.get(), "nama"), QStringList{"Siti Aminah"});
    }

    // A cover letter's amounts are typed and shown in Indonesian form and stored exactly.
    void CoverLetterAmounts()
    {
        TfrmTransaksi *form = Entry("m_suratpengantar");
        FillCoverLetter(form);
        TypeLine(form, 0, {{"jenis", "Kertas"}, {"banyaknya", "2,5"}, {"keterangan", "rim"}});
        TypeLine(form, 0, {{"jenis", "Map"}, {"banyaknya", "1200"}});
        QVERIFY(Save(form));
        const QString id = FDb->Scalar("select max(id) from m_suratpengantar");
        QCOMPARE(FDb->Rows("select jenis, banyaknya, keterangan from m_suratpengantar_dtl where id = " + id +
                           " order by idx"),
                 (QStringList{"Kertas|2.5000|rim", "Map|1200.0000|NULL"}));
        form = Entry("m_suratpengantar", id.toInt());
        TDatasetModel *model = form->LineModels[0];
        const int column = model->ColumnOfField("banyaknya");
        QCOMPARE(model->index(0, column).data().toString(), QString("2,5"));
        QCOMPARE(model->index(1, column).data().toString(), QString("1.200"));
    }

    // A disposition sheet entered as a user does: two recipients chosen, the default
    // instructions kept, saved, then viewed with its recipients named and nothing editable.
    void DispositionEnteredSavedViewed()
    {
        TfrmTransaksi *form = Entry("n_lembardisposisi");
        FillSheet(form);
        SetLinePerson(*form, Chosen(1));
        SetLinePerson(*form, Chosen(0));
        QVERIFY(Save(form));
        const QString id = FDb->Scalar("select max(id) from n_lembardisposisi");
        QCOMPARE(FDb->Rows("select nomor, kode, catatan from n_lembardisposisi where id = " + id).value(0),
                 QString("001/LDISPOSISI/RSU/III/2024|kode|Segera"));
        QCOMPARE(FDb->Rows("select idx, idkaryawan from n_lembardisposisitujuan where id = " + id + " order by idx"),
                 (QStringList{"1|2", "2|1"}));
        QStringList instructions;
        for (int i = 0; i < DefaultInstructions().size(); ++i)
            instructions << QString::number(i + 1) + "|" + DefaultInstructions()[i];
        QCOMPARE(FDb->Rows("select idx, informasi from n_lembardisposisiinformasi where id = " + id + " order by idx"),
                 instructions);

        FEntry.reset(CreateEntryForm(FScreen, id.toInt()));
        form = FEntry.get();
        form->SetReadOnly(true);
        form->show();
        QCOMPARE(Lines(form->LineSets[0], {"nama", "jabatan"}), (QStringList{"Siti Aminah|", "Budi Santoso|Direktur"}));
        QCOMPARE(Column(form->LineSets[1], "informasi"), DefaultInstructions());
        for (TDatasetModel *model : form->LineModels)
            QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!form->btnSimpan->isVisible());
        QCOMPARE(form->pgcLines->count(), 2);
    }
};

QTEST_MAIN(TLinesLettersTest)
#include "LinesLetters.moc"
