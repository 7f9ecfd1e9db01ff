// TDataset against the test server: loading with exact values, posting and cancelling, update
// statements with OLD_ keys, refresh keeping the position, the keyword filter, the sort,
// bookmarks, master-detail and the grid model.
#include "CuttingProxy.h"
#include "TestServer.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/DatasetRows.h"
#include "db/KvDB.h"
#include "db/Transaction.h"
#include "util/Errors.h"

#include <QSignalSpy>
#include <QtTest>

using namespace TestSupport;

// Qt Test case for TDataset and TDatasetModel against a live test server. Each private slot runs
// as one test, and a slot ending in _data supplies the rows for the slot of the same name. Every
// test builds its own database through TTestDatabase under a distinct name, so no test sees rows
// another test wrote.
class TDatasetTest : public QObject {
    Q_OBJECT

    static std::unique_ptr<TKvDB> Connect(const TTestDatabase &t)
    {
        // Opens a fresh TKvDB on the test database's server with the address and credentials
        // TTestDatabase reports. The caller owns it, and it lives as long as the test's
        // unique_ptr.
        auto db = std::make_unique<TKvDB>();
        const TServerAddress a = t.Address();
        db->ConnectTo(a.host, a.user, a.port, t.Name(), a.password);
        return db;
    }

    // Builds the comma-joined raw text of one column over every row RecordCount reports, reading
    // by row index with RawValue. It gives the shown rows in their shown order, so it reflects
    // filter and sort. Nulls appear as "null". Example: People's unfiltered nama column gives
    // "Budi,ani,Citra,dedi".
    static QString Column(const TDataset &ds, const QString &field)
    {
        QStringList out;
        const int f = ds.FieldIndex(field);
        for (int r = 0; r < ds.RecordCount(); ++r)
            out << (ds.IsNullAt(r, f) ? QString("null") : QString::fromUtf8(ds.RawValue(r, f)));
        return out.join(',');
    }

