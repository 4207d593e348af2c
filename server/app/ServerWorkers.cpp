#include "ServerWorkers.h"

#include "LeaderboardStorage.h"
#include "ServerData.h"
#include "ServerWorker.h"

#include <QTcpServer>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>

ServerWorkers::ServerWorkers(const ServerOptions &options)
    : options(options)
    , allowances(options.rates.perAddressPerMinute, options.rates.perPlayerPerMinute, options.connections)
    , dealer(options.workers)
{
}

ServerWorkers::~ServerWorkers() = default;

quint16 ServerWorkers::start(QString *problem)
{
    std::vector<std::unique_ptr<LeaderboardStorage>> storages;
    for (int i = 0; i < options.workers; ++i) {
        storages.push_back(ServerData::open(options, problem));
        if (!storages.back())
            return 0;
    }
    // The socket is made listening once, here, and each worker takes a
    // descriptor of its own for it: the kernel keeps one queue of new
    // connections, and whichever worker is free takes the next, to serve
    // it or deal it to one with fewer. The socket stops listening when the
    // last worker closes its descriptor.
    QTcpServer opener;
    if (!opener.listen(options.address, options.port)) {
        *problem = QStringLiteral("cannot listen on %1:%2: %3")
                       .arg(options.address.toString())
                       .arg(options.port)
                       .arg(opener.errorString());
        return 0;
    }
    for (std::unique_ptr<LeaderboardStorage> &storage : storages) {
        if (dealer.inbox(int(workers.size())).wakeDescriptor() < 0) {
            *problem = QStringLiteral("cannot hand connections to a worker: the system gave no event descriptor");
            return 0;
        }
        const int descriptor = ::fcntl(int(opener.socketDescriptor()), F_DUPFD_CLOEXEC, 0);
        if (descriptor < 0) {
            *problem = QStringLiteral("cannot share the listening socket: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return 0;
        }
        workers.push_back(std::make_unique<ServerWorker>(std::move(storage), options, allowances, dealer,
                                                         int(workers.size()), descriptor));
        if (!workers.back()->begin(problem))
            return 0;
    }
    return opener.serverPort();
}

void ServerWorkers::lookForTheEnd()
{
    if (!std::all_of(workers.cbegin(), workers.cend(), [](const auto &worker) { return worker->hasEnded(); }))
        return;
    endLooker->stop();
    for (const auto &worker : workers)
        worker->join();
    Q_EMIT stopped();
}

void ServerWorkers::stop()
{
    if (stopping)
        return;
    stopping = true;
    // A worker still listening would take connections the others turned
    // away: none drains before all have stopped listening.
    for (const auto &worker : workers)
        worker->stopListening();
    for (const auto &worker : workers)
        worker->stop();
    // The workers end on their own threads; this thread looks until all have.
    endLooker = new QTimer(this);
    connect(endLooker, &QTimer::timeout, this, &ServerWorkers::lookForTheEnd);
    endLooker->start(10);
}
