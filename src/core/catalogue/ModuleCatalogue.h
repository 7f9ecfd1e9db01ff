#pragma once
// The module catalogue: every module window carries one of the numbers 1 to ModuleCount. The
// rights table user_hakakses is keyed by these numbers and the user-level screen shows their
// names. The document kinds name their own modules (DocumentCatalogue.h); a new kind takes the
// next number and raises ModuleCount by one.

#include <QString>
#include <QStringList>

constexpr int ModuleCount = 58;

// Name of a module ("Pengguna" for 1 ... "SKPD" for 57); empty outside 1..ModuleCount.
QString ModuleName(int module);
// All names in number order (index 0 holds module 1).
const QStringList &ModuleNames();
inline bool IsModuleNumber(int module) { return module >= 1 && module <= ModuleCount; }
