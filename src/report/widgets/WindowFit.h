#pragma once
// Sizing of the report windows (preview, designer) to the screen they open on.

#include <QSize>

class QWidget;

// Resizes the top-level window to the wanted size, or smaller so that it, with its frame and
// title bar, fits the screen's available area; and centres it on that area.
void FitWindowToScreen(QWidget *window, QSize wanted);
