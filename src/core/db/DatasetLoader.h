#pragma once
// TDatasetLoader: reads a dataset's rows again without blocking the thread the dataset lives on.
// The statement runs on a worker thread over a connection of its own, opened with the same
// server, port, user, password and database as the dataset's connection (TConnection::Open
// gives it the same session setup). When the rows have arrived the dataset takes them over on
// its own thread (TDataset::TakeRows: filter and sort applied, the current row kept by key).
//
// Only the newest read counts: Start while a read runs supersedes it (its statement is stopped
// with KILL QUERY on the worker's session unless SetKillOnCancel(false), and its rows are
// dropped). The kill is sent only once the statement's result has begun, never while the server
// may still be opening its tables: a kill that lands while the server reads a table's triggers
// leaves them marked broken in the server's table cache, and every later write to that table
// fails ("Trigger ... has an error in its body") until the table leaves the cache. A read
// stopped earlier is killed as soon as its result begins. A read is dropped as well when, before
// its rows arrive, the dataset is edited, or opened, refreshed or closed by other code.
// Destroying the loader stops a running read (a read not to be killed, or whose result has not
// begun, is given two seconds to end first) and waits for its thread.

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
    // or left to end there by itself, its rows dropped (for short reads the kill saves nothing).
    void SetKillOnCancel(bool value) { FKillOnCancel = value; }

signals:
    // The dataset has taken over the fresh rows.
    void loaded();
    // The read failed with the server's error (never sent for a superseded read).
    void failed(int code, const QString &message);

private:
    struct TRead;
    void Finished(const std::shared_ptr<TRead> &read);
    // Marks the read cancelled; with kill, also stops its statement on the server once its
    // result has begun (the worker of a read whose result has not begun asks for the kill when
    // it does).
    void Stop(const std::shared_ptr<TRead> &read, bool kill);
    // KILL QUERY on the read's session, whatever the statement is doing.
    void Kill(const std::shared_ptr<TRead> &read);
    void DatasetChangedElsewhere();

    TDataset *FDataset;
    std::shared_ptr<TRead> FCurrent;
    std::list<std::pair<QThread *, std::shared_ptr<TRead>>> FThreads;
    bool FTaking = false;
    int FMaxRows = 0;
    bool FTruncated = false;
    bool FKillOnCancel = true;
};
