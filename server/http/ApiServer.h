#pragma once

#include "ConnectionLimits.h"
#include "PlayerRoutes.h"
#include "ProgressRoutes.h"
#include "ScoreRoutes.h"

#include <QHostAddress>
#include <QHttpServer>

class AddressConnections;
class GuardedTcpServer;

// The leaderboard service's HTTP API on Qt's HTTP server: every route, the
// health check, JSON for whatever has no route, and the listening socket
// whose connections are guarded.
class ApiServer
{
public:
    ApiServer(const ServiceDesk &desk, const ConnectionLimits &limits, AddressConnections &connectionsByAddress);

    // The port listened on (the one chosen when 0 was asked for), or 0 with
    // the problem.
    quint16 listen(const QHostAddress &address, quint16 port, QString *problem);
    // Takes connections on a socket already listening, the descriptor its
    // own from now on; false with the problem.
    bool listenOn(qintptr descriptor, QString *problem);
    // The listening socket: it stops the server's connections gently
    // (GuardedTcpServer::drain).
    GuardedTcpServer &listener() { return *tcpServer; }

private:
    QHttpServerResponse health();

    ServiceDesk desk;
    QHttpServer server;
    GuardedTcpServer *tcpServer;
    PlayerRoutes playerRoutes;
    ScoreRoutes scoreRoutes;
    ProgressRoutes progressRoutes;
};
