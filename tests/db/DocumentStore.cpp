// The document store on the server: yearly numbering, saving headers and grouped lines through
// the session's temporary table, failed saves that leave nothing behind, texts that come back
// as typed, two workstations saving at once, the SOP print table per session, and deletion.
#include "CuttingProxy.h"
#include "SchemaFixture.h"

#include "catalogue/DocumentCatalogue.h"
#include "catalogue/ReportCatalogue.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "docs/DocumentStore.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace TestSupport;

namespace {

const TDocumentKind &Kind(int index)
{
    return RegulationKinds().at(index);
}

// Every row of the statement on the data module's connection, the fields (all when none are
// named) joined by "|".
QStringList Rows(TKvDB &db, const QString &sql, QStringList fields = {})
{
    std::unique_ptr<TDataset> ds = db.OpenReadOnly(sql);
    if (fields.isEmpty())
        fields = ds->FieldNames();
    QStringList rows;
    for (int r = 0; r < ds->RecordCount(); ++r) {
        ds->SetRecNo(r);
        QStringList cols;
        for (const QString &field : fields)
            cols << (ds->IsNull(field) ? QStringLiteral("NULL") : ds->AsString(field));
        rows << cols.join('|');
    }
    return rows;
}

QString Text(TKvDB &db, const QString &sql)
{
    return db.GetValue(sql, ftString).toString();
}

// Header values of a kind for a save: every save column but id, texts named after the column
// and the tag, so each save of a test can be told apart.
QMap<QString, QString> HeaderValues(const TDocumentKind &kind, const QString &tag, int sequence = 1,
                                    const QDateTime &date = QDateTime(QDate(2024, 3, 14), QTime(9, 30)))
{
    QMap<QString, QString> values;
    for (const QString &column : kind.saveColumns) {
        if (column == "id")
            continue;
        if (column == "no")
            values[column] = QString::number(sequence);
        else if (column == kind.dateColumn)
            values[column] = QuoteDateTime(date);
        else if (column == "iduser")
            values[column] = "1";
        else if (column == "revisi_sblm")
            values[column] = "0";
        else if (column == "jenis")
            values[column] = QuoteSQL("INTERNAL");
        else
            values[column] = QuoteSQL(column.left(8) + " " + tag);
    }
    return values;
}

// Appends a line "group:text" to the kind's temporary table (the group is left out for a kind
// without groups).
void AddLine(TKvDB &db, const TDocumentKind &kind, const QString &line)
{
    const QString group = line.section(':', 0, 0);
    const QString text = line.section(':', 1);
    db.ExecSQL("insert into " + TempTableName(kind) + " (jenis, keterangan) values (" + QuoteSQL(group) + ", " +
               QuoteSQL(text) + ")");
}

const TDocumentKind &Letter(const QString &table)
{
    const TDocumentKind *kind = DocumentKindOfTable(table);
    Q_ASSERT(kind);
    return *kind;
}

// Header values of a letter: numbers for its ids and counts, dates for its dates, texts named
// after the column and the tag otherwise.
QMap<QString, QString> LetterValues(const TDocumentKind &kind, const QString &tag)
{
    QMap<QString, QString> values = HeaderValues(kind, tag);
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString &column = it.key();
        if (column.startsWith("id") || column == "indeks" || column == "nourut")
            it.value() = "1";
        else if (column.startsWith("tgl"))
            it.value() = QuoteDateTime(QDateTime(QDate(2024, 3, 14), QTime(9, 30)));
    }
    if (kind.HasLines() && !kind.details[0].whenColumn.isEmpty())
        values[kind.details[0].whenColumn] = QuoteSQL(kind.details[0].whenValue);
    return values;
}

// Fills the temporary tables of a letter's detail tables: for each table (in the kind's order)
// the lines "column=value;column=value", one string per line.
void FillLines(TKvDB &db, const TDocumentKind &kind, const QList<QStringList> &tables)
{
    ClearTempTable(db, kind);
    for (qsizetype t = 0; t < tables.size(); ++t)
        for (const QString &line : tables[t]) {
            QStringList columns, values;
            for (const QString &pair : line.split(';')) {
                columns << pair.section('=', 0, 0);
                values << QuoteSQL(pair.section('=', 1));
            }
            db.ExecSQL("insert into " + TempTableName(kind.details[t]) + " (" + columns.join(", ") + ") values (" +
                       values.join(", ") + ")");
        }
}

// The stored lines of a letter, table by table: "idx|columns..." in idx order (for a table whose
// idx the server gives, the position 1, 2, 3 ... instead).
QList<QStringList> StoredLines(TKvDB &db, const TDocumentKind &kind, const QVariant &id)
{
    QList<QStringList> out;
    for (const TDetailDesc &d : kind.details) {
        const QString idx = d.serverIdx ? "row_number() over (order by idx)" : "idx";
        // The line's own columns; the disposition's follow-up and ticks stay at their defaults here.
        QStringList columns = d.columns;
        for (const char *extra : {"status", "tglstatus", "catatanstatus", "dipilih"})
            columns.removeAll(QString::fromLatin1(extra));
        out << Rows(db, "select " + idx + " n, " + columns.join(", ") + " from " + d.table + " where " +
                            d.headerKey + " = " + id.toString() + " order by idx");
    }
    return out;
}

// Connects a second data module, as a second workstation, to the fixture's database.
void ConnectOther(TKvDB &other, TTestDatabase &db)
{
    const TServerAddress a = db.Address();
    QVERIFY(other.ConnectTo(a.host, a.user, a.port, db.Name(), a.password));
}

} // namespace

class TDocumentStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSchemaFixture> FFixture;

    TTestDatabase &Db() { return FFixture->Db(); }
    TKvDB &Kv() { return *KvDB(); }

    // The stored state of a kind: header rows and lines.
    QStringList Stored(const TDocumentKind &kind)
    {
        QStringList out = Db().Rows("select * from " + kind.table + " order by id");
        if (kind.HasLines())
            out << Db().Rows("select * from " + kind.details.first().table + " order by 1, 2, 3");
        return out;
    }

