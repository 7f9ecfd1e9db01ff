// The statement builder: exact texts (CRLF, TAB, line breaking after 50 counted characters) for
// every statement form, and the edge cases of quoting, key fields and inconsistent input.
#include "core/sql/KvSQL.h"
#include "core/util/Errors.h"

#include <QtTest>

namespace {

// A circular-letter header saved as a new document: the builder as a save routine fills it.
void FillHeader(TKvSQL &sql)
{
    // Clear first so the header starts from the defaults whatever the object held.
    // ClearResetsEverything shows that this also resets AutoQuote and Mode.
    sql.Clear();
    sql.TableName = "adm_reg_4";
    // With AutoQuote off every value is written exactly as given, so text values carry their own
    // quotes here and numbers stay bare.
    sql.AutoQuote = false;
    sql.Mode = smUpsert;
    // The key field is left out of the ON DUPLICATE KEY UPDATE list, which is why that list in the
    // expected texts starts with no.
    sql.SetKeyFields({"id"});
    sql.SetFields({"id", "no", "nomor", "instansi", "tgldibuat", "judul", "isi", "iduser"});
    // The body text is 30 characters with its quotes.
    sql.AddValues({"5", "3", "'A/1'", "'RSU'", "'2024-01-15 09:30:00'", "'Jam Kerja'",
                   "'Masuk kerja pukul 07.30 WIB.'", "1"});
}

// Joins with CRLF and adds none after the last line, so an expected text must spell out any
// trailing break itself.
QString Lines(const QStringList &lines) { return lines.join("\r\n"); }

} // namespace

class TKvSQLTest : public QObject {
    Q_OBJECT
private slots:
    void WorkedExampleInsert()
    {
        TKvSQL sql;
        FillHeader(sql);
        // Guards the length that the line breaking in both worked examples relies on.
        QCOMPARE(QString("'Masuk kerja pukul 07.30 WIB.'").size(), 30);
        // Items count by their own length, without the separating comma and space. A line breaks
        // after the item that takes the count above 50, and the count restarts at zero. Values:
        // 1+1+5+5+21+11 = 44, then the body text adds 30 to reach 74, so iduser moves to a new
        // line. The column list counts only 40 and stays whole. Update list: 13+19+25 = 57 breaks
        // after instansi, then 27+18+15 = 60 breaks after isi.
        const QString expected = Lines({
            "INSERT INTO adm_reg_4 ",
            "\t(id, no, nomor, instansi, tgldibuat, judul, isi, iduser)",
            " VALUES ",
            "\t(5, 3, 'A/1', 'RSU', '2024-01-15 09:30:00', 'Jam Kerja', 'Masuk kerja pukul 07.30 WIB.', ",
            "\t1)",
            "ON DUPLICATE KEY UPDATE ",
            "\tno=VALUES(no), nomor=VALUES(nomor), instansi=VALUES(instansi), ",
            "\ttgldibuat=VALUES(tgldibuat), judul=VALUES(judul), isi=VALUES(isi), ",
            "\tiduser=VALUES(iduser)",
        });
        QCOMPARE(sql.InsertSQL(), expected);
    }

    void WorkedExampleUpdate()
    {
        TKvSQL sql;
        FillHeader(sql);
        sql.SetWhereFields({"id"});
        // Where values are written as given too, so the quotes come from the test.
        sql.SetWhereValues({"'5'"});
        // Assignments count as written: 4+4+11+14+31 = 64 breaks after tgldibuat. Then judul='Jam
        // Kerja' (17) plus the 34-character isi item gives 51, just above 50, so iduser goes to
        // its own line.
        const QString expected = Lines({
            "UPDATE adm_reg_4 SET ",
            "\tid=5, no=3, nomor='A/1', instansi='RSU', tgldibuat='2024-01-15 09:30:00', ",
            "\tjudul='Jam Kerja', isi='Masuk kerja pukul 07.30 WIB.', ",
            "\tiduser=1",
            "WHERE id='5'",
        });
        QCOMPARE(sql.UpdateSQL(), expected);
    }

    void InsertSelectDetail()
    {
        TKvSQL sql;
        sql.TableName = "adm_reg_1_dtl";
        sql.Mode = smUpsert;
        sql.SetKeyFields({"id_header", "idx"});
        sql.SetFields({"id_header", "idx", "jenis", "keterangan"});
        // The select text goes in unchanged after the column list, and no rows are added because
        // the rows come from the SELECT.
        sql.SelectText = "SELECT 7, idx, jenis, keterangan FROM tmp_dtl";
        // The select line ends with its own CRLF and the duplicate part starts with another, which
        // leaves the blank line. In this form each update item names its field with the table
        // prefix, and both key fields are left out.
        const QString expected = Lines({
            "INSERT INTO adm_reg_1_dtl ",
            "\t(id_header, idx, jenis, keterangan)",
            "SELECT 7, idx, jenis, keterangan FROM tmp_dtl",
            "",
            "ON DUPLICATE KEY UPDATE ",
            // the first item counts 45, so the second stays on the line
            "\tadm_reg_1_dtl.jenis=VALUES(adm_reg_1_dtl.jenis), "
            "adm_reg_1_dtl.keterangan=VALUES(adm_reg_1_dtl.keterangan)",
        });
        QCOMPARE(sql.InsertSelectSQL(), expected);
    }

