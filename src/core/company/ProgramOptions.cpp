/*
 * Reads and writes program options as name/value rows of the `setting` table, through the given
 * TKvDB or the shared KvDB() when it is null. Flags read true only for a trimmed "1", and writes
 * insert or overwrite the row.
 */
#include "company/ProgramOptions.h"

#include "db/KvDB.h"

#include <algorithm>

namespace {

TKvDB *Db(TKvDB *db) { return db ? db : KvDB(); }

bool Flag(TKvDB *db, const char *name)
{
    // " 1 " reads true after trimming; "true", "0" or no row reads false.
    return Db(db)->GetValue(QStringLiteral("select nilai from setting where nama = '%1'").arg(QLatin1String(name)), ftString)
               .toString()
               .trimmed() == QLatin1String("1");
}

void SetFlag(TKvDB *db, const char *name, bool on)
{
    // Relies on `nama` being a unique key, so writing a flag twice replaces the earlier value.
    Db(db)->ExecSQL(QStringLiteral("insert into setting (nama, nilai) values ('%1', '%2') "
                                   "on duplicate key update nilai = values(nilai)")
                        .arg(QLatin1String(name))
                        .arg(on ? 1 : 0));
}

} // namespace

bool DocumentMenusShown(TKvDB *db) { return Flag(db, "menudokumen"); }
void SetDocumentMenusShown(bool shown, TKvDB *db) { SetFlag(db, "menudokumen", shown); }

bool KeepMd5Passwords(TKvDB *db) { return Flag(db, "md5lama"); }
void SetKeepMd5Passwords(bool keep, TKvDB *db) { SetFlag(db, "md5lama", keep); }

int ScanLimitMB(TKvDB *db)
{
    bool ok = false;
    const int value = Db(db)->GetValue(QStringLiteral("select nilai from setting where nama = 'batasberkas'"), ftString)
                          .toString()
                          .trimmed()
                          .toInt(&ok);
    // "25" gives 25; "0", "101", "abc" or no row give 10.
    return ok && value >= 1 && value <= MaxScanLimitMB ? value : DefaultScanLimitMB;
}

void SetScanLimitMB(int megabytes, TKvDB *db)
{
    // Clamping stores 0 as 1 and 500 as 100, so ScanLimitMB always reads back the stored value.
    Db(db)->ExecSQL(QStringLiteral("insert into setting (nama, nilai) values ('batasberkas', '%1') "
                                   "on duplicate key update nilai = values(nilai)")
                        .arg(std::clamp(megabytes, 1, MaxScanLimitMB)));
}
