#pragma once
// GUI tests of printing: the report preview window a report opened on its own. Needs the report
// library.

#include "report/widgets/ReportPreviewWindow.h"

#include <QApplication>

namespace TestSupport {

// The preview window shown as a window of its own (the last one when there are several), or
// nullptr when none is open.
inline TReportPreviewWindow *ShownPreviewWindow()
{
    TReportPreviewWindow *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<TReportPreviewWindow *>(w))
            found = window;
    return found;
}

} // namespace TestSupport
