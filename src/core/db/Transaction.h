#pragma once
// A transaction guard: starts a transaction on the connection (unless one is already active, in
// which case the guard joins it and leaves commit and rollback to its owner) and rolls it back
// when the guard goes away without Commit.

#include "Connection.h"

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
