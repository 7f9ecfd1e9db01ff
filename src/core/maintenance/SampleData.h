#pragma once
// Emptying a database and filling it with the sample data of a small hospital.

#include "MaintenanceStatus.h"

class TKvDB;

// The scripts compiled into the program (":/sql/..."), read as UTF-8 text.
QString ResetScript();
QString SampleMasterScript();
QString SampleProcessScript();

// Runs the script on the data module's connection between "SET FOREIGN_KEY_CHECKS=0;" and
// "SET FOREIGN_KEY_CHECKS=1;". A failing statement adds the status line "Pesan kesalahan : "
// + the server's message + line break + the statement, switches the checks back on and raises
// the EDatabaseError again.
void RunWrappedScript(TKvDB &db, const QString &script, const TMaintenanceStatus &status = {});

// "Kosongkan data": runs the reset script (users, rights, employees, settings and numbering
// emptied; the default administrator "admin" with the empty password seeded), then empties the
// change history.
void EmptyData(TKvDB &db, const TMaintenanceStatus &status = {});

// "Isi data contoh": the reset script, then with master the master sample (positions,
// employees, inventory codes and assets of the five registers) and with process the process
// sample (regulations, agreements, letters). The change history is emptied with the reset, so
// it holds the sample's rows only. The inventory tables are brought up to date
// first, since the master sample fills them.
void FillSampleData(TKvDB &db, bool master, bool process, const TMaintenanceStatus &status = {});
