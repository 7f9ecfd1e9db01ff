/*
 * Turns the stored table names, column names and codes of history rows into the words of the
 * screens. Captions, labels and look-up definitions are collected first, and every adding method
 * keeps the first value given for a key. Load then runs each distinct look-up statement once and
 * caches its code-to-name pairs in FNames. Table, Column, Value and ShownText answer from these
 * hashes only, so codes are named only after Load, and only from lists it could read.
 */
#include "HistoryNames.h"

#include "catalogue/AssetRegister.h"
#include "catalogue/DocumentCatalogue.h"
#include "db/Dataset.h"
#include "db/KvDB.h"

#include <exception>
#include <memory>

namespace {

QString ListKey(const QString &sql, const QString &keyColumn, const QString &nameColumn)
{
    // A list is identified by its statement and both column names, so several columns sharing one
    // list are read once and share one cache.
    return sql + '\n' + keyColumn + '\n' + nameColumn;
}

} // namespace

void THistoryNames::AddTable(const QString &table, const QString &caption)
{
    if (!table.isEmpty() && !caption.isEmpty() && !FTables.contains(table))
        FTables.insert(table, caption);
}

void THistoryNames::AddColumn(const QString &table, const QString &column, const QString &label)
{
    if (!column.isEmpty() && !label.isEmpty() && !FColumns.contains(Key(table, column)))
        FColumns.insert(Key(table, column), label);
}

void THistoryNames::AddFields(const QString &table, const QList<TFieldDesc> &fields)
{
    for (const TFieldDesc &f : fields) {
        // A field without a label falls back to its check caption. When that is empty too,
        // AddColumn adds nothing.
        AddColumn(table, f.field, f.label.isEmpty() ? f.required : f.label);
        // Look-up fields with a list statement name their codes from that statement; employee
        // fields name their ids from karyawan.
        if (f.kind == fkLookup && !f.list.sql.isEmpty())
            AddLookup(table, f.field, f.list.sql, f.list.key, f.list.display);
        else if (f.kind == fkEmployee)
            AddLookup(table, f.field, QStringLiteral("select idkaryawan, nama from karyawan"), QStringLiteral("idkaryawan"),
                      QStringLiteral("nama"));
    }
}

void THistoryNames::AddLookup(const QString &table, const QString &column, const QString &sql, const QString &keyColumn,
                              const QString &nameColumn)
{
    if (!FLookups.contains(Key(table, column)))
        FLookups.insert(Key(table, column), {sql, keyColumn, nameColumn});
}

void THistoryNames::Merge(const THistoryNames &other)
{
    // QHash::insert replaces, so each key is written back with this side's value when it has one
    // and the other's otherwise: this side wins every clash.
    for (auto t = other.FTables.cbegin(); t != other.FTables.cend(); ++t)
        FTables.insert(t.key(), FTables.value(t.key(), t.value()));
    for (auto c = other.FColumns.cbegin(); c != other.FColumns.cend(); ++c)
        FColumns.insert(c.key(), FColumns.value(c.key(), c.value()));
    for (auto l = other.FLookups.cbegin(); l != other.FLookups.cend(); ++l)
        if (!FLookups.contains(l.key()))
            FLookups.insert(l.key(), l.value());
}