    static void People(TTestDatabase &t)
    {
        // Nine columns, which OpenKeepsServerTextAndDescribesColumns counts. They cover int,
        // not-null varchar, nullable varchar, decimal(19,4), date, tinyint(1) with a default, text
        // and datetime, so every field type the dataset maps has a column.
        t.Exec("create table person (id int auto_increment primary key, nama varchar(50) not null, "
               "alamat varchar(100), harga decimal(19,4), lahir date, umur int, aktif tinyint(1) default 1, "
               "catatan text, ubah datetime)");
        // Ids become 1 to 4 in this order through auto_increment. The data is chosen for the
        // tests: names in mixed case, a null alamat and null lahir for Citra, a negative harga, a
        // '|' inside dedi's alamat for the filter tests, and ubah set only for Budi.
        t.Exec("insert into person (nama, alamat, harga, lahir, umur, ubah) values "
               "('Budi', 'Jalan Merdeka No. 10', 1234.5, '1980-02-01', 44, '2024-01-02 03:04:05'), "
               "('ani', 'jl. mawar 2', 99, '1990-12-31', 9, null), "
               "('Citra', null, -5.25, null, 100, null), "
               "('dedi', 'Gang Melati|3', 1000000, '1975-06-15', 10, null)");
    }

private slots:
    // The decimal is kept as the server's text with four decimals ("1234.5000"): Value is a
    // QString rather than a double, and only AsFloat converts it.
    void OpenKeepsServerTextAndDescribesColumns()
    {
        TTestDatabase t("ds_open");
        People(t);
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from person order by id");
        QCOMPARE(ds->RecordCount(), 4);
        QCOMPARE(ds->FieldCount(), 9);
        QCOMPARE(ds->State(), dsBrowse);
        QCOMPARE(ds->RecNo(), 0);
        const TField &harga = ds->FieldByName("harga");
        QCOMPARE(harga.DataType(), ftBCD);
        QCOMPARE(harga.Decimals(), 4);
        QCOMPARE(harga.AsString(), QString("1234.5000"));
        QCOMPARE(harga.Value(), QVariant(QString("1234.5000")));
        QCOMPARE(harga.AsFloat(), 1234.5);
        QCOMPARE(ds->FieldByName("id").DataType(), ftInteger);
        QVERIFY(ds->FieldByName("id").PrimaryKey());
        QVERIFY(ds->FieldByName("id").AutoIncrement());
        QVERIFY(!ds->FieldByName("nama").Nullable());
        QCOMPARE(ds->FieldByName("nama").Size(), 50);
        QCOMPARE(ds->FieldByName("nama").DataType(), ftString);
        QCOMPARE(ds->FieldByName("aktif").DataType(), ftBoolean);
        QCOMPARE(ds->FieldByName("catatan").DataType(), ftMemo);
        QCOMPARE(ds->FieldByName("lahir").DataType(), ftDate);
        QCOMPARE(ds->FieldByName("ubah").DataType(), ftDateTime);
        QCOMPARE(ds->FieldByName("ubah").AsDateTime(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(ds->FieldByName("lahir").AsDate(), QDate(1980, 2, 1));
    }

    // FindField matches names without regard to case ("NAMA" finds nama) and gives nullptr for an
    // unknown name, while FieldByName throws EDatabaseError for the same name.
    void UnknownFieldThrows()
    {
        TTestDatabase t("ds_unknown");
        People(t);
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from person");
        QVERIFY(ds->FindField("NAMA") != nullptr);
        QVERIFY(ds->FindField("nothing") == nullptr);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->FieldByName("nothing"));
    }

    void NullsAndNavigation()
    {
        TTestDatabase t("ds_nav");
        People(t);
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from person order by id");
        // Last goes to row 3 (dedi), whose ubah is null. SetRecNo(2) is Citra, whose alamat is
        // null.
        ds->Last();
        QVERIFY(ds->IsNull("ubah"));
        ds->SetRecNo(2);
        QVERIFY(ds->IsNull("alamat"));
        // A null field reads as an empty QString, and a null date as an invalid QDateTime rather
        // than an exception.
        QCOMPARE(ds->AsString("alamat"), QString());
        QCOMPARE(ds->FieldByName("lahir").AsDateTime(), QDateTime());
        QStringList seen;
        // The usual First/Eof/Next loop visits rows in load order.
        for (ds->First(); !ds->Eof(); ds->Next())
            seen << ds->AsString("nama");
        QCOMPARE(seen, (QStringList{"Budi", "ani", "Citra", "dedi"}));
        // Locate moves the cursor on success. It matches exactly and with case: "citra" does not
        // find "Citra".
        QVERIFY(ds->Locate("nama", {"Citra"}));
        QCOMPARE(ds->RecNo(), 2);
        QVERIFY(!ds->Locate("nama", {"citra"}));
    }

    void PostWritesTheTableAndFillsTheId()
    {
        TTestDatabase t("ds_post");
        People(t);
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from person order by id");
        // The spy counts afterPost emissions. Exactly one is expected, for the successful Post
        // below.
        QSignalSpy posted(ds.get(), &TDataset::afterPost);
        // Append adds a fifth row in memory right away and enters dsInsert before anything is
        // written.
        ds->Append();
        QCOMPARE(ds->State(), dsInsert);
        QCOMPARE(ds->RecordCount(), 5);
        // A single quote, a backslash and double quotes check that the value reaches the table
        // byte for byte.
        ds->SetValue("nama", "Eko's \\ \"x\"");
        ds->SetValue("harga", "12.3400");
        ds->SetValue("lahir", QDate(2001, 5, 6));
        ds->Post();
        QCOMPARE(ds->State(), dsBrowse);
        QCOMPARE(posted.count(), 1);
        // The auto_increment id comes back into the record after Post: 5, since ids 1 to 4 exist.
        // aktif reads 1 in the table because the insert left it to the column default.
        QCOMPARE(ds->AsInteger("id"), 5);
        QCOMPARE(t.Rows("select nama, harga, lahir, aktif from person where id = 5"),
                 QStringList{"Eko's \\ \"x\"|12.3400|2001-05-06|1"});
        // Edit and post changes only that row.
        ds->SetRecNo(1);
        ds->Edit();
        // A null QVariant for a varchar and an empty string for an int column both end up as NULL
        // in the table.
        ds->SetValue("alamat", QVariant());
        ds->SetValue("umur", "");
        ds->Post();
        QCOMPARE(t.Rows("select alamat, umur from person where id = 2"), QStringList{"NULL|NULL"});
        // Three null alamat rows: Citra from the start, ani just now, and the new row, which never
        // set alamat.
        QCOMPARE(t.Scalar("select count(*) from person where alamat is null"), QString("3"));
        // Delete.
        ds->SetRecNo(0);
        // Deleting row 0 (Budi) removes it from both memory and table. The cursor stays at row 0,
        // which now holds ani.
        ds->Delete();
        QCOMPARE(ds->RecordCount(), 4);
        QCOMPARE(ds->AsString("nama"), QString("ani"));
        QCOMPARE(t.Scalar("select count(*) from person"), QString("4"));
    }

    // The answer to the COMMIT of an inserted row is lost with the connection (cut by a relay
    // between the program and the server) after the server committed: the post is done, the id
    // filled in, and the row stored once (not twice, as a failed post tried again would).
    void InsertWithLostCommitAnswerIsStoredOnce()
    {
        TTestDatabase t("ds_lostcommit");
        People(t);
        const TServerAddress a = t.Address();
        TCuttingProxy relay(a.host, a.port);
        TKvDB db;
        QVERIFY(db.ConnectTo(QStringLiteral("127.0.0.1"), a.user, relay.Port(), t.Name(), a.password));
        // Creates the tanda_simpan table on the main connection, and the test expects it empty
        // once the post is done.
        CreateCommitMarkTable(*db.MainConnection());
        auto ds = db.OpenQuery("select * from person order by id");
        ds->Append();
        ds->SetValue("nama", "Eko");
        // Arms the relay to drop the connection once the server has committed, before the answer
        // comes back.
        relay.CutAtNextCommit(TCuttingProxy::ctAfterCommit);
        ds->Post();
        // Exactly one cut shows that the post really ran into the lost answer, rather than passing
        // without it.
        QCOMPARE(relay.Cuts(), 1);
        QCOMPARE(ds->State(), dsBrowse);
        QCOMPARE(ds->AsInteger("id"), 5);
        // One Eko row means the insert was neither lost nor stored twice.
        QCOMPARE(t.Scalar("select count(*) from person where nama = 'Eko'"), QString("1"));
        QCOMPARE(t.Scalar("select count(*) from tanda_simpan"), QString("0"));
    }

    // The server refuses the statement once as it refuses the loser of a deadlock or of a
    // cluster's write conflict: a post or delete on its own is repeated and succeeds; inside a
    // transaction of the caller it is not repeated (only the caller can repeat the whole).
    void RefusedWriteIsRepeated_data()
    {
        // event names the trigger timing (insert, update, delete), and the written row follows
        // from it.
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("inTransaction");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // rows, and rows of the name, afterwards
        // Insert gives 4+1=5 rows with one Eko. Update renames row 0 (Budi), leaving 4 rows and
        // one "Budi Baru". Delete removes Budi, leaving 3 rows and 0 Budi. In a transaction the
        // rollback leaves 4 rows, and sum(...) over them gives 0.
        QTest::newRow("insert") << "insert" << false << "Eko" << "5|1";
        QTest::newRow("update") << "update" << false << "Budi Baru" << "4|1";
        QTest::newRow("delete") << "delete" << false << "Budi" << "3|0";
        QTest::newRow("insert in a transaction") << "insert" << true << "Eko" << "4|0";
    }
    void RefusedWriteIsRepeated()
    {
        QFETCH(QString, event);
        QFETCH(bool, inTransaction);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        TTestDatabase t("ds_conflict");
        People(t);
        // MyISAM: the count of refusals left survives the refused statement's rollback.
        t.Exec("create table refusals (n int) engine=MyISAM");
        // n = 1 means exactly one statement is refused.
        t.Exec("insert into refusals values (1)");
        // The trigger lowers the count and then signals the same sqlstate and errno the server
        // uses for a deadlock, so the dataset sees an ordinary deadlock refusal.
        t.Exec("create trigger refuse_once before " + event + " on person for each row begin "
               "if (select n from refusals) > 0 then update refusals set n = n - 1; "
               "signal sqlstate '40001' set mysql_errno = 1213, "
               "message_text = 'Deadlock found when trying to get lock; try restarting transaction'; end if; end");
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from person order by id");
        // Append or Edit, and the value, come before any transaction starts. Only the write itself
        // falls inside it.
        if (event == "insert") {
            ds->Append();
            ds->SetValue("nama", "Eko");
        } else if (event == "update") {
            // Edit and Delete act on row 0, Budi, where OpenQuery leaves the cursor.
            ds->Edit();
            ds->SetValue("nama", "Budi Baru");
        }
        if (inTransaction)
            db->MainConnection()->StartTransaction();
        auto write = [&] {
            if (event == "delete")
                ds->Delete();
            else
                ds->Post();
        };
        if (inTransaction) {
            try {
                write();
                QFAIL("the refused statement was repeated inside the caller's transaction");
            } catch (const EDatabaseError &e) {
                // The refusal reaches the caller unchanged, with errno 1213.
                QCOMPARE(e.Code(), 1213);
            }
            // The rollback undoes the refused insert. The MyISAM count keeps its decrement.
            db->MainConnection()->Rollback();
        } else {
            write();
        }
        // n at 0 shows the trigger refused once in every case. The row counts then show whether
        // the write was repeated after that.
        QCOMPARE(t.Scalar("select n from refusals"), QString("0"));
        QCOMPARE(t.Rows("select count(*), sum(nama = '" + name + "') from person"), QStringList{expected});
    }

    void CancelRestores()
    {
        TTestDatabase t("ds_cancel");
        People(t);
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from person order by id");
        ds->SetRecNo(1);
        ds->Edit();
        ds->SetValue("nama", "changed");
        // During an edit OldValue still gives the loaded value, while the current value is the new
        // one.
        QCOMPARE(ds->FieldByName("nama").OldValue(), QVariant(QString("ani")));
        ds->Cancel();
        QCOMPARE(ds->AsString("nama"), QString("ani"));
        // Insert places the blank row at the current place (row 1), pushing ani down, so the count
        // shows 5.
        ds->Insert();
        QCOMPARE(ds->RecNo(), 1);
        QCOMPARE(ds->RecordCount(), 5);
        // Cancel removes the blank row and returns to row 1, ani. The table is never touched.
        ds->Cancel();
        QCOMPARE(ds->RecordCount(), 4);
        QCOMPARE(ds->RecNo(), 1);
        QCOMPARE(ds->AsString("nama"), QString("ani"));
        QCOMPARE(t.Rows("select nama from person where id = 2"), QStringList{"ani"});
    }

    // Insert puts the new row before the current one, Append at the end; either way the new row
    // keeps its place when the list is filtered again, and Cancel goes back to the row it came from.
    void InsertBeforeAppendAtTheEnd_data()
    {
        QTest::addColumn<bool>("append");
        // from is the row made current before the new row. at is where the new row appears, and
        // order is nama after posting "baru".
        QTest::addColumn<int>("from"); // current row before the new one
        QTest::addColumn<int>("at");   // the new row's place
        QTest::addColumn<QString>("order");
        // Insert at row 1 puts baru before ani. Insert at row 0 puts it first. Append from row 1
        // puts it at index 4, one past the four loaded rows.
        QTest::newRow("insert") << false << 1 << 1 << "Budi,baru,ani,Citra,dedi";
        QTest::newRow("insert at the top") << false << 0 << 0 << "baru,Budi,ani,Citra,dedi";
        QTest::newRow("append") << true << 1 << 4 << "Budi,ani,Citra,dedi,baru";
    }
    void InsertBeforeAppendAtTheEnd()
    {
        QFETCH(bool, append);
        QFETCH(int, from);
        QFETCH(int, at);
        QFETCH(QString, order);
        TTestDatabase t("ds_insert");
        People(t);
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from person order by id");
        ds->SetRecNo(from);
        // Both branches return void, so the conditional serves only to pick the call.
        append ? ds->Append() : ds->Insert();
        QCOMPARE(ds->State(), dsInsert);
        QCOMPARE(ds->RecNo(), at);
        ds->Cancel();
        // Cancel goes back to the row that was current before, for Insert and Append alike.
        QCOMPARE(ds->RecNo(), from);
        QCOMPARE(ds->RecordCount(), 4);

        append ? ds->Append() : ds->Insert();
        ds->SetValue("nama", "baru");
        ds->Post();
        QCOMPARE(Column(*ds, "nama"), order);
        // Switching the filter on with "a" and off again rebuilds the row list. The posted row
        // must stay where it was inserted rather than move by id.
        ds->SetFilterText("a");
        ds->SetFiltered(true);
        ds->SetFiltered(false);
        QCOMPARE(Column(*ds, "nama"), order);
        QCOMPARE(t.Scalar("select count(*) from person where nama = 'baru'"), QString("1"));
    }

    void FailedPostKeepsTheEditState()
    {
        TTestDatabase t("ds_fail");
        People(t);
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from person order by id");
        ds->Append();
        // Id 1 already belongs to Budi, so the insert fails with the duplicate-key errno 1062.
        ds->SetValue("id", 1);
        ds->SetValue("nama", "dup");
        try {
            ds->Post();
            QFAIL("post succeeded");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Code(), 1062);
            // DBErrorMessage puts its own text before the server's message, with "Pesan : "
            // between them.
            QVERIFY(DBErrorMessage(e.Code(), e.Message()).startsWith("Terjadi duplikasi data\nPesan : Duplicate entry '1'"));
        }
        // A failed Post leaves the dataset in dsInsert with the values typed, so the user can
        // correct the key and post again.
        QCOMPARE(ds->State(), dsInsert);
        QCOMPARE(ds->AsString("nama"), QString("dup"));
        ds->SetValue("id", 50);
        ds->Post();
        QCOMPARE(ds->State(), dsBrowse);
        QCOMPARE(t.Scalar("select nama from person where id = 50"), QString("dup"));
    }

