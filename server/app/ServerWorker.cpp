/*
 * Runs a LeaderboardServer on a thread of its own and lets its owner end it in steps. begin starts
 * serve and waits until serve has said whether it listens. After that a timer in the worker's
 * event loop reads asked and carries out what it finds, so the server is handled on its own
 * thread. The mutex guards the plain flags and problem, and changed wakes whoever waits on them.
 */
#include "ServerWorker.h"

#include "ConnectionDealer.h"
#include "GuardedTcpServer.h"
#include "LeaderboardServer.h"
#include "LeaderboardStorage.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

namespace {

// How often a worker looks at what it is asked: a stop waits at most this.
constexpr std::chrono::milliseconds askedLookInterval{10};

} // namespace

ServerWorker::ServerWorker(std::unique_ptr<LeaderboardStorage> storage, const ServerOptions &options,
                           ServerAllowances &allowances, ConnectionDealer &dealer, int index,
                           qintptr descriptor)
    : storage(std::move(storage))
    , options(options)
    , allowances(allowances)
    , dealer(dealer)
    , index(index)
    , descriptor(descriptor)
{
}

ServerWorker::~ServerWorker()
{
    ask(Quit);
    join();
}

bool ServerWorker::begin(QString *problem)
{
    thread = std::thread([this] { serve(); });
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return ready; });
    if (!serving)
        *problem = this->problem;
    return serving;
}

void ServerWorker::ask(Ask step)
{
    // The step only goes up: asking Drain after Quit leaves Quit. A failed exchange loads the
    // current value into before, so the loop ends once another call has asked as much.
    int before = asked.load();
    while (before < step && !asked.compare_exchange_weak(before, step)) {
    }
}

void ServerWorker::stopListening()
{
    ask(StopListening);
    std::unique_lock lock(mutex);
    // Returns at once when the worker never listened, and also when serve ends first, since serve
    // clears listening on its way out.
    changed.wait(lock, [this] { return !listening; });
}

void ServerWorker::stop()
{
    ask(Drain);
}

void ServerWorker::join()
{
    if (thread.joinable())
        thread.join();
}

void ServerWorker::serve()
{
    {
        // Made here, so that its sockets and timers belong to this thread.
        QEventLoop events;
        LeaderboardServer server(*storage, options, allowances);
        QString why;
        const bool listens = server.listenOn(descriptor, &why);
        if (!listens)
            ::close(int(descriptor));
        GuardedTcpServer &listener = server.listener();
        QObject::connect(&listener, &GuardedTcpServer::drained, &events, &QEventLoop::quit);
        ConnectionInbox &inbox = dealer.inbox(index);
        listener.setPassOn([this](qintptr connection) { return dealer.passOn(index, connection); });
        QObject::connect(&listener, &GuardedTcpServer::connectionEnded, &events, [&inbox] { inbox.countOneFewer(); });
        const auto takeHanded = [&] {
            for (const qintptr connection : inbox.takeAll())
                listener.take(connection);
        };
        QSocketNotifier handed(inbox.wakeDescriptor(), QSocketNotifier::Read);
        QObject::connect(&handed, &QSocketNotifier::activated, &events, takeHanded);
        int done = Nothing;
        QTimer looker;
        QObject::connect(&looker, &QTimer::timeout, &events, [&] {
            // One look may find several steps at once: from Nothing to Quit it takes the handed
            // connections, stops listening, drains and quits, in that order. done keeps the
            // earlier steps from running again at the next look.
            const int step = asked.load();
            // Handed before every worker stopped listening, and so before
            // any was asked to drain: served and drained like the rest.
            if (step >= Drain && done < Drain)
                takeHanded();
            if (step >= StopListening && done < StopListening) {
                listener.stopListening();
                {
                    const std::lock_guard lock(mutex);
                    listening = false;
                }
                changed.notify_all();
            }
            if (step >= Drain && done < Drain)
                listener.drain();
            if (step >= Quit)
                events.quit();
            done = std::max(done, step);
        });
        looker.start(askedLookInterval);
        {
            const std::lock_guard lock(mutex);
            // Set even when listening failed, or begin would wait forever; the thread then skips
            // the loop and ends.
            ready = true;
            serving = listens;
            listening = listens;
            problem = why;
        }
        changed.notify_all();
        if (listens)
            events.exec();
    }
    {
        const std::lock_guard lock(mutex);
        listening = false;
    }
    changed.notify_all();
    // Set last, once the block above has destroyed the server and its event loop, so little is
    // left for join to wait for.
    ended.store(true);
}
