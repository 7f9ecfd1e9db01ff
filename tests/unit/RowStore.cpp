// The compact row store: values come back exactly as stored (NULLs, empty texts, long values,
// pooled texts), edits and their undoing keep the other rows, and the keyword filter finds the
// same rows as the plain meaning of the filter: the row's fields joined each followed by "|",
// upper-cased, holding the upper-cased text.

#include "db/RowStore.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>
#include <QtTest>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

namespace {

using TValues = std::vector<std::optional<QByteArray>>;

// A store of `own` inline fields and `pooled` pooled ones (the last own field a blob when asked).
TRowStore MakeStore(int own, int pooled, bool lastOwnIsBlob = false)
{
    std::vector<char> blob(size_t(own + pooled), 0);
    if (lastOwnIsBlob)
        blob[size_t(own - 1)] = 1;
    return TRowStore(own, pooled, blob);
}

void Add(TRowStore &store, const TValues &values)
{
    std::vector<TRowValue> own;
    std::vector<quint32> ids;
    for (int i = 0; i < store.FieldCount(); ++i) {
        const std::optional<QByteArray> &v = values[size_t(i)];
        if (i < store.OwnFields())
            own.push_back(v ? TRowValue(QByteArrayView(*v)) : std::nullopt);
        else
            ids.push_back(v ? store.Pool().Intern(*v) : TValuePool::NullId);
    }
    store.Append(own.data(), ids.data());
}

TValues Row(const TRowStore &store, int row)
{
    TValues out;
    for (int i = 0; i < store.FieldCount(); ++i) {
        bool isNull = false;
        const QByteArrayView v = store.Value(row, i, &isNull);
        out.push_back(isNull ? std::nullopt : std::optional<QByteArray>(v.toByteArray()));
    }
    return out;
}

// What the filter means, written plainly.
bool PlainMatch(const TValues &row, const std::vector<char> &isBlob, const QString &filter)
{
    QString joined;
    for (size_t i = 0; i < row.size(); ++i) {
        if (!isBlob[i] && row[i])
            joined += QString::fromUtf8(*row[i]);
        joined += '|';
    }
    return joined.toUpper().contains(filter.toUpper());
}

} // namespace

