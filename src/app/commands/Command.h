#pragma once
// Command-line commands of the program ("inventarisasi NAME ARGS..."). Each command lives in a
// file of its own and registers itself with INV_COMMAND, so main() needs no edit for a new one.

#include <QStringList>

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

// Takes "--name VALUE" out of the arguments; false when the value is missing.
bool TakeOption(QStringList &args, const QString &name, QString *value);

class TKvDB;
// Points the data module at the settings file given with --settings (none: setting.ini beside
// the program) and reads its connection. Returns 0, or 2 after printing why it cannot (the file
// is missing or names no database).
int ReadCommandSettings(TKvDB &db, const QString &settingsFile);

// Writes a line to standard error / standard output (local 8-bit encoding).
void PrintError(const QString &text);
void PrintLine(const QString &text);
