#pragma once

#include "ConnectionLimits.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class QTcpSocket;

// Watches one connection from the moment it is accepted, ahead of Qt's HTTP
// server, which reads it after this guard: a request past the size limit is
// answered 413 and read no further; a request still incomplete at the
// deadline, or a connection idle that long, is closed. A request under way
// is one the HTTP server has begun and not finished (its read transaction
// is open). The guard is the socket's child and goes with it.
class ConnectionGuard : public QObject
{
    Q_OBJECT
public:
    ConnectionGuard(QTcpSocket *socket, const ConnectionLimits &limits, std::function<void()> whenGone);
    ~ConnectionGuard() override;

    // The server is stopping: the connection closes as soon as it has no
    // request under way and its answers are sent.
    void drain();

private:
    void received();
    void written();
    void expired();
    void refuseTooLarge();
    bool isIdle() const;

    QTcpSocket *socket;
    ConnectionLimits limits;
    std::function<void()> whenGone;
    QTimer deadline;
    QDeadlineTimer refusedUntil;
    qint64 requestBytes = 0;
    bool draining = false;
    bool refused = false;
};
