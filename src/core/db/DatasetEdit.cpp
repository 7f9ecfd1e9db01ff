// TDataset: editing, posting and deleting rows.
#include "Connection.h"
#include "Dataset.h"
#include "SqlLiteral.h"
#include "Transaction.h"
#include "util/Errors.h"

static void Refuse(const QString &what)
{
    throw EDatabaseError(0, what);
}

void TDataset::CheckBrowseMode()
{
    if (Editing())
        Post();
}

void TDataset::Edit()
{
    if (!Active())
        Refuse(QStringLiteral("Dataset belum dibuka"));
    if (Editing())
        return;
    if (FReadOnly)
        Refuse(QStringLiteral("Dataset hanya dapat dibaca"));
    if (FCurrent < 0)
        Refuse(QStringLiteral("Dataset masih kosong"));
    FOldData = FRows.Saved(FView[size_t(FCurrent)]);
    SetState(dsEdit);
}

void TDataset::Insert() { InsertRecord(false); }

void TDataset::Append() { InsertRecord(true); }

void TDataset::InsertRecord(bool atEnd)
{
    if (!Active())
        Refuse(QStringLiteral("Dataset belum dibuka"));
    if (FReadOnly)
        Refuse(QStringLiteral("Dataset hanya dapat dibaca"));
    CheckBrowseMode();
    // A new record before the current one goes before it in the loaded order too, so a later
    // re-filter keeps it in place; without a current row, or for Append, it goes at the end.
    const bool last = atEnd || FCurrent < 0;
    const int row = last ? int(FView.size()) : FCurrent;
    const int ri = last ? FRows.Count() : FView[size_t(FCurrent)];
    for (int &v : FView)
        if (v >= ri)
            ++v;
    FRows.InsertEmpty(ri);
    FRows.SetSerial(ri, FNextSerial++);
    FView.insert(FView.begin() + row, ri);
    FRowBeforeInsert = FCurrent;
    FInsertedRecord = ri;
    FOldData.clear();
    if (!ControlsDisabled())
        emit rowInserted(row);
    SetState(dsInsert);
    FCurrent = -1;
    SetCurrentRow(row, true);
}

void TDataset::Cancel()
{
    if (!Editing())
        return;
    if (FState == dsInsert) {
        const int row = FCurrent;
        const int back = FRowBeforeInsert;
        RemoveRecord(FInsertedRecord);
        FInsertedRecord = -1;
        if (!ControlsDisabled())
            emit rowRemoved(row);
        FState = dsBrowse;
        FCurrent = -1;
        int target = back;
        if (target >= int(FView.size()))
            target = int(FView.size()) - 1;
        if (target < 0 && !FView.empty())
            target = 0;
        SetCurrentRow(target, true);
        if (!ControlsDisabled())
            emit stateChanged(FState);
    } else {
        const int ri = FView[size_t(FCurrent)];
        FRows.Restore(ri, FOldData);
        FOldData.clear();
        SetState(dsBrowse);
        if (!ControlsDisabled()) {
            emit rowUpdated(FCurrent);
            emit dataChanged(nullptr);
        }
    }
    emit afterCancel();
}

void TDataset::RemoveRecord(int recordIndex)
{
    FRows.Erase(recordIndex);
    std::vector<int> view;
    view.reserve(FView.size());
    for (int v : FView) {
        if (v == recordIndex)
            continue;
        view.push_back(v > recordIndex ? v - 1 : v);
    }
    FView.swap(view);
}