    void InsertSelectPlainAndEmptySelect()
    {
        TKvSQL sql;
        sql.TableName = "t";
        sql.SetFields({"a", "b"});
        // With the default mode and no select text, the statement still ends with the empty select
        // slot and its CRLF.
        QCOMPARE(sql.InsertSelectSQL(), QString("INSERT INTO t \r\n\t(a, b)\r\n\r\n"));
        // INSERT IGNORE carries no duplicate part.
        sql.Mode = smInsertIgnore;
        sql.SelectText = "SELECT 1, 2";
        QCOMPARE(sql.InsertSelectSQL(), QString("INSERT IGNORE INTO t \r\n\t(a, b)\r\nSELECT 1, 2\r\n"));
        // An empty field list or a blank table name gives an empty string; this form needs no row.
        sql.SetFields({});
        QCOMPARE(sql.InsertSelectSQL(), QString());
        sql.SetFields({"a"});
        sql.TableName = "  ";
        QCOMPARE(sql.InsertSelectSQL(), QString());
    }

    void InsertSelectUpsertAddQualified()
    {
        TKvSQL sql;
        // The table name is used as the prefix as written, dot included.
        sql.TableName = "db.stok";
        sql.Mode = smUpsertAdd;
        sql.SetKeyFields({"kode"});
        sql.SetFields({"kode", "jumlah"});
        sql.SelectText = "SELECT kode, jumlah FROM masuk";
        // The adding mode writes the stored field plus the incoming value instead of a plain
        // replacement.
        QVERIFY(sql.InsertSelectSQL().endsWith(
            "\r\nON DUPLICATE KEY UPDATE \r\n\tdb.stok.jumlah=db.stok.jumlah+VALUES(db.stok.jumlah)"));
    }

