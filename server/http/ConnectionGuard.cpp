#include "ConnectionGuard.h"

#include "ApiResponse.h"
#include "HttpLog.h"

#include <QTcpSocket>

namespace {

// Once a request is refused for its size, the rest of it is read and
// dropped, so that the client, still sending, reads the refusal instead of
// a reset connection: until it has been quiet this long, and no more than
// this much, or for longer than a request may take.
constexpr std::chrono::milliseconds quietAfterRefusal{1000};
constexpr qint64 largestDiscard = 64 * 1024 * 1024;

} // namespace

ConnectionGuard::ConnectionGuard(QTcpSocket *socket, const ConnectionLimits &limits, std::function<void()> whenGone)
    : QObject(socket)
    , socket(socket)
    , limits(limits)
    , whenGone(std::move(whenGone))
{
    // The whole request must fit the socket's buffer, where the HTTP
    // server keeps it while it reads: one byte more shows it is too large.
    socket->setReadBufferSize(limits.largestRequest + 1);
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, &ConnectionGuard::expired);
    connect(socket, &QTcpSocket::readyRead, this, &ConnectionGuard::received);
    connect(socket, &QTcpSocket::bytesWritten, this, &ConnectionGuard::written);
    deadline.start(limits.requestTimeout);
}

ConnectionGuard::~ConnectionGuard()
{
    whenGone();
}

// Runs before the HTTP server reads the new bytes: what it has read of the
// request so far is no longer available, only what just came.
void ConnectionGuard::received()
{
    if (refused) {
        requestBytes += socket->readAll().size();
        if (requestBytes > largestDiscard || refusedUntil.hasExpired()) {
            socket->abort();
            socket->deleteLater();
        } else {
            deadline.start(quietAfterRefusal);
        }
        return;
    }
    if (!socket->isTransactionStarted()) {
        requestBytes = 0;
        deadline.start(limits.requestTimeout);
    }
    requestBytes += socket->bytesAvailable();
    if (requestBytes > limits.largestRequest)
        refuseTooLarge();
}

void ConnectionGuard::refuseTooLarge()
{
    qCWarning(lcHttp, "Refused a request of more than %lld bytes from %s", limits.largestRequest,
              qUtf8Printable(socket->peerAddress().toString()));
    refused = true;
    // The HTTP server stops reading this connection, and what it kept of
    // the request goes.
    disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    connect(socket, &QTcpSocket::readyRead, this, &ConnectionGuard::received);
    if (socket->isTransactionStarted())
        socket->commitTransaction();
    socket->readAll();
    socket->setReadBufferSize(0);
    socket->write(ApiResponse::tooLargeMessage());
    refusedUntil.setRemainingTime(limits.requestTimeout);
    deadline.start(quietAfterRefusal);
}

void ConnectionGuard::written()
{
    if (draining && isIdle())
        socket->disconnectFromHost();
}

void ConnectionGuard::expired()
{
    // An idle connection, or a refused one whose client went quiet, has
    // nothing more to send: it is closed politely, its answers delivered.
    const bool delivered = refused ? socket->bytesToWrite() == 0 : isIdle();
    if (!delivered && !refused)
        qCInfo(lcHttp, "Closed a connection from %s whose request was not complete in %lld ms",
               qUtf8Printable(socket->peerAddress().toString()), qint64(limits.requestTimeout.count()));
    if (delivered)
        socket->disconnectFromHost();
    else
        socket->abort();
    // The HTTP server lets go of a connection whose request it could not
    // parse without closing or deleting it: nothing but this deletes it.
    socket->deleteLater();
}

void ConnectionGuard::drain()
{
    draining = true;
    // A request that reached this machine but not yet this process is
    // read now, and answered before the connection closes.
    if (!refused)
        socket->waitForReadyRead(0);
    if (isIdle())
        socket->disconnectFromHost();
}

bool ConnectionGuard::isIdle() const
{
    return !refused && !socket->isTransactionStarted() && socket->bytesToWrite() == 0 && socket->bytesAvailable() == 0;
}