// Statements for a query over one table without an update object: every column that comes
// from that table is written; the row is found by its primary key, or by all its columns.
void TDataset::AutoStatements(QString &insertSql, QString &modifySql, QString &deleteSql) const
{
    QString table, alias;
    QList<const TField *> cols;
    for (const auto &f : FFields) {
        if (f->FTableName.isEmpty() || f->FOriginName.isEmpty())
            continue; // computed column
        if (table.isEmpty()) {
            table = f->FTableName;
            alias = f->FTableAlias;
        } else if (table != f->FTableName || alias != f->FTableAlias) {
            Refuse(QStringLiteral("Dataset menggabungkan beberapa tabel dan tidak memiliki perintah penyimpanan"));
        }
        cols << f.get();
    }
    if (table.isEmpty())
        Refuse(QStringLiteral("Dataset tidak memiliki tabel untuk disimpan"));
    auto quoteName = [](const QString &name) { return '`' + QString(name).replace('`', "``") + '`'; };
    QList<const TField *> keys;
    for (const TField *f : cols)
        if (f->FPrimaryKey)
            keys << f;
    if (keys.isEmpty())
        keys = cols;
    QStringList where;
    for (const TField *f : keys)
        where << quoteName(f->FOriginName) + " <=> :OLD_" + f->FName;
    QStringList names, values, sets;
    for (const TField *f : cols) {
        // A new row names only the columns it has values for, so the server fills in its
        // defaults and numbers an auto-increment key.
        if (FState != dsInsert || !f->IsNull()) {
            names << quoteName(f->FOriginName);
            values << ":" + f->FName;
        }
        sets << quoteName(f->FOriginName) + " = :" + f->FName;
    }
    insertSql = "INSERT INTO " + quoteName(table) + " (" + names.join(", ") + ") VALUES (" + values.join(", ") + ")";
    if (names.isEmpty())
        insertSql = "INSERT INTO " + quoteName(table) + " () VALUES ()";
    modifySql = "UPDATE " + quoteName(table) + " SET " + sets.join(", ") + " WHERE " + where.join(" AND ");
    deleteSql = "DELETE FROM " + quoteName(table) + " WHERE " + where.join(" AND ") + " LIMIT 1";
}

QString TDataset::BuildStatement(const QString &sql) const
{
    return ReplaceParams(sql, [this](const QString &name, QString &literal) {
        bool old = false;
        QString fieldName = name;
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive) && !FindField(name)) {
            old = true;
            fieldName = name.mid(4);
        }
        const TField *f = FindField(fieldName);
        if (!f) {
            auto it = FParams.constFind(name.toLower());
            if (it == FParams.constEnd())
                return false;
            literal = VariantLiteral(*it);
            return true;
        }
        bool isNull = true;
        const QByteArray raw = old ? OldRaw(f->FIndex, &isNull) : CurrentRaw(f->FIndex, &isNull);
        literal = FieldLiteral(f->FDataType, raw, isNull);
        return true;
    });
}

void TDataset::Post()
{
    if (!Editing())
        return;
    emit beforePost(); // a handler may throw to stop the post; the state stays as it is
    const int row = FCurrent;
    const int ri = FView[size_t(row)];
    if (!FCachedUpdates) {
        if (!FConnection)
            Refuse(QStringLiteral("Dataset tidak memiliki koneksi"));
        QString insertSql = FUpdate.InsertSQL, modifySql = FUpdate.ModifySQL, deleteSql = FUpdate.DeleteSQL;
        if (!HasUpdateObject())
            AutoStatements(insertSql, modifySql, deleteSql);
        const QString sql = FState == dsInsert ? insertSql : modifySql;
        if (sql.trimmed().isEmpty())
            Refuse(QStringLiteral("Dataset tidak memiliki perintah untuk menyimpan baris ini"));
        const QString statement = BuildStatement(sql);
        quint64 id = 0;
        if (FState == dsInsert) {
            // A new row in a transaction of its own, committed so that a connection lost during
            // the COMMIT does not leave the row stored while the post is reported as failed (and
            // stored again by the next try).
            RetryOnConflict(FConnection, [&] {
                TTransaction transaction(FConnection);
                FConnection->Exec(statement);
                id = FConnection->LastInsertId();
                transaction.CommitChecked();
            });
        } else {
            RetryOnConflict(FConnection, [&] { return FConnection->Exec(statement); });
        }
        if (FState == dsInsert) {
            if (id != 0)
                for (const auto &f : FFields)
                    if (f->FAutoIncrement && f->IsNull()) {
                        SetCurrentRaw(f->FIndex, QByteArray::number(id), false);
                        break;
                    }
        }
        if (!FUpdate.RefreshSQL.trimmed().isEmpty())
            ReloadPostedRow(ri);
    }
    FOldData.clear();
    FInsertedRecord = -1;
    SetState(dsBrowse);
    if (!ControlsDisabled()) {
        emit rowUpdated(row);
        emit dataChanged(nullptr);
    }
    emit afterPost();
}

