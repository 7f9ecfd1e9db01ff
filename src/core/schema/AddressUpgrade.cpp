/*
 * Turns g_suratkuasa's two party-address columns into TEXT, after one information_schema count
 * finds either of them still not TEXT.
 */
#include "AddressUpgrade.h"

#include "db/KvDB.h"

void WidenAttorneyAddresses(TKvDB &db)
{
    const QVariant narrow = db.GetValue(QStringLiteral(
        "select count(*) from information_schema.COLUMNS where TABLE_SCHEMA = database() "
        "and TABLE_NAME = 'g_suratkuasa' and COLUMN_NAME in ('pihak1alamat', 'pihak2alamat') "
        "and DATA_TYPE <> 'text'"));
    // Zero also when the table does not exist.
    if (narrow.toInt() == 0)
        return;
    db.ExecSQL(QStringLiteral("ALTER TABLE `g_suratkuasa` MODIFY `pihak1alamat` TEXT, MODIFY `pihak2alamat` TEXT"));
}
