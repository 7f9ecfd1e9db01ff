#pragma once
// TDatasetLoader: reads a dataset's rows again without blocking the thread the dataset lives on.
// The statement runs on a worker thread over a connection of its own, opened with the same
// server, port, user, password and database as the dataset's connection (TConnection::Open
// gives it the same session setup). When the rows have arrived the dataset takes them over on
// its own thread (TDataset::TakeRows: filter and sort applied, the current row kept by key).
//
// Only the newest read counts: Start while a read runs supersedes it (its statement is stopped
// with KILL QUERY on the worker's session unless SetKillOnCancel(false), and its rows are
// dropped). A read is dropped as well when, before its rows arrive, the dataset is edited, or
// opened, refreshed or closed by other code. Destroying the loader stops a running read (a read
// not to be killed is given two seconds to end first) and waits for its thread.

#include <QObject>
#include <QString>

#include <list>
#include <memory>

class QThread;
class TDataset;

class TDatasetLoader : public QObject {
    Q_OBJECT
public:
    explicit TDatasetLoader(TDataset *dataset, QObject *parent = nullptr);
    ~TDatasetLoader() override;

    // Starts reading the dataset's statement (parameters replaced as Open does).
    void Start();
    // Stops the running read, if any; its rows are dropped.
    void Cancel();
    // A read has started and its rows have not been taken over, dropped or failed yet.
    bool Busy() const { return FCurrent != nullptr; }
    // The most rows a read keeps (0: all); a longer result is cut after that many rows, and
    // Truncated tells so until the next read is taken over.
    int MaxRows() const { return FMaxRows; }
    void SetMaxRows(int rows) { FMaxRows = rows; }
    bool Truncated() const { return FTruncated; }
    // Whether a superseded or cancelled read is stopped on the server (KILL QUERY, the default)
    // or left to end there by itself, its rows dropped. A kill that lands while the server is
    // opening the statement's tables can leave a table's triggers marked unreadable in the
    // server's table cache (later writes to that table fail until it leaves the cache), so
    // short reads that are superseded often are better left to finish.
    void SetKillOnCancel(bool value) { FKillOnCancel = value; }

signals:
    // The dataset has taken over the fresh rows.
    void loaded();
    // The read failed with the server's error (never sent for a superseded read).
    void failed(int code, const QString &message);

private:
    struct TRead;
    void Finished(const std::shared_ptr<TRead> &read);
    void Stop(const std::shared_ptr<TRead> &read, bool kill);
    void DatasetChangedElsewhere();

    TDataset *FDataset;
    std::shared_ptr<TRead> FCurrent;
    std::list<std::pair<QThread *, std::shared_ptr<TRead>>> FThreads;
    bool FTaking = false;
    int FMaxRows = 0;
    bool FTruncated = false;
    bool FKillOnCancel = true;
};