    void BeforePostCanStopThePost()
    {
        TTestDatabase t("ds_abort");
        People(t);
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from person order by id");
        bool refuse = true;
        // The handler runs inside Post. Throwing EAbort from it leaves Post before anything is
        // written. refuse is captured by reference, so clearing it later lets the second Post go
        // through.
        connect(ds.get(), &TDataset::beforePost, this, [&] {
            if (refuse)
                throw EAbort();
        });
        ds->Edit();
        ds->SetValue("nama", "x");
        QVERIFY_THROWS_EXCEPTION(EAbort, ds->Post());
        // After the abort the row stays in dsEdit and the table still holds Budi.
        QCOMPARE(ds->State(), dsEdit);
        QCOMPARE(t.Scalar("select nama from person where id = 1"), QString("Budi"));
        refuse = false;
        ds->Post();
        QCOMPARE(t.Scalar("select nama from person where id = 1"), QString("x"));
    }

    void UpdateObjectUsesOldKeys()
    {
        TTestDatabase t("ds_update");
        t.Exec("create table kode (kode varchar(10) primary key, nama varchar(50))");
        t.Exec("create table log (txt varchar(200))");
        t.Exec("insert into kode values ('01', 'Satu'), ('02', 'Dua')");
        auto db = Connect(t);
        TDataset ds(db->MainConnection());
        // The query adds a computed label column, and only the RefreshSQL below can fill it after
        // a write.
        ds.SetSQL("select k.*, concat(k.kode, ' - ', k.nama) as label from kode k order by kode");
        // Each TUpdateSQL statement takes :name from the new field values and :OLD_name from the
        // values as loaded.
        TUpdateSQL u;
        u.InsertSQL = "insert into kode (kode, nama) values (:kode, :nama)";
        // The update changes the key itself, from 01 to 11, so the where clause has to use
        // OLD_kode ('01'). The new kode would match no row.
        u.ModifySQL = "update kode set kode = :kode, nama = :nama where kode = :OLD_kode";
        u.DeleteSQL = "delete from kode where kode = :OLD_kode /* :nama stays */";
        u.RefreshSQL = "select k.*, concat(k.kode, ' - ', k.nama) as label from kode k";
        ds.SetUpdateObject(u);
        ds.SetKeyFields("kode");
        ds.Open();
        ds.Edit();
        ds.SetValue("kode", "11");
        // The quote and ":x" inside the value check that text inside a quoted literal is never
        // taken for a parameter.
        ds.SetValue("nama", "Sebelas ':x'");
        ds.Post();
        QCOMPARE(t.Rows("select * from kode order by kode"), (QStringList{"02|Dua", "11|Sebelas ':x'"}));
        QCOMPARE(ds.AsString("label"), QString("11 - Sebelas ':x'")); // re-read through RefreshSQL
        ds.Append();
        ds.SetValue("kode", "03");
        ds.SetValue("nama", QVariant());
        // A null value reaches the insert as SQL NULL, which the coalesce then shows as 'NULL'.
        ds.Post();
        QCOMPARE(t.Rows("select kode, coalesce(nama, 'NULL') from kode where kode = '03'"), QStringList{"03|NULL"});
        // The edited row stays first in memory as 11 even though 02 now sorts before it. The
        // appended 03 sits at the end.
        ds.First();
        QCOMPARE(ds.AsString("kode"), QString("11"));
        // The delete binds OLD_kode = '11'. The ":nama" in the comment is left as it is.
        ds.Delete();
        QCOMPARE(t.Rows("select kode from kode order by kode"), (QStringList{"02", "03"}));
    }

