#include "commands/Command.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <memory>

int main(int argc, char *argv[])
{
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
            PrintLine("Penggunaan: inventarisasi [ARSIP.tqb | PERINTAH ...]");
            for (const TCommand &c : TCommandRegistry::All())
                PrintLine(QString("  %1").arg(QString::fromLatin1(c.usage)));
            return 0;
        }
    }

    QCoreApplication app(argc, argv);
    PrintError("Inventarisasi: jendela utama belum tersedia pada versi ini.");
    return 1;
}
