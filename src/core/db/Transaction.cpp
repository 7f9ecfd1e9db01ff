#include "Transaction.h"

#include "DatasetRows.h"

#include <QUuid>

namespace {

// The server's code for a table that does not exist.
constexpr int NoSuchTableCode = 1146;

QString FirstValue(TConnection &connection, const QString &sql)
{
    const TDatasetRows rows = FetchDatasetRows(connection, sql);
    if (rows.store.Count() == 0 || rows.fields.empty())
        return QString();
    bool isNull = false;
    const QByteArrayView value = rows.store.Value(0, 0, &isNull);
    return isNull ? QString() : QString::fromUtf8(value);
}

// After a connection lost during COMMIT: whether the mark, and so the transaction, was committed.
// A locking read of the mark waits for a COMMIT the old session may still be running; in a
// cluster the node first applies every write it has been sent.
bool MarkCommitted(TConnection &connection, const QString &mark)
{
    connection.Reconnect();
    QString syncWait;
    try {
        syncWait = FirstValue(connection, QStringLiteral("SELECT @@SESSION.wsrep_sync_wait"));
        connection.Exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    } catch (const EDatabaseError &) {
        syncWait.clear(); // not a cluster node
    }
    const QString found = FirstValue(connection, QStringLiteral("SELECT COUNT(*) FROM tanda_simpan WHERE tanda = '") +
                                                     mark + QStringLiteral("' LOCK IN SHARE MODE"));
    if (!syncWait.isEmpty())
        connection.Exec(QStringLiteral("SET SESSION wsrep_sync_wait = ") + syncWait);
    return found.toInt() > 0;
}

} // namespace

void CreateCommitMarkTable(TConnection &connection)
{
    connection.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS `tanda_simpan` (\n"
                                   "  `tanda` CHAR(32) NOT NULL,\n"
                                   "  `waktu` DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
                                   "  PRIMARY KEY (`tanda`)\n"
                                   ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
    connection.Exec(QStringLiteral("DELETE FROM `tanda_simpan` WHERE `waktu` < NOW() - INTERVAL 1 DAY"));
}

void TTransaction::CommitChecked()
{
    if (!FOwner || FDone) {
        Commit();
        return;
    }
    const QString mark = QUuid::createUuid().toString(QUuid::Id128);
    bool marked = true;
    try {
        FConnection->Exec(QStringLiteral("INSERT INTO tanda_simpan (tanda) VALUES ('") + mark + QStringLiteral("')"));
    } catch (const EDatabaseError &e) {
        if (e.Code() != NoSuchTableCode)
            throw;
        marked = false; // the failed statement alone is undone; the transaction goes on
    }
    try {
        Commit();
    } catch (const EDatabaseError &e) {
        if (!marked || !IsConnectionLostCode(e.Code()))
            throw;
        FDone = true; // whatever happened, the old session's transaction is over
        bool committed = false;
        try {
            committed = MarkCommitted(*FConnection, mark);
        } catch (const EDatabaseError &) {
            throw e; // still no answer: the save is reported as failed, as before
        }
        if (!committed)
            throw;
    }
    if (marked) {
        try {
            FConnection->Exec(QStringLiteral("DELETE FROM tanda_simpan WHERE tanda = '") + mark + QStringLiteral("'"));
        } catch (const EDatabaseError &) {
            // Left for the clean-up at the next login.
        }
    }
}
