#include "ServerWorker.h"

#include "GuardedTcpServer.h"
#include "LeaderboardServer.h"
#include "LeaderboardStorage.h"

#include <unistd.h>

ServerWorker::ServerWorker(std::unique_ptr<LeaderboardStorage> storage, const ServerOptions &options,
                           ServerAllowances &allowances, qintptr descriptor)
    : storage(std::move(storage))
    , options(options)
    , allowances(allowances)
    , descriptor(descriptor)
{
}

ServerWorker::~ServerWorker()
{
    quit();
    wait();
}

bool ServerWorker::begin(QString *problem)
{
    start();
    std::unique_lock lock(mutex);
    readied.wait(lock, [this] { return ready; });
    if (!serving)
        *problem = this->problem;
    return serving;
}

void ServerWorker::stopListening()
{
    QMetaObject::invokeMethod(listener, "stopListening", Qt::BlockingQueuedConnection);
}

void ServerWorker::stop()
{
    QMetaObject::invokeMethod(listener, "drain", Qt::QueuedConnection);
}

void ServerWorker::run()
{
    // Made here, so that its sockets and timers belong to this thread.
    LeaderboardServer server(*storage, options, allowances);
    QString why;
    const bool listening = server.listenOn(descriptor, &why);
    if (!listening)
        ::close(int(descriptor));
    connect(&server.listener(), &GuardedTcpServer::drained, this, [this] { quit(); }, Qt::DirectConnection);
    {
        const std::lock_guard lock(mutex);
        ready = true;
        serving = listening;
        problem = why;
        listener = &server.listener();
    }
    readied.notify_all();
    if (listening)
        exec();
}
