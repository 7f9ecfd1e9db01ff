// The ordinary letter, the thirteen simple letter kinds and the three leave letters against a database made as "Buat
// Database" and the login upgrade leave it: the number of a new letter (also where the number is
// hidden), the checks before a save in their order, a save and reload of every field, deleting
// one kind's letter, a stored letter never renumbered, employee fields (typed names, deleted
// employees), a letter written, saved, viewed and deleted through its list as a user does, the
// reply's request look-up, and the leave types.
#include "FormTeardown.h"
#include "LetterEntrySteps.h"
#include "GuiSteps.h"
#include "ModalDriver.h"
#include "SchemaFixture.h"
#include "ScriptedMessages.h"

#include "admin/KaryawanUnit.h"
#include "framework/DataTransForm.h"
#include "framework/FormRoutines.h"
#include "framework/TransaksiForm.h"
#include "shell/MenuUtamaUnit.h"
#include "shell/ProgramScreens.h"
#include "inventaris/codes/CodeForm.h"
#include "surat/LeaveScreens.h"
#include "surat/LetterScreens.h"
#include "regulasi/RegulasiScreens.h"

#include "auth/User.h"
#include "company/Company.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace TestSupport;

namespace {

const QStringList Tables = {"a_suratbiasa",  "b_suratketerangan", "c_suratperintah",        "g_suratkuasa",
                            "h_suratundangan", "i_suratpanggilan", "j_memorandum",          "k_pengumuman",
                            "o_beritaacara", "q_rekomendasi",     "s_sertifikasipelatihan", "t_pernyataan",
                            "surattugas",    "suratperjalanandinas", "d_permohonancuti", "e_balasanpermohonancuti",
                            "f_permohonanijin"};

const QStringList &Employees = LetterEmployees;

// What the user types: quotes, a backslash, blanks around, and in memos a line break.
const QString LineText = QStringLiteral(" Kata 'kutip' \\ miring ");
const QString MemoText = QStringLiteral("  Baris 'satu' \\ dua\nbaris \"tiga\"  ");

// A stored leave request (id 1) for the replies to answer.
const QString StoredRequest = QStringLiteral(
    "insert into d_permohonancuti (id, no, unit, tglterbit, nomor, kepada, idkaryawan, bagian, telp, jenisijin, tglmulai, "
    "tglselesai, tglmasuk, alamatcuti, telpcuti, idatasan, idmengetahui, idcuti, perwakilan, iduser) values (1, 4, "
    "'RSU', '2023-11-02 08:00:00', '004/RSU/CUTI/XI/2023', 'Direktur', 2, 'Farmasi', '0811', 'Menikah', "
    "'2023-11-06 00:00:00', '2023-11-10 00:00:00', '2023-11-13 00:00:00', 'Jl. Mawar 1', '0812', 1, 3, 4, 3, 1)");

// The screen with its employee look-ups answered by NextPick instead of the employee list, the
// leave type by type 3 ("sakit") and the reply's request by the stored request 1.
TDocumentScreen Scripted(const QString &table)
{
    TDocumentScreen screen = ScriptedLetterScreen(table);
    for (TFieldGroup &group : screen.groups)
        for (TFieldDesc &desc : group.fields) {
            if (desc.control == "edtjeniscuti")
                desc.pick = [](const QString &) { return std::optional<TPickedRow>({{"idcuti", "3"}, {"nama", "sakit"}}); };
            if (desc.control == "edtSuratPermohonan")
                desc.pick = [](const QString &) {
                    return std::optional<TPickedRow>({{"id", "1"}, {"nomor", "004/RSU/CUTI/XI/2023"}});
                };
        }
    return screen;
}

const TFieldDesc *Described(TfrmTransaksi *form, const QString &control)
{
    for (const TFieldGroup &group : form->Screen().groups)
        for (const TFieldDesc &desc : group.fields)
            if (desc.control == control)
                return &desc;
    return nullptr;
}

bool Shown(TfrmTransaksi *form, const TFieldDesc &desc) { return form->Editor(desc.control)->isVisibleTo(form); }

// Chooses employee (index into Employees) with the field's look-up button.
void PickEmployee(TfrmTransaksi *form, const TFieldDesc &desc, int employee)
{
    NextPick = employee;
    auto *button = form->findChild<QPushButton *>(desc.button);
    QVERIFY2(button, qPrintable(desc.button));
    button->click();
}

// Fills one shown field as the user does; what a save then stores goes into stored (column ->
// text as typed, employee id).
void Fill(TfrmTransaksi *form, const TFieldDesc &desc, int index, QMap<QString, QString> &stored)
{
    QWidget *editor = form->Editor(desc.control);
    if (desc.field.isEmpty()) {
        // Shown only (the reply's request): the text alone satisfies its check.
        qobject_cast<QLineEdit *>(editor)->setText(LineText);
        return;
    }
    switch (desc.kind) {
    case fkPick:
        form->findChild<QPushButton *>(desc.button)->click();
        stored[desc.field] = desc.field == "idcuti" ? "3" : "1";
        break;
    case fkText:
        if (desc.control == "edtNomor")
            return;
        Type(qobject_cast<QLineEdit *>(editor), LineText);
        stored[desc.field] = LineText;
        break;
    case fkMemo:
        qobject_cast<QPlainTextEdit *>(editor)->setPlainText(MemoText);
        stored[desc.field] = MemoText;
        break;
    case fkEmployee:
        PickEmployee(form, desc, index % 3);
        stored[desc.field] = QString::number(index % 3 + 1);
        break;
    case fkDate:
    case fkDateTime:
        if (desc.control == "dtpTanggal")
            return;
        qobject_cast<QDateTimeEdit *>(editor)->setDateTime(QDateTime(QDate(2024, 4, 2), QTime(13, 45)));
        stored[desc.field] = desc.kind == fkDate ? "2024-04-02" : "2024-04-02 13:45:00";
        break;
    default:
        QFAIL(qPrintable("no filling for " + desc.control));
    }
}

// Every shown field filled in screen order.
QMap<QString, QString> FillAll(TfrmTransaksi *form)
{
    QMap<QString, QString> stored;
    int index = 0;
    for (const TFieldDesc &desc : form->Screen().Fields())
        if (Shown(form, desc) && !desc.field.isEmpty())
            Fill(form, desc, index++, stored);
    return stored;
}

} // namespace

class TLettersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;
    TTestDatabase *FDb = nullptr;
    std::unique_ptr<TScriptedMessages> FMessages;
    std::unique_ptr<TfrmTransaksi> FEntry;
    std::unique_ptr<TfrmDataTrans> FList;
    TDocumentScreen FScreen;

    TfrmTransaksi *Entry(const QString &table, const QVariant &id = QVariant())
    {
        FEntry.reset();
        FScreen = Scripted(table);
        return OpenLetterEntry(FEntry, FScreen, id);
    }
    static QLineEdit *Edit(TfrmTransaksi *form, const QString &control) { return LetterEdit(form, control); }
    static QDateTimeEdit *Date(TfrmTransaksi *form) { return qobject_cast<QDateTimeEdit *>(form->Editor("dtpTanggal")); }
    QString Scalar(const QString &sql) { return FDb->Scalar(sql); }
    // The first row, its columns joined by "|".
    QString Row(const QString &sql) { return FDb->Rows(sql).value(0); }
    // Saves with the answer to the final question; true when the save stored the letter.
    bool Save(TfrmTransaksi *form, bool answer = true) { return SaveLetter(*FMessages, form, answer); }
    // A bare stored letter of the table: the columns left out take their implicit defaults.
    void BareLetter(const QString &table, int id, int no, const QString &date)
    {
        // Without the employees and the leave type the leave letters' keys ask for.
        FDb->Exec("SET FOREIGN_KEY_CHECKS = 0");
        FDb->Exec(QString("insert ignore into %1 (id, no, tglterbit, nomor) values (%2, %3, '%4', 'lama')")
                      .arg(table)
                      .arg(id)
                      .arg(no)
                      .arg(date));
        FDb->Exec("SET FOREIGN_KEY_CHECKS = 1");
    }