// Runs the refresh statement and takes the row with the posted row's key into the record.
void TDataset::ReloadPostedRow(int recordIndex)
{
    TDataset fresh(FConnection);
    fresh.SetSQL(BuildStatement(FUpdate.RefreshSQL));
    fresh.SetClientColumns(FClientColumns);
    QStringList keyNames;
    for (int k : KeyFieldIndexes())
        keyNames << FFields[size_t(k)]->FName;
    fresh.Open();
    const QList<QByteArray> key = KeyOf(recordIndex);
    int found = -1;
    if (fresh.RecordCount() == 1 && key.isEmpty())
        found = 0;
    for (int r = 0; found < 0 && r < fresh.RecordCount() && !key.isEmpty(); ++r) {
        bool match = true;
        for (int k = 0; match && k < keyNames.size(); ++k) {
            const int fi = fresh.FieldIndex(keyNames[k]);
            match = fi >= 0 && fresh.RawValue(r, fi) == key[k];
        }
        if (match)
            found = r;
    }
    if (found < 0)
        return; // the row no longer matches the list: keep what was posted
    const int n = FieldCount();
    std::vector<std::optional<QByteArray>> values(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int fi = fresh.FieldIndex(FFields[size_t(i)]->FName);
        bool isNull = true;
        const QByteArray value = fi >= 0 ? fresh.RawValue(found, fi) : FRows.Value(recordIndex, i, &isNull).toByteArray();
        if (fi >= 0)
            isNull = fresh.IsNullAt(found, fi);
        if (!isNull)
            values[size_t(i)] = value;
    }
    FRows.SetValues(recordIndex, values);
}

void TDataset::Delete()
{
    if (!Active())
        Refuse(QStringLiteral("Dataset belum dibuka"));
    if (FReadOnly)
        Refuse(QStringLiteral("Dataset hanya dapat dibaca"));
    if (FState == dsInsert) {
        Cancel();
        return;
    }
    if (FState == dsEdit)
        Cancel();
    if (FCurrent < 0)
        Refuse(QStringLiteral("Dataset masih kosong"));
    emit beforeDelete();
    const int row = FCurrent;
    const int ri = FView[size_t(row)];
    if (!FCachedUpdates) {
        if (!FConnection)
            Refuse(QStringLiteral("Dataset tidak memiliki koneksi"));
        QString insertSql = FUpdate.InsertSQL, modifySql = FUpdate.ModifySQL, deleteSql = FUpdate.DeleteSQL;
        if (!HasUpdateObject())
            AutoStatements(insertSql, modifySql, deleteSql);
        if (deleteSql.trimmed().isEmpty())
            Refuse(QStringLiteral("Dataset tidak memiliki perintah untuk menghapus baris ini"));
        const QString statement = BuildStatement(deleteSql);
        RetryOnConflict(FConnection, [&] { return FConnection->Exec(statement); });
    }
    RemoveRecord(ri);
    // No current row while the listeners hear of the removal: the old index may now be past the
    // end of the shown rows.
    FCurrent = -1;
    if (!ControlsDisabled())
        emit rowRemoved(row);
    SetCurrentRow(FView.empty() ? -1 : qMin(row, int(FView.size()) - 1), true);
    emit afterDelete();
}
