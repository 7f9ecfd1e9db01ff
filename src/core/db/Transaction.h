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

// The table of commit marks (see TTransaction::CommitChecked), made at login; marks older than
// a day, left by a connection lost after its COMMIT, are removed then.
void CreateCommitMarkTable(TConnection &connection);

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
    // Commits so that a connection lost during COMMIT leaves no doubt about the outcome. The
    // client cannot tell then whether the server committed, and repeating a save that went
    // through stores it twice. So a unique mark is written in the transaction first; when the
    // connection is lost during COMMIT, it is opened again and the mark looked for (waiting, if
    // the old session's COMMIT is still under way on the server, for it to end): found, the
    // transaction was committed and this returns normally; not found, it was not, and the
    // lost-connection error is raised as before, so repeating the work is safe. The mark is
    // removed again afterwards. Without the mark table (a database the login upgrade has not
    // reached yet) it commits as Commit does. A guard that joined a caller's transaction leaves
    // the commit to its owner.
    void CommitChecked();

private:
    TConnection *FConnection;
    bool FOwner;
    bool FDone = false;
};
