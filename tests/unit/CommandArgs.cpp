// The one reading of a command's arguments that every command of the program uses: options with
// a value, switches, positional arguments, and what makes a command line wrong (printed as the
// usage line, exit code 2).
#include "commands/Command.h"

#include <QtTest>

// Each row runs one argument list through the shared parser and checks that it is either rejected
// or split into positionals, option values and switches.
class TCommandArgsTest : public QObject {
    Q_OBJECT
private slots:
    void TakesOptionsSwitchesAndPositionals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("most");
        QTest::addColumn<bool>("accepted");
        // For example, the first row gives "tanah,f.csv|--settings=a.ini|--dry-run": positionals
        // in the order given, then option values in the fixed order --settings, --pdf, then
        // switches.
        QTest::addColumn<QString>("parsed"); // positional|option=value,...|switches
        // --settings takes a.ini as its value, so only tanah and f.csv count as positionals, which
        // meets least 2 and most 2.
        QTest::newRow("positional and options anywhere")
            << QStringList{"--settings", "a.ini", "tanah", "--dry-run", "f.csv"} << 2 << 2 << true
            << "tanah,f.csv|--settings=a.ini|--dry-run";
        QTest::newRow("nothing given") << QStringList{} << 0 << 1 << true << "||";
        // The word after a value-taking option is always its value, even when it starts with
        // dashes and is not a declared name.
        QTest::newRow("a value may look like an option") << QStringList{"--pdf", "--xlsx"} << 0 << 0 << true
                                                        << "|--pdf=--xlsx|";
        QTest::newRow("a switch twice counts once") << QStringList{"--yes", "x", "--yes"} << 1 << 1 << true
                                                    << "x||--yes";
        // --host is in neither the option list nor the switch list, so the whole line is rejected.
        QTest::newRow("unknown option") << QStringList{"x", "--host", "y"} << 0 << 3 << false << "";
        QTest::newRow("option without its value") << QStringList{"x", "--settings"} << 1 << 1 << false << "";
        // Giving an option twice is an error, while a repeated switch is not.
        QTest::newRow("option twice") << QStringList{"--pdf", "a", "--pdf", "b"} << 0 << 0 << false << "";
        QTest::newRow("too few positional") << QStringList{"--yes"} << 1 << 1 << false << "";
        // Three positionals go over the most of 2.
        QTest::newRow("too many positional") << QStringList{"a", "b", "c"} << 1 << 2 << false << "";
    }
    void TakesOptionsSwitchesAndPositionals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, least);
        QFETCH(int, most);
        QFETCH(bool, accepted);
        QFETCH(QString, parsed);
        // The usage line, the value-taking options, the switches and the bounds on the positional
        // count all come from the caller.
        const std::optional<TCommandArgs> result =
            ParseCommandArgs(args, "Penggunaan: uji", {"--settings", "--pdf"}, {"--yes", "--dry-run"}, least, most);
        QCOMPARE(bool(result), accepted);
        // A rejected line has no parsed form, so the empty "parsed" text of those rows is never
        // compared.
        if (!result)
            return;
        QStringList values;
        // The options are read back in a fixed order, so the expected text does not depend on
        // where they stood on the command line.
        for (const QString &option : {"--settings", "--pdf"})
            if (result->Has(option))
                values << option + "=" + result->Value(option);
        QCOMPARE(result->positional.join(',') + "|" + values.join(',') + "|" + result->flags.join(','), parsed);
    }
};

QTEST_GUILESS_MAIN(TCommandArgsTest)
#include "CommandArgs.moc"
