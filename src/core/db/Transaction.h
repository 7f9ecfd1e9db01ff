#pragma once
// A transaction guard: starts a transaction on the connection (unless one is already active, in
// which case the guard joins it and leaves commit and rollback to its owner) and rolls it back
// when the guard goes away without Commit.

#include "Connection.h"
#include "util/Errors.h"

#include <QRandomGenerator>
#include <QThread>

// The server's code for a transaction it refused because of another one: a deadlock, and in a
// Galera cluster also a write of another node that reached the commit first. The server has
// rolled the whole transaction back; running it again is safe.
constexpr int ConflictErrorCode = 1213;
// How often RetryOnConflict tries a work unless told otherwise.
constexpr int ConflictAttempts = 5;

// Runs the work (which opens, fills and commits its own transaction, or is one statement
// outside a transaction) and runs it again when the server refuses it with ConflictErrorCode,
// up to the given number of times in all, so a refused save is repeated instead of reported as
// failed. Before each repetition it pauses a few milliseconds, longer after every refusal and
// at random, so that two workstations refused together do not meet again at once and a cluster
// node has applied the write that was preferred. Inside a transaction of a caller the work runs
// once: only the owner of a transaction can repeat it. Returns what the work returns; any other
// error, and the last refusal, reach the caller.
template <class TWork>
decltype(auto) RetryOnConflict(TConnection *connection, TWork &&work, int attempts = ConflictAttempts)
{
    const bool joined = connection->InTransaction();
    for (int attempt = 1;; ++attempt) {
        try {
            return work();
        } catch (const EDatabaseError &e) {
            if (joined || e.Code() != ConflictErrorCode || attempt >= attempts)
                throw;
        }
        QThread::msleep(QRandomGenerator::global()->bounded(10u * unsigned(attempt)) + 1);
    }
}

class TTransaction {
public:
    explicit TTransaction(TConnection *connection)
        : FConnection(connection), FOwner(!connection->InTransaction())
    {
        if (FOwner)
            FConnection->StartTransaction();
    }
    ~TTransaction()
    {
        if (FOwner && !FDone && FConnection->IsOpen()) {
            try {
                FConnection->Rollback();
            } catch (...) {
                // The connection may be gone; the server rolls back on its own then.
            }
        }
    }
    TTransaction(const TTransaction &) = delete;
    TTransaction &operator=(const TTransaction &) = delete;

    void Commit()
    {
        if (FOwner && !FDone)
            FConnection->Commit();
        FDone = true;
    }

private:
    TConnection *FConnection;
    bool FOwner;
    bool FDone = false;
};
