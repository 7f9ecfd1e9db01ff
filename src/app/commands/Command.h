#pragma once
// Command-line commands of the program ("inventarisasi NAME ARGS..."). Each command lives in a
// file of its own and registers itself with INV_COMMAND, so main() needs no edit for a new one.

#include <QHash>
#include <QStringList>
#include <optional>

struct TCommand {
    const char *name;                      // first argument that selects the command
    int (*run)(const QStringList &args);   // the arguments after the name; returns the exit code
    const char *usage;                     // one line for --help
    bool needsGui;                         // needs fonts and painting (runs on the offscreen platform)
};

class TCommandRegistry {
public:
    static bool Register(const TCommand &command);
    static const TCommand *Find(const QString &name);
    static QList<TCommand> All();
};

#define INV_COMMAND(name, function, usage, needsGui) \
    static const bool inv_registered_##function = TCommandRegistry::Register({name, function, usage, needsGui});

// Archive mode: the program started with a ".tqb" archive as first argument unpacks it into its
// own folder and ends. Returns the process exit code.
int RunArchiveMode(const QString &archivePath);

// A command's arguments taken apart: the options with a value ("--pdf FILE"), the switches
// ("--yes") and the other arguments in their order.
struct TCommandArgs {
    QStringList positional;
    QHash<QString, QString> values;
    QStringList flags;
    QString Value(const QString &option) const { return values.value(option); }
    bool Has(const QString &name) const { return values.contains(name) || flags.contains(name); }
};
// Takes the arguments apart the way every command reads them: an option of valueOptions takes
// the argument after it as its value, a switch of flags stands alone, anything else is a
// positional argument; a switch may be repeated. Any other argument starting with "--", an
// option without its value or given twice, or fewer than least or more than most positional
// arguments prints the usage line and gives nothing (the command then exits with 2).
std::optional<TCommandArgs> ParseCommandArgs(const QStringList &args, const QString &usage,
                                             const QStringList &valueOptions, const QStringList &flags, int least,
                                             int most);
// Prints the usage line on standard error and returns 2, the exit code of wrong arguments.
int UsageError(const QString &usage);

class TKvDB;
// Points the data module at the settings file given with --settings (none: setting.ini beside
// the program) and reads its connection. Returns 0, or 2 after printing why it cannot (the file
// is missing or names no database).
int ReadCommandSettings(TKvDB &db, const QString &settingsFile);

// Writes a line to standard error / standard output (local 8-bit encoding).
void PrintError(const QString &text);
void PrintLine(const QString &text);
