#include "admin/RiwayatUnit.h"
#include "commands/Command.h"

#include "framework/Guard.h"
#include "framework/WidgetMessages.h"
#include "shell/AppFolders.h"
#include "shell/MenuUtamaUnit.h"
#include "shell/ProgramInfo.h"
#include "shell/ProgramScreens.h"
#include "surat/LetterScreens.h"

#include "db/KvDB.h"
#include "schema/SiblingDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <memory>

namespace {

// The program with its main window. "--settings FILE" uses another settings file than the
// setting.ini beside the executable; any other argument is ignored.
int RunMainWindow(int &argc, char **argv, const QStringList &args)
{
    TGuardedApplication app(argc, argv);
    InitProgram(app);
    SetAppFolders(QCoreApplication::applicationDirPath());

    TWidgetMessages messages;
    SetMessages(&messages);

    QString settingsFile;
    if (const qsizetype at = args.indexOf("--settings"); at >= 0 && at + 1 < args.size())
        settingsFile = QFileInfo(args.at(at + 1)).absoluteFilePath();

    // The screens behind the main window's actions.
    RegisterProgramScreens();

    int result = 0;
    {
        // The data module first, with its settings file, and only then the main window: the
        // window's constructor already asks for the data module (the document pages' switch),
        // and KvDB() would make a second one of its own that never saw --settings.
        TKvDB db(&app);
        if (!settingsFile.isEmpty())
            db.SetSettingsFile(settingsFile);
        TfrmMenuUtama mainWindow;
        // The first show (inside the loop) connects.
        mainWindow.show();
        result = app.exec();
    }
    SetMessages(nullptr);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    // Dates and numbers read the Indonesian way everywhere: month and day names in the
    // calendars, "," before decimals.
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    // Every connect looks the sibling application's database up (the window and the commands).
    InstallSiblingLookUp();
    // A letter's spreadsheet and CSV carry its printed fields under its screen's captions.
    InstallLetterFieldCaptions();
    // The row history of every list names tables, fields and codes as the screens do.
    InstallRowHistoryNames();

    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    // A backup archive opened with the program (for instance by double-click) is only unpacked.
    if (!args.isEmpty() && QFileInfo(args.first()).suffix().compare("tqb", Qt::CaseInsensitive) == 0) {
        QCoreApplication app(argc, argv);
        return RunArchiveMode(args.first());
    }

    if (!args.isEmpty()) {
        if (const TCommand *command = TCommandRegistry::Find(args.first())) {
            std::unique_ptr<QCoreApplication> app;
            if (command->needsGui) {
                if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                    qputenv("QT_QPA_PLATFORM", "offscreen");
                app = std::make_unique<QGuiApplication>(argc, argv);
            } else {
                app = std::make_unique<QCoreApplication>(argc, argv);
            }
            app->setApplicationName("Inventarisasi");
            return command->run(args.mid(1));
        }
        if (args.first() == "--help" || args.first() == "help") {
            QCoreApplication app(argc, argv);
            PrintLine("Penggunaan: inventarisasi [--settings FILE]   buka jendela utama (dengan file setting lain)");
            PrintLine("           inventarisasi ARSIP.tqb   buka arsip backup di folder arsip itu");
            PrintLine("           inventarisasi PERINTAH ...");
            PrintLine("Perintah:");
            for (const TCommand &c : TCommandRegistry::All())
                PrintLine(QString("  %1").arg(QString::fromUtf8(c.usage)));
            return 0;
        }
    }

    return RunMainWindow(argc, argv, args);
}
