#pragma once
// The two depreciation buttons of the register screens: "Penyusutan" previews the register's
// depreciation list, "Penyusutan Layout" opens its template in the report designer. Both call
// the report launcher with the report kind and the year of the server's clock; any failure on
// the way is shown as "Tidak bisa mencetak Data" with the error's own message.

#include <QVariant>
#include <functional>

// The launcher the buttons call: report kind, parameter (the server's year) and design mode.
using TDepreciationLauncher = std::function<void(int kind, const QVariant &parameter, bool design)>;
// Replaces the launcher (tests record the calls); an empty function restores the report
// launcher of the program.
void SetDepreciationLauncher(TDepreciationLauncher launcher);

// Runs the launcher for the kind; errors are shown as a warning and end there (silent abort).
void PrintDepreciationList(int kind, bool design);
