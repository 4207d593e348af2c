/*
 * Accepts connections, offers each to passOn, and serves those nobody else took. A connection
 * served here is counted twice, in this listener's own count and in the table shared by address,
 * and the end of its guard gives both back through connectionGone. Draining relies on that count
 * reaching zero.
 */
#include "GuardedTcpServer.h"

#include "AddressConnections.h"
#include "ConnectionGuard.h"
#include "HttpLog.h"

#include <QTcpSocket>

#include <unistd.h>

GuardedTcpServer::GuardedTcpServer(const ConnectionLimits &limits, AddressConnections &connectionsByAddress,
                                   QObject *parent)
    : QTcpServer(parent)
    , limits(limits)
    , connectionsByAddress(connectionsByAddress)
{
}

GuardedTcpServer::~GuardedTcpServer()
{
    // Each guard reports its end here: they go while this is still whole,
    // and a server that goes no longer signals that it drained.
    draining = false;
    qDeleteAll(findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly));
}

void GuardedTcpServer::incomingConnection(qintptr descriptor)
{
    if (!passOn || !passOn(descriptor))
        take(descriptor);
}

void GuardedTcpServer::take(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        // The socket did not take the descriptor over, so deleting it leaves the descriptor open;
        // it is closed by hand.
        delete socket;
        ::close(int(descriptor));
        Q_EMIT connectionEnded();
        return;
    }
    const QHostAddress address = socket->peerAddress();
    if (!connectionsByAddress.take(address)) {
        qCWarning(lcHttp, "Refused a connection from %s, which has %d open already",
                  qUtf8Printable(address.toString()), limits.connectionsPerAddress);
        socket->abort();
        delete socket;
        Q_EMIT connectionEnded();
        return;
    }
    ++connections;
    // The guard connects to the socket before the HTTP server is given it, so its slot sees new
    // bytes first. The address is captured by value because the callback runs while the socket is
    // being destroyed.
    auto *guard = new ConnectionGuard(socket, limits, [this, address] { connectionGone(address); });
    // take can still be called after draining began, and such a connection was not there when
    // drain went through the guards.
    if (draining)
        guard->drain();
    addPendingConnection(socket);
}

void GuardedTcpServer::connectionGone(const QHostAddress &address)
{
    connectionsByAddress.release(address);
    Q_EMIT connectionEnded();
    if (--connections == 0 && draining)
        Q_EMIT drained();
}

void GuardedTcpServer::stopListening()
{
    close();
}

void GuardedTcpServer::drain()
{
    draining = true;
    close();
    qCInfo(lcHttp, "Stopped listening; %d connections to finish", connections);
    if (connections == 0) {
        // Queued, so that drained arrives after this call has returned, even with nothing to wait
        // for.
        QMetaObject::invokeMethod(this, &GuardedTcpServer::drained, Qt::QueuedConnection);
        return;
    }
    for (ConnectionGuard *guard : findChildren<ConnectionGuard *>())
        guard->drain();
}
