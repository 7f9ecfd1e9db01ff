// The shared helper routines: quoting, date patterns with Indonesian names, date helpers, Roman
// numerals, the password form, MD5, environment values and starting programs.
#include "core/util/Errors.h"
#include "core/util/KvFunctions.h"

#include <QtTest>

// Each slot calls the helpers directly. The RunProgram slots start real programs such as sh, cat,
// printf and sleep, so these must be on the search path.
class TKvFunctionsTest : public QObject {
    Q_OBJECT
private slots:
    // QuoteSQL wraps text in single quotes and doubles each embedded single quote. Backslashes,
    // double quotes, newlines and non-ASCII characters pass unchanged, so "\'" becomes a quote,
    // the backslash, two quotes and the closing quote.
    void QuoteSQLCases_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("O'Brien") << "O'Brien" << "'O''Brien'";
        QTest::newRow("empty") << "" << "''";
        QTest::newRow("plain") << "RSU Sehat" << "'RSU Sehat'";
        QTest::newRow("only quote") << "'" << "''''";
        QTest::newRow("two quotes") << "a''b" << "'a''''b'";
        QTest::newRow("quotes at both ends") << "'a'" << "'''a'''";
        QTest::newRow("backslash passes") << "C:\\bak\\" << "'C:\\bak\\'";
        QTest::newRow("backslash quote") << "\\'" << "'\\'''";
        QTest::newRow("double quote") << "\"x\"" << "'\"x\"'";
        QTest::newRow("newline") << "a\nb" << "'a\nb'";
        QTest::newRow("unicode") << QString::fromUtf8("Jalan Sudirman № 5 – é") << QString::fromUtf8("'Jalan Sudirman № 5 – é'");
    }
    void QuoteSQLCases()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(QuoteSQL(text), quoted);
    }

    // FormatDate reads Delphi-like tokens with Indonesian names. nn is minutes; mm is the month
    // unless it follows an hour token; HH and hh are 24-hour unless an am/pm marker is present;
    // MMM matches mmm. Quoted text is literal, and an invalid value gives an empty string.
    void FormatDateCases_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("text");
        // Friday 5 January 2024 10:30:07.045, Sunday 14 July 2024 00:05:09, Monday 15 Jan 2024 21:09.
        const QDateTime fri(QDate(2024, 1, 5), QTime(10, 30, 7, 45));
        const QDateTime sun(QDate(2024, 7, 14), QTime(0, 5, 9));
        const QDateTime mon(QDate(2024, 1, 15), QTime(21, 9, 0));
        // mmmm gives the full Indonesian month name, here Januari for month 1.
        QTest::newRow("status date") << "dd mmmm yyyy" << fri << "05 Januari 2024";
        QTest::newRow("status time") << "HH:nn" << fri << "10:30";
        QTest::newRow("sql") << "yyyy-mm-dd hh:nn:ss" << fri << "2024-01-05 10:30:07";
        QTest::newRow("short month") << "dd MMM yyyy" << sun << "14 Jul 2024";
        QTest::newRow("short month time") << "dd MMM yyyy HH:nn" << sun << "14 Jul 2024 00:05";
        QTest::newRow("file stamp") << "yyyymmdd_HHnn" << fri << "20240105_1030";
        QTest::newRow("long day") << "dddd, dd mmmm yyyy" << fri << "Jumat, 05 Januari 2024";
        // Sunday is named Ahad, and a single d prints 14 with no padding.
        QTest::newRow("Ahad") << "dddd, d mmmm yyyy" << sun << "Ahad, 14 Juli 2024";
        QTest::newRow("Senin") << "dddd" << mon << "Senin";
        // ddd gives the short day name, so Sunday prints as Ahd.
        QTest::newRow("short day") << "ddd dd" << sun << "Ahd 14";
        QTest::newRow("short day fri") << "ddd" << fri << "Jum";
        // Single-letter tokens drop leading zeros: seconds 07 print as 7, and yy keeps the last
        // two digits of 2024.
        QTest::newRow("no zeros") << "d/m/yy h:n:s" << fri << "5/1/24 10:30:7";
        // mm right after hh is taken as minutes, so 21:09 prints 21:09 rather than 21:01.
        QTest::newRow("mm after hh is minutes") << "hh:mm" << mon << "21:09";
        QTest::newRow("mm after h is minutes") << "h.mm" << mon << "21.09";
        // With no hour before it, mm is the month: 15 January prints 15-01-2024.
        QTest::newRow("mm after date is month") << "dd-mm-yyyy" << mon << "15-01-2024";
        QTest::newRow("milliseconds") << "ss.zzz" << fri << "07.045";
        // The am/pm marker switches hours to a 12-hour clock, so 21 becomes 09, and the marker
        // keeps its lower case.
        QTest::newRow("am/pm") << "hh:nn am/pm" << mon << "09:09 pm";
        QTest::newRow("AM/PM morning") << "h:nn AM/PM" << fri << "10:30 AM";
        // Hour 0 shows as 12 on the 12-hour clock, and a/p prints a single letter.
        QTest::newRow("a/p midnight") << "h:nn a/p" << sun << "12:05 a";
        QTest::newRow("quoted literal") << "'Tanggal' dd \"bulan\" mm" << fri << "Tanggal 05 bulan 01";
        // Letters inside quotes are not tokens, so the first mm stays literal while the second
        // becomes the month.
        QTest::newRow("literal letters") << "dd 'mm' mm" << fri << "05 mm 01";
        // ddddd is the short date dd/mm/yyyy, and dddddd is the long date with day and month
        // names, as the next row shows.
        QTest::newRow("short date") << "ddddd" << fri << "05/01/2024";
        QTest::newRow("long date") << "dddddd" << sun << "Ahad, 14 Juli 2024";
        QTest::newRow("long time") << "tt" << sun << "00:05:09";
        // c combines the short date with the long time hh:nn:ss.
        QTest::newRow("c") << "c" << mon << "15/01/2024 21:09:00";
        QTest::newRow("every month") << "mmmm" << QDateTime(QDate(2024, 8, 1), QTime(0, 0)) << "Agustus";
        QTest::newRow("Mei short") << "MMM" << QDateTime(QDate(2024, 5, 1), QTime(0, 0)) << "Mei";
        QTest::newRow("Des short") << "mmm" << QDateTime(QDate(2024, 12, 1), QTime(0, 0)) << "Des";
        QTest::newRow("Agu short") << "mmm" << QDateTime(QDate(2024, 8, 1), QTime(0, 0)) << "Agu";
        // yyyy pads year 999 to four digits, and yy takes its last two.
        QTest::newRow("year 0999") << "yyyy yy" << QDateTime(QDate(999, 3, 2), QTime(0, 0)) << "0999 99";
        QTest::newRow("invalid") << "dd mmmm yyyy" << QDateTime() << "";
    }
    void FormatDateCases()
    {
        QFETCH(QString, pattern);
        QFETCH(QDateTime, value);
        QFETCH(QString, text);
        QCOMPARE(FormatDate(pattern, value), text);
    }

    // Day tables start with Sunday (Ahad) at index 0.
    void NameTables()
    {
        QCOMPARE(IndonesianDayNames, QStringList({"Ahad", "Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu"}));
        QCOMPARE(IndonesianMonthNames.size(), 12);
        QCOMPARE(IndonesianMonthNames.first(), QString("Januari"));
        QCOMPARE(IndonesianMonthNames.last(), QString("Desember"));
        QCOMPARE(IndonesianShortDayNames, QStringList({"Ahd", "Sen", "Sel", "Rab", "Kam", "Jum", "Sab"}));
        QCOMPARE(IndonesianShortMonthNames, QStringList({"Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu",
                                                         "Sep", "Okt", "Nov", "Des"}));
    }

    // Short and long names are one set: every short name is its long name with letters left out.
    void ShortNamesAbbreviateLongNames_data()
    {
        // One row per day and month, named after the long name, pairs the table entries at the
        // same index.
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("longName");
        for (int i = 0; i < 7; ++i)
            QTest::newRow(qPrintable(IndonesianDayNames.at(i)))
                << IndonesianShortDayNames.at(i) << IndonesianDayNames.at(i);
        for (int i = 0; i < 12; ++i)
            QTest::newRow(qPrintable(IndonesianMonthNames.at(i)))
                << IndonesianShortMonthNames.at(i) << IndonesianMonthNames.at(i);
    }
    // Checks that the short name is a subsequence of the long name starting with the same letter,
    // matched case-insensitively in order. For example, Ahd in Ahad matches A at 0, h at 1 and d
    // at 3.
    void ShortNamesAbbreviateLongNames()
    {
        QFETCH(QString, shortName);
        QFETCH(QString, longName);
        QCOMPARE(shortName.at(0), longName.at(0));
        qsizetype at = 0;
        for (const QChar c : shortName) {
            at = longName.indexOf(c, at, Qt::CaseInsensitive);
            QVERIFY2(at >= 0, qPrintable(shortName + " is no abbreviation of " + longName));
            // Moves past the match so the next short letter must come later in the long name.
            ++at;
        }
    }

    // FormatDateOnly and QuoteDate zero the time before formatting, so 09:30 prints as 00:00.
    // QuoteDateTime keeps the time and uses the yyyy-mm-dd hh:nn:ss form inside quotes.
    void DateOnlyAndQuoting()
    {
        const QDateTime dt(QDate(2024, 1, 15), QTime(9, 30, 0));
        QCOMPARE(FormatDateOnly("yyyy-mm-dd hh:nn:ss", dt), QString("2024-01-15 00:00:00"));
        QCOMPARE(QuoteDate("yyyy-mm-dd", dt), QString("'2024-01-15'"));
        QCOMPARE(QuoteDate("yyyy-mm-dd hh:nn", dt), QString("'2024-01-15 00:00'"));
        QCOMPARE(QuoteDateTime(dt), QString("'2024-01-15 09:30:00'"));
    }

    // FirstDayOfMonth and LastDayOfMonth change only the day and keep the time of day. The
    // February rows check 29 in 2024 and 28 in 2023.
    void DateHelpers_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("last");
        QTest::newRow("15 March 10:30") << QDateTime(QDate(2024, 3, 15), QTime(10, 30))
                                       << QDateTime(QDate(2024, 3, 1), QTime(10, 30))
                                       << QDateTime(QDate(2024, 3, 31), QTime(10, 30));
        QTest::newRow("31 January") << QDateTime(QDate(2024, 1, 31), QTime(0, 0))
                                    << QDateTime(QDate(2024, 1, 1), QTime(0, 0))
                                    << QDateTime(QDate(2024, 1, 31), QTime(0, 0));
        QTest::newRow("10 February leap") << QDateTime(QDate(2024, 2, 10), QTime(0, 0))
                                          << QDateTime(QDate(2024, 2, 1), QTime(0, 0))
                                          << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
        QTest::newRow("February common") << QDateTime(QDate(2023, 2, 28), QTime(23, 59, 59))
                                         << QDateTime(QDate(2023, 2, 1), QTime(23, 59, 59))
                                         << QDateTime(QDate(2023, 2, 28), QTime(23, 59, 59));
        QTest::newRow("December") << QDateTime(QDate(2024, 12, 1), QTime(8, 0))
                                  << QDateTime(QDate(2024, 12, 1), QTime(8, 0))
                                  << QDateTime(QDate(2024, 12, 31), QTime(8, 0));
    }
    void DateHelpers()
    {
        QFETCH(QDateTime, value);
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, last);
        QCOMPARE(FirstDayOfMonth(value), first);
        QCOMPARE(LastDayOfMonth(value), last);
    }

    // IncSeconds takes the count first and crosses day and year boundaries: one second past 31
    // December 23:59:59 is 1 January, and -86400 steps back exactly one day.
    void YearHelpers()
    {
        QCOMPARE(YearOf(QDate(2024, 7, 14)), 2024);
        QCOMPARE(FirstDayOfYear(QDate(2024, 7, 14)), QDate(2024, 1, 1));
        QCOMPARE(LastDayOfYear(QDate(2024, 7, 14)), QDate(2024, 12, 31));
        const QDateTime t(QDate(2024, 12, 31), QTime(23, 59, 59));
        QCOMPARE(IncSeconds(1, t), QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0)));
        QCOMPARE(IncSeconds(-86400, t), QDateTime(QDate(2024, 12, 30), QTime(23, 59, 59)));
    }

    // ToRoman gives an empty string for zero and negatives and uses subtractive pairs such as IV,
    // XL and CD. 3999 is the largest value tested.
    void Roman_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("roman");
        QTest::newRow("0") << 0 << "";
        QTest::newRow("-3") << -3 << "";
        QTest::newRow("1") << 1 << "I";
        QTest::newRow("4") << 4 << "IV";
        QTest::newRow("9") << 9 << "IX";
        QTest::newRow("12") << 12 << "XII";
        QTest::newRow("14") << 14 << "XIV";
        QTest::newRow("40") << 40 << "XL";
        QTest::newRow("90") << 90 << "XC";
        QTest::newRow("400") << 400 << "CD";
        QTest::newRow("1994") << 1994 << "MCMXCIV";
        QTest::newRow("2024") << 2024 << "MMXXIV";
        QTest::newRow("3999") << 3999 << "MMMCMXCIX";
    }
    void Roman()
    {
        QFETCH(int, number);
        QFETCH(QString, roman);
        QCOMPARE(ToRoman(number), roman);
    }

    void FlipBitsTwice_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("password") << QByteArray("plum417");
        // An immediately invoked lambda builds the row holding every byte value 0 to 255.
        QTest::newRow("all bytes") << [] {
            QByteArray all;
            for (int i = 0; i < 256; ++i)
                all += char(i);
            return all;
        }();
    }
    // FlipBits maps each byte b to 255 - b and keeps the length, so applying it twice restores the
    // input.
    void FlipBitsTwice()
    {
        QFETCH(QByteArray, bytes);
        const QByteArray flipped = FlipBits(bytes);
        QCOMPARE(flipped.size(), bytes.size());
        for (int i = 0; i < bytes.size(); ++i)
            QCOMPARE(quint8(flipped[i]), quint8(255 - quint8(bytes[i])));
        QCOMPARE(FlipBits(flipped), bytes);
    }

    // MD5Hex hashes the text and returns upper-case hexadecimal digits.
    void MD5_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << "" << "D41D8CD98F00B204E9800998ECF8427E";
        QTest::newRow("abc") << "abc" << "900150983CD24FB0D6963F7D28E17F72";
        QTest::newRow("fox") << "The quick brown fox jumps over the lazy dog" << "9E107D9D372BB6826BD81D3542A419D6";
    }
    void MD5()
    {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(MD5Hex(text), digest);
    }

    // GetEnv returns an empty QString for an unset variable. ComputerName prefers COMPUTERNAME and
    // otherwise falls back to the host name, which is not empty.
    void Environment()
    {
        qputenv("INV_TEST_VALUE", "abc def");
        QCOMPARE(GetEnv("INV_TEST_VALUE"), QString("abc def"));
        qunsetenv("INV_TEST_VALUE");
        QCOMPARE(GetEnv("INV_TEST_VALUE"), QString());

        qputenv("COMPUTERNAME", "WS-ADMIN");
        QCOMPARE(ComputerName(), QString("WS-ADMIN"));
        qunsetenv("COMPUTERNAME");
        QCOMPARE(ComputerName(), QSysInfo::machineHostName());
        QVERIFY(!ComputerName().isEmpty());
    }

    void RunProgramExitCode()
    {
        // With the third argument true, RunProgram waits and returns the child's exit code.
        QCOMPARE(RunProgram("sh", {"-c", "exit 3"}, true), 3);
        QCOMPARE(RunProgram("true", {}, true), 0);
    }

    // A program that cannot start raises EInvError whose message names the program and carries the
    // Indonesian text. The last check shows this also happens without waiting.
    void RunProgramMissing()
    {
        QString message;
        try {
            RunProgram("inv-no-such-program-xyz", {"a"}, true);
        } catch (const EInvError &e) {
            message = e.Message();
        }
        QVERIFY2(message.contains("inv-no-such-program-xyz"), qPrintable(message));
        QVERIFY2(message.contains("tidak dapat dijalankan"), qPrintable(message));
        QVERIFY_THROWS_EXCEPTION(EInvError, RunProgram("inv-no-such-program-xyz", {}, false));
    }

    void RunProgramNoShell()
    {
        // Arguments reach the program as they are: no shell expands or splits them.
        QByteArray out;
        // printf repeats its format for each remaining argument, so every argument comes out
        // followed by '|', with spaces, $, * and ; untouched.
        QCOMPARE(RunProgram("printf", {"%s|", "a b", "$HOME", "*", "x;y"}, true, &out), 0);
        QCOMPARE(out, QByteArray("a b|$HOME|*|x;y|"));
    }

    void RunProgramChannels()
    {
        QByteArray out, err;
        // The extra arguments are the stdout buffer, the stderr buffer, bytes fed to standard
        // input and extra NAME=value environment entries. Each output goes to its own buffer, and
        // exit code 4 still comes back.
        QCOMPARE(RunProgram("sh", {"-c", "cat; echo oops >&2; echo \"$INV_X\"; exit 4"}, true, &out, &err,
                            "from stdin\n", {"INV_X=extra value"}),
                 4);
        QCOMPARE(out, QByteArray("from stdin\nextra value\n"));
        QCOMPARE(err, QByteArray("oops\n"));
        // Without input the program sees the end of its standard input at once.
        QCOMPARE(RunProgram("sh", {"-c", "cat >/dev/null"}, true), 0);
    }

    void RunProgramLargeInputAndOutput()
    {
        // The 3 MiB input is far larger than a typical pipe buffer, so RunProgram must take in
        // output while it still feeds input, or cat would block.
        QByteArray input(3 * 1024 * 1024, 'x');
        QByteArray out;
        QCOMPARE(RunProgram("cat", {}, true, &out, nullptr, input), 0);
        QCOMPARE(out.size(), input.size());
    }

    void RunProgramCrash()
    {
        // A child killed by a signal has no exit code, and RunProgram reports -1.
        QCOMPARE(RunProgram("sh", {"-c", "kill -9 $$"}, true), -1);
    }

    void RunProgramKeepsEventLoop()
    {
        // While waiting, queued events and timers still run.
        int ticks = 0;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start();
        // A 10 ms timer over a 0.3 s wait could fire about 30 times, and at least 5 ticks are
        // demanded.
        QCOMPARE(RunProgram("sleep", {"0.3"}, true), 0);
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    }

    void RunProgramDetached()
    {
        QTemporaryDir dir;
        const QString marker = dir.filePath("marker");
        // With false, RunProgram returns 0 at once. sh -c takes the argument after the script as
        // $0, so the marker path is where the child writes.
        QCOMPARE(RunProgram("sh", {"-c", "echo done > \"$0\"", marker}, false), 0);
        // Polls for up to 5000 ms because the detached child may finish after RunProgram has
        // returned.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(marker).size() > 0, 5000);
    }
};

// Supplies main with a QCoreApplication, so the RunProgram waits and QTimer have an event loop to
// run.
QTEST_GUILESS_MAIN(TKvFunctionsTest)
#include "KvFunctions.moc"
