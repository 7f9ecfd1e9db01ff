#pragma once
// How the history screens name what a history row holds in the words of the screens: a table by
// its screen's caption ("Data Peraturan Direktur" for adm_reg_1), a column by its field's label
// ("Sub Unit Satuan Kerja" for kodesatuankerja) and a code or id by the name its look-up gives,
// with the code after it ("Dinas Kesehatan (17)"). The names come from the screens'
// descriptions; whatever no description names is shown as stored.

#include "catalogue/FieldDesc.h"

#include <QHash>
#include <QSet>
#include <QString>

class TDataset;
class TKvDB;

class THistoryNames {
public:
    // The first caption given for a table (or column) stays: the screen that writes it is added
    // before the lists that only show it.
    void AddTable(const QString &table, const QString &caption);
    void AddColumn(const QString &table, const QString &column, const QString &label);
    // The labels of described fields (their check's caption where they have no label); a
    // look-up with a list statement names its codes, an employee field its employee ids.
    void AddFields(const QString &table, const QList<TFieldDesc> &fields);
    // The codes of a column are named by the rows of sql: keyColumn holds the code, nameColumn
    // its name.
    void AddLookup(const QString &table, const QString &column, const QString &sql, const QString &keyColumn,
                   const QString &nameColumn);

    // Adds what other names but these do not (tables, columns, look-ups).
    void Merge(const THistoryNames &other);

    // Reads the look-up lists (again), of every table or only of the tables given (the history
    // of one row needs the lists of its own tables, not every code list); a list that cannot be
    // read names nothing.
    void Load(TKvDB &db, const QSet<QString> &tables = {});

    QString Table(const QString &table) const;
    QString Column(const QString &table, const QString &column) const;
    // "name (code)" when the column's look-up knows the code, else the value as stored.
    QString Value(const QString &table, const QString &column, const QString &value) const;
    // The text a history grid shows for a field ("tabel", "kolom", "lama", "baru") of a history
    // list's row; a null string for the other fields (shown as stored).
    QString ShownText(const TDataset &list, int row, const QString &field) const;

private:
    struct TLookup {
        QString sql, keyColumn, nameColumn;
    };
    static QString Key(const QString &table, const QString &column) { return table + '.' + column; }

    QHash<QString, QString> FTables;
    QHash<QString, QString> FColumns;        // "table.column" -> label
    QHash<QString, TLookup> FLookups;        // "table.column" -> list
    QHash<QString, QHash<QString, QString>> FNames; // sql + key + name columns -> code -> name
};

// The names the catalogue gives: the asset registers (caption, fields and code look-ups) and
// the document kinds (list caption, simple letters' fields, list and line columns).
THistoryNames CatalogueHistoryNames();
