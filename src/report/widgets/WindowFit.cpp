#include "report/widgets/WindowFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
// Room for a window manager's frame and title bar, which are not known before the window shows.
constexpr int FrameWidth = 16;
constexpr int FrameHeight = 40;
} // namespace

void FitWindowToScreen(QWidget *window, QSize wanted)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(wanted);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize size(qMin(wanted.width(), area.width() - FrameWidth), qMin(wanted.height(), area.height() - FrameHeight));
    window->resize(size.expandedTo(window->minimumSizeHint().boundedTo(size)));
    window->move(area.x() + (area.width() - window->width() - FrameWidth) / 2,
                 area.y() + (area.height() - window->height() - FrameHeight) / 2);
}
