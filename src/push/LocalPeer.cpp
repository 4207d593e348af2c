/*
 * Asks the kernel for the process and user at the other end of a local socket, through
 * SO_PEERCRED.
 */
#include "LocalPeer.h"

#include <QLocalSocket>

#include <sys/socket.h>

LocalPeer::LocalPeer(pid_t pid, uid_t uid)
    : pid(pid)
    , uid(uid)
{
}

std::optional<LocalPeer> LocalPeer::of(const QLocalSocket &socket)
{
    if (socket.state() != QLocalSocket::ConnectedState)
        return std::nullopt;
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // Another size than that of ucred would mean the fields were not filled as expected, so they
    // are not used.
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || size != sizeof credentials)
        return std::nullopt;
    return LocalPeer(credentials.pid, credentials.uid);
}