private slots:
    void initTestCase() { FFixture = std::make_unique<TSchemaFixture>("docstore"); }
    void init()
    {
        QVERIFY(FFixture->Begin());
        Db().Exec("drop trigger if exists refuse_line");
        Db().Exec("drop trigger if exists refuse_once");
    }
    void cleanupTestCase() { FFixture.reset(); }

    void Numbering_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("stored"); // "yyyy-mm-dd|no[|agreement type]"
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        const QStringList rows = {"2024-01-05|7", "2024-02-01|3", "2023-12-31|40", "2025-06-01|NULL"};
        QTest::newRow("empty year") << 0 << QStringList() << QDate(2024, 3, 14) << "RSU" << ""
                                    << "001/Per.Dir/RSU/III/2024";
        QTest::newRow("largest of the year + 1") << 0 << rows << QDate(2024, 3, 14) << "RSU" << ""
                                                 << "008/Per.Dir/RSU/III/2024";
        QTest::newRow("december") << 0 << rows << QDate(2023, 12, 31) << " RSU " << "" << "041/Per.Dir/RSU/XII/2023";
        QTest::newRow("next year starts at 1") << 0 << rows << QDate(2025, 1, 2) << "RSU" << ""
                                               << "001/Per.Dir/RSU/I/2025";
        QTest::newRow("decision") << 1 << rows << QDate(2024, 8, 17) << "IGD" << "" << "008/Skep.Dir/IGD/VIII/2024";
        QTest::newRow("instruction") << 2 << QStringList() << QDate(2024, 4, 1) << "RSU" << ""
                                     << "001/Instr-Dir/RSU/IV/2024";
        QTest::newRow("circular") << 3 << rows << QDate(2024, 9, 9) << "RSU" << "" << "008/SE.DIR/RSU/IX/2024";
        QTest::newRow("SOP counts by tglterbit") << 4 << rows << QDate(2024, 11, 30) << "Keu" << ""
                                                 << "008/Adm&Keu/Keu/XI/2024";
        const QStringList agreements = {"2024-01-10|1|INTERNAL", "2024-02-10|2|EKSTERNAL"};
        QTest::newRow("third agreement, external") << 5 << agreements << QDate(2024, 5, 1) << "RSU" << "EKSTERNAL"
                                                   << "003/S.PER-EKS/RSU/V/2024";
        QTest::newRow("third agreement, internal") << 5 << agreements << QDate(2024, 5, 1) << "RSU" << "INTERNAL"
                                                   << "003/S.PER-INT/RSU/V/2024";
    }
    void Numbering()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, stored);
        QFETCH(QDate, date);
        QFETCH(QString, unit);
        QFETCH(QString, type);
        QFETCH(QString, number);
        const TDocumentKind &k = Kind(kind);
        for (const QString &row : stored) {
            const QStringList f = row.split('|');
            QString columns = "no, " + k.dateColumn;
            QString values = f[1] + ", '" + f[0] + " 08:00:00'";
            if (f.size() > 2) {
                columns += ", jenis";
                values += ", " + QuoteSQL(f[2]);
            }
            Db().Exec("insert into " + k.table + " (" + columns + ") values (" + values + ")");
        }
        const int next = NextSequence(Kv(), k, date.year());
        QCOMPARE(DocumentNumber(k, next, unit, date, type), number);
    }

    // A new document of every kind is stored with the server's id; an edit keeps its id and
    // sequence; the next new document gets the next id.
    void SaveAndEdit_data()
    {
        QTest::addColumn<int>("kind");
        for (int i = 0; i < RegulationKinds().size(); ++i)
            QTest::newRow(qPrintable(Kind(i).table)) << i;
    }
    void SaveAndEdit()
    {
        QFETCH(int, kind);
        const TDocumentKind &k = Kind(kind);
        CreateTempTable(Kv(), k);
        if (k.HasLines())
            AddLine(Kv(), k, k.details.first().groups.first() + ":baris");
        // A stray row with a high id: a new document takes the next id of the counter.
        Db().Exec("insert into " + k.table + " (id, no) values (40, 9)");
        Db().Exec("delete from " + k.table + " where id = 40");

        const QVariant id = SaveDocument(Kv(), k, QVariant(), HeaderValues(k, "A", 5));
        QCOMPARE(id.toInt(), 41);
        QStringList columns = k.saveColumns;
        columns.removeAll("id");
        const QString select = "select " + columns.join(", ") + " from " + k.table + " where id = 41";
        const QString first = Db().Rows(select).value(0);
        QVERIFY(first.contains("judul A"));
        QVERIFY(first.startsWith("5|"));

        QMap<QString, QString> edited = HeaderValues(k, "B", 5, QDateTime(QDate(2025, 1, 2), QTime(10, 0)));
        QCOMPARE(SaveDocument(Kv(), k, id, edited).toInt(), 41);
        QCOMPARE(Db().Scalar("select count(*) from " + k.table), QString("1"));
        const QString second = Db().Rows(select).value(0);
        QVERIFY(second.startsWith("5|"));
        QVERIFY(second.contains("judul B"));
        QVERIFY(!second.contains("judul A"));
        QCOMPARE(Db().Scalar("select year(" + k.dateColumn + ") from " + k.table + " where id = 41"), QString("2025"));

        QCOMPARE(SaveDocument(Kv(), k, QVariant(), HeaderValues(k, "C", 6)).toInt(), 42);
        QCOMPARE(Db().Scalar("select count(*) from " + k.table), QString("2"));
        QVERIFY(!Kv().MainConnection()->InTransaction());
    }

    // Lines are saved per group numbered 1, 2, 3 ... in screen order and come back grouped; an
    // edit renumbers and removes the surplus lines of a group.
    void Lines_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("lines"); // "group:text", in the order entered
        QTest::addColumn<QString>("edit");      // statement on the reloaded temporary table; empty: none
        QTest::addColumn<QStringList>("stored"); // "group|idx|text" ordered by group and idx
        const QStringList entered = {"mengingat:UU 1", "menimbang:bahwa A", "mengingat:UU 2",
                                     "menetapkan:Peraturan", "menimbang:bahwa B", "mengingat:UU 3"};
        const QString temp = "temptable_adm_reg_1_dtl";
        QTest::newRow("grouped") << 0 << entered << ""
                                 << QStringList{"menimbang|1|bahwa A", "menimbang|2|bahwa B", "mengingat|1|UU 1",
                                                "mengingat|2|UU 2", "mengingat|3|UU 3", "menetapkan|1|Peraturan"};
        QTest::newRow("one mengingat removed")
            << 0 << entered << "delete from " + temp + " where keterangan = 'UU 2'"
            << QStringList{"menimbang|1|bahwa A", "menimbang|2|bahwa B", "mengingat|1|UU 1", "mengingat|2|UU 3",
                           "menetapkan|1|Peraturan"};
        // A line moved down on screen takes a larger idx than the lines after it.
        QTest::newRow("first line moved to the end")
            << 0 << entered << "update " + temp + " set idx = 100 where keterangan = 'bahwa A'"
            << QStringList{"menimbang|1|bahwa B", "menimbang|2|bahwa A", "mengingat|1|UU 1", "mengingat|2|UU 2",
                           "mengingat|3|UU 3", "menetapkan|1|Peraturan"};
        QTest::newRow("text changed in place")
            << 0 << entered << "update " + temp + " set keterangan = 'UU 3 baru' where keterangan = 'UU 3'"
            << QStringList{"menimbang|1|bahwa A", "menimbang|2|bahwa B", "mengingat|1|UU 1", "mengingat|2|UU 2",
                           "mengingat|3|UU 3 baru", "menetapkan|1|Peraturan"};
        QTest::newRow("instruction with kepada")
            << 2 << QStringList{"kepada:Kepala IGD", "menginstruksikan:Siaga", "kepada:Kepala ICU", "menimbang:bahwa"}
            << "" << QStringList{"menimbang|1|bahwa", "kepada|1|Kepala IGD", "kepada|2|Kepala ICU",
                                 "menginstruksikan|1|Siaga"};
    }
    void Lines()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, lines);
        QFETCH(QString, edit);
        QFETCH(QStringList, stored);
        const TDocumentKind &k = Kind(kind);
        const QString temp = TempTableName(k);
        CreateTempTable(Kv(), k);
        for (const QString &line : lines)
            AddLine(Kv(), k, line);
        QVariant id = SaveDocument(Kv(), k, QVariant(), HeaderValues(k, "A"));
        // Another document's lines stay as they are.
        ClearTempTable(Kv(), k);
        AddLine(Kv(), k, k.details.first().groups.first() + ":lain");
        const QVariant otherId = SaveDocument(Kv(), k, QVariant(), HeaderValues(k, "B", 2));

        CopyLinesToTemp(Kv(), k, id);
        if (!edit.isEmpty()) {
            Kv().ExecSQL(edit);
            QCOMPARE(SaveDocument(Kv(), k, id, HeaderValues(k, "A")), id);
        }
        const QString byGroup = "select jenis, idx, keterangan from " + k.details.first().table + " where id_header = " +
                                id.toString() + " order by jenis, idx";
        QCOMPARE(Rows(Kv(), byGroup), stored);
        QCOMPARE(Rows(Kv(), "select jenis, idx, keterangan from " + k.details.first().table + " where id_header = " +
                                otherId.toString()),
                 QStringList{k.details.first().groups.first() + "|1|lain"});

        // Reloading brings the lines grouped, numbered afresh from 1.
        CopyLinesToTemp(Kv(), k, id);
        QStringList expected;
        for (int i = 0; i < stored.size(); ++i)
            expected << QString::number(i + 1) + "|" + stored[i].section('|', 0, 0) + "|" +
                            stored[i].section('|', 2);
        QCOMPARE(Rows(Kv(), "select idx, jenis, keterangan from " + temp + " order by idx"), expected);
    }

    void LineWithoutGroupIsRefused()
    {
        const TDocumentKind &k = Kind(0);
        CreateTempTable(Kv(), k);
        AddLine(Kv(), k, "menimbang:ada");
        Kv().ExecSQL("insert into " + TempTableName(k) + " (keterangan) values ('tanpa jenis')");
        QVERIFY_THROWS_EXCEPTION(EInvError, SaveDocument(Kv(), k, QVariant(), HeaderValues(k, "A")));
        QCOMPARE(Db().Scalar("select count(*) from adm_reg_1"), QString("0"));
    }

    // A save that fails anywhere leaves header and lines on the server as they were, and the
    // same save goes through once the cause is gone.
    void FailedSave_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("failure");
        for (bool existing : {false, true})
            for (const char *failure : {"too many lines", "header too long", "line refused", "connection killed"})
                QTest::addRow("%s, %s", existing ? "existing" : "new", failure) << existing << QString(failure);
        QTest::newRow("existing, deleted meanwhile") << true << "deleted";
    }
    void FailedSave()
    {
        QFETCH(bool, existing);
        QFETCH(QString, failure);
        const TDocumentKind &k = Kind(0);
        const QString temp = TempTableName(k);
        CreateTempTable(Kv(), k);
        QVariant id;
        if (existing) {
            for (const char *line : {"menimbang:satu", "menimbang:dua", "mengingat:tiga"})
                AddLine(Kv(), k, line);
            id = SaveDocument(Kv(), k, QVariant(), HeaderValues(k, "lama", 3));
            CopyLinesToTemp(Kv(), k, id);
            Kv().ExecSQL("delete from " + temp + " where keterangan = 'dua'");
        }
        AddLine(Kv(), k, "menetapkan:baru");
        QMap<QString, QString> values = HeaderValues(k, "baru", 3);

        // A group holds at most 127 lines (its idx is a TINYINT).
        if (failure == "too many lines")
            Kv().ExecSQL("insert into " + temp + " (jenis, keterangan) select 'mengingat', 'x' from seq_1_to_128");
        else if (failure == "header too long")
            values["nomor"] = QuoteSQL(QString(51, '9'));
        else if (failure == "line refused")
            Db().Exec("create trigger refuse_line before insert on adm_reg_1_dtl for each row "
                      "if new.keterangan = 'baru' then signal sqlstate '45000' set message_text = 'ditolak'; end if");
        else if (failure == "connection killed")
            Db().Exec("kill " + QString::number(Kv().MainConnection()->ThreadId()));
        else if (failure == "deleted")
            Db().Exec("delete from adm_reg_1 where id = " + id.toString());

        const QStringList before = Stored(k);
        QVERIFY_THROWS_EXCEPTION(EInvError, SaveDocument(Kv(), k, id, values));
        QCOMPARE(Stored(k), before);
        QVERIFY(!Kv().MainConnection()->InTransaction());
        if (failure == "deleted")
            return;

        if (failure == "too many lines") {
            Kv().ExecSQL("delete from " + temp + " where keterangan = 'x'");
        } else if (failure == "header too long") {
            values["nomor"] = QuoteSQL("001");
        } else if (failure == "line refused") {
            Db().Exec("drop trigger refuse_line");
        } else {
            // A new session: the temporary table went with the old one.
            Kv().MainConnection()->Open();
            CreateTempTable(Kv(), k);
            if (existing)
                CopyLinesToTemp(Kv(), k, id);
            Kv().ExecSQL("delete from " + temp + " where keterangan = 'dua'");
            AddLine(Kv(), k, "menetapkan:baru");
        }
        const QVariant saved = SaveDocument(Kv(), k, id, values);
        if (existing)
            QCOMPARE(saved, id);
        QCOMPARE(Db().Scalar("select judul from adm_reg_1 where id = " + saved.toString()), QString("judul baru"));
        QCOMPARE(Db().Scalar("select count(*) from adm_reg_1"), QString("1"));
        QStringList lines = existing ? QStringList{"menimbang|1|satu", "mengingat|1|tiga"} : QStringList();
        lines << "menetapkan|1|baru";
        QCOMPARE(Db().Rows("select jenis, idx, keterangan from adm_reg_1_dtl order by jenis, idx"), lines);
    }

    // Quotes, backslashes, line breaks, tabs and four-byte characters come back as typed from
    // every text column of the circular and the agreement, and from a line.
    void RoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << QString("it's \"kami\" ''");
        QTest::newRow("backslashes") << QString("C:\\data\\n \\' \\\\");
        QTest::newRow("CR LF") << QString("baris 1\r\nbaris 2\n\r");
        QTest::newRow("tab") << QString("a\tb\t");
        QTest::newRow("emoji") << QString::fromUtf8("RS \xF0\x9F\x8F\xA5 \xF0\x9F\x98\x80");
        QTest::newRow("sql comment") << QString("x'); -- drop");
    }
    void RoundTrip()
    {
        QFETCH(QString, text);
        for (int kind : {3, 5}) {
            const TDocumentKind &k = Kind(kind);
            QMap<QString, QString> values = HeaderValues(k, "x");
            QStringList texts;
            for (auto it = values.begin(); it != values.end(); ++it)
                if (it.value().startsWith('\'') && it.key() != "jenis" && it.key() != k.dateColumn) {
                    it.value() = QuoteSQL(text);
                    texts << it.key();
                }
            QVERIFY(texts.size() >= 4);
            const QVariant id = SaveDocument(Kv(), k, QVariant(), values);
            for (const QString &column : texts)
                QCOMPARE(Text(Kv(), "select " + column + " from " + k.table + " where id = " + id.toString()), text);
        }
        const TDocumentKind &k = Kind(0);
        CreateTempTable(Kv(), k);
        AddLine(Kv(), k, "menimbang:" + text);
        const QVariant id = SaveDocument(Kv(), k, QVariant(), HeaderValues(k, "x"));
        QCOMPARE(Text(Kv(), "select keterangan from adm_reg_1_dtl where id_header = " + id.toString()), text);
        CopyLinesToTemp(Kv(), k, id);
        QCOMPARE(Text(Kv(), "select keterangan from " + TempTableName(k)), text);
    }

    // Two workstations save new regulations alternately, one of them also inside a transaction
    // of its own that stays open while the other saves: every document keeps its own lines.
    void ConcurrentSaves()
    {
        const TDocumentKind &k = Kind(0);
        TKvDB other;
        ConnectOther(other, Db());
        TKvDB *stations[] = {&Kv(), &other};
        for (TKvDB *db : stations)
            CreateTempTable(*db, k);
        auto fill = [&](TKvDB &db, const QString &name) {
            ClearTempTable(db, k);
            AddLine(db, k, "menimbang:" + name + " line 1");
            AddLine(db, k, "mengingat:" + name + " line 2");
        };
        auto save = [&](TKvDB &db, const QString &name) {
            QMap<QString, QString> values = HeaderValues(k, name, NextSequence(db, k, 2024));
            values["judul"] = QuoteSQL(name);
            SaveDocument(db, k, QVariant(), values);
        };
        const int perStation = 200;
        for (int i = 0; i < perStation; ++i) {
            const QString a = QString("A%1").arg(i);
            const QString b = QString("B%1").arg(i);
            fill(Kv(), a);
            fill(other, b);
            if (i % 10 == 0) {
                // A's save waits in its open transaction while B saves and commits.
                Kv().MainConnection()->StartTransaction();
                save(Kv(), a);
                save(other, b);
                Kv().MainConnection()->Commit();
            } else {
                save(Kv(), a);
                save(other, b);
            }
        }
        QCOMPARE(Db().Scalar("select count(*) from adm_reg_1"), QString::number(2 * perStation));
        QCOMPARE(Db().Scalar("select count(distinct judul) from adm_reg_1"), QString::number(2 * perStation));
        QCOMPARE(Db().Scalar("select count(*) from adm_reg_1_dtl"), QString::number(4 * perStation));
        // Every line names its own document and stands at its place.
        QCOMPARE(Db().Scalar("select count(*) from adm_reg_1_dtl d join adm_reg_1 a on a.id = d.id_header "
                             "where d.keterangan = concat(a.judul, ' line ', if(d.jenis = 'menimbang', 1, 2)) "
                             "and d.idx = 1"),
                 QString::number(4 * perStation));
    }

    // The server refuses the save's transaction once, as it refuses the loser of a deadlock or of
    // a cluster's write conflict (at any statement or at the commit): the save is repeated
    // whole and the document is stored once, with its lines.
    void RefusedSaveIsRepeated_data()
    {
        QTest::addColumn<QString>("table"); // where the refusal happens
        QTest::newRow("header") << "adm_reg_1";
        QTest::newRow("lines") << "adm_reg_1_dtl";
    }
    void RefusedSaveIsRepeated()
    {
        QFETCH(QString, table);
        const TDocumentKind &k = Kind(0);
        // MyISAM: the count of refusals left survives the refused transaction's rollback.
        Db().Exec("create table if not exists refusals (n int) engine=MyISAM");
        Db().Exec("delete from refusals");
        Db().Exec("insert into refusals values (1)");
        Db().Exec("create trigger refuse_once before insert on " + table + " for each row begin "
                  "if (select n from refusals) > 0 then update refusals set n = n - 1; "
                  "signal sqlstate '40001' set mysql_errno = 1213, "
                  "message_text = 'Deadlock found when trying to get lock; try restarting transaction'; end if; end");
        CreateTempTable(Kv(), k);
        AddLine(Kv(), k, "menimbang:pertama");
        AddLine(Kv(), k, "mengingat:kedua");
        const QVariant id = SaveDocument(Kv(), k, QVariant(), HeaderValues(k, "A"));
        QCOMPARE(Db().Scalar("select n from refusals"), QString("0"));
        QCOMPARE(Db().Scalar("select count(*) from adm_reg_1"), QString("1"));
        QCOMPARE(Db().Scalar("select id from adm_reg_1"), id.toString());
        QCOMPARE(Db().Rows("select jenis, keterangan from adm_reg_1_dtl where id_header = " + id.toString() +
                           " order by jenis"),
                 (QStringList{"menimbang|pertama", "mengingat|kedua"}));
        QVERIFY(!Kv().MainConnection()->InTransaction());
    }

    // Two workstations start a new document of the same kind and year at the same time, so both
    // are shown the same number; both save it. The save takes the sequence again: the first
    // keeps the number shown, the second gets the next one (with the number text built from
    // it, or the number typed by hand), and both documents keep their lines.
    void NumberTakenAtSave_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("types");  // the agreement's type of each workstation
        QTest::addColumn<bool>("typed");         // the second workstation typed its number
        QTest::addColumn<QStringList>("lines");  // one line of each workstation's document
        QTest::addColumn<QStringList>("stored"); // no|nomor of both, in the order saved
        QTest::newRow("regulation") << "adm_reg_1" << QStringList() << false
                                    << QStringList{"jenis=menimbang;keterangan=A", "jenis=mengingat;keterangan=B"}
                                    << QStringList{"7|007/Per.Dir/RSU/III/2024", "8|008/Per.Dir/RSU/III/2024"};
        QTest::newRow("regulation, number typed") << "adm_reg_1" << QStringList() << true
                                                  << QStringList{"jenis=menimbang;keterangan=A",
                                                                 "jenis=mengingat;keterangan=B"}
                                                  << QStringList{"7|007/Per.Dir/RSU/III/2024", "8|KHUSUS/01"};
        QTest::newRow("agreements of both types share the sequence")
            << "adm_reg_6" << QStringList{"INTERNAL", "EKSTERNAL"} << false << QStringList()
            << QStringList{"7|007/S.PER-INT/RSU/III/2024", "8|008/S.PER-EKS/RSU/III/2024"};
        QTest::newRow("letter") << "a_suratbiasa" << QStringList() << false << QStringList()
                                << QStringList{"7|007/DIR/RSU/III/2024", "8|008/DIR/RSU/III/2024"};
        QTest::newRow("letter with lines")
            << "m_suratpengantar" << QStringList() << false
            << QStringList{"jenis=Map;banyaknya=1;keterangan=A", "jenis=Map;banyaknya=2;keterangan=B"}
            << QStringList{"7|007/RSU/S.PTAR/III/2024", "8|008/RSU/S.PTAR/III/2024"};
    }
    void NumberTakenAtSave()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, types);
        QFETCH(bool, typed);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, stored);
        Db().Exec("insert into karyawan (idkaryawan, nik, nama) values (1,'K1','Ani')");
        const TDocumentKind &k = Letter(table);
        const QDate date(2024, 3, 14);
        TKvDB other;
        ConnectOther(other, Db());
        TKvDB *stations[] = {&Kv(), &other};
        // The year holds sequence 6 so far.
        CreateTempTable(Kv(), k);
        QMap<QString, QString> earlier = LetterValues(k, "lama");
        earlier["no"] = "6";
        SaveDocument(Kv(), k, QVariant(), earlier);
        QVariant ids[2];
        TSaveNumbering numbering[2];
        const int shown = NextSequence(Kv(), k, date.year());
        QCOMPARE(NextSequence(other, k, date.year()), shown);
        for (int s = 0; s < 2; ++s) {
            TKvDB &db = *stations[s];
            CreateTempTable(db, k);
            if (!lines.isEmpty())
                FillLines(db, k, {{lines[s]}});
            numbering[s].date = date;
            numbering[s].unit = "RSU";
            numbering[s].numberValue = types.value(s);
            numbering[s].automatic = !(typed && s == 1);
        }
        // Both save what they were shown.
        for (int s = 0; s < 2; ++s) {
            QMap<QString, QString> values = LetterValues(k, QString::number(s));
            values["no"] = QString::number(shown);
            values["nomor"] = numbering[s].automatic
                                  ? QuoteSQL(DocumentNumber(k, shown, "RSU", date, types.value(s)))
                                  : QuoteSQL("KHUSUS/01");
            if (!types.isEmpty())
                values["jenis"] = QuoteSQL(types[s]);
            ids[s] = SaveDocument(*stations[s], k, QVariant(), values, &numbering[s]);
        }
        QCOMPARE(Db().Rows("select no, nomor from " + k.table + " where no > 6 order by id"), stored);
        QCOMPARE(numbering[0].sequence, shown);
        QCOMPARE(numbering[1].sequence, shown + 1);
        QCOMPARE(numbering[1].number, typed ? QString() : stored[1].section('|', 1));
        for (int s = 0; s < 2 && !lines.isEmpty(); ++s) {
            const TDetailDesc &d = k.details.first();
            QCOMPARE(Db().Scalar("select count(*) from " + d.table + " where " + d.headerKey + " = " +
                                 ids[s].toString()),
                     QString("1"));
        }
    }

    // While one workstation's numbered save is not yet committed, a second one of the same kind
    // waits for it and then takes the next sequence instead of the same one.
    void SecondNumberedSaveWaitsForTheFirst()
    {
        const TDocumentKind &k = Kind(0);
        CreateTempTable(Kv(), k);
        AddLine(Kv(), k, "menimbang:A");
        TSaveNumbering first;
        first.date = QDate(2024, 3, 14);
        first.unit = "RSU";
        Kv().MainConnection()->StartTransaction();
        SaveDocument(Kv(), k, QVariant(), HeaderValues(k, "A"), &first);
        TSaveNumbering second = first;
        std::exception_ptr failure;
        std::atomic<quint64> session = 0;
        const TServerAddress a = Db().Address();
        const QString database = Db().Name();
        std::unique_ptr<QThread> station(QThread::create([&] {
            try {
                TKvDB other;
                other.ConnectTo(a.host, a.user, a.port, database, a.password);
                session = other.MainConnection()->ThreadId();
                CreateTempTable(other, k);
                AddLine(other, k, "menimbang:B");
                SaveDocument(other, k, QVariant(), HeaderValues(k, "B"), &second);
            } catch (...) {
                failure = std::current_exception();
            }
        }));
        station->start();
        // The second save stays on its turn in the numbering table until the first commits.
        const bool waited = QTest::qWaitFor(
            [&] {
                return session != 0 && Db().Scalar("select count(*) from information_schema.processlist where id = " +
                                                   QString::number(session) +
                                                   " and info like 'insert into nomor_urut%'") == "1";
            },
            40000);
        Kv().MainConnection()->Commit();
        station->wait();
        QVERIFY(!failure);
        QVERIFY(waited);
        QCOMPARE(first.sequence, 1);
        QCOMPARE(second.sequence, 2);
        QCOMPARE(Db().Rows("select no, nomor, judul from adm_reg_1 order by id"),
                 (QStringList{"1|001/Per.Dir/RSU/III/2024|judul A", "2|002/Per.Dir/RSU/III/2024|judul B"}));
    }

    // Two workstations print different procedures at once; each reads its own six rows.
    void SopPrint_data()
    {
        QTest::addColumn<int>("first");  // the procedure the first workstation prints
        QTest::addColumn<int>("second"); // and the second
        QTest::newRow("revision and original") << 2 << 1;
        QTest::newRow("original and revision") << 1 << 2;
        QTest::newRow("the same") << 2 << 2;
    }
    void SopPrint()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        Db().Exec("insert into adm_reg_5 (id, no, unit, unit_lain, dokumen_lain, nomor, tglterbit, judul, pengertian, "
                  "tujuan, kebijakan, prosedur, revisi_sblm) values "
                  "(1, 1, 'Farmasi', concat('IGD', char(13), char(10), 'ICU', char(10), 'Ranap'), 'Dok 1', "
                  "'001/Adm&Keu/Farmasi/I/2024', '2024-01-10 08:00:00', 'Resep', 'P1', 'T1', 'K1', 'Pr1', 0), "
                  "(2, 2, 'Farmasi 2', 'Poli', 'Dok 2', '002/Adm&Keu/Farmasi/II/2024', '2024-02-11 09:00:00', "
                  "'Resep baru', 'P2', 'T2', 'K2', 'Pr2', 1)");
        TKvDB other;
        ConnectOther(other, Db());
        PrepareSopPrint(Kv(), first);
        PrepareSopPrint(other, second);
        auto expected = [](int id) {
            const QString head = id == 1 ? "Farmasi|001/Adm&Keu/Farmasi/I/2024||Resep"
                                         : "Farmasi 2|002/Adm&Keu/Farmasi/II/2024|001/Adm&Keu/Farmasi/I/2024|Resep baru";
            const QString n = QString::number(id);
            return QStringList{head + "|1|PENGERTIAN|P" + n,
                               head + "|2|TUJUAN|T" + n,
                               head + "|3|KEBIJAKAN/ REFERENSI|K" + n,
                               head + "|4|PROSEDUR/ BAGAN ALUR|Pr" + n,
                               head + "|5|UNIT TERKAIT|" + (id == 1 ? "IGDICURanap" : "Poli"),
                               head + "|6|DOKUMEN TERKAIT|Dok " + n};
        };
        const QStringList fields = {"unit", "nomor", "revisi", "judul", "nojenis", "jenis", "isi"};
        QCOMPARE(Rows(Kv(), ReportSQL(6, first), fields), expected(first));
        QCOMPARE(Rows(other, ReportSQL(6, second), fields), expected(second));
        QCOMPARE(Text(Kv(), "select date_format(min(tglterbit), '%Y-%m-%d %H:%i') from sop"),
                 first == 1 ? QString("2024-01-10 00:00") : QString("2024-02-11 00:00"));
        // The permanent print table is left alone.
        QCOMPARE(Db().Scalar("select count(*) from sop"), QString("0"));
    }

    // A letter with several detail tables: after a save the stored lines of each table equal
    // its temporary table, numbered 1, 2, 3 ..., and another letter's lines stay as they are.
    void LetterLines_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<QStringList>("edits"); // statements on the reloaded temporary tables
        QTest::addColumn<QList<QStringList>>("stored");
        const QString tujuan = "temptable_n_lembardisposisitujuan";
        const QString informasi = "temptable_n_lembardisposisiinformasi";
        const QList<QStringList> sheet = {{"idkaryawan=1", "idkaryawan=2", "idkaryawan=3"},
                                          {"informasi=Laksanakan", "informasi=Siapkan Laporan", "informasi="}};
        QTest::newRow("sheet saved again unchanged")
            << "n_lembardisposisi" << sheet << QStringList()
            << QList<QStringList>{{"1|1", "2|2", "3|3"}, {"1|Laksanakan", "2|Siapkan Laporan", "3|"}};
        QTest::newRow("recipient moved up")
            << "n_lembardisposisi" << sheet
            << QStringList{"update " + tujuan + " set idx = 0 where idkaryawan = 3"}
            << QList<QStringList>{{"1|3", "2|1", "3|2"}, {"1|Laksanakan", "2|Siapkan Laporan", "3|"}};
        QTest::newRow("recipient replaced")
            << "n_lembardisposisi" << sheet << QStringList{"update " + tujuan + " set idkaryawan = 4 where idkaryawan = 2"}
            << QList<QStringList>{{"1|1", "2|4", "3|3"}, {"1|Laksanakan", "2|Siapkan Laporan", "3|"}};
        QTest::newRow("lines deleted from both tables")
            << "n_lembardisposisi" << sheet
            << QStringList{"delete from " + tujuan + " where idkaryawan = 1",
                           "delete from " + informasi + " where informasi = 'Laksanakan'"}
            << QList<QStringList>{{"1|2", "2|3"}, {"1|Siapkan Laporan", "2|"}};
        const QList<QStringList> items = {
            {"jenis=Map;banyaknya=3;keterangan=arsip", "jenis=Kertas;banyaknya=2.5;keterangan=rim",
             "jenis=Tinta;banyaknya=1;keterangan="}};
        const QString temp = "temptable_m_suratpengantar_dtl";
        QTest::newRow("cover letter saved again unchanged")
            << "m_suratpengantar" << items << QStringList()
            << QList<QStringList>{{"1|Map|3.0000|arsip", "2|Kertas|2.5000|rim", "3|Tinta|1.0000|"}};
        QTest::newRow("cover letter middle line deleted")
            << "m_suratpengantar" << items << QStringList{"delete from " + temp + " where jenis = 'Kertas'"}
            << QList<QStringList>{{"1|Map|3.0000|arsip", "2|Tinta|1.0000|"}};
        QTest::newRow("cover letter last line moved first")
            << "m_suratpengantar" << items << QStringList{"update " + temp + " set idx = 0 where jenis = 'Tinta'"}
            << QList<QStringList>{{"1|Tinta|1.0000|", "2|Map|3.0000|arsip", "3|Kertas|2.5000|rim"}};
        const QList<QStringList> meeting = {{"hasillaporan=Hasil 1", "hasillaporan=Hasil 2"},
                                            {"tindaklanjut=Lanjut 1", "tindaklanjut=Lanjut 2"}};
        QTest::newRow("meeting results follow-up moved, report line deleted")
            << "hasilpertemuan" << meeting
            << QStringList{"update temptable_hasilpertemuan_tindaklanjut set idx = 0 where tindaklanjut = 'Lanjut 2'",
                           "delete from temptable_hasilpertemuan_laporan where hasillaporan = 'Hasil 1'"}
            << QList<QStringList>{{"1|Hasil 2"}, {"1|Lanjut 2", "2|Lanjut 1"}};
        QTest::newRow("minutes member replaced")
            << "s1_notulen" << QList<QStringList>{{"idanggota=1", "idanggota=2"}}
            << QStringList{"update temptable_s1_notulendetail set idanggota = 3 where idanggota = 1"}
            << QList<QStringList>{{"1|3", "2|2"}};
        QTest::newRow("cover letter without lines")
            << "m_suratpengantar" << items << QStringList{"delete from " + temp} << QList<QStringList>{{}};
    }
    void LetterLines()
    {
        QFETCH(QString, table);
        QFETCH(QList<QStringList>, lines);
        QFETCH(QStringList, edits);
        QFETCH(QList<QStringList>, stored);
        Db().Exec("insert into karyawan (idkaryawan, nik, nama) values (1,'K1','Ani'),(2,'K2','Budi'),(3,'K3','Citra'),"
                  "(4,'K4','Dedi')");
        const TDocumentKind &k = Letter(table);
        CreateTempTable(Kv(), k);
        // Another letter saved first and after: its lines never change.
        QList<QStringList> otherLines = lines;
        for (QStringList &t : otherLines)
            t = t.mid(1, 1);
        FillLines(Kv(), k, otherLines);
        const QVariant before = SaveDocument(Kv(), k, QVariant(), LetterValues(k, "lain"));
        FillLines(Kv(), k, lines);
        const QVariant id = SaveDocument(Kv(), k, QVariant(), LetterValues(k, "A"));
        FillLines(Kv(), k, otherLines);
        const QVariant after = SaveDocument(Kv(), k, QVariant(), LetterValues(k, "lain"));
        const QList<QStringList> other = StoredLines(Kv(), k, before);
        QCOMPARE(StoredLines(Kv(), k, after), other);

        CopyLinesToTemp(Kv(), k, id);
        for (const QString &edit : edits)
            Kv().ExecSQL(edit);
        QCOMPARE(SaveDocument(Kv(), k, id, LetterValues(k, "A")), id);
        QCOMPARE(StoredLines(Kv(), k, id), stored);
        // Saved once more straight after loading, nothing changes.
        CopyLinesToTemp(Kv(), k, id);
        SaveDocument(Kv(), k, id, LetterValues(k, "A"));
        QCOMPARE(StoredLines(Kv(), k, id), stored);
        QCOMPARE(StoredLines(Kv(), k, before), other);
        QCOMPARE(StoredLines(Kv(), k, after), other);

        // Deleting the letter takes its lines, and only its lines.
        QVERIFY(DeleteDocument(Kv(), k, id));
        for (const TDetailDesc &d : k.details)
            QCOMPARE(Db().Scalar("select count(*) from " + d.table + " where " + d.headerKey + " = " + id.toString()),
                     QString("0"));
        QCOMPARE(StoredLines(Kv(), k, before), other);
    }

    // An attendance list keeps the members of its meeting kind only, each value in its own
    // column, and loads them back into the columns they were typed in.
    void AttendanceKinds_data()
    {
        QTest::addColumn<QString>("first");  // the kind of the first save
        QTest::addColumn<QString>("second"); // the kind of the second save, lines loaded in between
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("loaded"); // the temporary table of the second kind after loading
        QTest::newRow("guests saved again")
            << "Tamu Dari Luar Instansi" << "Tamu Dari Luar Instansi"
            << QStringList{"1|NULL|Ani|Dinkes|NULL|0811", "2|NULL|Budi|Puskesmas|NULL|0812"}
            << QStringList{"Ani|Dinkes|0811", "Budi|Puskesmas|0812"};
        QTest::newRow("public saved again")
            << "Pertemuan dengan Masyarakat Umum" << "Pertemuan dengan Masyarakat Umum"
            << QStringList{"1|NULL|Ani|NULL|Jl. Mawar|0811", "2|NULL|Budi|NULL|Jl. Melati|0812"}
            << QStringList{"Ani|Jl. Mawar|0811", "Budi|Jl. Melati|0812"};
        QTest::newRow("directors become staff")
            << "Rapat Direksi" << "Rapat Karyawan" << QStringList{"1|3|IGD|NULL|NULL|NULL"} << QStringList{"3|Citra|IGD"};
    }
    void AttendanceKinds()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, loaded);
        Db().Exec("insert into karyawan (idkaryawan, nik, nama) values (1,'K1','Ani'),(2,'K2','Budi'),(3,'K3','Citra')");
        const TDocumentKind &k = Letter("r_daftarhadir");
        CreateTempTable(Kv(), k);
        // Every kind's page has lines; only the chosen kind's are saved.
        FillLines(Kv(), k,
                  {{"iddireksi=1", "iddireksi=2"},
                   {"idkaryawan=3;bagian=IGD"},
                   {"nama=Ani;jabatan_instansi=Dinkes;notelp=0811", "nama=Budi;jabatan_instansi=Puskesmas;notelp=0812"},
                   {"nama=Ani;alamat=Jl. Mawar;notelp=0811", "nama=Budi;alamat=Jl. Melati;notelp=0812"}});
        QMap<QString, QString> values = LetterValues(k, "A");
        values["jenis"] = QuoteSQL(first);
        const QVariant id = SaveDocument(Kv(), k, QVariant(), values);
        QMap<QString, QString> otherValues = values;
        const QVariant other = SaveDocument(Kv(), k, QVariant(), otherValues);
        const QString rows = "select idx, idkaryawan, bagian, instansiluar, alamat, notelp from r_daftarhadirdetail "
                             "where id = %1 order by idx";
        const QStringList otherRows = Db().Rows(rows.arg(other.toString()));

        CopyLinesToTemp(Kv(), k, id);
        // The kind changed on screen: the lines typed for it are kept in its temporary table.
        if (second != first)
            FillLines(Kv(), k, {{}, {"idkaryawan=3;bagian=IGD"}, {}, {}});
        values["jenis"] = QuoteSQL(second);
        SaveDocument(Kv(), k, id, values);
        QCOMPARE(Db().Rows(rows.arg(id.toString())), stored);
        QCOMPARE(Db().Rows(rows.arg(other.toString())), otherRows);

        CopyLinesToTemp(Kv(), k, id);
        for (const TDetailDesc &d : k.details) {
            QStringList fields = d.tempFields.isEmpty() ? d.columns : d.tempFields;
            if (d.whenValue == "Rapat Karyawan")
                fields.insert(1, "nama");
            const QStringList inTemp = Rows(Kv(), "select " + fields.join(", ") + " from " + TempTableName(d) +
                                                      " order by idx");
            QCOMPARE(inTemp, d.whenValue == second ? loaded : QStringList());
        }
    }

    // A detail table whose idx is a TINYINT holds at most 127 lines: more are refused with a
    // message before anything is written; 127 are saved.
    void LineLimit_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("count");
        for (int count : {127, 128}) {
            QTest::addRow("minutes, %d members", count) << "s1_notulen" << "idanggota=1" << count;
            QTest::addRow("meeting results, %d lines", count) << "hasilpertemuan" << "hasillaporan=x" << count;
        }
    }
    void LineLimit()
    {
        QFETCH(QString, table);
        QFETCH(QString, line);
        QFETCH(int, count);
        Db().Exec("insert into karyawan (idkaryawan, nik, nama) values (1,'K1','Ani')");
        const TDocumentKind &k = Letter(table);
        CreateTempTable(Kv(), k);
        FillLines(Kv(), k, {QStringList(count, line)});
        if (count > 127) {
            try {
                SaveDocument(Kv(), k, QVariant(), LetterValues(k, "A"));
                QFAIL("saved");
            } catch (const EInvError &e) {
                QVERIFY2(e.Message().contains("paling banyak berisi 127 baris"), qPrintable(e.Message()));
            }
            QCOMPARE(Db().Scalar("select count(*) from " + table), QString("0"));
        } else {
            const QVariant id = SaveDocument(Kv(), k, QVariant(), LetterValues(k, "A"));
            QCOMPARE(Db().Scalar("select count(*) from " + k.details[0].table + " where id = " + id.toString()),
                     QString::number(count));
        }
    }

    // A recipient typed instead of chosen has no employee: the save is refused with a message
    // before anything is written.
    void TypedRecipientIsRefused()
    {
        Db().Exec("insert into karyawan (idkaryawan, nik, nama) values (1,'K1','Ani')");
        const TDocumentKind &k = Letter("n_lembardisposisi");
        CreateTempTable(Kv(), k);
        FillLines(Kv(), k, {{"idkaryawan=1", "nama=Budi"}, {"informasi=Laksanakan"}});
        Kv().ExecSQL("update " + TempTableName(k.details[0]) + " set idkaryawan = null where nama = 'Budi'");
        try {
            SaveDocument(Kv(), k, QVariant(), LetterValues(k, "A"));
            QFAIL("saved");
        } catch (const EInvError &e) {
            QVERIFY2(e.Message().contains("dipilih dari daftar karyawan"), qPrintable(e.Message()));
        }
        QCOMPARE(Db().Scalar("select count(*) from n_lembardisposisi"), QString("0"));
        QCOMPARE(Db().Scalar("select count(*) from n_lembardisposisiinformasi"), QString("0"));
    }

    // Two workstations enter sheets at once: each sees only its own lines in its temporary
    // tables, which hide no permanent table, and each sheet keeps its own lines.
    void TwoSeatsKeepTheirLines()
    {
        Db().Exec("insert into karyawan (idkaryawan, nik, nama) values (1,'K1','Ani'),(2,'K2','Budi')");
        const TDocumentKind &k = Letter("n_lembardisposisi");
        TKvDB other;
        ConnectOther(other, Db());
        CreateTempTable(Kv(), k);
        CreateTempTable(other, k);
        FillLines(Kv(), k, {{"idkaryawan=1"}, {"informasi=satu", "informasi=dua"}});
        FillLines(other, k, {{"idkaryawan=2"}, {"informasi=tiga"}});
        for (const TDetailDesc &d : k.details)
            QCOMPARE(Db().Scalar("select count(*) from information_schema.tables where table_schema = database() and "
                                 "table_name = '" + TempTableName(d) + "'"),
                     QString("0"));
        QCOMPARE(Rows(Kv(), "select informasi from " + TempTableName(k.details[1])), (QStringList{"satu", "dua"}));
        QCOMPARE(Rows(other, "select informasi from " + TempTableName(k.details[1])), QStringList{"tiga"});
        const QVariant a = SaveDocument(Kv(), k, QVariant(), LetterValues(k, "A"));
        const QVariant b = SaveDocument(other, k, QVariant(), LetterValues(k, "B"));
        QCOMPARE(StoredLines(Kv(), k, a), (QList<QStringList>{{"1|1"}, {"1|satu", "2|dua"}}));
        QCOMPARE(StoredLines(Kv(), k, b), (QList<QStringList>{{"1|2"}, {"1|tiga"}}));
        // The permanent table of the default instructions is left alone.
        QCOMPARE(Db().Scalar("select count(*) from informasitemp"), QString("8"));
    }

    // The connection is lost while a sheet's lines are entered: the server drops the session's
    // temporary tables, which are made again from the lines the datasets over them still hold, so
    // the save stores every line of both tables.
    void LinesRestoredAfterLostSession()
    {
        Db().Exec("insert into karyawan (idkaryawan, nik, nama) values (1,'K1','Ani'),(2,'K2','Budi')");
        const TDocumentKind &k = Letter("n_lembardisposisi");
        CreateTempTable(Kv(), k);
        FillLines(Kv(), k, {{"idkaryawan=2", "idkaryawan=1"}, {"informasi=satu", "informasi=dua"}});
        std::vector<std::unique_ptr<TDataset>> sets;
        QList<TDataset *> lines;
        for (const TDetailDesc &d : k.details) {
            sets.push_back(Kv().OpenQuery("select * from " + TempTableName(d) + " order by idx"));
            lines << sets.back().get();
        }
        Db().Exec("kill " + QString::number(Kv().MainConnection()->ThreadId()));
        Kv().MainConnection()->Reconnect();
        QVERIFY(!HasTempTables(Kv(), k));
        RestoreTempTables(Kv(), k, lines);
        QVERIFY(HasTempTables(Kv(), k));
        const QVariant id = SaveDocument(Kv(), k, QVariant(), LetterValues(k, "A"));
        QCOMPARE(StoredLines(Kv(), k, id), (QList<QStringList>{{"1|2", "2|1"}, {"1|satu", "2|dua"}}));
    }

    // The answer to a save's COMMIT is lost with the connection (cut by a relay between the
    // program and the server). Cut after the COMMIT reached the server: the save is reported as
    // done and the document stored once, where a second try would have stored it twice. Cut
    // before: the save is reported as failed, nothing is stored, and saving again stores it once.
    // No commit mark is left behind either way.
    void LostCommitAnswer_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<bool>("saved");
        QTest::newRow("after the COMMIT reached the server") << int(TCuttingProxy::ctAfterCommit) << true;
        QTest::newRow("before the COMMIT reached the server") << int(TCuttingProxy::ctBeforeCommit) << false;
    }
    void LostCommitAnswer()
    {
        QFETCH(int, cut);
        QFETCH(bool, saved);
        const TDocumentKind &k = Kind(0);
        QVERIFY(k.HasLines());
        const TServerAddress a = Db().Address();
        TCuttingProxy relay(a.host, a.port);
        TKvDB other;
        QVERIFY(other.ConnectTo(QStringLiteral("127.0.0.1"), a.user, relay.Port(), Db().Name(), a.password));
        const auto enterLines = [&] {
            CreateTempTable(other, k);
            AddLine(other, k, k.details.first().groups.first() + ":baris satu");
            AddLine(other, k, k.details.first().groups.first() + ":baris dua");
        };
        enterLines();
        relay.CutAtNextCommit(TCuttingProxy::NCut(cut));
        int failure = 0;
        try {
            SaveDocument(other, k, QVariant(), HeaderValues(k, "A"));
        } catch (const EDatabaseError &e) {
            failure = e.Code();
        }
        QCOMPARE(relay.Cuts(), 1);
        QCOMPARE(failure != 0, !saved);
        if (failure)
            QVERIFY2(IsConnectionLostCode(failure), qPrintable(QString::number(failure)));
        QCOMPARE(Db().Scalar("select count(*) from " + k.table), QString(saved ? "1" : "0"));
        if (!saved) {
            // The user saves again, on the connection opened anew (the lines typed again).
            enterLines();
            SaveDocument(other, k, QVariant(), HeaderValues(k, "A"));
        }
        QCOMPARE(Db().Scalar("select count(*) from " + k.table), QString("1"));
        QCOMPARE(Db().Scalar("select count(*) from " + k.details.first().table), QString("2"));
        QCOMPARE(Db().Scalar("select count(*) from tanda_simpan"), QString("0"));
    }

    // Loading a sheet names its recipients from the employee and position tables.
    void RecipientsLoadWithNames()
    {
        Db().Exec("insert into jabatan (id, nama) values (7, 'Kepala IGD')");
        Db().Exec("insert into karyawan (idkaryawan, nik, nama, idjabatan) values (1,'K1','Ani',7),(2,'K2','Budi',null)");
        const TDocumentKind &k = Letter("n_lembardisposisi");
        CreateTempTable(Kv(), k);
        FillLines(Kv(), k, {{"idkaryawan=2", "idkaryawan=1"}, {}});
        const QVariant id = SaveDocument(Kv(), k, QVariant(), LetterValues(k, "A"));
        ClearTempTable(Kv(), k);
        CopyLinesToTemp(Kv(), k, id);
        QCOMPARE(Rows(Kv(), "select idkaryawan, nama, jabatan from " + TempTableName(k) + " order by idx"),
                 (QStringList{"2|Budi|", "1|Ani|Kepala IGD"}));
    }

    void Delete_data()
    {
        QTest::addColumn<bool>("referenced");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("lines go with it") << false << true;
        QTest::newRow("refused while referenced") << true << false;
    }
    void Delete()
    {
        QFETCH(bool, referenced);
        QFETCH(bool, deleted);
        const TDocumentKind &k = Kind(0);
        CreateTempTable(Kv(), k);
        AddLine(Kv(), k, "menimbang:a");
        AddLine(Kv(), k, "mengingat:b");
        const QVariant keep = SaveDocument(Kv(), k, QVariant(), HeaderValues(k, "keep"));
        const QVariant id = SaveDocument(Kv(), k, QVariant(), HeaderValues(k, "go"));
        if (referenced) {
            Db().Exec("create table doc_ref (id int, foreign key (id) references adm_reg_1 (id)) engine=InnoDB");
            Db().Exec("insert into doc_ref values (" + id.toString() + ")");
        }
        QCOMPARE(DeleteDocument(Kv(), k, id), deleted);
        QVERIFY(!Kv().MainConnection()->InTransaction());
        const QString count = deleted ? "0" : "1";
        QCOMPARE(Db().Scalar("select count(*) from adm_reg_1 where id = " + id.toString()), count);
        QCOMPARE(Db().Scalar("select count(*) from adm_reg_1_dtl where id_header = " + id.toString()),
                 deleted ? QString("0") : QString("2"));
        QCOMPARE(Db().Scalar("select count(*) from adm_reg_1_dtl where id_header = " + keep.toString()), QString("2"));
    }
};

QTEST_GUILESS_MAIN(TDocumentStoreTest)
#include "DocumentStore.moc"
