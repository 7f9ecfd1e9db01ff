#pragma once
// Drives modal dialogs in GUI tests: the work given to WhenModal runs as soon as a modal dialog
// of the type is the active modal widget (polled from the event loop that exec() runs).

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

template <class T>
void WhenModal(std::function<void(T *)> work, int attempts = 400)
{
    QTimer::singleShot(10, [work, attempts] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            work(dialog);
            return;
        }
        if (attempts > 0)
            WhenModal<T>(work, attempts - 1);
    });
}
