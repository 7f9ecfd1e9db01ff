// The reader of a backup's dump: what it hands to the client, read in pieces of any size, and
// where the statements of a dump end for texts, names, comments and delimiters.
#include "core/maintenance/DumpScript.h"

#include <QtTest>

namespace {

// A dump as the dump tool writes it for one database, with every comment form and a trigger
// and a routine between DELIMITER lines.
const QByteArray Dump =
    "-- MariaDB dump 10.19\n"
    "/*M!999999\\- enable the sandbox mode */ \n"
    "/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;\n"
    "/*!40101 SET NAMES utf8mb4 */;\n"
    "# a note\n"
    "DROP TABLE IF EXISTS `barang`;\n"
    "CREATE TABLE `barang` (\n"
    "  `id` int(11) NOT NULL, /* the key */\n"
    "  `nama` varchar(100) DEFAULT NULL -- its name\n"
    ") ENGINE=InnoDB;\n"
    "LOCK TABLES `barang` WRITE;\n"
    "/*!40000 ALTER TABLE `barang` DISABLE KEYS */;\n"
    "INSERT INTO `barang` VALUES (1,'a\\'b;c -- /* x'),(2,'\\\\'),(3,NULL),(-4,_binary 'x\\0');\n"
    "/*!40000 ALTER TABLE `barang` ENABLE KEYS */;\n"
    "UNLOCK TABLES;\n"
    "/*!50003 SET @saved_sql_mode       = @@sql_mode */ ;\n"
    "/*!50003 SET sql_mode              = 'NO_BACKSLASH_ESCAPES,STRICT_ALL_TABLES' */ ;\n"
    "DELIMITER ;;\n"
    "/*!50003 CREATE*/ /*!50017 DEFINER=`root`@`localhost`*/ /*!50003 TRIGGER `barang_i` AFTER INSERT ON `barang`"
    " FOR EACH ROW BEGIN SET @x = 'c:\\'; SET @y = NEW.`nama`; END */;;\n"
    "DELIMITER ;\n"
    "/*!50003 SET sql_mode              = @saved_sql_mode */ ;\n"
    "DELIMITER ;;\n"
    "CREATE DEFINER=`root`@`%` FUNCTION `dua`(x INT) RETURNS int(11)\n"
    "    DETERMINISTIC\n"
    "BEGIN RETURN x * 2; END ;;\n"
    "DELIMITER ;\n"
    "/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;\n";

const QByteArray Expected =
    "SET SESSION sql_mode = 'NO_AUTO_VALUE_ON_ZERO';\n"
    "SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO';\n"
    "SET NAMES utf8mb4;\n"
    "DROP TABLE IF EXISTS `barang`;\n"
    "CREATE TABLE `barang` (\n"
    "  `id` int(11) NOT NULL,  \n"
    "  `nama` varchar(100) DEFAULT NULL \n"
    ") ENGINE=InnoDB;\n"
    "LOCK TABLES `barang` WRITE;\n"
    "ALTER TABLE `barang` DISABLE KEYS;\n"
    "INSERT INTO `barang` VALUES (1,'a\\'b;c -- /* x'),(2,'\\\\'),(3,NULL),(-4,_binary 'x\\0');\n"
    "ALTER TABLE `barang` ENABLE KEYS;\n"
    "UNLOCK TABLES;\n"
    "SET @saved_sql_mode       = @@sql_mode;\n"
    "SET sql_mode              = 'NO_BACKSLASH_ESCAPES,STRICT_ALL_TABLES';\n"
    "DELIMITER ;;\n"
    "CREATE        TRIGGER `barang_i` AFTER INSERT ON `barang` FOR EACH ROW BEGIN SET @x = 'c:\\'; SET @y = NEW.`nama`; END\n"
    ";;\n"
    "DELIMITER ;\n"
    "SET sql_mode              = @saved_sql_mode;\n"
    "DELIMITER ;;\n"
    "CREATE  FUNCTION `dua`(x INT) RETURNS int(11)\n"
    "    DETERMINISTIC\n"
    "BEGIN RETURN x * 2; END\n"
    ";;\n"
    "DELIMITER ;\n"
    "SET SQL_MODE=@OLD_SQL_MODE;\n";

// The output of the reader fed with the dump in pieces of the given size; problem receives its
// problem.
QByteArray Read(const QByteArray &dump, qsizetype piece, QString *problem = nullptr)
{
    // A new reader is made for each call, so no state carries over from one test row to the next.
    TDumpScript script("b.sql", "inv", {"lain"});
    QByteArray out;
    // Slices the dump into pieces of the given size, with the last one shortened through std::min,
    // and drains the output after each Add. Texts, comments and delimiters cut between two calls
    // must still come out whole.
    for (qsizetype at = 0; at < dump.size(); at += piece) {
        script.Add(dump.constData() + at, std::min(piece, dump.size() - at));
        out += script.TakeOutput();
    }
    // Finish reports anything still open at the end of the dump. The output is taken once more
    // after it, and its text, empty when nothing was refused, goes to problem.
    const QString found = script.Finish();
    out += script.TakeOutput();
    if (problem)
        *problem = found;
    return out;
}

} // namespace

class TDumpScriptTest : public QObject {
    Q_OBJECT
private slots:
    // The checked statements without comments and definers, whatever the size of the pieces.
    void DumpOfTheDumpToolPassesInAnyPieces_data()
    {
        QTest::addColumn<int>("piece");
        // A piece of 1 cuts every escape, comment opener and delimiter apart between calls; 65536
        // is larger than the dump, which then arrives in a single Add.
        for (int piece : {1, 2, 3, 5, 7, 11, 64, 65536})
            QTest::newRow(qPrintable(QString::number(piece))) << piece;
    }
    void DumpOfTheDumpToolPassesInAnyPieces()
    {
        QFETCH(int, piece);
        QString problem;
        QCOMPARE(Read(Dump, piece, &problem), Expected);
        // The dump must pass with no problem at all, not only give the expected text.
        QCOMPARE(problem, QString());
    }

