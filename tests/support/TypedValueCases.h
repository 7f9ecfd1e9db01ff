#pragma once
// The one table of typed numbers and dates that the reader tests, the screens' tests (typed with
// real key events) and the import tests go through, so every way in reads a text the same way.
// Each row is a text as a clerk types it or a spreadsheet holds it, what it means (worked out by
// hand, independently of the readers) and, for a refused text, a piece of the message shown.
// Numbers are read for an amount column that cannot be negative: DECIMAL(19,4), so at most 15
// digits before the decimals and 4 after.

#include <QDate>
#include <QString>
#include <QtTest>

namespace TestSupport {

// Columns "typed" (QString), "value" (QString: the plain number read, with no trailing zero
// decimals; empty when refused), "message" (QString: part of the refusal; empty when read).
inline void AddNumberCases()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    const QString notRead = QStringLiteral("bukan angka yang dapat dibaca");
    const QString noMinus = QStringLiteral("tidak boleh negatif");
    const QString oneSign = QStringLiteral("tanda minus atau plus hanya satu");
    auto read = [](const char *name, const QString &typed, const char *value) {
        QTest::newRow(name) << typed << QString::fromLatin1(value) << QString();
    };
    auto refused = [](const char *name, const QString &typed, const QString &message) {
        QTest::newRow(name) << typed << QString() << message;
    };
    // The clerk's forms.
    read("grouped with cents", "1.234.567,50", "1234567.5");
    read("rupiah, no cents", "Rp 1.500.000,-", "1500000");
    read("rupiah with a dot", "Rp. 1.000", "1000");
    read("rupiah, no blank", "Rp.1.000", "1000");
    read("one thousand five hundred", "1.500", "1500");
    read("one and a half", "1,5", "1.5");
    read("grouped millions", "1.000.000", "1000000");
    read("comma decimals", "1234567,5", "1234567.5");
    read("point decimals", "12.5", "12.5");
    read("point after four digits", "1234.567", "1234.567");
    read("zero point five hundred", "0.500", "0.5");
    read("blanks between thousands", "1 234 567", "1234567");
    read("blanks and cents", "1 234 567,25", "1234567.25");
    read("plain", "1234567", "1234567");
    read("plus sign", "+5", "5");
    read("leading zeros", "007", "7");
    read("spreadsheet exponent", "1e3", "1000");
    read("spreadsheet exponent with point", "1.5E+7", "15000000");
    read("arabic-indic digits", QString::fromUtf8("\u0661\u0662\u0663"), "123");
    read("four decimals", "0,0001", "0.0001");
    read("fifteen digits", "123.456.789.012.345", "123456789012345");
    read("blanks around", "  1.500  ", "1500");
    // Malformed or ambiguous: refused, never shortened to a prefix, never guessed.
    refused("english grouping", "1,234,567", notRead);
    refused("english grouping with cents", "12,345,678.90", notRead);
    refused("comma before point", "1,234.56", notRead);
    refused("dots that group nothing", "1.5.0", notRead);
    refused("broken groups", "1.23.456", notRead);
    refused("two dots in a row", "50..54501321", notRead);
    refused("dot and blank mixed", "1.000 000", notRead);
    refused("blank and dot mixed", "1 000.000", notRead);
    refused("leading zero before a group", "01.234", QStringLiteral("tidak jelas"));
    refused("two signs", "--5", oneSign);
    refused("sign behind", "5-", oneSign);
    refused("a letter", "12abc", QStringLiteral("tanda \"a\" tidak dapat menjadi bagian dari angka"));
    refused("an exponent with a comma", "1,5e3", QStringLiteral("tanda \"e\""));
    refused("lone comma", ",", notRead);
    refused("only rupiah", "Rp", notRead);
    // The column's rules.
    refused("negative price", "-5", noMinus);
    refused("negative rupiah", "Rp-500", noMinus);
    refused("negative grouped", "-1.500", noMinus);
    refused("five decimals", "1,23456", QStringLiteral("paling banyak 4 angka di belakang koma"));
    refused("sixteen digits", "1234567890123456", QStringLiteral("paling banyak 15 angka sebelum koma"));
}

