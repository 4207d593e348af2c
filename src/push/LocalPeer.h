#pragma once

#include <optional>

#include <sys/types.h>

class QLocalSocket;

// The process at the other end of a connected local socket, as the kernel
// saw it when the connection was made: it cannot be claimed by the peer.
class LocalPeer
{
public:
    // None when the socket is not connected or the kernel does not say.
    static std::optional<LocalPeer> of(const QLocalSocket &socket);

    pid_t processId() const { return pid; }
    uid_t userId() const { return uid; }

private:
    LocalPeer(pid_t pid, uid_t uid);

    pid_t pid;
    uid_t uid;
};
