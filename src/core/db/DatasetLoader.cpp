#include "DatasetLoader.h"

#include "ClientColumns.h"

#include "Connection.h"
#include "Dataset.h"
#include "DatasetRows.h"
#include "util/Errors.h"

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>

// One read: what the worker needs to connect and run, and what it brings back. The worker
// thread and the loader share it; the loader reads the result only after the thread finished.
struct TDatasetLoader::TRead {
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString database;
    QString sql;
    std::shared_ptr<const TClientColumns> client; // the dataset's client columns, filled by the worker
    int maxRows = 0;
    QByteArray filter; // the dataset's upper-cased keyword filter when the read started (empty: none)
    std::atomic_bool cancel{false};
    std::atomic<quint64> sessionId{0}; // the worker connection's server thread id, for KILL
    // The result's columns have arrived (the server sends them with its first buffer of rows, a
    // small result whole at the end): the statement's tables are open, and a KILL no longer
    // falls into the server reading a table's triggers.
    std::atomic_bool resultBegun{false};
    TDatasetRows rows;
    bool failed = false;
    int errorCode = 0;
    QString errorMessage;
};

TDatasetLoader::TDatasetLoader(TDataset *dataset, QObject *parent) : QObject(parent), FDataset(dataset)
{
    // Rows from before an edit, or from before another open, refresh or close, are stale.
    connect(dataset, &TDataset::afterOpen, this, [this] { DatasetChangedElsewhere(); });
    connect(dataset, &TDataset::afterRefresh, this, [this] { DatasetChangedElsewhere(); });
    connect(dataset, &TDataset::afterClose, this, [this] { DatasetChangedElsewhere(); });
    connect(dataset, &TDataset::stateChanged, this, [this](NDatasetState state) {
        if ((state == dsEdit || state == dsInsert) && !FTaking)
            Cancel();
    });
}

TDatasetLoader::~TDatasetLoader()
{
    // A read is killed once its result has begun. One that is not to be killed gets a moment to
    // end by itself, and so does one whose result has not begun; one still running after that
    // (held up on the server, by a lock for instance) is killed all the same, so that closing a
    // window never waits for the server.
    for (auto &[thread, read] : FThreads) {
        Stop(read, FKillOnCancel);
        const QDeadlineTimer patience(2000);
        while (!thread->wait(QDeadlineTimer(10))) {
            if (patience.hasExpired() || (FKillOnCancel && read->resultBegun)) {
                Kill(read);
                break;
            }
        }
        thread->wait();
        delete thread;
    }
}

void TDatasetLoader::Start()
{
    Cancel();
    TConnection *con = FDataset->Connection();
    if (!con)
        return;
    auto read = std::make_shared<TRead>();
    read->host = con->HostName();
    read->port = con->Port();
    read->user = con->User();
    read->password = con->Password();
    read->database = con->Database();
    // A capped read asks the server for one row more than it keeps: enough to know that the list
    // is longer, without the server sending all the rest.
    const QString sql = FDataset->ExpandedSQL();
    const QString limited = FMaxRows > 0 ? FirstRowsStatement(sql, FMaxRows + 1) : QString();
    read->sql = limited.isEmpty() ? sql : limited;
    read->maxRows = FMaxRows;
    read->client = FDataset->ClientColumns();
    if (FDataset->Filtered() && !FDataset->FilterText().trimmed().isEmpty())
        read->filter = FDataset->FilterText().toUpper().toUtf8();
    const bool kill = FKillOnCancel;
    QThread *thread = QThread::create([this, read, kill] {
        try {
            TConnection worker;
            worker.SetHostName(read->host);
            worker.SetPort(read->port);
            worker.SetUser(read->user);
            worker.SetPassword(read->password);
            worker.SetDatabase(read->database);
            worker.Open();
            // The id is published before the cancel flag is looked at: a Stop that comes later
            // finds it and kills the statement.
            read->sessionId = worker.ThreadId();
            if (read->cancel)
                return;
            // A read stopped before its result began was not killed then (its tables may still
            // have been being opened); it is killed now that they are open, from the loader's
            // thread, which owns the connection the KILL goes over.
            const auto resultBegun = [this, read, kill] {
                read->resultBegun = true;
                if (kill && read->cancel)
                    QMetaObject::invokeMethod(this, [this, read] { Kill(read); }, Qt::QueuedConnection);
            };
            read->rows = FetchDatasetRows(worker, read->sql, &read->cancel, read->maxRows, resultBegun, read->client.get());
            // The rows that match the filter are found here too: taken over with the same
            // filter text, they need no search on the dataset's thread.
            if (!read->filter.isEmpty() && !read->rows.cancelled) {
                read->rows.matches = read->rows.store.Matching(read->filter);
                read->rows.matchedText = read->filter;
            }
        } catch (const EDatabaseError &e) {
            read->failed = true;
            read->errorCode = e.Code();
            read->errorMessage = e.Message();
        } catch (const std::exception &e) {
            read->failed = true;
            read->errorMessage = QString::fromUtf8(e.what());
        }
    });
    thread->setObjectName(QStringLiteral("dataset re-read"));
    FThreads.emplace_back(thread, read);
    // finished is sent from the worker thread; the handler runs here, on the loader's thread.
    connect(thread, &QThread::finished, this, [this, thread, read] {
        for (auto it = FThreads.begin(); it != FThreads.end(); ++it)
            if (it->first == thread) {
                FThreads.erase(it);
                break;
            }
        thread->deleteLater();
        Finished(read);
    });
    FCurrent = read;
    thread->start();
}

void TDatasetLoader::Cancel()
{
    if (!FCurrent)
        return;
    Stop(FCurrent, FKillOnCancel);
    FCurrent.reset();
}

void TDatasetLoader::Stop(const std::shared_ptr<TRead> &read, bool kill)
{
    // The cancel flag is set before resultBegun is looked at, and the worker sets resultBegun
    // before it looks at the cancel flag: a read whose result has not begun here sees the flag
    // as soon as its columns arrive, and has it killed then.
    read->cancel = true;
    if (kill && read->resultBegun)
        Kill(read);
}

void TDatasetLoader::Kill(const std::shared_ptr<TRead> &read)
{
    const quint64 session = read->sessionId;
    TConnection *con = FDataset->Connection();
    if (session == 0 || !con || !con->IsOpen())
        return;
    try {
        con->Exec(QStringLiteral("KILL QUERY %1").arg(session));
    } catch (const std::exception &) {
        // The worker's statement has already ended (or its session is gone): nothing to stop.
    }
}

void TDatasetLoader::Finished(const std::shared_ptr<TRead> &read)
{
    if (read != FCurrent)
        return; // superseded or cancelled
    FCurrent.reset();
    if (read->failed) {
        emit failed(read->errorCode, read->errorMessage);
        return;
    }
    if (read->rows.cancelled || FDataset->Editing())
        return;
    // This runs from the event loop: nothing may unwind into Qt, so a failure is reported.
    FTaking = true;
    FTruncated = read->rows.truncated;
    try {
        FDataset->TakeRows(std::move(read->rows));
    } catch (const EDatabaseError &e) {
        FTaking = false;
        emit failed(e.Code(), e.Message());
        return;
    } catch (const std::exception &e) {
        FTaking = false;
        emit failed(0, QString::fromUtf8(e.what()));
        return;
    }
    FTaking = false;
    emit loaded();
}

void TDatasetLoader::DatasetChangedElsewhere()
{
    if (FTaking)
        return;
    Cancel();
    FTruncated = false;
}
