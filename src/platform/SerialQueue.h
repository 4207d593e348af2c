#pragma once

#include "HttpGet.h"
#include "MainThreadCalls.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <thread>

// Work done one item at a time, in the order given, on a thread of the
// queue's own, with two ways back to the thread that made the queue (the
// main thread): a hand-back that is queued there, and one that waits until
// it has run. Destroying the queue drops the work not yet started, aborts
// the fetch under way and releases a hand-back that waits; it waits for the
// item under way to return, never for the network.
class SerialQueue : public QObject
{
    Q_OBJECT
public:
    explicit SerialQueue(const QString &label, QObject *parent = nullptr);
    ~SerialQueue() override;

    QString label() const { return queueLabel; }

    // From any thread; returns at once.
    void async(std::function<void()> work);

    // For the work on the queue.
    // The queue is going away: the work should return as soon as it can.
    bool isCancelled() const;
    // Runs get on the calling thread, aborted should the queue go away
    // meanwhile (or at once when it already has).
    HttpGet::Response fetch(HttpGet &get);
    // Queues call to the main thread's event loop. It never runs once the
    // queue is gone.
    void handBack(std::function<void()> call);
    // Queues call to the main thread and waits until it has run there. False
    // when it did not run because the queue went away first.
    bool handBackAndWait(std::function<void()> call);

    // Some work waits for a hand-back to run on the main thread.
    bool isWaitingForMainThread() const;

private:
    struct Shared;

    void drain();

    QString queueLabel;
    std::shared_ptr<Shared> shared;
    MainThreadCalls mainThread;
    // A thread joined, not merely waited for, so that a race checker sees
    // everything it did end before the queue goes.
    std::thread thread;
};
