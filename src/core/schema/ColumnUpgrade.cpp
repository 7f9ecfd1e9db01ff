#include "ColumnUpgrade.h"

#include "db/KvDB.h"

#include <QList>
#include <QString>

namespace {

struct TColumnWidening {
    QString table;
    QString columns;   // the columns, quoted for an IN list
    QString oldTypes;  // their old DATA_TYPE values, quoted for an IN list
    QString alter;     // the statement that widens them all
};

const QList<TColumnWidening> &Widenings()
{
    static const QList<TColumnWidening> widenings = {
        {"g_suratkuasa", "'pihak1alamat', 'pihak2alamat'", "'varchar', 'char'",
         "ALTER TABLE `g_suratkuasa` MODIFY `pihak1alamat` TEXT, MODIFY `pihak2alamat` TEXT"},
        {"m_suratpengantar_dtl", "'idx'", "'tinyint', 'smallint', 'mediumint'",
         "ALTER TABLE `m_suratpengantar_dtl` MODIFY `idx` INT(11) NOT NULL AUTO_INCREMENT"},
    };
    return widenings;
}

} // namespace

void WidenNarrowColumns(TKvDB &db)
{
    for (const TColumnWidening &w : Widenings()) {
        const QVariant narrow = db.GetValue("select count(*) from information_schema.COLUMNS where TABLE_SCHEMA = "
                                            "database() and TABLE_NAME = '" + w.table + "' and COLUMN_NAME in (" +
                                            w.columns + ") and DATA_TYPE in (" + w.oldTypes + ")");
        if (narrow.toInt() > 0)
            db.ExecSQL(w.alter);
    }
}
