#pragma once

#include "Achievements.h"
#include "ApiServer.h"
#include "Boards.h"
#include "Challenges.h"
#include "Groups.h"
#include "Players.h"
#include "RequestGate.h"
#include "ServerOptions.h"

class LeaderboardStorage;
struct ServerAllowances;

// quorrin-server put together: the rules over the storage, the HTTP API over
// the rules, the server's clock and random source. One serves a worker
// thread, on that thread's own storage; the allowances are the process's.
class LeaderboardServer
{
public:
    LeaderboardServer(LeaderboardStorage &storage, const ServerOptions &options, ServerAllowances &allowances);

    // Listens as the options say; the port, or 0 with the problem.
    quint16 listen(QString *problem);
    // Takes connections on a socket already listening (ApiServer::listenOn).
    bool listenOn(qintptr descriptor, QString *problem);
    // The listening socket, which stops the server gently.
    GuardedTcpServer &listener() { return api.listener(); }

private:
    const ServerOptions options;
    Players players;
    Boards boards;
    Achievements achievements;
    Challenges challenges;
    Groups groups;
    RequestGate gate;
    ApiServer api;
};
