#pragma once
// A TCP relay between the program and the test server that can cut a connection at its next
// COMMIT, to show what the program does when the answer to a COMMIT never comes:
//  - ctAfterCommit: the COMMIT is passed on (the server commits) and the program's side of the
//    connection is cut before the server's answer reaches it;
//  - ctBeforeCommit: the connection is cut with the COMMIT held back (the server never sees it
//    and rolls the transaction back when it notices the connection gone).
// Everything else, later connections included, is relayed unchanged. The relay runs on threads of
// its own, so the program's blocking client calls on the test's thread go through it.

#include <QString>

#include <atomic>
#include <memory>

class TCuttingProxy {
public:
    enum NCut { ctNone, ctAfterCommit, ctBeforeCommit };

    // Listens on a free loopback port and relays to the server at host:port.
    TCuttingProxy(const QString &host, int port);
    ~TCuttingProxy();
    TCuttingProxy(const TCuttingProxy &) = delete;
    TCuttingProxy &operator=(const TCuttingProxy &) = delete;

    int Port() const;
    // Cuts the next connection that sends a COMMIT, in the given way (once).
    void CutAtNextCommit(NCut how);
    // How many connections were cut so far.
    int Cuts() const;

    struct TState; // shared with the relay's threads

private:
    std::shared_ptr<TState> FState;
};