// Columns "typed" (QString), "date" (QDate; invalid when refused), "message" (QString: part of
// the refusal; empty when read).
inline void AddDateCases()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("message");
    const QString notDate = QStringLiteral("bukan tanggal. Tulis tanggal seperti");
    const QString outside = QStringLiteral("di luar tanggal yang dapat disimpan: 1 Januari 1900 sampai 31 Desember 2099");
    auto read = [](const char *name, const QString &typed, QDate date) {
        QTest::newRow(name) << typed << date << QString();
    };
    auto refused = [](const char *name, const QString &typed, const QString &message) {
        QTest::newRow(name) << typed << QDate() << message;
    };
    read("day/month/year", "14/03/2024", QDate(2024, 3, 14));
    read("dashes, one digit", "1-3-2024", QDate(2024, 3, 1));
    read("dots", "14.03.2024", QDate(2024, 3, 14));
    read("stored form", "2024-03-14", QDate(2024, 3, 14));
    read("month name", "14 Maret 2024", QDate(2024, 3, 14));
    read("short month, two-digit year", "14 mar 24", QDate(2024, 3, 14));
    read("agt", "14 Agt 2024", QDate(2024, 8, 14));
    read("agu with a dot", "14 Agu. 2024", QDate(2024, 8, 14));
    read("old spelling", "5 Nopember 2020", QDate(2020, 11, 5));
    read("month name between dashes", "14-Mar-2024", QDate(2024, 3, 14));
    read("leap day", "29/02/2024", QDate(2024, 2, 29));
    read("leap day by name", "29 Februari 2024", QDate(2024, 2, 29));
    read("two-digit year 99", "1/1/99", QDate(1999, 1, 1));
    read("two-digit year 50", "1/1/50", QDate(1950, 1, 1));
    read("two-digit year 49", "1/1/49", QDate(2049, 1, 1));
    read("two-digit year 00", "31/12/00", QDate(2000, 12, 31));
    read("first day of the range", "1/1/1900", QDate(1900, 1, 1));
    read("last day of the range", "31/12/2099", QDate(2099, 12, 31));
    refused("no leap day in 2023", "29/02/2023", QStringLiteral("Februari 2023 hanya sampai tanggal 28"));
    refused("no 30 February", "2026-02-30", QStringLiteral("Februari 2026 hanya sampai tanggal 28"));
    refused("no 29 February in the stored form", "2023-02-29", QStringLiteral("Februari 2023 hanya sampai tanggal 28"));
    refused("no leap day by name", "29 Februari 2023", QStringLiteral("Februari 2023 hanya sampai tanggal 28"));
    refused("no 31 February", "31/02/2026", QStringLiteral("Februari 2026 hanya sampai tanggal 28"));
    refused("no 31 April", "31/04/2024", QStringLiteral("April 2024 hanya sampai tanggal 30"));
    refused("no month 13", "13/13/2024", QStringLiteral("bulan 13 tidak ada"));
    refused("no day 0", "0/1/2024", QStringLiteral("tanggal 0 tidak ada"));
    refused("three-digit year", "1/1/202", notDate);
    refused("before 1900", "1/1/1700", outside);
    refused("year 26 in four digits", "1/1/0026", outside);
    refused("after 2099", "1/1/2100", outside);
    refused("year first with slashes", "2024/02/29", notDate);
    refused("doubled separators", "5//6//2024", notDate);
    refused("signs", "+1/+1/2024", notDate);
    refused("mixed separators", "14/03-2024", notDate);
    refused("english month", "14 March 2024", notDate);
    refused("month first", "03/14/2024", QStringLiteral("bulan 14 tidak ada"));
    refused("a word", "kemarin", notDate);
}

} // namespace TestSupport
