// Exact decimals: reading number texts (with the server's exponent form), the shortest text of
// a double, sums of mixed signs and lengths, and rounding half away from zero.
#include "core/util/Decimal.h"

#include <QtTest>

// Each case compares a decimal's plain or Indonesian text with the expected text, so both the
// digits and the number of decimals are checked.
class TDecimalTest : public QObject {
    Q_OBJECT
private slots:
    void Reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("plain");
        // Surrounding spaces are trimmed, and trailing fraction zeros are kept as part of the
        // value's scale.
        QTest::newRow("server decimal") << " 10000000.0000 " << true << "10000000.0000";
        QTest::newRow("plus sign") << "+5" << true << "5";
        QTest::newRow("leading zeros") << "-007.50" << true << "-7.50";
        // Zero loses its minus sign but keeps its three decimals.
        QTest::newRow("negative zero") << "-0.000" << true << "0.000";
        QTest::newRow("point first") << ".5" << true << "0.5";
        // The exponent moves the point: 1.5 with the point moved 7 places left is 0.00000015,
        // which has 8 decimals.
        QTest::newRow("small exponent") << "1.5e-7" << true << "0.00000015";
        // A positive exponent uses up the fraction, so -2.5E+3 becomes -2500 with no decimals
        // left.
        QTest::newRow("large exponent") << "-2.5E+3" << true << "-2500";
        // Text that cannot be read sets ok to false and gives the value 0.
        QTest::newRow("no digits") << "-." << false << "0";
        QTest::newRow("two points") << "1.2.3" << false << "0";
        QTest::newRow("comma") << "1,5" << false << "0";
        QTest::newRow("bare exponent") << "1e" << false << "0";
        // An exponent this large is rejected instead of being written out in full.
        QTest::newRow("huge exponent") << "1e999999" << false << "0";
    }
    void Reading()
    {
        QFETCH(QString, text);
        bool ok = false;
        const TDecimal d = TDecimal::Parse(text, &ok);
        QTEST(ok, "valid");
        QTEST(d.ToPlain(), "plain");
    }

    void ShortestDouble_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("plain");
        QTest::newRow("tenth") << 0.1 << "0.1";
        // The shortest text that reads back as the same double is used, so binary noise in the
        // last digits never shows.
        QTest::newRow("half cent") << 339866864350.435 << "339866864350.435";
        QTest::newRow("largest cents") << 999999999999.99 << "999999999999.99";
        QTest::newRow("tiny") << 1.5e-7 << "0.00000015";
        QTest::newRow("large") << 1e20 << "100000000000000000000";
        QTest::newRow("negative") << -2.5 << "-2.5";
    }
    void ShortestDouble()
    {
        QFETCH(double, value);
        bool ok = false;
        QTEST(TDecimal::FromDouble(value, &ok).ToPlain(), "plain");
        QVERIFY(ok);
        // Infinity has no decimal form, so reading it sets ok to false, and the value it gives is
        // not negative.
        QVERIFY(!TDecimal::FromVariant(QVariant(qInf()), &ok).IsNegative());
        QVERIFY(!ok);
    }

    void Sum_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("sum");
        // The carry adds a digit in front, and the sum keeps the two decimals.
        QTest::newRow("carry into a new digit") << "999.99" << "0.01" << "1000.00";
        // The sum takes the larger scale of the two terms: 1.5 plus 2.25 is 3.75.
        QTest::newRow("different decimals") << "1.5" << "2.25" << "3.75";
        QTest::newRow("smaller negative") << "10.00" << "-0.01" << "9.99";
        // When the negative term is larger, the result is negative: 0.01 - 10 = -9.99.
        QTest::newRow("larger negative") << "0.01" << "-10" << "-9.99";
        // Terms that cancel give zero with no sign, at the larger scale of 2.
        QTest::newRow("cancel out") << "-12.50" << "12.5" << "0.00";
        QTest::newRow("both negative") << "-1" << "-2.5" << "-3.5";
        // Forty digits go beyond both double and 64-bit integers, so the sum must be exact digit
        // arithmetic.
        QTest::newRow("forty digits") << "9999999999999999999999999999999999999999" << "1"
                                      << "10000000000000000000000000000000000000000";
    }
    void Sum()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        TDecimal d = TDecimal::Parse(a);
        d += TDecimal::Parse(b);
        QTEST(d.ToPlain(), "sum");
    }

    void Rounding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        // In Indonesian text, dots group the thousands and a comma comes before the decimals.
        QTest::addColumn<QString>("indonesian");
        QTest::newRow("half up") << "0.125" << 2 << "0,13";
        QTest::newRow("half away from zero") << "-0.125" << 2 << "-0,13";
        // The whole dropped tail is weighed at once; rounding one digit at a time would carry
        // 99.4999999 up to 100.
        QTest::newRow("just below half") << "99.4999999" << 0 << "99";
        // The carry runs through every nine and adds a new thousands group: 999999.995 becomes
        // 1.000.000,00.
        QTest::newRow("carry through nines") << "999999.995" << 2 << "1.000.000,00";
        // A negative value that rounds to zero is shown without a minus sign.
        QTest::newRow("negative to zero") << "-0.004" << 2 << "0,00";
        // Rounding to more decimals than the value has pads it with zeros.
        QTest::newRow("padded") << "1234567.5" << 3 << "1.234.567,500";
    }
    void Rounding()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QTEST(TDecimal::Parse(text).Rounded(decimals).ToIndonesian(), "indonesian");
    }
};

QTEST_GUILESS_MAIN(TDecimalTest)
#include "Decimal.moc"
