#pragma once

#include "ConnectionLimits.h"

#include <QHash>
#include <QHostAddress>
#include <QTcpServer>

// The listening socket handed to Qt's HTTP server: it puts a
// ConnectionGuard on every connection before the HTTP server sees it,
// refuses connections past the limit for one address, and stops the
// server's connections gently.
class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit GuardedTcpServer(const ConnectionLimits &limits, QObject *parent = nullptr);
    ~GuardedTcpServer() override;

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
    QHash<QHostAddress, int> connectionsByAddress;
    int connections = 0;
    bool draining = false;
};
