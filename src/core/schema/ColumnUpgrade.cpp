/*
 * Checks the current database's information_schema and alters only what still needs it. Each
 * widening runs its ALTER while any listed column keeps an old type. Each added column is added
 * when its table exists but the column does not. Both functions read static lists built once and
 * issue one count query per entry. AddNewColumns then indexes idsuratmasuk.
 */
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
    // DATA_TYPE holds only the base name, such as "varchar", so the enum entry compares
    // COLUMN_TYPE, which holds the full member list with its quotes doubled inside the IN string.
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
        // One matching column is enough, because the ALTER modifies all listed columns together:
        // pihak1alamat already TEXT and pihak2alamat still varchar gives 1, and both are set to
        // TEXT.
        if (narrow.toInt() > 0)
            db.ExecSQL(w.alter);
    }
}

namespace {

struct TAddedColumn {
    QString table;
    QString column;
    QString definition; // after the column's name
};

const QList<TAddedColumn> &AddedColumns()
{
    static const QList<TAddedColumn> added = {
        {"n_lembardisposisi", "idsuratmasuk", "INT(11) DEFAULT NULL"},
        {"n_lembardisposisiinformasi", "dipilih", "ENUM('Tidak','Ya') NOT NULL DEFAULT 'Tidak'"},
        {"n_lembardisposisitujuan", "status", "ENUM('Belum','Diproses','Selesai') NOT NULL DEFAULT 'Belum'"},
        {"n_lembardisposisitujuan", "tglstatus", "DATE DEFAULT NULL"},
        {"n_lembardisposisitujuan", "catatanstatus", "VARCHAR(255) DEFAULT NULL"},
    };
    return added;
}

} // namespace

void AddNewColumns(TKvDB &db)
{
    for (const TAddedColumn &c : AddedColumns()) {
        const QVariant state = db.GetValue(
            "select concat((select count(*) from information_schema.TABLES where TABLE_SCHEMA = database() and "
            "TABLE_NAME = '" + c.table + "'), (select count(*) from information_schema.COLUMNS where TABLE_SCHEMA = "
            "database() and TABLE_NAME = '" + c.table + "' and COLUMN_NAME = '" + c.column + "'))");
        // The two counts concatenate to "10" only when the table exists and the column does not;
        // "00" (no table) and "11" (already added) skip the ALTER.
        if (state.toString() == QLatin1String("10"))
            db.ExecSQL("ALTER TABLE `" + c.table + "` ADD COLUMN `" + c.column + "` " + c.definition);
    }
    // The key is added only when no index of that name exists and the column does, so a repeat run
    // or a database without the column issues nothing.
    if (db.GetValue(QStringLiteral("select count(*) from information_schema.STATISTICS where TABLE_SCHEMA = database() "
                                   "and TABLE_NAME = 'n_lembardisposisi' and INDEX_NAME = 'idsuratmasuk'"))
                .toInt() == 0 &&
        db.GetValue(QStringLiteral("select count(*) from information_schema.COLUMNS where TABLE_SCHEMA = database() "
                                   "and TABLE_NAME = 'n_lembardisposisi' and COLUMN_NAME = 'idsuratmasuk'"))
                .toInt() > 0)
        db.ExecSQL(QStringLiteral("ALTER TABLE `n_lembardisposisi` ADD KEY `idsuratmasuk` (`idsuratmasuk`)"));
}
