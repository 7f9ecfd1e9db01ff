#include "SampleData.h"

#include "company/ProgramOptions.h"

#include "auth/Rights.h"
#include "db/KvDB.h"
#include "history/ChangeHistory.h"
#include "schema/Restructur.h"
#include "schema/SqlResources.h"
#include "util/Errors.h"

QString ResetScript() { return SqlResource("reset.sql"); }
QString SampleMasterScript() { return SqlResource("sample_master.sql"); }
QString SampleProcessScript() { return SqlResource("sample_process.sql"); }

void RunWrappedScript(TKvDB &db, const QString &script, const TMaintenanceStatus &status)
{
    try {
        db.RunScript("SET FOREIGN_KEY_CHECKS=0;\n" + script + "\nSET FOREIGN_KEY_CHECKS=1;");
    } catch (const EDatabaseError &e) {
        status.Line("Pesan kesalahan : " + e.Message() + "\n" + e.Statement());
        // The checks are a session setting: never leave the main connection without them.
        try {
            db.ExecSQL("SET FOREIGN_KEY_CHECKS=1");
        } catch (const std::exception &) {
            // The connection itself is gone; the original error says more.
        }
        throw;
    }
}

void EmptyData(TKvDB &db, const TMaintenanceStatus &status)
{
    status.Line("Mengosongkan data....");
    RunWrappedScript(db, ResetScript(), status);
    // The reset empties the rights too; the administrator level gets every right back.
    EnsureLevelRights(db, 1);
    // Last: the reset's own rows are no history of the emptied data.
    EmptyHistory(db);
    status.Append("Berhasil dikosongkan");
}

void FillSampleData(TKvDB &db, bool master, bool process, const TMaintenanceStatus &status)
{
    // Read every script before anything changes.
    const QString reset = ResetScript();
    const QString masterScript = master ? SampleMasterScript() : QString();
    const QString processScript = process ? SampleProcessScript() : QString();

    if (master) {
        status.Line("Memeriksa tabel inventaris...");
        // The master sample fills the inventory tables, which a new database gets only at the
        // first login.
        RestructurDatabase(db);
        status.Append("OK");
    }
    status.Line("Mengosongkan data....");
    RunWrappedScript(db, reset, status);
    EnsureLevelRights(db, 1);
    EmptyHistory(db);
    if (master) {
        status.Line("Mengisi contoh data master...");
        RunWrappedScript(db, masterScript, status);
    }
    if (process) {
        status.Line("Mengisi contoh data proses...");
        RunWrappedScript(db, processScript, status);
        // The sample documents are there to be looked at: the ribbon shows their pages.
        SetDocumentMenusShown(true, &db);
    }
    status.Append("Selesai");
}