    // A statement that only a reader out of step with the server would miss, and the line it
    // is refused on.
    void HiddenStatementIsFound_data()
    {
        QTest::addColumn<QByteArray>("dump");
        QTest::addColumn<QString>("found");
        QTest::newRow("after a text with an escaped quote")
            << QByteArray("CREATE TABLE a (x TEXT);\nINSERT INTO a VALUES ('\\'; USE lain; -- ');\nUSE lain;\n")
            << "baris 3: berpindah";
        QTest::newRow("after a backslash that escapes nothing")
            << QByteArray("SET sql_mode = 'NO_BACKSLASH_ESCAPES';\nINSERT INTO a VALUES ('c:\\');\nUSE lain;\n")
            << "baris 3: berpindah";
        QTest::newRow("backslash escapes again after the saved mode")
            << QByteArray("SET @m = @@sql_mode, sql_mode = 'NO_BACKSLASH_ESCAPES';\nSET sql_mode = @m;\n"
                          "INSERT INTO a VALUES ('\\'); USE lain; -- ');\nDROP TABLE IF EXISTS lain.t;\n")
            << "baris 4: nama objek";
        QTest::newRow("statement after a delimiter change")
            << QByteArray("DELIMITER //\nCREATE TABLE a (x INT)//\nUSE lain//\n") << "baris 3: berpindah";
        // The delimiter is found even with no blank before it, so "a$$USE lain$$" holds two
        // statements, the second a USE.
        QTest::newRow("delimiter inside a word") << QByteArray("DELIMITER $$\nCREATE TABLE a$$USE lain$$\n")
                                                 << "baris 2: berpindah";
        // A comment or text still open when the dump ends is reported at the line where it began.
        QTest::newRow("comment that never ends") << QByteArray("CREATE TABLE a (x INT);\n/* USE lain;\n")
                                                 << "baris 2: komentar tidak ditutup";
        QTest::newRow("text that never ends") << QByteArray("CREATE TABLE a (x INT);\nINSERT INTO a VALUES ('x);\n")
                                              << "baris 2: teks atau nama tidak ditutup";
        QTest::newRow("name of a database before a dot, quoted")
            << QByteArray("CREATE TABLE a (x INT);\nCREATE VIEW v AS SELECT * FROM `lain`.`t`;\n")
            << "baris 2: menyebut database lain";
        QTest::newRow("three names joined") << QByteArray("CREATE VIEW v AS SELECT a.b.c FROM t;\n")
                                            << "baris 1: nama dengan nama database";
    }
    void HiddenStatementIsFound()
    {
        QFETCH(QByteArray, dump);
        QFETCH(QString, found);
        // A piece of 1 and one large piece must both report the same line.
        for (qsizetype piece : {qsizetype(1), qsizetype(4096)}) {
            QString problem;
            Read(dump, piece, &problem);
            QVERIFY2(problem.contains(found), qPrintable(problem));
        }
    }

    // Names before a dot that are tables or aliases are kept for the check against the
    // server's databases; NEW and OLD in a trigger are not.
    void QualifiersAreCollected()
    {
        TDumpScript script("b.sql", "inv");
        // Output is not kept; this test reads only the qualifiers and the problem.
        script.SetKeepOutput(false);
        const QByteArray dump = "CREATE VIEW v AS SELECT `b`.`id` FROM barang b;\n"
                                "CREATE TRIGGER t AFTER INSERT ON barang FOR EACH ROW SET @a = NEW.id + OLD.id;\n"
                                "CREATE VIEW w AS SELECT Arsip.x FROM arsip;\n";
        script.Add(dump.constData(), dump.size());
        QCOMPARE(script.Finish(), QString());
        // Only the keys of Qualifiers are compared. The alias b counts, Arsip is kept in lower
        // case, and NEW and OLD from the trigger are left out.
        QCOMPARE(QSet<QString>(script.Qualifiers().keyBegin(), script.Qualifiers().keyEnd()),
                 (QSet<QString>{"b", "arsip"}));
        // A qualifier found in the given list yields the refusal with the file name and the line
        // of its first use; one not in the list yields an empty text.
        QCOMPARE(script.RefusedQualifier({"arsip"}),
                 QString("File backup b.sql tidak dapat di-restore: baris 3: menyebut database lain (arsip)"));
        QCOMPARE(script.RefusedQualifier({"lain"}), QString());
    }

    // No statement is kept beyond its limit.
    void OverlongStatementIsRefused()
    {
        TDumpScript script("b.sql", "inv");
        script.SetKeepOutput(false);
        const QByteArray start = "INSERT INTO a VALUES ('";
        script.Add(start.constData(), start.size());
        const QByteArray piece(1024 * 1024, 'x');
        // The text opened by start never closes, so each 1 MiB piece adds to the same statement.
        // The loop runs at most MaxStatementBytes / 1 MiB + 1 times, enough to pass the limit, and
        // stops as soon as a problem is set.
        for (int i = 0; i <= TDumpScript::MaxStatementBytes / piece.size() && script.Problem().isEmpty(); ++i)
            script.Add(piece.constData(), piece.size());
        QVERIFY2(script.Problem().contains("baris 1: pernyataan terlalu panjang"), qPrintable(script.Problem()));
    }
};

QTEST_GUILESS_MAIN(TDumpScriptTest)
#include "DumpScript.moc"