class TestRowStore : public QObject {
    Q_OBJECT
private slots:
    void ValuesComeBackExactly_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("short") << QByteArray("Meja kayu");
        QTest::newRow("249 bytes") << QByteArray(249, 'a');
        QTest::newRow("250 bytes") << QByteArray(250, 'b');
        QTest::newRow("65535 bytes") << QByteArray(65535, 'c');
        QTest::newRow("65536 bytes") << QByteArray(65536, 'd');
        QTest::newRow("2 MiB, a block of its own") << QByteArray(2 << 20, 'e');
        QTest::newRow("bytes of every value") << [] {
            QByteArray all;
            for (int c = 0; c < 256; ++c)
                all.append(char(c));
            return all;
        }();
    }
    void ValuesComeBackExactly()
    {
        QFETCH(QByteArray, value);
        TRowStore store = MakeStore(3, 1);
        for (int i = 0; i < 300; ++i) // enough rows to fill more than one block for the long values
            Add(store, {QByteArray::number(i), value, std::nullopt, i % 2 ? std::optional<QByteArray>(value) : std::nullopt});
        for (int i = 0; i < 300; i += 37) {
            const TValues row = Row(store, i);
            QCOMPARE(row[0], std::optional<QByteArray>(QByteArray::number(i)));
            QVERIFY(row[1] && *row[1] == value);
            QVERIFY(!row[2]);
            QCOMPARE(bool(row[3]), i % 2 == 1);
            if (row[3])
                QVERIFY(*row[3] == value);
        }
        QCOMPARE(store.Pool().Count(), 1u); // one text however many rows hold it
    }

    void EditsKeepTheOtherRows()
    {
        TRowStore store = MakeStore(2, 1);
        for (int i = 0; i < 5; ++i)
            Add(store, {QByteArray::number(i), QByteArray("nilai ") + QByteArray::number(i), QByteArray("Ruang A")});
        for (int i = 0; i < 5; ++i)
            store.SetSerial(i, quint64(100 + i));
        const QByteArray saved = store.Saved(2);
        store.SetValue(2, 1, "diubah", false);
        store.SetValue(2, 2, "Ruang B", false); // a pooled value not seen before joins the pool
        QCOMPARE(store.SavedValue(saved, 1).toByteArray(), QByteArray("nilai 2"));
        QCOMPARE(Row(store, 2), (TValues{QByteArray("2"), QByteArray("diubah"), QByteArray("Ruang B")}));
        store.SetValue(2, 0, {}, true);
        QVERIFY(!Row(store, 2)[0]);
        store.Restore(2, saved);
        QCOMPARE(Row(store, 2), (TValues{QByteArray("2"), QByteArray("nilai 2"), QByteArray("Ruang A")}));
        QCOMPARE(store.Serial(2), quint64(102));
        store.InsertEmpty(1);
        QCOMPARE(Row(store, 1), (TValues{std::nullopt, std::nullopt, std::nullopt}));
        store.Erase(0);
        QCOMPARE(store.Count(), 5);
        QCOMPARE(Row(store, 1)[0], std::optional<QByteArray>("1"));
        QCOMPARE(store.Serial(4), quint64(104));
        // Rows edited many times over: the earlier bytes are let go and the rows stay right.
        for (int round = 0; round < 20000; ++round)
            store.SetValue(round % 5, 1, QByteArray(300, char('a' + round % 26)), false);
        QVERIFY(store.MemoryBytes() < 16 << 20);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(Row(store, i)[1]->size(), 300);
        QCOMPARE(Row(store, 3)[0], std::optional<QByteArray>("3"));
    }

    void FilterFindsWhatTheFilterMeans_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("rows"); // the rows found, by number
        QTest::newRow("case") << "meja" << "0,3";
        QTest::newRow("digits") << "12" << "1,2";
        QTest::newRow("within a pooled name") << "radiolog" << "1";
        QTest::newRow("name across own and pooled") << "x|radio" << "";
        QTest::newRow("separator typed") << "meja|12" << "";
        QTest::newRow("separator in the data") << "a|b" << "4";
        QTest::newRow("empty field between") << "2||" << "1,2";
        QTest::newRow("not in a blob") << "rahasia" << "";
        QTest::newRow("accented letter upper-cased") << "café" << "3";
        QTest::newRow("dotless i upper-cases to I") << "KURSI" << "2,5";
        QTest::newRow("sharp s upper-cases to SS") << "strasse" << "5";
        QTest::newRow("over a row's end") << "meja|12|x|radio" << "";
        QTest::newRow("nothing") << "zzz" << "";
    }
    void FilterFindsWhatTheFilterMeans()
    {
        QFETCH(QString, filter);
        QFETCH(QString, rows);
        TRowStore store = MakeStore(3, 1, true);
        const std::vector<char> isBlob{0, 0, 1, 0};
        const std::vector<TValues> data{
            {QByteArray("Meja"), QByteArray("7"), QByteArray("rahasia"), QByteArray("Umum")},
            {QByteArray("Lemari"), QByteArray("12"), std::nullopt, QByteArray("Radiologi")},
            {QByteArray("Kursi"), QByteArray("2"), QByteArray(), QByteArray("12 Umum")},
            {QByteArray("meja café"), QByteArray(""), std::nullopt, std::nullopt},
            {QByteArray("a|b"), std::nullopt, std::nullopt, QByteArray("Gudang")},
            {QString("kursı straße").toUtf8(), QByteArray("9"), std::nullopt, QByteArray("Gudang")},
        };
        for (const TValues &row : data)
            Add(store, row);
        const QByteArray upper = filter.toUpper().toUtf8();
        QStringList found;
        for (int i : store.Matching(upper))
            found << QString::number(i);
        QCOMPARE(found.join(','), rows);
        for (int i = 0; i < int(data.size()); ++i) {
            QCOMPARE(store.Contains(i, upper), PlainMatch(data[size_t(i)], isBlob, filter));
            QCOMPARE(store.Contains(i, upper), found.contains(QString::number(i)));
        }
    }

    // Many rows of a few letters, digits, separators and other characters against many filters:
    // the search over rows lying one after another, over rows in another order (a sorted list
    // narrowed), and row by row all agree with the plain meaning.
    void FilterAgreesWithThePlainMeaningOnRandomRows()
    {
        QRandomGenerator random(20261214);
        const QStringList pieces{"a", "B", "ab", "Ba", "1", "12", " ", "|", "é", "É", "ı", "ß", "SS", "x", "", "aB1"};
        const auto text = [&] {
            QString t;
            const int n = int(random.bounded(5));
            for (int i = 0; i < n; ++i)
                t += pieces[int(random.bounded(pieces.size()))];
            return t.toUtf8();
        };
        TRowStore store = MakeStore(4, 2, true);
        const std::vector<char> isBlob{0, 0, 0, 1, 0, 0};
        std::vector<TValues> data;
        for (int r = 0; r < 3000; ++r) {
            TValues row;
            for (int f = 0; f < 6; ++f)
                row.push_back(random.bounded(6) == 0 ? std::nullopt : std::optional<QByteArray>(text()));
            if (r % 3 == 0) // mostly plain ASCII rows, as lists are
                for (auto &v : row)
                    if (v && QString::fromUtf8(*v).contains(QRegularExpression("[^\\x00-\\x7f]")))
                        v = QByteArray("ab");
            data.push_back(row);
            Add(store, row);
        }
        // Edits move a row's bytes elsewhere: the search must still find it where it is now.
        for (int r = 0; r < 3000; r += 97) {
            data[size_t(r)][1] = QByteArray("Ba1");
            store.SetValue(r, 1, "Ba1", false);
        }
        std::vector<int> shuffled;
        for (int r = 0; r < 3000; r += 2)
            shuffled.push_back(r);
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
        for (int k = 0; k < 300; ++k) {
            QString filter = QString::fromUtf8(text());
            if (filter.isEmpty())
                filter = "a";
            const QByteArray upper = filter.toUpper().toUtf8();
            std::vector<int> expected, expectedAmong;
            for (int r = 0; r < 3000; ++r)
                if (PlainMatch(data[size_t(r)], isBlob, filter))
                    expected.push_back(r);
            for (int r : shuffled)
                if (PlainMatch(data[size_t(r)], isBlob, filter))
                    expectedAmong.push_back(r);
            QVERIFY2(store.Matching(upper) == expected, qPrintable(filter));
            QVERIFY2(store.Matching(upper, &shuffled) == expectedAmong, qPrintable(filter));
            for (int r = 0; r < 3000; r += 101)
                QCOMPARE(store.Contains(r, upper), PlainMatch(data[size_t(r)], isBlob, filter));
        }
    }

    // A long list is searched in parts at once: the rows found are the same, in the same order.
    void LongListSearchedInPartsFindsTheSameRows()
    {
        TRowStore store = MakeStore(2, 1);
        const QList<QByteArray> rooms{"Ruang Rawat", "Radiologi", "Gudang", "Ambulans", "Apotek"};
        for (int r = 0; r < 250000; ++r)
            Add(store, {QByteArray("Barang ") + QByteArray::number(r * 7919 % 100003),
                        r % 11 ? std::optional<QByteArray>(QByteArray::number(r % 97)) : std::nullopt,
                        rooms[r % rooms.size()]});
        for (const QByteArray &needle : {QByteArray("AMBUL"), QByteArray("G 4"), QByteArray("12"), QByteArray("ZZZ")}) {
            std::vector<int> rowByRow;
            for (int r = 0; r < store.Count(); ++r)
                if (store.Contains(r, needle))
                    rowByRow.push_back(r);
            QVERIFY2(store.Matching(needle) == rowByRow, needle.constData());
        }
    }
};

QTEST_APPLESS_MAIN(TestRowStore)
#include "RowStore.moc"