void THistoryNames::Load(TKvDB &db, const QSet<QString> &tables)
{
    // Clearing drops every cached list, so lists of tables left out of this call stay unnamed
    // until a later Load includes them.
    FNames.clear();
    for (auto l = FLookups.cbegin(); l != FLookups.cend(); ++l) {
        // The table is the part of the "table.column" key before the first dot; an empty set keeps
        // every table.
        if (!tables.isEmpty() && !tables.contains(l.key().section('.', 0, 0)))
            continue;
        const TLookup &lookup = l.value();
        const QString list = ListKey(lookup.sql, lookup.keyColumn, lookup.nameColumn);
        if (FNames.contains(list))
            continue;
        // The entry is made before the read. A list whose statement fails or lacks its columns
        // stays cached empty and is not tried again in this Load, so Value then shows those codes
        // as stored.
        QHash<QString, QString> &names = FNames[list];
        try {
            std::unique_ptr<TDataset> rows = db.OpenReadOnly(lookup.sql);
            const int key = rows->FieldIndex(lookup.keyColumn);
            const int name = rows->FieldIndex(lookup.nameColumn);
            if (key < 0 || name < 0)
                continue;
            for (int r = 0; r < rows->RecordCount(); ++r)
                names.insert(rows->ValueAt(r, key).toString(), rows->ValueAt(r, name).toString());
        } catch (const std::exception &) {
            // A list this database lacks names nothing: its codes are shown as stored.
        }
    }
}

QString THistoryNames::Table(const QString &table) const { return FTables.value(table, table); }

QString THistoryNames::Column(const QString &table, const QString &column) const
{
    return FColumns.value(Key(table, column), column);
}

QString THistoryNames::Value(const QString &table, const QString &column, const QString &value) const
{
    const auto lookup = FLookups.constFind(Key(table, column));
    // An empty value, a column without a look-up, a list not loaded, an unknown code or an empty
    // name all return the value unchanged. Otherwise "17" named "Dinas Kesehatan" gives "Dinas
    // Kesehatan (17)".
    if (value.isEmpty() || lookup == FLookups.constEnd())
        return value;
    const auto names = FNames.constFind(ListKey(lookup->sql, lookup->keyColumn, lookup->nameColumn));
    if (names == FNames.constEnd())
        return value;
    const auto name = names->constFind(value);
    if (name == names->constEnd() || name->isEmpty())
        return value;
    return *name + QStringLiteral(" (") + value + ')';
}

THistoryNames CatalogueHistoryNames()
{
    THistoryNames names;
    // Registers are added before document kinds, so a table named by both keeps the register's
    // caption.
    for (const TAssetRegister &reg : AssetRegisters()) {
        names.AddTable(reg.table, reg.screenCaption);
        names.AddFields(reg.table, RegisterFields(reg));
        for (const TRegisterColumn &c : reg.columns)
            names.AddColumn(reg.table, c.field, c.title);
    }
    for (const TDocumentKind *kind : DocumentKinds()) {
        names.AddTable(kind->table, kind->listCaption.isEmpty() ? kind->name : kind->listCaption);
        for (const TKindField &f : kind->fields)
            names.AddColumn(kind->table, f.column, f.label);
        for (const TDocumentColumn &c : kind->listColumns)
            names.AddColumn(kind->table, c.field, c.caption);
        for (const TDetailDesc &detail : kind->details) {
            const QString caption = detail.caption.isEmpty() ? QStringLiteral("Baris") : detail.caption;
            // A line table is captioned by its kind's caption, read back through Table after
            // AddTable set it, plus the detail's caption or "Baris", e.g. "Surat Masuk - Baris".
            names.AddTable(detail.table, names.Table(kind->table) + QStringLiteral(" - ") + caption);
            for (const TDocumentColumn &c : detail.gridColumns + detail.listColumns)
                names.AddColumn(detail.table, c.field, c.caption);
        }
    }
    return names;
}

QString THistoryNames::ShownText(const TDataset &list, int row, const QString &field) const
{
    // Reads a column of the row by name; the field asked for only chooses which columns are read.
    auto stored = [&list, row](const char *name) { return list.ValueAt(row, list.FieldIndex(name)).toString(); };
    if (field == QLatin1String("tabel"))
        return Table(stored("tabel"));
    if (field == QLatin1String("kolom"))
        return Column(stored("tabel"), stored("kolom"));
    if (field == QLatin1String("lama") || field == QLatin1String("baru"))
        return Value(stored("tabel"), stored("kolom"), stored(field == QLatin1String("lama") ? "lama" : "baru"));
    return QString();
}
