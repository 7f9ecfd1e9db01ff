#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    app.setApplicationName("Inventarisasi");
    std::fprintf(stderr, "Inventarisasi: the main window is not built yet.\n");
    return 1;
}
