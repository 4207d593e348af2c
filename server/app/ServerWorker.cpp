#include "ServerWorker.h"

#include "GuardedTcpServer.h"
#include "LeaderboardServer.h"
#include "LeaderboardStorage.h"

#include <QEventLoop>

#include <unistd.h>

ServerWorker::ServerWorker(std::unique_ptr<LeaderboardStorage> storage, const ServerOptions &options,
                           ServerAllowances &allowances, qintptr descriptor, QObject *whenEnded,
                           const char *endedMethod)
    : storage(std::move(storage))
    , options(options)
    , allowances(allowances)
    , descriptor(descriptor)
    , whenEnded(whenEnded)
    , endedMethod(endedMethod)
{
}

ServerWorker::~ServerWorker()
{
    if (!thread.joinable())
        return;
    {
        // Held while posting, so the loop cannot go meanwhile.
        const std::lock_guard lock(mutex);
        if (!ended)
            QMetaObject::invokeMethod(loop, "quit", Qt::QueuedConnection);
    }
    thread.join();
}

bool ServerWorker::begin(QString *problem)
{
    thread = std::thread([this] { serve(); });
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

void ServerWorker::serve()
{
    {
        // Made here, so that its sockets and timers belong to this thread.
        QEventLoop events;
        LeaderboardServer server(*storage, options, allowances);
        QString why;
        const bool listening = server.listenOn(descriptor, &why);
        if (!listening)
            ::close(int(descriptor));
        QObject::connect(&server.listener(), &GuardedTcpServer::drained, &events, &QEventLoop::quit);
        {
            const std::lock_guard lock(mutex);
            ready = true;
            serving = listening;
            ended = !listening;
            problem = why;
            listener = &server.listener();
            loop = &events;
        }
        readied.notify_all();
        if (!listening)
            return;
        events.exec();
        const std::lock_guard lock(mutex);
        ended = true;
    }
    QMetaObject::invokeMethod(whenEnded, endedMethod, Qt::QueuedConnection);
}
