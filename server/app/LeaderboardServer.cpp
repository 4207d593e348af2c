#include "LeaderboardServer.h"

#include "GuardedTcpServer.h"
#include "ServerLog.h"

#include <QRandomGenerator>

namespace {

QDateTime now()
{
    return QDateTime::currentDateTimeUtc();
}

} // namespace

LeaderboardServer::LeaderboardServer(LeaderboardStorage &storage, const ServerOptions &options)
    : options(options)
    , players(storage, now)
    , boards(storage, now)
    , achievements(storage, now)
    , challenges(storage, now)
    , groups(storage, now, *QRandomGenerator::system())
    , gate(players, options.rates)
    , api({storage, gate, players, boards, achievements, challenges, groups}, options.connections)
{
}

quint16 LeaderboardServer::listen(QString *problem)
{
    return api.listen(options.address, options.port, problem);
}

void LeaderboardServer::stop(const std::function<void()> &whenDone)
{
    QObject::connect(&api.listener(), &GuardedTcpServer::drained, whenDone);
    api.listener().drain();
}
