/*
 * Builds the one list that pairs each action name with the routine that opens its screen, and
 * registers that list. The entries written here cover user and level management, password change,
 * employees, change history, settings, about, stock taking and deleted assets. The lists from the
 * code, register, asset report, agenda book, regulation, letter and leave screens are appended
 * after them. RegisterProgramScreens passes the whole list to RegisterActionHandlers in a single
 * call.
 */
#include "ProgramScreens.h"

#include "admin/AboutUnit.h"
#include "admin/GantiPasswordUnit.h"
#include "admin/KaryawanUnit.h"
#include "admin/RiwayatUnit.h"
#include "admin/SettingProgramUnit.h"
#include "admin/UserLevelUnit.h"
#include "admin/UserUnit.h"
#include "shell/ProgramInfo.h"
#include "inventaris/codes/CodeScreens.h"
#include "inventaris/register/RegisterScreens.h"
#include "inventaris/report/LaporanAsetUnit.h"
#include "inventaris/stockopname/StockOpnameUnit.h"
#include "inventaris/life/AsetDihapusUnit.h"
#include "regulasi/RegulasiScreens.h"
#include "surat/AgendaBookUnit.h"
#include "surat/LeaveScreens.h"
#include "surat/LetterScreens.h"

QList<TActionEntry> ProgramScreenActions()
{
    // Each handler receives the triggering QAction. Screens that take it are passed the action,
    // and the dialogs ignore it.
    QList<TActionEntry> entries = {
        {"_User", [](QAction *action) { ShowUsers(action); }},
        {"_UserLevel", [](QAction *action) { ShowUserLevels(action); }},
        {"_GantiPassword", [](QAction *) { ShowGantiPassword(); }},
        {"_Karyawan", [](QAction *action) { ShowKaryawan(action); }},
        {"_RiwayatPerubahan", [](QAction *action) { ShowRiwayat(action); }},
        {"_Setting", [](QAction *) { ShowSettingProgram(); }},
        {"_About", [](QAction *) { ShowAbout(ProgramName()); }},
        {"_StockOpname", [](QAction *action) { ShowInvStockOpname(action); }},
        {"_AsetDihapus", [](QAction *action) { ShowInvAsetDihapus(action); }},
    };
    // The other modules' lists are appended in this order, after the entries above.
    entries << CodeScreenActions() << RegisterScreenActions() << AssetReportActions() << AgendaBookActions() << RegulationScreenActions() << LetterScreenActions()
            << LeaveScreenActions();
    return entries;
}

void RegisterProgramScreens() { RegisterActionHandlers(ProgramScreenActions()); }
