#include "LeaderboardServer.h"

#include "ServerAllowances.h"

#include <QRandomGenerator>

namespace {

QDateTime now()
{
    return QDateTime::currentDateTimeUtc();
}

} // namespace

LeaderboardServer::LeaderboardServer(LeaderboardStorage &storage, const ServerOptions &options,
                                     ServerAllowances &allowances)
    : options(options)
    , players(storage, now)
    , boards(storage, now)
    , achievements(storage, now)
    , challenges(storage, now)
    , groups(storage, now, *QRandomGenerator::system())
    , gate(players, allowances)
    , api({storage, gate, players, boards, achievements, challenges, groups}, options.connections,
          allowances.connectionsByAddress)
{
}

quint16 LeaderboardServer::listen(QString *problem)
{
    return api.listen(options.address, options.port, problem);
}

bool LeaderboardServer::listenOn(qintptr descriptor, QString *problem)
{
    return api.listenOn(descriptor, problem);
}

