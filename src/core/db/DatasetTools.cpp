#include "DatasetTools.h"

#include "Connection.h"
#include "Dataset.h"
#include "KvDB.h"
#include "Transaction.h"

void DatasetAction(int kind, TDataset *dataset)
{
    if (!dataset)
        return;
    if (dataset->Editing())
        dataset->Post();
    if (dataset->Editing())
        return;
    switch (kind) {
    case daAppend:
        dataset->Append();
        break;
    case daInsert:
        dataset->Insert();
        break;
    case daEdit:
        if (!dataset->IsEmpty())
            dataset->Edit();
        break;
    case daDelete:
        if (!dataset->IsEmpty())
            dataset->Delete();
        break;
    default:
        break;
    }
}

void MoveRow(TDataset *dataset, const QString &tableName, int direction)
{
    if (!dataset || !dataset->Active())
        return;
    TConnection *con = dataset->Connection();
    const bool down = direction == 1;
    TKvDB *db = KvDB();
    const qint64 current = dataset->FieldByName("idx").AsInteger();
    const QVariant edge = db->GetValue(QString("select %1(idx) from ").arg(down ? "max" : "min") + tableName,
                                       ftLargeint, con);
    if (dataset->Editing() || dataset->RecordCount() <= 1 || current == edge.toLongLong())
        return;
    const QString cur = QString::number(current);
    QString neighbour;
    qlonglong neighbourIdx = 0;
    dataset->DisableControls();
    try {
        // Repeated whole when the server refuses it for another workstation's move at the same
        // time (both would take the same spare place).
        RetryOnConflict(con, [&] {
            TTransaction transaction(con);
            const QString spare = db->GetValue("select max(idx) + 1 from " + tableName, ftLargeint, con).toString();
            neighbour =
                db->GetValue(QString("select %1(idx) from %2 where idx %3 %4")
                                 .arg(down ? "min" : "max", tableName, down ? ">" : "<", cur),
                             ftLargeint, con)
                    .toString();
            auto update = [&](const QString &newIdx, const QString &oldIdx) {
                con->Exec("update " + tableName + " set idx = " + newIdx + " where idx = " + oldIdx);
            };
            update(spare, cur);
            update(cur, neighbour);
            update(neighbour, spare);
            transaction.Commit();
        });
        neighbourIdx = neighbour.toLongLong();
    } catch (...) {
        dataset->EnableControls();
        throw;
    }
    dataset->EnableControls();
    // The moved row now carries the neighbour's idx: put the cursor on it. (Refresh keeps the
    // position by key first; the search by idx makes the result independent of the key.)
    const int rowBefore = dataset->RecNo();
    db->RefreshDataset(dataset, 0);
    if (!dataset->Locate("idx", {neighbourIdx})) {
        dataset->SetRecNo(rowBefore);
        if (down)
            dataset->Next();
        else
            dataset->Prior();
    }
}
