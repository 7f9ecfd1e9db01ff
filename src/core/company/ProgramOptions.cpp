#include "company/ProgramOptions.h"

#include "db/KvDB.h"

namespace {

TKvDB *Db(TKvDB *db) { return db ? db : KvDB(); }

} // namespace

bool DocumentMenusShown(TKvDB *db)
{
    return Db(db)->GetValue(QStringLiteral("select nilai from setting where nama = 'menudokumen'"), ftString)
               .toString()
               .trimmed() == QLatin1String("1");
}

void SetDocumentMenusShown(bool shown, TKvDB *db)
{
    Db(db)->ExecSQL(QStringLiteral("insert into setting (nama, nilai) values ('menudokumen', '%1') "
                                   "on duplicate key update nilai = values(nilai)")
                        .arg(shown ? 1 : 0));
}
