#pragma once

#include "ConnectionLimits.h"

#include <QHostAddress>
#include <QTcpServer>

#include <functional>

class AddressConnections;

// The listening socket handed to Qt's HTTP server: it puts a
// ConnectionGuard on every connection before the HTTP server sees it,
// refuses connections past the limit for one address (counted with the
// other workers' listeners), and stops its connections gently.
class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT
public:
    GuardedTcpServer(const ConnectionLimits &limits, AddressConnections &connectionsByAddress,
                     QObject *parent = nullptr);
    ~GuardedTcpServer() override;

    // Takes no more connections; those taken go on.
    void stopListening();
    // Stops listening and closes each connection once it has no request
    // under way; drained follows when none is left.
    void drain();

    // Asked first about each connection this listener accepts: true when
    // the connection went to another listener to be served there.
    void setPassOn(std::function<bool(qintptr)> passOn) { this->passOn = std::move(passOn); }
    // Serves a connection, whichever listener accepted it.
    void take(qintptr descriptor);

Q_SIGNALS:
    void drained();
    // One of the connections taken ended, or was refused.
    void connectionEnded();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void connectionGone(const QHostAddress &address);

    ConnectionLimits limits;
    AddressConnections &connectionsByAddress;
    std::function<bool(qintptr)> passOn;
    int connections = 0;
    bool draining = false;
};