private slots:
    void initTestCase()
    {
        RegisterProgramScreens();
        FFixture = std::make_unique<TSchemaFixture>("letters", [](TTestDatabase &db) {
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
        FList.reset();
        CloseEveryForm();
        EndDatabaseTest();
        FMessages.reset();
    }

    // A new letter takes the next sequence of its kind's year and its number layout; a unit
    // still empty gives two adjacent slashes; the number of a kind that hides it is built from
    // its preset unit; a date in the next year starts again at 1.
    void NewNumber_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("cleared"); // the number right after clearing
        QTest::addColumn<QString>("typed");   // after typing RSU as the unit (where it is shown)
        QTest::newRow("biasa") << "a_suratbiasa" << "007/DIR//III/2024" << "007/DIR/RSU/III/2024";
        QTest::newRow("keterangan") << "b_suratketerangan" << "007/Ket-DIR//III/2024" << "007/Ket-DIR/RSU/III/2024";
        QTest::newRow("perintah") << "c_suratperintah" << "007/S.PTH//III/2024" << "007/S.PTH/RSU/III/2024";
        QTest::newRow("kuasa") << "g_suratkuasa" << "007/S.KUASA//III/2024" << "";
        QTest::newRow("undangan") << "h_suratundangan" << "007//UND/III/2024" << "007/RSU/UND/III/2024";
        QTest::newRow("panggilan") << "i_suratpanggilan" << "007//S. PG/III/2024" << "007/RSU/S. PG/III/2024";
        QTest::newRow("memorandum") << "j_memorandum" << "007/MEMO-DIR/MEMO/III/2024" << "";
        QTest::newRow("pengumuman") << "k_pengumuman" << "007/PENGUMUMAN/PENGUMUMAN/III/2024" << "";
        QTest::newRow("berita acara") << "o_beritaacara" << "007//S.BA/III/2024" << "007/RSU/S.BA/III/2024";
        QTest::newRow("rekomendasi") << "q_rekomendasi" << "007//S.REK/III/2024" << "007/RSU/S.REK/III/2024";
        QTest::newRow("sertifikasi") << "s_sertifikasipelatihan" << "007/MEMO-DIR/SERTIFIKAT/III/2024" << "";
        QTest::newRow("pernyataan") << "t_pernyataan" << "007/S.Peryt//III/2024" << "007/S.Peryt/RSU/III/2024";
        QTest::newRow("tugas") << "surattugas" << "007/ST-50//III/2024" << "007/ST-50/RSU/III/2024";
        QTest::newRow("perjalanan dinas") << "suratperjalanandinas" << "007/SPD-04//III/2024"
                                          << "007/SPD-04/RSU/III/2024";
        QTest::newRow("permohonan cuti") << "d_permohonancuti" << "007//CUTI/III/2024" << "007/RSU/CUTI/III/2024";
        QTest::newRow("balasan cuti") << "e_balasanpermohonancuti" << "007//BALASAN/III/2024"
                                      << "007/RSU/BALASAN/III/2024";
        QTest::newRow("permohonan ijin") << "f_permohonanijin" << "007//IJIN/III/2024" << "007/RSU/IJIN/III/2024";
    }
    void NewNumber()
    {
        QFETCH(QString, table);
        QFETCH(QString, cleared);
        QFETCH(QString, typed);
        BareLetter(table, 1, 6, "2024-02-01 08:00:00");
        BareLetter(table, 2, 9, "2023-05-01 08:00:00");
        // Another kind's letters count in their own table only.
        BareLetter(table == "j_memorandum" ? "s_sertifikasipelatihan" : "j_memorandum", 1, 20, "2024-02-01 08:00:00");
        TfrmTransaksi *form = Entry(table);
        QCOMPARE(form->edtNomor->text(), cleared);
        QCOMPARE(form->Sequence(), QVariant(7));
        const bool hidden = typed.isEmpty();
        QCOMPARE(form->edtNomor->isVisibleTo(form), !hidden);
        QCOMPARE(form->chkNomorOtomatis->isVisibleTo(form), !hidden);
        QCOMPARE(form->Editor("edtInstansi")->isVisibleTo(form), !hidden);
        if (!hidden) {
            Type(Edit(form, "edtInstansi"), "RSU");
            QCOMPARE(form->edtNomor->text(), typed);
        }
        Date(form)->setDate(QDate(2025, 1, 5));
        QVERIFY2(form->edtNomor->text().startsWith("001/"), qPrintable(form->edtNomor->text()));
        QVERIFY(form->edtNomor->text().endsWith("/I/2025"));
    }

    // A new letter starts with the unit the user saved last in its kind, and its number with it;
    // another user's letters and other kinds do not count. The kinds that keep their unit empty
    // (the number is complete without one) start empty.
    void NewLetterStartsWithTheLastUnit_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("number");
        QTest::newRow("biasa") << "a_suratbiasa" << "RSU" << "003/DIR/RSU/III/2024";
        QTest::newRow("undangan") << "h_suratundangan" << "RSU" << "003/RSU/UND/III/2024";
        QTest::newRow("rekomendasi") << "q_rekomendasi" << "RSU" << "003/RSU/S.REK/III/2024";
        QTest::newRow("keterangan, kept empty") << "b_suratketerangan" << "" << "003/Ket-DIR//III/2024";
        QTest::newRow("tugas, kept empty") << "surattugas" << "" << "003/ST-50//III/2024";
    }
    void NewLetterStartsWithTheLastUnit()
    {
        QFETCH(QString, table);
        QFETCH(QString, unit);
        QFETCH(QString, number);
        FDb->Exec("SET FOREIGN_KEY_CHECKS = 0");
        // The user's last letter of the kind says RSU; an older one of the user and a newer one of
        // another user say otherwise; the user's newer letter of another kind too.
        FDb->Exec(QString("insert ignore into %1 (id, no, tglterbit, nomor, unit, iduser) values "
                          "(1, 1, '2024-03-01 08:00:00', 'a', 'LAMA', 1), (2, 2, '2024-03-02 08:00:00', 'b', 'RSU', 1), "
                          "(3, 1, '2023-03-02 08:00:00', 'c', 'LAB', 2)")
                      .arg(table));
        const QString other = table == "j_memorandum" ? "a_suratbiasa" : "j_memorandum";
        FDb->Exec(QString("insert ignore into %1 (id, no, tglterbit, nomor, unit, iduser) values (9, 1, '2024-03-03 08:00:00', 'd', "
                          "'LAIN', 1)")
                      .arg(other));
        FDb->Exec("SET FOREIGN_KEY_CHECKS = 1");
        TfrmTransaksi *form = Entry(table);
        QCOMPARE(Edit(form, "edtInstansi")->text(), unit);
        QCOMPARE(form->edtNomor->text(), number);
        // The clerk still changes it for this letter.
        Type(Edit(form, "edtInstansi"), "IGD");
        QVERIFY2(form->edtNomor->text().contains("IGD"), qPrintable(form->edtNomor->text()));
    }

    // A field left empty is named in its message as the screen shows it: every word of its
    // caption is in the message (a note in brackets, "Instansi (Singkat)", may be left out), and
    // the message adds only words of the field's group ("Nama" under "Yang Ditugaskan"), of the
    // kind's name ("Maksud Surat Keterangan") or a plain "Nama", "No", "Yang", "Surat" or
    // "Selama". The check that a document has lines names what the lines' box, page or columns
    // show. Every kind of document, letters and regulations.
    void RequiredMessagesNameCaptions_data()
    {
        QTest::addColumn<QString>("table");
        for (const TDocumentScreen &screen : LetterScreens() + RegulationScreens())
            QTest::newRow(qPrintable(screen.kind->table)) << screen.kind->table;
    }
    void RequiredMessagesNameCaptions()
    {
        QFETCH(QString, table);
        const TDocumentScreen *screen = LetterScreen(table) ? LetterScreen(table) : RegulationScreen(table);
        QVERIFY(screen);
        auto words = [](QString text) {
            QSet<QString> set;
            for (const QString &w : text.toLower().split(QRegularExpression("[^\\w]+"), Qt::SkipEmptyParts))
                set << w;
            return set;
        };
        const QRegularExpression note("\\(([^)]*)\\)");
        const QSet<QString> plain{"nama", "no", "yang", "surat", "selama"};
        const QSet<QString> kindWords = words(screen->kind->name);
        QStringList wrong;
        for (const TFieldGroup &group : screen->groups) {
            const QSet<QString> groupWords = group.control == "grpHeader" ? QSet<QString>() : words(group.caption);
            for (const TFieldDesc &desc : group.fields) {
                if (desc.required.isEmpty() || desc.kind == fkHidden)
                    continue;
                QString caption = desc.label.isEmpty() ? group.caption : desc.label;
                QSet<QString> notes;
                for (auto it = note.globalMatch(caption); it.hasNext();)
                    notes += words(it.next().captured(1));
                const QSet<QString> shown = words(QString(caption).remove(note));
                const QSet<QString> said = words(desc.required);
                if (!said.contains(shown) || !(shown + notes + groupWords + kindWords + plain).contains(said))
                    wrong << QString("%1 \"%2\": \"%3\"").arg(desc.control, caption, desc.required);
            }
        }
        // The lines: the first table's check is the screen's, the others' their own.
        for (qsizetype i = 0; i < screen->kind->details.size(); ++i) {
            const TDetailDesc &detail = screen->kind->details[i];
            const QString caption = i == 0 ? screen->linesCaption : detail.requiredCaption;
            if (caption.isEmpty())
                continue;
            QSet<QString> shown = words(detail.caption) + plain;
            for (const TFieldGroup &group : screen->groups)
                if (group.lines)
                    shown += words(group.caption);
            QList<TDocumentColumn> columns = detail.gridColumns.isEmpty() ? detail.listColumns : detail.gridColumns;
            if (i == 0 && !screen->lineColumns.isEmpty())
                columns = screen->lineColumns;
            for (const TDocumentColumn &column : columns)
                shown += words(column.caption);
            if (!shown.contains(words(caption)))
                wrong << QString("lines %1 \"%2\": \"%3\"").arg(i).arg(detail.caption, caption);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
    }

    // Every check before a save in its order: with the form emptied, each save stops at the next
    // field with its caption; once all are filled the final question comes, and No stores nothing.
    void RequiredOrder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("biasa") << "a_suratbiasa"
                               << QStringList{"Nomor",     "Instansi", "Perihal",        "Tempat Tujuan", "Pembuat Surat",
                                              "Kepada",    "Lampiran", "Tembusan Surat", "Isi Surat"};
        QTest::newRow("keterangan") << "b_suratketerangan"
                                    << QStringList{"Nomor", "Nama Yang Diterangkan", "Nama Yang Menerangkan",
                                                   "Maksud Surat Keterangan"};
        QTest::newRow("perintah") << "c_suratperintah"
                                  << QStringList{"Nomor", "Nama Yang Diperintah", "Nama Yang Memerintah",
                                                 "Untuk Surat Perintah", "Tembusan Surat Perintah"};
        QTest::newRow("kuasa") << "g_suratkuasa"
                               << QStringList{"Nama Pihak I",  "NIK/ KTP Pihak I",  "Alamat Pihak I", "Nama Pihak II",
                                              "NIK/ KTP Pihak II", "Alamat Pihak II", "Isi Surat Kuasa"};
        QTest::newRow("undangan") << "h_suratundangan"
                                  << QStringList{"Nomor",    "Instansi", "Perihal", "Tempat Acara",    "Pembuat Surat",
                                                 "Kepada",   "Lampiran", "Acara",   "Pembukaan Surat", "Penutup Surat",
                                                 "Tembusan"};
        QTest::newRow("panggilan") << "i_suratpanggilan"
                                   << QStringList{"Nomor",           "Instansi",         "Sifat",     "Lampiran",
                                                  "Perihal",         "Kepada",           "Pembuat Surat",
                                                  "Tempat Acara",    "Menghadap Kepada", "Menghadap Alamat",
                                                  "Keperluan",       "Tembusan",         "Instansi Tujuan"};
        QTest::newRow("memorandum") << "j_memorandum"
                                    << QStringList{"Pembuat Surat", "Kepada", "Tembusan Surat", "Isi Memorandum"};
        QTest::newRow("pengumuman") << "k_pengumuman"
                                    << QStringList{"Pembuat Pengumuman", "Tentang", "Isi Pengumuman"};
        QTest::newRow("berita acara") << "o_beritaacara"
                                      << QStringList{"Nomor",   "Instansi", "Tentang",          "Isi Berita Acara",
                                                     "Saksi I", "Saksi II", "Penanggung Jawab", "Atasan"};
        QTest::newRow("rekomendasi") << "q_rekomendasi"
                                     << QStringList{"Nomor", "Instansi", "Pembuat Rekomendasi", "Judul",
                                                    "Isi Rekomendasi"};
        QTest::newRow("sertifikasi") << "s_sertifikasipelatihan"
                                     << QStringList{"Pembuat Sertifikasi Pelatihan", "Peserta", "Fasilitator",
                                                    "Isi Sertifikasi Pelatihan"};
        QTest::newRow("pernyataan") << "t_pernyataan"
                                    << QStringList{"Nomor", "Instansi", "Judul", "Pembuat Surat", "Pejabat", "Isi Surat Pernyataan"};
        QTest::newRow("tugas") << "surattugas"
                               << QStringList{"Nomor", "Nama Yang Ditugaskan", "Nama Yang Menugaskan", "Acara", "Tempat"};
        QTest::newRow("perjalanan dinas") << "suratperjalanandinas"
                                          << QStringList{"Nomor",
                                                         "Nama Yang Ditugaskan",
                                                         "Nama Yang Menugaskan",
                                                         "Acara",
                                                         "Tempat",
                                                         "Berangkat Dari",
                                                         "Tiba Di"};
        const QStringList applicant = {"Nomor",         "Instansi",        "Ditujukan Kepada", "Nama Karyawan",
                                       "Bagian",        "Keperluan",       "No Telp", "Yang Menyetujui",
                                       "Yang Mengetahui"};
        QTest::newRow("permohonan cuti") << "d_permohonancuti"
                                         << applicant + QStringList{"No Telp Selama Cuti", "Alamat Selama Cuti",
                                                                    "Jenis Cuti", "Perwakilan Selama Cuti"};
        QTest::newRow("balasan cuti") << "e_balasanpermohonancuti"
                                      << QStringList{"Nomor", "Instansi", "Nomor Permohonan", "Nama Pemohon Cuti",
                                                     "Karyawan"};
        QTest::newRow("permohonan ijin") << "f_permohonanijin"
                                         << applicant + QStringList{"No Telp Selama Ijin", "Alamat Selama Ijin"};
    }
    void RequiredOrder()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, captions);
        FDb->Exec(StoredRequest);
        const QString before = Scalar("select count(*) from " + table);
        TfrmTransaksi *form = Entry(table);
        // Empty every shown field; the number last, as a changed field would rebuild it.
        for (const TFieldDesc &desc : form->Screen().Fields()) {
            if (!Shown(form, desc) || desc.control == "edtNomor" || desc.field.isEmpty())
                continue;
            if (auto *memo = qobject_cast<QPlainTextEdit *>(form->Editor(desc.control)))
                memo->clear();
            else if (desc.kind == fkText)
                Type(Edit(form, desc.control), "");
        }
        if (form->edtNomor->isVisibleTo(form)) {
            form->chkNomorOtomatis->click();
            Type(form->edtNomor, "");
        }
        for (const QString &caption : captions) {
            FMessages->Clear();
            form->btnSimpan->click();
            QCOMPARE(FMessages->Texts(), QStringList{caption + " harus diisi"});
            auto *focused = qobject_cast<QWidget *>(FMessages->FocusedControl());
            QVERIFY(focused);
            const TFieldDesc *desc = Described(form, focused->objectName());
            QVERIFY2(desc, qPrintable(focused->objectName()));
            QMap<QString, QString> stored;
            if (desc->control == "edtNomor")
                Type(form->edtNomor, "001/X");
            else
                Fill(form, *desc, 0, stored);
        }
        QVERIFY(!Save(form, false));
        QCOMPARE(FMessages->Texts(), QStringList{"Apakah anda yakin ingin melanjutkan?"});
        QCOMPARE(Scalar("select count(*) from " + table), before);
    }

    // Every field saved and read back: texts as typed (trimmed where the kind trims them, the
    // memos without the empty lines they were filled up with), employees by id and shown by
    // name, dates, the number, the sequence and the user; memos filled up to their line counts
    // on a new and on a stored letter.
    void SaveAndReload_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("trimmed");
        // memo:lines on a new letter/lines on a stored one, 0 where it is not filled up
        QTest::addColumn<QStringList>("padding");
        QTest::newRow("biasa") << "a_suratbiasa" << QStringList{"tembusan", "isi"}
                               << QStringList{"mmoisi:500/500", "mmotembusan:500/500"};
        QTest::newRow("keterangan") << "b_suratketerangan" << QStringList{"maksud"}
                                    << QStringList{"mmomaksud:500/100"};
        QTest::newRow("perintah") << "c_suratperintah" << QStringList{"untuk", "tembusan"}
                                  << QStringList{"mmomaksud:100/100", "mmotembusan:0/100"};
        QTest::newRow("kuasa") << "g_suratkuasa"
                               << QStringList{"pihak1ktp", "pihak1alamat", "pihak2ktp", "pihak2alamat", "isi"}
                               << QStringList{"mmopihak1alamat:0/0", "mmoisi:100/100"};
        QTest::newRow("undangan") << "h_suratundangan" << QStringList{"penutup", "tembusan"}
                                  << QStringList{"mmopembukaan:100/100", "mmopenutup:100/100", "mmotembusan:100/100"};
        QTest::newRow("panggilan") << "i_suratpanggilan" << QStringList{"untuk", "tembusan"}
                                   << QStringList{"mmomenghadapalamat:100/100", "mmokeperluan:100/100"};
        QTest::newRow("memorandum") << "j_memorandum" << QStringList{"tembusan", "isi"}
                                    << QStringList{"mmotembusan:500/500", "mmoisi:500/500"};
        QTest::newRow("pengumuman") << "k_pengumuman" << QStringList{"isi", "tentang"}
                                    << QStringList{"mmoisi:100/100"};
        QTest::newRow("berita acara") << "o_beritaacara" << QStringList{"isi"} << QStringList{"mmoisi:500/500"};
        QTest::newRow("rekomendasi") << "q_rekomendasi" << QStringList{"judul", "isi"}
                                     << QStringList{"mmoisi:100/100"};
        QTest::newRow("sertifikasi") << "s_sertifikasipelatihan" << QStringList{"fasilitator", "isi"}
                                     << QStringList{"mmoisi:100/100"};
        QTest::newRow("pernyataan") << "t_pernyataan" << QStringList{"judul", "isi"} << QStringList{"mmoisi:100/100"};
        QTest::newRow("tugas") << "surattugas" << QStringList{"acara", "tempat"}
                               << QStringList{"mmoacara:0/0", "mmotempat:0/0"};
        QTest::newRow("perjalanan dinas") << "suratperjalanandinas" << QStringList{"acara", "tempat"}
                                          << QStringList{"mmoacara:0/0", "mmotempat:10/10"};
        QTest::newRow("permohonan cuti") << "d_permohonancuti" << QStringList{} << QStringList{"mmoalamatijin:0/0"};
        QTest::newRow("balasan cuti") << "e_balasanpermohonancuti" << QStringList{} << QStringList{};
        QTest::newRow("permohonan ijin") << "f_permohonanijin" << QStringList{} << QStringList{"mmoalamatijin:0/0"};
    }
    void SaveAndReload()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, trimmed);
        QFETCH(QStringList, padding);
        FDb->Exec(StoredRequest);
        // Leaving out the stored request.
        const QString where0 = " from " + table + (table == "d_permohonancuti" ? " where id <> 1" : "");
        TfrmTransaksi *form = Entry(table);
        auto lines = [](TfrmTransaksi *f, const QString &control) {
            return qobject_cast<QPlainTextEdit *>(f->Editor(control))->document()->blockCount();
        };
        // An empty memo shows one line, the typed text two.
        for (const QString &memo : padding)
            QCOMPARE(lines(form, memo.section(':', 0, 0)), qMax(1, memo.section(':', 1).section('/', 0, 0).toInt()));
        const QMap<QString, QString> typed = FillAll(form);
        const QString number = form->edtNomor->text();
        QVERIFY2(Save(form), qPrintable(FMessages->Texts().join(" / ")));
        QCOMPARE(Scalar("select count(*)" + where0), QString("1"));
        const QString id = Scalar("select id" + where0);
        const QString where = " from " + table + " where id = " + id;
        // The reply does not record its user.
        const QString user = form->Kind().saveColumns.contains("iduser") ? "1" : "NULL";
        QCOMPARE(Row("select no, nomor, tglterbit, iduser" + where),
                 "1|" + number + "|2024-03-14 10:30:00|" + user);
        for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
            const TFieldDesc *desc = nullptr;
            for (const TFieldDesc &d : form->Screen().Fields())
                if (d.field == it.key())
                    desc = &d;
            QString expected = trimmed.contains(it.key()) ? it.value().trimmed() : it.value();
            const QString column = desc->kind == fkDate ? "date(" + it.key() + ")" : it.key();
            QCOMPARE(Scalar("select " + column + where), expected);
            // A day (a leave's first day) is stored without the time it was entered at.
            if (desc->kind == fkDate)
                QCOMPARE(Scalar("select time(" + it.key() + ")" + where), QString("00:00:00"));
        }

        TfrmTransaksi *stored = Entry(table, id);
        QCOMPARE(stored->edtNomor->text(), number);
        QVERIFY(stored->chkNomorOtomatis->isChecked());
        for (const TFieldDesc &desc : stored->Screen().Fields()) {
            if (!typed.contains(desc.field))
                continue;
            const QString value = Scalar("select " + desc.field + where);
            if (desc.kind == fkEmployee)
                QCOMPARE(Edit(stored, desc.control)->text(), Employees.at(value.toInt() - 1));
            else if (desc.kind == fkPick)
                QCOMPARE(Edit(stored, desc.control)->text(), Scalar(desc.nameSQL + "'" + value + "'"));
            else if (desc.kind == fkText)
                QCOMPARE(Edit(stored, desc.control)->text(), value);
            else if (desc.kind == fkMemo)
                QCOMPARE(qobject_cast<QPlainTextEdit *>(stored->Editor(desc.control))->toPlainText().left(value.size()),
                         value);
        }
        for (const QString &memo : padding)
            QCOMPARE(lines(stored, memo.section(':', 0, 0)), qMax(2, memo.section(':', 1).section('/', 1).toInt()));
        // Saved again unchanged: the same row, nothing added, no padding stored, not renumbered.
        QStringList columns = typed.keys();
        columns << "no" << "nomor";
        const QString values = "select " + columns.join(", ") + where;
        const QString before = Row(values);
        QVERIFY(Save(stored));
        QCOMPARE(Scalar("select count(*)" + where0), QString("1"));
        QCOMPARE(Row(values), before);
    }

    // Deleting a letter from a kind's list removes that letter and no letter of another kind.
    void DeleteTouchesOneKind_data()
    {
        QTest::addColumn<QString>("table");
        for (const QString &table : Tables)
            QTest::newRow(qPrintable(table)) << table;
    }
    void DeleteTouchesOneKind()
    {
        QFETCH(QString, table);
        for (const QString &t : Tables)
            BareLetter(t, 1, 1, "2024-03-14 10:00:00");
        FList = std::make_unique<TfrmDataTrans>(*LetterScreen(table));
        FList->setAttribute(Qt::WA_DeleteOnClose, false);
        FList->show();
        FList->act_Filter->trigger();
        QCOMPARE(FList->qryDaftar->RecordCount(), 1);
        QCOMPARE(FList->CurrentId().toString(), QString("1"));
        FMessages->Answer(true);
        FList->act_Delete->trigger();
        QCOMPARE(FList->qryDaftar->RecordCount(), 0);
        for (const QString &t : Tables)
            QCOMPARE(Scalar("select count(*) from " + t), QString(t == table ? "0" : "1"));
    }

    // A stored letter keeps its number and sequence whatever changes, also when saved.
    void StoredLetterNeverRenumbered()
    {
        FDb->Exec("insert into a_suratbiasa (id, no, tglterbit, unit, perihal, tempat, nomor, idpembuat, isi, tembusan, "
                  "lampiran, kepada, iduser) values (5, 3, '2024-03-01 09:00:00', 'RSU', 'Rapat', '-', "
                  "'003/DIR/RSU/III/2024', 1, 'isi', 'arsip', '-', 'Kepala', 1)");
        BareLetter("a_suratbiasa", 6, 8, "2025-01-02 09:00:00");
        TfrmTransaksi *form = Entry("a_suratbiasa", 5);
        Date(form)->setDate(QDate(2025, 1, 10));
        Type(Edit(form, "edtInstansi"), "IGD");
        Type(Edit(form, "edtJudul"), "Rapat Baru");
        QCOMPARE(form->edtNomor->text(), QString("003/DIR/RSU/III/2024"));
        QVERIFY(Save(form));
        QCOMPARE(Row("select no, nomor, unit, perihal, date(tglterbit) from a_suratbiasa where id = 5"),
                 QString("3|003/DIR/RSU/III/2024|IGD|Rapat Baru|2025-01-10"));
        QCOMPARE(Scalar("select count(*) from a_suratbiasa"), QString("2"));
    }

    // An employee field that takes typing: typed text (with or without an employee chosen
    // before) names nobody, so the save refuses it with the field's caption and stores nothing.
    void TypedEmployeeRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::newRow("keterangan") << "b_suratketerangan" << "edtkepada" << "Nama Yang Diterangkan";
        QTest::newRow("memorandum") << "j_memorandum" << "edtkepada" << "Kepada";
        QTest::newRow("berita acara atasan") << "o_beritaacara" << "edtatasan" << "Atasan";
        QTest::newRow("sertifikasi") << "s_sertifikasipelatihan" << "edtkepada" << "Peserta";
        QTest::newRow("pernyataan") << "t_pernyataan" << "edtpejabat" << "Pejabat";
        QTest::newRow("perjalanan dinas") << "suratperjalanandinas" << "edtkepada" << "Nama Yang Ditugaskan";
    }
    void TypedEmployeeRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        TfrmTransaksi *form = Entry(table);
        FillAll(form);
        QLineEdit *edit = Edit(form, control);
        QVERIFY(!edit->isReadOnly());
        Type(edit, "Siti Aminah");
        QVERIFY(!Save(form));
        QCOMPARE(FMessages->Texts(), QStringList{caption + " harus diisi"});
        QCOMPARE(FMessages->FocusedControl(), edit);
        // A typed name after a chosen one drops the choice too.
        PickEmployee(form, *Described(form, control), 1);
        QTest::keyClick(edit, Qt::Key_A);
        QVERIFY(!Save(form));
        QCOMPARE(FMessages->Texts(), QStringList{caption + " harus diisi"});
        QCOMPARE(Scalar("select count(*) from " + table), QString("0"));
        // Chosen with the button, it saves.
        PickEmployee(form, *Described(form, control), 1);
        QVERIFY(Save(form));
        QCOMPARE(Scalar("select count(*) from " + table), QString("1"));
    }

    // A letter whose author was deleted from the employee table opens with an empty name and is
    // saved only after another author is chosen.
    void DeletedEmployeeAsksForAnother()
    {
        FDb->Exec("insert into a_suratbiasa (id, no, tglterbit, unit, perihal, tempat, nomor, idpembuat, isi, tembusan, "
                  "lampiran, kepada, iduser) values (5, 3, '2024-03-01 09:00:00', 'RSU', 'Rapat', '-', "
                  "'003/DIR/RSU/III/2024', 3, 'isi', 'arsip', '-', 'Kepala', 1)");
        FDb->Exec("delete from karyawan where idkaryawan = 3");
        TfrmTransaksi *form = Entry("a_suratbiasa", 5);
        QCOMPARE(Edit(form, "edtKaryawan")->text(), QString());
        QVERIFY(!Save(form));
        QCOMPARE(FMessages->Texts(), QStringList{"Pembuat Surat harus diisi"});
        QCOMPARE(Scalar("select idpembuat from a_suratbiasa where id = 5"), QString("3"));
        PickEmployee(form, *Described(form, "edtKaryawan"), 1);
        QCOMPARE(Edit(form, "edtKaryawan")->text(), QString("Siti Aminah"));
        QVERIFY(Save(form));
        QCOMPARE(Scalar("select idpembuat from a_suratbiasa where id = 5"), QString("2"));
    }

    // The travel order: "Berangkat Dari" starts as the organisation's name, and each date button
    // sets all four dates to the server time.
    void TravelOrderDates_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("tanggal") << "btnRefresh";
        QTest::newRow("acara") << "btn2";
        QTest::newRow("berangkat") << "btn3";
        QTest::newRow("tiba") << "btn4";
    }
    void TravelOrderDates()
    {
        QFETCH(QString, button);
        SetCompany(cpNama, "RSUD Contoh");
        TfrmTransaksi *form = Entry("suratperjalanandinas");
        QCOMPARE(Edit(form, "edtberangkat")->text(), QString("RSUD Contoh"));
        const QStringList dates = {"dtpTanggal", "dtp1", "dtpberangkat", "dtpTiba"};
        for (const QString &d : dates)
            qobject_cast<QDateTimeEdit *>(form->Editor(d))->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
        KvDB()->SetServerTime(QDateTime(QDate(2024, 5, 6), QTime(9, 15)));
        form->findChild<QToolButton *>(button)->click();
        for (const QString &d : dates)
            QCOMPARE(qobject_cast<QDateTimeEdit *>(form->Editor(d))->date(), QDate(2024, 5, 6));
    }

    // Every entry form shows all its fields at its own size, which fits a 1024x768 screen,
    // without scrolling.
    void EntryFitsItsWindow_data()
    {
        QTest::addColumn<QString>("table");
        for (const QString &table : Tables)
            QTest::newRow(qPrintable(table)) << table;
    }
    void EntryFitsItsWindow()
    {
        QFETCH(QString, table);
        TfrmTransaksi *form = Entry(table);
        QVERIFY(form->width() <= 1024 && form->height() <= 768 - 40);
        QCoreApplication::processEvents();
        auto *scroll = form->findChild<QScrollArea *>("sbxTrans");
        QVERIFY(scroll);
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    }

    // A user writes an ordinary letter from the ribbon's list, saves it with Ctrl+S, sees it in
    // the list with its author's name, views it and deletes it.
    // A new letter opens with the keyboard in its first field: text typed at once lands there
    // (the hidden number and unit, the preset date and a look-up-only employee are passed over).
    void NewLetterTypesIntoFirstField_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("first");
        QTest::newRow("surat biasa") << "a_suratbiasa" << "edtInstansi";
        QTest::newRow("surat keterangan") << "b_suratketerangan" << "edtInstansi";
        QTest::newRow("memorandum") << "j_memorandum" << "edtkepada";
        QTest::newRow("pengumuman") << "k_pengumuman" << "edtkepada";
    }
    void NewLetterTypesIntoFirstField()
    {
        QFETCH(QString, table);
        QFETCH(QString, first);
        bool seen = false;
        WhenModal<TfrmTransaksi>([&](TfrmTransaksi *form) {
            seen = true;
            QWidget *focused = QApplication::focusWidget();
            QVERIFY2(focused, "nothing has the focus");
            QTest::keyClicks(focused, "Ketik");
            QCOMPARE(Edit(form, first)->text(), QString("Ketik"));
            QCOMPARE(QApplication::focusWidget(), form->Editor(first));
            FMessages->Answer(true);
            form->close();
        });
        ShowEntry(Scripted(table), QVariant());
        QVERIFY(seen);
    }

    void WriteViewDeleteThroughTheList()
    {
        TfrmMenuUtama main;
        LogInAs(1, 1); // a new main window starts logged out
        main.setProperty("companyName", "RSUD Contoh");
        main.SetLoginState(true);
        QAction *open = main.Action("_SuratBiasa");
        QVERIFY(open && open->isEnabled());
        open->trigger();
        auto *list = qobject_cast<TfrmDataTrans *>(FindForm("TfrmAdm_DataTransSuratBiasa"));
        QVERIFY2(list, qPrintable(FMessages->Texts().join(" / ")));
        QCOMPARE(list->windowTitle(), QString("Data Surat Biasa"));
        QCOMPARE(list->qryDaftar->RecordCount(), 0);

        QString number;
        WhenModal<TfrmTransaksi>([&](TfrmTransaksi *form) {
            QCOMPARE(form->windowTitle(), QString("Surat Biasa"));
            Type(Edit(form, "edtInstansi"), "RSU");
            Type(Edit(form, "edtJudul"), "Undangan Rapat Koordinasi Bulanan Seluruh Kepala Ruang dan Kepala Instalasi");
            Type(Edit(form, "edtkepada"), "Kepala Ruang");
            qobject_cast<QPlainTextEdit *>(form->Editor("mmoisi"))->setPlainText("Dengan hormat,\nmohon hadir.");
            qobject_cast<QPlainTextEdit *>(form->Editor("mmotembusan"))->setPlainText("Arsip");
            WhenModal<TfrmDataKaryawan>([](TfrmDataKaryawan *pick) {
                QVERIFY(pick->qryDaftar->Locate("idkaryawan", {"2"}));
                pick->act_Pilih->trigger();
            });
            form->findChild<QPushButton *>("btnCariKaryawan")->click();
            QCOMPARE(Edit(form, "edtKaryawan")->text(), QString("Siti Aminah"));
            number = form->edtNomor->text();
            FMessages->Answer(true);
            QTest::keyClick(form->Editor("edtJudul"), Qt::Key_S, Qt::ControlModifier);
            QVERIFY2(FMessages->Texts().contains("Transaksi berhasil disimpan"), qPrintable(FMessages->Texts().join(" / ")));
            // Cleared for the next letter; closing an untouched form asks nothing.
            QCOMPARE(Edit(form, "edtJudul")->text(), QString());
            form->btnBatal->click();
        });
        list->act_Insert->trigger();
        QCOMPARE(number, QString("001/DIR/RSU/III/2024"));
        QCOMPARE(Column(list->qryDaftar, "nomor"), QStringList{number});
        QCOMPARE(Column(list->qryDaftar, "pembuat"), QStringList{"Siti Aminah"});
        // The many columns do not share the width equally: the number shows whole, a long text
        // column is held to a readable width.
        const int nomor = list->dsDaftar->ColumnOfField("nomor");
        QVERIFY(list->dbgDaftar->columnWidth(nomor) > list->dbgDaftar->fontMetrics().horizontalAdvance(number));
        QVERIFY(list->dbgDaftar->columnWidth(list->dsDaftar->ColumnOfField("perihal")) <= 260);

        WhenModal<TfrmTransaksi>([](TfrmTransaksi *view) {
            QVERIFY(view->ReadOnly());
            QCOMPARE(view->btnBatal->text(), QString("TUTUP"));
            QVERIFY(!view->btnSimpan->isVisible());
            QCOMPARE(Edit(view, "edtJudul")->text(),
                     QString("Undangan Rapat Koordinasi Bulanan Seluruh Kepala Ruang dan Kepala Instalasi"));
            QCOMPARE(Edit(view, "edtKaryawan")->text(), QString("Siti Aminah"));
            view->btnBatal->click();
        });
        list->act_Lihat->trigger();

        FMessages->Clear();
        FMessages->Answer(true);
        list->act_Delete->trigger();
        QCOMPARE(FMessages->Texts(), QStringList{"Yakin ingin menghapus data?"});
        QCOMPARE(list->qryDaftar->RecordCount(), 0);
        QCOMPARE(Scalar("select count(*) from a_suratbiasa"), QString("0"));
    }
    // The reply's request look-up offers the requests of every year that no reply names (a
    // reply stored without a request hides nothing); deleting a reply offers its request again;
    // the chosen request shows in the reply's display group.
    void ReplyPickerOffersUnansweredRequests()
    {
        FDb->Exec(StoredRequest);
        FDb->Exec("insert into d_permohonancuti (id, no, tglterbit, nomor, idkaryawan, idatasan, idmengetahui, idcuti) "
                  "values (2, 1, '2019-05-01 08:00:00', 'lama', 1, 1, 1, 1), (3, 2, '2024-03-01 08:00:00', 'baru', 1, 1, "
                  "1, 1)");
        FDb->Exec("insert into e_balasanpermohonancuti (id, no, tglterbit, nomor, idpermohonan, idkaryawan) values "
                  "(1, 1, '2024-03-02 08:00:00', 'b1', '3', 1), (2, 2, '2024-03-02 08:00:00', 'b0', NULL, 1)");
        // The ids the look-up offers; it is left with the row of the id chosen.
        auto offered = [](const QString &choose) {
            QStringList ids;
            WhenModal<TfrmDataTrans>([&ids, choose](TfrmDataTrans *pick) {
                QVERIFY(pick->SelectMode());
                // Only chosen from: no tiles, and the list's keys change nothing (an administrator
                // with every right is logged in).
                QVERIFY(pick->pnlButton->isHidden());
                const int shown = pick->qryDaftar->RecordCount();
                for (const QKeySequence &key : {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::Key_F2),
                                                QKeySequence(Qt::SHIFT | Qt::Key_Delete)})
                    QTest::keySequence(pick->dbgDaftar, key);
                QCOMPARE(pick->qryDaftar->State(), dsBrowse);
                QCOMPARE(pick->qryDaftar->RecordCount(), shown);
                QVERIFY(!pick->act_Insert->isEnabled() && !pick->act_Edit->isEnabled() &&
                        !pick->act_Delete->isEnabled());
                ids = Column(pick->qryDaftar, "id");
                QVERIFY(pick->qryDaftar->Locate("id", {choose}));
                pick->act_Pilih->trigger();
            });
            const std::optional<TPickedRow> row = PickUnansweredRequestRow(QString());
            if (!row || row->value("id") != choose)
                return QStringList{"not chosen"};
            ids.sort();
            return ids;
        };
        QCOMPARE(offered("2"), (QStringList{"1", "2"}));

        FList = std::make_unique<TfrmDataTrans>(*LetterScreen("e_balasanpermohonancuti"));
        FList->setAttribute(Qt::WA_DeleteOnClose, false);
        FList->show();
        FList->act_Filter->trigger();
        QVERIFY(FList->qryDaftar->Locate("id", {"1"}));
        FMessages->Answer(true);
        FList->act_Delete->trigger();
        QCOMPARE(Scalar("select count(*) from e_balasanpermohonancuti"), QString("1"));
        QCOMPARE(offered("3"), (QStringList{"1", "2", "3"}));

        FEntry.reset(CreateEntryForm(*LetterScreen("e_balasanpermohonancuti"), QVariant()));
        FEntry->setAttribute(Qt::WA_DeleteOnClose, false);
        FEntry->show();
        TfrmTransaksi *form = FEntry.get();
        QVERIFY(!form->Group("grp1")->isEnabled());
        WhenModal<TfrmDataTrans>([](TfrmDataTrans *pick) {
            QVERIFY(pick->qryDaftar->Locate("id", {"1"}));
            pick->act_Pilih->trigger();
        });
        form->findChild<QPushButton *>("btnSuratPermohonan")->click();
        QCOMPARE(form->FieldText("idpermohonan"), QString("1"));
        const QStringList shown{"edtSuratPermohonan", "edtNomorPermohonan", "edtInstansiPermohonan",
                                "edtKaryawanPermohonan", "edtkepada", "edtbagian", "edtkeperluan", "edtnotelp",
                                "edtmenyetujui", "edtmengetahui", "edttelpijin", "edtjeniscuti", "edtperwakilan"};
        QStringList texts;
        for (const QString &control : shown)
            texts << Edit(form, control)->text();
        QCOMPARE(texts, (QStringList{"004/RSU/CUTI/XI/2023", "004/RSU/CUTI/XI/2023", "RSU", "Siti Aminah", "Direktur",
                                     "Farmasi", "Menikah", "0811", "Budi Santoso", "Agus Salim", "0812", "khusus",
                                     "Agus Salim"}));
        QCOMPARE(qobject_cast<QPlainTextEdit *>(form->Editor("mmoalamatijin"))->toPlainText(), QString("Jl. Mawar 1"));
        QCOMPARE(qobject_cast<QDateTimeEdit *>(form->Editor("dtpmulai"))->date(), QDate(2023, 11, 6));
        QCOMPARE(qobject_cast<QDateTimeEdit *>(form->Editor("dtpTanggalPermohonan"))->date(), QDate(2023, 11, 2));
    }

    // A leave type that a request uses cannot be deleted; an unused one can.
    void LeaveTypeDelete_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("used");
        QTest::newRow("in use") << "4" << true;
        QTest::newRow("unused") << "6" << false;
    }
    void LeaveTypeDelete()
    {
        QFETCH(QString, type);
        QFETCH(bool, used);
        FDb->Exec(StoredRequest);
        std::unique_ptr<TfrmInvCode> list(CreateCutiForm());
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->show();
        list->OpenList();
        QCOMPARE(list->qryDaftar->RecordCount(), 6);
        QVERIFY(list->qryDaftar->Locate("idcuti", {type}));
        FMessages->Clear();
        FMessages->Answer(true);
        list->act_Delete->trigger();
        QCOMPARE(Scalar("select count(*) from cuti where idcuti = " + type), QString(used ? "1" : "0"));
        QCOMPARE(FMessages->Texts().contains("Data tidak dapat dihapus karena sudah digunakan dalam proses"), used);
    }

    // A new leave type is stored under a new id; a name of blanks only is refused.
    void LeaveTypeAdded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("named") << "cuti besar" << QStringList{};
        QTest::newRow("blank") << "   " << QStringList{"Nama Cuti harus diisi"};
    }
    void LeaveTypeAdded()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, messages);
        std::unique_ptr<TfrmInvCode> list(CreateCutiForm());
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->show();
        list->OpenList();
        list->act_Insert->trigger();
        QLineEdit *edit = list->Editor("edtnamacuti");
        QCOMPARE(list->focusWidget(), edit);
        Type(edit, name);
        FMessages->Clear();
        list->btnPost->click();
        QCOMPARE(FMessages->Texts(), messages);
        const QString stored = messages.isEmpty() ? "7" : "";
        QCOMPARE(Scalar("select idcuti from cuti where nama = '" + name + "'"), stored);
        QCOMPARE(Scalar("select count(*) from cuti"), QString(messages.isEmpty() ? "7" : "6"));
    }

    // The leave type button opens the leave-type look-up with the field's text in its search
    // box; the chosen type is shown and saved by its id, leaving the look-up changes nothing.
    void LeaveTypeButtonOpensThePicker()
    {
        FEntry.reset(CreateEntryForm(*LetterScreen("d_permohonancuti"), QVariant()));
        FEntry->setAttribute(Qt::WA_DeleteOnClose, false);
        FEntry->show();
        TfrmTransaksi *form = FEntry.get();
        QLineEdit *edit = Edit(form, "edtjeniscuti");
        QVERIFY(edit->isReadOnly());
        QString keyword = "-";
        WhenModal<TfrmInvCode>([&keyword](TfrmInvCode *pick) {
            keyword = pick->edtKeyword->text();
            QVERIFY(pick->qryDaftar->Locate("idcuti", {"3"}));
            pick->act_Pilih->trigger();
        });
        form->findChild<QPushButton *>("btnjeniscuti")->click();
        QCOMPARE(keyword, QString());
        QCOMPARE(edit->text(), QString("sakit"));
        QCOMPARE(form->FieldText("idcuti"), QString("3"));
        WhenModal<TfrmInvCode>([&keyword](TfrmInvCode *pick) {
            keyword = pick->edtKeyword->text();
            pick->reject();
        });
        form->findChild<QPushButton *>("btnjeniscuti")->click();
        QCOMPARE(keyword, QString("sakit"));
        QCOMPARE(edit->text(), QString("sakit"));
        QCOMPARE(form->FieldText("idcuti"), QString("3"));
    }
};

QTEST_MAIN(TLettersTest)
#include "Letters.moc"
