#pragma once
// TUser: the logged-in user. One process-wide instance (CurrentUser()) is empty from start-up
// until the first login, filled by a successful login and cleared again at logout. Other parts
// read iduser to stamp the rows they save, idlevel to protect the own level and nama for display.

#include "HakAction.h"
#include "catalogue/ModuleCatalogue.h"

#include <QString>
#include <array>

struct TUser {
    int iduser = 0;     // 0: nobody is logged in
    int idlevel = 0;
    int idkaryawan = 0; // 0 when the account has no employee
    // When set every right check succeeds. The login leaves it false; logout clears it.
    bool fullaccess = false;
    QString uname;      // as stored
    QString pwd;        // the password exactly as typed at login (for the password change)
    QString nama;       // display name
    // Rights per module; index 0 is unused so that hakakses[module] reads naturally.
    std::array<THakSet, ModuleCount + 1> hakakses{};

    bool LoggedIn() const { return iduser != 0; }
    // The rights of a module; empty outside 1..57.
    THakSet Rights(int module) const { return IsModuleNumber(module) ? hakakses[size_t(module)] : THakSet(); }
    // Back to zeros and empty texts.
    void Clear() { *this = TUser(); }
};

// The process-wide logged-in user.
TUser &CurrentUser();
