#pragma once

#include "ConnectionLimits.h"

#include <QHostAddress>
#include <QTcpServer>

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

Q_SIGNALS:
    void drained();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void connectionGone(const QHostAddress &address);

    ConnectionLimits limits;
    AddressConnections &connectionsByAddress;
    int connections = 0;
    bool draining = false;
};
