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

// quorrin-server put together: the rules over the storage, the HTTP API over
// the rules, the server's clock and random source.
class LeaderboardServer
{
public:
    LeaderboardServer(LeaderboardStorage &storage, const ServerOptions &options);

    // Listens as the options say; the port, or 0 with the problem.
    quint16 listen(QString *problem);
    // Finishes the requests taken, then calls whenDone.
    void stop(const std::function<void()> &whenDone);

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
