#include "ColumnUpgrade.h"

#include "db/KvDB.h"

#include <QList>
#include <QString>

namespace {

struct TColumnWidening {
    QString table;
    QString columns;   // the columns, quoted for an IN list
    QString oldTypes;  // their old types, quoted for an IN list
    QString alter;     // the statement that widens them all
    QString typeColumn = QStringLiteral("DATA_TYPE"); // what oldTypes are compared with
};

const QList<TColumnWidening> &Widenings()
{
    static const QList<TColumnWidening> widenings = {
        {"g_suratkuasa", "'pihak1alamat', 'pihak2alamat'", "'varchar', 'char'",
         "ALTER TABLE `g_suratkuasa` MODIFY `pihak1alamat` TEXT, MODIFY `pihak2alamat` TEXT"},
        {"m_suratpengantar_dtl", "'idx'", "'tinyint', 'smallint', 'mediumint'",
         "ALTER TABLE `m_suratpengantar_dtl` MODIFY `idx` INT(11) NOT NULL AUTO_INCREMENT"},
        {"inv_kondisi", "'kondisi'", "'enum(''Baik'',''Kurang Baik'',''Rusak Berat'')'",
         "ALTER TABLE `inv_kondisi` MODIFY `kondisi` ENUM('Baik','Kurang Baik','Rusak Ringan','Rusak Sedang','Rusak Berat') "
         "NOT NULL",
         "COLUMN_TYPE"},
    };
    return widenings;
}

} // namespace

void WidenNarrowColumns(TKvDB &db)
{
    for (const TColumnWidening &w : Widenings()) {
        const QVariant narrow = db.GetValue("select count(*) from information_schema.COLUMNS where TABLE_SCHEMA = "
                                            "database() and TABLE_NAME = '" + w.table + "' and COLUMN_NAME in (" +
                                            w.columns + ") and " + w.typeColumn + " in (" + w.oldTypes + ")");
        if (narrow.toInt() > 0)
            db.ExecSQL(w.alter);
    }
}
