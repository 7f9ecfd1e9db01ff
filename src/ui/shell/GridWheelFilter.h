#pragma once
// The application-wide hook for the mouse wheel: over a data grid (a view of a TDatasetModel)
// each wheel notch becomes a Down (wheel towards the user) or Up key press for that grid, so the
// current row moves one record per notch instead of the view scrolling. Over any other control
// the wheel behaves as usual.

#include <QObject>

class TGridWheelFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
