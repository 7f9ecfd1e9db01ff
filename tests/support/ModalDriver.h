#pragma once
// Drives modal dialogs in GUI tests: the work given to WhenModal runs as soon as a modal dialog
// of the type is the active modal widget (polled from the event loop that exec() runs, every
// 10 ms for the given attempts) and its window is active. A dialog that does not come in that
// time fails the running test and the modal dialog standing in its place (if any) is closed, so
// the test goes on instead of hanging; so is a dialog the work leaves open after a failed check.
// A driver still waiting when the test ends fails the test too (FailPendingModals, run by the
// tests' clean-up).

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <source_location>

namespace TestSupport {

struct TModalWait {
    QByteArray what; // "Type (file:line)" for the failure text
    bool over = false;
};

inline QList<std::shared_ptr<TModalWait>> &PendingModals()
{
    static QList<std::shared_ptr<TModalWait>> pending;
    return pending;
}

// Fails the running test for every driver whose dialog has not come yet and stops them.
inline void FailPendingModals()
{
    const QList<std::shared_ptr<TModalWait>> pending = PendingModals();
    PendingModals().clear();
    for (const std::shared_ptr<TModalWait> &wait : pending) {
        wait->over = true;
        QTest::qFail(("no modal dialog " + wait->what + " appeared before the test ended").constData(), __FILE__,
                     __LINE__);
    }
}

namespace Detail {
template <class T>
void PollModal(std::shared_ptr<TModalWait> wait, std::function<void(T *)> work, int attempts)
{
    QTimer::singleShot(10, [wait, work, attempts] {
        if (wait->over)
            return;
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            wait->over = true;
            PendingModals().removeOne(wait);
            // The work types into the dialog and checks its focus: the window has to be active
            // first, which on a busy machine comes a little after it is shown.
            (void)QTest::qWaitForWindowActive(dialog, 5000);
            const QPointer<T> guard(dialog);
            work(dialog);
            // A failed check leaves the work early with the dialog still open: close it, so the
            // test reports the failure instead of waiting in exec() until it times out.
            if (QTest::currentTestFailed() && guard && guard->isVisible())
                guard->close();
            return;
        }
        if (attempts > 0) {
            PollModal<T>(wait, work, attempts - 1);
            return;
        }
        wait->over = true;
        PendingModals().removeOne(wait);
        QTest::qFail(("no modal dialog " + wait->what + " appeared in time").constData(), __FILE__, __LINE__);
        if (QWidget *other = QApplication::activeModalWidget())
            other->close();
    });
}
} // namespace Detail

template <class T>
void WhenModal(std::function<void(T *)> work, int attempts = 400,
               std::source_location where = std::source_location::current())
{
    auto wait = std::make_shared<TModalWait>();
    wait->what = QByteArray(T::staticMetaObject.className()) + " (" + where.file_name() + ":" +
                 QByteArray::number(where.line()) + ")";
    PendingModals() << wait;
    Detail::PollModal<T>(wait, std::move(work), attempts);
}

} // namespace TestSupport