    void ReplaceParams_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // Each row pairs SQL with what it becomes when every known parameter is replaced by
        // [name].
        QTest::newRow("plain") << "a = :a and b = :OLD_b" << "a = [a] and b = [OLD_b]";
        QTest::newRow("quoted") << "':a' \":a\" `:a` :a" << "':a' \":a\" `:a` [a]";
        QTest::newRow("doubled quote") << "'it'':a' :a" << "'it'':a' [a]";
        QTest::newRow("comments") << "-- :a\n:a /* :a */ # :a" << "-- :a\n[a] /* :a */ # :a";
        QTest::newRow("not a parameter") << "x::a, x:=1, 10:30" << "x::a, x:=1, 10:30";
        QTest::newRow("unknown") << ":zz :a" << ":zz [a]";
    }
    void ReplaceParams()
    {
        QFETCH(QString, sql);
        // The callback gets the name without its colon, including any OLD_ prefix. It returns
        // false for an unknown name, and ReplaceParams then keeps the original text.
        const QString out = ::ReplaceParams(sql, [](const QString &name, QString &literal) {
            if (name == "zz")
                return false;
            literal = "[" + name + "]";
            return true;
        });
        QTEST(out, "expected");
    }

    void NumbersAreNeverInjected()
    {
        TTestDatabase t("ds_numinject");
        t.Exec("create table n (id int primary key, v int)");
        t.Exec("insert into n values (1, 1), (2, 2)");
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from n order by id");
        ds->Edit();
        // The text is not a number. Quoted, it reaches the int column as one string, so the "or
        // 1=1" never becomes SQL.
        ds->SetValue("v", "3 or 1=1");
        // A text that is no number is quoted: the server refuses it, nothing else changes.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->Post());
        // Cancel drops the failed edit. Both rows keep their values.
        ds->Cancel();
        QCOMPARE(t.Rows("select v from n order by id"), (QStringList{"1", "2"}));
    }

    void RefreshKeepsThePositionByKey()
    {
        TTestDatabase t("ds_refresh");
        People(t);
        auto db = Connect(t);
        // The order is by nama, so rows inserted on the server can land before the current row.
        auto ds = db->OpenQuery("select * from person order by nama");
        ds->Locate("nama", {"Citra"});
        const int before = ds->RecNo();
        // Both new names sort before Citra, so after the refresh Citra sits at a higher row
        // number. Refresh finds it again by key instead of keeping the number.
        t.Exec("insert into person (nama) values ('Aaa'), ('Abc')");
        QSignalSpy refreshed(ds.get(), &TDataset::afterRefresh);
        ds->Refresh();
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(ds->RecordCount(), 6);
        QCOMPARE(ds->AsString("nama"), QString("Citra"));
        QVERIFY(ds->RecNo() != before);
        // When the row is gone the same row number stays.
        const int row = ds->RecNo();
        t.Exec("delete from person where nama = 'Citra'");
        ds->Refresh();
        // Citra has been deleted, so the key is no longer found and Refresh keeps the row number
        // it had.
        QCOMPARE(ds->RecNo(), row);
        // A bookmark survives the refresh through the key.
        ds->Locate("nama", {"dedi"});
        // The bookmark is taken on dedi. The cursor then moves away before the refresh, so
        // GotoBookmark has to find dedi by key in the new rows.
        const TBookmark mark = ds->Bookmark();
        ds->First();
        ds->Refresh();
        QVERIFY(ds->BookmarkValid(mark));
        QVERIFY(ds->GotoBookmark(mark));
        QCOMPARE(ds->AsString("nama"), QString("dedi"));
    }

    void KeywordFilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("names");
        // The expectations treat each row as its column texts joined with '|' and followed by '|',
        // searched without case, with a null column as empty text.
        QTest::newRow("empty") << "" << "Budi,ani,Citra,dedi";
        QTest::newRow("spaces only") << "   " << "Budi,ani,Citra,dedi";
        // For example Citra is "CITRA||-5.2500||100|": "citra||-5" and "citra||" match it,
        // "citra100" does not, and " 2" keeps its blank and finds "jl. mawar 2".
        QTest::newRow("lower finds mixed case") << "jalan merdeka" << "Budi";
        QTest::newRow("any column") << "1990" << "ani";
        QTest::newRow("decimal text") << "99.0000" << "ani";
        QTest::newRow("case") << "DEDI" << "dedi";
        QTest::newRow("leading blank is typed") << " 2" << "ani";
        QTest::newRow("no span over columns") << "citra100" << "";
        QTest::newRow("separator typed") << "citra||-5" << "Citra";
        QTest::newRow("separator in data") << "melati|3" << "dedi";
        QTest::newRow("null column is empty") << "citra||" << "Citra";
        QTest::newRow("nothing") << "zzz" << "";
        // "di|jal" runs from the end of Budi across one separator into "Jalan". "-15|10|" ends on
        // dedi's trailing separator. The long text matches Budi up to "44|" and then fails on the
        // x.
        QTest::newRow("anchor inside the text") << "di|jal" << "Budi";
        QTest::newRow("at the row's end") << "-15|10|" << "dedi";
        QTest::newRow("at the row's start") << "bud" << "Budi";
        QTest::newRow("longer than a row part") << "budi|jalan merdeka no. 10|1234.5000|1980-02-01|44|x" << "";
    }
    void KeywordFilter()
    {
        QFETCH(QString, text);
        TTestDatabase t("ds_filter");
        People(t);
        auto db = Connect(t);
        auto ds = db->OpenQuery("select nama, alamat, harga, lahir, umur from person order by id");
        ds->SetFilterText(text);
        ds->SetFiltered(true);
        QTEST(Column(*ds, "nama"), "names");
        ds->SetFiltered(false);
        // Switching the filter off brings back all four rows, whatever the text was.
        QCOMPARE(ds->RecordCount(), 4);
    }

    void FilterFollowsTypingAndEdits()
    {
        TTestDatabase t("ds_filter2");
        People(t);
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from person order by id");
        // The filter is on before any text is set, so each SetFilterText below applies at once.
        ds->SetFiltered(true);
        ds->SetFilterText("d");
        // Only Budi and dedi have a 'd' anywhere in their row. Citra's and ani's columns have
        // none.
        QCOMPARE(Column(*ds, "nama"), QString("Budi,dedi"));
        ds->SetFilterText("ded");
        QCOMPARE(Column(*ds, "nama"), QString("dedi"));
        ds->Edit();
        // The dedi row is edited while it is the one shown. After Post the filter searches the
        // posted name.
        ds->SetValue("nama", "Ganti");
        ds->Post();
        ds->SetFilterText("gan");
        QCOMPARE(Column(*ds, "nama"), QString("Ganti"));
        ds->Refresh(); // the filter applies to the fresh rows
        QCOMPARE(Column(*ds, "nama"), QString("Ganti"));
        ds->SetFilterText("");
        QCOMPARE(ds->RecordCount(), 4);
    }

    // Rows read elsewhere come with the rows that matched the filter text of that moment: they
    // are shown as they are when the text is still the same, and searched again when it was
    // typed on, changed or cleared since (or the filter was switched off).
    void TakenRowsFollowTheFilterOfNow_data()
    {
        // readWith is the text the taken rows were matched against. now and filtered are the
        // dataset's own filter settings when it takes them.
        QTest::addColumn<QString>("readWith");
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<QString>("names");
        QTest::newRow("same text") << "d" << "d" << true << "Budi,dedi";
        QTest::newRow("typed on since") << "d" << "ded" << true << "dedi";
        QTest::newRow("other text since") << "d" << "mawar" << true << "ani";
        QTest::newRow("cleared since") << "d" << "" << true << "Budi,ani,Citra,dedi";
        QTest::newRow("filter off since") << "d" << "d" << false << "Budi,ani,Citra,dedi";
    }
    void TakenRowsFollowTheFilterOfNow()
    {
        QFETCH(QString, readWith);
        QFETCH(QString, now);
        QFETCH(bool, filtered);
        TTestDatabase t("ds_taken");
        People(t);
        auto db = Connect(t);
        const QString sql = "select nama, alamat from person order by id";
        auto ds = db->OpenQuery(sql);
        // The filter is switched on, then the text set, then the filter set to its final state, so
        // "filter off since" still holds "d" as its text.
        ds->SetFiltered(true);
        ds->SetFilterText(now);
        ds->SetFiltered(filtered);
        TDatasetRows rows = FetchDatasetRows(*db->MainConnection(), sql);
        // Matching is done on the upper-cased text and its matches stored with the rows, as a
        // search made when the rows were read would leave them.
        rows.matchedText = readWith.toUpper().toUtf8();
        rows.matches = rows.store.Matching(rows.matchedText);
        // TakeRows moves the fetched rows and their matches into the dataset in place of its own
        // rows.
        ds->TakeRows(std::move(rows));
        QTEST(Column(*ds, "nama"), "names");
        // Used once: a later rebuild searches the rows held.
        ds->SetFiltered(true);
        ds->SetFilterText("citra");
        QCOMPARE(Column(*ds, "nama"), QString("Citra"));
    }

    void Sort_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("names");
        // umur is Budi 44, ani 9, Citra 100, dedi 10, so numeric order gives ani, dedi, Budi,
        // Citra. Text order would put "100" before "44".
        QTest::newRow("int asc") << "umur" << true << "ani,dedi,Budi,Citra";
        QTest::newRow("int desc") << "umur" << false << "Citra,Budi,dedi,ani";
        // harga goes -5.25, 99, 1234.5, 1000000, so Citra comes first and dedi last.
        QTest::newRow("decimal asc") << "harga" << true << "Citra,ani,Budi,dedi";
        QTest::newRow("text ignores case") << "nama" << true << "ani,Budi,Citra,dedi";
        // alamat puts null first when ascending and last when descending. "Gang" sorts before
        // "Jalan", and "Jalan" before "jl." without regard to case.
        QTest::newRow("text nulls first") << "alamat" << true << "Citra,dedi,Budi,ani";
        QTest::newRow("text desc nulls last") << "alamat" << false << "ani,Budi,dedi,Citra";
        QTest::newRow("date nulls first") << "lahir" << true << "Citra,dedi,Budi,ani";
        QTest::newRow("date desc nulls last") << "lahir" << false << "ani,Budi,dedi,Citra";
        // aktif is 1 in every row, so both directions keep the load order.
        QTest::newRow("stable on equal") << "aktif" << true << "Budi,ani,Citra,dedi";
        QTest::newRow("stable desc") << "aktif" << false << "Budi,ani,Citra,dedi";
        // An empty field name restores the order the server returned.
        QTest::newRow("server order") << "" << true << "Budi,ani,Citra,dedi";
    }
    void Sort()
    {
        QFETCH(QString, field);
        QFETCH(bool, ascending);
        TTestDatabase t("ds_sort");
        People(t);
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from person order by id");
        ds->Sort(field, ascending);
        QTEST(Column(*ds, "nama"), "names");
    }

    // Texts alike in their first letters (the sort compares the first eight bytes first), of
    // other lengths, in other case, and equal ones that keep their order.
    void TextSortBeyondTheFirstLetters_data()
    {
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("ids");
        // Going up: 6 'Kab' is a prefix of all the others, so it comes first. 1 and 4 differ only
        // in case and keep their id order. Then come barat (2), Timur (5) and Tegal (3).
        QTest::newRow("up") << true << "6,1,4,2,5,3";
        // Going down reverses the distinct texts, but 1 and 4 stay in id order, so the sort stays
        // stable when descending.
        QTest::newRow("down") << false << "3,5,2,1,4,6";
    }
    void TextSortBeyondTheFirstLetters()
    {
        QFETCH(bool, ascending);
        TTestDatabase t("ds_textsort");
        t.Exec("create table kata (id int primary key, teks varchar(40))");
        t.Exec("insert into kata values (1, 'Kabupaten Semarang'), (2, 'kabupaten semarang barat'), "
               "(3, 'Kabupaten Tegal'), (4, 'KABUPATEN SEMARANG'), (5, 'Kabupaten Semarang Timur'), (6, 'Kab')");
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from kata order by id");
        ds->Sort("teks", ascending);
        QTEST(Column(*ds, "id"), "ids");
    }

    void SortKeepsCurrentRowAndCombinesWithFilter()
    {
        TTestDatabase t("ds_sort2");
        People(t);
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from person order by id");
        ds->Locate("nama", {"Citra"});
        // Citra has the highest umur (100), so sorting descending puts it at row 0, and it stays
        // the current row.
        ds->Sort("umur", false);
        QCOMPARE(ds->AsString("nama"), QString("Citra"));
        QCOMPARE(ds->RecNo(), 0);
        ds->SetFilterText("i");
        ds->SetFiltered(true);
        // Every name row contains an 'i', so all four show, kept in the sorted order.
        QCOMPARE(Column(*ds, "nama"), QString("Citra,Budi,dedi,ani"));
        // Typing on from "i" to "di" leaves Budi and dedi, still in sorted order.
        ds->SetFilterText("di"); // typing on searches the shown rows and keeps their order
        QCOMPARE(Column(*ds, "nama"), QString("Budi,dedi"));
        ds->SetFilterText("dix");
        QCOMPARE(ds->RecordCount(), 0);
        // Shortening the text to "d" widens the search again and still gives sorted order.
        ds->SetFilterText("d");
        QCOMPARE(Column(*ds, "nama"), QString("Budi,dedi"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->Sort("nothing"));
    }

    void MasterDetail()
    {
        TTestDatabase t("ds_master");
        t.Exec("create table h (id int primary key, nama varchar(10))");
        t.Exec("create table d (id int auto_increment primary key, hid int, txt varchar(10))");
        t.Exec("insert into h values (1, 'a'), (2, 'b'), (3, 'c')");
        t.Exec("insert into d (hid, txt) values (1, 'a1'), (1, 'a2'), (2, 'b1')");
        auto db = Connect(t);
        auto master = db->OpenQuery("select * from h order by id");
        TDataset detail(db->MainConnection());
        // :hid is filled from the master's id field, as SetMasterSource maps it.
        detail.SetSQL("select * from d where hid = :hid order by id");
        detail.SetMasterSource(master.get(), "id", "hid");
        detail.Open();
        QCOMPARE(Column(detail, "txt"), QString("a1,a2"));
        // Moving the master re-reads the detail rows for the new id.
        master->Next();
        QCOMPARE(Column(detail, "txt"), QString("b1"));
        master->Next();
        // h id 3 has no rows in d.
        QCOMPARE(detail.RecordCount(), 0);
        // A new master row has no id yet, so the detail shows no rows.
        master->Insert();
        QCOMPARE(detail.RecordCount(), 0);
        master->Cancel();
        master->First();
        QCOMPARE(Column(detail, "txt"), QString("a1,a2"));
    }

    void ControlsAndSignals()
    {
        TTestDatabase t("ds_signals");
        People(t);
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from person order by id");
        QSignalSpy moved(ds.get(), &TDataset::currentRowChanged);
        QSignalSpy states(ds.get(), &TDataset::stateChanged);
        QSignalSpy changed(ds.get(), &TDataset::dataChanged);
        QSignalSpy reset(ds.get(), &TDataset::dataReset);
        // While controls are disabled, navigation, edit and cancel emit no row, state or data
        // signals.
        ds->DisableControls();
        ds->Next();
        ds->Next();
        ds->Edit();
        ds->SetValue("nama", "q");
        ds->Cancel();
        QCOMPARE(moved.count(), 0);
        QCOMPARE(states.count(), 0);
        QCOMPARE(changed.count(), 0);
        // Enabling emits a single currentRowChanged with the final row, 2 after two Next calls
        // from 0, and one dataReset.
        ds->EnableControls();
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.last().first().toInt(), 2);
        QCOMPARE(reset.count(), 1);
        ds->Edit();
        // Two stateChanged emissions are counted in all by now, and the last one carries dsEdit.
        QCOMPARE(states.count(), 2);
        QCOMPARE(states.last().first().value<NDatasetState>(), dsEdit);
        changed.clear();
        // Setting a value through the TField emits dataChanged once, carrying that field's
        // pointer.
        ds->FieldByName("nama").SetValue("z");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().first().value<TField *>(), &ds->FieldByName("nama"));
        ds->Cancel();
    }

    void MovingPostsTheEdit()
    {
        TTestDatabase t("ds_movepost");
        People(t);
        auto db = Connect(t);
        auto ds = db->OpenQuery("select * from person order by id");
        ds->Edit();
        ds->SetValue("nama", "moved");
        // Next while editing posts the edit first, so the new name is on the server and the state
        // is dsBrowse.
        ds->Next();
        QCOMPARE(ds->State(), dsBrowse);
        QCOMPARE(t.Scalar("select nama from person where id = 1"), QString("moved"));
    }

    void CachedUpdatesStayInMemory()
    {
        TTestDatabase t("ds_cached");
        People(t);
        auto db = Connect(t);
        t.Exec("create table other (id int primary key, txt varchar(5))");
        t.Exec("insert into other values (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd')");
        // A join with no update statements. other is created after the connection, before the
        // query opens.
        auto ds = db->OpenQuery("select p.nama, o.txt from person p join other o on o.id = p.id");
        // With cached updates, Append, Post and Delete change only the rows in memory: 4+1-1
        // leaves 4 rows, and the person table keeps its 4.
        ds->SetCachedUpdates(true);
        ds->Append();
        ds->SetValue("nama", "memory");
        ds->Post();
        ds->First();
        ds->Delete();
        QCOMPARE(ds->RecordCount(), 4);
        QCOMPARE(t.Scalar("select count(*) from person"), QString("4"));
        // Without cached updates a join without update statements refuses to write.
        ds->SetCachedUpdates(false);
        ds->Edit();
        // After cached updates are switched off, posting an edit of the join throws
        // EDatabaseError. Cancel then ends the edit.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->Post());
        ds->Cancel();
    }

    void ModelShowsTheVisibleRows()
    {
        TTestDatabase t("ds_model");
        People(t);
        auto db = Connect(t);
        auto ds = db->OpenQuery("select nama, harga, lahir, umur from person order by id");
        // Display formats affect only what the model shows. The number output uses '.' for
        // thousands and ',' for decimals, as the expected texts below show.
        ds->FieldByName("harga").SetDisplayFormat(",0.00");
        ds->FieldByName("lahir").SetDisplayFormat("dd MMM yyyy");
        ds->FieldByName("umur").SetDisplayLabel("Umur");
        TDatasetModel model(ds.get());
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QString("Umur"));
        QCOMPARE(model.data(model.index(0, 1)).toString(), QString("1.234,50"));
        QCOMPARE(model.data(model.index(3, 1)).toString(), QString("1.000.000,00"));
        QCOMPARE(model.data(model.index(2, 1)).toString(), QString("-5,25"));
        QCOMPARE(model.data(model.index(0, 2)).toString(), QString("01 Feb 1980"));
        // Citra's null lahir shows as empty text.
        QCOMPARE(model.data(model.index(2, 2)).toString(), QString());
        QCOMPARE(model.data(model.index(1, 2)).toString(), QString("31 Des 1990"));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // The first sort on a column goes ascending, putting ani (umur 9) on top. Sorting the same
        // column again goes descending, putting Citra (100) on top. Each sort resets the model.
        model.SortByColumn(3);
        QCOMPARE(model.data(model.index(0, 0)).toString(), QString("ani"));
        model.SortByColumn(3);
        QCOMPARE(model.data(model.index(0, 0)).toString(), QString("Citra"));
        QVERIFY(resets.count() >= 2);
        ds->SetFilterText("budi");
        ds->SetFiltered(true);
        QCOMPARE(model.rowCount(), 1);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // The appended row shows in the model even though the filter "budi" does not match it, and
        // it arrives as a rowsInserted.
        ds->Append();
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model.rowCount(), 2);
        ds->Cancel();
        QCOMPARE(model.rowCount(), 1);
        // SetColumns picks and orders the fields shown. The second label replaces nama's header,
        // and umur shows unformatted as "44".
        model.SetColumns({"umur", "nama"}, {"", "Nama Pegawai"});
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Nama Pegawai"));
        QCOMPARE(model.data(model.index(0, 0)).toString(), QString("44"));
    }

    void NumberFormats_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // ',' asks for thousands grouping, '0' for a required digit and '#' for an optional one.
        // The expected texts group with '.' and use ',' for decimals.
        QTest::newRow("thousands") << "1234567" << ",0" << "1.234.567";
        // Rounding is half up on the decimal text: 1234.5 becomes 1235, 0.005 becomes 0,01, and
        // 999.999 carries up to 1.000,00.
        QTest::newRow("no decimals rounds") << "1234.5000" << ",0." << "1.235";
        QTest::newRow("two decimals") << "0.005" << ",0.00" << "0,01";
        QTest::newRow("optional decimals") << "12.5000" << "0.####" << "12,5";
        QTest::newRow("negative") << "-1234.4" << ",0" << "-1.234";
        // -0.4 rounds to zero and is shown without a minus sign.
        QTest::newRow("negative zero") << "-0.4" << ",0" << "0";
        QTest::newRow("carry") << "999.999" << ",0.00" << "1.000,00";
        // Nineteen significant digits come back exactly, which the decimal text allows where a
        // double would not. Exponent forms are written out in full.
        QTest::newRow("big exact") << "123456789012345.6789" << ",0.0000" << "123.456.789.012.345,6789";
        QTest::newRow("server double with exponent") << "1.5e-7" << ",0.00000000" << "0,00000015";
        QTest::newRow("large double with exponent") << "1.2345e+20" << ",0" << "123.450.000.000.000.000.000";
    }
    void NumberFormats()
    {
        QFETCH(QString, raw);
        QFETCH(QString, format);
        // The raw value is passed as bytes, in the same form the dataset keeps server text.
        QTEST(FormatNumberText(raw.toLatin1(), format), "expected");
    }
};

// Runs the test class under a QCoreApplication with no GUI. The moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_GUILESS_MAIN(TDatasetTest)
#include "Dataset.moc"
