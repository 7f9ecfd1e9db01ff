/*
 * Relays TCP connections from a free loopback port to a server, and can break one connection at
 * its next COMMIT. An accept thread starts one relay thread per accepted client, and each relay
 * opens its own connection to the server. All threads share one TState through a shared_ptr and
 * poll with 200 ms timeouts, so they notice the stopping flag. CutAtNextCommit arms the one-shot
 * cut field. The first relay that then sees a COMMIT clears it, counts the cut and breaks its
 * connection. The destructor sets stopping and joins every thread it finds.
 */
#include "CuttingProxy.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

// The lock guards only the threads vector. The flags and counters are atomics because the test
// thread and the relay threads touch them without the lock.
struct TCuttingProxy::TState {
    std::string host;
    int port = 0;
    int listener = -1;
    int listenPort = 0;
    std::atomic_bool stopping{false};
    std::atomic<int> cut{ctNone};
    std::atomic<int> cuts{0};
    std::mutex lock;
    std::vector<std::thread> threads;
};

namespace {

// Tries each address that getaddrinfo returns until one connects, closing each socket that fails.
// Returns -1 if the lookup fails or no address connects.
int ConnectToServer(const std::string &host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    int fd = -1;
    for (addrinfo *a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    return fd;
}

bool WriteAll(int fd, const char *data, size_t size)
{
    // send may take only part of the data, so the loop goes on from where it stopped. MSG_NOSIGNAL
    // makes a closed peer return an error instead of raising SIGPIPE.
    while (size > 0) {
        const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// A query packet of the client protocol whose text is COMMIT: the command byte 3 and the text.
bool HoldsCommit(const char *data, size_t size)
{
    static const char needle[] = "\x03" "COMMIT";
    const size_t length = sizeof needle - 1;
    // The search runs within one received chunk only, so a COMMIT whose bytes arrive split over
    // two recv calls is not matched.
    for (size_t i = 0; i + length <= size; ++i)
        if (std::memcmp(data + i, needle, length) == 0)
            return true;
    return false;
}

void Relay(const std::shared_ptr<TCuttingProxy::TState> &state, int client)
{
    // There is one server connection per client. If it cannot be made, the client is closed at
    // once and the relay thread ends.
    const int server = ConnectToServer(state->host, state->port);
    if (server < 0) {
        close(client);
        return;
    }
    char buffer[65536];
    while (!state->stopping) {
        if (client < 0) {
            // The client's side was cut after its COMMIT went on: the server's answer (or its
            // end) means the COMMIT is done, and the relay ends.
            pollfd fd{server, POLLIN, 0};
            const int ready = poll(&fd, 1, 200);
            // A poll error (-1) ends the relay here as well.
            if (ready != 0)
                break;
            continue;
        }
        pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (poll(fds, 2, 200) < 0)
            break;
        if (fds[0].revents) {
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            // The value is read once so that the test and the branch below use the same value.
            // Resetting it to ctNone makes the cut one-shot: later COMMITs pass unchanged.
            const int how = state->cut.load();
            if (how != TCuttingProxy::ctNone && HoldsCommit(buffer, size_t(n))) {
                state->cut = TCuttingProxy::ctNone;
                ++state->cuts;
                if (how == TCuttingProxy::ctBeforeCommit)
                    break; // neither side hears more; the server rolls back
                if (!WriteAll(server, buffer, size_t(n)))
                    break;
                // After the COMMIT has gone to the server, the client is closed and set to -1.
                // That sends the loop into the server-only wait above.
                shutdown(client, SHUT_RDWR);
                close(client);
                client = -1;
                continue;
            }
            if (!WriteAll(server, buffer, size_t(n)))
                break;
        }
        if (fds[1].revents) {
            const ssize_t n = recv(server, buffer, sizeof buffer, 0);
            if (n <= 0 || !WriteAll(client, buffer, size_t(n)))
                break;
        }
    }
    if (client >= 0)
        close(client);
    close(server);
}

} // namespace

// The socket is bound to port 0, so the system picks a free port, which getsockname then reads
// back.
TCuttingProxy::TCuttingProxy(const QString &host, int port) : FState(std::make_shared<TState>())
{
    FState->host = host.toStdString();
    FState->port = port;
    FState->listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(FState->listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
    listen(FState->listener, 16);
    socklen_t size = sizeof address;
    getsockname(FState->listener, reinterpret_cast<sockaddr *>(&address), &size);
    FState->listenPort = ntohs(address.sin_port);
    std::shared_ptr<TState> state = FState;
    // The lock is held while the accept thread is added. The accept thread takes the same lock
    // before it appends relay threads, so both never change the vector at once.
    std::lock_guard<std::mutex> guard(state->lock);
    state->threads.emplace_back([state] {
        while (!state->stopping) {
            pollfd fd{state->listener, POLLIN, 0};
            if (poll(&fd, 1, 200) <= 0)
                continue;
            const int client = accept(state->listener, nullptr, nullptr);
            if (client < 0)
                continue;
            std::lock_guard<std::mutex> inner(state->lock);
            state->threads.emplace_back([state, client] { Relay(state, client); });
        }
    });
}

TCuttingProxy::~TCuttingProxy()
{
    FState->stopping = true;
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> guard(FState->lock);
        threads.swap(FState->threads);
    }
    for (std::thread &t : threads)
        t.join();
    // Threads started after the swap (a connection accepted while stopping) end on their own.
    {
        std::lock_guard<std::mutex> guard(FState->lock);
        threads.swap(FState->threads);
    }
    for (std::thread &t : threads)
        t.join();
    close(FState->listener);
}

int TCuttingProxy::Port() const { return FState->listenPort; }

// Takes effect on the next COMMIT any relay reads, whichever connection that is.
void TCuttingProxy::CutAtNextCommit(NCut how) { FState->cut = how; }

int TCuttingProxy::Cuts() const { return FState->cuts; }
