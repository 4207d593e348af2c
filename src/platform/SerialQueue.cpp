/*
 * Runs queued work on one thread and carries results back to the main thread. async appends to the
 * shared items, drain takes them one at a time and runs each without the lock, and that work may
 * call fetch or the hand-backs. One mutex guards the shared state, and one condition variable
 * serves both new items and finished hand-backs, so each wait rechecks its own condition. The
 * destructor sets cancelled, which ends these waits, and then joins.
 */
#include "SerialQueue.h"

#include "PlatformLog.h"

#include <QCoreApplication>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>

// Between the queue's thread and the main thread. A waiting hand-back holds
// on to it, so that it stays valid even if what it calls destroys the queue.
struct SerialQueue::Shared
{
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> items;
    bool cancelled = false;
    bool waiting = false;
    bool handedBack = false;
    HttpGet *get = nullptr;
};

SerialQueue::SerialQueue(const QString &label, QObject *parent)
    : QObject(parent)
    , queueLabel(label)
    , shared(std::make_shared<Shared>())
{
    // Hand-backs run in the thread of this object's birth: it must be the
    // one with the game's event loop.
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
    // Started last, once the label and the shared state exist, as the thread uses both at once.
    thread = std::thread([this] {
        QThread::currentThread()->setObjectName(queueLabel);
        drain();
    });
}

SerialQueue::~SerialQueue()
{
    {
        const std::lock_guard lock(shared->mutex);
        shared->cancelled = true;
        shared->items.clear();
        // Aborting under the lock keeps fetch from returning, and its request from dying, in the
        // middle of the call.
        if (shared->get)
            shared->get->abort();
    }
    shared->wake.notify_all();
    thread.join();
}

void SerialQueue::async(std::function<void()> work)
{
    {
        const std::lock_guard lock(shared->mutex);
        if (shared->cancelled)
            return;
        shared->items.push_back(std::move(work));
    }
    shared->wake.notify_all();
}

void SerialQueue::drain()
{
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, [this] { return shared->cancelled || !shared->items.empty(); });
            if (shared->cancelled)
                return;
            work = std::move(shared->items.front());
            shared->items.pop_front();
        }
        work();
    }
}

bool SerialQueue::isCancelled() const
{
    const std::lock_guard lock(shared->mutex);
    return shared->cancelled;
}

HttpGet::Response SerialQueue::fetch(HttpGet &get)
{
    {
        const std::lock_guard lock(shared->mutex);
        // Covers a queue cancelled earlier; once get is published below, the destructor does the
        // aborting.
        if (shared->cancelled)
            get.abort();
        shared->get = &get;
    }
    HttpGet::Response response = get.run();
    const std::lock_guard lock(shared->mutex);
    shared->get = nullptr;
    return response;
}

void SerialQueue::handBack(std::function<void()> call)
{
    mainThread.post(std::move(call));
}

bool SerialQueue::handBackAndWait(std::function<void()> call)
{
    // On the main thread the wait would block the very event loop that has to run the call.
    Q_ASSERT(QThread::currentThread() != QObject::thread());
    const std::shared_ptr<Shared> state = shared;
    std::unique_lock lock(state->mutex);
    if (state->cancelled)
        return false;
    state->waiting = true;
    state->handedBack = false;
    mainThread.post([state, call = std::move(call)] {
        {
            // The lock is dropped again before call runs, because call may destroy the queue and
            // the destructor takes the same mutex.
            const std::lock_guard check(state->mutex);
            if (state->cancelled)
                return;
        }
        call();
        {
            const std::lock_guard done(state->mutex);
            state->handedBack = true;
        }
        state->wake.notify_all();
    });
    state->wake.wait(lock, [&] { return state->handedBack || state->cancelled; });
    state->waiting = false;
    if (!state->handedBack)
        qCInfo(lcPlatform, "Queue \"%s\" gave up a hand-back: the queue is going away", qUtf8Printable(queueLabel));
    return state->handedBack;
}

bool SerialQueue::isWaitingForMainThread() const
{
    const std::lock_guard lock(shared->mutex);
    return shared->waiting;
}
