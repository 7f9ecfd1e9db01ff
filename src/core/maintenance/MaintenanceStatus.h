#pragma once
// Progress reporting of the maintenance routines (backup, restore, emptying, sample data).
// The settings dialog writes these lines into its status memo, the command line prints them.

#include <QString>
#include <functional>

class TMaintenanceStatus {
public:
    // Adds a new status line.
    std::function<void(const QString &text)> addLine;
    // Appends a blank and the text to the last status line (the result of the step it names).
    std::function<void(const QString &text)> appendToLine;

    void Line(const QString &text) const
    {
        if (addLine)
            addLine(text);
    }
    void Append(const QString &text) const
    {
        if (appendToLine)
            appendToLine(text);
        else if (addLine)
            addLine(text);
    }
};