    void AutoQuoteNull_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        // Null in any letter case is written bare, but only the whole word counts, as the nullx
        // row shows.
        QTest::newRow("null") << "null" << "null";
        QTest::newRow("NULL") << "NULL" << "NULL";
        QTest::newRow("NuLl") << "NuLl" << "NuLl";
        QTest::newRow("text") << "abc" << "'abc'";
        // An embedded single quote is doubled, and a backslash is left as it is.
        QTest::newRow("quote") << "O'Brien" << "'O''Brien'";
        // Numbers and the empty string are quoted as well.
        QTest::newRow("number") << "12" << "'12'";
        QTest::newRow("empty") << "" << "''";
        QTest::newRow("nullx") << "nullx" << "'nullx'";
        QTest::newRow("backslash") << "a\\b" << "'a\\b'";
    }

    void AutoQuoteNull()
    {
        QFETCH(QString, value);
        QFETCH(QString, written);
        TKvSQL sql;
        sql.TableName = "t";
        sql.AutoQuote = true;
        sql.SetFields({"a"});
        sql.AddValues({value});
        // The same quoting applies to where values in UpdateSQL.
        QCOMPARE(sql.InsertSQL(), "INSERT INTO t \r\n\t(a)\r\n VALUES \r\n\t(" + written + ")");
        sql.SetWhereFields({"k"});
        sql.SetWhereValues({value});
        QCOMPARE(sql.UpdateSQL(), "UPDATE t SET \r\n\ta=" + written + "\r\nWHERE k=" + written);
    }

    void AutoQuoteCountsRawLength()
    {
        // Ten values of five raw characters (seven when quoted): the break comes after the
        // eleventh counted character group above 50, i.e. before the 12th value.
        TKvSQL sql;
        sql.TableName = "t";
        sql.AutoQuote = true;
        QStringList fields, values;
        // Twelve fields and values; the field names count 26 in all and do not break.
        for (int i = 0; i < 12; ++i) {
            fields << QString("f%1").arg(i);
            values << "abcde";
        }
        sql.SetFields(fields);
        sql.AddValues(values);
        // Counted raw, ten values reach 50 and the eleventh makes 55, so the break falls before
        // the twelfth. Had the quoted length of 7 been counted, the eighth value would reach 56
        // and break the row earlier.
        QStringList quoted(11, "'abcde'");
        const QString expectedRow = "(" + quoted.join(", ") + ", \r\n\t'abcde')";
        QVERIFY2(sql.InsertSQL().endsWith(expectedRow), qPrintable(sql.InsertSQL()));
    }

    void KeyFieldsIgnoreCase()
    {
        TKvSQL sql;
        sql.TableName = "t";
        sql.Mode = smUpsert;
        // The key matches the field without regard to letter case, so id is left out of the update
        // list.
        sql.SetKeyFields({"ID"});
        sql.SetFields({"id", "nama"});
        sql.AddValues({"1", "'x'"});
        QVERIFY(sql.InsertSQL().endsWith("\r\nON DUPLICATE KEY UPDATE \r\n\tnama=VALUES(nama)"));
        QVERIFY(!sql.InsertSQL().contains("id=VALUES"));
    }

    void UpsertAddCountsLikeUpsert()
    {
        // Counted as name=VALUES(name): 11 + 13 + 13 + 13 = 50 (not above 50), so "eeee" stays on
        // the first line; after it 67, so "ff" starts the next one. Counted by the written
        // a=a+VALUES(a) form the break would come earlier.
        TKvSQL sql;
        sql.TableName = "t";
        sql.Mode = smUpsertAdd;
        sql.SetFields({"a", "bb", "cc", "dd", "eeee", "ff"});
        sql.AddValues({"1", "2", "3", "4", "5", "6"});
        const QString expected = "\r\nON DUPLICATE KEY UPDATE \r\n\t"
                                 "a=a+VALUES(a), bb=bb+VALUES(bb), cc=cc+VALUES(cc), dd=dd+VALUES(dd), "
                                 "eeee=eeee+VALUES(eeee), \r\n\tff=ff+VALUES(ff)";
        QVERIFY2(sql.InsertSQL().endsWith(expected), qPrintable(sql.InsertSQL()));
    }

    void InsertIgnoreHasNoDuplicatePart()
    {
        TKvSQL sql;
        sql.TableName = "t";
        sql.Mode = smInsertIgnore;
        sql.SetKeyFields({"id"});
        sql.SetFields({"id", "nama"});
        sql.AddValues({"1", "'x'"});
        // Key fields play no part in this mode, so the statement has no duplicate part.
        QCOMPARE(sql.InsertSQL(), QString("INSERT IGNORE INTO t \r\n\t(id, nama)\r\n VALUES \r\n\t(1, 'x')"));
    }

    void UpsertWithOnlyKeyFieldsHasNoDuplicatePart()
    {
        TKvSQL sql;
        sql.TableName = "t";
        sql.Mode = smUpsert;
        sql.SetKeyFields({"id"});
        sql.SetFields({"id"});
        sql.AddValues({"1"});
        // With every field a key there is nothing to update, so the duplicate part is dropped
        // rather than left empty.
        QCOMPARE(sql.InsertSQL(), QString("INSERT INTO t \r\n\t(id)\r\n VALUES \r\n\t(1)"));
    }

    void TwoRowsAndLongSingleValue()
    {
        TKvSQL sql;
        sql.TableName = "t";
        sql.SetFields({"a"});
        const QString longValue = "'" + QString(60, 'x') + "'";
        // AddValues returns the index of the new row: 0, then 1.
        QCOMPARE(sql.AddValues({"1"}), 0);
        QCOMPARE(sql.AddValues({longValue}), 1);
        // Rows are joined by a comma and a new tabbed line. The 62-character value is above 50,
        // but as the last item of its row it is followed by no break.
        QCOMPARE(sql.InsertSQL(), "INSERT INTO t \r\n\t(a)\r\n VALUES \r\n\t(1),\r\n\t(" + longValue + ")");
    }

    void LongValuesEachRowCountsFromZero()
    {
        TKvSQL sql;
        sql.TableName = "t";
        sql.SetFields({"a", "b"});
        const QString v(51, 'v');
        // The count restarts for each row. The first row breaks after its 51-character value. In
        // the second row, 1 + 51 = 52 passes 50 only at the last item, which is never followed by
        // a break.
        sql.AddValues({v, "1"});
        sql.AddValues({"2", v});
        QCOMPARE(sql.InsertSQL(), "INSERT INTO t \r\n\t(a, b)\r\n VALUES \r\n\t(" + v + ", \r\n\t1),\r\n\t(2, " + v + ")");
    }

    void ExactlyFiftyDoesNotBreak()
    {
        TKvSQL sql;
        sql.TableName = "t";
        sql.SetFields({"a", "b"});
        const QString v50(50, 'v');
        sql.AddValues({v50, "1"});
        // A count of exactly 50 is not above 50, so the row stays on one line.
        QVERIFY(sql.InsertSQL().endsWith("\t(" + v50 + ", 1)"));
    }

    void InsertPreconditions()
    {
        TKvSQL sql;
        // Without a table name, fields or a row, both builders give an empty string. A table name
        // of only blanks counts as missing.
        QCOMPARE(sql.InsertSQL(), QString());
        sql.TableName = "t";
        QCOMPARE(sql.InsertSQL(), QString()); // no fields
        sql.SetFields({"a"});
        QCOMPARE(sql.InsertSQL(), QString()); // no row
        QCOMPARE(sql.UpdateSQL(), QString()); // no row
        sql.AddValues({"1"});
        QVERIFY(!sql.InsertSQL().isEmpty());
        sql.TableName = " \t";
        QCOMPARE(sql.InsertSQL(), QString());
        QCOMPARE(sql.UpdateSQL(), QString());
    }

    void UpdateRowSizeMismatch()
    {
        TKvSQL sql;
        sql.TableName = "t";
        sql.SetFields({"a", "b", "c"});
        sql.AddValues({"1", "2"});
        // UpdateSQL needs the first row to hold one value per field; otherwise the result is
        // empty.
        QCOMPARE(sql.UpdateSQL(), QString());
    }

    void UpdateWhereMismatch()
    {
        TKvSQL sql;
        sql.TableName = "t";
        sql.SetFields({"a"});
        sql.AddValues({"1"});
        sql.SetWhereFields({"k1", "k2"});
        sql.SetWhereValues({"1"});
        // Where fields and where values must pair up one to one, or the update is empty.
        QCOMPARE(sql.UpdateSQL(), QString());
    }

    void UpdateWhereAndExtraWhere()
    {
        TKvSQL sql;
        sql.TableName = "t";
        sql.SetFields({"a"});
        sql.AddValues({"1"});
        // Without where fields no WHERE clause is written.
        QCOMPARE(sql.UpdateSQL(), QString("UPDATE t SET \r\n\ta=1"));
        sql.ExtraWhere = "AND b > 2";
        // ExtraWhere follows on a new line also without a WHERE list
        QCOMPARE(sql.UpdateSQL(), QString("UPDATE t SET \r\n\ta=1\r\nAND b > 2"));
        sql.SetWhereFields({"k1", "k2"});
        sql.SetWhereValues({"'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa'", "2"});
        // Where items join with AND and break by the same count: k1 plus its 52-character value
        // counts 55, so k2 starts a new tabbed line. ExtraWhere comes last on its own line.
        QCOMPARE(sql.UpdateSQL(),
                 QString("UPDATE t SET \r\n\ta=1\r\nWHERE k1='aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' AND "
                         "\r\n\tk2=2\r\nAND b > 2"));
    }

    void UpdateUsesFirstRowOnly()
    {
        TKvSQL sql;
        sql.TableName = "t";
        sql.SetFields({"a"});
        sql.AddValues({"1"});
        sql.AddValues({"2"});
        // Only the first row feeds the update; later rows are ignored.
        QCOMPARE(sql.UpdateSQL(), QString("UPDATE t SET \r\n\ta=1"));
    }

    void DeleteAndClearValues()
    {
        TKvSQL sql;
        // Rows can be added and removed without a table or fields.
        sql.AddValues({"a"});
        sql.AddValues({"b"});
        sql.AddValues({"c"});
        // Deleting index 1 moves the later row down to index 1.
        sql.DeleteValues(1);
        QCOMPARE(sql.RowCount(), 2);
        QCOMPARE(sql.Rows.at(1), QStringList({"c"}));
        // Out-of-range indexes, above or below, throw EInvError and leave the rows as they were.
        // On an empty list, index 0 also throws.
        QVERIFY_THROWS_EXCEPTION(EInvError, sql.DeleteValues(2));
        QVERIFY_THROWS_EXCEPTION(EInvError, sql.DeleteValues(-1));
        QCOMPARE(sql.RowCount(), 2);
        sql.ClearValues();
        QCOMPARE(sql.RowCount(), 0);
        QVERIFY_THROWS_EXCEPTION(EInvError, sql.DeleteValues(0));
    }

    void ClearResetsEverything()
    {
        TKvSQL sql;
        FillHeader(sql);
        sql.AutoQuote = true;
        sql.SetWhereFields({"id"});
        sql.SetWhereValues({"1"});
        sql.SelectText = "SELECT 1";
        sql.ExtraWhere = "x";
        // Clear resets every setting, including AutoQuote back to false and Mode back to smInsert.
        sql.Clear();
        QVERIFY(sql.TableName.isEmpty() && sql.Fields.isEmpty() && sql.KeyFields.isEmpty());
        QVERIFY(sql.WhereFields.isEmpty() && sql.WhereValues.isEmpty());
        QVERIFY(sql.SelectText.isEmpty() && sql.ExtraWhere.isEmpty());
        QCOMPARE(sql.RowCount(), 0);
        QCOMPARE(sql.AutoQuote, false);
        QCOMPARE(sql.Mode, smInsert);
    }
};

QTEST_GUILESS_MAIN(TKvSQLTest)
#include "KvSQL.moc"
