// The change history the server's triggers keep: which rows each kind of write leaves, writes of
// other tools recorded without a user, the user kept over a reconnect, texts kept exactly,
// triggers made again when a table's columns change, the housekeeping refused to anyone but
// an administrator, and the workstations' account that can read the history but not forge,
// change or remove it.
#include "SchemaFixture.h"

#include "auth/Login.h"
#include "catalogue/DocumentCatalogue.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "docs/DocumentStore.h"
#include "history/ChangeHistory.h"
#include "maintenance/MysqlTools.h"
#include "maintenance/SampleData.h"
#include "schema/HistoryTriggers.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <QCryptographicHash>
#include <QtTest>

#include <memory>

using namespace TestSupport;

namespace {

// Shorthand for the connection returned by KvDB(). The tests make their writes through it as the
// logged-in user, and use Db() to set up and read behind it.
TKvDB &Kv() { return *KvDB(); }

// The rows of a history list, "tabel|kunci|aksi|kolom|lama|baru" (NULL for no value), without
// the edit stamp whose value is the server's time.
QStringList HistoryRows(const QString &sql, const QStringList &fields = {"tabel", "kunci", "aksi", "kolom", "lama", "baru"})
{
    // Reads the list read-only and joins each record's fields with '|'. A field that IS NULL
    // becomes the literal NULL, so a missing value differs from an empty text. A key of several
    // columns shows as several parts, as in user_hakakses|1|52|Ubah|ubah|1|0. Callers may pass
    // other fields, such as {"kolom", "baru"}.
    std::unique_ptr<TDataset> ds = Kv().OpenReadOnly(sql);
    QStringList rows;
    for (int r = 0; r < ds->RecordCount(); ++r) {
        ds->SetRecNo(r);
        // Dropping the tgledit rows keeps every expected list independent of the server's clock.
        if (ds->AsString("kolom") == "tgledit")
            continue;
        QStringList cols;
        for (const QString &field : fields)
            cols << (ds->IsNull(field) ? QStringLiteral("NULL") : ds->AsString(field));
        rows << cols.join('|');
    }
    return rows;
}

// An empty filter lists every history row, in the order HistoryListSQL gives, which the writes
// rows expect newest first.
QStringList AllHistory() { return HistoryRows(HistoryListSQL({})); }

} // namespace

// init runs FFixture->Begin(), logs admin in and empties riwayat, so each test compares only the
// rows its own statements left.
class TChangeHistoryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;
    // The workstations' account, made as scripts/server-setup makes it.
    QString FProgramUser;
    // The same password is used to create the account in initTestCase and to connect as it in
    // ConnectAsProgram.
    const QString FProgramPassword = QStringLiteral("Kantor-2026");

    TTestDatabase &Db() { return FFixture->Db(); }

    // Opens a separate connection as the workstations' account. The second check makes sure the
    // server really sees that account, so any refusal a test expects comes from its rights and not
    // from the fixture's.
    void ConnectAsProgram(TKvDB &program)
    {
        const TServerAddress a = Db().Address();
        QVERIFY(program.ConnectTo(a.host, FProgramUser, a.port, Db().Name(), FProgramPassword));
        QCOMPARE(program.GetValue("select substring_index(current_user(), '@', 1)", ftString).toString(), FProgramUser);
    }

