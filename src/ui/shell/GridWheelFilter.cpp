/*
 * Turns wheel events over a grid whose model is a TDatasetModel into Up or Down key presses sent
 * to that grid; other events and widgets pass through untouched.
 */
#include "GridWheelFilter.h"

#include "db/DatasetModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

bool TGridWheelFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    // The wheel arrives at the grid's viewport (or the grid itself).
    auto *view = qobject_cast<QAbstractItemView *>(widget);
    if (!view && widget->parentWidget())
        view = qobject_cast<QAbstractItemView *>(widget->parentWidget());
    // Only the view itself or its viewport qualifies, so a cell editor inside the viewport keeps
    // its normal wheel.
    if (!view || (view != widget && view->viewport() != widget))
        return false;
    if (!qobject_cast<TDatasetModel *>(view->model()))
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    const int delta = wheel->angleDelta().y();
    if (delta == 0 && wheel->angleDelta().x() != 0)
        return false; // a sideways wheel keeps scrolling sideways
    // Only the sign picks the key: a delta of 120 or 15 each gives one Up press, and -120 gives
    // one Down press; the event is consumed, so the view never scrolls.
    QKeyEvent key(QEvent::KeyPress, delta > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(view, &key);
    return true;
}