private slots:
    void initTestCase()
    {
        // Seeds jabatan with 1 Kepala and 2 Staf. Several expected rows depend on these names,
        // such as Kepala→Kepala Bagian and Staf→Wakil.
        FFixture = std::make_unique<TSchemaFixture>("history", [](TTestDatabase &db) {
            db.Exec("insert into jabatan (id, nama) values (1, 'Kepala'), (2, 'Staf')");
        });
        // The process id in the name keeps concurrent test runs from sharing one account. Dropping
        // it first removes a leftover from an earlier run with the same id.
        FProgramUser = "inv_prog_" + QString::number(QCoreApplication::applicationPid());
        Db().Exec("drop user if exists '" + FProgramUser + "'@'%'");
        Db().Exec("create user '" + FProgramUser + "'@'%' identified by '" + FProgramPassword + "'");
        // First every right on the database, as server-setup gives before the history is secured.
        Db().Exec("grant all privileges on `" + Db().Name() + "`.* to '" + FProgramUser + "'@'%'");
        // SecureHistory runs only after the broad grant, so it starts from the rights server-setup
        // gives and narrows them for the account on host '%'.
        QVERIFY(FFixture->Connect());
        SecureHistory(Kv(), FProgramUser, "%");
    }
    void cleanupTestCase()
    {
        // The name is empty only if initTestCase stopped before setting it; in that case there is
        // no account to drop.
        if (!FProgramUser.isEmpty())
            Db().Exec("drop user if exists '" + FProgramUser + "'@'%'");
    }
    void init()
    {
        QVERIFY(FFixture->Begin());
        Login(Kv(), "admin", "");
        Db().Exec("delete from riwayat");
    }
    // Logging out after every test means no user carries over into the next test's writes.
    void cleanup() { Logout(); }

    void writes_data()
    {
        // Each row pairs a script with the history rows it must leave, in the order AllHistory
        // returns them. The tag "document" is a marker for a document save, not SQL.
        QTest::addColumn<QString>("statements");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("insert") << "insert into jabatan (id, nama) values (7, 'Bendahara')"
                                << QStringList{"jabatan|7|Tambah|id|NULL|7", "jabatan|7|Tambah|nama|NULL|Bendahara"};
        QTest::newRow("update of one column") << "update jabatan set nama = 'Kepala Bagian' where id = 1"
                                              << QStringList{"jabatan|1|Ubah|nama|Kepala|Kepala Bagian"};
        // Setting a column to the value it already holds records nothing, so the list is empty.
        QTest::newRow("update of nothing") << "update jabatan set nama = 'Kepala' where id = 1" << QStringList{};
        // Kepala to KEPALA is recorded, so the comparison of old and new values is case-sensitive.
        QTest::newRow("change of case only") << "update jabatan set nama = 'KEPALA' where id = 1"
                                             << QStringList{"jabatan|1|Ubah|nama|Kepala|KEPALA"};
        QTest::newRow("delete") << "delete from jabatan where id = 2"
                                << QStringList{"jabatan|2|Hapus|id|2|NULL", "jabatan|2|Hapus|nama|Staf|NULL"};
        // user_hakakses has a two-column key, so the key shows as two parts, 1|52.
        QTest::newRow("rights change") << "update user_hakakses set ubah = 0, hapus = 0 where idlevel = 1 and idmenu = 52"
                                       << QStringList{"user_hakakses|1|52|Ubah|ubah|1|0", "user_hakakses|1|52|Ubah|hapus|1|0"};
        // Newest first: the lines were written after their header.
        QTest::newRow("document save with lines")
            << "document"
            << QStringList{"adm_reg_1_dtl|1|1|menetapkan|Tambah|id_header|NULL|1",
                           "adm_reg_1_dtl|1|1|menetapkan|Tambah|idx|NULL|1",
                           "adm_reg_1_dtl|1|1|menetapkan|Tambah|jenis|NULL|menetapkan",
                           "adm_reg_1_dtl|1|1|menetapkan|Tambah|keterangan|NULL|Kedua",
                           "adm_reg_1_dtl|1|1|menimbang|Tambah|id_header|NULL|1",
                           "adm_reg_1_dtl|1|1|menimbang|Tambah|idx|NULL|1",
                           "adm_reg_1_dtl|1|1|menimbang|Tambah|jenis|NULL|menimbang",
                           "adm_reg_1_dtl|1|1|menimbang|Tambah|keterangan|NULL|Pertama",
                           "adm_reg_1|1|Tambah|id|NULL|1",
                           "adm_reg_1|1|Tambah|no|NULL|1",
                           "adm_reg_1|1|Tambah|nomor|NULL|001/PER.DIR/RSU/III/2024",
                           "adm_reg_1|1|Tambah|instansi|NULL|RSU",
                           "adm_reg_1|1|Tambah|tgldibuat|NULL|2024-03-14 09:30:00",
                           "adm_reg_1|1|Tambah|judul|NULL|Tata tertib",
                           "adm_reg_1|1|Tambah|iduser|NULL|1"};
    }
    void writes()
    {
        QFETCH(QString, statements);
        QFETCH(QStringList, expected);
        // Uses the first regulation kind, whose table must be adm_reg_1. Its two lines go into the
        // temporary table first, and SaveDocument then writes the header and lines. QVariant()
        // passes no id, so a new document is saved. The values are SQL literals: texts quoted,
        // numbers bare.
        if (statements == "document") {
            const TDocumentKind &kind = RegulationKinds().at(0);
            QCOMPARE(kind.table, QString("adm_reg_1"));
            CreateTempTable(Kv(), kind);
            Kv().ExecSQL("insert into " + TempTableName(kind) + " (jenis, keterangan) values "
                         "('menetapkan', 'Kedua'), ('menimbang', 'Pertama')");
            SaveDocument(Kv(), kind, QVariant(),
                         {{"no", "1"}, {"nomor", "'001/PER.DIR/RSU/III/2024'"}, {"instansi", "'RSU'"},
                          {"tgldibuat", "'2024-03-14 09:30:00'"}, {"judul", "'Tata tertib'"}, {"iduser", "1"}});
        } else {
            Kv().RunScript(statements);
        }
        // AllHistory already leaves out the tgledit rows.
        QCOMPARE(AllHistory(), expected);
        // Every row names the logged-in user and this workstation.
        const QStringList who = Db().Rows("select distinct concat_ws('/', iduser, uname, komputer) from riwayat");
        // The update of nothing leaves no rows and hence no user to check, so the comparison is
        // skipped for an empty list.
        if (!expected.isEmpty())
            QCOMPARE(who, QStringList{"1/admin/" + HistoryWorkstation()});
    }

    void keyColumns_data()
    {
        // Each row gives a key prefix, the primary key columns and the auto-increment column, and
        // the key columns HistoryKeyColumns must choose from them.
        QTest::addColumn<QString>("keyPrefix");
        QTest::addColumn<QStringList>("primary");
        QTest::addColumn<QString>("autoIncrement");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("primary key") << "" << QStringList{"idlevel", "idmenu"} << "" << QStringList{"idlevel", "idmenu"};
        // With an auto-increment column among the primary columns, that column alone is chosen:
        // idbarang, not the three primary columns.
        QTest::newRow("register: its id alone") << "" << QStringList{"idbarang", "kodegolongan", "nomorregister"}
                                                << "idbarang" << QStringList{"idbarang"};
        // With prefix id, the document column comes before the line's own idx.
        QTest::newRow("lines: the document first") << "id" << QStringList{"idx"} << "idx" << QStringList{"id", "idx"};
        QTest::newRow("lines without a primary key") << "id" << QStringList{} << "" << QStringList{"id"};
        // With no primary key and no prefix, the id column is chosen.
        QTest::newRow("no key: the id column") << "" << QStringList{} << "" << QStringList{"id"};
    }
    void keyColumns()
    {
        QFETCH(QString, keyPrefix);
        QFETCH(QStringList, primary);
        QFETCH(QString, autoIncrement);
        QFETCH(QStringList, expected);
        // Every case shares the same eight int columns. Only the column named in autoIncrement is
        // flagged, and an empty name flags none.
        QList<THistoryColumn> columns;
        for (const QString &name : QStringList{"nama", "id", "idx", "idlevel", "idmenu", "idbarang", "kodegolongan", "nomorregister"})
            columns << THistoryColumn{name, "int", name == autoIncrement};
        QCOMPARE(HistoryKeyColumns(keyPrefix, columns, primary), expected);
    }

    // Another tool's write is caught too, with an empty user.
    void writeOfTheCommandLineClient()
    {
        // Runs the update through TMysqlTools with the fixture's own credentials, outside the
        // logged-in session. The row is still recorded, with iduser NULL (shown by ifnull as
        // 'NULL') and an empty uname, which gives "NULL/".
        const TServerAddress a = Db().Address();
        TMysqlTools tools({a.host, a.port, Db().Name(), a.user, a.password});
        tools.Execute("update jabatan set nama = 'Wakil' where id = 2", Db().Name());
        QCOMPARE(AllHistory(), QStringList{"jabatan|2|Ubah|nama|Staf|Wakil"});
        QCOMPARE(Db().Scalar("select concat_ws('/', ifnull(iduser, 'NULL'), uname) from riwayat"), QString("NULL/"));
    }

    void userSurvivesReconnect()
    {
        // After reconnecting, the next write still records admin and this workstation.
        Kv().MainConnection()->Reconnect();
        Kv().ExecSQL("update jabatan set nama = 'Kepala Ruang' where id = 1");
        QCOMPARE(Db().Scalar("select concat_ws('/', iduser, uname, komputer) from riwayat"),
                 "1/admin/" + HistoryWorkstation());
        // After logout the writes have no user.
        Logout();
        Kv().ExecSQL("update jabatan set nama = 'Kepala' where id = 1");
        // Newest row by idriwayat. After Logout its uname is empty rather than NULL.
        QCOMPARE(Db().Scalar("select uname from riwayat order by idriwayat desc limit 1"), QString(""));
    }

    void textsKeptExactly_data()
    {
        // Each row gives two names written one after the other. Together they cover quoting, line
        // ends, characters outside the BMP, backslashes, trailing blanks and text that looks like
        // JSON, all of which must come back unchanged.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("quotes") << "Kepala \"Bagian\" O'Neil" << "Kepala 'lama' \"baru\"";
        QTest::newRow("line breaks") << "baris 1\nbaris 2" << "baris 1\r\nbaris 2\n";
        QTest::newRow("4-byte characters") << QString::fromUtf8("Kepala 😀") << QString::fromUtf8("𝔘nit 🏥");
        QTest::newRow("backslashes") << "C:\\data\\x" << "\\n bukan baris baru \\\\";
        QTest::newRow("trailing blanks") << "Kepala Bagian" << "Kepala Bagian  ";
        QTest::newRow("json look-alike") << "[null, \"x\"]" << "{\"a\": 1}";
    }
    void textsKeptExactly()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        // The two updates give two changes: Kepala→before, then before→after.
        Kv().ExecSQL("update jabatan set nama = " + QuoteSQL(before) + " where id = 1");
        Kv().ExecSQL("update jabatan set nama = " + QuoteSQL(after) + " where id = 1");
        // Each change's old and new name, newest first.
        std::unique_ptr<TDataset> ds = Kv().OpenReadOnly(RowHistorySQL({"jabatan", {"id"}, {}}, "1"));
        QList<QStringList> changes;
        // Only the nama changes are kept, so other columns such as the edit stamp do not count.
        // ValueAt reads each record by index without moving the cursor.
        for (int r = 0; r < ds->RecordCount(); ++r)
            if (ds->ValueAt(r, ds->FieldIndex("kolom")).toString() == "nama")
                changes << QStringList{ds->ValueAt(r, ds->FieldIndex("lama")).toString(),
                                       ds->ValueAt(r, ds->FieldIndex("baru")).toString()};
        // Newest first, so the before→after pair comes first and Kepala→before second.
        QCOMPARE(changes, (QList<QStringList>{{before, after}, {"Kepala", before}}));
    }

    // The company profile's values are binary: text is kept as text, a picture by size and digest,
    // and neither write fails.
    void binaryValues()
    {
        // The name holds text outside Latin-1 and is shown as written.
        Kv().ExecSQL("insert into setting (nama, nilai) values ('nama', " + QuoteSQL(QString::fromUtf8("RS Ümum 😀")) + ")");
        // The hex literal stores four raw bytes, which are shown by size and MD5 instead of as
        // text.
        Kv().ExecSQL("insert into setting (nama, nilai) values ('logo', 0xFFD8FF00)");
        QCOMPARE(HistoryRows(RowHistorySQL({"setting", {"nama"}, {}}, "nama"), {"kolom", "baru"}),
                 QStringList({"nama|nama", "nilai|" + QString::fromUtf8("RS Ümum 😀")}));
        // The explicit length 4 makes the trailing zero byte part of the hashed data. Without it
        // the literal would stop at the zero byte, giving only three bytes and a different digest.
        const QByteArray digest = QCryptographicHash::hash(QByteArray("\xFF\xD8\xFF\x00", 4), QCryptographicHash::Md5).toHex();
        QCOMPARE(HistoryRows(RowHistorySQL({"setting", {"nama"}, {}}, "logo"), {"kolom", "baru"}),
                 QStringList({"nama|logo", "nilai|(4 byte, md5 " + QString::fromLatin1(digest) + ")"}));
        // A large value (a scanned letter's part) is kept by size and digest even when it reads as text.
        const QByteArray large(70000, 'a');
        // Inserts the parent letter 900 before its part is written.
        Kv().ExecSQL("insert into surat_masuk (id, nomor) values (900, '0900/2026')");
        Kv().ExecSQL("insert into surat_masuk_berkas (id, bagian, isi) values (900, 1, '" + QString::fromLatin1(large) + "')");
        const QString change = Kv().GetValue("select perubahan from riwayat where tabel = 'surat_masuk_berkas' "
                                             "order by idriwayat desc limit 1", ftString).toString();
        // On failure, only the first 200 characters of the stored change are printed.
        QVERIFY2(change.contains("(70000 byte, md5 " +
                                 QString::fromLatin1(QCryptographicHash::hash(large, QCryptographicHash::Md5).toHex()) + ")"),
                 qPrintable(change.left(200)));
    }

    // The stored text of each kind of change, byte for byte as readers of the table (and peers
    // reading the same database) expect it: columns in table order, [old, new] with ", " between,
    // values as JSON strings, no value as null; NULL columns of an inserted or deleted row left out.
    void storedText_data()
    {
        // Each row gives a statement and the exact perubahan text it must store, or its leading
        // part.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        // tambah and cetak are inserted as NULL and so are missing from the expected text, while
        // ubah = 0 is kept as "0".
        QTest::newRow("insert") << "insert into user_hakakses (idlevel, idmenu, status, tambah, ubah, hapus, cetak) "
                                   "values (1, 977, 1, NULL, 0, 1, NULL)"
                                << "{\"idlevel\":[null, \"1\"],\"idmenu\":[null, \"977\"],\"status\":[null, \"1\"],"
                                   "\"ubah\":[null, \"0\"],\"hapus\":[null, \"1\"]}";
        // Only the two changed columns appear. A NULL on either side is written as a JSON null.
        QTest::newRow("update to and from NULL") << "update user_hakakses set status = NULL, tambah = 1 where idmenu = 977"
                                                 << "{\"status\":[\"1\", null],\"tambah\":[null, \"1\"]}";
        // The deleted row has tambah still NULL, so it is left out again, while cetak is absent
        // for the same reason.
        QTest::newRow("delete") << "delete from user_hakakses where idmenu = 977"
                                << "{\"idlevel\":[\"1\", null],\"idmenu\":[\"977\", null],\"status\":[\"1\", null],"
                                   "\"ubah\":[\"0\", null],"
                                   "\"hapus\":[\"1\", null]}";
        // The expected text has no closing brace, because the jabatan update also records tgledit
        // after nama. In the stored JSON the quote and backslash are escaped, '/' stays as it is,
        // and the newline becomes \n.
        QTest::newRow("text with quotes and backslashes")
            << "update jabatan set nama = " + QuoteSQL("a\"b\\c/\n") + " where id = 2"
            << "{\"nama\":[\"Staf\", \"a\\\"b\\\\c/\\n\"]";
    }
    void storedText()
    {
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        // Every row except the insert needs the idmenu 977 row first. Its own history row is
        // older, so the newest row taken below still belongs to the statement under test.
        if (QString(QTest::currentDataTag()) != "insert")
            Kv().ExecSQL("insert into user_hakakses (idlevel, idmenu, status, tambah, ubah, hapus, cetak) "
                         "values (1, 977, 1, NULL, 0, 1, NULL)");
        Kv().ExecSQL(statement);
        const QString stored = Db().Scalar("select perubahan from riwayat order by idriwayat desc limit 1");
        // An update of jabatan also records its edit stamp, whose value is the server's time.
        QCOMPARE(stored.left(expected.size()), expected);
    }

    // One row's history with its lines, and nothing of the other rows.
    void rowHistoryWithLines()
    {
        // Changes level 1 and one of its rights, then adds level 11 with a right. Level 11 must
        // not appear in level 1's history.
        Kv().ExecSQL("update user_level set namalevel = 'Admin' where idlevel = 1");
        Kv().ExecSQL("update user_hakakses set cetak = 0 where idlevel = 1 and idmenu = 3");
        Kv().ExecSQL("insert into user_level (idlevel, namalevel) values (11, 'Lain')");
        Kv().ExecSQL("insert into user_hakakses (idlevel, idmenu) values (11, 3)");
        // The user_hakakses lines are searched by level 1's key. The newest change, the right's
        // cetak 1→0, comes first.
        QCOMPARE(HistoryRows(RowHistorySQL({"user_level", {"idlevel"}, {"user_hakakses"}}, "1")),
                 QStringList({"user_hakakses|1|3|Ubah|cetak|1|0", "user_level|1|Ubah|namalevel|Administrator|Admin"}));
    }

    void triggersFollowTheColumns()
    {
        // Joins each trigger name with its creation time, so a string that stays the same shows
        // that no trigger was dropped and made again.
        const QString created = "select group_concat(concat(trigger_name, created) order by trigger_name) "
                                "from information_schema.triggers where trigger_schema = database()";
        const QString before = Db().Scalar(created);
        RefreshHistoryTriggers(Kv());
        QCOMPARE(Db().Scalar(created), before); // current triggers are left alone
        // After a column is added, the refresh must make jabatan's update trigger record the new
        // column.
        Db().Exec("alter table jabatan add column singkatan varchar(10) null");
        RefreshHistoryTriggers(Kv());
        Kv().ExecSQL("update jabatan set singkatan = 'KB' where id = 1");
        const QStringList rows = AllHistory();
        // The column is dropped and the triggers are refreshed before the comparison. That way the
        // schema is restored for later tests even when the comparison fails.
        Db().Exec("alter table jabatan drop column singkatan");
        RefreshHistoryTriggers(Kv());
        QCOMPARE(rows, QStringList{"jabatan|1|Ubah|singkatan|NULL|KB"});
    }

    void historyCannotBeChanged()
    {
        Kv().ExecSQL("update jabatan set nama = 'X' where id = 1");
        // Updating riwayat is refused even through the fixture's connection as admin.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, Kv().ExecSQL("update riwayat set uname = 'lain'"));
    }

    void housekeeping()
    {
        // Two updates of one row leave two history rows, as the count of 2 below confirms.
        Kv().ExecSQL("update jabatan set nama = 'X' where id = 1");
        Kv().ExecSQL("update jabatan set nama = 'Y' where id = 1");
        // Age the older row by three years (rows cannot be changed: it is written again).
        Db().Exec("create temporary table h as select * from riwayat order by idriwayat limit 1");
        Db().Exec("delete from riwayat where idriwayat = (select idriwayat from h)");
        Db().Exec("insert into riwayat (waktu, iduser, uname, komputer, tabel, kunci, aksi, perubahan) "
                  "select waktu - interval 3 year, iduser, uname, komputer, tabel, kunci, aksi, perubahan from h");
        // A copy of the current user with idlevel 2 stands for a non-administrator.
        // RemoveHistoryOlderThan refuses it with EInvError, and both rows stay.
        TUser clerk = CurrentUser();
        clerk.idlevel = 2;
        QVERIFY_THROWS_EXCEPTION(EInvError, RemoveHistoryOlderThan(Kv(), clerk, 2));
        QCOMPARE(Db().Scalar("select count(*) from riwayat"), QString("2"));
        // With two years, only the row aged three years goes. The X→Y change is what is left.
        QCOMPARE(RemoveHistoryOlderThan(Kv(), CurrentUser(), 2), qint64(1));
        QCOMPARE(AllHistory(), QStringList{"jabatan|1|Ubah|nama|X|Y"});
    }

    // The workstations' account of a server set up by scripts/server-setup: it may read the
    // history but neither write, change, remove nor empty it, nor drop or replace the triggers
    // that write it, while its own changes are recorded with what the server knows of it.
    void programAccountCannotTouchHistory_data()
    {
        // Each row is a statement the workstations' account must be refused: writing riwayat in
        // any way, changing its table, dropping a history trigger or the guard riwayat_tetap,
        // adding a trigger of its own, or calling the removal procedure with one month.
        QTest::addColumn<QString>("statement");
        QTest::newRow("insert") << "insert into riwayat (tabel, kunci, aksi, perubahan) values ('jabatan', '1', 'U', '{}')";
        QTest::newRow("insert select") << "insert into riwayat (tabel, kunci, aksi, perubahan) select tabel, kunci, aksi, perubahan from riwayat";
        QTest::newRow("replace") << "replace into riwayat select * from riwayat";
        QTest::newRow("update") << "update riwayat set uname = 'admin'";
        QTest::newRow("delete") << "delete from riwayat";
        QTest::newRow("delete of old rows") << "delete from riwayat where waktu < now() - interval 1 year";
        QTest::newRow("truncate") << "truncate table riwayat";
        QTest::newRow("drop") << "drop table riwayat";
        QTest::newRow("rename") << "rename table riwayat to riwayat_lama";
        QTest::newRow("alter") << "alter table riwayat drop column perubahan";
        QTest::newRow("drop a history trigger") << "drop trigger jabatan_riwayat_u";
        QTest::newRow("drop the guard") << "drop trigger riwayat_tetap";
        QTest::newRow("a trigger of its own") << "create trigger jabatan_palsu before update on jabatan for each row set new.nama = 'x'";
        QTest::newRow("removal of recent rows") << "call riwayat_hapus_lama(1, @n)";
    }
    void programAccountCannotTouchHistory()
    {
        QFETCH(QString, statement);
        // The write makes sure riwayat is not empty. The count and highest idriwayat taken before
        // are compared afterwards, so any row written, replaced or removed would show.
        Kv().ExecSQL("update jabatan set nama = 'X' where id = 1");
        const QString before = Db().Scalar("select concat(count(*), '/', ifnull(max(idriwayat), 0)) from riwayat");
        TKvDB program;
        ConnectAsProgram(program);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, program.ExecSQL(statement));
        QCOMPARE(Db().Scalar("select concat(count(*), '/', ifnull(max(idriwayat), 0)) from riwayat"), before);
        // Both named triggers must still exist after a drop attempt.
        QCOMPARE(Db().Scalar("select count(*) from information_schema.TRIGGERS where TRIGGER_SCHEMA = database() "
                             "and TRIGGER_NAME in ('jabatan_riwayat_u', 'riwayat_tetap')"),
                 QString("2"));
        // It reads the history.
        QCOMPARE(program.GetValue("select count(*) from riwayat", ftLargeint).toString(), before.section('/', 0, 0));
    }

    // A change made through the workstations' account is recorded by the triggers of the owner
    // with the account, host and connection id the server knows, whatever the session claims.
    void programAccountChangesAreRecorded()
    {
        TKvDB program;
        ConnectAsProgram(program);
        // The session claims a user, name and workstation through @inv_ variables.
        program.ExecSQL("set @inv_iduser = 1, @inv_uname = 'admin', @inv_komputer = 'meja-direktur'");
        program.ExecSQL("update jabatan set nama = 'Direktur' where id = 2");
        const QString connection = program.GetValue("select connection_id()", ftLargeint).toString();
        QCOMPARE(AllHistory(), QStringList{"jabatan|2|Ubah|nama|Staf|Direktur"});
        // akun and koneksi come from the server's view of the connection: the account name and
        // connection_id(). uname is recorded as admin.
        QCOMPARE(Db().Rows("select uname, akun, koneksi from riwayat"),
                 QStringList{"admin|" + FProgramUser + "|" + connection});
        // The host recorded is the part of user() after '@' as the account itself sees it.
        QCOMPARE(Db().Scalar("select host from riwayat"), program.GetValue("select substring_index(user(), '@', -1)", ftString).toString());
        // The triggers belong to the locked owner.
        QCOMPARE(Db().Scalar("select group_concat(distinct definer) from information_schema.TRIGGERS "
                             "where TRIGGER_SCHEMA = database()"),
                 HistoryOwner());
        // The owner account inv_riwayat@localhost must be locked.
        QVERIFY(Db().Rows("show create user 'inv_riwayat'@'localhost'").value(0).contains("ACCOUNT LOCK"));
    }

    // A login through the workstations' account runs the schema upgrade as every login does: it
    // succeeds, and the triggers, guard and procedures stay the owner's.
    void programAccountLogsIn()
    {
        Logout();
        // Counts all triggers and routines and how many of them are defined by HistoryOwner(). The
        // two numbers must be equal both before and after the login.
        const QString owned = "select concat(count(*), '/', sum(definer = '" + HistoryOwner() + "')) from (select definer "
                              "from information_schema.TRIGGERS where TRIGGER_SCHEMA = database() union all select definer "
                              "from information_schema.ROUTINES where ROUTINE_SCHEMA = database()) o";
        const QString before = Db().Scalar(owned);
        // More than 100 objects shows that the triggers and routines were really found before
        // their ownership is compared.
        QVERIFY(before.section('/', 0, 0).toInt() > 100);
        QCOMPARE(before.section('/', 0, 0), before.section('/', 1, 1));
        TKvDB program;
        ConnectAsProgram(program);
        // Logging in through the workstations' account runs the schema upgrade and must not change
        // who defines the triggers and routines.
        Login(program, "admin", "");
        QCOMPARE(CurrentUser().iduser, 1);
        QCOMPARE(Db().Scalar(owned), before);
        program.ExecSQL("update jabatan set nama = 'Kepala Seksi' where id = 1");
        QCOMPARE(Db().Rows("select uname, akun from riwayat where tabel = 'jabatan'"), QStringList{"admin|" + FProgramUser});
        // An owner's routine stays callable for the account: terbilang(12) gives "Dua Belas".
        QCOMPARE(program.GetValue("select terbilang(12)", ftString).toString(), QString("Dua Belas"));
    }

    // The workstations' account removes old history only through the owner's procedure, which
    // keeps the kept period (and at least twelve months) whatever it is asked.
    void programAccountRemovesOnlyOldHistory()
    {
        // Five rows aged 37, 25, 23, 11 and 0 months, keyed 1 to 5.
        Db().Exec("insert into riwayat (waktu, tabel, kunci, aksi, perubahan) values "
                  "(now() - interval 37 month, 'jabatan', '1', 'U', '{}'), "
                  "(now() - interval 25 month, 'jabatan', '2', 'U', '{}'), "
                  "(now() - interval 23 month, 'jabatan', '3', 'U', '{}'), "
                  "(now() - interval 11 month, 'jabatan', '4', 'U', '{}'), "
                  "(now(), 'jabatan', '5', 'U', '{}')");
        TKvDB program;
        ConnectAsProgram(program);
        TUser clerk = CurrentUser();
        clerk.idlevel = 2;
        // A level-2 user is refused before anything is removed.
        QVERIFY_THROWS_EXCEPTION(EInvError, RemoveHistoryOlderThan(program, clerk, 1));
        // Two years removes the 37- and 25-month rows, leaving keys 3, 4 and 5.
        QCOMPARE(RemoveHistoryOlderThan(program, CurrentUser(), 2), qint64(2));
        QCOMPARE(Db().Rows("select kunci from riwayat order by kunci"), QStringList({"3", "4", "5"}));
        // One year removes only the 23-month row. The 11-month row stays, within the twelve months
        // that are always kept.
        QCOMPARE(RemoveHistoryOlderThan(program, CurrentUser(), 1), qint64(1));
        QCOMPARE(Db().Rows("select kunci from riwayat order by kunci"), QStringList({"4", "5"}));
        // Zero years is refused with EInvError, while the direct call with 11 months is refused by
        // the server with EDatabaseError. Neither removes anything.
        QVERIFY_THROWS_EXCEPTION(EInvError, RemoveHistoryOlderThan(program, CurrentUser(), 0));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, program.ExecSQL("call riwayat_hapus_lama(11, @n)"));
        QCOMPARE(Db().Rows("select kunci from riwayat order by kunci"), QStringList({"4", "5"}));
    }

    void emptyingEmptiesTheHistory()
    {
        Kv().ExecSQL("update jabatan set nama = 'X' where id = 1");
        // EmptyData must leave riwayat empty as well, even though the write just before it was
        // recorded.
        EmptyData(Kv());
        QCOMPARE(Db().Scalar("select count(*) from riwayat"), QString("0"));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TChangeHistoryTest)
#include "ChangeHistory.moc"
